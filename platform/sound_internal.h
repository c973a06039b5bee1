// Closing the audio device, called by PlatformStop; StartSoundOutput (sound.h) opens it.
#pragma once

void StopAudio();

struct DecodedSound;
struct Mix_Chunk;
// The decoded samples in the mixer's own format, as a chunk the mixer frees itself; null
// when the mixer is closed or the samples cannot be converted.
Mix_Chunk* MakeEffectChunk(const DecodedSound& decoded);
