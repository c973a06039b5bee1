// The play's own-text lines: each typed form turned once into what the matchers and the
// typing screen read, so a frame never converts text.
#include "typing/play_lines.h"
#include <cstring>
#include "platform/cp932.h"
#include "typing/own_text_chars.h"
#include "typing/romaji.h"

PlayLine playLines[PLAY_LINE_SLOTS];
int32_t playLineCount = 0;

void ClearPlayLines() { playLineCount = 0; }

int32_t TypedToLineKana(const char* typed, char* out, int32_t size) {
    int32_t end = static_cast<int32_t>(std::strlen(typed));
    int32_t at = 0;
    out[0] = 0;
    for (int32_t i = 0; i < end;) {
        int32_t n = 1;
        char32_t c = DecodeUtf8(typed, i, end, &n);
        i += n;
        char bytes[3] = {};
        int32_t length = 1;
        if (c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) bytes[0] = static_cast<char>(c);
        else length = Cp932Bytes(Cp932FromKana(c), bytes);
        // ー stands in the typed form as -, so a code for it here is not one the player types.
        if (length == 0 || c == U'ー' || at + length >= size) {
            out[0] = 0;
            return 0;
        }
        std::memcpy(out + at, bytes, length);
        at += length;
    }
    out[at] = 0;
    return at;
}

int32_t AddPlayLine(const OwnTextLine& line) {
    if (playLineCount >= PLAY_LINE_SLOTS) return -1;
    PlayLine& p = playLines[playLineCount];
    if (TypedToLineKana(line.typed, p.kana, sizeof p.kana) == 0) return -1;
    int32_t letters = WritePrintedReading(p.kana, p.reading, sizeof p.reading - 2);
    if (letters <= 0 || letters > static_cast<int32_t>(sizeof p.reading) - 2) return -1;
    // A reading ends at its first space, as the courses' do.
    p.reading[letters] = ' ';
    p.reading[letters + 1] = 0;
    size_t length = strnlen(line.shown, sizeof line.shown - 1);
    if (length > sizeof p.prompt - 1) length = sizeof p.prompt - 1;
    std::memcpy(p.prompt, line.shown, length);
    p.prompt[length] = 0;
    return playLineCount++;
}

const char* FindPlayLineKana(const char* reading) {
    for (int32_t i = 0; i < playLineCount; i++)
        if (playLines[i].reading == reading) return playLines[i].kana;
    return nullptr;
}

int32_t IsPlayLinePrompt(const char* prompt) {
    for (int32_t i = 0; i < playLineCount; i++)
        if (playLines[i].prompt == prompt) return 1;
    return 0;
}
