// The shared colours. MakeColour needs a started platform, so they are made after it.
#include "services/palette.h"
#include "platform/draw.h"

Palette palette;

void MakePalette() {
    palette.black = MakeColour(0, 0, 0);
    palette.white = MakeColour(255, 255, 255);
    palette.red = MakeColour(255, 0, 0);
    palette.blue = MakeColour(0, 0, 255);
    palette.accent = palette.white;
}
