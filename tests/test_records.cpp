// The stage records and Save/Save.Dat: layout, slots carried through, short and damaged
// files, and files or folders that cannot be read or written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>
#include "platform/files.h"
#include "save_folder.h"
#include "typing/records.h"

namespace {

// Builds the expected file contents without the code under test. Shifting the bits out from the
// low end gives little-endian bytes on a host of either byte order: 1.0, whose bits are
// 0x3FF0000000000000, becomes six zero bytes, then F0, then 3F.
std::vector<uint8_t> Doubles(const std::vector<double>& values) {
    std::vector<uint8_t> bytes;
    for (double v : values) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int b = 0; b < 8; b++) bytes.push_back(static_cast<uint8_t>(bits >> (8 * b)));
    }
    return bytes;
}

// Each test runs in a fresh working folder, with a Save folder unless it removes it.
class RecordsFile : public SaveFolderTest {
protected:
    // The records and the image behind them are globals that outlive a test, so both are zeroed
    // here. Several tests rely on it: slots they don't set are expected to read 0.0.
    void SetUp() override {
        SaveFolderTest::SetUp();
        std::memset(&stageRecords, 0, sizeof stageRecords);
        for (double& v : recordImage) v = 0.0;
    }
};

// Pins the layout of 100 doubles, 800 bytes: the mark of stage s and difficulty d sits in slot s *
// 4 + d, and time i in slot 50 + i. So marks[3][2] lands in slot 14 and times[3] in slot 53.
TEST_F(RecordsFile, SaveWritesMarksAndTimesInTheirSlotsAndZerosElsewhere) {
    stageRecords.marks[0][0] = 1;
    stageRecords.marks[3][2] = 2;
    stageRecords.marks[7][3] = 1;
    stageRecords.times[3] = 123.45;
    stageRecords.times[7] = 0.01;
    SaveRecords();

    std::vector<uint8_t> bytes = ReadFile("Save/Save.Dat");
    ASSERT_EQ(bytes.size(), 800u);
    std::vector<double> expected(100, 0.0);
    expected[0] = 1.0;
    expected[3 * 4 + 2] = 2.0;
    expected[7 * 4 + 3] = 1.0;
    expected[53] = 123.45;
    expected[57] = 0.01;
    EXPECT_EQ(bytes, Doubles(expected));
}

TEST_F(RecordsFile, LoadAfterSaveGivesBackTheSameRecords) {
    for (int s = 0; s < 8; s++)
        for (int d = 0; d < 4; d++) stageRecords.marks[s][d] = (s + d) % 3;
    // Multiples of 10.25 are exact in binary and all differ, so swapped slots would show in the
    // byte comparison.
    for (int i = 0; i < 8; i++) stageRecords.times[i] = 10.25 * (i + 1);
    StageRecords saved = stageRecords;
    SaveRecords();
    // Without this the comparison would pass even if the load did nothing.
    ClearRecords();
    LoadRecords();
    EXPECT_EQ(std::memcmp(&stageRecords, &saved, sizeof saved), 0);
}

TEST_F(RecordsFile, ClearEmptiesEveryMarkAndAllTenTimesButLeavesTheFile) {
    std::vector<double> file(100, 0.0);
    file[5] = 2.0;
    file[50] = 77.0;
    file[58] = 5.0;
    file[59] = 6.0;
    WriteFile("Save/Save.Dat", Doubles(file));
    LoadRecords();
    // Proves that the load filled the records, times[9] from slot 59 included; otherwise the check
    // for emptiness below would prove nothing.
    ASSERT_EQ(stageRecords.marks[1][1], 2);
    ASSERT_EQ(stageRecords.times[9], 6.0);

    ClearRecords();
    StageRecords empty;
    std::memset(&empty, 0, sizeof empty);
    EXPECT_EQ(std::memcmp(&stageRecords, &empty, sizeof empty), 0);
    EXPECT_EQ(ReadFile("Save/Save.Dat"), Doubles(file));
}

TEST_F(RecordsFile, ForeignValuesInUnusedSlotsSurviveALoadAndASave) {
    std::vector<double> file(100);
    // A different value in each slot shows not only a lost slot but also one written back in the
    // wrong place.
    for (int i = 0; i < 100; i++) file[i] = 1000.0 + i;       // foreign everywhere
    for (int i = 0; i < 32; i++) file[i] = i % 3;
    file[58] = -4.5;                                           // times 8 and 9 only travel
    file[59] = 1e10;
    WriteFile("Save/Save.Dat", Doubles(file));

    LoadRecords();
    stageRecords.marks[2][1] = 2;
    stageRecords.times[2] = 42.0;
    SaveRecords();

    // Only the two changed slots, 9 and 52, may differ. The rest, such as 32 to 49 and 60 to 99,
    // has no field in the records and can survive only by way of recordImage.
    std::vector<double> expected = file;
    expected[2 * 4 + 1] = 2.0;
    expected[52] = 42.0;
    EXPECT_EQ(ReadFile("Save/Save.Dat"), Doubles(expected));
}

TEST_F(RecordsFile, ShortFileFillsOnlyTheWholeDoublesItHolds) {
    for (int i = 0; i < 100; i++) recordImage[i] = 1.0;
    stageRecords.marks[1][0] = 2;       // slot 4, beyond the file
    std::vector<uint8_t> bytes = Doubles({1.0, 2.0, 0.0});
    bytes.push_back(0x40);              // half a double: not taken
    bytes.push_back(0x40);
    WriteFile("Save/Save.Dat", bytes);

    LoadRecords();
    EXPECT_EQ(recordImage[0], 1.0);
    EXPECT_EQ(recordImage[1], 2.0);
    EXPECT_EQ(recordImage[2], 0.0);
    EXPECT_EQ(recordImage[3], 1.0);
    EXPECT_EQ(recordImage[99], 1.0);
    EXPECT_EQ(stageRecords.marks[0][0], 1);
    EXPECT_EQ(stageRecords.marks[0][1], 2);
    EXPECT_EQ(stageRecords.marks[0][3], 1);
    // Slots past the end come from the image as it was, not from the old records.
    EXPECT_EQ(stageRecords.marks[1][0], 1);
    EXPECT_EQ(stageRecords.times[0], 1.0);
}

// An empty file is not treated like a missing one: the load still goes through and replaces the
// records, whereas a missing file leaves them as they were.
TEST_F(RecordsFile, EmptyFileTakesTheRecordsFromTheImageAsItWas) {
    stageRecords.marks[4][1] = 2;
    stageRecords.times[4] = 9.5;
    WriteFile("Save/Save.Dat", {});
    LoadRecords();
    // The image still holds zeros, and the records are taken from the image.
    EXPECT_EQ(stageRecords.marks[4][1], 0);
    EXPECT_EQ(stageRecords.times[4], 0.0);
}

struct MarkCase {
    double stored;
    int32_t mark;
};

// Play writes 0, 1 and 2; a fraction of them is still that mark, anything else is none.
TEST_F(RecordsFile, MarksAreTruncatedAndAnythingButZeroOneOrTwoIsNoMark) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const MarkCase cases[] = {
        {0.0, 0},         {1.0, 1},           {2.0, 2},
        {2.7, 2},         {2.999, 2},         {3.0, 0},
        {-1.0, 0},        {-0.9, 0},          {-5.0, 0},
        {nan, 0},         {inf, 0},           {-inf, 0},
        {1e300, 0},       {-1e300, 0},        {2147483647.9, 0},
        {2147483648.0, 0}, {-2147483648.9, 0}, {-2147483649.0, 0},
    };
    std::vector<double> file(100, 0.0);
    for (size_t i = 0; i < std::size(cases); i++) file[i] = cases[i].stored;
    WriteFile("Save/Save.Dat", Doubles(file));
    LoadRecords();
    for (size_t i = 0; i < std::size(cases); i++)
        EXPECT_EQ(stageRecords.marks[i / 4][i % 4], cases[i].mark) << "stored " << cases[i].stored;
}

// The stage clock runs from 0 to 9999 s: a clear time outside that is none. Times 8 and 9
// belong to no stage and travel as read, as long as they are numbers.
TEST_F(RecordsFile, ClearTimesOutsideTheStageClockAreNoTime) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> file(100, 0.0);
    file[50] = std::numeric_limits<double>::quiet_NaN();
    file[51] = inf;
    file[52] = -inf;
    file[53] = 1e300;
    file[54] = -3.0;
    file[55] = 9999.0;
    file[56] = 9999.01;
    file[57] = 0.01;
    file[58] = 1e7;
    file[59] = -inf;
    WriteFile("Save/Save.Dat", Doubles(file));
    LoadRecords();
    const double expected[10] = {0.0, 0.0, 0.0, 0.0, 0.0, 9999.0, 0.0, 0.01, 1e7, 0.0};
    for (int32_t s = 0; s < 10; s++) EXPECT_EQ(stageRecords.times[s], expected[s]) << "time " << s;
}

TEST_F(RecordsFile, MissingFileKeepsTheRecords) {
    stageRecords.marks[6][2] = 2;
    stageRecords.times[6] = 31.5;
    LoadRecords();
    EXPECT_EQ(stageRecords.marks[6][2], 2);
    EXPECT_EQ(stageRecords.times[6], 31.5);
}

TEST_F(RecordsFile, ReadOnlyFileIsReadButNeverOverwritten) {
    std::vector<double> file(100, 0.0);
    file[1] = 2.0;
    file[50] = 12.5;
    WriteFile("Save/Save.Dat", Doubles(file));
    ASSERT_EQ(chmod("Save/Save.Dat", 0444), 0);
    LoadRecords();
    EXPECT_EQ(stageRecords.marks[0][1], 2);
    EXPECT_EQ(stageRecords.times[0], 12.5);

    stageRecords.marks[0][1] = 1;
    stageRecords.times[0] = 99.0;
    // The refused save must leave both sides alone: the file keeps its old bytes and the records
    // keep the new values.
    SaveRecords();
    EXPECT_EQ(ReadFile("Save/Save.Dat"), Doubles(file));
    EXPECT_EQ(stageRecords.marks[0][1], 1);
}

TEST_F(RecordsFile, WithoutASaveFolderNothingIsWrittenOrCreated) {
    // rmdir removes only an empty folder, so this also confirms that the test starts with no save
    // file.
    ASSERT_EQ(rmdir("Save"), 0);
    stageRecords.marks[0][0] = 1;
    stageRecords.times[0] = 3.0;
    SaveRecords();
    struct stat info;
    EXPECT_NE(stat("Save", &info), 0);
    LoadRecords();
    EXPECT_EQ(stageRecords.marks[0][0], 1);
    EXPECT_EQ(stageRecords.times[0], 3.0);
}

TEST_F(RecordsFile, UnwritableFileIsSkippedAndTheRecordsStayInMemory) {
    // A folder where the file should be: it can be neither read nor replaced.
    ASSERT_EQ(mkdir("Save/Save.Dat", 0755), 0);
    stageRecords.marks[5][0] = 2;
    stageRecords.times[5] = 8.0;
    SaveRecords();
    EXPECT_EQ(stageRecords.marks[5][0], 2);
    EXPECT_EQ(stageRecords.times[5], 8.0);
    struct stat info;
    // The folder is checked after this call, so that a write finished only here would be noticed
    // too.
    FinishSaveWrites();
    ASSERT_EQ(stat("Save/Save.Dat", &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

}  // namespace
