#include "widgets/layout.h"

PanelRect titlePanel, stagePanel, difficultyPanel;

void LayOutMenus() {}
void FitPanel(const Button*, PanelRect*) {}
