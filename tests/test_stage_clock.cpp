// The stage clock: its step, its cap, its pause flag, and that no tick is lost when two
// threads tick at once (which a plain read-add-write would lose).
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include "services/stage_clock.h"

namespace {

void Tick(int n) {
    for (int i = 0; i < n; ++i) TimerTick(0, 0, 0, 0, 0);
}

TEST(StageClock, TicksAddOneHundredthEach) {
    clockPaused = 0;
    StageTimer = 0.0;
    Tick(100);
    EXPECT_NEAR(StageTimer.load(), 1.0, 1e-9);
    StageTimer = 12.5;
    Tick(1);
    EXPECT_DOUBLE_EQ(StageTimer.load(), 12.51);
}

TEST(StageClock, StopsAtTheCap) {
    clockPaused = 0;
    const struct { double start; int ticks; } cases[] = {
        {9998.995, 1}, {9999.0, 1}, {9998.5, 1000}, {9999.0, 100000},
    };
    for (const auto& c : cases) {
        StageTimer = c.start;
        Tick(c.ticks);
        EXPECT_EQ(StageTimer.load(), 9999.0) << c.start << " + " << c.ticks;
    }
}

TEST(StageClock, PausedClockDoesNotMove) {
    StageTimer = 5.25;
    clockPaused = 1;
    Tick(1000);
    EXPECT_EQ(StageTimer.load(), 5.25);
    clockPaused = 0;
    Tick(1);
    EXPECT_DOUBLE_EQ(StageTimer.load(), 5.26);
}

TEST(StageClock, ConcurrentTicksAreNeverLost) {
    clockPaused = 0;
    const int perThread = 400000;
    double expected = 0.0;
    for (int i = 0; i < 2 * perThread; ++i) expected += 0.01;
    StageTimer = 0.0;
    // Both threads start together so their ticks overlap.
    std::atomic<int> ready{0};
    auto run = [&] {
        ready.fetch_add(1);
        while (ready.load() < 2) {
        }
        Tick(perThread);
    };
    std::thread other(run);
    run();
    other.join();
    // Every tick adds 0.01 to the value before it, whichever thread made it.
    EXPECT_EQ(StageTimer.load(), expected);
}

}  // namespace
