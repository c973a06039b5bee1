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
// Loudness of the loudest 400 ms block, in LUFS: for short effects.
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
