// Which painter draws picture n: the four town pictures, then one block per stage.
#include "media.h"
#include "pictures.h"

namespace {

// First picture of each stage's block, and one past the last block.
const int kBlockStart[9] = {3, 12, 21, 31, 38, 47, 58, 67, 74};

Image (*const kBlockPainter[8])(int) = {DrawBakery, DrawLighthouse, DrawLibrary, DrawShrine,
                                        DrawPlaza, DrawGreenhouse, DrawObservatory, DrawClockTower};

}  // namespace

Image DrawPicture(int n)
{
    for (int s = 0; s < 8; ++s)
        if (n >= kBlockStart[s] && n < kBlockStart[s + 1]) return kBlockPainter[s](n - kBlockStart[s]);
    return DrawTownPicture(n);
}
