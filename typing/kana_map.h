// 苦手マップ: the per-kana record drawn as a kana chart, each cell coloured by its miss rate
// with a bar for its average time. Reached from the stage select and from a play's results,
// through the dispatcher (EnterKanaMap, EndPlay), to which it hands back as it closes.
#pragma once
#include <cstdint>

enum MapState {
    MAP_DONE = 0,
    MAP_START = 1,      // arm the menu, take the record's figures once
    MAP_SHOW = 10,
};
extern int32_t mapState;

enum { MAP_CELLS = 105, MAP_CELL_WIDTH = 54, MAP_CELL_HEIGHT = 44 };

struct MapCell {
    const char* label;          // CP932
    char32_t first, second;     // the kana, second 0 for one kana
    int32_t column, row;        // place in the chart
};
extern const MapCell mapCells[MAP_CELLS];

// The map's own start, which the dispatcher calls.
void OpenKanaMap();
// The map's labels, for the warmer to render ahead while the stage select runs; the map
// renders any left itself as it opens.
void ListKanaMapAhead();
void StepKanaMap();
// The top-left corner of a cell on the screen.
void MapCellOrigin(int32_t cell, int32_t* x, int32_t* y);
// The colour of a miss rate (0-1) on the map's scale, coolest at 0, warmest from the top of
// the scale on.
uint32_t MissRateColour(double missRate);
// The miss rate's colour scale with its label and ends, one row from (x, top), as the map's
// legend draws it; the key map's legend shares it.
void DrawMissRateScale(int32_t x, int32_t top);
