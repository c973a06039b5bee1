// Milliseconds in 31 bits from an arbitrary start; wraps. Tests may replace the source.
#pragma once
#include <cstdint>

int32_t NowMs();
