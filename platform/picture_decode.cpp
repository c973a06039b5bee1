// The staging buffers and their jobs. A buffer's state is guarded by one lock, since the
// worker finishes jobs while the frame looks at them; its pixels are only touched by
// whichever thread decodes into it, and read by the frame once it is decoded.
#include "platform/picture_decode.h"
#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#include <mutex>
#include <vector>
#include "platform/resource_lookup.h"
#include "platform/worker.h"

namespace {
enum BufferState { FREE = 0, QUEUED, DECODING, DECODED, FAILED };
struct Staging {
    BufferState state = FREE;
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
enum { INDEX_BITS = 4, LARGEST_PICTURE = 1024 * 768 };
static Staging buffers[STAGING_BUFFERS];
static std::mutex lock;

// A buffer set free hands its pages back to the system: between pictures it holds nothing,
// and the next decoding, on the worker, brings them in again.
static void SetFree(Staging& buffer) {
    buffer.state = FREE;
    std::vector<uint32_t>& pixels = buffer.picture.pixels;
    uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    uintptr_t start = (uintptr_t(pixels.data()) + page - 1) / page * page;
    uintptr_t end = (uintptr_t(pixels.data() + pixels.capacity())) / page * page;
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

static Staging* Find(int32_t job, int* generation = nullptr) {
    if (job < 0) return nullptr;
    int index = job & ((1 << INDEX_BITS) - 1);
    if (index >= STAGING_BUFFERS || buffers[index].generation != (job >> INDEX_BITS)) return nullptr;
    if (generation) *generation = job >> INDEX_BITS;
    return &buffers[index];
}

// Runs on the worker, or on the frame's thread when it could not wait. A job dropped before
// it began is skipped; one dropped while decoding frees its buffer here.
static void Decode(int index, int generation) {
    Staging& buffer = buffers[index];
    {
        std::lock_guard<std::mutex> guard(lock);
        if (buffer.generation != generation || buffer.state != QUEUED) return;
        buffer.state = DECODING;
    }
    bool decoded = buffer.embedded
                       ? DecodePng(buffer.embedded->data, buffer.embedded->size, &buffer.picture, buffer.rows)
                       : DecodePng(buffer.copy.data(), buffer.copy.size(), &buffer.picture, buffer.rows);
    // The pixels are what is kept: the compressed bytes are read again only if ever needed.
    if (buffer.embedded) DropEmbeddedPages(buffer.embedded);
    std::lock_guard<std::mutex> guard(lock);
    if (buffer.generation != generation) SetFree(buffer);
    else buffer.state = decoded ? DECODED : FAILED;
}

int32_t QueuePictureDecode(int32_t id, const char* type, int32_t rows) {
    const Resource* resource = LookUpResource(type, id);
    if (!resource || !resource->data || resource->size < 8) return -1;
    int index = 0;
    int generation = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        while (index < STAGING_BUFFERS && buffers[index].state != FREE) ++index;
        if (index == STAGING_BUFFERS) return -1;
        Staging& buffer = buffers[index];
        buffer.generation = (buffer.generation + 1) & 0xffff;
        buffer.state = QUEUED;
        generation = buffer.generation;
        buffer.rows = rows;
        buffer.embedded = resource == FindResource(type, id) ? resource : nullptr;
        if (buffer.embedded) buffer.copy.clear();
        else buffer.copy.assign(resource->data, resource->data + resource->size);
        // Reserved once: every later picture reuses the memory.
        if (buffer.picture.pixels.capacity() < LARGEST_PICTURE) buffer.picture.pixels.reserve(LARGEST_PICTURE);
    }
    int64_t work = QueueWork([index, generation] { Decode(index, generation); });
    std::lock_guard<std::mutex> guard(lock);
    if (buffers[index].generation == generation) buffers[index].work = work;
    return (generation << INDEX_BITS) | index;
}

int32_t PictureDecodeState(int32_t job) {
    std::lock_guard<std::mutex> guard(lock);
    Staging* buffer = Find(job);
    if (!buffer || buffer->state == FAILED) return -1;
    return buffer->state == DECODED ? 1 : 0;
}

bool PictureDecodeStarted(int32_t job) {
    std::lock_guard<std::mutex> guard(lock);
    Staging* buffer = Find(job);
    return buffer && buffer->state == DECODING;
}

int32_t FinishPictureDecode(int32_t job) {
    int64_t work = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        Staging* buffer = Find(job);
        if (!buffer) return -1;
        work = buffer->work;
    }
    FinishWork(work);
    return PictureDecodeState(job);
}

void DropPictureDecode(int32_t job) {
    int64_t queued = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        Staging* buffer = Find(job);
        if (!buffer) return;
        if (buffer->state == QUEUED) queued = buffer->work;
        // A new generation: the job's number finds nothing any more, and a decoding under
        // way frees the buffer when it ends.
        buffer->generation = (buffer->generation + 1) & 0xffff;
        if (buffer->state != DECODING) SetFree(*buffer);
    }
    if (queued) CancelWork(queued);
}

DecodedPicture* DecodedPixels(int32_t job) {
    std::lock_guard<std::mutex> guard(lock);
    Staging* buffer = Find(job);
    return buffer && buffer->state == DECODED ? &buffer->picture : nullptr;
}

int32_t FreeStagingBuffers() {
    std::lock_guard<std::mutex> guard(lock);
    int32_t count = 0;
    for (const Staging& buffer : buffers) count += buffer.state == FREE ? 1 : 0;
    return count;
}
