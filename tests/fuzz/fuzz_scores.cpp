// Fuzzes the typing history: any bytes as Save/Scores.Dat are loaded, every record comes out
// as one plays could have made or as none, a file of any size keeps the records it holds
// whole and gives none past them, and saving then loading gives the same scores and the
// same file. A one-byte input of 0xF0-0xF2 puts a pipe, a folder or a device in the file's
// place: the scores stay as they were and it is never replaced.
#include <cmath>
#include <cstring>
#include "typing/scores.h"
#include "score_checks.h"
#include "work_folder.h"

static const char path[] = "Save/Scores.Dat";

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkFolder();
    return 0;
}

static double FileDouble(const uint8_t* at) {
    uint64_t bits = 0;
    for (int32_t b = 0; b < 8; b++) bits |= uint64_t(at[b]) << (8 * b);
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

static bool Same(const StageScore& a, const StageScore& b) {
    if (a.playCount != b.playCount || a.bestKeysPerSecond != b.bestKeysPerSecond || a.bestAccuracy != b.bestAccuracy)
        return false;
    for (int32_t i = 0; i < a.playCount; i++)
        if (a.history[i] != b.history[i]) return false;
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Scores of an earlier run must not show through a damaged file.
    std::memset(stageScores, 0, sizeof stageScores);
    std::memset(kanaScores, 0, sizeof kanaScores);
    for (int32_t r = 0; r < 32; r++) RecordScore(r / 4, r % 4, 5.0, 50.0);
    if (PutStandIn(path, data, size)) {
        LoadScores();
        for (int32_t r = 0; r < 32; r++) Require(stageScores[r / 4][r % 4].playCount == 1, "an unreadable file lost a score");
        SaveScores();
        RequireStandInLeftAlone(path, data);
        return 0;
    }
    PutFile(path, data, size);
    LoadScores();
    size_t whole = (size < 6656 ? size : 6656) / 104;
    for (size_t r = 0; r < 64; r++) {
        const StageScore& s = r < 32 ? stageScores[r / 4][r % 4] : kanaScores[(r - 32) / 4][(r - 32) % 4];
        Require(Plausible(s), "a record no play could have made was kept");
        if (r >= whole) {
            Require(s.playCount == 0, "a record the file does not hold whole was kept");
        } else if (s.playCount > 0) {
            const uint8_t* at = data + r * 104;
            Require(s.bestKeysPerSecond == FileDouble(at) && s.bestAccuracy == FileDouble(at + 8), "record not the file's");
            for (int32_t i = 0; i < s.playCount; i++) Require(s.history[i] == FileDouble(at + 24 + 8 * i), "history not the file's");
        }
    }

    StageScore loaded[8][4], loadedKana[8][4];
    std::memcpy(loaded, stageScores, sizeof loaded);
    std::memcpy(loadedKana, kanaScores, sizeof loadedKana);
    bool anyKana = false;
    for (int32_t r = 0; r < 32; r++) anyKana = anyKana || kanaScores[r / 4][r % 4].playCount > 0;
    SaveScores();
    std::vector<uint8_t> written = GetFile(path);
    Require(written.size() == (anyKana ? 6656u : 3328u), "scores file not of the size the game writes");
    RequireOnlyInSaveFolder("Scores.Dat");
    std::memset(stageScores, 0x5a, sizeof stageScores);
    std::memset(kanaScores, 0x5a, sizeof kanaScores);
    LoadScores();
    for (int32_t r = 0; r < 32; r++) {
        Require(Same(stageScores[r / 4][r % 4], loaded[r / 4][r % 4]), "scores changed over a save and a load");
        Require(Same(kanaScores[r / 4][r % 4], loadedKana[r / 4][r % 4]), "kana scores changed over a save and a load");
    }
    SaveScores();
    Require(GetFile(path) == written, "second save differs from the first");
    return 0;
}
