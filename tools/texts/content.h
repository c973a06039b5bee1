// What gen_texts reads from the content files under data/, the checks it makes on them and
// the tables it writes. Every text is kept twice: as written (UTF-8) and as the game holds it.
#pragma once
#include <string>
#include <vector>

// Problems found, each already spelled "file:line: message".
struct Report {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};
void AddError(Report& report, const std::string& path, int line, const std::string& message);
void AddWarning(Report& report, const std::string& path, int line, const std::string& message);

// A row on the screen, at most this many CP932 bytes (the 24-pixel font across 1024 pixels).
enum { MAX_ROW_BYTES = 76 };
enum { MIN_READING_LETTERS = 6, MAX_READING_LETTERS = 70 };
enum { MAX_COURSE_LINES = 254, SCRIPT_SLOTS = 1000 };
enum { STAGES = 8, EVENTS = 9 };

// The fixed picture numbering and the amount of content each file is meant to hold; the
// build needs none of the counts, the check command shows them so writers see how far along
// a file is.
extern const int pictureBase[STAGES];
extern const int largestPicture[STAGES];
extern const int wantedLines[STAGES];
extern const int eventFirst[EVENTS];
extern const int eventLast[EVENTS];
extern const int wantedEndEntry[EVENTS];
extern const int wantedPagesWithText[EVENTS];
extern const int wantedPagesWithoutText[EVENTS];

struct Text {
    std::string utf8;
    std::string cp932;
};

// Lines of a UTF-8 file, without line ends or a leading byte-order mark. False (with an
// error) when the file is unreadable or not UTF-8; missing reports whether it did not exist.
bool ReadSourceLines(const std::string& path, std::vector<std::string>& lines, bool& missing,
                     Report& report);
std::string TrimRight(const std::string& s);
std::string TrimLeft(const std::string& s);
// A text the game shows: CP932-encodable, no control characters, at most maxBytes in CP932.
bool CheckShownText(const std::string& utf8, const char* what, int maxBytes,
                    const std::string& path, int line, Report& report, Text& out);
// Whole decimal number with an optional minus sign, nothing else.
bool ParseInteger(const std::string& s, int& value);

struct CourseLine {
    int sourceLine = 0;
    Text prompt;
    std::u32string kana;
    std::string reading;    // A-Z letters only; the table adds the closing space
    Text rows[4];
    int rowLines[4] = {};   // source line of each row, for rules that name a row
    int rowCount = 0;
    int picture = 0;
};
struct CourseFile {
    std::string path;
    bool missing = true;
    std::vector<CourseLine> lines;
};
void ReadCourse(const std::string& path, CourseFile& course, Report& report);
void CheckCourseContent(const CourseFile& course, int stage, Report& report);
std::string DescribeCourse(const CourseFile& course, int stage);

enum EntryKind { ENTRY_TEXT, ENTRY_MARKER, ENTRY_CUE, ENTRY_END };
struct ScriptEntry {
    EntryKind kind = ENTRY_TEXT;
    int sourceLine = 0;
    Text text;              // text line, or the cue as written
    std::string marker;     // SC, C, CG, CGR, BK, A
    int cue = 0;
};
struct ScriptFile {
    std::string path;
    bool missing = true;
    std::vector<ScriptEntry> entries;
};
void ReadScript(const std::string& path, ScriptFile& script, Report& report);
void CheckScriptContent(const ScriptFile& script, int event, Report& report);
std::string DescribeScript(const ScriptFile& script, int event);

struct StageText {
    int sourceLine = 0;
    bool present = false;
    Text label, name, profile, situation;
};
void ReadStages(const std::string& path, StageText (&stages)[STAGES], Report& report);

// The generated sources; false when a file cannot be written.
bool WriteCourseTables(const std::string& path, const CourseFile (&courses)[STAGES]);
bool WriteScriptTables(const std::string& path, const ScriptFile (&scripts)[EVENTS]);
bool WriteStageTables(const std::string& path, const StageText (&stages)[STAGES]);
