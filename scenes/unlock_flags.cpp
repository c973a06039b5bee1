#include "scenes/unlock_flags.h"

int32_t UnlockFlags[100];

void ReadUnlockFlags() {}
void WriteUnlockFlags() {}
