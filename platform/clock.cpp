// The millisecond clock and Sleep, with the tests' manual clock: in manual mode time moves
// only when a test or the game's own Sleep moves it, and the periodic timers tick with it.
#include "platform/clock.h"
#include <cerrno>
#include <ctime>
#include "platform/test_hooks.h"
#include "platform/timer_internal.h"
#include "platform/win32.h"

static bool manualClock = false;
static int64_t manualNowMs = 0;

static int64_t MonotonicMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

int32_t NowMs() {
    int64_t ms = manualClock ? manualNowMs : MonotonicMs();
    return static_cast<int32_t>(ms & 0x7fffffff);
}

void Sleep(uint32_t ms) {
    if (manualClock) {
        AdvanceManualClock(static_cast<int32_t>(ms));
        return;
    }
    timespec wait;
    wait.tv_sec = ms / 1000;
    wait.tv_nsec = static_cast<long>(ms % 1000) * 1000000;
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &wait, &wait) == EINTR) {
    }
}

void UseManualClock(int32_t startMs) {
    manualClock = true;
    manualNowMs = startMs;
}

void UseSystemClock() { manualClock = false; }

bool ManualClockInUse() { return manualClock; }

void AdvanceManualClock(int32_t ms) {
    if (!manualClock || ms <= 0) return;
    manualNowMs += ms;
    AdvanceManualTimers(ms);
}
