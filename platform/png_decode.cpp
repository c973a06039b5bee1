// Decodes PNG resources with libpng straight into ARGB8888 rows, whatever the file's own
// format, so uploading them needs no further conversion.
#include "platform/png_decode.h"
#include <png.h>
#include <csetjmp>
#include <cstring>

namespace {
// A read position in the caller's bytes, which it does not own. The offset never passes the size,
// so the subtraction in ReadFromMemory cannot wrap.
struct Reader {
    const unsigned char* data;
    size_t size;
    size_t offset;
};
}  // namespace

static void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    // With 100 bytes and the offset at 96, a request for 8 exceeds the 4 left. png_error does not
    // return, so the copy is never reached.
    if (count > reader->size - reader->offset) png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->offset, count);
    reader->offset += count;
}

static void IgnoreWarning(png_structp, png_const_charp) {}

// libpng's own handler prints the error before it jumps back; the game reports nothing.
static void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

bool DecodePng(const unsigned char* data, size_t size, DecodedPicture* picture, int rows) {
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
        picture->pixels.clear();
        picture->width = picture->height = 0;
        return false;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > 8192 || height > 8192) png_error(png, "size");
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
    png_uint_32 kept = rows > 0 && png_uint_32(rows) < height ? png_uint_32(rows) : height;
    // An interlaced picture is only whole after its last pass, so it is decoded whole.
    png_uint_32 decoded = passes == 1 ? kept : height;
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(kept);
    picture->pixels.resize(static_cast<size_t>(width) * decoded);
    rowStarts.resize(decoded);
    for (png_uint_32 y = 0; y < decoded; ++y)
        rowStarts[y] = reinterpret_cast<png_bytep>(picture->pixels.data() + static_cast<size_t>(y) * width);
    if (decoded == height) {
        png_read_image(png, rowStarts.data());
        png_read_end(png, nullptr);
    } else {
        for (png_uint_32 y = 0; y < decoded; ++y) png_read_row(png, rowStarts[y], nullptr);
    }
    picture->pixels.resize(static_cast<size_t>(width) * kept);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}
