// The eight typing courses (generated at build time from data/courses/*.txt).
#pragma once
#include <cstdint>

struct CourseEntry {
    const char* prompt;             // CP932, shown at y 585
    const char* reading;            // upper-case A-Z, ends at its first space
    const char* responseLines[4];   // CP932 rows under the typing line; "" when unused
    int32_t picture;                // 0 keep, k > 0 show base + k, -1 ends the course
};

enum { COURSE_ENTRIES = 255, STAGE_COUNT = 8 };
typedef CourseEntry Course[COURSE_ENTRIES];

extern const Course courseTable[STAGE_COUNT];
extern const int32_t stagePictureBase[STAGE_COUNT];   // 3, 12, 21, 31, 38, 47, 58, 67
