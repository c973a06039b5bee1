// The stage clock: seconds advanced by a 10 ms timer thread, read and reset by the play.
// The tick's read-add-write and the reset never interleave (compare-and-swap).
#pragma once
#include <atomic>
#include <cstdint>

extern std::atomic<double> StageTimer;      // capped at 9999.0
extern std::atomic<uint8_t> clockPaused;    // 1: the tick leaves StageTimer alone

void TimerTick(unsigned timerId, unsigned message, uintptr_t user, uintptr_t reserved1,
               uintptr_t reserved2);
