// What a player's own text types beside kana: digits and Latin letters as themselves and ー
// as -, in free and strict romaji and in kana input, with the forms of ん and っ that depend
// on what follows them. Lines are given as the reading engine writes their typed form.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "platform/cp932.h"
#include "platform/input.h"
#include "typing/kana_input.h"
#include "typing/play_lines.h"
#include "typing/romaji.h"
#include "typing/typing_prefs.h"

namespace {

std::string LineKana(const char* typed) {
    char kana[PLAY_LINE_KANA];
    EXPECT_GT(TypedToLineKana(typed, kana, sizeof kana), 0) << typed;
    return kana;
}

// Types the keys one by one; the index of the first key refused, or -1 when all were taken.
int32_t FirstRefused(const std::string& keys) {
    for (size_t i = 0; i < keys.size(); i++)
        if (!TypeRomajiKey(keys[i])) return static_cast<int32_t>(i);
    return -1;
}

struct RomajiCase {
    const char* typed;
    const char* printed;        // the reading row before any key, as the courses print theirs
    const char* keys;           // a spelling the player may type
    int32_t refusedAt;          // -1: every key is taken and the line completes
};

const RomajiCase romajiCases[] = {
    {"ら-めん", "RA-MENN", "RA-MENN", -1},
    {"ら-めん", "RA-MENN", "RAAMENN", 2},          // ー is -, not the vowel again
    {"2じはん", "2JIHANN", "2ZIHANN", -1},
    {"10ぷん", "10PUNN", "10PUNN", -1},
    {"abcです", "ABCDESU", "ABCDESU", -1},          // letters in either case are their keys
    {"ABCです", "ABCDESU", "ABCDESU", -1},
    {"ん1", "N1", "N1", -1},                        // a lone N before a digit, as IMEs take it
    {"ん1", "N1", "NN1", -1},
    {"ん-", "N-", "XN-", -1},
    {"んa", "NNA", "NA", 1},                        // NA would be な
    {"んa", "NNA", "NNA", -1},
    {"あっ1", "ALTU1", "ALTU1", -1},                // no doubled form before a digit
    {"あっ1", "ALTU1", "AT1", 1},
    {"あっ-", "ALTU-", "AXTU-", -1},
    {"っk", "KK", "KK", -1},                        // as IMEs double before any letter
    {"っk", "KK", "LTUK", -1},
    {"しゃ3", "SYA3", "SHA3", -1},
    {"a-b", "A-B", "A-B", -1},
    {"2", "2", "3", 0},
};

class OwnTextRomaji : public ::testing::Test {
protected:
    void SetUp() override { std::memset(&typingPrefs, 0, sizeof typingPrefs); }
};

TEST_F(OwnTextRomaji, DigitsLettersAndTheLongMarkAreTypedAsThemselves) {
    for (const RomajiCase& c : romajiCases) {
        SCOPED_TRACE(std::string(c.typed) + " typed " + c.keys);
        std::string kana = LineKana(c.typed);
        char printed[ROMAJI_ROW_BYTES + 1];
        EXPECT_EQ(WritePrintedReading(kana.c_str(), printed, ROMAJI_ROW_BYTES), static_cast<int32_t>(std::strlen(c.printed)));
        EXPECT_STREQ(printed, c.printed);
        StartRomajiLine(kana.c_str(), printed);
        ASSERT_EQ(romajiLine.usable, 1);
        EXPECT_EQ(FirstRefused(c.keys), c.refusedAt);
        EXPECT_EQ(romajiLine.complete, c.refusedAt < 0 ? 1 : 0);
    }
}

// Strict mode takes the printed reading letter by letter, digits and - among them.
TEST_F(OwnTextRomaji, StrictModeTakesThePrintedReadingOnly) {
    typingPrefs.romajiMode = ROMAJI_STRICT;
    std::string kana = LineKana("2じのら-めん");
    char printed[ROMAJI_ROW_BYTES + 1];
    WritePrintedReading(kana.c_str(), printed, ROMAJI_ROW_BYTES);
    ASSERT_STREQ(printed, "2JINORA-MENN");
    StartRomajiLine(kana.c_str(), printed);
    EXPECT_EQ(FirstRefused("2ZI"), 1);
    StartRomajiLine(kana.c_str(), printed);
    EXPECT_EQ(FirstRefused("2JINORA-MENN"), -1);
    EXPECT_EQ(romajiLine.complete, 1);
}

// A refused digit or - is a miss only where the line types some; on a line of kana alone
// (every course line) only a letter is, as before.
TEST_F(OwnTextRomaji, ADigitIsMissedOnlyOnALineThatTypesDigits) {
    std::string withDigits = LineKana("2じ");
    StartRomajiLine(withDigits.c_str(), "2JI ");
    EXPECT_EQ(RomajiKeyMissable('5'), 1);
    EXPECT_EQ(RomajiKeyMissable('-'), 1);
    EXPECT_EQ(RomajiKeyMissable('K'), 1);
    std::string kanaOnly = LineKana("にじ");
    StartRomajiLine(kanaOnly.c_str(), "NIZI ");
    EXPECT_EQ(RomajiKeyMissable('5'), 0);
    EXPECT_EQ(RomajiKeyMissable('-'), 0);
    EXPECT_EQ(RomajiKeyMissable(','), 0);
}

TEST(OwnTextLineKana, OnlyWhatTheMatchersTypeGoesThrough) {
    char kana[PLAY_LINE_KANA];
    EXPECT_EQ(TypedToLineKana("あa1-", kana, sizeof kana), 5);
    EXPECT_EQ(std::string(kana), std::string("\x82\xa0" "a1-"));
    EXPECT_EQ(TypedToLineKana("あ、い", kana, sizeof kana), 0);     // punctuation is never typed
    EXPECT_EQ(TypedToLineKana("漢", kana, sizeof kana), 0);
    char tiny[4];
    EXPECT_EQ(TypedToLineKana("あいう", tiny, sizeof tiny), 0);     // never cut short
}

// Kana input: ー is its own key (¥ on a JIS keyboard), a digit or a letter the key that
// prints it, whatever kana that key also types and with or without Shift.
struct KanaCase {
    const char* typed;
    std::vector<int32_t> strokes;
    const char* row;            // the strokes as the row draws them, one full-width place each
};

const KanaCase kanaCases[] = {
    {"ら-めん", {24, KEY_YEN, 53, 21}, "らーめん"},
    {"2じ", {3, 32, 26}, "２し゛"},
    {"a1", {30, 2}, "Ａ１"},
    {"Zつ", {44 | STROKE_SHIFT, 44}, "Ｚつ"},
    {"0を", {11, 11 | STROKE_SHIFT}, "０を"},
};

std::string Utf8Row() {
    char row[KANA_LINE_STROKES * 2 + 1];
    WriteKanaRow(row, sizeof row - 1);
    return Cp932ToUtf8(row);
}

TEST(OwnTextKana, DigitsLettersAndTheLongMarkHaveTheirKeys) {
    for (const KanaCase& c : kanaCases) {
        SCOPED_TRACE(c.typed);
        std::string kana = LineKana(c.typed);
        StartKanaLine(kana.c_str());
        ASSERT_EQ(kanaLine.usable, 1);
        ASSERT_EQ(kanaLine.strokeCount, static_cast<int32_t>(c.strokes.size()));
        EXPECT_EQ(Utf8Row(), c.row);
        for (int32_t stroke : c.strokes) {
            EXPECT_EQ(KanaNextStroke() & ~STROKE_SHIFT, stroke & ~STROKE_SHIFT);
            EXPECT_EQ(TypeKanaStroke(stroke), 1);
        }
        EXPECT_EQ(kanaLine.complete, 1);
    }
}

TEST(OwnTextKana, AnotherKeyInADigitsPlaceIsRefused) {
    std::string kana = LineKana("2a");
    StartKanaLine(kana.c_str());
    EXPECT_EQ(TypeKanaStroke(2), 0);                    // 1 (ぬ), not 2
    EXPECT_EQ(TypeKanaStroke(3 | STROKE_SHIFT), 1);     // 2 with Shift held over
    EXPECT_EQ(TypeKanaStroke(41), 0);                   // the stand-in for ろ is no letter
    EXPECT_EQ(TypeKanaStroke(30), 1);
    EXPECT_EQ(kanaLine.complete, 1);
}

}  // namespace
