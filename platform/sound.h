// Sounds decoded from embedded Ogg Vorbis resources. Without an audio device every call
// still works and nothing is heard. Invalid handles (-1) are ignored everywhere.
#pragma once
#include <cstdint>

enum { PLAY_ONCE = 1, PLAY_LOOP = 3 };

// Opens the audio device, once a start of the platform, when PlatformStart has run; the
// first sound loaded opens it otherwise. Opening it may fork (a sound server started on
// demand), so the game calls it before any thread of its own runs.
void StartSoundOutput();
int32_t LoadSoundResource(int32_t id, const char* type, int32_t bufferCount);
// Returns at once; fromStart 1 restarts a sound that is already playing.
void StartSound(int32_t sound, int32_t mode, int32_t fromStart);
void StopSound(int32_t sound);
int32_t IsSoundPlaying(int32_t sound);                   // 1 while it plays
void SetSoundVolume(int32_t level, int32_t sound);       // 0-255, applies at once
void ReleaseAllSounds();
