// Effect decoding as work for the worker thread.
#include "platform/effect_decode.h"
#include <memory>
#include <vector>
#include "platform/ogg_decode.h"
#include "platform/sound_internal.h"
#include "platform/worker.h"

EffectDecoding DecodeEffectLater(const unsigned char* data, size_t size) {
    // A copy: a resource may be replaced while its decoding waits its turn.
    auto job = std::make_shared<std::packaged_task<Mix_Chunk*()>>(
        [bytes = std::vector<unsigned char>(data, data + size)] {
            DecodedSound decoded;
            if (!DecodeOgg(bytes.data(), bytes.size(), &decoded)) return static_cast<Mix_Chunk*>(nullptr);
            return MakeEffectChunk(decoded);
        });
    EffectDecoding decoding;
    decoding.chunk = job->get_future();
    decoding.work = QueueWork([job] { (*job)(); });
    return decoding;
}

Mix_Chunk* TakeEffect(EffectDecoding& decoding) {
    FinishWork(decoding.work);
    return decoding.chunk.get();
}
