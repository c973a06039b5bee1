// Runs exactly one screen per frame, chosen by the screens' state variables, and holds every
// way from one screen to another.
#pragma once
#include <cstdint>

void SceneDispatcher();
// A screen writes its own state; every change to another screen goes through these, and
// takes effect in the next frame. Only this file writes another screen's state.
void EnterOpening();                    // at start-up; the stage select waits behind the title
void EnterTitle(int32_t state);         // a TitleState
void EnterStageSelect(int32_t state);   // a SelectState
// The practice, from the title or the stage menu (PRACTICE_FROM_...); the caller has saved
// its menu and stopped. A stage select waiting behind the title stops too.
void EnterPractice(int32_t origin);

// Where a play hands back: the screen that started it.
enum PlayReturn { PLAY_TO_SELECT = 0, PLAY_TO_PRACTICE = 1, PLAY_TO_OWN_TEXTS = 2 };
// The play runs from the next frame; its end hands back to returnTo.
void EnterPlay(int32_t returnTo);
// The one way out of a play: back to where it started, through the kana map first when
// showMap is set.
void EndPlay(int32_t showMap);
// The kana map over the stage select, which has set the state it comes back in.
void EnterKanaMap();
// Called by the map as it closes: the screen it was opened over, or the play's return.
void LeaveKanaMap();
