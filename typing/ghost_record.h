// A play's keystrokes, one by one, and the recorded best that the ghost caret follows. The
// record of a play that sets a new best for its stage, difficulty and input method is kept
// in Save/Ghost/, one file each; the next play of the same reads it back.
#pragma once
#include <cstdint>

enum {
    GHOST_KEYS = 6000,              // at 10 bytes a key, a file stays under 64 KB
    GHOST_LINES = 255,
    GHOST_HEADER_BYTES = 16, GHOST_KEY_BYTES = 10,
    GHOST_FILE_BYTES = GHOST_HEADER_BYTES + GHOST_KEYS * GHOST_KEY_BYTES,
    GHOST_LONGEST_MS = 10000000,    // the stage clock stops at 9999 seconds
};

struct GhostKey {
    int32_t ms;         // since its line began
    uint16_t key;       // a folded letter in romaji, a key stroke in kana input
    uint8_t line;
    uint8_t matched;    // 1 when the line took it
    uint8_t kana;       // the kana it was charged to: how many were complete before it
    uint8_t done;       // how many of the line's kana were complete after it
};

struct GhostRecord {
    int32_t stage, level, method;
    int32_t count;
    GhostKey keys[GHOST_KEYS];
    // Where each line's keys begin, and end (exclusive); made by the reader.
    int32_t lineFirst[GHOST_LINES], lineEnd[GHOST_LINES];
};
// This play's keys, as they are typed.
extern GhostRecord playRecord;
// The best's keys for the stage being played, count 0 when there is none.
extern GhostRecord bestRecord;

// At the start of every play: an empty record, and the best's read for its ghost.
void StartPlayRecord(int32_t stage, int32_t level, int32_t method);
// Whenever a line starts, or starts over, at the stage clock's now: a line typed again
// after a timeout keeps only its last try, the one that went on.
void StartRecordLine(int32_t line, double now);
// After every key the line took or refused: the kana complete before and after it.
void NoteRecordKey(int32_t key, int32_t matched, int32_t kanaBefore, int32_t kanaAfter, double now);
// The letters this play has typed of the line's kana at complete (as many kana before it
// are complete), for a miss on it; out holds size bytes.
void LettersIntoKana(int32_t complete, char* out, int32_t size);
// The letters this play matched on the current line for its kana before the one at kanaDone.
int32_t PlayerLettersBefore(int32_t kanaDone);
// When a new best is stored: this play's record becomes the best's file.
void StoreBestRecord();

// Whether the best of a stage, difficulty and input method has keys to watch again: its file
// is read the first time it is asked for in a run, and known at once when a best is stored.
bool GhostStored(int32_t stage, int32_t level, int32_t method);
// At start-up: nothing is known of the ghosts until they are asked for.
void ForgetStoredGhosts();

// The file's form. Reading takes what the bytes hold whole and plausible: a header that is
// not ours gives no keys; keys are read up to the first damaged one. false when none are.
bool ReadGhostBytes(const uint8_t* bytes, long size, GhostRecord& out);
long WriteGhostBytes(const GhostRecord& record, uint8_t* out);
// Save/Ghost/Stage<n>_<difficulty>_<method>.Dat
void GhostPath(char* out, int32_t size, int32_t stage, int32_t level, int32_t method);
// The kana the best had complete at ms into a line, and the letters it had typed of the
// next one; false when the best has no keys there.
bool GhostProgress(int32_t line, int32_t ms, int32_t* kanaDone, int32_t* letters);
