// Save/Grades.Dat: 64 little-endian int32 words, the best score x 100 (rounded) of input
// method m, stage s and difficulty d at word (m x 8 + s) x 4 + d; 0 for none.
#include "typing/grades.h"
#include <cmath>
#include <cstring>
#include "platform/files.h"
#include "typing/play_counts.h"

double bestGrades[INPUT_METHODS][8][4];

static const char gradesPath[] = "Save/Grades.Dat";
enum { GRADE_WORDS = INPUT_METHODS * 8 * 4 };
// keys per second are stored no higher than 100, so a score never passes 6000.
static const double highestScore = 6000.0;

// Our own ladder, birds from the egg to the phoenix.
static const char* const gradeNames[GRADE_STEPS] = {
    "たまご", "ひよこ", "すずめ", "めじろ", "つばめ", "かもめ", "たか", "わし", "はやぶさ", "ほうおう",
};
// Romaji letters; kana input's strokes run about 0.7 of the letters for the same text.
static const double romajiSteps[GRADE_STEPS] = {0, 60, 100, 140, 180, 220, 260, 300, 350, 400};
static const double kanaSteps[GRADE_STEPS] = {0, 40, 70, 100, 125, 155, 180, 210, 245, 280};

double GradeScore(double keysPerSecond, double accuracyPercent) {
    if (!(keysPerSecond > 0.0) || !(accuracyPercent > 0.0)) return 0.0;
    double accuracy = accuracyPercent > 100.0 ? 1.0 : accuracyPercent / 100.0;
    double score = keysPerSecond * 60.0 * accuracy * accuracy * accuracy;
    return score > highestScore ? highestScore : score;
}

double GradeThreshold(int32_t step, int32_t method) {
    if (step < 0) step = 0;
    if (step >= GRADE_STEPS) step = GRADE_STEPS - 1;
    return method == INPUT_KANA ? kanaSteps[step] : romajiSteps[step];
}

int32_t GradeStep(double score, int32_t method) {
    int32_t step = 0;
    while (step + 1 < GRADE_STEPS && score >= GradeThreshold(step + 1, method)) step++;
    return step;
}

const char* GradeName(int32_t step) {
    if (step < 0 || step >= GRADE_STEPS) return "";
    return gradeNames[step];
}

void SaveGrades() {
    int32_t words[GRADE_WORDS];
    for (int32_t m = 0; m < INPUT_METHODS; m++)
        for (int32_t s = 0; s < 8; s++)
            for (int32_t d = 0; d < 4; d++)
                words[(m * 8 + s) * 4 + d] = static_cast<int32_t>(std::lround(bestGrades[m][s][d] * 100.0));
    QueueSaveWords(gradesPath, words, GRADE_WORDS);
}

void RecordGrade(int32_t stage, int32_t level, int32_t method, double score) {
    if (stage < 0 || stage >= 8 || level < 0 || level >= 4 || method < 0 || method >= INPUT_METHODS) return;
    if (!(score > 0.0)) return;
    if (score > highestScore) score = highestScore;
    double& best = bestGrades[method][stage][level];
    if (score <= best) return;
    best = score;
    SaveGrades();
}

void LoadGrades() {
    std::memset(bestGrades, 0, sizeof bestGrades);
    int32_t words[GRADE_WORDS] = {};
    if (ReadSaveWords(gradesPath, words, GRADE_WORDS) <= 0) return;
    for (int32_t m = 0; m < INPUT_METHODS; m++)
        for (int32_t s = 0; s < 8; s++)
            for (int32_t d = 0; d < 4; d++) {
                int32_t word = words[(m * 8 + s) * 4 + d];
                if (word > 0 && word <= highestScore * 100) bestGrades[m][s][d] = word / 100.0;
            }
}

double PlayGradeScore() {
    return GradeScore(PlayKeysPerSecond(), PlayAccuracy());
}
