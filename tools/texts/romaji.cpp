// The kana-to-romaji converter and its inverse. Spellings follow what a kana input method
// accepts, with one spelling per kana so that every reading converts back unambiguously:
//   - し ち つ ふ じ ぢ づ are SI TI TU FU JI DI DU; を is WO, は HA, へ HE;
//   - a kana of the i row before a small ゃ ゅ ょ joins it (SYA, JYA, TYA, KYA, NYA ...);
//     any other small kana stands alone: ぁぃぅぇぉ LA LI LU LE LO, ゃゅょ LYA LYU LYO, ゎ LWA;
//   - ん is NN before a vowel, before Y, before N and at the end of the reading, else N;
//   - っ doubles the first letter of what follows when that is a consonant other than N
//     (っち TTI, って TTE, っっか KKKA); before a vowel, N, a kana typed with L, or at the end
//     it is LTU (doubling N would read as ん).
#include "tools/texts/romaji.h"

#include "tools/texts/encoding.h"

namespace {

struct KanaSpelling {
    char32_t kana;
    const char* romaji;
};

const KanaSpelling baseSpellings[] = {
    {U'あ', "A"},   {U'い', "I"},   {U'う', "U"},   {U'え', "E"},   {U'お', "O"},
    {U'か', "KA"},  {U'き', "KI"},  {U'く', "KU"},  {U'け', "KE"},  {U'こ', "KO"},
    {U'が', "GA"},  {U'ぎ', "GI"},  {U'ぐ', "GU"},  {U'げ', "GE"},  {U'ご', "GO"},
    {U'さ', "SA"},  {U'し', "SI"},  {U'す', "SU"},  {U'せ', "SE"},  {U'そ', "SO"},
    {U'ざ', "ZA"},  {U'じ', "JI"},  {U'ず', "ZU"},  {U'ぜ', "ZE"},  {U'ぞ', "ZO"},
    {U'た', "TA"},  {U'ち', "TI"},  {U'つ', "TU"},  {U'て', "TE"},  {U'と', "TO"},
    {U'だ', "DA"},  {U'ぢ', "DI"},  {U'づ', "DU"},  {U'で', "DE"},  {U'ど', "DO"},
    {U'な', "NA"},  {U'に', "NI"},  {U'ぬ', "NU"},  {U'ね', "NE"},  {U'の', "NO"},
    {U'は', "HA"},  {U'ひ', "HI"},  {U'ふ', "FU"},  {U'へ', "HE"},  {U'ほ', "HO"},
    {U'ば', "BA"},  {U'び', "BI"},  {U'ぶ', "BU"},  {U'べ', "BE"},  {U'ぼ', "BO"},
    {U'ぱ', "PA"},  {U'ぴ', "PI"},  {U'ぷ', "PU"},  {U'ぺ', "PE"},  {U'ぽ', "PO"},
    {U'ま', "MA"},  {U'み', "MI"},  {U'む', "MU"},  {U'め', "ME"},  {U'も', "MO"},
    {U'や', "YA"},  {U'ゆ', "YU"},  {U'よ', "YO"},
    {U'ら', "RA"},  {U'り', "RI"},  {U'る', "RU"},  {U'れ', "RE"},  {U'ろ', "RO"},
    {U'わ', "WA"},  {U'を', "WO"},  {U'ゔ', "VU"},
    {U'ぁ', "LA"},  {U'ぃ', "LI"},  {U'ぅ', "LU"},  {U'ぇ', "LE"},  {U'ぉ', "LO"},
    {U'ゃ', "LYA"}, {U'ゅ', "LYU"}, {U'ょ', "LYO"}, {U'ゎ', "LWA"}, {U'っ', "LTU"},
};

// Kana of the i row that join a following small ゃ ゅ ょ, with the letters before the vowel.
const KanaSpelling joiningSpellings[] = {
    {U'き', "KY"}, {U'ぎ', "GY"}, {U'し', "SY"}, {U'じ', "JY"}, {U'ち', "TY"}, {U'ぢ', "DY"},
    {U'に', "NY"}, {U'ひ', "HY"}, {U'び', "BY"}, {U'ぴ', "PY"}, {U'み', "MY"}, {U'り', "RY"},
};

const char* FindSpelling(const KanaSpelling* table, size_t count, char32_t kana) {
    for (size_t i = 0; i < count; i++) {
        if (table[i].kana == kana) return table[i].romaji;
    }
    return nullptr;
}

const char* BaseSpelling(char32_t kana) {
    return FindSpelling(baseSpellings, sizeof baseSpellings / sizeof baseSpellings[0], kana);
}

const char* JoiningSpelling(char32_t kana) {
    return FindSpelling(joiningSpellings, sizeof joiningSpellings / sizeof joiningSpellings[0],
                        kana);
}

char SmallYVowel(char32_t kana) {
    if (kana == U'ゃ') return 'A';
    if (kana == U'ゅ') return 'U';
    if (kana == U'ょ') return 'O';
    return 0;
}

char32_t SmallKanaOfVowel(char vowel) {
    if (vowel == 'A') return U'ゃ';
    if (vowel == 'U') return U'ゅ';
    if (vowel == 'O') return U'ょ';
    return 0;
}

bool IsVowel(char c) {
    return c == 'A' || c == 'I' || c == 'U' || c == 'E' || c == 'O';
}

std::string Complaint(char32_t c) {
    std::string name = "\"" + EncodeUtf8(c) + "\"";
    if (c == U'ー' || c == U'ｰ' || c == U'〜' || c == U'～') {
        return name + " is a long-vowel mark: write the vowel it stands for (ケーキ as けえき)";
    }
    if (c == U'ヵ' || c == U'ヶ' || c == U'ゕ' || c == U'ゖ') {
        return name + " has no reading of its own here: write the kana it is read as";
    }
    if (c <= 0x7F || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF)) {
        return name + " is not kana: a kana line holds only kana (no spaces, punctuation, "
                      "digits or letters)";
    }
    return name + " is not kana this reading can use";
}

// The spelling of the kana unit starting at i (one kana, or a joining kana with its small
// ゃゅょ); units holds how many kana it took. Empty with error set when it cannot be spelled.
std::string UnitSpelling(const std::u32string& kana, size_t i, size_t& units, std::string& error) {
    char32_t c = FoldKatakana(kana[i]);
    units = 1;
    if (c == U'ん' || c == U'っ') {
        std::string next;
        if (i + 1 < kana.size()) {
            size_t nextUnits;
            next = UnitSpelling(kana, i + 1, nextUnits, error);
            if (next.empty()) return "";
        }
        char first = next.empty() ? 0 : next[0];
        if (c == U'ん') {
            return (first == 0 || IsVowel(first) || first == 'Y' || first == 'N') ? "NN" : "N";
        }
        if (first == 0 || IsVowel(first) || first == 'N' || first == 'L') return "LTU";
        return std::string(1, first);
    }
    if (i + 1 < kana.size()) {
        const char* joining = JoiningSpelling(c);
        char vowel = SmallYVowel(FoldKatakana(kana[i + 1]));
        if (joining && vowel) {
            units = 2;
            return std::string(joining) + vowel;
        }
    }
    const char* base = BaseSpelling(c);
    if (!base) {
        error = Complaint(kana[i]);
        return "";
    }
    return base;
}

// Appends the kana of the spelling at i, longest first (SYA before SI, LTU before LA).
// Returns the letters used, 0 when no spelling starts there.
size_t MatchSpelling(const std::string& romaji, size_t i, std::u32string& kana) {
    std::string piece = romaji.substr(i, 3);
    if (piece.size() == 3) {
        for (const KanaSpelling& s : joiningSpellings) {
            char32_t small = SmallKanaOfVowel(piece[2]);
            if (small && piece.compare(0, 2, s.romaji) == 0) {
                kana += s.kana;
                kana += small;
                return 3;
            }
        }
    }
    for (size_t length = piece.size(); length >= 1; length--) {
        for (const KanaSpelling& s : baseSpellings) {
            if (piece.compare(0, length, s.romaji) == 0) {
                kana += s.kana;
                return length;
            }
        }
    }
    return 0;
}

}  // namespace

char32_t FoldKatakana(char32_t c) {
    if (c >= U'ァ' && c <= U'ヶ') return c - (U'ァ' - U'ぁ');
    return c;
}

bool KanaToRomaji(const std::u32string& kana, std::string& romaji, std::string& error) {
    romaji.clear();
    error.clear();
    if (kana.empty()) {
        error = "the kana line is empty";
        return false;
    }
    for (size_t i = 0; i < kana.size();) {
        size_t units;
        std::string spelling = UnitSpelling(kana, i, units, error);
        if (spelling.empty()) {
            romaji.clear();
            return false;
        }
        // っ returned only the doubled letter; the unit after it adds its own spelling.
        romaji += spelling;
        i += units;
    }
    return true;
}

bool RomajiToKana(const std::string& romaji, std::u32string& kana) {
    kana.clear();
    size_t n = romaji.size();
    size_t i = 0;
    while (i < n) {
        char c = romaji[i];
        char next = i + 1 < n ? romaji[i + 1] : 0;
        if (c == 'N' && next == 'N') {
            kana += U'ん';
            i += 2;
            continue;
        }
        if (c == 'N' && next != 0 && !IsVowel(next) && next != 'Y') {
            kana += U'ん';
            i += 1;
            continue;
        }
        if (c >= 'A' && c <= 'Z' && !IsVowel(c) && c != 'N' && c != 'L' && next == c) {
            kana += U'っ';
            i += 1;
            continue;
        }
        size_t used = MatchSpelling(romaji, i, kana);
        bool found = used > 0;
        i += used;
        if (!found) {
            kana.clear();
            return false;
        }
    }
    return true;
}
