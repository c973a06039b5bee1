// Fuzzes the records file: any bytes as Save/Save.Dat are loaded, the marks must come out as
// 0, 1 or 2 and the clear times inside the stage clock's 0-9999 s (anything else as none),
// the slots without records must travel bit for bit, and saving then loading gives the same
// records and the same file. A one-byte input of 0xF0-0xF2 puts a pipe, a folder or a
// device in the file's place: the records stay as they were and it is never replaced.
#include <cmath>
#include <cstring>
#include "typing/records.h"
#include "work_folder.h"

static const char path[] = "Save/Save.Dat";

static uint64_t Bits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    return bits;
}

static uint64_t FileSlot(const uint8_t* bytes, size_t slot) {
    uint64_t bits = 0;
    for (int32_t b = 0; b < 8; b++) bits |= uint64_t(bytes[slot * 8 + b]) << (8 * b);
    return bits;
}

static bool SameRecords(const StageRecords& a, const StageRecords& b) {
    if (std::memcmp(a.marks, b.marks, sizeof a.marks) != 0) return false;
    for (int32_t i = 0; i < 10; i++)
        if (Bits(a.times[i]) != Bits(b.times[i])) return false;
    return true;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A run that already played: records and image hold values of their own before the load.
    for (int32_t i = 0; i < 100; i++) recordImage[i] = 1000.0 + i;
    for (int32_t i = 0; i < 32; i++) stageRecords.marks[i / 4][i % 4] = 1000 + i;
    for (int32_t i = 0; i < 10; i++) stageRecords.times[i] = 1050.0 + i;
    uint64_t before[100];
    for (int32_t i = 0; i < 100; i++) before[i] = Bits(recordImage[i]);

    if (PutStandIn(path, data, size)) {
        StageRecords held = stageRecords;
        LoadRecords();
        Require(std::memcmp(&held, &stageRecords, sizeof held) == 0, "an unreadable file changed the records");
        for (int32_t i = 0; i < 100; i++) Require(Bits(recordImage[i]) == before[i], "an unreadable file changed the image");
        SaveRecords();
        RequireStandInLeftAlone(path, data);
        return 0;
    }
    PutFile(path, data, size);
    LoadRecords();

    size_t slots = (size < 800 ? size : 800) / 8;
    for (size_t i = 0; i < 100; i++) {
        uint64_t expected = i < slots ? FileSlot(data, i) : before[i];
        Require(Bits(recordImage[i]) == expected, "record image differs from the file");
    }
    for (int32_t i = 0; i < 32; i++) {
        double value = recordImage[i];
        int32_t mark = stageRecords.marks[i / 4][i % 4];
        if (std::isfinite(value) && value > -1.0 && value < 3.0)
            Require(mark == static_cast<int32_t>(std::trunc(value)), "mark is not the truncated slot");
        else
            Require(mark == 0, "a slot no play could write gave a mark");
    }
    for (int32_t i = 0; i < 10; i++) {
        double value = recordImage[50 + i];
        // Times 8 and 9 belong to no stage: any number travels.
        bool valid = std::isfinite(value) && (i >= 8 || (value >= 0.0 && value <= 9999.0));
        Require(Bits(stageRecords.times[i]) == (valid ? Bits(value) : Bits(0.0)), "time not taken from its slot");
    }

    // Saved whole: the records in their slots, every other slot as it was read.
    StageRecords loaded = stageRecords;
    SaveRecords();
    std::vector<uint8_t> written = GetFile(path);
    Require(written.size() == 800, "records file not 800 bytes");
    for (size_t i = 0; i < 100; i++) {
        uint64_t slot = FileSlot(written.data(), i);
        if (i < 32)
            Require(slot == Bits(double(loaded.marks[i / 4][i % 4])), "mark not written");
        else if (i >= 50 && i < 60)
            Require(slot == Bits(loaded.times[i - 50]), "time not written");
        else
            Require(slot == (i < slots ? FileSlot(data, i) : before[i]), "unused slot changed");
    }

    // Loaded again over other records: the same records, and the same file when saved.
    std::memset(&stageRecords, 0x5a, sizeof stageRecords);
    LoadRecords();
    Require(SameRecords(stageRecords, loaded), "records changed over a save and a load");
    SaveRecords();
    Require(GetFile(path) == written, "second save differs from the first");

    // A new game clears every mark and time in memory and leaves the file alone.
    ClearRecords();
    for (int32_t i = 0; i < 32; i++) Require(stageRecords.marks[i / 4][i % 4] == 0, "mark left after clearing");
    for (int32_t i = 0; i < 10; i++) Require(Bits(stageRecords.times[i]) == Bits(0.0), "time left after clearing");
    Require(GetFile(path) == written, "clearing touched the file");
    return 0;
}
