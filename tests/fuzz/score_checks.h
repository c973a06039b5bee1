// What a score record read back from any bytes may hold: none, or what plays could have made.
// Shared by the fuzz targets of Scores.Dat and of Texts.Dat, whose records hold the same kind.
#pragma once
#include <cmath>
#include "typing/scores.h"

inline bool Plausible(const StageScore& s) {
    if (s.playCount == 0) return s.bestKeysPerSecond == 0.0 && s.bestAccuracy == 0.0;
    if (s.playCount < 1 || s.playCount > SCORE_HISTORY) return false;
    if (!std::isfinite(s.bestKeysPerSecond) || s.bestKeysPerSecond < 0.0 || s.bestKeysPerSecond > 100.0) return false;
    if (!std::isfinite(s.bestAccuracy) || s.bestAccuracy < 0.0 || s.bestAccuracy > 100.0) return false;
    for (int32_t i = 0; i < s.playCount; i++)
        if (!std::isfinite(s.history[i]) || s.history[i] < 0.0 || s.history[i] > s.bestKeysPerSecond) return false;
    return true;
}
