// The whole harbour town of Velmora: the opening at dawn with the game's name, the title at
// sunset, the gallery at night seen from the hill, and the lantern festival of the ending.
#include "figures.h"
#include "font.h"
#include "landmarks.h"
#include "pictures.h"
#include "scenery.h"

#include <cmath>

namespace {

// Paints the harbour as 1024 by 768 pictures, layer by layer from far to near, so that nearer
// things cover the feet of those behind. Dawn, Sunset and Festival each fill a HarbourLook with
// colours and strengths, and PaintHarbour turns it into sky, sea, cape, hill, houses, quay and
// reflections. The gallery view paints its own scene with its own horizon and uses no HarbourLook.
// DrawTownPicture picks a picture by number and is the one function visible outside.
constexpr float kHorizon = 352;
// Picture y grows downward, so the shore at 470 lies below the horizon at 352. HillY and CapeY are
// tuned to end near this line.
constexpr float kShore = 470;

// The zero defaults switch parts off: PaintHarbour skips sun, stars, clouds, haze and mist whose
// value is 0. The sky needs at least two stops, because sky[1] and sky.back() are read.
struct HarbourLook {
    std::vector<Stop> sky;
    float sunX = 0, sunY = 0, sunR = 0;
    Rgb sunCore, sunGlow;
    float starBright = 0;
    float cloudCover = 0;
    Rgb cloudLit, cloudShade;
    Rgb farHill, farHillLow, hill, hillLow, cape, capeLow;
    Rgb water;
    // Strength for the near water; the open sea gets nine tenths of it.
    float reflect = 0.7f;
    HouseStyle house;
    Stone stone;
    Rgb roof;
    float lamps = 0;          // quay lamps and lit landmarks, 0..1
    Rgb haze;
    float hazeStrength = 0;
    float mistOnWater = 0;
    // The tower clock has stood at a quarter past three for ten years, until festival night.
    float clockHours = 3, clockMinutes = 15;
};

// The town hill's outline: high on the left, down to the shore.
float HillY(float x)
{
    // The clamp also keeps the base of std::pow from going negative: the outline starts at x = -4,
    // and a negative number to the power 1.5 is NaN.
    float t = Clamp01(x / 600);
    // Without the noise, x = 150 gives t = 0.25 and 205 + 0.125 * 265, about 238; x = 600 gives
    // 470, which is the shore.
    return 205 + std::pow(t, 1.5f) * 265 + (Noise(x / 90, 1.5f, 31) - 0.5f) * 24;
}

// The mirror image of the town hill: without the noise it is highest, y = 300, at the right edge
// and has sunk to 450 at x = 794. Points past 1024 are clamped to the top height.
float CapeY(float x)
{
    float t = Clamp01((1024 - x) / 230);
    return 300 + std::pow(t, 1.8f) * 150 + (Noise(x / 50, 4.5f, 37) - 0.5f) * 14;
}

// The order of the calls is the depth order and must stay. Each part takes its own offset from
// seed, so that parts do not share a random pattern.
void PaintHarbour(Image& img, const HarbourLook& L, int seed)
{
    FillVertical(img, L.sky);
    if (L.starBright > 0) Stars(img, seed + 1, 420, 0, kHorizon, L.starBright);
    if (L.sunR > 0) Sun(img, L.sunX, L.sunY, L.sunR, L.sunCore, L.sunGlow, 160, 0.55f);
    // The last argument is the vector from (512, 150) to the sun; at dawn that is (178, 196).
    if (L.cloudCover > 0) Clouds(img, seed + 2, 40, 300, L.cloudCover, 240, L.cloudLit, L.cloudShade, 0.85f,
                                 {L.sunX - 512, L.sunY - 150});
    // Distant mountains at both sides, open sea in the middle.
    std::vector<Pt> far{{0, kHorizon + 2}};
    for (float x = 0; x <= 1024; x += 4) {
        // The first term raises the left range and the second the right one. Between 620 and 760
        // both are 0, so the outline lies flat on the horizon there and the sun can stand over
        // open sea.
        float side = std::max(Smooth(620, 380, x), Smooth(760, 980, x));
        far.push_back({x, kHorizon - side * (40 + 70 * Fbm(x / 160, 0.2f, seed + 3, 4))});
    }
    far.push_back({1024, kHorizon + 2});
    FillShaded(img, far, L.farHill, L.farHillLow, 230, kHorizon, 1);
    // Sea.
    FillVertical(img, {{kHorizon, Mix(L.water, L.sky.back().c, 0.5f)}, {768, L.water}}, int(kHorizon), 768);
    // Has to follow the sky, the sun and the far hills, since those are what the open sea mirrors.
    Reflect(img, kHorizon, 768, L.water, L.reflect * 0.9f, seed + 4, 2.5f);
    if (L.sunR > 0 && L.sunY < kHorizon) Glitter(img, seed + 5, L.sunX, kHorizon, kShore + 60, 70, L.sunGlow, 0.8f);

    // Taken before anything on land is drawn, so that ReflectNew further down gets both the bare
    // sea and the picture with the town on it.
    const Image sea = img;
    // The cape with the lighthouse and the observatory.
    std::vector<Pt> cape{{740, kShore + 4}};
    // The min keeps the outline from dipping under the shore and crossing the polygon's bottom
    // edge at kShore + 4.
    for (float x = 740; x <= 1028; x += 4) cape.push_back({x, std::min(kShore, CapeY(x))});
    cape.push_back({1028, kShore + 4});
    FillShaded(img, cape, L.cape, L.capeLow);
    // Buildings and bushes here are set a few pixels below the outline so that no gap shows under
    // them on the slope. The bushes come after the dome and overlap its foot.
    ObservatoryDome(img, 985, CapeY(985) + 4, 16, L.stone.light, Mix(L.stone.light, L.stone.dark, 0.3f), L.stone.dark * 0.5f);
    for (int i = 0; i < 6; ++i)
        Foliage(img, seed + 40 + i, 880 + i * 22.0f, CapeY(880 + i * 22.0f) + 6, 14, 8, L.capeLow, L.cape * 1.25f);
    Lighthouse(img, 808, CapeY(808) + 6, 22, 118, L.stone.light * 1.1f, L.stone.dark, Hex(0xB8443A) * (0.5f + 0.5f * L.stone.light.r),
               Hex(0xFFE2A0), L.lamps);

    // The town hill.
    std::vector<Pt> hill{{-4, kShore + 4}};
    for (float x = -4; x <= 640; x += 4) hill.push_back({x, std::min(kShore, HillY(x))});
    hill.push_back({640, kShore + 4});
    FillShaded(img, hill, L.hill, L.hillLow);
    // Shrine gate and maples at the top, the greenhouse below them.
    for (int i = 0; i < 5; ++i)
        Foliage(img, seed + 50 + i, 40 + i * 30.0f, HillY(40 + i * 30.0f) - 8, 20, 14, Hex(0x7A2A1E) * L.hill.r * 2.5f,
                Hex(0xD8603A) * std::min(1.0f, L.hill.r * 3));
    // The gate's red is fixed, so it is scaled by the hill's red channel and capped at 1; it
    // darkens with the look instead of standing out at night.
    Torii(img, 118, HillY(118) + 4, 26, 24, Hex(0xC8402A) * std::min(1.0f, 0.4f + L.hill.r * 2), Hex(0x5A1A12));
    {
        float gx = 205, gy = HillY(205) + 18;
        FillShaded(img, {{gx - 22, gy}, {gx - 22, gy - 14}, {gx, gy - 26}, {gx + 22, gy - 14}, {gx + 22, gy}},
                   Mix(L.sky[1].c, Hex(0xDDEEEE), 0.4f), Mix(L.hill, Hex(0x9AB8B0), 0.5f));
        // Glazing bars follow the gable: heights are 14, 19, 24, 19 and 14, each just under the
        // roof line, which is 26 high in the middle and about 21 at 9 pixels from it.
        for (int i = -2; i <= 2; ++i) DrawLine(img, {gx + i * 9.0f, gy}, {gx + i * 9.0f, gy - 14 - (2 - std::abs(i)) * 5.0f}, 0.8f,
                                               L.stone.dark, 0.6f);
    }
    // Houses on terraces, back rows first; the clock tower stands in the third row.
    Rng rng(seed + 6);
    // All rows draw from the one generator, so an added or removed draw changes every house after
    // it.
    for (int row = 0; row < 7; ++row) {
        // Rows grow toward the viewer, from 0.5 for row 0 to 0.86 for row 6.
        float scale = 0.5f + row * 0.06f;
        float x = -10 + rng.Range(0, 20);
        while (x < 640) {
            float w = rng.Range(26, 44) * scale * 1.4f;
            float base = HillY(x + w / 2) + 26 + row * 34;
            // Ends a terrace where it would run into the water. Row 6 lies 230 below the outline,
            // so without the noise it stops near x = 160, while upper rows reach further right.
            // Stepping by w, which is above zero, keeps the loop moving.
            if (base > kShore + 2) {
                x += w;
                continue;
            }
            // About one plot in eight becomes a tree, to break up the rows of houses.
            if (rng.Uni() < 0.13f) {
                Foliage(img, seed + 100 + int(x) + row * 1000, x + w / 2, base - 10 * scale, 12 * scale * 1.4f,
                        10 * scale * 1.4f, L.hillLow, L.hill * 1.5f);
            } else {
                House(img, rng, x, base, w, rng.Range(28, 48) * scale, w * rng.Range(0.3f, 0.5f), L.house,
                      rng.Uni() < 0.4f, 1.2f);
            }
            x += w + rng.Range(0, 5);
        }
        // The tower's base is the baseline of row 3 (26 + 3 * 34), but it is painted as soon as
        // row 2 is done, so the houses of row 3 and later hide its foot.
        if (row == 2) {
            float glow = L.lamps;
            ClockTower(img, 356, HillY(356) + 26 + 3 * 34, 30, 230, L.stone, L.roof, Hex(0xF4E8C8), glow, L.clockHours, L.clockMinutes);
        }
    }
    // The quay: a stone edge along the shore, a pier, lamps.
    FillShaded(img, Rect(-4, kShore - 2, 650, kShore + 14), L.stone.light * 0.8f, L.stone.dark * 0.6f);
    FillShaded(img, {{600, kShore - 2}, {700, kShore + 8}, {700, kShore + 16}, {600, kShore + 14}}, L.stone.light * 0.7f,
               L.stone.dark * 0.5f);
    FillShaded(img, {{738, kShore - 2}, {1028, kShore - 2}, {1028, kShore + 14}, {738, kShore + 10}}, L.stone.light * 0.6f,
               L.stone.dark * 0.5f);
    for (int i = 0; i < 8; ++i) {
        // Lamps stand at x = 30, 114 and so on to 618. The light streaks on the water below repeat
        // this formula and must change with it.
        float lx = 30 + i * 84.0f;
        DrawLine(img, {lx, kShore - 1}, {lx, kShore - 26}, 1.6f, L.stone.dark * 0.5f);
        if (L.lamps > 0) Lamp(img, lx, kShore - 27, 2.2f, Hex(0xFFCF7A), L.lamps);
        else FillDisc(img, lx, kShore - 27, 2.2f, L.stone.dark * 0.6f);
    }
    // Near water reflects the town.
    ReflectNew(img, sea, kShore + 14, 768, L.reflect, seed + 8, 4.0f);
    if (L.hazeStrength > 0) Mist(img, 150, kShore, L.haze, L.hazeStrength, seed + 7);
    if (L.lamps > 0)
        for (int i = 0; i < 8; ++i)
            LightOnWater(img, seed + 60 + i, 30 + i * 84.0f, kShore + 16, 6, 120, Hex(0xFFCF7A), 0.5f * L.lamps);
    Boat(img, 120, kShore + 62, 62, L.stone.dark * 0.7f, Mix(L.stone.light, Hex(0xFFFFFF), 0.3f), false, L.lamps);
    Boat(img, 430, kShore + 48, 50, Hex(0x5A3A2A) * (0.4f + L.stone.light.r * 0.6f), L.stone.light, true, L.lamps);
    if (L.mistOnWater > 0) Mist(img, kHorizon - 10, kShore + 40, L.haze, L.mistOnWater, seed + 9);
}

// The game's name in our own letters: a warm fill, a soft dark edge and a glow.
void DrawName(Image& img, const char* text, float cx, float top, float unit)
{
    // The slant pushes the tops of the letters sideways by 0.12 of their height of 10 units, so
    // the width gets that much added before centring.
    const float gap = 2.4f, slant = 0.12f;
    float width = TextWidth(text, unit, gap) + slant * 10 * unit;
    auto segs = LayoutText(text, cx - width / 2, top, unit, gap, slant);
    const float r = unit * 0.85f;
    // Room for the glow to fade: 7 units from a stroke it is below a millionth, so the edge of the
    // box cannot show.
    const float margin = 7 * unit;
    // Clamping the box to the picture keeps every pixel access below inside it, even for a name
    // that runs over the border.
    int x0 = std::max(0, int(cx - width / 2 - margin)), x1 = std::min(img.w, int(cx + width / 2 + margin));
    int y0 = std::max(0, int(top - margin)), y1 = std::min(img.h, int(top + 10 * unit + margin));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = StrokeDistance(segs, px, py);
            // Measuring from a point shifted up and left makes the shadow fall down and to the
            // right.
            float ds = StrokeDistance(segs, px - unit * 0.35f, py - unit * 0.45f);
            // Shadow, then glow, then the outline and the fill.
            float shadow = Clamp01((r + unit * 0.9f - ds) / (unit * 0.9f)) * 0.45f;
            img.at(x, y) = Mix(img.at(x, y), Hex(0x1A1030), shadow);
            // Added rather than mixed, so it only brightens. Inside a stroke the distance term is
            // 0 and the glow is at its full 0.35, later covered by the fill.
            float glow = std::exp(-std::pow(std::max(0.0f, d - r) / (unit * 1.6f), 2.0f)) * 0.35f;
            img.at(x, y) = img.at(x, y) + Hex(0xFFD9A0) * glow;
            // Distances are in pixels, so the 0.5 gives a one-pixel soft border: coverage is one
            // half exactly on the outline.
            float edge = Clamp01(r + unit * 0.32f - d + 0.5f);
            if (edge > 0) img.Blend(x, y, Hex(0x3A2048), edge);
            float fill = Clamp01(r - d + 0.5f);
            if (fill > 0) {
                // Runs from 0 at the top of the letters to 1 at their foot, for the gradient and
                // for the bright band at a quarter of the height.
                float v = (py - top) / (10 * unit);
                Rgb c = Mix(Hex(0xFFFDF4), Hex(0xF6C978), Smooth(0.2f, 1.0f, v));
                c = Mix(c, Hex(0xFFFFFF), std::exp(-std::pow((v - 0.25f) / 0.1f, 2.0f)) * 0.5f);
                // Rounds the stroke: 1.04 on its centre line, 0.92 at its rim.
                c = c * (1.04f - 0.12f * std::pow(d / r, 2.0f));
                img.Blend(x, y, c, fill);
            }
        }
}

HarbourLook Dawn()
{
    HarbourLook L;
    L.sky = {{0, Hex(0x5D6FA8)}, {150, Hex(0xB9A6C9)}, {260, Hex(0xF4C2B4)}, {340, Hex(0xFFE1B8)}, {352, Hex(0xFFEBC8)}};
    // The disc reaches down to 346 + 15 = 361, nine pixels under the horizon. The sea is painted
    // later and covers that part, so the sun is seen rising.
    L.sunX = 690, L.sunY = 346, L.sunR = 15;
    L.sunCore = Hex(0xFFF6DA), L.sunGlow = Hex(0xFFC890);
    L.cloudCover = 0.35f, L.cloudLit = Hex(0xFFD8C8), L.cloudShade = Hex(0x9C8CB0);
    L.farHill = Hex(0x9A8AAE), L.farHillLow = Hex(0xC8AEBC);
    L.hill = Hex(0x5E5C7E), L.hillLow = Hex(0x3E4064);
    L.cape = Hex(0x585878), L.capeLow = Hex(0x3A3C5E);
    L.water = Hex(0x4A5886);
    L.house = {Hex(0xC9B6C2), Hex(0x8C7C9A), Hex(0x8A5866), Hex(0x5A3E52), Hex(0x4A4868), Hex(0xFFD88A), Hex(0x5C4E6A), 0.12f};
    L.stone = {Hex(0xC8B8C8), Hex(0x7A6E90), Hex(0xE8D8D8)};
    L.roof = Hex(0x6A4A66);
    L.lamps = 0.4f;
    L.haze = Hex(0xF6D2C4), L.hazeStrength = 0.18f, L.mistOnWater = 0.25f;
    return L;
}

HarbourLook Sunset()
{
    HarbourLook L;
    L.sky = {{0, Hex(0x3A3C78)}, {120, Hex(0x8A5C96)}, {230, Hex(0xE98A78)}, {320, Hex(0xFFB868)}, {352, Hex(0xFFD890)}};
    // Here the disc ends at 342, ten pixels clear of the horizon.
    L.sunX = 640, L.sunY = 322, L.sunR = 20;
    L.sunCore = Hex(0xFFF0C0), L.sunGlow = Hex(0xFF9A50);
    L.cloudCover = 0.5f, L.cloudLit = Hex(0xFFB088), L.cloudShade = Hex(0x7A4E7A);
    L.farHill = Hex(0x7A5478), L.farHillLow = Hex(0xB06E78);
    L.hill = Hex(0x4A3658), L.hillLow = Hex(0x2E2444);
    L.cape = Hex(0x46324F), L.capeLow = Hex(0x2C2240);
    L.water = Hex(0x3A2E58);
    L.house = {Hex(0xD89A88), Hex(0x7A5470), Hex(0x8A3E48), Hex(0x4A2638), Hex(0x3E2E4A), Hex(0xFFC870), Hex(0x4E3048), 0.35f};
    L.stone = {Hex(0xE0A088), Hex(0x6A4664), Hex(0xF0C0A0)};
    L.roof = Hex(0x5A2E44);
    L.lamps = 0.8f;
    L.haze = Hex(0xFF9E78), L.hazeStrength = 0.14f;
    return L;
}

// Sun, clouds, haze and mist keep their zero defaults, so PaintHarbour leaves them out, and the
// glitter on the sea with them.
HarbourLook Festival()
{
    HarbourLook L;
    L.sky = {{0, Hex(0x0A0C24)}, {200, Hex(0x1A1A44)}, {320, Hex(0x3A2A5A)}, {352, Hex(0x54365E)}};
    L.starBright = 0.7f;
    L.farHill = Hex(0x1C1A36), L.farHillLow = Hex(0x2A2242);
    L.hill = Hex(0x1E1C34), L.hillLow = Hex(0x141226);
    L.cape = Hex(0x1C1A32), L.capeLow = Hex(0x121024);
    L.water = Hex(0x14142E);
    L.house = {Hex(0x4E4462), Hex(0x2E2842), Hex(0x3A2A44), Hex(0x1E1628), Hex(0x241E30), Hex(0xFFC068), Hex(0x2A2236), 0.7f};
    L.stone = {Hex(0x5E5474), Hex(0x2E2840), Hex(0x7A6E8A)};
    L.roof = Hex(0x2E2038);
    L.lamps = 1;
    L.reflect = 0.8f;
    L.clockHours = 8, L.clockMinutes = 5;   // just after the first bell in ten years
    return L;
}

Image Opening()
{
    Image img(1024, 768);
    PaintHarbour(img, Dawn(), 100);
    Finish(img, 0.3f, 0.15f);
    // Drawn after Finish, so the finishing pass does not touch the letters.
    DrawName(img, "Velmora", 512, 88, 13.5f);
    return img;
}

Image Title()
{
    Image img(1024, 768);
    PaintHarbour(img, Sunset(), 200);
    Finish(img, 0.35f, 0.2f);
    return img;
}

Image Ending()
{
    Image img(1024, 768);
    HarbourLook L = Festival();
    PaintHarbour(img, L, 300);
    // Lanterns rise from the quay over the water; the nearer, the bigger and the brighter.
    Rng rng(301);
    for (int i = 0; i < 70; ++i) {
        float depth = rng.Uni();
        // Squaring keeps most lanterns small: depth 0.5 gives 3 + 0.25 * 13 = 6.25, depth 1 gives
        // 16.
        float size = 3 + depth * depth * 13;
        // The nearer the lantern, the higher it has to be: the lowest y allowed goes from 470 at
        // depth 0 to 350 at depth 1.
        float x = rng.Range(40, 990), y = rng.Range(40, 470 - depth * 120);
        Rgb c = Mix(Hex(0xFF9A40), Hex(0xFFD070), rng.Uni());
        SkyLantern(img, x, y, size, c, 0.6f + 0.4f * depth);
        // Only low lanterns light the water. The streak starts at the height mirrored in the quay
        // line plus 40: y = 440 gives 940 - 440 + 40 = 540.
        if (y > 330) LightOnWater(img, 400 + i, x, 2 * kShore - y + 40, size, 30 + size * 4, c, 0.25f);
    }
    // The town lines the quay to watch them go.
    Crowd(img, 302, 20, 330, kShore - 1, 17, 22, true, Hex(0x7A6A80));
    Crowd(img, 303, 420, 640, kShore - 1, 17, 14, true, Hex(0x7A6A80));
    Crowd(img, 304, 760, 1000, kShore - 1, 17, 12, true, Hex(0x7A6A80));
    // Nearer, on the end of a jetty, the eight friends side by side, seen from behind.
    FillShaded(img, Rect(-4, 552, 1028, 772), Hex(0x2A2234), Hex(0x0E0A14));
    FillRect(img, -4, 550, 1028, 554, Hex(0x6A5060));
    for (int i = 0; i < 8; ++i) {
        // Feet at x = 232 to 792 centre the row on 512. Figures 1, 4 and 7 look up, so the row is
        // not uniform.
        Figure f = StandingAt({232 + i * 80.0f, 566}, 76, i % 3 == 1 ? Pose::LookUp : Pose::Stand, false, Hex(0x7E7288));
        f.fromBehind = true;
        f.withProp = false;
        DrawHeroine(img, i, f);
    }
    Finish(img, 0.35f, 0.2f);
    return img;
}

// The gallery: the town at night from the hill behind it. The upper left (the list) is calm
// sky, the lower right (the options) the dark slope of the hill.
Image Gallery()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x070A1E)}, {260, Hex(0x142044)}, {380, Hex(0x27305A)}, {400, Hex(0x2E3660)}});
    Stars(img, 401, 500, 0, 390, 0.75f);
    Moon(img, 840, 120, 26, Hex(0xF4EED8), Hex(0x101838), 0.0f, 0.5f);
    const float hz = 400;
    std::vector<Pt> far{{0, hz + 2}};
    // The ridge rises only toward the left edge; from x = 300 on it is an even strip 10 pixels
    // high.
    for (float x = 0; x <= 1024; x += 4) far.push_back({x, hz - 10 - 40 * Fbm(x / 200, 0.3f, 402, 4) * Smooth(300, 0, x)});
    far.push_back({1024, hz + 2});
    FillShaded(img, far, Hex(0x1A2040), Hex(0x222850));
    FillVertical(img, {{hz, Hex(0x222A52)}, {768, Hex(0x0E1230)}}, int(hz), 768);
    // Runs before the town is drawn, so the town is not mirrored; its light reaches the water
    // through the streaks further down.
    Reflect(img, hz, 560, Hex(0x141A3A), 0.75f, 403, 2);
    Glitter(img, 404, 840, hz, 520, 40, Hex(0xE8E4D0), 0.35f);
    // The bay curves from the left into the town on the right.
    TownSilhouette(img, 405, 420, 1030, 470, 14, 40, Hex(0x1A1830), Hex(0xFFC870), 0.28f, 1.0f);
    TownSilhouette(img, 406, 470, 1030, 500, 18, 46, Hex(0x141226), Hex(0xFFB860), 0.3f, 1.2f);
    // The time is written out here, so a change to the clock defaults in HarbourLook does not
    // reach this picture.
    ClockTower(img, 720, 480, 18, 130, {Hex(0x3A3450), Hex(0x24203A), Hex(0x4A4460)}, Hex(0x201A30), Hex(0xF4E0B0), 1, 3, 15);
    Lighthouse(img, 150, 402, 9, 50, Hex(0x8A8AA8), Hex(0x3A3A58), Hex(0x6A3A4A), Hex(0xFFE8B0), 1);
    Beam(img, {150, 374}, 3.3f, 260, 0.05f, Hex(0xFFF0C0), 0.18f);
    for (int i = 0; i < 14; ++i) {
        float x = 440 + i * 42.0f;
        LightOnWater(img, 410 + i, x, 500, 4, 60, Hex(0xFFC870), 0.35f);
    }
    // The hill in the foreground: dark, soft, with a few trees against the lights.
    std::vector<Pt> slope{{-4, 772}};
    // The last term tilts the slope, about 61 pixels lower at the right edge than at the left.
    for (float x = -4; x <= 1028; x += 4) slope.push_back({x, 540 + 60 * Fbm(x / 240, 1.3f, 420, 4) + x * 0.06f});
    slope.push_back({1028, 772});
    FillShaded(img, slope, Hex(0x141828), Hex(0x07080F));
    for (int i = 0; i < 5; ++i) {
        // Three trees stand at x = 20, 90 and 160 and two at 930 and 1000, which leaves the view
        // of the town open between them.
        float x = i < 3 ? 20 + i * 70.0f : 930 + (i - 3) * 70.0f;
        Tree(img, 430 + i, x, 560 + i * 3.0f, 150 - i * 10.0f, Hex(0x0C0C16), Hex(0x0C1018), Hex(0x1C2436));
    }
    Grass(img, 440, 300, 900, 575, 14, Hex(0x0A0C16), Hex(0x182030), 120);
    Finish(img, 0.3f, 0.1f);
    return img;
}

}  // namespace

// Any number other than 0, 1 or 2, negative ones included, gives the ending.
Image DrawTownPicture(int n)
{
    switch (n) {
    case 0: return Opening();
    case 1: return Title();
    case 2: return Gallery();
    default: return Ending();
    }
}
