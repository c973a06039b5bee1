// Aozora Bunko's files open with the title and author, then a notation block between two
// lines of hyphens (【テキスト中に現れる記号について】), and close with a footer that starts
// 底本：. Ruby is base《reading》, the base being the kanji just before 《 unless ｜ marks
// where it starts. Notes are ［＃…］ (※ before a note stands for a character the file could
// not hold; it stays, shown and not typed).
#include "typing/own_text_aozora.h"
#include <cstring>
#include "typing/own_text_chars.h"
#include "typing/own_text_encoding.h"

static int32_t LineIsRule(const char* line, int32_t bytes) {
    int32_t dashes = 0;
    for (int32_t k = 0; k < bytes; k++) {
        if (line[k] != '-') return 0;
        dashes++;
    }
    return dashes >= 10;
}

static int32_t StartsWith(const char* line, int32_t bytes, const char* word) {
    int32_t n = static_cast<int32_t>(std::strlen(word));
    return bytes >= n && std::memcmp(line, word, n) == 0;
}

// The same kind of character for a ruby base found without ｜.
static int32_t BaseKind(char32_t c) {
    if (IsKanji(c)) return 1;
    if (IsKatakana(c)) return 2;
    if (IsHiragana(c)) return 3;
    if (AsciiOf(c)) return 4;
    return 0;
}

// One line without its notation into source->text, its rubies into source->rubies.
static void ParseLine(const char* line, int32_t bytes, int32_t number, SourceText* source) {
    if (source->paragraphCount >= OWN_TEXT_MOST_LINES + 1) return;
    SourceParagraph* paragraph = &source->paragraphs[source->paragraphCount];
    paragraph->start = source->textBytes;
    paragraph->line = number;
    paragraph->firstRuby = source->rubyCount;
    char* out = source->text;
    int32_t& w = source->textBytes;
    const char* tab = static_cast<const char*>(std::memchr(line, '\t', bytes));
    int32_t textEnd = tab ? static_cast<int32_t>(tab - line) : bytes;
    int32_t baseStart = -1;           // where ｜ put the next ruby's base, in out
    for (int32_t at = 0; at < textEnd;) {
        int32_t n;
        char32_t c = DecodeUtf8(line, at, textEnd, &n);
        if (c == U'［' && at + n < textEnd && DecodeUtf8(line, at + n, textEnd, &n) == U'＃') {
            // A note runs to its closing ］; an unclosed one to the end of the line.
            int32_t depth = 0, k = at;
            while (k < textEnd) {
                int32_t m;
                char32_t d = DecodeUtf8(line, k, textEnd, &m);
                k += m;
                if (d == U'［') depth++;
                if (d == U'］' && --depth == 0) break;
            }
            at = k;
            continue;
        }
        if (c == U'｜') {
            baseStart = w;
            at += n;
            continue;
        }
        if (c == U'《') {
            const char* close = nullptr;
            for (int32_t k = at + n; k + 3 <= textEnd; k++)
                if (std::memcmp(line + k, "》", 3) == 0) { close = line + k; break; }
            if (close) {
                int32_t start = baseStart;
                if (start < 0) {
                    // Walk back over characters of the kind just before 《.
                    start = w;
                    int32_t kind = 0;
                    while (start > paragraph->start) {
                        int32_t prev = CharStartAtOrBefore(out, start - 1, paragraph->start);
                        int32_t m;
                        int32_t k = BaseKind(DecodeUtf8(out, prev, start, &m));
                        if (k == 0 || (kind != 0 && k != kind)) break;
                        kind = k;
                        start = prev;
                    }
                }
                int32_t readingStart = at + n;
                int32_t readingBytes = static_cast<int32_t>(close - line) - readingStart;
                if (start < w && source->rubyCount < source->rubyRoom) {
                    YomiRuby* ruby = &source->rubies[source->rubyCount++];
                    ruby->start = start - paragraph->start;
                    ruby->length = w - start;
                    ruby->reading = source->readings + source->readingBytes;
                    std::memcpy(source->readings + source->readingBytes, line + readingStart, readingBytes);
                    source->readingBytes += readingBytes;
                    ruby->readingBytes = readingBytes;
                }
                baseStart = -1;
                at = static_cast<int32_t>(close - line) + 3;
                continue;
            }
        }
        std::memcpy(out + w, line + at, n);
        w += n;
        at += n;
    }
    paragraph->bytes = w - paragraph->start;
    if (tab && paragraph->bytes > 0 && paragraph->firstRuby < source->rubyRoom) {
        // The TAB reading stands for the whole line: any ruby in it gives way.
        source->rubyCount = paragraph->firstRuby;
        YomiRuby* ruby = &source->rubies[source->rubyCount++];
        ruby->start = 0;
        ruby->length = paragraph->bytes;
        ruby->reading = source->readings + source->readingBytes;
        int32_t readingBytes = bytes - textEnd - 1;
        std::memcpy(source->readings + source->readingBytes, tab + 1, readingBytes);
        source->readingBytes += readingBytes;
        ruby->readingBytes = readingBytes;
    }
    paragraph->rubyCount = source->rubyCount - paragraph->firstRuby;
    if (paragraph->bytes > 0) source->paragraphCount++;
    else source->rubyCount = paragraph->firstRuby;
}

// The title: a paragraph's text, cut to fit on a character boundary.
static void CopyTitle(const SourceText* source, const SourceParagraph& p, char* title) {
    int32_t n = p.bytes < AOZORA_TITLE_BYTES ? p.bytes : CharStartAtOrBefore(source->text + p.start, AOZORA_TITLE_BYTES - 1, 0);
    std::memcpy(title, source->text + p.start, n);
    title[n] = 0;
}

void ParseSourceText(const char* decoded, int32_t bytes, SourceText* source) {
    source->textBytes = 0;
    source->readingBytes = 0;
    source->paragraphCount = 0;
    source->rubyCount = 0;
    source->title[0] = 0;
    source->aozora = 0;
    // The header: a rule line among the first lines with the notation heading under it, and
    // the next rule line closes it.
    int32_t bodyStart = 0, firstRule = -1, lineStart = 0;
    for (int32_t number = 1; lineStart < bytes && number <= 40; number++) {
        const char* end = static_cast<const char*>(std::memchr(decoded + lineStart, '\n', bytes - lineStart));
        int32_t lineEnd = end ? static_cast<int32_t>(end - decoded) : bytes;
        if (LineIsRule(decoded + lineStart, lineEnd - lineStart)) {
            if (firstRule < 0) {
                // Only the notation block's own heading makes the rule an Aozora header.
                if (!StartsWith(decoded + lineEnd + 1, bytes - lineEnd - 1, "【テキスト中に現れる記号について】")) break;
                firstRule = lineStart;
            } else {
                bodyStart = lineEnd + 1;
                source->aozora = 1;
                break;
            }
        }
        lineStart = lineEnd + 1;
    }
    int32_t number = 1;
    for (lineStart = 0; lineStart < bytes; number++) {
        const char* end = static_cast<const char*>(std::memchr(decoded + lineStart, '\n', bytes - lineStart));
        int32_t lineEnd = end ? static_cast<int32_t>(end - decoded) : bytes;
        const char* line = decoded + lineStart;
        int32_t lineBytes = lineEnd - lineStart;
        if (source->aozora && StartsWith(line, lineBytes, "底本：")) break;
        int32_t before = source->paragraphCount;
        int32_t header = lineStart < bodyStart;
        // Of the header, only the title line before the notation block is read, and only
        // for the title: its paragraph is taken back.
        if (!header || (!source->title[0] && lineStart < firstRule)) {
            int32_t mark = source->textBytes, rubies = source->rubyCount, readings = source->readingBytes;
            ParseLine(line, lineBytes, number, source);
            if (source->paragraphCount > before && !source->title[0])
                CopyTitle(source, source->paragraphs[before], source->title);
            if (header) {
                source->paragraphCount = before;
                source->textBytes = mark;
                source->rubyCount = rubies;
                source->readingBytes = readings;
            }
        }
        lineStart = lineEnd + 1;
    }
}
