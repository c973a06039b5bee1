#include "shell/opening.h"

int32_t openingState = 0;
int32_t openingHold = 0;

void RunOpening() {}
