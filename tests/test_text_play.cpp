// A player's own text played as a stage is: a section at a time, typed in romaji or in kana
// strokes, its clear kept in the text's own records (and the kana record) and nowhere in a
// stage's, the resume section after it, and the unlocked stage pictures taking turns.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include "platform/files.h"
#include "platform/input.h"
#include "scenes/own_texts.h"
#include "scenes/unlock_flags.h"
#include "services/handover.h"
#include "services/input.h"
#include "typing/kana_input.h"
#include "typing/kana_record.h"
#include "typing/own_text_lines.h"
#include "typing/own_text_reading.h"
#include "typing/play_counts.h"
#include "typing/play_lines.h"
#include "typing/practice.h"
#include "typing/practice_pick.h"
#include "typing/records.h"
#include "typing/romaji.h"
#include "typing/scores.h"
#include "typing/text_play.h"
#include "typing/text_records.h"
#include "typing/typing_prefs.h"
#include "typing_support.h"

namespace {

// Lines with their reading after a tab, so the test does not hang on the dictionary's choices.
const char ramenText[] = "ラーメン2杯\tらーめん2はい\nABCの歌\tabcのうた\n";

class TextPlay : public ::testing::Test {
protected:
    void SetUp() override {
        StartGame();
        for (TextRecord& record : textRecords) record = TextRecord{};
        EmptyTypedQueue();
        ClearFrameInput();
    }
    void TearDown() override {
        FreeOwnText();
        StopGame();
    }

    static void Read(const std::string& text) {
        ASSERT_EQ(ReadOwnText(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int64_t>(text.size())),
                  TEXT_OK);
    }
    // As the own-texts screen hands over: its own state stopped, nothing else running.
    static void Begin(const char* name, int32_t section, int32_t level = 0) {
        titleState = TITLE_DONE;
        selectState = SELECT_DONE;
        BeginOwnTextPlay(name, section, level);
        ASSERT_EQ(ownTextPlaying, 1);
    }
    static std::string Reading(int32_t line) {
        std::string reading = stagePlay.work[line].reading;
        return reading.substr(0, reading.find(' '));
    }
    // The line shown, typed as its printed reading, through to the next line.
    static void TypeLineInRomaji() {
        int32_t line = stagePlay.lineIndex;
        TypeText(Reading(line).c_str());
        ASSERT_TRUE(FramesUntil([line] { return stagePlay.lineIndex > line; }, 400));
    }
    static void Press(int32_t stroke) {
        bool shift = (stroke & STROKE_SHIFT) != 0;
        if (shift) KeyDown(KEY_LSHIFT);
        KeyDown(stroke & ~STROKE_SHIFT);
        KeyUp(stroke & ~STROKE_SHIFT);
        if (shift) KeyUp(KEY_LSHIFT);
        ASSERT_TRUE(Frames(shift ? 2 : 1) > 0);
    }
    static void TypeLineInKana() {
        int32_t line = stagePlay.lineIndex;
        ASSERT_EQ(kanaLine.usable, 1) << Reading(line);
        while (int32_t stroke = KanaNextStroke()) Press(stroke);
        ASSERT_TRUE(FramesUntil([line] { return stagePlay.lineIndex > line; }));
    }
    // Space on the results, and on the PERFECT screen when it follows: the play hands back.
    static void Confirm() {
        ASSERT_EQ(stagePlay.playState, PLAY_CLEARED);
        for (int32_t press = 0; press < 2 && ownTextPlaying; press++) Tap(KEY_SPACE);
        EXPECT_EQ(ownTextPlaying, 0);
        FinishSaveWrites();
    }
};

TEST_F(TextPlay, ASectionPlaysAsAStageAndItsClearIsTheTextsAlone) {
    Read(ramenText);
    int32_t ra = KanaSlot(U'ら', 0);
    int32_t typedBefore = kanaRecord[INPUT_ROMAJI][ra].typed;
    difficulty = 3;     // the stage select's, which it gets back
    Begin("ramen.txt", 0, 1);
    EXPECT_EQ(difficulty, 1);
    ASSERT_EQ(stagePlay.lineCount, 2);
    EXPECT_STREQ(stagePlay.work[0].prompt, "ラーメン2杯");
    EXPECT_EQ(IsPlayLinePrompt(stagePlay.work[0].prompt), 1);
    EXPECT_EQ(Reading(0), "RA-MEN2HAI");
    EXPECT_EQ(Reading(1), "ABCNOUTA");
    // The gauge follows the printed reading, as a stage's does.
    EXPECT_EQ(stagePlay.gaugeFull, 30 * 10);
    TypeLineInRomaji();
    TypeLineInRomaji();
    Confirm();
    EXPECT_EQ(difficulty, 3);
    EXPECT_EQ(ownTextsState, OWN_TEXTS_MENU);       // back on the text's menu, still read

    const TextRecord* record = FindTextRecord("ramen.txt");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->scores[INPUT_ROMAJI].playCount, 1);
    EXPECT_EQ(record->scores[INPUT_KANA].playCount, 0);
    EXPECT_GT(OwnTextBestSpeed("ramen.txt", 0), 0);
    EXPECT_EQ(OwnTextBestSpeed("ramen.txt", 1), 0);
    EXPECT_EQ(OwnTextResumeSection("ramen.txt"), 0);      // one section: it starts over
    EXPECT_EQ(ReadWorkFile("Save/Texts.Dat").size(), size_t{TEXT_RECORDS} * TEXT_RECORD_BYTES);
    // Kana.Dat counts the play; no stage gets a mark, a time, an unlock or a score.
    EXPECT_GT(kanaRecord[INPUT_ROMAJI][ra].typed, typedBefore);
    EXPECT_TRUE(WorkFileExists("Save/Kana.Dat"));
    for (int32_t s = 0; s < 8; s++) {
        EXPECT_EQ(UnlockFlags[s], 0);
        EXPECT_EQ(stageRecords.times[s], 0.0);
        for (int32_t d = 0; d < 4; d++) {
            EXPECT_EQ(stageRecords.marks[s][d], 0);
            EXPECT_EQ(ScoreFor(s, d, INPUT_ROMAJI).playCount, 0);
        }
    }
    EXPECT_FALSE(WorkFileExists("Save/Save.Dat"));
    std::vector<uint8_t> history = ReadWorkFile("Save/History.csv");
    EXPECT_NE(std::string(history.begin(), history.end()).find("じぶんの文章,Normal,Romaji"), std::string::npos);

    // The next play of the text races its best.
    Begin("ramen.txt", 0);
    EXPECT_EQ(playCounts.hadBest, 1);
    EXPECT_EQ(playCounts.bestBefore, record->scores[INPUT_ROMAJI].bestKeysPerSecond);
}

TEST_F(TextPlay, KanaInputClearsALineOfDigitsLettersAndTheLongMark) {
    SetRomajiMode(KANA_INPUT);
    Read(ramenText);
    Begin("ramen.txt", 0);
    EXPECT_EQ(kanaLine.strokeCount, 7);      // ら ー め ん 2 は い
    TypeLineInKana();
    TypeLineInKana();
    EXPECT_EQ(playCounts.missedKeys, 0);
    Confirm();
    EXPECT_EQ(FindTextRecord("ramen.txt")->scores[INPUT_KANA].playCount, 1);
    EXPECT_EQ(FindTextRecord("ramen.txt")->scores[INPUT_ROMAJI].playCount, 0);
    EXPECT_GT(OwnTextBestSpeed("ramen.txt", 1), 0);
}

// 65 lines: sections of 30, 30 and 5. A clear resumes at the next; the last starts over.
TEST_F(TextPlay, SectionsResumeAfterTheLastOneCleared) {
    std::string text;
    for (int32_t n = 1; n <= 65; n++) text += "a" + std::to_string(n) + "\n";
    Read(text);
    ASSERT_EQ(ownText.lineCount, 65);
    EXPECT_EQ(OwnTextSectionCount(), 3);
    EXPECT_EQ(OwnTextResumeSection("lines.txt"), 0);
    Begin("lines.txt", 1);
    ASSERT_EQ(stagePlay.lineCount, 30);
    EXPECT_STREQ(stagePlay.work[0].prompt, "a31");
    while (stagePlay.lineIndex < stagePlay.lineCount) TypeLineInRomaji();
    Confirm();
    EXPECT_EQ(OwnTextResumeSection("lines.txt"), 2);
    Begin("lines.txt", 2);
    ASSERT_EQ(stagePlay.lineCount, 5);
    while (stagePlay.lineIndex < stagePlay.lineCount) TypeLineInRomaji();
    Confirm();
    EXPECT_EQ(OwnTextResumeSection("lines.txt"), 0);
    // A section past the text's plays its first.
    Begin("lines.txt", 9);
    EXPECT_STREQ(stagePlay.work[0].prompt, "a1");
}

// Every five lines the next unlocked picture: those of stage 3, cleared, and nothing of the
// stages not cleared. With none cleared, the first stage's own.
TEST_F(TextPlay, TheClearedStagesPicturesTakeTurns) {
    std::string text;
    for (int32_t n = 1; n <= 40; n++) text += "b" + std::to_string(n) + "\n";
    Read(text);
    int32_t pictures[80];
    ASSERT_EQ(OwnTextPictures(pictures, 80), 1);
    EXPECT_EQ(pictures[0], stagePictureBase[0]);
    UnlockFlags[2] = 1;
    int32_t count = OwnTextPictures(pictures, 80);
    ASSERT_GE(count, 2);
    for (int32_t k = 0; k < count; k++) {
        EXPECT_GE(pictures[k], stagePictureBase[2]);
        EXPECT_LT(pictures[k], stagePictureBase[3]);
    }
    // Section s opens six turns along: its line 5k shows turn 6s + k.
    for (int32_t section : {0, 1}) {
        SCOPED_TRACE(section);
        Begin("pictures.txt", section);
        EXPECT_TRUE(HoldsPicture(scenePicture, pictures[6 * section % count]));
        for (int32_t line = 0; line < stagePlay.lineCount; line++) {
            int32_t turn = 6 * section + line / 5;
            int32_t wanted = 0;
            // A turn to the picture already shown switches nothing.
            if (line > 0 && line % 5 == 0 && pictures[turn % count] != pictures[(turn - 1) % count])
                wanted = pictures[turn % count];
            EXPECT_EQ(stagePlay.work[line].picture, wanted) << line;
        }
    }
}

// The prompt is drawn as the text has it, UTF-8: the same letters over the same picture as a
// course's CP932 prompt of them.
TEST_F(TextPlay, AnOwnPromptDrawsAsACoursePromptOfTheSameText) {
    auto promptRow = [] {
        std::vector<uint32_t> row;
        for (int32_t y = 585; y < 609; y++)
            for (int32_t x = 40; x < 400; x++) row.push_back(Pixel(x, y));
        return row;
    };
    Read("あいう\n");
    Begin("aiu.txt", 0);
    SettleWarmedPictures();
    ASSERT_TRUE(Frame());
    std::vector<uint32_t> own = promptRow();
    EndOwnTextPlay();
    Course course;
    BuildCourse(course, {{"AIU ", 0, "\x82\xA0\x82\xA2\x82\xA4"}});
    StartOwnPlay(course, 0, 0);
    SettleWarmedPictures();
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(promptRow() == own);
    bool inked = false;
    for (uint32_t pixel : own) inked = inked || pixel == 0xFFFFFF;
    EXPECT_TRUE(inked);
}

// An Aozora Bunko file in CP932: the ruby gives the reading typed, the text is shown
// without it.
TEST_F(TextPlay, ACp932FileWithRubyPlaysWithTheRubysReadings) {
    Read("\x93\x8C\x89\x5F\x81\x73\x82\xB5\x82\xCC\x82\xCC\x82\xDF\x81\x74\x82\xCC\x8B\xF3\x81\x42\n");
    Begin("shinonome.txt", 0);
    EXPECT_STREQ(stagePlay.work[0].prompt, "東雲の空。");
    EXPECT_EQ(Reading(0), "SINONOMENOSORA");
    TypeText("SHINONOMENOSORA");
    ASSERT_TRUE(FramesUntil([] { return stagePlay.playState == PLAY_CLEARED; }, 100));
    Confirm();
    EXPECT_EQ(FindTextRecord("shinonome.txt")->scores[INPUT_ROMAJI].playCount, 1);
}

// Leaving by the pause dialog keeps the kana typed (Kana.Dat) but stores no clear.
TEST_F(TextPlay, ALeftPlayStoresNoClear) {
    Read(ramenText);
    Begin("ramen.txt", 0);
    TypeLineInRomaji();
    Tap(KEY_SPACE);
    ASSERT_EQ(stagePlay.pauseOpen, 1);
    // The dialog's focus starts on いいえ: one move to はい, then Z.
    Tap(KEY_RIGHT);
    Tap(KEY_Z);
    ASSERT_TRUE(FramesUntil([] { return ownTextPlaying == 0; }));
    FinishSaveWrites();
    EXPECT_EQ(FindTextRecord("ramen.txt"), nullptr);
    EXPECT_TRUE(WorkFileExists("Save/Kana.Dat"));
}

// 苦手練習 takes the lines of the text read last that hold a kana the player misses: here ゔ,
// which the text is full of. Its lines play as they would in the text, and a practice stores
// no text's record.
TEST_F(TextPlay, ThePracticeDrawsOnTheTextsLinesThatHoldAMissedKana) {
    std::string text = "ヴヴヴ\tゔゔゔ\n猫\tねこ\nヴ2ヴ\tゔ2ゔ\n";
    Read(text);
    int32_t vu = KanaSlot(U'ゔ', 0);
    ASSERT_GE(vu, 0);
    std::memset(kanaRecord, 0, sizeof kanaRecord);
    kanaRecord[INPUT_ROMAJI][vu] = {20, 10, 0.5, 1.0};
    titleState = TITLE_DONE;
    EnterPractice(PRACTICE_FROM_TITLE);
    ASSERT_TRUE(FramesUntil([] { return practiceState == PRACTICE_MENU; }));
    ASSERT_EQ(practicePick.focus[0], vu);
    EXPECT_EQ(practicePick.ownLines, 2);        // ねこ holds no focus kana
    std::vector<int32_t> own;
    for (int32_t k = 0; k < practicePick.lineCount; k++)
        if (practicePick.stage[k] == PRACTICE_OWN_TEXT) own.push_back(practicePick.line[k]);
    EXPECT_EQ(own, (std::vector<int32_t>{0, 2}));

    Tap(KEY_Z);
    ASSERT_EQ(practicePlaying, 1);
    int32_t typedBefore = kanaRecord[INPUT_ROMAJI][vu].typed;
    int32_t ownShown = 0;
    while (stagePlay.lineIndex < stagePlay.lineCount) {
        const CourseEntry& line = stagePlay.work[stagePlay.lineIndex];
        if (IsPlayLinePrompt(line.prompt)) {
            ownShown++;
            EXPECT_EQ(romajiLine.usable, 1);
            EXPECT_EQ(Reading(stagePlay.lineIndex), ownShown == 1 ? "VUVUVU" : "VU2VU");
        }
        TypeLineInRomaji();
    }
    EXPECT_EQ(ownShown, 2);
    ASSERT_TRUE(FramesUntil([] { return practiceState == PRACTICE_RESULTS || stagePlay.playState == PLAY_CLEARED; }));
    Tap(KEY_SPACE);
    ASSERT_TRUE(FramesUntil([] { return practiceState == PRACTICE_RESULTS; }));
    EXPECT_GE(kanaRecord[INPUT_ROMAJI][vu].typed, typedBefore + 5);
    for (const TextRecord& record : textRecords) EXPECT_EQ(record.nameHash, 0u);
}

}  // namespace
