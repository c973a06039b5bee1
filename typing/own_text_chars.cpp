// Character classes and the typed form of a character. Every literal here is a code point
// (U''), so the file means the same whatever the compiler's execution character set.
#include "typing/own_text_chars.h"
#include <cstring>
#include "typing/romaji_table.h"

char32_t DecodeUtf8(const char* text, int32_t at, int32_t end, int32_t* length) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text) + at;
    int32_t left = end - at;
    *length = 1;
    if (left <= 0) return 0xFFFD;
    unsigned char b = p[0];
    if (b < 0x80) return b;
    int32_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (need == 0 || b > 0xF4 || left < need) return 0xFFFD;
    char32_t c = b & (0x7F >> need);
    for (int32_t k = 1; k < need; k++) {
        if ((p[k] & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (p[k] & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    if ((need == 3 && c < 0x800) || (need == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
        return 0xFFFD;
    *length = need;
    return c;
}

int32_t CharStartAtOrBefore(const char* text, int32_t at, int32_t floor) {
    while (at > floor && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) at--;
    return at;
}

int32_t EncodeUtf8(char32_t c, char* out) {
    if (c < 0x80) { out[0] = static_cast<char>(c); return 1; }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

int32_t AppendUtf8(char* text, int32_t capacity, char32_t c) {
    char bytes[4];
    int32_t n = EncodeUtf8(c, bytes);
    int32_t used = static_cast<int32_t>(std::strlen(text));
    if (used + n + 1 > capacity) return 0;
    std::memcpy(text + used, bytes, n);
    text[used + n] = 0;
    return n;
}

int32_t AppendText(char* text, int32_t capacity, const char* more) {
    int32_t used = static_cast<int32_t>(std::strlen(text));
    int32_t n = static_cast<int32_t>(std::strlen(more));
    if (used + n + 1 > capacity) return 0;
    std::memcpy(text + used, more, n + 1);
    return n;
}

int32_t IsHiragana(char32_t c) { return (c >= U'ぁ' && c <= U'ゖ') || c == U'ゝ' || c == U'ゞ'; }

int32_t IsKatakana(char32_t c) {
    return (c >= U'ァ' && c <= U'ヺ') || c == U'ヽ' || c == U'ヾ' || (c >= 0xFF66 && c <= 0xFF9D);
}

int32_t IsKanji(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF) || c == U'々' ||
           c == U'〆' || c == U'ヶ';
}

int32_t CharWidth(char32_t c) {
    if (c < 0x80) return 12;
    if (c >= 0xFF61 && c <= 0xFF9F) return 12;   // half-width katakana and punctuation
    return 24;
}

// Half-width katakana in code order from U+FF66 (ｦ) to U+FF9D (ﾝ).
static const char32_t halfWidthKana[] =
    U"をぁぃぅぇぉゃゅょっーあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわん";

char32_t FoldKana(char32_t c) {
    if (c >= U'ァ' && c <= U'ヶ') {
        if (c == U'ヴ') return U'ゔ';
        if (c == U'ヵ' || c == U'ヶ') return U'か';
        return c - (U'ァ' - U'ぁ');
    }
    if (c == U'ヽ') return U'ゝ';
    if (c == U'ヾ') return U'ゞ';
    if (c >= 0xFF66 && c <= 0xFF9D) return halfWidthKana[c - 0xFF66];
    if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFEE0;
    return c;
}

char32_t WithVoicingMark(char32_t kana, char32_t mark) {
    int32_t voiced = mark == 0xFF9E || mark == U'゛' || mark == 0x3099;
    int32_t half = mark == 0xFF9F || mark == U'゜' || mark == 0x309A;
    if (!voiced && !half) return 0;
    char32_t k = FoldKana(kana);
    static const char32_t voiceable[] = U"かきくけこさしすせそたちつてとはひふへほ";
    static const char32_t halfVoiceable[] = U"はひふへほ";
    if (voiced && k == U'う') return U'ゔ';
    for (const char32_t* p = voiced ? voiceable : halfVoiceable; *p; p++)
        if (*p == k) return k + (voiced ? 1 : 2);
    return 0;
}

char32_t AsciiOf(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
    if ((c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return c;
    return 0;
}

// A kana the romaji table has a row of its own for is one the game can type (and kana
// input too, once ゐ ゑ ゎ ゕ ゖ are put as they sound).
static int32_t TableTypes(char32_t kana) { return FindSpellingRow(kana, 0) >= 0; }

int32_t TypedForm(char32_t c, char* out) {
    if (c == U'ー' || c == 0xFF70) { out[0] = '-'; return 1; }
    if (char32_t a = AsciiOf(c)) { out[0] = static_cast<char>(a); return 1; }
    // ヷ ヸ ヹ ヺ are va vi ve vo.
    if (c >= U'ヷ' && c <= U'ヺ') {
        static const char32_t smallVowel[4] = {U'ぁ', U'ぃ', U'ぇ', U'ぉ'};
        int32_t n = EncodeUtf8(U'ゔ', out);
        return n + EncodeUtf8(smallVowel[c - U'ヷ'], out + n);
    }
    char32_t kana = FoldKana(c);
    // No key of kana input types these: the sounds they stand for today.
    if (kana == U'ゕ') kana = U'か';
    if (kana == U'ゖ') kana = U'け';
    if (kana == U'ゐ') kana = U'い';
    if (kana == U'ゑ') kana = U'え';
    if (kana == U'ゎ') kana = U'わ';
    if (!IsHiragana(kana) || !TableTypes(kana)) return 0;
    return EncodeUtf8(kana, out);
}

int32_t ReadingRowLetters(const char* typed) {
    int32_t end = static_cast<int32_t>(std::strlen(typed));
    int32_t letters = 0;
    for (int32_t at = 0; at < end;) {
        int32_t n = 0, m = 0;
        char32_t c = DecodeUtf8(typed, at, end, &n);
        char32_t next = at + n < end ? DecodeUtf8(typed, at + n, end, &m) : 0;
        int32_t pair = next ? FindSpellingRow(c, next) : -1;
        if (pair >= 0 && spellingRows[pair].printedJoins) {
            letters += static_cast<int32_t>(std::strlen(spellingRows[pair].spellings[0]));
            at += n + m;
            continue;
        }
        int32_t row = FindSpellingRow(c, 0);
        if (c == U'っ' && next) letters += 1;          // doubles the next consonant
        else if (row >= 0) letters += static_cast<int32_t>(std::strlen(spellingRows[row].spellings[0]));
        else letters += 1;                               // a digit, a letter or -
        at += n;
    }
    return letters;
}

int32_t ReadingRowStrokes(const char* typed) {
    static const char32_t twoStrokes[] = U"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽゔ";
    int32_t end = static_cast<int32_t>(std::strlen(typed));
    int32_t strokes = 0;
    for (int32_t at = 0; at < end;) {
        int32_t n;
        char32_t c = DecodeUtf8(typed, at, end, &n);
        strokes++;
        for (const char32_t* p = twoStrokes; *p; p++) strokes += *p == c;
        at += n;
    }
    return strokes;
}

int32_t IsSentenceEnd(char32_t c) {
    return c == U'。' || c == U'！' || c == U'？' || c == U'!' || c == U'?' || c == 0xFF61;
}
