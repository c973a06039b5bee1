// The nine scene scripts (generated at build time from data/scripts/*.txt). An entry is a
// text line, one of the marker constants of scenes/scene_script.h, a cue entry, or null
// after "END".
#pragma once
#include <cstdint>

enum { SCRIPT_ENTRIES = 1000, EVENT_COUNT = 9 };
typedef const char* SceneScript[SCRIPT_ENTRIES];

extern const SceneScript sceneScripts[EVENT_COUNT];
extern const int32_t eventFirstPicture[EVENT_COUNT];  // 3, 12, 21, 31, 38, 47, 58, 67, 74
extern const int32_t eventLastPicture[EVENT_COUNT];   // 11, 20, 30, 37, 46, 57, 66, 73, 74
