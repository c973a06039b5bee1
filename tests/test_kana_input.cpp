// Kana input: the stroke table against the JIS kana layout as a Japanese keyboard prints it,
// every course line typed in strokes, and the matcher's answers for Shift, ゛ and ゜.
#include <gtest/gtest.h>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>
#include "data/course_kana.h"
#include "data/courses.h"
#include "platform/input.h"
#include "tools/texts/encoding.h"
#include "typing/kana_input.h"
#include "platform/cp932.h"
#include "typing/kana_table.h"

namespace {

// The layout, one row per key: the key's position (its code), the name a test uses for it,
// the kana printed on it and the one printed for Shift (0 for none). Written from the
// keyboard, not from the game's table.
struct LayoutKey {
    int32_t code;
    const char* name;
    char32_t plain, shifted;
};
const LayoutKey layout[] = {
    {2, "1", U'ぬ', 0},        {3, "2", U'ふ', 0},        {4, "3", U'あ', U'ぁ'},
    {5, "4", U'う', U'ぅ'},    {6, "5", U'え', U'ぇ'},    {7, "6", U'お', U'ぉ'},
    {8, "7", U'や', U'ゃ'},    {9, "8", U'ゆ', U'ゅ'},    {10, "9", U'よ', U'ょ'},
    {11, "0", U'わ', U'を'},   {12, "-", U'ほ', 0},       {13, "^", U'へ', 0},
    {125, "yen", U'ー', 0},
    {16, "Q", U'た', 0},       {17, "W", U'て', 0},       {18, "E", U'い', U'ぃ'},
    {19, "R", U'す', 0},       {20, "T", U'か', 0},       {21, "Y", U'ん', 0},
    {22, "U", U'な', 0},       {23, "I", U'に', 0},       {24, "O", U'ら', 0},
    {25, "P", U'せ', 0},       {26, "@", U'゛', 0},       {27, "[", U'゜', 0},
    {30, "A", U'ち', 0},       {31, "S", U'と', 0},       {32, "D", U'し', 0},
    {33, "F", U'は', 0},       {34, "G", U'き', 0},       {35, "H", U'く', 0},
    {36, "J", U'ま', 0},       {37, "K", U'の', 0},       {38, "L", U'り', 0},
    {39, ";", U'れ', 0},       {40, ":", U'け', 0},       {43, "]", U'む', 0},
    {44, "Z", U'つ', U'っ'},   {45, "X", U'さ', 0},       {46, "C", U'そ', 0},
    {47, "V", U'ひ', 0},       {48, "B", U'こ', 0},       {49, "N", U'み', 0},
    {50, "M", U'も', 0},       {51, ",", U'ね', 0},       {52, ".", U'る', 0},
    {53, "/", U'め', 0},       {115, "ro", U'ろ', 0},
};
// The one key outside the layout that types a kana: ろ on keyboards without the ろ key.
const LayoutKey roStandIn = {41, "`", U'ろ', 0};

// Voiced and semi-voiced kana by their base, as the keyboard types them.
const std::u32string voicedOf = U"かがきぎくぐけげこごさざしじすずせぜそぞただちぢつづてでとどはばひびふぶへべほぼうゔ";
const std::u32string semiVoicedOf = U"はぱひぴふぷへぺほぽ";

const LayoutKey* KeyNamed(const std::string& name) {
    for (const LayoutKey& key : layout)
        if (name == key.name) return &key;
    return name == roStandIn.name ? &roStandIn : nullptr;
}

// The stroke that types a kana or a mark on the layout, 0 when none does.
int32_t StrokeFor(char32_t symbol) {
    for (const LayoutKey& key : layout) {
        if (key.plain == symbol) return key.code;
        if (key.shifted == symbol) return key.code | STROKE_SHIFT;
    }
    return 0;
}

// A kana as the strokes the layout types it with; empty when it cannot be typed.
std::vector<int32_t> StrokesFor(char32_t kana) {
    if (int32_t stroke = StrokeFor(kana); stroke != 0 && kana != U'゛' && kana != U'゜') return {stroke};
    for (size_t i = 0; i + 1 < voicedOf.size(); i += 2)
        if (voicedOf[i + 1] == kana) return {StrokeFor(voicedOf[i]), StrokeFor(U'゛')};
    for (size_t i = 0; i + 1 < semiVoicedOf.size(); i += 2)
        if (semiVoicedOf[i + 1] == kana) return {StrokeFor(semiVoicedOf[i]), StrokeFor(U'゜')};
    return {};
}

std::u32string KanaOf(const char* cp932) {
    std::string utf8;
    std::u32string kana;
    if (!cp932 || !FromCp932(cp932, utf8) || !DecodeUtf8(utf8, kana)) return U"";
    return kana;
}

// CP932 has ゔ only as katakana ヴ.
std::string Cp932Of(const std::u32string& kana) {
    std::string utf8, out, error;
    for (char32_t c : kana) utf8 += EncodeUtf8(c == U'ゔ' ? U'ヴ' : c);
    return ToCp932(utf8, out, error) ? out : std::string();
}

std::string Show(const std::u32string& kana) {
    std::string out;
    for (char32_t c : kana) out += EncodeUtf8(c);
    return out;
}

int32_t CourseLineCount(int32_t stage) {
    int32_t n = 0;
    while (n < COURSE_ENTRIES && courseTable[stage][n].picture != -1) n++;
    return n;
}

TEST(KanaLayout, EveryKeyTypesWhatItPrintsAndShiftOnlyWhereAKanaIsPrintedForIt) {
    for (const LayoutKey& key : layout) {
        SCOPED_TRACE(key.name);
        EXPECT_EQ(KanaOfStroke(key.code), key.plain);
        EXPECT_EQ(KanaOfStroke(key.code | STROKE_SHIFT), key.shifted ? key.shifted : key.plain);
        EXPECT_EQ(IsKanaKeyStroke(key.code), 1);
    }
    EXPECT_EQ(KanaOfStroke(roStandIn.code), U'ろ');
    EXPECT_EQ(KanaOfStroke(roStandIn.code | STROKE_SHIFT), U'ろ');
    // On a Japanese keyboard that key switches the input method: never a miss.
    EXPECT_EQ(IsKanaKeyStroke(roStandIn.code), 0);
    // No other key types anything: Space, Enter, Shift, the arrows, the function keys.
    for (int32_t code = 0; code < 256; code++) {
        bool listed = code == roStandIn.code;
        for (const LayoutKey& key : layout) listed = listed || key.code == code;
        if (listed) continue;
        EXPECT_EQ(KanaOfStroke(code), 0u) << "key " << code;
        EXPECT_EQ(KanaOfStroke(code | STROKE_SHIFT), 0u) << "key " << code;
        EXPECT_EQ(IsKanaKeyStroke(code), 0) << "key " << code;
    }
    // The game's keyboard picture shows exactly the layout's keys, each in its own place.
    int32_t pictured = 0;
    for (int32_t k = 0; k < kanaKeyCount; k++) {
        if (kanaKeys[k].row < 0) continue;
        pictured++;
        for (int32_t other = 0; other < k; other++)
            EXPECT_FALSE(kanaKeys[other].row == kanaKeys[k].row && kanaKeys[other].column == kanaKeys[k].column)
                << "keys " << kanaKeys[other].code << " and " << kanaKeys[k].code;
    }
    EXPECT_EQ(pictured, static_cast<int32_t>(std::size(layout)));
}

TEST(KanaLayout, EveryKanaOfEveryCourseLineHasItsStrokes) {
    int32_t lines = 0;
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        for (int32_t i = 0; i < CourseLineCount(s); i++, lines++) {
            std::u32string kana = KanaOf(courseKana[s][i]);
            ASSERT_FALSE(kana.empty()) << "stage " << s << " line " << i;
            for (char32_t c : kana) {
                std::vector<int32_t> strokes = StrokesFor(c);
                EXPECT_FALSE(strokes.empty()) << Show({c}) << " in stage " << s << " line " << i;
                char32_t split[2] = {};
                int32_t count = SplitKana(c, split);
                ASSERT_EQ(count, static_cast<int32_t>(strokes.size())) << Show({c});
                for (int32_t k = 0; k < count; k++) EXPECT_EQ(StrokeFor(split[k]), strokes[k]) << Show({c});
            }
        }
    }
    EXPECT_GT(lines, 0);
}

// Each line typed stroke by stroke: every stroke taken, the line complete with its last and
// not before, the row and the kana counts following along.
TEST(KanaLayout, EveryCourseLineTypesToCompletionInStrokes) {
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        for (int32_t i = 0; i < CourseLineCount(s); i++) {
            SCOPED_TRACE("stage " + std::to_string(s) + " line " + std::to_string(i));
            std::u32string kana = KanaOf(courseKana[s][i]);
            StartKanaLine(courseKana[s][i]);
            ASSERT_EQ(kanaLine.usable, 1);
            ASSERT_EQ(kanaLine.kanaCount, static_cast<int32_t>(kana.size()));
            for (size_t k = 0; k < kana.size(); k++) {
                std::vector<int32_t> strokes = StrokesFor(kana[k]);
                for (size_t n = 0; n < strokes.size(); n++) {
                    ASSERT_EQ(kanaLine.complete, 0);
                    EXPECT_EQ(KanaDoneCount(), static_cast<int32_t>(k));
                    EXPECT_EQ(KanaNextStroke(), strokes[n]);
                    ASSERT_EQ(TypeKanaStroke(strokes[n]), 1) << Show(kana.substr(k, 1));
                }
            }
            EXPECT_EQ(kanaLine.complete, 1);
            EXPECT_EQ(KanaDoneCount(), static_cast<int32_t>(kana.size()));
            EXPECT_EQ(KanaNextKana(), 0);
            char row[KANA_LINE_STROKES + 1];
            int32_t length = WriteKanaRow(row, KANA_LINE_STROKES);
            EXPECT_EQ(length, 2 * kanaLine.strokeCount);
            EXPECT_EQ(std::string(row), std::string(length, ' '));
        }
    }
}

// A case: the line's kana, the strokes as key names ("+" before a name: Shift held, "!" a key
// of no kana: Space), and which of them the line takes.
struct StrokeCase {
    const char* what;
    std::u32string line;
    const char* strokes;
    const char* taken;      // '1' taken, '0' refused, one per stroke
    int32_t complete;
};

const StrokeCase strokeCases[] = {
    {"a voiced kana is its base and then ゛", U"が", "T @", "11", 1},
    {"a semi-voiced kana is its base and then ゜", U"ぱ", "F [", "11", 1},
    {"ヴ as hiragana is う and then ゛", U"ゔ", "4 @", "11", 1},
    {"the mark before its base is refused", U"が", "@ T @", "011", 1},
    {"゛ after a kana that cannot take it is refused", U"あい", "3 @ E", "101", 1},
    {"゜ after a kana that cannot take it is refused", U"かい", "T [ E", "101", 1},
    {"゜ where ゛ is wanted is refused", U"ば", "F [ @", "101", 1},
    {"゛ where ゜ is wanted is refused", U"ぴ", "V @ [", "101", 1},
    {"a line ending in a voiced kana is complete with the mark", U"かぎ", "T G", "11", 0},
    {"Shift held from っ into the next kana", U"っか", "+Z +T", "11", 1},
    {"Shift held from ゃ through a voiced kana and its mark", U"きゃが", "G +7 +T +@", "1111", 1},
    {"Shift held on a key with no small kana types its kana", U"ねるめむ", "+, +. +/ +]", "1111", 1},
    {"a small kana needs Shift", U"ゃ", "7 +7", "01", 1},
    {"Shift on a key with a small kana types only the small one", U"や", "+7 7", "01", 1},
    {"を is Shift and わ", U"をわ", "0 +0 0", "011", 1},
    {"ろ from its own key and from the key left of 1", U"ろろ", "ro `", "11", 1},
    {"keys that type no kana are refused", U"あ", "! 3", "01", 1},
    {"nothing is taken once the line is complete", U"あ", "3 3", "10", 1},
};

int32_t StrokeNamed(const std::string& token) {
    if (token == "!") return KEY_SPACE;
    bool shift = token[0] == '+';
    const LayoutKey* key = KeyNamed(shift ? token.substr(1) : token);
    if (!key) return -1;
    return key->code | (shift ? STROKE_SHIFT : 0);
}

TEST(KanaMatching, TakesExactlyTheLinesNextStroke) {
    for (const StrokeCase& c : strokeCases) {
        SCOPED_TRACE(c.what);
        std::string bytes = Cp932Of(c.line);
        StartKanaLine(bytes.c_str());
        ASSERT_EQ(kanaLine.usable, 1);
        std::istringstream tokens(c.strokes);
        std::string token;
        std::string taken;
        while (tokens >> token) {
            int32_t stroke = StrokeNamed(token);
            ASSERT_GE(stroke, 0) << token;
            int32_t typedBefore = kanaLine.typed;
            int32_t accepted = TypeKanaStroke(stroke);
            taken += accepted ? '1' : '0';
            EXPECT_EQ(kanaLine.typed, typedBefore + accepted);
        }
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(kanaLine.complete, c.complete);
    }
}

// The row shows the rest in strokes, が as か゛; typed strokes leave a full-width space each,
// so what is left keeps its place. A miss is charged to the kana whose stroke was due.
TEST(KanaMatching, RowAndNextKanaFollowTheStrokes) {
    std::string bytes = Cp932Of(U"がっこう");
    StartKanaLine(bytes.c_str());
    struct Step {
        const char* key;
        std::u32string row;
        char32_t next;
        int32_t done;
    };
    const Step steps[] = {
        {nullptr, U"か゛っこう", U'が', 0}, {"T", U"゛っこう", U'が', 0}, {"@", U"っこう", U'っ', 1},
        {"+Z", U"こう", U'こ', 2},         {"B", U"う", U'う', 3},        {"4", U"", 0, 4},
    };
    int32_t typed = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key ? step.key : "start");
        if (step.key) {
            ASSERT_EQ(TypeKanaStroke(StrokeNamed(step.key)), 1);
            typed++;
        }
        char row[64];
        int32_t length = WriteKanaRow(row, 63);
        EXPECT_EQ(std::string(row), std::string(2 * typed, ' ') + Cp932Of(step.row));
        EXPECT_EQ(length, 2 * 5);
        EXPECT_EQ(KanaNextKana(), step.next ? static_cast<int32_t>(
                                                  static_cast<uint8_t>(Cp932Of({step.next})[0]) << 8 |
                                                  static_cast<uint8_t>(Cp932Of({step.next})[1]))
                                            : 0);
        EXPECT_EQ(KanaDoneCount(), step.done);
    }
    // A row cut short keeps whole characters only.
    StartKanaLine(bytes.c_str());
    char shortRow[6];
    EXPECT_EQ(WriteKanaRow(shortRow, 5), 10);
    EXPECT_EQ(std::string(shortRow), Cp932Of(U"か゛"));
}

TEST(KanaMatching, ALineWithoutReadableKanaTakesNoStroke) {
    const std::string cases[] = {"", "AB,", Cp932Of(U"漢字"), Cp932Of(U"ゐ"), std::string("\x82", 1)};
    for (const std::string& bytes : cases) {
        StartKanaLine(bytes.c_str());
        EXPECT_EQ(kanaLine.usable, 0);
        EXPECT_EQ(TypeKanaStroke(StrokeNamed("3")), 0);
        EXPECT_EQ(KanaNextStroke(), 0);
        EXPECT_EQ(KanaNextKana(), 0);
    }
    StartKanaLine(nullptr);
    EXPECT_EQ(kanaLine.usable, 0);
    // Katakana reads as its hiragana.
    std::string katakana = Cp932Of(U"カ");
    StartKanaLine(katakana.c_str());
    EXPECT_EQ(TypeKanaStroke(StrokeNamed("T")), 1);
    EXPECT_EQ(kanaLine.complete, 1);
}

}  // namespace
