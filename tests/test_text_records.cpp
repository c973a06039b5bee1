// The texts' records across a restart and at their limit: what a clear stores comes back
// from Save/Texts.Dat as it was, and the 201st text takes the place of the one cleared
// longest ago, never another text's.
#include <gtest/gtest.h>
#include <string>
#include "platform/files.h"
#include "save_folder.h"
#include "typing/text_records.h"

namespace {

class TextRecords : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        for (TextRecord& record : textRecords) record = TextRecord{};
    }
    static void Restart() {
        FinishSaveWrites();
        for (TextRecord& record : textRecords) record = TextRecord{};
        LoadTextRecords();
    }
};

TEST_F(TextRecords, AClearComesBackAfterARestart) {
    RecordTextClear("novel.txt", INPUT_ROMAJI, 4.5, 96.0, 2, 10);
    RecordTextClear("novel.txt", INPUT_ROMAJI, 3.5, 99.0, 3, 10);
    RecordTextClear("novel.txt", INPUT_KANA, 2.0, 90.0, 4, 10);
    RecordTextClear("poem.txt", INPUT_KANA, 1.5, 80.0, 0, 1);
    Restart();
    const TextRecord* novel = FindTextRecord("novel.txt");
    ASSERT_NE(novel, nullptr);
    EXPECT_EQ(novel->resumeSection, 5);
    EXPECT_EQ(novel->scores[INPUT_ROMAJI].playCount, 2);
    EXPECT_EQ(novel->scores[INPUT_ROMAJI].bestKeysPerSecond, 4.5);
    EXPECT_EQ(novel->scores[INPUT_ROMAJI].bestAccuracy, 96.0);
    EXPECT_EQ(novel->scores[INPUT_ROMAJI].history[1], 3.5);
    EXPECT_EQ(novel->scores[INPUT_KANA].playCount, 1);
    const TextRecord* poem = FindTextRecord("poem.txt");
    ASSERT_NE(poem, nullptr);
    EXPECT_EQ(poem->resumeSection, 0);      // its only section: it starts over
    EXPECT_GT(poem->lastPlayed, novel->lastPlayed);
    EXPECT_EQ(FindTextRecord("novel"), nullptr);
}

TEST_F(TextRecords, The201stTextTakesThePlaceOfTheOneClearedLongestAgo) {
    for (int32_t n = 0; n < TEXT_RECORDS; n++) RecordTextClear(("text" + std::to_string(n)).c_str(), INPUT_ROMAJI, 3.0, 90.0, 0, 2);
    // text0 is cleared again, so text1 is now the one cleared longest ago.
    RecordTextClear("text0", INPUT_ROMAJI, 5.0, 90.0, 0, 2);
    RecordTextClear("another", INPUT_ROMAJI, 2.0, 90.0, 0, 2);
    Restart();
    EXPECT_EQ(FindTextRecord("text1"), nullptr);
    ASSERT_NE(FindTextRecord("another"), nullptr);
    EXPECT_EQ(FindTextRecord("another")->scores[INPUT_ROMAJI].playCount, 1);
    ASSERT_NE(FindTextRecord("text0"), nullptr);
    EXPECT_EQ(FindTextRecord("text0")->scores[INPUT_ROMAJI].playCount, 2);
    for (int32_t n = 2; n < TEXT_RECORDS; n++) EXPECT_NE(FindTextRecord(("text" + std::to_string(n)).c_str()), nullptr) << n;
}

}  // namespace
