// The picture pool's bookkeeping. A holder is one pooled image and the picture it holds or
// is about to: LOADING while its decoding waits for a staging buffer, runs or waits to be
// uploaded. Only this file queues picture decodings, so it alone decides who gets the two
// staging buffers: the wanted pictures in rank order, then the backdrop asked for.
#include "services/picture_pool.h"
#include "platform/draw.h"
#include "platform/memory.h"
#include "platform/picture_decode.h"

namespace {
enum HolderState { EMPTY = 0, LOADING, READY, FAILED };
struct Holder {
    int32_t image;
    int32_t id;
    int32_t state;
    int32_t job;      // the decoding, -1 when none is queued
    int32_t rank;     // place among the wanted; POOL_PICTURES and above: not wanted
};
}  // namespace

enum { PICTURE_WIDTH = 1024, PICTURE_HEIGHT = 768, TILE_SHEET = 50, TILES = 1024 };

int32_t TileSheet[TILES];
int32_t backdropPicture = -1;
int32_t scenePicture = -1;

#define EMPTY_HOLDER {-1, -1, EMPTY, -1, POOL_PICTURES}
static_assert(POOL_PICTURES == 3, "one EMPTY_HOLDER a picture image below");
static Holder pictures[POOL_PICTURES] = {EMPTY_HOLDER, EMPTY_HOLDER, EMPTY_HOLDER};
static int32_t shownId = -1;
static Holder backdrop = EMPTY_HOLDER;
static int32_t backdropShown = -1;      // the id the backdrop image holds
static int32_t fadeCapture = -1;
static Holder tiles = EMPTY_HOLDER;
// A frame that decoded a picture itself, or put a new one on the screen (it is then drawn and
// sent whole, the heaviest of frames), takes in nothing more.
static bool heavyFrame = false;
static bool uploadedThisFrame = false;
// Light frames counted to the next handing back of the heap's free pages (about 4 s).
enum { FRAMES_BETWEEN_TRIMS = 256 };
static int32_t framesToTrim = FRAMES_BETWEEN_TRIMS;

static Holder Empty(int32_t image) { return Holder{image, -1, EMPTY, -1, POOL_PICTURES}; }

static void DropJob(Holder& holder) {
    DropPictureDecode(holder.job);
    holder.job = -1;
}

static void Let(Holder& holder) {
    DropJob(holder);
    holder = Empty(holder.image);
}

// A picture holder has an image only while it holds a picture: one let go hands its 3 MB
// back at once (a screen's handle on it, if any, keeps the pixels until it goes), and the
// next picture gets a fresh image as it is uploaded.
static void LetPicture(Holder& holder) {
    Let(holder);
    ReleaseHandle(holder.image);
    holder.image = -1;
}

// Takes a finished decoding into the holder's image; a decoding that failed, or a picture
// not of the image's size, fails the holder.
static void TakeIn(Holder& holder) {
    bool decoded = PictureDecodeState(holder.job) == 1;
    if (decoded && holder.image < 0) holder.image = CreateImage(PICTURE_WIDTH, PICTURE_HEIGHT, 0);
    bool uploaded = decoded && UploadPicture(holder.job, holder.image);
    DropJob(holder);
    holder.state = uploaded ? READY : FAILED;
    uploadedThisFrame = true;
}

// Frees a staging buffer for a picture needed now by dropping the least wanted decoding
// that is not this holder's (with queuedOnly, only one still waiting for the worker); the
// dropped one is queued again later.
static void MakeStagingRoom(const Holder& needing, bool queuedOnly = false) {
    while (FreeStagingBuffers() == 0) {
        Holder* least = nullptr;
        for (Holder* holder : {&pictures[0], &pictures[1], &pictures[2], &backdrop, &tiles})
            if (holder != &needing && holder->job >= 0 &&
                (!queuedOnly || (PictureDecodeState(holder->job) == 0 && !PictureDecodeStarted(holder->job))) &&
                (!least || holder->rank >= least->rank))
                least = holder;
        if (!least) return;
        DropJob(*least);
    }
}

// With a staging buffer free, a decoding that cannot be queued is of a picture missing.
static void Queue(Holder& holder, int32_t id, const char* type) {
    if (holder.job >= 0) return;
    bool room = FreeStagingBuffers() > 0;
    holder.job = QueuePictureDecode(id, type, &holder == &tiles ? TILE_ROWS_KEPT * 32 : 0);
    if (holder.job < 0 && room) holder.state = FAILED;
}

// The holder's picture, decoded on this thread unless the worker has finished it. One the
// worker is decoding is decoded here again, in the other staging buffer when it is free,
// rather than waited for: on a machine kept busy by other programs the worker, at its lower
// priority, may take a tenth of a second or more over it.
static void Complete(Holder& holder, const char* type) {
    if (holder.state != LOADING) return;
    if (holder.job >= 0 && PictureDecodeStarted(holder.job)) {
        MakeStagingRoom(holder, true);
        if (FreeStagingBuffers() > 0) DropJob(holder);
    }
    if (holder.job < 0) {
        MakeStagingRoom(holder);
        Queue(holder, holder.id, type);
    }
    if (holder.job < 0) {
        holder.state = FAILED;
        return;
    }
    if (PictureDecodeState(holder.job) == 0) heavyFrame = true;
    FinishPictureDecode(holder.job);
    TakeIn(holder);
}

static Holder* Holding(int32_t id) {
    for (Holder& holder : pictures)
        if (holder.state != EMPTY && holder.id == id) return &holder;
    return nullptr;
}

// A holder free to take another picture: not wanted, and not the one shown; failing that,
// with room, the least wanted one not shown.
static Holder* FreeHolder(bool evenWanted) {
    Holder* best = nullptr;
    for (Holder& holder : pictures) {
        if (holder.state != EMPTY && holder.id == shownId) continue;
        if (holder.state == EMPTY || holder.rank >= POOL_PICTURES) return &holder;
        if (evenWanted && (!best || holder.rank > best->rank)) best = &holder;
    }
    return best;
}

// The most wanted picture not yet queued, one at a time: a decoding takes a fraction of the
// time a page or a preview is looked at, and a second one in flight would only hold a
// second staging buffer's memory. Then the backdrop.
static void QueueWanted() {
    Holder* next = nullptr;
    for (Holder& holder : pictures) {
        if (holder.state == LOADING && holder.job >= 0) return;
        if (holder.state == LOADING && (!next || holder.rank < next->rank)) next = &holder;
    }
    // While the fade's capture is held only the picture wanted first is decoded: the fade and
    // the pictures of what comes after it would otherwise all be in memory at once.
    if (next && fadeCapture >= 0 && next->rank > 0) next = nullptr;
    if (next) Queue(*next, next->id, "CG");
    if (next && next->state == FAILED) QueueWanted();     // a missing picture: on to the next
    if (backdrop.state == LOADING) Queue(backdrop, backdrop.id, "CG");
}

void MakePicturePool() {
    // The images of an earlier run went with its platform.
    for (Holder& holder : pictures) {
        Let(holder);
        holder.image = -1;
    }
    fadeCapture = -1;
    shownId = -1;
    // The backdrop wanted before the window opened goes on decoding; one shown in an
    // earlier run is decoded again, the image being new.
    backdrop.image = CreateImage(PICTURE_WIDTH, PICTURE_HEIGHT, 0);
    int32_t wanted = backdrop.state != EMPTY ? backdrop.id : backdropShown;
    backdropShown = -1;
    if (wanted >= 0) WantBackdrop(wanted);
    Let(tiles);
    tiles.image = CreateImage(1024, TILE_ROWS_KEPT * 32, 1);
    CutTiles(tiles.image, TILES_KEPT, 32, TILE_ROWS_KEPT, 32, 32, TileSheet);
    for (int32_t tile = TILES_KEPT; tile < TILES; tile++) TileSheet[tile] = -1;
    tiles.id = TILE_SHEET;
    tiles.state = LOADING;
    tiles.rank = POOL_PICTURES + 1;
    Queue(tiles, TILE_SHEET, "PNG");
}

void SettlePictures() {
    bool took = heavyFrame;
    heavyFrame = false;
    for (Holder* holder : {&tiles, &pictures[0], &pictures[1], &pictures[2]}) {
        if (took || holder->state != LOADING || holder->job < 0 || PictureDecodeState(holder->job) == 0) continue;
        TakeIn(*holder);
        took = true;
    }
    // A frame that took nothing in has the time to hand back what the heap holds free.
    if (!took && !uploadedThisFrame && --framesToTrim <= 0) {
        HandBackFreeMemory();
        framesToTrim = FRAMES_BETWEEN_TRIMS;
    }
    uploadedThisFrame = false;
    if (tiles.state == LOADING) Queue(tiles, TILE_SHEET, "PNG");
    QueueWanted();
}

void KeepPictures(const int32_t* ids, int32_t count) {
    int32_t wanted[POOL_PICTURES];
    int32_t wantedCount = 0;
    for (int32_t k = 0; k < count && wantedCount < POOL_PICTURES; k++) {
        bool seen = false;
        for (int32_t w = 0; w < wantedCount; w++) seen = seen || wanted[w] == ids[k];
        if (!seen) wanted[wantedCount++] = ids[k];
    }
    for (Holder& holder : pictures) {
        holder.rank = POOL_PICTURES;
        for (int32_t w = 0; w < wantedCount; w++)
            if (holder.state != EMPTY && holder.id == wanted[w]) holder.rank = w;
        if (holder.rank == POOL_PICTURES && holder.state == LOADING && holder.id != shownId) LetPicture(holder);
    }
    for (int32_t w = 0; w < wantedCount; w++) {
        if (Holding(wanted[w])) continue;
        Holder* holder = FreeHolder(false);
        if (!holder) break;
        LetPicture(*holder);
        *holder = Holder{holder->image, wanted[w], LOADING, -1, w};
    }
    QueueWanted();
}

int32_t PictureReady(int32_t id) {
    const Holder* holder = Holding(id);
    return holder && (holder->state == READY || holder->state == FAILED) ? 1 : 0;
}

int32_t ShowPicture(int32_t id) {
    Holder* holder = Holding(id);
    if (!holder) {
        holder = FreeHolder(true);
        if (!holder) return -1;
        LetPicture(*holder);
        *holder = Holder{holder->image, id, LOADING, -1, POOL_PICTURES};
    }
    if (id != shownId) heavyFrame = true;
    shownId = id;
    Complete(*holder, "CG");
    // Only a test's picture of another size fails to fit: it gets an image of its own.
    if (holder->state != READY) return LoadImageResource(id, "CG");
    return ShareImage(holder->image);
}

void ForgetPictures() {
    for (Holder& holder : pictures) LetPicture(holder);
    shownId = -1;
}

void WantBackdrop(int32_t id) {
    if (backdrop.state != EMPTY && backdrop.id == id) return;
    Let(backdrop);
    if (id < 0 || id == backdropShown) return;
    backdrop = Holder{backdrop.image, id, LOADING, -1, POOL_PICTURES};
    Queue(backdrop, id, "CG");
}

int32_t BackdropReady(int32_t id) {
    if (id == backdropShown) return 1;
    return backdrop.id == id && backdrop.state == LOADING && backdrop.job >= 0 &&
                   PictureDecodeState(backdrop.job) != 0
               ? 1
               : 0;
}

int32_t BackdropDecoding(int32_t id) {
    return id != backdropShown && backdrop.id == id && backdrop.state == LOADING && BackdropReady(id) == 0 ? 1 : 0;
}

// The backdrop image shows the picture once it is uploaded; until then a decoding ahead
// waits in its staging buffer, since the image may still be on screen.
int32_t ShowBackdrop(int32_t id) {
    if (id != backdropShown) {
        heavyFrame = true;
        WantBackdrop(id);
        Complete(backdrop, "CG");
        backdropShown = backdrop.state == READY ? id : -1;
        backdrop = Empty(backdrop.image);
        if (backdropShown != id) return LoadImageResource(id, "CG");
    }
    return ShareImage(backdrop.image);
}

// The capture is made in the frame the fade begins, the lightest there is for it (the fade
// draws the capture and a box), and goes again with its first half: 3 MB held only then.
int32_t FadeCaptureImage() {
    if (fadeCapture < 0) fadeCapture = CreateOffscreen(PICTURE_WIDTH, PICTURE_HEIGHT, 0);
    return ShareImage(fadeCapture);
}

void LetFadeCapture() {
    if (fadeCapture < 0) return;
    ReleaseHandle(fadeCapture);
    fadeCapture = -1;
    QueueWanted();
}

void EnsureTileSheet() { Complete(tiles, "PNG"); }

int32_t TileSheetReady() { return tiles.state == READY ? 1 : 0; }

int32_t PictureImageCount() {
    int32_t count = 0;
    for (const Holder& holder : pictures) count += holder.image >= 0 ? 1 : 0;
    return count;
}

int32_t KeptPictureCount() {
    int32_t count = 0;
    for (const Holder& holder : pictures) count += holder.state == READY ? 1 : 0;
    return count;
}

static int32_t PictureId(int32_t number) { return (111 + number) & 0xffff; }

// The old handle goes first, and never outlives its picture.
void ShowStagePicture(int32_t number) {
    ReleaseHandle(scenePicture);
    scenePicture = ShowPicture(PictureId(number));
}

void DropStagePicture() {
    ReleaseHandle(scenePicture);
    scenePicture = -1;
}

int32_t StagePictureReady(int32_t number) { return PictureReady(PictureId(number)); }

void KeepStagePictures(const int32_t* numbers, int32_t count) {
    int32_t ids[WANTED_PICTURES];
    if (count > WANTED_PICTURES) count = WANTED_PICTURES;
    for (int32_t k = 0; k < count; k++) ids[k] = PictureId(numbers[k]);
    KeepPictures(ids, count);
}

void ReleaseStagePictures() {
    DropStagePicture();
    ForgetPictures();
}

void ShowBackdropPicture(int32_t id) {
    ReleaseHandle(backdropPicture);
    backdropPicture = ShowBackdrop(id);
}

void DropBackdropPicture() {
    ReleaseHandle(backdropPicture);
    backdropPicture = -1;
}
