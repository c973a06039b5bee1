// A small synthesiser: a handful of instruments built from oscillators, FM, a plucked string
// and filtered noise, a stereo reverb and a delay, and a song made of timed notes. Songs are
// rendered twice through and the second pass kept, so that a loop starts with the tails of
// its own end and joins without a seam.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum Instrument {
    kPiano,      // electric piano (FM with a bell-like tine)
    kPluck,      // plucked string
    kPad,        // soft detuned pad
    kStrings,    // string ensemble
    kBass,       // round bass
    kFlute,      // breathy lead
    kLead,       // brighter lead for the stage music
    kBell,       // bell / glockenspiel
    kCeleste,    // celesta
    kMarimba,
    kKick,
    kSnare,
    kHat,
    kOpenHat,
    kShaker,
    kJingle,     // sleigh bells
    kCrash,
    kInstrumentCount
};

struct NoteEvent {
    int instrument;
    double beat;        // start, in beats from the song's start
    double length;      // in beats
    int midi;           // pitch (ignored by the drums)
    float velocity;     // 0..1
    float pan;          // -1 left .. 1 right
};

struct Song {
    double bpm = 120;
    int beatsPerBar = 4;
    int bars = 16;
    bool loop = true;
    double tailSeconds = 0;     // extra time after the last bar (jingles)
    double loudness = -16;      // integrated loudness of the rendered song, LUFS
    float reverb = 0.25f;       // wet level of the reverb
    float delay = 0.0f;         // level of the echo
    float spread = 0.35f;       // pan between the detuned voices of a pad or strings
    double delayBeats = 0.75;
    double fadeSeconds = 0;     // a piece that ends: how long its last sound takes to fade away
    float airDb = 6;            // lift of the mix above about 2 kHz, dB
    float ceiling = 0.41f;      // highest sample after the levels are set (-7.7 dBFS)
    float level[kInstrumentCount] = {};   // 0 = default for the instrument
    float send[kInstrumentCount] = {};    // reverb send, 0 = default
    std::vector<NoteEvent> notes;
};

int Midi(const char* name);     // "C4" = 60, "F#3", "Bb5"
// Adds a line written as space-separated steps: a note name, "." for a rest or "-" to hold
// the previous note one more step.
void AddLine(Song& song, int instrument, double startBeat, double step, const char* steps, float velocity = 0.8f,
             float pan = 0);
// Chord tones (midi) of a chord name such as "C", "Am", "G7", "Fmaj7", "Dm7", "Bb", "E", "F#m".
std::vector<int> ChordTones(const char* name, int octave);

// Interleaved stereo at 44.1 kHz at the song's loudness.
std::vector<float> RenderSong(const Song& song, int seed);
