// Sound effects: the three interface sounds, the two of keys typed (打鍵音) and the eight
// scene cues. Loops are made from sources that repeat exactly with the loop's period (noise
// read round a ring, events placed once per period) and rendered over two periods, keeping
// the second: the filters and echoes are then in their steady state and the end runs into
// the start without a seam.
#include "loudness.h"
#include "media.h"

#include <cmath>
#include <functional>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kSr = float(kSampleRate);
// The scene cues that loop sit well under the scene music (-16 LUFS), as a room's sound does.
constexpr double kAmbience = -24;
// Every effect peaks this low, and the music (synth.h) at -7.7 dBFS: whatever moment an effect
// starts against the music it plays over, the sum stays under -1 dBFS at equal volumes, with
// room for the encoder's ripple.
constexpr float kPeak = 0.37f;

struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(size_t n) : l(n), r(n) {}
    size_t size() const { return l.size(); }
    void Add(size_t i, float v, float pan)
    {
        if (i >= l.size()) return;
        l[i] += v * std::sqrt(0.5f * (1 - pan));
        r[i] += v * std::sqrt(0.5f * (1 + pan));
    }
};

struct Filter {
    float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
    void Set(float fc, float q)
    {
        fc = std::clamp(fc, 10.0f, kSr * 0.45f);
        float g = std::tan(kPi * fc / kSr);
        k = 1 / q;
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Returns low, band and high outputs through references.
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
    float Low(float v) { float l, b, h; Run(v, l, b, h); return l; }
    float Band(float v) { float l, b, h; Run(v, l, b, h); return b; }
    float High(float v) { float l, b, h; Run(v, l, b, h); return h; }
};

std::vector<float> Noise(size_t n, int seed)
{
    Rng rng(seed);
    std::vector<float> v(n);
    for (float& x : v) x = rng.Range(-1, 1);
    return v;
}

// Scales to a peak of peakTarget, or lower when that would make the sound louder than
// `loudness` (LUFS; 0 leaves loudness free).
std::vector<float> Interleave(const Stereo& s, size_t from, size_t frames, float peakTarget, double loudness = 0)
{
    float peak = 0;
    std::vector<float> out(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        out[2 * i] = s.l[from + i];
        out[2 * i + 1] = s.r[from + i];
        peak = std::max({peak, std::fabs(s.l[from + i]), std::fabs(s.r[from + i])});
    }
    float gain = peak > 0 ? peakTarget / peak : 1;
    if (loudness < 0) gain = std::min(gain, float(std::pow(10.0, (loudness - IntegratedLoudness(out, kSampleRate)) / 20)));
    for (float& v : out) v *= gain;
    return out;
}

// A loop of `seconds` at `loudness` LUFS: paint(buffer, period) fills two periods; the
// second is kept.
std::vector<float> Loop(float seconds, double loudness, const std::function<void(Stereo&, size_t)>& paint)
{
    size_t period = size_t(seconds * kSr);
    Stereo s(period * 2);
    paint(s, period);
    return Interleave(s, period, period, kPeak, loudness);
}

std::vector<float> Once(float seconds, float peak, const std::function<void(Stereo&)>& paint, double loudness = 0)
{
    size_t n = size_t(seconds * kSr);
    Stereo s(n);
    paint(s);
    // Fade the last 50 ms so nothing ends in a click.
    for (size_t i = 0; i < n; ++i) {
        float f = std::min(1.0f, float(n - i) / (0.05f * kSr));
        s.l[i] *= f;
        s.r[i] *= f;
    }
    std::vector<float> out = Interleave(s, 0, n, peak);
    // A sound heard very often is set by its loudest moment instead, when that is lower.
    if (loudness < 0) {
        float gain = float(std::pow(10.0, (loudness - PeakMomentaryLoudness(out, kSampleRate)) / 20));
        if (gain < 1)
            for (float& v : out) v *= gain;
    }
    return out;
}

std::vector<float> Click()
{
    return Once(0.08f, 0.3f, [](Stereo& s) {
        Rng rng(10000);
        Filter f;
        f.Set(3200, 1.5f);
        for (size_t i = 0; i < s.size(); ++i) {
            float t = i / kSr;
            float v = f.Band(rng.Range(-1, 1)) * std::exp(-t * 160) * 0.8f + std::sin(2 * kPi * 1850 * t) * std::exp(-t * 90) * 0.6f;
            s.Add(i, v, 0);
        }
    });
}

std::vector<float> Miss()
{
    // A low buzz for the weight of the loss, and over it a falling two-note honk in the
    // middle of the range, where the ear is keenest and the stage music leaves room. The honk
    // is a rounded square that holds its level through the first note, so it carries the
    // most for the lowest peak.
    return Once(0.5f, 0.335f, [](Stereo& s) {
        Filter f;
        f.Set(900, 0.9f);
        float p1 = 0, p2 = 0, p3 = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            float t = i / kSr;
            float fr = 120 - 30 * t;
            p1 += fr / kSr;
            p2 += fr * 1.06f / kSr;
            p3 += (t < 0.16f ? 587.3f : 466.2f) / kSr;   // D5 then Bb4
            float saw = (p1 - std::floor(p1)) * 2 - 1 + (p2 - std::floor(p2)) * 2 - 1;
            float ph = 2 * kPi * (p3 - std::floor(p3));
            float square = std::tanh(4 * std::sin(ph));
            // The buzz swells in under the second note, leaving the first its whole peak.
            float env = Smooth(0.1f, 0.2f, t) * std::exp(-std::max(0.0f, t - 0.2f) * 5);
            float honkEnv = std::min(1.0f, std::fmod(t, 0.16f) / 0.008f) * std::exp(-std::max(0.0f, t - 0.3f) * 9);
            s.Add(i, f.Low(saw) * env * 0.08f + square * honkEnv * 0.9f, 0);
        }
    });
}

std::vector<float> WrongKey()
{
    // A key typed wrong: it can come several times a second, so it is short and dull, a low
    // knock of two detuned notes a fourth under the music's melody, and its loudest moment
    // sits under the line-done tick's, which the player hears far more often as a reward.
    return Once(0.14f, kPeak, [](Stereo& s) {
        Filter f;
        f.Set(1400, 0.8f);
        float p1 = 0, p2 = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            float t = i / kSr;
            p1 += 233.1f / kSr;     // Bb3
            p2 += 246.9f / kSr;     // B3: the rub says "not that one"
            float v = std::tanh(3 * std::sin(2 * kPi * p1)) + 0.7f * std::tanh(3 * std::sin(2 * kPi * p2));
            float env = std::min(1.0f, t / 0.003f) * std::exp(-t * 28);
            s.Add(i, f.Low(v) * env, 0);
        }
    }, -28);
}

std::vector<float> KeyTick()
{
    // The tick of a right key, for players who like to hear every stroke: a dry tap of
    // filtered noise, over in a few hundredths of a second and well under the miss.
    return Once(0.035f, 0.2f, [](Stereo& s) {
        Rng rng(10004);
        Filter f;
        f.Set(4200, 1.2f);
        for (size_t i = 0; i < s.size(); ++i) {
            float t = i / kSr;
            float v = f.Band(rng.Range(-1, 1)) * std::exp(-t * 220) + std::sin(2 * kPi * 2600 * t) * std::exp(-t * 160) * 0.3f;
            s.Add(i, v, 0);
        }
    }, -34);
}

void Bell(Stereo& s, double start, float f, float amp, float decay, float pan)
{
    size_t s0 = size_t(start * kSr);
    size_t n = size_t(decay * 5 * kSr);
    for (size_t i = 0; i < n; ++i) {
        float t = i / kSr;
        float idx = 1.8f * std::exp(-t * 6);
        float v = std::sin(2 * kPi * f * t + idx * std::sin(2 * kPi * f * 2.0f * t)) * std::exp(-t / decay) +
                  0.25f * std::sin(2 * kPi * f * 4.16f * t) * std::exp(-t * 9);
        s.Add(s0 + i, v * amp * std::min(1.0f, t / 0.002f), pan);
    }
}

std::vector<float> LineDone()
{
    // It sounds at the end of nearly every line, thirty to fifty times a stage: a soft tick of
    // a bell rather than a call for attention.
    // Its loudest moment sits 8 LU under the stage music, and the bell's partials stay near
    // the music's own level in the band the music leaves thin, so the tick is heard without
    // standing out.
    return Once(0.9f, kPeak, [](Stereo& s) {
        Bell(s, 0.0, 1318.5f, 0.8f, 0.18f, -0.2f);   // E6
        Bell(s, 0.07, 1975.5f, 0.7f, 0.2f, 0.2f);    // B6
    }, -24);
}

// One footstep on stone: a soft heel thump and a lighter toe, each from its own stretch of
// noise and with its own colour, so that no two steps are the same.
void Step(Stereo& s, size_t at, float amp, float pan, int seed)
{
    Rng rng(static_cast<uint64_t>(seed));
    Filter low, mid;
    low.Set(rng.Range(150, 210), 0.8f);
    mid.Set(rng.Range(900, 1700), rng.Range(0.9f, 1.5f));
    const float toeDelay = rng.Range(0.035f, 0.06f), toe = rng.Range(0.4f, 0.7f), grit = rng.Range(0.6f, 1.0f);
    for (int part = 0; part < 2; ++part) {
        size_t s0 = at + size_t(part * toeDelay * kSr);
        float a = part == 0 ? amp : amp * toe;
        for (size_t i = 0; i < size_t(0.2f * kSr); ++i) {
            float t = i / kSr;
            float n = rng.Range(-1, 1);
            float v = low.Low(n) * 0.6f * std::exp(-t * 40) + mid.Band(n) * std::exp(-t * 14) * grit;
            s.Add(s0 + i, v * a * std::min(1.0f, t / 0.008f), pan);
        }
    }
}

std::vector<float> Footsteps()
{
    // Someone walking on the stone streets for twenty-two seconds: a pace that drifts, a
    // pause now and then, the walker passing from one side to the other and back, over the
    // faint hush of the town.
    const float length = 22.0f;
    return Loop(length, kAmbience, [=](Stereo& s, size_t period) {
        std::vector<float> nl = Noise(period, 10200), nr = Noise(period, 10210);
        Filter hl, hr;
        hl.Set(1100, 0.5f), hr.Set(1150, 0.5f);
        for (size_t i = 0; i < s.size(); ++i) {
            s.l[i] += hl.Low(nl[i % period]) * 0.4f;
            s.r[i] += hr.Low(nr[i % period]) * 0.4f;
        }
        Rng rng(10220);
        std::vector<float> times;
        for (float t = 0.2f; t < length - 0.45f; ) {
            times.push_back(t);
            t += rng.Range(0.5f, 0.6f);
            if (rng.Uni() < 0.06f) t += rng.Range(0.5f, 1.2f);   // a look around
        }
        for (size_t k = 0; k < times.size(); ++k) {
            float t = times[k], pan = 0.5f * std::sin(2 * kPi * t / length), amp = (k % 2 ? 0.85f : 1.0f) * rng.Range(0.75f, 1.0f);
            for (int pass = 0; pass < 2; ++pass)
                Step(s, pass * period + size_t(t * kSr), amp, pan + (k % 2 ? 0.08f : -0.08f), 10230 + int(k));
        }
    });
}

std::vector<float> RainLoop()
{
    return Loop(6.0f, kAmbience, [](Stereo& s, size_t period) {
        std::vector<float> nl = Noise(period, 10201), nr = Noise(period, 10211);
        Filter hl, hr, ll, lr;
        hl.Set(400, 0.7f), hr.Set(400, 0.7f), ll.Set(5000, 0.7f), lr.Set(5000, 0.7f);
        for (size_t i = 0; i < s.size(); ++i) {
            float t = float(i % period) / kSr;
            float swell = 0.85f + 0.15f * std::sin(2 * kPi * t / 6.0f) * std::sin(2 * kPi * t * 2 / 6.0f);
            s.l[i] += ll.Low(hl.High(nl[i % period])) * swell * 0.5f;
            s.r[i] += lr.Low(hr.High(nr[i % period])) * swell * 0.5f;
        }
        // Drops: tiny pings at places that repeat every period.
        Rng rng(10221);
        for (int d = 0; d < 90; ++d) {
            float at = rng.Range(0, 6.0f), f = rng.Range(2500, 6000), a = rng.Range(0.05f, 0.2f), pan = rng.Range(-0.8f, 0.8f);
            for (int pass = 0; pass < 2; ++pass) {
                size_t s0 = pass * period + size_t(at * kSr);
                for (size_t i = 0; i < size_t(0.03f * kSr); ++i) {
                    float t = i / kSr;
                    s.Add(s0 + i, std::sin(2 * kPi * f * (1 - t * 4) * t) * a * std::exp(-t * 180), pan);
                }
            }
        }
    });
}

std::vector<float> WindLoop()
{
    // Gusts from slow swells of one, two, three and five cycles a loop: the pattern comes
    // round only once in its twenty-four seconds, and the lulls fall about 12 dB, not to silence.
    const float length = 24.0f;
    return Loop(length, kAmbience, [=](Stereo& s, size_t period) {
        std::vector<float> nl = Noise(period, 10202), nr = Noise(period, 10212);
        Filter fl, fr, sl, sr;
        for (size_t i = 0; i < s.size(); ++i) {
            float t = float(i % period) / kSr;
            float ph = 2 * kPi * t / length;   // every change has a whole number of cycles per loop
            float gust = 0.62f + 0.16f * std::sin(ph + 0.5f) + 0.12f * std::sin(2 * ph + 2.1f) + 0.1f * std::sin(3 * ph + 1.3f) +
                         0.06f * std::sin(5 * ph + 4.0f);
            float centre = 380 + 320 * gust + 60 * std::sin(7 * ph);
            if (i % 32 == 0) {
                fl.Set(centre, 3.5f), fr.Set(centre * 1.07f, 3.5f);
                sl.Set(centre * 2.6f, 5), sr.Set(centre * 2.5f, 5);
            }
            float a = gust * gust;
            s.l[i] += (fl.Band(nl[i % period]) + 0.3f * sl.Band(nl[i % period])) * a;
            s.r[i] += (fr.Band(nr[i % period]) + 0.3f * sr.Band(nr[i % period])) * a;
        }
    });
}

std::vector<float> Wave()
{
    // Waves of their own sizes and lengths: each swell rises, breaks and fizzes away over a
    // wash that never quite stops. The last wave's fizz runs on into the start of the loop.
    const float length = 24.0f;
    struct Swell {
        float at, size, rise, fall;
    };
    std::vector<Swell> swells;
    Rng rng(10223);
    for (float t = 0; t < length - 1; t += rng.Range(4.2f, 6.4f))
        swells.push_back({t, rng.Range(0.6f, 1.0f), rng.Range(1.4f, 2.2f), rng.Range(0.8f, 1.3f)});
    auto body = [](const Swell& w, float t) {
        t -= w.at;
        return t < 0 ? 0.0f : w.size * Smooth(0.2f, w.rise, t) * std::exp(-std::max(0.0f, t - w.rise - 0.1f) * w.fall);
    };
    auto fizz = [](const Swell& w, float t) {
        t -= w.at;
        return t < 0 ? 0.0f : w.size * Smooth(w.rise - 0.1f, w.rise + 0.3f, t) * std::exp(-std::max(0.0f, t - w.rise - 0.2f) * 0.9f);
    };
    return Loop(length, kAmbience, [&](Stereo& s, size_t period) {
        std::vector<float> nl = Noise(period, 10203), nr = Noise(period, 10213);
        Filter ll, lr, hl, hr;
        for (size_t i = 0; i < s.size(); ++i) {
            float t = float(i % period) / kSr;
            float b = 0, f = 0;
            for (const Swell& w : swells) {
                b += body(w, t) + body(w, t + length);
                f += fizz(w, t) + fizz(w, t + length);
            }
            if (i % 32 == 0) {
                float cut = 250 + 2600 * std::min(1.0f, b);
                ll.Set(cut, 0.8f), lr.Set(cut * 1.05f, 0.8f);
                hl.Set(4200, 0.6f), hr.Set(4400, 0.6f);
            }
            const float wash = 0.2f;
            s.l[i] += ll.Low(nl[i % period]) * (b + wash) + hl.Band(nl[(i * 7) % period]) * f * 0.3f;
            s.r[i] += lr.Low(nr[i % period]) * (b + wash) + hr.Band(nr[(i * 7) % period]) * f * 0.3f;
        }
    });
}

std::vector<float> Crowd()
{
    // Ten seconds hold twelve beats of the scenes music's 72 bpm, so the festival drum walks
    // with the music instead of across it.
    const float length = 10.0f, beat = 60.0f / 72;
    return Loop(length, kAmbience, [=](Stereo& s, size_t period) {
        std::vector<float> noise = Noise(period, 10204);
        Rng rng(10224);
        // Voices: noise through two formants, in syllable-like bursts.
        for (int v = 0; v < 14; ++v) {
            float pan = rng.Range(-0.9f, 0.9f), f1 = rng.Range(350, 750), f2 = rng.Range(1100, 2200), rate = rng.Range(3.5f, 6.0f);
            float amp = rng.Range(0.3f, 1.0f);
            int cycles = std::max(1, int(rate * length));
            float phase = rng.Range(0, 6.28f), talk = rng.Range(0, 6.28f);
            size_t offset = size_t(rng.Range(0, float(period)));
            Filter a, b;
            a.Set(f1, 4), b.Set(f2, 5);
            for (size_t i = 0; i < s.size(); ++i) {
                float t = float(i % period) / kSr;
                float syl = std::max(0.0f, std::sin(2 * kPi * cycles * t / length + phase));
                float on = std::max(0.0f, std::sin(2 * kPi * 2 * t / length + talk));
                float n = noise[(i + offset) % period];
                s.Add(i, (a.Band(n) + 0.6f * b.Band(n)) * syl * on * amp, pan);
            }
        }
        // A distant festival drum and a little bell now and then.
        for (int pass = 0; pass < 2; ++pass)
            for (int k = 0; k < 12; ++k) {
                size_t s0 = pass * period + size_t(k * beat * kSr);
                float a = k % 4 == 0 ? 0.5f : 0.3f;
                for (size_t i = 0; i < size_t(0.4f * kSr); ++i) {
                    float t = i / kSr;
                    s.Add(s0 + i, std::sin(2 * kPi * (70 + 40 * std::exp(-t * 20)) * t) * std::exp(-t * 9) * a, 0.3f);
                }
            }
        Bell(s, 2.5, 1568, 0.08f, 0.3f, -0.5f);
        Bell(s, 2.5 + length, 1568, 0.08f, 0.3f, -0.5f);
    });
}

void Chirp(Stereo& s, double at, float f0, float f1, float len, float amp, float pan)
{
    size_t s0 = size_t(at * kSr);
    float phase = 0;
    for (size_t i = 0; i < size_t(len * kSr); ++i) {
        float t = i / kSr, u = t / len;
        float f = f0 + (f1 - f0) * u;
        phase += 2 * kPi * f / kSr;
        float env = std::sin(kPi * u);
        s.Add(s0 + i, std::sin(phase) * env * env * amp, pan);
    }
}

std::vector<float> Birdsong()
{
    // Long enough, and every call drawn with its own pitch, pace and place, that no call
    // comes back the same while a scene is read.
    const float length = 24.0f;
    return Loop(length, kAmbience, [=](Stereo& s, size_t period) {
        // A faint breeze in the leaves under the calls.
        std::vector<float> noise = Noise(period, 10205);
        Filter f;
        f.Set(2500, 0.5f);
        for (size_t i = 0; i < s.size(); ++i) s.Add(i, f.Band(noise[i % period]) * 0.04f, 0);
        Rng rng(10225);
        struct Call {
            float at, pan, pitch, pace, amp;
            int kind, notes;
        };
        std::vector<Call> calls;
        for (int k = 0; k < 30; ++k)
            calls.push_back({(k + rng.Range(0.05f, 0.7f)) * (length - 0.8f) / 30, rng.Range(-0.85f, 0.85f),
                             rng.Range(0.82f, 1.2f), rng.Range(0.8f, 1.25f), rng.Range(0.6f, 1.0f), rng.Int(3),
                             3 + rng.Int(6)});
        for (int pass = 0; pass < 2; ++pass)
            for (const Call& c : calls) {
                double at = pass * double(length) + c.at;
                float p = c.pitch, q = c.pace, a = c.amp;
                if (c.kind == 0) {
                    // A quick rising double chirp.
                    Chirp(s, at, 3200 * p, 4600 * p, 0.07f * q, 0.5f * a, c.pan);
                    Chirp(s, at + 0.1 * q, 3400 * p, 4800 * p, 0.07f * q, 0.45f * a, c.pan);
                } else if (c.kind == 1) {
                    // A little trill falling in pitch.
                    for (int n = 0; n < c.notes; ++n)
                        Chirp(s, at + n * 0.045 * q, (5200 - n * 180.0f) * p, (4800 - n * 180.0f) * p, 0.035f * q, 0.3f * a, c.pan);
                } else {
                    // A two-note whistle.
                    Chirp(s, at, 2600 * p, 2700 * p, 0.16f * q, 0.4f * a, c.pan);
                    Chirp(s, at + 0.2 * q, 2100 * p, 2050 * p, 0.22f * q, 0.38f * a, c.pan);
                }
            }
    });
}

std::vector<float> Door()
{
    return Once(1.6f, kPeak, [](Stereo& s) {
        Rng rng(10206);
        // The latch: two small metallic clicks.
        for (int c = 0; c < 2; ++c) {
            size_t s0 = size_t((0.02f + c * 0.06f) * kSr);
            for (size_t i = 0; i < size_t(0.05f * kSr); ++i) {
                float t = i / kSr;
                float v = (std::sin(2 * kPi * 2900 * t) + 0.6f * std::sin(2 * kPi * 4300 * t)) * std::exp(-t * 120) * 0.5f;
                s.Add(s0 + i, v + rng.Range(-1, 1) * std::exp(-t * 400) * 0.3f, -0.1f);
            }
        }
        // The hinge: a soft creak, a resonant buzz wandering in pitch.
        Filter body;
        body.Set(900, 3);
        float phase = 0;
        size_t c0 = size_t(0.2f * kSr);
        for (size_t i = 0; i < size_t(0.9f * kSr); ++i) {
            float t = i / kSr;
            float f = 190 + 60 * std::sin(t * 5.0f) + 25 * std::sin(t * 23.0f);
            phase += f / kSr;
            float pulse = (phase - std::floor(phase)) < 0.18f ? 1.0f : 0.0f;
            float env = Smooth(0, 0.08f, t) * (1 - Smooth(0.6f, 0.9f, t)) * (0.6f + 0.4f * std::sin(t * 13));
            s.Add(c0 + i, body.Band(pulse) * env * 0.9f, 0.1f);
        }
        // Air moving as the door swings.
        Filter air;
        air.Set(600, 0.7f);
        for (size_t i = 0; i < size_t(1.2f * kSr); ++i) {
            float t = i / kSr;
            s.Add(size_t(0.25f * kSr) + i, air.Low(rng.Range(-1, 1)) * std::sin(kPi * std::min(1.0f, t / 1.2f)) * 0.25f, 0);
        }
    });
}

std::vector<float> Chime()
{
    // The tower bell: a hum, a strike note and a cluster of partials that fade at their own rates.
    // It rings out over six seconds and the last two fade it, so that the sound has died to
    // nothing before the file ends rather than being cut while it still rings.
    return Once(6.0f, kPeak, [](Stereo& s) {
        const float f = 392.0f;   // G4
        const float partials[][3] = {{0.5f, 0.5f, 1.8f}, {1.0f, 1.0f, 1.4f}, {1.19f, 0.5f, 1.1f}, {1.5f, 0.35f, 0.9f},
                                     {2.0f, 0.45f, 0.8f}, {2.52f, 0.25f, 0.5f}, {3.01f, 0.18f, 0.4f}, {4.16f, 0.1f, 0.25f}};
        for (size_t i = 0; i < s.size(); ++i) {
            float t = i / kSr;
            float v = 0;
            for (const auto& p : partials) v += std::sin(2 * kPi * f * p[0] * t) * p[1] * std::exp(-t / p[2]);
            float strike = std::min(1.0f, t / 0.003f) * std::min(1.0f, (6.0f - t) / 2.0f);
            s.l[i] += v * strike * (1 + 0.05f * std::sin(2 * kPi * 1.3f * t));
            s.r[i] += v * strike * (1 - 0.05f * std::sin(2 * kPi * 1.3f * t));
        }
    });
}

}  // namespace

std::vector<float> RenderEffect(int id)
{
    switch (id) {
    case 10000: return Click();
    case 10001: return Miss();
    case 10002: return LineDone();
    case 10003: return WrongKey();
    case 10004: return KeyTick();
    case 10200: return Footsteps();
    case 10201: return RainLoop();
    case 10202: return WindLoop();
    case 10203: return Wave();
    case 10204: return Crowd();
    case 10205: return Birdsong();
    case 10206: return Door();
    default: return Chime();
    }
}
