// The player's typing kana by kana across plays, per input method: how many were typed, how
// often one had a miss and how long one took, recent plays weighing more. Slots are the
// romaji table's spelling rows, so a combined kana (しゃ) has a slot of its own beside its parts.
// Kept in Save/Kana.Dat, which a new game leaves alone.
#pragma once
#include <cstdint>
#include "typing/typing_prefs.h"

enum { KANA_SLOTS = 256, KANA_FEW_SAMPLES = 10 };

struct KanaStat {
    int32_t typed;          // every time it was typed, over all plays
    int32_t missed;         // of them, those with at least one miss
    double missRate;        // 0 to 1, a moving average over the recent ones typed
    double seconds;         // a moving average of the time one took
};
extern KanaStat kanaRecord[INPUT_METHODS][KANA_SLOTS];

// The slot of a kana or a combined kana (second 0 for one kana); -1 when the table has none.
int32_t KanaSlot(char32_t first, char32_t second);
// The slot a key charged to the kana at pos of a line counts for: the pair's (しゃ) when the
// kana and the one after it have one, else the kana's own; -1 when there is none.
int32_t KanaSlotAt(const char32_t* kana, int32_t kanaCount, int32_t pos);
// 1 when the kana has been typed often enough for its figures to mean something.
int32_t KanaJudged(int32_t method, int32_t slot);

// This play's own figures, kept while it runs and folded into the record when it ends:
// typed and missed counted, seconds summed (missRate unused).
extern KanaStat kanaPlayTally[KANA_SLOTS];
// At the start of every play, practice included.
void StartKanaPlay();
// When a play ends: a clear, a failure, or leaving by the pause dialog (the lines typed count).
// Folds the tally into the record of the input method the play began with and writes the
// file; a second call before the next StartKanaPlay does nothing. The tally stays readable.
void StoreKanaPlay();

// Whenever a line starts, or starts over, at the stage clock's now: its first kana's time
// runs from here.
void StartKanaTally(double now);
// After every key typed on a line, from whichever engine matches it: the line's kana
// (hiragana), how many of them from the start are complete, and whether the key was a miss,
// charged to the first kana not yet complete. A kana's time runs from the previous one's
// completion; a kana followed by a small ゃ, ゅ, ょ and the like counts as the pair's slot
// when the table has the pair.
void NoteKanaProgress(const char32_t* kana, int32_t kanaCount, int32_t complete, int32_t missed, double now);

// At start-up. A missing, short, long or damaged file gives empty records for whatever it
// does not hold whole and plausible, field by field.
void LoadKanaRecord();
// The whole record to Save/Kana.Dat through the atomic save (never creating Save/).
void SaveKanaRecord();
