// Which painter draws picture n: the four town pictures, then one block per stage. Every
// picture's figures are checked against the places where the game's panels would hide them.
#include "figures.h"
#include "media.h"
#include "pictures.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

// First picture of each stage's block, and one past the last block.
const int kBlockStart[9] = {3, 12, 21, 31, 38, 47, 58, 67, 74};

Image (*const kBlockPainter[8])(int) = {DrawBakery, DrawLighthouse, DrawLibrary, DrawShrine,
                                        DrawPlaza, DrawGreenhouse, DrawObservatory, DrawClockTower};

// The text panels cover everything from y 575 down; the typing screen's counters, retries
// and gauge sit at the lower left of every stage picture; the menus sit on the title's and
// the gallery's calm corners.
const FigureBox kPanels = {0, 575, 1024, 768};
const FigureBox kTypingCounters = {0, 448, 392, 575};
const FigureBox kTitleMenu = {718, 544, 980, 726};
const FigureBox kGalleryLists[2] = {{50, 115, 410, 425}, {600, 500, 1005, 705}};

bool Overlaps(const FigureBox& a, const FigureBox& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

bool FiguresStayClear(int n)
{
    std::vector<FigureBox> hidden = {kPanels};
    if (n >= kBlockStart[0] && n < kBlockStart[8]) hidden.push_back(kTypingCounters);
    if (n == 1) hidden.push_back(kTitleMenu);
    if (n == 2) hidden.insert(hidden.end(), std::begin(kGalleryLists), std::end(kGalleryLists));
    for (const FigureBox& f : FigureBoxes())
        for (const FigureBox& h : hidden)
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
