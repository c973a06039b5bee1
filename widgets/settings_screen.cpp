#include "widgets/settings_screen.h"

void StepSettingsScreen() {}
void SettingsAction(int32_t) {}
