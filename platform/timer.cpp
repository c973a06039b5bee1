// The multimedia timer: each periodic timer runs its callback on a thread of its own,
// sleeping to absolute deadlines so that ticks do not drift. The callback must not block.
#include <atomic>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <thread>
#include "platform/timer_internal.h"
#include "platform/win32.h"

namespace {
struct Timer {
    unsigned id = 0;                 // 0: slot free
    unsigned periodMs = 0;
    bool periodic = false;
    LPTIMECALLBACK callback = nullptr;
    uintptr_t user = 0;
    std::thread thread;              // not joinable for manual-clock timers
    std::atomic<bool> stop{false};
    int64_t manualElapsedMs = 0;

    // A library may end the program with exit() while a timer runs (Xlib does when the
    // display goes away); a running thread destroyed with the timers would abort it then.
    ~Timer() {
        stop.store(true);
        if (!thread.joinable()) return;
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
        else
            thread.join();
    }
};
}  // namespace

enum { MAX_TIMERS = 8 };
static Timer timers[MAX_TIMERS];
static unsigned nextTimerId = 1;
// Serialises the bookkeeping; never held while a callback runs on a timer thread.
static std::mutex timersLock;

static void AddMs(timespec* t, unsigned ms) {
    t->tv_sec += ms / 1000;
    t->tv_nsec += static_cast<long>(ms % 1000) * 1000000;
    if (t->tv_nsec >= 1000000000) {
        t->tv_nsec -= 1000000000;
        t->tv_sec += 1;
    }
}

static bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

static void RunTimer(Timer* timer) {
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    for (;;) {
        AddMs(&deadline, timer->periodMs);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
        }
        if (timer->stop.load()) return;
        timer->callback(timer->id, 0, timer->user, 0, 0);
        if (!timer->periodic) return;
        // After a long stall (a suspended machine) start afresh instead of firing a burst
        // of ticks to catch up.
        timespec now, limit = deadline;
        clock_gettime(CLOCK_MONOTONIC, &now);
        AddMs(&limit, 100 + timer->periodMs);
        if (Before(limit, now)) deadline = now;
    }
}

unsigned timeGetDevCaps(TIMECAPS* caps, unsigned size) {
    if (!caps || size < sizeof(TIMECAPS)) return 97;   // TIMERR_STRUCT
    caps->wPeriodMin = 1;
    caps->wPeriodMax = 1000000;
    return TIMERR_NOERROR;
}

// Sleeps are already fine-grained here; the period is accepted and has no effect.
unsigned timeBeginPeriod(unsigned) { return TIMERR_NOERROR; }
unsigned timeEndPeriod(unsigned) { return TIMERR_NOERROR; }

unsigned timeSetEvent(unsigned delayMs, unsigned, LPTIMECALLBACK callback, uintptr_t user,
                      unsigned flags) {
    if (!callback || delayMs == 0) return 0;
    std::lock_guard<std::mutex> guard(timersLock);
    for (Timer& timer : timers) {
        if (timer.id != 0) continue;
        timer.id = nextTimerId++;
        if (nextTimerId == 0) nextTimerId = 1;
        timer.periodMs = delayMs;
        timer.periodic = (flags & TIME_PERIODIC) != 0;
        timer.callback = callback;
        timer.user = user;
        timer.stop.store(false);
        timer.manualElapsedMs = 0;
        if (!ManualClockInUse()) {
            try {
                timer.thread = std::thread(RunTimer, &timer);
            } catch (...) {
                timer.id = 0;
                return 0;
            }
        }
        return timer.id;
    }
    return 0;
}

static void StopTimer(Timer& timer) {
    timer.stop.store(true);
    if (timer.thread.joinable()) timer.thread.join();
    timer.id = 0;
    timer.callback = nullptr;
}

unsigned timeKillEvent(unsigned timerId) {
    std::lock_guard<std::mutex> guard(timersLock);
    for (Timer& timer : timers) {
        if (timer.id != 0 && timer.id == timerId) {
            StopTimer(timer);
            return TIMERR_NOERROR;
        }
    }
    return 97;
}

void KillAllTimers() {
    std::lock_guard<std::mutex> guard(timersLock);
    for (Timer& timer : timers)
        if (timer.id != 0) StopTimer(timer);
}

void AdvanceManualTimers(int32_t ms) {
    for (Timer& timer : timers) {
        if (timer.id == 0 || timer.thread.joinable()) continue;
        timer.manualElapsedMs += ms;
        while (timer.id != 0 && timer.manualElapsedMs >= timer.periodMs) {
            timer.manualElapsedMs -= timer.periodMs;
            timer.callback(timer.id, 0, timer.user, 0, 0);
            if (!timer.periodic) timer.id = 0;
        }
    }
}
