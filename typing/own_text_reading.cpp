// From a sentence to words with typed readings. A sentence is cut into pieces MeCab reads one
// at a time: the text between rubies, and within that at most YOMI_PIECE_BYTES, cut after a
// 、 or a sentence end when there is one.
#include "typing/own_text_reading.h"
#include <cstdlib>
#include <cstring>
#include "typing/own_text_chars.h"
#include "typing/own_text_mecab.h"
#include "typing/own_text_rules.h"

// The segmentations of the piece being read, and one more for looking up a single character.
static YomiPath* readingPaths;

int32_t BeginReading() {
    if (!readingPaths) readingPaths = static_cast<YomiPath*>(std::calloc(YOMI_PATHS + 1, sizeof(YomiPath)));
    if (!readingPaths) return 0;
    if (!OpenReadingDictionary()) {
        EndReading();
        return 0;
    }
    return 1;
}

void EndReading() {
    CloseReadingDictionary();
    std::free(readingPaths);
    readingPaths = nullptr;
}

// The typed form of one character at text[at] into out; a voicing mark after a kana joins
// it. Returns the bytes of text used.
static int32_t AppendTypedChar(const char* text, int32_t at, int32_t end, char* out, int32_t capacity) {
    int32_t n, m;
    char32_t c = DecodeUtf8(text, at, end, &n);
    if (at + n < end) {
        if (char32_t joined = WithVoicingMark(c, DecodeUtf8(text, at + n, end, &m))) {
            c = joined;
            n += m;
        }
    }
    char form[12];
    form[TypedForm(c, form)] = 0;
    AppendText(out, capacity, form);
    return n;
}

static void TypedOf(const char* text, int32_t bytes, char* out, int32_t capacity) {
    out[0] = 0;
    for (int32_t at = 0; at < bytes;) at += AppendTypedChar(text, at, bytes, out, capacity);
}

static int32_t IsPause(char32_t c) {
    // Closers only: a line cut after 「 would end on it.
    return c == U'、' || c == U'，' || c == U',' || c == U'・' || c == U'」' || c == U'』' || c == U'）' || c == U')' ||
           c == U'　' || c == U' ' || c == U'…' || c == U'―' || c == U'—' || IsSentenceEnd(c);
}

// A run of characters that the dictionary cannot help with: what can be typed of it as it
// stands; a kanji is looked up on its own, and the whole run is then a guess.
static void ReadUnknown(const char* text, int32_t start, int32_t length, YomiWord* word) {
    word->typed[0] = 0;
    word->guessed = 0;
    for (int32_t at = start; at < start + length;) {
        int32_t n;
        char32_t c = DecodeUtf8(text, at, start + length, &n);
        if (IsKanji(c)) {
            word->guessed = 1;
            if (readingPaths && SegmentPiece(text + at, n, &readingPaths[YOMI_PATHS], 1) == 1 &&
                readingPaths[YOMI_PATHS].count == 1 && readingPaths[YOMI_PATHS].tokens[0].known) {
                const char* reading = readingPaths[YOMI_PATHS].tokens[0].reading;
                char typed[YOMI_WORD_TYPED];
                TypedOf(reading, static_cast<int32_t>(std::strlen(reading)), typed, sizeof typed);
                AppendText(word->typed, YOMI_WORD_TYPED, typed);
            }
            at += n;
        } else {
            at += AppendTypedChar(text, at, start + length, word->typed, YOMI_WORD_TYPED);
        }
    }
}

static int32_t AllAscii(const char* text, int32_t start, int32_t length) {
    for (int32_t at = start; at < start + length;) {
        int32_t n;
        char32_t c = DecodeUtf8(text, at, start + length, &n);
        if (!AsciiOf(c)) return 0;
        at += n;
    }
    return 1;
}

// PAUSE_COMMA after 、 and its kin, PAUSE_OTHER after another pause, else 0.
static int32_t EndsInPause(const char* text, int32_t start, int32_t length) {
    int32_t last = CharStartAtOrBefore(text, start + length - 1, start);
    int32_t n;
    char32_t c = DecodeUtf8(text, last, start + length, &n);
    if (c == U'、' || c == U'，' || c == U',') return PAUSE_COMMA;
    return IsPause(c) ? PAUSE_OTHER : 0;
}

static void AddWord(YomiSentence* out, const YomiWord& word) {
    if (out->count < YOMI_WORDS) out->words[out->count++] = word;
}

static void ReadPiece(const char* text, int32_t start, int32_t length, YomiSentence* out) {
    int32_t found = 0;
    if (ReadingDictionaryOpen()) {
        found = SegmentPiece(text + start, length, readingPaths, 1);
        if (found == 1 && PathWantsAlternatives(text + start, readingPaths))
            found = SegmentPiece(text + start, length, readingPaths, YOMI_PATHS);
    }
    if (found == 0) {
        YomiWord word{};
        word.start = start;
        word.length = length;
        ReadUnknown(text, start, length, &word);
        word.pause = EndsInPause(text, start, length);
        AddWord(out, word);
        return;
    }
    YomiPath* path = &readingPaths[ChooseReadingPath(text + start, readingPaths, found)];
    ApplyReadingRules(text + start, path);
    int32_t covered = start;
    for (int32_t k = 0; k < path->count; k++) {
        const YomiToken& token = path->tokens[k];
        YomiWord word{};
        // Spaces MeCab skips are words of their own, typed as nothing.
        if (start + token.start > covered) {
            word.start = covered;
            word.length = start + token.start - covered;
            word.pause = PAUSE_OTHER;
            AddWord(out, word);
        }
        word = YomiWord{};
        word.start = start + token.start;
        word.length = token.length;
        word.pause = EndsInPause(text, word.start, word.length);
        if (AllAscii(text, word.start, word.length) || std::strcmp(token.pos, "記号") == 0)
            ReadUnknown(text, word.start, word.length, &word);
        else if (token.known)
            TypedOf(token.reading, static_cast<int32_t>(std::strlen(token.reading)), word.typed, YOMI_WORD_TYPED);
        else
            ReadUnknown(text, word.start, word.length, &word);
        AddWord(out, word);
        covered = word.start + word.length;
    }
    // What MeCab left after its last token (blanks, or the rest of a path cut at
    // YOMI_TOKENS) is typed as it stands.
    if (covered < start + length) {
        YomiWord word{};
        word.start = covered;
        word.length = start + length - covered;
        ReadUnknown(text, word.start, word.length, &word);
        word.pause = PAUSE_OTHER;
        AddWord(out, word);
    }
}

// Plain text between rubies, in pieces MeCab takes; a cut falls after a pause when it can.
static void ReadPlain(const char* text, int32_t start, int32_t end, YomiSentence* out) {
    while (start < end) {
        int32_t cut = end;
        if (end - start > YOMI_PIECE_BYTES) {
            int32_t lastPause = -1, at = start;
            while (at < end) {
                int32_t n;
                char32_t c = DecodeUtf8(text, at, end, &n);
                if (at + n - start > YOMI_PIECE_BYTES) break;
                at += n;
                if (IsPause(c)) lastPause = at;
            }
            cut = lastPause > start ? lastPause : at;
        }
        ReadPiece(text, start, cut - start, out);
        start = cut;
    }
}

void ReadSentence(const char* text, int32_t bytes, const YomiRuby* rubies, int32_t rubyCount,
                  YomiSentence* out) {
    out->count = 0;
    int32_t at = 0;
    for (int32_t r = 0; r < rubyCount; r++) {
        const YomiRuby& ruby = rubies[r];
        if (ruby.start < at || ruby.start + ruby.length > bytes || ruby.length <= 0) continue;
        ReadPlain(text, at, ruby.start, out);
        YomiWord word{};
        word.start = ruby.start;
        word.length = ruby.length;
        TypedOf(ruby.reading, ruby.readingBytes, word.typed, YOMI_WORD_TYPED);
        AddWord(out, word);
        at = ruby.start + ruby.length;
    }
    ReadPlain(text, at, bytes, out);
    // A voicing mark MeCab took as a word of its own still voices the kana before it. Every
    // kana is three bytes of UTF-8, voiced or not.
    for (int32_t k = 1; k < out->count; k++) {
        YomiWord* before = &out->words[k - 1];
        int32_t n, length = static_cast<int32_t>(std::strlen(before->typed));
        char32_t mark = DecodeUtf8(text, out->words[k].start, bytes, &n);
        if (length < 3) continue;
        char32_t joined = WithVoicingMark(DecodeUtf8(before->typed, length - 3, length, &n), mark);
        if (joined && n == 3) EncodeUtf8(joined, before->typed + length - 3);
    }
}

void JoinTyped(const YomiSentence* sentence, char* out, int32_t capacity) {
    out[0] = 0;
    for (int32_t k = 0; k < sentence->count; k++) AppendText(out, capacity, sentence->words[k].typed);
}
