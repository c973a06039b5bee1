// The kana-to-romaji converter that makes every course reading, and its inverse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/texts/encoding.h"
#include "tools/texts/romaji.h"

namespace {

std::string Show(const std::u32string& kana) {
    std::string out;
    for (char32_t c : kana) out += EncodeUtf8(c);
    return out;
}

std::u32string Folded(const std::u32string& kana) {
    std::u32string out;
    for (char32_t c : kana) out += FoldKatakana(c);
    return out;
}

struct Conversion {
    std::u32string kana;
    std::string romaji;
};

const Conversion conversions[] = {
    {U"あいうえお", "AIUEO"},
    // The spellings that differ from Hepburn.
    {U"しちつふじ", "SITITUFUJI"},
    {U"ぢづ", "DIDU"},
    {U"をはへ", "WOHAHE"},
    {U"わたしはえきへいく", "WATASIHAEKIHEIKU"},
    // An i-row kana joins a following small ゃ ゅ ょ.
    {U"しゃしゅしょ", "SYASYUSYO"},
    {U"じゃじゅじょ", "JYAJYUJYO"},
    {U"ちゃちゅちょ", "TYATYUTYO"},
    {U"きゃにゃひゃみゃりゃ", "KYANYAHYAMYARYA"},
    {U"ぎゃびゃぴゃぢゃ", "GYABYAPYADYA"},
    {U"きょう", "KYOU"},
    // Syllabic n: NN before a vowel, Y, N and at the end, N before other consonants.
    {U"かんい", "KANNI"},
    {U"ほんや", "HONNYA"},
    {U"みんな", "MINNNA"},
    {U"こんにゃく", "KONNNYAKU"},
    {U"ほん", "HONN"},
    {U"さんぽ", "SANPO"},
    {U"しんぶん", "SINBUNN"},
    {U"かんじゃ", "KANJYA"},
    {U"うんん", "UNNNN"},
    {U"おんわ", "ONWA"},
    {U"ぱんを", "PANWO"},
    // Small っ doubles the next consonant, else it is LTU.
    {U"きって", "KITTE"},
    {U"がっこう", "GAKKOU"},
    {U"いっぱい", "IPPAI"},
    {U"あっさり", "ASSARI"},
    {U"まっち", "MATTI"},
    {U"まっちゃ", "MATTYA"},
    {U"ざっし", "ZASSI"},
    {U"はっふん", "HAFFUNN"},
    {U"あっ", "ALTU"},
    {U"えっあ", "ELTUA"},
    {U"えっな", "ELTUNA"},
    {U"えっん", "ELTUNN"},
    {U"えっぁ", "ELTULA"},
    {U"っっか", "KKKA"},
    {U"ほんっと", "HONTTO"},
    // Small kana that join nothing are typed on their own with L.
    {U"ふぁぃぅぇぉ", "FULALILULELO"},
    {U"てぃ", "TELI"},
    {U"ゃゅょ", "LYALYULYO"},
    {U"いゃ", "ILYA"},
    {U"くゎ", "KULWA"},
    // Katakana reads like hiragana.
    {U"カタカナ", "KATAKANA"},
    {U"シャッタ", "SYATTA"},
    {U"ヴァイオリン", "VULAIORINN"},
    {U"パンや", "PANNYA"},
    {U"キッテ", "KITTE"},
};

TEST(KanaToRomaji, ConvertsEveryRule) {
    for (const Conversion& c : conversions) {
        std::string romaji, error;
        EXPECT_TRUE(KanaToRomaji(c.kana, romaji, error)) << Show(c.kana) << ": " << error;
        EXPECT_EQ(romaji, c.romaji) << Show(c.kana);
    }
}

TEST(RomajiToKana, ReadsEveryConversionBack) {
    for (const Conversion& c : conversions) {
        std::u32string back;
        EXPECT_TRUE(RomajiToKana(c.romaji, back)) << c.romaji;
        EXPECT_EQ(Show(back), Show(Folded(c.kana))) << c.romaji;
    }
}

// Every pair of kana, and every triple of the kana whose spelling depends on a neighbour,
// converts and reads back: no two readings share a spelling.
TEST(RomajiToKana, RoundTripsAllShortSequences) {
    std::u32string alphabet;
    for (char32_t c = U'ぁ'; c <= U'ゔ'; c++) {
        if (c != U'ゐ' && c != U'ゑ') alphabet += c;
    }
    const std::u32string tricky = U"んっなにやあぁゃしきかゔわを";
    std::vector<std::u32string> samples;
    for (char32_t a : alphabet) {
        samples.push_back(std::u32string(1, a));
        for (char32_t b : alphabet) samples.push_back({a, b});
    }
    for (char32_t a : tricky) {
        for (char32_t b : tricky) {
            for (char32_t c : tricky) samples.push_back({a, b, c});
        }
    }
    int failures = 0;
    for (const std::u32string& kana : samples) {
        std::string romaji, error;
        std::u32string back;
        bool ok = KanaToRomaji(kana, romaji, error) && RomajiToKana(romaji, back) && back == kana;
        for (char c : romaji) ok = ok && c >= 'A' && c <= 'Z';
        if (!ok && ++failures <= 10) {
            ADD_FAILURE() << Show(kana) << " -> " << romaji << " -> " << Show(back) << " " << error;
        }
    }
}

TEST(KanaToRomaji, RejectsWhatIsNotPlainKana) {
    const std::u32string rejected[] = {
        U"けーき", U"ケーキ", U"あ、い", U"あ い", U"あ　い", U"いち1", U"いち１",
        U"abc", U"ＡＢ", U"漢字", U"ヶ", U"ゐ", U"！", U"",
    };
    for (const std::u32string& kana : rejected) {
        std::string romaji, error;
        EXPECT_FALSE(KanaToRomaji(kana, romaji, error)) << Show(kana) << " -> " << romaji;
        EXPECT_FALSE(error.empty()) << Show(kana);
        EXPECT_TRUE(romaji.empty()) << Show(kana);
    }
}

TEST(KanaToRomaji, NamesTheLongVowelMark) {
    std::string romaji, error;
    ASSERT_FALSE(KanaToRomaji(U"けーき", romaji, error));
    EXPECT_NE(error.find("long-vowel"), std::string::npos) << error;
}

TEST(RomajiToKana, RejectsSpellingsTheConverterNeverWrites) {
    const char* const rejected[] = {"SHI", "HU", "KAN", "XA", "ZI", "ka", "KA ", "Q", "NY"};
    for (const char* romaji : rejected) {
        std::u32string kana;
        EXPECT_FALSE(RomajiToKana(romaji, kana)) << romaji << " -> " << Show(kana);
    }
}

}  // namespace
