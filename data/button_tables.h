// The compiled-in menu tables and the compiled-in panel. Mutable: screens change
// visibility, state, hover and labels at run time.
#pragma once
#include "data/button.h"

extern ButtonTable titleButtons;
extern ButtonTable stageButtons;
extern ButtonTable difficultyButtons;
extern ButtonTable settingsButtons;
extern ButtonTable galleryButtons;
extern ButtonTable scenePlayerButtons;
extern ButtonTable kanaMapButtons;
extern ButtonTable confirmButtons;

// The settings screen's two notices above its menu, and the gallery's lines under its menu
// naming the keys' meanings there and in a scene.
extern const char* const settingsNotices[2];
extern const char* const galleryHelpLines[5];

extern const PanelRect stageInfoPanel;   // {0, 650, 1024, 118}
