// Paragraphs split at 。！？ (with the closing brackets after them) into sentences; a
// sentence whose prompt or reading row (in romaji or in kana strokes) would not fit is cut
// after its last 、 that keeps the line within all three, else at the last word boundary
// that does.
#include "typing/own_text_lines.h"
#include <cstdlib>
#include <cstring>
#include "typing/own_text_aozora.h"
#include "typing/own_text_chars.h"
#include "typing/own_text_mecab.h"
#include "typing/own_text_reading.h"

OwnText ownText;
std::atomic<int32_t> ownTextProgress;

static YomiSentence* sentence;
static int32_t ownTextRoom = OWN_TEXT_LINES;   // lines ownText.lines has room for

static int32_t WordPixels(const char* text, const YomiWord& word) {
    int32_t pixels = 0;
    for (int32_t at = word.start; at < word.start + word.length;) {
        int32_t n;
        pixels += CharWidth(DecodeUtf8(text, at, word.start + word.length, &n));
        at += n;
    }
    return pixels;
}

static int32_t IsBlank(char32_t c) { return c == U' ' || c == U'　' || c == U'\t'; }

// Words [first, end) as one line; blanks at either end are not shown.
static void EmitLine(const char* text, const YomiSentence* s, int32_t first, int32_t end, int32_t sourceLine) {
    if (first >= end || ownText.lineCount >= ownTextRoom) return;
    OwnTextLine* line = &ownText.lines[ownText.lineCount];
    line->shown[0] = 0;
    line->typed[0] = 0;
    line->guessed = 0;
    line->sourceLine = sourceLine;
    int32_t start = s->words[first].start, stop = s->words[end - 1].start + s->words[end - 1].length;
    for (int32_t n; start < stop && IsBlank(DecodeUtf8(text, start, stop, &n));) start += n;
    for (int32_t k = first; k < end; k++) {
        AppendText(line->typed, OWN_LINE_TYPED_BYTES, s->words[k].typed);
        line->guessed |= s->words[k].guessed;
    }
    // Trailing blanks: step back over whole characters while the last one is blank.
    while (stop > start) {
        int32_t prev = CharStartAtOrBefore(text, stop - 1, start);
        int32_t n;
        if (!IsBlank(DecodeUtf8(text, prev, stop, &n))) break;
        stop = prev;
    }
    int32_t bytes = stop - start;
    if (bytes >= OWN_LINE_SHOWN_BYTES) bytes = CharStartAtOrBefore(text + start, OWN_LINE_SHOWN_BYTES - 1, 0);
    if (line->typed[0] == 0 || bytes <= 0) return;      // nothing to type: dropped
    std::memcpy(line->shown, text + start, bytes);
    line->shown[bytes] = 0;
    ownText.guessedLines += line->guessed;
    ownText.lineCount++;
}

void SplitSentence(const char* text, const YomiSentence* s, int32_t sourceLine) {
    int32_t first = 0;
    while (first < s->count) {
        // The letters are summed word by word: a っ that ends a word is counted as typed on
        // its own (LTU), one letter more than it takes, which only errs toward a shorter line.
        int32_t pixels = 0, letters = 0, strokes = 0, bytes = 0, end = first, lastPause = -1, lastComma = -1;
        while (end < s->count) {
            const YomiWord& word = s->words[end];
            int32_t wordPixels = WordPixels(text, word);
            int32_t wordLetters = ReadingRowLetters(word.typed);
            int32_t wordStrokes = ReadingRowStrokes(word.typed);
            int32_t wordBytes = static_cast<int32_t>(std::strlen(word.typed));
            int32_t fits = pixels + wordPixels <= OWN_LINE_PIXELS && letters + wordLetters <= OWN_LINE_LETTERS &&
                           strokes + wordStrokes <= OWN_LINE_STROKES && bytes + wordBytes < OWN_LINE_TYPED_BYTES;
            // A word too long for a line of its own still makes one line.
            if (!fits && end > first) break;
            pixels += wordPixels;
            letters += wordLetters;
            strokes += wordStrokes;
            bytes += wordBytes;
            if (word.pause) lastPause = end;
            if (word.pause == PAUSE_COMMA) lastComma = end;
            end++;
        }
        // After the last 、 if there is one, else after the last other pause.
        int32_t cut = lastComma >= first ? lastComma : lastPause;
        if (end < s->count && cut >= first && cut + 1 < end) end = cut + 1;
        EmitLine(text, s, first, end, sourceLine);
        first = end;
    }
}

static int32_t IsCloser(char32_t c) {
    return c == U'」' || c == U'』' || c == U'）' || c == U')' || c == U'】' || c == U'〉' || c == U'》' ||
           c == U'”' || c == U'’' || IsSentenceEnd(c);
}

// A sentence longer than this (a text without 。) is read in parts, so that its words
// always fit a YomiSentence: every byte may make a word and a blank another.
enum { SENTENCE_MOST_BYTES = YOMI_WORDS / 2 };

// Where to end a part of a long sentence that starts at `at`: after its last pause or blank
// within the limit, else at a character boundary; never inside a ruby's base.
static int32_t CutLongSentence(const SourceText* source, const SourceParagraph& p, int32_t at) {
    const char* text = source->text + p.start;
    int32_t cut = at, lastPause = -1;
    while (cut < p.bytes) {
        int32_t n;
        char32_t c = DecodeUtf8(text, cut, p.bytes, &n);
        if (cut + n - at > SENTENCE_MOST_BYTES) break;
        cut += n;
        if (c == U'、' || c == U'，' || c == U',' || IsBlank(c)) lastPause = cut;
    }
    if (lastPause > at) cut = lastPause;
    for (int32_t r = p.firstRuby; r < p.firstRuby + p.rubyCount; r++) {
        const YomiRuby& ruby = source->rubies[r];
        if (ruby.start < cut && cut < ruby.start + ruby.length) cut = ruby.start > at ? ruby.start : ruby.start + ruby.length;
    }
    return cut;
}

// One paragraph, sentence by sentence.
static void ReadParagraph(const SourceText* source, const SourceParagraph& p) {
    const char* text = source->text + p.start;
    int32_t at = 0;
    int32_t ruby = p.firstRuby, rubyEnd = p.firstRuby + p.rubyCount;
    while (at < p.bytes) {
        int32_t end = at;
        // A reading that covers the whole line is never cut.
        if (p.rubyCount == 1 && source->rubies[p.firstRuby].length == p.bytes) {
            end = p.bytes;
        } else {
            while (end < p.bytes) {
                int32_t n;
                char32_t c = DecodeUtf8(text, end, p.bytes, &n);
                end += n;
                if (!IsSentenceEnd(c)) continue;
                while (end < p.bytes && IsCloser(DecodeUtf8(text, end, p.bytes, &n))) end += n;
                break;
            }
        }
        if (end - at > SENTENCE_MOST_BYTES) end = CutLongSentence(source, p, at);
        // The rubies inside this sentence, counted from its start.
        YomiRuby local[YOMI_RUBIES];
        int32_t count = 0;
        while (ruby < rubyEnd && source->rubies[ruby].start < at) ruby++;
        for (int32_t r = ruby; r < rubyEnd && source->rubies[r].start + source->rubies[r].length <= end; r++) {
            if (count == YOMI_RUBIES) break;
            local[count] = source->rubies[r];
            local[count++].start -= at;
        }
        ReadSentence(text + at, end - at, local, count, sentence);
        SplitSentence(text + at, sentence, p.line);
        at = end;
    }
}

void FreeOwnText() {
    std::free(ownText.lines);
    ownText.lines = nullptr;
    ownText.lineCount = 0;
}

int32_t ReadOwnText(const unsigned char* bytes, int64_t size) {
    FreeOwnText();
    ownText = OwnText{};
    ownTextProgress.store(0);
    // Everything is sized from the file: a short text costs little memory, even under a
    // sanitizer. A ruby takes at least 《》 (six bytes); a line types at least one byte.
    int64_t room = 3 * (size > 0 ? size : 0) + 8;
    char* decoded = static_cast<char*>(std::malloc(room));
    SourceText source{};
    source.text = static_cast<char*>(std::malloc(room));
    source.readings = static_cast<char*>(std::malloc(room));
    source.paragraphs = static_cast<SourceParagraph*>(std::malloc(sizeof(SourceParagraph) * (OWN_TEXT_MOST_LINES + 1)));
    source.rubyRoom = static_cast<int32_t>(room / 6 + 1 < int64_t{AOZORA_MOST_RUBIES} ? room / 6 + 1 : int64_t{AOZORA_MOST_RUBIES});
    source.rubies = static_cast<YomiRuby*>(std::malloc(sizeof(YomiRuby) * source.rubyRoom));
    sentence = static_cast<YomiSentence*>(std::malloc(sizeof(YomiSentence)));
    ownTextRoom = static_cast<int32_t>(room < int64_t{OWN_TEXT_LINES} ? room : int64_t{OWN_TEXT_LINES});
    ownText.lines = static_cast<OwnTextLine*>(std::malloc(sizeof(OwnTextLine) * ownTextRoom));
    int32_t error = TEXT_OK;
    int64_t decodedBytes = 0;
    // A caller that holds the dictionary open (the fuzz target, a batch of texts) keeps it.
    int32_t wasOpen = ReadingDictionaryOpen();
    if (!decoded || !source.text || !source.readings || !source.paragraphs || !source.rubies || !sentence || !ownText.lines)
        error = TEXT_FILE_UNREADABLE;
    if (!error) error = DecodeTextBytes(bytes, size, decoded, &decodedBytes, &ownText.encoding, &ownText.problem);
    if (!error) {
        ParseSourceText(decoded, static_cast<int32_t>(decodedBytes), &source);
        std::memcpy(ownText.title, source.title, sizeof ownText.title);
        if (!BeginReading()) error = TEXT_NO_DICTIONARY;
    }
    if (!error) {
        for (int32_t k = 0; k < source.paragraphCount; k++) {
            ReadParagraph(&source, source.paragraphs[k]);
            ownTextProgress.store(static_cast<int32_t>(1000LL * (k + 1) / source.paragraphCount));
        }
        if (!wasOpen) EndReading();
        if (ownText.lineCount == 0) error = TEXT_EMPTY;
    }
    std::free(decoded);
    std::free(source.text);
    std::free(source.readings);
    std::free(source.paragraphs);
    std::free(source.rubies);
    std::free(sentence);
    sentence = nullptr;
    if (error) {
        FreeOwnText();
        ownText.problem.error = error;
    }
    ownTextProgress.store(1000);
    return error;
}
