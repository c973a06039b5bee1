// Loudness and the other measures of a stereo sound; see loudness.h.
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double Run(double x)
    {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// BS.1770's two K-weighting stages, designed for any rate from their analogue prototypes
// (the recommendation lists coefficients for 48 kHz only).
Biquad Shelf(int rate)
{
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(kPi * f0 / rate), vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    Biquad f;
    f.b0 = (vh + vb * k / q + k * k) / a0;
    f.b1 = 2 * (k * k - vh) / a0;
    f.b2 = (vh - vb * k / q + k * k) / a0;
    f.a1 = 2 * (k * k - 1) / a0;
    f.a2 = (1 - k / q + k * k) / a0;
    return f;
}

Biquad HighPassRlb(int rate)
{
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double k = std::tan(kPi * f0 / rate), a0 = 1 + k / q + k * k;
    Biquad f;
    f.b0 = 1, f.b1 = -2, f.b2 = 1;
    f.a1 = 2 * (k * k - 1) / a0;
    f.a2 = (1 - k / q + k * k) / a0;
    return f;
}

// Second-order Butterworth section (RBJ cookbook); two in a row make the fourth order.
Biquad Butterworth(int rate, double hz, bool high)
{
    double w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * std::sqrt(0.5)), c = std::cos(w), a0 = 1 + alpha;
    Biquad f;
    f.b0 = (high ? (1 + c) : (1 - c)) / 2 / a0;
    f.b1 = (high ? -(1 + c) : (1 - c)) / a0;
    f.b2 = f.b0;
    f.a1 = -2 * c / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

// Mean square of each K-weighted channel summed, per block of `steps` steps of `stepFrames`,
// one block starting at every step.
std::vector<double> BlockPowers(const StereoSamples& s, int rate, size_t steps, size_t stepFrames)
{
    size_t frames = s.size() / 2;
    Biquad shelf[2] = {Shelf(rate), Shelf(rate)}, rlb[2] = {HighPassRlb(rate), HighPassRlb(rate)};
    std::vector<double> stepSums(frames / stepFrames, 0.0);
    for (size_t i = 0; i < stepSums.size() * stepFrames; ++i)
        for (int c = 0; c < 2; ++c) {
            double v = rlb[c].Run(shelf[c].Run(s[2 * i + size_t(c)]));
            stepSums[i / stepFrames] += v * v;
        }
    std::vector<double> powers;
    for (size_t from = 0; from + steps <= stepSums.size(); ++from) {
        double sum = 0;
        for (size_t k = from; k < from + steps; ++k) sum += stepSums[k];
        powers.push_back(sum / double(steps * stepFrames));
    }
    return powers;
}

double Lufs(double power) { return power > 0 ? -0.691 + 10 * std::log10(power) : -200.0; }

// Powers of the blocks that pass the absolute gate and the relative gate `relative` LU below
// the mean of those passing the first.
std::vector<double> Gated(const std::vector<double>& powers, double relative)
{
    std::vector<double> kept;
    for (double p : powers)
        if (Lufs(p) > -70) kept.push_back(p);
    if (kept.empty()) return kept;
    double mean = std::accumulate(kept.begin(), kept.end(), 0.0) / double(kept.size());
    std::vector<double> out;
    for (double p : kept)
        if (Lufs(p) > Lufs(mean) - relative) out.push_back(p);
    return out;
}

double Pearson(const std::vector<double>& a, const std::vector<double>& b)
{
    size_t n = std::min(a.size(), b.size());
    double ma = 0, mb = 0;
    for (size_t i = 0; i < n; ++i) ma += a[i], mb += b[i];
    ma /= double(n), mb /= double(n);
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// Autocorrelation of the rise in level over 10 ms frames in three bands of the summed
// channels, at lags of 1/12 beat up to eight beats.
std::vector<double> OnsetAutocorrelation(const StereoSamples& s, double bpm, int rate)
{
    const size_t hop = size_t(rate / 100), frames = s.size() / 2 / hop;
    Biquad low[2] = {Butterworth(rate, 200, false), Butterworth(rate, 200, false)};
    Biquad mid[4] = {Butterworth(rate, 200, true), Butterworth(rate, 200, true), Butterworth(rate, 1500, false),
                     Butterworth(rate, 1500, false)};
    Biquad high[2] = {Butterworth(rate, 1500, true), Butterworth(rate, 1500, true)};
    std::vector<double> onset(frames, 0.0);
    double last[3] = {};
    for (size_t f = 0; f < frames; ++f) {
        double sum[3] = {};
        for (size_t i = f * hop; i < (f + 1) * hop; ++i) {
            double x = double(s[2 * i]) + s[2 * i + 1];
            double l = low[1].Run(low[0].Run(x)), m = mid[3].Run(mid[2].Run(mid[1].Run(mid[0].Run(x))));
            double h = high[1].Run(high[0].Run(x));
            sum[0] += l * l, sum[1] += m * m, sum[2] += h * h;
        }
        for (int b = 0; b < 3; ++b) {
            double level = std::log10(1e-9 + sum[b] / double(hop));
            onset[f] += std::max(0.0, level - last[b]);
            last[b] = level;
        }
    }
    double mean = 0;
    for (double v : onset) mean += v / double(frames);
    for (double& v : onset) v -= mean;
    auto at = [&](size_t lag) {
        double sum = 0;
        for (size_t i = 0; i + lag < onset.size(); ++i) sum += onset[i] * onset[i + lag];
        return lag < onset.size() ? sum / double(onset.size() - lag) : 0.0;
    };
    std::vector<double> acf;
    for (int k = 1; k <= 96; ++k) {
        double lag = k / 12.0 * 60 / bpm * 100;   // in frames
        size_t whole = size_t(lag);
        double part = lag - double(whole);
        acf.push_back(at(whole) * (1 - part) + at(whole + 1) * part);
    }
    return acf;
}

}  // namespace

double IntegratedLoudness(const StereoSamples& s, int rate)
{
    std::vector<double> kept = Gated(BlockPowers(s, rate, 4, size_t(rate / 10)), 10);
    if (kept.empty()) return -70;
    return Lufs(std::accumulate(kept.begin(), kept.end(), 0.0) / double(kept.size()));
}

double LoudnessRange(const StereoSamples& s, int rate)
{
    std::vector<double> kept = Gated(BlockPowers(s, rate, 30, size_t(rate / 10)), 20);
    if (kept.size() < 2) return 0;
    std::sort(kept.begin(), kept.end());
    auto at = [&](double q) { return Lufs(kept[size_t(std::lround(q * double(kept.size() - 1)))]); };
    return at(0.95) - at(0.10);
}

double PeakMomentaryLoudness(const StereoSamples& s, int rate)
{
    std::vector<double> powers = BlockPowers(s, rate, 20, size_t(rate / 50));
    return powers.empty() ? -70 : Lufs(*std::max_element(powers.begin(), powers.end()));
}

StereoSamples Band(const StereoSamples& s, int rate, double low, double high)
{
    StereoSamples out(s);
    for (int c = 0; c < 2; ++c) {
        std::vector<Biquad> stages;
        for (int k = 0; k < 2; ++k) {
            if (low > 0) stages.push_back(Butterworth(rate, low, true));
            if (high > 0) stages.push_back(Butterworth(rate, high, false));
        }
        for (size_t i = size_t(c); i < out.size(); i += 2) {
            double v = out[i];
            for (Biquad& b : stages) v = b.Run(v);
            out[i] = float(v);
        }
    }
    return out;
}

double PowerDb(const StereoSamples& s)
{
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() || sum <= 0 ? -200.0 : 10 * std::log10(sum / double(s.size()));
}

double LowEnergyShare(const StereoSamples& s, int rate, double hz)
{
    double all = PowerDb(s), low = PowerDb(Band(s, rate, 0, hz));
    return std::pow(10.0, (low - all) / 10);
}

double ChannelCorrelation(const StereoSamples& s)
{
    double l = 0, r = 0, ll = 0, rr = 0, lr = 0, n = double(s.size() / 2);
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        double a = s[i], b = s[i + 1];
        l += a, r += b, ll += a * a, rr += b * b, lr += a * b;
    }
    double varL = ll - l * l / n, varR = rr - r * r / n;
    return varL > 0 && varR > 0 ? (lr - l * r / n) / std::sqrt(varL * varR) : 0;
}

double RhythmSimilarity(const StereoSamples& a, double bpmA, const StereoSamples& b, double bpmB, int rate)
{
    return Pearson(OnsetAutocorrelation(a, bpmA, rate), OnsetAutocorrelation(b, bpmB, rate));
}
