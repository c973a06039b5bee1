// The replay of a best: a play's keys typed again from its record at their own times, on the
// play's own screen, from R (or its sign) on the stage select; no key of the player's but
// Space, which ends it, and nothing of it stored.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "platform/files.h"
#include "typing/ghost_record.h"
#include "typing/kana_input.h"
#include "typing/kana_map.h"
#include "typing/kana_record.h"
#include "typing/miss_keys.h"
#include "typing/play_counts.h"
#include "typing/play_history.h"
#include "typing/records.h"
#include "typing/replay.h"
#include "typing/romaji.h"
#include "typing/scores.h"
#include "typing/typing_prefs.h"
#include "typing_support.h"
#include "widgets/focus.h"

namespace {

// What a frame showed of the play: its line, the letters done on it, and whether a miss began
// to flash.
struct Seen {
    int32_t line, typed, missed;
    bool operator==(const Seen& o) const { return line == o.line && typed == o.typed && missed == o.missed; }
};

// Each change of the screen's letters or a new miss, frame by frame.
class Watch {
public:
    std::vector<Seen> changes;
    void Look() {
        const StagePlay& p = stagePlay;
        int32_t missed = p.missFrames == MISS_FLASH_FRAMES ? 1 : 0;
        if (p.lineIndex != line || p.typedCount != typed || missed) changes.push_back({p.lineIndex, p.typedCount, missed});
        line = p.lineIndex;
        typed = p.typedCount;
    }

private:
    int32_t line = 0, typed = 0;
};

// Frames until the play is cleared, each looked at.
void RunToClear(Watch& watch, int32_t limit = 3000) {
    for (int32_t i = 0; i < limit && stagePlay.playState != PLAY_CLEARED; i++) {
        ASSERT_TRUE(Frame());
        watch.Look();
    }
    ASSERT_EQ(stagePlay.playState, PLAY_CLEARED);
}

class Replay : public OwnCoursePlay {
protected:
    void SetUp() override {
        OwnCoursePlay::SetUp();
        typingPrefs.romajiMode = ROMAJI_FREE;
        typingPrefs.paceHidden = 0;
    }
    void TearDown() override {
        FinishReplay();
        OwnCoursePlay::TearDown();
    }
};

// Letters with gaps of one to forty frames between them, one typed wrong, a line skipped
// after two letters: the replay shows the same letters and misses in the same order, each
// within one frame of the time into its line the play showed it.
TEST_F(Replay, ShowsTheSameLettersAndMissesAtTheSameTimes) {
    Begin({{"KAKITSUBATA "}, {"SAKURA "}, {"MOMIJI "}, {"YUKI "}}, 1, 2);
    // Each: the text typed, then the frames left to pass.
    const struct { const char* text; int32_t frames; } keys[] = {
        {"K", 1}, {"A", 3}, {"K", 7}, {"Q", 5}, {"I", 2}, {"T", 40}, {"S", 1}, {"U", 2}, {"B", 9}, {"A", 1},
        {"T", 4}, {"A", 6},                                 // line 1 done
        {"S", 3}, {"A", 11}, {"K", 2}, {"U", 1}, {"R", 3}, {"A", 3},
        {"M", 8}, {"O", 2},                                 // line 3: two letters, then Enter
        {"Y", 5}, {"U", 1}, {"X", 2}, {"K", 2}, {"I", 2},
    };
    Watch played;
    int32_t typed = 0;
    for (const auto& k : keys) {
        QueueTyped(k.text);
        for (int32_t f = 0; f < k.frames; f++) {
            ASSERT_TRUE(Frame());
            played.Look();
        }
        if (++typed == 20) {        // after MO
            Tap(KEY_RETURN);
            played.Look();
        }
    }
    RunToClear(played);
    ASSERT_EQ(stagePlay.retries, 2) << "the skip cost a retry";
    int32_t playMisses = playCounts.missedKeys, playCorrect = playCounts.correctKeys;
    double bestClear = StageTimer.load();
    Tap(KEY_SPACE);
    Frames(2);
    FinishSaveWrites();
    ASSERT_TRUE(GhostStored(2, 1, INPUT_ROMAJI)) << "the clear is the first best: its keys are kept";

    BeginReplay();
    StartOwnPlay(course, 2, 1);
    ASSERT_EQ(replayPlaying, 1);
    Watch replayed;
    RunToClear(replayed);
    EXPECT_EQ(playCounts.missedKeys, playMisses);
    EXPECT_EQ(playCounts.correctKeys, playCorrect);
    EXPECT_EQ(stagePlay.retries, 2) << "the best's skip";
    ASSERT_EQ(replayed.changes.size(), played.changes.size());
    for (size_t i = 0; i < played.changes.size(); i++) {
        const Seen &a = played.changes[i], &b = replayed.changes[i];
        EXPECT_TRUE(a == b) << "change " << i << ": line " << a.line << " letters " << a.typed << " against line "
                            << b.line << " letters " << b.typed;
    }
    // The times: every key as the replay typed it, against the best's, into their lines. The
    // stage clock moves by one or two 10 ms ticks in a 15 ms frame, so a key due between two
    // frames comes in the next, at most 20 ms later; a line's times count from where it
    // would have begun had the last key before it come on time, up to 20 ms earlier.
    ASSERT_EQ(playRecord.count, bestRecord.count);
    for (int32_t k = 0; k < bestRecord.count; k++) {
        const GhostKey &best = bestRecord.keys[k], &now = playRecord.keys[k];
        EXPECT_EQ(now.key, best.key) << "key " << k;
        EXPECT_EQ(now.line, best.line) << "key " << k;
        EXPECT_EQ(now.matched, best.matched) << "key " << k;
        EXPECT_LE(std::abs(now.ms - best.ms), 20) << "key " << k << " at " << best.ms << " ms, replayed at " << now.ms;
    }
    // Over the whole play the clock at the clear is the best's, within a frame: the lateness
    // of the keys does not add up from line to line.
    EXPECT_NEAR(StageTimer.load(), bestClear, 0.021);
}

// In kana input the record's keys are strokes, and the replay types them as strokes: the same
// kana done, the same miss, the same strokes at their times.
TEST(ReplayOfKanaInput, TypesTheBestsStrokes) {
    HarnessOptions options;
    options.files = {{"Save/Typing.Dat", Int32File({KANA_INPUT})}};
    StartGame(options);
    ASSERT_EQ(InputMethod(), INPUT_KANA);
    const CourseEntry course[3] = {courseTable[0][0], courseTable[0][1], {"", "", {"", "", "", "1"}, -1}};
    auto press = [](int32_t stroke, int32_t frames) {
        bool shift = (stroke & STROKE_SHIFT) != 0;
        int32_t code = stroke & ~STROKE_SHIFT;
        if (shift) KeyDown(KEY_LSHIFT);
        KeyDown(code);
        KeyUp(code);
        if (shift) KeyUp(KEY_LSHIFT);
        Frames(frames);
    };
    StartOwnPlay(course, 0, 0);
    ASSERT_EQ(kanaLine.usable, 1);
    int32_t n = 0;
    while (stagePlay.lineIndex == 0 || stagePlay.typedCount < stagePlay.lineLength) {
        if (stagePlay.playState == PLAY_CLEARED) break;
        int32_t stroke = KanaNextStroke();
        if (stroke == 0) {
            Frame();
            continue;
        }
        if (n == 3) press(KanaNextStroke() == 30 ? 31 : 30, 2);      // a wrong kana key
        press(stroke, 1 + (n * 7) % 5);
        n++;
    }
    ASSERT_TRUE(FramesUntil([] { return stagePlay.playState == PLAY_CLEARED; }));
    int32_t misses = playCounts.missedKeys, correct = playCounts.correctKeys;
    ASSERT_EQ(misses, 1);
    Tap(KEY_SPACE);
    Frames(2);
    ASSERT_TRUE(GhostStored(0, 0, INPUT_KANA));

    BeginReplay();
    StartOwnPlay(course, 0, 0);
    Watch watch;
    RunToClear(watch);
    EXPECT_EQ(playCounts.missedKeys, misses);
    EXPECT_EQ(playCounts.correctKeys, correct);
    ASSERT_EQ(playRecord.count, bestRecord.count);
    for (int32_t k = 0; k < bestRecord.count; k++) {
        EXPECT_EQ(playRecord.keys[k].key, bestRecord.keys[k].key) << "stroke " << k;
        EXPECT_EQ(playRecord.keys[k].matched, bestRecord.keys[k].matched) << "stroke " << k;
        EXPECT_LE(std::abs(playRecord.keys[k].ms - bestRecord.keys[k].ms), 20) << "stroke " << k;
    }
    FinishReplay();
    StopGame();
}

// The saves as they stand, file by file.
std::vector<std::vector<uint8_t>> SaveFiles() {
    FinishSaveWrites();
    std::vector<std::vector<uint8_t>> files;
    for (const char* path : {"Save/Save.Dat", "Save/CG.dat", "Save/Scores.Dat", "Save/Kana.Dat", "Save/MissKeys.Dat",
                             "Save/History.csv", "Save/Typing.Dat", "Save/Grades.Dat",
                             "Save/Ghost/Stage1_Easy_Romaji.Dat", "Save/LetterKeys.Dat"})
        files.push_back(ReadWorkFile(path));
    return files;
}

// A best of the first stage at EASY whose keys are the lines' printed readings, one every
// 50 ms, with a wrong key and a second's pause on the first line. Its first key came at
// 10 ms, as it does when a tick of the clock falls between its reset and its stop: the
// replay's clock stands still until that key all the same.
void PutFirstStageGhost() {
    static GhostRecord r;
    r.stage = 0;
    r.level = 0;
    r.method = INPUT_ROMAJI;
    r.count = 0;
    for (int32_t line = 0; courseTable[0][line].picture != -1 && line < GHOST_LINES; line++) {
        int32_t ms = line == 0 ? 10 : 0;
        const char* reading = courseTable[0][line].reading;
        for (int32_t i = 0; reading[i] != '\0' && reading[i] != ' '; i++) {
            if (line == 0 && i == 2) {
                r.keys[r.count++] = {ms, 'Q', static_cast<uint8_t>(line), 0, 0, 0};
                ms += 1000;
            }
            r.keys[r.count++] = {ms, static_cast<uint16_t>(reading[i]), static_cast<uint8_t>(line), 1, 0, 0};
            ms += 50;
        }
    }
    static uint8_t bytes[GHOST_FILE_BYTES];
    long size = WriteGhostBytes(r, bytes);
    ASSERT_TRUE(MakeSaveFolder("Save/Ghost"));
    char path[64];
    GhostPath(path, sizeof path, 0, 0, INPUT_ROMAJI);
    ASSERT_TRUE(WriteSaveFile(path, bytes, static_cast<size_t>(size)));
}

// The first stage's ghost, and the second's damaged: its header is not ours.
void PutGhosts() {
    PutFirstStageGhost();
    ASSERT_TRUE(WriteSaveFile("Save/Ghost/Stage2_Easy_Romaji.Dat", "VGX1\0\0\0\0", 8));
}

class ReplayFromStageSelect : public ::testing::Test {
protected:
    void SetUp() override {
        HarnessOptions options;
        options.prepare = PutGhosts;
        StartGame(options);
        difficulty = 0;     // as a game starts: the bests row shows EASY
        typingPrefs.romajiMode = ROMAJI_STRICT;
        ASSERT_TRUE(EnterStageSelect());
    }
    void TearDown() override { StopGame(); }
};

// R on the stage menu replays the best shown (the difficulty last played), typing by itself,
// with the player's own keys let go; its clear, confirmed with Space, goes back to the stage
// menu on the same stage. Not one save file changes, in memory or on the disk, and the
// strict matching and the spellings the player had are theirs again.
TEST_F(ReplayFromStageSelect, RPlaysTheBestToItsClearAndStoresNothing) {
    TypingPrefs prefsBefore = typingPrefs;
    std::vector<std::vector<uint8_t>> before = SaveFiles();
    StageRecords recordsBefore = stageRecords;
    int32_t historyBefore = historyCount;
    static MissKey missBefore[INPUT_METHODS][KANA_SLOTS][MISS_KEY_CANDIDATES];
    std::memcpy(missBefore, missKeys, sizeof missKeys);
    static KanaStat kanaBefore[INPUT_METHODS][KANA_SLOTS];
    std::memcpy(kanaBefore, kanaRecord, sizeof kanaRecord);

    Tap(KEY_R);
    ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_DONE && replayPlaying == 1; }));
    EXPECT_EQ(stageIndex, 0);
    EXPECT_EQ(difficulty, 0);
    // The first line waits a moment with the clock stopped, then the best's keys come; the
    // player's presses change nothing.
    Frames(30);
    EXPECT_EQ(stagePlay.typedCount, 0);
    EXPECT_EQ(StageTimer.load(), 0.0);
    TypeText("ZXZXZX");
    ASSERT_TRUE(FramesUntil([] { return stagePlay.missFrames > 0; }, 200)) << "the best's wrong key flashes";
    EXPECT_EQ(stagePlay.typedCount, 2);
    Tap(KEY_RETURN);
    EXPECT_EQ(stagePlay.retries, 3) << "Enter skips nothing";
    Watch watch;
    RunToClear(watch, 20000);
    EXPECT_EQ(stagePlay.retries, 3);
    EXPECT_EQ(playCounts.missedKeys, 1);
    EXPECT_EQ(SaveFiles(), before) << "nothing written on the way";
    Tap(KEY_SPACE);
    ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_STAGES; }));
    EXPECT_EQ(replayPlaying, 0);
    EXPECT_EQ(selectedId, 0) << "the focus on the stage replayed";
    Frames(3);
    EXPECT_EQ(SaveFiles(), before);
    EXPECT_EQ(std::memcmp(&stageRecords, &recordsBefore, sizeof stageRecords), 0) << "no clear time or mark";
    EXPECT_EQ(historyCount, historyBefore);
    EXPECT_EQ(std::memcmp(missBefore, missKeys, sizeof missKeys), 0);
    EXPECT_EQ(std::memcmp(kanaBefore, kanaRecord, sizeof kanaRecord), 0);
    EXPECT_EQ(std::memcmp(&prefsBefore, &typingPrefs, sizeof typingPrefs), 0);

    // The next play is the player's own again.
    Tap(KEY_Z);
    Tap(KEY_Z);
    ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_DONE; }));
    EXPECT_EQ(replayPlaying, 0);
    TypeText(std::string(courseTable[0][0].reading, 2).c_str());
    Frames(4);
    EXPECT_EQ(stagePlay.typedCount, 2);
}

// Space ends a replay at once, mid-line, back to the stage menu; Enter, the letters and C did
// nothing in it.
TEST_F(ReplayFromStageSelect, SpaceEndsItAtAnyMoment) {
    std::vector<std::vector<uint8_t>> before = SaveFiles();
    Tap(KEY_R);
    ASSERT_TRUE(FramesUntil([] { return replayPlaying == 1 && stagePlay.typedCount >= 4; }, 300));
    Tap(KEY_C);
    Tap(KEY_SPACE);
    ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_STAGES; }));
    EXPECT_EQ(replayPlaying, 0);
    EXPECT_EQ(mapState, 0) << "C opened no map";
    Frames(3);
    EXPECT_EQ(SaveFiles(), before);
}

// From the difficulty menu R replays the focused difficulty; a difficulty, or a stage, with no
// record (or a record that is not whole) shows no sign and R does nothing there.
TEST_F(ReplayFromStageSelect, OnlyABestWithARecordCanBeWatched) {
    const std::string sign = "Ｒ：ベストのリプレイ";
    auto signShown = [&sign] {
        RecordTextDraws(true);
        Frame();
        bool found = false;
        for (const DrawnText& t : TakeTextDraws()) found = found || t.text == sign;
        RecordTextDraws(false);
        return found;
    };
    EXPECT_TRUE(signShown());
    Tap(KEY_DOWN);
    Frames(2);
    EXPECT_FALSE(signShown());
    Tap(KEY_R);
    Frames(3);
    EXPECT_EQ(selectState, SELECT_STAGES);
    EXPECT_EQ(replayPlaying, 0);

    Tap(KEY_UP);
    Tap(KEY_Z);                 // the first stage's difficulty menu
    Tap(KEY_DOWN);              // NORMAL: no record
    Frames(2);
    EXPECT_FALSE(signShown());
    Tap(KEY_R);
    Frames(3);
    EXPECT_EQ(selectState, SELECT_DIFFICULTY);
    Tap(KEY_UP);                // EASY
    Frames(2);
    EXPECT_TRUE(signShown());
    Tap(KEY_R);
    ASSERT_TRUE(FramesUntil([] { return replayPlaying == 1 && selectState == SELECT_DONE; }));
    EXPECT_EQ(difficulty, 0);
}

// A click on the sign does what R does.
TEST_F(ReplayFromStageSelect, TheSignTakesAClick) {
    Frame();
    ClickAt(700, 610);
    ASSERT_TRUE(FramesUntil([] { return replayPlaying == 1 && selectState == SELECT_DONE; }));
}

}  // namespace
