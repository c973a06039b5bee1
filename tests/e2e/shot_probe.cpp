// Reads screenshots of the running game for the end-to-end scripts: single pixels, counts
// of white text pixels, crops against the generated pictures, and tiles of the tile sheet
// laid out the way the typing screen lays them out. Exit status 0 means the probe matched;
// every command also prints what it saw, so a failing script can say why. Pictures are
// binary PPM (what window_shot writes while a script polls) or PNG.
#include <png.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;   // 3 bytes a pixel, rows top to bottom

    const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

bool LoadPpm(FILE* file, Picture& picture) {
    int maximum = 0;
    if (std::fscanf(file, "P6 %d %d %d", &picture.width, &picture.height, &maximum) != 3 || maximum != 255 ||
        picture.width <= 0 || picture.height <= 0 || std::fgetc(file) == EOF)
        return false;
    picture.rgb.assign(size_t(picture.width) * picture.height * 3, 0);
    return std::fread(picture.rgb.data(), 1, picture.rgb.size(), file) == picture.rgb.size();
}

// A binary PPM, or any PNG (palette, grey, 16-bit, alpha) as 8-bit RGB.
bool LoadPicture(const char* path, Picture& picture) {
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    if (std::fgetc(file) == 'P') {
        std::rewind(file);
        bool loaded = LoadPpm(file, picture);
        std::fclose(file);
        return loaded;
    }
    std::rewind(file);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    picture.rgb.assign(size_t(picture.width) * picture.height * 3, 0);
    std::vector<png_bytep> rows(picture.height);
    for (int y = 0; y < picture.height; ++y) rows[y] = &picture.rgb[size_t(y) * picture.width * 3];
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return true;
}

bool SavePng(const char* path, const Picture& picture) {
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
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, const_cast<png_bytep>(picture.At(0, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

bool SavePpm(const char* path, const Picture& picture) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", picture.width, picture.height);
    bool written = std::fwrite(picture.rgb.data(), 1, picture.rgb.size(), file) == picture.rgb.size();
    return std::fclose(file) == 0 && written;
}

Picture Load(const char* path) {
    Picture picture;
    if (!LoadPicture(path, picture)) {
        std::fprintf(stderr, "shot_probe: cannot read %s\n", path);
        std::exit(2);
    }
    return picture;
}

// Where the 1024 x 768 drawing surface lies in a window of another size: scaled to fit,
// centred, with its aspect ratio kept, as the game presents it.
struct Fit {
    double scale, left, top;
};

Fit FitSurface(const Picture& shot) {
    double scale = std::min(shot.width / 1024.0, shot.height / 768.0);
    return {scale, (shot.width - 1024.0 * scale) / 2.0, (shot.height - 768.0 * scale) / 2.0};
}

// A screenshot of a larger or smaller window brought back to surface pixels (nearest
// sample), so that every probe speaks in the game's own coordinates.
Picture ToSurface(const Picture& shot) {
    if (shot.width == 1024 && shot.height == 768) return shot;
    Fit fit = FitSurface(shot);
    Picture surface;
    surface.width = 1024;
    surface.height = 768;
    surface.rgb.assign(1024 * 768 * 3, 0);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            int sx = static_cast<int>(fit.left + (x + 0.5) * fit.scale);
            int sy = static_cast<int>(fit.top + (y + 0.5) * fit.scale);
            if (shot.Inside(sx, sy)) std::memcpy(&surface.rgb[(size_t(y) * 1024 + x) * 3], shot.At(sx, sy), 3);
        }
    return surface;
}

int Number(const char* text) { return static_cast<int>(std::strtol(text, nullptr, 10)); }

bool Close(const unsigned char* a, const unsigned char* b, int tolerance) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > tolerance) return false;
    return true;
}

// The sheet's background; the game draws tiles with this colour left out.
const unsigned char colourKey[3] = {211, 0, 211};

// What the game is expected to have drawn: tile pixels placed on an empty layer, later
// tiles over earlier ones, as BlitImage with the colour key does.
struct Layer {
    int width, height;
    std::vector<unsigned char> rgb;
    std::vector<unsigned char> set;

    Layer(int w, int h) : width(w), height(h), rgb(size_t(w) * h * 3), set(size_t(w) * h) {}

    void PutTile(const Picture& sheet, int tile, int x, int y) {
        int sx = (tile % 32) * 32, sy = (tile / 32) * 32;
        for (int j = 0; j < 32; ++j)
            for (int i = 0; i < 32; ++i) {
                const unsigned char* p = sheet.At(sx + i, sy + j);
                if (std::memcmp(p, colourKey, 3) == 0) continue;
                int px = x + i, py = y + j;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                size_t at = size_t(py) * width + px;
                std::memcpy(&rgb[at * 3], p, 3);
                set[at] = 1;
            }
    }

    // The inside of a translucent panel drawn over the tiles: white, then black, each at
    // alpha 64 (the pause dialog lies over the PAUSE banner).
    void Veil() {
        for (size_t at = 0; at < set.size(); ++at)
            for (int c = 0; c < 3; ++c) {
                int v = rgb[at * 3 + c];
                v = v + (255 - v) * 64 / 255;
                v = v * (255 - 64) / 255;
                rgb[at * 3 + c] = static_cast<unsigned char>(v);
            }
    }
};

// Compares every drawn pixel of the layer with the screenshot. Texts drawn over a banner
// ("PUSH SPACE KEY!", the dialog's answers) hide a few of its pixels, so a small share may
// differ; a tile that is missing or another tile differs in far more.
int CompareLayer(const Layer& layer, const Picture& shot, double needed) {
    long total = 0, matched = 0;
    for (int y = 0; y < layer.height; ++y)
        for (int x = 0; x < layer.width; ++x) {
            size_t at = size_t(y) * layer.width + x;
            if (!layer.set[at]) continue;
            ++total;
            if (shot.Inside(x, y) && Close(&layer.rgb[at * 3], shot.At(x, y), 6)) ++matched;
        }
    double share = total ? double(matched) / double(total) : 0.0;
    std::printf("%ld of %ld tile pixels match (%.1f%%)\n", matched, total, 100.0 * share);
    return total > 0 && share >= needed ? 0 : 1;
}

// Digits of DrawSeconds: hundredths as a whole number, places 16 pixels apart, the point
// between units and tenths, leading places only when the value reaches them.
void PutSeconds(Layer& layer, const Picture& sheet, double seconds, int x, int y) {
    long h = static_cast<long>(seconds * 100.0);
    const long reach[5] = {1000000, 100000, 10000, 1000, 0};
    const long place[5] = {1000000, 100000, 10000, 1000, 100};
    for (int k = 0; k < 5; ++k)
        if (h >= reach[k]) layer.PutTile(sheet, int(h / place[k] % 10), x + 16 * k, y);
    layer.PutTile(sheet, 10, x + 76, y);
    layer.PutTile(sheet, int(h / 10 % 10), x + 88, y);
    layer.PutTile(sheet, int(h % 10), x + 104, y);
}

// Digits of DrawCount: seven places at y 464, right-aligned on x + 96.
void PutCount(Layer& layer, const Picture& sheet, long value, int x) {
    long power = 1000000;
    for (int k = 0; k < 7; ++k, power /= 10)
        if (k == 6 || value >= power) layer.PutTile(sheet, int(value / power % 10), x + 16 * k, 464);
}

// The digit tile at (x, y) that the shot holds, -1 for none: the one most of whose pixels match,
// if that is most of them (the glyphs of the places either side overlap a tile's edges).
int ReadDigit(const Picture& shot, const Picture& sheet, int x, int y) {
    int best = -1;
    double bestShare = 0.8;
    for (int digit = 0; digit < 10; ++digit) {
        long total = 0, matched = 0;
        int sx = digit * 32;
        for (int j = 0; j < 32; ++j)
            for (int i = 0; i < 32; ++i) {
                const unsigned char* p = sheet.At(sx + i, j);
                if (std::memcmp(p, colourKey, 3) == 0) continue;
                ++total;
                if (shot.Inside(x + i, y + j) && Close(p, shot.At(x + i, y + j), 6)) ++matched;
            }
        double share = total ? double(matched) / double(total) : 0.0;
        if (share > bestShare) bestShare = share, best = digit;
    }
    return best;
}

// A number of digit tiles 16 pixels apart from x, leading places empty; -1 when the units
// place holds no digit.
long ReadNumber(const Picture& shot, const Picture& sheet, int x, int y, int places) {
    long value = 0;
    for (int k = 0; k < places; ++k) {
        int digit = ReadDigit(shot, sheet, x + 16 * k, y);
        if (digit < 0 && k == places - 1) return -1;
        value = value * 10 + (digit < 0 ? 0 : digit);
    }
    return value;
}

int Usage() {
    std::fputs(
        "usage: shot_probe convert PICTURE OUT.png|OUT.ppm\n"
        "       shot_probe size SHOT\n"
        "       shot_probe margins SHOT\n"
        "(every other command reads the shot in the 1024 x 768 surface's own pixels)\n"
        "       shot_probe pixel SHOT X Y\n"
        "       shot_probe white-at SHOT X,Y...\n"
        "       shot_probe mean SHOT X Y W H\n"
        "       shot_probe white SHOT X Y W H\n"
        "       shot_probe red SHOT X Y W H\n"
        "       shot_probe colour SHOT X Y W H RRGGBB\n"
        "       shot_probe same SHOT X Y W H REFERENCE [PERCENT]\n"
        "       shot_probe tiles SHOT SHEET [veil] TILE@X,Y...\n"
        "       shot_probe banner SHOT SHEET FIRST COLUMNS X [veil]\n"
        "       shot_probe seconds SHOT SHEET VALUE X Y\n"
        "       shot_probe counter SHOT SHEET DONE TOTAL\n"
        "       shot_probe play SHOT SHEET    (prints: lines done, clock in ms, letters typed, 1 if a miss flashes)\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string command = argv[1];
    Picture shot = Load(argv[2]);

    if (command == "convert" && argc == 4) {
        size_t n = std::strlen(argv[3]);
        bool png = n >= 4 && std::strcmp(argv[3] + n - 4, ".png") == 0;
        return (png ? SavePng(argv[3], shot) : SavePpm(argv[3], shot)) ? 0 : 1;
    }
    if (command == "size") {
        std::printf("%d %d\n", shot.width, shot.height);
        return 0;
    }
    if (command == "margins") {
        // The mean brightness of the window outside the scaled surface: the bars of a
        // screen whose shape differs from 4:3.
        Fit fit = FitSurface(shot);
        long sum = 0, count = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                bool inside = x >= fit.left && x < fit.left + 1024.0 * fit.scale && y >= fit.top &&
                              y < fit.top + 768.0 * fit.scale;
                if (inside) continue;
                const unsigned char* p = shot.At(x, y);
                sum += p[0] + p[1] + p[2];
                ++count;
            }
        if (count == 0) std::printf("none\n");
        else std::printf("%ld in %ld pixels\n", sum / (3 * count), count);
        return 0;
    }
    shot = ToSurface(shot);
    if (command == "pixel" && argc == 5) {
        int x = Number(argv[3]), y = Number(argv[4]);
        if (!shot.Inside(x, y)) return 1;
        const unsigned char* p = shot.At(x, y);
        std::printf("%d %d %d\n", p[0], p[1], p[2]);
        return 0;
    }
    if (command == "white-at") {
        bool all = true;
        for (int k = 3; k < argc; ++k) {
            int x, y;
            if (std::sscanf(argv[k], "%d,%d", &x, &y) != 2) return Usage();
            const unsigned char black[3] = {0, 0, 0};
            const unsigned char* p = shot.Inside(x, y) ? shot.At(x, y) : black;
            std::printf("%d,%d: %d %d %d\n", x, y, p[0], p[1], p[2]);
            if (p[0] != 255 || p[1] != 255 || p[2] != 255) all = false;
        }
        return all ? 0 : 1;
    }
    if ((command == "mean" || command == "white" || command == "red") && argc == 7) {
        int x0 = Number(argv[3]), y0 = Number(argv[4]), w = Number(argv[5]), h = Number(argv[6]);
        long sum = 0, whites = 0, reds = 0, count = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                if (!shot.Inside(x, y)) continue;
                const unsigned char* p = shot.At(x, y);
                sum += p[0] + p[1] + p[2];
                if (p[0] == 255 && p[1] == 255 && p[2] == 255) ++whites;
                if (p[0] == 255 && p[1] == 0 && p[2] == 0) ++reds;
                ++count;
            }
        if (command == "mean") std::printf("%ld\n", count ? sum / (3 * count) : 0);
        else std::printf("%ld\n", command == "white" ? whites : reds);
        return 0;
    }
    // Pixels of exactly one colour, for what the game draws in a colour of its own.
    if (command == "colour" && argc == 8) {
        int x0 = Number(argv[3]), y0 = Number(argv[4]), w = Number(argv[5]), h = Number(argv[6]);
        unsigned long want = std::strtoul(argv[7], nullptr, 16);
        long matches = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                if (!shot.Inside(x, y)) continue;
                const unsigned char* p = shot.At(x, y);
                if ((static_cast<unsigned long>(p[0]) << 16 | p[1] << 8 | p[2]) == want) ++matches;
            }
        std::printf("%ld\n", matches);
        return matches > 0 ? 0 : 1;
    }
    if (command == "same" && (argc == 8 || argc == 9)) {
        int x0 = Number(argv[3]), y0 = Number(argv[4]), w = Number(argv[5]), h = Number(argv[6]);
        Picture reference = Load(argv[7]);
        int needed = argc == 9 ? Number(argv[8]) : 98;
        long total = 0, matched = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                if (!shot.Inside(x, y) || !reference.Inside(x, y)) continue;
                ++total;
                if (Close(shot.At(x, y), reference.At(x, y), 10)) ++matched;
            }
        std::printf("%ld of %ld pixels match\n", matched, total);
        return total > 0 && matched * 100 >= total * needed ? 0 : 1;
    }
    if (argc < 4) return Usage();
    Picture sheet = Load(argv[3]);
    Layer layer(shot.width, shot.height);

    if (command == "tiles") {
        bool veil = false;
        for (int k = 4; k < argc; ++k) {
            if (std::strcmp(argv[k], "veil") == 0) {
                veil = true;
                continue;
            }
            int tile, x, y;
            if (std::sscanf(argv[k], "%d@%d,%d", &tile, &x, &y) != 3) return Usage();
            layer.PutTile(sheet, tile, x, y);
        }
        if (veil) layer.Veil();
        return CompareLayer(layer, shot, 0.97);
    }
    if (command == "banner" && (argc == 7 || argc == 8)) {
        int first = Number(argv[4]), columns = Number(argv[5]), x0 = Number(argv[6]);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < columns; ++c) layer.PutTile(sheet, first + 32 * r + c, x0 + 32 * c, 336 + 32 * r);
        if (argc == 8) layer.Veil();
        return CompareLayer(layer, shot, 0.9);
    }
    if (command == "seconds" && argc == 7) {
        PutSeconds(layer, sheet, std::strtod(argv[4], nullptr), Number(argv[5]), Number(argv[6]));
        return CompareLayer(layer, shot, 0.97);
    }
    // What a frame of a play shows: the lines done (the counter's first number), the clock,
    // and the letters of the reading row already typed, which show as blanks from its start.
    if (command == "play" && argc == 4) {
        long done = ReadNumber(shot, sheet, -50 + 16 * 4, 464, 3);
        long seconds = ReadNumber(shot, sheet, 0, 496, 5);
        long tenths = ReadDigit(shot, sheet, 88, 496), hundredths = ReadDigit(shot, sheet, 104, 496);
        if (done < 0 || seconds < 0 || tenths < 0 || hundredths < 0) {
            std::printf("unreadable\n");
            return 1;
        }
        int typed = 0;
        for (;; ++typed) {
            long whites = 0;
            for (int y = 612; y < 632; ++y)
                for (int x = 50 + 12 * typed + 2; x < 50 + 12 * typed + 10; ++x) {
                    const unsigned char* p = shot.At(x, y);
                    if (p[0] == 255 && p[1] == 255 && p[2] == 255) ++whites;
                }
            if (whites > 3 || typed > 80) break;
        }
        long reds = 0;
        for (int y = 610; y < 634; ++y)
            for (int x = 40; x < 1000; ++x) {
                const unsigned char* p = shot.At(x, y);
                if (p[0] == 255 && p[1] == 0 && p[2] == 0) ++reds;
            }
        std::printf("%ld %ld %d %d\n", done, seconds * 1000 + tenths * 100 + hundredths * 10, typed, reds > 0 ? 1 : 0);
        return 0;
    }
    if (command == "counter" && argc == 6) {
        PutCount(layer, sheet, Number(argv[4]), -50);
        layer.PutTile(sheet, 25, 60, 464);
        PutCount(layer, sheet, Number(argv[5]), 8);
        return CompareLayer(layer, shot, 0.97);
    }
    return Usage();
}
