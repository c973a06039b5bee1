// Every text the game draws over its pictures, drawn over the real pictures and read back:
// between each pixel of a letter and each pixel that touches it, the contrast ratio of
// readable text (relative luminance, (lighter + 0.05) / (darker + 0.05)) must reach 4.5:1.
// The worst ratio of each kind of text is printed, with its picture.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "data/button_tables.h"
#include "services/picture_pool.h"
#include "data/courses.h"
#include "platform/cp932.h"
#include "platform/text.h"
#include "scenes/scene_player.h"
#include "scenes/scene_script.h"
#include "services/palette.h"
#include "typing/play_counts.h"
#include "typing/practice.h"
#include "typing/records.h"
#include "typing/scores.h"
#include "typing/typing_prefs.h"
#include "typing/typing_screen.h"
#include "scene_support.h"
#include "typing_support.h"
#include "widgets/confirm.h"
#include "widgets/focus.h"
#include "widgets/layout.h"
#include "widgets/menu_draw.h"

namespace {

const double goal = 4.5;

double Luminance(uint32_t pixel) {
    auto channel = [](uint32_t value) {
        double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(pixel >> 16 & 255) + 0.7152 * channel(pixel >> 8 & 255) +
           0.0722 * channel(pixel & 255);
}

double Contrast(uint32_t a, uint32_t b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Worst {
    double ratio = 1e9;
    std::string text, where;
    int32_t x = 0, y = 0;
};

// The worst ratio of every kind of text seen, for the summary.
std::map<std::string, Worst> worstByKind;

// Contrast of one drawn text on the screen as it stands: its letters' pixels that still show
// (not covered by something drawn later) against every pixel touching them that is not one.
// A rectangle drawn over opaquely after some texts: their pixels under it are not read.
struct Cover {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;         // x2, y2 exclusive
    bool (*under)(const DrawnText& drawn) = nullptr;  // the texts it covers
};

Worst MeasureText(const DrawnText& drawn, const std::vector<uint32_t>& screen, const Cover& cover = {}) {
    bool covered = cover.under && cover.under(drawn);
    Worst worst;
    std::vector<uint8_t> ink;
    int32_t width = 0, height = 0;
    if (!TextInk(drawn.text.c_str(), &ink, &width, &height, drawn.small)) return worst;
    auto inkAt = [&](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < width && y < height && ink[size_t(y) * width + x] != 0;
    };
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++) {
            if (!inkAt(x, y)) continue;
            int32_t sx = drawn.x + x, sy = drawn.y + y;
            if (sx < 1 || sy < 1 || sx >= 1023 || sy >= 767) continue;
            uint32_t letter = screen[size_t(sy) * 1024 + sx];
            if (drawn.alpha == 255 && letter != drawn.colour) continue;     // covered since
            // A letter cut off by the cover ends at its frame: that is the cover's edge, not the
            // letter's.
            if (covered && sx >= cover.x1 - 1 && sx <= cover.x2 && sy >= cover.y1 - 1 && sy <= cover.y2) continue;
            for (int32_t dy = -1; dy <= 1; dy++)
                for (int32_t dx = -1; dx <= 1; dx++) {
                    if (inkAt(x + dx, y + dy)) continue;
                    double ratio = Contrast(letter, screen[size_t(sy + dy) * 1024 + sx + dx]);
                    if (ratio < worst.ratio) {
                        worst.ratio = ratio;
                        worst.x = sx;
                        worst.y = sy;
                    }
                }
        }
    worst.text = drawn.text;
    return worst;
}

// The letters of a text drawn in one colour, opaque, show as exactly that colour where
// nothing covered them (the stage menu under the difficulty menu's opaque panel): only
// those are read, and a text with none left showing is not read at all.
bool Shows(const DrawnText& drawn, const std::vector<uint32_t>& screen) {
    std::vector<uint8_t> ink;
    int32_t width = 0, height = 0;
    if (!TextInk(drawn.text.c_str(), &ink, &width, &height, drawn.small)) return false;
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++) {
            int32_t sx = drawn.x + x, sy = drawn.y + y;
            if (!ink[size_t(y) * width + x] || sx < 0 || sy < 0 || sx >= 1024 || sy >= 768) continue;
            if (screen[size_t(sy) * 1024 + sx] == drawn.colour) return true;
        }
    return false;
}

// Reads every text drawn since recording began over the screen as it is now, under one kind.
void Check(const std::string& kind, const std::string& where, const Cover& cover = {}) {
    std::vector<DrawnText> texts = TakeTextDraws();
    std::vector<uint32_t> screen = Screen();
    ASSERT_FALSE(texts.empty()) << kind << " over " << where;
    for (const DrawnText& drawn : texts) {
        if (drawn.alpha == 255 && !Shows(drawn, screen)) continue;
        Worst worst = MeasureText(drawn, screen, cover);
        worst.where = where;
        EXPECT_GE(worst.ratio, goal) << kind << ": \"" << Cp932ToUtf8(drawn.text.c_str()) << "\" over " << where << " at ("
                                     << worst.x << ", " << worst.y << ")";
        Worst& seen = worstByKind[kind];
        if (worst.ratio < seen.ratio) seen = worst;
    }
}

void PrintWorst() {
    std::printf("worst contrast of each text, goal %.1f:1\n", goal);
    for (const auto& [kind, worst] : worstByKind)
        std::printf("  %-28s %6.2f:1  over %s\n", kind.c_str(), worst.ratio, worst.where.c_str());
    worstByKind.clear();
}

std::string PictureName(int32_t number) { return "CG " + std::to_string(111 + number); }

// Records everywhere, so that every text the screens show with them is shown: a clear time,
// a perfect mark and a best of 99.99 for every stage and difficulty.
HarnessOptions WithRecords() {
    std::vector<double> records(100, 0.0);
    for (int32_t s = 0; s < 8; s++) {
        for (int32_t d = 0; d < 4; d++) records[s * 4 + d] = 2.0;
        records[32 + s] = 99.99;
    }
    HarnessOptions options;
    options.files = {{"Save/Save.Dat", DoubleFile(records)}};
    return options;
}

void SetBests(double keysPerSecond) {
    for (int32_t s = 0; s < 8; s++)
        for (int32_t d = 0; d < 4; d++)
            for (int32_t method : {INPUT_ROMAJI, INPUT_KANA}) {
                ScoreFor(s, d, method) = StageScore{};
                RecordScore(s, d, keysPerSecond, 100.0, method);
            }
}

class TextContrast : public ::testing::Test {
protected:
    void SetUp() override { StartGame(WithRecords()); }
    void TearDown() override {
        RecordTextDraws(false);
        StopGame();
        PrintWorst();
    }
};

TEST_F(TextContrast, TitleMenuAndItsQuestion) {
    RecordTextDraws(true);
    Frame();
    Check("title menu", PictureName(1));
    // The question NEW GAME asks when there are clears to lose, with a label hovered.
    Tap(KEY_UP);
    Tap(KEY_Z);
    ASSERT_EQ(confirmOpen, 1);
    TakeTextDraws();
    Frame();
    Check("new game question", PictureName(1));
    MoveMouse(597, 415);
    Frame();
    TakeTextDraws();
    Frame();
    Check("new game question, hovered", PictureName(1));
}

TEST_F(TextContrast, PracticeMenu) {
    for (int32_t i = menuFocus.focusRow; i != 4; i = (i + 1) % 6) Tap(KEY_DOWN);
    Tap(KEY_Z);
    Frame();
    ASSERT_EQ(practiceState, PRACTICE_MENU);
    RecordTextDraws(true);
    Frame();
    Check("practice menu", "its stage's picture");
    // Back to the title: the OpenGL run takes the next test in this same process.
    Tap(KEY_X);
    Frame();
    EXPECT_EQ(practiceState, PRACTICE_DONE);
}

TEST_F(TextContrast, StageMenuAndDifficultyMenuOverEveryStagePicture) {
    SetBests(99.99);
    ASSERT_TRUE(EnterStageSelect());
    RecordTextDraws(true);
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        if (s > 0) Tap(KEY_DOWN);
        FinishBackgroundWork();
        TakeTextDraws();
        Frame();
        Check("stage menu", PictureName(stagePictureBase[s]));
        Tap(KEY_Z);
        ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_DIFFICULTY; }));
        TakeTextDraws();
        Frame();
        // The difficulty menu's opaque panel covers the upper stage buttons.
        Cover panel{difficultyPanel.x, difficultyPanel.y, difficultyPanel.x + difficultyPanel.width,
                    difficultyPanel.y + difficultyPanel.height, [](const DrawnText& drawn) {
                        for (int32_t k = 0; stageButtons[k].id != -1; k++)
                            if (drawn.text == stageButtons[k].labels[0]) return true;
                        return false;
                    }};
        Check("difficulty menu", PictureName(stagePictureBase[s]), panel);
        Tap(KEY_X);
        ASSERT_TRUE(FramesUntil([] { return selectState == SELECT_STAGES; }));
    }
}

// Each line of every course over the picture it is typed over, in romaji and in kana; then
// the pause question, the clear with its results and the failure over each of the pictures.
TEST_F(TextContrast, TypingScreenOverEveryPictureOfEveryCourse) {
    SetBests(9.99);
    for (int32_t method : {ROMAJI_FREE, KANA_INPUT}) {
        SetRomajiMode(method);
        for (int32_t s = 0; s < STAGE_COUNT; s++) {
            StartOwnPlay(courseTable[s], s, s % 4);
            RecordTextDraws(true);
            // A line's picture counts from the stage's own; 0 keeps the one shown.
            int32_t picture = stagePictureBase[s];
            for (int32_t i = 0; i < stagePlay.lineCount; i++) {
                PrepareLine(i);
                stagePlay.lineIndex = i;
                if (i > 0 && courseTable[s][i].picture > 0) picture = stagePictureBase[s] + courseTable[s][i].picture;
                ShowPicture(PICTURE_SCENE, picture);
                StageTimer.store(0.3 * i);
                BlitImage(0, 0, scenePicture, 0);
                DrawTypingOverlay();
                DrawTypingText();
                Check(method == KANA_INPUT ? "typing, kana input" : "typing", PictureName(picture));
                if (method == KANA_INPUT) continue;

                stagePlay.pauseOpen = 1;
                AskReturnToMenu();
                BlitImage(0, 0, scenePicture, 0);
                DrawTypingOverlay();
                DrawTypingText();
                StepConfirmDialog();
                stagePlay.pauseOpen = 0;
                Check("pause question", PictureName(picture));

                // A clear that beats the best, and a failure, with misses to name.
                playCounts.correctKeys = 400;
                playCounts.missedKeys = 3;
                playCounts.hadBest = 1;
                playCounts.bestBefore = 0.01;
                CountKeyStroke(0, 1, 0x82B5);
                int32_t line = stagePlay.lineIndex;
                stagePlay.lineIndex = stagePlay.lineCount;
                stagePlay.playState = PLAY_CLEARED;
                BlitImage(0, 0, scenePicture, 0);
                DrawTypingOverlay();
                DrawTypingText();
                Check("clear and its results", PictureName(picture));
                stagePlay.lineIndex = line;
                stagePlay.playState = PLAY_TYPING;
                stagePlay.failed = 1;
                BlitImage(0, 0, scenePicture, 0);
                DrawTypingOverlay();
                DrawTypingText();
                Check("failure and its results", PictureName(picture));
                stagePlay.failed = 0;
            }
            RecordTextDraws(false);
        }
    }
}

TEST_F(TextContrast, ScenePagesOverEveryStoryPicture) {
    RecordTextDraws(true);
    for (int32_t event = 0; event <= 8; event++) {
        StartEvent(event, SCENE_START);
        for (int32_t page = 0; page < pageCount; page++) {
            scenePlayer.pageIndex = page;
            ShowPagePicture();
            DrawSceneBackground();
            DrawButtonTable(scenePlayerButtons);
            DrawScenePage();
            std::string where = pageTable[page].background == -1 ? "black" : PictureName(pageTable[page].picture);
            if (pageTable[page].lineCount > 0) Check("scene page", where);
            TakeTextDraws();
        }
    }
}

void CheckGallery(int32_t flag) {
    OpenGallery(WithFlags(std::vector<int32_t>(100, flag)));
    RecordTextDraws(true);
    Frame();
    Check(flag ? "gallery, all open" : "gallery, none open", PictureName(2));
    RecordTextDraws(false);
    StopGame();
    PrintWorst();
}

TEST(TextContrastGallery, EveryEventOpen) { CheckGallery(1); }
TEST(TextContrastGallery, NoEventOpen) { CheckGallery(0); }

// The measure itself: without the edge, the red prompt over the street of the first stage's
// clear falls far short, as it did before the texts had edges.
TEST_F(TextContrast, WithoutTheEdgeTheRedPromptIsLost) {
    SetFontStyleNormal();
    StartOwnPlay(courseTable[0], 0, 0);
    int32_t picture = stagePictureBase[0];
    for (int32_t i = 1; i < stagePlay.lineCount; i++)
        if (courseTable[0][i].picture > 0) picture = stagePictureBase[0] + courseTable[0][i].picture;
    ShowPicture(PICTURE_SCENE, picture);
    stagePlay.lineIndex = stagePlay.lineCount;
    stagePlay.playState = PLAY_CLEARED;
    BlitImage(0, 0, scenePicture, 0);
    RecordTextDraws(true);
    DrawTypingOverlay();
    std::vector<DrawnText> texts = TakeTextDraws();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_LT(MeasureText(texts[0], Screen()).ratio, 2.0);
    SetFontStyleEdged();
}

}  // namespace
