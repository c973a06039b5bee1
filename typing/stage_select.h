// The stage select: stage menu with preview, difficulty menu with marks, clear times.
#pragma once
#include <cstdint>

enum SelectState {
    SELECT_DONE = 0,
    SELECT_START = 1,             // from the title
    SELECT_RETURN = 5,            // back from a play
    SELECT_PREVIEW = 9,
    SELECT_STAGES = 10,
    SELECT_DIFFICULTY_START = 100,
    SELECT_DIFFICULTY = 110,
    SELECT_PLAY = 300,
};
extern int32_t selectState;
extern int32_t stageIndex;      // 0-7
extern int32_t difficulty;      // 0-3
extern int32_t previewStage;

void StepStageSelect();
// The stage menu's first previews start decoding, in the frame that hands the stage select
// over (the title's last, which draws nothing).
void WarmStagePreviews();
// The stage select's labels and its first rows, for the warmer.
void ListStageSelectAhead();
void DrawStageSelect(int32_t stage);
void DrawDifficultyMarks();
void DrawStageTimes();
