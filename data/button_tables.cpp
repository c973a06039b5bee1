#include "data/button_tables.h"

ButtonTable titleButtons = {{-1}};
ButtonTable stageButtons = {{-1}};
ButtonTable difficultyButtons = {{-1}};
ButtonTable settingsButtons = {{-1}};
ButtonTable galleryButtons = {{-1}};
ButtonTable scenePlayerButtons = {{-1}};
ButtonTable confirmButtons = {{-1}};
const PanelRect stageInfoPanel = {0, 650, 1024, 118};
