// Matching typed letters against a line's kana in every spelling the common input methods
// accept, and the reading row shown in the spelling the player is using.
#pragma once
#include <cstdint>

enum { ROMAJI_LINE_KANA = 255, ROMAJI_CHUNKS = 40, ROMAJI_CHUNK_LETTERS = 6,
       ROMAJI_LIVE = 64, ROMAJI_ROW_BYTES = 255 };

// What a chunk asks of the chunk after it: a lone N for ん may not be followed by a vowel, Y
// or N (that would read as another kana), and a doubled letter for っ must begin what follows.
enum { NEXT_ANY = 0, NEXT_NOT_VOWEL_Y_N = 1, NEXT_CH = 2 };   // else the letter itself

// A way to type the kana from a position on: one spelling of a row, or for ん and っ the form
// that depends on what follows (a lone N, a doubled consonant).
struct RomajiChunk {
    int16_t kanaCount;
    int16_t row, variant;
    int16_t length;
    int16_t next;                       // NEXT_ANY, NEXT_NOT_VOWEL_Y_N, NEXT_CH or a letter
    char letters[ROMAJI_CHUNK_LETTERS];
};

struct RomajiLine {
    char32_t kana[ROMAJI_LINE_KANA + 1];
    int32_t kanaCount;
    RomajiChunk chunks[ROMAJI_LINE_KANA][ROMAJI_CHUNKS];
    int32_t chunkCount[ROMAJI_LINE_KANA];
    // Where the letters typed so far may stand: part way into a chunk, or between kana with
    // what the next chunk must begin with.
    int32_t livePos[ROMAJI_LIVE], liveChunk[ROMAJI_LIVE], liveMatched[ROMAJI_LIVE];
    int32_t liveCount;
    int32_t boundary[ROMAJI_LIVE], boundaryNext[ROMAJI_LIVE];
    int32_t boundaryCount;
    int32_t typed;          // letters accepted in this line
    int32_t complete;       // 1 once the last kana is complete
    int32_t usable;         // 0 when the kana could not be read: the line then takes its reading only
    // The rest of the line in the player's spellings, from each kana position on.
    char shown[ROMAJI_LINE_KANA + 1][ROMAJI_CHUNK_LETTERS];
    int32_t shownNext[ROMAJI_LINE_KANA + 1];
};
extern RomajiLine romajiLine;

// Kana are CP932 hiragana (katakana is folded), among which a player's own text puts digits,
// Latin letters and - for ー as single ASCII bytes, each typed as itself (a letter in either
// case as its upper-case key). A line that holds anything else, or none, is matched against
// the printed reading (up to its first space), as is every line in strict mode.
void StartRomajiLine(const char* kanaCp932, const char* reading);
// 1 for the characters a line types as themselves: ー and, as ReadKana folds them, 0-9 and A-Z.
int32_t IsLiteralKana(char32_t c);
// A key refused on this line counts as a miss: a letter A-Z, or a digit or - on a line
// that types some.
int32_t RomajiKeyMissable(int32_t key);
// The printed reading of a line's kana (as StartRomajiLine takes them): the first spelling of
// every kana, as the courses' readings spell them. Writes at most maxBytes and a NUL; returns
// the reading's whole length, 0 when the kana cannot be typed. Uses the matcher's own line,
// so it is called between plays, never while a line is typed.
int32_t WritePrintedReading(const char* kanaCp932, char* out, int32_t maxBytes);
// 1 when the upper-case letter continues some spelling of the rest of the line.
int32_t TypeRomajiKey(int32_t key);
// The reading row: a space for each letter typed, then the rest in the spelling the player
// is on and, after it, in the spellings the player used last. out holds maxBytes + 1 bytes;
// returns the row's whole length, which is only as long as maxBytes allows in out.
int32_t WriteRomajiRow(char* out, int32_t maxBytes);
// The printed reading's letter index to the kana it types, for strict matching.
int32_t PrintedKanaAt(int32_t letter);
// CP932 code of the first kana not yet complete (high byte first), 0 when there is none.
int32_t RomajiNextKana();
// How many of the line's kana, from its start, are complete (all of them once the line is);
// 0 for a line whose kana are not known.
int32_t RomajiKanaComplete();
// 1 when letters of the first kana not yet complete are already typed: a key that completed
// kana before it (ん as a lone N, っ as a doubled consonant) and began it at once.
int32_t RomajiNextKanaStarted();
// The kana of a course line, found by its reading; nullptr when the line is not a course's.
const char* FindCourseKana(const char* reading);
