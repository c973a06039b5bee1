// The pace marker on the typing screen: where the best's keys per second would have reached
// on the current line, under the reading row and never over its letters, stopping at the
// line's end, and shown only with a best of this stage, difficulty and input method and
// while the player has not switched it off.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "typing/pace.h"
#include "typing/practice.h"
#include "typing/scores.h"
#include "typing/typing_prefs.h"
#include "typing_support.h"

namespace {

const uint32_t markerColour = 0x5ADCFFu;

// The columns of the screen that hold the marker's colour within the rows given.
std::vector<int32_t> MarkerColumns(int32_t top, int32_t bottom) {
    std::vector<int32_t> columns;
    for (int32_t x = 0; x < 1024; x++)
        for (int32_t y = top; y < bottom; y++)
            if (Pixel(x, y) == markerColour) {
                columns.push_back(x);
                break;
            }
    return columns;
}

class PaceMarker : public OwnCoursePlay {
protected:
    void SetUp() override {
        OwnCoursePlay::SetUp();
        std::memset(stageScores, 0, sizeof stageScores);
        std::memset(kanaScores, 0, sizeof kanaScores);
        typingPrefs.paceHidden = 0;
        typingPrefs.romajiMode = ROMAJI_FREE;
        practicePlaying = 0;
    }
    void TearDown() override {
        practicePlaying = 0;
        OwnCoursePlay::TearDown();
    }
    // A line of 30 letters at the stage clock's `seconds` since it began, drawn.
    void DrawLineAt(double seconds) {
        Begin({{"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA "}}, 1, 2);
        clockPaused.store(1);       // the frames below leave the clock where the test put it
        StageTimer.store(seconds);
        Frame();
    }
};

TEST_F(PaceMarker, AfterTwoSecondsAtFiveKeysASecondItStandsAtTheTenthLetter) {
    RecordScore(2, 1, 5.0, 100.0);
    DrawLineAt(2.0);
    std::vector<int32_t> columns = MarkerColumns(635, 643);
    ASSERT_FALSE(columns.empty());
    int32_t middle = (columns.front() + columns.back()) / 2;
    // The tenth letter of the row, which starts at x 50, spans 158-170.
    EXPECT_NEAR(middle, 50 + 12 * 10, 2);
    EXPECT_LE(columns.back() - columns.front(), 12) << "a small marker";
    EXPECT_TRUE(MarkerColumns(575, 635).empty()) << "the marker must stay clear of the letters";
}

TEST_F(PaceMarker, ItStopsAtTheLinesEnd) {
    RecordScore(2, 1, 5.0, 100.0);
    DrawLineAt(60.0);
    std::vector<int32_t> columns = MarkerColumns(635, 643);
    ASSERT_FALSE(columns.empty());
    EXPECT_NEAR((columns.front() + columns.back()) / 2, 50 + 12 * 30, 2);
}

TEST(PaceLetters, FollowTheBestFromTheLinesStart) {
    StartPaceLine(10.0);
    EXPECT_DOUBLE_EQ(PaceLetters(5.0, 12.0, 30), 10.0);
    EXPECT_DOUBLE_EQ(PaceLetters(5.0, 9.0, 30), 0.0);
    EXPECT_DOUBLE_EQ(PaceLetters(5.0, 30.0, 30), 30.0);
    EXPECT_LT(PaceLetters(0.0, 12.0, 30), 0.0);
    EXPECT_EQ(PaceMarkerX(10.0), 170);
    EXPECT_EQ(PaceMarkerX(10.0, INPUT_KANA), 290);     // a stroke is a full-width place
}

struct NoMarker {
    const char* name;
    void (*arrange)();
};

class PaceMarkerAbsent : public PaceMarker, public ::testing::WithParamInterface<NoMarker> {};

TEST_P(PaceMarkerAbsent, NothingIsDrawn) {
    GetParam().arrange();
    DrawLineAt(2.0);
    EXPECT_TRUE(MarkerColumns(575, 650).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaceMarkerAbsent,
    ::testing::Values(
        NoMarker{"NoBestYet", [] {}},
        NoMarker{"SwitchedOff", [] {
                     RecordScore(2, 1, 5.0, 100.0);
                     typingPrefs.paceHidden = 1;
                 }},
        NoMarker{"ABestOfAnotherDifficulty", [] { RecordScore(2, 0, 5.0, 100.0); }},
        NoMarker{"APracticeOnTheStagesNumber", [] {
                     RecordScore(2, 1, 5.0, 100.0);
                     practicePlaying = 1;
                 }},
        NoMarker{"ABestTypedInKanaOnly", [] {
                     kanaScores[2][1].playCount = 1;
                     kanaScores[2][1].bestKeysPerSecond = 5.0;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
