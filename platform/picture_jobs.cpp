// Pictures decoded in the background. Each decoding runs on a thread of its own that
// touches nothing but its job: the PNG bytes and the pixels it fills. A picture released
// meanwhile only drops its share of the job, and the thread finishes on its own. Bringing
// fresh memory in is slow on some virtual machines; the thread pays for that too.
#include "platform/picture_jobs.h"
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "platform/handles.h"
#include "platform/png_decode.h"
#include "platform/resource_lookup.h"
#include "platform/test_hooks.h"
#include "platform/thread_priority.h"

namespace {
struct DecodeJob {
    // The embedded bytes are read where they are, and their pages dropped after; a test's
    // stand-in may go before the thread ends, and is copied.
    const Resource* embedded = nullptr;
    std::vector<unsigned char> png;
    uint32_t lookFor = 0;
    DecodedPicture picture;
    std::atomic<int> result{0};         // 0 decoding, 1 decoded, -1 failed
    std::mutex lock;                    // only for waiting on the result
    std::condition_variable finished;
};

struct PictureSlot {
    bool used = false;
    int generation = 0;
    std::shared_ptr<DecodeJob> job;
};
}  // namespace

enum { MAX_PICTURES = 64, SLOT_BITS = 8 };
static PictureSlot slots[MAX_PICTURES];
static std::atomic<int32_t> runningDecodes{0};

static PictureSlot* FindSlot(int32_t number) {
    if (number < 0) return nullptr;
    int index = number & ((1 << SLOT_BITS) - 1);
    int generation = number >> SLOT_BITS;
    if (index >= MAX_PICTURES || !slots[index].used || slots[index].generation != generation)
        return nullptr;
    return &slots[index];
}

static std::mutex holdLock;
static std::condition_variable holdLifted;
static bool decodesHeld = false;

void HoldPictureDecodes(bool hold) {
    {
        std::lock_guard<std::mutex> held(holdLock);
        decodesHeld = hold;
    }
    holdLifted.notify_all();
}

static void Decode(const std::shared_ptr<DecodeJob>& job) {
    LowerThisThreadsPriority();
    {
        std::unique_lock<std::mutex> held(holdLock);
        holdLifted.wait(held, [] { return !decodesHeld; });
    }
    bool decoded = job->embedded ? DecodePng(job->embedded->data, job->embedded->size, &job->picture)
                                 : DecodePng(job->png.data(), job->png.size(), &job->picture);
    if (decoded && job->lookFor != 0) HasColour(job->picture, job->lookFor);
    if (job->embedded) DropEmbeddedPages(job->embedded);
    job->png = std::vector<unsigned char>();
    {
        std::lock_guard<std::mutex> hold(job->lock);
        job->result.store(decoded ? 1 : -1, std::memory_order_release);
    }
    job->finished.notify_all();
    runningDecodes.fetch_sub(1, std::memory_order_release);
}

int32_t BeginPictureDecode(int32_t id, const char* type, uint32_t lookFor) {
    const Resource* resource = LookUpResource(type, id);
    if (!resource || !resource->data || resource->size < 8) return -1;
    int index = 0;
    while (index < MAX_PICTURES && slots[index].used) ++index;
    if (index == MAX_PICTURES) return -1;
    std::shared_ptr<DecodeJob> job;
    bool counted = false;
    try {
        job = std::make_shared<DecodeJob>();
        // Copying a full-screen picture's compressed bytes took the frame 2 ms of page faults.
        job->embedded = resource == FindResource(type, id) ? resource : nullptr;
        if (!job->embedded) job->png.assign(resource->data, resource->data + resource->size);
        job->lookFor = lookFor;
        runningDecodes.fetch_add(1, std::memory_order_acq_rel);
        counted = true;
        std::thread([job] { Decode(job); }).detach();
    } catch (...) {
        if (counted) runningDecodes.fetch_sub(1, std::memory_order_acq_rel);
        return -1;
    }
    PictureSlot& slot = slots[index];
    slot.used = true;
    slot.generation = (slot.generation + 1) & 0xffff;
    slot.job = std::move(job);
    return (slot.generation << SLOT_BITS) | index;
}

int32_t PictureDecodeState(int32_t number) {
    PictureSlot* slot = FindSlot(number);
    if (!slot) return -1;
    return slot->job->result.load(std::memory_order_acquire);
}

int32_t CompletePictureDecode(int32_t number) {
    PictureSlot* slot = FindSlot(number);
    if (!slot) return -1;
    DecodeJob& job = *slot->job;
    std::unique_lock<std::mutex> hold(job.lock);
    job.finished.wait(hold, [&job] { return job.result.load(std::memory_order_acquire) != 0; });
    return job.result.load(std::memory_order_acquire);
}

bool CopyPictureToImage(int32_t number, int32_t image) {
    PictureSlot* slot = FindSlot(number);
    if (!slot || slot->job->result.load(std::memory_order_acquire) != 1) return false;
    DecodedPicture& picture = slot->job->picture;
    return UpdateImagePixels(image, picture.pixels.data(), picture.width, picture.height);
}

bool TakeDecodedPicture(int32_t number, DecodedPicture* out) {
    if (CompletePictureDecode(number) != 1) return false;
    std::swap(*out, FindSlot(number)->job->picture);
    return true;
}

void ReleasePicture(int32_t number) {
    PictureSlot* slot = FindSlot(number);
    if (!slot) return;
    slot->used = false;
    slot->job.reset();
}

void ReleaseAllPictures() {
    for (PictureSlot& slot : slots) {
        slot.used = false;
        slot.job.reset();
    }
}

int64_t DecodedPictureBytes(int32_t id, const char* type) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const Resource* resource = LookUpResource(type, id);
    if (!resource || !resource->data || resource->size < 24) return 0;
    for (int i = 0; i < 8; ++i)
        if (resource->data[i] != signature[i]) return 0;
    auto word = [resource](int at) {
        const unsigned char* b = resource->data + at;
        return (int64_t(b[0]) << 24) | (int64_t(b[1]) << 16) | (int64_t(b[2]) << 8) | int64_t(b[3]);
    };
    // The header chunk comes first: its width and height follow its length and name.
    return word(16) * word(20) * 4;
}

int32_t RunningPictureDecodes() { return runningDecodes.load(std::memory_order_acquire); }

int32_t HeldPictureCount() {
    int32_t count = 0;
    for (const PictureSlot& slot : slots) count += slot.used ? 1 : 0;
    return count;
}
