// One play of a stage on courses of the tests' own: matching, the gauge, timeouts, skips,
// line ends, the clear and its records, failure, and the pause dialog.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "platform/sound.h"
#include "services/picture_pool.h"
#include "services/sound_bank.h"
#include "scenes/unlock_flags.h"
#include "services/input.h"
#include "platform/test_hooks.h"
#include "typing/key_sounds.h"
#include "typing/records.h"
#include "typing_support.h"
#include "widgets/confirm.h"
#include "widgets/focus.h"
#include "shell/dispatcher.h"

namespace {

class StagePlayTest : public OwnCoursePlay {
protected:
    // The play's part of one frame, in the dispatcher's order, without the drawing.
    static void Step() {
        StepTimeout();
        StepOutcome();
        StepTyping();
        MakeScreenChanges();
        ClearFrameInput();
    }
    static void StepWithEnter() {
        frameInput.PressEnter = 1;
        Step();
    }
    static void StepWithSpace() {
        frameInput.PressSpace = 1;
        Step();
    }

    // Types the rest of the current line, one letter a frame, and lets the line end.
    static void FinishLine() {
        QueueTyped(stagePlay.target + stagePlay.typedCount);
        int32_t line = stagePlay.lineIndex;
        for (int32_t i = 0; i < 300 && stagePlay.lineIndex == line; i++) Step();
    }
    static void FinishCourse() {
        for (int32_t i = 0; i < 300 && stagePlay.playState == PLAY_TYPING; i++) FinishLine();
    }

    // Returned as a std::string so that EXPECT_EQ compares the letters and not two addresses.
    static std::string Target() { return stagePlay.target; }
};

// One character typed at a fresh "KAZE", with the count and the target it should leave. A match
// blanks its letter in place, so the target keeps its length.
struct MatchCase {
    const char* typed;
    int32_t typedCount;
    const char* target;
};

// The a and z cases are letters of the word but not the next one: only the letter at typedCount is
// compared, and a miss leaves both count and target alone.
TEST_F(StagePlayTest, TypedCharacterMatchesTheNextLetterInEitherCase) {
    const MatchCase cases[] = {
        {"k", 1, " AZE"},  {"K", 1, " AZE"}, {"a", 0, "KAZE"}, {"z", 0, "KAZE"},
        {"1", 0, "KAZE"},  {" ", 0, "KAZE"}, {";", 0, "KAZE"},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Begin({{"KAZE "}});
        QueueTyped(c.typed);
        StepTyping();
        EXPECT_EQ(stagePlay.typedCount, c.typedCount);
        EXPECT_EQ(Target(), c.target);
        // Leaves no character waiting for the next case, whether or not this one was taken.
        EmptyTypedQueue();
    }
}

// The characters around the lower-case range show its limits: '~' lies above 'z' and must not be
// shifted down with the letters. The two zeros at the end show that an empty queue gives 0 however
// often it is read.
TEST_F(StagePlayTest, ReadTypedKeyFoldsOnlyLowerCaseLetters) {
    QueueTyped("aZm1;~ ");
    const int32_t expected[] = {'A', 'Z', 'M', '1', ';', '~', ' ', 0, 0};
    for (int32_t key : expected) EXPECT_EQ(ReadTypedKey(), key);
}

// Seven steps for six letters: four blank KAZE, the fifth only moves on to SORA, and the last two
// take the s and o that stayed queued across the change of line.
TEST_F(StagePlayTest, OneCharacterIsTakenPerFrameAndTheRestWait) {
    Begin({{"KAZE "}, {"SORA "}});
    QueueTyped("kazeso");
    StepTyping();
    EXPECT_EQ(stagePlay.typedCount, 1);
    EXPECT_EQ(Target(), " AZE");
    StepTyping();
    StepTyping();
    StepTyping();
    EXPECT_EQ(Target(), "    ");
    EXPECT_EQ(stagePlay.typedCount, 4);
    StepTyping();   // the line ends; nothing is taken in this frame
    EXPECT_EQ(stagePlay.lineIndex, 1);
    EXPECT_EQ(Target(), "SORA");
    StepTyping();
    StepTyping();
    EXPECT_EQ(Target(), "  RA");
}

// A wrong key costs nothing, but it is answered at once: the expected letter flashes for a
// few frames and the wrong-key effect plays, each wrong key anew; a right key ends the flash.
TEST_F(StagePlayTest, WrongKeysCostNothingButAreSeenAndHeardAndTheGaugeRunsOn) {
    Begin({{"KAZE "}});
    int32_t full = stagePlay.gauge;
    int32_t wrong = soundBank.typingEffects[0], tick = soundBank.typingEffects[1];
    int32_t wrongStarts = SoundStartCount(wrong), tickStarts = SoundStartCount(tick);
    QueueTyped("xqj");
    Step();
    EXPECT_EQ(stagePlay.missFrames, MISS_FLASH_FRAMES);
    EXPECT_EQ(SoundStartCount(wrong), wrongStarts + 1);
    Step();
    Step();
    Step();
    EXPECT_EQ(stagePlay.typedCount, 0);
    EXPECT_EQ(stagePlay.retries, 3);
    EXPECT_EQ(stagePlay.gauge, full - 2);
    EXPECT_EQ(stagePlay.missFrames, MISS_FLASH_FRAMES - 1);
    EXPECT_EQ(SoundStartCount(wrong), wrongStarts + 3);
    for (int32_t i = 0; i < MISS_FLASH_FRAMES; i++) Step();
    EXPECT_EQ(stagePlay.missFrames, 0);

    QueueTyped("xk");
    Step();
    Step();
    EXPECT_EQ(stagePlay.typedCount, 1);
    EXPECT_EQ(stagePlay.missFrames, 0);
    EXPECT_EQ(SoundStartCount(tick), tickStarts);   // 打鍵音 ミスのみ: no tick on a right key
    // Keys that can be nothing the line wants (a digit, a sign) are no miss.
    QueueTyped("1;");
    Step();
    Step();
    EXPECT_EQ(stagePlay.missFrames, 0);
    EXPECT_EQ(SoundStartCount(wrong), wrongStarts + 4);
}

TEST_F(StagePlayTest, KeySoundsFollowTheChoice) {
    struct Case {
        int32_t choice, wrongHeard, ticks;
    } cases[] = {{KEY_SOUNDS_NONE, 0, 0}, {KEY_SOUNDS_MISSES, 1, 0}, {KEY_SOUNDS_ALL, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        keySounds = c.choice;
        Begin({{"KAZE "}});
        int32_t wrong = soundBank.typingEffects[0], tick = soundBank.typingEffects[1];
        int32_t wrongStarts = SoundStartCount(wrong), tickStarts = SoundStartCount(tick);
        QueueTyped("kxa");
        Step();
        Step();
        Step();
        EXPECT_EQ(stagePlay.typedCount, 2);
        EXPECT_EQ(stagePlay.missFrames, 0);
        EXPECT_EQ(SoundStartCount(wrong) - wrongStarts, c.wrongHeard);
        EXPECT_EQ(SoundStartCount(tick) - tickStarts, c.ticks);
    }
    keySounds = KEY_SOUNDS_MISSES;
}

// The first line waits for the player: its gauge stays full and the clock stopped, however
// long the line is read, until the first key, right or wrong; then both run as before.
// Later lines, and a line started over, run from the frame they appear.
TEST_F(StagePlayTest, TheFirstLineWaitsForTheFirstKey) {
    Begin({{"KAZE "}, {"SORA "}});
    int32_t full = stagePlay.gauge;
    EXPECT_EQ(stagePlay.firstKeyWaiting, 1);
    for (int32_t i = 0; i < 600; i++) Step();
    EXPECT_EQ(stagePlay.gauge, full);
    EXPECT_EQ(clockPaused.load(), 1);
    EXPECT_EQ(stagePlay.retries, 3);
    QueueTyped("x");
    Step();
    EXPECT_EQ(stagePlay.firstKeyWaiting, 0);
    EXPECT_EQ(clockPaused.load(), 0);
    EXPECT_EQ(stagePlay.gauge, full);
    Step();
    Step();
    Step();
    EXPECT_EQ(stagePlay.gauge, full - 2);

    FinishLine();
    ASSERT_EQ(stagePlay.lineIndex, 1);
    int32_t second = stagePlay.gauge;
    Step();
    Step();
    Step();
    EXPECT_EQ(stagePlay.gauge, second - 2);
    EXPECT_EQ(stagePlay.firstKeyWaiting, 0);
}

// Skipping the first line before any key begins the play too.
TEST_F(StagePlayTest, SkippingTheWaitingFirstLineStartsTheClock) {
    Begin({{"KAZE "}, {"SORA "}, {"UMI "}});
    StepWithEnter();
    EXPECT_EQ(stagePlay.lineIndex, 1);
    EXPECT_EQ(stagePlay.retries, 2);
    EXPECT_EQ(stagePlay.firstKeyWaiting, 0);
    EXPECT_EQ(clockPaused.load(), 0);
    int32_t gauge = stagePlay.gauge;
    Step();
    Step();
    Step();
    EXPECT_EQ(stagePlay.gauge, gauge - 2);
    // A skip right after a miss leaves no flash over the next line's letters.
    QueueTyped("q");
    Step();
    ASSERT_EQ(stagePlay.missFrames, MISS_FLASH_FRAMES);
    StepWithEnter();
    EXPECT_EQ(stagePlay.lineIndex, 2);
    EXPECT_EQ(stagePlay.missFrames, 0);
}

// The full gauge a line should start with, for a difficulty level and a reading.
struct AllowanceCase {
    int32_t level;
    const char* reading;
    int32_t allowance;
};

// Levels 0 to 3 give 40, 30, 15 and 10 units a letter. At level 3 a line of up to 20 letters gets
// 11 instead, so 20 letters give 220 but 21 give only 210. Level 2 has no such bonus: 20 letters
// give 20 * 15 = 300.
TEST_F(StagePlayTest, AllowanceIsPerLetterByDifficultyWithTheShortLunaticBonus) {
    const std::string letters20(20, 'A'), letters21(21, 'A'), letters70(70, 'B');
    // The trailing space ends each reading. These strings are named variables because the cases
    // keep pointers into them through c_str().
    const std::string r20 = letters20 + " ", r21 = letters21 + " ", r70 = letters70 + " ";
    const AllowanceCase cases[] = {
        {0, "ABCDE ", 200},      {1, "ABCDE ", 150},      {2, "ABCDE ", 75},
        {3, "ABCDE ", 55},       {3, "A ", 11},           {3, r20.c_str(), 220},
        {3, r21.c_str(), 210},   {2, r20.c_str(), 300},   {0, r70.c_str(), 2800},
        {3, r70.c_str(), 700},
    };
    for (const AllowanceCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.reading);
        Begin({{c.reading}}, c.level);
        EXPECT_EQ(stagePlay.gauge, c.allowance);
        EXPECT_EQ(stagePlay.gaugeFull, c.allowance);
        EXPECT_EQ(stagePlay.typedCount, 0);
        EXPECT_EQ(stagePlay.gaugeTick, 0);
    }
}

TEST_F(StagePlayTest, ReadingEndsAtItsFirstSpaceAndIsCutAt255Letters) {
    Begin({{"ABC DEF "}});
    EXPECT_EQ(stagePlay.lineLength, 3);
    EXPECT_EQ(Target(), "ABC");

    const std::string longReading(300, 'Q');
    Begin({{longReading.c_str()}});
    EXPECT_EQ(stagePlay.lineLength, 255);
    EXPECT_EQ(Target(), std::string(255, 'Q'));
    // The allowance counts the letters kept, not those given: 255 * 40 = 10200 and not 300 * 40.
    EXPECT_EQ(stagePlay.gauge, 40 * 255);
}

TEST_F(StagePlayTest, GaugeLosesTwoUnitsEveryThirdFrameAndStopsAtZero) {
    Begin({{"ABC "}}, 3);
    ASSERT_EQ(stagePlay.gauge, 33);
    QueueTyped("x");            // the first key starts the gauge
    Step();
    Step();
    Step();
    EXPECT_EQ(stagePlay.gauge, 33);
    Step();
    EXPECT_EQ(stagePlay.gauge, 31);
    for (int32_t i = 0; i < 3 * 15; i++) Step();
    EXPECT_EQ(stagePlay.gauge, 1);
    Step();
    Step();
    EXPECT_EQ(stagePlay.retries, 3);
    Step();
    EXPECT_EQ(stagePlay.gauge, 0);      // not below
    EXPECT_EQ(stagePlay.retries, 3);
    Step();                             // the timeout comes in the next frame
    EXPECT_EQ(stagePlay.retries, 2);
    EXPECT_EQ(stagePlay.gauge, 33);
}

TEST_F(StagePlayTest, TimeoutCostsARetryAndStartsTheLineOver) {
    Begin({{"KAZE "}, {"SORA "}});
    QueueTyped("ka");
    Step();
    Step();
    ASSERT_EQ(Target(), "  ZE");
    int32_t misses = SoundStartCount(soundBank.uiEffects[1]);
    // Emptied by hand: running down from 160 by 2 every third frame would take 240 frames.
    stagePlay.gauge = 0;
    Step();
    EXPECT_EQ(stagePlay.retries, 2);
    EXPECT_EQ(stagePlay.lineIndex, 0);
    EXPECT_EQ(stagePlay.typedCount, 0);
    EXPECT_EQ(Target(), "KAZE");
    EXPECT_EQ(stagePlay.gauge, 160);
    EXPECT_EQ(stagePlay.failed, 0);
    EXPECT_EQ(SoundStartCount(soundBank.uiEffects[1]), misses + 1);
}

TEST_F(StagePlayTest, ThreeTimeoutsLeaveNoRetriesAndTheFourthFailsWithNothingStored) {
    Begin({{"KAZE "}, {"SORA "}}, 1, 4);
    for (int32_t i = 0; i < 3; i++) {
        stagePlay.gauge = 0;
        Step();
    }
    EXPECT_EQ(stagePlay.retries, 0);
    EXPECT_EQ(stagePlay.failed, 0);
    QueueTyped("k");
    Step();
    EXPECT_EQ(stagePlay.typedCount, 1);     // still playing

    stagePlay.gauge = 0;
    Step();
    EXPECT_EQ(stagePlay.failed, 1);
    EXPECT_EQ(stagePlay.retries, 0);
    EXPECT_EQ(soundBank.currentMusic, 5);
    EXPECT_EQ(SoundResourceId(soundBank.musicHandle), 3005);
    EXPECT_EQ(stagePlay.gauge, stagePlay.gaugeFull);    // prepared again: shows full

    QueueTyped("k");
    Step();
    Step();
    Step();
    Step();
    EXPECT_EQ(stagePlay.typedCount, 0);
    EXPECT_EQ(stagePlay.gauge, stagePlay.gaugeFull);
    EXPECT_EQ(clockPaused.load(), 1);
    StepWithEnter();
    EXPECT_EQ(stagePlay.lineIndex, 0);

    StepWithSpace();
    EXPECT_EQ(stagePlay.failed, 0);
    EXPECT_EQ(selectState, SELECT_RETURN);
    EXPECT_EQ(stageRecords.marks[4][1], 0);
    EXPECT_EQ(stageRecords.times[4], 0.0);
    EXPECT_EQ(UnlockFlags[4], 0);
    EXPECT_FALSE(WorkFileExists("Save/Save.Dat"));
    EXPECT_FALSE(WorkFileExists("Save/CG.dat"));
}

// A skip costs one retry like a timeout, but moves on to the next line where a timeout starts the
// same one over.
TEST_F(StagePlayTest, EnterSkipsALineForARetry) {
    Begin({{"KAZE "}, {"SORA "}, {"UMI "}});
    int32_t lineDone = SoundStartCount(soundBank.uiEffects[2]);
    QueueTyped("k");
    StepWithEnter();        // no character is taken in a frame with Enter
    EXPECT_EQ(stagePlay.retries, 2);
    EXPECT_EQ(stagePlay.lineIndex, 1);
    EXPECT_EQ(Target(), "SORA");
    EXPECT_EQ(SoundStartCount(soundBank.uiEffects[2]), lineDone + 1);
    Step();
    EXPECT_EQ(stagePlay.typedCount, 0);     // the waiting k is not the next letter
}

// A refused Enter still uses up its frame: the waiting k is taken only in the next one.
TEST_F(StagePlayTest, EnterWithoutRetriesIsRefusedAndTypingWaits) {
    Begin({{"KAZE "}, {"SORA "}});
    stagePlay.retries = 0;
    QueueTyped("k");
    StepWithEnter();
    EXPECT_EQ(stagePlay.lineIndex, 0);
    EXPECT_EQ(stagePlay.retries, 0);
    EXPECT_EQ(stagePlay.typedCount, 0);
    Step();
    EXPECT_EQ(stagePlay.typedCount, 1);
}

// The retries held when Enter is pressed, then the line and the retries right after that frame.
struct EnterAfterLastLetterCase {
    int32_t retries;
    int32_t lineAfterEnter;
    int32_t retriesAfter;
};

// A fully typed line ends only in the following frame, and Enter in that frame is handled first.
// With a retry left it counts as a paid skip, so 3 becomes 2 though the line was complete; with
// none it is refused and merely delays the line's end.
TEST_F(StagePlayTest, EnterRightAfterTheLastLetterCostsARetryWhenOneIsLeft) {
    const EnterAfterLastLetterCase cases[] = {{3, 1, 2}, {1, 1, 0}, {0, 0, 0}};
    for (const EnterAfterLastLetterCase& c : cases) {
        SCOPED_TRACE(c.retries);
        Begin({{"AB "}, {"CD "}});
        stagePlay.retries = c.retries;
        QueueTyped("ab");
        Step();
        Step();
        ASSERT_EQ(stagePlay.typedCount, 2);
        StepWithEnter();
        EXPECT_EQ(stagePlay.lineIndex, c.lineAfterEnter);
        EXPECT_EQ(stagePlay.retries, c.retriesAfter);
        Step();
        EXPECT_EQ(stagePlay.lineIndex, 1);  // refused, the line ends one frame later
    }
}

TEST_F(StagePlayTest, GaugeEmptyingWithTheLastLetterLosesTheLine) {
    Begin({{"AB "}, {"CD "}});
    QueueTyped("a");
    Step();
    stagePlay.gauge = 2;
    // With the tick at 2 the next frame is the third of its interval, so it takes the last 2 units
    // in the same frame as the b.
    stagePlay.gaugeTick = 2;
    QueueTyped("b");
    Step();
    ASSERT_EQ(stagePlay.typedCount, 2);
    ASSERT_EQ(stagePlay.gauge, 0);
    Step();
    EXPECT_EQ(stagePlay.lineIndex, 0);
    EXPECT_EQ(stagePlay.retries, 2);
    EXPECT_EQ(Target(), "AB");
}

TEST_F(StagePlayTest, LinesSwitchThePictureOnlyWhenTheySaySo) {
    // Stage 1's pictures start at 12.
    Begin({{"A ", 5}, {"B ", 2}, {"C ", 0}, {"D ", 2}, {"E ", 3}}, 0, 1);
    int32_t handles = ScreenHandles();
    EXPECT_TRUE(HoldsPicture(scenePicture, 12));    // the first line's number is not read
    EXPECT_FALSE(HoldsPicture(scenePicture, 14));   // the pictures can be told apart
    FinishLine();
    EXPECT_TRUE(HoldsPicture(scenePicture, 14));
    FinishLine();
    EXPECT_TRUE(HoldsPicture(scenePicture, 14));
    FinishLine();
    EXPECT_TRUE(HoldsPicture(scenePicture, 14));
    FinishLine();
    EXPECT_TRUE(HoldsPicture(scenePicture, 15));
    EXPECT_EQ(ScreenHandles(), handles);            // each old picture was released
}

// The course's pictures are decoded ahead, so a line's end only copies one that is ready.
TEST_F(StagePlayTest, CoursePicturesAreDecodedAheadOfTheLinesThatShowThem) {
    Begin({{"A ", 5}, {"B ", 2}, {"C ", 0}, {"D ", 2}, {"E ", 3}}, 0, 1);
    // 12 is on the screen; 14 and 15 are held ahead; the first line's 5 is not read.
    ASSERT_EQ(SettleWantedPictures(), POOL_PICTURES);
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 12), 1);
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 17), 0);
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 14), 1);
    EXPECT_EQ(PictureReady(PICTURE_SCENE, 15), 1);
    int32_t handles = ScreenHandles();
    FinishLine();
    EXPECT_TRUE(HoldsPicture(scenePicture, 14));
    FinishLine();
    FinishLine();
    FinishLine();
    EXPECT_TRUE(HoldsPicture(scenePicture, 15));
    EXPECT_EQ(ScreenHandles(), handles);
}

// Further on, the pictures already passed must not hold the room the next ones need, and
// the stage's own picture is ready again for the stage select when the play ends.
TEST_F(StagePlayTest, EveryLaterPictureIsReadyBeforeItsLineAndTheStagesOwnAtTheEnd) {
    Begin({{"A ", 0}, {"B ", 2}, {"C ", 3}, {"D ", 4}, {"E ", 5}, {"F ", 0}}, 0, 1);
    auto readyAfterDecoding = [](int32_t number) {
        SettleWantedPictures();
        return PictureReady(PICTURE_SCENE, number);
    };
    for (int32_t number : {14, 15, 16, 17}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(readyAfterDecoding(number), 1);
        FinishLine();
        EXPECT_TRUE(HoldsPicture(scenePicture, number));
    }
    EXPECT_EQ(readyAfterDecoding(12), 1);
}

TEST_F(StagePlayTest, LastLineClearsEvenWithNoRetriesLeft) {
    Begin({{"AB "}, {"CD "}});
    stagePlay.retries = 0;
    FinishCourse();
    EXPECT_EQ(stagePlay.playState, PLAY_CLEARED);
    EXPECT_EQ(stagePlay.lineIndex, 2);
    EXPECT_EQ(stagePlay.lineCount, 2);
    EXPECT_EQ(soundBank.currentMusic, 3);
    EXPECT_EQ(SoundResourceId(soundBank.musicHandle), 3003);

    int32_t gauge = stagePlay.gauge;
    QueueTyped("c");
    for (int32_t i = 0; i < 6; i++) Step();
    EXPECT_EQ(stagePlay.gauge, gauge);
    EXPECT_EQ(stagePlay.typedCount, 0);
    EXPECT_EQ(clockPaused.load(), 1);
    StepWithEnter();
    EXPECT_EQ(stagePlay.playState, PLAY_CLEARED);
}

// The layout of Save.Dat as 100 doubles: marks from slot 0, four difficulties to a stage, and one
// time per stage from slot 50. Stage 2 at difficulty 1 has its mark in slot 2 * 4 + 1 = 9 and its
// time in slot 52; unset slots are 0.
std::vector<double> RecordFile(int32_t markSlot, double mark, int32_t stage, double time) {
    std::vector<double> values(100, 0.0);
    values[markSlot] = mark;
    values[50 + stage] = time;
    return values;
}

TEST_F(StagePlayTest, ConfirmedClearWithoutALostRetryIsPerfect) {
    Begin({{"AB "}, {"CD "}}, 1, 2);
    FinishCourse();
    Step();
    ASSERT_EQ(clockPaused.load(), 1);
    StageTimer.store(42.5);
    int32_t clicks = SoundStartCount(soundBank.uiEffects[0]);

    StepWithSpace();
    EXPECT_EQ(stagePlay.playState, PLAY_PERFECT);
    EXPECT_EQ(selectState, SELECT_DONE);
    EXPECT_EQ(SoundStartCount(soundBank.uiEffects[0]), clicks + 1);
    EXPECT_EQ(stageRecords.marks[2][1], 2);
    EXPECT_EQ(stageRecords.times[2], 42.5);
    EXPECT_EQ(ReadWorkFile("Save/Save.Dat"), DoubleFile(RecordFile(2 * 4 + 1, 2.0, 2, 42.5)));
    std::vector<int32_t> flags(100, 0);
    flags[2] = 1;
    EXPECT_EQ(ReadWorkFile("Save/CG.dat"), Int32File(flags));

    Step();
    EXPECT_EQ(stagePlay.playState, PLAY_PERFECT);
    StepWithSpace();
    EXPECT_EQ(stagePlay.playState, PLAY_TYPING);
    EXPECT_EQ(selectState, SELECT_RETURN);
    EXPECT_EQ(SoundStartCount(soundBank.uiEffects[0]), clicks + 2);
}

TEST_F(StagePlayTest, ClearAfterALostRetryMarksOneAndReturnsAtOnce) {
    Begin({{"AB "}, {"CD "}}, 0, 6);
    StepWithEnter();
    FinishCourse();
    StageTimer.store(7.25);
    StepWithSpace();
    EXPECT_EQ(stagePlay.playState, PLAY_TYPING);
    EXPECT_EQ(selectState, SELECT_RETURN);
    EXPECT_EQ(stageRecords.marks[6][0], 1);
    EXPECT_EQ(ReadWorkFile("Save/Save.Dat"), DoubleFile(RecordFile(6 * 4 + 0, 1.0, 6, 7.25)));
}

// A clear sets the flag with the stage's own number; stage 7 sets flag 8 as well.
TEST_F(StagePlayTest, ClearOfTheLastStageUnlocksItsEventAndTheEnding) {
    Begin({{"AB "}}, 3, 7);
    FinishCourse();
    StepWithSpace();
    EXPECT_EQ(UnlockFlags[7], 1);
    EXPECT_EQ(UnlockFlags[8], 1);
    std::vector<int32_t> flags(100, 0);
    flags[7] = 1;
    flags[8] = 1;
    EXPECT_EQ(ReadWorkFile("Save/CG.dat"), Int32File(flags));
}

// Marks are kept for each difficulty, but a stage has one time for all of them, so the 10.0 is
// overwritten by the slower 55.25. The flag set beforehand for stage 1 must survive the clear of
// stage 4.
TEST_F(StagePlayTest, LaterClearReplacesTheTimeEvenSlowerAndTheMarkEvenWorse) {
    stageRecords.marks[4][3] = 2;
    stageRecords.marks[4][0] = 2;
    stageRecords.times[4] = 10.0;
    UnlockFlags[1] = 1;
    Begin({{"AB "}, {"CD "}}, 3, 4);
    stagePlay.gauge = 0;
    Step();                                 // a retry lost
    FinishCourse();
    StageTimer.store(55.25);
    StepWithSpace();
    EXPECT_EQ(stageRecords.marks[4][3], 1);
    EXPECT_EQ(stageRecords.marks[4][0], 2);  // other difficulties keep theirs
    EXPECT_EQ(stageRecords.times[4], 55.25);
    EXPECT_EQ(UnlockFlags[1], 1);
    EXPECT_EQ(UnlockFlags[4], 1);
}

// The early z matches the line's first letter, so if it were still queued it would count as typed.
TEST_F(StagePlayTest, CharactersTypedBeforeThePlayAreNotTyped) {
    QueueTyped("z");
    Begin({{"ZA "}});
    StepTyping();
    EXPECT_EQ(stagePlay.typedCount, 0);
}

TEST_F(StagePlayTest, SpaceOpensThePauseDialogAndHoldsThePlay) {
    Begin({{"KAZE "}, {"SORA "}});
    Step();
    StepWithSpace();
    EXPECT_EQ(stagePlay.pauseOpen, 1);
    EXPECT_EQ(clockPaused.load(), 1);
    EXPECT_EQ(confirmOpen, 1);
    // 0 means not answered yet; "no" gives 1 and "yes" gives 2.
    EXPECT_EQ(confirmResult, 0);

    int32_t gauge = stagePlay.gauge;
    QueueTyped("k");
    for (int32_t i = 0; i < 6; i++) Step();
    StepWithEnter();
    EXPECT_EQ(stagePlay.gauge, gauge);
    EXPECT_EQ(stagePlay.typedCount, 0);
    EXPECT_EQ(stagePlay.lineIndex, 0);
    EXPECT_EQ(stagePlay.retries, 3);
}

// The pause dialog through whole frames: the dispatcher runs it and acts on its answer.
class PauseFlow : public StagePlayTest {};

TEST_F(PauseFlow, NoStartsTheClockAgainAndTheAnswerIsNotTyped) {
    Begin({{"ZZZ "}, {"ZZZ "}});
    TypeText("q");              // the first key: the clock runs
    Frames(10);
    KeyDown(KEY_SPACE);
    Frame();
    KeyUp(KEY_SPACE);
    ASSERT_EQ(stagePlay.pauseOpen, 1);
    ASSERT_EQ(confirmOpen, 1);
    double paused = StageTimer.load();
    int32_t gauge = stagePlay.gauge;
    Frames(30);
    EXPECT_EQ(StageTimer.load(), paused);
    EXPECT_EQ(stagePlay.gauge, gauge);

    Tap(KEY_Z);             // "no" has the focus; the key also types a z
    EXPECT_EQ(stagePlay.pauseOpen, 0);
    EXPECT_EQ(confirmResult, 1);
    EXPECT_EQ(selectState, SELECT_DONE);
    EXPECT_EQ(clockPaused.load(), 0);
    Frames(30);
    EXPECT_GT(StageTimer.load(), paused + 0.2);
    EXPECT_EQ(stagePlay.typedCount, 0);
    EXPECT_LT(stagePlay.gauge, gauge);

    TypeText("z");
    Frames(2);
    EXPECT_EQ(stagePlay.typedCount, 1);
}

// Paused and answered "いいえ" before the first key: the play still waits for it.
TEST_F(PauseFlow, NoBeforeTheFirstKeyKeepsTheFirstLineWaiting) {
    Begin({{"ZZZ "}, {"ZZZ "}});
    int32_t gauge = stagePlay.gauge;
    Tap(KEY_SPACE);
    ASSERT_EQ(confirmOpen, 1);
    Tap(KEY_Z);                 // "いいえ"
    ASSERT_EQ(stagePlay.pauseOpen, 0);
    Frames(30);
    EXPECT_EQ(clockPaused.load(), 1);
    EXPECT_EQ(StageTimer.load(), 0.0);
    EXPECT_EQ(stagePlay.gauge, gauge);
    TypeText("z");
    Frames(30);
    EXPECT_EQ(stagePlay.typedCount, 1);
    EXPECT_GT(StageTimer.load(), 0.2);
    EXPECT_LT(stagePlay.gauge, gauge);
}

TEST_F(PauseFlow, YesReturnsToTheStageSelectWithNothingStored) {
    int32_t stage = FirstStageWithLines();
    if (stage < 0) GTEST_SKIP() << "the courses have no lines yet";
    ASSERT_TRUE(EnterStageSelect());
    ASSERT_TRUE(ChooseStageAndDifficulty(stage, 2));
    TypeText(LettersOf(courseTable[stage][0].reading).c_str());
    Frames(static_cast<int32_t>(LettersOf(courseTable[stage][0].reading).size()) + 2);
    ASSERT_EQ(stagePlay.lineIndex, 1);

    Tap(KEY_SPACE);
    ASSERT_EQ(confirmOpen, 1);
    Tap(KEY_RIGHT);
    KeyDown(KEY_Z);
    Frame();                    // answered: the stage is drawn once more
    KeyUp(KEY_Z);
    EXPECT_EQ(confirmResult, 2);
    EXPECT_EQ(selectState, SELECT_DONE);
    Frame();
    EXPECT_EQ(selectState, SELECT_RETURN);
    EXPECT_EQ(stagePlay.pauseOpen, 0);
    ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_STAGES; }));
    EXPECT_EQ(selectedId, stage);
    EXPECT_EQ(stageRecords.marks[stage][2], 0);
    EXPECT_EQ(stageRecords.times[stage], 0.0);
    EXPECT_EQ(UnlockFlags[stage], 0);
    EXPECT_FALSE(WorkFileExists("Save/Save.Dat"));
    EXPECT_FALSE(WorkFileExists("Save/CG.dat"));
}

// Space in the very frame the last retry runs out both fails the play and opens the pause
// dialog; leaving with "はい" must not carry the failure into the next play.
TEST_F(PauseFlow, APlayLeftAsItFailsLeavesNothingForTheNextPlay) {
    Begin({{"ZZZ "}, {"ZZZ "}});
    Frames(2);
    stagePlay.retries = 0;
    stagePlay.gauge = 0;
    KeyDown(KEY_SPACE);
    Frame();
    KeyUp(KEY_SPACE);
    ASSERT_EQ(stagePlay.failed, 1);
    ASSERT_EQ(stagePlay.pauseOpen, 1);
    Tap(KEY_RIGHT);
    Tap(KEY_Z);                 // "はい"
    ASSERT_EQ(selectState, SELECT_RETURN);

    Begin({{"ZZZ "}, {"ZZZ "}});
    EXPECT_EQ(stagePlay.failed, 0);
    EXPECT_EQ(stagePlay.pauseOpen, 0);
    EXPECT_EQ(stagePlay.playState, PLAY_TYPING);
    EXPECT_EQ(stagePlay.firstKeyWaiting, 1);
    int32_t gauge = stagePlay.gauge;
    TypeText("q");
    Frames(30);
    EXPECT_GT(StageTimer.load(), 0.2);
    EXPECT_LT(stagePlay.gauge, gauge);
    TypeText("z");
    Frames(2);
    EXPECT_EQ(stagePlay.typedCount, 1);
}

}  // namespace
