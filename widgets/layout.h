// The start-up layout pass over the menu tables, and the panels it derives.
#pragma once
#include "data/button.h"

extern PanelRect titlePanel;        // {718, 544, 262, 182}
extern PanelRect stagePanel;        // {26, 346, 462, 287}
extern PanelRect difficultyPanel;   // {26, 346, 262, 147}

void LayOutMenus();
void FitPanel(const Button* table, PanelRect* panel);
