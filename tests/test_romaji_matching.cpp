// Free romaji matching against every course line, strict matching, the reading row in the
// player's spellings, and the hard cases of ん, っ and the small kana.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "data/course_kana.h"
#include "data/courses.h"
#include "romaji_oracle.h"
#include "tools/texts/encoding.h"
#include "typing/romaji.h"
#include "typing/romaji_table.h"
#include "typing/typing_prefs.h"

namespace {
using romaji_oracle::Oracle;

std::u32string Kana(const char* cp932) {
    std::string utf8;
    EXPECT_TRUE(FromCp932(cp932, utf8));
    std::u32string out;
    EXPECT_TRUE(DecodeUtf8(utf8, out));
    for (char32_t& c : out) {
        if (c >= U'ァ' && c <= U'ヶ') c -= 0x60;
    }
    return out;
}

std::string Cp932(const std::u32string& kana) {
    std::string utf8;
    for (char32_t c : kana) utf8 += EncodeUtf8(c);
    std::string out, error;
    EXPECT_TRUE(ToCp932(utf8, out, error)) << error;
    return out;
}

std::string Row() {
    char row[ROMAJI_ROW_BYTES + 1];
    WriteRomajiRow(row, ROMAJI_ROW_BYTES);
    return row;
}

// What typing changes in the matcher, so one line can try every letter at every place.
struct Snapshot {
    int32_t livePos[ROMAJI_LIVE], liveChunk[ROMAJI_LIVE], liveMatched[ROMAJI_LIVE];
    int32_t liveCount, boundary[ROMAJI_LIVE], boundaryNext[ROMAJI_LIVE], boundaryCount, typed, complete;
    TypingPrefs prefs;
};

template <typename To, typename From>
void CopyTyping(To& to, const From& from) {
    std::memcpy(to.livePos, from.livePos, sizeof to.livePos);
    std::memcpy(to.liveChunk, from.liveChunk, sizeof to.liveChunk);
    std::memcpy(to.liveMatched, from.liveMatched, sizeof to.liveMatched);
    std::memcpy(to.boundary, from.boundary, sizeof to.boundary);
    std::memcpy(to.boundaryNext, from.boundaryNext, sizeof to.boundaryNext);
    to.liveCount = from.liveCount;
    to.boundaryCount = from.boundaryCount;
    to.typed = from.typed;
    to.complete = from.complete;
}

Snapshot Take() {
    Snapshot s;
    CopyTyping(s, romajiLine);
    s.prefs = typingPrefs;
    return s;
}

void Restore(const Snapshot& s) {
    CopyTyping(romajiLine, s);
    typingPrefs = s.prefs;
}

class Romaji : public ::testing::Test {
protected:
    void SetUp() override { std::memset(&typingPrefs, 0, sizeof typingPrefs); }

    // Starts a line of the test's own kana; the reading is the one printed for it.
    void Start(const std::u32string& kana, const char* reading = "") {
        kanaBytes = Cp932(kana);
        StartRomajiLine(kanaBytes.c_str(), reading);
    }
    int32_t Type(const std::string& keys) {
        int32_t accepted = 0;
        for (char c : keys) accepted += TypeRomajiKey(c);
        return accepted;
    }
    std::string kanaBytes;
};

template <typename Visit>
void ForEachCourseLine(Visit visit) {
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        for (int32_t i = 0; courseTable[s][i].picture != -1; i++) visit(s, i, courseTable[s][i], courseKana[s][i]);
    }
}

TEST_F(Romaji, EveryCourseLineStartsInItsPrintedReading) {
    ForEachCourseLine([](int32_t s, int32_t i, const CourseEntry& entry, const char* kana) {
        ASSERT_EQ(FindCourseKana(entry.reading), kana);
        StartRomajiLine(kana, entry.reading);
        ASSERT_TRUE(romajiLine.usable) << "stage " << s << " line " << i;
        std::string reading(entry.reading, std::strchr(entry.reading, ' '));
        EXPECT_EQ(Row(), reading) << "stage " << s << " line " << i;
    });
}

// Every way to type every line completes it exactly at its last letter; along a few of them,
// each letter at each place is accepted exactly when some spelling goes on with it, and the
// row always shows a way to finish.
TEST_F(Romaji, EverySpellingOfEveryCourseLineCompletesItExactlyAtItsEnd) {
    std::mt19937 random(20261216);
    ForEachCourseLine([&](int32_t s, int32_t i, const CourseEntry& entry, const char* kana) {
        Oracle oracle(Kana(kana));
        std::vector<std::string> paths;
        if (oracle.PathCount(0) <= 1000) {
            oracle.AllPaths(0, "", paths);
        } else {
            for (int n = 0; n < 1000; n++) paths.push_back(oracle.RandomPath(random));
        }
        for (size_t n = 0; n < paths.size(); n++) {
            const std::string& path = paths[n];
            std::memset(&typingPrefs, 0, sizeof typingPrefs);
            StartRomajiLine(kana, entry.reading);
            bool letterByLetter = n < 4;
            for (size_t k = 0; k < path.size(); k++) {
                if (letterByLetter) {
                    std::string typed = path.substr(0, k);
                    Snapshot before = Take();
                    for (char letter = 'A'; letter <= 'Z'; letter++) {
                        bool expected = oracle.Continues(0, typed + letter);
                        ASSERT_EQ(TypeRomajiKey(letter) == 1, expected)
                            << "stage " << s << " line " << i << " after " << typed << " letter " << letter;
                        Restore(before);
                    }
                    std::string row = Row();
                    ASSERT_TRUE(oracle.Completes(0, typed + row.substr(typed.size())))
                        << "stage " << s << " line " << i << " after " << typed << " row " << row;
                }
                ASSERT_EQ(romajiLine.complete, 0) << path << " ended early at " << k;
                ASSERT_EQ(TypeRomajiKey(path[k]), 1) << "stage " << s << " line " << i << " " << path << " at " << k;
            }
            ASSERT_EQ(romajiLine.complete, 1) << "stage " << s << " line " << i << " " << path;
            EXPECT_EQ(Row(), std::string(path.size(), ' '));
        }
    });
}

TEST_F(Romaji, StrictModeTakesThePrintedReadingAndNothingElse) {
    typingPrefs.romajiMode = ROMAJI_STRICT;
    ForEachCourseLine([](int32_t s, int32_t i, const CourseEntry& entry, const char* kana) {
        StartRomajiLine(kana, entry.reading);
        std::string reading(entry.reading, std::strchr(entry.reading, ' '));
        for (size_t k = 0; k < reading.size(); k++) {
            for (char letter = 'A'; letter <= 'Z'; letter++) {
                if (letter == reading[k]) continue;
                ASSERT_EQ(TypeRomajiKey(letter), 0) << "stage " << s << " line " << i << " at " << k;
            }
            ASSERT_EQ(Row(), std::string(k, ' ') + reading.substr(k));
            ASSERT_EQ(TypeRomajiKey(reading[k]), 1);
        }
        EXPECT_EQ(romajiLine.complete, 1);
    });
    // SHI is refused at its H, and the row is never rewritten.
    Start(U"しお", "SIO ");
    EXPECT_EQ(Type("SH"), 1);
    EXPECT_EQ(Row(), " IO");
}

struct HardCase {
    const char32_t* kana;
    const char* typed;      // every letter accepted
    const char* refused;    // each refused right after typed
    const char* row;        // the reading row after typed
    int32_t complete;
};

const HardCase hardCases[] = {
    // ん before a vowel, Y and N needs NN (or XN); a lone N is refused there and at the end.
    {U"かんい", "KAN", "IY", "   NI", 0},
    {U"かんい", "KAXNI", "", "     ", 1},
    {U"ほんや", "HON", "AY", "   NYA", 0},
    {U"みんな", "MINN", "A", "    NA", 0},
    {U"みんな", "MINNNA", "", "      ", 1},
    {U"ほん", "HON", "AK", "   N", 0},
    {U"ほん", "HONN", "N", "    ", 1},
    {U"ほん", "HOXN", "", "    ", 1},
    {U"さんぽ", "SAN", "A", "   PO", 0},
    {U"さんぽ", "SANPO", "", "     ", 1},
    {U"さんぽ", "SANNPO", "", "      ", 1},
    // っ doubles any spelling of what follows, or is typed alone.
    {U"まっち", "MAT", "SA", "   TI", 0},
    {U"まっち", "MAC", "T", "   CHI", 0},
    {U"まっち", "MATCHI", "", "      ", 1},
    {U"まっち", "MACCHI", "", "      ", 1},
    {U"まっち", "MAXTSUCHI", "", "         ", 1},
    {U"あっい", "A", "ITK", " LTUI", 0},
    {U"あっい", "ALTSUI", "", "      ", 1},
    {U"あっ", "A", "T", " LTU", 0},
    {U"あっ", "AXTU", "", "    ", 1},
    {U"かっこ", "KAC", "K", "   CO", 0},
    // A small ゃ after its own kana; the pair's single spellings.
    {U"しゃしん", "SI", "AH", "  LYASINN", 0},
    {U"しゃしん", "SILYASINN", "", "         ", 1},
    {U"じゃま", "J", "Z", " AMA", 0},
    {U"じゃま", "ZYAMA", "", "     ", 1},
    {U"ちゃ", "CY", "H", "  A", 0},
    {U"ふぁん", "", "", "FULANN", 0},
    {U"ふぁん", "FA", "", "  NN", 0},
    {U"ふぁん", "HUXANN", "", "      ", 1},
    // Switching spelling in the middle of a line.
    {U"しちつ", "SHI", "", "   TITU", 0},
    {U"しちつ", "SHICH", "", "     ITU", 0},
    {U"しちつ", "SHICHITSU", "", "         ", 1},
    {U"かくこせ", "CAQUCOCE", "", "        ", 1},
};

TEST_F(Romaji, HardCases) {
    for (const HardCase& c : hardCases) {
        std::memset(&typingPrefs, 0, sizeof typingPrefs);
        Start(c.kana);
        std::string typed = c.typed;
        ASSERT_EQ(Type(typed), static_cast<int32_t>(typed.size())) << c.typed;
        for (const char* r = c.refused; *r; r++) {
            Snapshot before = Take();
            EXPECT_EQ(TypeRomajiKey(*r), 0) << c.typed << " then " << *r;
            Restore(before);
        }
        EXPECT_EQ(Row(), c.row) << c.typed;
        EXPECT_EQ(romajiLine.complete, c.complete) << c.typed;
    }
}

TEST_F(Romaji, TheSpellingsUsedAreShownOnTheRestOfTheLineAndTheNextLines) {
    Start(U"しじし");
    Type("SHI");
    EXPECT_EQ(Row(), "   JISHI");
    Type("ZI");
    EXPECT_EQ(Row(), "     SHI");
    // A line not met yet: the printed reading, with the player's spellings.
    Start(U"あしじゃちゃ", "ASIJYATYA ");
    EXPECT_EQ(Row(), "ASHIJYATYA");
    Type("ASHIJAC");
    Start(U"じゃちゃ");
    EXPECT_EQ(Row(), "JATYA");
    Type("JACHA");
    Start(U"ちゃっちゃ");
    EXPECT_EQ(Row(), "CHACCHA");
}

TEST_F(Romaji, NextKanaFollowsTheLetters) {
    Start(U"かんい");
    const int32_t ka = 0x82A9, n = 0x82F1, i = 0x82A2;
    EXPECT_EQ(RomajiNextKana(), ka);
    Type("KA");
    EXPECT_EQ(RomajiNextKana(), n);
    Type("N");
    EXPECT_EQ(RomajiNextKana(), n);
    Type("N");
    EXPECT_EQ(RomajiNextKana(), i);
    Type("I");
    EXPECT_EQ(RomajiNextKana(), 0);
    // A lone N may still become NN: ん stays next until the letter after it.
    Start(U"さんぽ");
    Type("SAN");
    EXPECT_EQ(RomajiNextKana(), n);
    Type("P");
    EXPECT_EQ(RomajiNextKana(), 0x82DB);
    typingPrefs.romajiMode = ROMAJI_STRICT;
    Start(U"しゃ", "SYA ");
    Type("S");
    EXPECT_EQ(RomajiNextKana(), 0x82B5);
}

// Which key a kana ended with: the kana record asks after each key whether it already began
// the next kana, for a key that completed kana before it (ん as a lone N, complete only once
// the next consonant comes). っ as a doubled consonant is complete on its own first letter.
// Table: the line, the letters, the kana complete after them, and whether the first kana
// not yet complete has letters typed.
TEST_F(Romaji, TellsWhenAKeyBeganTheNextKana) {
    struct Case {
        std::u32string kana;
        const char* keys;
        int32_t complete, started;
    } cases[] = {
        {U"かんが", "KA", 1, 0},   {U"かんが", "KAN", 1, 1},  {U"かんが", "KANG", 2, 1},
        {U"かんが", "KANGA", 3, 0}, {U"かんい", "KANN", 2, 0}, {U"きって", "KIT", 2, 0},
        {U"きって", "KITT", 2, 1},  {U"きって", "KITTE", 3, 0}, {U"しゃ", "SH", 0, 1},
        {U"あい", "A", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Start(c.kana);
        ASSERT_EQ(Type(c.keys), static_cast<int32_t>(std::strlen(c.keys)));
        EXPECT_EQ(RomajiKanaComplete(), c.complete);
        EXPECT_EQ(RomajiNextKanaStarted(), c.started);
    }
    // Matched as printed, a key never belongs to two kana.
    typingPrefs.romajiMode = ROMAJI_STRICT;
    Start(U"かんが", "KANGA ");
    Type("KANG");
    EXPECT_EQ(RomajiNextKanaStarted(), 0);
}

TEST_F(Romaji, UnreadableKanaFallBackToThePrintedReading) {
    StartRomajiLine("AB,", "ABC ");
    EXPECT_EQ(romajiLine.usable, 0);
    EXPECT_EQ(Type("ABD"), 2);
    EXPECT_EQ(Row(), "  C");
    StartRomajiLine(nullptr, "XY ");
    EXPECT_EQ(Type("XY"), 2);
    EXPECT_EQ(romajiLine.complete, 1);
}

}  // namespace
