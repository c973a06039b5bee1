// The grade of a play: a score made of its speed and accuracy, a name from a ladder of ten,
// and the best grade per stage, difficulty and input method in Save/Grades.Dat.
#pragma once
#include <cstdint>
#include "typing/typing_prefs.h"

enum { GRADE_STEPS = 10 };

// keys per second x 60 x accuracy cubed (accuracy 0-1, given in percent).
double GradeScore(double keysPerSecond, double accuracyPercent);
// The step of the ladder, 0 lowest, for a score typed by the method (INPUT_ROMAJI or
// INPUT_KANA): strokes of kana input are fewer than letters, so its steps come sooner.
int32_t GradeStep(double score, int32_t method);
const char* GradeName(int32_t step);
// The lowest score of a step for the method, for the README's table and the tests.
double GradeThreshold(int32_t step, int32_t method);

// The best score of a confirmed clear, 0 when none.
extern double bestGrades[INPUT_METHODS][8][4];
// A confirmed clear; the file is written when it beats the best.
void RecordGrade(int32_t stage, int32_t level, int32_t method, double score);
// The whole file through the atomic save (never creating Save/).
void SaveGrades();
// At start-up: a missing file, or a word no play could have written, gives no grade there.
void LoadGrades();
// This play's score on the stage clock as it stands.
double PlayGradeScore();
