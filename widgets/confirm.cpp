#include "widgets/confirm.h"

int32_t confirmOpen = 0;
int32_t confirmResult = 0;
const char* confirmText[2];

void AskReturnToMenu() {}
void StepConfirmDialog() {}
