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
    uint8_t bytes[FLAG_COUNT * 4];
    long got = ReadSaveFile(flagsPath, bytes, sizeof bytes);
    if (got < 0) return;

    // A short file fills only the whole words it holds; the rest stay locked.
    for (long i = 0; i < got / 4; i++) {
        uint32_t word = 0;
        for (int32_t b = 0; b < 4; b++) word |= static_cast<uint32_t>(bytes[i * 4 + b]) << (8 * b);
        UnlockFlags[i] = static_cast<int32_t>(word);
    }
}

void WriteUnlockFlags() {
    uint8_t bytes[FLAG_COUNT * 4];
    for (int32_t i = 0; i < FLAG_COUNT; i++) {
        uint32_t word = static_cast<uint32_t>(UnlockFlags[i]);
        for (int32_t b = 0; b < 4; b++) bytes[i * 4 + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    QueueSaveFile(flagsPath, bytes, sizeof bytes);
}
