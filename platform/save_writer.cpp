// The save writer: one thread at a time takes the queued writes in order and ends when
// none is left. It is not kept waiting between writes, so a process forked to be killed
// mid-write (the tests do) starts its own instead of counting on one it does not have.
#include "platform/save_writer.h"
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "platform/files.h"
#include "platform/test_hooks.h"

namespace {
struct PendingWrite {
    std::string path;
    std::vector<unsigned char> bytes;
};
}  // namespace

static std::mutex queueLock;
static std::condition_variable allWritten;
static std::deque<PendingWrite> queue;
static PendingWrite writing;         // the write under way; only the writer changes it
static bool writingNow = false;
static bool writerRunning = false;
static std::condition_variable holdLifted;
static bool writesHeld = false;      // a test holds the write under way, as a slow disk would

void HoldSaveWrites(bool hold) {
    {
        std::lock_guard<std::mutex> held(queueLock);
        writesHeld = hold;
    }
    holdLifted.notify_all();
}

static void RunWriter() {
    std::unique_lock<std::mutex> held(queueLock);
    while (!queue.empty()) {
        writing = std::move(queue.front());
        writingNow = true;
        queue.pop_front();
        holdLifted.wait(held, [] { return !writesHeld; });
        held.unlock();
        ReplaceSaveFile(writing.path.c_str(), writing.bytes.data(), writing.bytes.size());
        held.lock();
        writingNow = false;
    }
    writerRunning = false;
    allWritten.notify_all();
}

long ReadQueuedSave(const char* path, void* data, size_t size) {
    std::lock_guard<std::mutex> held(queueLock);
    const PendingWrite* newest = writingNow && writing.path == path ? &writing : nullptr;
    for (const PendingWrite& waiting : queue)
        if (waiting.path == path) newest = &waiting;
    if (!newest) return -2;
    size_t count = newest->bytes.size() < size ? newest->bytes.size() : size;
    if (count > 0) std::memcpy(data, newest->bytes.data(), count);
    return static_cast<long>(count);
}

bool QueueSaveWrite(const char* path, const void* data, size_t size) {
    try {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        std::lock_guard<std::mutex> held(queueLock);
        // A newer copy of a file still waiting takes its place: only the last reaches the
        // disk, and the order of the other files around it is kept.
        bool replaced = false;
        for (PendingWrite& waiting : queue)
            if (waiting.path == path) {
                waiting.bytes.assign(bytes, bytes + size);
                replaced = true;
            }
        if (!replaced) queue.push_back(PendingWrite{path, std::vector<unsigned char>(bytes, bytes + size)});
        if (!writerRunning) {
            std::thread(RunWriter).detach();
            writerRunning = true;
        }
    } catch (...) {
        // Without memory or a thread, whatever waits is written here: late rather than lost.
        std::deque<PendingWrite> waiting;
        {
            std::lock_guard<std::mutex> held(queueLock);
            if (!writerRunning) waiting.swap(queue);
        }
        FinishSaveWrites();
        for (const PendingWrite& write : waiting)
            if (write.path != path) ReplaceSaveFile(write.path.c_str(), write.bytes.data(), write.bytes.size());
        return ReplaceSaveFile(path, data, size);
    }
    return true;
}

void FinishSaveWrites() {
    std::unique_lock<std::mutex> held(queueLock);
    allWritten.wait(held, [] { return !writerRunning; });
}

// A run that ends without closing the platform still puts its last saves on the disk.
static struct WritesFinished {
    ~WritesFinished() { FinishSaveWrites(); }
} writesFinished;
