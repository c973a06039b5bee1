// The typing history and Save/Scores.Dat: 32 records of 104 bytes, stage x 4 + difficulty,
// each a little-endian double best keys per second, double accuracy of that play, int32
// count of plays in history, int32 written 0, then ten doubles of history, oldest first.
// Those are the romaji plays; once there is a play in kana strokes, 32 more records of the
// same form follow for kana. A file of romaji records alone is therefore what the game
// wrote before it had kana input, and it reads the same. A file of another size is read
// record by record as far as it holds whole records.
#include "typing/scores.h"
#include <cmath>
#include <cstring>
#include "platform/files.h"
#include "platform/le_bytes.h"
#include "typing/typing_prefs.h"

StageScore stageScores[8][4];
StageScore kanaScores[8][4];

static const char scoresPath[] = "Save/Scores.Dat";
enum {
    RECORD_BYTES = 104, RECORD_COUNT = 32, FILE_BYTES = RECORD_BYTES * RECORD_COUNT, HISTORY_AT = 24,
    KANA_FILE_BYTES = 2 * FILE_BYTES,
};
// Far beyond any typist: a larger figure can only come from a damaged file.
static const double keysPerSecondLimit = 100.0;

StageScore& ScoreFor(int32_t stage, int32_t level, int32_t method) {
    static StageScore none;
    if (stage < 0 || stage >= 8 || level < 0 || level >= 4) {
        none = StageScore{};
        return none;
    }
    return method == INPUT_KANA ? kanaScores[stage][level] : stageScores[stage][level];
}

void RecordScore(int32_t stage, int32_t level, double keysPerSecond, double accuracy, int32_t method) {
    if (stage < 0 || stage >= 8 || level < 0 || level >= 4) return;
    AddScorePlay(ScoreFor(stage, level, method), keysPerSecond, accuracy);
}

void AddScorePlay(StageScore& score, double keysPerSecond, double accuracy) {
    // A figure the file could not hold back would cost the whole record when read again.
    if (!(keysPerSecond >= 0.0)) keysPerSecond = 0.0;
    if (keysPerSecond > keysPerSecondLimit) keysPerSecond = keysPerSecondLimit;
    if (score.playCount == 0 || keysPerSecond > score.bestKeysPerSecond) {
        score.bestKeysPerSecond = keysPerSecond;
        score.bestAccuracy = accuracy;
    }
    if (score.playCount == SCORE_HISTORY) {
        std::memmove(score.history, score.history + 1, sizeof(double) * (SCORE_HISTORY - 1));
        score.playCount--;
    }
    score.history[score.playCount++] = keysPerSecond;
}

static bool PlausibleSpeed(double value) {
    return std::isfinite(value) && value >= 0.0 && value <= keysPerSecondLimit;
}

// The whole record must be one that plays could have made, or none of it is used.
StageScore ReadScoreRecord(const uint8_t* at) {
    StageScore score{};
    StageScore read{};
    read.bestKeysPerSecond = GetLeDouble(at);
    read.bestAccuracy = GetLeDouble(at + 8);
    read.playCount = GetLe32(at + 16);
    if (read.playCount <= 0 || read.playCount > SCORE_HISTORY) return score;
    if (!PlausibleSpeed(read.bestKeysPerSecond)) return score;
    if (!std::isfinite(read.bestAccuracy) || read.bestAccuracy < 0.0 || read.bestAccuracy > 100.0) return score;
    for (int32_t i = 0; i < read.playCount; i++) {
        read.history[i] = GetLeDouble(at + HISTORY_AT + 8 * i);
        // The best is the fastest play ever, so no play in history can beat it.
        if (!PlausibleSpeed(read.history[i]) || read.history[i] > read.bestKeysPerSecond) return score;
    }
    return read;
}

void PutScoreRecord(uint8_t* at, const StageScore& score) {
    PutLeDouble(at, score.bestKeysPerSecond);
    PutLeDouble(at + 8, score.bestAccuracy);
    PutLe32(at + 16, score.playCount);
    PutLe32(at + 20, 0);
    for (int32_t i = 0; i < SCORE_HISTORY; i++) PutLeDouble(at + HISTORY_AT + 8 * i, score.history[i]);
}

static void PutRecords(uint8_t* bytes, const StageScore (&scores)[8][4]) {
    for (int32_t r = 0; r < RECORD_COUNT; r++) PutScoreRecord(bytes + r * RECORD_BYTES, scores[r / 4][r % 4]);
}

static bool AnyPlayed(const StageScore (&scores)[8][4]) {
    for (const auto& stage : scores)
        for (const StageScore& score : stage)
            if (score.playCount > 0) return true;
    return false;
}

void SaveScores() {
    uint8_t bytes[KANA_FILE_BYTES] = {};
    PutRecords(bytes, stageScores);
    bool kana = AnyPlayed(kanaScores);
    if (kana) PutRecords(bytes + FILE_BYTES, kanaScores);
    QueueSaveFile(scoresPath, bytes, kana ? KANA_FILE_BYTES : FILE_BYTES);
}

// Records the file does not hold whole read as none.
static void GetRecords(const uint8_t* bytes, long whole, StageScore (&scores)[8][4]) {
    for (int32_t r = 0; r < RECORD_COUNT; r++) {
        StageScore none{};
        scores[r / 4][r % 4] = r < whole ? ReadScoreRecord(bytes + r * RECORD_BYTES) : none;
    }
}

void LoadScores() {
    uint8_t bytes[KANA_FILE_BYTES];
    long got = ReadSaveFile(scoresPath, bytes, sizeof bytes);
    if (got < 0) return;
    // Every whole record counts: a file cut short or run long (a copy gone wrong, say)
    // keeps the records it holds whole, in their places.
    long whole = got / RECORD_BYTES;
    GetRecords(bytes, whole, stageScores);
    GetRecords(bytes + FILE_BYTES, whole - RECORD_COUNT, kanaScores);
}
