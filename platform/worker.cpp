// The worker thread and its queue. One lock guards the queue and the running job's number;
// the work itself runs outside it.
#include "platform/worker.h"
#include "platform/test_hooks.h"
#include <sys/resource.h>
#include <unistd.h>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {
struct Work {
    int64_t number;
    std::function<void()> run;
};
}  // namespace

static std::mutex lock;
static std::condition_variable changed;
static std::deque<Work> queue;
static std::thread worker;
static int64_t lastNumber = 0;
static int64_t runningNumber = 0;      // on the worker; 0 when idle
static bool held = false;
static bool stopping = false;

static void RunWorker() {
    // Nice 10 gives the game's own thread the core whenever both want it, and still leaves
    // the worker about a tenth of a core beside a program that never sleeps.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        changed.wait(guard, [] { return (!held && !queue.empty()) || (stopping && queue.empty()); });
        if (queue.empty()) return;
        Work work = std::move(queue.front());
        queue.pop_front();
        runningNumber = work.number;
        guard.unlock();
        work.run();
        guard.lock();
        runningNumber = 0;
        changed.notify_all();
    }
}

int64_t QueueWork(std::function<void()> run) {
    std::lock_guard<std::mutex> guard(lock);
    int64_t number = ++lastNumber;
    queue.push_back(Work{number, std::move(run)});
    if (!worker.joinable()) worker = std::thread(RunWorker);
    changed.notify_all();
    return number;
}

// Removes queued work and hands it back; empty when it is not queued.
static std::function<void()> TakeQueued(int64_t number) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->number != number) continue;
        std::function<void()> run = std::move(it->run);
        queue.erase(it);
        return run;
    }
    return {};
}

void FinishWork(int64_t number) {
    if (number <= 0) return;
    std::unique_lock<std::mutex> guard(lock);
    std::function<void()> run = TakeQueued(number);
    if (run) {
        guard.unlock();
        run();
        return;
    }
    changed.wait(guard, [number] { return runningNumber != number; });
}

void CancelWork(int64_t number) {
    std::function<void()> run;
    std::lock_guard<std::mutex> guard(lock);
    run = TakeQueued(number);
}

void FinishBackgroundWork() {
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [] { return runningNumber == 0 && (held || queue.empty()); });
}

void HoldPictureDecodes(bool hold) {
    std::lock_guard<std::mutex> guard(lock);
    held = hold;
    changed.notify_all();
}

// What is queued is done first, a test's hold notwithstanding; the hold stays for the next
// start.
void StopWorker() {
    bool wasHeld = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
        wasHeld = held;
        held = false;
        changed.notify_all();
    }
    if (worker.joinable()) worker.join();
    std::lock_guard<std::mutex> guard(lock);
    stopping = false;
    held = wasHeld;
}

// A run that ends without PlatformStop still lets the thread finish before the program goes.
static struct WorkerEnd {
    ~WorkerEnd() { StopWorker(); }
} workerEnd;
