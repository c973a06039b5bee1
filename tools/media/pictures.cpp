// Picture dispatch: which scene draws picture n.
#include "media.h"

Image DrawPicture(int n)
{
    Image img(1024, 768);
    static const uint32_t top[8] = {0xF6C1A0, 0x6FA8DC, 0x5A6470, 0xE0894A, 0x1C2350, 0x9CC79A, 0x0B1030, 0xB8C4D6};
    static const uint32_t low[8] = {0x8A5A44, 0x1F4E79, 0x2A2F36, 0x7A2E1C, 0x0A0C20, 0x2E5A30, 0x02030A, 0x55606E};
    static const int first[9] = {3, 12, 21, 31, 38, 47, 58, 67, 74};
    int block = -1, k = n;
    for (int s = 0; s < 8; ++s)
        if (n >= first[s] && n < first[s + 1]) {
            block = s;
            k = n - first[s];
        }
    Rgb a = block < 0 ? Hex(0xF0B070) : Hex(top[block]);
    Rgb b = block < 0 ? Hex(0x202848) : Hex(low[block]);
    FillVertical(img, {{0, a}, {768, b}});
    FillDisc(img, 120.0f + 90.0f * k, 160.0f + 20.0f * (k % 3), 50, Hex(0xFFF4D0), 0.8f);
    Rng rng(n);
    std::vector<Pt> hill{{0, 768}};
    for (int x = 0; x <= 1024; x += 32) hill.push_back({float(x), 430.0f + rng.Range(-40, 40)});
    hill.push_back({1024, 768});
    FillPolygon(img, hill, Mix(b, Hex(0x000000), 0.3f));
    return img;
}
