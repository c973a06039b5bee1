// The two-half screen fade: the captured screen darkens, then black lifts from the caller's
// drawing. Used by the opening (first half) and the scene player (both).
#pragma once
#include <cstdint>

extern int32_t fadeState;       // 0 none, 1 darkening, 10 lifting
extern int32_t fadeCount;
extern int32_t fadeImage;

void StartFade();
void StepFade();
void FadeOutStep();
void FadeInStep();
