// Save/MissKeys.Dat: for input method m and kana slot s, eight candidates of 8 bytes at
// offset ((m x 256 + s) x 8 + c) x 8: the key (int32) and how often it was pressed in the
// kana's place (int32), little-endian; 32768 bytes, no header.
#include "typing/miss_keys.h"
#include <cstdio>
#include <cstring>
#include "platform/cp932.h"
#include "platform/files.h"
#include "typing/kana_table.h"

MissKey missKeys[INPUT_METHODS][KANA_SLOTS][MISS_KEY_CANDIDATES];

static const char missPath[] = "Save/MissKeys.Dat";
static constexpr int32_t FILE_WORDS = int32_t{INPUT_METHODS} * KANA_SLOTS * MISS_KEY_CANDIDATES * 2;
enum { COUNT_LIMIT = 1000000000 };
static PlayMiss playMisses[PLAY_MISS_SLOTS];
static int32_t playMissCount = 0;
static int32_t changed = 0;
static int32_t stored = 1;

void StartMissKeys() {
    playMissCount = 0;
    stored = 0;
    changed = 0;
}

static bool PlausibleKey(int32_t method, int32_t key) {
    if (method == INPUT_KANA) return key > 0 && key <= 0x1FF;
    return (key >= 'A' && key <= 'Z') || key == '-';
}

// Keeps a slot's candidates most pressed first.
static void Settle(MissKey* keys, int32_t at) {
    while (at > 0 && keys[at].count > keys[at - 1].count) {
        MissKey swap = keys[at];
        keys[at] = keys[at - 1];
        keys[at - 1] = swap;
        at--;
    }
}

void NoteMissedKey(int32_t method, int32_t kana, int32_t slot, const char* prefix, int32_t wanted, int32_t pressed) {
    if (method < 0 || method >= INPUT_METHODS || !PlausibleKey(method, pressed)) return;
    if (slot >= 0 && slot < KANA_SLOTS) {
        MissKey* keys = missKeys[method][slot];
        int32_t at = 0;
        while (at < MISS_KEY_CANDIDATES && keys[at].count > 0 && keys[at].key != pressed) at++;
        if (at == MISS_KEY_CANDIDATES) {
            at = MISS_KEY_CANDIDATES - 1;       // the least pressed gives way
            keys[at] = {pressed, 0};
        }
        if (keys[at].count == 0) keys[at].key = pressed;
        if (keys[at].count < COUNT_LIMIT) keys[at].count++;
        Settle(keys, at);
        changed = 1;
    }
    NotePlayMiss(method, kana, prefix, wanted, pressed);
}

void NotePlayMiss(int32_t method, int32_t kana, const char* prefix, int32_t wanted, int32_t pressed) {
    if (method < 0 || method >= INPUT_METHODS || !PlausibleKey(method, pressed)) return;
    if (kana == 0) return;
    char shortPrefix[MISS_PREFIX + 1] = "";
    if (prefix != nullptr) std::snprintf(shortPrefix, sizeof shortPrefix, "%s", prefix);
    for (int32_t i = 0; i < playMissCount; i++) {
        PlayMiss& m = playMisses[i];
        if (m.kana == kana && m.wanted == wanted && m.pressed == pressed && std::strcmp(m.prefix, shortPrefix) == 0) {
            m.count++;
            return;
        }
    }
    if (playMissCount == PLAY_MISS_SLOTS) return;
    PlayMiss& m = playMisses[playMissCount++];
    m.kana = kana;
    std::memcpy(m.prefix, shortPrefix, sizeof m.prefix);
    m.wanted = wanted;
    m.pressed = pressed;
    m.count = 1;
}

const PlayMiss* MostPressedInstead(int32_t kana) {
    const PlayMiss* most = nullptr;
    for (int32_t i = 0; i < playMissCount; i++)
        if (playMisses[i].kana == kana && (most == nullptr || playMisses[i].count > most->count)) most = &playMisses[i];
    return most;
}

void KeyName(int32_t method, int32_t key, char* out, int32_t size) {
    if (size < 3) return;
    out[0] = '\0';
    if (method == INPUT_KANA) {
        int32_t code = Cp932FromKana(KanaOfStroke(key));
        if (code != 0) Cp932Bytes(code, out);
        else std::snprintf(out, size, "?");
    } else if (key >= 'A' && key <= 'Z') {
        Cp932Bytes(0x8260 + (key - 'A'), out);      // Ａ-Ｚ
    } else if (key == '-') {
        Cp932Bytes(0x817C, out);                    // －
    } else if (key > 32 && key < 127) {
        std::snprintf(out, size, "%c", static_cast<char>(key));
    }
}

void DescribeMiss(const PlayMiss& miss, int32_t method, char* out, int32_t size) {
    char wanted[8], pressed[8];
    KeyName(method, miss.wanted, wanted, sizeof wanted);
    KeyName(method, miss.pressed, pressed, sizeof pressed);
    char prefix[4 * MISS_PREFIX + 1] = "";
    int32_t at = 0;
    for (const char* c = miss.prefix; *c != '\0' && at + 3 < static_cast<int32_t>(sizeof prefix); c++) {
        char one[8];
        KeyName(INPUT_ROMAJI, *c, one, sizeof one);
        at += std::snprintf(prefix + at, sizeof prefix - at, "%s", one);
    }
    if (wanted[0] == '\0') std::snprintf(out, size, "（%s）", pressed);
    else if (prefix[0] != '\0') std::snprintf(out, size, "（%sの後に%s→%s）", prefix, wanted, pressed);
    else std::snprintf(out, size, "（%s→%s）", wanted, pressed);
}

int32_t MostPressedFor(int32_t method, int32_t slot, MissKey* out, int32_t n) {
    if (method < 0 || method >= INPUT_METHODS || slot < 0 || slot >= KANA_SLOTS) return 0;
    int32_t written = 0;
    for (int32_t c = 0; c < MISS_KEY_CANDIDATES && written < n; c++)
        if (missKeys[method][slot][c].count > 0) out[written++] = missKeys[method][slot][c];
    return written;
}

void StoreMissKeys() {
    if (stored) return;
    stored = 1;
    if (changed) SaveMissKeys();
    changed = 0;
}

static int32_t GetWord(const uint8_t* at) {
    uint32_t word = 0;
    for (int32_t b = 0; b < 4; b++) word |= static_cast<uint32_t>(at[b]) << (8 * b);
    return static_cast<int32_t>(word);
}

static void PutWord(uint8_t* at, int32_t value) {
    for (int32_t b = 0; b < 4; b++) at[b] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
}

static uint8_t fileBytes[FILE_WORDS * 4];

void SaveMissKeys() {
    uint8_t* at = fileBytes;
    for (int32_t m = 0; m < INPUT_METHODS; m++)
        for (int32_t s = 0; s < KANA_SLOTS; s++)
            for (int32_t c = 0; c < MISS_KEY_CANDIDATES; c++, at += 8) {
                PutWord(at, missKeys[m][s][c].key);
                PutWord(at + 4, missKeys[m][s][c].count);
            }
    QueueSaveFile(missPath, fileBytes, sizeof fileBytes);
}

// A candidate stands or falls on its own: a key no press could give, a count out of range,
// a key already read for the slot, or one cut off by a short file empties it; the rest are
// put in order again.
void LoadMissKeys() {
    std::memset(missKeys, 0, sizeof missKeys);
    long got = ReadSaveFile(missPath, fileBytes, sizeof fileBytes);
    if (got <= 0) return;
    long at = 0;
    for (int32_t m = 0; m < INPUT_METHODS; m++)
        for (int32_t s = 0; s < KANA_SLOTS; s++) {
            MissKey* keys = missKeys[m][s];
            int32_t kept = 0;
            for (int32_t c = 0; c < MISS_KEY_CANDIDATES; c++, at += 8) {
                if (at + 8 > got) continue;
                int32_t key = GetWord(fileBytes + at), count = GetWord(fileBytes + at + 4);
                if (!PlausibleKey(m, key) || count <= 0 || count > COUNT_LIMIT) continue;
                bool twice = false;
                for (int32_t k = 0; k < kept; k++) twice = twice || keys[k].key == key;
                if (twice) continue;
                keys[kept] = {key, count};
                Settle(keys, kept);
                kept++;
            }
        }
}
