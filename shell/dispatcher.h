// Runs exactly one screen per frame, chosen by the screens' state variables.
#pragma once
#include <cstdint>

void SceneDispatcher();
// A screen's state is written by its own folder; a screen elsewhere hands over through
// these. The hand-over takes effect in the next frame.
void EnterTitle(int32_t state);         // a TitleState
void EnterStageSelect(int32_t state);   // a SelectState
