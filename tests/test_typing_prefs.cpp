// Save/Typing.Dat: its layout, files that are missing, short, long or damaged, and folders
// or files that cannot be written.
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
#include "save_folder.h"
#include "typing/romaji_table.h"
#include "typing/typing_prefs.h"

namespace {

// Changes the typing preferences, saves and reloads them, and compares Save/Typing.Dat byte for
// byte. The file is 256 words of four bytes: the romaji mode, then one word per spelling row. The
// two rows used are looked up by their kana, so the tests do not depend on the table's order, and
// SetUp stops a test if either is missing. Each test loads before it changes anything, and a save
// writes only when a change is due.
class TypingFile : public SaveFolderTest {
protected:
    const int32_t shi = FindSpellingRow(U'し', 0);
    const int32_t ja = FindSpellingRow(U'じ', U'ゃ');

    void SetUp() override {
        SaveFolderTest::SetUp();
        ASSERT_GE(shi, 0);
        ASSERT_GE(ja, 0);
    }
};

TEST_F(TypingFile, SavedWholeWithTheModeAndEachRowsSpelling) {
    LoadTypingPrefs();
    SetRomajiMode(ROMAJI_STRICT);
    RememberSpelling(shi, 1);       // SHI
    RememberSpelling(ja, 3);        // typed as じ and ゃ
    SaveTypingPrefs();
    std::vector<int32_t> expected(256, 0);
    expected[0] = 1;
    // A word holds the spelling's index plus one, leaving 0 for "none remembered": index 1 is
    // stored as 2, index 3 as 4.
    expected[1 + shi] = 2;
    expected[1 + ja] = 4;
    EXPECT_EQ(ReadFile("Save/Typing.Dat"), Words(expected));

    // Wiped so that the values checked below can only come from the file.
    std::memset(&typingPrefs, 0, sizeof typingPrefs);
    LoadTypingPrefs();
    EXPECT_EQ(typingPrefs.romajiMode, ROMAJI_STRICT);
    EXPECT_EQ(PreferredSpelling(shi), 1);
    EXPECT_EQ(PreferredSpelling(ja), 3);
}

TEST_F(TypingFile, NothingChangedNothingWritten) {
    LoadTypingPrefs();
    SaveTypingPrefs();
    EXPECT_FALSE(Exists("Save/Typing.Dat"));
    // Remembering spelling 0 is a change too, because the stored word goes from 0 to 1.
    RememberSpelling(shi, 0);
    SaveTypingPrefs();
    EXPECT_TRUE(Exists("Save/Typing.Dat"));
}

// Whatever a file does not validly hold reads as the default.
TEST_F(TypingFile, MissingShortLongAndGarbageFilesGiveDefaults) {
    std::vector<int32_t> good(256, 0);
    good[0] = 1;
    good[1 + shi] = 3;
    std::vector<int32_t> longer = good;
    // The first 256 words stay good; the extra fives must be ignored.
    longer.resize(600, 5);
    std::vector<int32_t> garbage(256, 0);
    garbage[0] = 7;
    garbage[1 + shi] = 4;           // only three spellings of し
    garbage[1 + ja] = -2;
    garbage[255] = 9;               // no such row
    std::vector<uint8_t> odd = Words(good);
    // Three of the four bytes for し remain, so that word is dropped while the complete mode word
    // still counts.
    odd.resize(4 * (1 + shi) + 3);  // ends inside the word for し
    struct Case {
        const char* what;
        bool present;
        std::vector<uint8_t> bytes;
        int32_t mode, shiSpelling, jaSpelling;
    } cases[] = {
        {"missing", false, {}, ROMAJI_FREE, -1, -1},
        {"empty", true, {}, ROMAJI_FREE, -1, -1},
        {"two bytes", true, {1, 0}, ROMAJI_FREE, -1, -1},
        {"the mode alone", true, Words({1}), ROMAJI_STRICT, -1, -1},
        {"ends inside a word", true, odd, ROMAJI_STRICT, -1, -1},
        {"long", true, Words(longer), ROMAJI_STRICT, 2, -1},
        {"garbage", true, Words(garbage), ROMAJI_FREE, -1, -1},
    };
    for (const Case& c : cases) {
        unlink("Save/Typing.Dat");
        if (c.present) WriteFile("Save/Typing.Dat", c.bytes);
        // No case expects 5, so loading has to set the mode even when there is no file.
        typingPrefs.romajiMode = 5;
        LoadTypingPrefs();
        EXPECT_EQ(typingPrefs.romajiMode, c.mode) << c.what;
        EXPECT_EQ(PreferredSpelling(shi), c.shiSpelling) << c.what;
        EXPECT_EQ(PreferredSpelling(ja), c.jaSpelling) << c.what;
        // Slots beyond the table's rows must stay 0, even where the garbage file holds a 9.
        for (int32_t row = spellingRowCount; row < TYPING_SPELLING_SLOTS; row++)
            ASSERT_EQ(typingPrefs.spelling[row], 0) << c.what;
    }
}

// The kana choice and the pace marker share the file with the romaji habits: word 0 takes
// the choice, the last word the marker, and a file of today's layout reads as it did.
TEST_F(TypingFile, KanaChoiceAndPaceMarkerKeepTheirWords) {
    LoadTypingPrefs();
    EXPECT_EQ(InputMethod(), INPUT_ROMAJI);
    EXPECT_EQ(typingPrefs.paceHidden, 0);
    SetRomajiMode(KANA_INPUT);
    SetPaceShown(0);
    RememberSpelling(shi, 1);
    SaveTypingPrefs();
    std::vector<int32_t> expected(256, 0);
    expected[0] = 2;
    expected[1 + shi] = 2;
    expected[255] = 1;
    EXPECT_EQ(ReadFile("Save/Typing.Dat"), Words(expected));

    std::memset(&typingPrefs, 0, sizeof typingPrefs);
    LoadTypingPrefs();
    EXPECT_EQ(InputMethod(), INPUT_KANA);
    EXPECT_EQ(typingPrefs.paceHidden, 1);
    EXPECT_EQ(PreferredSpelling(shi), 1);

    // Only 1 switches the marker off; anything else in the word is a damaged file.
    expected[255] = 9;
    expected[0] = 3;
    WriteFile("Save/Typing.Dat", Words(expected));
    LoadTypingPrefs();
    EXPECT_EQ(typingPrefs.paceHidden, 0);
    EXPECT_EQ(typingPrefs.romajiMode, ROMAJI_FREE);
}

TEST_F(TypingFile, ReadOnlyFileIsReadButNeverOverwritten) {
    std::vector<int32_t> words(256, 0);
    words[0] = 1;
    WriteFile("Save/Typing.Dat", Words(words));
    ASSERT_EQ(chmod("Save/Typing.Dat", 0444), 0);
    LoadTypingPrefs();
    EXPECT_EQ(typingPrefs.romajiMode, ROMAJI_STRICT);
    SetRomajiMode(ROMAJI_FREE);
    SaveTypingPrefs();
    EXPECT_EQ(ReadFile("Save/Typing.Dat"), Words(words));
    // The refused write leaves the file in strict mode and the choice in memory free.
    EXPECT_EQ(typingPrefs.romajiMode, ROMAJI_FREE);
}

TEST_F(TypingFile, WithoutASaveFolderNothingIsWrittenOrCreated) {
    ASSERT_EQ(rmdir("Save"), 0);
    LoadTypingPrefs();
    SetRomajiMode(ROMAJI_STRICT);
    SaveTypingPrefs();
    EXPECT_FALSE(Exists("Save"));
    EXPECT_EQ(typingPrefs.romajiMode, ROMAJI_STRICT);
    // Once the folder is there, the change still due is written.
    ASSERT_EQ(mkdir("Save", 0755), 0);
    SaveTypingPrefs();
    // 256 words of four bytes.
    EXPECT_EQ(ReadFile("Save/Typing.Dat").size(), 1024u);
}

}  // namespace
