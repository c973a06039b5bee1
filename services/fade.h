// The two-half screen fade: the captured screen darkens, then black lifts from the caller's
// drawing. Used by the opening (first half) and the scene player (both).
#pragma once
#include <cstdint>

enum FadeState {
    FADE_NONE = 0,
    FADE_DARKEN = 1,     // the captured screen darkens
    FADE_LIFT = 10,      // black lifts from the caller's drawing
};
extern int32_t fadeState;       // a FadeState
extern int32_t fadeCount;
extern int32_t fadeImage;

void StartFade();
void StepFade();
void FadeOutStep();
void FadeInStep();
