// The pace marker on the typing screen: where the best's keys per second would have reached
// on the current line, a caret through the reading row that never covers its letters, with a
// foot under the row, stopping at the
// line's end, and shown only with a best of this stage, difficulty and input method and
// while the player has not switched it off.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "data/course_kana.h"
#include "platform/files.h"
#include "typing/ghost_record.h"
#include "typing/pace.h"
#include "typing/practice.h"
#include "typing/romaji.h"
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
    EXPECT_LE(columns.back() - columns.front(), 12) << "a small foot";
    // Its caret runs through the height of the reading row, at the same place, and stays out
    // of the prompt's row above. Where two wide letters meet (the feet of A A), their edges
    // close over it.
    std::vector<int32_t> caret = MarkerColumns(610, 634);
    ASSERT_FALSE(caret.empty());
    EXPECT_NEAR((caret.front() + caret.back()) / 2, middle, 1);
    int32_t rows = 0;
    for (int32_t y = 610; y < 634; y++) {
        bool found = false;
        for (int32_t x : caret) found = found || Pixel(x, y) == markerColour;
        rows += found;
    }
    EXPECT_GE(rows, 14) << "of the row's 24";
    EXPECT_TRUE(MarkerColumns(575, 610).empty());
}

// The caret goes under the row's letters: every pixel of their ink stays white, and the
// letters' edges stand between it and them.
TEST_F(PaceMarker, TheCaretNeverCoversALetter) {
    RecordScore(2, 1, 5.0, 100.0);
    for (double seconds : {0.5, 1.0, 2.05, 3.3}) {
        DrawLineAt(seconds);
        std::vector<uint8_t> ink;
        int32_t width = 0, height = 0;
        ASSERT_TRUE(TextInk(stagePlay.target, &ink, &width, &height));
        int32_t covered = 0, touching = 0;
        for (int32_t y = 0; y < height; y++)
            for (int32_t x = 0; x < width; x++) {
                if (!ink[y * width + x]) continue;
                covered += Pixel(50 + x, 610 + y) != 0xFFFFFFu;
                for (int32_t dx : {-1, 1}) touching += Pixel(50 + x + dx, 610 + y) == markerColour;
            }
        EXPECT_EQ(covered, 0) << seconds << " s";
        EXPECT_EQ(touching, 0) << seconds << " s";
        ASSERT_FALSE(MarkerColumns(610, 634).empty()) << seconds << " s";
    }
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

// ---- the ghost ---------------------------------------------------------------------------

// A best of stage 3 on normal whose keys on line 1 came every 0.1 s for ten letters, then
// stood still until 5 s, then went on.
void PutPausingGhost(int32_t line = 0) {
    static GhostRecord r;
    r.stage = 2;
    r.level = 1;
    r.method = INPUT_ROMAJI;
    r.count = 0;
    for (int32_t k = 0; k < 30; k++)
        r.keys[r.count++] = {k < 10 ? 100 * (k + 1) : 5000 + 100 * (k - 10), 'A', static_cast<uint8_t>(line), 1, 0, 0};
    static uint8_t bytes[GHOST_FILE_BYTES];
    long size = WriteGhostBytes(r, bytes);
    ASSERT_TRUE(MakeSaveFolder("Save/Ghost"));
    char path[64];
    GhostPath(path, sizeof path, 2, 1, INPUT_ROMAJI);
    ASSERT_TRUE(WriteSaveFile(path, bytes, static_cast<size_t>(size)));
}

int32_t MarkerMiddle() {
    std::vector<int32_t> columns = MarkerColumns(635, 643);
    return columns.empty() ? -1 : (columns.front() + columns.back()) / 2;
}

// With a recorded best the marker is its ghost: at its keys' own times, standing still
// through its pause where the average speed would have gone on.
TEST_F(PaceMarker, TheGhostStandsWhereTheBestWasAndWaitsWhereItPaused) {
    RecordScore(2, 1, 5.0, 100.0);
    PutPausingGhost();
    const struct { double seconds; int32_t letters; } cases[] = {
        {0.05, 0}, {0.55, 5}, {1.0, 10}, {2.5, 10}, {4.95, 10}, {5.0, 11}, {5.55, 16}, {60.0, 30},
    };
    for (const auto& c : cases) {
        DrawLineAt(c.seconds);
        EXPECT_NEAR(MarkerMiddle(), 50 + 12 * c.letters, 2) << c.seconds << " s";
    }
    typingPrefs.paceHidden = 1;
    DrawLineAt(2.5);
    EXPECT_TRUE(MarkerColumns(575, 650).empty()) << "「ペース表示」 hides the ghost too";
}

TEST_F(PaceMarker, ALineTheGhostHasNoKeysForFallsBackToTheAverage) {
    RecordScore(2, 1, 5.0, 100.0);
    PutPausingGhost(1);
    DrawLineAt(2.0);
    EXPECT_NEAR(MarkerMiddle(), 50 + 12 * 10, 2);
}

const CourseEntry* LineStartingWithShi() {
    for (int32_t st = 0; st < STAGE_COUNT; st++)
        for (int32_t i = 0; courseTable[st][i].picture != -1; i++) {
            const unsigned char* kana = reinterpret_cast<const unsigned char*>(courseKana[st][i]);
            if (kana != nullptr && kana[0] == 0x82 && kana[1] == 0xB5) return &courseTable[st][i];
        }
    return nullptr;
}

// The best typed SHI where the row shows SI: the ghost counts kana, so once the best's し is
// done it stands after the row's two letters, not three, and never beyond the kana before.
TEST_F(PaceMarker, TheGhostCountsKanaWhereTheBestSpelledThemOtherwise) {
    const CourseEntry* line = LineStartingWithShi();
    if (line == nullptr) GTEST_SKIP() << "no course line begins with shi";
    const CourseEntry course[2] = {*line, {"", "", {"", "", "", "1"}, -1}};
    StartOwnPlay(course, 2, 1);
    clockPaused.store(1);
    ASSERT_EQ(std::string(stagePlay.target).substr(0, 2), "SI") << "the row's spelling";
    bestRecord.count = 0;
    const GhostKey keys[] = {{100, 'S', 0, 1, 0, 0}, {200, 'H', 0, 1, 0, 0}, {300, 'I', 0, 1, 0, 1}};
    for (const GhostKey& k : keys) bestRecord.keys[bestRecord.count++] = k;
    bestRecord.lineFirst[0] = 0;
    bestRecord.lineEnd[0] = 3;
    const struct { double seconds; int32_t keys; } cases[] = {{0.15, 1}, {0.25, 1}, {0.35, 2}};
    for (const auto& c : cases) {
        int32_t at = -1;
        ASSERT_TRUE(GhostRowKeys(c.seconds, &at));
        EXPECT_EQ(at, c.keys) << c.seconds << " s";
    }
    bestRecord.count = 0;
    bestRecord.lineEnd[0] = 0;
}

}  // namespace
