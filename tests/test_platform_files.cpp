// Save files: a write replaces the whole file through a renamed temporary, so a program
// killed at any moment leaves the old or the new file; a missing folder is never created;
// read-only files can be read but are not replaced.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>
#include "harness/harness.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

class SaveFileTest : public testing::Test {
protected:
    void SetUp() override {
        EnterFreshWorkFolder();
        fs::create_directory("Save");
    }

    static std::vector<uint8_t> Bytes(size_t count, uint8_t value) { return std::vector<uint8_t>(count, value); }

    static std::vector<std::string> FolderContents(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        return names;
    }
};

TEST_F(SaveFileTest, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    std::vector<uint8_t> longer = Bytes(800, 7), shorter = Bytes(80, 9);
    ASSERT_TRUE(WriteSaveFile("Save/Save.Dat", longer.data(), longer.size()));
    EXPECT_EQ(ReadWorkFile("Save/Save.Dat"), longer);
    ASSERT_TRUE(WriteSaveFile("Save/Save.Dat", shorter.data(), shorter.size()));
    EXPECT_EQ(ReadWorkFile("Save/Save.Dat"), shorter);
    EXPECT_EQ(FolderContents("Save"), std::vector<std::string>{"Save.Dat"});
}

TEST_F(SaveFileTest, MissingFolderIsNeverCreated) {
    fs::remove("Save");
    std::vector<uint8_t> data = Bytes(80, 1);
    EXPECT_FALSE(WriteSaveFile("Save/Option.Dat", data.data(), data.size()));
    EXPECT_FALSE(fs::exists("Save"));
    EXPECT_TRUE(FolderContents(".").empty());
    EXPECT_FALSE(WriteSaveFile("Nowhere/deeper/CG.dat", data.data(), data.size()));
    EXPECT_FALSE(fs::exists("Nowhere"));
}

TEST_F(SaveFileTest, ReadOnlyFilesAreReadButNotReplaced) {
    std::vector<uint8_t> original = Bytes(80, 3), replacement = Bytes(80, 4);
    ASSERT_TRUE(WriteSaveFile("Save/Option.Dat", original.data(), original.size()));
    ASSERT_EQ(chmod("Save/Option.Dat", 0444), 0);
    std::vector<uint8_t> read(80);
    EXPECT_EQ(ReadSaveFile("Save/Option.Dat", read.data(), read.size()), 80);
    EXPECT_EQ(read, original);
    EXPECT_FALSE(WriteSaveFile("Save/Option.Dat", replacement.data(), replacement.size()));
    EXPECT_EQ(ReadWorkFile("Save/Option.Dat"), original);
    EXPECT_EQ(FolderContents("Save"), std::vector<std::string>{"Option.Dat"});
}

TEST_F(SaveFileTest, ReadsGiveWhatIsThereOrMinusOne) {
    std::vector<uint8_t> twenty = Bytes(20, 5);
    ASSERT_TRUE(WriteSaveFile("Save/Option.Dat", twenty.data(), twenty.size()));
    std::vector<uint8_t> read(80, 0xEE);
    EXPECT_EQ(ReadSaveFile("Save/Option.Dat", read.data(), read.size()), 20);
    EXPECT_EQ(read[19], 5);
    EXPECT_EQ(read[20], 0xEE);   // the rest is left as it was
    EXPECT_EQ(ReadSaveFile("Save/Missing.Dat", read.data(), read.size()), -1);
    EXPECT_EQ(ReadSaveFile("Save", read.data(), read.size()), -1);
}

TEST_F(SaveFileTest, KillingAWriterLeavesTheOldOrTheNewWholeFile) {
    std::vector<uint8_t> first = Bytes(800, 'a'), second = Bytes(400, 'b');
    ASSERT_TRUE(WriteSaveFile("Save/Save.Dat", first.data(), first.size()));
    for (int round = 0; round < 20; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                const std::vector<uint8_t>& data = i % 2 ? first : second;
                WriteSaveFile("Save/Save.Dat", data.data(), data.size());
            }
        }
        usleep(static_cast<useconds_t>(round * 700));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::vector<uint8_t> now = ReadWorkFile("Save/Save.Dat");
        EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
    }
}

}  // namespace
