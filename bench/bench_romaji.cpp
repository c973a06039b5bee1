// What free romaji matching costs a frame: one key on the longest course line (the step over
// every place the letters typed may stand) and the reading row written again after it.
#include <benchmark/benchmark.h>
#include <cstring>
#include "data/course_kana.h"
#include "typing/romaji.h"
#include "typing/typing_prefs.h"

namespace {

struct Longest {
    const char* kana;
    const char* reading;
    int32_t letters;
};

Longest FindLongestLine() {
    Longest longest = {nullptr, nullptr, 0};
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        for (int32_t i = 0; courseTable[s][i].picture != -1; i++) {
            const char* reading = courseTable[s][i].reading;
            int32_t letters = static_cast<int32_t>(std::strcspn(reading, " "));
            if (letters > longest.letters) longest = {courseKana[s][i], reading, letters};
        }
    }
    return longest;
}

// Types the whole longest line over and over; each iteration is one key.
void BM_RomajiKeyOnLongestLine(benchmark::State& state) {
    std::memset(&typingPrefs, 0, sizeof typingPrefs);
    Longest line = FindLongestLine();
    StartRomajiLine(line.kana, line.reading);
    int32_t at = 0;
    for (auto _ : state) {
        if (at == line.letters) {
            state.PauseTiming();
            StartRomajiLine(line.kana, line.reading);
            at = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(TypeRomajiKey(line.reading[at++]));
    }
}
BENCHMARK(BM_RomajiKeyOnLongestLine);

// The row after a key, half way along the longest line.
void BM_RomajiRowRewrite(benchmark::State& state) {
    std::memset(&typingPrefs, 0, sizeof typingPrefs);
    Longest line = FindLongestLine();
    StartRomajiLine(line.kana, line.reading);
    for (int32_t k = 0; k < line.letters / 2; k++) TypeRomajiKey(line.reading[k]);
    char row[ROMAJI_ROW_BYTES + 1];
    for (auto _ : state) benchmark::DoNotOptimize(WriteRomajiRow(row, ROMAJI_ROW_BYTES));
}
BENCHMARK(BM_RomajiRowRewrite);

// A line's start: its chunks and its shown spellings, once per line and per timeout.
void BM_RomajiStartLongestLine(benchmark::State& state) {
    Longest line = FindLongestLine();
    for (auto _ : state) StartRomajiLine(line.kana, line.reading);
}
BENCHMARK(BM_RomajiStartLongestLine);

}  // namespace
