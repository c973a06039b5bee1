// Writing the generated media: RGB and RGBA pictures as PNG, stereo sound as Ogg Vorbis.
// Both encoders are deterministic: the same samples give the same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// rgb holds width x height pixels, 3 bytes each (4 with alpha), row by row.
bool WritePng(const std::string& path, int width, int height, int channels,
              const std::vector<uint8_t>& pixels);

// Interleaved stereo at 44.1 kHz, samples in -1..1 (values beyond are clipped).
bool WriteOgg(const std::string& path, const std::vector<float>& stereo, float quality,
              int serial);
