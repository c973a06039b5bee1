#include "typing/stage_select.h"

int32_t selectState = 0;
int32_t stageIndex = 0;
int32_t difficulty = 0;
int32_t previewStage = 0;

void StepStageSelect() {}
void DrawStageSelect(int32_t) {}
void DrawDifficultyMarks() {}
void DrawStageTimes() {}
