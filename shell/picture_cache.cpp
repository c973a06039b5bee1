// The scene player's picture cache. A slot holds one picture: waiting for its turn,
// decoding, decoded, or failed. The order of the last KeepPictures call decides which
// picture is decoded next; one decodes at a time unless the caller asks for two, so the
// game seldom takes more than one core besides its own. The decoded pictures held stay
// within a byte budget: a picture that does not fit waits until one less wanted makes
// room, or a more wanted one goes. Making the canvas brings in fresh memory, slow on some
// machines, so it is made once, in a frame of its own.
#include "shell/picture_cache.h"
#include "platform/draw.h"
#include "platform/picture_jobs.h"

namespace {
// SLOT_UNSTARTED: the decoding could not even start (the decoder was full, say); unlike a
// picture that failed to decode, it is tried again when a page shows it.
enum SlotState { SLOT_FREE = 0, SLOT_WAITING, SLOT_DECODING, SLOT_READY, SLOT_FAILED, SLOT_UNSTARTED };
struct PictureSlot {
    int32_t state;
    int32_t id;
    int32_t rank;       // place in the wanted list; lower goes first
    int32_t picture;    // the platform's decoded picture, while decoding or decoded
    int64_t bytes;      // what it holds once decoded, while decoding or decoded
};
}  // namespace

enum { CANVAS_WIDTH = 1024, CANVAS_HEIGHT = 768 };

static PictureSlot slots[PICTURE_CACHE_SLOTS];
static int32_t canvas = -1;
static int32_t canvasId = -1;     // the picture the canvas holds, -1 when unknown

static PictureSlot* FindSlot(int32_t id) {
    for (PictureSlot& slot : slots)
        if (slot.state != SLOT_FREE && slot.id == id) return &slot;
    return nullptr;
}

static void FreeSlot(PictureSlot& slot) {
    if (slot.state == SLOT_DECODING || slot.state == SLOT_READY) ReleasePicture(slot.picture);
    slot = PictureSlot{SLOT_FREE, 0, 0, -1, 0};
}

static int64_t HeldBytes() {
    int64_t bytes = 0;
    for (const PictureSlot& slot : slots)
        if (slot.state == SLOT_DECODING || slot.state == SLOT_READY) bytes += slot.bytes;
    return bytes;
}

// The picture on the canvas is the first to go when room is needed: the canvas keeps
// showing it, and it is not decoded again while it stays there.
static int32_t EvictionRank(const PictureSlot& slot) {
    return slot.id == canvasId ? PICTURE_CACHE_SLOTS + 1 : slot.rank;
}

// Makes room for a picture of the given rank by letting decoded pictures less wanted go
// back to waiting; false when the room cannot be made.
static bool MakeRoom(int64_t bytes, int32_t rank) {
    while (HeldBytes() + bytes > PICTURE_CACHE_BYTES) {
        PictureSlot* least = nullptr;
        for (PictureSlot& slot : slots)
            if (slot.state == SLOT_READY && EvictionRank(slot) > rank &&
                (!least || EvictionRank(slot) > EvictionRank(*least)))
                least = &slot;
        if (!least) return false;
        int32_t id = least->id, leastRank = least->rank;
        FreeSlot(*least);
        *least = PictureSlot{SLOT_WAITING, id, leastRank, -1, 0};
    }
    return true;
}

static PictureSlot* AddSlot(int32_t id, int32_t rank) {
    for (PictureSlot& slot : slots) {
        if (slot.state != SLOT_FREE) continue;
        slot = PictureSlot{SLOT_WAITING, id, rank, -1, 0};
        return &slot;
    }
    return nullptr;
}

static void StartDecoding(PictureSlot& slot) {
    slot.bytes = DecodedPictureBytes(slot.id, "CG");
    slot.picture = BeginPictureDecode(slot.id, "CG");
    slot.state = slot.picture < 0 ? SLOT_UNSTARTED : SLOT_DECODING;
}

static void Settle(PictureSlot& slot, int32_t result) {
    if (result == 1) {
        slot.state = SLOT_READY;
    } else if (result < 0) {
        ReleasePicture(slot.picture);
        slot.picture = -1;
        slot.state = SLOT_FAILED;
    }
}

// A picture needed at once: decoding starts now if it has not, and is waited for.
static void Complete(PictureSlot& slot) {
    if (slot.state == SLOT_WAITING || slot.state == SLOT_UNSTARTED) StartDecoding(slot);
    if (slot.state == SLOT_DECODING) Settle(slot, CompletePictureDecode(slot.picture));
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
    // Pictures shown at once (a preview while the focus runs) were decoded beyond the
    // budget; those now least wanted go.
    MakeRoom(0, -1);
}

void PreparePictures(int32_t decodesAtOnce) {
    if (canvas < 0) {
        canvas = CreateOffscreen(CANVAS_WIDTH, CANVAS_HEIGHT, 0);
        canvasId = -1;
        return;
    }
    PictureSlot* next = nullptr;
    for (PictureSlot& slot : slots) {
        if (slot.state == SLOT_DECODING) Settle(slot, PictureDecodeState(slot.picture));
        if (slot.state == SLOT_WAITING && slot.id != canvasId && (!next || slot.rank < next->rank)) next = &slot;
    }
    // Every decoding still running counts, those of pictures let go included: each holds its
    // pixels until it ends, and fast paging would otherwise have one such thread running for
    // every page turned.
    if (next && RunningPictureDecodes() < decodesAtOnce && MakeRoom(DecodedPictureBytes(next->id, "CG"), next->rank))
        StartDecoding(*next);
}

int32_t PictureReady(int32_t id) {
    const PictureSlot* slot = FindSlot(id);
    if (id == canvasId && canvas >= 0) return 1;
    return slot && (slot->state == SLOT_READY || slot->state == SLOT_FAILED || slot->state == SLOT_UNSTARTED) ? 1 : 0;
}

// A picture nobody asked to keep is kept once shown, while a slot is free, so that the
// next page with the same picture decodes nothing. A picture of another size than the
// canvas is loaded as an image of its own.
int32_t ShowPicture(int32_t id) {
    PictureSlot* slot = FindSlot(id);
    if (!slot) slot = AddSlot(id, PICTURE_CACHE_SLOTS);
    if (!slot) return LoadImageResource(id, "CG");
    if (canvasId == id && canvas >= 0) {
        int32_t handle = ShareImage(canvas);
        if (handle >= 0) return handle;
    }
    Complete(*slot);
    if (slot->state != SLOT_READY) return -1;
    int32_t handle = ShareImage(canvas);
    if (handle < 0) {
        // Never made, or gone with the images of an earlier run.
        canvas = CreateOffscreen(CANVAS_WIDTH, CANVAS_HEIGHT, 0);
        canvasId = -1;
        handle = ShareImage(canvas);
    }
    if (canvasId != id) {
        if (!CopyPictureToImage(slot->picture, canvas)) {
            ReleaseHandle(handle);
            canvasId = -1;
            return LoadImageResource(id, "CG");
        }
        canvasId = id;
    }
    MakeRoom(0, -1);
    return handle;
}

void ForgetPictures() {
    for (PictureSlot& slot : slots)
        if (slot.state != SLOT_FREE) FreeSlot(slot);
    // The images may all go before the next scene: the canvas is not trusted to hold a
    // picture any more.
    canvasId = -1;
}

int32_t KeptPictureCount() {
    int32_t count = 0;
    for (const PictureSlot& slot : slots)
        if (slot.state == SLOT_READY) count++;
    return count;
}
