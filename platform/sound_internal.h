// Opening and closing the audio device, called by PlatformStart and PlatformStop.
#pragma once

// Opens the mixer when a device is there; without one every sound call stays silent.
void StartAudio();
void StopAudio();

struct DecodedSound;
struct Mix_Chunk;
// The decoded samples in the mixer's own format, as a chunk the mixer frees itself; null
// when the mixer is closed or the samples cannot be converted.
Mix_Chunk* MakeEffectChunk(const DecodedSound& decoded);
