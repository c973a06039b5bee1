// The game beside processes that keep every core busy.
#pragma once
#include <cstdint>

int RunLoaded(int32_t rounds);
