// The changes wait in a short fixed list: a step asks for one or two, and the dispatcher
// takes them all once the step returns. A change asked beyond the list's room would be a
// screen asking in a loop; it is dropped rather than written past the end.
#include "services/handover.h"

enum { MOST_CHANGES = 8 };
static ScreenChange changes[MOST_CHANGES];
static int32_t changeCount = 0;
static int32_t firstChange = 0;

static void Ask(int32_t kind, int32_t value) {
    if (changeCount >= MOST_CHANGES) return;
    changes[(firstChange + changeCount) % MOST_CHANGES] = ScreenChange{kind, value};
    changeCount++;
}

void EnterTitle(int32_t state) { Ask(CHANGE_TITLE, state); }
void EnterStageSelect(int32_t state) { Ask(CHANGE_SELECT, state); }
void EnterPractice(int32_t origin) { Ask(CHANGE_PRACTICE, origin); }
void EnterPlay(int32_t returnTo) { Ask(CHANGE_PLAY, returnTo); }
void EndPlay(int32_t showMap) { Ask(CHANGE_END_PLAY, showMap); }
void EnterKanaMap() { Ask(CHANGE_KANA_MAP, 0); }
void LeaveKanaMap() { Ask(CHANGE_LEAVE_MAP, 0); }
void EnterQuit() { Ask(CHANGE_QUIT, 1); }

int32_t TakeScreenChange(ScreenChange* change) {
    if (changeCount == 0) return 0;
    *change = changes[firstChange];
    firstChange = (firstChange + 1) % MOST_CHANGES;
    changeCount--;
    return 1;
}

void ForgetScreenChanges() {
    changeCount = 0;
    firstChange = 0;
}
