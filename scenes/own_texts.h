// じぶんの文章: the player's own texts. The list of Texts/ with paste and drop, the reading
// of a chosen text on the worker with its progress bar, what to do with it once read
// (最初から, 「続きから」, the review) and the difficulty; the review of its readings has a
// step function of its own (own_text_review.h) on the same state variable.
#pragma once
#include <cstdint>

enum OwnTextsState {
    OWN_TEXTS_DONE = 0,
    OWN_TEXTS_START = 1,        // from the title: the folder is looked through
    OWN_TEXTS_RETURN = 5,       // back from a play: the text is still read
    OWN_TEXTS_LIST = 10,
    OWN_TEXTS_WAIT = 15,        // a look through the folder, a paste or a drop on the worker
    OWN_TEXTS_READING = 20,     // the chosen text read on the worker
    OWN_TEXTS_MENU = 30,        // 最初から, 続きから, the review, back
    OWN_TEXTS_DIFFICULTY = 35,
    OWN_TEXTS_REVIEW = 40,      // the lines and their readings, one typed again in romaji
    OWN_TEXTS_PLAYING = 50,     // the play asked for; EnterPlay takes the screen away
};
extern int32_t ownTextsState;

void StepOwnTexts();
// The name in Texts/ of the text ownText holds; "" when none is read.
const char* ReadTextName();
// The row of ownTextShelf the list's marker is on.
int32_t ChosenText();
// A whole-screen backdrop and the own-texts' bottom panel, shared with the review.
void DrawOwnTextsBackdrop();
