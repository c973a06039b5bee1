// The yes/no dialog over the typing screen.
#pragma once
#include <cstdint>

extern int32_t confirmOpen;
extern int32_t confirmResult;   // 0 none yet, 1 "no" (keep playing), 2 "yes"
extern const char* confirmText[2];

void AskReturnToMenu();
void StepConfirmDialog();
