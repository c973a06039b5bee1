// Story and difficulty rules over the whole content: see story_rules.h. Letters are the
// generated reading's letters, the keys the player presses.
#include "tools/texts/story_rules.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "tools/texts/encoding.h"

namespace {

// A shared run this long is a phrase copied, not a common word; at most this share of an
// event's text lines may hold one, so that clearing a stage rewards with new text.
enum { SHARED_RUN = 6, MAX_SHARED_PERCENT = 20 };
// The first stage starts gently: its opening lines short, its mean low, and no "NNN" (a
// ん before な-row kana), the commonest beginner trap, early on.
enum { OPENING_LINES = 5, OPENING_MIN = 20, OPENING_MAX = 30, NO_TRIPLE_N_LINES = 10 };
const double FIRST_STAGE_MEAN_MAX = 30;
// Means rise stage by stage, never by a jump, to a last stage that asks for long lines.
const double MAX_MEAN_STEP = 3, LAST_STAGE_MEAN_MIN = 38;
enum { MAX_LINE_LETTERS = 50 };

void AddRuns(const std::string& utf8, int sourceLine, std::map<std::u32string, int>& runs) {
    std::u32string chars;
    if (!DecodeUtf8(utf8, chars)) return;
    for (size_t i = 0; i + SHARED_RUN <= chars.size(); i++) {
        runs.emplace(chars.substr(i, SHARED_RUN), sourceLine);
    }
}

// The first shared run of a text line, and the course line it comes from; false if none.
bool SharedRun(const std::string& utf8, const std::map<std::u32string, int>& runs,
               std::u32string& run, int& courseLine) {
    std::u32string chars;
    if (!DecodeUtf8(utf8, chars)) return false;
    for (size_t i = 0; i + SHARED_RUN <= chars.size(); i++) {
        auto found = runs.find(chars.substr(i, SHARED_RUN));
        if (found != runs.end()) {
            run = found->first;
            courseLine = found->second;
            return true;
        }
    }
    return false;
}

std::string Utf8(const std::u32string& chars) {
    std::string out;
    for (char32_t c : chars) out += EncodeUtf8(c);
    return out;
}

std::string Tenths(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

void CheckOverlap(const CourseFile& course, const ScriptFile& script, Report& report,
                  std::string& summary) {
    std::map<std::u32string, int> runs;
    for (const CourseLine& line : course.lines) {
        AddRuns(line.prompt.utf8, line.sourceLine, runs);
        for (int r = 0; r < line.rowCount; r++) AddRuns(line.rows[r].utf8, line.sourceLine, runs);
    }
    int textLines = 0;
    std::vector<std::string> shared;
    for (const ScriptEntry& entry : script.entries) {
        if (entry.kind != ENTRY_TEXT) continue;
        textLines++;
        std::u32string run;
        int courseLine = 0;
        if (SharedRun(entry.text.utf8, runs, run, courseLine)) {
            shared.push_back(script.path + ":" + std::to_string(entry.sourceLine) +
                             ": shares \"" + Utf8(run) + "\" with " + course.path + ":" +
                             std::to_string(courseLine));
        }
    }
    int percent = textLines ? int(shared.size()) * 100 / textLines : 0;
    summary += script.path + ": " + std::to_string(shared.size()) + " of " +
               std::to_string(textLines) + " text lines share a run with its course (" +
               std::to_string(percent) + "%)\n";
    // Under the limit the shared lines are only shown, so writers can see what is left.
    bool over = int(shared.size()) * 100 > textLines * MAX_SHARED_PERCENT;
    if (over) {
        AddError(report, script.path, 0,
                 std::to_string(shared.size()) + " of " + std::to_string(textLines) +
                     " text lines share a run of " + std::to_string(SHARED_RUN) +
                     " characters with " + course.path + "; at most " +
                     std::to_string(MAX_SHARED_PERCENT) + "% may");
    }
    for (const std::string& line : shared) {
        (over ? report.errors : report.warnings).push_back(line + (over ? "" : " (allowed)"));
    }
}

void CheckStageLines(const CourseFile& course, int stage, Report& report, double& mean,
                     std::string& summary) {
    int count = int(course.lines.size());
    mean = 0;
    if (count == 0) return;
    int total = 0;
    // The longest line belongs in the last third, where the stage's climax is.
    int lastThird = count - count / 3;
    int longestEarly = 0, longestLate = 0;
    for (int i = 0; i < count; i++) {
        const CourseLine& line = course.lines[i];
        int letters = int(line.reading.size());
        total += letters;
        if (i < lastThird) {
            longestEarly = std::max(longestEarly, letters);
        } else {
            longestLate = std::max(longestLate, letters);
        }
        if (letters > MAX_LINE_LETTERS) {
            AddError(report, course.path, line.sourceLine,
                     "the reading has " + std::to_string(letters) + " letters; at most " +
                         std::to_string(MAX_LINE_LETTERS));
        }
        if (stage == 0 && i < OPENING_LINES && (letters < OPENING_MIN || letters > OPENING_MAX)) {
            AddError(report, course.path, line.sourceLine,
                     "an opening line of the first stage has " + std::to_string(letters) +
                         " letters; " + std::to_string(OPENING_MIN) + " to " +
                         std::to_string(OPENING_MAX));
        }
        if (stage == 0 && i < NO_TRIPLE_N_LINES && line.reading.find("NNN") != std::string::npos) {
            AddError(report, course.path, line.sourceLine,
                     "the reading " + line.reading + " types NNN, too early in the first stage");
        }
    }
    for (int i = 0; i < lastThird; i++) {
        const CourseLine& line = course.lines[i];
        if (int(line.reading.size()) >= longestLate) {
            AddError(report, course.path, line.sourceLine,
                     "a line of " + std::to_string(line.reading.size()) +
                         " letters before the last third (from line " +
                         std::to_string(course.lines[lastThird].sourceLine) +
                         "); the longest lines come last, the longest there has " +
                         std::to_string(longestLate));
        }
    }
    mean = double(total) / count;
    summary += course.path + ": mean " + Tenths(mean) + " letters, longest " +
               std::to_string(std::max(longestEarly, longestLate)) + " (" +
               std::to_string(longestLate) + " in the last third)\n";
    if (stage == 0 && mean > FIRST_STAGE_MEAN_MAX) {
        AddError(report, course.path, course.lines[0].sourceLine,
                 "the first stage's mean is " + Tenths(mean) + " letters; at most " +
                     Tenths(FIRST_STAGE_MEAN_MAX));
    }
}

}  // namespace

void CheckStoryRules(const CourseFile (&courses)[STAGES], const ScriptFile (&scripts)[EVENTS],
                     Report& report, std::string& summary) {
    double means[STAGES];
    for (int s = 0; s < STAGES; s++) {
        CheckStageLines(courses[s], s, report, means[s], summary);
        CheckOverlap(courses[s], scripts[s], report, summary);
    }
    for (int s = 1; s < STAGES; s++) {
        double step = means[s] - means[s - 1];
        if (step <= 0 || step > MAX_MEAN_STEP) {
            AddError(report, courses[s].path, 0,
                     "the mean rises from " + Tenths(means[s - 1]) + " to " + Tenths(means[s]) +
                         " letters; each stage's mean rises by more than 0 and at most " +
                         Tenths(MAX_MEAN_STEP));
        }
    }
    if (means[STAGES - 1] < LAST_STAGE_MEAN_MIN) {
        AddError(report, courses[STAGES - 1].path, 0,
                 "the last stage's mean is " + Tenths(means[STAGES - 1]) + " letters; at least " +
                     Tenths(LAST_STAGE_MEAN_MIN));
    }
}
