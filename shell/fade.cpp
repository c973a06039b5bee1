#include "shell/fade.h"

int32_t fadeState = 0;
int32_t fadeCount = 0;
int32_t fadeImage = -1;

void StartFade() {}
void StepFade() {}
void FadeOutStep() {}
void FadeInStep() {}
