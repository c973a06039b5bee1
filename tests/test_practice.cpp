// The weak-kana practice: which kana and lines it picks from the per-kana record, its way in
// from the title and the stage select, a play that stores no clear, its results, and its
// file Save/Practice.Dat.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>
#include "data/course_kana.h"
#include "services/picture_pool.h"
#include "scenes/unlock_flags.h"
#include "typing/kana_map.h"
#include "typing/kana_record.h"
#include "typing/practice.h"
#include "typing/practice_history.h"
#include "typing/play_counts.h"
#include "typing/practice_pick.h"
#include "typing/records.h"
#include "typing/romaji.h"
#include "platform/cp932.h"
#include "typing/kana_table.h"
#include "typing/romaji_table.h"
#include "typing/scores.h"
#include "typing_support.h"
#include "widgets/confirm.h"
#include "widgets/focus.h"

namespace {

int32_t Slot(char32_t first, char32_t second = 0) { return KanaSlot(first, second); }

// Keys a kana takes for a player with no spelling habits yet: the printed spelling's letters,
// or in kana input its strokes.
int32_t Keys(int32_t method, int32_t slot) {
    int32_t keys = 0;
    if (method == INPUT_KANA) {
        char32_t strokes[2];
        for (char32_t k : spellingRows[slot].kana)
            if (k != 0) keys += SplitKana(k, strokes);
    } else {
        keys = static_cast<int32_t>(std::strlen(spellingRows[slot].spellings[0]));
    }
    return keys > 0 ? keys : 1;
}

// Every kana typed often, rarely missed and at one pace of keys, but for the weak ones.
void SeedRecord(int32_t method, std::initializer_list<int32_t> weak) {
    std::memset(kanaRecord, 0, sizeof kanaRecord);
    for (int32_t slot = 0; slot < spellingRowCount && slot < KANA_SLOTS; slot++)
        kanaRecord[method][slot] = {40, 2, 0.05, 0.15 * Keys(method, slot)};
    for (int32_t slot : weak) kanaRecord[method][slot] = {40, 18, 0.45, 0.28 * Keys(method, slot)};
}

void ClearHistory() {
    std::memset(&stageRecords, 0, sizeof stageRecords);
    std::memset(stageScores, 0, sizeof stageScores);
    std::memset(kanaScores, 0, sizeof kanaScores);
    std::memset(kanaRecord, 0, sizeof kanaRecord);
    std::memset(&typingPrefs, 0, sizeof typingPrefs);   // no spelling habits yet
}

struct Density {
    int32_t hits = 0, letters = 0;
    double PerLetter() const { return letters > 0 ? static_cast<double>(hits) / letters : 0.0; }
};

void Count(Density& d, int32_t stage, int32_t line, int32_t slot) {
    int32_t slots[LINE_SLOTS];
    int32_t n = LineKanaSlots(courseKana[stage][line], slots, LINE_SLOTS);
    for (int32_t k = 0; k < n; k++) d.hits += slots[k] == slot;
    d.letters += ReadingLetters(courseTable[stage][line].reading);
}

// The picture practice line k has in its own stage: the last one a line up to it switched to.
int32_t PictureInStage(int32_t k) {
    int32_t s = practicePick.stage[k], number = stagePictureBase[s];
    for (int32_t i = 1; i <= practicePick.line[k]; i++)
        if (courseTable[s][i].picture > 0) number = stagePictureBase[s] + courseTable[s][i].picture;
    return number;
}

// Each line of the practice's play stands on the picture it has in its stage, the first too.
void ExpectPicturesOfTheirStages() {
    int32_t shown = PictureInStage(0);
    EXPECT_TRUE(HoldsPicture(scenePicture, shown));
    for (int32_t k = 1; k < stagePlay.lineCount; k++) {
        if (stagePlay.work[k].picture > 0) shown = stagePictureBase[stageIndex] + stagePlay.work[k].picture;
        EXPECT_EQ(shown, PictureInStage(k)) << k;
    }
}

std::vector<int32_t> Focus() {
    return std::vector<int32_t>(practicePick.focus, practicePick.focus + practicePick.focusCount);
}

TEST(PracticePick, TheWeakestKanaComeAtLeastTwiceAsDenseAsInTheStagesPlayed) {
    ClearHistory();
    for (int32_t s : {0, 1, 2}) stageRecords.marks[s][1] = 1;
    const int32_t shi = Slot(U'し'), tsu = Slot(U'つ');
    SeedRecord(INPUT_ROMAJI, {shi, tsu});
    PickPractice(INPUT_ROMAJI);

    EXPECT_EQ(practicePick.fromHistory, 1);
    ASSERT_EQ(practicePick.focusCount, PRACTICE_FOCUS);
    EXPECT_EQ(std::set<int32_t>(practicePick.focus, practicePick.focus + 2), (std::set<int32_t>{shi, tsu}));
    EXPECT_GE(practicePick.lineCount, PRACTICE_LINES_MIN);
    EXPECT_LE(practicePick.lineCount, PRACTICE_LINES_MAX);

    for (int32_t slot : {shi, tsu}) {
        SCOPED_TRACE(slot);
        Density picked, stages;
        for (int32_t k = 0; k < practicePick.lineCount; k++) {
            EXPECT_LE(practicePick.stage[k], 2);
            Count(picked, practicePick.stage[k], practicePick.line[k], slot);
        }
        for (int32_t s : {0, 1, 2})
            for (int32_t i = 0; i < CourseLines(s); i++) Count(stages, s, i, slot);
        ASSERT_GT(stages.hits, 0);
        EXPECT_GE(picked.PerLetter(), 2.0 * stages.PerLetter())
            << picked.hits << " in " << picked.letters << " letters against " << stages.hits << " in "
            << stages.letters;
    }
    // In course order, no line twice.
    for (int32_t k = 1; k < practicePick.lineCount; k++) {
        int32_t before = practicePick.stage[k - 1] * COURSE_ENTRIES + practicePick.line[k - 1];
        EXPECT_LT(before, practicePick.stage[k] * COURSE_ENTRIES + practicePick.line[k]);
    }
}

// Weakness is the miss rate and the slowness for the keys a kana takes, together; slowness
// only of kana typed often enough, and misses of those too when they are few.
TEST(PracticePick, FocusRanksMissesAndSlownessOfJudgedKanaOnly) {
    ClearHistory();
    const int32_t ka = Slot(U'か'), ta = Slot(U'た'), ri = Slot(U'り'), shi = Slot(U'し'), tsu = Slot(U'つ');
    SeedRecord(INPUT_ROMAJI, {});
    kanaRecord[INPUT_ROMAJI][ka] = {40, 16, 0.40, 0.30};    // missed, at the usual pace
    kanaRecord[INPUT_ROMAJI][ta] = {40, 8, 0.20, 0.90};     // missed less, but three times slower
    kanaRecord[INPUT_ROMAJI][ri] = {40, 12, 0.30, 0.30};
    kanaRecord[INPUT_ROMAJI][shi] = {9, 2, 0.22, 2.0};      // too few samples to say
    kanaRecord[INPUT_ROMAJI][tsu] = {8, 3, 0.375, 2.0};     // too few for its time, not its misses
    // The other method's record is not this player's now.
    kanaRecord[INPUT_KANA][Slot(U'と')] = {40, 40, 1.0, 2.0};
    PickPractice(INPUT_ROMAJI);
    ASSERT_GE(practicePick.focusCount, 4);
    EXPECT_EQ(practicePick.focus[0], ta);
    EXPECT_EQ(practicePick.focus[1], ka);
    EXPECT_EQ(practicePick.focus[2], tsu);
    EXPECT_EQ(practicePick.focus[3], ri);
    for (int32_t slot : Focus()) {
        EXPECT_NE(slot, shi);
        EXPECT_NE(slot, Slot(U'と'));
    }
    EXPECT_LT(KanaWeakness(INPUT_ROMAJI, shi), 0.0);
    EXPECT_NEAR(KanaWeakness(INPUT_ROMAJI, tsu), 0.375, 1e-9);
    EXPECT_GT(KanaWeakness(INPUT_ROMAJI, ta), KanaWeakness(INPUT_ROMAJI, ka));
}

// An even typist who missed only two kana: the practice works on those two alone, since
// every other kana is neither missed nor slower for its keys than the rest (SHI's three
// letters take longer than A's one, and that is no weakness). Line-begin kana, which once
// carried the time the line was read, have no time beyond that.
TEST(PracticePick, OnlyKanaWithMissesOrRealSlownessAreFocus) {
    ClearHistory();
    stageRecords.marks[0][0] = 1;
    const int32_t shi = Slot(U'し'), tsu = Slot(U'つ');
    for (int32_t slot = 0; slot < spellingRowCount && slot < KANA_SLOTS; slot++)
        kanaRecord[INPUT_ROMAJI][slot] = {20, 0, 0.0, 0.11 * Keys(INPUT_ROMAJI, slot) + (slot % 3) * 0.01};
    kanaRecord[INPUT_ROMAJI][shi] = {11, 11, 1.0, 0.5};
    kanaRecord[INPUT_ROMAJI][tsu] = {8, 8, 1.0, 0.5};
    PickPractice(INPUT_ROMAJI);
    EXPECT_EQ(practicePick.fromHistory, 1);
    EXPECT_EQ(std::set<int32_t>(practicePick.focus, practicePick.focus + practicePick.focusCount),
              (std::set<int32_t>{shi, tsu}));
    EXPECT_GE(practicePick.lineCount, PRACTICE_LINES_MIN);

    // A kana never missed but three times slower, as key times stretched by a busy desktop
    // make one: while the record shows misses it waits, and once nothing is missed it leads.
    const int32_t ka = Slot(U'か');
    kanaRecord[INPUT_ROMAJI][ka] = {20, 0, 0.0, 0.33 * Keys(INPUT_ROMAJI, ka)};
    PickPractice(INPUT_ROMAJI);
    EXPECT_EQ(std::set<int32_t>(practicePick.focus, practicePick.focus + practicePick.focusCount),
              (std::set<int32_t>{shi, tsu}));
    kanaRecord[INPUT_ROMAJI][shi] = {20, 0, 0.0, 0.11 * Keys(INPUT_ROMAJI, shi)};
    kanaRecord[INPUT_ROMAJI][tsu] = {20, 0, 0.0, 0.11 * Keys(INPUT_ROMAJI, tsu)};
    PickPractice(INPUT_ROMAJI);
    ASSERT_GE(practicePick.focusCount, 1);
    EXPECT_EQ(practicePick.focus[0], ka);
    kanaRecord[INPUT_ROMAJI][ka] = {20, 0, 0.0, 0.11 * Keys(INPUT_ROMAJI, ka)};

    // Nothing missed and nothing slow: the judged kana still give a practice of their own.
    kanaRecord[INPUT_ROMAJI][shi] = {20, 0, 0.0, 0.11 * Keys(INPUT_ROMAJI, shi)};
    kanaRecord[INPUT_ROMAJI][tsu] = {20, 0, 0.0, 0.11 * Keys(INPUT_ROMAJI, tsu)};
    PickPractice(INPUT_ROMAJI);
    EXPECT_EQ(practicePick.fromHistory, 1);
    EXPECT_EQ(practicePick.focusCount, PRACTICE_FOCUS);
}

// Romaji beginners trip on spellings, kana typists on keys: each input method has its own.
TEST(PracticePick, WithNothingJudgedItSamplesTheKanaBeginnersMissFromStageZero) {
    struct Case {
        int32_t method;
        std::set<int32_t> beginners;
    } cases[] = {
        {INPUT_ROMAJI,
         {Slot(U'っ'), Slot(U'ん'), Slot(U'づ'), Slot(U'を'), Slot(U'し', U'ゃ'), Slot(U'ぢ'), Slot(U'し', U'ょ'),
          Slot(U'ふ'), Slot(U'ち'), Slot(U'つ')}},
        {INPUT_KANA,
         {Slot(U'っ'), Slot(U'ぱ'), Slot(U'を'), Slot(U'ろ'), Slot(U'し', U'ょ'), Slot(U'む'), Slot(U'ぷ'),
          Slot(U'へ'), Slot(U'ぬ'), Slot(U'け')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        ClearHistory();
        PickPractice(c.method);
        EXPECT_EQ(practicePick.fromHistory, 0);
        ASSERT_EQ(practicePick.focusCount, PRACTICE_FOCUS);
        ASSERT_GE(practicePick.lineCount, PRACTICE_LINES_MIN);
        for (int32_t slot : Focus()) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(c.beginners.count(slot), 1u);
            // Balanced: every one of the five is typed in the practice.
            Density picked;
            for (int32_t k = 0; k < practicePick.lineCount; k++)
                Count(picked, practicePick.stage[k], practicePick.line[k], slot);
            EXPECT_GT(picked.hits, 0);
        }
        for (int32_t k = 0; k < practicePick.lineCount; k++) EXPECT_EQ(practicePick.stage[k], 0);
    }
}

TEST(PracticePick, AStageCountsAsPlayedWithAClearOrAScore) {
    struct Case {
        const char* name;
        void (*set)();
    } cases[] = {
        {"mark", [] { stageRecords.marks[3][2] = 1; }},
        {"time", [] { stageRecords.times[3] = 41.5; }},
        {"romaji score", [] { RecordScore(3, 0, 4.0, 90.0); }},
        {"kana score", [] { kanaScores[3][1].playCount = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearHistory();
        EXPECT_EQ(StagePlayed(3), 0);
        c.set();
        EXPECT_EQ(StagePlayed(3), 1);
        PickPractice(INPUT_ROMAJI);
        EXPECT_EQ(practicePick.stagePlayed[3], 1);
        EXPECT_EQ(practicePick.stagePlayed[0], 0);     // stage 0 only stands in for none played
        for (int32_t k = 0; k < practicePick.lineCount; k++) EXPECT_EQ(practicePick.stage[k], 3);
    }
}

// A pair the table types at once takes its own slot; a kana of another script is passed over.
TEST(PracticePick, LineSlotsTakePairsWhole) {
    int32_t slots[8];
    // しゃしん: し and ゃ are one slot.
    const char pairAndKana[] = "\x82\xb5\x82\xe1\x82\xb5\x82\xf1";
    ASSERT_EQ(LineKanaSlots(pairAndKana, slots, 8), 3);
    EXPECT_EQ(slots[0], Slot(U'し', U'ゃ'));
    EXPECT_EQ(slots[1], Slot(U'し'));
    EXPECT_EQ(slots[2], Slot(U'ん'));
    const char katakana[] = "\x83\x56\x83\x83";     // シャ folds to しゃ
    ASSERT_EQ(LineKanaSlots(katakana, slots, 8), 1);
    EXPECT_EQ(slots[0], Slot(U'し', U'ゃ'));
    EXPECT_EQ(LineKanaSlots(nullptr, slots, 8), 0);
    EXPECT_EQ(LineKanaSlots(pairAndKana, slots, 2), 2);
}

// Through whole frames: the title's entry, the stage select's key, the play and the results.
class PracticeScreens : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<double> saved(100, 0.0);
        saved[0] = 1.0;     // stage 0 cleared at difficulty 0
        saved[50] = 80.25;
        savedRecords = DoubleFile(saved);
        HarnessOptions options;
        options.files = {{"Save/Save.Dat", savedRecords}};
        StartGame(options);
        std::memset(kanaRecord, 0, sizeof kanaRecord);
        ASSERT_EQ(titleState, TITLE_MENU);
    }
    void TearDown() override { StopGame(); }

    std::vector<uint8_t> savedRecords;

    // From wherever the title's marker stands down to the practice, and in.
    void OpenFromTitle() {
        for (int32_t i = menuFocus.focusRow; i != 4; i = (i + 1) % 6) Tap(KEY_DOWN);
        ASSERT_EQ(menuFocus.focusRow, 4);
        ASSERT_EQ(selectedId, 5);
        Tap(KEY_Z);
        Frame();
        ASSERT_EQ(titleState, TITLE_DONE);
        ASSERT_EQ(practiceState, PRACTICE_MENU);
    }

    void TypeEveryLine() {
        while (stagePlay.lineIndex < stagePlay.lineCount) {
            int32_t line = stagePlay.lineIndex;
            std::string letters = LettersOf(stagePlay.work[line].reading);
            TypeText(letters.c_str());
            Frames(static_cast<int32_t>(letters.size()) + 1);
            ASSERT_EQ(stagePlay.lineIndex, line + 1) << letters;
        }
    }
};

TEST_F(PracticeScreens, TheTitleEntryLeadsToThePracticeAndBackToItself) {
    OpenFromTitle();
    EXPECT_EQ(selectState, SELECT_DONE);
    EXPECT_EQ(selectedId, 0);   // the difficulty menu, on its first difficulty
    EXPECT_EQ(practicePick.stagePlayed[0], 1);      // the saved clear was read
    Tap(KEY_X);
    Frame();
    EXPECT_EQ(practiceState, PRACTICE_DONE);
    EXPECT_EQ(titleState, TITLE_MENU);
    EXPECT_EQ(menuFocus.focusRow, 4);
    EXPECT_EQ(selectedId, 5);
}

TEST_F(PracticeScreens, APracticeStoresNoClearAndSetsEachKanaBesideItsRateBefore) {
    const int32_t shi = Slot(U'し');
    SeedRecord(INPUT_ROMAJI, {shi});
    OpenFromTitle();
    ASSERT_EQ(practicePick.focus[0], shi);
    Tap(KEY_X);
    Frame();
    stageIndex = 6;     // the practice hands back what it borrowed
    difficulty = 2;
    OpenFromTitle();
    Tap(KEY_DOWN);
    Tap(KEY_Z);         // normal
    ASSERT_EQ(practiceState, PRACTICE_DONE);
    ASSERT_EQ(practicePlaying, 1);
    ASSERT_EQ(practiceState, PRACTICE_DONE);
    EXPECT_EQ(difficulty, 1);
    ASSERT_EQ(stagePlay.lineCount, practicePick.lineCount);
    bool holdsShi = false;
    for (int32_t k = 0; k < stagePlay.lineCount; k++) {
        const CourseEntry& line = courseTable[practicePick.stage[k]][practicePick.line[k]];
        EXPECT_EQ(stagePlay.work[k].reading, line.reading);
        EXPECT_EQ(stagePlay.work[k].prompt, line.prompt);
        Density d;
        Count(d, practicePick.stage[k], practicePick.line[k], shi);
        holdsShi |= d.hits > 0;
    }
    EXPECT_TRUE(holdsShi);
    EXPECT_EQ(stagePlay.work[stagePlay.lineCount].picture, -1);

    ExpectPicturesOfTheirStages();

    TypeEveryLine();
    ASSERT_EQ(stagePlay.playState, PLAY_CLEARED);
    // The play's tally as the results will read it: し typed with misses, and a focus kana
    // the lines did not give this time.
    kanaPlayTally[shi] = {8, 2, 0.0, 3.0};
    kanaPlayTally[practicePick.focus[1]] = {};
    kanaRecord[INPUT_ROMAJI][shi].missRate = 0.30;  // folded in at the end: the results keep "before"
    Tap(KEY_SPACE);
    Frame();
    ASSERT_EQ(practiceState, PRACTICE_RESULTS);
    EXPECT_EQ(practicePlaying, 0);

    EXPECT_EQ(stageRecords.marks[0][1], 0);
    EXPECT_EQ(stageRecords.marks[0][0], 1);
    EXPECT_EQ(stageRecords.times[0], 80.25);
    for (int32_t s = 0; s < 9; s++) EXPECT_EQ(UnlockFlags[s], 0) << s;
    for (int32_t s = 0; s < 8; s++)
        for (int32_t d = 0; d < 4; d++) EXPECT_EQ(ScoreFor(s, d, INPUT_ROMAJI).playCount, 0);
    EXPECT_EQ(ReadWorkFile("Save/Save.Dat"), savedRecords);
    EXPECT_FALSE(WorkFileExists("Save/CG.dat"));
    EXPECT_FALSE(WorkFileExists("Save/Scores.Dat"));

    ASSERT_EQ(practiceHistory.count, 1);
    const PracticeSession& s = practiceHistory.sessions[0];
    EXPECT_EQ(s.cleared, 1);
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.lines, practicePick.lineCount);
    EXPECT_EQ(s.focus[0], shi);
    EXPECT_EQ(s.typed[0], 8);
    EXPECT_EQ(s.missed[0], 2);
    std::vector<uint8_t> file = ReadWorkFile("Save/Practice.Dat");
    ASSERT_EQ(file.size(), 1288u);
    EXPECT_EQ(file[4], 1);      // one session held

    // The rate when the practice began beside this practice's; kana the lines never gave say so.
    char row[96];
    PracticeResultRow(0, row, sizeof row);
    EXPECT_STREQ(row, "45％ → 25％（8回中2回ミス）");
    PracticeResultRow(1, row, sizeof row);
    EXPECT_STREQ(row, "5％ → 今回は出ず");

    Tap(KEY_X);
    Frame();
    EXPECT_EQ(titleState, TITLE_MENU);
    EXPECT_EQ(stageIndex, 6);
    EXPECT_EQ(difficulty, 2);
}

// A practice's play returns to the practice itself, never by way of the stage select: C on
// its clear shows the kana map, and the map's X hands to the practice's results.
TEST_F(PracticeScreens, ItsClearLeftWithCShowsTheMapAndThenItsResults) {
    OpenFromTitle();
    Tap(KEY_Z);
    ASSERT_EQ(practicePlaying, 1);
    TypeEveryLine();
    ASSERT_EQ(stagePlay.playState, PLAY_CLEARED);
    PushKeyDown(KEY_C);
    Frame();                    // the play ends with C: the map takes over
    EXPECT_EQ(mapState, MAP_START);
    PushKeyUp(KEY_C);
    Frame();
    EXPECT_EQ(mapState, MAP_SHOW);
    EXPECT_EQ(selectState, SELECT_DONE);
    EXPECT_EQ(practiceState, PRACTICE_DONE);
    PushKeyDown(KEY_X);
    Frame();                    // the map closes, and the practice's results follow at once
    EXPECT_EQ(mapState, MAP_DONE);
    EXPECT_EQ(practiceState, PRACTICE_RESULTS_START);
    PushKeyUp(KEY_X);
    Frame();
    EXPECT_EQ(practiceState, PRACTICE_RESULTS);
    EXPECT_EQ(selectState, SELECT_DONE);
    EXPECT_EQ(practicePlaying, 0);
    EXPECT_EQ(practiceHistory.sessions[0].cleared, 1);
    Tap(KEY_X);
    Frame();
    EXPECT_EQ(titleState, TITLE_MENU);      // back where the practice was opened
}

TEST_F(PracticeScreens, TheStageSelectKeyOpensItAndThePauseDialogEndsIt) {
    ASSERT_TRUE(EnterStageSelect());
    Tap(KEY_DOWN);
    Tap(KEY_DOWN);
    ASSERT_EQ(selectedId, 2);
    Tap(KEY_A);
    Frame();
    ASSERT_EQ(practiceState, PRACTICE_MENU);
    EXPECT_EQ(practicePick.fromHistory, 0);     // nothing judged yet: the beginners' kana
    Tap(KEY_Z);
    ASSERT_EQ(practicePlaying, 1);
    ExpectPicturesOfTheirStages();
    Frame();
    Tap(KEY_SPACE);
    ASSERT_EQ(confirmOpen, 1);
    Tap(KEY_RIGHT);
    Tap(KEY_Z);                 // "はい": the play hands back in the second frame
    Frames(2);
    ASSERT_EQ(practiceState, PRACTICE_RESULTS);
    EXPECT_EQ(practiceHistory.sessions[0].cleared, 0);
    Tap(KEY_X);
    Frame();
    EXPECT_EQ(selectState, SELECT_STAGES);
    EXPECT_EQ(selectedId, 2);
    EXPECT_FALSE(WorkFileExists("Save/Scores.Dat"));
}

// Save/Practice.Dat, word by word.
std::vector<int32_t> Session(int32_t method, int32_t level, int32_t cleared, int32_t lines,
                             std::vector<int32_t> focus, std::vector<int32_t> typed, std::vector<int32_t> missed) {
    std::vector<int32_t> w = {method, level, cleared, lines};
    w.insert(w.end(), focus.begin(), focus.end());
    w.insert(w.end(), typed.begin(), typed.end());
    w.insert(w.end(), missed.begin(), missed.end());
    w.push_back(0);
    return w;
}

std::vector<int32_t> HistoryWords(int32_t total, int32_t count, std::vector<std::vector<int32_t>> sessions) {
    std::vector<int32_t> w = {total, count};
    for (auto& s : sessions) w.insert(w.end(), s.begin(), s.end());
    w.resize(2 + 16 * 20, 0);
    return w;
}

TEST(PracticeFile, ReadsWhatItHoldsAndDefaultsTheRestFieldByField) {
    const auto good = Session(1, 3, 1, 18, {16, 27, -1, -1, -1}, {12, 7, 0, 0, 0}, {3, 0, 0, 0, 0});
    const auto bad = Session(9, -1, 4, 99, {9999, 27, -7, 5, 6}, {-3, 5, 2, 2, 2}, {1, 6, -1, 2, 0});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool present;
        int32_t total, count;
    } cases[] = {
        {"missing", {}, false, 0, 0},
        {"whole", Int32File(HistoryWords(7, 2, {good, good})), true, 7, 2},
        {"longer", [&] {
             auto b = Int32File(HistoryWords(7, 2, {good, good}));
             b.resize(b.size() + 100, 0xff);
             return b;
         }(), true, 7, 2},
        {"cut in the second session", [&] {
             auto b = Int32File(HistoryWords(7, 2, {good, good}));
             b.resize(4 * (2 + 20 + 10));
             return b;
         }(), true, 7, 1},
        {"count beyond sixteen", Int32File(HistoryWords(7, 40, {good})), true, 7, 0},
        {"total below the count", Int32File(HistoryWords(-5, 1, {good})), true, 1, 1},
        {"three bytes", {1, 0, 0}, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions options;
        if (c.present) options.files = {{"Save/Practice.Dat", c.bytes}};
        StartGame(options);
        EXPECT_EQ(practiceHistory.total, c.total);
        EXPECT_EQ(practiceHistory.count, c.count);
        for (int32_t i = 0; i < c.count; i++) {
            const PracticeSession& s = practiceHistory.sessions[i];
            EXPECT_EQ(s.method, 1);
            EXPECT_EQ(s.level, 3);
            EXPECT_EQ(s.lines, 18);
            EXPECT_EQ(s.focus[0], 16);
            EXPECT_EQ(s.typed[0], 12);
            EXPECT_EQ(s.missed[0], 3);
        }
        for (int32_t i = c.count; i < PRACTICE_SESSIONS; i++) EXPECT_EQ(practiceHistory.sessions[i].focus[0], -1);
        StopGame();
    }

    HarnessOptions options;
    options.files = {{"Save/Practice.Dat", Int32File(HistoryWords(3, 2, {good, bad}))}};
    StartGame(options);
    const PracticeSession& s = practiceHistory.sessions[1];
    EXPECT_EQ(s.method, 0);
    EXPECT_EQ(s.level, 0);
    EXPECT_EQ(s.cleared, 0);
    EXPECT_EQ(s.lines, 0);
    EXPECT_EQ(std::vector<int32_t>(s.focus, s.focus + 5), (std::vector<int32_t>{-1, 27, -1, 5, 6}));
    EXPECT_EQ(std::vector<int32_t>(s.typed, s.typed + 5), (std::vector<int32_t>{0, 5, 2, 2, 2}));
    EXPECT_EQ(std::vector<int32_t>(s.missed, s.missed + 5), (std::vector<int32_t>{0, 0, 0, 2, 0}));
    StopGame();
}

TEST(PracticeFile, KeepsSixteenSessionsAndWritesWhatItReads) {
    StartGame();
    PracticeSession session{};
    for (int32_t k = 0; k < PRACTICE_FOCUS; k++) session.focus[k] = -1;
    for (int32_t i = 0; i < 20; i++) {
        session.lines = 15;
        session.typed[0] = i;
        AddPracticeSession(session);
    }
    EXPECT_EQ(practiceHistory.total, 20);
    ASSERT_EQ(practiceHistory.count, PRACTICE_SESSIONS);
    EXPECT_EQ(practiceHistory.sessions[0].typed[0], 4);     // the oldest four dropped out
    EXPECT_EQ(practiceHistory.sessions[15].typed[0], 19);
    SavePracticeHistory();
    std::vector<uint8_t> written = ReadWorkFile("Save/Practice.Dat");
    ASSERT_EQ(written.size(), 1288u);
    std::memset(&practiceHistory, 0x5a, sizeof practiceHistory);
    LoadPracticeHistory();
    EXPECT_EQ(practiceHistory.total, 20);
    EXPECT_EQ(practiceHistory.sessions[15].typed[0], 19);
    SavePracticeHistory();
    EXPECT_EQ(ReadWorkFile("Save/Practice.Dat"), written);
    StopGame();
}

}  // namespace

namespace {

// Stage 0 played through the menus with a wrong key before every し, the per-kana record made
// from that play's own counts (the record's file is kept elsewhere; its figures are what
// matter here): the practice then names し and its lines hold it.
TEST(PracticeScenario, AfterMissingEveryShiThePracticeDrillsIt) {
    StartGame();
    std::memset(kanaRecord, 0, sizeof kanaRecord);
    ASSERT_TRUE(EnterStageSelect());
    ASSERT_TRUE(ChooseStageAndDifficulty(0, 0));
    int32_t planted = 0;
    for (int32_t line = 0; line < CourseLines(0); line++) {
        std::string letters = LettersOf(courseTable[0][line].reading), typed;
        for (size_t i = 0; i < letters.size(); i++) {
            // SI is always し: a lone S types no kana of its own.
            if (letters.compare(i, 2, "SI") == 0) {
                typed += 'Q';
                planted++;
            }
            typed += letters[i];
        }
        TypeText(typed.c_str());
        Frames(static_cast<int32_t>(typed.size()) + 1);
        ASSERT_EQ(stagePlay.lineIndex, line + 1) << typed;
    }
    ASSERT_GT(planted, 0);
    ASSERT_EQ(stagePlay.playState, PLAY_CLEARED);
    const int32_t shi = Slot(U'し');
    int32_t shiMisses = 0;
    for (int32_t k = 0; k < playCounts.kanaCount; k++)
        if (playCounts.kana[k] == 0x82B5) shiMisses = playCounts.kanaMisses[k];
    EXPECT_EQ(shiMisses, planted);

    KanaStat made[KANA_SLOTS] = {};
    int32_t slots[LINE_SLOTS];
    for (int32_t line = 0; line < CourseLines(0); line++) {
        int32_t n = LineKanaSlots(courseKana[0][line], slots, LINE_SLOTS);
        for (int32_t k = 0; k < n; k++) made[slots[k]].typed++;
    }
    for (int32_t k = 0; k < playCounts.kanaCount; k++) {
        int32_t code = playCounts.kana[k];
        char bytes[3];
        Cp932Bytes(code, bytes);
        int32_t slot = KanaSlot(KanaFromCp932(bytes), 0);
        if (slot >= 0) made[slot].missed += playCounts.kanaMisses[k];
    }
    for (int32_t slot = 0; slot < KANA_SLOTS; slot++) {
        KanaStat& s = made[slot];
        if (s.typed == 0) continue;
        if (s.missed > s.typed) s.missed = s.typed;
        kanaRecord[INPUT_ROMAJI][slot] = {s.typed, s.missed, static_cast<double>(s.missed) / s.typed, 0.3};
    }
    ASSERT_EQ(KanaJudged(INPUT_ROMAJI, shi), 1);

    Tap(KEY_SPACE);         // stores the clear: stage 0 is played
    Tap(KEY_SPACE);         // past the perfect screen: the stage select takes over
    Frame();
    ASSERT_EQ(selectState, SELECT_STAGES);
    Tap(KEY_A);
    Frame();
    ASSERT_EQ(practiceState, PRACTICE_MENU);
    EXPECT_EQ(practicePick.fromHistory, 1);
    EXPECT_EQ(practicePick.focus[0], shi);
    int32_t shiInLines = 0;
    for (int32_t k = 0; k < practicePick.lineCount; k++) {
        int32_t n = LineKanaSlots(courseKana[practicePick.stage[k]][practicePick.line[k]], slots, LINE_SLOTS);
        for (int32_t i = 0; i < n; i++) shiInLines += slots[i] == shi;
    }
    EXPECT_GT(shiInLines, 0);
}

}  // namespace
