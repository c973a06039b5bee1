// The synthesiser's instruments, effects and song rendering.
#include "synth.h"

#include "canvas.h"
#include "loudness.h"
#include "media.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kSr = float(kSampleRate);

struct Bus {
    std::vector<float> l, r, sl, sr;   // dry and reverb send
    explicit Bus(size_t n) : l(n), r(n), sl(n), sr(n) {}
    size_t size() const { return l.size(); }
};

float PolyBlep(float t, float dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

struct Saw {
    float phase = 0;
    float Next(float f)
    {
        float dt = f / kSr;
        float v = 2 * phase - 1 - PolyBlep(phase, dt);
        phase += dt;
        if (phase >= 1) phase -= 1;
        return v;
    }
};

struct Svf {
    float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
    void Set(float fc, float q)
    {
        fc = std::min(fc, kSr * 0.45f);
        float g = std::tan(kPi * fc / kSr);
        k = 1 / q;
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void Run(float v0, float& lp, float& bp, float& hp)
    {
        float v3 = v0 - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        lp = v2;
        bp = v1;
        hp = v0 - k * v1 - v2;
    }
    float Low(float v)
    {
        float l, b, h;
        Run(v, l, b, h);
        return l;
    }
    float Band(float v)
    {
        float l, b, h;
        Run(v, l, b, h);
        return b;
    }
    float High(float v)
    {
        float l, b, h;
        Run(v, l, b, h);
        return h;
    }
};

// RBJ high shelf: `db` above about `fc`, flat below.
struct Shelf {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    Shelf(float fc, float db)
    {
        float a = std::pow(10.0f, db / 40), w = 2 * kPi * fc / kSr, c = std::cos(w), al = std::sin(w) / 2 * std::sqrt(2.0f);
        float sa = 2 * std::sqrt(a) * al, a0 = (a + 1) - (a - 1) * c + sa;
        b0 = a * ((a + 1) + (a - 1) * c + sa) / a0;
        b1 = -2 * a * ((a - 1) + (a + 1) * c) / a0;
        b2 = a * ((a + 1) + (a - 1) * c - sa) / a0;
        a1 = 2 * ((a - 1) - (a + 1) * c) / a0;
        a2 = ((a + 1) - (a - 1) * c - sa) / a0;
    }
    float Run(float x)
    {
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Attack, then an exponential fall to the sustain level; after the note's end a release.
float Envelope(float t, float dur, float attack, float decay, float sustain, float release)
{
    auto held = [&](float u) {
        if (u < attack) return u / attack;
        return sustain + (1 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < dur) return held(t);
    return held(dur) * std::exp(-(t - dur) * 5 / release);
}

float Freq(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// Writes one voice's samples: fn(t) returns a mono sample; pan spreads it.
template <class Fn>
void Voice(Bus& bus, double start, double seconds, float gain, float send, float pan, Fn fn)
{
    long s0 = long(std::lround(start * kSr));
    long n = long(seconds * kSr);
    float gl = gain * std::sqrt(0.5f * (1 - pan)), gr = gain * std::sqrt(0.5f * (1 + pan));
    for (long i = 0; i < n; ++i) {
        long j = s0 + i;
        if (j < 0) continue;
        if (size_t(j) >= bus.size()) break;
        float v = fn(float(i) / kSr);
        bus.l[size_t(j)] += v * gl;
        bus.r[size_t(j)] += v * gr;
        bus.sl[size_t(j)] += v * gl * send;
        bus.sr[size_t(j)] += v * gr * send;
    }
}

const float kDefaultLevel[kInstrumentCount] = {0.32f, 0.28f, 0.10f, 0.12f, 0.36f, 0.26f, 0.16f, 0.18f, 0.22f, 0.32f,
                                               0.5f, 0.30f, 0.10f, 0.08f, 0.09f, 0.10f, 0.10f};
const float kDefaultSend[kInstrumentCount] = {0.25f, 0.30f, 0.45f, 0.45f, 0.04f, 0.35f, 0.25f, 0.55f, 0.45f, 0.25f,
                                              0.04f, 0.20f, 0.10f, 0.12f, 0.15f, 0.30f, 0.30f};

void PlayNote(Bus& bus, const Song& song, const NoteEvent& e, double start, uint32_t seed)
{
    const double spb = 60.0 / song.bpm;
    const float dur = float(e.length * spb);
    const float f = Freq(e.midi);
    const float vel = e.velocity;
    const float gain = (song.level[e.instrument] > 0 ? song.level[e.instrument] : kDefaultLevel[e.instrument]) * vel;
    const float send = song.send[e.instrument] > 0 ? song.send[e.instrument] : kDefaultSend[e.instrument];
    Rng rng(seed);
    switch (e.instrument) {
    case kPiano: {
        float decay = 1.6f - std::min(1.0f, f / 1200.0f);
        Voice(bus, start, dur + 0.6f, gain, send, e.pan, [=](float t) {
            float idx = (1.4f * std::exp(-t * 3) + 0.5f) * (0.6f + 0.5f * vel);
            float env = std::min(1.0f, t / 0.003f) * std::exp(-t / decay) * Envelope(t, dur, 0.001f, 10, 1, 0.3f);
            float tine = 0.16f * std::sin(2 * kPi * f * 14 * t) * std::exp(-t * 20) +
                         0.08f * std::sin(2 * kPi * f * 6 * t) * std::exp(-t * 5);
            return (std::sin(2 * kPi * f * t + idx * std::sin(2 * kPi * f * t)) + tine) * env;
        });
        break;
    }
    case kPluck: {
        // Karplus-Strong: a burst of soft noise circulating in a delay of one period, losing a
        // little of its brightness on every pass.
        const float period = kSr / f, loop = period - 0.5f;
        const int len = int(std::ceil(period)) + 2;
        const float total = std::min(dur + 0.6f, 3.0f);
        const int n = int(total * kSr) + len;
        const float t60 = std::max(0.8f, 2.6f - f / 900.0f);
        const float g = std::pow(0.001f, 1.0f / (f * t60));
        std::vector<float> y(size_t(n), 0.0f);
        float lp = 0;
        for (int i = 0; i < len; ++i) {
            lp += (rng.Range(-1, 1) - lp) * 0.8f;
            y[size_t(i)] = lp;
        }
        for (int i = len; i < n; ++i) {
            float pos = i - loop;
            int i0 = int(std::floor(pos));
            float fr = pos - i0;
            float a = y[size_t(i0)] + (y[size_t(i0 + 1)] - y[size_t(i0)]) * fr;
            float b = y[size_t(i0 - 1)] + (y[size_t(i0)] - y[size_t(i0 - 1)]) * fr;
            y[size_t(i)] = 0.5f * (a + b) * g;
        }
        Voice(bus, start, total, gain * 1.4f, send, e.pan, [&](float t) {
            size_t i = std::min(y.size() - 1, size_t(t * kSr));
            float fade = t > total - 0.1f ? (total - t) / 0.1f : 1.0f;
            return y[i] * fade * Envelope(t, dur + 0.3f, 0.0005f, 100, 1, 0.3f);
        });
        break;
    }
    case kPad:
    case kStrings: {
        bool pad = e.instrument == kPad;
        int voices = pad ? 3 : 5;
        float release = pad ? 1.0f : 0.6f;
        for (int v = 0; v < voices; ++v) {
            float detune = std::pow(2.0f, ((v - (voices - 1) / 2.0f) * (pad ? 9.0f : 7.0f)) / 1200.0f);
            float vpan = std::clamp(e.pan + (v - (voices - 1) / 2.0f) * song.spread, -1.0f, 1.0f);
            Saw saw;
            saw.phase = rng.Uni();
            Svf filter;
            filter.Set(pad ? 2200.0f : 4200.0f, 0.7f);
            float vibPhase = rng.Range(0, 6.28f);
            Voice(bus, start, dur + release, gain / std::sqrt(float(voices)), send, vpan, [=](float t) mutable {
                float vib = pad ? 1.0f : 1 + 0.003f * Smooth(0.2f, 0.6f, t) * std::sin(2 * kPi * 5.3f * t + vibPhase);
                float env = Envelope(t, dur, pad ? 0.45f : 0.18f, 1, 1, release);
                return filter.Low(saw.Next(f * detune * vib)) * env;
            });
        }
        break;
    }
    case kBass: {
        Saw saw;
        Svf filter;
        filter.Set(520, 0.8f);
        Voice(bus, start, dur + 0.12f, gain, send, e.pan, [=](float t) mutable {
            float env = Envelope(t, dur, 0.004f, 0.35f, 0.65f, 0.1f);
            return (std::sin(2 * kPi * f * t) * 0.8f + filter.Low(saw.Next(f)) * 0.45f) * env;
        });
        break;
    }
    case kFlute: {
        Svf breath, air;
        breath.Set(f * 2, 2);
        air.Set(4500, 1.2f);
        // The phase advances by the vibrato's frequency of the moment; multiplying f * vib by
        // the time instead would let the vibrato's depth grow with the note's length.
        float cycles = 0;
        Voice(bus, start, dur + 0.2f, gain, send, e.pan, [=](float t) mutable {
            float vib = 1 + 0.004f * Smooth(0.15f, 0.5f, t) * std::sin(2 * kPi * 5.0f * t);
            cycles += f * vib / kSr;
            cycles -= std::floor(cycles);
            float ph = 2 * kPi * cycles;
            float env = Envelope(t, dur, 0.05f, 0.5f, 0.85f, 0.15f);
            float hiss = rng.Range(-1, 1);
            float noise = breath.Band(hiss) * 0.12f + air.Band(hiss) * 0.05f;
            // The upper harmonics are the flute's edge; without them it sinks into the pad.
            return (std::sin(ph) + 0.28f * std::sin(2 * ph) + 0.16f * std::sin(3 * ph) + 0.1f * std::sin(4 * ph) +
                    0.06f * std::sin(5 * ph) + 0.035f * std::sin(6 * ph) + noise) * env;
        });
        break;
    }
    case kLead: {
        Saw a, b;
        Svf filter;
        Voice(bus, start, dur + 0.12f, gain, send, e.pan, [=](float t) mutable {
            float vib = 1 + 0.003f * Smooth(0.2f, 0.5f, t) * std::sin(2 * kPi * 5.5f * t);
            filter.Set(2000 + 3000 * std::exp(-t * 4), 0.9f);
            float env = Envelope(t, dur, 0.008f, 0.3f, 0.75f, 0.1f);
            return filter.Low(0.6f * a.Next(f * vib) + 0.5f * b.Next(f * vib * 1.004f)) * env;
        });
        break;
    }
    case kBell: {
        Voice(bus, start, 3.0f, gain, send, e.pan, [=](float t) {
            float idx = 2.6f * std::exp(-t * 2.2f);
            float env = std::min(1.0f, t / 0.002f) * std::exp(-t * 1.3f);
            // A whole-number ratio keeps the partials on the note's own harmonics; 3.5 put a
            // bright sideband a tritone off the tune.
            return (std::sin(2 * kPi * f * t + idx * std::sin(2 * kPi * f * 4.0f * t)) +
                    0.3f * std::sin(2 * kPi * f * 2.0f * t) * std::exp(-t * 2.5f)) * env;
        });
        break;
    }
    case kCeleste: {
        Voice(bus, start, 2.0f, gain, send, e.pan, [=](float t) {
            float env = std::min(1.0f, t / 0.002f) * std::exp(-t * 2.2f);
            return (std::sin(2 * kPi * f * t) + 0.15f * std::sin(4 * kPi * f * t) + 0.08f * std::sin(6 * kPi * f * t) * std::exp(-t * 3) +
                    0.3f * std::sin(8 * kPi * f * t) * std::exp(-t * 6)) * env;
        });
        break;
    }
    case kMarimba: {
        Voice(bus, start, 1.0f, gain, send, e.pan, [=](float t) {
            float env = std::min(1.0f, t / 0.001f);
            return (std::sin(2 * kPi * f * t) * std::exp(-t * 5) + 0.25f * std::sin(8 * kPi * f * t) * std::exp(-t * 18) +
                    0.06f * std::sin(2 * kPi * f * 9.8f * t) * std::exp(-t * 40)) * env;
        });
        break;
    }
    case kKick: {
        float phase = 0;
        Voice(bus, start, 0.5f, gain, send, e.pan, [=](float t) mutable {
            float fr = 44 + 90 * std::exp(-t * 28);
            phase += 2 * kPi * fr / kSr;
            return std::sin(phase) * std::exp(-t * 6.5f) + rng.Range(-1, 1) * 0.15f * std::exp(-t * 300);
        });
        break;
    }
    case kSnare: {
        Svf band;
        band.Set(2600, 0.8f);
        Voice(bus, start, 0.35f, gain, send, e.pan, [=](float t) mutable {
            return band.Band(rng.Range(-1, 1)) * 1.6f * std::exp(-t * 15) + 0.45f * std::sin(2 * kPi * 185 * t) * std::exp(-t * 22);
        });
        break;
    }
    case kHat:
    case kOpenHat: {
        Svf high;
        high.Set(7500, 0.7f);
        float rate = e.instrument == kHat ? 50.0f : 7.0f;
        Voice(bus, start, e.instrument == kHat ? 0.12f : 0.6f, gain, send, e.pan,
              [=](float t) mutable { return high.High(rng.Range(-1, 1)) * std::exp(-t * rate); });
        break;
    }
    case kShaker: {
        Svf band;
        band.Set(6500, 1.2f);
        Voice(bus, start, 0.14f, gain, send, e.pan, [=](float t) mutable {
            float env = std::min(1.0f, t / 0.012f) * std::exp(-t * 28);
            return band.Band(rng.Range(-1, 1)) * 2.0f * env;
        });
        break;
    }
    case kJingle: {
        float fr[6];
        for (float& x : fr) x = rng.Range(3200, 8800);
        Svf high;
        high.Set(6000, 0.7f);
        Voice(bus, start, 0.4f, gain, send, e.pan, [=](float t) mutable {
            float s = 0;
            for (int k = 0; k < 6; ++k) s += std::sin(2 * kPi * fr[k] * t) * std::exp(-t * (10 + k * 3));
            return s * 0.2f + high.High(rng.Range(-1, 1)) * 0.4f * std::exp(-t * 14);
        });
        break;
    }
    case kCrash: {
        Svf high;
        high.Set(4200, 0.6f);
        Voice(bus, start, 2.2f, gain, send, e.pan,
              [=](float t) mutable { return high.High(rng.Range(-1, 1)) * std::exp(-t * 2.0f) * std::min(1.0f, t / 0.002f); });
        break;
    }
    default:
        break;
    }
}

struct Comb {
    std::vector<float> buf;
    size_t i = 0;
    float store = 0;
    float Run(float in, float feedback, float damp)
    {
        float out = buf[i];
        store = out * (1 - damp) + store * damp;
        buf[i] = in + store * feedback;
        if (++i == buf.size()) i = 0;
        return out;
    }
};

struct Allpass {
    std::vector<float> buf;
    size_t i = 0;
    float Run(float in)
    {
        float b = buf[i];
        buf[i] = in + b * 0.5f;
        if (++i == buf.size()) i = 0;
        return b - in;
    }
};

// A Schroeder-style stereo reverb: parallel damped combs, then allpasses.
void Reverb(const std::vector<float>& inL, const std::vector<float>& inR, std::vector<float>& outL, std::vector<float>& outR)
{
    static const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int passes[4] = {556, 441, 341, 225};
    Comb cl[8], cr[8];
    Allpass al[4], ar[4];
    for (int k = 0; k < 8; ++k) {
        cl[k].buf.assign(size_t(combs[k]), 0.0f);
        cr[k].buf.assign(size_t(combs[k] + 23), 0.0f);
    }
    for (int k = 0; k < 4; ++k) {
        al[k].buf.assign(size_t(passes[k]), 0.0f);
        ar[k].buf.assign(size_t(passes[k] + 23), 0.0f);
    }
    outL.assign(inL.size(), 0.0f);
    outR.assign(inR.size(), 0.0f);
    for (size_t i = 0; i < inL.size(); ++i) {
        float in = (inL[i] + inR[i]) * 0.015f;
        float l = 0, r = 0;
        for (int k = 0; k < 8; ++k) {
            l += cl[k].Run(in, 0.86f, 0.3f);
            r += cr[k].Run(in, 0.86f, 0.3f);
        }
        for (int k = 0; k < 4; ++k) {
            l = al[k].Run(l);
            r = ar[k].Run(r);
        }
        outL[i] = l;
        outR[i] = r;
    }
}


// Holds the peaks of interleaved stereo at `ceiling`: the gain each frame needs, its minimum
// over 2 ms either side, averaged over the same span (so no frame is left over the ceiling
// and the gain never steps), then let back up over 40 ms. A loop is treated as a ring, so
// the gain at its end runs into its start.
void Limit(std::vector<float>& s, float ceiling, bool ring)
{
    const size_t n = s.size() / 2, reach = size_t(0.002f * kSr), span = 2 * reach + 1;
    if (n < span) return;
    std::vector<float> need(n), low(n), gain(n);
    for (size_t i = 0; i < n; ++i) {
        float peak = std::max(std::fabs(s[2 * i]), std::fabs(s[2 * i + 1]));
        need[i] = peak > ceiling ? ceiling / peak : 1.0f;
    }
    auto at = [&](const std::vector<float>& v, long i) {
        if (ring) return v[size_t((i % long(n) + long(n)) % long(n))];
        return v[size_t(std::clamp(i, 0L, long(n) - 1))];
    };
    std::fill(low.begin(), low.end(), 1.0f);
    for (size_t i = 0; i < n; ++i)
        if (need[i] < 1)
            for (long k = long(i) - long(reach); k <= long(i + reach); ++k) {
                if (!ring && (k < 0 || k >= long(n))) continue;
                float& m = low[size_t((k % long(n) + long(n)) % long(n))];
                m = std::min(m, need[i]);
            }
    double sum = 0;
    for (long k = -long(reach); k <= long(reach); ++k) sum += at(low, k);
    for (size_t i = 0; i < n; ++i) {
        gain[i] = float(sum / double(span));
        sum += at(low, long(i) + long(reach) + 1) - at(low, long(i) - long(reach));
    }
    const float rise = 1 - std::exp(-1 / (0.04f * kSr));
    float g = 1;
    for (int pass = 0; pass < (ring ? 2 : 1); ++pass)
        for (size_t i = 0; i < n; ++i) {
            g = std::min(gain[i], g + (1 - g) * rise);
            if (pass == (ring ? 1 : 0)) {
                s[2 * i] *= g;
                s[2 * i + 1] *= g;
            }
        }
}

}  // namespace

int Midi(const char* name)
{
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G
    int n = base[name[0] - 'A'];
    const char* p = name + 1;
    if (*p == '#') {
        ++n;
        ++p;
    } else if (*p == 'b') {
        --n;
        ++p;
    }
    return n + (std::atoi(p) + 1) * 12;
}

void AddLine(Song& song, int instrument, double startBeat, double step, const char* steps, float velocity, float pan)
{
    double beat = startBeat;
    NoteEvent* last = nullptr;
    const char* p = steps;
    while (*p) {
        while (*p == ' ') ++p;
        if (!*p) break;
        char token[8] = {};
        int n = 0;
        while (*p && *p != ' ' && n < 7) token[n++] = *p++;
        if (token[0] == '-') {
            if (last) last->length += step;
        } else if (token[0] == '.') {
            last = nullptr;
        } else {
            song.notes.push_back({instrument, beat, step, Midi(token), velocity, pan});
            last = &song.notes.back();
        }
        beat += step;
    }
}

std::vector<int> ChordTones(const char* name, int octave)
{
    char root[3] = {name[0], 0, 0};
    const char* q = name + 1;
    if (*q == '#' || *q == 'b') root[1] = *q++;
    char full[8];
    std::snprintf(full, sizeof full, "%s%d", root, octave);
    int r = Midi(full);
    std::string quality = q;
    std::vector<int> tones;
    if (quality == "m") tones = {0, 3, 7};
    else if (quality == "7") tones = {0, 4, 7, 10};
    else if (quality == "m7") tones = {0, 3, 7, 10};
    else if (quality == "maj7") tones = {0, 4, 7, 11};
    else if (quality == "sus4") tones = {0, 5, 7};
    else if (quality == "add9") tones = {0, 4, 7, 14};
    else tones = {0, 4, 7};
    for (int& t : tones) t += r;
    return tones;
}

std::vector<float> RenderSong(const Song& song, int seed)
{
    const double spb = 60.0 / song.bpm;
    const double length = song.bars * song.beatsPerBar * spb;
    const size_t loopFrames = size_t(std::lround(length * kSr));
    // A loop starts with the tails of its own end: the last seconds of the song are played
    // once before it, long enough for the echo and the reverb to have settled by the start.
    // Earlier notes would add nothing audible and cost as much again to synthesise.
    const double preroll = song.loop ? std::min(length, 8.0) : 0;
    const size_t from = size_t(std::lround(preroll * kSr));
    const size_t total = from + loopFrames + size_t((song.tailSeconds + (song.loop ? 0 : 0.5)) * kSr);
    Bus bus(total);
    for (size_t i = 0; i < song.notes.size(); ++i) {
        const NoteEvent& e = song.notes[i];
        const double at = e.beat * spb;
        // The same note sounds the same before the start and in the loop, so the seam is exact.
        const uint32_t noteSeed = Hash(int(i), e.midi, seed);
        if (song.loop && at + e.length * spb + 3.5 > length - preroll)
            PlayNote(bus, song, e, at - length + preroll, noteSeed);
        PlayNote(bus, song, e, preroll + at, noteSeed);
    }
    std::vector<float> wetL, wetR;
    // Echo on the send bus, then the reverb.
    if (song.delay > 0) {
        size_t d = size_t(song.delayBeats * spb * kSr);
        std::vector<float> el(total), er(total);
        for (size_t i = 0; i < total; ++i) {
            float inL = bus.sl[i], inR = bus.sr[i];
            float fl = i >= d ? er[i - d] : 0, fr = i >= d ? el[i - d] : 0;   // ping-pong
            el[i] = inL * 0.5f + fl * 0.38f;
            er[i] = inR * 0.5f + fr * 0.38f;
        }
        for (size_t i = 0; i < total; ++i) {
            bus.l[i] += el[i] * song.delay;
            bus.r[i] += er[i] * song.delay;
        }
    }
    Reverb(bus.sl, bus.sr, wetL, wetR);
    // A high shelf over the mix gives the air that the oscillators alone leave thin.
    Shelf airL(2200, song.airDb), airR(2200, song.airDb);
    // Below 50 Hz the mix has nothing a speaker in a room would give back, only peaks that
    // would cost the limiter dearly.
    Svf subL, subR;
    subL.Set(50, 0.6f);
    subR.Set(50, 0.6f);
    std::vector<float> mixL(total), mixR(total);
    float dcL = 0, dcR = 0, lastL = 0, lastR = 0;
    for (size_t i = 0; i < total; ++i) {
        float l = bus.l[i] + wetL[i] * song.reverb * 3.0f, r = bus.r[i] + wetR[i] * song.reverb * 3.0f;
        l = subL.High(airL.Run(l));
        r = subR.High(airR.Run(r));
        // A gentle high-pass to keep the mix free of offset.
        dcL = l - lastL + 0.9995f * dcL;
        dcR = r - lastR + 0.9995f * dcR;
        lastL = l;
        lastR = r;
        mixL[i] = dcL;
        mixR[i] = dcR;
    }
    // Keep the loop after the pre-roll; a piece that ends keeps everything and fades out.
    const size_t frames = total - from;
    const double fade = song.loop ? 0 : std::max(0.8, song.fadeSeconds);
    std::vector<float> out(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        double left = double(frames - i) / kSr;
        // A cubic fade sinks quickly at first and lands on silence without a corner.
        float g = left < fade ? float(std::pow(left / fade, song.fadeSeconds > 0 ? 3.0 : 1.0)) : 1.0f;
        out[i * 2] = mixL[from + i] * g;
        out[i * 2 + 1] = mixR[from + i] * g;
    }
    // Levels go by loudness as the ear hears it, not by power: a mix heavy in the lows has
    // much power and little loudness. The limiter then keeps the peaks low enough for any
    // effect to sound over the music without the sum clipping; it takes a little loudness,
    // which the second round gives back.
    double lost = 0;   // what the last round's limiting took, given back in advance
    for (int round = 0; round < 4; ++round) {
        double missing = song.loudness - IntegratedLoudness(out, kSampleRate);
        if (round > 0 && std::fabs(missing) < 0.02) break;
        float gain = float(std::pow(10.0, (missing + lost) / 20));
        for (float& v : out) v *= gain;
        double before = song.loudness + lost;
        Limit(out, song.ceiling, song.loop);
        lost = std::max(0.0, before - IntegratedLoudness(out, kSampleRate)) * 0.8;
    }
    return out;
}
