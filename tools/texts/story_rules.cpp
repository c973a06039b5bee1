// Story and difficulty rules over the whole content: see story_rules.h. Letters are the
// generated reading's letters, the keys the player presses.
#include "tools/texts/story_rules.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "tools/texts/encoding.h"
#include "tools/texts/story_beats.h"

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
// Even the first stage's climax stays within a beginner's reach: no sudden wall of letters
// at its end.
enum { FIRST_STAGE_LONGEST_MAX = 38 };
// The kana a beat opens with ("そのころ", "かばんの"): shorter runs are particles and names
// too common to count as a phrase.
enum { MIN_OPENING_KANA = 3 };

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
        if (stage == 0 && letters > FIRST_STAGE_LONGEST_MAX) {
            AddError(report, course.path, line.sourceLine,
                     "a line of the first stage has " + std::to_string(letters) +
                         " letters; at most " + std::to_string(FIRST_STAGE_LONGEST_MAX));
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

bool IsKana(char32_t c) {
    return (c >= U'ぁ' && c <= U'ゖ') || (c >= U'ァ' && c <= U'ヺ') || c == U'ー';
}

// The kana a narration line opens with; empty for speech, quotes and titles, which open
// no beat of the narration.
std::u32string OpeningKana(const std::string& utf8) {
    std::u32string chars;
    if (!DecodeUtf8(utf8, chars) || chars.empty()) return U"";
    if (std::u32string(U"「『[［（(【…").find(chars[0]) != std::u32string::npos) return U"";
    size_t n = 0;
    while (n < chars.size() && IsKana(chars[n])) n++;
    return chars.substr(0, n);
}

// Every event used to turn from the clerk to its heroine with "そのころ…では": a formula
// read eight times stops telling anything. While an event is still on its first picture (its
// opening, where that turn comes), each page it begins with narration opens with kana no
// other event's opening uses.
void CheckOpenings(const ScriptFile (&scripts)[EVENTS], Report& report) {
    struct Seen {
        int event, line;
    };
    std::map<std::u32string, Seen> phrases;
    for (int e = 0; e < EVENTS - 1; e++) {
        const ScriptFile& script = scripts[e];
        bool title = true;
        int pageStart = -1;
        for (size_t i = 0; i < script.entries.size(); i++) {
            const ScriptEntry& entry = script.entries[i];
            if (entry.kind == ENTRY_TEXT && pageStart < 0) pageStart = int(i);
            if (entry.kind != ENTRY_MARKER || entry.marker == "A") continue;
            if (entry.marker == "CG" || entry.marker == "CGR") break;
            if (!title && pageStart >= 0) {
                const ScriptEntry& first = script.entries[pageStart];
                std::u32string kana = OpeningKana(first.text.utf8);
                if (kana.size() >= MIN_OPENING_KANA) {
                    auto seen = phrases.find(kana);
                    if (seen == phrases.end()) {
                        phrases.emplace(kana, Seen{e, first.sourceLine});
                    } else if (seen->second.event != e) {
                        AddError(report, script.path, first.sourceLine,
                                 "opens a beat with \"" + Utf8(kana) + "\", as " +
                                     scripts[seen->second.event].path + ":" +
                                     std::to_string(seen->second.line) +
                                     " does; each event's opening turns its beats in words "
                                     "of its own");
                    }
                }
            }
            title = false;
            pageStart = -1;
        }
    }
}

int NumeralDigit(char32_t c) {
    static const std::u32string kanji = U"〇一二三四五六七八九";
    size_t at = kanji.find(c);
    if (at != std::u32string::npos) return int(at);
    if (c == U'零') return 0;
    if (c >= U'0' && c <= U'9') return int(c - U'0');
    if (c >= U'０' && c <= U'９') return int(c - U'０');
    return -1;
}

bool IsNumeral(char32_t c) {
    return NumeralDigit(c) >= 0 || c == U'十';
}

// 五 5, 十五 15, 二十 20, 五十九 59, 12 12.
int NumeralValue(const std::u32string& chars) {
    int value = 0, digits = -1;
    for (char32_t c : chars) {
        if (c == U'十') {
            value += (digits < 0 ? 1 : digits) * 10;
            digits = -1;
        } else {
            digits = (digits < 0 ? 0 : digits * 10) + NumeralDigit(c);
        }
    }
    return value + (digits < 0 ? 0 : digits);
}

struct NamedTime {
    int minutes;  // past twelve, 0-719
    std::string text;
};

// The clock times a line names: 八時, 七時五十九分, 三時半. 二時間 is a while, not a time.
std::vector<NamedTime> NamedTimes(const std::string& utf8) {
    std::vector<NamedTime> times;
    std::u32string chars;
    if (!DecodeUtf8(utf8, chars)) return times;
    for (size_t i = 0; i < chars.size(); i++) {
        if (chars[i] != U'時') continue;
        size_t start = i;
        while (start > 0 && IsNumeral(chars[start - 1])) start--;
        if (start == i || (i + 1 < chars.size() && chars[i + 1] == U'間')) continue;
        int hours = NumeralValue(chars.substr(start, i - start));
        size_t end = i + 1, k = end;
        while (k < chars.size() && IsNumeral(chars[k])) k++;
        int minutes = 0;
        if (k > end && k < chars.size() && chars[k] == U'分') {
            minutes = NumeralValue(chars.substr(end, k - end));
            end = k + 1;
        } else if (end < chars.size() && chars[end] == U'半') {
            minutes = 30;
            end++;
        }
        if (hours > 24 || minutes > 59) continue;
        times.push_back({hours % 12 * 60 + minutes, Utf8(chars.substr(start, end - start))});
    }
    return times;
}

std::string ClockText(int minutes) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", minutes / 60 == 0 ? 12 : minutes / 60,
                  minutes % 60);
    return buffer;
}

std::string DescribePicture(int picture) {
    for (int s = 0; s < STAGES; s++) {
        if (picture >= pictureBase[s] && picture <= pictureBase[s] + largestPicture[s]) {
            return "picture " + std::to_string(picture) + " (stage " + std::to_string(s) +
                   ", picture " + std::to_string(picture - pictureBase[s]) + ")";
        }
    }
    return "picture " + std::to_string(picture);
}

// A player reads the time on the clock in the picture before the words under it: a page that
// names another time while a clock shows is a page where the story and the picture disagree.
void CheckClockText(const std::string& utf8, int picture, const std::string& path, int line,
                    const PictureClocks& clocks, Report& report, int& named) {
    auto clock = clocks.find(picture);
    if (clock == clocks.end()) return;
    for (const NamedTime& time : NamedTimes(utf8)) {
        named++;
        const std::vector<int>& shown = clock->second;
        if (std::find(shown.begin(), shown.end(), time.minutes) != shown.end()) continue;
        std::string list;
        for (int minutes : shown) list += (list.empty() ? "" : " or ") + ClockText(minutes);
        AddError(report, path, line,
                 "names the time " + time.text + " (" + ClockText(time.minutes) + ") on " +
                     DescribePicture(picture) + ", whose clock shows " + list +
                     " (data/PICTURES.md)");
    }
}

void CheckClocks(const CourseFile (&courses)[STAGES], const ScriptFile (&scripts)[EVENTS],
                 const PictureClocks& clocks, Report& report, std::string& summary) {
    int named = 0;
    for (int s = 0; s < STAGES; s++) {
        // The first line's picture is the stage's first; later lines keep theirs until moved.
        int shown = 0;
        for (size_t i = 0; i < courses[s].lines.size(); i++) {
            const CourseLine& line = courses[s].lines[i];
            if (i > 0 && line.picture > 0) shown = line.picture;
            int picture = pictureBase[s] + shown;
            CheckClockText(line.prompt.utf8, picture, courses[s].path, line.sourceLine, clocks,
                           report, named);
            for (int r = 0; r < line.rowCount; r++) {
                CheckClockText(line.rows[r].utf8, picture, courses[s].path, line.rowLines[r],
                               clocks, report, named);
            }
        }
    }
    for (int e = 0; e < EVENTS; e++) {
        const ScriptFile& script = scripts[e];
        int picture = eventFirst[e], pagePicture = picture;
        std::vector<const ScriptEntry*> page;
        for (const ScriptEntry& entry : script.entries) {
            if (entry.kind == ENTRY_TEXT) page.push_back(&entry);
            if (entry.kind != ENTRY_MARKER || entry.marker == "A") continue;
            // A page shows the picture its closing marker names; "C" keeps the one before.
            bool black = entry.marker == "BK";
            if (entry.marker == "CG") picture++;
            if (entry.marker == "CGR") picture--;
            if (entry.marker != "C") pagePicture = black ? -1 : picture;
            for (const ScriptEntry* text : page) {
                CheckClockText(text->text.utf8, pagePicture, script.path, text->sourceLine,
                               clocks, report, named);
            }
            page.clear();
        }
    }
    summary += "data/PICTURES.md: a clock shows on " + std::to_string(clocks.size()) +
               " pictures; " + std::to_string(named) + " times are named on them\n";
}

}  // namespace

void ReadPictureClocks(const std::string& path, PictureClocks& clocks, Report& report) {
    clocks.clear();
    std::vector<std::string> lines;
    bool missing = false;
    ReadSourceLines(path, lines, missing, report);
    for (size_t i = 0; i < lines.size(); i++) {
        // "| 72 | 7:40 | ..." : a picture number, then the time its clock shows.
        int picture = 0, hours = 0, minutes = 0;
        char tail = 0;
        if (std::sscanf(lines[i].c_str(), " | %d | %d:%d %c", &picture, &hours, &minutes,
                        &tail) != 4 ||
            tail != '|' || hours < 1 || hours > 12 || minutes < 0 || minutes > 59) {
            continue;
        }
        clocks[picture].push_back(hours % 12 * 60 + minutes);
    }
    if (clocks.empty()) {
        AddError(report, path, 0,
                 missing ? "cannot open this file; it gives the clock time of each picture"
                         : "gives no clock times (rows \"| picture | H:MM | what it shows |\")");
    }
}

void CheckStoryRules(const CourseFile (&courses)[STAGES], const ScriptFile (&scripts)[EVENTS],
                     const PictureClocks& clocks, Report& report, std::string& summary) {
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
    CheckRetoldBeats(courses, scripts, report, summary);
    CheckOpenings(scripts, report);
    CheckClocks(courses, scripts, clocks, report, summary);
    if (means[STAGES - 1] < LAST_STAGE_MEAN_MIN) {
        AddError(report, courses[STAGES - 1].path, 0,
                 "the last stage's mean is " + Tenths(means[STAGES - 1]) + " letters; at least " +
                     Tenths(LAST_STAGE_MEAN_MIN));
    }
}
