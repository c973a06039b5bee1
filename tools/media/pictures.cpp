// Which painter draws picture n: the four town pictures, then one block per stage. Every
// picture's figures are checked against the places where the game's panels would hide them.
#include "figures.h"
#include "media.h"
#include "panels.h"
#include "pictures.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

Image (*const kBlockPainter[8])(int) = {DrawBakery, DrawLighthouse, DrawLibrary, DrawShrine,
                                        DrawPlaza, DrawGreenhouse, DrawObservatory, DrawClockTower};

bool FiguresStayClear(int n)
{
    for (const FigureBox& f : FigureBoxes())
        for (const FigureBox& h : HiddenAreas(n))
            if (Overlaps(f, h)) {
                std::fprintf(stderr, "gen_media: picture %d has a figure at %.0f,%.0f-%.0f,%.0f under a panel\n", n, f.x0,
                             f.y0, f.x1, f.y1);
                return false;
            }
    return true;
}

Image Paint(int n)
{
    for (int s = 0; s < 8; ++s)
        if (n >= kBlockStart[s] && n < kBlockStart[s + 1]) return kBlockPainter[s](n - kBlockStart[s]);
    return DrawTownPicture(n);
}

}  // namespace

Image DrawPicture(int n)
{
    ClearFigureBoxes();
    Image img = Paint(n);
    // A figure the panels would hide is a fault in the picture's layout, not something to ship.
    if (!FiguresStayClear(n)) std::abort();
    return img;
}
