// The keys pressed in place of a kana: what a miss of S for SH records and how the results
// name it, kana input's keys by their kana, the candidates across plays and their file.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "data/course_kana.h"
#include "platform/files.h"
#include "save_folder.h"
#include "typing/kana_record.h"
#include "typing/miss_keys.h"
#include "typing/play_counts.h"
#include "typing/practice.h"
#include "typing/romaji.h"
#include "typing/typing_prefs.h"
#include "typing_support.h"
#include "shell/dispatcher.h"

namespace {

const int32_t shi = 0x82B5;

class MissedKeysInPlay : public OwnCoursePlay {
protected:
    void SetUp() override {
        OwnCoursePlay::SetUp();
        std::memset(missKeys, 0, sizeof missKeys);
        practicePlaying = 0;
        typingPrefs.romajiMode = ROMAJI_FREE;
    }
    static void Type(const char* text) {
        for (const char* c = text; *c; c++) {
            char one[2] = {*c, '\0'};
            QueueTyped(one);
            StepTimeout();
            StepOutcome();
            StepTyping();
            MakeScreenChanges();
        }
    }
};

// S, then J where H would go on: the results say (Ｓの後にＨ→Ｊ), and し's slot keeps J.
TEST_F(MissedKeysInPlay, AMissOfSForShNamesTheKeyAndWhatCameBefore) {
    const CourseEntry* line = LineStartingWith(shi);
    if (line == nullptr) GTEST_SKIP() << "no course line begins with shi";
    const CourseEntry course[2] = {*line, {"", "", {"", "", "", "1"}, -1}};
    StartOwnPlay(course, 0, 0);
    Type("s");
    char wanted[8];
    KeyName(INPUT_ROMAJI, stagePlay.target[1], wanted, sizeof wanted);
    Type("jjh");
    const PlayMiss* miss = MostPressedInstead(shi);
    ASSERT_NE(miss, nullptr);
    EXPECT_EQ(miss->count, 2);
    char text[64];
    DescribeMiss(*miss, INPUT_ROMAJI, text, sizeof text);
    // The letter wanted is the one the row showed (H for SHI, I for SI).
    EXPECT_EQ(std::string(text), std::string("（Ｓの後に") + wanted + "→Ｊ）");
    MissKey keys[MISS_KEYS_SHOWN];
    ASSERT_EQ(MostPressedFor(INPUT_ROMAJI, KanaSlot(U'し', 0), keys, MISS_KEYS_SHOWN), 1);
    EXPECT_EQ(keys[0].key, 'J');
    EXPECT_EQ(keys[0].count, 2);
}

TEST(MissKeyNames, LettersFullWidthAndKanaKeysByTheirKana) {
    const PlayMiss plain = {shi, "", 'S', 'A', 1};
    char text[64];
    DescribeMiss(plain, INPUT_ROMAJI, text, sizeof text);
    EXPECT_STREQ(text, "（Ｓ→Ａ）");
    char name[8];
    KeyName(INPUT_ROMAJI, '-', name, sizeof name);
    EXPECT_STREQ(name, "－");
}

TEST(MissKeyCandidates, MostPressedFirstAndANewKeyTakesTheLeastPressedsPlace) {
    std::memset(missKeys, 0, sizeof missKeys);
    StartMissKeys();
    const char presses[] = "JJJKKLQWERTYUJKZ";
    for (const char* c = presses; *c; c++) NoteMissedKey(INPUT_ROMAJI, 0, 7, "", 'S', *c);
    MissKey keys[MISS_KEYS_SHOWN];
    ASSERT_EQ(MostPressedFor(INPUT_ROMAJI, 7, keys, MISS_KEYS_SHOWN), 3);
    EXPECT_EQ(keys[0].key, 'J');
    EXPECT_EQ(keys[0].count, 4);
    EXPECT_EQ(keys[1].key, 'K');
    EXPECT_EQ(keys[1].count, 3);
    int32_t kept = 0;
    for (const MissKey& k : missKeys[INPUT_ROMAJI][7]) kept += k.count > 0;
    EXPECT_EQ(kept, MISS_KEY_CANDIDATES);
    EXPECT_EQ(missKeys[INPUT_ROMAJI][7][MISS_KEY_CANDIDATES - 1].key, 'Z') << "the newest takes the last place";
    NoteMissedKey(INPUT_ROMAJI, 0, 7, "", 'S', '1');        // no letter: no miss
    EXPECT_EQ(missKeys[INPUT_ROMAJI][7][MISS_KEY_CANDIDATES - 1].key, 'Z');
}

class MissKeysFile : public SaveFolderTest {};

TEST_F(MissKeysFile, WrittenOncePerPlayAndReadBackCandidateByCandidate) {
    std::memset(missKeys, 0, sizeof missKeys);
    StartMissKeys();
    StoreMissKeys();
    FinishSaveWrites();
    struct stat status;
    EXPECT_NE(stat("Save/MissKeys.Dat", &status), 0) << "a play with no miss writes nothing";
    StartMissKeys();
    NoteMissedKey(INPUT_KANA, 0, 3, "", 0x10, 0x11);
    NoteMissedKey(INPUT_ROMAJI, 0, 3, "", 'A', 'B');
    StoreMissKeys();
    FinishSaveWrites();
    std::vector<uint8_t> file(32768);
    ASSERT_EQ(ReadSaveFile("Save/MissKeys.Dat", file.data(), file.size()), 32768);
    std::vector<int32_t> words(8192);
    std::memcpy(words.data(), file.data(), file.size());      // little-endian, as the test machines are
    EXPECT_EQ(words[3 * 16], 'B');
    EXPECT_EQ(words[3 * 16 + 1], 1);
    EXPECT_EQ(words[(256 + 3) * 16], 0x11);

    // Damaged candidates: a key no press gives, a count below 1, a key twice, all dropped;
    // the rest read most pressed first.
    words[5 * 16 + 0] = 'Q';
    words[5 * 16 + 1] = 2;
    words[5 * 16 + 2] = '!';
    words[5 * 16 + 3] = 9;
    words[5 * 16 + 4] = 'W';
    words[5 * 16 + 5] = -1;
    words[5 * 16 + 6] = 'Q';
    words[5 * 16 + 7] = 4;
    words[5 * 16 + 8] = 'E';
    words[5 * 16 + 9] = 7;
    std::vector<uint8_t> bytes = Words(words);
    bytes.resize(4 * (5 * 16 + 10));
    ASSERT_TRUE(WriteSaveFile("Save/MissKeys.Dat", bytes.data(), bytes.size()));
    LoadMissKeys();
    MissKey keys[MISS_KEYS_SHOWN];
    ASSERT_EQ(MostPressedFor(INPUT_ROMAJI, 5, keys, MISS_KEYS_SHOWN), 2);
    EXPECT_EQ(keys[0].key, 'E');
    EXPECT_EQ(keys[1].key, 'Q');
    EXPECT_EQ(keys[1].count, 2);
    EXPECT_EQ(MostPressedFor(INPUT_ROMAJI, 3, keys, MISS_KEYS_SHOWN), 1);
    EXPECT_EQ(MostPressedFor(INPUT_KANA, 3, keys, MISS_KEYS_SHOWN), 0) << "beyond the short file's end";
}

}  // namespace
