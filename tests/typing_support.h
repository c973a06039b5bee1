// Helpers for the typing game's tests: courses of their own, the way into a play through
// the menus, and reference pictures to compare the drawing with.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>
#include "data/course_kana.h"
#include "data/courses.h"
#include "harness/harness.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "platform/window.h"
#include "services/picture_pool.h"
#include "services/input.h"
#include "services/stage_clock.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "widgets/title.h"

struct TestLine {
    const char* reading;        // as the course holds it, ending in a space
    int32_t picture = 0;
    const char* prompt = "";
    const char* rows[4] = {"", "", "", ""};
};

// The lines followed by the terminator, the rest of the 255 entries zero like a real course.
inline void BuildCourse(Course& course, std::initializer_list<TestLine> lines) {
    std::memset(course, 0, sizeof(Course));
    int32_t i = 0;
    for (const TestLine& line : lines) {
        course[i] = {line.prompt, line.reading, {line.rows[0], line.rows[1], line.rows[2], line.rows[3]},
                     line.picture};
        i++;
    }
    course[i] = {"", "", {"", "", "", "1"}, -1};
}

// Characters reach the typed queue as the platform sees them between frames.
inline void QueueTyped(const char* text) {
    PushTypedText(text);
    PumpEvents();
}

inline void EmptyTypedQueue() {
    PumpEvents();
    while (TakeTypedChar() != 0) {
    }
}

// Begins a play of a course of the test's own, as the stage select would, with the title
// scene and the stage select out of the way so frames run the play.
inline void StartOwnPlay(const CourseEntry* course, int32_t stage, int32_t level) {
    titleState = TITLE_DONE;
    selectState = SELECT_DONE;
    stageIndex = stage;
    difficulty = level;
    StageTimer.store(0.0);
    clockPaused.store(0);
    stagePlay.retries = 3;
    StartStage(course);
}

// A test of one play on a course of its own, in a game started afresh with nothing typed.
class OwnCoursePlay : public ::testing::Test {
protected:
    Course course;

    void SetUp() override {
        StartGame();
        EmptyTypedQueue();
        ClearFrameInput();
    }
    void TearDown() override { StopGame(); }

    void Begin(std::initializer_list<TestLine> lines, int32_t level = 0, int32_t stage = 0) {
        BuildCourse(course, lines);
        StartOwnPlay(course, stage, level);
    }
    // One frame of the play's steps alone, with Space down in it when asked.
    static void Step(bool space = false) {
        frameInput.PressSpace = space;
        StepTimeout();
        StepOutcome();
        StepTyping();
        ClearFrameInput();
    }
};

// A course line whose kana begin with the given kana (a CP932 code), or nullptr.
inline const CourseEntry* LineStartingWith(int32_t code) {
    for (int32_t st = 0; st < STAGE_COUNT; st++)
        for (int32_t i = 0; courseTable[st][i].picture != -1; i++) {
            const unsigned char* kana = reinterpret_cast<const unsigned char*>(courseKana[st][i]);
            if (kana != nullptr && kana[0] == (code >> 8) && kana[1] == (code & 0xFF)) return &courseTable[st][i];
        }
    return nullptr;
}

// Runs frames until the condition holds; false if it never did.
template <typename Condition>
inline bool FramesUntil(Condition done, int32_t limit = 200) {
    for (int32_t i = 0; i < limit; i++) {
        if (done()) return true;
        if (!Frame()) return false;
    }
    return done();
}

// From the title menu (the marker starts on continue) to the stage menu.
inline bool EnterStageSelect() {
    Tap(KEY_Z);
    return FramesUntil([] { return titleState == TITLE_DONE && selectState == SELECT_STAGES; });
}

// From the stage menu, with the focus on stage 0, into a play of the stage.
inline bool ChooseStageAndDifficulty(int32_t stage, int32_t level) {
    for (int32_t i = 0; i < stage; i++) Tap(KEY_DOWN);
    Tap(KEY_Z);
    if (!FramesUntil([] { return selectState == SELECT_DIFFICULTY; })) return false;
    for (int32_t i = 0; i < level; i++) Tap(KEY_DOWN);
    Tap(KEY_Z);
    return FramesUntil([] { return selectState == SELECT_DONE; });
}

// The first stage whose course has lines, or -1 while the courses are still empty.
inline int32_t FirstStageWithLines() {
    for (int32_t s = 0; s < STAGE_COUNT; s++)
        if (courseTable[s][0].picture != -1 && courseTable[s][0].reading != nullptr) return s;
    return -1;
}

inline int32_t CourseLines(int32_t stage) {
    int32_t n = 0;
    while (n < COURSE_ENTRIES && courseTable[stage][n].picture != -1) n++;
    return n;
}

// The letters of a reading, up to its first space.
inline std::string LettersOf(const char* reading) {
    std::string letters;
    for (const char* c = reading; *c && *c != ' '; c++) letters += *c;
    return letters;
}

struct TileAt {
    int32_t tile, x, y;
};

inline void DrawTiles(const std::vector<TileAt>& tiles) {
    EnsureTileSheet();
    for (const TileAt& t : tiles) BlitImage(t.x, t.y, TileSheet[t.tile], 1);
}

// The tiles alone on a cleared back buffer.
inline std::vector<uint32_t> TilesOnClearScreen(const std::vector<TileAt>& tiles) {
    ClearDrawArea();
    DrawTiles(tiles);
    return Screen();
}

struct Box {
    int32_t x1 = 1024, y1 = 768, x2 = -1, y2 = -1;    // inclusive; empty while x2 < x1
    bool Empty() const { return x2 < x1; }
};

// The smallest box holding every pixel that differs between two screens.
inline Box DifferenceBox(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    Box box;
    for (int32_t y = 0; y < 768; y++)
        for (int32_t x = 0; x < 1024; x++) {
            if (a[y * 1024 + x] == b[y * 1024 + x]) continue;
            if (x < box.x1) box.x1 = x;
            if (y < box.y1) box.y1 = y;
            if (x > box.x2) box.x2 = x;
            if (y > box.y2) box.y2 = y;
        }
    return box;
}

inline bool Inside(const Box& box, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return !box.Empty() && box.x1 >= x1 && box.y1 >= y1 && box.x2 <= x2 && box.y2 <= y2;
}

// Lets the worker decode every picture wanted and the pool take each in, as frames with
// time to spare would; the count of pictures then in the pool.
inline int32_t SettleWantedPictures() {
    for (int32_t round = 0; round <= POOL_PICTURES + 1; round++) {
        FinishBackgroundWork();
        SettlePictures();
    }
    return KeptPictureCount();
}

// Image handles other than the images of the pictures the pool holds: a picture holder's
// image comes and goes with its picture, the screens' handles must not pile up.
inline int32_t ScreenHandles() { return LoadedImageCount() - KeptPictureCount(); }

// Whether the image handle shows full-screen picture number n ("CG" 111 + n).
inline bool HoldsPicture(int32_t handle, int32_t number) {
    ClearDrawArea();
    BlitImage(0, 0, handle, 0);
    std::vector<uint32_t> shown = Screen();
    int32_t reference = LoadImageResource(111 + number, "CG");
    ClearDrawArea();
    BlitImage(0, 0, reference, 0);
    std::vector<uint32_t> expected = Screen();
    ReleaseHandle(reference);
    return reference != -1 && shown == expected;
}
