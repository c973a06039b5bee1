// PNG bytes to 32-bit pixels, as the back buffer holds them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;   // 0xAARRGGBB, row by row
    // The colour last looked for (0: none) and whether any pixel has it (HasColour).
    uint32_t colourLookedFor = 0;
    bool colourFound = false;
};

// Whether any pixel has this colour (0xAARRGGBB). The answer stays with the picture: a
// decoding thread looks first, and the frame that shows the picture only reads it, where
// looking through a full-screen picture cost half a millisecond.
bool HasColour(DecodedPicture& picture, uint32_t colour);

// False when the bytes are not a PNG that libpng can read (nothing is kept then).
bool DecodePng(const unsigned char* data, size_t size, DecodedPicture* picture);
// Waits for a background decoding (picture_jobs.h) to end and takes its pixels; false when
// it failed or the number is unknown. The picture number stays held until released.
bool TakeDecodedPicture(int32_t picture, DecodedPicture* out);
