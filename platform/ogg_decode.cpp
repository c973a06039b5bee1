// Decodes embedded Ogg Vorbis with libvorbisfile through memory callbacks.
#include "platform/ogg_decode.h"
#include "platform/resource_lookup.h"
#include <cstdio>
#include <cstring>

using Reader = OggMemory;

// Pages are handed back in steps of this many bytes: a few seconds of music a call.
static const size_t dropStep = 64 * 1024;

static size_t ReadBytes(void* out, size_t size, size_t count, void* source) {
    auto* reader = static_cast<Reader*>(source);
    if (size == 0) return 0;
    size_t items = (reader->size - reader->offset) / size;
    if (items > count) items = count;
    std::memcpy(out, reader->data + reader->offset, items * size);
    reader->offset += items * size;
    if (reader->dropBehind && reader->offset >= reader->dropped + dropStep) {
        DropEmbeddedRange(reader->data + reader->dropped, reader->offset - reader->dropped);
        reader->dropped = reader->offset;
    }
    return items;
}

static int SeekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<Reader*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(reader->offset)
                                            : static_cast<ogg_int64_t>(reader->size);
    ogg_int64_t position = base + offset;
    if (position < 0 || position > static_cast<ogg_int64_t>(reader->size)) return -1;
    reader->offset = static_cast<size_t>(position);
    if (reader->offset < reader->dropped) reader->dropped = reader->offset;
    return 0;
}

static long TellBytes(void* source) { return static_cast<long>(static_cast<Reader*>(source)->offset); }

// The close callback is null, so ov_clear frees the decoder's own state and leaves the bytes to
// the caller.
static const ov_callbacks memoryCallbacks = {ReadBytes, SeekBytes, nullptr, TellBytes};

bool OpenOggMemory(OggMemory* memory, OggVorbis_File* file) {
    return memory->data && memory->size > 0 &&
           ov_open_callbacks(memory, file, nullptr, 0, memoryCallbacks) == 0;
}

bool IsOggVorbis(const unsigned char* data, size_t size, double* seconds) {
    if (!data || size == 0) return false;
    Reader reader{data, size, 0};
    OggVorbis_File file;
    // This reads only the headers, which is enough for a yes or no; the total time needs the full
    // open by ov_test_open below.
    if (ov_test_callbacks(&reader, &file, nullptr, 0, memoryCallbacks) != 0) return false;
    if (seconds) {
        *seconds = 0.0;
        if (ov_test_open(&file) != 0) {
            ov_clear(&file);
            return false;
        }
        double total = ov_time_total(&file, -1);
        // A negative total means the length is unknown, and the answer stays 0.0.
        if (total > 0) *seconds = total;
    }
    ov_clear(&file);
    return true;
}

bool DecodeOgg(const unsigned char* data, size_t size, DecodedSound* sound) {
    if (!data || size == 0) return false;
    Reader reader{data, size, 0};
    OggVorbis_File file;
    if (!OpenOggMemory(&reader, &file)) return false;
    vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->channels > 8) {
        ov_clear(&file);
        return false;
    }
    sound->rate = static_cast<int>(info->rate);
    sound->channels = info->channels;
    sound->samples.clear();
    ogg_int64_t total = ov_pcm_total(&file, -1);
    // The total counts samples per channel, so 44100 in stereo reserves room for 88200.
    if (total > 0) sound->samples.reserve(static_cast<size_t>(total) * info->channels);
    char buffer[16384];
    int section = 0;
    for (;;) {
        long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        // A hole is a gap in the data that decoding can go on after; other negative results end
        // it, with the samples so far left in sound.
        if (got == OV_HOLE) continue;
        if (got < 0) {
            ov_clear(&file);
            return false;
        }
        if (got == 0) break;
        size_t start = sound->samples.size();
        // ov_read counts bytes, so 4096 of them add 2048 samples.
        sound->samples.resize(start + got / 2);
        std::memcpy(sound->samples.data() + start, buffer, static_cast<size_t>(got / 2) * 2);
    }
    ov_clear(&file);
    // A stream that opens but holds no samples counts as a failure.
    return !sound->samples.empty();
}
