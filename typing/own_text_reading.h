// The reading of one sentence of a player's text: MeCab's segmentation, our rules on top,
// ruby and whole-line readings from the text itself, and what the player types for each word.
#pragma once
#include <cstdint>

enum { YOMI_WORDS = 2048, YOMI_WORD_TYPED = 96, YOMI_RUBIES = 256 };
enum { PAUSE_OTHER = 1, PAUSE_COMMA = 2 };

// A reading the text gives itself: the bytes [start, start + length) of the sentence are
// read as `reading` (UTF-8 kana), as Aozora ruby or a line's TAB reading does.
struct YomiRuby {
    int32_t start, length;
    const char* reading;
    int32_t readingBytes;
};

struct YomiWord {
    int32_t start, length;              // bytes of the sentence
    char typed[YOMI_WORD_TYPED];        // hiragana, ASCII digits and letters, - for ー
    int32_t guessed;                    // 1: read character by character, MeCab did not know it
    int32_t pause;                      // PAUSE_COMMA (、), PAUSE_OTHER (」, a blank): a place to cut
};

struct YomiSentence {
    YomiWord words[YOMI_WORDS];
    int32_t count;
};

// Opens the dictionary and the work space for reading; 0 when no dictionary is installed.
// EndReading gives both back, so the dictionary's pages leave memory between texts.
int32_t BeginReading();
void EndReading();
// Reads bytes of UTF-8 text into words in order; the words cover every character. Rubies
// are sorted, inside the text and not overlapping. Without BeginReading, kana, digits and
// letters are still typed and every other word is marked guessed with no reading.
void ReadSentence(const char* text, int32_t bytes, const YomiRuby* rubies, int32_t rubyCount,
                  YomiSentence* out);
// The whole typed reading of a sentence, into out (capacity bytes).
void JoinTyped(const YomiSentence* sentence, char* out, int32_t capacity);
