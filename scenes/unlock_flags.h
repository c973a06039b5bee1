// Which story events are unlocked, and their 400-byte file Save/CG.dat.
#pragma once
#include <cstdint>

extern int32_t UnlockFlags[100];    // [k] event k, [8] the ending

void ReadUnlockFlags();
void WriteUnlockFlags();
