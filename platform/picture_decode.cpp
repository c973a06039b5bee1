// The staging buffers and their jobs. A buffer's state is guarded by one lock, since the
// worker finishes jobs while the frame looks at them; its pixels are only touched by
// whichever thread decodes into it, and read by the frame once it is decoded.
#include "platform/picture_decode.h"
#include <sys/mman.h>
#include <unistd.h>
#include <atomic>
#include <condition_variable>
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
    // A decoding into the caller's pixels instead (the image it fills): the buffer then
    // holds no pixels of its own. stop asks a decoding under way to end between two rows.
    uint32_t* target = nullptr;
    int32_t width = 0, height = 0, pitch = 0;
    std::atomic<bool> stop{false};
};
}  // namespace

// The largest picture decoded: a full screen (only the tile sheet's first rows are kept).
enum { INDEX_BITS = 4, LARGEST_PICTURE = 1024 * 768 };
static Staging buffers[STAGING_BUFFERS];
static std::mutex lock;
static std::condition_variable decodeEnded;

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
    const unsigned char* data = buffer.embedded ? buffer.embedded->data : buffer.copy.data();
    size_t size = buffer.embedded ? buffer.embedded->size : buffer.copy.size();
    bool decoded = buffer.target ? DecodePngInto(data, size, buffer.target, buffer.width, buffer.height,
                                                 buffer.pitch, &buffer.stop)
                                 : DecodePng(data, size, &buffer.picture, buffer.rows);
    // The pixels are what is kept: the compressed bytes are read again only if ever needed.
    if (buffer.embedded) DropEmbeddedPages(buffer.embedded);
    std::lock_guard<std::mutex> guard(lock);
    if (buffer.generation != generation) SetFree(buffer);
    else buffer.state = decoded ? DECODED : FAILED;
    decodeEnded.notify_all();
}

// Both kinds of job: into a staging buffer's own pixels, or (target given) into the caller's.
static int32_t Queue(int32_t id, const char* type, int32_t rows, uint32_t* target, int32_t width, int32_t height,
                     int32_t pitch) {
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
        buffer.target = target;
        buffer.width = width;
        buffer.height = height;
        buffer.pitch = pitch;
        buffer.stop.store(false);
        // Reserved once: every later picture reuses the memory.
        if (!target && buffer.picture.pixels.capacity() < LARGEST_PICTURE) buffer.picture.pixels.reserve(LARGEST_PICTURE);
    }
    int64_t work = QueueWork([index, generation] { Decode(index, generation); });
    std::lock_guard<std::mutex> guard(lock);
    if (buffers[index].generation == generation) buffers[index].work = work;
    return (generation << INDEX_BITS) | index;
}

int32_t QueuePictureDecode(int32_t id, const char* type, int32_t rows) {
    return Queue(id, type, rows, nullptr, 0, 0, 0);
}

int32_t QueuePictureDecodeInto(int32_t id, const char* type, uint32_t* pixels, int32_t width, int32_t height,
                               int32_t pitch) {
    if (!pixels) return -1;
    return Queue(id, type, 0, pixels, width, height, pitch);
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
        std::unique_lock<std::mutex> guard(lock);
        Staging* buffer = Find(job);
        if (!buffer) return;
        if (buffer->state == QUEUED) queued = buffer->work;
        // A new generation: the job's number finds nothing any more, and a decoding under
        // way frees the buffer when it ends.
        buffer->generation = (buffer->generation + 1) & 0xffff;
        if (buffer->state != DECODING) SetFree(*buffer);
        // A decoding into the caller's pixels is told to stop: it does within a row once the
        // worker runs, and DecodingInto tells the caller when.
        if (buffer->state == DECODING) buffer->stop.store(true);
    }
    if (queued) CancelWork(queued);
}

bool DecodingInto(const uint32_t* pixels) {
    std::lock_guard<std::mutex> guard(lock);
    for (const Staging& buffer : buffers)
        if (buffer.state == DECODING && buffer.target == pixels) return true;
    return false;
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

void WaitForDecodingInto(const uint32_t* pixels) {
    std::unique_lock<std::mutex> guard(lock);
    decodeEnded.wait(guard, [pixels] {
        for (const Staging& buffer : buffers)
            if (buffer.state == DECODING && buffer.target == pixels) return false;
        return true;
    });
}

void StopDecodesIntoImages() {
    for (int index = 0; index < STAGING_BUFFERS; ++index) {
        int32_t job = -1;
        {
            std::lock_guard<std::mutex> guard(lock);
            Staging& buffer = buffers[index];
            if (buffer.state != FREE && buffer.target) job = (buffer.generation << INDEX_BITS) | index;
        }
        DropPictureDecode(job);
        std::unique_lock<std::mutex> guard(lock);
        Staging& buffer = buffers[index];
        if (buffer.target) decodeEnded.wait(guard, [&buffer] { return buffer.state != DECODING; });
    }
}
