// Script files, data/scripts/eventN.txt: text lines, one per entry, and "@" marker lines
// that close a page and carry its sound cue. A marker becomes two entries (the marker and
// its cue), "@END" one; the game's script holds 1000 entries.
#include "tools/texts/content.h"

namespace {

// Turns a script file into a flat list of entries and checks that list against the page rules.
// ReadScript parses and reports the errors that fail a build; CheckScriptContent then walks the
// entries, closing a page at each marker other than @A, and only warns; DescribeScript puts the
// counts beside the wanted ones. The event number given to the last two indexes the per-event
// tables, so it must be from 0 to EVENTS - 1.
const char* const pageMarkers[] = {"SC", "C", "CG", "CGR", "BK", "A"};

bool IsPageMarker(const std::string& name) {
    for (const char* m : pageMarkers) {
        if (name == m) return true;
    }
    return false;
}

bool IsUsualCue(int cue) {
    return cue == -1 || cue == 0 || (cue >= 2 && cue <= 9);
}

}  // namespace

void ReadScript(const std::string& path, ScriptFile& script, Report& report) {
    script.path = path;
    script.entries.clear();
    std::vector<std::string> lines;
    // Invalid UTF-8 also returns false, but then reading goes on so that the other lines are
    // checked too. Only a missing file ends it here, with no entries and no error.
    if (!ReadSourceLines(path, lines, script.missing, report) && script.missing) return;

    bool ended = false;
    bool full = false;
    for (size_t i = 0; i < lines.size(); i++) {
        int number = int(i) + 1;
        std::string line = TrimRight(lines[i]);
        if (line.empty() || line[0] == '#') continue;
        if (ended) {
            AddError(report, path, number, "nothing may follow @END");
            break;
        }
        ScriptEntry entry;
        entry.sourceLine = number;
        if (line[0] == '@') {
            std::string body = line.substr(1);
            size_t space = body.find(' ');
            // Without a space, find gives npos and substr takes the whole body: "@END" gives the
            // name END, while "@CG 5" gives CG and the cue 5. A tab does not separate the two; it
            // would become part of the name.
            std::string name = body.substr(0, space);
            std::string cue = space == std::string::npos ? "" : TrimLeft(body.substr(space));
            if (name == "END") {
                if (!cue.empty()) AddError(report, path, number, "@END takes no cue");
                entry.kind = ENTRY_END;
                ended = true;
            } else if (!IsPageMarker(name)) {
                AddError(report, path, number,
                         "unknown marker @" + name + " (known: @SC @C @CG @CGR @BK @A @END)");
                // A refused marker adds no entry, so the entries after it sit lower than they will
                // once the line is corrected.
                continue;
            } else if (!ParseInteger(cue, entry.cue)) {
                AddError(report, path, number,
                         "@" + name + " wants its cue, a whole number such as -1 or 5, after a "
                         "space");
                continue;
            } else {
                entry.kind = ENTRY_MARKER;
                entry.marker = name;
                // A cue that parsed holds only digits and perhaps a minus, which are the same
                // bytes in both encodings, so no conversion is needed.
                entry.text.utf8 = entry.text.cp932 = cue;
            }
        } else {
            entry.kind = ENTRY_TEXT;
            // The result can be ignored: a failure is already in the report, and storing the line
            // anyway keeps the page's line count right for the later checks.
            CheckShownText(line, "the line", MAX_ROW_BYTES, path, number, report, entry.text);
        }
        int size = entry.kind == ENTRY_MARKER ? 2 : 1;
        // With 1000 slots and 999 entries stored, a text line still fits but a marker would need
        // 1001. Only the first overflow is reported; entries are still added, so the rest of the
        // file gets checked.
        if (int(script.entries.size()) + size > SCRIPT_SLOTS && !full) {
            AddError(report, path, number,
                     "the script is full here: it holds " + std::to_string(SCRIPT_SLOTS) +
                         " entries with @END (a marker line takes two)");
            full = true;
        }
        script.entries.push_back(entry);
        if (entry.kind == ENTRY_MARKER) {
            // The cue entry is a copy of its marker and follows it directly, so the later checks
            // can read the cue from the marker and skip this entry.
            ScriptEntry cue = entry;
            cue.kind = ENTRY_CUE;
            script.entries.push_back(cue);
        }
    }
    if (!ended) {
        AddError(report, path, int(lines.size()), "the script has no @END line");
    }
}

namespace {

struct ScriptCounts {
    int endEntry = -1;
    int withText = 0, withoutText = 0, cg = 0, cgr = 0, bk = 0;
};

ScriptCounts CountScript(const ScriptFile& script) {
    ScriptCounts counts;
    for (size_t i = 0; i < script.entries.size(); i++) {
        const ScriptEntry& e = script.entries[i];
        if (e.kind == ENTRY_END && counts.endEntry < 0) counts.endEntry = int(i);
        if (e.kind != ENTRY_MARKER) continue;
        // SC, CG and CGR count in both modes, C and BK only with text, A only without. A script
        // with @SC, @C and @A thus has two pages in each.
        if (e.marker != "A") counts.withText++;
        if (e.marker == "SC" || e.marker == "CG" || e.marker == "CGR" || e.marker == "A") {
            counts.withoutText++;
        }
        counts.cg += e.marker == "CG";
        counts.cgr += e.marker == "CGR";
        counts.bk += e.marker == "BK";
    }
    return counts;
}

}  // namespace

void CheckScriptContent(const ScriptFile& script, int event, Report& report) {
    const std::string& path = script.path;
    int lines = 0, firstLine = -1;
    int picture = eventFirst[event];
    int pages = 0;
    const ScriptEntry* lastMarker = nullptr;
    for (size_t i = 0; i < script.entries.size(); i++) {
        const ScriptEntry& e = script.entries[i];
        if (e.kind == ENTRY_TEXT) {
            if (lines == 0) firstLine = int(i);
            lines++;
            continue;
        }
        if (e.kind != ENTRY_MARKER) continue;
        if (e.marker == "A") {
            // With text, "A" and its cue are read as two more lines of the page.
            if (lines == 0) firstLine = int(i);
            lines += 2;
            lastMarker = &e;
            continue;
        }
        if (pages == 0 && e.marker != "SC") {
            AddWarning(report, path, e.sourceLine, "the first marker of a script is @SC");
        }
        if (e.marker == "SC" && e.cue != -1) {
            AddWarning(report, path, e.sourceLine, "the cue after @SC is -1");
        }
        if (!IsUsualCue(e.cue)) {
            AddWarning(report, path, e.sourceLine,
                       "cue " + std::to_string(e.cue) + " plays nothing (cues are -1, 0, 2-9)");
        }
        // Event 0 starts at picture 3 and may reach 11: eight CG markers fit, a ninth gives 12,
        // and a CGR before any CG gives 2. The test runs for markers of other kinds too, so the
        // warning repeats until the picture is back in range.
        picture += (e.marker == "CG") - (e.marker == "CGR");
        if (picture < eventFirst[event] || picture > eventLast[event]) {
            AddWarning(report, path, e.sourceLine,
                       "this marker reaches picture " + std::to_string(picture) +
                           ", outside this event's " + std::to_string(eventFirst[event]) + "-" +
                           std::to_string(eventLast[event]));
        }
        {
            if (lines > 3) {
                AddWarning(report, path, e.sourceLine,
                           "this page has " + std::to_string(lines) + " lines; a page shows 1-3");
            } else if (lines == 0) {
                AddWarning(report, path, e.sourceLine, "this page has no text line");
            }
            if (pages == 0 && event < 8) {
                // firstLine is used only when lines is 1, and then it is a text entry, because @A
                // adds two lines at once. The size test below must come before front and back,
                // which need a non-empty string.
                const std::string& title = lines == 1 ? script.entries[firstLine].text.utf8 : "";
                if (lines != 1 || title.size() < 2 || title.front() != '[' || title.back() != ']') {
                    AddWarning(report, path, e.sourceLine,
                               "the first page is one line, the event's title in [ ]");
                }
            }
            if (event == 8 && lines != 3) {
                AddWarning(report, path, e.sourceLine, "the ending's page holds three lines");
            }
            pages++;
        }
        lines = 0;
        lastMarker = &e;
    }
    // @A counts here as well: it closes no page but does set lastMarker.
    if (lastMarker && lastMarker->cue != -1) {
        AddWarning(report, path, lastMarker->sourceLine, "the cue of the last marker is -1");
    }
    if (lines > 0) {
        AddWarning(report, path, script.entries[firstLine].sourceLine,
                   "lines after the last marker belong to no page and are never shown");
    }
}

std::string DescribeScript(const ScriptFile& script, int event) {
    // Without this return, a missing file would be described as having its END at entry -1.
    if (script.missing) return script.path + ": missing (the game gets an empty script)";
    ScriptCounts c = CountScript(script);
    std::string text = script.path + ": END at entry " + std::to_string(c.endEntry) +
                       " (wanted " + std::to_string(wantedEndEntry[event]) + "), pages with text " +
                       std::to_string(c.withText) + " (wanted " +
                       std::to_string(wantedPagesWithText[event]) + "), without text " +
                       std::to_string(c.withoutText) + " (wanted " +
                       std::to_string(wantedPagesWithoutText[event]) + "), " +
                       std::to_string(c.cg) + " CG, " + std::to_string(c.bk) + " BK";
    if (c.cgr) text += ", " + std::to_string(c.cgr) + " CGR";
    return text;
}
