// Fuzzes the per-kana record: any bytes as Save/Kana.Dat are loaded, every slot comes out as
// plays could have made it or empty, figures of an earlier load never show through, and
// saving then loading gives the same record and the same file.
#include <cmath>
#include <cstring>
#include "typing/kana_record.h"
#include "typing/romaji_table.h"
#include "work_folder.h"

static const char path[] = "Save/Kana.Dat";
static const size_t fileBytes = 2 * 256 * 24;

static bool Plausible(const KanaStat& s, int32_t slot) {
    if (s.typed == 0) return s.missed == 0 && s.missRate == 0.0 && s.seconds == 0.0;
    if (slot >= spellingRowCount || s.typed < 0) return false;
    if (s.missed < 0 || s.missed > s.typed) return false;
    if (!std::isfinite(s.missRate) || s.missRate < 0.0 || s.missRate > 1.0) return false;
    return std::isfinite(s.seconds) && s.seconds >= 0.0 && s.seconds <= 10.0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::memset(kanaRecord, 0x5a, sizeof kanaRecord);
    PutFile(path, data, size);
    LoadKanaRecord();
    for (int32_t m = 0; m < INPUT_METHODS; m++) {
        for (int32_t slot = 0; slot < KANA_SLOTS; slot++) {
            const KanaStat& s = kanaRecord[m][slot];
            Require(Plausible(s, slot), "a slot no play could have made was kept");
            size_t end = (static_cast<size_t>(m) * KANA_SLOTS + slot) * 24 + 4;
            if (size < end) Require(s.typed == 0, "a count was read from beyond the file's end");
        }
    }

    static KanaStat loaded[INPUT_METHODS][KANA_SLOTS];
    std::memcpy(loaded, kanaRecord, sizeof loaded);
    SaveKanaRecord();
    std::vector<uint8_t> written = GetFile(path);
    Require(written.size() == fileBytes, "the kana record file is not 12288 bytes");
    std::memset(kanaRecord, 0x5a, sizeof kanaRecord);
    LoadKanaRecord();
    Require(std::memcmp(loaded, kanaRecord, sizeof loaded) == 0, "the record changed over a save and a load");
    SaveKanaRecord();
    Require(GetFile(path) == written, "second save differs from the first");
    return 0;
}
