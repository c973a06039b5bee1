// Whole courses played from the title menu to the stage select again, typed from the
// courses' own readings, with the records and unlock files checked byte for byte.
#include <gtest/gtest.h>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>
#include "scenes/unlock_flags.h"
#include "typing/records.h"
#include "typing_support.h"
#include "widgets/focus.h"

namespace {

// The line count is tested first, so the first line is read only in a course that has lines.
bool CourseReady(int32_t stage) {
    return CourseLines(stage) > 0 && courseTable[stage][0].reading != nullptr;
}

// Types every line of the running play, lower case on every other line, and returns once
// the last line is done. Lines from skipFrom on are skipped with Enter instead.
void TypeCourse(int32_t stage, int32_t skipLines = 0) {
    int32_t lines = CourseLines(stage);
    for (int32_t line = 0; line < lines; line++) {
        if (line < skipLines) {
            Tap(KEY_RETURN);
            ASSERT_EQ(stagePlay.lineIndex, line + 1);
            continue;
        }
        std::string letters = LettersOf(courseTable[stage][line].reading);
        ASSERT_FALSE(letters.empty()) << "line " << line;
        if (line % 2 == 1)
            for (char& c : letters) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The game must take both cases alike, as odd lines arrive here in lower case.
        TypeText(letters.c_str());
        // The frame limit grows with the line: 10 letters get 14 frames.
        int32_t limit = static_cast<int32_t>(letters.size()) + 4;
        ASSERT_TRUE(FramesUntil([line] { return stagePlay.lineIndex == line + 1; }, limit))
            << "line " << line << " typed " << stagePlay.typedCount << " of " << letters << ", left \"" << stagePlay.target << "\" retries " << stagePlay.retries;
    }
}

struct PlaythroughCase {
    int32_t stage, level;
};

// GoogleTest finds this by argument type and uses it to name the case in failure messages.
void PrintTo(const PlaythroughCase& c, std::ostream* out) {
    *out << "stage " << c.stage << ", difficulty " << c.level;
}

class CoursePlaythrough : public ::testing::TestWithParam<PlaythroughCase> {
protected:
    // Several cases may share one process when run by hand: start from empty records.
    void SetUp() override { ClearRecords(); }
    // GoogleTest runs this after a failed ASSERT or a skip too, so the game doesn't stay up for
    // the next case.
    void TearDown() override { StopGame(); }
};

TEST_P(CoursePlaythrough, ClearedThenPerfectWithTheFilesWritten) {
    const int32_t stage = GetParam().stage, level = GetParam().level;
    if (!CourseReady(stage)) GTEST_SKIP() << "course " << stage << " has no lines yet";
    StartGame();
    ASSERT_TRUE(EnterStageSelect());
    ASSERT_TRUE(ChooseStageAndDifficulty(stage, level));
    ASSERT_EQ(stagePlay.lineCount, CourseLines(stage));

    TypeCourse(stage);
    ASSERT_EQ(stagePlay.playState, PLAY_CLEARED);
    EXPECT_EQ(stagePlay.retries, 3);
    EXPECT_EQ(stagePlay.lineIndex, stagePlay.lineCount);
    Frame();
    double time = StageTimer.load();
    EXPECT_GT(time, 0.0);
    Frames(5);
    EXPECT_EQ(StageTimer.load(), time);     // stopped while the clear is shown
    EXPECT_FALSE(WorkFileExists("Save/Save.Dat"));

    Tap(KEY_SPACE);
    EXPECT_EQ(stagePlay.playState, PLAY_PERFECT);
    EXPECT_EQ(stageRecords.marks[stage][level], 2);
    EXPECT_EQ(stageRecords.times[stage], time);
    std::vector<double> records(100, 0.0);
    records[stage * 4 + level] = 2.0;
    records[50 + stage] = time;
    EXPECT_EQ(ReadWorkFile("Save/Save.Dat"), DoubleFile(records));
    std::vector<int32_t> flags(100, 0);
    flags[stage] = 1;
    if (stage == 7) flags[8] = 1;
    EXPECT_EQ(ReadWorkFile("Save/CG.dat"), Int32File(flags));

    Tap(KEY_SPACE);
    ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_STAGES; }));
    EXPECT_EQ(selectedId, stage);
    EXPECT_EQ(ReadWorkFile("Save/Save.Dat"), DoubleFile(records));
}

// Every course once, every difficulty twice.
INSTANTIATE_TEST_SUITE_P(EveryCourse, CoursePlaythrough,
                         ::testing::Values(PlaythroughCase{0, 0}, PlaythroughCase{1, 1}, PlaythroughCase{2, 2},
                                           PlaythroughCase{3, 3}, PlaythroughCase{4, 0}, PlaythroughCase{5, 1},
                                           PlaythroughCase{6, 2}, PlaythroughCase{7, 3}),
                         [](const ::testing::TestParamInfo<PlaythroughCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique, as in Stage2Difficulty2.
                             return "Stage" + std::to_string(info.param.stage) + "Difficulty" +
                                    std::to_string(info.param.level);
                         });

// Returns -1 when no course is ready, which callers must test before using it as an index. On a
// tie the lower stage wins.
int32_t ShortestReadyCourse() {
    int32_t best = -1;
    for (int32_t s = 0; s < STAGE_COUNT; s++)
        if (CourseReady(s) && (best < 0 || CourseLines(s) < CourseLines(best))) best = s;
    return best;
}

TEST(CoursePlaythroughWithSkips, SkippedLinesClearWithMarkOneStraightBackToTheSelect) {
    int32_t stage = ShortestReadyCourse();
    if (stage < 0 || CourseLines(stage) < 4) GTEST_SKIP() << "the courses have no lines yet";
    ClearRecords();
    StartGame();
    ASSERT_TRUE(EnterStageSelect());
    ASSERT_TRUE(ChooseStageAndDifficulty(stage, 1));
    TypeCourse(stage, 3);
    ASSERT_EQ(stagePlay.playState, PLAY_CLEARED);
    EXPECT_EQ(stagePlay.retries, 0);
    Tap(KEY_SPACE);
    EXPECT_EQ(stageRecords.marks[stage][1], 1);
    EXPECT_EQ(stagePlay.playState, PLAY_TYPING);
    ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_STAGES; }));
    EXPECT_EQ(selectedId, stage);
    StopGame();
}

TEST(CoursePlaythroughWithSkips, ForeignValuesInTheFilesSurviveAContinueAndAClear) {
    int32_t stage = ShortestReadyCourse();
    if (stage < 0) GTEST_SKIP() << "the courses have no lines yet";
    std::vector<double> records(100, 0.0);
    for (int32_t i = 32; i < 50; i++) records[i] = 0.5 * i;
    for (int32_t i = 58; i < 100; i++) records[i] = -1.0 * i;
    records[(stage + 1) % 8 * 4 + 2] = 2.0;     // another stage's record, kept
    records[50 + (stage + 1) % 8] = 61.5;
    records[stage * 4 + 0] = 1.0;               // this stage's, replaced
    records[50 + stage] = 1.0;
    std::vector<int32_t> flags(100, 0);
    flags[(stage + 1) % 8] = 1;
    flags[60] = 12345;
    HarnessOptions options;
    options.files = {{"Save/Save.Dat", DoubleFile(records)}, {"Save/CG.dat", Int32File(flags)}};
    StartGame(options);
    ASSERT_TRUE(EnterStageSelect());        // continue: the records are read
    EXPECT_EQ(stageRecords.times[(stage + 1) % 8], 61.5);
    ASSERT_TRUE(ChooseStageAndDifficulty(stage, 0));
    TypeCourse(stage);
    ASSERT_EQ(stagePlay.playState, PLAY_CLEARED);
    Frame();
    double time = StageTimer.load();
    Tap(KEY_SPACE);

    records[stage * 4 + 0] = 2.0;
    records[50 + stage] = time;
    flags[stage] = 1;
    if (stage == 7) flags[8] = 1;
    EXPECT_EQ(ReadWorkFile("Save/Save.Dat"), DoubleFile(records));
    EXPECT_EQ(ReadWorkFile("Save/CG.dat"), Int32File(flags));
    StopGame();
}

}  // namespace
