// The measuring tool's hold on the real game: start-up in a folder of its own, frames timed
// from their input sample to the end of their present, and keys sent as events. The game
// runs on the manual clock, so its timing is exact; the rest of each 15 ms frame is slept
// here in real time, as the game would, so the picture decoding behind the frames gets the
// time it gets in play.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

constexpr double FRAME_BUDGET_MS = 15.0;

// Milliseconds of a clock_gettime clock (<chrono> does not build beside the game's CP932
// literals).
double ClockMs(int clock);

struct FrameSamples {
    std::vector<double> wall, cpu;      // one entry a frame, milliseconds
    int64_t peakResidentKb = 0;         // the largest resident size seen after its frames
};

// The process's resident size now, from /proc/self/statm.
int64_t ResidentKb();

// Every frame lands in the sample set named by the current label.
extern std::map<std::string, FrameSamples> samplesByLabel;
extern std::vector<std::string> labelOrder;     // in the order they first ran
void Label(const std::string& label);

// A whole file of little-endian words, as the save files are.
void WriteWords(const char* path, const int32_t* words, int32_t count);
// A fresh folder with a Save folder; every story event unlocked when asked.
bool StartMeasuredGame(bool unlockEverything);
void StopMeasuredGame();

// One frame, timed and put under the current label; false when the game ended.
bool MeasuredFrame();
// Times one frame but lets the caller choose its label afterwards.
bool MeasuredFrameAs(std::string (*chooseLabel)());
void Press(int32_t scanCode);
bool FramesUntil(bool (*done)(), int32_t limit);
bool FocusOn(int32_t column, int32_t row);

// The session's hand-overs between screens: frames from the key's to the new screen's first.
extern std::vector<std::pair<std::string, int32_t>> handOvers;

// Runs the opening, then the soak test's tour of every screen once.
bool RunScriptedSession();
