// The grade of a play: the score's formula, the ladders of romaji and kana input, the best
// grade kept per stage, difficulty and input method in Save/Grades.Dat and its damaged forms,
// and the grade on the results and the stage select.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "platform/files.h"
#include "save_folder.h"
#include "services/palette.h"
#include "typing/grades.h"
#include "typing/play_counts.h"
#include "typing/practice.h"
#include "typing/scores.h"
#include "typing/stage_scores.h"
#include "typing/typing_screen.h"
#include "typing_support.h"

namespace {

TEST(GradeScore, IsKeysPerSecondTimesSixtyTimesAccuracyCubed) {
    EXPECT_DOUBLE_EQ(GradeScore(5.0, 100.0), 300.0);
    EXPECT_NEAR(GradeScore(5.0, 90.0), 300.0 * 0.729, 1e-9);
    EXPECT_DOUBLE_EQ(GradeScore(0.0, 100.0), 0.0);
    EXPECT_DOUBLE_EQ(GradeScore(5.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(GradeScore(1000.0, 100.0), 6000.0) << "no more than a stored speed can make";
}

TEST(GradeStep, EachMethodClimbsItsOwnLadder) {
    const struct { double score; int32_t method, step; } cases[] = {
        {0.0, INPUT_ROMAJI, 0},   {59.9, INPUT_ROMAJI, 0}, {60.0, INPUT_ROMAJI, 1}, {180.0, INPUT_ROMAJI, 4},
        {399.9, INPUT_ROMAJI, 8}, {400.0, INPUT_ROMAJI, 9}, {6000.0, INPUT_ROMAJI, 9},
        {40.0, INPUT_KANA, 1},    {180.0, INPUT_KANA, 6},  {280.0, INPUT_KANA, 9},
    };
    for (const auto& c : cases) EXPECT_EQ(GradeStep(c.score, c.method), c.step) << c.score << " " << c.method;
    for (int32_t step = 0; step < GRADE_STEPS; step++) {
        EXPECT_STRNE(GradeName(step), "") << step;
        if (step > 0) {
            EXPECT_GT(GradeThreshold(step, INPUT_KANA), GradeThreshold(step - 1, INPUT_KANA));
        }
        EXPECT_LE(GradeThreshold(step, INPUT_KANA), GradeThreshold(step, INPUT_ROMAJI));
    }
}

class GradesFile : public SaveFolderTest {};

TEST_F(GradesFile, OnlyABetterScoreIsWrittenAndEachMethodKeepsItsOwn) {
    LoadGrades();
    RecordGrade(2, 1, INPUT_ROMAJI, 200.0);
    RecordGrade(2, 1, INPUT_ROMAJI, 150.0);
    RecordGrade(2, 1, INPUT_KANA, 90.0);
    FinishSaveWrites();
    std::vector<int32_t> words(64, 0);
    ASSERT_EQ(ReadSaveWords("Save/Grades.Dat", words.data(), 64), 64);
    EXPECT_EQ(words[2 * 4 + 1], 20000);
    EXPECT_EQ(words[(8 + 2) * 4 + 1], 9000);
    bestGrades[0][2][1] = 0.0;
    LoadGrades();
    EXPECT_DOUBLE_EQ(bestGrades[INPUT_ROMAJI][2][1], 200.0);
    EXPECT_DOUBLE_EQ(bestGrades[INPUT_KANA][2][1], 90.0);
}

TEST_F(GradesFile, WordsNoPlayCouldHaveWrittenAreNoGrade) {
    std::vector<int32_t> words(64, 0);
    words[0] = 12345;
    words[1] = -5;
    words[2] = 600001;
    words[3] = 600000;
    std::vector<uint8_t> bytes = Words(words);
    bytes.resize(4 * 40);       // a file cut short keeps its whole words
    ASSERT_TRUE(WriteSaveFile("Save/Grades.Dat", bytes.data(), bytes.size()));
    LoadGrades();
    EXPECT_DOUBLE_EQ(bestGrades[0][0][0], 123.45);
    EXPECT_DOUBLE_EQ(bestGrades[0][0][1], 0.0);
    EXPECT_DOUBLE_EQ(bestGrades[0][0][2], 0.0);
    EXPECT_DOUBLE_EQ(bestGrades[0][0][3], 6000.0);
    EXPECT_DOUBLE_EQ(bestGrades[1][0][0], 0.0);
}

class GradeShown : public OwnCoursePlay {
protected:
    void SetUp() override {
        OwnCoursePlay::SetUp();
        std::memset(bestGrades, 0, sizeof bestGrades);
        std::memset(stageScores, 0, sizeof stageScores);
        practicePlaying = 0;
        typingPrefs.romajiMode = ROMAJI_FREE;
    }
    static int32_t WhiteIn(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        int32_t n = 0;
        for (int32_t y = y1; y < y2; y++)
            for (int32_t x = x1; x < x2; x++) n += Pixel(x, y) == palette.white;
        return n;
    }
};

// A clear confirmed shows its grade on the results, stores it, and the stage select shows it
// beside the bests; a second, slower clear leaves the best grade.
TEST_F(GradeShown, OnTheResultsAndAsTheBestOnTheStageSelect) {
    Begin({{"KAZE "}, {"SORA "}}, 1, 2);
    clockPaused.store(1);
    for (int32_t i = 0; i < 100 && stagePlay.playState == PLAY_TYPING; i++) {
        if (stagePlay.typedCount < stagePlay.lineLength) {
            char one[2] = {stagePlay.target[stagePlay.typedCount], '\0'};
            QueueTyped(one);
        }
        Step();
    }
    ASSERT_EQ(stagePlay.playState, PLAY_CLEARED);
    StageTimer.store(2.0);      // 8 keys in 2 seconds, none missed: 240, the sixth step
    ClearDrawArea();
    DrawTypingText();
    EXPECT_GT(WhiteIn(50, 685, 400, 705), 50) << "the grade's row";
    Step(true);
    FinishSaveWrites();
    EXPECT_DOUBLE_EQ(bestGrades[INPUT_ROMAJI][2][1], 240.0);
    EXPECT_TRUE(WorkFileExists("Save/Grades.Dat"));

    ClearDrawArea();
    DrawStageScores(2, 1);
    EXPECT_GT(WhiteIn(746, 735, 798, 760), 20) << "the best grade before the chart";
    ClearDrawArea();
    DrawStageScores(2, 0);
    EXPECT_EQ(WhiteIn(746, 735, 798, 760), 0) << "easy has no grade yet";
}

}  // namespace
