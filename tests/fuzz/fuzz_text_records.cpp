// Fuzzes the records of the player's own texts: any bytes as Save/Texts.Dat are loaded, every
// record comes out as plays could have made it or as none, no name is held twice, a file of
// any size gives no record past its whole ones, and saving then loading gives the same
// records and the same file. A one-byte input of 0xF0-0xF2 puts a pipe, a folder or a
// device in the file's place: the records stay as they were and it is never replaced.
#include <cmath>
#include <cstring>
#include "typing/text_records.h"
#include "score_checks.h"
#include "work_folder.h"

static const char path[] = "Save/Texts.Dat";

static bool Same(const TextRecord& a, const TextRecord& b) {
    if (a.nameHash != b.nameHash || a.resumeSection != b.resumeSection || a.lastPlayed != b.lastPlayed) return false;
    for (int32_t m = 0; m < INPUT_METHODS; m++) {
        const StageScore &x = a.scores[m], &y = b.scores[m];
        if (x.playCount != y.playCount || x.bestKeysPerSecond != y.bestKeysPerSecond || x.bestAccuracy != y.bestAccuracy)
            return false;
        for (int32_t i = 0; i < x.playCount; i++)
            if (x.history[i] != y.history[i]) return false;
    }
    return true;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The seeds' runner in the normal suite calls no initializer.
    EnterFuzzWorkFolder();
    // Records of an earlier input must not show through a damaged file.
    for (TextRecord& record : textRecords) record = TextRecord{};
    textRecords[0].nameHash = TextNameHash("held.txt");
    AddScorePlay(textRecords[0].scores[INPUT_ROMAJI], 5.0, 90.0);
    if (PutStandIn(path, data, size)) {
        LoadTextRecords();
        Require(FindTextRecord("held.txt") != nullptr, "an unreadable file lost a record");
        RecordTextClear("held.txt", INPUT_KANA, 3.0, 80.0, 1, 2);
        RequireStandInLeftAlone(path, data);
        return 0;
    }
    PutFile(path, data, size);
    LoadTextRecords();
    size_t whole = (size < size_t{TEXT_RECORDS} * TEXT_RECORD_BYTES ? size : size_t{TEXT_RECORDS} * TEXT_RECORD_BYTES) /
                   TEXT_RECORD_BYTES;
    for (size_t r = 0; r < TEXT_RECORDS; r++) {
        const TextRecord& record = textRecords[r];
        if (r >= whole) {
            Require(record.nameHash == 0, "a record the file does not hold whole was kept");
            continue;
        }
        if (record.nameHash == 0) {
            Require(record.scores[0].playCount == 0 && record.scores[1].playCount == 0, "an empty slot holds scores");
            continue;
        }
        Require(record.resumeSection >= 0 && record.resumeSection < TEXT_SECTIONS_MAX, "a section no text has");
        Require(record.lastPlayed >= 0, "a play counter below 0");
        for (const StageScore& score : record.scores) Require(Plausible(score), "a score no play could have made");
        for (size_t s = 0; s < r; s++) Require(textRecords[s].nameHash != record.nameHash, "a name held twice");
    }

    TextRecord loaded[TEXT_RECORDS];
    std::memcpy(loaded, textRecords, sizeof loaded);
    SaveTextRecords();
    std::vector<uint8_t> written = GetFile(path);
    Require(written.size() == size_t{TEXT_RECORDS} * TEXT_RECORD_BYTES, "texts file not of the size the game writes");
    RequireOnlyInSaveFolder("Texts.Dat");
    std::memset(static_cast<void*>(textRecords), 0x5a, sizeof textRecords);
    LoadTextRecords();
    for (size_t r = 0; r < TEXT_RECORDS; r++) Require(Same(textRecords[r], loaded[r]), "records changed over a save and a load");
    SaveTextRecords();
    Require(GetFile(path) == written, "second save differs from the first");
    // A clear of a text of its own joins the records whatever the file held.
    RecordTextClear("new.txt", INPUT_KANA, 2.0, 70.0, 4, 9);
    const TextRecord* added = FindTextRecord("new.txt");
    Require(added != nullptr && added->resumeSection == 5 && added->scores[INPUT_KANA].playCount >= 1, "a clear was not kept");
    return 0;
}
