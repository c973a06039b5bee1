// The yes/no dialog, over the typing screen and over the title.
#pragma once
#include <cstdint>

extern int32_t confirmOpen;
extern int32_t confirmResult;   // 0 none yet, 1 "no" (keep playing), 2 "yes"
extern const char* confirmText[2];

void AskReturnToMenu();
// Opens the dialog with a question of the caller's (CP932, lasting while the dialog is open),
// the focus on "いいえ".
void AskConfirm(const char* question);
// Input, answer and drawing, also in the frame that closes it; nothing while it is closed.
void StepConfirmDialog();
// The drawing alone: for the frame that opens the dialog, whose key press opened it.
void DrawConfirmDialog();
// The dialog's answers, for the warmer.
void ListConfirmAhead();
