// Fuzzes the typing history: any bytes as Save/Scores.Dat are loaded, every record comes out
// as one plays could have made or as none, a file of the wrong size gives none at all, and
// saving then loading gives the same scores and the same file.
#include <cmath>
#include <cstring>
#include "typing/scores.h"
#include "work_folder.h"

static const char path[] = "Save/Scores.Dat";

static bool Plausible(const StageScore& s) {
    if (s.playCount == 0) return s.bestKeysPerSecond == 0.0 && s.bestAccuracy == 0.0;
    if (s.playCount < 1 || s.playCount > SCORE_HISTORY) return false;
    if (!std::isfinite(s.bestKeysPerSecond) || s.bestKeysPerSecond < 0.0 || s.bestKeysPerSecond > 100.0) return false;
    if (!std::isfinite(s.bestAccuracy) || s.bestAccuracy < 0.0 || s.bestAccuracy > 100.0) return false;
    for (int32_t i = 0; i < s.playCount; i++)
        if (!std::isfinite(s.history[i]) || s.history[i] < 0.0 || s.history[i] > s.bestKeysPerSecond) return false;
    return true;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Scores of an earlier run must not show through a damaged file.
    for (int32_t r = 0; r < 32; r++) RecordScore(r / 4, r % 4, 5.0, 50.0);
    PutFile(path, data, size);
    LoadScores();
    for (int32_t r = 0; r < 32; r++) {
        const StageScore& s = stageScores[r / 4][r % 4];
        Require(Plausible(s), "a record no play could have made was kept");
        if (size != 3328) Require(s.playCount == 0, "a file of the wrong size gave a record");
    }

    StageScore loaded[8][4];
    std::memcpy(loaded, stageScores, sizeof loaded);
    SaveScores();
    std::vector<uint8_t> written = GetFile(path);
    Require(written.size() == 3328, "scores file not 3328 bytes");
    std::memset(stageScores, 0x5a, sizeof stageScores);
    LoadScores();
    for (int32_t r = 0; r < 32; r++) {
        const StageScore& a = stageScores[r / 4][r % 4];
        const StageScore& b = loaded[r / 4][r % 4];
        Require(a.playCount == b.playCount && a.bestKeysPerSecond == b.bestKeysPerSecond &&
                    a.bestAccuracy == b.bestAccuracy,
                "scores changed over a save and a load");
        for (int32_t i = 0; i < a.playCount; i++) Require(a.history[i] == b.history[i], "history changed");
    }
    SaveScores();
    Require(GetFile(path) == written, "second save differs from the first");
    return 0;
}
