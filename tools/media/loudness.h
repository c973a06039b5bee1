// Measures of a stereo sound that the ear cares about: loudness to ITU-R BS.1770 (K-weighted,
// gated, in LUFS), loudness range as EBU Tech 3342 defines it, band filters, the share of
// energy in the lows, the likeness of left and right, and the likeness of two rhythms.
// Shared by the generator, which sets its levels with it, and the media tests.
#pragma once
#include <cstddef>
#include <vector>

// Interleaved stereo samples; every function takes the sample rate.
using StereoSamples = std::vector<float>;

// Integrated loudness in LUFS; -70 or below for silence.
double IntegratedLoudness(const StereoSamples& s, int rate);
// The spread of short-term (3 s) loudness between its 10th and 95th percentile, in LU.
double LoudnessRange(const StereoSamples& s, int rate);
// Loudness of the loudest 400 ms block, in LUFS: for short effects; one shorter than the
// block is measured in it with silence after it.
double PeakMomentaryLoudness(const StereoSamples& s, int rate);
// The sound through fourth-order Butterworth filters: low = 0 keeps the lows, high = 0 the highs.
StereoSamples Band(const StereoSamples& s, int rate, double low, double high);
// Mean power of both channels, in dB below full scale (no weighting).
double PowerDb(const StereoSamples& s);
// Share (0-1) of the sound's energy below `hz`.
double LowEnergyShare(const StereoSamples& s, int rate, double hz);
// Pearson correlation of the left and the right channel.
double ChannelCorrelation(const StereoSamples& s);
// How alike the rhythms of two pieces at the given tempos are, -1..1: the correlation of the
// autocorrelations of their onset strength over lags up to two bars, measured in beats, so
// that the same groove at another tempo still scores high.
double RhythmSimilarity(const StereoSamples& a, double bpmA, const StereoSamples& b, double bpmB, int rate);

// The stretch [from, to) seconds of a sound, clipped to its length.
StereoSamples Slice(const StereoSamples& s, int rate, double from, double to);
// The largest distance in LU of the loudness of any whole `seconds`-long section, counted from
// the start, from the loudness of the whole: how evenly a loop holds its level.
double SectionLoudnessSpread(const StereoSamples& s, int rate, double seconds);
// The highest level in dB, of the loudest `seconds`-long section, of the sound's power between
// `low` and `high` Hz.
double LoudestSectionBandDb(const StereoSamples& s, int rate, double seconds, double low, double high);
// The highest sample either channel reaches, in dBFS.
double PeakDbfs(const StereoSamples& s);
// The highest peak, in dBFS, that `a` and `b` played together can reach whatever the moment
// one starts against the other: per channel, the largest positive samples of both added, and
// the same for the negative ones.
double WorstSumPeakDbfs(const StereoSamples& a, const StereoSamples& b);
// How closely any stretch of a loop comes back: the highest normalised cross-correlation
// (lags up to half a second either way) between any two one-second windows taken every
// second, reading the loop round its end. An event copied within the loop scores near 1;
// freshly made events of the same kind stay far under.
double RepeatLikeness(const StereoSamples& s, int rate);
// Chords as numbers: 0-11 the major triads on C, C#... B, 12-23 the minor ones; -1 for none.
std::vector<int> BarChords(const StereoSamples& s, int rate, double bpm, int beatsPerBar);
// The bars covered by runs of `cell` (each step lists the chords allowed there) in `chords`.
int BarsInCell(const std::vector<int>& chords, const std::vector<std::vector<int>>& cell);
// Tempo in bpm between `low` and `high`, from the regularity of the sound's onsets.
double Tempo(const StereoSamples& s, int rate, double low, double high);
// The share (0-1) of eighth notes over `bars` bars at which the strongest pitch between 480
// and 1600 Hz (where the tunes lie) of `a` from bar `barA` has the pitch class of `b`'s from
// bar `barB` raised by `semitones`: whether a tune comes back in another piece, at another
// tempo or in another key.
double TuneMatch(const StereoSamples& a, double bpmA, int barA, const StereoSamples& b, double bpmB, int barB,
                 int bars, int semitones, int rate);
