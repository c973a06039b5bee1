// Heroine labels of the stage buttons and the stage info rows (generated at build time
// from data/stages.txt). CP932.
#pragma once
#include <cstdint>

enum { HEROINE_LABEL_BYTES = 80 };
extern const char heroineLabels[8][HEROINE_LABEL_BYTES];

struct StageInfoEntry {
    const char* rows[4];     // name (reading), profile, situation, ""
    intptr_t end;            // -1
    intptr_t spare[2];
};
extern const StageInfoEntry stageInfo[8];
