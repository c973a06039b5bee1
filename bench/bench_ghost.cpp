// What the ghost caret costs a frame: where the best stood, found among its keys on the
// longest course line with every key of the line recorded (one miss in five), at the line's
// end, where the search walks them all. A frame asks twice (the caret and its foot).
#include <benchmark/benchmark.h>
#include <cstring>
#include "data/course_kana.h"
#include "typing/ghost_record.h"
#include "typing/pace.h"
#include "typing/play_counts.h"
#include "typing/romaji.h"
#include "typing/stage_play.h"
#include "typing/typing_prefs.h"

namespace {

void BM_GhostCaretOnLongestLine(benchmark::State& state) {
    std::memset(&typingPrefs, 0, sizeof typingPrefs);
    const char* kana = nullptr;
    const char* reading = nullptr;
    int32_t letters = 0;
    for (int32_t s = 0; s < STAGE_COUNT; s++)
        for (int32_t i = 0; courseTable[s][i].picture != -1; i++) {
            int32_t n = static_cast<int32_t>(std::strcspn(courseTable[s][i].reading, " "));
            if (n > letters) kana = courseKana[s][i], reading = courseTable[s][i].reading, letters = n;
        }
    StartRomajiLine(kana, reading);
    StartPlayRecord(-1, 0, INPUT_ROMAJI);
    StartRecordLine(0, 0.0);
    StartPaceLine(0.0);
    playCounts.method = INPUT_ROMAJI;
    stagePlay.lineIndex = 0;
    stagePlay.lineLength = letters;
    stagePlay.typedCount = 0;
    // The best: the whole line, a key every 0.15 s, a miss before every fifth.
    int32_t done = 0;
    double at = 0.0;
    for (int32_t k = 0; k < letters; k++) {
        if (k % 5 == 0) NoteRecordKey('Q', 0, done, done, at += 0.15);
        int32_t before = RomajiKanaComplete();
        TypeRomajiKey(reading[k]);
        done = RomajiKanaComplete();
        NoteRecordKey(reading[k], 1, before, done, at += 0.15);
    }
    static uint8_t bytes[GHOST_FILE_BYTES];
    long size = WriteGhostBytes(playRecord, bytes);
    ReadGhostBytes(bytes, size, bestRecord);
    StartRomajiLine(kana, reading);
    StartRecordLine(0, 0.0);
    for (auto _ : state) {
        int32_t keys = 0;
        benchmark::DoNotOptimize(GhostRowKeys(at, &keys));
        benchmark::DoNotOptimize(keys);
    }
    state.counters["keys"] = static_cast<double>(bestRecord.count);
}
BENCHMARK(BM_GhostCaretOnLongestLine);

}  // namespace
