// Save/Texts.Dat: 200 records of 224 bytes, no header, little-endian: the name's hash (64
// bits), the section to resume at, a play counter, then two records of Scores.Dat's
// form, romaji and kana. data/README.md tells its fields and how damage reads.
#include "typing/text_records.h"
#include <cstring>
#include "platform/files.h"
#include "platform/le_bytes.h"

TextRecord textRecords[TEXT_RECORDS];

static const char textsPath[] = "Save/Texts.Dat";
enum { FILE_BYTES = TEXT_RECORDS * TEXT_RECORD_BYTES, SCORES_AT = 16 };

uint64_t TextNameHash(const char* fileName) {
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(fileName); c && *c; c++) {
        hash ^= *c;
        hash *= 1099511628211ull;
    }
    return hash != 0 ? hash : 1;
}

static int32_t FindSlot(uint64_t hash) {
    for (int32_t i = 0; i < TEXT_RECORDS; i++)
        if (textRecords[i].nameHash == hash) return i;
    return -1;
}

const TextRecord* FindTextRecord(const char* fileName) {
    int32_t slot = FindSlot(TextNameHash(fileName));
    return slot >= 0 ? &textRecords[slot] : nullptr;
}

// An empty slot, else the one played longest ago: the list holds at most 200 texts, so a
// record that has to go is most likely one of a text taken out of Texts/.
static int32_t SlotToUse() {
    int32_t oldest = 0;
    for (int32_t i = 0; i < TEXT_RECORDS; i++) {
        if (textRecords[i].nameHash == 0) return i;
        if (textRecords[i].lastPlayed < textRecords[oldest].lastPlayed) oldest = i;
    }
    return oldest;
}

static int32_t LatestPlay() {
    int32_t latest = 0;
    for (const TextRecord& record : textRecords)
        if (record.nameHash != 0 && record.lastPlayed > latest) latest = record.lastPlayed;
    return latest;
}

void RecordTextClear(const char* fileName, int32_t method, double keysPerSecond, double accuracy,
                     int32_t section, int32_t sectionCount) {
    if (method < 0 || method >= INPUT_METHODS) return;
    uint64_t hash = TextNameHash(fileName);
    int32_t slot = FindSlot(hash);
    if (slot < 0) {
        slot = SlotToUse();
        textRecords[slot] = TextRecord{};
        textRecords[slot].nameHash = hash;
    }
    TextRecord& record = textRecords[slot];
    int32_t latest = LatestPlay();
    // The counter stops short of overflowing; plays at its top still count, in no order.
    record.lastPlayed = latest < INT32_MAX ? latest + 1 : latest;
    AddScorePlay(record.scores[method], keysPerSecond, accuracy);
    int32_t next = section + 1;
    record.resumeSection = next > 0 && next < sectionCount && next < TEXT_SECTIONS_MAX ? next : 0;
    SaveTextRecords();
}

// The hash and the section stand on their own, and so does each method's score record: a
// damaged one empties only itself. A second record of the same name is no record.
static TextRecord ReadTextRecord(const uint8_t* at) {
    TextRecord record{};
    uint64_t hash = GetLe(at, 8);
    if (hash == 0) return record;
    record.nameHash = hash;
    record.resumeSection = GetLe32(at + 8);
    if (record.resumeSection < 0 || record.resumeSection >= TEXT_SECTIONS_MAX) record.resumeSection = 0;
    record.lastPlayed = GetLe32(at + 12);
    if (record.lastPlayed < 0) record.lastPlayed = 0;
    for (int32_t m = 0; m < INPUT_METHODS; m++)
        record.scores[m] = ReadScoreRecord(at + SCORES_AT + m * SCORE_RECORD_BYTES);
    return record;
}

void LoadTextRecords() {
    static uint8_t bytes[FILE_BYTES];
    long got = ReadSaveFile(textsPath, bytes, sizeof bytes);
    if (got < 0) return;
    long whole = got / TEXT_RECORD_BYTES;
    for (int32_t i = 0; i < TEXT_RECORDS; i++) {
        textRecords[i] = i < whole ? ReadTextRecord(bytes + static_cast<long>(i) * TEXT_RECORD_BYTES) : TextRecord{};
        for (int32_t j = 0; j < i && textRecords[i].nameHash != 0; j++)
            if (textRecords[j].nameHash == textRecords[i].nameHash) textRecords[i] = TextRecord{};
    }
}

void SaveTextRecords() {
    static uint8_t bytes[FILE_BYTES];
    std::memset(bytes, 0, sizeof bytes);
    for (int32_t i = 0; i < TEXT_RECORDS; i++) {
        const TextRecord& record = textRecords[i];
        if (record.nameHash == 0) continue;
        uint8_t* at = bytes + i * TEXT_RECORD_BYTES;
        PutLe(at, record.nameHash, 8);
        PutLe32(at + 8, record.resumeSection);
        PutLe32(at + 12, record.lastPlayed);
        for (int32_t m = 0; m < INPUT_METHODS; m++)
            PutScoreRecord(at + SCORES_AT + m * SCORE_RECORD_BYTES, record.scores[m]);
    }
    QueueSaveFile(textsPath, bytes, sizeof bytes);
}
