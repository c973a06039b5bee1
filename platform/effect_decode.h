// Effects decoded on the worker. Decoding every effect takes a quarter of a second, which
// start-up would otherwise spend before the first frame; by the time a player can reach a
// sound it is long done, and one played sooner is decoded on the spot.
#pragma once
#include <cstddef>
#include <cstdint>
#include <future>

struct Mix_Chunk;

struct EffectDecoding {
    std::future<Mix_Chunk*> chunk;   // null when the bytes do not decode
    int64_t work = 0;
};

// Queues decoding a copy of the bytes into a chunk in the mixer's format. The mixer must
// stay open until the chunk is taken.
EffectDecoding DecodeEffectLater(const unsigned char* data, size_t size);
// The chunk, decoding it on this thread if the worker has not begun.
Mix_Chunk* TakeEffect(EffectDecoding& decoding);
