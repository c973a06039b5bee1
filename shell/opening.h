// The opening picture, held and faded to black before the title.
#pragma once
#include <cstdint>

extern int32_t openingState;    // 1 start, 10 hold, 20 fade, 1000 finish, 0 done
extern int32_t openingHold;

void RunOpening();
// Start-up: the opening's picture starts decoding while the shared media load.
void PreloadOpeningPicture();
