// The typing history and Save/Scores.Dat: best and history kept per stage and difficulty,
// the byte layout, damaged files and records, and files or folders that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>
#include "harness/harness.h"
#include "typing/scores.h"

namespace {

// A record is two doubles, two 32-bit integers and ten doubles: 16 + 8 + 80 = 104 bytes. Eight
// stages of four difficulties make 32 records, 3328 bytes in all.
enum { RECORD = 104, FILE_SIZE = 32 * RECORD };

// One record's bytes as the file holds them.
struct RecordBytes {
    // The count is kept apart from the history's length, so a case can claim 11 or -1 plays while
    // the record still has its 104 bytes.
    double best = 0.0, accuracy = 0.0;
    int32_t count = 0, spare = 0;
    std::vector<double> history = std::vector<double>(10, 0.0);
};

// The lowest byte goes first whatever the byte order of the machine, so the expected bytes do not
// depend on the host.
void PutLittle(std::vector<uint8_t>& bytes, uint64_t bits, int32_t size) {
    for (int32_t b = 0; b < size; b++) bytes.push_back(static_cast<uint8_t>(bits >> (8 * b)));
}

void PutDouble(std::vector<uint8_t>& bytes, double value) {
    // Copying the bits keeps NaN and infinity as they are; a cast would convert the value instead.
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    PutLittle(bytes, bits, 8);
}

// The file with the given records at their indices (stage x 4 + difficulty), zeros elsewhere.
std::vector<uint8_t> ScoresFile(const std::vector<std::pair<int32_t, RecordBytes>>& records) {
    std::vector<uint8_t> bytes;
    for (int32_t r = 0; r < 32; r++) {
        RecordBytes record;
        // The whole list is searched for each index, so the order of the given records does not
        // matter. If an index is given twice, the later one wins.
        for (const auto& [index, given] : records)
            if (index == r) record = given;
        PutDouble(bytes, record.best);
        PutDouble(bytes, record.accuracy);
        // A count of -1 becomes four FF bytes here.
        PutLittle(bytes, static_cast<uint32_t>(record.count), 4);
        PutLittle(bytes, static_cast<uint32_t>(record.spare), 4);
        for (double h : record.history) PutDouble(bytes, h);
    }
    return bytes;
}

// Takes at most ten plays, the size of the history. The best is passed in and not worked out from
// the plays, so a case can make the two disagree.
RecordBytes Played(std::vector<double> plays, double best, double accuracy) {
    RecordBytes record;
    record.best = best;
    record.accuracy = accuracy;
    record.count = static_cast<int32_t>(plays.size());
    for (size_t i = 0; i < plays.size(); i++) record.history[i] = plays[i];
    return record;
}

class ScoresFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnterFreshWorkFolder();
        ASSERT_EQ(mkdir("Save", 0755), 0);
        std::memset(stageScores, 0, sizeof stageScores);
        std::memset(kanaScores, 0, sizeof kanaScores);
    }
    static void WriteFile(const std::vector<uint8_t>& bytes) {
        std::ofstream out("Save/Scores.Dat", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static bool NoRecords() {
        for (auto* scores : {&stageScores, &kanaScores})
            for (auto& stage : *scores)
                for (const StageScore& s : stage)
                    if (s.playCount != 0 || s.bestKeysPerSecond != 0.0 || s.bestAccuracy != 0.0) return false;
        return true;
    }
};

TEST_F(ScoresFileTest, BestIsTheFastestPlayAndHistoryKeepsTheLastTen) {
    RecordScore(3, 2, 4.0, 90.0);
    RecordScore(3, 2, 3.0, 99.0);       // slower: joins the history only
    EXPECT_EQ(stageScores[3][2].playCount, 2);
    EXPECT_EQ(stageScores[3][2].bestKeysPerSecond, 4.0);
    EXPECT_EQ(stageScores[3][2].bestAccuracy, 90.0);
    // The best accuracy is that of the fastest play, not the highest reached: 80.0 replaces 90.0,
    // and the 99.0 of the slower play never counts.
    RecordScore(3, 2, 5.5, 80.0);
    EXPECT_EQ(stageScores[3][2].bestKeysPerSecond, 5.5);
    EXPECT_EQ(stageScores[3][2].bestAccuracy, 80.0);

    // Together with the three plays above this makes twelve, two more than the history holds.
    for (int32_t i = 0; i < 9; i++) RecordScore(3, 2, 1.0 + i * 0.25, 95.0);
    const StageScore& s = stageScores[3][2];
    // The count stops at ten, so it is the number of plays kept and not the number ever made.
    ASSERT_EQ(s.playCount, 10);
    EXPECT_EQ(s.history[0], 5.5);       // 4.0 and 3.0 dropped, oldest first
    for (int32_t i = 0; i < 9; i++) EXPECT_EQ(s.history[1 + i], 1.0 + i * 0.25);
    EXPECT_EQ(s.bestKeysPerSecond, 5.5);
    // Other difficulties and stages are untouched.
    EXPECT_EQ(stageScores[3][1].playCount, 0);
    EXPECT_EQ(stageScores[2][2].playCount, 0);
}

TEST_F(ScoresFileTest, SaveWritesEveryRecordInItsPlace) {
    // The first and the last record are used, 0 and 7 x 4 + 3 = 31, so a wrong stride or a swapped
    // index would shift the bytes.
    RecordScore(0, 0, 2.5, 97.5);
    RecordScore(7, 3, 6.25, 88.0);
    RecordScore(7, 3, 5.0, 99.0);
    SaveScores();
    std::vector<uint8_t> expected =
        ScoresFile({{0, Played({2.5}, 2.5, 97.5)}, {31, Played({6.25, 5.0}, 6.25, 88.0)}});
    ASSERT_EQ(expected.size(), static_cast<size_t>(FILE_SIZE));
    EXPECT_EQ(ReadWorkFile("Save/Scores.Dat"), expected);

    // Without clearing, the checks below would pass on the figures still in memory.
    std::memset(stageScores, 0, sizeof stageScores);
    LoadScores();
    EXPECT_EQ(stageScores[7][3].playCount, 2);
    EXPECT_EQ(stageScores[7][3].history[1], 5.0);
    EXPECT_EQ(stageScores[0][0].bestAccuracy, 97.5);
}

TEST_F(ScoresFileTest, AFigureNoFileCouldHoldIsStoredWithinBounds) {
    // The load drops a record whose best is out of range or whose plays are not finite. Both plays
    // coming back shows that the figures were brought within those limits before the file was
    // written; NaN becomes 0.0.
    RecordScore(1, 1, 1e9, 100.0);
    RecordScore(1, 1, std::numeric_limits<double>::quiet_NaN(), 100.0);
    SaveScores();
    std::memset(stageScores, 0, sizeof stageScores);
    LoadScores();
    EXPECT_EQ(stageScores[1][1].playCount, 2);
    EXPECT_EQ(stageScores[1][1].history[1], 0.0);
}

// A file cut short or run long keeps every record it holds whole, in its place; a record
// it holds only in part, and every record past it, reads as none.
TEST_F(ScoresFileTest, AFileOfAnotherSizeKeepsEveryWholeRecord) {
    std::vector<uint8_t> whole = ScoresFile({{0, Played({2.0}, 2.0, 90.0)}, {5, Played({3.0}, 3.0, 95.0)},
                                             {31, Played({4.0, 1.0}, 4.0, 99.0)}});
    std::vector<uint8_t> withKana = whole;
    std::vector<uint8_t> kana = ScoresFile({{0, Played({1.0}, 1.0, 80.0)}, {6, Played({1.5}, 1.5, 90.0)}});
    withKana.insert(withKana.end(), kana.begin(), kana.end());
    auto cut = [](const std::vector<uint8_t>& bytes, size_t size) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(std::min(size, bytes.size())));
        part.resize(size, 0x5a);      // a longer file runs on with bytes of no meaning
        return part;
    };
    struct Case {
        std::vector<uint8_t> bytes;
        int32_t romaji0, romaji5, romaji31, kana0, kana6;      // plays kept in those records
    } cases[] = {
        {{}, 0, 0, 0, 0, 0},
        {cut(whole, RECORD - 1), 0, 0, 0, 0, 0},
        {cut(whole, RECORD), 1, 0, 0, 0, 0},
        {cut(whole, RECORD * 6 - 1), 1, 0, 0, 0, 0},
        {cut(whole, RECORD * 6), 1, 1, 0, 0, 0},
        {cut(whole, FILE_SIZE - 1), 1, 1, 0, 0, 0},
        {cut(whole, FILE_SIZE + 1), 1, 1, 2, 0, 0},
        {cut(whole, FILE_SIZE + RECORD * 3), 1, 1, 2, 0, 0},
        {cut(withKana, FILE_SIZE + RECORD), 1, 1, 2, 1, 0},
        {cut(withKana, 2 * FILE_SIZE - 1), 1, 1, 2, 1, 1},
        {cut(withKana, 2 * FILE_SIZE + 1), 1, 1, 2, 1, 1},
        {cut(withKana, 1 << 20), 1, 1, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        RecordScore(1, 1, 2.0, 100.0);
        RecordScore(1, 1, 2.0, 100.0, INPUT_KANA);
        WriteFile(c.bytes);
        LoadScores();
        EXPECT_EQ(stageScores[0][0].playCount, c.romaji0);
        EXPECT_EQ(stageScores[1][1].playCount, c.romaji5);
        EXPECT_EQ(stageScores[7][3].playCount, c.romaji31);
        EXPECT_EQ(kanaScores[0][0].playCount, c.kana0);
        EXPECT_EQ(kanaScores[1][2].playCount, c.kana6);
        EXPECT_EQ(stageScores[1][1].bestKeysPerSecond, c.romaji5 ? 3.0 : 0.0);
        EXPECT_EQ(kanaScores[1][1].playCount, 0) << "an older record showed through";
        // Written whole: the records kept, and the file of the size the game writes.
        SaveScores();
        std::vector<uint8_t> written = ReadWorkFile("Save/Scores.Dat");
        EXPECT_EQ(written.size(), size_t(c.kana0 || c.kana6 ? 2 * FILE_SIZE : FILE_SIZE));
        if (c.romaji31) {
            EXPECT_TRUE(std::equal(whole.begin(), whole.end(), written.begin()));
        }
    }
}

// Plays in kana strokes have records of their own, which follow the romaji ones in the file.
// A file without them is what the game wrote before kana input, and reads the same: the
// romaji records as they were, no kana record.
TEST_F(ScoresFileTest, KanaPlaysAreKeptApartAndFollowTheRomajiRecords) {
    RecordScore(0, 0, 2.5, 97.5);
    RecordScore(7, 3, 1.75, 88.0, INPUT_KANA);
    EXPECT_EQ(stageScores[7][3].playCount, 0);
    EXPECT_EQ(kanaScores[0][0].playCount, 0);
    EXPECT_EQ(&ScoreFor(7, 3, INPUT_KANA), &kanaScores[7][3]);
    EXPECT_EQ(&ScoreFor(7, 3, INPUT_ROMAJI), &stageScores[7][3]);
    SaveScores();
    std::vector<uint8_t> expected = ScoresFile({{0, Played({2.5}, 2.5, 97.5)}});
    std::vector<uint8_t> kana = ScoresFile({{31, Played({1.75}, 1.75, 88.0)}});
    expected.insert(expected.end(), kana.begin(), kana.end());
    EXPECT_EQ(ReadWorkFile("Save/Scores.Dat"), expected);

    std::memset(stageScores, 0, sizeof stageScores);
    std::memset(kanaScores, 0, sizeof kanaScores);
    LoadScores();
    EXPECT_EQ(stageScores[0][0].bestKeysPerSecond, 2.5);
    EXPECT_EQ(kanaScores[7][3].bestKeysPerSecond, 1.75);
    EXPECT_EQ(kanaScores[7][3].bestAccuracy, 88.0);
    EXPECT_EQ(kanaScores[0][0].playCount, 0);

    // Each kana record is judged on its own, as the romaji ones are.
    std::vector<uint8_t> damagedKana = ScoresFile({});
    std::vector<uint8_t> kanaHalf = ScoresFile({{1, Played({3.0, 4.0}, 3.0, 90.0)}, {2, Played({2.0}, 2.0, 99.0)}});
    damagedKana.insert(damagedKana.end(), kanaHalf.begin(), kanaHalf.end());
    WriteFile(damagedKana);
    LoadScores();
    EXPECT_EQ(kanaScores[0][1].playCount, 0);
    EXPECT_EQ(kanaScores[0][2].bestKeysPerSecond, 2.0);
    EXPECT_EQ(kanaScores[7][3].playCount, 0);

    // Today's file: the kana records read as none.
    RecordScore(7, 3, 1.75, 88.0, INPUT_KANA);
    std::vector<uint8_t> today = ScoresFile({{5, Played({3.0}, 3.0, 95.0)}});
    WriteFile(today);
    LoadScores();
    EXPECT_EQ(stageScores[1][1].bestKeysPerSecond, 3.0);
    for (auto& stage : kanaScores)
        for (const StageScore& score : stage) EXPECT_EQ(score.playCount, 0);
    // Written again with no kana play, it stays as it was.
    SaveScores();
    EXPECT_EQ(ReadWorkFile("Save/Scores.Dat"), today);
}

struct DamageCase {
    const char* name;
    RecordBytes record;
};

TEST_F(ScoresFileTest, ARecordNoPlayCouldHaveMadeReadsAsNone) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Played sets the count from the plays, so the false count has to be put in afterwards.
    RecordBytes hugeCount = Played({3.0}, 3.0, 90.0);
    hugeCount.count = 11;
    RecordBytes negativeCount = Played({3.0}, 3.0, 90.0);
    negativeCount.count = -1;
    RecordBytes bestWithoutPlays = Played({}, 3.0, 90.0);
    bestWithoutPlays.count = 0;
    // A record is accepted only if its count is 0 to 10, its best and plays are finite, no play
    // beats the best, and accuracy is at most 100. A best of 1000.0 is already too high, and a
    // best needs at least one play.
    const DamageCase cases[] = {
        {"best not a number", Played({3.0}, nan, 90.0)},
        {"best infinite", Played({3.0}, infinity, 90.0)},
        {"best negative", Played({0.0}, -1.0, 90.0)},
        {"best beyond any typist", Played({3.0}, 1000.0, 90.0)},
        {"accuracy beyond 100", Played({3.0}, 3.0, 100.5)},
        {"accuracy not a number", Played({3.0}, 3.0, nan)},
        {"play not a number", Played({3.0, nan}, 3.0, 90.0)},
        {"play faster than the best", Played({3.0, 4.0}, 3.0, 90.0)},
        {"more than ten plays", hugeCount},
        {"negative play count", negativeCount},
        {"a best without plays", bestWithoutPlays},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(stageScores, 0, sizeof stageScores);
        // Index 9 is stage 2, difficulty 1, and index 10 the difficulty after it. A damaged record
        // must not take its neighbour with it.
        WriteFile(ScoresFile({{9, c.record}, {10, Played({2.0, 2.5}, 2.5, 99.0)}}));
        LoadScores();
        EXPECT_EQ(stageScores[2][1].playCount, 0);
        EXPECT_EQ(stageScores[2][1].bestKeysPerSecond, 0.0);
        // The sound record beside it is kept.
        EXPECT_EQ(stageScores[2][2].playCount, 2);
        EXPECT_EQ(stageScores[2][2].bestKeysPerSecond, 2.5);
    }
}

TEST_F(ScoresFileTest, GarbageReadsAsNoRecordsWithoutACrash) {
    std::vector<uint8_t> bytes(FILE_SIZE);
    // The fixed seed gives the same bytes on every run, and the state carries on between rounds so
    // that each round differs.
    uint32_t state = 12345;
    for (int32_t round = 0; round < 50; round++) {
        for (uint8_t& b : bytes) {
            state = state * 1103515245u + 12345u;
            // The byte is taken from bits 16 to 23 because the low bits of such a generator repeat
            // after short periods.
            b = static_cast<uint8_t>(state >> 16);
        }
        // The file has the full size, so it passes the size check and its contents reach the
        // checks on each record.
        WriteFile(bytes);
        LoadScores();
        for (auto& stage : stageScores)
            for (const StageScore& s : stage) {
                ASSERT_GE(s.playCount, 0);
                ASSERT_LE(s.playCount, 10);
                ASSERT_TRUE(std::isfinite(s.bestKeysPerSecond));
            }
    }
}

TEST_F(ScoresFileTest, MissingFileKeepsTheScores) {
    RecordScore(4, 0, 3.5, 91.0);
    // The Save folder exists but holds no file yet, so the load has to leave memory as it was.
    LoadScores();
    EXPECT_EQ(stageScores[4][0].playCount, 1);
    EXPECT_EQ(stageScores[4][0].bestKeysPerSecond, 3.5);
}

TEST_F(ScoresFileTest, ReadOnlyFileIsReadButNeverOverwritten) {
    std::vector<uint8_t> file = ScoresFile({{2, Played({4.0}, 4.0, 96.0)}});
    WriteFile(file);
    ASSERT_EQ(chmod("Save/Scores.Dat", 0444), 0);
    LoadScores();
    EXPECT_EQ(stageScores[0][2].bestKeysPerSecond, 4.0);
    RecordScore(0, 2, 5.0, 90.0);
    SaveScores();
    EXPECT_EQ(ReadWorkFile("Save/Scores.Dat"), file);
    // A save that cannot write costs nothing in memory: the new best stays for the rest of the
    // run.
    EXPECT_EQ(stageScores[0][2].bestKeysPerSecond, 5.0);
}

TEST_F(ScoresFileTest, WithoutASaveFolderNothingIsWrittenOrCreated) {
    // rmdir removes only an empty folder, so this must come before anything is written to it.
    ASSERT_EQ(rmdir("Save"), 0);
    RecordScore(0, 0, 3.0, 100.0);
    SaveScores();
    struct stat info;
    EXPECT_NE(stat("Save", &info), 0);
    // Loading without the folder acts like loading without the file, and the play stays.
    LoadScores();
    EXPECT_EQ(stageScores[0][0].playCount, 1);
}

}  // namespace
