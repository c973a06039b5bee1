// The spellings every common input method (MS-IME, ATOK, Google and Mozc, Anthy) accepts for
// each kana. The first spelling of a row is the one the printed readings use, so a player who
// has shown no habit yet sees the reading as printed. data/README.md lists the table.
#include "typing/romaji_table.h"

// Turns kana into the romaji spellings that type them: a constant table and two small lookups over
// it. A row's index is its identity: the matcher finds it once per line with FindSpellingRow,
// keeps it in each chunk and passes it on when it remembers or asks for a habit. A spelling is
// named by its position in the row, and SpellingCount gives the first number past the listed ones.
// S closes each list with nullptr, so S("KA", "CA") fills three of the six slots and a row can
// list five spellings at most.
#define S(...) {__VA_ARGS__, nullptr}

// Spellings must be upper-case A to Z, since free matching refuses other keys, and at most five
// letters, since chunks cut off the rest. The first one also maps printed letters to kana: with JA
// ahead of JYA for じゃ, each later letter of the line would map one place off. The last field
// decides how a pair without a habit is shown: しゃ has 1 and gives SYA, ふぁ has 0 and gives FU then
// LA. The second kana of a pair needs a row of its own too, or the line cannot be matched freely.
const SpellingRow spellingRows[] = {
    {{U'あ', 0}, S("A"), 0},
    {{U'い', 0}, S("I", "YI"), 0},
    {{U'う', 0}, S("U", "WU", "WHU"), 0},
    {{U'え', 0}, S("E"), 0},
    {{U'お', 0}, S("O"), 0},
    {{U'か', 0}, S("KA", "CA"), 0},
    {{U'き', 0}, S("KI"), 0},
    {{U'く', 0}, S("KU", "CU", "QU"), 0},
    {{U'け', 0}, S("KE"), 0},
    {{U'こ', 0}, S("KO", "CO"), 0},
    {{U'が', 0}, S("GA"), 0},
    {{U'ぎ', 0}, S("GI"), 0},
    {{U'ぐ', 0}, S("GU"), 0},
    {{U'げ', 0}, S("GE"), 0},
    {{U'ご', 0}, S("GO"), 0},
    {{U'さ', 0}, S("SA"), 0},
    {{U'し', 0}, S("SI", "SHI", "CI"), 0},
    {{U'す', 0}, S("SU"), 0},
    {{U'せ', 0}, S("SE", "CE"), 0},
    {{U'そ', 0}, S("SO"), 0},
    {{U'ざ', 0}, S("ZA"), 0},
    {{U'じ', 0}, S("JI", "ZI"), 0},
    {{U'ず', 0}, S("ZU"), 0},
    {{U'ぜ', 0}, S("ZE"), 0},
    {{U'ぞ', 0}, S("ZO"), 0},
    {{U'た', 0}, S("TA"), 0},
    {{U'ち', 0}, S("TI", "CHI"), 0},
    {{U'つ', 0}, S("TU", "TSU"), 0},
    {{U'て', 0}, S("TE"), 0},
    {{U'と', 0}, S("TO"), 0},
    {{U'だ', 0}, S("DA"), 0},
    {{U'ぢ', 0}, S("DI"), 0},
    {{U'づ', 0}, S("DU"), 0},
    {{U'で', 0}, S("DE"), 0},
    {{U'ど', 0}, S("DO"), 0},
    {{U'な', 0}, S("NA"), 0},
    {{U'に', 0}, S("NI"), 0},
    {{U'ぬ', 0}, S("NU"), 0},
    {{U'ね', 0}, S("NE"), 0},
    {{U'の', 0}, S("NO"), 0},
    {{U'は', 0}, S("HA"), 0},
    {{U'ひ', 0}, S("HI"), 0},
    {{U'ふ', 0}, S("FU", "HU"), 0},
    {{U'へ', 0}, S("HE"), 0},
    {{U'ほ', 0}, S("HO"), 0},
    {{U'ば', 0}, S("BA"), 0},
    {{U'び', 0}, S("BI"), 0},
    {{U'ぶ', 0}, S("BU"), 0},
    {{U'べ', 0}, S("BE"), 0},
    {{U'ぼ', 0}, S("BO"), 0},
    {{U'ぱ', 0}, S("PA"), 0},
    {{U'ぴ', 0}, S("PI"), 0},
    {{U'ぷ', 0}, S("PU"), 0},
    {{U'ぺ', 0}, S("PE"), 0},
    {{U'ぽ', 0}, S("PO"), 0},
    {{U'ま', 0}, S("MA"), 0},
    {{U'み', 0}, S("MI"), 0},
    {{U'む', 0}, S("MU"), 0},
    {{U'め', 0}, S("ME"), 0},
    {{U'も', 0}, S("MO"), 0},
    {{U'や', 0}, S("YA"), 0},
    {{U'ゆ', 0}, S("YU"), 0},
    {{U'よ', 0}, S("YO"), 0},
    {{U'ら', 0}, S("RA"), 0},
    {{U'り', 0}, S("RI"), 0},
    {{U'る', 0}, S("RU"), 0},
    {{U'れ', 0}, S("RE"), 0},
    {{U'ろ', 0}, S("RO"), 0},
    {{U'わ', 0}, S("WA"), 0},
    {{U'ゐ', 0}, S("WYI"), 0},
    {{U'ゑ', 0}, S("WYE"), 0},
    {{U'を', 0}, S("WO"), 0},
    {{U'ん', 0}, S("NN", "XN"), 0},
    {{U'ゔ', 0}, S("VU"), 0},
    // Small kana on their own.
    {{U'ぁ', 0}, S("LA", "XA"), 0},
    {{U'ぃ', 0}, S("LI", "XI", "LYI", "XYI"), 0},
    {{U'ぅ', 0}, S("LU", "XU"), 0},
    {{U'ぇ', 0}, S("LE", "XE", "LYE", "XYE"), 0},
    {{U'ぉ', 0}, S("LO", "XO"), 0},
    {{U'ゃ', 0}, S("LYA", "XYA"), 0},
    {{U'ゅ', 0}, S("LYU", "XYU"), 0},
    {{U'ょ', 0}, S("LYO", "XYO"), 0},
    {{U'ゎ', 0}, S("LWA", "XWA"), 0},
    {{U'っ', 0}, S("LTU", "XTU", "LTSU", "XTSU"), 0},
    // The i row with a small ゃ ゅ ょ (and ぃ ぇ), typed as one syllable.
    {{U'き', U'ゃ'}, S("KYA"), 1},  {{U'き', U'ぃ'}, S("KYI"), 0},  {{U'き', U'ゅ'}, S("KYU"), 1},
    {{U'き', U'ぇ'}, S("KYE"), 0},  {{U'き', U'ょ'}, S("KYO"), 1},
    {{U'ぎ', U'ゃ'}, S("GYA"), 1},  {{U'ぎ', U'ぃ'}, S("GYI"), 0},  {{U'ぎ', U'ゅ'}, S("GYU"), 1},
    {{U'ぎ', U'ぇ'}, S("GYE"), 0},  {{U'ぎ', U'ょ'}, S("GYO"), 1},
    {{U'し', U'ゃ'}, S("SYA", "SHA"), 1},  {{U'し', U'ぃ'}, S("SYI"), 0},
    {{U'し', U'ゅ'}, S("SYU", "SHU"), 1},  {{U'し', U'ぇ'}, S("SYE", "SHE"), 0},
    {{U'し', U'ょ'}, S("SYO", "SHO"), 1},
    {{U'じ', U'ゃ'}, S("JYA", "JA", "ZYA"), 1},  {{U'じ', U'ぃ'}, S("JYI", "ZYI"), 0},
    {{U'じ', U'ゅ'}, S("JYU", "JU", "ZYU"), 1},  {{U'じ', U'ぇ'}, S("JYE", "JE", "ZYE"), 0},
    {{U'じ', U'ょ'}, S("JYO", "JO", "ZYO"), 1},
    {{U'ち', U'ゃ'}, S("TYA", "CHA", "CYA"), 1},  {{U'ち', U'ぃ'}, S("TYI", "CYI"), 0},
    {{U'ち', U'ゅ'}, S("TYU", "CHU", "CYU"), 1},  {{U'ち', U'ぇ'}, S("TYE", "CHE", "CYE"), 0},
    {{U'ち', U'ょ'}, S("TYO", "CHO", "CYO"), 1},
    {{U'ぢ', U'ゃ'}, S("DYA"), 1},  {{U'ぢ', U'ぃ'}, S("DYI"), 0},  {{U'ぢ', U'ゅ'}, S("DYU"), 1},
    {{U'ぢ', U'ぇ'}, S("DYE"), 0},  {{U'ぢ', U'ょ'}, S("DYO"), 1},
    {{U'に', U'ゃ'}, S("NYA"), 1},  {{U'に', U'ぃ'}, S("NYI"), 0},  {{U'に', U'ゅ'}, S("NYU"), 1},
    {{U'に', U'ぇ'}, S("NYE"), 0},  {{U'に', U'ょ'}, S("NYO"), 1},
    {{U'ひ', U'ゃ'}, S("HYA"), 1},  {{U'ひ', U'ぃ'}, S("HYI"), 0},  {{U'ひ', U'ゅ'}, S("HYU"), 1},
    {{U'ひ', U'ぇ'}, S("HYE"), 0},  {{U'ひ', U'ょ'}, S("HYO"), 1},
    {{U'び', U'ゃ'}, S("BYA"), 1},  {{U'び', U'ぃ'}, S("BYI"), 0},  {{U'び', U'ゅ'}, S("BYU"), 1},
    {{U'び', U'ぇ'}, S("BYE"), 0},  {{U'び', U'ょ'}, S("BYO"), 1},
    {{U'ぴ', U'ゃ'}, S("PYA"), 1},  {{U'ぴ', U'ぃ'}, S("PYI"), 0},  {{U'ぴ', U'ゅ'}, S("PYU"), 1},
    {{U'ぴ', U'ぇ'}, S("PYE"), 0},  {{U'ぴ', U'ょ'}, S("PYO"), 1},
    {{U'み', U'ゃ'}, S("MYA"), 1},  {{U'み', U'ぃ'}, S("MYI"), 0},  {{U'み', U'ゅ'}, S("MYU"), 1},
    {{U'み', U'ぇ'}, S("MYE"), 0},  {{U'み', U'ょ'}, S("MYO"), 1},
    {{U'り', U'ゃ'}, S("RYA"), 1},  {{U'り', U'ぃ'}, S("RYI"), 0},  {{U'り', U'ゅ'}, S("RYU"), 1},
    {{U'り', U'ぇ'}, S("RYE"), 0},  {{U'り', U'ょ'}, S("RYO"), 1},
    // Sounds written with a small vowel after another kana. The printed readings type these
    // kana one by one (ふぁ FULA), so a player who uses the short form sees it from then on.
    {{U'ふ', U'ぁ'}, S("FA", "FWA"), 0},  {{U'ふ', U'ぃ'}, S("FI", "FWI", "FYI"), 0},
    {{U'ふ', U'ぇ'}, S("FE", "FWE", "FYE"), 0},  {{U'ふ', U'ぉ'}, S("FO", "FWO"), 0},
    {{U'ふ', U'ゃ'}, S("FYA"), 0},  {{U'ふ', U'ゅ'}, S("FYU"), 0},  {{U'ふ', U'ょ'}, S("FYO"), 0},
    {{U'て', U'ぃ'}, S("THI"), 0},  {{U'て', U'ゅ'}, S("THU"), 0},
    {{U'で', U'ぃ'}, S("DHI"), 0},  {{U'で', U'ゅ'}, S("DHU"), 0},
    {{U'と', U'ぅ'}, S("TWU"), 0},  {{U'ど', U'ぅ'}, S("DWU"), 0},
    {{U'う', U'ぁ'}, S("WHA"), 0},  {{U'う', U'ぃ'}, S("WI", "WHI"), 0},
    {{U'う', U'ぇ'}, S("WE", "WHE"), 0},  {{U'う', U'ぉ'}, S("WHO"), 0},
    {{U'い', U'ぇ'}, S("YE"), 0},
    {{U'ゔ', U'ぁ'}, S("VA"), 0},  {{U'ゔ', U'ぃ'}, S("VI"), 0},  {{U'ゔ', U'ぇ'}, S("VE"), 0},
    {{U'ゔ', U'ぉ'}, S("VO"), 0},
    {{U'く', U'ぁ'}, S("QA", "KWA"), 0},  {{U'く', U'ぃ'}, S("QI"), 0},
    {{U'く', U'ぇ'}, S("QE"), 0},  {{U'く', U'ぉ'}, S("QO"), 0},
    {{U'ぐ', U'ぁ'}, S("GWA"), 0},
    {{U'つ', U'ぁ'}, S("TSA"), 0},  {{U'つ', U'ぃ'}, S("TSI"), 0},  {{U'つ', U'ぇ'}, S("TSE"), 0},
    {{U'つ', U'ぉ'}, S("TSO"), 0},
    {{U'す', U'ぃ'}, S("SWI"), 0},
};

#undef S

// A compile-time constant, so it is already set when the two searches below run during start-up.
const int32_t spellingRowCount = sizeof spellingRows / sizeof spellingRows[0];
// Found by search, so rows can be moved without touching a number here. Initialisers of globals in
// other source files must not rely on it, as their order against this one is not fixed.
const int32_t rowSyllabicN = FindSpellingRow(U'ん', 0);
// The matcher compares a kana's row with this to offer doubled consonants: before か, which is KA
// or CA, a single K or C also types っ.
const int32_t rowSmallTsu = FindSpellingRow(U'っ', 0);

// A plain scan where both kana must match, so き alone (second 0) never finds きゃ. If two rows had
// the same kana, the earlier would win.
int32_t FindSpellingRow(char32_t first, char32_t second) {
    for (int32_t row = 0; row < spellingRowCount; row++) {
        if (spellingRows[row].kana[0] == first && spellingRows[row].kana[1] == second) return row;
    }
    // For a single kana this makes the whole line fall back to its printed reading; for a pair it
    // only means that no one spelling types both.
    return -1;
}

// The row is not checked, so -1 from a failed search must be ruled out first.
int32_t SpellingCount(int32_t row) {
    // The slot limit is tested before the slot is read, so even a row without a closing nullptr
    // would stop at six.
    int32_t count = 0;
    while (count < SPELLINGS_PER_ROW && spellingRows[row].spellings[count] != nullptr) count++;
    // For じゃ this is 3: variants 0 to 2 are JYA, JA and ZYA, and 3 means じ and ゃ typed apart.
    // Adding a spelling to a row therefore also moves the number of its unlisted form.
    return count;
}
