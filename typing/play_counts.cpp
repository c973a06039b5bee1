// Counting a play's keys for its results, and the figures made from the counts.
#include "typing/play_counts.h"
#include <cstring>
#include "services/stage_clock.h"
#include "typing/ghost_record.h"
#include "typing/grades.h"
#include "typing/scores.h"
#include "typing/stage_select.h"
#include "typing/typing_prefs.h"

PlayCounts playCounts;

void ResetPlayCounts() {
    std::memset(&playCounts, 0, sizeof playCounts);
    playCounts.method = InputMethod();
    if (stageIndex < 0 || stageIndex >= 8 || difficulty < 0 || difficulty >= 4) return;
    const StageScore& score = ScoreFor(stageIndex, difficulty, playCounts.method);
    playCounts.hadBest = score.playCount > 0;
    playCounts.bestBefore = score.bestKeysPerSecond;
}

static void CountMissedKana(int32_t kana) {
    PlayCounts& c = playCounts;
    for (int32_t i = 0; i < c.kanaCount; i++) {
        if (c.kana[i] != kana) continue;
        c.kanaMisses[i]++;
        return;
    }
    // Once the table is full a new kana is dropped, though its miss is already in missedKeys; the
    // per-kana counts can therefore add up to less.
    if (c.kanaCount == MISSED_KANA_SLOTS) return;
    c.kana[c.kanaCount] = kana;
    c.kanaMisses[c.kanaCount] = 1;
    c.kanaCount++;
}

void CountTypedKey(int32_t key, int32_t accepted, int32_t kana) {
    CountKeyStroke(accepted, key >= 'A' && key <= 'Z', kana);
}

void CountKeyStroke(int32_t accepted, int32_t missable, int32_t kana) {
    if (accepted) {
        playCounts.correctKeys++;
        return;
    }
    if (!missable) return;
    playCounts.missedKeys++;
    if (kana != 0) CountMissedKana(kana);
}

int32_t MostMissedKana(int32_t* kana, int32_t* misses, int32_t n) {
    const PlayCounts& c = playCounts;
    bool taken[MISSED_KANA_SLOTS] = {};
    int32_t written = 0;
    for (; written < n && written < c.kanaCount; written++) {
        int32_t most = -1;
        // Each pass picks the largest count not yet taken, and the strict comparison keeps the
        // earlier kana on a tie: counts 2, 5, 5 come out as slots 1, 2, 0.
        for (int32_t i = 0; i < c.kanaCount; i++)
            if (!taken[i] && (most < 0 || c.kanaMisses[i] > c.kanaMisses[most])) most = i;
        taken[most] = true;
        kana[written] = c.kana[most];
        misses[written] = c.kanaMisses[most];
    }
    return written;
}

double KeysPerSecond(int32_t keys, double seconds) {
    // Written as a negation so that a NaN time also gives 0.
    if (!(seconds > 0.0) || keys <= 0) return 0.0;
    return keys / seconds;
}

double AccuracyPercent(int32_t correct, int32_t missed) {
    // Summed in 64 bits so two large counts cannot overflow.
    int64_t typed = static_cast<int64_t>(correct) + missed;
    if (typed <= 0) return 0.0;
    return 100.0 * correct / static_cast<double>(typed);
}

double PlayKeysPerSecond() {
    return KeysPerSecond(playCounts.correctKeys, StageTimer.load());
}

double PlayAccuracy() {
    return AccuracyPercent(playCounts.correctKeys, playCounts.missedKeys);
}

bool IsNewBest() {
    // Equalling the old best is not a new one.
    return !playCounts.hadBest || PlayKeysPerSecond() > playCounts.bestBefore;
}

void StorePlayScore() {
    // The ghost is the best's own record: a slower clear leaves the one there is.
    if (IsNewBest()) StoreBestRecord();
    RecordScore(stageIndex, difficulty, PlayKeysPerSecond(), PlayAccuracy(), playCounts.method);
    SaveScores();
    RecordGrade(stageIndex, difficulty, playCounts.method, PlayGradeScore());
}
