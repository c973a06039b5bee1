// Fuzzes the ghost reader: any bytes as a ghost file give keys a play could have made, in
// order, taken from the file's whole keys only, and writing then reading gives the same keys
// and the same bytes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "typing/ghost_record.h"

// The reader touches no file, so the target needs no work folder and its seeds run as a test.
static void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "ghost record: %s\n", what);
    std::abort();
}

static bool SameKeys(const GhostRecord& a, const GhostRecord& b) {
    if (a.count != b.count) return false;
    for (int32_t i = 0; i < a.count; i++) {
        const GhostKey &x = a.keys[i], &y = b.keys[i];
        if (x.ms != y.ms || x.key != y.key || x.line != y.line || x.matched != y.matched || x.kana != y.kana ||
            x.done != y.done)
            return false;
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GhostRecord read, again;
    std::memset(&read, 0x5a, sizeof read);
    bool any = ReadGhostBytes(data, static_cast<long>(size), read);
    Require(any == (read.count > 0), "the reader's answer and its key count disagree");
    Require(read.count >= 0 && read.count <= GHOST_KEYS, "a key count beyond the record");
    Require(static_cast<size_t>(GHOST_HEADER_BYTES + read.count * GHOST_KEY_BYTES) <= size || read.count == 0,
            "keys were read from beyond the file's end");
    for (int32_t i = 0; i < read.count; i++) {
        const GhostKey& k = read.keys[i];
        Require(k.ms >= 0 && k.ms <= GHOST_LONGEST_MS && k.key != 0 && k.line < GHOST_LINES, "an implausible key");
        Require(k.matched <= 1 && k.done >= k.kana, "an implausible key");
        if (i > 0) {
            const GhostKey& last = read.keys[i - 1];
            Require(k.line > last.line || (k.line == last.line && k.ms >= last.ms), "keys out of order");
        }
        Require(read.lineFirst[k.line] <= i && i < read.lineEnd[k.line], "a key outside its line's span");
    }
    for (int32_t line = 0; line < GHOST_LINES; line++) {
        int32_t kana, letters;
        if (GhostProgress(line, GHOST_LONGEST_MS, &kana, &letters)) Require(kana >= 0 && letters >= 0, "odd progress");
    }
    if (!any) return 0;

    char path[64];
    GhostPath(path, sizeof path, read.stage, read.level, read.method);
    Require(std::strncmp(path, "Save/Ghost/", 11) == 0, "a ghost outside its folder");
    static uint8_t bytes[GHOST_FILE_BYTES];
    long written = WriteGhostBytes(read, bytes);
    Require(written <= 64 * 1024, "a ghost file of 64 KB or more");
    Require(ReadGhostBytes(bytes, written, again) && SameKeys(read, again), "the keys changed over a write");
    static uint8_t twice[GHOST_FILE_BYTES];
    Require(WriteGhostBytes(again, twice) == written && std::memcmp(bytes, twice, written) == 0,
            "a second write differs from the first");
    return 0;
}
