// The lists of the screens' next needs and the warmer that works through them. Only the
// picture pool decides what a frame costs in pictures; the warmer asks it whether this one
// has time to spare, and the frame record whether it drew anything.
#include "services/work_ahead.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "services/picture_pool.h"

namespace {
struct AheadList {
    int32_t backdrop;
    const char* labels[AHEAD_LABELS];
    int32_t labelCount;
    int32_t labelsWarmed;       // the labels before this one are rendered and kept
    const char* texts[AHEAD_TEXTS];
    int32_t textCount;
};
}  // namespace

static AheadList lists[AHEAD_OWNERS];

static bool Owns(int32_t owner) { return owner >= 0 && owner < AHEAD_OWNERS; }

void StartWorkAhead() {
    for (AheadList& list : lists) {
        list.backdrop = -1;
        list.labelCount = 0;
        list.labelsWarmed = 0;
        list.textCount = 0;
    }
}

void ListAheadBackdrop(int32_t owner, int32_t id) {
    if (Owns(owner)) lists[owner].backdrop = id;
}

void ListAheadLabel(int32_t owner, const char* label) {
    if (!Owns(owner) || !label || label[0] == '\0') return;
    AheadList& list = lists[owner];
    if (list.labelCount < AHEAD_LABELS) list.labels[list.labelCount++] = label;
}

void ListAheadTexts(int32_t owner, const char* const* texts, int32_t count) {
    if (!Owns(owner)) return;
    AheadList& list = lists[owner];
    list.textCount = 0;
    for (int32_t i = 0; i < count && list.textCount < AHEAD_TEXTS; i++)
        if (texts[i] && texts[i][0] != '\0') list.texts[list.textCount++] = texts[i];
}

// Renders up to budget strings of the list that are not rendered yet; what is left of it.
// A label or a string already in the cache costs nothing but a look-up.
static int32_t Warm(AheadList& list, int32_t budget) {
    while (budget > 0 && list.labelsWarmed < list.labelCount) budget -= WarmLabel(list.labels[list.labelsWarmed++]);
    for (int32_t i = 0; i < list.textCount && budget > 0; i++) budget -= WarmText(list.texts[i]);
    return budget;
}

void WorkAhead(const int32_t* owners, int32_t count) {
    int32_t backdrop = -1;
    for (int32_t k = 0; k < count && backdrop < 0; k++) {
        int32_t id = Owns(owners[k]) ? lists[owners[k]].backdrop : -1;
        if (id >= 0 && !PictureShowing(PICTURE_BACKDROP, id)) backdrop = id;
    }
    WarmPictures(PICTURE_BACKDROP, &backdrop, backdrop >= 0 ? 1 : 0);
    if (!FrameHasTimeToSpare()) return;
    int32_t budget = DrawCallsThisFrame() == 0 ? WARM_STRINGS_IDLE : WARM_STRINGS_DRAWN;
    for (int32_t k = 0; k < count && budget > 0; k++) {
        if (!Owns(owners[k])) continue;
        AheadList& list = lists[owners[k]];
        if (k == 0 && list.backdrop >= 0 && PictureDecoding(PICTURE_BACKDROP, list.backdrop)) return;
        budget = Warm(list, budget);
    }
}

void FinishWarming(int32_t owner) {
    if (Owns(owner)) Warm(lists[owner], AHEAD_LABELS + AHEAD_TEXTS);
}

int32_t LabelsLeftToWarm(int32_t owner) {
    return Owns(owner) ? lists[owner].labelCount - lists[owner].labelsWarmed : 0;
}
