// Damaged and unreadable save files in the whole game: every one of the seven files, and the
// grades, the play history, the letter keys and the ghost a clear writes, has the same stand-in in its place (write-only, a pipe, a link to a device, a socket, a folder),
// and the game starts without waiting on any, plays and confirms a clear, writes what it
// writes, ends, and leaves Save/ exactly as it was. Files of values no play writes give the
// screens of a game without them.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "harness/harness.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "platform/win32.h"
#include "platform/window.h"
#include "save_damage.h"
#include "scenes/unlock_flags.h"
#include "services/settings.h"
#include "typing/kana_record.h"
#include "typing/practice_history.h"
#include "typing/records.h"
#include "typing/typing_prefs.h"
#include "typing_support.h"
#include "widgets/title.h"

namespace {

const char* const savePaths[] = {"Save/Option.Dat", "Save/Save.Dat",     "Save/CG.dat",    "Save/Scores.Dat",
                                 "Save/Kana.Dat",   "Save/Practice.Dat", "Save/Typing.Dat", "Save/Grades.Dat",
                                 "Save/History.csv", "Save/LetterKeys.Dat", "Save/Ghost/Stage1_Easy_Romaji.Dat"};

std::vector<std::pair<std::string, PathState>> SaveFolder() {
    std::vector<std::pair<std::string, PathState>> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("Save")) {
        std::string path = entry.path().string();
        entries.push_back({path, StateOf(path)});
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

// Set up by the harness's prepare step, in the working folder, before start-up.
int32_t standIn = PIPE;
OrdinaryUserFiles* ordinary = nullptr;
bool ordinaryMeansIt = true;
std::vector<std::pair<std::string, PathState>> before;

void PutStandIns() {
    if (standIn == WRITE_ONLY) {
        ordinary = new OrdinaryUserFiles;
        ordinaryMeansIt = ordinary->Works();
    }
    std::filesystem::create_directory("Save/Ghost");
    for (const char* path : savePaths) {
        std::vector<uint8_t> some(64, 0x01);
        if (!MakeStandIn(standIn, path, some)) std::printf("could not make %s\n", path);
    }
    before = SaveFolder();
}

// The files the game set out to write, whether or not it did.
std::vector<std::string> writesTried;
void NoteWrite(const char* path) {
    if (std::find(writesTried.begin(), writesTried.end(), path) == writesTried.end()) writesTried.push_back(path);
}

// A clear confirmed on a course of one line, as the play would, after "ＣＯＮＴＩＮＵＥ" read
// the records: the records, flags, scores and kana record are written; then the practice
// history and the spellings the way their screens write them; the settings at the end.
void PlayAClearAndEnd() {
    writesTried.clear();
    WatchSaveWrites(NoteWrite);
    ASSERT_TRUE(EnterStageSelect());
    static Course course;
    BuildCourse(course, {{"AB "}});
    StartOwnPlay(course, 0, 0);
    TypeText("AB");
    ASSERT_TRUE(FramesUntil([] { return stagePlay.playState == PLAY_CLEARED; }));
    Tap(KEY_SPACE);
    EXPECT_EQ(stageRecords.marks[0][0], 2);
    // The course of the test's own has no kana to count: the record of one typed, as a play
    // of a real course leaves it.
    kanaRecord[INPUT_ROMAJI][0] = {1, 0, 0.0, 0.5};
    SaveKanaRecord();
    AddPracticeSession({0, 1, 1, 15, {0, 1, -1, -1, -1}, {3, 4, 0, 0, 0}, {1, 0, 0, 0, 0}});
    SavePracticeHistory();
    SetRomajiMode(ROMAJI_STRICT);
    SaveTypingPrefs();
    StopGame();
    FinishSaveWrites();
    WatchSaveWrites(nullptr);
    for (const char* path : savePaths)
        EXPECT_NE(std::find(writesTried.begin(), writesTried.end(), path), writesTried.end()) << path << " was never written";
}

class StandInsForEverySaveFile : public ::testing::TestWithParam<int32_t> {};

TEST_P(StandInsForEverySaveFile, TheGamePlaysOnAndLeavesThemAsTheyWere) {
    standIn = GetParam();
    HarnessOptions options;
    options.prepare = PutStandIns;
    StartGame(options);
    if (standIn == WRITE_ONLY && !ordinaryMeansIt) {
        StopGame();
        GTEST_SKIP() << "root's file capabilities could not be dropped here";
    }
    // The defaults: nothing was taken from the stand-ins.
    EXPECT_EQ(titleState, TITLE_MENU);
    EXPECT_EQ(settings.volume, 50);
    EXPECT_EQ(UnlockFlags[0], 0);
    PlayAClearAndEnd();
    EXPECT_TRUE(SaveFolder() == before) << "Save/ changed";
    if (ordinary) ordinary->Restore();
    if (standIn == WRITE_ONLY) {
        for (const char* path : savePaths) EXPECT_EQ(FileBytes(path), std::vector<uint8_t>(64, 0x01)) << path;
    }
}

std::string StandInTestName(const ::testing::TestParamInfo<int32_t>& info) {
    static const char* const names[] = {"WriteOnly", "Pipe", "Device", "Socket", "Folder"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(SaveFiles, StandInsForEverySaveFile, ::testing::Range(0, int32_t(STAND_INS)),
                         StandInTestName);

// Whatever a kill or anything else left at the temporary names stops no save.
void PutFoldersAtTemporaryNames() {
    std::filesystem::create_directory("Save/Ghost");
    for (const char* path : savePaths) {
        std::filesystem::create_directory(std::string(path) + ".tmp");
        std::filesystem::create_directory(std::string(path) + ".tmp.AAAAAA");
    }
}

TEST(TemporaryNames, FoldersInTheirWayStopNoSave) {
    HarnessOptions options;
    options.prepare = PutFoldersAtTemporaryNames;
    StartGame(options);
    PlayAClearAndEnd();
    for (const char* path : savePaths) {
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path << " was not written";
        EXPECT_TRUE(std::filesystem::is_directory(std::string(path) + ".tmp")) << path;
    }
    EXPECT_EQ(ReadWorkFile("Save/Save.Dat").size(), 800u);
    // Each file beside its two folders, the ghost's in a folder of their own.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Save"), std::filesystem::directory_iterator()),
              3 * 10 + 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Save/Ghost"), std::filesystem::directory_iterator()),
              3);
}

// Values no play writes, in the files read at start-up and by "ＣＯＮＴＩＮＵＥ": the window
// opens at 1024 x 768, the stage select shows no mark and no time, and the gallery no scene.
TEST(DamagedValuesInTheGame, GiveTheScreensOfAGameWithoutThem) {
    std::vector<double> records(100, 0.0);
    for (int32_t i = 0; i < 32; i++) records[i] = i % 2 ? -1.0 : 3.0;
    for (int32_t s = 0; s < 8; s++) records[50 + s] = s % 2 ? 1e300 : -5.0;
    std::vector<int32_t> flags(100, 0);
    for (int32_t k = 0; k < 9; k++) flags[k] = k % 2 ? -1 : 2;
    HarnessOptions options;
    options.files = {{"Save/Option.Dat", Int32File({7, 0, 5, -3, 9, 1000, 500, 1})},
                     {"Save/Save.Dat", DoubleFile(records)},
                     {"Save/CG.dat", Int32File(flags)},
                     {"Save/Practice.Dat", Int32File({2147483647})}};
    StartGame(options);
    RECT window{};
    ASSERT_TRUE(GetWindowRect(GetWindowHandle(), &window));
    EXPECT_EQ(window.right - window.left, 1024);
    EXPECT_EQ(window.bottom - window.top, 768);
    EXPECT_EQ(settings.sizeChoice, 1);
    EXPECT_EQ(practiceHistory.total, 0);
    for (int32_t k = 0; k < 9; k++) EXPECT_EQ(UnlockFlags[k], 0) << k;

    // The stage select after "ＣＯＮＴＩＮＵＥ" read the file, and after "ＮＥＷ ＧＡＭＥ".
    MoveMouse(520, 300);
    ASSERT_TRUE(EnterStageSelect());
    Frames(5);
    std::vector<uint32_t> continued = Screen();
    Tap(KEY_X);
    ASSERT_TRUE(FramesUntil([] { return titleState == TITLE_MENU; }));
    Tap(KEY_UP);
    Tap(KEY_Z);
    ASSERT_TRUE(FramesUntil([] { return titleState == TITLE_DONE && selectState == SELECT_STAGES; }));
    Frames(5);
    EXPECT_TRUE(Screen() == continued) << "the stage select shows something of the damaged records";
    StopGame();
}

}  // namespace
