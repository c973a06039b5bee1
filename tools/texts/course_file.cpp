// Course files, data/courses/stageN.txt: entries of prompt, kana, picture and rows, separated
// by blank lines. The reading the player types is made from the kana here.
#include "tools/texts/content.h"
#include "tools/texts/encoding.h"
#include "tools/texts/romaji.h"

namespace {

// Turns a course file into CourseLine entries, gathering problems in a Report rather than stopping
// at the first. ReadCourse goes line by line: a prompt opens an entry, the other keys fill it, and
// a blank line, a new prompt or the end of the file closes it. CheckKana makes the reading from
// the kana on the way. CheckCourseContent and DescribeCourse work on the finished CourseFile, so
// ReadCourse comes first. The key values follow the order the lines must have, because ReadCourse
// compares them, and they also index keyNames.
enum { KEY_PROMPT, KEY_KANA, KEY_PICTURE, KEY_ROW, KEY_NONE };
const char* const keyNames[] = {"prompt", "kana", "picture", "row"};

// The key must match exactly from the first column up to the first colon, so "Prompt:" and "prompt
// :" are unknown. Later colons stay in the value, and value is left alone when no key matches.
int KeyOf(const std::string& line, std::string& value) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) return KEY_NONE;
    std::string key = line.substr(0, colon);
    for (int k = 0; k < KEY_NONE; k++) {
        if (key == keyNames[k]) {
            value = TrimLeft(line.substr(colon + 1));
            return k;
        }
    }
    return KEY_NONE;
}

// Half-width and full-width forms are separate code points, so each range is listed for both.
bool IsForbiddenInPrompt(char32_t c) {
    return c == U'ー' || c == U'ｰ' || (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９') ||
           (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'Ａ' && c <= U'Ｚ') ||
           (c >= U'ａ' && c <= U'ｚ');
}

void CheckPrompt(const std::string& value, const std::string& path, int line, Report& report,
                 CourseLine& entry) {
    if (value.empty()) {
        AddError(report, path, line, "the prompt is empty");
        return;
    }
    if (!CheckShownText(value, "the prompt", MAX_ROW_BYTES, path, line, report, entry.prompt)) {
        return;
    }
    std::u32string chars;
    DecodeUtf8(value, chars);
    // Stops at the first forbidden character, so a prompt gets one such error at most.
    for (char32_t c : chars) {
        if (IsForbiddenInPrompt(c)) {
            AddError(report, path, line,
                     "the prompt holds \"" + EncodeUtf8(c) +
                         "\": prompts use no long-vowel mark, digit or Latin letter "
                         "(write the word so that its kana can be typed)");
            return;
        }
    }
}

// A faulty kana line is reported but does not drop the entry; ReadCourse still stores it.
void CheckKana(const std::string& value, const std::string& path, int line, Report& report,
               CourseLine& entry) {
    DecodeUtf8(value, entry.kana);
    std::string error;
    if (!KanaToRomaji(entry.kana, entry.reading, error)) {
        AddError(report, path, line, "kana: " + error);
        return;
    }
    int letters = int(entry.reading.size());
    // Both limits are allowed: readings of 6 and of 70 letters pass.
    if (letters < MIN_READING_LETTERS || letters > MAX_READING_LETTERS) {
        AddError(report, path, line,
                 "the reading " + entry.reading + " has " + std::to_string(letters) +
                     " letters; a reading holds " + std::to_string(MIN_READING_LETTERS) + " to " +
                     std::to_string(MAX_READING_LETTERS));
    }
    // Guards the converter itself: what the player types must lead back to these kana.
    std::u32string back, folded;
    // Folding makes カ and か the same, so kana written in katakana can match what RomajiToKana
    // gives back.
    for (char32_t c : entry.kana) folded += FoldKatakana(c);
    if (!RomajiToKana(entry.reading, back) || back != folded) {
        AddError(report, path, line, "the reading " + entry.reading + " does not read back as " +
                                         value + " (a fault in gen_texts)");
    }
}

}  // namespace

void ReadCourse(const std::string& path, CourseFile& course, Report& report) {
    course.path = path;
    course.lines.clear();
    std::vector<std::string> lines;
    // A file that does not exist leaves the course empty with missing set, which DescribeCourse
    // reports.
    if (!ReadSourceLines(path, lines, course.missing, report) && course.missing) return;

    CourseLine entry;
    bool open = false;
    int lastKey = KEY_NONE;
    // Does nothing when no entry is open, so several blank lines in a row are harmless.
    auto finish = [&]() {
        if (!open) return;
        // Picture and row lines are refused straight after a prompt, so lastKey can still be
        // KEY_PROMPT here only if no kana line came. A kana line with bad content has moved it on
        // and gets just its own error.
        if (lastKey == KEY_PROMPT) {
            AddError(report, path, entry.sourceLine, "this entry has no kana: line");
        }
        course.lines.push_back(entry);
        // Testing for exactly one past the limit gives a single error at entry 255 instead of one
        // for each entry after it.
        if (int(course.lines.size()) == MAX_COURSE_LINES + 1) {
            AddError(report, path, entry.sourceLine,
                     "a course holds at most " + std::to_string(MAX_COURSE_LINES) + " lines");
        }
        open = false;
    };

    for (size_t i = 0; i < lines.size(); i++) {
        int number = int(i) + 1;
        std::string line = TrimRight(lines[i]);
        // Tested before the blank-line case, so a comment inside an entry does not close it. The #
        // must be in the first column.
        if (!line.empty() && line[0] == '#') continue;
        if (line.empty()) {
            finish();
            continue;
        }
        std::string value;
        int key = KeyOf(line, value);
        if (key == KEY_NONE) {
            AddError(report, path, number,
                     "expected \"prompt:\", \"kana:\", \"picture:\" or \"row:\" (or a # comment)");
            continue;
        }
        // The entry before is closed and kept, so a forgotten blank line costs one error and no
        // content.
        if (key == KEY_PROMPT && open) {
            AddError(report, path, number, "a new prompt needs a blank line before it");
            finish();
        }
        if (key != KEY_PROMPT && !open) {
            AddError(report, path, number, "an entry starts with its \"prompt:\" line");
            continue;
        }
        if (key == KEY_PROMPT) {
            // A fresh entry, so that no rows or picture carry over from the one before.
            entry = CourseLine();
            entry.sourceLine = number;
            open = true;
            lastKey = KEY_PROMPT;
            CheckPrompt(value, path, number, report, entry);
            continue;
        }
        // After a row (3) a picture (2) is refused as out of order; a second kana is refused as a
        // repeat; only rows may repeat. A refused line leaves lastKey as it was, so the lines
        // after it are judged as if it were not there.
        if (key < lastKey || (key == lastKey && key != KEY_ROW) ||
            (key > KEY_KANA && lastKey == KEY_PROMPT)) {
            AddError(report, path, number,
                     "the lines of an entry come in the order prompt, kana, picture, rows, "
                     "each once (rows up to four times)");
            continue;
        }
        lastKey = key;
        if (key == KEY_KANA) {
            CheckKana(value, path, number, report, entry);
        } else if (key == KEY_PICTURE) {
            if (!ParseInteger(value, entry.picture) || entry.picture < 0) {
                AddError(report, path, number,
                         "picture: wants a whole number, 0 or more (0 keeps the picture shown)");
                // A value such as -3 parses but is refused, so 0 is put back to keep the entry
                // usable.
                entry.picture = 0;
            }
        } else if (entry.rowCount == 4) {
            AddError(report, path, number, "an entry has at most four rows");
        } else {
            CheckShownText(value, "the row", MAX_ROW_BYTES, path, number, report,
                           entry.rows[entry.rowCount]);
            // The row is counted even if its text was refused, which keeps rows and rowLines in
            // step.
            entry.rowLines[entry.rowCount] = number;
            entry.rowCount++;
        }
    }
    // The last entry may end with the file instead of a blank line.
    finish();
}

// Gives warnings only. The stage indexes largestPicture and must be 0 to STAGES - 1.
void CheckCourseContent(const CourseFile& course, int stage, Report& report) {
    for (size_t i = 0; i < course.lines.size(); i++) {
        const CourseLine& entry = course.lines[i];
        if (i == 0 && entry.picture != 0) {
            AddWarning(report, course.path, entry.sourceLine,
                       "the first line's picture is never used (a stage opens on picture 0)");
        }
        if (entry.picture > largestPicture[stage]) {
            AddWarning(report, course.path, entry.sourceLine,
                       "picture " + std::to_string(entry.picture) +
                           " is past this stage's pictures (0 to " +
                           std::to_string(largestPicture[stage]) + ")");
        }
        // The kana written in the prompt must turn up, in order, in its reading.
        std::u32string prompt;
        DecodeUtf8(entry.prompt.utf8, prompt);
        // The position only moves forward, so the kana must appear in the same order, with others
        // allowed between. For 食べる with たべる, 食 is skipped, べ is found at 1 and る at 2.
        size_t at = 0;
        for (char32_t c : prompt) {
            char32_t k = FoldKatakana(c);
            // Kanji, punctuation and everything else outside the folded kana range has no fixed
            // reading to compare, so it is passed over.
            if (k < U'ぁ' || k > U'ゖ') continue;
            while (at < entry.kana.size() && FoldKatakana(entry.kana[at]) != k) at++;
            if (at == entry.kana.size()) {
                AddWarning(report, course.path, entry.sourceLine,
                           "the prompt's \"" + EncodeUtf8(c) +
                               "\" is not in its kana line (in order)");
                break;
            }
            // Steps past the kana just matched, so a kana written twice in the prompt must occur
            // twice in the reading.
            at++;
        }
    }
}

std::string DescribeCourse(const CourseFile& course, int stage) {
    if (course.missing) return course.path + ": missing (the game gets an empty course)";
    // Stays 0 for a course without entries, so an empty file is described like any other.
    int largest = 0;
    for (const CourseLine& entry : course.lines) {
        if (entry.picture > largest) largest = entry.picture;
    }
    return course.path + ": " + std::to_string(course.lines.size()) + " lines (wanted " +
           std::to_string(wantedLines[stage]) + "), largest picture " + std::to_string(largest) +
           " (wanted " + std::to_string(largestPicture[stage]) + ")";
}
