// Effects decoded on a thread of their own. Decoding every effect takes a quarter of a
// second, which start-up would otherwise spend before the first frame; by the time a
// player can reach a sound it is long done. Effects are decoded one at a time, in the
// order they were asked for, so the game never takes more than one core besides its own.
#pragma once
#include <cstddef>
#include <future>

struct Mix_Chunk;

// Starts decoding a copy of the bytes into a chunk in the mixer's format; the future
// holds null when they do not decode. The mixer must stay open until the future is ready.
std::future<Mix_Chunk*> DecodeEffectLater(const unsigned char* data, size_t size);
// Waits for every decoding asked for, then ends the thread.
void StopEffectDecoding();
