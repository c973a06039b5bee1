// Stand-in until the text generator produces the real tables.
#include "data/courses.h"
#include "data/scripts.h"
#include "data/stage_texts.h"

// Defines the tables with null pointers, empty labels and zeros but fills in the picture numbers,
// where each event's range starts one past the previous end: 3-11, then 12-20.
const Course courseTable[STAGE_COUNT] = {};
const int32_t stagePictureBase[STAGE_COUNT] = {3, 12, 21, 31, 38, 47, 58, 67};
const SceneScript sceneScripts[EVENT_COUNT] = {};
const int32_t eventFirstPicture[EVENT_COUNT] = {3, 12, 21, 31, 38, 47, 58, 67, 74};
const int32_t eventLastPicture[EVENT_COUNT] = {11, 20, 30, 37, 46, 57, 66, 73, 74};
const char heroineLabels[8][HEROINE_LABEL_BYTES] = {};
const StageInfoEntry stageInfo[8] = {};
