// Detection looks at the BOM first, then for NUL bytes (binary files, and UTF-16 without a
// BOM, which we do not guess at), then takes valid UTF-8 as UTF-8 and anything else that
// CP932 decodes whole as CP932. glibc's iconv does CP932 (its SHIFT_JIS would turn 0x5C
// into a yen sign and refuse the NEC characters).
#include "typing/own_text_encoding.h"
#include <iconv.h>
#include <cstdio>
#include <cstring>
#include "typing/own_text_chars.h"

static int32_t LineOf(const unsigned char* bytes, int64_t offset) {
    int32_t line = 1;
    for (int64_t k = 0; k < offset; k++) line += bytes[k] == '\n';
    return line;
}

static int32_t Fail(TextProblem* problem, int32_t error, const unsigned char* bytes, int64_t offset) {
    problem->error = error;
    problem->offset = offset;
    problem->byte = bytes ? bytes[offset] : 0;
    problem->line = bytes ? LineOf(bytes, offset) : 0;
    return error;
}

// The offset of the first byte that is not part of valid UTF-8, or -1.
static int64_t FirstBadUtf8(const unsigned char* bytes, int64_t size) {
    for (int64_t at = 0; at < size;) {
        if (bytes[at] < 0x80) { at++; continue; }
        int32_t n;
        int32_t left = size - at > 4 ? 4 : static_cast<int32_t>(size - at);
        char32_t c = DecodeUtf8(reinterpret_cast<const char*>(bytes + at), 0, left, &n);
        if (c == 0xFFFD && !(n == 3 && bytes[at] == 0xEF)) return at;
        at += n;
    }
    return -1;
}

static int32_t IsControl(char32_t c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

// Copies UTF-8 into out, CR LF and CR made LF and control characters dropped.
static void Tidy(const char* in, int64_t size, char* out, int64_t* outBytes, TextProblem* problem,
                 const int64_t* sourceOffsets) {
    int64_t w = 0;
    for (int64_t at = 0; at < size;) {
        int32_t n;
        int32_t left = size - at > 4 ? 4 : static_cast<int32_t>(size - at);
        char32_t c = DecodeUtf8(in + at, 0, left, &n);
        if (c == '\r') {
            out[w++] = '\n';
            if (at + 1 < size && in[at + 1] == '\n') at++;
        } else if (IsControl(c)) {
            if (problem->controls++ == 0) problem->firstControl = sourceOffsets ? sourceOffsets[0] : at;
        } else {
            std::memmove(out + w, in + at, n);   // in place for UTF-16 and CP932
            w += n;
        }
        at += n;
    }
    *outBytes = w;
}

static int32_t CountLines(const char* text, int64_t size) {
    int32_t lines = size > 0 && text[size - 1] != '\n';
    for (int64_t k = 0; k < size; k++) lines += text[k] == '\n';
    return lines;
}

// UTF-16 to UTF-8 by hand: a lone surrogate or a NUL is an error at its offset.
static int32_t FromUtf16(const unsigned char* bytes, int64_t size, int32_t big, char* out, int64_t* w,
                         TextProblem* problem) {
    for (int64_t at = 2; at + 1 < size; at += 2) {
        char32_t u = big ? (bytes[at] << 8) | bytes[at + 1] : bytes[at] | (bytes[at + 1] << 8);
        int64_t start = at;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (at + 3 >= size) return Fail(problem, TEXT_NOT_TEXT, bytes, start);
            char32_t low = big ? (bytes[at + 2] << 8) | bytes[at + 3] : bytes[at + 2] | (bytes[at + 3] << 8);
            if (low < 0xDC00 || low > 0xDFFF) return Fail(problem, TEXT_NOT_TEXT, bytes, start);
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
            at += 2;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return Fail(problem, TEXT_NOT_TEXT, bytes, start);
        }
        if (u == 0) return Fail(problem, TEXT_NOT_TEXT, bytes, start);
        if (IsControl(u)) {
            if (problem->controls++ == 0) problem->firstControl = start;
            continue;
        }
        *w += EncodeUtf8(u, out + *w);
    }
    if (size % 2 == 1) return Fail(problem, TEXT_NOT_TEXT, bytes, size - 1);
    return TEXT_OK;
}

static int32_t FromCp932(const unsigned char* bytes, int64_t size, char* out, int64_t* w, TextProblem* problem) {
    iconv_t convert = iconv_open("UTF-8", "CP932");
    if (convert == reinterpret_cast<iconv_t>(-1)) return Fail(problem, TEXT_UNKNOWN_ENCODING, nullptr, 0);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
    size_t inLeft = static_cast<size_t>(size);
    char* outAt = out;
    size_t outLeft = static_cast<size_t>(3 * size + 8);
    size_t done = iconv(convert, &in, &inLeft, &outAt, &outLeft);
    if (done != static_cast<size_t>(-1)) done = iconv(convert, nullptr, nullptr, &outAt, &outLeft);
    iconv_close(convert);
    if (done == static_cast<size_t>(-1) || inLeft != 0)
        return Fail(problem, TEXT_UNKNOWN_ENCODING, bytes, reinterpret_cast<const unsigned char*>(in) - bytes);
    *w = outAt - out;
    return TEXT_OK;
}

int32_t DecodeTextBytes(const unsigned char* bytes, int64_t size, char* out, int64_t* outBytes,
                        int32_t* encoding, TextProblem* problem) {
    *problem = TextProblem{};
    *outBytes = 0;
    *encoding = ENCODING_NONE;
    if (size > OWN_TEXT_MOST_BYTES) return Fail(problem, TEXT_TOO_LARGE, nullptr, 0);
    if (size >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        int32_t big = bytes[0] == 0xFE;
        *encoding = big ? ENCODING_UTF16BE : ENCODING_UTF16LE;
        int64_t w = 0;
        if (int32_t error = FromUtf16(bytes, size, big, out, &w, problem)) return error;
        // The CRs still need folding: tidy in place (it never grows the text).
        int32_t controls = problem->controls;
        int64_t first = problem->firstControl;
        Tidy(out, w, out, outBytes, problem, nullptr);
        problem->controls = controls;
        problem->firstControl = first;
    } else {
        int64_t start = size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
        const void* nul = std::memchr(bytes, 0, static_cast<size_t>(size));
        if (nul) return Fail(problem, TEXT_NOT_TEXT, bytes, static_cast<const unsigned char*>(nul) - bytes);
        // Control bytes are single bytes in both UTF-8 and CP932 (no trail byte is below 0x40).
        for (int64_t k = start; k < size; k++) {
            unsigned char b = bytes[k];
            if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F) {
                if (problem->controls++ == 0) problem->firstControl = k;
            }
        }
        int32_t controls = problem->controls;
        int64_t first = problem->firstControl;
        int64_t bad = FirstBadUtf8(bytes + start, size - start);
        if (start == 3 && bad >= 0) return Fail(problem, TEXT_UNKNOWN_ENCODING, bytes, bad + 3);
        if (bad < 0) {
            *encoding = start == 3 ? ENCODING_UTF8_BOM : ENCODING_UTF8;
            Tidy(reinterpret_cast<const char*>(bytes + start), size - start, out, outBytes, problem, nullptr);
        } else {
            *encoding = ENCODING_CP932;
            int64_t w = 0;
            if (int32_t error = FromCp932(bytes, size, out, &w, problem)) {
                *encoding = ENCODING_NONE;
                return error;
            }
            Tidy(out, w, out, outBytes, problem, nullptr);
        }
        problem->controls = controls;
        problem->firstControl = first;
    }
    int32_t lines = CountLines(out, *outBytes);
    if (lines > OWN_TEXT_MOST_LINES) {
        problem->error = TEXT_TOO_MANY_LINES;
        problem->line = lines;
        return TEXT_TOO_MANY_LINES;
    }
    return TEXT_OK;
}

void DescribeTextProblem(const TextProblem* p, char* out, int32_t capacity) {
    long long offset = static_cast<long long>(p->offset);
    switch (p->error) {
        case TEXT_OK:
            if (p->controls > 0)
                std::snprintf(out, capacity, "制御文字 %d 個を取り除きました（最初は %lld バイト目）",
                              p->controls, static_cast<long long>(p->firstControl));
            else
                std::snprintf(out, capacity, "%s", "");
            break;
        case TEXT_TOO_LARGE: std::snprintf(out, capacity, "2 MB を超えるファイルは読めません"); break;
        case TEXT_TOO_MANY_LINES: std::snprintf(out, capacity, "%d 行あります（5000 行まで）", p->line); break;
        case TEXT_NOT_TEXT:
            std::snprintf(out, capacity, "テキストではありません（%d 行目、%lld バイト目が 0x%02X）", p->line, offset, p->byte);
            break;
        case TEXT_UNKNOWN_ENCODING:
            std::snprintf(out, capacity, "文字コードがわかりません（%d 行目、%lld バイト目が 0x%02X）", p->line, offset, p->byte);
            break;
        case TEXT_EMPTY: std::snprintf(out, capacity, "打つ文字がありません"); break;
        case TEXT_NO_DICTIONARY: std::snprintf(out, capacity, "読みの辞書（MeCab）がありません"); break;
        case TEXT_FILE_MISSING: std::snprintf(out, capacity, "ファイルがありません"); break;
        case TEXT_FILE_SYMLINK: std::snprintf(out, capacity, "シンボリックリンクは読みません"); break;
        case TEXT_FILE_SPECIAL: std::snprintf(out, capacity, "普通のファイルではありません"); break;
        default: std::snprintf(out, capacity, "ファイルを読めません"); break;
    }
}
