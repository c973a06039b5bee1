// The typing history of the focused stage in the stage select's info panel: the best keys
// per second at each difficulty in the empty fourth row, after the name of the input method
// they are for (the one the player types with now), and a small chart of the last ten plays
// at one difficulty beside them.
#pragma once
#include <cstdint>

// level: the difficulty charted, whose best is drawn in the chart's colour.
void DrawStageScores(int32_t stage, int32_t level);
