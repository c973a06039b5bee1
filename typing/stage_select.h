// The stage select: stage menu with preview, difficulty menu with marks, clear times.
#pragma once
#include <cstdint>

extern int32_t selectState;
extern int32_t stageIndex;      // 0-7
extern int32_t difficulty;      // 0-3
extern int32_t previewStage;

void StepStageSelect();
// The previews start decoding two frames before the stage select first draws one.
void PrepareStageSelect();
void DrawStageSelect(int32_t stage);
void DrawDifficultyMarks();
void DrawStageTimes();
