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
// typed and missed counted, the timed ones' seconds summed (missRate unused), and beside it
// how many of those typed were timed.
extern KanaStat kanaPlayTally[KANA_SLOTS];
extern int32_t kanaPlayTimed[KANA_SLOTS];
// At the start of every play, practice included.
void StartKanaPlay();
// When a play ends: a clear, a failure, or leaving by the pause dialog (the lines typed count).
// Folds the tally into the record of the input method the play began with and writes the
// file; a second call before the next StartKanaPlay does nothing. The tally stays readable.
void StoreKanaPlay();

// Whenever a line starts, or starts over. Its first kana is counted but not timed: what
// comes before a line's first key is the player reading the line, not typing a kana.
void StartKanaTally();
// How a key left the line: refused (a miss when missable), or taken; a taken key that also
// begins the first kana not yet complete tells that the kana it completed ended with the key
// before it (ん typed as a lone N, which only the next consonant completes).
enum KanaTallyKey { KANA_KEY_REFUSED = 0, KANA_KEY_MISSED = 1, KANA_KEY_TYPED = 2, KANA_KEY_BEGINS_NEXT = 3 };
// After every key typed on a line, from whichever engine matches it: the line's kana
// (hiragana), how many of them from the start are complete, and how the key went (a KanaTallyKey);
// a miss is charged to the first kana not yet complete. A kana's time runs from the previous
// kana's last key to its own last key; a kana followed by a small ゃ, ゅ, ょ and the like
// counts as the pair's slot when the table has the pair.
void NoteKanaProgress(const char32_t* kana, int32_t kanaCount, int32_t complete, int32_t key, double now);

// At start-up. A missing, short, long or damaged file gives empty records for whatever it
// does not hold whole and plausible, field by field.
void LoadKanaRecord();
// The whole record to Save/Kana.Dat through the atomic save (never creating Save/).
void SaveKanaRecord();
