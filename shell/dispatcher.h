// Runs exactly one screen per frame, chosen by the screens' state variables.
#pragma once

void SceneDispatcher();
