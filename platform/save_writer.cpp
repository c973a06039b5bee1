// The save writer: one thread at a time takes the queued writes in order and ends when
// none is left. It is not kept waiting between writes, so a process forked to be killed
// mid-write (the tests do) starts its own instead of counting on one it does not have.
#include "platform/save_writer.h"
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "platform/files.h"

namespace {
struct PendingWrite {
    std::string path;
    std::vector<unsigned char> bytes;
};
}  // namespace

static std::mutex queueLock;
static std::condition_variable allWritten;
static std::deque<PendingWrite> queue;
static bool writerRunning = false;

static void RunWriter() {
    std::unique_lock<std::mutex> held(queueLock);
    while (!queue.empty()) {
        PendingWrite next = std::move(queue.front());
        queue.pop_front();
        held.unlock();
        ReplaceSaveFile(next.path.c_str(), next.bytes.data(), next.bytes.size());
        held.lock();
    }
    writerRunning = false;
    allWritten.notify_all();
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
