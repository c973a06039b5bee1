// The typing screen, pixel by pixel against the tiles, panels and texts it should be made
// of: numbers, the clock, the gauge, the retries, the banners and the two text panels.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "platform/text.h"
#include "services/palette.h"
#include "typing/play_counts.h"
#include "typing/play_results.h"
#include "typing/typing_screen.h"
#include "typing_support.h"
#include "widgets/menu_draw.h"

namespace {

// Compares whole screens: a test builds the expected picture from single tiles, panels, boxes and
// texts, clears the area, lets the typing screen draw the same state, and demands equal pixels.
// Both pictures use the same draw area, so each must be cleared and read back before the next is
// drawn. The overlay and text functions take no arguments; they read the shared play state, which
// SetOverlay or StartOwnPlay has to set first. The game is started and stopped around each test.
class TypingScreen : public ::testing::Test {
protected:
    void SetUp() override { StartGame(); }
    void TearDown() override { StopGame(); }
};

// Digits are tiles 0-9, the point 10.
std::vector<TileAt> Digits(const std::string& text, int32_t firstX, int32_t y) {
    std::vector<TileAt> tiles;
    for (size_t i = 0; i < text.size(); i++) {
        // A space draws nothing but keeps its place: in "     12" from x, the 1 lands at x + 80
        // and the 2 at x + 96.
        if (text[i] == ' ') continue;
        tiles.push_back({text[i] == '.' ? 10 : text[i] - '0', firstX + 16 * static_cast<int32_t>(i), y});
    }
    return tiles;
}

// The other tests compare pixels, so they would prove little about digits if two of these tiles
// looked alike.
TEST_F(TypingScreen, TilesCanBeToldApart) {
    for (int32_t tile = 0; tile <= 10; tile++)
        for (int32_t other = tile + 1; other <= 10; other++)
            EXPECT_TRUE(TilesOnClearScreen({{tile, 100, 100}}) != TilesOnClearScreen({{other, 100, 100}}))
                << tile << " and " << other;
    // Tile 14 stands for a retry; it must leave a mark, or a wrong number of retries would go
    // unseen.
    EXPECT_TRUE(TilesOnClearScreen({{14, 100, 100}}) != TilesOnClearScreen({}));
}

struct CountCase {
    int32_t x, value;
    std::string places;     // seven places from x, a space where nothing is drawn
};

TEST_F(TypingScreen, CountIsRightAlignedOnItsUnitsPlace) {
    // Seven places are all there is, so 10000000 shows as 9999999, and a negative count shows as
    // 0.
    const CountCase cases[] = {
        {-50, 0, "      0"},   {-50, 7, "      7"},   {-50, 12, "     12"},
        {8, 33, "     33"},    {8, 254, "    254"},   {0, 1000000, "1000000"},
        {0, 9999999, "9999999"}, {0, 10000000, "9999999"}, {0, -5, "      0"},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.value));
        std::vector<uint32_t> expected = TilesOnClearScreen(Digits(c.places, c.x, 464));
        ClearDrawArea();
        DrawCount(c.x, c.value);
        EXPECT_TRUE(Screen() == expected);
    }
}

struct SecondsCase {
    double seconds;
    std::string shown;      // eight places: five whole, the point (its own 12-pixel step), two
};

// Whole places at x, x+16 ... x+64; the point at x+76; tenths x+88; hundredths x+104.
std::vector<TileAt> SecondsTiles(const std::string& shown, int32_t x, int32_t y) {
    // Character 5 is the point, which has its own offset, so the decimals are characters 6 and 7.
    // "   12.50" puts 1 at x + 48, 2 at x + 64, 5 at x + 88 and 0 at x + 104.
    std::vector<TileAt> tiles = Digits(shown.substr(0, 5), x, y);
    tiles.push_back({10, x + 76, y});
    tiles.push_back({shown[6] - '0', x + 88, y});
    tiles.push_back({shown[7] - '0', x + 104, y});
    return tiles;
}

TEST_F(TypingScreen, SecondsShowTwoDecimalsAndNeverOverflowTheirPlaces) {
    const double inf = std::numeric_limits<double>::infinity();
    // Values too large for the places, infinity included, stop at 99999.99; negative values and
    // NaN show as 0.00.
    const SecondsCase cases[] = {
        {12.5, "   12.50"},    {0.0, "    0.00"},    {0.07, "    0.07"},
        {9.99, "    9.99"},    {9999.0, " 9999.00"},  {12345.5, "12345.50"},
        {99999.99, "99999.99"}, {1e300, "99999.99"}, {inf, "99999.99"},
        {-3.0, "    0.00"},    {-inf, "    0.00"},    {std::nan(""), "    0.00"},
    };
    for (const SecondsCase& c : cases) {
        SCOPED_TRACE(c.shown);
        for (const int32_t x : {0, 352}) {
            std::vector<uint32_t> expected = TilesOnClearScreen(SecondsTiles(c.shown, x, 496));
            ClearDrawArea();
            DrawSeconds(c.seconds, x, 496);
            EXPECT_TRUE(Screen() == expected);
        }
    }
}

std::vector<TileAt> GaugeFrame() {
    // The two end tiles stand at 0 and 352, with 21 middle tiles between them covering 16 to 352,
    // the 336 pixels of the bar.
    std::vector<TileAt> tiles = {{11, 0, 555}, {13, 352, 555}};
    for (int32_t x = 16; x <= 336; x += 16) tiles.push_back({12, x, 555});
    return tiles;
}

struct GaugeCase {
    int32_t value, full, width;     // width 0: no bar
};

TEST_F(TypingScreen, GaugeBarIsScaledToThreeHundredThirtySixPixels) {
    // The width is value * 336 / full, rounded down: 2 of 400 is 1.68 and gives 1. But 1 of 400 is
    // 0.84 and still gives one pixel, so a gauge that is not yet empty stays visible.
    const GaugeCase cases[] = {
        {200, 200, 336}, {100, 200, 168}, {1, 200, 1}, {1, 400, 1},
        {2, 400, 1},     {0, 200, 0},     {-4, 200, 0}, {10200, 10200, 336},
    };
    for (const GaugeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " of " + std::to_string(c.full));
        ClearDrawArea();
        DrawTiles(GaugeFrame());
        if (c.width > 0) FillBox(16, 557, 16 + c.width, 569, palette.red, 1);
        std::vector<uint32_t> expected = Screen();
        ClearDrawArea();
        DrawGauge(c.value, c.full);
        EXPECT_TRUE(Screen() == expected);
    }
    ClearDrawArea();
    DrawGauge(200, 200);
    // Opposite corners of the full bar, checked as a plain colour and not through palette.red. The
    // bar starts at 16 and is 336 wide, so 351 is its last column.
    EXPECT_EQ(Pixel(16, 557), 0xFF0000u);
    EXPECT_EQ(Pixel(351, 568), 0xFF0000u);
}

// A play's overlay state, the parts that do not come from the course.
struct OverlayState {
    int32_t pauseOpen = 0, playState = PLAY_TYPING, failed = 0;
    int32_t level = 0, lineIndex = 0, lineCount = 40, retries = 3, gauge = 80, gaugeFull = 80;
    double clock = 0.0;
    int32_t correctKeys = 0, waiting = 0;
};

void SetOverlay(const OverlayState& s) {
    stagePlay.pauseOpen = s.pauseOpen;
    stagePlay.playState = s.playState;
    stagePlay.failed = s.failed;
    difficulty = s.level;
    stagePlay.lineIndex = s.lineIndex;
    stagePlay.lineCount = s.lineCount;
    stagePlay.retries = s.retries;
    stagePlay.gauge = s.gauge;
    stagePlay.gaugeFull = s.gaugeFull;
    clockPaused.store(1);
    StageTimer.store(s.clock);
    playCounts.correctKeys = s.correctKeys;
    stagePlay.firstKeyWaiting = s.waiting;
}

// A banner is three rows of 32-pixel tiles, with x0 its left edge.
struct Banner {
    int32_t firstTile, columns, x0;
};

// What the overlay should be: banner and prompt, badge, counter, clock, balls, gauge.
std::vector<uint32_t> ExpectedOverlay(std::vector<Banner> banners, bool pushSpace, std::vector<int32_t> badge,
                                      const std::string& done, const std::string& total, const std::string& clock,
                                      int32_t balls, int32_t barWidth, const char* speed = nullptr,
                                      bool hint = false) {
    ClearDrawArea();
    for (const Banner& b : banners)
        for (int32_t r = 0; r < 3; r++)
            for (int32_t c = 0; c < b.columns; c++)
                DrawTiles({{b.firstTile + 32 * r + c, b.x0 + 32 * c, 336 + 32 * r}});
    if (pushSpace) PutText(415, 425, "PUSH SPACE KEY!", palette.red, 0);
    for (size_t i = 0; i < badge.size(); i++) DrawTiles({{badge[i], 5 + 32 * static_cast<int32_t>(i), 5}});
    DrawPanel(13, 456, 120, 30);
    DrawTiles(Digits(done, -50, 464));
    DrawTiles({{25, 60, 464}});
    DrawTiles(Digits(total, 8, 464));
    DrawPanel(13, 488, 120, 30);
    DrawTiles(SecondsTiles(clock, 0, 496));
    if (speed) {
        DrawPanel(137, 456, 150, 30);
        PutFigureText(145, 459, speed, palette.white);
    }
    if (hint) {
        DrawPanel(137, 488, 352, 30);
        PutText(145, 491, "最初の文字を打つと始まります", palette.white, 0);
    }
    for (int32_t i = 0; i < balls; i++) DrawTiles({{14, 12 + 32 * i, 521}});
    DrawTiles(GaugeFrame());
    if (barWidth > 0) FillBox(16, 557, 16 + barWidth, 569, palette.red, 1);
    return Screen();
}

std::vector<uint32_t> DrawnOverlay() {
    ClearDrawArea();
    DrawTypingOverlay();
    return Screen();
}

// While a line is typed the play's speed so far stands beside the counters; until the first
// key the first line names the key that starts it beside the stopped clock.
TEST_F(TypingScreen, OverlayAtTheStartOfAPlay) {
    OverlayState s;
    s.waiting = 1;
    SetOverlay(s);
    EXPECT_TRUE(DrawnOverlay() ==
                ExpectedOverlay({}, false, {15, 16}, "      0", "     40", "    0.00", 3, 336, "0.00 打/秒", true));
    SetOverlay({});
    EXPECT_TRUE(DrawnOverlay() ==
                ExpectedOverlay({}, false, {15, 16}, "      0", "     40", "    0.00", 3, 336, "0.00 打/秒"));
}

TEST_F(TypingScreen, OverlayShowsCountersClockRetriesAndGauge) {
    OverlayState s;
    s.level = 3;
    s.lineIndex = 12;
    s.lineCount = 33;
    s.retries = 2;
    s.gauge = 1;
    s.gaugeFull = 400;
    s.clock = 12.5;
    s.correctKeys = 53;
    SetOverlay(s);
    EXPECT_TRUE(DrawnOverlay() ==
                ExpectedOverlay({}, false, {22, 23, 24}, "     12", "     33", "   12.50", 2, 1, "4.24 打/秒"));

    s.retries = 0;
    s.gauge = 0;
    s.level = 1;
    SetOverlay(s);
    EXPECT_TRUE(DrawnOverlay() ==
                ExpectedOverlay({}, false, {17, 18, 19}, "     12", "     33", "   12.50", 0, 0, "4.24 打/秒"));
}

struct BannerCase {
    const char* name;
    OverlayState state;
    std::vector<Banner> banners;
    bool pushSpace;
};

TEST_F(TypingScreen, BannersOfPauseClearPerfectAndGameOver) {
    OverlayState pause, clear, perfect, over;
    pause.pauseOpen = 1;
    clear.playState = PLAY_CLEARED;
    perfect.playState = PLAY_PERFECT;
    over.failed = 1;
    over.retries = 0;
    for (OverlayState* s : {&clear, &perfect}) {
        s->lineIndex = 40;
        s->level = 2;
    }
    const BannerCase cases[] = {
        {"pause", pause, {{45, 8, 384}}, false},
        {"clear", clear, {{128, 18, 240}}, true},
        {"perfect", perfect, {{224, 12, 320}}, true},
        {"game over", over, {{32, 13, 304}}, true},
    };
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetOverlay(c.state);
        std::vector<int32_t> badge = c.state.level == 2 ? std::vector<int32_t>{20, 21} : std::vector<int32_t>{15, 16};
        std::string done = c.state.lineIndex == 40 ? "     40" : "      0";
        // The speed shows while the line is typed, under the pause banner too, not over results.
        const char* speed = c.state.playState == PLAY_TYPING && !c.state.failed ? "0.00 打/秒" : nullptr;
        EXPECT_TRUE(DrawnOverlay() ==
                    ExpectedOverlay(c.banners, c.pushSpace, badge, done, "     40", "    0.00", c.state.retries, 336, speed));
    }
}

TEST_F(TypingScreen, TextPanelsShowTheLineWithTheLettersStillToType) {
    Course course;
    TestLine line{"KAZE "};
    line.prompt = "風がふく";
    line.rows[0] = "【テスト】";
    line.rows[1] = "「一行目」";
    line.rows[3] = "四行目";
    BuildCourse(course, {line, {"SORA "}});
    StartOwnPlay(course, 0, 0);
    EmptyTypedQueue();
    QueueTyped("ka");
    StepTyping();
    StepTyping();
    // Typed letters become spaces in the target, and the reading's closing space is not part of
    // it.
    ASSERT_STREQ(stagePlay.target, "  ZE");

    ClearDrawArea();
    DrawPanel(0, 575, 1024, 70);
    DrawPanel(0, 650, 1024, 118);
    PutText(50, 585, "風がふく", palette.white, 0);
    PutText(50, 610, "  ZE", palette.white, 0);
    PutText(50, 660, "【テスト】", palette.white, 0);
    PutText(50, 685, "「一行目」", palette.white, 0);
    // Rows are 25 pixels apart from 660, so the fourth is at 735; the third is left empty and its
    // place at 710 stays bare.
    PutText(50, 735, "四行目", palette.white, 0);
    std::vector<uint32_t> expected = Screen();
    ClearDrawArea();
    DrawTypingText();
    EXPECT_TRUE(Screen() == expected);

    // The letters keep their places: the remaining ZE is not the ZE drawn at the left.
    ClearDrawArea();
    PutText(50, 610, "ZE", palette.white, 0);
    std::vector<uint32_t> shifted = Screen();
    ClearDrawArea();
    PutText(50, 610, "  ZE", palette.white, 0);
    EXPECT_FALSE(Screen() == shifted);
}

// A miss answers at once: in the frame that read the key the expected letter is red and the
// row stands a few pixels off, shaking back and forth smaller for a few frames; the red lasts
// a little longer, and the row is drawn as before once the answer is over.
TEST_F(TypingScreen, AMissFlashesTheExpectedLetterAndShakesTheRow) {
    Course course;
    BuildCourse(course, {{"KAZE "}, {"SORA "}});
    StartOwnPlay(course, 0, 0);
    EmptyTypedQueue();
    QueueTyped("kx");
    StepTyping();
    StepTyping();
    ASSERT_STREQ(stagePlay.target, " AZE");
    auto expected = [](int32_t shake, bool red) {
        ClearDrawArea();
        DrawPanel(0, 575, 1024, 70);
        DrawPanel(0, 650, 1024, 118);
        PutText(50 + shake, 610, red ? "  ZE" : " AZE", palette.white, 0);
        if (red) PutText(50 + shake + 12, 610, "A", palette.red, 0);
        return Screen();
    };
    auto drawn = [] {
        ClearDrawArea();
        DrawTypingText();
        return Screen();
    };
    const int32_t shakes[MISS_SHAKE_FRAMES] = {4, -4, 3, -3, 2, -2, 1, -1};
    for (int32_t frame = 0; frame < MISS_FLASH_FRAMES; frame++) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(drawn() == expected(frame < MISS_SHAKE_FRAMES ? shakes[frame] : 0, true));
        StepTyping();
    }
    EXPECT_TRUE(drawn() == expected(0, false));

    // A right key ends the answer at once: the letter it flashed is typed.
    QueueTyped("xa");
    StepTyping();
    ASSERT_EQ(stagePlay.missFrames, MISS_FLASH_FRAMES);
    StepTyping();
    EXPECT_EQ(stagePlay.missFrames, 0);
    ASSERT_STREQ(stagePlay.target, "  ZE");
    ClearDrawArea();
    DrawPanel(0, 575, 1024, 70);
    DrawPanel(0, 650, 1024, 118);
    PutText(50, 610, "  ZE", palette.white, 0);
    std::vector<uint32_t> plain = Screen();
    EXPECT_TRUE(drawn() == plain);
}

// Once the play is over its results fill the panels' rows, and only those: the banners,
// counters and gauge above the panels stay as they are.
TEST_F(TypingScreen, TextPanelsHoldTheResultsOnceThePlayIsOverAndNotBefore) {
    Course course;
    BuildCourse(course, {{"AB "}});
    ClearDrawArea();
    DrawPanel(0, 575, 1024, 70);
    DrawPanel(0, 650, 1024, 118);
    // The bare panels are the baseline; whatever differs from them was written by DrawTypingText.
    std::vector<uint32_t> panels = Screen();

    struct Ending {
        const char* name;
        int32_t lineIndex, playState, failed;
    };
    const Ending endings[] = {{"cleared", 1, 1, 0}, {"perfect", 1, 10, 0}, {"failed", 0, 0, 1}};
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        StartOwnPlay(course, 0, 0);
        // Set after StartOwnPlay, so that each ending begins from a fresh play and nothing carries
        // over from the one before.
        stagePlay.lineIndex = e.lineIndex;
        stagePlay.playState = e.playState;
        stagePlay.failed = e.failed;
        ClearDrawArea();
        DrawTypingText();
        std::vector<uint32_t> shown = Screen();
        Box results = DifferenceBox(panels, shown);
        EXPECT_TRUE(Inside(results, 50, 585, 1000, 767));
        // Something has to be drawn above 600, so results that filled only the lower rows would
        // fail.
        EXPECT_LT(results.y1, 600);         // the figures' row
    }

    // While typing, a line without prompt or rows shows its reading alone.
    StartOwnPlay(course, 0, 0);
    stagePlay.failed = 0;
    ClearDrawArea();
    DrawTypingText();
    Box typing = DifferenceBox(panels, Screen());
    // The reading's row starts at 610; with no prompt, the row at 585 must stay empty.
    EXPECT_TRUE(Inside(typing, 50, 610, 100, 634));
}

TEST_F(TypingScreen, APlayFrameIsThePictureTheOverlayAndTheText) {
    Course course;
    BuildCourse(course, {{"AB "}, {"CD "}});
    StartOwnPlay(course, 3, 0);
    // Paused so that the frame and the redrawing below show the same time.
    clockPaused.store(1);
    Frame();
    std::vector<uint32_t> shown = Screen();

    // 31 is the base of stage 3's pictures, so the first line's picture is resource 142.
    int32_t picture = LoadImageResource(111 + 31, "CG");
    ClearDrawArea();
    // The picture covers the whole screen, so it has to come before the overlay and the text.
    BlitImage(0, 0, picture, 0);
    ReleaseHandle(picture);
    DrawTypingOverlay();
    DrawTypingText();
    EXPECT_TRUE(shown == Screen());
    // Two blank screens would be equal as well; this makes sure the frame drew something.
    EXPECT_TRUE(shown != TilesOnClearScreen({}));
}

}  // namespace
