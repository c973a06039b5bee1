#include "widgets/title.h"

int32_t titleState = 0;

void StepTitleScene() {}
