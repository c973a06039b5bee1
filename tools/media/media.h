// The media generator's parts: pictures, the tile sheet, music and effects.
// Every function is deterministic and safe to run on several threads at once.
#pragma once
#include "canvas.h"

#include <cstdint>
#include <vector>

constexpr int kPictureCount = 75;      // "CG" 111 + n
constexpr int kSampleRate = 44100;

// Picture n (0-74) at 1024 x 768.
Image DrawPicture(int n);
// The 1024 x 1024 tile sheet as RGB bytes; the background is the colour key (211, 0, 211).
std::vector<uint8_t> DrawTileSheet();
// Music track n (0-6) and effect resource id, as interleaved stereo samples.
std::vector<float> RenderMusic(int n);
std::vector<float> RenderEffect(int id);
// One flute A5 held for three seconds, for the tests to check that a long note stays in tune.
std::vector<float> RenderHeldFlute();
