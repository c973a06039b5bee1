// The real game left standing at its title on the system clock, as a player leaves it:
// the CPU it takes, and a music change recorded through SDL's disk audio driver.
#pragma once
#include <cstdint>

// sizeChoice 1: a 1024 x 768 window; 3: full screen on the current display. Idle: the title
// standing still; busy: its focus moving every frame, so that every frame is presented.
int RunTitle(int32_t sizeChoice, int32_t seconds, bool busy);
// The title's music, then the stage select's, recorded into file (SDL_AUDIODRIVER=disk),
// and the recording read for the silence and the largest step at the change, beside the
// largest step of either track decoded alone.
int RunMusicChange(const char* file);
// The typing screen with no key pressed, in a window: its CPU over the seconds given.
int RunTypingAtRest(int32_t seconds);
