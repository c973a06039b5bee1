// Prints what a player types for one stage: every line of the game's own compiled-in course,
// in lower case (the game folds typed letters to upper case), one line each. By default the
// printed reading up to its first space, as the game takes it; with "hepburn", the spellings
// a Hepburn typist uses (SHI, CHI, TSU, SHA, JA, CHA ...), as the game's own matcher spells
// them once it knows those habits. With "kana", the keys a kana typist presses on a Japanese
// keyboard, as X key codes for xdotool under a jp keymap ("shift+" before a small kana), one
// line of keys per course line.
// With "practice" instead of a stage, run in the game's data folder: the practice the game
// would pick for a romaji typist from the files in Save/ there. The first line is the slot
// of し and whether it is among the focus kana; then each picked line as "1 reading" when
// it holds し, "0 reading" when not, in the order the practice plays them.
// With "focus", the slots of that practice's focus kana, one a line, weakest first; with
// "slot KANA", the record's slot of one hiragana.
// Usage: course_readings STAGE [hepburn|kana] | course_readings practice | focus | slot KANA
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "data/course_kana.h"
#include "data/courses.h"
#include "platform/input.h"
#include "typing/kana_input.h"
#include "typing/kana_record.h"
#include "typing/practice_pick.h"
#include "typing/records.h"
#include "typing/romaji.h"
#include "typing/romaji_table.h"
#include "typing/scores.h"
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

// The X server's key codes are the kernel's plus 8; the kernel numbers the main keys as the
// game does, all but the two that only Japanese keyboards have.
static int XKeyCode(int code) {
    if (code == KEY_RO) return 97;
    if (code == KEY_YEN) return 132;
    return code + 8;
}

static void PrintKanaKeys(int stage) {
    for (int line = 0; line < COURSE_ENTRIES && courseTable[stage][line].picture != -1; ++line) {
        StartKanaLine(courseKana[stage][line]);
        const char* gap = "";
        while (int stroke = KanaNextStroke()) {
            std::printf("%s%s%d", gap, (stroke & STROKE_SHIFT) ? "shift+" : "", XKeyCode(stroke & ~STROKE_SHIFT));
            TypeKanaStroke(stroke);
            gap = " ";
        }
        std::putchar('\n');
    }
}

static void PickFromSaves() {
    LoadRecords();
    LoadScores();
    LoadKanaRecord();
    LoadTypingPrefs();      // the spellings the player uses tell how many keys a kana takes
    PickPractice(INPUT_ROMAJI);
}

// One hiragana in UTF-8 (three bytes) to its code point; 0 for anything else.
static char32_t Hiragana(const char* utf8) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(utf8);
    if (std::strlen(utf8) != 3 || (b[0] & 0xF0) != 0xE0) return 0;
    return (char32_t(b[0] & 0x0F) << 12) | (char32_t(b[1] & 0x3F) << 6) | char32_t(b[2] & 0x3F);
}

static void PrintPractice() {
    PickFromSaves();
    int32_t shi = KanaSlot(U'し', 0);
    int32_t focused = 0;
    for (int32_t k = 0; k < practicePick.focusCount; k++) focused |= practicePick.focus[k] == shi;
    std::printf("%d %d\n", shi, focused);
    for (int32_t k = 0; k < practicePick.lineCount; k++) {
        int32_t stage = practicePick.stage[k], line = practicePick.line[k];
        int32_t slots[LINE_SLOTS];
        int32_t count = LineKanaSlots(courseKana[stage][line], slots, LINE_SLOTS);
        int32_t holds = 0;
        for (int32_t i = 0; i < count; i++) holds |= slots[i] == shi;
        const char* reading = courseTable[stage][line].reading;
        std::printf("%d ", holds);
        for (int i = 0; i < 255 && reading[i] && reading[i] != ' '; ++i)
            std::putchar(std::tolower(static_cast<unsigned char>(reading[i])));
        std::putchar('\n');
    }
}

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "practice") == 0) {
        PrintPractice();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "focus") == 0) {
        PickFromSaves();
        for (int32_t k = 0; k < practicePick.focusCount; k++) std::printf("%d\n", practicePick.focus[k]);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "slot") == 0) {
        std::printf("%d\n", KanaSlot(Hiragana(argv[2]), 0));
        return 0;
    }
    bool kana = argc == 3 && std::strcmp(argv[2], "kana") == 0;
    if (argc < 2 || argc > 3 || (argc == 3 && !kana && std::strcmp(argv[2], "hepburn") != 0)) {
        std::fputs("usage: course_readings STAGE [hepburn|kana]\n", stderr);
        return 2;
    }
    int stage = std::atoi(argv[1]);
    if (stage < 0 || stage >= STAGE_COUNT) return 2;
    if (kana) {
        PrintKanaKeys(stage);
        return 0;
    }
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
