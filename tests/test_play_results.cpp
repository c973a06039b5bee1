// What a play counts and shows afterwards: correct and mistyped keys through the real
// matching, the figures made of them, the results in the text panels, the personal best
// and its history as a confirmed clear stores them, and the bests on the stage select.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "data/course_kana.h"
#include "platform/text.h"
#include "services/input.h"
#include "services/palette.h"
#include "typing/play_counts.h"
#include "typing/play_results.h"
#include "typing/scores.h"
#include "typing/typing_prefs.h"
#include "typing/typing_screen.h"
#include "typing_support.h"
#include "widgets/confirm.h"
#include "widgets/menu_draw.h"
#include "shell/dispatcher.h"

namespace {

class PlayResults : public OwnCoursePlay {
protected:

    // The play's part of a frame, in the dispatcher's order, without the drawing.
    static void Step(bool enter = false, bool space = false) {
        frameInput.PressEnter = enter;
        frameInput.PressSpace = space;
        StepTimeout();
        StepOutcome();
        StepTyping();
        MakeScreenChanges();
        ClearFrameInput();
    }
    // Each character of text takes a frame; '#' stands for Enter, '_' for Space.
    static void Play(const char* text) {
        for (const char* c = text; *c; c++) {
            if (*c == '#' || *c == '_') {
                Step(*c == '#', *c == '_');
                continue;
            }
            char one[2] = {*c, '\0'};
            QueueTyped(one);
            Step();
        }
    }
    // Types the rest of every line and lets the clear come.
    static void FinishCourse() {
        for (int32_t i = 0; i < 400 && stagePlay.playState == PLAY_TYPING; i++) {
            if (stagePlay.typedCount < stagePlay.lineLength) {
                char one[2] = {stagePlay.target[stagePlay.typedCount], '\0'};
                QueueTyped(one);
            }
            Step();
        }
    }
    // Clears the course with the clock at seconds and confirms it.
    void ClearAndConfirm(double seconds) {
        FinishCourse();
        Step();
        ASSERT_EQ(stagePlay.playState, PLAY_CLEARED);
        StageTimer.store(seconds);
        Step(false, true);
    }
};

struct CountCase {
    const char* name;
    const char* typed;
    int32_t correct, missed;
};

TEST_F(PlayResults, CountsAcceptedKeysAndRefusedLettersOnly) {
    const CountCase cases[] = {
        {"all right", "kaze", 4, 0},
        {"letters refused", "kxqaze", 4, 2},
        {"digits, signs and spaces are no misses", "k1;aze", 4, 0},
        {"Enter skips without a count", "kx#so", 3, 1},
        {"a letter after the line is typed waits for the next", "kazeq", 4, 1},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        Begin({{"KAZE "}, {"SORA "}});
        Play(c.typed);
        for (int32_t i = 0; i < 3; i++) Step();
        EXPECT_EQ(playCounts.correctKeys, c.correct);
        EXPECT_EQ(playCounts.missedKeys, c.missed);
    }
}

const int32_t shi = 0x82B5;


struct SpellingCase {
    const char* name;
    int32_t mode;
    const char* typed;
    int32_t correct, missed, missedShi;
};

// A course line that begins with し, typed in a spelling the strict mode refuses: a key
// that continues any accepted spelling is correct, and a miss falls on the kana it missed.
TEST_F(PlayResults, EveryAcceptedSpellingCountsAsCorrectAndMissesFallOnTheirKana) {
    const CourseEntry* line = LineStartingWith(shi);
    if (line == nullptr) GTEST_SKIP() << "no course line begins with shi";

    const SpellingCase cases[] = {
        {"free, Hepburn", ROMAJI_FREE, "sh", 2, 0, 0},
        {"strict, Hepburn", ROMAJI_STRICT, "sh", 1, 1, 1},
        {"free, a vowel first", ROMAJI_FREE, "eesh", 2, 2, 2},
        {"strict, a vowel first", ROMAJI_STRICT, "es", 1, 1, 1},
    };
    for (const SpellingCase& c : cases) {
        SCOPED_TRACE(c.name);
        typingPrefs.romajiMode = c.mode;
        std::memcpy(&course[0], line, sizeof(CourseEntry));
        course[1] = {"", "", {"", "", "", ""}, -1};
        StartOwnPlay(course, 0, 0);
        Play(c.typed);
        EXPECT_EQ(playCounts.correctKeys, c.correct);
        EXPECT_EQ(playCounts.missedKeys, c.missed);
        int32_t kana[3], misses[3];
        int32_t shown = MostMissedKana(kana, misses, 3);
        EXPECT_EQ(shown, c.missedShi > 0 ? 1 : 0);
        if (shown > 0) {
            EXPECT_EQ(kana[0], shi);
            EXPECT_EQ(misses[0], c.missedShi);
        }
    }
    typingPrefs.romajiMode = ROMAJI_FREE;
}

TEST_F(PlayResults, KeysWhileThePauseDialogIsOpenAreNotCounted) {
    Begin({{"KAZE "}, {"SORA "}});
    Play("kx_");
    ASSERT_EQ(stagePlay.pauseOpen, 1);
    Play("qqzz");
    for (int32_t i = 0; i < 4; i++) Step();
    EXPECT_EQ(playCounts.correctKeys, 1);
    EXPECT_EQ(playCounts.missedKeys, 1);
}

TEST_F(PlayResults, CountingChangesNothingInThePlay) {
    Begin({{"KAZE "}, {"SORA "}});
    Play("kxxxxa");
    EXPECT_EQ(stagePlay.typedCount, 2);
    EXPECT_EQ(stagePlay.retries, 3);
    // Six frames from the first key, the gauge starting in the frame after it: two units a third frame.
    EXPECT_EQ(stagePlay.gauge, stagePlay.gaugeFull - 2);
}

TEST_F(PlayResults, ANewPlayStartsItsCountsAfresh) {
    Begin({{"KAZE "}});
    Play("kxa");
    Begin({{"KAZE "}});
    EXPECT_EQ(playCounts.correctKeys, 0);
    EXPECT_EQ(playCounts.missedKeys, 0);
    EXPECT_EQ(playCounts.kanaCount, 0);
}

TEST_F(PlayResults, MissedKanaAreRankedByTheirCounts) {
    Begin({{"KAZE "}});
    const int32_t shi = 0x82B5, tsu = 0x82C2, fu = 0x82D3, nu = 0x82CA;
    for (int32_t kana : {tsu, shi, fu, shi, nu, shi, fu, 0})
        CountTypedKey('X', 0, kana);
    CountTypedKey('X', 1, shi);      // accepted: no miss
    CountTypedKey('1', 0, shi);      // not a letter: no miss
    EXPECT_EQ(playCounts.missedKeys, 8);
    int32_t kana[3], misses[3];
    ASSERT_EQ(MostMissedKana(kana, misses, 3), 3);
    EXPECT_EQ(kana[0], shi);
    EXPECT_EQ(misses[0], 3);
    EXPECT_EQ(kana[1], fu);
    EXPECT_EQ(misses[1], 2);
    EXPECT_EQ(kana[2], tsu);        // missed first of the kana missed once
    EXPECT_EQ(misses[2], 1);
}

struct FigureCase {
    int32_t correct, missed;
    double seconds;
    double keysPerSecond, accuracy;
};

TEST_F(PlayResults, FiguresFromCountsAndTheClock) {
    const FigureCase cases[] = {
        {300, 0, 60.0, 5.0, 100.0},     {300, 12, 75.0, 4.0, 300.0 / 312.0 * 100.0},
        {1, 1, 0.5, 2.0, 50.0},         {0, 5, 10.0, 0.0, 0.0},
        {120, 3, 0.0, 0.0, 120.0 / 123.0 * 100.0},                      // no time has passed
        {0, 0, 0.0, 0.0, 0.0},          {50, 0, -3.0, 0.0, 100.0},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.correct) + " " + std::to_string(c.missed) + " " + std::to_string(c.seconds));
        EXPECT_DOUBLE_EQ(KeysPerSecond(c.correct, c.seconds), c.keysPerSecond);
        EXPECT_DOUBLE_EQ(AccuracyPercent(c.correct, c.missed), c.accuracy);
    }
}

// The results draw their figures a character at a time: the same picture as the whole
// string, and the rendered-text cache does not grow with every figure ever shown.
TEST_F(PlayResults, FiguresLookLikeWholeTextAndDoNotFillTheTextCache) {
    const char* rows[] = {"打鍵速度 12.34 打/秒　正しい打鍵 1462　ミス 2　正確さ 99.9％", "EASY 0.50",
                          "ミスの多かった文字　「し」×12　「つ」×3", "7.", ""};
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        ClearDrawArea();
        PutText(50, 585, row, palette.white, 0);
        std::vector<uint32_t> whole = Screen();
        ClearDrawArea();
        PutFigureText(50, 585, row, palette.white);
        EXPECT_TRUE(Screen() == whole);
    }

    Begin({{"AB "}});
    FinishCourse();
    DrawTypingText();
    int32_t cached = CachedTextCount();
    for (int32_t i = 0; i < 40; i++) {
        StageTimer.store(1.0 + 0.37 * i);
        playCounts.correctKeys = 100 + 7 * i;
        DrawTypingText();
    }
    EXPECT_LE(CachedTextCount(), cached + 11);      // the digits and the point at most
}

// Pixels of one colour in a rectangle of the back buffer.
int32_t CountColour(uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    std::vector<uint32_t> screen = Screen();
    int32_t n = 0;
    for (int32_t y = y1; y < y2; y++)
        for (int32_t x = x1; x < x2; x++) n += screen[y * 1024 + x] == (colour & 0xFFFFFF);
    return n;
}

// The typing screen's text panels as drawn now; row y's pixels in a colour.
int32_t RowPixels(uint32_t colour, int32_t y) {
    ClearDrawArea();
    DrawTypingText();
    return CountColour(colour, 50, y, 1000, y + 24);
}

TEST_F(PlayResults, ANewBestIsStoredAndSaidWithThePreviousBeside) {
    stageScores[2][1] = {};
    stageScores[2][1].playCount = 1;
    stageScores[2][1].bestKeysPerSecond = 0.5;
    stageScores[2][1].history[0] = 0.5;
    Begin({{"KAZE "}, {"SORA "}}, 1, 2);
    Play("kxaze");
    FinishCourse();
    Step();
    StageTimer.store(4.0);                      // 8 keys in 4 s: 2 a second
    EXPECT_TRUE(IsNewBest());
    EXPECT_GT(RowPixels(palette.red, 610), 100);
    Step(false, true);
    ASSERT_EQ(stagePlay.playState, PLAY_PERFECT);
    EXPECT_GT(RowPixels(palette.red, 610), 100);    // still said on the perfect screen

    const StageScore& score = stageScores[2][1];
    EXPECT_EQ(score.playCount, 2);
    EXPECT_DOUBLE_EQ(score.bestKeysPerSecond, 2.0);
    EXPECT_DOUBLE_EQ(score.bestAccuracy, 800.0 / 9.0);
    EXPECT_DOUBLE_EQ(score.history[1], 2.0);
    EXPECT_EQ(ReadWorkFile("Save/Scores.Dat").size(), 3328u);
}

TEST_F(PlayResults, ASlowerClearKeepsTheBestAndJoinsTheHistory) {
    stageScores[0][0] = {};
    Begin({{"AB "}});
    ClearAndConfirm(1.0);
    Begin({{"AB "}});
    FinishCourse();
    Step();
    StageTimer.store(4.0);
    EXPECT_FALSE(IsNewBest());
    EXPECT_EQ(RowPixels(palette.red, 610), 0);
    EXPECT_GT(RowPixels(palette.white, 610), 100);  // the best to beat, in white
    Step(false, true);
    const StageScore& score = stageScores[0][0];
    EXPECT_EQ(score.playCount, 2);
    EXPECT_DOUBLE_EQ(score.bestKeysPerSecond, 2.0);
    EXPECT_DOUBLE_EQ(score.history[0], 2.0);
    EXPECT_DOUBLE_EQ(score.history[1], 0.5);
}

TEST_F(PlayResults, AFailedPlayShowsItsFiguresAndIsNeverStored) {
    stageScores[5][3] = {};
    Begin({{"KAZE "}}, 3, 5);
    Play("kq");
    stagePlay.retries = 0;
    stagePlay.gauge = 0;
    Step();
    ASSERT_EQ(stagePlay.failed, 1);
    EXPECT_GT(RowPixels(palette.white, 585), 100);
    EXPECT_EQ(RowPixels(palette.red, 610), 0);     // no best is claimed
    Step(false, true);
    EXPECT_EQ(stageScores[5][3].playCount, 0);
    EXPECT_FALSE(WorkFileExists("Save/Scores.Dat"));
}

TEST_F(PlayResults, APlayWithoutAMissIsPraisedAndOneWithMissesNamesTheirKana) {
    const CourseEntry* line = LineStartingWith(shi);
    if (line == nullptr) GTEST_SKIP() << "no course line begins with shi";
    std::memcpy(&course[0], line, sizeof(CourseEntry));
    course[1] = {"", "", {"", "", "", ""}, -1};
    StartOwnPlay(course, 0, 0);
    FinishCourse();
    ClearDrawArea();
    DrawTypingText();
    std::vector<uint32_t> praised = Screen();
    EXPECT_GT(CountColour(palette.white, 50, 660, 1000, 684), 100);

    StartOwnPlay(course, 0, 0);
    Play("e");
    FinishCourse();
    ClearDrawArea();
    DrawTypingText();
    std::vector<uint32_t> named = Screen();
    EXPECT_GT(CountColour(palette.white, 50, 660, 1000, 684), 100);
    // The row naming し is not the praise.
    EXPECT_FALSE(std::equal(praised.begin() + 1024 * 660, praised.begin() + 1024 * 684, named.begin() + 1024 * 660));
    EXPECT_EQ(playCounts.kanaCount, 1);

    // A miss the matcher names no kana for (a line of the tests' own) gives no row at all.
    Begin({{"AB "}});
    Play("x");
    FinishCourse();
    EXPECT_EQ(RowPixels(palette.white, 660), 0);
}

TEST_F(PlayResults, StageSelectShowsTheBestsAndChartsTheHistory) {
    ASSERT_TRUE(EnterStageSelect());
    stageScores[0][0] = {};
    difficulty = 0;
    ClearDrawArea();
    DrawStageSelect(0);
    std::vector<uint32_t> without = Screen();
    EXPECT_EQ(CountColour(palette.red, 760, 737, 1000, 762), 0);

    for (double kps : {1.0, 2.0, 1.5, 3.0}) RecordScore(0, 0, kps, 95.0);
    ClearDrawArea();
    DrawStageSelect(0);
    std::vector<uint32_t> with = Screen();
    // Only the last row of the info panel changes: the stage texts and menus stay as they were.
    Box changed = DifferenceBox(without, with);
    EXPECT_TRUE(Inside(changed, 50, 735, 1023, 767)) << changed.x1 << "," << changed.y1 << " " << changed.x2 << ","
                                                     << changed.y2;
    EXPECT_GT(CountColour(palette.red, 762, 738, 999, 761), 60);    // the line of four plays

    // The fastest play stands at the top of the chart, standing still at its bottom.
    EXPECT_GT(CountColour(palette.red, 760, 738, 1000, 742), 0);
}

// The history is the player's, not the story's: read once at start-up, and a new game,
// which clears the clear records, leaves it in memory and on disk.
TEST(TypingHistory, IsReadAtStartUpAndANewGameLeavesItAlone) {
    std::vector<uint8_t> file(3328, 0);
    const double best = 3.5, accuracy = 97.0, plays[2] = {2.0, 3.5};
    const int32_t count = 2;
    uint8_t* record = file.data() + 104 * (1 * 4 + 2);
    std::memcpy(record, &best, 8);          // the test machine is little-endian, as the file
    std::memcpy(record + 8, &accuracy, 8);
    std::memcpy(record + 16, &count, 4);
    std::memcpy(record + 24, plays, 16);
    HarnessOptions options;
    options.files = {{"Save/Scores.Dat", file}};
    StartGame(options);
    EXPECT_EQ(stageScores[1][2].playCount, 2);
    EXPECT_EQ(stageScores[1][2].bestKeysPerSecond, 3.5);

    Tap(KEY_UP);                            // from continue to new game
    Tap(KEY_Z);
    ASSERT_TRUE(FramesUntil([] { return titleState == TITLE_DONE && selectState == SELECT_STAGES; }));
    EXPECT_EQ(stageScores[1][2].playCount, 2);
    EXPECT_EQ(stageScores[1][2].history[1], 3.5);
    EXPECT_EQ(ReadWorkFile("Save/Scores.Dat"), file);
    StopGame();
}

}  // namespace
