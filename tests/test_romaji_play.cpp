// Free romaji through the frame loop: a course line typed in Hepburn spellings through the
// platform's typed-character queue, the row rewritten as it goes, the gauge left as the
// printed reading sets it, and strict mode refusing what the printed reading does not hold.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "data/course_kana.h"
#include "typing/romaji.h"
#include "typing/romaji_table.h"
#include "typing/typing_prefs.h"
#include "typing_support.h"

namespace {

// The first line of a real course whose printed reading holds SI, and where.
bool FindLineWithSi(int32_t& stage, int32_t& line, size_t& at) {
    for (stage = 0; stage < STAGE_COUNT; stage++) {
        for (line = 0; courseTable[stage][line].picture != -1; line++) {
            std::string reading = LettersOf(courseTable[stage][line].reading);
            at = reading.find("SI");
            if (at != std::string::npos) return true;
        }
    }
    return false;
}

class RomajiPlay : public ::testing::Test {
protected:
    int32_t stage = 0, line = 0;
    size_t at = 0;
    std::string reading;

    void SetUp() override {
        StartGame();
        std::memset(&typingPrefs, 0, sizeof typingPrefs);
        ASSERT_TRUE(FindLineWithSi(stage, line, at));
        reading = LettersOf(courseTable[stage][line].reading);
        StartOwnPlay(courseTable[stage], stage, 1);
        EmptyTypedQueue();
        // Straight to the line, as the lines before it would leave the play.
        stagePlay.lineIndex = line;
        PrepareLine(line);
    }
    void TearDown() override { StopGame(); }

    void TypeFrames(const std::string& letters) {
        TypeText(letters.c_str());
        Frames(static_cast<int32_t>(letters.size()) + 2);
    }
};

TEST_F(RomajiPlay, HepburnIsTakenAndTheRowFollowsIt) {
    const int32_t allowance = 30 * static_cast<int32_t>(reading.size());
    EXPECT_EQ(stagePlay.gaugeFull, allowance);
    EXPECT_STREQ(stagePlay.target, reading.c_str());

    // Up to the SI, then SH: the H is taken and the row shows the I left of SHI.
    std::string typed = reading.substr(0, at) + "SH";
    TypeFrames(typed);
    EXPECT_EQ(stagePlay.typedCount, static_cast<int32_t>(typed.size()));
    std::string row = stagePlay.target;
    EXPECT_EQ(row.substr(0, typed.size()), std::string(typed.size(), ' '));
    EXPECT_EQ(row.substr(typed.size()), reading.substr(at + 1));
    EXPECT_EQ(stagePlay.lineLength, static_cast<int32_t>(reading.size()) + 1);
    EXPECT_EQ(stagePlay.gaugeFull, allowance);

    // The rest as the row now shows it ends the line one frame later.
    TypeFrames(row.substr(typed.size()));
    EXPECT_EQ(stagePlay.lineIndex, line + 1);
    EXPECT_EQ(stagePlay.retries, 3);
    // The next line shows し as SHI wherever it has one.
    std::string next = stagePlay.target;
    std::string printedNext = LettersOf(courseTable[stage][line + 1].reading);
    if (printedNext.find("SI") != std::string::npos) {
        EXPECT_NE(next.find("SHI"), std::string::npos) << next;
    }
}

TEST_F(RomajiPlay, StrictModeRefusesTheHOfShi) {
    typingPrefs.romajiMode = ROMAJI_STRICT;
    PrepareLine(line);
    TypeFrames(reading.substr(0, at) + "SH");
    EXPECT_EQ(stagePlay.typedCount, static_cast<int32_t>(at) + 1);
    EXPECT_EQ(std::string(stagePlay.target), std::string(at + 1, ' ') + reading.substr(at + 1));
    EXPECT_EQ(stagePlay.lineLength, static_cast<int32_t>(reading.size()));
}

}  // namespace
