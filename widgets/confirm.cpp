// The yes/no dialog: over the typing screen it asks whether to leave the stage (the stage
// play opens it and the dispatcher runs it), over the title whether a new game may erase
// the clears. It runs until "いいえ" or "はい" is chosen.
#include "widgets/confirm.h"
#include "data/button_tables.h"
#include "platform/text.h"
#include "services/input.h"
#include "services/palette.h"
#include "widgets/focus.h"
#include "widgets/menu_draw.h"

int32_t confirmOpen = 0;
int32_t confirmResult = 0;
const char* confirmText[2] = {emptyLabel, emptyLabel};

enum { ID_NO = 0, ID_YES = 1 };
enum { RESULT_NO = 1, RESULT_YES = 2 };

void AskReturnToMenu() {
    AskConfirm("　　　　　メニューに戻りますか？");
}

void AskConfirm(const char* question) {
    confirmOpen = 1;
    confirmResult = 0;
    static const struct { int32_t id; const char* label; } answers[2] = {{ID_NO, "いいえ"}, {ID_YES, "はい"}};
    for (const auto& answer : answers) {
        Button* button = FindButton(confirmButtons, answer.id);
        if (!button) continue;
        button->visible = 1;
        button->state = BUTTON_ACTIVE;
        button->labels[0] = answer.label;
    }
    confirmText[0] = emptyLabel;
    confirmText[1] = question;
    BuildFocusGrid(confirmButtons);
    // The first key press must choose the focused "いいえ" even before the dialog is drawn.
    selectedId = ID_NO;
}

void StepConfirmDialog() {
    if (confirmOpen != 1) return;
    StepFocus();
    HitTestButtons(confirmButtons);
    int32_t choice = -1;
    if (hoverFound && frameInput.leftClick) choice = hoverId;
    // A key press overrides a click in the same frame.
    if (TakePress(0)) choice = selectedId;
    if (choice == ID_NO) {
        confirmResult = RESULT_NO;
        confirmOpen = 0;
    } else if (choice == ID_YES) {
        confirmResult = RESULT_YES;
        confirmOpen = 0;
    }
    DrawConfirmDialog();
}

void DrawConfirmDialog() {
    DrawPanel(256, 192, 516, 300);
    DrawButtonTable(confirmButtons);
    DrawFocusCursor(confirmButtons);
    PutText(256, 222, confirmText[0], palette.white, 0);
    PutText(256, 252, confirmText[1], palette.white, 0);
}
