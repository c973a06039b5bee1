// Time: the manual clock moves only by Sleep and the test, and the periodic timers tick with
// it; the real timer calls back on its own thread until it is killed; NowMs stays in 31 bits.
#include <gtest/gtest.h>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include "platform/clock.h"
#include "platform/test_hooks.h"
#include "platform/win32.h"

namespace {

// Checks the clock, the periodic timers and wsprintfA. The timer tests share the counters below:
// CountTick fills them, on the timer's thread when the clock is real, and the fixture resets them
// and the platform before each test. The wsprintfA tests need no fixture.
std::atomic<int> ticks{0};
std::atomic<bool> tickedElsewhere{false};
std::thread::id testThread;

// The timers here pass 1 as user, so ticks counts the calls.
void CountTick(unsigned, unsigned, uintptr_t user, uintptr_t, uintptr_t) {
    ticks += static_cast<int>(user);
    if (std::this_thread::get_id() != testThread) tickedElsewhere = true;
}

class TimeTest : public testing::Test {
protected:
    void SetUp() override {
        ResetPlatformForTests();
        ticks = 0;
        tickedElsewhere = false;
        testThread = std::this_thread::get_id();
    }
    void TearDown() override { ResetPlatformForTests(); }
};

TEST_F(TimeTest, ManualClockMovesOnlyWhenToldAndSleepMovesIt) {
    UseManualClock(1000);
    EXPECT_EQ(NowMs(), 1000);
    Sleep(15);
    EXPECT_EQ(NowMs(), 1015);
    AdvanceManualClock(5);
    EXPECT_EQ(NowMs(), 1020);
    AdvanceManualClock(-5);   // time never runs backwards
    EXPECT_EQ(NowMs(), 1020);
}

TEST_F(TimeTest, PeriodicTimerTicksWithTheManualClock) {
    UseManualClock(0);
    TIMECAPS caps{};
    ASSERT_EQ(timeGetDevCaps(&caps, sizeof caps), unsigned(TIMERR_NOERROR));
    EXPECT_GE(caps.wPeriodMin, 1u);
    unsigned id = timeSetEvent(10, 0, CountTick, 1, TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    Sleep(9);
    EXPECT_EQ(ticks, 0);
    Sleep(1);
    EXPECT_EQ(ticks, 1);
    // The clock goes from 10 to 45, passing 20, 30 and 40: three more ticks.
    Sleep(35);
    EXPECT_EQ(ticks, 4);
    // One jump to 1045 must deliver every period it crosses, 100 more ticks, not a single one.
    AdvanceManualClock(1000);
    EXPECT_EQ(ticks, 104);
    EXPECT_EQ(timeKillEvent(id), unsigned(TIMERR_NOERROR));
    Sleep(100);
    EXPECT_EQ(ticks, 104);
    // The id died with the first kill, so a second one reports an error.
    EXPECT_NE(timeKillEvent(id), unsigned(TIMERR_NOERROR));
}

TEST_F(TimeTest, RealTimerCallsBackOnItsOwnThreadUntilKilled) {
    unsigned id = timeSetEvent(10, 0, CountTick, 1, TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    // Gives a busy machine about five seconds, but leaves as soon as five ticks are in.
    for (int i = 0; i < 500 && ticks < 5; ++i) Sleep(10);
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(tickedElsewhere);
    ASSERT_EQ(timeKillEvent(id), unsigned(TIMERR_NOERROR));
    // Read after the kill has returned: from then on no callback may arrive, though the sleep
    // spans five periods.
    int afterKill = ticks;
    Sleep(50);
    EXPECT_EQ(ticks, afterKill);
}

TEST_F(TimeTest, SystemClockIsThirtyOneBitsAndNeverGoesBack) {
    int32_t previous = NowMs();
    for (int i = 0; i < 1000; ++i) {
        int32_t now = NowMs();
        // With the top bit clear, a step from 0x7fffffff to 0 masks to 1, while one millisecond
        // backwards masks to 0x7fffffff and fails.
        EXPECT_GE(now, 0);
        // Across a wrap the 31-bit difference is still small.
        EXPECT_LT((static_cast<uint32_t>(now) - static_cast<uint32_t>(previous)) & 0x7fffffffu, 1000u);
        previous = now;
    }
}

TEST(Wsprintf, FormatsDecimalsAndStopsAt1024Bytes) {
    char out[2048];
    struct Case { const char* format; int value; const char* expected; } cases[] = {
        {"%d", 42, "42"}, {"%d", -7, "-7"}, {"%3d", 5, "  5"}, {"%02d", 3, "03"},
        {"Volume %d%%", 50, "Volume 50%"}, {"%d", 2147483647, "2147483647"}};
    for (const Case& c : cases) {
        EXPECT_EQ(wsprintfA(out, c.format, c.value), static_cast<int>(std::string(c.expected).size()));
        EXPECT_STREQ(out, c.expected);
    }
    std::string longFormat(1500, 'x');
    // The buffer has room for all 1500, so the stop is the function's own limit: 1023 characters
    // and the terminator.
    EXPECT_EQ(wsprintfA(out, longFormat.c_str()), 1023);
    EXPECT_EQ(std::string(out), std::string(1023, 'x'));
}

// The game's number texts are 16 bytes: a longer output stops there instead of running on.
TEST(Wsprintf, StopsAtTheEndOfASmallBuffer) {
    // The second array lies directly behind the first, so an overrun would change its G bytes.
    struct {
        char text[16];
        char after[16];
    } buffer;
    std::memset(buffer.after, 'G', sizeof buffer.after);
    // The full output is 31 characters; 15 fit before the terminator, ten from the first number
    // and "-2147" from the second.
    EXPECT_EQ(wsprintfA(buffer.text, "%d%d%d", 2147483647, -2147483647, 2147483647), 15);
    EXPECT_EQ(std::string(buffer.text), "2147483647-2147");
    EXPECT_EQ(std::string(buffer.after, sizeof buffer.after), std::string(16, 'G'));
    EXPECT_EQ(wsprintfA(buffer.text, "%d", 100), 3);
    EXPECT_EQ(std::string(buffer.text), "100");
}

}  // namespace
