// The settings screen (title states 200 and 210): window size for the next start, volume.
#pragma once
#include <cstdint>

void StepSettingsScreen();      // runs title states 200 and 210
void SettingsAction(int32_t id);
