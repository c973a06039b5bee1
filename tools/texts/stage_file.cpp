// data/stages.txt: per stage the heroine label of the stage button and the three info rows
// under the stage menu.
#include "tools/texts/content.h"

namespace {

// A label starts 24 pixels into its 400-pixel button, and the stage's clear time is drawn
// from 320 pixels in, its hundreds digit at 352; at 12 pixels a byte, 26 bytes end at 336.
enum { MAX_LABEL_BYTES = 26 };

// Cuts a name row at its opening bracket, so a row "X（Y）" gives "X". The full-width bracket is
// looked for first and the ASCII one only when there is none. With neither, open stays npos and
// substr returns the whole row.
std::string NameOnly(const std::string& nameRow) {
    size_t open = nameRow.find("（");
    if (open == std::string::npos) open = nameRow.find('(');
    return TrimRight(nameRow.substr(0, open));
}

// Steps through CP932 text, where a full-width space is the byte pair 0x81 0x40 and has to be
// skipped as a pair. An empty string passes, so a label that ends right at the name is accepted.
bool AllSpaces(const std::string& cp932) {
    for (size_t i = 0; i < cp932.size(); i++) {
        bool wide = (unsigned char)cp932[i] == 0x81 && i + 1 < cp932.size() &&
                    (unsigned char)cp932[i + 1] == 0x40;
        if (wide) {
            i++;
        } else if (cp932[i] != ' ') {
            return false;
        }
    }
    return true;
}

}  // namespace

void ReadStages(const std::string& path, StageText (&stages)[STAGES], Report& report) {
    std::vector<std::string> lines;
    bool missing;
    // Returning here keeps a missing file to one error; the check after the loop would otherwise
    // add another for each block.
    if (!ReadSourceLines(path, lines, missing, report) && missing) {
        AddError(report, path, 0, "the stage file is missing");
        return;
    }
    StageText* stage = nullptr;
    for (size_t i = 0; i < lines.size(); i++) {
        int number = int(i) + 1;
        std::string line = TrimRight(lines[i]);
        if (line.empty() || line[0] == '#') continue;
        int n;
        // Passing both bracket tests means the line has at least two characters, so size() - 2
        // cannot wrap below zero.
        if (line.front() == '[' && line.back() == ']' &&
            ParseInteger(line.substr(1, line.size() - 2), n)) {
            // present also serves as the duplicate test, so the caller must pass stages with it
            // unset.
            if (n < 0 || n >= STAGES || stages[n].present) {
                AddError(report, path, number, "stage blocks are [0] to [7], each once");
                // With no current block, the rows under a refused header are reported instead of
                // landing in the block before it.
                stage = nullptr;
                continue;
            }
            stage = &stages[n];
            stage->present = true;
            stage->sourceLine = number;
            continue;
        }
        // Only the first colon splits the row, so a value may hold more of them. A line without
        // one gets an empty key, matches no field and is reported below.
        size_t colon = line.find(':');
        std::string key = colon == std::string::npos ? "" : line.substr(0, colon);
        std::string value = colon == std::string::npos ? "" : TrimLeft(line.substr(colon + 1));
        Text* field = nullptr;
        int maxBytes = MAX_ROW_BYTES;
        if (stage && key == "label") {
            field = &stage->label;
            maxBytes = MAX_LABEL_BYTES;
        } else if (stage && key == "name") {
            field = &stage->name;
        } else if (stage && key == "profile") {
            field = &stage->profile;
        } else if (stage && key == "situation") {
            field = &stage->situation;
        }
        if (!field) {
            AddError(report, path, number,
                     "expected [N] or, inside a block, label:, name:, profile: or situation:");
            continue;
        }
        // Text already in the field marks the key as used, so the first row stands and a repeat is
        // only reported.
        if (!field->utf8.empty()) {
            AddError(report, path, number, key + ": appears twice in this block");
            continue;
        }
        if (value.empty()) {
            AddError(report, path, number, key + ": is empty");
            continue;
        }
        CheckShownText(value, key.c_str(), maxBytes, path, number, report, *field);
    }

    // The labels line up: the same length, the names starting in the same column.
    int nameColumn = -1;
    size_t labelBytes = 0;
    for (int s = 0; s < STAGES; s++) {
        StageText& t = stages[s];
        if (!t.present) {
            AddError(report, path, 0, "block [" + std::to_string(s) + "] is missing");
            continue;
        }
        if (t.label.cp932.empty() || t.name.cp932.empty() || t.profile.cp932.empty() ||
            t.situation.cp932.empty()) {
            AddError(report, path, t.sourceLine,
                     "each block has label:, name:, profile: and situation:");
            continue;
        }
        Text name;
        Report ignored;
        // The label is compared in CP932 bytes, so the bare name needs the same conversion as the
        // label. Its messages go to a throwaway report because the full name row was already
        // checked when it was read.
        CheckShownText(NameOnly(t.name.utf8), "name", MAX_ROW_BYTES, path, 0, ignored, name);
        size_t at = t.label.cp932.rfind(name.cp932);
        // rfind takes the last occurrence, so the epithet may contain the name too. An empty name
        // would match at the label's end and has to be refused separately; at == 0 means no
        // epithet stands before the name.
        if (name.cp932.empty() || at == std::string::npos || at == 0 ||
            !AllSpaces(t.label.cp932.substr(at + name.cp932.size()))) {
            AddError(report, path, t.sourceLine,
                     "the label is an epithet, spaces, then the name written in name:");
            continue;
        }
        // The first label that passes the checks above sets the column and length for the rest. If
        // it has 26 bytes with the name at byte 16, a later one with the name at byte 14 is an
        // error even at 26 bytes.
        if (nameColumn < 0) {
            nameColumn = int(at);
            labelBytes = t.label.cp932.size();
        } else if (int(at) != nameColumn || t.label.cp932.size() != labelBytes) {
            AddError(report, path, t.sourceLine,
                     "the labels line up: each " + std::to_string(labelBytes) +
                         " bytes with the name from byte " + std::to_string(nameColumn));
        }
    }
}
