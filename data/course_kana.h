// The kana of every course line (generated at build time from the kana: lines of
// data/courses/*.txt), in CP932, entry for entry beside courseTable; nullptr past the last line.
#pragma once
#include "data/courses.h"

extern const char* const courseKana[STAGE_COUNT][COURSE_ENTRIES];
