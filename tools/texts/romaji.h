// Kana readings to the upper-case romaji a player types, and back. Shared by gen_texts and
// the tests, so a reading in the game can never disagree with the kana its writer wrote.
#pragma once
#include <string>

// Katakana folded to hiragana (ヴ to ゔ); any other character comes back unchanged.
char32_t FoldKatakana(char32_t c);

// Converts a reading written in hiragana and/or katakana. On failure returns false and puts
// into error a sentence naming the first character it could not use.
bool KanaToRomaji(const std::u32string& kana, std::string& romaji, std::string& error);

// The inverse for every reading KanaToRomaji produces; the kana come back as hiragana.
// Returns false for letters KanaToRomaji would never write.
bool RomajiToKana(const std::string& romaji, std::u32string& kana);
