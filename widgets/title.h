// The title scene: the title menu, and the hand-overs to the settings screen, the gallery
// (states 100-120) and the stage select.
#pragma once
#include <cstdint>

extern int32_t titleState;

void StepTitleScene();
// The opening asks for the title's picture ahead, so the title's first frame only shows it.
void PreloadTitlePicture();
