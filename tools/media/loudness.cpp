// Loudness and the other measures of a stereo sound; see loudness.h.
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>

namespace {

// Defined here because standard C++ does not promise M_PI.
constexpr double kPi = 3.14159265358979323846;

// Second-order filter in transposed direct form II, with a0 already divided out. The defaults pass
// the signal through unchanged. z1 and z2 carry the past from sample to sample, so every channel
// and every stage needs its own instance, fed in order.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double Run(double x)
    {
        double y = b0 * x + z1;
        // Must come before the next line, because it needs the z2 left by the previous sample.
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
    // The tangent pre-warps the corner frequency for the bilinear transform. vh is the treble gain
    // as a factor, about 1.585 for 4 dB; the resulting filter has gain 1 at 0 Hz and vh at half
    // the rate.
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
    // Left undivided by a0, as the recommendation's own table has it. The three sum to zero, so a
    // constant offset in the sound is removed.
    f.b0 = 1, f.b1 = -2, f.b2 = 1;
    f.a1 = 2 * (k * k - 1) / a0;
    f.a2 = (1 - k / q + k * k) / a0;
    return f;
}

// Second-order Butterworth section (RBJ cookbook); two in a row make the fourth order.
Biquad Butterworth(int rate, double hz, bool high)
{
    // hz must lie below half the rate. A section is 3 dB down at hz, so the pairs used in this
    // code are 6 dB down there.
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
    // Only whole steps count; leftover frames at the end are dropped. stepFrames must not be zero.
    std::vector<double> stepSums(frames / stepFrames, 0.0);
    for (size_t i = 0; i < stepSums.size() * stepFrames; ++i)
        for (int c = 0; c < 2; ++c) {
            // The filters run on through the whole sound without a reset at step borders, so
            // blocks do not start with a settling click.
            double v = rlb[c].Run(shelf[c].Run(s[2 * i + size_t(c)]));
            stepSums[i / stepFrames] += v * v;
        }
    std::vector<double> powers;
    for (size_t from = 0; from + steps <= stepSums.size(); ++from) {
        double sum = 0;
        for (size_t k = from; k < from + steps; ++k) sum += stepSums[k];
        // Divides by frames, not samples, so the two channels' powers add up instead of being
        // averaged. Sound shorter than one block leaves the list empty.
        powers.push_back(sum / double(steps * stepFrames));
    }
    return powers;
}

// The offset belongs to the K-weighting filters: power 1 reads -0.691. Silence gets -200 in place
// of the logarithm of zero.
double Lufs(double power) { return power > 0 ? -0.691 + 10 * std::log10(power) : -200.0; }

// Powers of the blocks that pass the absolute gate and the relative gate `relative` LU below
// the mean of those passing the first.
std::vector<double> Gated(const std::vector<double>& powers, double relative)
{
    std::vector<double> kept;
    for (double p : powers)
        if (Lufs(p) > -70) kept.push_back(p);
    if (kept.empty()) return kept;
    // The mean is taken over powers, not over decibels. With blocks of 0.01 and 0.0001 it is
    // 0.00505, or about -23.7 LUFS; a relative gate of 10 then drops the quieter block at -40.7.
    // With a positive gate the loudest block always stays.
    double mean = std::accumulate(kept.begin(), kept.end(), 0.0) / double(kept.size());
    std::vector<double> out;
    for (double p : kept)
        if (Lufs(p) > Lufs(mean) - relative) out.push_back(p);
    return out;
}

double Pearson(const std::vector<double>& a, const std::vector<double>& b)
{
    // Compares only the length both lists have. Empty or constant input leaves no variance, and
    // the result is then 0.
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

// The rise in level over 10 ms frames in three bands of the summed channels, less its mean.
std::vector<double> Onsets(const StereoSamples& s, int rate)
{
    // rate must be at least 100, or the hop would be zero. A last partial frame is dropped.
    const size_t hop = size_t(rate / 100), frames = s.size() / 2 / hop;
    Biquad low[2] = {Butterworth(rate, 200, false), Butterworth(rate, 200, false)};
    // The middle band needs four sections: two cut below 200 Hz and two cut above 1500 Hz.
    Biquad mid[4] = {Butterworth(rate, 200, true), Butterworth(rate, 200, true), Butterworth(rate, 1500, false),
                     Butterworth(rate, 1500, false)};
    Biquad high[2] = {Butterworth(rate, 1500, true), Butterworth(rate, 1500, true)};
    std::vector<double> onset(frames, 0.0);
    // Starting at 0, the level of mean power 1, keeps a quieter opening frame from counting as an
    // onset.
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
            // Only rises count, so a note dying away adds nothing. Because the levels are
            // logarithms, a doubling of power adds about 0.3 whether the passage is loud or soft.
            onset[f] += std::max(0.0, level - last[b]);
            last[b] = level;
        }
    }
    double mean = 0;
    for (double v : onset) mean += v / double(frames);
    for (double& v : onset) v -= mean;
    return onset;
}

// Autocorrelation of the onsets at a lag in frames, between whole frames by interpolation.
double OnsetCorrelation(const std::vector<double>& onset, double lag)
{
    // Dividing by the number of pairs keeps long lags comparable with short ones. A lag past the
    // end gives 0, which also keeps the unsigned subtraction from wrapping.
    auto at = [&](size_t whole) {
        double sum = 0;
        for (size_t i = 0; i + whole < onset.size(); ++i) sum += onset[i] * onset[i + whole];
        return whole < onset.size() ? sum / double(onset.size() - whole) : 0.0;
    };
    size_t whole = size_t(lag);
    double part = lag - double(whole);
    // A lag of 37.5 takes half of the value at 37 and half of the value at 38.
    return at(whole) * (1 - part) + at(whole + 1) * part;
}

// Autocorrelation of the onsets at lags of 1/12 beat up to eight beats.
std::vector<double> OnsetAutocorrelation(const StereoSamples& s, double bpm, int rate)
{
    std::vector<double> onset = Onsets(s, rate), acf;
    // Turns beats into frames of 10 ms: at 120 bpm one beat is 50 frames, so k = 96 is a lag of
    // 400. Measuring in beats lets sounds of different tempo be compared entry by entry.
    for (int k = 1; k <= 96; ++k) acf.push_back(OnsetCorrelation(onset, k / 12.0 * 60 / bpm * 100));
    return acf;
}

using Complex = std::complex<double>;

// In-place radix-2 transform; the size is a power of two.
void Fft(std::vector<Complex>& a, bool inverse)
{
    const size_t n = a.size();
    // Reorders by reversed bits: j counts along with i, but from the top bit down, so for n = 8
    // index 1 swaps with 4 and 3 with 6. The test i < j swaps a pair once instead of twice.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        // The inverse differs only in the sign of the angle. It does not divide by n, so the
        // caller has to.
        double angle = 2 * kPi / double(len) * (inverse ? 1 : -1);
        Complex step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            Complex w(1);
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                Complex u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Power spectrum of the mono mix of `size` frames from `from` (zero beyond the end), Hann-windowed.
std::vector<double> Spectrum(const StereoSamples& s, size_t from, size_t size)
{
    std::vector<Complex> a(size);
    for (size_t i = 0; i < size; ++i) {
        size_t f = from + i;
        double v = 2 * f + 1 < s.size() ? 0.5 * (double(s[2 * f]) + s[2 * f + 1]) : 0.0;
        // Fading the window's ends to zero keeps strong tones from spilling over distant bins.
        a[i] = v * (0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(size)));
    }
    Fft(a, false);
    std::vector<double> power(size / 2);
    // Bin k stands for k * rate / size Hz. The upper half of the transform mirrors the lower for
    // real input and is left out.
    for (size_t k = 0; k < size / 2; ++k) power[k] = std::norm(a[k]);
    return power;
}

// Note numbers with A at 440 Hz as 69, so C is 0 and A is 9. hz must be above roughly 8 Hz, or the
// note number turns negative and so does the remainder.
int PitchClass(double hz) { return int(std::lround(12 * std::log2(hz / 440.0) + 69)) % 12; }

}  // namespace

StereoSamples Slice(const StereoSamples& s, int rate, double from, double to)
{
    // Times become frame numbers clamped to the sound's length. Doubling them only afterwards
    // keeps left and right samples paired. An empty or reversed range returns an empty sound.
    size_t a = std::min(s.size() / 2, size_t(std::max(0.0, from) * rate)), b = std::min(s.size() / 2, size_t(to * rate));
    return a < b ? StereoSamples(s.begin() + long(2 * a), s.begin() + long(2 * b)) : StereoSamples();
}

double SectionLoudnessSpread(const StereoSamples& s, int rate, double seconds)
{
    double whole = IntegratedLoudness(s, rate), spread = 0;
    // One spare frame absorbs rounding, so the last full section is not lost; a shorter remainder
    // is ignored. seconds must be positive for the loop to end.
    for (double from = 0; (from + seconds) * rate <= double(s.size() / 2) + 1; from += seconds)
        spread = std::max(spread, std::fabs(IntegratedLoudness(Slice(s, rate, from, from + seconds), rate) - whole));
    return spread;
}

double LoudestSectionBandDb(const StereoSamples& s, int rate, double seconds, double low, double high)
{
    // Filtering the whole sound before cutting it means the filters settle once, not again at the
    // start of each section.
    StereoSamples band = Band(s, rate, low, high);
    double loudest = -200;
    for (double from = 0; (from + seconds) * rate <= double(s.size() / 2) + 1; from += seconds)
        loudest = std::max(loudest, PowerDb(Slice(band, rate, from, from + seconds)));
    return loudest;
}

double PeakDbfs(const StereoSamples& s)
{
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // The floor makes silence read -180 dB.
    return 20 * std::log10(std::max(peak, 1e-9f));
}

double WorstSumPeakDbfs(const StereoSamples& a, const StereoSamples& b)
{
    double worst = 0;
    for (size_t c = 0; c < 2; ++c) {
        float hiA = 0, loA = 0, hiB = 0, loB = 0;
        for (size_t i = c; i < a.size(); i += 2) hiA = std::max(hiA, a[i]), loA = std::min(loA, a[i]);
        for (size_t i = c; i < b.size(); i += 2) hiB = std::max(hiB, b[i]), loB = std::min(loB, b[i]);
        // Assumes the highest peaks of both sounds meet, which bounds their sum at any offset.
        // Peaks of 0.5 and -0.3 with 0.4 and -0.8 give 0.9 upwards and 1.1 downwards, so the
        // result is about +0.8 dBFS.
        worst = std::max({worst, double(hiA) + hiB, -(double(loA) + loB)});
    }
    return 20 * std::log10(std::max(worst, 1e-9));
}

// Looks for the one-second window that best matches another stretch of the loop, by normalised
// cross-correlation. An exact copy scores 1; sounds under two seconds return 0.
double RepeatLikeness(const StereoSamples& s, int rate)
{
    // The mono mix at a quarter of the rate: a copy stays a copy, and the search is cheap.
    const size_t down = 4, frames = s.size() / 2 / down, second = size_t(rate) / down, size = 2 * second;
    if (frames < 2 * second) return 0;
    std::vector<double> mono(frames);
    for (size_t i = 0; i < frames; ++i)
        for (size_t k = 0; k < down; ++k) mono[i] += double(s[2 * (i * down + k)]) + s[2 * (i * down + k) + 1];
    size_t fftSize = 1;
    while (fftSize < size) fftSize <<= 1;
    const size_t windows = frames / second;
    // Each window alone, and each window with half a second of the loop either side.
    std::vector<std::vector<Complex>> bare(windows), wide(windows);
    std::vector<double> energy(windows), wideSquares;
    std::vector<std::vector<double>> wideEnergy(windows);
    for (size_t w = 0; w < windows; ++w) {
        bare[w].assign(fftSize, 0.0);
        wide[w].assign(fftSize, 0.0);
        for (size_t i = 0; i < second; ++i) {
            double v = mono[w * second + i];
            bare[w][i] = v;
            energy[w] += v * v;
        }
        std::vector<double> squares(2 * second + 1, 0.0);
        for (size_t i = 0; i < 2 * second; ++i) {
            // Begins half a second before window w and wraps round the loop's ends. Adding frames
            // first keeps the unsigned index from going below zero when w is 0.
            double v = mono[(w * second + frames - second / 2 + i) % frames];
            wide[w][i] = v;
            // Running sums of squares, so the energy of any stretch is one subtraction.
            squares[i + 1] = squares[i] + v * v;
        }
        // Energy of the one-second stretch of the wide window at each lag.
        for (size_t lag = 0; lag <= second; ++lag) wideEnergy[w].push_back(squares[lag + second] - squares[lag]);
        Fft(bare[w], false);
        Fft(wide[w], false);
    }
    double best = 0;
    std::vector<Complex> product(fftSize);
    for (size_t i = 0; i < windows; ++i)
        for (size_t j = 0; j < windows; ++j) {
            if (i == j || energy[i] <= 0) continue;
            // Multiplying by the conjugate gives the correlation at all lags in one inverse
            // transform. The transform holds at least two seconds, so lags of up to one second do
            // not wrap round.
            for (size_t k = 0; k < fftSize; ++k) product[k] = wide[j][k] * std::conj(bare[i][k]);
            Fft(product, true);
            for (size_t lag = 0; lag <= second; ++lag) {
                double e = wideEnergy[j][lag];
                // Divides by fftSize because Fft leaves the inverse unscaled, then by both
                // energies so that loudness does not matter.
                if (e > 0) best = std::max(best, product[lag].real() / double(fftSize) / std::sqrt(energy[i] * e));
            }
        }
    return best;
}

std::vector<int> BarChords(const StereoSamples& s, int rate, double bpm, int beatsPerBar)
{
    const size_t size = 16384, hop = 4096, bar = size_t(std::lround(60.0 / bpm * beatsPerBar * rate));
    std::vector<int> chords;
    for (size_t from = 0; from + bar <= s.size() / 2 + 1; from += bar) {
        double chroma[12] = {}, bass[12] = {};
        // The second condition grants at least one window even when a bar is shorter than 16384
        // frames. At 48 kHz, 120 bpm and four beats the bar has 96000 frames and gets 20 windows.
        for (size_t at = from; at + size <= from + bar || at == from; at += hop) {
            std::vector<double> power = Spectrum(s, at, size);
            for (size_t k = 1; k < power.size(); ++k) {
                double hz = double(k) * rate / double(size);
                if (hz >= 40 && hz < 200) bass[PitchClass(hz)] += power[k];
                // Square roots keep one loud note from drowning the rest of the chord. Between 100
                // and 200 Hz a bin counts for both the bass and the chroma.
                if (hz >= 100 && hz < 2000) chroma[PitchClass(hz)] += std::sqrt(power[k]);
            }
        }
        double total = 0, bassTotal = 0;
        for (int k = 0; k < 12; ++k) total += chroma[k], bassTotal += bass[k];
        int best = -1;
        double bestScore = 0;
        for (int chord = 0; chord < 24 && total > 0; ++chord) {
            // Chords 0 to 11 are major and 12 to 23 minor, by root from C. The score is the
            // triad's share of the chroma plus up to 0.5 for its root in the bass, which helps
            // tell C major from A minor, as they share two notes. A silent bar stays -1.
            int root = chord % 12, third = root + (chord < 12 ? 4 : 3);
            double score = (chroma[root] + chroma[third % 12] + chroma[(root + 7) % 12]) / total +
                           (bassTotal > 0 ? 0.5 * bass[root] / bassTotal : 0);
            if (score > bestScore) bestScore = score, best = chord;
        }
        chords.push_back(best);
    }
    return chords;
}

// Each position of the cell lists the chords allowed there. The cell is tried from every bar, and
// marking bars instead of counting matches keeps overlaps from counting twice: a two-bar cell
// found at bars 0 and 1 covers three bars.
int BarsInCell(const std::vector<int>& chords, const std::vector<std::vector<int>>& cell)
{
    std::vector<bool> covered(chords.size(), false);
    for (size_t from = 0; from + cell.size() <= chords.size(); ++from) {
        bool match = true;
        for (size_t k = 0; k < cell.size() && match; ++k)
            match = std::find(cell[k].begin(), cell[k].end(), chords[from + k]) != cell[k].end();
        if (match)
            for (size_t k = 0; k < cell.size(); ++k) covered[from + k] = true;
    }
    return int(std::count(covered.begin(), covered.end(), true));
}

double Tempo(const StereoSamples& s, int rate, double low, double high)
{
    // Onsets fall on beats and on their halves and quarters: score each tempo by the
    // regularity of the onsets over lags of one to eight of its beats.
    std::vector<double> onset = Onsets(s, rate);
    double best = low, bestScore = -1e300;
    for (double bpm = low; bpm <= high; bpm += 0.1) {
        double score = 0;
        for (int k = 1; k <= 8; ++k) score += OnsetCorrelation(onset, k * 60 / bpm * 100);
        // Scores can be negative, hence the very low start. On a tie the slower tempo stays.
        if (score > bestScore) bestScore = score, best = bpm;
    }
    return best;
}

double TuneMatch(const StereoSamples& a, double bpmA, int barA, const StereoSamples& b, double bpmB, int barB,
                 int bars, int semitones, int rate)
{
    const size_t size = 8192;
    auto tune = [&](const StereoSamples& s, double bpm, int bar, int step) {
        // Just after the eighth's start, where a note struck on it sounds clearest.
        double at = (bar * 4 + step * 0.5) * 60 / bpm + 0.03;
        std::vector<double> power = Spectrum(s, size_t(at * rate), size);
        size_t best = 0;
        for (size_t k = 1; k < power.size(); ++k) {
            double hz = double(k) * rate / double(size);
            if (hz >= 480 && hz < 1600 && power[k] > power[best]) best = k;
        }
        return PitchClass(double(best) * rate / double(size));
    };
    int same = 0, steps = bars * 8;
    // Counts a match when the first tune is the second moved up by semitones, octaves ignored:
    // pitch class 10 moved by 5 is 3. semitones must not be negative, and bars must be positive.
    for (int step = 0; step < steps; ++step) same += tune(a, bpmA, barA, step) == (tune(b, bpmB, barB, step) + semitones) % 12;
    return double(same) / steps;
}

double IntegratedLoudness(const StereoSamples& s, int rate)
{
    // Four steps of 100 ms make blocks of 400 ms that overlap by three quarters. If nothing passes
    // the gates, the result is the absolute gate's own level.
    std::vector<double> kept = Gated(BlockPowers(s, rate, 4, size_t(rate / 10)), 10);
    if (kept.empty()) return -70;
    return Lufs(std::accumulate(kept.begin(), kept.end(), 0.0) / double(kept.size()));
}

double LoudnessRange(const StereoSamples& s, int rate)
{
    // Blocks of three seconds with a gate of 20 LU. The range runs from the 10th to the 95th
    // percentile, which leaves out brief extremes; with 101 blocks those are the sorted entries 10
    // and 95.
    std::vector<double> kept = Gated(BlockPowers(s, rate, 30, size_t(rate / 10)), 20);
    if (kept.size() < 2) return 0;
    std::sort(kept.begin(), kept.end());
    auto at = [&](double q) { return Lufs(kept[size_t(std::lround(q * double(kept.size() - 1)))]); };
    return at(0.95) - at(0.10);
}

double PeakMomentaryLoudness(const StereoSamples& s, int rate)
{
    // A sound shorter than the 400 ms block is heard inside one, with silence after it.
    size_t block = size_t(rate) * 2 * 2 / 5;
    if (s.size() < block) {
        StereoSamples padded(s);
        padded.resize(block, 0.0f);
        return PeakMomentaryLoudness(padded, rate);
    }
    std::vector<double> powers = BlockPowers(s, rate, 20, size_t(rate / 50));
    return powers.empty() ? -70 : Lufs(*std::max_element(powers.begin(), powers.end()));
}

StereoSamples Band(const StereoSamples& s, int rate, double low, double high)
{
    StereoSamples out(s);
    for (int c = 0; c < 2; ++c) {
        // Built afresh for each channel so that no filter state passes from left to right. An edge
        // of 0 or less is left open, and two sections per edge give the steeper slope.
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
    // The mean runs over the samples of both channels without K-weighting, unlike BlockPowers,
    // which adds the channels. Silent or empty sound reads -200.
    return s.empty() || sum <= 0 ? -200.0 : 10 * std::log10(sum / double(s.size()));
}

double LowEnergyShare(const StereoSamples& s, int rate, double hz)
{
    double all = PowerDb(s), low = PowerDb(Band(s, rate, 0, hz));
    // A difference in decibels is a ratio of powers: -3 dB gives about half. Silence reads -200 on
    // both sides and so gives 1.
    return std::pow(10.0, (low - all) / 10);
}

double ChannelCorrelation(const StereoSamples& s)
{
    double l = 0, r = 0, ll = 0, rr = 0, lr = 0, n = double(s.size() / 2);
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        double a = s[i], b = s[i + 1];
        l += a, r += b, ll += a * a, rr += b * b, lr += a * b;
    }
    // Variances come from the running sums, so one pass is enough. Equal channels give 1 and
    // inverted ones -1; a silent channel or an empty sound gives 0.
    double varL = ll - l * l / n, varR = rr - r * r / n;
    return varL > 0 && varR > 0 ? (lr - l * r / n) / std::sqrt(varL * varR) : 0;
}

double RhythmSimilarity(const StereoSamples& a, double bpmA, const StereoSamples& b, double bpmB, int rate)
{
    // Each sound is measured at its own tempo, so entry k means the same fraction of a beat in
    // both lists.
    return Pearson(OnsetAutocorrelation(a, bpmA, rate), OnsetAutocorrelation(b, bpmB, rate));
}
