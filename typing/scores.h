// The player's typing history: per stage and difficulty the best keys per second, the
// accuracy of that play and the last ten confirmed plays, and their file Save/Scores.Dat.
// Unlike the clear records, a new game leaves them alone.
#pragma once
#include <cstdint>
#include "typing/typing_prefs.h"

enum { SCORE_HISTORY = 10 };

struct StageScore {
    int32_t playCount;                  // plays in history, 0 for no record
    double bestKeysPerSecond;
    double bestAccuracy;                // percent, of the play that set the best
    double history[SCORE_HISTORY];      // keys per second, oldest first
};
extern StageScore stageScores[8][4];
// The same for plays typed in kana strokes, whose speeds are not comparable with romaji.
extern StageScore kanaScores[8][4];

// The record of a stage and difficulty for an input method (INPUT_ROMAJI or INPUT_KANA).
StageScore& ScoreFor(int32_t stage, int32_t level, int32_t method);

// One confirmed clear: joins the history (the oldest of ten drops out) and becomes the
// best when it is faster, or when there was none. method: INPUT_ROMAJI or INPUT_KANA.
void RecordScore(int32_t stage, int32_t level, double keysPerSecond, double accuracy, int32_t method = INPUT_ROMAJI);
void SaveScores();
// The same for any record of this form (a player's text keeps them too): one play joined.
void AddScorePlay(StageScore& score, double keysPerSecond, double accuracy);
// One record's 104 bytes as Save/Scores.Dat lays them out (data/README.md): written whole,
// and read as none unless plays could have made all of it.
enum { SCORE_RECORD_BYTES = 104 };
void PutScoreRecord(uint8_t* at, const StageScore& score);
StageScore ReadScoreRecord(const uint8_t* at);
// A missing file leaves the scores as they are; a record the file does not hold whole, or
// one that no play could have made, reads as no record, and the others are kept.
void LoadScores();
