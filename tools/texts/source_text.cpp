// Reading the content files and the checks every shown text goes through.
#include <fstream>
#include <sstream>

#include "tools/texts/content.h"
#include "tools/texts/encoding.h"

// Holds the per-stage and per-event numbers that content is measured against, and the reading and
// checking steps for content files. ReadSourceLines splits a file and reports lines that are not
// UTF-8; CheckShownText stays silent about such text, so the fault is not reported twice. Problems
// go into the caller's Report instead of ending the run.
const int pictureBase[STAGES] = {3, 12, 21, 31, 38, 47, 58, 67};
const int largestPicture[STAGES] = {8, 8, 9, 6, 8, 10, 8, 6};
const int wantedLines[STAGES] = {40, 46, 33, 36, 33, 31, 34, 33};
// The ranges join without gaps: each event ends one picture before the next begins. For events 0
// to 7 the start equals pictureBase and the end is pictureBase + largestPicture, as in 3 + 8 = 11,
// so these tables must change together.
const int eventFirst[EVENTS] = {3, 12, 21, 31, 38, 47, 58, 67, 74};
const int eventLast[EVENTS] = {11, 20, 30, 37, 46, 57, 66, 73, 74};
const int wantedEndEntry[EVENTS] = {337, 360, 272, 249, 272, 233, 272, 245, 5};
const int wantedPagesWithText[EVENTS] = {88, 94, 69, 63, 71, 59, 69, 65, 1};
const int wantedPagesWithoutText[EVENTS] = {9, 9, 10, 7, 9, 11, 9, 7, 1};

void AddError(Report& report, const std::string& path, int line, const std::string& message) {
    report.errors.push_back(path + ":" + std::to_string(line) + ": error: " + message);
}

void AddWarning(Report& report, const std::string& path, int line, const std::string& message) {
    report.warnings.push_back(path + ":" + std::to_string(line) + ": warning: " + message);
}

bool ReadSourceLines(const std::string& path, std::vector<std::string>& lines, bool& missing,
                     Report& report) {
    lines.clear();
    std::ifstream in(path, std::ios::binary);
    missing = !in;
    if (!in) return false;
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    std::string line;
    std::istringstream split(text);
    bool ok = true;
    while (std::getline(split, line)) {
        // The file is opened in binary mode, so the CR of a CRLF ending is still there and has to
        // go.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::u32string decoded;
        if (!DecodeUtf8(line, decoded)) {
            AddError(report, path, int(lines.size()) + 1, "this line is not valid UTF-8");
            ok = false;
        }
        // Invalid lines are stored too, so that index + 1 stays the line number in the file.
        lines.push_back(line);
    }
    return ok;
}

// Strips ASCII spaces and tabs only; a full-width space counts as content and stays.
std::string TrimRight(const std::string& s) {
    size_t end = s.size();
    while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\t')) end--;
    return s.substr(0, end);
}

std::string TrimLeft(const std::string& s) {
    size_t start = 0;
    while (start < s.size() && (s[start] == ' ' || s[start] == '\t')) start++;
    return s.substr(start);
}

bool CheckShownText(const std::string& utf8, const char* what, int maxBytes,
                    const std::string& path, int line, Report& report, Text& out) {
    out.utf8 = utf8;
    out.cp932.clear();
    std::u32string chars;
    if (!DecodeUtf8(utf8, chars)) return false;   // already reported by ReadSourceLines
    for (char32_t c : chars) {
        if (c < 0x20 || c == 0x7F) {
            AddError(report, path, line,
                     std::string(what) + " holds a control character (a tab?): use spaces");
            return false;
        }
    }
    std::string error;
    if (!ToCp932(utf8, out.cp932, error)) {
        AddError(report, path, line, std::string(what) + ": " + error);
        return false;
    }
    if (int(out.cp932.size()) > maxBytes) {
        AddError(report, path, line,
                 std::string(what) + " is " + std::to_string(out.cp932.size()) +
                     " bytes in CP932, at most " + std::to_string(maxBytes) +
                     " fit (a full-width character takes 2)");
        return false;
    }
    return true;
}

bool ParseInteger(const std::string& s, int& value) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        i++;
    }
    // Nine digits at most: 999999999 fits a 32-bit int, so the sum below cannot overflow. An empty
    // string or a lone "-" is refused here, and value keeps its old content on failure.
    if (i == s.size() || s.size() - i > 9) return false;
    long v = 0;
    for (; i < s.size(); i++) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    value = int(negative ? -v : v);
    return true;
}
