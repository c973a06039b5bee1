// Placeholder painters for the stages not painted yet.
#include "pictures.h"
#include "scenery.h"

static Image Plain(int seed, uint32_t a, uint32_t b)
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(a)}, {768, Hex(b)}});
    // The seed only shifts the disc sideways, 90 pixels a step: 3 gives x = 370, while 11 gives
    // 1090, beyond the 1024-pixel width.
    FillDisc(img, 100.0f + 90 * seed, 200, 40, Hex(0xFFFFFF), 0.6f);
    return img;
}
// The four painters differ only in their two gradient colours, so equal k puts the disc in the
// same place.
Image DrawPlaza(int k) { return Plain(k, 0x1C2350, 0x0A0C20); }
Image DrawGreenhouse(int k) { return Plain(k, 0x9CC79A, 0x2E5A30); }
Image DrawObservatory(int k) { return Plain(k, 0x0B1030, 0x02030A); }
Image DrawClockTower(int k) { return Plain(k, 0xB8C4D6, 0x55606E); }
