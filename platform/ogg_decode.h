// Ogg Vorbis bytes to 16-bit samples, read straight from memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include <vorbis/vorbisfile.h>

struct DecodedSound {
    int rate = 0, channels = 0;
    std::vector<int16_t> samples;   // interleaved
};

bool DecodeOgg(const unsigned char* data, size_t size, DecodedSound* sound);
// Only checks that the bytes open as Ogg Vorbis, and tells how many seconds they last
// (when seconds is not null).
bool IsOggVorbis(const unsigned char* data, size_t size, double* seconds = nullptr);

// Where a decoder opened on bytes in memory reads; it must stay put while the file is open.
struct OggMemory {
    const unsigned char* data;
    size_t size;
    size_t offset;
    // For embedded bytes read from start to end (a streamed track): the pages read are
    // handed back as the reading passes them, so a playing track does not gather its whole
    // file in memory. Never for bytes on the heap, which would be lost.
    bool dropBehind = false;
    size_t dropped = 0;
};
// ov_open_callbacks over the bytes; false when they are not Ogg Vorbis.
bool OpenOggMemory(OggMemory* memory, OggVorbis_File* file);
