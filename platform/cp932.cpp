// CP932 to UTF-8 through iconv. CP932 rather than SHIFT_JIS: glibc's SHIFT_JIS turns 0x5C
// and 0x7E into the yen sign and overline and rejects the NEC and IBM extensions.
#include "platform/cp932.h"
#include <iconv.h>
#include <cerrno>
#include <cstring>

static iconv_t converter = reinterpret_cast<iconv_t>(-1);

std::string Cp932ToUtf8(const char* text) {
    std::string result;
    if (!text || !*text) return result;
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        converter = iconv_open("UTF-8", "CP932");
        if (converter == reinterpret_cast<iconv_t>(-1)) return text;
    }
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    size_t inLeft = std::strlen(text);
    char* in = const_cast<char*>(text);
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
        result.append(buffer, out - buffer);
        if (done != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // An invalid or cut-off character: mark it and go on with the next byte.
        result.push_back('?');
        ++in;
        --inLeft;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    return result;
}

void CloseCp932Converter() {
    if (converter != reinterpret_cast<iconv_t>(-1)) iconv_close(converter);
    converter = reinterpret_cast<iconv_t>(-1);
}
