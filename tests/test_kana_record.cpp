// The per-kana record: what a line's progress counts for each kana, how a play folds into
// the record, Save/Kana.Dat's layout and its missing, short, long and damaged forms, and
// real plays that record through the romaji matcher and store at each way a play ends.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>
#include "data/course_kana.h"
#include "save_folder.h"
#include "scenes/unlock_flags.h"
#include "typing/kana_record.h"
#include "typing/records.h"
#include "typing/romaji.h"
#include "typing/romaji_table.h"
#include "typing/typing_prefs.h"
#include "typing_support.h"
#include "widgets/confirm.h"

namespace {

enum { RECORD_BYTES = 24, FILE_BYTES = 2 * 256 * RECORD_BYTES };

int32_t Slot(char32_t first, char32_t second = 0) { return KanaSlot(first, second); }

// One slot's fields as the file holds them.
struct SlotBytes {
    int32_t method, slot, typed, missed;
    double rate, seconds;
};

void PutInt32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    for (int b = 0; b < 4; b++) bytes[at + b] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
}

void PutDouble(std::vector<uint8_t>& bytes, size_t at, double value) {
    uint64_t word;
    std::memcpy(&word, &value, sizeof word);
    for (int b = 0; b < 8; b++) bytes[at + b] = static_cast<uint8_t>(word >> (8 * b));
}

std::vector<uint8_t> KanaBytes(const std::vector<SlotBytes>& slots) {
    std::vector<uint8_t> bytes(FILE_BYTES, 0);
    for (const SlotBytes& s : slots) {
        size_t at = (static_cast<size_t>(s.method) * 256 + s.slot) * RECORD_BYTES;
        PutInt32(bytes, at, s.typed);
        PutInt32(bytes, at + 4, s.missed);
        PutDouble(bytes, at + 8, s.rate);
        PutDouble(bytes, at + 16, s.seconds);
    }
    return bytes;
}

// ---- a line's progress -------------------------------------------------------------------

enum { T = KANA_KEY_TYPED, M = KANA_KEY_MISSED, R = KANA_KEY_REFUSED, NEXT = KANA_KEY_BEGINS_NEXT };
struct ProgressStep {
    int32_t complete;
    int32_t key;        // a KanaTallyKey
    double now;
};
struct Expected {
    char32_t first, second;
    int32_t typed, missed, timed;
    double seconds;
};
struct ProgressCase {
    const char* name;
    std::u32string kana;
    std::vector<ProgressStep> steps;
    std::vector<Expected> expected;
};

void PrintTo(const ProgressCase& c, std::ostream* out) { *out << c.name; }

class KanaProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(KanaProgress, CountsEachKanaWithItsMissAndTime) {
    const ProgressCase& c = GetParam();
    StartKanaPlay();
    StartKanaTally();
    for (const ProgressStep& s : c.steps)
        NoteKanaProgress(c.kana.data(), static_cast<int32_t>(c.kana.size()), s.complete, s.key, s.now);
    int32_t typedAll = 0;
    for (const KanaStat& stat : kanaPlayTally) typedAll += stat.typed;
    int32_t typedExpected = 0;
    for (const Expected& e : c.expected) {
        int32_t slot = Slot(e.first, e.second);
        ASSERT_GE(slot, 0);
        const KanaStat& stat = kanaPlayTally[slot];
        EXPECT_EQ(stat.typed, e.typed) << static_cast<uint32_t>(e.first);
        EXPECT_EQ(stat.missed, e.missed) << static_cast<uint32_t>(e.first);
        EXPECT_EQ(kanaPlayTimed[slot], e.timed) << static_cast<uint32_t>(e.first);
        EXPECT_NEAR(stat.seconds, e.seconds, 1e-9) << static_cast<uint32_t>(e.first);
        typedExpected += e.typed;
    }
    EXPECT_EQ(typedAll, typedExpected) << "a kana was counted that should not be";
}

// Keys as the matchers report them; the line was shown at 0.0 and read until the first key.
INSTANTIATE_TEST_SUITE_P(
    Lines, KanaProgress,
    ::testing::Values(
        ProgressCase{"ALinesFirstKanaIsCountedButNotTimed", U"あい",
                     {{1, T, 5.0}, {2, T, 5.3}},
                     {{U'あ', 0, 1, 0, 0, 0.0}, {U'い', 0, 1, 0, 1, 0.3}}},
        ProgressCase{"TimeRunsFromThePreviousKanasLastKey", U"かし",
                     {{0, T, 1.1}, {1, T, 1.2}, {1, M, 1.3}, {1, T, 1.4}, {1, T, 1.5}, {2, T, 2.0}},
                     {{U'か', 0, 1, 0, 0, 0.0}, {U'し', 0, 1, 1, 1, 0.8}}},
        ProgressCase{"AMissIsChargedOncePerKana", U"あし",
                     {{1, T, 1.0}, {1, M, 1.1}, {1, M, 1.2}, {1, M, 1.3}, {2, T, 1.5}},
                     {{U'あ', 0, 1, 0, 0, 0.0}, {U'し', 0, 1, 1, 1, 0.5}}},
        ProgressCase{"ACombinedKanaCountsAsItsPair", U"あしゃか",
                     {{1, T, 1.0}, {1, T, 1.1}, {1, M, 1.2}, {1, T, 1.3}, {3, T, 1.6}, {3, T, 1.8}, {4, T, 2.0}},
                     {{U'あ', 0, 1, 0, 0, 0.0}, {U'し', U'ゃ', 1, 1, 1, 0.6}, {U'か', 0, 1, 0, 1, 0.4}}},
        // かんが as KANGA: the G completes ん and begins が.
        ProgressCase{"NBeforeAConsonantEndsWithTheN", U"かんが",
                     {{0, T, 1.0}, {1, T, 1.2}, {1, T, 1.5}, {2, NEXT, 1.9}, {3, T, 2.1}},
                     {{U'か', 0, 1, 0, 0, 0.0}, {U'ん', 0, 1, 0, 1, 0.3}, {U'が', 0, 1, 0, 1, 0.6}}},
        // きって as KITTE: the first T completes っ, the second begins て.
        ProgressCase{"ADoubledConsonantEndsWithItsFirstLetter", U"きって",
                     {{0, T, 1.0}, {1, T, 1.1}, {2, T, 1.4}, {2, T, 1.6}, {3, T, 1.9}},
                     {{U'き', 0, 1, 0, 0, 0.0}, {U'っ', 0, 1, 0, 1, 0.3}, {U'て', 0, 1, 0, 1, 0.5}}},
        ProgressCase{"KanaCompletedByOneKeyShareItsTime", U"あっか",
                     {{1, T, 1.0}, {3, T, 1.8}},
                     {{U'あ', 0, 1, 0, 0, 0.0}, {U'っ', 0, 1, 0, 1, 0.4}, {U'か', 0, 1, 0, 1, 0.4}}},
        ProgressCase{"ARefusedKeyThatIsNoMissChangesNothing", U"あか",
                     {{1, T, 1.0}, {1, R, 1.2}, {1, T, 1.3}, {2, T, 1.5}},
                     {{U'あ', 0, 1, 0, 0, 0.0}, {U'か', 0, 1, 0, 1, 0.5}}},
        ProgressCase{"AnUnfinishedKanaIsNotCounted", U"かし",
                     {{1, T, 1.5}, {1, M, 1.7}},
                     {{U'か', 0, 1, 0, 0, 0.0}}},
        ProgressCase{"ARefusedKeyOnACompleteLineChargesNobody", U"か",
                     {{1, T, 1.5}, {1, M, 1.7}},
                     {{U'か', 0, 1, 0, 0, 0.0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KanaLine, ALineStartedOverLeavesItsFirstKanaUntimedAgain) {
    const std::u32string kana = U"かさ";
    StartKanaPlay();
    StartKanaTally();
    NoteKanaProgress(kana.data(), 2, 1, KANA_KEY_TYPED, 0.5);
    StartKanaTally();           // the gauge ran out: the line begins again
    NoteKanaProgress(kana.data(), 2, 0, KANA_KEY_TYPED, 3.1);
    NoteKanaProgress(kana.data(), 2, 1, KANA_KEY_TYPED, 3.25);
    NoteKanaProgress(kana.data(), 2, 2, KANA_KEY_TYPED, 3.5);
    EXPECT_EQ(kanaPlayTally[Slot(U'か')].typed, 2);
    EXPECT_EQ(kanaPlayTimed[Slot(U'か')], 0);
    EXPECT_EQ(kanaPlayTally[Slot(U'さ')].typed, 1);
    EXPECT_NEAR(kanaPlayTally[Slot(U'さ')].seconds, 0.25, 1e-9);
}

// ---- folding a play into the record, and the file -----------------------------------------

class KanaFile : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        std::memset(&typingPrefs, 0, sizeof typingPrefs);
        std::memset(kanaRecord, 0, sizeof kanaRecord);
    }
    // One play in which the kana was typed `typed` times, `missed` of them with a miss.
    static void PlayKana(char32_t kana, int32_t typed, int32_t missed, double secondsEach) {
        StartKanaPlay();
        KanaStat& tally = kanaPlayTally[Slot(kana)];
        tally.typed = typed;
        tally.missed = missed;
        tally.seconds = secondsEach * typed;
        kanaPlayTimed[Slot(kana)] = typed;
        StoreKanaPlay();
    }
    static void Load(const std::vector<uint8_t>& bytes) {
        WriteFile("Save/Kana.Dat", bytes);
        std::memset(kanaRecord, 0x5a, sizeof kanaRecord);
        LoadKanaRecord();
    }
};

TEST_F(KanaFile, TheFirstKanaAverageEvenlyThenRecentOnesWeighMore) {
    PlayKana(U'し', 4, 2, 0.5);
    const KanaStat& shi = kanaRecord[INPUT_ROMAJI][Slot(U'し')];
    EXPECT_EQ(shi.typed, 4);
    EXPECT_EQ(shi.missed, 2);
    EXPECT_NEAR(shi.missRate, 0.5, 1e-9);
    EXPECT_NEAR(shi.seconds, 0.5, 1e-9);

    for (int32_t play = 0; play < 10; play++) PlayKana(U'し', 10, 0, 0.3);
    EXPECT_LT(shi.missRate, 0.01);
    EXPECT_NEAR(shi.seconds, 0.3, 0.01);
    // Twenty misses after a hundred clean ones: the record shows the player slipping now,
    // far above the share of misses over all time.
    for (int32_t play = 0; play < 5; play++) PlayKana(U'し', 4, 4, 0.9);
    double overall = static_cast<double>(shi.missed) / shi.typed;
    EXPECT_NEAR(overall, 22.0 / 124.0, 1e-9);
    EXPECT_GT(shi.missRate, 0.5);
    EXPECT_GT(shi.seconds, 0.6);
    EXPECT_TRUE(KanaJudged(INPUT_ROMAJI, Slot(U'し')));
    EXPECT_FALSE(KanaJudged(INPUT_ROMAJI, Slot(U'か')));
}

// Kana that begin lines are typed far more often than timed: only the timed ones move the
// time, and the first timing of a kana stands as it is.
TEST_F(KanaFile, UntimedKanaCountWithoutMovingTheTime) {
    const int32_t ko = Slot(U'こ');
    for (int32_t play = 0; play < 3; play++) {
        StartKanaPlay();
        kanaPlayTally[ko] = {10, 0, 0.0, 0.0};
        StoreKanaPlay();
    }
    EXPECT_EQ(kanaRecord[INPUT_ROMAJI][ko].typed, 30);
    EXPECT_EQ(kanaRecord[INPUT_ROMAJI][ko].seconds, 0.0);
    StartKanaPlay();
    kanaPlayTally[ko] = {4, 0, 0.0, 0.6};
    kanaPlayTimed[ko] = 2;
    StoreKanaPlay();
    EXPECT_EQ(kanaRecord[INPUT_ROMAJI][ko].typed, 34);
    EXPECT_NEAR(kanaRecord[INPUT_ROMAJI][ko].seconds, 0.3, 1e-9);
    StartKanaPlay();
    kanaPlayTally[ko] = {5, 0, 0.0, 0.0};
    StoreKanaPlay();
    EXPECT_NEAR(kanaRecord[INPUT_ROMAJI][ko].seconds, 0.3, 1e-9);
}

TEST_F(KanaFile, APlayIsStoredOnceUnderTheMethodItBeganWithAndItsTallyStays) {
    typingPrefs.romajiMode = KANA_INPUT;
    StartKanaPlay();
    typingPrefs.romajiMode = ROMAJI_FREE;
    kanaPlayTally[Slot(U'か')] = {3, 1, 0.0, 1.5};
    kanaPlayTimed[Slot(U'か')] = 3;
    StoreKanaPlay();
    StoreKanaPlay();
    EXPECT_EQ(kanaRecord[INPUT_KANA][Slot(U'か')].typed, 3);
    EXPECT_EQ(kanaRecord[INPUT_ROMAJI][Slot(U'か')].typed, 0);
    EXPECT_EQ(kanaPlayTally[Slot(U'か')].typed, 3);
    EXPECT_EQ(ReadFile("Save/Kana.Dat").size(), static_cast<size_t>(FILE_BYTES));
}

TEST_F(KanaFile, APlayWithNothingTypedWritesNothing) {
    StartKanaPlay();
    StoreKanaPlay();
    EXPECT_FALSE(Exists("Save/Kana.Dat"));
}

TEST_F(KanaFile, NeverCreatesTheSaveFolder) {
    ASSERT_EQ(rmdir("Save"), 0);
    PlayKana(U'か', 2, 0, 0.2);
    EXPECT_FALSE(Exists("Save"));
    EXPECT_EQ(kanaRecord[INPUT_ROMAJI][Slot(U'か')].typed, 2);
}

TEST_F(KanaFile, LayoutIsEachMethodsSlotsIn24ByteRecords) {
    kanaRecord[INPUT_ROMAJI][Slot(U'し')] = {12, 5, 0.375, 0.625};
    kanaRecord[INPUT_KANA][Slot(U'か')] = {40, 2, 0.0625, 0.25};
    SaveKanaRecord();
    EXPECT_EQ(ReadFile("Save/Kana.Dat"),
              KanaBytes({{0, Slot(U'し'), 12, 5, 0.375, 0.625}, {1, Slot(U'か'), 40, 2, 0.0625, 0.25}}));
    std::memset(kanaRecord, 0, sizeof kanaRecord);
    LoadKanaRecord();
    EXPECT_EQ(kanaRecord[INPUT_ROMAJI][Slot(U'し')].missed, 5);
    EXPECT_EQ(kanaRecord[INPUT_KANA][Slot(U'か')].seconds, 0.25);
}

TEST_F(KanaFile, AMissingFileGivesEmptyRecords) {
    kanaRecord[INPUT_ROMAJI][Slot(U'し')] = {12, 5, 0.375, 0.625};
    LoadKanaRecord();
    EXPECT_EQ(kanaRecord[INPUT_ROMAJI][Slot(U'し')].typed, 0);
    EXPECT_EQ(kanaRecord[INPUT_ROMAJI][Slot(U'し')].missRate, 0.0);
}

// A file cut short keeps the fields it holds whole; one too long is read up to its size.
TEST_F(KanaFile, ShortAndLongFilesKeepWhatTheyHoldWhole) {
    const int32_t shi = Slot(U'し');
    std::vector<uint8_t> whole = KanaBytes({{0, shi, 12, 5, 0.375, 0.625}, {1, Slot(U'か'), 40, 2, 0.0625, 0.25}});
    struct Cut {
        size_t size;
        int32_t typed, missed;
        double rate, seconds;
    } cuts[] = {
        {shi * 24u + 3, 0, 0, 0.0, 0.0},
        {shi * 24u + 8, 12, 5, 0.0, 0.0},
        {shi * 24u + 20, 12, 5, 0.375, 0.0},
        {shi * 24u + 24, 12, 5, 0.375, 0.625},
    };
    for (const Cut& cut : cuts) {
        Load(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut.size)));
        const KanaStat& s = kanaRecord[INPUT_ROMAJI][shi];
        EXPECT_EQ(s.typed, cut.typed) << cut.size;
        EXPECT_EQ(s.missed, cut.missed) << cut.size;
        EXPECT_EQ(s.missRate, cut.rate) << cut.size;
        EXPECT_EQ(s.seconds, cut.seconds) << cut.size;
        EXPECT_EQ(kanaRecord[INPUT_KANA][Slot(U'か')].typed, 0) << cut.size;
    }
    std::vector<uint8_t> longer = whole;
    longer.resize(FILE_BYTES + 100, 0xff);
    Load(longer);
    EXPECT_EQ(kanaRecord[INPUT_ROMAJI][shi].typed, 12);
    EXPECT_EQ(kanaRecord[INPUT_KANA][Slot(U'か')].seconds, 0.25);
}

// A field no play could have written reads as empty, and only what depends on it with it.
TEST_F(KanaFile, DamagedFieldsReadAsEmptyOneByOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Damage {
        const char* name;
        SlotBytes stored;
        KanaStat read;
    } damages[] = {
        {"negative count", {0, 0, -3, 0, 0.5, 0.5}, {0, 0, 0.0, 0.0}},
        {"more missed than typed", {0, 0, 10, 11, 0.5, 0.5}, {10, 0, 0.5, 0.5}},
        {"negative missed", {0, 0, 10, -1, 0.5, 0.5}, {10, 0, 0.5, 0.5}},
        {"rate not a number", {0, 0, 10, 2, nan, 0.5}, {10, 2, 0.0, 0.5}},
        {"rate above one", {0, 0, 10, 2, 1.5, 0.5}, {10, 2, 0.0, 0.5}},
        {"negative time", {0, 0, 10, 2, 0.2, -0.5}, {10, 2, 0.2, 0.0}},
        {"endless time", {0, 0, 10, 2, 0.2, inf}, {10, 2, 0.2, 0.0}},
        {"averages without a count", {0, 0, 0, 0, 0.2, 0.5}, {0, 0, 0.0, 0.0}},
        {"a slot the table does not have", {1, 255, 10, 2, 0.2, 0.5}, {0, 0, 0.0, 0.0}},
    };
    ASSERT_LT(spellingRowCount, 256);
    for (Damage& d : damages) {
        if (d.stored.slot == 0) d.stored.slot = Slot(U'す');
        Load(KanaBytes({d.stored}));
        const KanaStat& s = kanaRecord[d.stored.method][d.stored.slot];
        EXPECT_EQ(s.typed, d.read.typed) << d.name;
        EXPECT_EQ(s.missed, d.read.missed) << d.name;
        EXPECT_EQ(s.missRate, d.read.missRate) << d.name;
        EXPECT_EQ(s.seconds, d.read.seconds) << d.name;
    }
}

// ---- real plays --------------------------------------------------------------------------

// The first line of the first stage with a miss on its first kana, then the play ends one
// of the three ways; the record is written only then.
class KanaPlayEnds : public OwnCoursePlay {
protected:
    static void TypeNext() {
        char one[2] = {stagePlay.target[stagePlay.typedCount], '\0'};
        QueueTyped(one);
        Step();
    }
    // The first kana of the stage's first line, and the line typed with one miss on it.
    char32_t TypeFirstLineMissingItsFirstKana() {
        StartOwnPlay(courseTable[0], 0, 0);
        const char* cp932 = courseKana[0][0];
        EXPECT_NE(cp932, nullptr);
        char32_t first = romajiLine.kana[0];
        char wrong[2] = {stagePlay.target[0] == 'Q' ? 'X' : 'Q', '\0'};
        QueueTyped(wrong);
        Step();
        while (stagePlay.lineIndex == 0 && stagePlay.typedCount < stagePlay.lineLength) TypeNext();
        Step();
        EXPECT_EQ(stagePlay.lineIndex, 1);
        return first;
    }
    void ExpectStored(char32_t first) {
        FinishSaveWrites();
        ASSERT_TRUE(WorkFileExists("Save/Kana.Dat"));
        EXPECT_EQ(ReadWorkFile("Save/Kana.Dat").size(), static_cast<size_t>(FILE_BYTES));
        const KanaStat& stat = kanaRecord[INPUT_ROMAJI][Slot(first)];
        EXPECT_GE(stat.typed, 1);
        EXPECT_EQ(stat.missed, 1);
        int32_t kanaTyped = 0;
        for (const KanaStat& s : kanaPlayTally) kanaTyped += s.typed;
        EXPECT_GT(kanaTyped, 5);
    }
};

TEST_F(KanaPlayEnds, AClearStoresTheRecordAsTheLastLineIsDone) {
    char32_t first = TypeFirstLineMissingItsFirstKana();
    FinishSaveWrites();
    EXPECT_FALSE(WorkFileExists("Save/Kana.Dat"));
    for (int32_t i = 0; i < 20000 && stagePlay.playState == PLAY_TYPING; i++) {
        if (stagePlay.typedCount < stagePlay.lineLength) TypeNext();
        else Step();
    }
    ASSERT_EQ(stagePlay.playState, PLAY_CLEARED);
    ExpectStored(first);
}

TEST_F(KanaPlayEnds, AFailureStoresTheLinesTyped) {
    char32_t first = TypeFirstLineMissingItsFirstKana();
    for (int32_t i = 0; i < 100000 && stagePlay.failed == 0; i++) Step();
    ASSERT_EQ(stagePlay.failed, 1);
    ExpectStored(first);
}

TEST_F(KanaPlayEnds, LeavingByThePauseDialogStoresTheLinesTyped) {
    char32_t first = TypeFirstLineMissingItsFirstKana();
    Tap(KEY_SPACE);
    ASSERT_EQ(confirmOpen, 1);
    Tap(KEY_RIGHT);
    Tap(KEY_Z);                 // "はい"
    ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_STAGES; }));
    ExpectStored(first);
}

TEST_F(KanaPlayEnds, ANewGameKeepsTheRecord) {
    kanaRecord[INPUT_ROMAJI][Slot(U'し')] = {20, 9, 0.45, 0.8};
    SaveKanaRecord();
    FinishSaveWrites();
    std::vector<uint8_t> before = ReadWorkFile("Save/Kana.Dat");
    titleState = TITLE_START;
    Frame();
    Tap(KEY_UP);                // "ＮＥＷ ＧＡＭＥ"
    Tap(KEY_Z);
    ASSERT_TRUE(FramesUntil([] { return titleState == TITLE_DONE && selectState == SELECT_STAGES; }));
    EXPECT_EQ(kanaRecord[INPUT_ROMAJI][Slot(U'し')].typed, 20);
    FinishSaveWrites();
    EXPECT_EQ(ReadWorkFile("Save/Kana.Dat"), before);
}

}  // namespace
