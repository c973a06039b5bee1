// CP932 through iconv. CP932 rather than SHIFT_JIS: glibc's SHIFT_JIS turns 0x5C and 0x7E
// into the yen sign and overline and rejects the NEC and IBM extensions.
#include "platform/cp932.h"
#include <iconv.h>
#include <cerrno>
#include <cstring>

static const iconv_t noConverter = reinterpret_cast<iconv_t>(-1);
static iconv_t toUtf8 = noConverter;
static iconv_t toCodePoint = noConverter;
static iconv_t fromCodePoint = noConverter;

static bool Open(iconv_t& converter, const char* to, const char* from) {
    if (converter == noConverter) converter = iconv_open(to, from);
    if (converter == noConverter) return false;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    return true;
}

std::string Cp932ToUtf8(const char* text) {
    std::string result;
    if (!text || !*text) return result;
    if (!Open(toUtf8, "UTF-8", "CP932")) return text;
    size_t inLeft = std::strlen(text);
    char* in = const_cast<char*>(text);
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        size_t done = iconv(toUtf8, &in, &inLeft, &out, &outLeft);
        result.append(buffer, out - buffer);
        if (done != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // An invalid or cut-off character: mark it and go on with the next byte.
        result.push_back('?');
        ++in;
        --inLeft;
        iconv(toUtf8, nullptr, nullptr, nullptr, nullptr);
    }
    return result;
}

enum : char32_t {
    FIRST_HIRAGANA = U'\u3041', LAST_HIRAGANA = U'\u3093', HIRAGANA_VU = U'\u3094',
    LAST_FOLDED = U'\u3096', FIRST_KATAKANA = U'\u30A1', LAST_KATAKANA = U'\u30F6',
    KATAKANA_VU = U'\u30F4', KATAKANA_OFFSET = FIRST_KATAKANA - FIRST_HIRAGANA,
};

char32_t KanaFromCp932(const char* text) {
    if (!text || !text[0] || !text[1]) return 0;
    if (!Open(toCodePoint, "UTF-32LE", "CP932")) return 0;
    char* in = const_cast<char*>(text);
    size_t inLeft = 2;
    uint8_t bytes[4];
    char* out = reinterpret_cast<char*>(bytes);
    size_t outLeft = sizeof bytes;
    // Exactly one character of two bytes: a single-byte one and the start of the next fail.
    if (iconv(toCodePoint, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || outLeft != 0) return 0;
    char32_t code = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<char32_t>(bytes[3]) << 24;
    if (code >= FIRST_KATAKANA && code <= LAST_KATAKANA) code -= KATAKANA_OFFSET;
    return code >= FIRST_HIRAGANA && code <= LAST_FOLDED ? code : 0;
}

int32_t Cp932FromKana(char32_t kana) {
    bool known = (kana >= FIRST_HIRAGANA && kana <= HIRAGANA_VU) || kana == U'\u309B' || kana == U'\u309C' ||
                 kana == U'\u30FC';
    if (!known) return 0;
    if (kana == HIRAGANA_VU) kana = KATAKANA_VU;
    if (!Open(fromCodePoint, "CP932", "UTF-32LE")) return 0;
    uint8_t in32[4] = {static_cast<uint8_t>(kana), static_cast<uint8_t>(kana >> 8), static_cast<uint8_t>(kana >> 16), 0};
    char* in = reinterpret_cast<char*>(in32);
    size_t inLeft = sizeof in32;
    uint8_t bytes[2];
    char* out = reinterpret_cast<char*>(bytes);
    size_t outLeft = sizeof bytes;
    if (iconv(fromCodePoint, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || outLeft != 0) return 0;
    return bytes[0] << 8 | bytes[1];
}

int32_t Cp932Bytes(int32_t code, char* out) {
    if (code <= 0 || code > 0xFFFF) {
        out[0] = '\0';
        return 0;
    }
    out[0] = static_cast<char>(code >> 8);
    out[1] = static_cast<char>(code & 0xFF);
    out[2] = '\0';
    return 2;
}

int32_t KanaToCp932(const char32_t* kana, int32_t count, char* out, int32_t size) {
    if (size <= 0) return 0;
    int32_t at = 0;
    for (int32_t i = 0; kana && i < count && kana[i] != 0 && at + 2 < size; i++) {
        char bytes[3];
        if (Cp932Bytes(Cp932FromKana(kana[i]), bytes) == 0) continue;
        out[at++] = bytes[0];
        out[at++] = bytes[1];
    }
    out[at] = '\0';
    return at;
}

void CloseCp932Converter() {
    for (iconv_t* converter : {&toUtf8, &toCodePoint, &fromCodePoint}) {
        if (*converter != noConverter) iconv_close(*converter);
        *converter = noConverter;
    }
}
