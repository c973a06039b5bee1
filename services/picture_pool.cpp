// The picture pool's bookkeeping. A holder is one pooled image and the picture it holds or
// is about to: LOADING while its decoding waits for a staging buffer, runs or waits to be
// uploaded. Only this file starts picture decodings, so it alone decides who gets the
// staging buffers: the wanted pictures in rank order, then the backdrop asked for.
#include "services/picture_pool.h"
#include "platform/draw.h"
#include "platform/memory.h"
#include "platform/picture_decode.h"
#include "platform/resource_lookup.h"

namespace {
enum HolderState { EMPTY = 0, LOADING, READY, FAILED };
struct Holder {
    int32_t image;
    int32_t id;       // the resource's id
    int32_t state;
    int32_t buffer;   // the staging buffer decoding the picture, -1 when none
    int32_t rank;     // place among the wanted; POOL_PICTURES and above: not wanted
};
}  // namespace

enum { PICTURE_WIDTH = 1024, PICTURE_HEIGHT = 768, TILE_SHEET = 50, TILES = 1024 };
enum { BACKDROP_HOLDER = POOL_PICTURES, TILES_HOLDER, FADE_HOLDER, HOLDERS };

int32_t TileSheet[TILES];
int32_t scenePicture = -1;
int32_t backdropPicture = -1;

#define EMPTY_HOLDER {-1, -1, EMPTY, -1, POOL_PICTURES}
static_assert(HOLDERS == 6, "one EMPTY_HOLDER a holder below");
static Holder holders[HOLDERS] = {EMPTY_HOLDER, EMPTY_HOLDER, EMPTY_HOLDER, EMPTY_HOLDER, EMPTY_HOLDER, EMPTY_HOLDER};
static Holder& backdrop = holders[BACKDROP_HOLDER];
static Holder& tiles = holders[TILES_HOLDER];
// The fade's capture is made, not decoded: only its image is used.
static Holder& fadeCapture = holders[FADE_HOLDER];
static int32_t shownId = -1;            // the scene's picture last shown
static int32_t backdropShown = -1;      // the id the backdrop image holds
// A frame that decoded a picture itself, or put a new one on the screen (it is then drawn and
// sent whole, the heaviest of frames), takes in nothing more.
static bool heavyFrame = false;
static bool uploadedThisFrame = false;
// Light frames counted to the next handing back of the heap's free pages (about 4 s).
enum { FRAMES_BETWEEN_TRIMS = 256 };
static int32_t framesToTrim = FRAMES_BETWEEN_TRIMS;

// The one place a picture's number becomes its resource.
static int32_t PictureId(int32_t number) { return (111 + number) & 0xffff; }

static const char* TypeOf(const Holder& holder) { return &holder == &tiles ? "PNG" : "CG"; }

static Holder Empty(int32_t image) { return Holder{image, -1, EMPTY, -1, POOL_PICTURES}; }

static int32_t FreeBuffer() {
    for (int32_t buffer = 0; buffer < STAGING_BUFFERS; buffer++)
        if (StagingState(buffer) == STAGING_FREE) return buffer;
    return -1;
}

static bool Decoding(const Holder& holder) {
    int32_t state = StagingState(holder.buffer);
    return state == STAGING_QUEUED || state == STAGING_DECODING;
}

static void DropBuffer(Holder& holder) {
    if (holder.buffer >= 0) EmptyStaging(holder.buffer);
    holder.buffer = -1;
}

static void Let(Holder& holder) {
    DropBuffer(holder);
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
    bool decoded = StagingState(holder.buffer) == STAGING_DECODED;
    if (decoded && holder.image < 0) holder.image = CreateImage(PICTURE_WIDTH, PICTURE_HEIGHT, 0);
    bool uploaded = decoded && UploadPicture(StagingPixels(holder.buffer), holder.image);
    DropBuffer(holder);
    holder.state = uploaded ? READY : FAILED;
    uploadedThisFrame = true;
}

// Frees a staging buffer for a picture needed now by dropping the least wanted decoding
// that is not this holder's (with queuedOnly, only one still waiting for the worker); the
// dropped one is queued again later.
static void MakeStagingRoom(const Holder& needing, bool queuedOnly = false) {
    while (FreeBuffer() < 0) {
        Holder* least = nullptr;
        for (Holder& holder : holders)
            if (&holder != &needing && holder.buffer >= 0 &&
                (!queuedOnly || StagingState(holder.buffer) == STAGING_QUEUED) &&
                (!least || holder.rank >= least->rank))
                least = &holder;
        if (!least) return;
        DropBuffer(*least);
    }
}

// With a staging buffer free, a decoding that cannot be started is of a picture missing.
static void Queue(Holder& holder) {
    if (holder.buffer >= 0) return;
    int32_t buffer = FreeBuffer();
    if (buffer < 0) return;
    const Resource* resource = LookUpResource(TypeOf(holder), holder.id);
    if (StartDecoding(buffer, resource, &holder == &tiles ? TILE_ROWS_KEPT * 32 : 0))
        holder.buffer = buffer;
    else
        holder.state = FAILED;
}

// The holder's picture, decoded on this thread unless the worker has finished it. One the
// worker is decoding is decoded here again, in another staging buffer when one is free,
// rather than waited for: on a machine kept busy by other programs the worker, at its lower
// priority, may take a tenth of a second or more over it.
static void Complete(Holder& holder) {
    if (holder.state != LOADING) return;
    if (holder.buffer >= 0 && StagingState(holder.buffer) == STAGING_DECODING) {
        MakeStagingRoom(holder, true);
        if (FreeBuffer() >= 0) DropBuffer(holder);
    }
    if (holder.buffer < 0) {
        MakeStagingRoom(holder);
        Queue(holder);
    }
    if (holder.buffer < 0) {
        holder.state = FAILED;
        return;
    }
    if (Decoding(holder)) heavyFrame = true;
    FinishDecoding(holder.buffer);
    TakeIn(holder);
}

static Holder* Holding(int32_t id) {
    for (int32_t k = 0; k < POOL_PICTURES; k++)
        if (holders[k].state != EMPTY && holders[k].id == id) return &holders[k];
    return nullptr;
}

// A holder free to take another picture: not wanted, and not the one shown; failing that,
// with room, the least wanted one not shown.
static Holder* FreeHolder(bool evenWanted) {
    Holder* best = nullptr;
    for (int32_t k = 0; k < POOL_PICTURES; k++) {
        Holder& holder = holders[k];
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
    for (int32_t k = 0; k < POOL_PICTURES; k++) {
        Holder& holder = holders[k];
        if (holder.state == LOADING && holder.buffer >= 0) return;
        if (holder.state == LOADING && (!next || holder.rank < next->rank)) next = &holder;
    }
    // While the fade's capture is held only the picture wanted first is decoded: the fade and
    // the pictures of what comes after it would otherwise all be in memory at once.
    if (next && fadeCapture.image >= 0 && next->rank > 0) next = nullptr;
    if (next) Queue(*next);
    if (next && next->state == FAILED) QueueWanted();     // a missing picture: on to the next
    if (backdrop.state == LOADING) Queue(backdrop);
}

static void WantBackdrop(int32_t id) {
    if (backdrop.state != EMPTY && backdrop.id == id) return;
    Let(backdrop);
    if (id < 0 || id == backdropShown) return;
    backdrop = Holder{backdrop.image, id, LOADING, -1, POOL_PICTURES};
    Queue(backdrop);
}

void MakePicturePool() {
    // The images of an earlier run went with its platform.
    for (int32_t k = 0; k < POOL_PICTURES; k++) {
        Let(holders[k]);
        holders[k].image = -1;
    }
    fadeCapture = Empty(-1);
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
    Queue(tiles);
}

void SettlePictures() {
    bool took = heavyFrame;
    heavyFrame = false;
    for (Holder* holder : {&tiles, &holders[0], &holders[1], &holders[2]}) {
        if (took || holder->state != LOADING || holder->buffer < 0 || Decoding(*holder)) continue;
        TakeIn(*holder);
        took = true;
    }
    // A frame that took nothing in has the time to hand back what the heap holds free.
    if (!took && !uploadedThisFrame && --framesToTrim <= 0) {
        HandBackFreeMemory();
        framesToTrim = FRAMES_BETWEEN_TRIMS;
    }
    uploadedThisFrame = false;
    if (tiles.state == LOADING) Queue(tiles);
    QueueWanted();
}

static void KeepScenePictures(const int32_t* numbers, int32_t count) {
    int32_t wanted[POOL_PICTURES];
    int32_t wantedCount = 0;
    for (int32_t k = 0; k < count && wantedCount < POOL_PICTURES; k++) {
        int32_t id = PictureId(numbers[k]);
        bool seen = false;
        for (int32_t w = 0; w < wantedCount; w++) seen = seen || wanted[w] == id;
        if (!seen) wanted[wantedCount++] = id;
    }
    for (int32_t k = 0; k < POOL_PICTURES; k++) {
        Holder& holder = holders[k];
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

void KeepPictures(int32_t use, const int32_t* numbers, int32_t count) {
    if (use == PICTURE_SCENE) KeepScenePictures(numbers, count);
    else WantBackdrop(count > 0 ? PictureId(numbers[0]) : -1);
}

// The scene's holders are ready once the picture is in its image; the backdrop's one image
// may still be on screen, so its next picture is ready once decoded in its staging buffer.
int32_t PictureReady(int32_t use, int32_t number) {
    int32_t id = PictureId(number);
    if (use == PICTURE_SCENE) {
        const Holder* holder = Holding(id);
        return holder && (holder->state == READY || holder->state == FAILED) ? 1 : 0;
    }
    if (id == backdropShown) return 1;
    return backdrop.id == id && backdrop.state == LOADING && backdrop.buffer >= 0 && !Decoding(backdrop) ? 1 : 0;
}

int32_t PictureDecoding(int32_t use, int32_t number) {
    int32_t id = PictureId(number);
    if (use == PICTURE_SCENE) {
        const Holder* holder = Holding(id);
        return holder && holder->state == LOADING ? 1 : 0;
    }
    return id != backdropShown && backdrop.id == id && backdrop.state == LOADING && !PictureReady(use, number) ? 1 : 0;
}

// A handle on the image holding the picture, decoded now if it is not yet; -1 when it
// cannot be loaded.
static int32_t ShowScenePicture(int32_t id) {
    Holder* holder = Holding(id);
    if (!holder) {
        holder = FreeHolder(true);
        if (!holder) return -1;
        LetPicture(*holder);
        *holder = Holder{holder->image, id, LOADING, -1, POOL_PICTURES};
    }
    if (id != shownId) heavyFrame = true;
    shownId = id;
    Complete(*holder);
    // Only a test's picture of another size fails to fit: it gets an image of its own.
    if (holder->state != READY) return LoadImageResource(id, "CG");
    return ShareImage(holder->image);
}

// The backdrop image shows the picture once it is uploaded; until then a decoding ahead
// waits in its staging buffer, since the image may still be on screen.
static int32_t ShowBackdrop(int32_t id) {
    if (id != backdropShown) {
        heavyFrame = true;
        WantBackdrop(id);
        Complete(backdrop);
        backdropShown = backdrop.state == READY ? id : -1;
        backdrop = Empty(backdrop.image);
        if (backdropShown != id) return LoadImageResource(id, "CG");
    }
    return ShareImage(backdrop.image);
}

// The old handle goes first, and never outlives its picture.
void ShowPicture(int32_t use, int32_t number) {
    DropPicture(use);
    if (use == PICTURE_SCENE) scenePicture = ShowScenePicture(PictureId(number));
    else backdropPicture = ShowBackdrop(PictureId(number));
}

void DropPicture(int32_t use) {
    int32_t& handle = use == PICTURE_SCENE ? scenePicture : backdropPicture;
    ReleaseHandle(handle);
    handle = -1;
}

void ForgetPictures() {
    DropPicture(PICTURE_SCENE);
    for (int32_t k = 0; k < POOL_PICTURES; k++) LetPicture(holders[k]);
    shownId = -1;
}

// The capture is made in the frame the fade begins, the lightest there is for it (the fade
// draws the capture and a box), and goes again with its first half: 3 MB held only then.
int32_t FadeCaptureImage() {
    if (fadeCapture.image < 0) fadeCapture.image = CreateOffscreen(PICTURE_WIDTH, PICTURE_HEIGHT, 0);
    return ShareImage(fadeCapture.image);
}

void LetFadeCapture() {
    if (fadeCapture.image < 0) return;
    ReleaseHandle(fadeCapture.image);
    fadeCapture.image = -1;
    QueueWanted();
}

void EnsureTileSheet() { Complete(tiles); }

int32_t TileSheetReady() { return tiles.state == READY ? 1 : 0; }

int32_t PictureImageCount() {
    int32_t count = 0;
    for (int32_t k = 0; k < POOL_PICTURES; k++) count += holders[k].image >= 0 ? 1 : 0;
    return count;
}

int32_t KeptPictureCount() {
    int32_t count = 0;
    for (int32_t k = 0; k < POOL_PICTURES; k++) count += holders[k].state == READY ? 1 : 0;
    return count;
}

int32_t FreeStagingBuffers() {
    int32_t count = 0;
    for (int32_t buffer = 0; buffer < STAGING_BUFFERS; buffer++) count += StagingState(buffer) == STAGING_FREE ? 1 : 0;
    return count;
}
