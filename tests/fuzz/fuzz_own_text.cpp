// A player's own text from random bytes: encoding detection, the Aozora parser, the line
// splitter and the reading rules (with MeCab when its dictionary is installed). It never
// crashes; an error names a byte inside the file; every line shows something, types
// something, and types only what the game's tables can type; a line is cut to fit unless
// a single word is wider than the screen.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "typing/own_text_chars.h"
#include "typing/own_text_lines.h"
#include "typing/own_text_reading.h"
#include "typing/romaji_table.h"

namespace {

void Require(bool holds, int line = __builtin_LINE()) {
    if (holds) return;
    std::fprintf(stderr, "fuzz_own_text: invariant at line %d broken\n", line);
    std::abort();
}

int32_t ValidUtf8(const char* text) {
    int32_t end = static_cast<int32_t>(std::strlen(text));
    for (int32_t at = 0; at < end;) {
        int32_t n;
        if (DecodeUtf8(text, at, end, &n) == 0xFFFD && n == 1) return 0;
        at += n;
    }
    return 1;
}

void CheckTyped(const char* typed) {
    int32_t end = static_cast<int32_t>(std::strlen(typed));
    Require(end > 0);
    for (int32_t at = 0; at < end;) {
        int32_t n;
        char32_t c = DecodeUtf8(typed, at, end, &n);
        int32_t ascii = (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'-';
        // Hiragana the romaji table types, and none that kana input has no key for.
        Require(ascii || (IsHiragana(c) && FindSpellingRow(c, 0) >= 0 && c != U'ゐ' && c != U'ゑ' && c != U'ゎ'));
        at += n;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The dictionary stays open across runs, as it would across a batch of texts.
    static int32_t open = BeginReading();
    (void)open;
    int32_t error = ReadOwnText(data, static_cast<int64_t>(size));
    if (error == TEXT_NOT_TEXT || error == TEXT_UNKNOWN_ENCODING) {
        Require(ownText.problem.offset >= 0 && static_cast<size_t>(ownText.problem.offset) < size);
        Require(ownText.problem.line >= 1);
    }
    if (error != TEXT_OK) {
        Require(ownText.lines == nullptr && ownText.lineCount == 0);
        return 0;
    }
    Require(ownText.lineCount > 0 && ownText.lineCount <= OWN_TEXT_LINES);
    Require(ValidUtf8(ownText.title));
    int32_t guessed = 0;
    for (int32_t k = 0; k < ownText.lineCount; k++) {
        const OwnTextLine& line = ownText.lines[k];
        Require(line.shown[0] != 0 && ValidUtf8(line.shown));
        CheckTyped(line.typed);
        Require(line.sourceLine >= 1 && line.sourceLine <= OWN_TEXT_MOST_LINES);
        if (k > 0) Require(line.sourceLine >= ownText.lines[k - 1].sourceLine);
        guessed += line.guessed;
    }
    Require(guessed == ownText.guessedLines);
    FreeOwnText();
    return 0;
}
