// Stage 4: the street-music plaza on autumn nights. Dusk at the fountain, the lamps at blue
// hour, the fountain at night, the cafe terraces, the little stage corner, the lane under
// string lights, the moon over the roofs, the empty plaza late, and midnight under the stars.
#include "figures.h"
#include "landmarks.h"
#include "pictures.h"
#include "scenery.h"
#include "street.h"

#include <cmath>

namespace {

// A tiered fountain: a wide basin, a column, a small bowl, and arcs of water.
void Fountain(Image& img, float cx, float baseY, float s, Rgb stone, Rgb water, float glow)
{
    // All sizes are fractions of s, half the basin's width, and heights count up from baseY: the
    // water lies at 0.22 s, the bowl at 0.78 s and the jet ends at 1.3 s. With s 260 and baseY 600
    // the jet's tip is at y 262; s 420 on baseY 560 puts it at y 14, close to the picture's top
    // edge.
    Rgb dark = stone * 0.6f;
    if (glow > 0) AddGlow(img, cx, baseY - s * 0.6f, s * 1.2f, water, 0.35f * glow);
    FillShaded(img, Rect(cx - s, baseY - s * 0.22f, cx + s, baseY), stone, dark);
    FillPolygon(img, Ellipse(cx, baseY - s * 0.22f, s, s * 0.12f, 64), stone * 1.1f);
    // This ellipse is slightly smaller than the rim below it, so a ring of stone stays visible.
    // Its colour runs from 0.6 of water at glow 0 to the full colour at glow 1.
    FillPolygon(img, Ellipse(cx, baseY - s * 0.22f, s * 0.93f, s * 0.09f, 64), Mix(water * 0.6f, water, glow));
    FillShaded(img, Rect(cx - s * 0.08f, baseY - s * 0.75f, cx + s * 0.08f, baseY - s * 0.22f), stone, dark);
    FillPolygon(img, {{cx - s * 0.4f, baseY - s * 0.78f}, {cx + s * 0.4f, baseY - s * 0.78f}, {cx + s * 0.15f, baseY - s * 0.68f},
                      {cx - s * 0.15f, baseY - s * 0.68f}}, stone);
    FillPolygon(img, Ellipse(cx, baseY - s * 0.78f, s * 0.4f, s * 0.05f, 40), stone * 1.15f);
    FillShaded(img, Rect(cx - s * 0.03f, baseY - s * 1.05f, cx + s * 0.03f, baseY - s * 0.78f), stone, dark);
    // Water: a jet up from the top and arcs falling from the bowl into the basin.
    Rgb spray = Mix(water, Hex(0xFFFFFF), 0.5f);
    DrawLine(img, {cx, baseY - s * 1.05f}, {cx, baseY - s * 1.3f}, s * 0.03f, spray, 0.7f);
    // Six arcs leave the jet near its top, three to a side. The height term first lifts an arc a
    // touch, then drops it; at t = 1 it is 0.88 s above baseY and k * 0.12 s sideways. For k = 3
    // that is 0.36 s, still over the bowl, whose radius is 0.4 s.
    for (int k = -3; k <= 3; ++k) {
        if (k == 0) continue;
        Pt p{cx, baseY - s * 1.28f};
        for (int i = 1; i <= 12; ++i) {
            float t = i / 12.0f;
            Pt q{cx + k * s * 0.06f * t * 2, baseY - s * 1.28f + s * 0.5f * t * t - s * 0.1f * t};
            DrawLine(img, p, q, s * 0.012f, spray, 0.5f);
            p = q;
        }
        // The second arc for this k pours off the bowl. For k = 3 it starts at 0.39 s, just inside
        // the bowl's edge, and ends at 0.75 s, inside the water's 0.93 s, so a change to either
        // radius has to be matched here.
        Pt a{cx + k * s * 0.13f, baseY - s * 0.78f};
        for (int i = 1; i <= 12; ++i) {
            float t = i / 12.0f;
            Pt q{cx + k * s * (0.13f + 0.12f * t), baseY - s * 0.78f - s * 0.05f * t + s * 0.52f * t * t};
            DrawLine(img, a, q, s * 0.015f, spray, 0.55f);
            a = q;
        }
    }
}

// The far side of the plaza: a row of tall facades seen straight on.
void PlazaFacades(Image& img, int seed, float baseY, float light, float lit, Rgb tint)
{
    // light dims every colour here but the lit window's 0xFFC878. That is why windows still shine
    // in Midnight, where light is 0.18 and the walls are nearly black.
    HouseStyle h{Hex(0xC8A888) * tint * light, Hex(0x8A6A5A) * tint * light, Hex(0x7A4A3A) * tint * light,
                 Hex(0x4A2A22) * tint * light, Hex(0x3A3A4A) * light, Hex(0xFFC878), Hex(0xE8D8C0) * tint * light, lit};
    // The row starts at -30 and runs past 1024 so that no gap shows at the picture's sides. The
    // scale of 2.2 applies to widths and gaps, giving houses of about 101 to 202 pixels; the
    // heights of 150 to 250 are plain pixels.
    Town(img, seed, -30, 1060, baseY, 150, 250, h, 2.2f);
}

// Paints every pixel from y0 down, so whatever stands on the floor must be drawn afterwards, and
// whatever the floor should mirror must be drawn before.
void PlazaFloor(Image& img, float y0, Rgb a, Rgb b, float reflect)
{
    for (int y = int(y0); y < img.h; ++y) {
        // Depth shrinks as y goes down the picture. With y0 470 it is 400 / 21, about 19, at the
        // top row and 400 / 318, about 1.3, at the bottom one. The added 20 keeps the far edge at
        // a finite depth.
        float Z = 400.0f / (y + 1 - y0 + 20);
        for (int x = 0; x < img.w; ++x) {
            float X = (x - 512) * Z / 400;
            // Paving rings are centred on the middle column at depth 3. Doubling the depth
            // difference squeezes them along the view, and the first 0.06 of each unit of distance
            // is darkened to form the joint.
            float ring = std::sqrt(X * X + (Z - 3) * (Z - 3) * 4);
            float band = std::fmod(ring, 1.0f) < 0.06f ? 0.85f : 1.0f;
            Rgb c = Mix(a, b, Clamp01((y - y0) / 300)) * band;
            if (reflect > 0) {
                // The mirrored row lies as far above y0 as y lies below it: with y0 470, row 570
                // reads row 370. Those rows are not written by this loop, so the copy stays
                // unspoilt. The factor 0.4 keeps the mirror weak; a reflect of 0.35 mixes in 14
                // percent.
                int my = std::clamp(int(2 * y0 - y), 0, img.h - 1);
                c = Mix(c, img.get(x, my), reflect * 0.4f);
            }
            img.at(x, y) = c;
        }
    }
}

Image DuskFountain()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x2E3A6E)}, {200, Hex(0x8A6A98)}, {330, Hex(0xF0A078)}});
    Clouds(img, 411, 40, 250, 0.35f, 220, Hex(0xFFB088), Hex(0x6A5078), 0.85f, {0, 1});
    PlazaFacades(img, 412, 470, 0.85f, 0.25f, Hex(0xFFE0D0));
    // A reflect of 0 gives dry paving. The fountain must follow this call, because its foot at y
    // 600 lies in the area that the floor overwrites.
    PlazaFloor(img, 470, Hex(0x8A7A78), Hex(0x4A3E44), 0);
    Fountain(img, 512, 600, 260, Hex(0xC8B8B0), Hex(0x9AC0D8), 0);
    // Kanade plays by the fountain, stopping and starting again.
    DrawHeroine(img, 4, StandingAt({852, 560}, 92, Pose::Stand, true, Hex(0xE8CCC8)));
    Finish(img, 0.35f, 0.3f);
    return img;
}

Image BlueHour()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x0E1E4E)}, {350, Hex(0x2E4A8A)}, {420, Hex(0x4A6AA0)}});
    PlazaFacades(img, 421, 500, 0.45f, 0.5f, Hex(0xB8C8FF));
    PlazaFloor(img, 500, Hex(0x3A4260), Hex(0x1A1E30), 0.2f);
    // Five posts stand at x 80, 296, 512, 728 and 944, with feet alternating between y 560 and
    // 570. They come after the floor, so its mirror holds the facades but not the lamps;
    // LightOnWater adds their light below, with a seed of its own for each post.
    for (int i = 0; i < 5; ++i) {
        float x = 80 + i * 216.0f, base = 560 + (i % 2) * 10.0f, h = 200;
        DrawLine(img, {x, base}, {x, base - h}, 6, Hex(0x14141E));
        for (int k = -1; k <= 1; k += 2) {
            DrawLine(img, {x, base - h + 20}, {x + k * 26, base - h + 10}, 3, Hex(0x14141E));
            Lamp(img, x + k * 26, base - h + 20, 7, Hex(0xFFD08A), 1);
        }
        LightOnWater(img, 422 + i, x, base + 6, 20, 120, Hex(0xFFD08A), 0.3f);
    }
    Finish(img, 0.4f, 0.3f);
    return img;
}

Image NightFountain()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x080C22)}, {400, Hex(0x1A2248)}});
    Stars(img, 431, 160, 0, 300, 0.5f);
    PlazaFacades(img, 432, 360, 0.3f, 0.45f, Hex(0xA8B0E0));
    // Covers everything below the facades' foot at y 360, and serves as the ground around the
    // pool.
    FillShaded(img, Rect(0, 360, 1024, 768), Hex(0x1E2236), Hex(0x0E1020));
    // Close to the basin: the pool fills the lower half and mirrors the lit fountain.
    FillPolygon(img, Ellipse(512, 640, 640, 170, 96), Hex(0x8A8AA0) * 0.5f);
    FillPolygon(img, Ellipse(512, 650, 600, 150, 96), Hex(0x18305A));
    // Taken after the pool and before the fountain, so that the two images differ just where the
    // fountain was painted. ReflectNew uses that difference to mirror the fountain without the
    // facades. Its axis of 560 has to equal the fountain's baseY, or the mirror image would come
    // apart from the basin.
    const Image before = img;
    Fountain(img, 512, 560, 420, Hex(0x7A7890), Hex(0x6AC8F0), 1);
    ReflectNew(img, before, 560, 768, 0.6f, 433, 6);
    Rng rng(434);
    for (int i = 0; i < 60; ++i) AddGlow(img, rng.Range(200, 824), rng.Range(570, 700), rng.Range(2, 6), Hex(0x8AD8FF), 0.2f);
    Finish(img, 0.4f, 0.25f);
    return img;
}

// s is the table's height and the other sizes follow from it. The two chairs are mirror images
// through k, and the whole set reaches 1.05 s to each side. At s 110 that is about 231 pixels,
// which fits the 260 between tables on the terrace.
void CafeTable(Image& img, float x, float baseY, float s, Rgb colour)
{
    FillPolygon(img, Ellipse(x, baseY - s, s * 0.55f, s * 0.12f, 32), colour * 1.3f);
    FillRect(img, x - s * 0.04f, baseY - s, x + s * 0.04f, baseY, colour);
    FillPolygon(img, Ellipse(x, baseY, s * 0.25f, s * 0.05f, 24), colour);
    for (int k = -1; k <= 1; k += 2) {
        float cx = x + k * s * 0.8f;
        FillRect(img, cx - s * 0.25f, baseY - s * 0.6f, cx + s * 0.25f, baseY - s * 0.54f, colour);
        // The outer leg runs on up to 1.2 s and so doubles as the chair's back; the inner one
        // stops at the seat.
        FillRect(img, cx + k * s * 0.2f - s * 0.03f, baseY - s * 1.2f, cx + k * s * 0.2f + s * 0.03f, baseY, colour);
        FillRect(img, cx - k * s * 0.2f - s * 0.03f, baseY - s * 0.6f, cx - k * s * 0.2f + s * 0.03f, baseY, colour);
    }
    Lamp(img, x, baseY - s * 1.12f, s * 0.06f, Hex(0xFFC070), 0.7f);
}

Image CafeTerraces()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x141838)}, {300, Hex(0x2A2A50)}});
    // A cafe front: warm windows, an awning, string lights, tables outside.
    FillShaded(img, Rect(0, 60, 1024, 500), Hex(0x5A3E3A), Hex(0x3A2628));
    for (int i = 0; i < 4; ++i) {
        float x = 40 + i * 250.0f;
        FillShaded(img, Rect(x, 230, x + 190, 480), Hex(0xFFC878), Hex(0xE08A40));
        AddGlow(img, x + 95, 360, 140, Hex(0xFFB060), 0.3f);
        FillRect(img, x + 92, 230, x + 98, 480, Hex(0x3A2620));
        FillRect(img, x, 330, x + 190, 336, Hex(0x3A2620));
        FillShaded(img, Rect(x, 90, x + 190, 180), Hex(0x3A4A6A), Hex(0x2A3450));
    }
    // Stripes of 52 pixels make 1040 in all, enough to cover the width. The lower edge is shifted
    // by 6 so that the awning slants, and it hangs over the top 10 pixels of the windows.
    for (int i = 0; i < 20; ++i) {
        float x = i * 52.0f;
        FillPolygon(img, {{x, 190}, {x + 52, 190}, {x + 58, 240}, {x + 6, 240}}, i % 2 ? Hex(0xE8DCC8) : Hex(0x2E5A4A));
    }
    // The two strings share the point 520, 240 and begin and end outside the picture, so they read
    // as one line.
    StringLights(img, {-10, 250}, {520, 240}, 50, 14, Hex(0x1A1414), Hex(0xFFD890), 1);
    StringLights(img, {520, 240}, {1034, 255}, 50, 14, Hex(0x1A1414), Hex(0xFFD890), 1);
    FillShaded(img, Rect(0, 500, 1024, 768), Hex(0x4A3A3A), Hex(0x1E1818));
    // Kanade plays for the terrace; people stand up to listen and clap along.
    Crowd(img, 441, 420, 700, 528, 128, 5, false, Hex(0x8A7470), 1);
    // DrawPicture aborts if a figure box reaches y 575 or enters the counters' area left of x 392
    // from y 448 down, so check kTextPanels and kTypingCounters before moving her.
    DrawHeroine(img, 4, StandingAt({790, 540}, 110, Pose::Stand, true, Hex(0xB89A90)));
    // Tables come last because they stand nearer than the people. The third ends at about x 765
    // and the fourth begins at about 795, which leaves the gap in which Kanade is seen.
    for (int i = 0; i < 4; ++i) CafeTable(img, 130 + i * 260.0f, 600 + (i % 2) * 40.0f, 110, Hex(0x241A1A));
    Finish(img, 0.4f, 0.3f);
    return img;
}

Image StageCorner()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x0C1028)}, {768, Hex(0x1A1830)}});
    // Brick walls meeting in a corner; one lamp post lights a small round platform.
    Bricks(img, 0, 0, 512, 560, 44, 18, Hex(0x5A3A34), Hex(0x4A2E2A), Hex(0x2A1E1E), 441);
    Bricks(img, 512, 0, 1024, 560, 44, 18, Hex(0x4A3030), Hex(0x3A2626), Hex(0x221818), 442);
    FillRect(img, 508, 0, 516, 560, Hex(0x1A1414));
    // Dims the walls alone. It must stay ahead of the floor, the platform and the lamp, which
    // would otherwise lose 45 percent of their brightness too.
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) img.at(x, y) = img.at(x, y) * 0.55f;
    FillShaded(img, Rect(0, 560, 1024, 768), Hex(0x2A2630), Hex(0x121018));
    AddGlow(img, 420, 560, 240, Hex(0xFFC878), 0.35f);
    // The darker ellipse, 10 pixels lower, shows as the platform's front edge.
    FillPolygon(img, Ellipse(420, 600, 220, 46, 64), Hex(0x6A4A3A));
    FillPolygon(img, Ellipse(420, 590, 220, 46, 64), Hex(0xA87A54));
    // Lamp post with its cone of light.
    DrawLine(img, {720, 640}, {720, 130}, 10, Hex(0x16141C));
    DrawLine(img, {720, 140}, {640, 140}, 5, Hex(0x16141C));
    LightShaft(img, {620, 150}, {660, 150}, {200, 610}, {640, 620}, Hex(0xFFE0A8), 0.3f);
    Lamp(img, 640, 150, 10, Hex(0xFFD08A), 1);
    // A music stand on the platform.
    DrawLine(img, {420, 590}, {420, 460}, 3, Hex(0x1A1A1E));
    FillPolygon(img, {{380, 430}, {460, 430}, {470, 470}, {370, 470}}, Hex(0x1A1A1E));
    FillRect(img, 388, 434, 452, 462, Hex(0xF4ECD8), 0.9f);
    for (int i = 0; i < 4; ++i) DrawLine(img, {392, 440 + i * 6.0f}, {448, 440 + i * 6.0f}, 0.8f, Hex(0x3A3A40), 0.8f);
    // Kanade in her usual place, in the lamp's light.
    DrawHeroine(img, 4, StandingAt({524, 566}, 142, Pose::Stand, true, Hex(0xE0C4A8)));
    Finish(img, 0.35f, 0.2f);
    return img;
}

Image StringLane()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x0A0E26)}, {360, Hex(0x1E2448)}});
    Stars(img, 451, 60, 0, 200, 0.5f);
    View v;
    v.vy = 380, v.f = 560;
    StreetLook s;
    s.seed = 452;
    s.halfWidth = 3.2f, s.road = 2.4f;
    s.walls = {0x8A6A5A, 0x7A6A7A, 0x9A7A5A, 0x6A5A6A};
    s.trim = Hex(0xB8A898), s.roof = Hex(0x2A2228), s.window = Hex(0x2A2A3A), s.windowLit = Hex(0xFFC878);
    s.litChance = 0.45f;
    s.cobble = Hex(0x5A5058), s.cobbleDark = Hex(0x2E2830), s.pavement = Hex(0x4A4450);
    s.light = Hex(0x8A7A9A);
    s.stringLights = true;
    s.wet = 0.3f;
    s.lamps = 0.7f;
    s.hMin = 9, s.hMax = 14;
    PaintStreet(img, v, s);
    Finish(img, 0.4f, 0.3f);
    return img;
}

Image MoonRoofs()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x0A1030)}, {500, Hex(0x243A70)}});
    Stars(img, 461, 200, 0, 460, 0.6f);
    Moon(img, 600, 250, 110, Hex(0xFFF6DC), Hex(0x1A2A5A), 0, 0.6f);
    Clouds(img, 462, 200, 360, 0.25f, 200, Hex(0x8A9ACC), Hex(0x2A3A6A), 0.6f, {0, -1});
    // Roof silhouettes with chimneys, aerials and a cat-free ridge.
    Rng rng(463);
    // One polygon holds the whole skyline. It begins and ends at y 772, below the last row, so its
    // closing edge stays out of sight.
    std::vector<Pt> roofs{{-4, 772}};
    float x = -4;
    while (x < 1030) {
        // The eave is below the ridge, since y grows downwards. A roof 100 wide rises over its
        // first 30 pixels, stays flat to 70 and falls to the eave at 100; a chimney, if drawn,
        // stands from 50 to 68. The last roof may pass x 1030, which is outside the picture.
        float w = rng.Range(80, 200), ridge = rng.Range(430, 520), eave = ridge + rng.Range(30, 60);
        roofs.push_back({x, eave});
        roofs.push_back({x + w * 0.3f, ridge});
        if (rng.Uni() < 0.6f) {
            float cx = x + w * 0.5f;
            roofs.push_back({cx, ridge});
            roofs.push_back({cx, ridge - 40});
            roofs.push_back({cx + 18, ridge - 40});
            roofs.push_back({cx + 18, ridge});
        }
        roofs.push_back({x + w * 0.7f, ridge});
        roofs.push_back({x + w, eave});
        x += w;
    }
    roofs.push_back({1030, 772});
    FillShaded(img, roofs, Hex(0x141A30), Hex(0x080A14));
    // These draws continue the roofs' random sequence, so a change to the roofs moves the windows
    // as well.
    for (int i = 0; i < 14; ++i) {
        float wx = rng.Range(20, 1000), wy = rng.Range(560, 640);
        FillRect(img, wx, wy, wx + 14, wy + 20, Hex(0xFFC070), 0.8f);
        AddGlow(img, wx + 7, wy + 10, 14, Hex(0xFFB060), 0.15f);
    }
    Finish(img, 0.35f, 0.2f);
    return img;
}

Image EmptyLate()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x060818)}, {420, Hex(0x141A34)}});
    Stars(img, 471, 200, 0, 360, 0.6f);
    PlazaFacades(img, 472, 470, 0.25f, 0.12f, Hex(0xA0A8D0));
    PlazaFloor(img, 470, Hex(0x2A2C3C), Hex(0x0E0E18), 0.35f);
    Fountain(img, 380, 560, 150, Hex(0x4A4A5E), Hex(0x3A5A7A), 0.2f);
    DrawLine(img, {800, 620}, {800, 360}, 6, Hex(0x0E0E14));
    Lamp(img, 800, 352, 8, Hex(0xFFD08A), 1);
    AddGlow(img, 800, 600, 120, Hex(0xFFC070), 0.15f);
    LightOnWater(img, 473, 800, 625, 16, 100, Hex(0xFFD08A), 0.3f);
    // A bench under the lamp, and leaves blown across the stones.
    FillRect(img, 700, 590, 900, 600, Hex(0x1A1416));
    FillRect(img, 700, 560, 900, 570, Hex(0x1A1416));
    FillRect(img, 710, 600, 716, 630, Hex(0x1A1416));
    FillRect(img, 884, 600, 890, 630, Hex(0x1A1416));
    // The plaza is empty but for Kanade, playing the finished song at the fountain.
    DrawHeroine(img, 4, StandingAt({586, 566}, 60, Pose::Stand, true, Hex(0x7A7A98)));
    Finish(img, 0.4f, 0.2f);
    return img;
}

Image Midnight()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x02040E)}, {500, Hex(0x0E1634)}});
    // Light is added to the sky here, so the gradient has to be in place first; the facades then
    // hide the band where they rise in front of it.
    MilkyWay(img, 481, {0, 420}, {1024, 40}, 80, Hex(0xB0B8E0), 0.22f);
    Stars(img, 482, 800, 0, 500, 0.85f);
    PlazaFacades(img, 483, 560, 0.18f, 0.05f, Hex(0x9098C8));
    PlazaFloor(img, 560, Hex(0x141624), Hex(0x06060C), 0.15f);
    Fountain(img, 512, 650, 120, Hex(0x2A2A3A), Hex(0x2A3A5A), 0.1f);
    Finish(img, 0.3f, 0.15f);
    return img;
}

}  // namespace

// Plaza pictures are numbers 38 to 46, and Paint passes the number less 38, so k runs from 0 to 8
// and the default stands for 8. A new picture here also needs the later entries of kBlockStart
// moved.
Image DrawPlaza(int k)
{
    switch (k) {
    case 0: return DuskFountain();
    case 1: return BlueHour();
    case 2: return NightFountain();
    case 3: return CafeTerraces();
    case 4: return StageCorner();
    case 5: return StringLane();
    case 6: return MoonRoofs();
    case 7: return EmptyLate();
    default: return Midnight();
    }
}
