// Runs exactly one screen per frame, chosen by the screens' state variables, and makes every
// change from one screen to another that the screens ask for (services/handover.h).
#pragma once
#include <cstdint>

void SceneDispatcher();
// At start-up: the opening, and the stage select waiting behind the title.
void EnterOpening();
// Makes the changes the screens have asked for since the last call, in order. The
// dispatcher calls it as each frame's screen step returns; a test that runs a screen's step
// without the dispatcher calls it after the step.
void MakeScreenChanges();
