// Lines a play takes from a player's own text rather than the courses: the prompt as the text
// has it (UTF-8), the printed reading made from its typed form, and the kana the matchers
// take, held for as long as the play runs. A course entry points into them.
#pragma once
#include <cstdint>
#include "data/courses.h"
#include "typing/own_text_lines.h"

enum { PLAY_LINE_SLOTS = COURSE_ENTRIES, PLAY_LINE_READING = 256, PLAY_LINE_KANA = 256 };

struct PlayLine {
    char prompt[OWN_LINE_SHOWN_BYTES];      // UTF-8
    char reading[PLAY_LINE_READING];        // upper-case letters, digits and -, then a space
    char kana[PLAY_LINE_KANA];              // CP932 kana with digits, letters and - as ASCII
};
extern PlayLine playLines[PLAY_LINE_SLOTS];
extern int32_t playLineCount;

// Before a play's lines are gathered.
void ClearPlayLines();
// A line of own text joins the play's lines; -1 when they are full or it has nothing the
// matchers can type. Builds its reading with the romaji matcher, so it is called between plays.
int32_t AddPlayLine(const OwnTextLine& line);
// The kana of the play line whose reading this is (by its address, as the courses' are found);
// nullptr for any other reading.
const char* FindPlayLineKana(const char* reading);
// 1 when a prompt is a play line's, drawn as UTF-8; a course's prompt is CP932.
int32_t IsPlayLinePrompt(const char* prompt);
// A player's typed form (UTF-8 hiragana, digits, letters and - for ー) as the kana the matchers
// take. Returns the bytes before the NUL; 0 when something in it is not typed.
int32_t TypedToLineKana(const char* typed, char* out, int32_t size);
