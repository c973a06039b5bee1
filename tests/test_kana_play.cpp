// A play in kana input through the platform's key events: the row in strokes, misses charged
// to the kana due, the next key shown, the first stage cleared in strokes, and its speed and
// best kept apart from romaji and named as kana on the results and the stage select.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "data/course_kana.h"
#include "platform/files.h"
#include "platform/text.h"
#include "services/input.h"
#include "services/palette.h"
#include "typing/kana_input.h"
#include "typing/kana_keyboard.h"
#include "platform/cp932.h"
#include "typing/kana_table.h"
#include "typing/play_counts.h"
#include "typing/records.h"
#include "typing/scores.h"
#include "typing/stage_scores.h"
#include "typing/typing_prefs.h"
#include "typing/typing_screen.h"
#include "typing_support.h"
#include "widgets/confirm.h"
#include "widgets/menu_draw.h"

namespace {

class KanaPlay : public ::testing::Test {
protected:
    void SetUp() override {
        HarnessOptions options;
        options.files = {{"Save/Typing.Dat", Int32File({KANA_INPUT})}};
        StartGame(options);
        ASSERT_EQ(InputMethod(), INPUT_KANA);
        for (auto* scores : {&stageScores, &kanaScores})
            for (auto& stage : *scores)
                for (StageScore& score : stage) score = {};
        ClearFrameInput();
    }
    void TearDown() override { StopGame(); }

    // One key pressed and let go, with Shift around it when asked; the frames that take its
    // strokes (Shift's own press is a stroke too, of no kana) follow.
    static void Press(int32_t stroke) {
        bool shift = (stroke & STROKE_SHIFT) != 0;
        int32_t code = stroke & ~STROKE_SHIFT;
        if (shift) KeyDown(KEY_LSHIFT);
        KeyDown(code);
        KeyUp(code);
        if (shift) KeyUp(KEY_LSHIFT);
        ASSERT_TRUE(Frame());
        if (shift) {
            ASSERT_TRUE(Frame());
        }
    }
    // The rest of the current line, the stroke the line names next each time.
    static void TypeLine() {
        while (int32_t stroke = KanaNextStroke()) Press(stroke);
    }
    static std::vector<uint32_t> Region(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        std::vector<uint32_t> pixels;
        for (int32_t y = y1; y < y2; y++)
            for (int32_t x = x1; x < x2; x++) pixels.push_back(Pixel(x, y));
        return pixels;
    }
};

std::string Bytes(int32_t cp932) {
    return {static_cast<char>(cp932 >> 8), static_cast<char>(cp932 & 0xFF)};
}

TEST_F(KanaPlay, ALineIsTypedByKeyPositionAndCountedInStrokes) {
    StartOwnPlay(courseTable[0], 0, 0);
    ASSERT_EQ(kanaLine.usable, 1);
    // The gauge is the same as for romaji: it follows the printed reading.
    EXPECT_EQ(stagePlay.gaugeFull, 40 * static_cast<int32_t>(LettersOf(courseTable[0][0].reading).size()));
    // The row holds every stroke: a voiced kana as its base and ゛.
    char32_t first = kanaLine.kana[0], second = kanaLine.kana[1];
    char32_t parts[2];
    ASSERT_EQ(SplitKana(first, parts), 1);
    ASSERT_EQ(SplitKana(second, parts), 2);      // だ
    std::string row = stagePlay.target;
    EXPECT_EQ(row.substr(0, 6), Bytes(Cp932FromKana(first)) + Bytes(Cp932FromKana(parts[0])) + "\x81\x4A");
    EXPECT_EQ(stagePlay.lineLength, kanaLine.strokeCount);

    Press(KanaNextStroke());
    EXPECT_EQ(stagePlay.typedCount, 1);
    EXPECT_EQ(std::string(stagePlay.target).substr(0, 4), "  " + Bytes(Cp932FromKana(parts[0])));

    // Keys of no kana are neither taken nor missed; a kana key that is not due is a miss,
    // charged to the kana whose stroke was due.
    for (int32_t idle : {int32_t{KEY_LSHIFT}, int32_t{KEY_UP}, 14 /* backspace */}) Press(idle);
    EXPECT_EQ(playCounts.missedKeys, 0);
    EXPECT_EQ(stagePlay.missFrames, 0);
    int32_t wrong = KanaNextStroke() == 30 ? 31 : 30;      // ち or と, whichever is not due
    Press(wrong);
    EXPECT_EQ(playCounts.missedKeys, 1);
    // The miss shows in the frame that took it: the due stroke, one full-width place in from
    // x 50, is red (the row standing a few pixels off while it shakes).
    EXPECT_EQ(stagePlay.missFrames, MISS_FLASH_FRAMES);
    int32_t red = 0;
    for (uint32_t pixel : Region(66, 610, 110, 634)) red += pixel == 0xFF0000u;
    EXPECT_GT(red, 20);
    ASSERT_EQ(playCounts.kanaCount, 1);
    EXPECT_EQ(playCounts.kana[0], Cp932FromKana(second));
    EXPECT_EQ(stagePlay.typedCount, 1);

    TypeLine();
    EXPECT_EQ(stagePlay.lineIndex, 0);           // the line ends in the next frame
    ASSERT_TRUE(Frame());
    EXPECT_EQ(stagePlay.lineIndex, 1);
    StartKanaLine(courseKana[0][0]);
    EXPECT_EQ(playCounts.correctKeys, kanaLine.strokeCount);
}

// The Z that answers the pause dialog's 「いいえ」 is the つ key: play goes on with neither a
// miss nor a stroke taken from it, as in romaji.
TEST_F(KanaPlay, TheKeyThatAnswersThePauseDialogIsNotAStroke) {
    StartOwnPlay(courseTable[0], 0, 0);
    Press(KanaNextStroke());
    ASSERT_EQ(stagePlay.typedCount, 1);
    KeyDown(KEY_SPACE);
    ASSERT_TRUE(Frame());
    KeyUp(KEY_SPACE);
    ASSERT_EQ(stagePlay.pauseOpen, 1);
    Tap(KEY_Z);                 // 「いいえ」 has the focus
    ASSERT_EQ(stagePlay.pauseOpen, 0);
    ASSERT_EQ(confirmResult, 1);
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(Frame());
    EXPECT_EQ(playCounts.missedKeys, 0);
    EXPECT_EQ(stagePlay.typedCount, 1);
    TypeLine();
    ASSERT_TRUE(Frame());
    EXPECT_EQ(stagePlay.lineIndex, 1);
    EXPECT_EQ(playCounts.missedKeys, 0);
}

// The next key in red on the keyboard picture, Shift in red with it for a small kana; the
// key's printed letter named above, and every key's kana on it.
TEST_F(KanaPlay, TheNextKeyIsShownOnTheKeyboard) {
    StartOwnPlay(courseTable[0], 0, 0);
    const int32_t keysX = KANA_BOARD_X + 10, keysY = KANA_BOARD_Y + 34;
    const int32_t indent[4] = {0, 12, 18, 42};
    // A pixel of the key inside its frame that its kana leaves alone: the inner corner.
    auto keyCentre = [&](int32_t code, int32_t* x, int32_t* y) {
        for (int32_t k = 0; k < kanaKeyCount; k++) {
            if (kanaKeys[k].code != code || kanaKeys[k].row < 0) continue;
            *x = keysX + indent[kanaKeys[k].row] + 24 * kanaKeys[k].column + 1;
            *y = keysY + 24 * kanaKeys[k].row + 1;
            return;
        }
    };
    ASSERT_TRUE(Frame());
    for (int32_t k = 0; k < kanaKeyCount; k++) {
        if (kanaKeys[k].row < 0) continue;
        int32_t code = Cp932FromKana(kanaKeys[k].plain);
        char text[3] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF), '\0'};
        std::vector<uint8_t> ink;
        int32_t width = 0, height = 0;
        ASSERT_TRUE(TextInk(text, &ink, &width, &height, true));
        EXPECT_LE(width, 18);
        EXPECT_LE(height, 20);
        int32_t left = keysX + indent[kanaKeys[k].row] + 24 * kanaKeys[k].column + 2;
        int32_t top = keysY + 24 * kanaKeys[k].row + 2;
        int32_t inked = 0, wrong = 0;
        for (int32_t y = 0; y < height; y++)
            for (int32_t x = 0; x < width; x++) {
                if (!ink[y * width + x]) continue;
                inked++;
                wrong += Pixel(left + x, top + y) != palette.white;
            }
        EXPECT_GT(inked, 4) << "key " << k;
        EXPECT_EQ(wrong, 0) << "key " << k;
    }
    // Stroke by stroke through the course until a small kana has been shown too.
    int32_t shifted = 0, plain = 0;
    while (shifted == 0 || plain < 4) {
        ASSERT_TRUE(Frame());
        if (stagePlay.playState != PLAY_TYPING) break;
        int32_t stroke = KanaNextStroke();
        if (stroke == 0) continue;          // the line ends in this frame
        int32_t x = 0, y = 0;
        keyCentre(stroke & ~STROKE_SHIFT, &x, &y);
        EXPECT_EQ(Pixel(x, y), palette.red) << "stroke " << plain + shifted;
        bool shiftLit = Pixel(keysX + 20, keysY + 72 + 11) == palette.red;
        EXPECT_EQ(shiftLit, (stroke & STROKE_SHIFT) != 0) << "stroke " << plain + shifted;
        (stroke & STROKE_SHIFT ? shifted : plain)++;
        Press(stroke);
    }
    EXPECT_GT(shifted, 0);
    // The picture's whole drawing stays in its place.
    std::vector<uint32_t> with = Screen();
    ClearDrawArea();
    DrawTypingText();
    std::vector<uint32_t> withBoard = Screen();
    playCounts.method = INPUT_ROMAJI;
    ClearDrawArea();
    DrawTypingText();
    Box board = DifferenceBox(withBoard, Screen());
    EXPECT_TRUE(Inside(board, KANA_BOARD_X, KANA_BOARD_Y, KANA_BOARD_X + KANA_BOARD_WIDTH - 1,
                       KANA_BOARD_Y + KANA_BOARD_HEIGHT - 1));
}

// ろ's key is on Japanese keyboards only: its stand-in, the key left of 1, is named beside it.
TEST_F(KanaPlay, TheRoKeyIsNamedWithItsStandIn) {
    struct Case {
        int32_t stroke;
        const char* named;
    } cases[] = {
        {KEY_RO, "次のキー　＼・`（ろ）"},
        {16, "次のキー　Q（た）"},
        {44 | STROKE_SHIFT, "次のキー　Shift＋Z（っ）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        ClearDrawArea();
        DrawKanaKeyboard(c.stroke);
        std::vector<uint32_t> drawn = Region(KANA_BOARD_X, KANA_BOARD_Y, KANA_BOARD_X + KANA_BOARD_WIDTH, KANA_BOARD_Y + 30);
        ClearDrawArea();
        DrawPanel(KANA_BOARD_X, KANA_BOARD_Y, KANA_BOARD_WIDTH, KANA_BOARD_HEIGHT);
        PutText(KANA_BOARD_X + 10, KANA_BOARD_Y + 5, c.named, palette.white, 0);
        EXPECT_EQ(Region(KANA_BOARD_X, KANA_BOARD_Y, KANA_BOARD_X + KANA_BOARD_WIDTH, KANA_BOARD_Y + 30), drawn);
    }
}

TEST_F(KanaPlay, TheFirstStageClearedInStrokesKeepsItsBestApart) {
    stageScores[0][0].playCount = 1;
    stageScores[0][0].bestKeysPerSecond = stageScores[0][0].history[0] = 4.0;
    StartOwnPlay(courseTable[0], 0, 0);
    int32_t strokes = 0;
    for (int32_t line = 0; line < CourseLines(0); line++) {
        ASSERT_EQ(stagePlay.lineIndex, line);
        strokes += kanaLine.strokeCount;
        TypeLine();
        ASSERT_TRUE(Frame());
    }
    ASSERT_EQ(stagePlay.playState, PLAY_CLEARED);
    EXPECT_EQ(stagePlay.retries, 3);
    EXPECT_EQ(playCounts.correctKeys, strokes);
    EXPECT_EQ(playCounts.missedKeys, 0);
    // No romaji best to beat: the kana record is empty, so this is a first best.
    EXPECT_EQ(playCounts.hadBest, 0);

    // The results name the speed as kana strokes.
    ClearDrawArea();
    DrawTypingText();
    std::vector<uint32_t> label = Region(50, 585, 290, 609);
    ClearDrawArea();
    DrawPanel(0, 575, 1024, 70);
    PutText(50, 585, "打鍵速度（かな入力）", palette.white, 0);
    EXPECT_EQ(Region(50, 585, 290, 609), label);

    frameInput.PressSpace = 1;
    StepOutcome();
    ClearFrameInput();
    EXPECT_EQ(stagePlay.playState, PLAY_PERFECT);
    EXPECT_EQ(kanaScores[0][0].playCount, 1);
    EXPECT_DOUBLE_EQ(kanaScores[0][0].bestKeysPerSecond, PlayKeysPerSecond());
    EXPECT_EQ(stageScores[0][0].playCount, 1);                 // the romaji record as it was
    EXPECT_EQ(stageScores[0][0].bestKeysPerSecond, 4.0);
    EXPECT_EQ(stageRecords.marks[0][0], 2);                    // a clear is a clear
    FinishSaveWrites();
    EXPECT_EQ(ReadWorkFile("Save/Scores.Dat").size(), 2u * 3328u);

    // The stage select shows the kana bests, named as such; the romaji ones when romaji is
    // chosen again.
    ClearDrawArea();
    DrawStageScores(0, 0);
    std::vector<uint32_t> kanaRow = Region(50, 735, 1000, 759);
    std::vector<uint32_t> kanaLabel = Region(50, 735, 146, 759);
    ClearDrawArea();
    PutText(50, 735, "かな入力", palette.white, 0);
    EXPECT_EQ(Region(50, 735, 146, 759), kanaLabel);
    SetRomajiMode(ROMAJI_FREE);
    ClearDrawArea();
    DrawStageScores(0, 0);
    EXPECT_NE(Region(50, 735, 1000, 759), kanaRow);
}

}  // namespace
