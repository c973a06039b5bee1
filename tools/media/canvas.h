// A floating-point RGB canvas and the drawing it needs: gradients, anti-aliased polygons,
// discs, soft glows, value noise, and the dithered conversion to 8-bit pixels.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

struct Rgb {
    float r = 0, g = 0, b = 0;
};
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb Mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
// Colours are written as 0-255 hex triples in the scene code.
inline Rgb Hex(uint32_t v) { return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f}; }
inline float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
inline float Smooth(float e0, float e1, float x)
{
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

struct Pt {
    float x, y;
};

struct Image {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    Image() = default;
    Image(int width, int height) : w(width), h(height), px(size_t(width) * height) {}
    Rgb& at(int x, int y) { return px[size_t(y) * w + x]; }
    Rgb get(int x, int y) const { return px[size_t(y) * w + x]; }
    void Blend(int x, int y, Rgb c, float a)
    {
        if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) return;
        Rgb& p = at(x, y);
        p = Mix(p, c, std::min(a, 1.0f));
    }
    void Add(int x, int y, Rgb c)
    {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        at(x, y) = at(x, y) + c;
    }
};

// Deterministic random numbers: the same seed gives the same pictures and sounds.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint32_t Next()
    {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return uint32_t((s * 0x2545F4914F6CDD1Dull) >> 32);
    }
    float Uni() { return (Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float a, float b) { return a + (b - a) * Uni(); }
    int Int(int n) { return int(Next() % uint32_t(n)); }
};

uint32_t Hash(int x, int y, int seed);
float Hash01(int x, int y, int seed);
// Smooth value noise in 0..1 with a cell size of one unit, and its fractal sum.
float Noise(float x, float y, int seed);
float Fbm(float x, float y, int seed, int octaves);

// Calls visit(x, y, coverage) for every pixel a polygon (nonzero winding) touches.
void ScanPolygon(int w, int h, const std::vector<Pt>& pts,
                 void (*visit)(void*, int, int, float), void* context);

template <class Shade>
void FillPolygon(Image& img, const std::vector<Pt>& pts, Shade shade, float alpha = 1.0f)
{
    struct Ctx {
        Image* img;
        Shade* shade;
        float alpha;
    } ctx{&img, &shade, alpha};
    ScanPolygon(img.w, img.h, pts,
                [](void* c, int x, int y, float cov) {
                    Ctx* k = static_cast<Ctx*>(c);
                    k->img->Blend(x, y, (*k->shade)(float(x) + 0.5f, float(y) + 0.5f), cov * k->alpha);
                },
                &ctx);
}
void FillPolygon(Image& img, const std::vector<Pt>& pts, Rgb colour, float alpha = 1.0f);

// Shapes as point lists, to fill or to combine.
std::vector<Pt> Rect(float x0, float y0, float x1, float y1);
std::vector<Pt> Ellipse(float cx, float cy, float rx, float ry, int segments = 64);
std::vector<Pt> ThickLine(Pt a, Pt b, float width);

void FillRect(Image& img, float x0, float y0, float x1, float y1, Rgb colour, float alpha = 1.0f);
void FillDisc(Image& img, float cx, float cy, float r, Rgb colour, float alpha = 1.0f);
void DrawLine(Image& img, Pt a, Pt b, float width, Rgb colour, float alpha = 1.0f);
// Additive light with a soft falloff (a Gaussian of the given radius).
void AddGlow(Image& img, float cx, float cy, float radius, Rgb colour, float strength = 1.0f);
// Vertical gradient through colour stops at y positions (ascending).
struct Stop {
    float y;
    Rgb c;
};
Rgb Gradient(const std::vector<Stop>& stops, float y);
void FillVertical(Image& img, const std::vector<Stop>& stops, int y0 = 0, int y1 = -1);

// Darkens the picture gently towards its edges and its bottom band.
void Vignette(Image& img, float strength);
// Clamps to 0..1 and writes 8-bit RGB with an ordered dither.
std::vector<uint8_t> ToRgb8(const Image& img);
