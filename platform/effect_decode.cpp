// The effect decoder's thread and its queue.
#include "platform/effect_decode.h"
#include <SDL_mixer.h>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
#include "platform/ogg_decode.h"
#include "platform/sound_internal.h"
#include "platform/thread_priority.h"

static std::mutex queueLock;
static std::condition_variable queueWake;
static std::deque<std::packaged_task<Mix_Chunk*()>> queue;
static std::thread decoder;
static bool stopping = false;

// Runs until asked to stop and nothing is left, so every future handed out is satisfied.
static void RunDecoder() {
    LowerThisThreadsPriority();
    for (;;) {
        std::packaged_task<Mix_Chunk*()> job;
        {
            std::unique_lock<std::mutex> held(queueLock);
            queueWake.wait(held, [] { return stopping || !queue.empty(); });
            if (queue.empty()) return;
            job = std::move(queue.front());
            queue.pop_front();
        }
        job();
    }
}

std::future<Mix_Chunk*> DecodeEffectLater(const unsigned char* data, size_t size) {
    // A copy: a resource may be replaced while its decoding waits its turn.
    std::packaged_task<Mix_Chunk*()> job([bytes = std::vector<unsigned char>(data, data + size)] {
        DecodedSound decoded;
        if (!DecodeOgg(bytes.data(), bytes.size(), &decoded)) return static_cast<Mix_Chunk*>(nullptr);
        return MakeEffectChunk(decoded);
    });
    std::future<Mix_Chunk*> result = job.get_future();
    {
        std::lock_guard<std::mutex> held(queueLock);
        queue.push_back(std::move(job));
        if (!decoder.joinable()) decoder = std::thread(RunDecoder);
    }
    queueWake.notify_one();
    return result;
}

void StopEffectDecoding() {
    {
        std::lock_guard<std::mutex> held(queueLock);
        stopping = true;
    }
    queueWake.notify_all();
    if (decoder.joinable()) decoder.join();
    std::lock_guard<std::mutex> held(queueLock);
    stopping = false;
}

// A run that ends without closing the audio still lets the thread end before it goes.
static struct DecoderEnd {
    ~DecoderEnd() { StopEffectDecoding(); }
} decoderEnd;
