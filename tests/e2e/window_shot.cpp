// Takes a screenshot of one X window for the end-to-end scripts: a binary PPM, which costs
// next to nothing to write and read while a script polls, or a PNG when the name ends in
// .png. ImageMagick's import grabs the whole server while it reads, which on a busy machine
// stalls the game's own frames for seconds; a plain XGetImage of the window does not.
// Usage: window_shot WINDOW_ID OUT.ppm|OUT.png
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The shift that brings a colour mask's channel down to 8 bits.
int ShiftOf(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    int bits = 0;
    while (mask & 1) {
        mask >>= 1;
        ++bits;
    }
    return shift + bits - 8;
}

unsigned char Channel(unsigned long pixel, unsigned long mask, int shift) {
    unsigned long value = pixel & mask;
    return static_cast<unsigned char>(shift >= 0 ? value >> shift : value << -shift);
}

bool WritePng(const char* path, int width, int height, const std::vector<unsigned char>& rgb) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);   // quick: the scripts take many of these
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgb[size_t(y) * width * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

bool WritePpm(const char* path, int width, int height, const std::vector<unsigned char>& rgb) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    bool written = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
    return std::fclose(file) == 0 && written;
}

bool EndsWith(const char* text, const char* end) {
    size_t n = std::strlen(text), m = std::strlen(end);
    return n >= m && std::strcmp(text + n - m, end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: window_shot WINDOW_ID OUT.png\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("window_shot: cannot open the display\n", stderr);
        return 1;
    }
    Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return 1;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) {
        std::fputs("window_shot: cannot read the window\n", stderr);
        return 1;
    }
    int redShift = ShiftOf(image->red_mask), greenShift = ShiftOf(image->green_mask),
        blueShift = ShiftOf(image->blue_mask);
    std::vector<unsigned char> rgb(size_t(image->width) * image->height * 3);
    // The usual 32-bit little-endian layout is read directly; anything else pixel by pixel.
    bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            unsigned long pixel;
            if (direct) {
                uint32_t word;
                std::memcpy(&word, image->data + size_t(y) * image->bytes_per_line + size_t(x) * 4, 4);
                pixel = word;
            } else {
                pixel = XGetPixel(image, x, y);
            }
            unsigned char* out = &rgb[(size_t(y) * image->width + x) * 3];
            out[0] = Channel(pixel, image->red_mask, redShift);
            out[1] = Channel(pixel, image->green_mask, greenShift);
            out[2] = Channel(pixel, image->blue_mask, blueShift);
        }
    bool written = EndsWith(argv[2], ".png") ? WritePng(argv[2], image->width, image->height, rgb)
                                             : WritePpm(argv[2], image->width, image->height, rgb);
    XDestroyImage(image);
    XCloseDisplay(display);
    return written ? 0 : 1;
}
