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
#include "scenes/unlock_flags.h"

namespace {

std::vector<uint8_t> Words(const std::vector<int32_t>& words) {
    std::vector<uint8_t> bytes;
    for (int32_t w : words)
        for (int b = 0; b < 4; b++) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * b)));
    return bytes;
}

class FlagsFile : public ::testing::Test {
protected:
    std::string folder;
    std::string previous;

    void SetUp() override {
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        previous = here;
        char pattern[] = "/tmp/velmora-flags-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_EQ(chdir(folder.c_str()), 0);
        ASSERT_EQ(mkdir("Save", 0755), 0);
        std::memset(UnlockFlags, 0, sizeof UnlockFlags);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(previous.c_str()), 0);
        std::string command = "rm -rf '" + folder + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    static void WriteFile(const char* path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<uint8_t> ReadFile(const char* path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(FlagsFile, WriteStoresAllHundredWordsLittleEndian) {
    UnlockFlags[0] = 1;
    UnlockFlags[7] = 1;
    UnlockFlags[8] = 1;
    UnlockFlags[99] = -2;
    WriteUnlockFlags();
    std::vector<int32_t> expected(100, 0);
    expected[0] = 1;
    expected[7] = 1;
    expected[8] = 1;
    expected[99] = -2;
    EXPECT_EQ(ReadFile("Save/CG.dat"), Words(expected));
}

TEST_F(FlagsFile, ReadTakesEveryValueUnchanged) {
    std::vector<int32_t> file(100);
    for (int i = 0; i < 100; i++) file[i] = i * 1000 - 7;     // damaged: used as they are
    file[3] = 1;
    file[50] = 0x7fffffff;
    file[51] = -0x7fffffff - 1;
    WriteFile("Save/CG.dat", Words(file));
    ReadUnlockFlags();
    for (int i = 0; i < 100; i++) EXPECT_EQ(UnlockFlags[i], file[i]) << "flag " << i;
}

TEST_F(FlagsFile, ReadStartsFromZeroSoAShortFileFillsOnlyItsWords) {
    for (int32_t& flag : UnlockFlags) flag = 5;
    std::vector<uint8_t> bytes = Words({1, 1, 0, 1, 1, 1, 1, 1, 1, 1});    // 40 bytes
    bytes.push_back(1);                                                     // part of a word
    bytes.push_back(0);
    WriteFile("Save/CG.dat", bytes);
    ReadUnlockFlags();
    for (int i = 0; i < 10; i++) EXPECT_EQ(UnlockFlags[i], i == 2 ? 0 : 1) << "flag " << i;
    for (int i = 10; i < 100; i++) EXPECT_EQ(UnlockFlags[i], 0) << "flag " << i;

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
    EXPECT_EQ(ReadFile("Save/CG.dat"), Words(file));
    EXPECT_EQ(UnlockFlags[5], 1);
}

TEST_F(FlagsFile, WithoutASaveFolderTheFlagsStayInMemoryOnly) {
    ASSERT_EQ(rmdir("Save"), 0);
    UnlockFlags[2] = 1;
    WriteUnlockFlags();
    EXPECT_EQ(UnlockFlags[2], 1);
    struct stat info;
    EXPECT_NE(stat("Save", &info), 0);
}

TEST_F(FlagsFile, UnwritableFileIsSkipped) {
    ASSERT_EQ(mkdir("Save/CG.dat", 0755), 0);
    UnlockFlags[1] = 1;
    WriteUnlockFlags();
    EXPECT_EQ(UnlockFlags[1], 1);
    struct stat info;
    ASSERT_EQ(stat("Save/CG.dat", &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

}  // namespace
