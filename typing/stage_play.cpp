#include "typing/stage_play.h"

StagePlay stagePlay;
int32_t scenePicture = -1;

void StartStage(const CourseEntry*) {}
void PrepareLine(int32_t) {}
int32_t ReadTypedKey() { return 0; }
void StepTyping() {}
void StepTimeout() {}
void StepOutcome() {}
