// Prints what a player types for one stage: every line of the game's own compiled-in course,
// in lower case (the game folds typed letters to upper case), one line each. By default the
// printed reading up to its first space, as the game takes it; with "hepburn", the spellings
// a Hepburn typist uses (SHI, CHI, TSU, SHA, JA, CHA ...), as the game's own matcher spells
// them once it knows those habits.
// Usage: course_readings STAGE [hepburn]
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "data/course_kana.h"
#include "data/courses.h"
#include "typing/romaji.h"
#include "typing/romaji_table.h"
#include "typing/typing_prefs.h"

static void LearnHepburn() {
    RememberSpelling(FindSpellingRow(U'し', 0), 1);
    RememberSpelling(FindSpellingRow(U'ち', 0), 1);
    RememberSpelling(FindSpellingRow(U'つ', 0), 1);
    const char32_t smallY[3] = {U'ゃ', U'ゅ', U'ょ'};
    for (char32_t y : smallY) {
        RememberSpelling(FindSpellingRow(U'し', y), 1);
        RememberSpelling(FindSpellingRow(U'じ', y), 1);
        RememberSpelling(FindSpellingRow(U'ち', y), 1);
    }
}

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "hepburn") != 0)) {
        std::fputs("usage: course_readings STAGE [hepburn]\n", stderr);
        return 2;
    }
    int stage = std::atoi(argv[1]);
    if (stage < 0 || stage >= STAGE_COUNT) return 2;
    bool hepburn = argc == 3;
    if (hepburn) LearnHepburn();
    const Course& course = courseTable[stage];
    for (int line = 0; line < COURSE_ENTRIES && course[line].picture != -1; ++line) {
        char letters[ROMAJI_ROW_BYTES + 1];
        const char* reading = course[line].reading;
        if (hepburn) {
            StartRomajiLine(courseKana[stage][line], reading);
            WriteRomajiRow(letters, ROMAJI_ROW_BYTES);
            reading = letters;
        }
        for (int k = 0; k < 255 && reading[k] && reading[k] != ' '; ++k)
            std::putchar(std::tolower(static_cast<unsigned char>(reading[k])));
        std::putchar('\n');
    }
    return 0;
}
