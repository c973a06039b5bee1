// Fuzzes the unlock-flag file: any bytes as Save/CG.dat are read, the whole words it holds
// become the flags and the rest stay locked, and writing then reading gives the same.
#include <cstring>
#include "scenes/unlock_flags.h"
#include "work_folder.h"

static const char path[] = "Save/CG.dat";

static int32_t Word(const uint8_t* b) {
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                uint32_t(b[3]) << 24);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Flags left over from earlier must not show through a short file.
    for (int32_t i = 0; i < 100; i++) UnlockFlags[i] = 7000 + i;
    PutFile(path, data, size);
    ReadUnlockFlags();

    size_t words = (size < 400 ? size : 400) / 4;
    for (size_t i = 0; i < 100; i++)
        Require(UnlockFlags[i] == (i < words ? Word(data + 4 * i) : 0), "flag differs from the file");

    int32_t read[100];
    std::memcpy(read, UnlockFlags, sizeof read);
    WriteUnlockFlags();
    std::vector<uint8_t> written = GetFile(path);
    Require(written.size() == 400, "flag file not 400 bytes");
    for (int32_t i = 0; i < 100; i++) Require(Word(written.data() + 4 * i) == read[i], "flag not written");

    std::memset(UnlockFlags, 0x33, sizeof UnlockFlags);
    ReadUnlockFlags();
    Require(std::memcmp(UnlockFlags, read, sizeof read) == 0, "flags changed over a write and a read");
    WriteUnlockFlags();
    Require(GetFile(path) == written, "second write differs from the first");
    return 0;
}
