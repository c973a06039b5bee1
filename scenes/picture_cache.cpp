// The scene player's picture cache. A slot holds one picture: waiting for its turn,
// decoding a slice at a time, decoded, or failed. The order of the last KeepPictures call
// decides which picture the spare time of a frame goes to.
#include "scenes/picture_cache.h"
#include "platform/draw.h"
#include "platform/picture_jobs.h"

namespace {
enum SlotState { SLOT_FREE = 0, SLOT_WAITING, SLOT_DECODING, SLOT_READY, SLOT_FAILED };
struct PictureSlot {
    int32_t state;
    int32_t id;
    int32_t rank;       // place in the wanted list; lower goes first
    int32_t job;        // while decoding
    int32_t image;      // once decoded
};
}  // namespace

static PictureSlot slots[PICTURE_CACHE_SLOTS];

static PictureSlot* FindSlot(int32_t id) {
    for (PictureSlot& slot : slots)
        if (slot.state != SLOT_FREE && slot.id == id) return &slot;
    return nullptr;
}

static void FreeSlot(PictureSlot& slot) {
    if (slot.state == SLOT_DECODING) CancelPictureDecode(slot.job);
    if (slot.state == SLOT_READY) ReleaseHandle(slot.image);
    slot = PictureSlot{SLOT_FREE, 0, 0, -1, -1};
}

static PictureSlot* AddSlot(int32_t id, int32_t rank) {
    for (PictureSlot& slot : slots) {
        if (slot.state != SLOT_FREE) continue;
        slot = PictureSlot{SLOT_WAITING, id, rank, -1, -1};
        return &slot;
    }
    return nullptr;
}

static void StartDecoding(PictureSlot& slot) {
    slot.job = BeginPictureDecode(slot.id, "CG");
    slot.state = slot.job < 0 ? SLOT_FAILED : SLOT_DECODING;
}

// Decodes the rest of a picture now, whatever it costs.
static void Complete(PictureSlot& slot) {
    if (slot.state == SLOT_WAITING) StartDecoding(slot);
    if (slot.state != SLOT_DECODING) return;
    slot.image = FinishPictureDecode(slot.job);
    slot.job = -1;
    slot.state = slot.image < 0 ? SLOT_FAILED : SLOT_READY;
}

void KeepPictures(const int32_t* ids, int32_t count) {
    if (count > PICTURE_CACHE_SLOTS) count = PICTURE_CACHE_SLOTS;
    for (PictureSlot& slot : slots) {
        if (slot.state == SLOT_FREE) continue;
        int32_t rank = -1;
        for (int32_t k = 0; k < count && rank < 0; k++)
            if (ids[k] == slot.id) rank = k;
        if (rank < 0) FreeSlot(slot);
        else slot.rank = rank;
    }
    for (int32_t k = 0; k < count; k++)
        if (!FindSlot(ids[k])) AddSlot(ids[k], k);
}

void PreparePictures(int32_t budgetMicros) {
    PictureSlot* next = nullptr;
    for (PictureSlot& slot : slots) {
        if (slot.state != SLOT_WAITING && slot.state != SLOT_DECODING) continue;
        if (!next || slot.rank < next->rank) next = &slot;
    }
    if (!next) return;
    if (next->state == SLOT_WAITING) StartDecoding(*next);
    if (next->state != SLOT_DECODING) return;
    int32_t result = ContinuePictureDecode(next->job, budgetMicros > 0 ? budgetMicros : 1);
    if (result != 0) Complete(*next);
}

int32_t PictureReady(int32_t id) {
    const PictureSlot* slot = FindSlot(id);
    return slot && (slot->state == SLOT_READY || slot->state == SLOT_FAILED) ? 1 : 0;
}

// A picture nobody asked to keep is still kept once taken, while a slot is free, so that
// taking it again (the same picture on the next page) decodes nothing.
int32_t TakePicture(int32_t id) {
    PictureSlot* slot = FindSlot(id);
    if (!slot) slot = AddSlot(id, PICTURE_CACHE_SLOTS);
    if (!slot) return LoadImageResource(id, "CG");
    Complete(*slot);
    return slot->state == SLOT_READY ? ShareImage(slot->image) : -1;
}

void ForgetPictures() {
    for (PictureSlot& slot : slots)
        if (slot.state != SLOT_FREE) FreeSlot(slot);
}

int32_t KeptPictureCount() {
    int32_t count = 0;
    for (const PictureSlot& slot : slots)
        if (slot.state == SLOT_READY) count++;
    return count;
}
