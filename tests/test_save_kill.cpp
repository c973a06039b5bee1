// Killing the game while it writes its saves: a child process writes the seven save files
// and the files of the end of a play (the grades, the history, the best's ghost) with the
// game's own writers, over and over, alternating between two contents, and is
// killed at random moments. After every kill each file must be exactly the old or the new
// whole file, never torn, short or missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>
#include "harness/harness.h"
#include "scenes/unlock_flags.h"
#include "services/settings.h"
#include "typing/ghost_record.h"
#include "typing/grades.h"
#include "typing/kana_record.h"
#include "typing/letter_keys.h"
#include "typing/miss_keys.h"
#include "typing/play_history.h"
#include "typing/practice_history.h"
#include "typing/records.h"
#include "typing/scores.h"
#include "typing/typing_prefs.h"

namespace {

const char* const savePaths[] = {"Save/Kana.Dat",   "Save/Save.Dat",     "Save/CG.dat",     "Save/Scores.Dat",
                                 "Save/Option.Dat", "Save/Practice.Dat", "Save/Typing.Dat", "Save/Grades.Dat",
                                 "Save/History.csv", "Save/Ghost/Stage1_Easy_Romaji.Dat", "Save/MissKeys.Dat",
                                 "Save/LetterKeys.Dat"};
enum { SAVE_FILES = 12 };

// Two full states of the game's data that differ in every file.
void SetState(int32_t which) {
    ResetSettingsForTests();
    settings.volume = which ? 90 : 10;
    settings.autoDelayMs = which ? 300 : 4000;
    settings.musicOff = which;
    for (int32_t s = 0; s < 8; s++)
        for (int32_t d = 0; d < 4; d++) stageRecords.marks[s][d] = which ? 2 : (s + d) % 2;
    for (int32_t s = 0; s < 10; s++) stageRecords.times[s] = which ? 100.25 + s : 7.5 * s;
    for (int32_t i = 0; i < 100; i++) UnlockFlags[i] = which ? (i < 9) : (i % 3 == 0);
    std::memset(stageScores, 0, sizeof stageScores);
    for (int32_t s = 0; s < 8; s++)
        for (int32_t d = 0; d < 4; d++)
            for (int32_t play = 0; play <= (which ? 10 : s); play++) RecordScore(s, d, 1.0 + 0.5 * play + d, 90.0 + s);
    // Kana scores in one state only: the file changes its length between the two as well.
    std::memset(kanaScores, 0, sizeof kanaScores);
    if (which) RecordScore(0, 0, 3.5, 95.0, INPUT_KANA);
    for (int32_t m = 0; m < INPUT_METHODS; m++)
        for (int32_t slot = 0; slot < KANA_SLOTS; slot++)
            kanaRecord[m][slot] = {which ? 50 + slot : slot, which ? slot % 7 : 0, which ? 0.25 : 0.0, which ? 0.5 : 0.75};
    practiceHistory = {};
    for (int32_t p = 0; p <= (which ? 20 : 2); p++)
        AddPracticeSession({which, p % 4, p % 2, 15 + p % 6, {p, p + 1, -1, -1, -1}, {3, 4, 0, 0, 0}, {1, 0, 0, 0, 0}});
    practiceHistory.total = which ? 21 : 3;
    // Through the setters, which mark the file due: the two states differ in the input method.
    SetRomajiMode(which ? KANA_INPUT : ROMAJI_STRICT);
    SetPaceShown(!which);
    for (int32_t row = 0; row < 40; row++) RememberSpelling(row, which ? 0 : -1);
    for (int32_t m = 0; m < INPUT_METHODS; m++)
        for (int32_t slot = 0; slot < KANA_SLOTS; slot++) missKeys[m][slot][0] = {'A' + slot % 26, which ? 9 : 2};
    std::memset(letterKeys, 0, sizeof letterKeys);
    for (int32_t k = 0; k < LETTER_KEYS; k++)
        for (int32_t press = 0; press < (which ? 5 : 2) + k; press++) NoteLetterKey(k < 26 ? 'A' + k : '-', 1);
    std::memset(bestGrades, 0, sizeof bestGrades);
    bestGrades[which][3][which + 1] = 123.45 + which;
    // A history of thousands of rows, so a write takes long enough to be cut.
    ClearHistory();
    for (int32_t play = 0; play < (which ? 9000 : 4000); play++)
        AddHistoryEntry({1700000000 + play, play % 8, play % 4, which, 3.0 + which, play % 5, 95.0, play % 3});
    StartPlayRecord(-1, 0, INPUT_ROMAJI);
    playRecord.stage = 0;
    StartRecordLine(0, 0.0);
    for (int32_t key = 0; key < (which ? GHOST_KEYS : 100); key++) {
        if (key % 50 == 0) StartRecordLine(key / 50, 0.0);
        NoteRecordKey('A' + key % 26, key % 7 != 0, 0, 1, 0.01 * (key % 50));
    }
}

// In the order the game writes them at the end of a play (the kana record as the last line
// is done, the rest when the clear is confirmed, the spellings learnt as the stage select
// takes over, a practice's history as its results show), then the settings.
void WriteAll() {
    SaveKanaRecord();
    SaveRecords();
    WriteUnlockFlags();
    SaveScores();
    SaveTypingPrefs();
    SavePracticeHistory();
    WriteSettings();
    SaveGrades();
    SaveHistory();
    StoreBestRecord();
    SaveMissKeys();
    StoreLetterKeys();
}

[[noreturn]] void WriteForever() {
    for (int32_t which = 0;; which ^= 1) {
        SetState(which);
        WriteAll();
    }
}

class SaveKill : public ::testing::Test {
protected:
    std::vector<uint8_t> contents[2][SAVE_FILES];

    void SetUp() override {
        EnterFreshWorkFolder();
        ASSERT_TRUE(std::filesystem::create_directory("Save"));
        for (int32_t which = 0; which < 2; which++) {
            SetState(which);
            WriteAll();
            for (int32_t f = 0; f < SAVE_FILES; f++) {
                contents[which][f] = ReadWorkFile(savePaths[f]);
                ASSERT_FALSE(contents[which][f].empty()) << savePaths[f];
            }
        }
        for (int32_t f = 0; f < SAVE_FILES; f++) ASSERT_NE(contents[0][f], contents[1][f]) << savePaths[f];
    }
};

TEST_F(SaveKill, EverySaveFileIsTheOldOrTheNewWholeFileAfterAKill) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    const int32_t kills = 300;
    int32_t killedMidWrite = 0;
    for (int32_t k = 0; k < kills; k++) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteForever();
        usleep(static_cast<useconds_t>(delayUs(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";

        for (int32_t f = 0; f < SAVE_FILES; f++) {
            std::vector<uint8_t> now = ReadWorkFile(savePaths[f]);
            ASSERT_TRUE(now == contents[0][f] || now == contents[1][f])
                << savePaths[f] << " is neither the old nor the new file after kill " << k << " ("
                << now.size() << " bytes)";
        }
        // A temporary file left behind shows the kill landed inside a write. It stays until
        // the next read or write of that file removes it, so none ever piles up.
        int32_t entries = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator("Save")) {
            std::string name = entry.path().string();
            if (name == "Save/Ghost") continue;
            bool known = false, temporary = false;
            for (const char* path : savePaths) {
                std::string mark = std::string(path) + ".tmp.";
                bool ours = name.size() == mark.size() + 6 && name.starts_with(mark);
                known = known || name == path || ours;
                temporary = temporary || ours;
            }
            EXPECT_TRUE(known) << name << " after kill " << k;
            if (temporary) killedMidWrite++;
            entries++;
        }
        ASSERT_LE(entries, 2 * SAVE_FILES);
    }
    std::printf("%d kills, %d of them inside a write\n", kills, killedMidWrite);
}

}  // namespace
