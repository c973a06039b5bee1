// Work done ahead, in one place. Each screen lists what it will need next: the backdrop it
// opens on, its fixed labels, and strings it will draw soon. The dispatcher names whose
// lists count while a screen runs (its own, then those of the screens it leads to, nearest
// first), and the warmer works through them: a backdrop is queued for decoding at once, since
// the worker does that; strings are rendered only in frames with time to spare, a few a frame.
// No screen fills another's list.
#pragma once
#include <cstdint>

enum AheadOwner {
    AHEAD_OPENING = 0,
    AHEAD_TITLE,
    AHEAD_CONFIRM,          // the yes/no dialog, over the title and over a play
    AHEAD_SETTINGS,
    AHEAD_GALLERY,
    AHEAD_SCENE_PLAYER,
    AHEAD_STAGE_SELECT,
    AHEAD_KANA_MAP,
    AHEAD_OWNERS,
};

// A string costs a few tenths of a millisecond to render: a light frame that draws renders
// two ahead, and one that draws nothing (the back buffer keeps the last) four.
enum { AHEAD_LABELS = 160, AHEAD_TEXTS = 24, WARM_STRINGS_DRAWN = 2, WARM_STRINGS_IDLE = 4 };

// At start-up, before the screens list their needs: every list empties, and the strings are
// rendered again, for a font (and its cache) that may be new.
void StartWorkAhead();
// The backdrop picture a screen opens on, by number (0-2), -1 for none.
void ListAheadBackdrop(int32_t owner, int32_t id);
// A fixed label: rendered ahead and kept in the text cache for the run. Listed once.
void ListAheadLabel(int32_t owner, const char* label);
// The strings the screen will draw next, in place of those it listed before; rendered ahead
// into the cache, where the strings drawn later may push them out again.
void ListAheadTexts(int32_t owner, const char* const* texts, int32_t count);

// Once a frame, after the screen ran, by the dispatcher: the lists of these owners, in this
// order, the running screen's first. The first backdrop listed that is not already showing
// is decoded ahead (none lets one wanted before go). In a frame with time to spare, the
// labels and strings are rendered, list by list; none while the running screen's own
// backdrop is still decoding: the screen waits for it, and it has the first claim on the
// processor.
void WorkAhead(const int32_t* owners, int32_t count);
// Renders what is left of the owner's labels and strings now: its screen draws them in
// this frame.
void FinishWarming(int32_t owner);
// Labels of the owner's list still to be rendered.
int32_t LabelsLeftToWarm(int32_t owner);
