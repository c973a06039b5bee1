// The records of the player's own texts, per text: for each input method the best speed and
// the last ten cleared plays (as a stage's, see scores.h), and the section a new play resumes
// at. A text is known by a hash of its file name in Texts/. Kept in Save/Texts.Dat, which a
// new game leaves alone.
#pragma once
#include <cstdint>
#include "typing/scores.h"
#include "typing/typing_prefs.h"

enum { TEXT_RECORDS = 200, TEXT_RECORD_BYTES = 16 + 2 * SCORE_RECORD_BYTES,
       TEXT_SECTIONS_MAX = 2000 };

struct TextRecord {
    uint64_t nameHash;          // 0: the slot is empty
    int32_t resumeSection;      // 0 to TEXT_SECTIONS_MAX - 1
    int32_t lastPlayed;         // larger is later; the slot played longest ago is reused first
    StageScore scores[INPUT_METHODS];
};
extern TextRecord textRecords[TEXT_RECORDS];

// FNV-1a over the name's bytes; never 0.
uint64_t TextNameHash(const char* fileName);
// The text's record, nullptr when it has none.
const TextRecord* FindTextRecord(const char* fileName);
// A confirmed clear of one section: joins the method's history and best, and sets where the
// next play resumes (the section after it, or the first when it was the text's last).
// Written at once.
void RecordTextClear(const char* fileName, int32_t method, double keysPerSecond, double accuracy,
                     int32_t section, int32_t sectionCount);

// At start-up. A missing file leaves the records as they are; a record the file does not
// hold whole reads as none, and a field no play could have written reads as empty.
void LoadTextRecords();
// The whole file through the atomic save (never creating Save/).
void SaveTextRecords();
