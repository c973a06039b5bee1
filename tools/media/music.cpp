// The seven music tracks: note data written out bar by bar, accompaniment built from chord
// lists. 0 title, 1 menus, 2 stage play, 3 clear jingle, 4 scenes, 5 failure jingle, 6 ending.
#include "media.h"
#include "synth.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Chords = std::vector<const char*>;

// Whole-bar chords from firstBar on, one chord per bar.
void Sustain(Song& s, int inst, const Chords& chords, int firstBar, int octave, float vel, float pan = 0)
{
    for (size_t b = 0; b < chords.size(); ++b)
        for (int m : ChordTones(chords[b], octave))
            s.notes.push_back({inst, double((firstBar + int(b)) * s.beatsPerBar), double(s.beatsPerBar), m, vel, pan});
}

// A bass line per bar: steps of `step` beats, "R" root, "5" fifth, "8" octave, "." rest, "-" hold.
void Bass(Song& s, const Chords& chords, int firstBar, const char* pattern, double step, int octave, float vel)
{
    for (size_t b = 0; b < chords.size(); ++b) {
        int root = ChordTones(chords[b], octave)[0];
        double beat = (firstBar + int(b)) * s.beatsPerBar;
        NoteEvent* last = nullptr;
        for (const char* p = pattern; *p; ++p) {
            if (*p == ' ') continue;
            if (*p == '-') {
                if (last) last->length += step;
            } else if (*p == '.') {
                last = nullptr;
            } else {
                int m = root + (*p == '5' ? 7 : *p == '8' ? 12 : *p == '3' ? (ChordTones(chords[b], octave)[1] - root) : 0);
                s.notes.push_back({kBass, beat, step, m, vel, 0});
                last = &s.notes.back();
            }
            beat += step;
        }
    }
}

// Broken chords: order lists which chord tone (0, 1, 2, 3 = root an octave up, 4 = third up...)
// to play on each step through the bar.
void Arpeggio(Song& s, int inst, const Chords& chords, int firstBar, int octave, double step, const std::vector<int>& order,
              float vel, float pan, double length = 0)
{
    int steps = int(s.beatsPerBar / step + 0.5);
    for (size_t b = 0; b < chords.size(); ++b) {
        std::vector<int> t = ChordTones(chords[b], octave);
        for (int i = 0; i < steps; ++i) {
            int k = order[size_t(i) % order.size()];
            if (k < 0) continue;
            int m = t[size_t(k) % 3] + 12 * (k / 3);
            float v = vel * (i % 2 == 0 ? 1.0f : 0.8f);
            s.notes.push_back({inst, (firstBar + int(b)) * s.beatsPerBar + i * step, length > 0 ? length : step * 1.5, m, v, pan});
        }
    }
}

// Drums over bars [from, to): one 16-step pattern per instrument, "x" loud, "o" soft.
void Drums(Song& s, int inst, int from, int to, const char* pattern, float vel, float pan = 0)
{
    for (int bar = from; bar < to; ++bar)
        for (int i = 0; pattern[i]; ++i) {
            if (pattern[i] != 'x' && pattern[i] != 'o') continue;
            float v = pattern[i] == 'x' ? vel : vel * 0.55f;
            s.notes.push_back({inst, bar * s.beatsPerBar + i * 0.25, 0.25, 60, v, pan});
        }
}

// Title: a warm, hopeful tune in F major, flute over piano and a plucked arpeggio.
Song Title()
{
    Song s;
    s.bpm = 92;
    s.bars = 16;
    s.reverb = 0.34f;
    s.spread = 1.0f;
    s.delay = 0.15f;
    s.airDb = 7.5f;
    Chords c = {"F", "C", "Dm", "Bb", "F", "C", "Bb", "C", "Dm", "Bb", "F", "C", "Gm", "Am", "Bb", "C"};
    Sustain(s, kPad, c, 0, 3, 0.8f);
    Arpeggio(s, kPiano, c, 0, 4, 1.0, {0, 2, 1, 2}, 0.55f, -0.6f, 1.2);
    Arpeggio(s, kPluck, c, 0, 4, 0.5, {0, 1, 2, 3, 4, 3, 2, 1}, 0.5f, 0.7f);
    Bass(s, c, 0, "R - - 5 R - 8 -", 0.5, 2, 0.85f);
    Drums(s, kKick, 0, 16, "x.......x.......", 0.55f);
    Drums(s, kShaker, 0, 16, "o.x.o.x.o.x.o.x.", 0.5f, 0.6f);
    Drums(s, kSnare, 8, 16, "....o.......o...", 0.35f);
    AddLine(s, kFlute, 0, 0.5,
            "C5 - A4 - F4 - A4 C5 E5 - D5 - C5 - - - D5 - F5 - E5 - D5 - D5 - C5 - Bb4 - A4 - "
            "C5 - A4 - F4 - A4 C5 G5 - F5 - E5 - C5 - D5 - - - F5 - E5 D5 C5 - - - - - . .",
            0.8f, 0.1f);
    AddLine(s, kFlute, 32, 0.5,
            "A5 - - - F5 - D5 - F5 - - - D5 - Bb4 - C5 - F5 - A5 - G5 F5 E5 - - - G5 - - - "
            "D5 - G5 - Bb5 - A5 G5 E5 - A5 - C6 - A5 - D6 - C6 - Bb5 - A5 - G5 - - - E5 - - -",
            0.8f, 0.1f);
    AddLine(s, kCeleste, 32, 0.5,
            "A5 - - - F5 - D5 - F5 - - - D5 - Bb4 - C5 - F5 - A5 - G5 F5 E5 - - - G5 - - - "
            "D5 - G5 - Bb5 - A5 G5 E5 - A5 - C6 - A5 - D6 - C6 - Bb5 - A5 - G5 - - - E5 - - -",
            0.35f, -0.6f);
    return s;
}

// Menus: calm and unhurried, marimba and celesta in G major. A player may read the records
// here for a while, so the loop runs over a minute: the celesta's tune, the hi-hats joining
// for its second half, a middle section where a plucked line sings over E minor, and a short
// turn back home without the hats.
Song Menus()
{
    Song s;
    s.bpm = 98;
    s.bars = 28;
    s.reverb = 0.32f;
    s.spread = 0.8f;
    s.delay = 0.12f;
    s.airDb = 8;
    Chords c = {"G", "Em", "C", "D", "G", "Bm", "C", "D", "C", "D", "Bm", "Em", "Am", "D", "G", "D",
                "Em", "C", "G", "D", "Em", "C", "Am", "D", "C", "D", "G", "D"};
    Sustain(s, kPad, c, 0, 3, 0.6f);
    Arpeggio(s, kMarimba, c, 0, 4, 0.5, {0, 2, 1, 2, 3, 2, 1, 2}, 0.5f, -0.75f);
    Bass(s, c, 0, "R - - - 5 - - -", 0.5, 2, 0.75f);
    Drums(s, kKick, 0, 28, "x.......x.......", 0.35f);
    Drums(s, kHat, 8, 24, "..o...o...o...o.", 0.5f, 0.5f);
    AddLine(s, kCeleste, 0, 1,
            "B4 D5 G5 F#5 E5 - B4 - C5 E5 G5 E5 F#5 - A5 - G5 F#5 E5 D5 D5 - B4 - C5 D5 E5 G5 F#5 - - - "
            "E5 - G5 - F#5 - A5 - B5 A5 F#5 D5 E5 - - - C5 E5 A5 G5 F#5 E5 D5 - B4 D5 G5 - A5 - F#5 -",
            0.85f, 0.35f);
    AddLine(s, kPluck, 32, 1,
            "E4 - G4 - F#4 - A4 - B4 A4 F#4 D4 E4 - - - C4 E4 A4 G4 F#4 E4 D4 - B3 D4 G4 - A4 - F#4 -",
            0.45f, 0.65f);
    AddLine(s, kPluck, 64, 1,
            "B4 - E5 G5 G5 - E5 - D5 - G5 B5 A5 - - - G5 - F#5 E5 E5 - C5 E5 A4 - C5 E5 D5 - F#5 A5",
            0.6f, 0.35f);
    AddLine(s, kCeleste, 72, 1, "B5 - - - G5 - - - E5 - - - C6 - - - B5 - - - A5 - - - E5 - - - F#5 - - -", 0.4f, -0.3f);
    AddLine(s, kCeleste, 96, 1, "E5 - G5 - F#5 - A5 - B5 - G5 D5 A5 - - -", 0.8f, 0.35f);
    return s;
}

// Stage play: driving but light on its feet, A minor at 126. A stage lasts several minutes,
// so the loop is two minutes long: the tune twice in different colours, a calmer C section
// in sevenths with the flute, a break where only the drums and bass go on, and the tune
// again; the sixteenth pluck rests through the C section and the break. The Am-F-C-G cell
// that opens the tune is heard only under it in the A sections: the second colour of the
// tune goes through D minor instead, and the breaks through D minor and F, so that over many
// rounds of the loop the one progression does not wear. Every section sits at the same
// loudness: the calm C section thins its strings to make up for the flute, and the breaks
// keep a pad under the drums.
Song StagePlay()
{
    Song s;
    s.bpm = 126;
    s.bars = 64;
    s.reverb = 0.24f;
    s.delay = 0.2f;
    s.spread = 0.9f;
    s.level[kKick] = 0.36f;
    s.level[kBass] = 0.26f;
    s.airDb = 4;
    // The drums and bass reach high peaks at a low loudness: a higher ceiling spares them
    // most of the limiting, and retry-lost peaks lower to make room.
    s.ceiling = 0.42f;
    const Chords a = {"Am", "F", "C", "G", "Am", "F", "C", "E"};
    const Chords a2 = {"Am", "Dm", "C", "G", "Am", "Dm", "Am", "E"};
    const Chords b = {"F", "G", "Em", "Am", "Dm", "G", "C", "E"};
    const Chords c = {"Dm7", "G7", "Cmaj7", "Am7", "Dm7", "G7", "Cmaj7", "E7",
                      "Fmaj7", "Em7", "Dm7", "Cmaj7", "Bb", "Fmaj7", "Esus4", "E7"};
    const Chords brk = {"Am", "Dm", "F", "E"};
    // Bars: A 0, A' 8, B 16, C 24, break 40, A 44, B 52, turn 60.
    const struct {
        const Chords* chords;
        int bar;
    } sections[] = {{&a, 0}, {&a2, 8}, {&b, 16}, {&c, 24}, {&brk, 40}, {&a, 44}, {&b, 52}, {&brk, 60}};
    const char* tuneA = "A4 - C5 - E5 - D5 C5 A4 - - - C5 - A4 G4 E4 - G4 - C5 - B4 C5 D5 - - - B4 - G4 - "
                        "A4 - C5 - E5 - A5 G5 F5 - E5 - D5 - C5 - E5 - D5 - C5 - G4 - G#4 - B4 - E5 - - -";
    const char* tuneB = "A5 - - - G5 - F5 - G5 - - - F5 - E5 D5 E5 - - - B4 - E5 G5 A5 - - - - - G5 - "
                        "F5 - E5 - D5 - A4 - B4 - D5 - G5 - F5 - E5 - - - C5 - E5 - G#5 - - - E5 - B4 -";
    for (const auto& part : sections) {
        const Chords& ch = *part.chords;
        int from = part.bar, to = part.bar + int(ch.size());
        bool calm = part.chords == &c, pause = part.chords == &brk;
        Sustain(s, calm ? kStrings : kPad, ch, from, 3, calm ? 0.2f : pause ? 0.8f : 0.7f, calm ? -0.3f : 0.0f);
        if (calm) {
            Arpeggio(s, kPiano, ch, from, 4, 0.5, {0, 2, 1, 3, 2, 1, 0, 2}, 0.18f, -0.6f, 1.0);
            Bass(s, ch, from, "R - - - 5 - R -", 0.5, 2, 0.8f);
            Drums(s, kKick, from, to, "x.........x.....", 0.8f);
            Drums(s, kSnare, from, to, "........x.......", 0.5f, 0.1f);
            // The shaker and a soft hat carry the section's loudness in the highs, leaving the
            // middle of the range open for the flute and for retry-lost.
            Drums(s, kShaker, from, to, "o.x.o.x.o.x.o.x.", 0.9f, 0.5f);
            Drums(s, kHat, from, to, "..o...o...o...o.", 0.6f, -0.5f);
        } else if (pause) {
            Bass(s, ch, from, "R - - - R - 5 -", 0.5, 2, 0.75f);
            Drums(s, kKick, from, to, "x.......x.......", 0.7f);
            Drums(s, kHat, from, to, "o.x.o.x.o.x.o.x.", 0.6f, 0.4f);
            Arpeggio(s, kMarimba, ch, from, 4, 0.5, {0, 2, 1, 2, 3, 2, 1, 2}, 0.5f, -0.6f);
        } else {
            Arpeggio(s, kPluck, ch, from, 4, 0.25, {0, 1, 2, 1, 3, 1, 2, 1}, 0.45f, 0.8f);
            Bass(s, ch, from, "R R 8 R R R 8 5", 0.5, 2, 0.8f);
            Drums(s, kKick, from, to, "x.....x.x.......", 0.85f);
            Drums(s, kSnare, from, to, "....x.......x...", 0.6f);
            Drums(s, kHat, from, to, "o.x.o.x.o.x.o.xo", 0.75f, -0.55f);
            for (int bar = from + 1; bar < to; bar += 2) Drums(s, kOpenHat, bar, bar + 1, "..............x.", 0.6f, 0.4f);
        }
        Drums(s, kCrash, from, from + 1, "x...............", 0.5f, from % 16 ? 0.4f : -0.4f);
    }
    // The tune: the bright lead first, then marimba doubled by celesta an octave up, the lead
    // again over B, and at the return the two colours share it.
    AddLine(s, kLead, 0, 0.5, tuneA, 0.75f, -0.1f);
    AddLine(s, kMarimba, 32, 0.5, tuneA, 0.5f, -0.45f);
    AddLine(s, kCeleste, 32, 0.5, tuneA, 0.35f, 0.5f);
    for (NoteEvent& e : s.notes)
        if (e.instrument == kCeleste && e.beat >= 32 && e.beat < 64) e.midi += 12;
    AddLine(s, kLead, 64, 0.5, tuneB, 0.75f, -0.1f);
    AddLine(s, kFlute, 96, 1,
            "F5 - E5 D5 B4 - D5 F5 E5 - - - C5 - E5 G5 A5 - G5 F5 D5 - G5 F5 E5 - B4 C5 G#4 - B4 D5 "
            "A5 - G5 E5 G5 - - D5 F5 - E5 C5 E5 - - - D5 - F5 Bb5 A5 - G5 F5 A5 - - - G#5 - - -",
            0.28f, 0.2f);
    AddLine(s, kLead, 176, 0.5, tuneA, 0.7f, -0.2f);
    AddLine(s, kMarimba, 176, 0.5, tuneA, 0.5f, 0.45f);
    AddLine(s, kLead, 208, 0.5, tuneB, 0.75f, -0.1f);
    AddLine(s, kBell, 240, 1, "E5 - - - D5 - - - C5 - A4 - G#4 - - -", 0.6f, 0.4f);
    AddLine(s, kBell, 160, 1, "A5 - - - F5 - - - A5 - - - G#5 - - -", 0.6f, -0.4f);
    return s;
}

// Stage clear: a bright rising fanfare that settles on a ringing C major chord.
Song Clear()
{
    Song s;
    s.bpm = 140;
    s.bars = 2;
    s.loop = false;
    s.tailSeconds = 2.1;
    s.reverb = 0.32f;
    s.airDb = 3;
    AddLine(s, kBell, 0, 0.25, "C5 E5 G5 C6 E6 G6", 0.7f, 0.2f);
    AddLine(s, kPluck, 0, 0.25, "C4 E4 G4 C5 E5 G5", 0.6f, -0.3f);
    // The tune lands on a high C on the chord at beat 6 and rings there.
    AddLine(s, kLead, 2, 0.5, "G5 - C6 - E6 D6 E6 G6 C7 - - - - - - -", 0.8f, 0);
    AddLine(s, kFlute, 2, 0.5, "E5 - G5 - C6 B5 C6 D6 E6 - - - - - - -", 0.5f, 0.3f);
    Sustain(s, kStrings, {"C"}, 1, 4, 0.8f);
    s.notes.push_back({kStrings, 6, 6, Midi("C4"), 0.8f, -0.3f});
    s.notes.push_back({kStrings, 6, 6, Midi("E4"), 0.8f, 0});
    s.notes.push_back({kStrings, 6, 6, Midi("G4"), 0.8f, 0.3f});
    s.notes.push_back({kStrings, 6, 6, Midi("C5"), 0.7f, 0});
    s.notes.push_back({kPiano, 6, 4, Midi("C3"), 0.8f, 0});
    s.notes.push_back({kBass, 6, 3, Midi("C2"), 0.9f, 0});
    AddLine(s, kCeleste, 6, 0.25, "C6 E6 G6 C7 G6 E6 C6 E6", 0.5f, 0.4f);
    Drums(s, kKick, 0, 1, "x...x...x.x.x.xx", 0.6f);
    // The roll swells into the crash on beat 6 and stops there.
    for (int k = 0; k < 8; ++k) s.notes.push_back({kSnare, 4 + k * 0.25, 0.25, 60, 0.25f + 0.03f * k, 0});
    s.notes.push_back({kCrash, 6, 1, 60, 0.8f, 0});
    s.notes.push_back({kKick, 6, 1, 60, 0.9f, 0});
    return s;
}

// Scenes: gentle piano and strings in D major under pages of story. The flute speaks now and
// then and rests more than it plays; the middle eight bars are the piano alone, so the track
// breathes while a long scene is read.
Song Scenes()
{
    Song s;
    s.bpm = 72;
    s.bars = 24;
    s.reverb = 0.38f;
    s.delay = 0.1f;
    s.airDb = 7.5f;
    const Chords a = {"D", "A", "Bm", "G", "D", "G", "A", "A"};
    const Chords b = {"G", "D", "Em", "Bm", "G", "D", "Em", "A"};
    const Chords a2 = {"Bm", "G", "Em", "A", "D", "G", "A", "A"};
    for (auto [chords, bar] : {std::pair{&a, 0}, std::pair{&a2, 16}}) {
        Sustain(s, kStrings, *chords, bar, 3, 0.55f, -0.2f);
        Arpeggio(s, kPiano, *chords, bar, 3, 0.5, {0, 2, 3, 4, 3, 2, 1, 2}, 0.5f, -0.55f, 1.0);
        Bass(s, *chords, bar, "R - - - - - - -", 0.5, 2, 0.5f);
    }
    Arpeggio(s, kPiano, b, 8, 3, 1.0, {0, 2, 3, 2}, 0.35f, -0.5f, 1.6);
    AddLine(s, kPiano, 32, 1,
            "B4 D5 G5 F#5 F#5 - A4 D5 E5 G5 B5 A5 F#5 - D5 - B4 D5 G5 B5 A5 F#5 D5 F#5 G5 E5 B4 E5 C#5 - E5 A4",
            0.45f, 0.35f);
    AddLine(s, kFlute, 0, 1,
            "F#5 - - E5 E5 - C#5 - D5 - B4 A4 B4 - - - A4 D5 F#5 - G5 F#5 E5 D5 E5 - - -", 0.7f, 0.3f);
    AddLine(s, kFlute, 64, 1, "F#5 - D5 B4 D5 - G5 - G5 F#5 E5 B4 C#5 - - -", 0.7f, 0.3f);
    AddLine(s, kCeleste, 80, 1, "F#5 - A5 - B5 - A5 G5 E5 - C#5 - E5 - - -", 0.4f, 0.5f);
    return s;
}

// Failure: a slow sigh downwards in A minor, ending on a soft chord.
Song Failure()
{
    Song s;
    s.bpm = 84;
    s.bars = 1;
    s.loop = false;
    s.tailSeconds = 2.6;
    s.reverb = 0.4f;
    AddLine(s, kPiano, 0, 1, "E5 D5 C5 B4 A4 - - -", 0.7f, 0.1f);
    AddLine(s, kPiano, 0, 1, "A3 F3 D3 E3", 0.55f, -0.2f);
    // Strings follow the bass: A minor, F, D minor, E, and home to A minor.
    const char* voicing[5][3] = {{"A3", "C4", "E4"}, {"A3", "C4", "F4"}, {"A3", "D4", "F4"}, {"G#3", "B3", "E4"}, {"A3", "C4", "E4"}};
    for (int k = 0; k < 5; ++k)
        for (int v = 0; v < 3; ++v)
            s.notes.push_back({kStrings, double(k), k == 4 ? 3.0 : 1.0, Midi(voicing[k][v]), 0.55f, (v - 1) * 0.3f});
    s.notes.push_back({kBass, 4, 3, Midi("A1"), 0.6f, 0});
    s.notes.push_back({kBell, 4, 2, Midi("A5"), 0.3f, 0.4f});
    return s;
}

// Ending: the lantern festival, and the title's tune come home. It begins hushed, the strings
// alone on the tune over piano; drums join for the second half, and the last eight bars lift
// a tone higher with everything playing. The tune's last phrase stops on D, the dominant of
// the new key, so a last bar brings it home to G major, and the chord rings and fades away:
// the credits end in silence rather than on a question.
Song Ending()
{
    Song s;
    s.bpm = 88;
    s.bars = 25;
    s.loop = false;
    s.tailSeconds = 4.0;
    s.fadeSeconds = 5.0;
    s.reverb = 0.36f;
    s.delay = 0.12f;
    const Chords quiet = {"F", "C", "Dm", "Bb", "F", "C", "Bb", "C"};
    const Chords swell = {"Dm", "Bb", "F", "C", "Gm", "Am", "Bb", "C"};
    const Chords lift = {"G", "D", "Em", "C", "G", "D", "C", "D"};
    const char* tuneA = "C5 - A4 - F4 - A4 C5 E5 - D5 - C5 - - - D5 - F5 - E5 - D5 - D5 - C5 - Bb4 - A4 - "
                        "C5 - A4 - F4 - A4 C5 G5 - F5 - E5 - C5 - D5 - - - F5 - E5 D5 C5 - - - - - . .";
    const char* tuneB = "A5 - - - F5 - D5 - F5 - - - D5 - Bb4 - C5 - F5 - A5 - G5 F5 E5 - - - G5 - - - "
                        "D5 - G5 - Bb5 - A5 G5 E5 - A5 - C6 - A5 - D6 - C6 - Bb5 - A5 - G5 - - - E5 - - -";
    Sustain(s, kPad, quiet, 0, 3, 0.5f);
    Arpeggio(s, kPiano, quiet, 0, 3, 1.0, {0, 1, 2, 1}, 0.35f, -0.5f, 1.5);
    AddLine(s, kStrings, 0, 0.5, tuneA, 0.6f, 0.2f);

    Sustain(s, kStrings, swell, 8, 3, 0.5f, -0.3f);
    // Triplets under the straight tune: the ending rocks where the title and the menus trot.
    Arpeggio(s, kPiano, swell, 8, 3, 1.0 / 3, {0, 1, 2, 3, 2, 1}, 0.4f, -0.55f, 1.0);
    Bass(s, swell, 8, "R - - - 5 - - -", 0.5, 2, 0.7f);
    AddLine(s, kStrings, 32, 0.5, tuneB, 0.75f, 0.2f);
    AddLine(s, kFlute, 48, 0.5, "D5 - G5 - Bb5 - A5 G5 E5 - A5 - C6 - A5 - D6 - C6 - Bb5 - A5 - G5 - - - E5 - - -", 0.45f, 0.5f);
    Drums(s, kKick, 12, 16, "x.........x.....", 0.45f);
    Drums(s, kSnare, 14, 16, "........o.......", 0.3f);

    Sustain(s, kStrings, lift, 16, 3, 0.65f, -0.3f);
    Sustain(s, kPad, lift, 16, 4, 0.5f, 0.3f);
    Arpeggio(s, kPluck, lift, 16, 4, 1.0 / 3, {0, 1, 2, 3, 4, 5, 4, 3, 2, 3, 2, 1}, 0.45f, -0.65f);
    Bass(s, lift, 16, "R - - R 5 - R -", 0.5, 2, 0.85f);
    size_t first = s.notes.size();
    AddLine(s, kStrings, 64, 0.5, tuneA, 0.9f, 0.2f);
    AddLine(s, kCeleste, 64, 0.5, tuneA, 0.45f, 0.55f);
    for (size_t i = first; i < s.notes.size(); ++i) s.notes[i].midi += s.notes[i].instrument == kCeleste ? 14 : 2;
    Drums(s, kKick, 16, 24, "x.........x.....", 0.6f);
    Drums(s, kSnare, 16, 24, "........x.......", 0.4f);
    for (int beat = 64; beat < 96; ++beat)
        for (int k = 0; k < 3; ++k)
            if (k != 1) s.notes.push_back({kJingle, beat + k / 3.0, 0.3, 60, k ? 0.3f : 0.5f, 0.5f});
    Drums(s, kCrash, 16, 17, "x...............", 0.5f, 0.3f);
    s.notes.push_back({kBell, 64, 4, Midi("G5"), 0.45f, -0.5f});

    // Home: the whole band on one long G major chord, the tune landing on G over it.
    for (const char* n : {"G3", "D4", "G4", "B4"}) s.notes.push_back({kStrings, 96, 10, Midi(n), 0.6f, n[0] == 'B' ? 0.4f : -0.2f});
    for (const char* n : {"G3", "B3", "D4"}) s.notes.push_back({kPad, 96, 10, Midi(n), 0.5f, 0.3f});
    s.notes.push_back({kStrings, 96, 10, Midi("G5"), 0.7f, 0.2f});
    s.notes.push_back({kBass, 96, 8, Midi("G1"), 0.8f, 0});
    s.notes.push_back({kPiano, 96, 6, Midi("G2"), 0.6f, -0.3f});
    AddLine(s, kCeleste, 96, 1.0 / 3, "G5 B5 D6 G6", 0.35f, 0.55f);
    s.notes.push_back({kBell, 96, 4, Midi("B5"), 0.35f, -0.5f});
    s.notes.push_back({kKick, 96, 1, 60, 0.5f, 0});
    s.notes.push_back({kCrash, 96, 1, 60, 0.3f, 0.3f});
    return s;
}

}  // namespace

std::vector<float> RenderHeldFlute()
{
    Song s;
    s.bpm = 60;
    s.bars = 1;
    s.loop = false;
    s.reverb = 0.01f;
    s.notes.push_back({kFlute, 0, 3, Midi("A5"), 0.8f, 0});
    return RenderSong(s, 1);
}

std::vector<float> RenderMusic(int n)
{
    switch (n) {
    case 0: return RenderSong(Title(), 3000);
    case 1: return RenderSong(Menus(), 3001);
    case 2: return RenderSong(StagePlay(), 3002);
    case 3: return RenderSong(Clear(), 3003);
    case 4: return RenderSong(Scenes(), 3004);
    case 5: return RenderSong(Failure(), 3005);
    default: return RenderSong(Ending(), 3006);
    }
}
