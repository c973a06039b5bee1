// PNG bytes to 32-bit pixels, as the back buffer holds them.
#pragma once
#include <atomic>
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
// Decodes a picture of exactly width x height into the caller's rows (pitch pixels apart).
// With stop given, a decoding it sees set between two rows ends at once. False when the
// bytes are no PNG of that size, or it was stopped; the rows then hold what was written.
bool DecodePngInto(const unsigned char* data, size_t size, uint32_t* pixels, int width, int height, int pitch,
                   const std::atomic<bool>* stop = nullptr);
