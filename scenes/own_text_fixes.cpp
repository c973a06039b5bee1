// Corrections of readings, and the romaji the player types them in.
#include "scenes/own_text_fixes.h"
#include <cstdio>
#include <cstring>
#include "platform/files.h"
#include "typing/own_text_chars.h"
#include "typing/romaji_table.h"

ReadingFixes readingFixes;

static char fileBytes[FIX_FILE_BYTES];

void FixFileName(const char* textName, char* out, int32_t capacity) {
    int32_t stem = static_cast<int32_t>(std::strlen(textName));
    const char* dot = std::strrchr(textName, '.');
    if (dot && dot != textName) stem = static_cast<int32_t>(dot - textName);
    std::snprintf(out, capacity, "%.*s.yomi", stem, textName);
}

static int32_t IsVowel(char c) { return c == 'A' || c == 'I' || c == 'U' || c == 'E' || c == 'O'; }

// The longest spelling of any row that the letters at `at` begin with; its row, or -1.
static int32_t LongestSpelling(const char* letters, int32_t at, int32_t end, int32_t* length) {
    int32_t best = -1;
    *length = 0;
    for (int32_t row = 0; row < spellingRowCount; row++) {
        for (int32_t s = 0; s < SPELLINGS_PER_ROW && spellingRows[row].spellings[s]; s++) {
            const char* spelling = spellingRows[row].spellings[s];
            int32_t n = static_cast<int32_t>(std::strlen(spelling));
            if (n > *length && at + n <= end && std::strncmp(letters + at, spelling, n) == 0) {
                best = row;
                *length = n;
            }
        }
    }
    return best;
}

int32_t RomajiToKana(const char* typed, char* out, int32_t capacity) {
    char letters[OWN_LINE_TYPED_BYTES];
    int32_t end = 0;
    for (; typed[end] && end < OWN_LINE_TYPED_BYTES - 1; end++) {
        char c = typed[end];
        letters[end] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    letters[end] = 0;
    out[0] = 0;
    int32_t at = 0;
    while (at < end) {
        char c = letters[at], next = at + 1 < end ? letters[at + 1] : 0;
        if ((c >= '0' && c <= '9') || c == '-') {
            char one[2] = {c, 0};
            AppendText(out, capacity, one);
            at++;
            continue;
        }
        int32_t length;
        int32_t row = LongestSpelling(letters, at, end, &length);
        if (row >= 0) {
            AppendUtf8(out, capacity, spellingRows[row].kana[0]);
            if (spellingRows[row].kana[1]) AppendUtf8(out, capacity, spellingRows[row].kana[1]);
            at += length;
            continue;
        }
        // ん as a lone N before anything that cannot follow it in a spelling of its own,
        // and っ as the first of a doubled consonant, as every input method takes them.
        if (c == 'N' && next && !IsVowel(next) && next != 'Y' && next != 'N') {
            AppendUtf8(out, capacity, U'ん');
            at++;
            continue;
        }
        if (c == 'N' && !next) {
            AppendUtf8(out, capacity, U'ん');
            at++;
            continue;
        }
        if (c == next && c >= 'B' && c <= 'Z' && !IsVowel(c) && c != 'N') {
            AppendUtf8(out, capacity, U'っ');
            at++;
            continue;
        }
        break;
    }
    if (at >= end) return 1;
    // What is left is shown as typed; it is a whole reading only once it is gone.
    char rest[OWN_LINE_TYPED_BYTES];
    int32_t k = 0;
    for (int32_t i = at; i < end; i++) rest[k++] = letters[i] >= 'A' && letters[i] <= 'Z' ? static_cast<char>(letters[i] - 'A' + 'a') : letters[i];
    rest[k] = 0;
    AppendText(out, capacity, rest);
    return 0;
}

// A reading the play can take: only typed characters, and room on the reading row.
static int32_t Playable(const char* typed) {
    int32_t end = static_cast<int32_t>(std::strlen(typed));
    if (end == 0 || end >= OWN_LINE_TYPED_BYTES) return 0;
    for (int32_t at = 0; at < end;) {
        int32_t n;
        char32_t c = DecodeUtf8(typed, at, end, &n);
        char form[12];
        // - is typed as itself, the form TypedForm gives ー.
        int32_t bytes = c == U'-' ? (form[0] = '-', 1) : TypedForm(c, form);
        if (bytes != n || std::memcmp(form, typed + at, n) != 0) return 0;
        at += n;
    }
    return ReadingRowLetters(typed) <= OWN_LINE_LETTERS && ReadingRowStrokes(typed) <= OWN_LINE_STROKES;
}

static int32_t LayFix(const ReadingFix& fix) {
    int32_t changed = 0;
    for (int32_t k = 0; k < ownText.lineCount; k++) {
        OwnTextLine& line = ownText.lines[k];
        if (std::strcmp(line.shown, fix.shown) != 0) continue;
        if (std::strcmp(line.typed, fix.typed) != 0) changed++;
        std::snprintf(line.typed, sizeof line.typed, "%s", fix.typed);
        if (line.guessed) ownText.guessedLines--;
        line.guessed = 0;
    }
    return changed;
}

static int32_t AddFix(const char* shown, const char* typed) {
    int32_t slot = 0;
    while (slot < readingFixes.count && std::strcmp(readingFixes.fixes[slot].shown, shown) != 0) slot++;
    if (slot == READING_FIXES) return -1;
    if (slot == readingFixes.count) readingFixes.count++;
    ReadingFix& fix = readingFixes.fixes[slot];
    std::snprintf(fix.shown, sizeof fix.shown, "%s", shown);
    std::snprintf(fix.typed, sizeof fix.typed, "%s", typed);
    return slot;
}

int32_t TakeReadingFixes(const char* bytes, int64_t size) {
    readingFixes.count = 0;
    int32_t changed = 0;
    int64_t at = 0;
    while (at < size) {
        int64_t stop = at;
        while (stop < size && bytes[stop] != '\n') stop++;
        int64_t tab = at;
        while (tab < stop && bytes[tab] != '\t') tab++;
        int64_t shownBytes = tab - at, typedBytes = stop - tab - 1;
        if (tab < stop && shownBytes > 0 && shownBytes < OWN_LINE_SHOWN_BYTES && typedBytes > 0 &&
            typedBytes < OWN_LINE_TYPED_BYTES) {
            char shown[OWN_LINE_SHOWN_BYTES], typed[OWN_LINE_TYPED_BYTES];
            std::memcpy(shown, bytes + at, shownBytes);
            shown[shownBytes] = 0;
            std::memcpy(typed, bytes + tab + 1, typedBytes);
            typed[typedBytes] = 0;
            if (std::strlen(shown) == static_cast<size_t>(shownBytes) && Playable(typed)) {
                int32_t slot = AddFix(shown, typed);
                if (slot >= 0) changed += LayFix(readingFixes.fixes[slot]);
            }
        }
        at = stop + 1;
    }
    return changed;
}

static void QueueFixFile(const char* textName) {
    int32_t length = 0;
    for (int32_t k = 0; k < readingFixes.count; k++) {
        const ReadingFix& fix = readingFixes.fixes[k];
        int32_t n = std::snprintf(fileBytes + length, sizeof fileBytes - length, "%s\t%s\n", fix.shown, fix.typed);
        if (n < 0 || length + n >= static_cast<int32_t>(sizeof fileBytes)) break;
        length += n;
    }
    char name[300];
    FixFileName(textName, name, sizeof name);
    char path[320];
    std::snprintf(path, sizeof path, "Texts/%s", name);
    QueueSaveFile(path, fileBytes, length);
}

int32_t FixReading(int32_t k, const char* typed, const char* textName) {
    if (k < 0 || k >= ownText.lineCount || !Playable(typed)) return 0;
    // A tab or line break would split the file's line; the text's lines hold neither.
    if (std::strpbrk(ownText.lines[k].shown, "\t\n")) return 0;
    int32_t slot = AddFix(ownText.lines[k].shown, typed);
    if (slot < 0) return 0;
    LayFix(readingFixes.fixes[slot]);
    QueueFixFile(textName);
    return 1;
}
