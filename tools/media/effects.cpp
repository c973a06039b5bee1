// Sound effects.
#include "media.h"

#include <cmath>

std::vector<float> RenderEffect(int id)
{
    bool loop = id >= 10200;
    size_t frames = size_t((loop ? 4.0f : 0.3f) * kSampleRate);
    std::vector<float> out(frames * 2);
    Rng rng(id);
    for (size_t i = 0; i < frames; ++i) {
        float t = float(i) / kSampleRate;
        float v = loop ? 0.1f * (rng.Uni() - 0.5f) : 0.3f * std::sin(6.2831853f * 880.0f * t) * std::exp(-t * 20);
        out[2 * i] = out[2 * i + 1] = v;
    }
    return out;
}
