// The stage clock shared with the 10 ms timer thread. The tick must never block and must
// never lose a reset made by the main thread, hence the compare-and-swap loop.
#include "services/stage_clock.h"

std::atomic<double> StageTimer{0.0};
std::atomic<uint8_t> clockPaused{0};

void TimerTick(unsigned, unsigned, uintptr_t, uintptr_t, uintptr_t) {
    if (clockPaused.load() == 1) return;
    double seen = StageTimer.load();
    double next;
    do {
        next = seen + 0.01;
        if (next > 9999.0) next = 9999.0;
    } while (!StageTimer.compare_exchange_weak(seen, next));
}
