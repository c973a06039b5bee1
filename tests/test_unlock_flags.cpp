// The unlock flags and Save/CG.dat: layout, short and damaged files, and files or folders
// that cannot be read or written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "platform/files.h"
#include "save_folder.h"
#include "scenes/unlock_flags.h"

namespace {

// UnlockFlags is shared by the whole program and outlives each test, so it is zeroed here and no
// test sees flags an earlier one set.
class FlagsFile : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        std::memset(UnlockFlags, 0, sizeof UnlockFlags);
    }
};

TEST_F(FlagsFile, WriteStoresAllHundredWordsLittleEndian) {
    UnlockFlags[0] = 1;
    UnlockFlags[7] = 1;
    UnlockFlags[8] = 1;
    // A negative value brings in the high bytes too: -2 is FE FF FF FF in little-endian order.
    UnlockFlags[99] = -2;
    WriteUnlockFlags();
    std::vector<int32_t> expected(100, 0);
    expected[0] = 1;
    expected[7] = 1;
    expected[8] = 1;
    expected[99] = -2;
    EXPECT_EQ(ReadFile("Save/CG.dat"), Words(expected));
}

// Play writes only 0 and 1 in the flags of the events and the ending: another value there
// unlocks nothing and is written back as 0. The words past them mean nothing to the game
// and travel as they are.
TEST_F(FlagsFile, ADamagedEventFlagIsLockedAndTheOtherWordsTravelUnchanged) {
    std::vector<int32_t> file(100);
    for (int i = 0; i < 100; i++) file[i] = i * 1000 - 7;
    file[0] = -1;
    file[1] = 2;
    file[3] = 1;
    file[4] = 0x7fffffff;
    file[5] = 0;
    file[8] = -0x7fffffff - 1;
    file[50] = 0x7fffffff;
    file[51] = -0x7fffffff - 1;
    WriteFile("Save/CG.dat", Words(file));
    ReadUnlockFlags();
    std::vector<int32_t> expected = file;
    for (int k = 0; k < 9; k++) expected[k] = k == 3 ? 1 : 0;
    for (int i = 0; i < 100; i++) EXPECT_EQ(UnlockFlags[i], expected[i]) << "flag " << i;
    WriteUnlockFlags();
    EXPECT_EQ(ReadFile("Save/CG.dat"), Words(expected));
}

TEST_F(FlagsFile, ReadStartsFromZeroSoAShortFileFillsOnlyItsWords) {
    // 5 occurs nowhere in the file, so a flag left over from before the read cannot pass for a
    // stored 1 or a cleared 0.
    for (int32_t& flag : UnlockFlags) flag = 5;
    std::vector<uint8_t> bytes = Words({1, 1, 0, 1, 1, 1, 1, 1, 1, 1});    // 40 bytes
    // The file is now 42 bytes. If the stray 1, 0 were taken as a word, flag 10 would become 1
    // instead of 0.
    bytes.push_back(1);                                                     // part of a word
    bytes.push_back(0);
    WriteFile("Save/CG.dat", bytes);
    ReadUnlockFlags();
    for (int i = 0; i < 10; i++) EXPECT_EQ(UnlockFlags[i], i == 2 ? 0 : 1) << "flag " << i;
    for (int i = 10; i < 100; i++) EXPECT_EQ(UnlockFlags[i], 0) << "flag " << i;

    // Writing after a short read restores the full length, 100 words of 4 bytes.
    WriteUnlockFlags();
    EXPECT_EQ(ReadFile("Save/CG.dat").size(), 400u);
}

TEST_F(FlagsFile, MissingFileLeavesEveryEventLocked) {
    for (int32_t& flag : UnlockFlags) flag = 1;
    ReadUnlockFlags();
    for (int i = 0; i < 100; i++) EXPECT_EQ(UnlockFlags[i], 0) << "flag " << i;
}

TEST_F(FlagsFile, ReadOnlyFileIsReadButNeverOverwritten) {
    std::vector<int32_t> file(100, 0);
    file[4] = 1;
    WriteFile("Save/CG.dat", Words(file));
    ASSERT_EQ(chmod("Save/CG.dat", 0444), 0);
    ReadUnlockFlags();
    EXPECT_EQ(UnlockFlags[4], 1);

    UnlockFlags[5] = 1;
    WriteUnlockFlags();
    // The refused write leaves the old words on disk, while the new flag survives in memory.
    EXPECT_EQ(ReadFile("Save/CG.dat"), Words(file));
    EXPECT_EQ(UnlockFlags[5], 1);
}

TEST_F(FlagsFile, WithoutASaveFolderTheFlagsStayInMemoryOnly) {
    // rmdir succeeds only on an empty folder, so Save must hold nothing at this point.
    ASSERT_EQ(rmdir("Save"), 0);
    UnlockFlags[2] = 1;
    WriteUnlockFlags();
    EXPECT_EQ(UnlockFlags[2], 1);
    struct stat info;
    EXPECT_NE(stat("Save", &info), 0);
}

TEST_F(FlagsFile, UnwritableFileIsSkipped) {
    // A folder in the file's place cannot be opened for writing, whatever the user's permissions.
    ASSERT_EQ(mkdir("Save/CG.dat", 0755), 0);
    UnlockFlags[1] = 1;
    WriteUnlockFlags();
    EXPECT_EQ(UnlockFlags[1], 1);
    struct stat info;
    FinishSaveWrites();
    ASSERT_EQ(stat("Save/CG.dat", &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

}  // namespace
