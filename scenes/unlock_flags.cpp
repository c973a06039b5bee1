// The unlocked story events and their file Save/CG.dat: 100 little-endian int32, written
// whole at every confirmed clear.
#include "scenes/unlock_flags.h"
#include <cstring>
#include "platform/files.h"

int32_t UnlockFlags[100];

static const char flagsPath[] = "Save/CG.dat";
// Flags 0-8 are the events and the ending; the others mean nothing and travel as read.
enum { FLAG_COUNT = 100, EVENT_FLAGS = 9 };

void ReadUnlockFlags() {
    std::memset(UnlockFlags, 0, sizeof UnlockFlags);
    // A short file fills only the whole words it holds; the rest stay locked.
    ReadSaveWords(flagsPath, UnlockFlags, FLAG_COUNT);
    // Play writes only 0 and 1: any other value is a damaged word, and unlocks nothing.
    for (int32_t k = 0; k < EVENT_FLAGS; k++)
        if (UnlockFlags[k] != 0 && UnlockFlags[k] != 1) UnlockFlags[k] = 0;
}

void WriteUnlockFlags() {
    QueueSaveWords(flagsPath, UnlockFlags, FLAG_COUNT);
}
