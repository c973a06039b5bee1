// Between the clock and the periodic timers: in manual-clock mode the timers tick on the
// thread that advances the clock instead of on their own thread.
#pragma once
#include <cstdint>

bool ManualClockInUse();
void AdvanceManualTimers(int32_t ms);
// Stops every timer still running; the platform's reset for tests calls it.
void KillAllTimers();
