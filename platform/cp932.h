// The one place where the game's CP932 text becomes UTF-8 for the window and the font.
#pragma once
#include <string>

// Bytes that are not CP932 come out as '?', so a bad string still draws.
std::string Cp932ToUtf8(const char* text);
void CloseCp932Converter();
