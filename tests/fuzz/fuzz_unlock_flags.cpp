// Fuzzes the unlock-flag file: any bytes as Save/CG.dat are read, the whole words it holds
// become the flags and the rest stay locked, an event flag (0-8) other than 0 and 1 reads
// as locked while words 9-99 travel as they are, and writing then reading gives the same.
// A one-byte input of 0xF0-0xF2 puts a pipe, a folder or a device in the file's place:
// every event stays locked and it is never replaced.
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
    if (PutStandIn(path, data, size)) {
        ReadUnlockFlags();
        for (int32_t i = 0; i < 100; i++) Require(UnlockFlags[i] == 0, "an unreadable file unlocked something");
        UnlockFlags[0] = 1;
        WriteUnlockFlags();
        RequireStandInLeftAlone(path, data);
        return 0;
    }
    PutFile(path, data, size);
    ReadUnlockFlags();

    size_t words = (size < 400 ? size : 400) / 4;
    for (size_t i = 0; i < 100; i++) {
        int32_t word = i < words ? Word(data + 4 * i) : 0;
        if (i < 9 && word != 1) word = 0;
        Require(UnlockFlags[i] == word, "flag differs from the file");
    }

    int32_t read[100];
    std::memcpy(read, UnlockFlags, sizeof read);
    WriteUnlockFlags();
    std::vector<uint8_t> written = GetFile(path);
    Require(written.size() == 400, "flag file not 400 bytes");
    RequireOnlyInSaveFolder("CG.dat");
    for (int32_t i = 0; i < 100; i++) Require(Word(written.data() + 4 * i) == read[i], "flag not written");

    std::memset(UnlockFlags, 0x33, sizeof UnlockFlags);
    ReadUnlockFlags();
    Require(std::memcmp(UnlockFlags, read, sizeof read) == 0, "flags changed over a write and a read");
    WriteUnlockFlags();
    Require(GetFile(path) == written, "second write differs from the first");
    return 0;
}
