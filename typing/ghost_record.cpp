// Save/Ghost/*.Dat: a 16-byte header, "VGH1", then stage, difficulty and input method
// (one byte each, then a zero byte), the key count (int32) and 0 (int32); then ten bytes a
// key: milliseconds since its line began (int32), the key (uint16), the line, 1 when
// matched else 0, the kana it was charged to and the kana complete after it. Little-endian.
// Keys come in the order typed: lines in order, times within a line never going back.
#include "typing/ghost_record.h"
#include <cstdio>
#include <cstring>
#include "platform/files.h"
#include "platform/le_bytes.h"

GhostRecord playRecord;
GhostRecord bestRecord;

static const char magic[4] = {'V', 'G', 'H', '1'};
static const char* const levelNames[4] = {"Easy", "Normal", "Hard", "Lunatic"};
static int32_t recordLine = 0;
// Per input method, stage and difficulty: 0 not read yet, 1 no ghost, 2 a ghost.
static int8_t ghostKnown[2][8][4];
static double recordLineStart = 0.0;

void GhostPath(char* out, int32_t size, int32_t stage, int32_t level, int32_t method) {
    if (level < 0 || level >= 4) level = 0;
    std::snprintf(out, size, "Save/Ghost/Stage%d_%s_%s.Dat", stage + 1, levelNames[level],
                  method == 1 ? "Kana" : "Romaji");
}

static void IndexLines(GhostRecord& record) {
    for (int32_t l = 0; l < GHOST_LINES; l++) record.lineFirst[l] = record.lineEnd[l] = 0;
    for (int32_t k = record.count - 1; k >= 0; k--) record.lineFirst[record.keys[k].line] = k;
    for (int32_t k = 0; k < record.count; k++) record.lineEnd[record.keys[k].line] = k + 1;
}

static bool ReadGhostFile(int32_t stage, int32_t level, int32_t method, GhostRecord& out) {
    static uint8_t bytes[GHOST_FILE_BYTES];
    char path[64];
    GhostPath(path, sizeof path, stage, level, method);
    long got = ReadSaveFile(path, bytes, sizeof bytes);
    if (got <= 0 || !ReadGhostBytes(bytes, got, out)) return false;
    // A file copied over from another stage is not this one's ghost.
    return out.stage == stage && out.level == level && out.method == method;
}

void ForgetStoredGhosts() {
    std::memset(ghostKnown, 0, sizeof ghostKnown);
}

bool GhostStored(int32_t stage, int32_t level, int32_t method) {
    if (stage < 0 || stage >= 8 || level < 0 || level >= 4 || method < 0 || method >= 2) return false;
    int8_t& known = ghostKnown[method][stage][level];
    if (known == 0) {
        static GhostRecord scratch;
        known = ReadGhostFile(stage, level, method, scratch) ? 2 : 1;
    }
    return known == 2;
}

void StartPlayRecord(int32_t stage, int32_t level, int32_t method) {
    playRecord.stage = stage;
    playRecord.level = level;
    playRecord.method = method;
    playRecord.count = 0;
    recordLine = 0;
    recordLineStart = 0.0;
    bestRecord.count = 0;
    IndexLines(bestRecord);
    if (stage < 0 || stage >= 8 || level < 0 || level >= 4 || method < 0 || method >= 2) return;
    bool read = ReadGhostFile(stage, level, method, bestRecord);
    ghostKnown[method][stage][level] = read ? 2 : 1;
    if (!read) {
        bestRecord.count = 0;
        IndexLines(bestRecord);
    }
}

void StartRecordLine(int32_t line, double now) {
    if (line < 0) line = 0;
    if (line >= GHOST_LINES) line = GHOST_LINES - 1;
    while (playRecord.count > 0 && playRecord.keys[playRecord.count - 1].line >= line) playRecord.count--;
    recordLine = line;
    recordLineStart = now;
}

static uint8_t Byte(int32_t value) {
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

void NoteRecordKey(int32_t key, int32_t matched, int32_t kanaBefore, int32_t kanaAfter, double now) {
    if (playRecord.count >= GHOST_KEYS || key <= 0 || key > 0xFFFF) return;
    double ms = (now - recordLineStart) * 1000.0 + 0.5;
    if (!(ms >= 0.0)) ms = 0.0;
    if (ms > double{GHOST_LONGEST_MS}) ms = GHOST_LONGEST_MS;
    GhostKey& k = playRecord.keys[playRecord.count];
    k.ms = static_cast<int32_t>(ms);
    // The clock is read once a frame: a key never lands before the one typed before it.
    if (playRecord.count > 0 && playRecord.keys[playRecord.count - 1].line == recordLine &&
        playRecord.keys[playRecord.count - 1].ms > k.ms)
        k.ms = playRecord.keys[playRecord.count - 1].ms;
    k.key = static_cast<uint16_t>(key);
    k.line = static_cast<uint8_t>(recordLine);
    k.matched = matched ? 1 : 0;
    k.kana = Byte(kanaBefore);
    k.done = Byte(kanaAfter);
    if (k.done < k.kana) k.done = k.kana;
    playRecord.count++;
}

void LettersIntoKana(int32_t complete, char* out, int32_t size) {
    int32_t first = playRecord.count;
    while (first > 0) {
        const GhostKey& k = playRecord.keys[first - 1];
        if (k.line != recordLine || k.kana != complete || k.done != complete) break;
        first--;
    }
    int32_t at = 0;
    for (int32_t i = first; i < playRecord.count && at + 1 < size; i++)
        if (playRecord.keys[i].matched && playRecord.keys[i].key < 128) out[at++] = static_cast<char>(playRecord.keys[i].key);
    if (size > 0) out[at] = '\0';
}

int32_t PlayerLettersBefore(int32_t kanaDone) {
    int32_t letters = 0;
    for (int32_t i = playRecord.count - 1; i >= 0 && playRecord.keys[i].line == recordLine; i--)
        if (playRecord.keys[i].matched && playRecord.keys[i].kana < kanaDone) letters++;
    return letters;
}

long WriteGhostBytes(const GhostRecord& record, uint8_t* out) {
    int32_t count = record.count < 0 ? 0 : record.count > GHOST_KEYS ? GHOST_KEYS : record.count;
    std::memcpy(out, magic, 4);
    out[4] = Byte(record.stage);
    out[5] = Byte(record.level);
    out[6] = Byte(record.method);
    out[7] = 0;
    PutLe(out + 8, static_cast<uint32_t>(count), 4);
    PutLe(out + 12, 0, 4);
    for (int32_t i = 0; i < count; i++) {
        const GhostKey& k = record.keys[i];
        uint8_t* at = out + GHOST_HEADER_BYTES + i * GHOST_KEY_BYTES;
        PutLe(at, static_cast<uint32_t>(k.ms), 4);
        PutLe(at + 4, k.key, 2);
        at[6] = k.line;
        at[7] = k.matched;
        at[8] = k.kana;
        at[9] = k.done;
    }
    return GHOST_HEADER_BYTES + static_cast<long>(count) * GHOST_KEY_BYTES;
}

bool ReadGhostBytes(const uint8_t* bytes, long size, GhostRecord& out) {
    out.count = 0;
    out.stage = out.level = out.method = -1;
    IndexLines(out);
    if (bytes == nullptr || size < GHOST_HEADER_BYTES || std::memcmp(bytes, magic, 4) != 0) return false;
    if (bytes[4] >= 8 || bytes[5] >= 4 || bytes[6] >= 2) return false;
    out.stage = bytes[4];
    out.level = bytes[5];
    out.method = bytes[6];
    uint32_t count = static_cast<uint32_t>(GetLe(bytes + 8, 4));
    if (count > GHOST_KEYS) count = GHOST_KEYS;
    long whole = (size - GHOST_HEADER_BYTES) / GHOST_KEY_BYTES;
    if (count > whole) count = static_cast<uint32_t>(whole);
    for (uint32_t i = 0; i < count; i++) {
        const uint8_t* at = bytes + GHOST_HEADER_BYTES + i * GHOST_KEY_BYTES;
        GhostKey k;
        k.ms = GetLe32(at);
        k.key = static_cast<uint16_t>(GetLe(at + 4, 2));
        k.line = at[6];
        k.matched = at[7];
        k.kana = at[8];
        k.done = at[9];
        bool plausible = k.ms >= 0 && k.ms <= GHOST_LONGEST_MS && k.key != 0 && k.line < GHOST_LINES &&
                         k.matched <= 1 && k.done >= k.kana;
        if (plausible && out.count > 0) {
            const GhostKey& last = out.keys[out.count - 1];
            plausible = k.line > last.line || (k.line == last.line && k.ms >= last.ms);
        }
        if (!plausible) break;
        out.keys[out.count++] = k;
    }
    IndexLines(out);
    return out.count > 0;
}

void StoreBestRecord() {
    const GhostRecord& r = playRecord;
    if (r.stage < 0 || r.stage >= 8 || r.level < 0 || r.level >= 4 || r.count <= 0) return;
    static uint8_t bytes[GHOST_FILE_BYTES];
    long size = WriteGhostBytes(r, bytes);
    // The folder is made beside the other files, never Save/ itself.
    if (!MakeSaveFolder("Save/Ghost")) return;
    char path[64];
    GhostPath(path, sizeof path, r.stage, r.level, r.method);
    if (QueueSaveFile(path, bytes, static_cast<size_t>(size)) && r.method >= 0 && r.method < 2)
        ghostKnown[r.method][r.stage][r.level] = 2;
}

bool GhostProgress(int32_t line, int32_t ms, int32_t* kanaDone, int32_t* letters) {
    const GhostRecord& r = bestRecord;
    if (line < 0 || line >= GHOST_LINES || r.lineEnd[line] <= r.lineFirst[line]) return false;
    int32_t done = 0, typed = 0;
    for (int32_t k = r.lineFirst[line]; k < r.lineEnd[line] && r.keys[k].ms <= ms; k++) {
        const GhostKey& key = r.keys[k];
        if (!key.matched) continue;
        if (key.done > done) {
            done = key.done;
            typed = 0;
        } else {
            typed++;
        }
    }
    *kanaDone = done;
    *letters = typed;
    return true;
}
