// The window: its client size for each scale, full screen at the desktop's size, the work
// area and placement calls, the single copy per working directory, a display that cannot
// be opened, and a second start in one process.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "harness/harness.h"
#include "harness/platform_fixture.h"
#include "platform/test_hooks.h"
#include "platform/text.h"
#include "platform/win32.h"
#include "platform/window.h"

namespace {

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        ResetPlatformForTests();
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        EnterFreshWorkFolder();
    }
    void TearDown() override { ResetPlatformForTests(); }
};

RECT OuterRect() {
    RECT rect{};
    EXPECT_TRUE(GetWindowRect(GetWindowHandle(), &rect));
    return rect;
}

TEST_F(WindowTest, ClientAreaFollowsTheScaleChosenBeforeTheStart) {
    struct Case { double scale; int width, height; } cases[] = {
        {0.75, 768, 576}, {1.0, 1024, 768}, {1.25, 1280, 960}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        ResetPlatformForTests();
        SetWindowScale(c.scale, -1.0);
        ASSERT_EQ(PlatformStart(), 0);
        RECT rect = OuterRect();
        EXPECT_EQ(rect.right - rect.left, c.width);
        EXPECT_EQ(rect.bottom - rect.top, c.height);
    }
    ResetPlatformForTests();
    ASSERT_EQ(PlatformStart(), 0);   // default: 1.0
    EXPECT_EQ(OuterRect().right - OuterRect().left, 1024);
}

TEST_F(WindowTest, FullScreenTakesTheDesktopsSize) {
    ChooseFullScreenMode(0);
    ChangeWindowMode(0);
    ASSERT_EQ(PlatformStart(), 0);
    RECT work{}, rect = OuterRect();
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_GT(rect.right - rect.left, 0);
    EXPECT_GE(rect.right - rect.left, work.right - work.left);
    // Drawing still lands in the 1024 x 768 buffer.
    FillBox(0, 0, 1, 1, 0xFFFFFF, 1);
    PresentFrame();
    EXPECT_EQ(ReadBackPixel(0, 0), 0xFFFFFFu);
}

TEST_F(WindowTest, WindowMovesWhereSetWindowPosPutsIt) {
    ASSERT_EQ(PlatformStart(), 0);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_GT(work.right - work.left, 0);
    EXPECT_GT(work.bottom - work.top, 0);
    ASSERT_TRUE(SetWindowPos(GetWindowHandle(), nullptr, 40, 30, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER));
    RECT rect = OuterRect();
    EXPECT_EQ(rect.left, 40);
    EXPECT_EQ(rect.top, 30);
    EXPECT_EQ(rect.right - rect.left, 1024);
    EXPECT_FALSE(GetWindowRect(nullptr, &rect));
}

TEST_F(WindowTest, SecondCopyInTheSameFolderIsRefusedWithoutWritingAnything) {
    // Another copy of the game, as far as the lock can tell.
    int other = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(PlatformStart(), -1);
    EXPECT_EQ(GetWindowHandle(), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty("."));
    close(other);
    EXPECT_EQ(PlatformStart(), 0);
    // Another folder is another game.
    PlatformStop();
    std::filesystem::create_directory("elsewhere");
    int here = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(here, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(chdir("elsewhere"), 0);
    EXPECT_EQ(PlatformStart(), 0);
    close(here);
}

// Sets an environment variable for one test, putting back what it was.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }
private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST_F(WindowTest, DisplayThatCannotOpenFailsAndLeavesNoLock) {
    {
        ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
        EXPECT_EQ(PlatformStart(), -1);
    }
    EXPECT_EQ(PlatformStart(), 0);
}

// The OpenGL run of these tests must really draw through OpenGL: a silent fall back to the
// software renderer would leave that path untested.
TEST_F(WindowTest, DrawsWithTheRendererAskedFor) {
    ASSERT_EQ(PlatformStart(), 0);
    const char* asked = std::getenv("SDL_RENDER_DRIVER");
    EXPECT_STREQ(RendererName(), asked && *asked ? asked : "software");
}

// A renderer asked for that cannot start here leaves the game on the software renderer,
// drawing as always, rather than without a display.
TEST_F(WindowTest, AnAcceleratedRendererThatCannotStartFallsBackToSoftware) {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if (!video || std::string(video) != "dummy") GTEST_SKIP() << "OpenGL may start on this display";
    for (const char* asked : {"opengl", "opengles2", "no-such-renderer"}) {
        SCOPED_TRACE(asked);
        ScopedEnv renderer("SDL_RENDER_DRIVER", asked);
        ASSERT_EQ(PlatformStart(), 0);
        EXPECT_STREQ(RendererName(), "software");
        TargetBackBuffer();
        FillBox(0, 0, 4, 4, 0x00FF00, 1);
        PresentFrame();
        EXPECT_EQ(ReadBackPixel(3, 3), 0x00FF00u);
        ResetPlatformForTests();
    }
}

TEST_F(WindowTest, EverythingStartsAgainAfterAStop) {
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(PlatformStart(), 0);
        TargetBackBuffer();
        FillBox(0, 0, 4, 4, 0x00FF00, 1);
        PresentFrame();
        EXPECT_EQ(ReadBackPixel(3, 3), 0x00FF00u);
        ResetPlatformForTests();
        EXPECT_EQ(GetWindowHandle(), nullptr);
    }
}

TEST_F(WindowTest, CallsBeforeTheStartAreHarmless) {
    FillBox(0, 0, 10, 10, 0xFFFFFF, 1);
    PutText(0, 0, "A", 0xFFFFFF, 0);
    PresentFrame();
    EXPECT_EQ(PumpEvents(), 0);
    EXPECT_EQ(ReadBackPixel(0, 0), 0u);
    RECT rect{};
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &rect, 0));
}

}  // namespace
