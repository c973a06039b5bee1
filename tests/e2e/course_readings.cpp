// Prints what a player types for one stage: the reading of every line of the game's own
// compiled-in course, in lower case (the game folds typed letters to upper case), one line
// each, up to the first space of the reading as the game takes it.
// Usage: course_readings STAGE
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include "data/courses.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: course_readings STAGE\n", stderr);
        return 2;
    }
    int stage = std::atoi(argv[1]);
    if (stage < 0 || stage >= STAGE_COUNT) return 2;
    const Course& course = courseTable[stage];
    for (int line = 0; line < COURSE_ENTRIES && course[line].picture != -1; ++line) {
        const char* reading = course[line].reading;
        for (int k = 0; k < 255 && reading[k] && reading[k] != ' '; ++k)
            std::putchar(std::tolower(static_cast<unsigned char>(reading[k])));
        std::putchar('\n');
    }
    return 0;
}
