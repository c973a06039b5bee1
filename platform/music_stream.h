// Long sounds (the music) streamed from their Ogg Vorbis bytes while they play, instead of
// being decoded whole: a voice decodes only the next few milliseconds each time the mixer
// asks. A voice starts with a short rise and ends with a short fall, so a track replaced
// by another overlaps it for a moment instead of being cut off with a click.
#pragma once
#include <cstddef>
#include <cstdint>

// After the mixer is open / before it closes.
void StartStreams();
void StopStreams();
// Starts streaming the bytes (which must outlive the voice) at a level of 0-255; a voice
// number, or -1 when no voice is free or the bytes do not open. Embedded bytes have their
// pages handed back as they are played.
int32_t PlayStream(const unsigned char* data, size_t size, bool loop, int32_t level, bool embedded = false);
// Fades the voice out and frees it; harmless on a voice that already ended.
void EndStream(int32_t voice);
bool StreamPlaying(int32_t voice);
void SetStreamLevel(int32_t voice, int32_t level);
