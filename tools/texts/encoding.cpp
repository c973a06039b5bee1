// UTF-8 decoding and the iconv conversion to CP932. glibc's "SHIFT_JIS" maps 0x5C and 0x7E
// to other characters and lacks the NEC rows, so only "CP932" gives the bytes the game expects.
#include "tools/texts/encoding.h"

#include <iconv.h>

#include <cstdio>

// Decodes and encodes UTF-8 by hand and converts whole strings between UTF-8 and CP932 through
// iconv. Both directions share one conversion loop, each with its own descriptor, opened on first
// use and kept. The hand-written decoder and encoder also serve the error path of ToCp932, which
// splits a failed text into characters and retries them singly to name the one at fault.
bool DecodeUtf8(const std::string& text, std::u32string& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = text[i];
        int extra;
        char32_t c;
        if (lead < 0x80) {
            extra = 0, c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, c = lead & 0x07;
        } else {
            return false;
        }
        if (extra > 0 && i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; k++) {
            unsigned char follow = text[i + k];
            if ((follow & 0xC0) != 0x80) return false;
            c = (c << 6) | (follow & 0x3F);
        }
        // Indexed by the number of follow bytes, this refuses spellings longer than a character
        // needs: C0 80 decodes to 0, below the 0x80 that two bytes must reach. Surrogates and
        // values above 0x10FFFF are refused too.
        static const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        out += c;
        i += extra + 1;
    }
    return true;
}

std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

namespace {

bool Convert(iconv_t cd, const std::string& in, std::string& out) {
    out.clear();
    // The descriptor outlives the call, so this resets any state an earlier, interrupted
    // conversion left in it.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string source = in;
    char* inPtr = source.data();
    size_t inLeft = source.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        // A full buffer also returns -1, but with output written, so the loop goes round again. A
        // bad byte after good ones does the same once, then fails on the next pass with the buffer
        // untouched.
        if (result == size_t(-1) && outLeft == sizeof buffer) return false;
    }
    return true;
}

}  // namespace

bool FromCp932(const std::string& cp932, std::string& utf8) {
    static iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == iconv_t(-1)) return false;
    return Convert(cd, cp932, utf8);
}

bool ToCp932(const std::string& utf8, std::string& out, std::string& error) {
    static iconv_t cd = iconv_open("CP932", "UTF-8");
    error.clear();
    if (cd == iconv_t(-1)) {
        error = "this system's iconv has no CP932 converter";
        return false;
    }
    if (Convert(cd, utf8, out)) return true;
    std::u32string chars;
    if (!DecodeUtf8(utf8, chars)) {
        error = "the text is not valid UTF-8";
        return false;
    }
    // Reached only once the whole text has failed; the first character that also fails alone is
    // the one reported.
    for (char32_t c : chars) {
        std::string one;
        if (!Convert(cd, EncodeUtf8(c), one)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
            error = "\"" + EncodeUtf8(c) + "\" (" + code + ") has no CP932 form";
            return false;
        }
    }
    error = "CP932 conversion failed";
    return false;
}
