// The tile sheet of the typing screen: digits, the decimal point and the slash, the gauge
// frame, the red ball, the four difficulty badges and the four banners, each at the tile
// number the typing screen draws. Everything else is the colour key, and no pixel is a blend
// with the key: shapes end in a hard edge, and soft edges only ever blend into an outline.
#include "font.h"
#include "media.h"

#include <cmath>
#include <functional>

namespace {

constexpr int kSheet = 1024;
const Rgb kKey = {211 / 255.0f, 0, 211 / 255.0f};

struct Sheet {
    std::vector<Rgb> px;
    std::vector<uint8_t> used;
    Sheet() : px(size_t(kSheet) * kSheet, kKey), used(size_t(kSheet) * kSheet, 0) {}
    void Set(int x, int y, Rgb c)
    {
        if (x < 0 || y < 0 || x >= kSheet || y >= kSheet) return;
        px[size_t(y) * kSheet + x] = c;
        used[size_t(y) * kSheet + x] = 1;
    }
};

int TileX(int t) { return (t % 32) * 32; }
int TileY(int t) { return (t / 32) * 32; }

// How text is painted: a fill that may vary over the letter, a hard dark outline, and an
// optional hard shadow below and to the right.
struct TextStyle {
    float radius;               // half the stroke width, pixels
    float outline;              // outline width beyond the stroke, pixels
    float shadowX, shadowY;     // shadow offset; 0, 0 for none
    Rgb outlineColour, shadowColour;
    std::function<Rgb(float x, float y, float depth)> fill;   // depth 0 at the centre line, 1 at the edge
};

// Paints text strokes into the sheet region [x0, x1) x [y0, y1). Pixels the text does not
// cover are left alone, so they keep the key or whatever lies beneath (a badge plate).
void PaintStrokes(Sheet& sheet, const std::vector<Segment>& segs, int x0, int y0, int x1, int y1,
                  const TextStyle& st, bool hardOuterEdge)
{
    const float outer = st.radius + st.outline;
    const bool shadow = st.shadowX != 0 || st.shadowY != 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float cx = x + 0.5f, cy = y + 0.5f;
            float dc = StrokeDistance(segs, cx, cy);
            float ds = shadow ? StrokeDistance(segs, cx - st.shadowX, cy - st.shadowY) : 1e9f;
            if (dc > outer + 1.5f && ds > outer + 1.5f) continue;
            int inFill = 0, inOuter = 0, inShadow = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
                    float d = StrokeDistance(segs, px, py);
                    inFill += d < st.radius;
                    inOuter += d < outer;
                    if (shadow) inShadow += StrokeDistance(segs, px - st.shadowX, py - st.shadowY) < outer;
                }
            Rgb under = sheet.px[size_t(y) * kSheet + x];
            bool underUsed = sheet.used[size_t(y) * kSheet + x];
            if (hardOuterEdge ? inOuter >= 8 : inOuter > 0) {
                Rgb ring = st.outlineColour;
                if (!hardOuterEdge && inOuter < 16) ring = Mix(under, ring, inOuter / 16.0f);
                Rgb fill = st.fill(cx, cy, Clamp01(dc / st.radius));
                sheet.Set(x, y, Mix(ring, fill, inFill / 16.0f));
            } else if (shadow && (hardOuterEdge ? inShadow >= 8 : inShadow > 0)) {
                Rgb c = st.shadowColour;
                if (!hardOuterEdge && underUsed) c = Mix(under, c, inShadow / 16.0f);
                sheet.Set(x, y, c);
            }
        }
}

// Text centred in a region, scaled down if it would not fit.
std::vector<Segment> CentredText(const char* text, float cx, float top, float height, float maxWidth,
                                 float gap, float slant, float margin)
{
    float unit = height / 10;
    float width = TextWidth(text, unit, gap) + slant * 10 * unit;
    if (width > maxWidth - 2 * margin) {
        unit *= (maxWidth - 2 * margin) / width;
        width = maxWidth - 2 * margin;
    }
    float h = unit * 10;
    return LayoutText(text, cx - width / 2, top + (height - h) / 2, unit, gap, slant);
}

void Digits(Sheet& sheet)
{
    TextStyle st;
    st.radius = 1.45f;
    st.outline = 1.6f;
    st.shadowX = st.shadowY = 0;
    st.outlineColour = Hex(0x1A1424);
    st.fill = [](float, float y, float) {
        float t = Clamp01((std::fmod(y, 32.0f) - 3) / 14);
        return Mix(Hex(0xFFFFFF), Hex(0xD8E4FF), t);
    };
    for (int d = 0; d <= 9; ++d) {
        char s[2] = {char('0' + d), 0};
        int tx = TileX(d), ty = TileY(d);
        // Glyphs 10.4 px wide and 15 px tall at the top of the tile, left-aligned, so that
        // digits placed 16 px apart leave a small gap and stay inside the 30 px panels.
        auto segs = LayoutText(s, tx + 3.4f, ty + 3.0f, 1.5f, 0);
        if (d == 1) segs = LayoutText(s, tx + 5.0f, ty + 3.0f, 1.5f, 0);
        PaintStrokes(sheet, segs, tx, ty, tx + 32, ty + 32, st, true);
    }
    auto point = LayoutText(".", TileX(10) + 5.2f, TileY(10) + 3.0f, 1.5f, 0);
    PaintStrokes(sheet, point, TileX(10), TileY(10), TileX(10) + 32, TileY(10) + 32, st, true);
    auto slash = LayoutText("/", TileX(25) + 4.0f, TileY(25) + 3.0f, 1.5f, 0);
    PaintStrokes(sheet, slash, TileX(25), TileY(25), TileX(25) + 32, TileY(25) + 32, st, true);
}

// The gauge frame: three pieces, each 16 px wide in the first half of its tile so that the
// pieces laid 16 px apart (left end, 21 middles, right end) join without overlapping. The bar
// fills rows 2-14 of the tile; the frame's rim takes rows 0-1 and 15-16.
void Gauge(Sheet& sheet)
{
    const Rgb dark = Hex(0x1A1424), rimTop = Hex(0xFFF1C4), rimLow = Hex(0xC99A3E);
    const Rgb inside = Hex(0x231F38), insideLow = Hex(0x120F20);
    for (int piece = 0; piece < 3; ++piece) {
        int t = 11 + piece, tx = TileX(t), ty = TileY(t);
        for (int y = 0; y <= 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Distance outside the rounded ends, for the left and right pieces.
                float ex = 0;
                if (piece == 0) ex = std::max(0.0f, 5.5f - x);
                if (piece == 2) ex = std::max(0.0f, x - 9.5f);
                float ey = std::max(0.0f, std::fabs(y - 8.0f) - 2.5f);
                float r = 6.0f;
                float corner = (ex > 0) ? std::sqrt(ex * ex + ey * ey) : 0;
                float edge = (ex > 0) ? corner : 0;
                if (ex > 0 && edge > r + 0.5f) continue;
                bool outerRing = (ex > 0) ? edge > r - 0.7f : (y == 0 || y == 16);
                bool rim = (ex > 0) ? edge > r - 2.2f : (y == 1 || y == 15);
                Rgb c;
                if (outerRing) c = dark;
                else if (rim) c = Mix(rimTop, rimLow, y / 16.0f);
                else c = Mix(inside, insideLow, (y - 2) / 12.0f);
                sheet.Set(tx + x, ty + y, c);
            }
    }
}

void Ball(Sheet& sheet)
{
    int tx = TileX(14), ty = TileY(14);
    const float cx = 16, cy = 16, r = 12;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > r + 1.5f) continue;
            if (d > r) {
                sheet.Set(tx + x, ty + y, Hex(0x2A0A10));
                continue;
            }
            // Lit from the upper left: a deep red body, a soft core and a small highlight.
            float light = Clamp01(0.55f - (dx + dy) / (2.6f * r));
            Rgb c = Mix(Hex(0x8C0F1C), Hex(0xF0343C), light);
            float hx = dx + 4.5f, hy = dy + 4.5f;
            float spec = std::exp(-(hx * hx + hy * hy) / 9.0f);
            c = Mix(c, Hex(0xFFE8E0), spec * 0.9f);
            float rimDark = Clamp01((d - (r - 1.2f)) / 1.2f);
            c = Mix(c, Hex(0x2A0A10), rimDark);
            sheet.Set(tx + x, ty + y, c);
        }
}

// A rounded plate in the difficulty's colour with the word in white.
void Badge(Sheet& sheet, int first, int tiles, const char* word, Rgb colour)
{
    int x0 = TileX(first), y0 = TileY(first), w = tiles * 32;
    const float top = 3.5f, bottom = 28.5f, left = 1.5f, right = w - 1.5f, r = 6;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float qx = std::max({left + r - px, px - (right - r), 0.0f});
            float qy = std::max({top + r - py, py - (bottom - r), 0.0f});
            float d = std::sqrt(qx * qx + qy * qy) - r;   // < 0 inside the plate
            if (d > 0) continue;
            Rgb c = Mix(Mix(colour, Hex(0xFFFFFF), 0.35f), Mix(colour, Hex(0x000000), 0.35f), (py - top) / (bottom - top));
            if (d > -1.3f) c = Hex(0x1A1424);
            else if (d > -2.3f) c = Mix(c, Hex(0xFFFFFF), 0.45f);
            sheet.Set(x0 + x, y0 + y, c);
        }
    TextStyle st;
    st.radius = 1.25f;
    st.outline = 1.1f;
    st.shadowX = st.shadowY = 0;
    st.outlineColour = Mix(colour, Hex(0x000000), 0.75f);
    st.fill = [](float, float, float) { return Hex(0xFFFFFF); };
    auto segs = CentredText(word, x0 + w / 2.0f, y0 + 9.0f, 14.0f, float(w), 1.35f, 0.0f, 6.0f);
    PaintStrokes(sheet, segs, x0 + 3, y0 + 5, x0 + w - 3, y0 + 27, st, false);
}

void Banner(Sheet& sheet, int first, int columns, const char* text, Rgb outline, Rgb shadow,
            std::function<Rgb(float u, float v)> colour)
{
    // The banner is one block of columns x 3 tiles: rows of the block lie 32 tiles apart.
    int bx = TileX(first), by = TileY(first), w = columns * 32;
    TextStyle st;
    st.radius = 5.2f;
    st.outline = 3.4f;
    st.shadowX = 3.5f;
    st.shadowY = 4.0f;
    st.outlineColour = outline;
    st.shadowColour = shadow;
    const float top = by + 14, height = 64;
    st.fill = [=](float x, float y, float depth) {
        float u = (x - bx) / w, v = Clamp01((y - top) / height);
        Rgb c = colour(u, v);
        // A glossy band across the upper third and a little roundness across each stroke.
        float gloss = std::exp(-std::pow((v - 0.22f) / 0.12f, 2.0f)) * 0.35f;
        c = Mix(c, Hex(0xFFFFFF), gloss);
        return c * (1.06f - 0.16f * depth * depth);
    };
    auto segs = CentredText(text, bx + w / 2.0f, top, height, float(w), 1.55f, 0.08f, 10.0f);
    PaintStrokes(sheet, segs, bx, by, bx + w, by + 96, st, true);
}

}  // namespace

std::vector<uint8_t> DrawTileSheet()
{
    Sheet sheet;
    Digits(sheet);
    Gauge(sheet);
    Ball(sheet);
    Badge(sheet, 15, 2, "EASY", Hex(0x3FB65A));
    Badge(sheet, 17, 3, "NORMAL", Hex(0x3C7FD8));
    Badge(sheet, 20, 2, "HARD", Hex(0xE0742A));
    Badge(sheet, 22, 3, "LUNATIC", Hex(0x9A46C8));
    Banner(sheet, 32, 13, "GAME OVER", Hex(0x10121E), Hex(0x05060C),
           [](float, float v) { return Mix(Hex(0xD6DEF4), Hex(0x5A6894), v); });
    Banner(sheet, 45, 8, "PAUSE", Hex(0x0E1A30), Hex(0x060A14),
           [](float, float v) { return Mix(Hex(0xFFFFFF), Hex(0x5EA8F0), v); });
    Banner(sheet, 128, 18, "STAGE CLEAR!", Hex(0x3A1606), Hex(0x1A0802),
           [](float, float v) { return Mix(Hex(0xFFF6C0), Hex(0xF08A18), v); });
    Banner(sheet, 224, 12, "PERFECT!", Hex(0x2A0E3A), Hex(0x12061A), [](float u, float v) {
        // A soft rainbow from rose through gold to sky blue across the word.
        Rgb a = Hex(0xFF7AB8), b = Hex(0xFFD45A), c = Hex(0x6FD8FF);
        Rgb hue = u < 0.5f ? Mix(a, b, u * 2) : Mix(b, c, u * 2 - 1);
        return Mix(Mix(hue, Hex(0xFFFFFF), 0.45f), hue * 0.85f, v);
    });

    std::vector<uint8_t> out(size_t(kSheet) * kSheet * 3);
    for (size_t i = 0; i < sheet.px.size(); ++i) {
        Rgb c = sheet.px[i];
        uint8_t r = uint8_t(std::lround(Clamp01(c.r) * 255)), g = uint8_t(std::lround(Clamp01(c.g) * 255)),
                b = uint8_t(std::lround(Clamp01(c.b) * 255));
        // A drawn pixel that happened to round to the key would turn transparent.
        if (sheet.used[i] && r == 211 && g == 0 && b == 211) g = 1;
        out[i * 3] = r;
        out[i * 3 + 1] = g;
        out[i * 3 + 2] = b;
    }
    return out;
}
