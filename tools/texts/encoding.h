// UTF-8 decoding and the conversion to CP932, the encoding of every table the game holds.
#pragma once
#include <string>

// False when text is not well-formed UTF-8.
bool DecodeUtf8(const std::string& text, std::u32string& out);
std::string EncodeUtf8(char32_t c);
// The way back, for checking what the generated tables hold.
bool FromCp932(const std::string& cp932, std::string& utf8);
// Converts UTF-8 text to CP932 with iconv. On failure returns false and names the first
// character CP932 cannot hold in error.
bool ToCp932(const std::string& utf8, std::string& out, std::string& error);
