// PNG bytes to 32-bit pixels, as the back buffer holds them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;   // 0xAARRGGBB, row by row
};

// False when the bytes are not a PNG that libpng can read (nothing is kept then). The
// pixels' memory is reused when it is large enough. With rows above 0 only the picture's
// first rows are kept (and, when it is not interlaced, decoded).
bool DecodePng(const unsigned char* data, size_t size, DecodedPicture* picture, int rows = 0);
