// The frame loop: its three exits (each writing the settings), frame pacing, the screen
// precedence of the dispatcher, the pause dialog's answer, start-up state and a second copy
// of the game refused.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>
#include "harness/harness.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "services/sound_bank.h"
#include "shell/main_loop.h"
#include "shell/opening.h"
#include "services/palette.h"
#include "services/picture_pool.h"
#include "services/settings.h"
#include "services/stage_clock.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "widgets/confirm.h"
#include "widgets/title.h"

namespace {

std::vector<int32_t> Padded(std::vector<int32_t> words) {
    words.resize(20, 0);
    return words;
}

TEST(FramePacing, SleepsTheRestOfFifteenMilliseconds) {
    const struct { int32_t start, end, rest; } cases[] = {
        {1000, 1000, 15},       {1000, 1004, 11},      {1000, 1014, 1},
        {1000, 1015, 0},        {1000, 1100, 0},       {0x7ffffffe, 2, 11},
        {0x7ffffff0, 0x7fffffff, 0}, {0x7fffffff, 0, 14}, {1000, 990, 0},
        {5, 0x7ffffffb, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameRestMs(c.start, c.end), c.rest) << c.start << " -> " << c.end;
}

TEST(FramePacing, EachFrameTakesFifteenManualMilliseconds) {
    HarnessOptions options;
    options.clockStartMs = 0x7fffffff - 40;   // the clock wraps during these frames
    StartGame(options);
    for (int i = 0; i < 6; ++i) {
        const int32_t before = NowMs();
        ASSERT_TRUE(Frame());
        EXPECT_EQ((uint32_t(NowMs()) - uint32_t(before)) & 0x7fffffffu, 15u) << "frame " << i;
    }
    StopGame();
}

enum class Exit { Escape, WindowClosed, QuitRequested };

class LoopExit : public ::testing::TestWithParam<Exit> {};

// Every exit runs the same shut-down: the settings of this run reach the file.
TEST_P(LoopExit, EndsTheLoopAndWritesTheSettings) {
    HarnessOptions options;
    options.files.push_back({"Save/Option.Dat", Int32File(Padded({2, 0, 0, 0, 0, 1000, 50, 1, 77}))});
    StartGame(options);
    ASSERT_TRUE(Frame());
    settings.volume = 64;
    settings.musicOff = 1;
    titleState = TITLE_RETURN;
    switch (GetParam()) {
    case Exit::Escape: KeyDown(KEY_ESCAPE); break;
    case Exit::WindowClosed: PushWindowClose(); break;
    case Exit::QuitRequested: quitRequested = 1; break;
    }
    EXPECT_FALSE(Frame());
    if (GetParam() == Exit::QuitRequested)
        EXPECT_EQ(titleState, TITLE_ARRIVE) << "the frame that ends the loop still runs its screen";
    else
        EXPECT_EQ(titleState, TITLE_RETURN) << "the loop ended before the screen ran";
    EXPECT_EQ(ReadWorkFile("Save/Option.Dat"), Int32File(Padded({2, 0, 1, 0, 0, 1000, 64, 1, 77})));
}

std::string ExitName(const ::testing::TestParamInfo<Exit>& info) {
    static const char* const names[] = {"Escape", "WindowClosed", "QuitRequested"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Shell, LoopExit,
                         ::testing::Values(Exit::Escape, Exit::WindowClosed, Exit::QuitRequested),
                         ExitName);

TEST(StartUp, FirstStartWritesTheWindowItOpened) {
    StartGame();
    EXPECT_FALSE(WorkFileExists("Save/Option.Dat")) << "nothing is written before the end";
    StopGame();
    EXPECT_EQ(ReadWorkFile("Save/Option.Dat"), Int32File(Padded({1, 0, 0, 0, 0, 1000, 50, 1})));
}

TEST(StartUp, WithoutSaveFolderNothingIsWritten) {
    HarnessOptions options;
    options.saveFolder = false;
    StartGame(options);
    StopGame();
    EXPECT_FALSE(WorkFileExists("Save"));
    EXPECT_FALSE(WorkFileExists("Save/Option.Dat"));
}

TEST(StartUp, LeavesTheOpeningToRunFirst) {
    HarnessOptions options;
    options.skipOpening = false;
    StartGame(options);
    EXPECT_EQ(openingState, OPENING_START);
    EXPECT_EQ(titleState, TITLE_DONE);
    EXPECT_EQ(selectState, SELECT_START);
    EXPECT_EQ(quitRequested, 0);
    EXPECT_EQ(soundBank.currentMusic, -1);
    EXPECT_EQ(palette.black, MakeColour(0, 0, 0));
    EXPECT_EQ(palette.white, MakeColour(255, 255, 255));
    EXPECT_EQ(palette.red, MakeColour(255, 0, 0));
    EXPECT_EQ(palette.blue, MakeColour(0, 0, 255));
    EXPECT_EQ(palette.accent, palette.white);
    StopGame();
}

// Start-up does not wait for the tile sheet: its tiles are cut from an image made at once,
// and its pixels, decoded on the worker, arrive in the opening's first frames.
TEST(StartUp, CutsTheTileSheetWhileTheOpeningRuns) {
    HarnessOptions options;
    options.skipOpening = false;
    options.tileSheetAtOnce = false;
    HoldPictureDecodes(true);
    StartGame(options);
    EXPECT_EQ(TileSheetReady(), 0) << "start-up waited for the tile sheet";
    for (int32_t i = 0; i < TILES_KEPT; ++i) ASSERT_GE(TileSheet[i], 0) << "tile " << i;
    for (int32_t i = 1; i < TILES_KEPT; ++i) ASSERT_NE(TileSheet[i], TileSheet[i - 1]) << "tile " << i;
    for (int32_t i = TILES_KEPT; i < 1024; ++i) ASSERT_EQ(TileSheet[i], -1) << "tile " << i;
    HoldPictureDecodes(false);
    FinishBackgroundWork();
    // The first frame puts the opening's picture up, which leaves the sheet for the next.
    ASSERT_TRUE(Frame());
    EXPECT_EQ(TileSheetReady(), 0);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(TileSheetReady(), 1);
    EXPECT_NE(openingState, OPENING_DONE) << "the opening had ended";
    StopGame();
}

int32_t ThreadsOfThisProcess() {
    int32_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) count += entry.exists() ? 1 : 0;
    return count;
}

std::vector<int32_t> threadsAtSubsystemStart;

// SDL's start-up may fork (libdbus launching a session bus when the environment names
// none), and a child forked while another thread holds a lock it needs, the allocator's,
// hangs before its exec. So SDL starts its video and its sound output while the game's
// thread is the only one: the font search, the worker and SDL's audio thread come after.
TEST(StartUp, SdlStartsItsSubsystemsWhileNoOtherThreadRuns) {
    ResetPlatformForTests();
    const int32_t before = ThreadsOfThisProcess();
    threadsAtSubsystemStart.clear();
    WatchSubsystemStarts([] { threadsAtSubsystemStart.push_back(ThreadsOfThisProcess()); });
    HarnessOptions options;
    options.skipOpening = false;
    StartGame(options);
    WatchSubsystemStarts(nullptr);
    ASSERT_EQ(threadsAtSubsystemStart.size(), 2u) << "the video, then the sound output";
    EXPECT_EQ(threadsAtSubsystemStart[0], before) << "threads running when the video started";
    EXPECT_EQ(threadsAtSubsystemStart[1], before) << "threads running when the sound output opened";
    // By now the worker (the opening's picture) and the mixer's thread run: the count
    // would have seen them.
    EXPECT_GT(ThreadsOfThisProcess(), before);
    StopGame();
}

// The harness's manual clock drives the 10 ms timer: every Sleep of the frame pacing ticks it.
TEST(StartUp, TimerRunsUntilShutDown) {
    StartGame();
    clockPaused = 0;
    StageTimer = 0.0;
    Frames(10);
    EXPECT_NEAR(StageTimer.load(), 0.15, 0.011);
    AdvanceManualClock(1000);
    EXPECT_NEAR(StageTimer.load(), 1.15, 0.011);
    clockPaused = 1;
    const double paused = StageTimer.load();
    AdvanceManualClock(1000);
    EXPECT_EQ(StageTimer.load(), paused);
    clockPaused = 0;
    StopGame();
    const double stopped = StageTimer.load();
    AdvanceManualClock(1000);
    EXPECT_EQ(StageTimer.load(), stopped) << "the timer outlived the shut-down";
}

// A copy of the game started in a folder where one already runs must give up at once,
// with exit code -1, and leave the settings file alone.
TEST(StartUp, SecondCopyInTheSameFolderGivesUp) {
    const std::filesystem::path game =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "velmora";
    if (!std::filesystem::exists(game)) GTEST_SKIP() << "the game executable is not built";
    const std::vector<uint8_t> file = Int32File(Padded({3, 1, 1, 1, 1, 5000, 99, 1, 5}));
    HarnessOptions options;
    options.files.push_back({"Save/Option.Dat", file});
    StartGame(options);
    ASSERT_TRUE(Frame());

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(WorkFolder().c_str()) != 0) _exit(100);
        execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
        _exit(101);
    }
    // A copy that kept running would hold this test until ctest's time-out ends it.
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
    EXPECT_EQ(ReadWorkFile("Save/Option.Dat"), file);
    EXPECT_TRUE(Frame()) << "the first copy goes on";
    StopGame();
}

// Whether another copy could take the working folder right now.
bool FolderLocked() {
    int folder = open(WorkFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    bool locked = flock(folder, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(folder);
    return locked;
}

int32_t settingsWrites = 0;
bool lockedAtSettingsWrite = false;

void NoteSettingsWrite(const char* path) {
    if (std::string(path) != "Save/Option.Dat") return;
    settingsWrites++;
    lockedAtSettingsWrite = FolderLocked();
}

// A copy started while this one ends must not read the settings this one is about to
// write: the folder stays locked until the last write is done.
TEST(ShutDown, TheFolderStaysLockedUntilTheSettingsAreWritten) {
    StartGame();
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(FolderLocked());
    WatchSaveWrites(NoteSettingsWrite);
    StopGame();
    WatchSaveWrites(nullptr);
    EXPECT_EQ(settingsWrites, 1);
    EXPECT_TRUE(lockedAtSettingsWrite);
    EXPECT_FALSE(FolderLocked());
}

// The dispatcher runs exactly one screen: observed by which state variable moved.
TEST(Dispatcher, RunsOneScreenInPrecedence) {
    StartGame();
    ASSERT_TRUE(Frame());

    openingState = OPENING_START;
    titleState = TITLE_RETURN;
    selectState = SELECT_START;
    ASSERT_TRUE(Frame());
    EXPECT_NE(openingState, OPENING_START) << "the opening did not run";
    EXPECT_EQ(titleState, TITLE_RETURN);
    EXPECT_EQ(selectState, SELECT_START);

    openingState = OPENING_DONE;
    titleState = TITLE_RETURN;
    selectState = SELECT_START;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(titleState, TITLE_ARRIVE) << "the title did not run";
    EXPECT_EQ(selectState, SELECT_START);

    titleState = TITLE_DONE;
    selectState = SELECT_START;
    ASSERT_TRUE(Frame());
    EXPECT_NE(selectState, SELECT_START) << "the stage select did not run";
    EXPECT_EQ(titleState, TITLE_DONE);
    EXPECT_EQ(openingState, OPENING_DONE);
    StopGame();
}

// Sets up a stage in play whose pause dialog has just been answered.
void AnsweredPause(int32_t answer) {
    openingState = OPENING_DONE;
    titleState = TITLE_DONE;
    selectState = SELECT_DONE;
    stagePlay.playState = PLAY_TYPING;
    stagePlay.failed = 0;
    stagePlay.gauge = 1000;
    stagePlay.gaugeFull = 1000;
    stagePlay.pauseOpen = 1;
    clockPaused = 1;
    confirmOpen = 0;
    confirmResult = answer;
}

TEST(Dispatcher, PauseAnsweredYesReturnsToTheStageSelect) {
    StartGame();
    AnsweredPause(2);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(stagePlay.pauseOpen, 0);
    EXPECT_EQ(selectState, SELECT_RETURN);
    EXPECT_EQ(clockPaused.load(), 1) << "a left stage keeps its clock stopped";
    StopGame();
}

TEST(Dispatcher, PauseAnsweredNoResumesTheClockAndDropsWaitingKeys) {
    StartGame();
    AnsweredPause(1);
    TypeText("zqa");
    ASSERT_TRUE(Frame());
    EXPECT_EQ(stagePlay.pauseOpen, 0);
    EXPECT_EQ(selectState, SELECT_DONE);
    EXPECT_EQ(clockPaused.load(), 0);
    EXPECT_EQ(TakeTypedChar(), 0) << "keys typed at the dialog would reach the line";
    StopGame();
}

TEST(Dispatcher, OpenDialogRunsAfterTheStageIsDrawn) {
    StartGame();
    AnsweredPause(0);
    AskReturnToMenu();
    ASSERT_TRUE(Frame());
    EXPECT_EQ(confirmOpen, 1);
    EXPECT_EQ(stagePlay.pauseOpen, 1);
    // Z answers with the focused "no"; the answer takes effect in the next frame. The key
    // also queues a typed z, as it does for a player.
    KeyDown(KEY_Z);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(confirmOpen, 0);
    EXPECT_EQ(confirmResult, 1);
    EXPECT_EQ(stagePlay.pauseOpen, 1);
    EXPECT_EQ(clockPaused.load(), 1);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(stagePlay.pauseOpen, 0);
    EXPECT_EQ(clockPaused.load(), 0);
    EXPECT_EQ(selectState, SELECT_DONE);
    EXPECT_EQ(TakeTypedChar(), 0);
    StopGame();
}

}  // namespace
