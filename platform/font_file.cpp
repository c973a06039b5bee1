// FreeType reads a glyph a few bytes at a time: its place in the index, its header, then
// its outline. Through a stdio stream each read is a seek, which drops the buffer, and a
// read of the file; from the blocks of the file kept here a new line renders faster
// (BM_NewText), for results screens whose first frame must stay within the frame-work p99
// of 4 ms. Mapping the whole 6 MB file instead would count every page touched as the
// game's own memory, against the peak-memory goal. docs/performance.md has the figures.
#include "platform/font_file.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
enum { BLOCK_BYTES = 8192, BLOCK_COUNT = 64 };
struct Block {
    int64_t index = -1;
    uint64_t lastUse = 0;
    unsigned char bytes[BLOCK_BYTES];
};
struct FontFile {
    int descriptor = -1;
    int64_t size = 0;
    int64_t position = 0;
    uint64_t useClock = 0;
    Block blocks[BLOCK_COUNT];
};
}  // namespace

static FontFile* FileOf(SDL_RWops* stream) { return static_cast<FontFile*>(stream->hidden.unknown.data1); }

// The block holding the file's byte at index * BLOCK_BYTES, read in if it is not held; null
// when the file cannot be read.
static const Block* BlockAt(FontFile* file, int64_t index) {
    Block* oldest = &file->blocks[0];
    for (Block& block : file->blocks) {
        if (block.index == index) {
            block.lastUse = ++file->useClock;
            return &block;
        }
        if (block.lastUse < oldest->lastUse) oldest = &block;
    }
    int64_t start = index * BLOCK_BYTES;
    size_t wanted = static_cast<size_t>(std::min<int64_t>(BLOCK_BYTES, file->size - start));
    size_t got = 0;
    while (got < wanted) {
        ssize_t read = pread(file->descriptor, oldest->bytes + got, wanted - got, start + int64_t(got));
        if (read <= 0) {
            oldest->index = -1;
            return nullptr;
        }
        got += size_t(read);
    }
    oldest->index = index;
    oldest->lastUse = ++file->useClock;
    return oldest;
}

static Sint64 SizeOf(SDL_RWops* stream) { return FileOf(stream)->size; }

static Sint64 Seek(SDL_RWops* stream, Sint64 offset, int whence) {
    FontFile* file = FileOf(stream);
    int64_t base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? file->position : file->size;
    int64_t target = base + offset;
    if (target < 0) return SDL_SetError("Seek before the start of the font file");
    file->position = target;
    return target;
}

static size_t Read(SDL_RWops* stream, void* destination, size_t size, size_t count) {
    FontFile* file = FileOf(stream);
    if (size == 0 || count == 0 || file->position >= file->size) return 0;
    size_t wanted = static_cast<size_t>(std::min<int64_t>(int64_t(size) * int64_t(count), file->size - file->position));
    auto* out = static_cast<unsigned char*>(destination);
    size_t copied = 0;
    while (copied < wanted) {
        int64_t at = file->position + int64_t(copied);
        const Block* block = BlockAt(file, at / BLOCK_BYTES);
        if (!block) {
            SDL_SetError("Cannot read the font file");
            break;
        }
        size_t offset = size_t(at % BLOCK_BYTES);
        size_t part = std::min(wanted - copied, size_t(BLOCK_BYTES) - offset);
        std::memcpy(out + copied, block->bytes + offset, part);
        copied += part;
    }
    file->position += int64_t(copied);
    return copied / size;
}

static size_t Write(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("The font file is read only");
    return 0;
}

static int Close(SDL_RWops* stream) {
    if (!stream) return 0;
    FontFile* file = FileOf(stream);
    if (file) {
        close(file->descriptor);
        delete file;
    }
    SDL_FreeRW(stream);
    return 0;
}

SDL_RWops* OpenFontFile(const char* path) {
    int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    SDL_RWops* stream = fstat(descriptor, &status) == 0 ? SDL_AllocRW() : nullptr;
    if (!stream) {
        close(descriptor);
        return nullptr;
    }
    auto* file = new FontFile;
    file->descriptor = descriptor;
    file->size = status.st_size;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = file;
    stream->size = SizeOf;
    stream->seek = Seek;
    stream->read = Read;
    stream->write = Write;
    stream->close = Close;
    return stream;
}
