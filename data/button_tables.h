// The compiled-in menu tables and the compiled-in panel. Mutable: screens change
// visibility, state, hover and labels at run time.
#pragma once
#include "widgets/button.h"

extern ButtonTable titleButtons;
extern ButtonTable stageButtons;
extern ButtonTable difficultyButtons;
extern ButtonTable settingsButtons;
extern ButtonTable galleryButtons;
extern ButtonTable scenePlayerButtons;
extern ButtonTable kanaMapButtons;
extern ButtonTable confirmButtons;
extern ButtonTable ownTextsButtons;
extern ButtonTable ownTextMenuButtons;

extern const PanelRect stageInfoPanel;   // {0, 650, 1024, 118}
