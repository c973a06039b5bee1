// The keystroke record of a play and the best's ghost file: what a clear keeps and when, the
// pause a best made, a line typed again after a timeout, the file's damaged forms, and where
// the ghost stands when the best spelled its kana its own way.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "platform/files.h"
#include "typing/ghost_record.h"
#include "typing/play_counts.h"
#include "typing/practice.h"
#include "typing/romaji.h"
#include "typing/scores.h"
#include "typing/typing_prefs.h"
#include "typing_support.h"

namespace {

const char ghostPath[] = "Save/Ghost/Stage1_Easy_Romaji.Dat";

class GhostPlay : public OwnCoursePlay {
protected:
    double now = 0.0;

    void SetUp() override {
        OwnCoursePlay::SetUp();
        std::memset(stageScores, 0, sizeof stageScores);
        std::memset(kanaScores, 0, sizeof kanaScores);
        typingPrefs.romajiMode = ROMAJI_FREE;
        practicePlaying = 0;
    }
    // One key at the stage clock's `now`, which the test moves itself.
    void TypeAt(char key, double seconds) {
        now = seconds;
        StageTimer.store(now);
        char one[2] = {key, '\0'};
        QueueTyped(one);
        Step();
    }
    // Stage 1 on easy, every key `gap` seconds after the last, with one miss at the start and
    // `pause` seconds more before line 3's fifth key; confirmed with Space.
    void ClearStageOne(double gap, double pause) {
        StartOwnPlay(courseTable[0], 0, 0);
        clockPaused.store(1);
        now = 0.0;
        TypeAt(stagePlay.target[0] == 'Q' ? 'X' : 'Q', now + gap);
        for (int32_t i = 0; i < 20000 && stagePlay.playState == PLAY_TYPING; i++) {
            if (stagePlay.typedCount >= stagePlay.lineLength) {
                Step();
                continue;
            }
            double wait = gap;
            if (stagePlay.lineIndex == 2 && stagePlay.typedCount == 4) wait += pause;
            TypeAt(stagePlay.target[stagePlay.typedCount], now + wait);
        }
        ASSERT_EQ(stagePlay.playState, PLAY_CLEARED);
        Step(true);
        FinishSaveWrites();
    }
    static GhostRecord& ReadBack() {
        static GhostRecord record;
        std::vector<uint8_t> bytes = ReadWorkFile(ghostPath);
        ReadGhostBytes(bytes.data(), static_cast<long>(bytes.size()), record);
        return record;
    }
};

TEST_F(GhostPlay, AClearThatSetsABestKeepsEveryKeyWithItsTimeAndTheLongPause) {
    ClearStageOne(0.1, 3.0);
    ASSERT_TRUE(WorkFileExists(ghostPath));
    EXPECT_LT(ReadWorkFile(ghostPath).size(), 64u * 1024u);
    const GhostRecord& r = ReadBack();
    ASSERT_EQ(r.count, playCounts.correctKeys + playCounts.missedKeys);
    EXPECT_EQ(r.keys[0].matched, 0) << "the miss is kept, charged to the first kana";
    EXPECT_EQ(r.keys[0].kana, 0);
    EXPECT_EQ(r.keys[1].matched, 1);
    EXPECT_NEAR(r.keys[1].ms - r.keys[0].ms, 100, 1);
    // Line 3's fifth key came 3.1 seconds after its fourth, and the ghost stands still between.
    int32_t fourth = r.lineFirst[2] + 3, fifth = fourth + 1;
    EXPECT_EQ(r.keys[fifth].line, 2);
    EXPECT_NEAR(r.keys[fifth].ms - r.keys[fourth].ms, 3100, 1);
    StartPlayRecord(0, 0, INPUT_ROMAJI);
    ASSERT_GT(bestRecord.count, 0);
    int32_t kanaA, lettersA, kanaB, lettersB;
    ASSERT_TRUE(GhostProgress(2, r.keys[fourth].ms + 10, &kanaA, &lettersA));
    ASSERT_TRUE(GhostProgress(2, r.keys[fifth].ms - 10, &kanaB, &lettersB));
    EXPECT_EQ(kanaA, kanaB);
    EXPECT_EQ(lettersA, lettersB);
    ASSERT_TRUE(GhostProgress(2, r.keys[fifth].ms, &kanaB, &lettersB));
    EXPECT_GT(kanaB * 8 + lettersB, kanaA * 8 + lettersA) << "after the pause it moves on";
}

TEST_F(GhostPlay, OnlyANewBestReplacesTheGhost) {
    ClearStageOne(0.1, 0.0);
    std::vector<uint8_t> first = ReadWorkFile(ghostPath);
    ClearStageOne(0.2, 0.0);
    EXPECT_EQ(ReadWorkFile(ghostPath), first) << "a slower clear left the best's ghost";
    ClearStageOne(0.05, 0.0);
    EXPECT_NE(ReadWorkFile(ghostPath), first);
    EXPECT_NEAR(ReadBack().keys[2].ms - ReadBack().keys[1].ms, 50, 1);
}

TEST_F(GhostPlay, AFailureKeepsNoGhost) {
    StartOwnPlay(courseTable[0], 0, 0);
    clockPaused.store(1);
    TypeAt(stagePlay.target[0], 0.1);
    stagePlay.retries = 0;
    stagePlay.gauge = 0;
    Step();
    ASSERT_EQ(stagePlay.failed, 1);
    Step(true);
    FinishSaveWrites();
    EXPECT_FALSE(WorkFileExists(ghostPath));
}

TEST(GhostRecordLines, ALineTypedAgainKeepsOnlyItsLastTry) {
    StartPlayRecord(-1, 0, INPUT_ROMAJI);
    StartRecordLine(0, 0.0);
    NoteRecordKey('A', 1, 0, 1, 0.2);
    StartRecordLine(1, 0.5);
    NoteRecordKey('K', 1, 0, 0, 0.6);
    NoteRecordKey('A', 1, 0, 1, 0.7);
    StartRecordLine(1, 5.0);        // the gauge ran out: the line starts over
    NoteRecordKey('K', 1, 0, 0, 5.4);
    ASSERT_EQ(playRecord.count, 2);
    EXPECT_EQ(playRecord.keys[1].line, 1);
    EXPECT_EQ(playRecord.keys[1].ms, 400);
}

// Where the ghost stands counts the best's kana: SHI and SI are both one kana, the letters
// within the kana being typed are counted from its first.
TEST(GhostRecordLines, ProgressCountsKanaAndTheLettersIntoTheNext) {
    StartPlayRecord(-1, 0, INPUT_ROMAJI);
    StartRecordLine(0, 0.0);
    const struct { char key; int32_t matched, before, after; double at; } keys[] = {
        {'S', 1, 0, 0, 0.1}, {'H', 1, 0, 0, 0.2}, {'I', 1, 0, 1, 0.3}, {'J', 0, 1, 1, 0.4}, {'K', 1, 1, 1, 0.5},
    };
    for (const auto& k : keys) NoteRecordKey(k.key, k.matched, k.before, k.after, k.at);
    static uint8_t bytes[GHOST_FILE_BYTES];
    long size = WriteGhostBytes(playRecord, bytes);
    ASSERT_TRUE(ReadGhostBytes(bytes, size, bestRecord));
    const struct { int32_t ms, kana, letters; } want[] = {
        {50, 0, 0}, {100, 0, 1}, {250, 0, 2}, {300, 1, 0}, {450, 1, 0}, {500, 1, 1},
    };
    for (const auto& w : want) {
        int32_t kana = -1, letters = -1;
        ASSERT_TRUE(GhostProgress(0, w.ms, &kana, &letters));
        EXPECT_EQ(kana, w.kana) << w.ms;
        EXPECT_EQ(letters, w.letters) << w.ms;
    }
    int32_t kana, letters;
    EXPECT_FALSE(GhostProgress(1, 100, &kana, &letters)) << "no keys on that line: no ghost there";
}

std::vector<uint8_t> GhostFile(int32_t count, const std::vector<std::vector<uint8_t>>& keys,
                               const char* magic = "VGH1", uint8_t stage = 0) {
    std::vector<uint8_t> bytes(magic, magic + 4);
    for (uint8_t b : {stage, uint8_t{0}, uint8_t{0}, uint8_t{0}}) bytes.push_back(b);
    for (int32_t b = 0; b < 4; b++) bytes.push_back(static_cast<uint8_t>(count >> (8 * b)));
    for (int32_t b = 0; b < 4; b++) bytes.push_back(0);
    for (const auto& k : keys) bytes.insert(bytes.end(), k.begin(), k.end());
    return bytes;
}

std::vector<uint8_t> Key(int32_t ms, uint8_t line, uint8_t matched = 1, uint8_t key = 'A', uint8_t kana = 0,
                         uint8_t done = 1) {
    std::vector<uint8_t> bytes;
    for (int32_t b = 0; b < 4; b++) bytes.push_back(static_cast<uint8_t>(ms >> (8 * b)));
    for (uint8_t b : {key, uint8_t{0}, line, matched, kana, done}) bytes.push_back(b);
    return bytes;
}

TEST(GhostFile, WhatADamagedFileStillHolds) {
    std::vector<uint8_t> three = GhostFile(3, {Key(10, 0), Key(20, 0), Key(5, 1)});
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t keys;
    } cases[] = {
        {"whole", three, 3},
        {"empty", {}, 0},
        {"a header cut short", std::vector<uint8_t>(three.begin(), three.begin() + 10), 0},
        {"the last key cut short", std::vector<uint8_t>(three.begin(), three.end() - 1), 2},
        {"not ours", GhostFile(3, {Key(10, 0), Key(20, 0), Key(5, 1)}, "VGH2"), 0},
        {"no such stage", GhostFile(3, {Key(10, 0)}, "VGH1", 8), 0},
        {"a count beyond its keys", GhostFile(900, {Key(10, 0), Key(20, 0)}), 2},
        {"time going back", GhostFile(3, {Key(10, 0), Key(5, 0), Key(20, 0)}), 1},
        {"a line going back", GhostFile(3, {Key(10, 1), Key(20, 0)}), 1},
        {"a matched byte of 2", GhostFile(2, {Key(10, 0), Key(20, 0, 2)}), 1},
        {"no key", GhostFile(2, {Key(10, 0), Key(20, 0, 1, 0)}), 1},
        {"fewer kana after than before", GhostFile(2, {Key(10, 0), Key(20, 0, 1, 'A', 3, 2)}), 1},
        {"a time no clock reaches", GhostFile(1, {Key(-1, 0)}), 0},
    };
    for (const auto& c : cases) {
        GhostRecord& r = bestRecord;
        ReadGhostBytes(c.bytes.data(), static_cast<long>(c.bytes.size()), r);
        EXPECT_EQ(r.count, c.keys) << c.name;
    }
}

TEST_F(GhostPlay, AFileOfAnotherStageOrDifficultyIsNoGhostHere) {
    ClearStageOne(0.1, 0.0);
    std::vector<uint8_t> bytes = ReadWorkFile(ghostPath);
    FILE* other = std::fopen("Save/Ghost/Stage1_Normal_Romaji.Dat", "wb");
    ASSERT_NE(other, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), other);
    std::fclose(other);
    StartPlayRecord(0, 1, INPUT_ROMAJI);
    EXPECT_EQ(bestRecord.count, 0);
    StartPlayRecord(0, 0, INPUT_KANA);
    EXPECT_EQ(bestRecord.count, 0);
    StartPlayRecord(0, 0, INPUT_ROMAJI);
    EXPECT_GT(bestRecord.count, 0);
}

}  // namespace
