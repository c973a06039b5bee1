// Hiragana (and ゔ) as the CP932 bytes the game's tables hold, written out apart from the
// game's own conversion, for the typing targets' random lines.
#pragma once
#include <string>

inline std::string Cp932(const std::u32string& kana) {
    std::string out;
    for (char32_t c : kana) {
        if (c == U'ゔ') {
            out += "\x83\x94";
        } else {
            out += static_cast<char>(0x82);
            out += static_cast<char>(0x9F + (c - U'ぁ'));
        }
    }
    return out;
}
