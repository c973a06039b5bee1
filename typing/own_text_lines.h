// A player's text made into lines to play: decoded, its notation taken out, split into
// sentences and then into lines that fit the typing screen, each with what is typed.
#pragma once
#include <atomic>
#include <cstdint>
#include "typing/own_text_encoding.h"

enum { OWN_LINE_SHOWN_BYTES = 256, OWN_LINE_TYPED_BYTES = 256, OWN_TEXT_LINES = 60000,
       // The prompt and the reading row start at x 50 of the 1024-pixel screen: a line
       // keeps the same margin on the right.
       // In romaji the row holds 77 letters of 12 pixels; in kana input 38 strokes of 24.
       OWN_LINE_PIXELS = 924, OWN_LINE_LETTERS = 77, OWN_LINE_STROKES = 38 };

struct OwnTextLine {
    char shown[OWN_LINE_SHOWN_BYTES];   // UTF-8 as the text has it, punctuation included
    char typed[OWN_LINE_TYPED_BYTES];   // hiragana, digits, letters and - (for ー)
    int32_t sourceLine;                 // the line of the file it comes from
    int32_t guessed;                    // 1 when a word of it was read character by character
};

struct OwnText {
    OwnTextLine* lines;                 // at most OWN_TEXT_LINES, made by ReadOwnText
    int32_t lineCount;
    char title[160];
    int32_t encoding;                   // ENCODING_*
    TextProblem problem;                // the error, or TEXT_OK with dropped control characters
    int32_t guessedLines;
};
extern OwnText ownText;
// How far the reading is, in thousandths, for a progress bar drawn by another thread.
extern std::atomic<int32_t> ownTextProgress;

// One text at a time: this may run on a worker thread while frames read ownTextProgress,
// but never twice at once (MeCab's tagger and the work space are shared).
// Reads a whole file's bytes into ownText, opening the dictionary for the time it takes
// (a caller that has it open through BeginReading keeps it open).
// Returns TEXT_OK or the error (also in ownText.problem). Lines beyond OWN_TEXT_LINES are
// left out. A text with nothing to type is TEXT_EMPTY.
int32_t ReadOwnText(const unsigned char* bytes, int64_t size);
// Gives back the lines' memory.
void FreeOwnText();

// The splitting on its own, for the tests and the fuzz target: a sentence's words into
// lines appended to ownText (which must have room for OWN_TEXT_LINES lines).
struct YomiSentence;
void SplitSentence(const char* text, const YomiSentence* sentence, int32_t sourceLine);
