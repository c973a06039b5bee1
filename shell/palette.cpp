#include "shell/palette.h"
#include "platform/draw.h"

Palette palette;

void MakePalette() {}
