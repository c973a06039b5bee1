// One painter per group of pictures; k is the picture's place in its stage's block.
#pragma once
#include "canvas.h"

Image DrawTownPicture(int n);      // 0 opening, 1 title, 2 gallery, 74 ending
Image DrawBakery(int k);
Image DrawLighthouse(int k);
Image DrawLibrary(int k);
Image DrawShrine(int k);
Image DrawPlaza(int k);
Image DrawGreenhouse(int k);
Image DrawObservatory(int k);
Image DrawClockTower(int k);
