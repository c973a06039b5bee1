// Save/Kana.Dat: for input method m (0 romaji, 1 kana) and slot s (a spelling row of the
// romaji table), the 24 bytes at offset (m x 256 + s) x 24 hold the slot's typed count
// (int32), missed count (int32), miss rate (double, 0-1) and average seconds (double), all
// little-endian; 12288 bytes in all, no header. A field that is missing or that no play
// could have written reads as empty, and so does every field of a slot typed 0 times.
#include "typing/kana_record.h"
#include <cmath>
#include <cstring>
#include "platform/files.h"
#include "platform/le_bytes.h"
#include "typing/romaji_table.h"

KanaStat kanaRecord[INPUT_METHODS][KANA_SLOTS];
KanaStat kanaPlayTally[KANA_SLOTS];
int32_t kanaPlayTimed[KANA_SLOTS];

enum { RECORD_BYTES = 24, LINE_KANA = 256, TYPED_LIMIT = 1000000000 };
static constexpr int32_t fileBytes = int32_t{INPUT_METHODS} * KANA_SLOTS * RECORD_BYTES;
// One kana's moving averages: the first ones typed are averaged evenly, after that each
// new one weighs this much, so roughly the last twenty count.
static constexpr double recentWeight = 0.05;
// A kana left waiting (the player looked away) counts as this slow, no slower.
static constexpr double longestSeconds = 10.0;
static const char kanaPath[] = "Save/Kana.Dat";

static int32_t playMethod = INPUT_ROMAJI;
static int32_t playStored = 1;

// The line being typed: how far its kana are counted, which positions had a miss, when the
// last counted kana had its last key (below 0 before the line's first kana is done) and
// when the line's last taken key was typed (below 0 before its first).
static int32_t lineCounted = 0;
static uint8_t lineMissed[LINE_KANA + 1];
static double lineMark = -1.0;
static double lastKeyAt = -1.0;

int32_t KanaSlot(char32_t first, char32_t second) {
    int32_t row = FindSpellingRow(first, second);
    return row < KANA_SLOTS ? row : -1;
}

int32_t KanaJudged(int32_t method, int32_t slot) {
    if (method < 0 || method >= INPUT_METHODS || slot < 0 || slot >= KANA_SLOTS) return 0;
    return kanaRecord[method][slot].typed >= KANA_FEW_SAMPLES;
}

void StartKanaPlay() {
    std::memset(kanaPlayTally, 0, sizeof kanaPlayTally);
    std::memset(kanaPlayTimed, 0, sizeof kanaPlayTimed);
    playMethod = InputMethod();
    playStored = 0;
    StartKanaTally();
}

static void Fold(KanaStat& record, const KanaStat& tally, int32_t timed) {
    double rate = static_cast<double>(tally.missed) / tally.typed;
    if (timed > tally.typed) timed = tally.typed;
    double seconds = timed > 0 ? tally.seconds / timed : 0.0;
    // The play's kana are folded in one by one at the play's own averages: the order within
    // a play is not kept, and a play is short beside the record. Only the timed ones move the
    // time; a kana never timed before takes the play's average as it stands, or the kana
    // that begin lines would start from nothing under the weight of their untimed count.
    for (int32_t i = 0; i < tally.typed && record.typed < TYPED_LIMIT; i++) {
        record.typed++;
        double weight = 1.0 / record.typed;
        if (weight < recentWeight) weight = recentWeight;
        record.missRate += weight * (rate - record.missRate);
        if (i >= timed) continue;
        if (record.seconds > 0.0) record.seconds += weight * (seconds - record.seconds);
        else record.seconds = seconds;
    }
    record.missed += tally.missed;
    if (record.missed > record.typed) record.missed = record.typed;
    if (record.missRate < 0.0) record.missRate = 0.0;
    if (record.missRate > 1.0) record.missRate = 1.0;
}

void StoreKanaPlay() {
    if (playStored) return;
    playStored = 1;
    int32_t changed = 0;
    for (int32_t slot = 0; slot < KANA_SLOTS; slot++) {
        if (kanaPlayTally[slot].typed <= 0) continue;
        Fold(kanaRecord[playMethod][slot], kanaPlayTally[slot], kanaPlayTimed[slot]);
        changed = 1;
    }
    if (changed) SaveKanaRecord();
}

void StartKanaTally() {
    lineCounted = 0;
    std::memset(lineMissed, 0, sizeof lineMissed);
    lineMark = -1.0;
    lastKeyAt = -1.0;
}

// How many kana the unit starting at pos covers: 2 for a kana and the one after it that the
// table has as a pair (しゃ), else 1; the practice splits its lines the same way.
static int32_t UnitLength(const char32_t* kana, int32_t kanaCount, int32_t pos) {
    if (pos + 1 < kanaCount && kana[pos + 1] != 0 && KanaSlot(kana[pos], kana[pos + 1]) >= 0) return 2;
    return 1;
}

int32_t KanaSlotAt(const char32_t* kana, int32_t kanaCount, int32_t pos) {
    if (kana == nullptr || pos < 0 || pos >= kanaCount || kana[pos] == 0) return -1;
    return KanaSlot(kana[pos], UnitLength(kana, kanaCount, pos) == 2 ? kana[pos + 1] : 0);
}

void NoteKanaProgress(const char32_t* kana, int32_t kanaCount, int32_t complete, int32_t key, double now) {
    if (kana == nullptr || kanaCount <= 0) return;
    if (kanaCount > LINE_KANA) kanaCount = LINE_KANA;
    if (complete > kanaCount) complete = kanaCount;
    if (complete < lineCounted) StartKanaTally();       // the line began again unannounced
    if (key == KANA_KEY_MISSED && complete >= 0 && complete < kanaCount) lineMissed[complete] = 1;
    if (key != KANA_KEY_TYPED && key != KANA_KEY_BEGINS_NEXT) return;
    double keyBefore = lastKeyAt;
    lastKeyAt = now;

    // Units completed by this one key share the time since the last completion evenly.
    int32_t slots[LINE_KANA];
    uint8_t missedUnits[LINE_KANA];
    int32_t units = 0;
    int32_t pos = lineCounted;
    while (pos < complete) {
        int32_t length = UnitLength(kana, kanaCount, pos);
        if (pos + length > complete) break;     // a pair counts once both halves are typed
        slots[units] = KanaSlot(kana[pos], length == 2 ? kana[pos + 1] : 0);
        missedUnits[units] = lineMissed[pos] || (length == 2 && lineMissed[pos + 1]);
        units++;
        pos += length;
    }
    if (units == 0) return;
    lineCounted = pos;
    // A key that begins the next kana is that kana's: what it completed ended with the key
    // before, and the next kana's time runs from there, the key included.
    double end = key == KANA_KEY_BEGINS_NEXT && keyBefore >= 0.0 ? keyBefore : now;
    bool timed = lineMark >= 0.0;
    double elapsed = timed ? end - lineMark : 0.0;
    lineMark = end;
    if (!(elapsed > 0.0)) elapsed = 0.0;
    double share = elapsed / units;
    if (share > longestSeconds) share = longestSeconds;
    for (int32_t u = 0; u < units; u++) {
        if (slots[u] < 0) continue;
        KanaStat& tally = kanaPlayTally[slots[u]];
        tally.typed++;
        tally.missed += missedUnits[u];
        // The line's first kana is untimed, and so are all that one key completed with it.
        if (!timed) continue;
        kanaPlayTimed[slots[u]]++;
        tally.seconds += share;
    }
}

static bool Within(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// Each field stands on its own: a damaged average leaves the counts, a damaged count
// empties only what depends on it.
static KanaStat ReadStat(const uint8_t* bytes, long available, int32_t slot) {
    KanaStat stat = {};
    if (slot >= spellingRowCount || available < 4) return stat;
    stat.typed = GetLe32(bytes);
    if (stat.typed < 0 || stat.typed > TYPED_LIMIT) stat.typed = 0;
    if (stat.typed == 0) return stat;
    if (available >= 8) stat.missed = GetLe32(bytes + 4);
    if (stat.missed < 0 || stat.missed > stat.typed) stat.missed = 0;
    if (available >= 16) stat.missRate = GetLeDouble(bytes + 8);
    if (!Within(stat.missRate, 0.0, 1.0)) stat.missRate = 0.0;
    if (available >= 24) stat.seconds = GetLeDouble(bytes + 16);
    if (!Within(stat.seconds, 0.0, longestSeconds)) stat.seconds = 0.0;
    return stat;
}

void LoadKanaRecord() {
    std::memset(kanaRecord, 0, sizeof kanaRecord);
    static uint8_t bytes[fileBytes];
    long got = ReadSaveFile(kanaPath, bytes, sizeof bytes);
    if (got <= 0) return;
    for (int32_t m = 0; m < INPUT_METHODS; m++) {
        for (int32_t slot = 0; slot < KANA_SLOTS; slot++) {
            long at = (static_cast<long>(m) * KANA_SLOTS + slot) * RECORD_BYTES;
            kanaRecord[m][slot] = ReadStat(bytes + at, got - at, slot);
        }
    }
}

void SaveKanaRecord() {
    static uint8_t bytes[fileBytes];
    for (int32_t m = 0; m < INPUT_METHODS; m++) {
        for (int32_t slot = 0; slot < KANA_SLOTS; slot++) {
            const KanaStat& stat = kanaRecord[m][slot];
            uint8_t* at = bytes + (m * KANA_SLOTS + slot) * RECORD_BYTES;
            PutLe32(at, stat.typed);
            PutLe32(at + 4, stat.missed);
            PutLeDouble(at + 8, stat.missRate);
            PutLeDouble(at + 16, stat.seconds);
        }
    }
    QueueSaveFile(kanaPath, bytes, sizeof bytes);
}
