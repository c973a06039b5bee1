// The opening picture, held and faded to black before the title.
#pragma once
#include <cstdint>

enum OpeningState {
    OPENING_DONE = 0,
    OPENING_START = 1,      // waits for its picture's decoding
    OPENING_HOLD = 10,
    OPENING_FADE = 20,
    OPENING_FINISH = 1000,  // hands over to the title
};
extern int32_t openingState;
extern int32_t openingHold;

void RunOpening();
// Start-up: the opening's picture starts decoding while the shared media load.
void WarmOpeningPicture();
// The opening's own need, its picture, listed for the warmer. Its hold draws nothing after
// its first frame, so the warmer works through the lists of the screens after it then.
void ListOpeningAhead();
