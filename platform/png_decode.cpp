// Decodes PNG resources with libpng straight into ARGB8888 rows, whatever the file's own
// format, so uploading them needs no further conversion.
#include "platform/png_decode.h"
#include <png.h>
#include <csetjmp>
#include <cstring>

namespace {
struct Reader {
    const unsigned char* data;
    size_t size;
    size_t offset;
};
// Where the rows go: a DecodedPicture of the decoder's own making, or the caller's memory
// of a given size, which a stop flag may abandon between rows.
struct Target {
    DecodedPicture* picture;
    int rows;
    uint32_t* pixels;
    int width, height, pitch;
    const std::atomic<bool>* stop;
};
}  // namespace

static void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->offset) png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->offset, count);
    reader->offset += count;
}

static void IgnoreWarning(png_structp, png_const_charp) {}

// libpng's own handler prints the error before it jumps back; the game reports nothing.
static void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

static bool Decode(const unsigned char* data, size_t size, Target& target) {
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    Reader reader{data, size, 0};
    std::vector<png_bytep> rowStarts;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (target.picture) {
            target.picture->pixels.clear();
            target.picture->width = target.picture->height = 0;
        }
        return false;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > 8192 || height > 8192) png_error(png, "size");
    if (target.pixels && (width != png_uint_32(target.width) || height != png_uint_32(target.height)))
        png_error(png, "not the size asked for");
    int colourType = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Memory order B, G, R, A is ARGB8888 on a little-endian machine.
    png_set_bgr(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != width * 4) png_error(png, "row size");
    png_uint_32 kept = target.rows > 0 && png_uint_32(target.rows) < height ? png_uint_32(target.rows) : height;
    // An interlaced picture is only whole after its last pass, so it is decoded whole.
    png_uint_32 decoded = passes == 1 ? kept : height;
    rowStarts.resize(decoded);
    if (target.picture) {
        target.picture->width = static_cast<int>(width);
        target.picture->height = static_cast<int>(kept);
        target.picture->pixels.resize(static_cast<size_t>(width) * decoded);
        for (png_uint_32 y = 0; y < decoded; ++y)
            rowStarts[y] = reinterpret_cast<png_bytep>(target.picture->pixels.data() + static_cast<size_t>(y) * width);
    } else {
        for (png_uint_32 y = 0; y < decoded; ++y)
            rowStarts[y] = reinterpret_cast<png_bytep>(target.pixels + static_cast<size_t>(y) * target.pitch);
    }
    if (passes > 1) {
        png_read_image(png, rowStarts.data());
        png_read_end(png, nullptr);
    } else {
        for (png_uint_32 y = 0; y < decoded; ++y) {
            if (target.stop && target.stop->load(std::memory_order_relaxed)) png_error(png, "stopped");
            png_read_row(png, rowStarts[y], nullptr);
        }
        if (decoded == height) png_read_end(png, nullptr);
    }
    if (target.picture) target.picture->pixels.resize(static_cast<size_t>(width) * kept);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool DecodePng(const unsigned char* data, size_t size, DecodedPicture* picture, int rows) {
    Target target{picture, rows, nullptr, 0, 0, 0, nullptr};
    return picture && Decode(data, size, target);
}

bool DecodePngInto(const unsigned char* data, size_t size, uint32_t* pixels, int width, int height, int pitch,
                   const std::atomic<bool>* stop) {
    Target target{nullptr, 0, pixels, width, height, pitch, stop};
    return pixels && pitch >= width && Decode(data, size, target);
}
