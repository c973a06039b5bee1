// How a screen hands over to another. It asks with one of the Enter functions here, sets its
// own state to 0 and goes on with its frame; the dispatcher makes the change as the screen's
// step returns, so the screen asked for runs from the next frame. A screen never calls up
// into the dispatcher that runs it, and never writes another screen's state.
#pragma once
#include <cstdint>

void EnterTitle(int32_t state);         // a TitleState
void EnterStageSelect(int32_t state);   // a SelectState
// The practice, from the title or the stage menu (PRACTICE_FROM_...); the caller has saved
// its menu and stopped. A stage select waiting behind the title stops too.
void EnterPractice(int32_t origin);

// Where a play hands back: the screen that started it.
enum PlayReturn { PLAY_TO_SELECT = 0, PLAY_TO_PRACTICE = 1 };
// The play runs from the next frame; its end hands back to returnTo.
void EnterPlay(int32_t returnTo);
// The one way out of a play: back to where it started, through the kana map first when
// showMap is set.
void EndPlay(int32_t showMap);
// The kana map over the stage select, which has set the state it comes back in.
void EnterKanaMap();
// Asked by the map as it closes: the screen it was opened over, or the play's return.
void LeaveKanaMap();
// The program ends after this frame (quitRequested).
void EnterQuit();

// For the dispatcher: the changes asked for, in the order they were asked.
enum ScreenChangeKind { CHANGE_TITLE = 1, CHANGE_SELECT, CHANGE_PRACTICE, CHANGE_PLAY, CHANGE_END_PLAY,
                        CHANGE_KANA_MAP, CHANGE_LEAVE_MAP, CHANGE_QUIT };
struct ScreenChange {
    int32_t kind;       // a ScreenChangeKind
    int32_t value;      // the state, origin, return or showMap asked with it
};
// 1 with the oldest change waiting, taken off; 0 when none waits.
int32_t TakeScreenChange(ScreenChange* change);
// At start-up: a change asked in an earlier run in this process is not made.
void ForgetScreenChanges();
