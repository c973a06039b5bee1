// The romaji key map: every letter key counted as it is pressed in a play (a key the line took,
// and whether a wrong one came first), kept in Save/LetterKeys.Dat, and drawn beside the kana
// chart of 苦手マップ, C switching between the two while the arrows go on choosing cells.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "typing/kana_map.h"
#include "typing/key_map.h"
#include "typing/letter_keys.h"
#include "typing/typing_prefs.h"
#include "typing_support.h"

namespace {

LetterKeyStat Stat(char key) { return letterKeys[LetterKeyIndex(key)]; }

class LetterKeyPlay : public OwnCoursePlay {};

// A miss before H (J pressed where SHI's H was wanted) counts for H, the key the player was
// after; the keys typed right count a press each. The file holds them when the play ends and
// reads back the same.
TEST_F(LetterKeyPlay, AKeyTakenAfterAWrongOneCountsItsMiss) {
    typingPrefs.romajiMode = ROMAJI_FREE;
    Begin({{"SHIKA "}, {"MAME- "}});
    for (const char* key : {"S", "J", "H", "I", "K", "Q", "Q", "A", "M", "A", "M", "E", "-"}) {
        QueueTyped(key);
        Frames(2);
    }
    ASSERT_TRUE(FramesUntil([] { return stagePlay.playState == PLAY_CLEARED; }));
    EXPECT_EQ(Stat('S').typed, 1);
    EXPECT_EQ(Stat('S').missed, 0);
    EXPECT_EQ(Stat('H').typed, 1);
    EXPECT_EQ(Stat('H').missed, 1);
    EXPECT_EQ(Stat('A').typed, 2);
    EXPECT_EQ(Stat('A').missed, 1) << "two wrong keys before one A are one miss";
    EXPECT_EQ(Stat('M').typed, 2);
    EXPECT_EQ(Stat('-').typed, 1);
    EXPECT_EQ(Stat('J').typed, 0) << "a wrong key is not a press of its own";
    std::vector<uint8_t> file = ReadWorkFile("Save/LetterKeys.Dat");
    ASSERT_EQ(file.size(), 2u * LETTER_KEYS * 4);
    LetterKeyStat before[LETTER_KEYS];
    std::memcpy(before, letterKeys, sizeof before);
    LoadLetterKeys();
    EXPECT_EQ(std::memcmp(before, letterKeys, sizeof before), 0);
}

// Field by field: a pair no play could write (below 0, more misses than presses) is empty,
// and a short file keeps what it holds whole.
TEST(LetterKeysFile, APairTheGameCouldNotHaveWrittenReadsAsEmpty) {
    std::vector<int32_t> words(2 * LETTER_KEYS, 0);
    words[0] = 10, words[1] = 3;                // A
    words[2] = 5, words[3] = 6;                 // B: more misses than presses
    words[4] = -1, words[5] = 0;                // C
    words[52] = 40, words[53] = 40;             // -
    HarnessOptions options;
    options.files = {{"Save/LetterKeys.Dat", Int32File(words)}};
    StartGame(options);
    EXPECT_EQ(Stat('A').typed, 10);
    EXPECT_EQ(Stat('A').missed, 3);
    EXPECT_EQ(Stat('B').typed, 0);
    EXPECT_EQ(Stat('C').typed, 0);
    EXPECT_EQ(Stat('-').missed, 40);
    StopGame();
}

class KeyMapView : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<int32_t> words(2 * LETTER_KEYS, 0);
        auto put = [&words](char key, int32_t typed, int32_t missed) {
            words[2 * LetterKeyIndex(key)] = typed;
            words[2 * LetterKeyIndex(key) + 1] = missed;
        };
        put('H', 40, 20);       // a miss one time in two: the warmest
        put('A', 40, 0);
        put('K', 9, 9);         // too few to judge
        HarnessOptions options;
        options.files = {{"Save/LetterKeys.Dat", Int32File(words)}};
        StartGame(options);
        MoveMouse(1000, 740);
        ASSERT_TRUE(EnterStageSelect());
        Tap(KEY_C);
        ASSERT_TRUE(FramesUntil([] { return mapState == MAP_SHOW; }));
        Frame();
    }
    void TearDown() override { StopGame(); }
    static uint32_t KeyFill(char key) {
        int32_t x, y;
        KeyMapCellOrigin(LetterKeyIndex(key), &x, &y);
        return Pixel(x + 3, y + 3);
    }
    static uint32_t KanaFill(int32_t cell) {
        int32_t x, y;
        MapCellOrigin(cell, &x, &y);
        return Pixel(x + 2, y + 2);
    }
};

TEST_F(KeyMapView, CSwitchesToTheKeysAndBackWhileTheArrowsChooseCells) {
    const uint32_t grey = 0x464646u;
    int32_t firstX, firstY;
    KeyMapCellOrigin(LetterKeyIndex('H'), &firstX, &firstY);
    uint32_t kanaThere = Pixel(firstX + 3, firstY + 3);
    Tap(KEY_C);
    Frame();
    EXPECT_EQ(KeyFill('H'), MissRateColour(0.5));
    EXPECT_EQ(KeyFill('A'), MissRateColour(0.0));
    EXPECT_EQ(KeyFill('K'), grey);
    EXPECT_EQ(KeyFill('Z'), grey) << "never pressed";
    // Q to P, A to L and Z to M stand in rows as on a keyboard, each row further right.
    int32_t qx, qy, ax, ay, zx, zy, px, py, mx, my;
    KeyMapCellOrigin(LetterKeyIndex('Q'), &qx, &qy);
    KeyMapCellOrigin(LetterKeyIndex('A'), &ax, &ay);
    KeyMapCellOrigin(LetterKeyIndex('Z'), &zx, &zy);
    KeyMapCellOrigin(LetterKeyIndex('P'), &px, &py);
    KeyMapCellOrigin(LetterKeyIndex('M'), &mx, &my);
    EXPECT_TRUE(qy < ay && ay < zy && qy == py && zy == my);
    EXPECT_TRUE(qx < ax && ax < zx && px > mx);
    // The arrows change nothing here; C again brings the chart back, as it was.
    Tap(KEY_RIGHT);
    Tap(KEY_DOWN);
    EXPECT_EQ(KeyFill('H'), MissRateColour(0.5));
    Tap(KEY_C);
    Frame();
    EXPECT_EQ(Pixel(firstX + 3, firstY + 3), kanaThere);
    EXPECT_EQ(mapState, MAP_SHOW);
    // The arrows choose a cell of the chart and never switch the view.
    Tap(KEY_RIGHT);
    Tap(KEY_LEFT);
    Frame();
    EXPECT_EQ(Pixel(firstX + 3, firstY + 3), kanaThere);
    // A click on the sign switches too.
    ClickAt(850, 16);
    Frame();
    EXPECT_EQ(KeyFill('H'), MissRateColour(0.5));
    Tap(KEY_X);
    ASSERT_TRUE(FramesUntil([] { return mapState == MAP_DONE && selectState == SELECT_STAGES; }));
    // It opens on the kana chart again.
    Tap(KEY_C);
    ASSERT_TRUE(FramesUntil([] { return mapState == MAP_SHOW; }));
    Frame();
    EXPECT_EQ(Pixel(firstX + 3, firstY + 3), kanaThere);
}

}  // namespace
