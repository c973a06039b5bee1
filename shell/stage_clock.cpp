#include "shell/stage_clock.h"

std::atomic<double> StageTimer{0.0};
std::atomic<uint8_t> clockPaused{0};

void TimerTick(unsigned, unsigned, uintptr_t, uintptr_t, uintptr_t) {}
