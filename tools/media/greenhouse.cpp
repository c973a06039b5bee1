// Stage 5: the greenhouse garden in late autumn. The glass house on a frosty morning, under
// the glass roof, rows of pots, the tropical corner, the lily pond, the seedling bench, rain on
// the roof, afternoon sun, the greenhouse at night, and the rare flower in bud and in bloom.
#include "figures.h"
#include "landmarks.h"
#include "pictures.h"
#include "scenery.h"
#include "street.h"

#include <cmath>

namespace {

const Rgb kFrame = Hex(0xE8ECE8), kIron = Hex(0x3A4A44);

// The glass house from outside: a domed centre and two wings of panes.
void GlassHouse(Image& img, float cx, float baseY, float w, float h, Rgb glass, Rgb frame, float lit)
{
    // At lit 1 the panes turn 70% towards lamp yellow; the 0.2 of the frosty morning gives 14%.
    Rgb inner = Mix(glass, Hex(0xFFD890), lit * 0.7f);
    // A wing is a gabled front: the eaves stand at 60% of wh and the ridge at the full wh. The
    // bars and rails below repeat these fractions, so they must change together.
    auto wing = [&](float x0, float x1, float wh) {
        FillShaded(img, {{x0, baseY}, {x0, baseY - wh * 0.6f}, {(x0 + x1) / 2, baseY - wh}, {x1, baseY - wh * 0.6f}, {x1, baseY}},
                   inner * 1.1f, inner * 0.8f);
        for (int i = 0; i <= 8; ++i) {
            float x = x0 + (x1 - x0) * i / 8;
            // The bar ends on the roof line. At either end of the wing the bracket is 0 and the
            // bar stops at the eaves; in the middle it is 1 and the bar reaches the ridge.
            float top = baseY - wh * 0.6f - (wh * 0.4f) * (1 - std::fabs(x - (x0 + x1) / 2) / ((x1 - x0) / 2));
            DrawLine(img, {x, baseY}, {x, top}, 2, frame);
        }
        DrawLine(img, {x0, baseY - wh * 0.6f}, {x1, baseY - wh * 0.6f}, 2.5f, frame);
        DrawLine(img, {x0, baseY - wh * 0.6f}, {(x0 + x1) / 2, baseY - wh}, 2.5f, frame);
        DrawLine(img, {(x0 + x1) / 2, baseY - wh}, {x1, baseY - wh * 0.6f}, 2.5f, frame);
        DrawLine(img, {x0, baseY - wh * 0.3f}, {x1, baseY - wh * 0.3f}, 1.5f, frame);
    };
    // The wings stop 0.15 w from the centre, while the domed part reaches 0.17 w and is painted
    // later, so it covers their inner ends. At w 640 that is 96 against about 109 pixels.
    wing(cx - w / 2, cx - w * 0.15f, h * 0.6f);
    wing(cx + w * 0.15f, cx + w / 2, h * 0.6f);
    // The dome.
    float r = w * 0.17f;
    // The straight part is 0.55 h tall and the dome adds 0.4 h. The finial ends at 1.05 h, so the
    // house rises slightly above the height asked for.
    FillShaded(img, Rect(cx - r, baseY - h * 0.55f, cx + r, baseY), inner * 1.1f, inner * 0.8f);
    std::vector<Pt> dome;
    for (int i = 0; i <= 24; ++i) {
        float a = 3.14159265f * i / 24;
        dome.push_back({cx + std::cos(a) * r, baseY - h * 0.55f - std::sin(a) * h * 0.4f});
    }
    FillShaded(img, dome, inner * 1.2f, inner);
    for (int i = 0; i <= 6; ++i) {
        float a = 3.14159265f * i / 6;
        // The ribs start a tenth of the radius from the centre, so they do not run together into
        // one blot at the crown.
        DrawLine(img, {cx + std::cos(a) * r * 0.1f, baseY - h * 0.95f}, {cx + std::cos(a) * r, baseY - h * 0.55f}, 2, frame);
        DrawLine(img, {cx + std::cos(a) * r, baseY - h * 0.55f}, {cx + std::cos(a) * r, baseY}, 2, frame);
    }
    for (size_t i = 0; i + 1 < dome.size(); ++i) DrawLine(img, dome[i], dome[i + 1], 2.5f, frame);
    DrawLine(img, {cx, baseY - h * 0.95f}, {cx, baseY - h * 1.05f}, 2, frame);
    FillDisc(img, cx, baseY - h * 1.05f, 4, frame);
    if (lit > 0) AddGlow(img, cx, baseY - h * 0.4f, w * 0.3f, Hex(0xFFD890), 0.25f * lit);
    // The plinth comes last to cover the feet of the bars and the glow that spills to the ground.
    FillShaded(img, Rect(cx - w / 2 - 6, baseY - 10, cx + w / 2 + 6, baseY + 4), Hex(0x9A8A7A), Hex(0x6A5A4A));
}

// A potted plant: a terracotta pot with leaves or a bush.
void PottedPlant(Image& img, int seed, float x, float baseY, float s, Rgb leaf, Rgb leafLight, float light = 1)
{
    // All sizes are fractions of s, with baseY at the foot of the pot. The pot is painted before
    // the plant, so stems and leaves overlap its rim. `light` scales all the colours, which lets
    // one plant serve day and night scenes.
    FillShaded(img, {{x - s * 0.35f, baseY - s * 0.6f}, {x + s * 0.35f, baseY - s * 0.6f}, {x + s * 0.26f, baseY}, {x - s * 0.26f, baseY}},
               Hex(0xC87A4A) * light, Hex(0x8A4A2A) * light);
    FillRect(img, x - s * 0.38f, baseY - s * 0.66f, x + s * 0.38f, baseY - s * 0.56f, Hex(0xD88A5A) * light);
    Rng rng(seed);
    // Kind 0 is a round bush, kind 1 has broad leaves and the rest have narrow ones. Blossoms
    // appear on the leafy kinds alone.
    int kind = rng.Int(3);
    if (kind == 0) {
        Foliage(img, seed, x, baseY - s * 1.05f, s * 0.5f, s * 0.45f, leaf * light, leafLight * light, 1, {-0.6f, -0.8f}, 0.8f);
    } else {
        int n = 5 + rng.Int(4);
        for (int i = 0; i < n; ++i) {
            // Minus a quarter turn points straight up, since y grows downwards. The leaves fan out
            // up to 1.1 radians, about 63 degrees, to either side.
            float a = -3.14159265f / 2 + rng.Range(-1.1f, 1.1f);
            float len = s * rng.Range(0.7f, 1.2f);
            Leaf(img, {x, baseY - s * 0.62f}, {x + std::cos(a) * len, baseY - s * 0.62f + std::sin(a) * len}, s * (kind == 1 ? 0.16f : 0.09f),
                 Mix(leaf, leafLight, rng.Uni()) * light, leafLight * light);
        }
        if (rng.Uni() < 0.5f)
            for (int i = 0; i < 3; ++i)
                FillDisc(img, x + rng.Range(-s * 0.4f, s * 0.4f), baseY - s * rng.Range(1.0f, 1.4f), s * 0.07f,
                         (i % 2 ? Hex(0xF4C0D8) : Hex(0xFFFFFF)) * light);
    }
}

// Iron arches of the glass roof overhead, seen down the aisle.
void RoofArches(Image& img, const View& v, float halfW, float wallH, float zMax, Rgb frame, float width)
{
    // An arch is one unbroken line: up the left post, over the curve in 20 pieces and down the
    // right post. Its width follows the scale at its depth, so farther iron looks thinner.
    for (float z = 2; z < zMax; z += 2.5f) {
        Pt prev = v.P(-halfW, 0, z);
        Pt top = v.P(-halfW, wallH, z);
        DrawLine(img, prev, top, v.Scale(z) * width, frame);
        prev = top;
        for (int i = 1; i <= 20; ++i) {
            // The angle runs from half a turn down to 0, left to right. The loop starts at 1
            // because prev already holds the left springing point. The curve rises 0.8 of halfW:
            // walls of 3.2 and a halfW of 3.6 put the crown at 6.08.
            float a = 3.14159265f * (1 - i / 20.0f);
            Pt q = v.P(std::cos(a) * halfW, wallH + std::sin(a) * halfW * 0.8f, z);
            DrawLine(img, prev, q, v.Scale(z) * width, frame);
            prev = q;
        }
        DrawLine(img, prev, v.P(halfW, 0, z), v.Scale(z) * width, frame);
    }
    // Nine bars run lengthways along the same curve, the first and last on the wall tops. They
    // must use the same formula as the arches or they would float off them.
    for (int i = 0; i <= 8; ++i) {
        float a = 3.14159265f * i / 8;
        float X = std::cos(a) * halfW, Y = wallH + std::sin(a) * halfW * 0.8f;
        DrawLine(img, v.P(X, Y, 2), v.P(X, Y, zMax), 1.5f, frame, 0.8f);
    }
}

// This paints the sky, floor and benches but no iron. The scenes call RoofArches later with the
// same view, so that anything they put in the sky, such as clouds or stars, lies behind the frame.
void GlassRoofInterior(Image& img, const View& v, Rgb skyTop, Rgb skyLow, Rgb floorA, Rgb floorB, float light, int seed)
{
    FillVertical(img, {{0, skyTop}, {v.vy, skyLow}});
    // The floor starts at the horizon row and is written straight into the pixels, so v.vy must
    // not be negative. t grows from about 0 there to nearly 1 at the bottom edge.
    for (int y = int(v.vy); y < img.h; ++y) {
        float t = (y - v.vy) / (img.h - v.vy);
        for (int x = 0; x < img.w; ++x) img.at(x, y) = Mix(floorA, floorB, t);
    }
    // Benches of plants along both sides of the aisle.
    for (int side = -1; side <= 1; side += 2)
        for (float z = 24; z >= 2.5f; z -= 1.1f) {
            Pt p = v.P(side * 2.2f, 0.9f, z);
            float sc = v.Scale(z);
            FillPolygon(img, {v.P(side * 1.4f, 0.9f, z), v.P(side * 3.2f, 0.9f, z), v.P(side * 3.2f, 0.9f, z + 1.1f), v.P(side * 1.4f, 0.9f, z + 1.1f)},
                        Hex(0x6A5A44) * light);
            // This is the bench's side towards the aisle, from the floor up to the top at 0.9. It
            // stands 1.4 from the middle, which leaves an aisle 2.8 wide for figures.
            FillPolygon(img, {v.P(side * 1.4f, 0, z), v.P(side * 1.4f, 0.9f, z), v.P(side * 1.4f, 0.9f, z + 1.1f), v.P(side * 1.4f, 0, z + 1.1f)},
                        Hex(0x3A3026) * light);
            // Depth and side both go into the seed, so the plants differ along a bench and across
            // the aisle: at z 24 the left one gets seed + 239 and the right one seed + 241.
            PottedPlant(img, seed + int(z * 10) + side, p.x, p.y, sc * 0.7f, Hex(0x2E6A3A), Hex(0x8AC86A), light);
        }
}

Image FrostyMorning()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x9AB8D8)}, {380, Hex(0xF0E8E0)}});
    Sun(img, 860, 330, 26, Hex(0xFFFBEA), Hex(0xFFE0B8), 160, 0.6f);
    FillShaded(img, Ridge(511, 420, 40, 200), Hex(0xA8B0B8), Hex(0xC8CCD0));
    Conifer(img, 90, 470, 90, 220, Hex(0x2E4A44), Hex(0x8AA0A0));
    Conifer(img, 170, 480, 70, 170, Hex(0x2E4A44), Hex(0x8AA0A0));
    Conifer(img, 940, 470, 90, 230, Hex(0x2E4A44), Hex(0x8AA0A0));
    GlassHouse(img, 512, 500, 640, 330, Hex(0xB8D0D8), kFrame, 0.2f);
    // Frosted lawn and a gravel path.
    FillPolygon(img, Rect(0, 500, 1024, 768), [](float x, float y) {
        // Noise mottles the frost, and the last factor darkens the lawn towards the viewer, from 1
        // at row 500 to 0.8 at row 768.
        return Mix(Hex(0xD8E4E8), Hex(0x9AB0A8), Fbm(x / 80, y / 40, 512, 3) * 0.8f) * (1 - 0.2f * (y - 500) / 268);
    });
    // The path widens from 84 pixels at the house to 296 at the bottom edge, which makes the flat
    // lawn recede.
    FillShaded(img, {{470, 500}, {554, 500}, {660, 768}, {364, 768}}, Hex(0xC8BCAC), Hex(0x9A8E7E));
    Rng rng(513);
    for (int i = 0; i < 200; ++i) FillDisc(img, rng.Range(0, 1024), rng.Range(505, 570), 1.2f, Hex(0xFFFFFF), rng.Range(0.3f, 0.8f));
    // Midori waits on the path by the door, watering can in hand.
    DrawHeroine(img, 5, StandingAt({548, 516}, 58, Pose::Stand, true, Hex(0xE8ECF0)));
    Mist(img, 380, 520, Hex(0xF4F0EC), 0.3f, 514);
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image UnderGlass()
{
    Image img(1024, 768);
    View v;
    v.vy = 430, v.f = 460, v.camH = 1.6f;
    GlassRoofInterior(img, v, Hex(0x8AB8E0), Hex(0xE0ECE8), Hex(0x8A7A64), Hex(0x4A3E30), 1, 521);
    // Clouds go between the interior and the arches, so that they are seen through the glass with
    // the iron in front.
    Clouds(img, 522, 0, 300, 0.4f, 200, Hex(0xFFFFFF), Hex(0xC0D0E0), 0.5f);
    RoofArches(img, v, 3.6f, 3.2f, 26, kFrame, 0.07f);
    // Midori among her plants, talking to them as she waters.
    DrawHeroine(img, 5, StandingAt(v.P(0.5f, 0, 8), v.Scale(8), Pose::Stand, false, Hex(0xF4F4EC)));
    Foliage(img, 523, 80, 350, 140, 180, Hex(0x1E5A30), Hex(0x7AB85A), 1, {-0.3f, -1});
    Foliage(img, 524, 960, 330, 150, 190, Hex(0x1E5A30), Hex(0x7AB85A), 1, {-0.3f, -1});
    Finish(img, 0.35f, 0.3f);
    return img;
}

Image PotRows()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0xD8E8E4)}, {768, Hex(0xA8B8A8)}});
    // Three tiers of a staging bench, pots in rows from far to near.
    for (int r = 0; r < 3; ++r) {
        // The tiers lie at rows 230, 370 and 510 with pots of 70, 94 and 118 pixels, growing as
        // they come closer.
        float y = 230 + r * 140.0f, s = 70 + r * 24.0f;
        FillShaded(img, Rect(0, y, 1024, y + 14), Hex(0x8A6A4A), Hex(0x5A4430));
        FillRect(img, 0, y + 14, 1024, y + 130, Hex(0x3A3428), 0.25f);
        // Two extra pots carry the row past the right edge. On the first tier the pitch is 73.5,
        // so 13 + 2 pots are drawn and the last stands at x 1029.
        int n = int(1024 / (s * 1.05f)) + 2;
        for (int i = 0; i < n; ++i) {
            // The middle tier is shifted by half a pitch, so its pots stand between those of the
            // other two.
            float x = (i + (r % 2) * 0.5f) * s * 1.05f;
            // Tiers are 40 seeds apart, more than the pots in a row, so no two pots here share a
            // seed.
            PottedPlant(img, 531 + r * 40 + i, x, y + 2, s, Hex(0x2E6A3A), Hex(0x9AD07A));
        }
    }
    // The bench front begins at 524, right below the last board (510 + 14), and covers the shade
    // the loop put under that tier.
    FillShaded(img, Rect(0, 524, 1024, 768), Hex(0x6A5440), Hex(0x3A2E22));
    for (int i = 0; i < 6; ++i) FillRect(img, i * 205.0f, 524, i * 205.0f + 8, 768, Hex(0x2A2018), 0.6f);
    // The pale sheen and the glazing bars come after the pots, so they also lie over the tops of
    // the farthest plants.
    FillRect(img, 0, 0, 1024, 200, Hex(0xFFFFFF), 0.15f);
    for (int i = 0; i < 8; ++i) DrawLine(img, {i * 146.0f, 0}, {i * 146.0f + 30, 230}, 4, kFrame, 0.8f);
    DrawLine(img, {0, 120}, {1024, 110}, 4, kFrame, 0.8f);
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image Tropical()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0xC8E0D0)}, {768, Hex(0x3A5A40)}});
    AddGlow(img, 600, 120, 300, Hex(0xFFF8D8), 0.4f);
    // Great leaves from every side, dark behind, bright in front.
    Rng rng(541);
    for (int layer = 0; layer < 3; ++layer)
        for (int i = 0; i < 10; ++i) {
            // Roots may lie outside the picture on the left, right and below, so that leaves reach
            // in from beyond the frame.
            float bx = rng.Range(-100, 1124), by = rng.Range(400, 900);
            float a = -3.14159265f / 2 + rng.Range(-1.2f, 1.2f);
            // Later layers are longer and brighter: the length factor goes 0.7, 0.9, 1.1 and the
            // mix towards light green 0.2, 0.55, 0.9.
            float len = rng.Range(260, 480) * (0.7f + layer * 0.2f);
            Rgb c = Mix(Hex(0x0E3A1E), Hex(0x4A9A44), 0.2f + layer * 0.35f) * rng.Range(0.85f, 1.1f);
            Leaf(img, {bx, by}, {bx + std::cos(a) * len, by + std::sin(a) * len}, len * 0.28f, c, Mix(c, Hex(0xE8F4C0), 0.4f));
        }
    // Split banana leaf across the top right.
    Leaf(img, {1100, 200}, {600, 60}, 80, Hex(0x5AA84A), Hex(0xD8F0B0));
    for (int i = 0; i < 8; ++i) DrawLine(img, {640 + i * 55.0f, 60 + i * 15.0f}, {620 + i * 55.0f, 140 + i * 8.0f}, 3, Hex(0xC8E0D0), 0.8f);
    Mist(img, 0, 768, Hex(0xD8ECD8), 0.12f, 542);
    Motes(img, 543, 40, {{0, 0}, {1024, 0}, {1024, 560}, {0, 560}}, Hex(0xFFFFF0), 2);
    Finish(img, 0.35f, 0.3f);
    return img;
}

Image LilyPond()
{
    Image img(1024, 768);
    // The pond fills the view; the glass roof and green leaves mirror in it.
    FillVertical(img, {{0, Hex(0x4A7A6A)}, {260, Hex(0x3A6A5A)}});
    Foliage(img, 551, 200, 120, 260, 160, Hex(0x1E4A2A), Hex(0x6AA85A));
    Foliage(img, 552, 840, 110, 260, 150, Hex(0x1E4A2A), Hex(0x6AA85A));
    FillShaded(img, Rect(0, 230, 1024, 260), Hex(0x8A8070), Hex(0x6A6050));
    FillVertical(img, {{260, Hex(0x2A4A50)}, {768, Hex(0x18303A)}}, 260, 768);
    for (int y = 260; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            // The noise is stretched far more along x than along y, which turns round patches into
            // flat ripples. The sheen is added to the water colour, so the gradient below stays
            // visible.
            float n = Noise(x / 120.0f, y / 18.0f, 553);
            img.at(x, y) = img.at(x, y) + Hex(0xC8E8F0) * (Smooth(0.6f, 0.9f, n) * 0.12f);
        }
    Rng rng(554);
    for (int i = 0; i < 26; ++i) {
        // Pads grow towards the viewer: about 22 pixels at row 290 and 85 at row 740.
        float y = rng.Range(290, 740), s = 18 + (y - 260) * 0.14f, x = rng.Range(0, 1024);
        float a = rng.Range(0, 6.28f);
        std::vector<Pt> pad;
        for (int k = 0; k <= 30; ++k) {
            // The outline leaves out 0.35 radians on both sides of the angle a, about 40 degrees
            // in all. The centre point added after the loop turns that gap into the pad's notch.
            // The height is squashed to 0.4 because the pad lies flat.
            float t = a + 0.35f + (6.2831853f - 0.7f) * k / 30;
            pad.push_back({x + std::cos(t) * s, y + std::sin(t) * s * 0.4f});
        }
        pad.push_back({x, y});
        FillShaded(img, pad, Hex(0x5A9A4A), Hex(0x2E6A34));
        if (rng.Uni() < 0.4f && y < 600) {
            Rgb petal = rng.Uni() < 0.5f ? Hex(0xF4A8C8) : Hex(0xFFF4F8);
            for (int p = 0; p < 8; ++p) {
                // Petals fan from 18 to 162 degrees, the upper half only, so the flower seems to
                // stand on the pad. The yellow heart follows to cover their roots.
                float pa = 3.14159265f * (0.1f + 0.8f * p / 7);
                Leaf(img, {x, y - s * 0.1f}, {x + std::cos(pa) * s * 0.5f, y - s * 0.1f - std::sin(pa) * s * 0.45f}, s * 0.12f, petal,
                     Mix(petal, Hex(0xFFFFFF), 0.5f));
            }
            FillDisc(img, x, y - s * 0.15f, s * 0.08f, Hex(0xF4D040));
        }
    }
    Finish(img, 0.35f, 0.3f);
    return img;
}

Image Seedlings()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0xE8F0E8)}, {300, Hex(0xC8D8C8)}});
    for (int i = 0; i < 6; ++i) DrawLine(img, {i * 200.0f, 0}, {i * 200.0f, 300}, 6, kFrame);
    DrawLine(img, {0, 150}, {1024, 150}, 5, kFrame);
    Foliage(img, 561, 900, 160, 200, 120, Hex(0x3A7A4A), Hex(0x9AD07A), 0.8f);
    Planks(img, 0, 300, 1024, 768, Hex(0x9A7A54), Hex(0x7A5A3A), 90, false, 562);
    // This strip overlaps the join at row 300 between the window and the planks, and reads as the
    // table's back edge.
    FillShaded(img, Rect(0, 296, 1024, 310), Hex(0xB89A74), Hex(0x8A6A4A));
    // Seed trays with rows of sprouts.
    for (int t = 0; t < 3; ++t) {
        float x0 = 90 + t * 290.0f, y0 = 360 + (t % 2) * 30.0f;
        FillShaded(img, Rect(x0, y0, x0 + 250, y0 + 150), Hex(0x2A2A2E), Hex(0x1A1A1E));
        FillRect(img, x0 + 8, y0 + 8, x0 + 242, y0 + 142, Hex(0x4A3426));
        Rng rng(563 + t);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 7; ++c) {
                // The spacing keeps the roots in the soil: columns run from 25 to 223 inside a
                // patch of 8 to 242, rows from 35 to 131 inside 8 to 142.
                float x = x0 + 25 + c * 33.0f, y = y0 + 35 + r * 32.0f;
                // Each tray is a little further on than the one before: 10 to 24 pixels in the
                // first, 18 to 32 in the last.
                float h = 10 + rng.Range(0, 14) + t * 4;
                DrawLine(img, {x, y}, {x, y - h}, 1.6f, Hex(0x8AC860));
                Leaf(img, {x, y - h}, {x - 8, y - h - 5}, 3, Hex(0x7AC850), Hex(0xB8E890));
                Leaf(img, {x, y - h}, {x + 8, y - h - 5}, 3, Hex(0x6AB848), Hex(0xB8E890));
            }
        FillRect(img, x0 + 200, y0 - 30, x0 + 230, y0 + 10, Hex(0xF4F0E4));
    }
    // Watering can and a trowel.
    FillShaded(img, Rect(80, 560, 220, 680), Hex(0x6A9A8A), Hex(0x3A6A5A));
    DrawLine(img, {220, 600}, {300, 540}, 10, Hex(0x5A8A7A));
    DrawLine(img, {100, 560}, {150, 500}, 6, Hex(0x5A8A7A));
    DrawLine(img, {150, 500}, {200, 560}, 6, Hex(0x5A8A7A));
    FillPolygon(img, {{700, 640}, {820, 600}, {830, 620}, {712, 660}}, Hex(0x9A9AA0));
    FillShaded(img, Rect(820, 596, 900, 624), Hex(0x8A5A34), Hex(0x5A3A20));
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image RainRoof()
{
    Image img(1024, 768);
    View v;
    // The horizon is lower than in the other interiors, so the roof and its rain fill most of the
    // picture.
    v.vy = 560, v.f = 420, v.camH = 1.4f;
    GlassRoofInterior(img, v, Hex(0x5A6878), Hex(0x9AA4AC), Hex(0x4A4A40), Hex(0x2A2A24), 0.7f, 571);
    Clouds(img, 572, 0, 500, 0.8f, 200, Hex(0x9AA4B0), Hex(0x5A6474), 0.7f, {0, -1});
    RoofArches(img, v, 3.6f, 2.2f, 24, Hex(0xB8C0C0), 0.07f);
    Rain(img, 573, 500, 0, 0, 1024, 520, 0.05f, 40, Hex(0xC8D4E0), 0.35f);
    Rng rng(574);
    for (int i = 0; i < 260; ++i) {
        // Drops stay above row 480, clear of the horizon at 560, because they sit on the glass
        // overhead. The highlight is shifted up and left but still fits inside its drop.
        float x = rng.Range(0, 1024), y = rng.Range(0, 480), r = rng.Range(1, 3.5f);
        FillDisc(img, x, y, r, Hex(0xD8E4F0), 0.45f);
        FillDisc(img, x - r * 0.3f, y - r * 0.3f, r * 0.35f, Hex(0xFFFFFF), 0.6f);
    }
    Finish(img, 0.35f, 0.3f);
    return img;
}

Image AfternoonSun()
{
    Image img(1024, 768);
    View v;
    v.vy = 420, v.f = 480;
    GlassRoofInterior(img, v, Hex(0xF4D8A0), Hex(0xFFF0D0), Hex(0xB89A6A), Hex(0x6A5032), 1.05f, 581);
    RoofArches(img, v, 3.6f, 3.0f, 26, Hex(0x4A3A2E), 0.07f);
    // Midori walks down the rows in the sun after the rain.
    DrawHeroine(img, 5, StandingAt(v.P(-0.5f, 0, 7), v.Scale(7), Pose::Walk, false, Hex(0xFFF0D8)));
    for (int i = 0; i < 4; ++i)
        LightShaft(img, {700 + i * 80.0f, 0}, {760 + i * 80.0f, 0}, {150 + i * 120.0f, 768}, {260 + i * 120.0f, 768}, Hex(0xFFE0A0), 0.22f);
    Motes(img, 582, 60, {{600, 0}, {1000, 0}, {600, 768}, {150, 768}}, Hex(0xFFF0C0), 1.8f);
    Finish(img, 0.35f, 0.3f);
    return img;
}

Image NightLamps()
{
    Image img(1024, 768);
    View v;
    v.vy = 430, v.f = 460;
    GlassRoofInterior(img, v, Hex(0x0A0E22), Hex(0x1A2238), Hex(0x2A2620), Hex(0x141210), 0.45f, 591);
    Stars(img, 592, 120, 0, 380, 0.4f);
    RoofArches(img, v, 3.6f, 3.2f, 26, Hex(0x3A4448), 0.07f);
    // Lamps hang at depths 3, 7, 11, 15 and 19. Their cords start at 5.8, just below the crown of
    // the arches at 6.08; raising one without the other would leave them hanging from nothing.
    for (float z = 3; z < 20; z += 4) {
        Pt top = v.P(0, 5.8f, z), lamp = v.P(0, 3.6f, z);
        DrawLine(img, top, lamp, 1, Hex(0x2A2A2A));
        Lamp(img, lamp.x, lamp.y, v.Scale(z) * 0.12f, Hex(0xFFD08A), 1);
        Pt floor = v.P(0, 0, z);
        // The pool of light is much wider than it is deep, as a circle on the floor looks from
        // this low viewpoint.
        FillPolygon(img, Ellipse(floor.x, floor.y, v.Scale(z) * 1.6f, v.Scale(z) * 0.3f, 32), Hex(0xFFC878), 0.12f);
    }
    AddGlow(img, 512, 420, 240, Hex(0xFFB860), 0.15f);
    Finish(img, 0.4f, 0.25f);
    return img;
}

// `open` is a switch, not a degree: 0 or less gives the bud, anything above gives the same full
// bloom. Coordinates are fixed for a 1024 by 768 image, and Finish is left to the caller.
void RareFlower(Image& img, float open, int seed)
{
    // Soft dark-green background with round blurred lights.
    FillVertical(img, {{0, Hex(0x1A3028)}, {768, Hex(0x0C1A14)}});
    Rng rng(seed);
    for (int i = 0; i < 24; ++i)
        FillDisc(img, rng.Range(0, 1024), rng.Range(0, 560), rng.Range(20, 60), Mix(Hex(0x4A7A5A), Hex(0xE8F0C8), rng.Uni() * 0.5f),
                 rng.Range(0.08f, 0.2f));
    // Stem and leaves rising from a pot at the bottom.
    FillShaded(img, {{400, 620}, {624, 620}, {600, 780}, {424, 780}}, Hex(0xA86A44), Hex(0x6A4028));
    FillRect(img, 390, 606, 634, 626, Hex(0xB87A50));
    std::vector<Pt> stem;
    for (int i = 0; i <= 20; ++i) {
        float t = i / 20.0f;
        // The stem sways to the right and comes nearly back: it starts at (512, 610), bulges to
        // about x 542 halfway and ends near (516, 280).
        stem.push_back({512 + 30 * std::sin(t * 3), 610 - t * 330});
    }
    for (size_t i = 0; i + 1 < stem.size(); ++i) DrawLine(img, stem[i], stem[i + 1], 7, Hex(0x3A7A3E));
    Leaf(img, {515, 520}, {360, 430}, 40, Hex(0x3A8A44), Hex(0x9AD07A));
    Leaf(img, {520, 460}, {680, 390}, 36, Hex(0x2E7A3A), Hex(0x9AD07A));
    Leaf(img, {512, 600}, {330, 560}, 34, Hex(0x2E6A34), Hex(0x8AC06A));
    // Bud and blossom both hang on the stem's last point, so reshaping the stem moves them along.
    Pt head = stem.back();
    if (open <= 0) {
        // The bud: pale petals closed into a point.
        AddGlow(img, head.x, head.y - 40, 60, Hex(0xC8E0FF), 0.15f);
        // The middle petal is 26 wide and the outer two 20. The mix of 0.3, 0.5 and 0.7 makes them
        // paler from left to right, which keeps them apart.
        for (int k = -1; k <= 1; ++k)
            Leaf(img, {head.x, head.y}, {head.x + k * 14.0f, head.y - 110}, 26 - std::abs(k) * 6.0f, Mix(Hex(0xB8D0F0), Hex(0xF4F8FF), 0.5f + k * 0.2f),
                 Hex(0xFFFFFF));
        Leaf(img, {head.x, head.y + 6}, {head.x - 34, head.y - 40}, 12, Hex(0x4A8A4A), Hex(0x9AD07A));
        Leaf(img, {head.x, head.y + 6}, {head.x + 34, head.y - 40}, 12, Hex(0x4A8A4A), Hex(0x9AD07A));
    } else {
        // In bloom: a ring of petals around a bright heart, glowing softly.
        Pt c{head.x, head.y - 50};
        AddGlow(img, c.x, c.y, 160, Hex(0xA8C8FF), 0.35f);
        AddGlow(img, c.x, c.y, 60, Hex(0xE8F0FF), 0.5f);
        for (int ring = 0; ring < 2; ++ring)
            for (int p = 0; p < 8; ++p) {
                // The shorter second ring is turned by half a step, 22.5 degrees, so its petals
                // fall between the long ones already painted behind it.
                float a = 6.2831853f * (p + ring * 0.5f) / 8;
                float len = ring ? 90 : 130;
                Leaf(img, c, {c.x + std::cos(a) * len, c.y + std::sin(a) * len * 0.8f}, ring ? 26 : 34,
                     ring ? Hex(0xE8F0FF) : Hex(0xB8D0F4), Hex(0xFFFFFF));
            }
        FillDisc(img, c.x, c.y, 20, Hex(0xFFF4C0));
        Motes(img, seed + 1, 80, {{200, 0}, {824, 0}, {824, 520}, {200, 520}}, Hex(0xE8F0FF), 2.2f);
    }
}

Image Bud()
{
    Image img(1024, 768);
    RareFlower(img, 0, 5101);
    Finish(img, 0.45f, 0.3f);
    return img;
}

Image Bloom()
{
    Image img(1024, 768);
    RareFlower(img, 1, 5111);
    Finish(img, 0.4f, 0.3f);
    return img;
}

}  // namespace

Image DrawGreenhouse(int k)
{
    // Pictures 0 to 9 have a case of their own; any other number, negative ones included, gives
    // the bloom.
    switch (k) {
    case 0: return FrostyMorning();
    case 1: return UnderGlass();
    case 2: return PotRows();
    case 3: return Tropical();
    case 4: return LilyPond();
    case 5: return Seedlings();
    case 6: return RainRoof();
    case 7: return AfternoonSun();
    case 8: return NightLamps();
    case 9: return Bud();
    default: return Bloom();
    }
}
