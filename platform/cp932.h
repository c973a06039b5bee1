// The one place where text changes form: the game's CP932 strings into UTF-8 for the window
// and the font, and kana (code points, as the matchers compare them) into the CP932 that is
// drawn and back. Every conversion goes through the same iconv tables.
#pragma once
#include <cstdint>
#include <string>

// Bytes that are not CP932 come out as '?', so a bad string still draws.
std::string Cp932ToUtf8(const char* text);

// The CP932 character at text (two bytes) as a hiragana, katakana folded to hiragana; 0 for
// anything else, a cut-off character among it.
char32_t KanaFromCp932(const char* text);
// The CP932 code, high byte first, of a hiragana U+3041-U+3093, ゔ (drawn as ヴ, CP932 has
// no hiragana of it), ゛, ゜ or ー; 0 for anything else.
int32_t Cp932FromKana(char32_t kana);
// A CP932 code from Cp932FromKana as text at out (room for 3): its two bytes and a NUL.
// Returns 2, or 0 with out empty for code 0.
int32_t Cp932Bytes(int32_t code, char* out);
// Up to count kana, stopping at a 0, as CP932 text at out of at most size bytes with its
// NUL; a kana Cp932FromKana has no code for is left out. Returns the bytes before the NUL.
int32_t KanaToCp932(const char32_t* kana, int32_t count, char* out, int32_t size);

void CloseCp932Converter();
