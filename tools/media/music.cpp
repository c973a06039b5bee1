// Music tracks.
#include "media.h"

#include <cmath>

std::vector<float> RenderMusic(int n)
{
    bool jingle = n == 3 || n == 5;
    float seconds = jingle ? 6.0f : 32.0f;
    size_t frames = size_t(seconds * kSampleRate);
    std::vector<float> out(frames * 2);
    static const int scale[8] = {0, 2, 4, 7, 9, 12, 9, 7};
    float beat = 0.25f;
    for (size_t i = 0; i < frames; ++i) {
        float t = float(i) / kSampleRate;
        int step = int(t / beat);
        float local = t - step * beat;
        float f = 220.0f * std::pow(2.0f, (scale[(step + n) % 8] + n) / 12.0f);
        float env = std::exp(-local * 8.0f) * std::min(1.0f, local * 200.0f);
        float v = 0.2f * std::sin(6.2831853f * f * t) * env;
        out[2 * i] = out[2 * i + 1] = v;
    }
    return out;
}
