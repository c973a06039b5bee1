// Save files: a write replaces the whole file through a renamed temporary, so a program
// killed at any moment leaves the old or the new file, and at most one temporary per file,
// which the next read or write of that file removes;
// a missing folder is never created; read-only files can be read but are not replaced.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include "harness/harness.h"
#include "platform/files.h"
#include "platform/test_hooks.h"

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

void Put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string Text(const std::string& path) {
    std::vector<uint8_t> bytes = ReadWorkFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// A writer that dies inside a write: the file size limit stops it with SIGXFSZ after the
// first half of the data, every time, in the middle of writing the temporary file.
void DieWhileWriting(const std::vector<uint8_t>& data) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit = {data.size() / 2, data.size() / 2}, noCore = {0, 0};
        setrlimit(RLIMIT_FSIZE, &limit);
        setrlimit(RLIMIT_CORE, &noCore);
        WriteSaveFile("Save/Option.Dat", data.data(), data.size());
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the writer was not stopped mid-write";
}

TEST_F(SaveFileTest, WritesCutShortLeaveNoPileOfTemporariesAndTouchNoOtherFile) {
    std::vector<uint8_t> old = Bytes(80, 1), cut = Bytes(80, 2), last = Bytes(80, 3);
    ASSERT_TRUE(WriteSaveFile("Save/Option.Dat", old.data(), old.size()));
    Put("Save/Option.Dat.bak", "the player's own");
    Put("Save/notes.tmp", "the player's own");
    for (int round = 0; round < 3; ++round) DieWhileWriting(cut);
    EXPECT_EQ(ReadWorkFile("Save/Option.Dat"), old);
    std::vector<std::string> names = FolderContents("Save");
    EXPECT_LE(names.size(), 4u);

    ASSERT_TRUE(WriteSaveFile("Save/Option.Dat", last.data(), last.size()));
    EXPECT_EQ(ReadWorkFile("Save/Option.Dat"), last);
    names = FolderContents("Save");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Option.Dat", "Option.Dat.bak", "notes.tmp"}));
    EXPECT_EQ(Text("Save/Option.Dat.bak"), "the player's own");
    EXPECT_EQ(Text("Save/notes.tmp"), "the player's own");
}

// Every write takes a temporary name of its own, so nothing left in the folder stops a
// save, and whatever sits at a temporary's name and is not a plain file of ours (a link, a
// file with a second name, a folder) stays as it is.
TEST_F(SaveFileTest, NothingAtATemporaryNameStopsASaveOrIsFollowed) {
    Put("elsewhere", "kept");
    ASSERT_EQ(symlink("../elsewhere", "Save/Option.Dat.tmp"), 0);
    ASSERT_EQ(symlink("../elsewhere", "Save/Option.Dat.tmp.abcdef"), 0);
    ASSERT_EQ(link("elsewhere", "Save/CG.dat.tmp"), 0);
    ASSERT_EQ(mkdir("Save/Save.Dat.tmp", 0755), 0);
    ASSERT_EQ(mkdir("Save/Save.Dat.tmp.abcdef", 0755), 0);
    std::vector<uint8_t> data = Bytes(80, 4);
    for (const char* path : {"Save/Option.Dat", "Save/CG.dat", "Save/Save.Dat"}) {
        EXPECT_TRUE(WriteSaveFile(path, data.data(), data.size())) << path;
        EXPECT_EQ(ReadWorkFile(path), data) << path;
    }
    EXPECT_EQ(Text("elsewhere"), "kept");
    std::vector<std::string> names = FolderContents("Save");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"CG.dat", "CG.dat.tmp", "Option.Dat", "Option.Dat.tmp",
                                               "Option.Dat.tmp.abcdef", "Save.Dat", "Save.Dat.tmp",
                                               "Save.Dat.tmp.abcdef"}));
}

// The game's writes go through the writer thread: the newest contents of each file land,
// a read sees them, and the checks a plain write makes still answer at once.
TEST_F(SaveFileTest, QueuedWritesLandNewestFirstSeenByTheNextRead) {
    for (uint8_t round = 1; round <= 20; round++) {
        std::vector<uint8_t> settings = Bytes(80, round), records = Bytes(400, uint8_t(round + 100));
        ASSERT_TRUE(QueueSaveFile("Save/Option.Dat", settings.data(), settings.size()));
        ASSERT_TRUE(QueueSaveFile("Save/Save.Dat", records.data(), records.size()));
    }
    std::vector<uint8_t> read(80);
    EXPECT_EQ(ReadSaveFile("Save/Option.Dat", read.data(), read.size()), 80);
    EXPECT_EQ(read, Bytes(80, 20));
    EXPECT_EQ(ReadWorkFile("Save/Save.Dat"), Bytes(400, 120));
    std::vector<std::string> names = FolderContents("Save");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Option.Dat", "Save.Dat"}));
}

// While the disk is slow a read never waits for it: a file being written or waiting its
// turn reads as its newest contents, and any other file as the disk has it.
TEST_F(SaveFileTest, ReadsDoNotWaitForASlowDiskAndSeeTheNewestContents) {
    std::vector<uint8_t> old = Bytes(80, 1), writing = Bytes(80, 2), waiting = Bytes(80, 3), other = Bytes(40, 9);
    ASSERT_TRUE(WriteSaveFile("Save/Option.Dat", old.data(), old.size()));
    ASSERT_TRUE(WriteSaveFile("Save/CG.dat", other.data(), other.size()));
    HoldSaveWrites(true);
    ASSERT_TRUE(QueueSaveFile("Save/Option.Dat", writing.data(), writing.size()));
    // Read while the writer is held: a read that waited for it would never return, and
    // ctest's time-out would end the test.
    auto readWithoutWaiting = [](const char* path, size_t size) {
        std::vector<uint8_t> read(size);
        long got = ReadSaveFile(path, read.data(), read.size());
        read.resize(got < 0 ? 0 : static_cast<size_t>(got));
        return read;
    };
    struct Case { const char* path; size_t size; std::vector<uint8_t> expected; } cases[] = {
        {"Save/Option.Dat", 80, writing}, {"Save/Option.Dat", 10, Bytes(10, 2)}, {"Save/CG.dat", 40, other}};
    for (const Case& c : cases) EXPECT_EQ(readWithoutWaiting(c.path, c.size), c.expected) << c.path;
    ASSERT_TRUE(QueueSaveFile("Save/Option.Dat", waiting.data(), waiting.size()));
    EXPECT_EQ(readWithoutWaiting("Save/Option.Dat", 80), waiting);
    HoldSaveWrites(false);
    FinishSaveWrites();
    EXPECT_EQ(ReadWorkFile("Save/Option.Dat"), waiting);
}

TEST_F(SaveFileTest, QueuedWritesRefuseAMissingFolderOrAReadOnlyFileAtOnce) {
    std::vector<uint8_t> original = Bytes(80, 3), replacement = Bytes(80, 4);
    ASSERT_TRUE(WriteSaveFile("Save/Option.Dat", original.data(), original.size()));
    ASSERT_EQ(chmod("Save/Option.Dat", 0444), 0);
    EXPECT_FALSE(QueueSaveFile("Save/Option.Dat", replacement.data(), replacement.size()));
    EXPECT_FALSE(QueueSaveFile("Nowhere/CG.dat", replacement.data(), replacement.size()));
    FinishSaveWrites();
    EXPECT_EQ(ReadWorkFile("Save/Option.Dat"), original);
    EXPECT_FALSE(fs::exists("Nowhere"));
}

// A plain write made after queued ones of the same file is the one that stays.
TEST_F(SaveFileTest, AWriteAtOnceIsNeverOvertakenByAnEarlierQueuedOne) {
    std::vector<uint8_t> queued = Bytes(80, 1), direct = Bytes(80, 2);
    for (int32_t i = 0; i < 10; i++) {
        ASSERT_TRUE(QueueSaveFile("Save/CG.dat", queued.data(), queued.size()));
        ASSERT_TRUE(WriteSaveFile("Save/CG.dat", direct.data(), direct.size()));
        FinishSaveWrites();
        EXPECT_EQ(ReadWorkFile("Save/CG.dat"), direct);
    }
}

// A program that ends right after a clear still leaves its saves on the disk.
TEST_F(SaveFileTest, QueuedWritesLandEvenWhenTheProgramEndsAtOnce) {
    FinishSaveWrites();     // no writer thread may be running across the fork
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LeaveWorkFolderToParent();
        std::vector<uint8_t> data = Bytes(4096, 6);
        QueueSaveFile("Save/Scores.Dat", data.data(), data.size());
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(ReadWorkFile("Save/Scores.Dat"), Bytes(4096, 6));
}

}  // namespace
