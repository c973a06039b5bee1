// The review of a read text: its lines with the readings found, the guessed ones marked,
// and a line's reading typed again in romaji, shown in kana as it is typed. A correction is
// kept beside the text (own_text_fixes.h) and played from then on.
#pragma once
#include <cstdint>

// From the own-texts menu, with ownText read.
void OpenReview();
// One frame of the review; 1 when X left it (the own-texts screen then shows its menu).
int32_t StepOwnTextReview();
// 1 while a line's reading is being typed.
int32_t ReviewEditing();
// What the line being corrected reads so far: kana, then letters not yet a kana.
const char* ReviewInputKana();
