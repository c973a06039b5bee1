// 苦手マップ through the real frame loop: the cells' colours and bars against a record of
// the test's own, greyed kana, and every way in (the stage select's key, the results of a
// clear and of a failure) and out (X, "戻る" by key and by click).
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "data/button_tables.h"
#include "services/sound_bank.h"
#include "services/palette.h"
#include "typing/kana_map.h"
#include "typing/kana_record.h"
#include "typing/miss_keys.h"
#include "typing/records.h"
#include "typing_support.h"
#include "widgets/focus.h"
#include "widgets/menu_draw.h"

namespace {

struct SlotFigures {
    char32_t first, second;
    int32_t typed, missed;
    double rate, seconds;
};

std::vector<uint8_t> KanaBytes(const std::vector<SlotFigures>& slots) {
    std::vector<uint8_t> bytes(2 * 256 * 24, 0);
    for (const SlotFigures& s : slots) {
        size_t at = static_cast<size_t>(KanaSlot(s.first, s.second)) * 24;
        uint32_t counts[2] = {static_cast<uint32_t>(s.typed), static_cast<uint32_t>(s.missed)};
        for (int k = 0; k < 2; k++)
            for (int b = 0; b < 4; b++) bytes[at + 4 * k + b] = static_cast<uint8_t>(counts[k] >> (8 * b));
        double averages[2] = {s.rate, s.seconds};
        for (int k = 0; k < 2; k++) {
            uint64_t word;
            std::memcpy(&word, &averages[k], sizeof word);
            for (int b = 0; b < 8; b++) bytes[at + 8 + 8 * k + b] = static_cast<uint8_t>(word >> (8 * b));
        }
    }
    return bytes;
}

int32_t CellOf(char32_t first, char32_t second = 0) {
    for (int32_t i = 0; i < MAP_CELLS; i++)
        if (mapCells[i].first == first && mapCells[i].second == second) return i;
    return -1;
}

// A pixel of the cell's fill, clear of its label and its bar.
uint32_t Fill(int32_t cell) {
    int32_t x, y;
    MapCellOrigin(cell, &x, &y);
    return Pixel(x + 2, y + 2);
}

// The bar along the cell's foot, in pixels.
int32_t BarLength(int32_t cell) {
    int32_t x, y;
    MapCellOrigin(cell, &x, &y);
    int32_t row = y + MAP_CELL_HEIGHT - 6;
    int32_t length = 0;
    while (length < MAP_CELL_WIDTH && Pixel(x + 4 + length, row) == 0x000000u) length++;
    return length;
}

int32_t Warmth(uint32_t colour) {
    return static_cast<int32_t>(colour >> 16 & 0xff) - static_cast<int32_t>(colour & 0xff);
}

bool MapShown() { return mapState == MAP_SHOW && titleState == TITLE_DONE; }
bool AtStageMenu() { return mapState == MAP_DONE && titleState == TITLE_DONE && selectState == SELECT_STAGES; }

class KanaMap : public ::testing::Test {
protected:
    void Start(const std::vector<SlotFigures>& record) {
        HarnessOptions options;
        options.files = {{"Save/Kana.Dat", KanaBytes(record)}};
        StartGame(options);
        MoveMouse(1000, 740);
        ASSERT_TRUE(EnterStageSelect());
    }
    void OpenFromStages() {
        Tap(KEY_C);
        ASSERT_TRUE(FramesUntil(MapShown));
        Frame();
    }
    void TearDown() override { StopGame(); }
};

TEST_F(KanaMap, TheWorstKanaIsWarmestTheFewAndTheNeverTypedGrey) {
    Start({{U'し', 0, 40, 22, 0.55, 1.5},
           {U'か', 0, 40, 4, 0.10, 0.375},
           {U'さ', 0, 40, 0, 0.0, 0.6},
           {U'し', U'ゃ', 12, 1, 0.08, 0.9},
           {U'す', 0, 9, 9, 1.0, 1.0}});
    OpenFromStages();
    const uint32_t warmest = MissRateColour(1.0);
    const uint32_t grey = 0x464646u;
    EXPECT_EQ(warmest, 0xE11E1Eu);
    EXPECT_EQ(Fill(CellOf(U'し')), warmest);
    for (char32_t other : {U'か', U'さ'}) EXPECT_LT(Warmth(Fill(CellOf(other))), Warmth(warmest));
    EXPECT_LT(Warmth(Fill(CellOf(U'さ'))), Warmth(Fill(CellOf(U'か'))));
    EXPECT_EQ(Fill(CellOf(U'し', U'ゃ')), MissRateColour(0.08));
    EXPECT_EQ(Fill(CellOf(U'す')), grey) << "nine samples are too few to judge";
    EXPECT_EQ(Fill(CellOf(U'ん')), grey) << "never typed";
    EXPECT_EQ(Fill(CellOf(U'ぴ', U'ょ')), grey) << "never typed";

    // The average time as a bar: full at 1.5 s, a quarter at 0.375 s, none when grey.
    EXPECT_EQ(BarLength(CellOf(U'し')), MAP_CELL_WIDTH - 8);
    EXPECT_EQ(BarLength(CellOf(U'か')), (MAP_CELL_WIDTH - 8 + 2) / 4);
    EXPECT_EQ(BarLength(CellOf(U'す')), 0);
}

// The record shown is the input method's in use; the other method's figures stay apart.
TEST_F(KanaMap, ShowsTheRecordOfTheInputMethodInUse) {
    Start({{U'し', 0, 40, 22, 0.55, 1.5}});
    typingPrefs.romajiMode = KANA_INPUT;
    OpenFromStages();
    EXPECT_EQ(Fill(CellOf(U'し')), 0x464646u);
}

struct WayBack {
    const char* name;
    void (*leave)();
};

class KanaMapBack : public KanaMap, public ::testing::WithParamInterface<WayBack> {};

// In by C from the stage menu (named on the screen), out any way: the stage menu comes
// back with its focus where it was.
TEST_P(KanaMapBack, ReturnsToTheStageMenuWithItsFocus) {
    Start({});
    Tap(KEY_DOWN);
    Tap(KEY_DOWN);
    ASSERT_EQ(selectedId, 2);
    int32_t hintWhite = 0;
    for (int32_t y = 14; y < 38; y++)
        for (int32_t x = 26; x < 240; x++) hintWhite += Pixel(x, y) == 0xffffffu;
    EXPECT_GT(hintWhite, 50) << "the key to the map is named on the stage menu";
    OpenFromStages();
    EXPECT_EQ(buttonBoxesShown, 1);
    EXPECT_EQ(Pixel(5, 15), 0xffffffu) << "the marker on 戻る";
    GetParam().leave();
    ASSERT_TRUE(FramesUntil(AtStageMenu));
    Frame();
    EXPECT_EQ(selectedId, 2);
    EXPECT_EQ(buttonBoxesShown, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KanaMapBack,
    ::testing::Values(WayBack{"XKey", [] { Tap(KEY_X); }},
                      WayBack{"ZOnBack", [] { Tap(KEY_Z); }},
                      WayBack{"ClickOnBack", [] { ClickAt(75, 15); }},
                      WayBack{"PadB", [] {
                          SetVirtualPad(PAD_BUTTON2);
                          Frame();
                          SetVirtualPad(0);
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// C held opens the map once: leaving it with C still down stays on the stage menu.
TEST_F(KanaMap, AHeldKeyOpensTheMapOnce) {
    Start({});
    KeyDown(KEY_C);
    ASSERT_TRUE(FramesUntil(MapShown));
    Frames(5);
    Tap(KEY_X);
    ASSERT_TRUE(FramesUntil(AtStageMenu));
    Frames(10);
    EXPECT_EQ(mapState, MAP_DONE);
    KeyUp(KEY_C);
    Frame();
    Tap(KEY_C);
    EXPECT_TRUE(FramesUntil(MapShown));
}

// C on the results does what Space does, then the map comes; its way back leads to the
// stage select.
class KanaMapFromResults : public OwnCoursePlay {
protected:
    static void Finish() {
        for (int32_t i = 0; i < 400 && stagePlay.playState == PLAY_TYPING; i++) {
            if (stagePlay.typedCount < stagePlay.lineLength) {
                char one[2] = {stagePlay.target[stagePlay.typedCount], '\0'};
                TypeText(one);
            }
            Frame();
        }
    }
};

TEST_F(KanaMapFromResults, AfterAClearTheRecordsAreStoredFirst) {
    Begin({{"KA "}, {"SA "}}, 1, 3);
    Finish();
    ASSERT_EQ(stagePlay.playState, PLAY_CLEARED);
    // Held, C counts once: the clear with every retry goes on to PERFECT and stays there.
    KeyDown(KEY_C);
    Frames(10);
    KeyUp(KEY_C);
    Frame();
    EXPECT_EQ(stagePlay.playState, PLAY_PERFECT);
    EXPECT_EQ(stageRecords.marks[3][1], 2);
    EXPECT_EQ(mapState, MAP_DONE);
    Tap(KEY_C);
    ASSERT_TRUE(FramesUntil(MapShown));
    Tap(KEY_X);
    ASSERT_TRUE(FramesUntil(AtStageMenu));
}

TEST_F(KanaMapFromResults, AfterAFailure) {
    Begin({{"KAKIKUKEKO "}});
    TypeText("q");
    ASSERT_TRUE(FramesUntil([] { return stagePlay.failed == 1; }, 20000));
    Tap(KEY_C);
    ASSERT_TRUE(FramesUntil(MapShown));
    EXPECT_EQ(stagePlay.failed, 0);
    // The map's own button id (99) must not reach the stage menu, which indexes its stages by
    // the id it finds.
    Tap(KEY_X);
    for (int32_t frame = 0; frame < 10 && !AtStageMenu(); frame++) {
        EXPECT_NE(selectedId, 99) << "frame " << frame;
        Frame();
    }
    EXPECT_TRUE(AtStageMenu());
}

}  // namespace

namespace {

// The rightmost white pixel in the row of the chosen kana's figures, 0 for none.
int32_t FiguresRowEnd() {
    int32_t end = 0;
    for (int32_t y = 610; y < 634; y++)
        for (int32_t x = 0; x < 1024; x++)
            if (Pixel(x, y) == 0xffffffu && x > end) end = x;
    return end;
}

bool Framed(int32_t cell) {
    int32_t x, y;
    MapCellOrigin(cell, &x, &y);
    return Pixel(x - 1, y - 1) == 0xffffffu && Pixel(x + MAP_CELL_WIDTH, y + MAP_CELL_HEIGHT) == 0xffffffu;
}

// The arrows start on the worst kana and walk the chart; a click chooses the cell under it.
// The chosen kana's figures, with the keys pressed in its place, take the worst kana's row.
TEST_F(KanaMap, ACellChosenByArrowOrClickShowsItsFiguresAndTheKeysPressedInstead) {
    Start({{U'し', 0, 40, 22, 0.55, 1.5}, {U'か', 0, 40, 4, 0.10, 0.375}});
    OpenFromStages();
    int32_t worstRowEnd = FiguresRowEnd();
    EXPECT_FALSE(Framed(CellOf(U'し')));
    Tap(KEY_RIGHT);
    Frame();
    EXPECT_TRUE(Framed(CellOf(U'し'))) << "the first arrow chooses the worst kana";
    int32_t plainEnd = FiguresRowEnd();
    EXPECT_NE(plainEnd, worstRowEnd);
    Tap(KEY_DOWN);
    Frame();
    EXPECT_TRUE(Framed(CellOf(U'す')));
    EXPECT_FALSE(Framed(CellOf(U'し')));
    int32_t x, y;
    MapCellOrigin(CellOf(U'か'), &x, &y);
    ClickAt(x + 10, y + 10);
    Frame();
    EXPECT_TRUE(Framed(CellOf(U'か')));
    EXPECT_EQ(mapState, MAP_SHOW) << "a click on a cell stays on the map";

    // With keys pressed in し's place, its row names them after its figures.
    missKeys[INPUT_ROMAJI][KanaSlot(U'し', 0)][0] = {'J', 3};
    missKeys[INPUT_ROMAJI][KanaSlot(U'し', 0)][1] = {'D', 1};
    MapCellOrigin(CellOf(U'し'), &x, &y);
    ClickAt(x + 10, y + 10);
    Frame();
    EXPECT_GT(FiguresRowEnd(), plainEnd + 100);
    std::memset(missKeys, 0, sizeof missKeys);
}

}  // namespace
