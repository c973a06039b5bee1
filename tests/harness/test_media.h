// Small pictures and sounds made in memory, for tests that register their own resources.
#pragma once
#include <cstdint>
#include <vector>

// A PNG of 0x00RRGGBB pixels, row by row. alpha: write an alpha channel from the top byte
// (0xAARRGGBB) instead of plain RGB; interlaced: Adam7.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& pixels,
                               bool alpha = false, bool interlaced = false);
// A palette PNG (colour type 3) of up to 256 colours, one index per pixel.
std::vector<uint8_t> EncodePalettePng(int width, int height, const std::vector<uint32_t>& palette,
                                      const std::vector<uint8_t>& indices);
// An Ogg Vorbis sine tone.
std::vector<uint8_t> EncodeOggTone(double seconds, int rate, int channels, double hertz = 440.0);
