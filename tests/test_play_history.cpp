// Save/History.csv: a row for every play however it ends, its fields, the 10,000 rows kept
// with the oldest dropped, and what the reader makes of a file edited or cut short.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>
#include "platform/files.h"
#include "save_folder.h"
#include "typing/play_history.h"
#include "typing/practice.h"
#include "typing/typing_prefs.h"
#include "typing_support.h"
#include "widgets/confirm.h"

namespace {

std::vector<std::string> FileLines(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> lines;
    std::string text(bytes.begin(), bytes.end());
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const char header[] = "\xEF\xBB\xBF" "date,stage,difficulty,input,keys_per_second,misses,accuracy_percent,score,grade,result";

HistoryEntry Entry(int32_t misses) {
    return {1700000000, 2, 1, 0, 4.0, misses, 100.0, 0};
}

class HistoryFile : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        ClearHistory();
    }
    static std::vector<std::string> Written() {
        FinishSaveWrites();
        std::FILE* f = std::fopen("Save/History.csv", "rb");
        std::vector<uint8_t> bytes;
        if (f == nullptr) return {};
        for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
        return FileLines(bytes);
    }
};

TEST_F(HistoryFile, TenThousandRowsAtMostTheOldestDroppedFirst) {
    for (int32_t i = 0; i <= HISTORY_ROWS; i++) AddHistoryEntry(Entry(i));
    SaveHistory();
    std::vector<std::string> lines = Written();
    ASSERT_EQ(lines.size(), static_cast<size_t>(HISTORY_ROWS + 1));
    EXPECT_EQ(lines[0], header);
    EXPECT_NE(lines[1].find(",4.00,1,100.0,"), std::string::npos) << lines[1];
    EXPECT_NE(lines.back().find(",4.00,10000,100.0,"), std::string::npos) << lines.back();
    // Read back as the next start-up would, and written again, it is the same file.
    LoadHistory();
    EXPECT_EQ(historyCount, HISTORY_ROWS);
    SaveHistory();
    EXPECT_EQ(Written(), lines);
}

TEST_F(HistoryFile, ARowHoldsEveryFieldAndTheGradeInUtf8) {
    HistoryEntry e = Entry(3);
    e.method = INPUT_KANA;
    e.accuracy = 90.0;
    e.ended = PLAY_ENDED_FAILED;
    AddHistoryEntry(e);
    SaveHistory();
    std::vector<std::string> lines = Written();
    ASSERT_EQ(lines.size(), 2u);
    // 4 strokes a second at 90 percent: 174.96, the sixth kana step, かもめ.
    const std::string tail = ",Stage 3,Normal,Kana,4.00,3,90.0,175.0,\xE3\x81\x8B\xE3\x82\x82\xE3\x82\x81,failed";
    ASSERT_GE(lines[1].size(), tail.size());
    EXPECT_EQ(lines[1].substr(lines[1].size() - tail.size()), tail);
    EXPECT_EQ(lines[1].size(), tail.size() + 19) << "a date and time of 19 characters first";
}

TEST_F(HistoryFile, RowsNoPlayWroteAreDropped) {
    std::string text = std::string(header) + "\r\nkept one\n" + std::string(200, 'x') + "\nbell\x07row\n" +
                       "kept two\r\n" + "cut off";
    ASSERT_TRUE(WriteSaveFile("Save/History.csv", text.data(), text.size()));
    LoadHistory();
    ASSERT_EQ(historyCount, 2);
    EXPECT_STREQ(historyRows[0], "kept one");
    EXPECT_STREQ(historyRows[1], "kept two");
}

TEST_F(HistoryFile, NeverCreatesTheSaveFolder) {
    ASSERT_EQ(rmdir("Save"), 0);
    AddHistoryEntry(Entry(0));
    SaveHistory();
    FinishSaveWrites();
    struct stat status;
    EXPECT_NE(stat("Save", &status), 0);
}

// ---- real plays --------------------------------------------------------------------------

class HistoryPlays : public OwnCoursePlay {
protected:
    void SetUp() override {
        OwnCoursePlay::SetUp();
        ClearHistory();
        practicePlaying = 0;
        typingPrefs.romajiMode = ROMAJI_FREE;
    }
    void TypeAll() {
        for (int32_t i = 0; i < 100 && stagePlay.playState == PLAY_TYPING; i++) {
            if (stagePlay.typedCount < stagePlay.lineLength) {
                char one[2] = {stagePlay.target[stagePlay.typedCount], '\0'};
                QueueTyped(one);
            }
            Step();
        }
    }
    static std::vector<std::string> Rows() {
        FinishSaveWrites();
        std::vector<std::string> lines = FileLines(ReadWorkFile("Save/History.csv"));
        if (!lines.empty()) lines.erase(lines.begin());
        return lines;
    }
};

TEST_F(HistoryPlays, OneRowForEveryPlayHoweverItEnds) {
    Begin({{"KAZE "}, {"SORA "}}, 0, 1);
    TypeAll();
    ASSERT_EQ(stagePlay.playState, PLAY_CLEARED);
    ASSERT_EQ(Rows().size(), 1u) << "the clear's row as its last line is done";
    Step(true);
    EXPECT_EQ(Rows().size(), 1u) << "confirming adds none";

    Begin({{"KAZE "}, {"SORA "}}, 0, 1);
    stagePlay.retries = 0;
    stagePlay.gauge = 0;
    Step();
    ASSERT_EQ(stagePlay.failed, 1);
    // Left by the pause dialog after it failed: still one play.
    StorePlayHistory(PLAY_ENDED_LEFT);
    std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find(",Stage 2,Easy,Romaji,"), std::string::npos) << rows[0];
    EXPECT_TRUE(rows[0].ends_with(",clear")) << rows[0];
    EXPECT_TRUE(rows[1].ends_with(",failed")) << rows[1];

    Begin({{"KAZE "}}, 2, 0);
    StorePlayHistory(PLAY_ENDED_LEFT);
    rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[2].find(",Stage 1,Hard,"), std::string::npos) << rows[2];
    EXPECT_TRUE(rows[2].ends_with(",left")) << rows[2];
}

}  // namespace
