// The staging buffers' decodings. A buffer's state is guarded by one lock, since the worker
// finishes decodings while the frame looks at them; its pixels are only touched by whichever
// thread decodes into it, and read by the frame once it is decoded. A generation number
// tells a decoding thrown away from the one queued after it in the same buffer.
#include "platform/picture_decode.h"
#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#include <mutex>
#include <vector>
#include "platform/resource_lookup.h"
#include "platform/worker.h"

namespace {
struct Staging {
    int32_t state = STAGING_FREE;
    int generation = 0;
    int64_t work = 0;
    // The embedded bytes are read where they are; a test's stand-in may go before the
    // decoding runs, and is copied.
    const Resource* embedded = nullptr;
    std::vector<unsigned char> copy;
    int32_t rows = 0;
    DecodedPicture picture;
};
}  // namespace

// The largest picture decoded: a full screen (only the tile sheet's first rows are kept).
enum { LARGEST_PICTURE = 1024 * 768 };
static Staging buffers[STAGING_BUFFERS];
static std::mutex lock;

// A buffer set free hands its pages back to the system: between pictures it holds nothing,
// and the next decoding, on the worker, brings them in again.
static void SetFree(Staging& buffer) {
    buffer.state = STAGING_FREE;
    std::vector<uint32_t>& pixels = buffer.picture.pixels;
    uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    uintptr_t start = (uintptr_t(pixels.data()) + page - 1) / page * page;
    uintptr_t end = (uintptr_t(pixels.data() + pixels.capacity())) / page * page;
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

static Staging* Find(int32_t buffer) { return buffer >= 0 && buffer < STAGING_BUFFERS ? &buffers[buffer] : nullptr; }

// Runs on the worker, or on the frame's thread when it could not wait. A decoding thrown
// away before it began is skipped; one thrown away while decoding frees its buffer here.
static void Decode(int index, int generation) {
    Staging& buffer = buffers[index];
    {
        std::lock_guard<std::mutex> guard(lock);
        if (buffer.generation != generation || buffer.state != STAGING_QUEUED) return;
        buffer.state = STAGING_DECODING;
    }
    bool decoded = buffer.embedded
                       ? DecodePng(buffer.embedded->data, buffer.embedded->size, &buffer.picture, buffer.rows)
                       : DecodePng(buffer.copy.data(), buffer.copy.size(), &buffer.picture, buffer.rows);
    // The pixels are what is kept: the compressed bytes are read again only if ever needed.
    if (buffer.embedded) DropEmbeddedPages(buffer.embedded);
    std::lock_guard<std::mutex> guard(lock);
    if (buffer.generation != generation) SetFree(buffer);
    else buffer.state = decoded ? STAGING_DECODED : STAGING_FAILED;
}

bool StartDecoding(int32_t index, const Resource* resource, int32_t rows) {
    Staging* buffer = Find(index);
    if (!buffer || !resource || !resource->data || resource->size < 8) return false;
    int generation = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (buffer->state != STAGING_FREE) return false;
        buffer->generation = (buffer->generation + 1) & 0xffff;
        buffer->state = STAGING_QUEUED;
        generation = buffer->generation;
        buffer->rows = rows;
        buffer->embedded = resource == FindResource(resource->type, resource->id) ? resource : nullptr;
        if (buffer->embedded) buffer->copy.clear();
        else buffer->copy.assign(resource->data, resource->data + resource->size);
        // Reserved once: every later picture reuses the memory.
        if (buffer->picture.pixels.capacity() < LARGEST_PICTURE) buffer->picture.pixels.reserve(LARGEST_PICTURE);
    }
    int64_t work = QueueWork([index, generation] { Decode(index, generation); });
    std::lock_guard<std::mutex> guard(lock);
    if (buffer->generation == generation) buffer->work = work;
    return true;
}

int32_t StagingState(int32_t index) {
    std::lock_guard<std::mutex> guard(lock);
    Staging* buffer = Find(index);
    return buffer ? buffer->state : STAGING_FREE;
}

int32_t FinishDecoding(int32_t index) {
    int64_t work = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        Staging* buffer = Find(index);
        if (!buffer) return STAGING_FREE;
        work = buffer->work;
    }
    FinishWork(work);
    return StagingState(index);
}

void EmptyStaging(int32_t index) {
    int64_t queued = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        Staging* buffer = Find(index);
        if (!buffer || buffer->state == STAGING_FREE) return;
        if (buffer->state == STAGING_QUEUED) queued = buffer->work;
        // A new generation: a decoding under way frees the buffer when it ends.
        buffer->generation = (buffer->generation + 1) & 0xffff;
        if (buffer->state != STAGING_DECODING) SetFree(*buffer);
    }
    if (queued) CancelWork(queued);
}

DecodedPicture* StagingPixels(int32_t index) {
    std::lock_guard<std::mutex> guard(lock);
    Staging* buffer = Find(index);
    return buffer && buffer->state == STAGING_DECODED ? &buffer->picture : nullptr;
}
