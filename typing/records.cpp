// Clear marks and clear times for the whole run, and their file Save/Save.Dat: 100
// little-endian doubles, marks in 0-31, times in 50-59, every other slot carried through
// untouched so a file written by another build keeps what it holds there.
#include "typing/records.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include "platform/files.h"

StageRecords stageRecords;
double recordImage[100];

static const char recordsPath[] = "Save/Save.Dat";
enum { RECORD_SLOTS = 100, MARK_SLOTS = 32, TIME_SLOT = 50, TIME_COUNT = 10, STAGES = 8 };

// Play writes only the marks 0, 1 and 2 and times of the stage clock, which stops at
// 9999 s. Anything else comes from a damaged file and reads as none: it is not shown, and
// the next save writes the empty record in its place.
static const double longestTime = 9999.0;

static int32_t MarkFromDouble(double value) {
    if (!std::isfinite(value) || value <= -1.0 || value >= 3.0) return 0;
    return static_cast<int32_t>(value);     // toward zero, so 2.7 is still a 2
}

// Times 8 and 9 belong to no stage and only travel; they need only be numbers.
static double TimeFromDouble(double value, int32_t stage) {
    if (!std::isfinite(value)) return 0.0;
    if (stage >= STAGES) return value;
    return value >= 0.0 && value <= longestTime ? value : 0.0;
}

void SaveRecords() {
    for (int32_t i = 0; i < MARK_SLOTS; i++) recordImage[i] = stageRecords.marks[i / 4][i % 4];
    for (int32_t i = 0; i < TIME_COUNT; i++) recordImage[TIME_SLOT + i] = stageRecords.times[i];

    uint8_t bytes[RECORD_SLOTS * 8];
    for (int32_t i = 0; i < RECORD_SLOTS; i++) {
        uint64_t bits;
        std::memcpy(&bits, &recordImage[i], 8);
        for (int32_t b = 0; b < 8; b++) bytes[i * 8 + b] = static_cast<uint8_t>(bits >> (8 * b));
    }
    QueueSaveFile(recordsPath, bytes, sizeof bytes);
}

void LoadRecords() {
    uint8_t bytes[RECORD_SLOTS * 8];
    long got = ReadSaveFile(recordsPath, bytes, sizeof bytes);
    if (got < 0) return;

    // Only whole doubles count; a short file leaves the rest of the image as it was.
    for (long i = 0; i < got / 8; i++) {
        uint64_t bits = 0;
        for (int32_t b = 0; b < 8; b++) bits |= static_cast<uint64_t>(bytes[i * 8 + b]) << (8 * b);
        std::memcpy(&recordImage[i], &bits, 8);
    }
    for (int32_t i = 0; i < MARK_SLOTS; i++) stageRecords.marks[i / 4][i % 4] = MarkFromDouble(recordImage[i]);
    for (int32_t i = 0; i < TIME_COUNT; i++) stageRecords.times[i] = TimeFromDouble(recordImage[TIME_SLOT + i], i);
}

static bool IsClear(int32_t mark, double time) {
    return mark == 1 || mark == 2 || time > 0.0;
}

bool AnyClear() {
    for (int32_t i = 0; i < MARK_SLOTS; i++)
        if (IsClear(stageRecords.marks[i / 4][i % 4], 0.0)) return true;
    for (double time : stageRecords.times)
        if (IsClear(0, time)) return true;
    uint8_t bytes[RECORD_SLOTS * 8];
    long got = ReadSaveFile(recordsPath, bytes, sizeof bytes);
    for (long i = 0; i < got / 8; i++) {
        bool mark = i < MARK_SLOTS, time = i >= TIME_SLOT && i < TIME_SLOT + TIME_COUNT;
        if (!mark && !time) continue;
        uint64_t bits = 0;
        for (int32_t b = 0; b < 8; b++) bits |= static_cast<uint64_t>(bytes[i * 8 + b]) << (8 * b);
        double value;
        std::memcpy(&value, &bits, 8);
        if (mark ? IsClear(MarkFromDouble(value), 0.0) : IsClear(0, TimeFromDouble(value, static_cast<int32_t>(i - TIME_SLOT)))) return true;
    }
    return false;
}

void ClearRecords() {
    std::memset(stageRecords.marks, 0, sizeof stageRecords.marks);
    for (double& time : stageRecords.times) time = 0.0;
}
