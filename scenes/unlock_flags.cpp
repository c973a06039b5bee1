// The unlocked story events and their file Save/CG.dat: 100 little-endian int32, written
// whole at every confirmed clear.
#include "scenes/unlock_flags.h"
#include <cstring>
#include "platform/files.h"

int32_t UnlockFlags[100];

static const char flagsPath[] = "Save/CG.dat";
enum { FLAG_COUNT = 100 };

void ReadUnlockFlags() {
    std::memset(UnlockFlags, 0, sizeof UnlockFlags);
    // A short file fills only the whole words it holds; the rest stay locked.
    ReadSaveWords(flagsPath, UnlockFlags, FLAG_COUNT);
}

void WriteUnlockFlags() {
    QueueSaveWords(flagsPath, UnlockFlags, FLAG_COUNT);
}
