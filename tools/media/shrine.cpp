// Stage 3: the hill shrine in autumn. The stone steps under red maples, the gate against the
// sky, the courtyard with falling leaves, the dance stage, the town from the hill, sunset
// through the maple leaves, and lanterns in the evening.
#include "figures.h"
#include "landmarks.h"
#include "pictures.h"
#include "scenery.h"

#include <cmath>

namespace {

// Paints seven 1024 by 768 pictures of a hill shrine, chosen by the index given to DrawShrine.
// Each scene function makes its own Image, paints it from back to front, passes it to Finish and
// returns it. A later call covers what is already there, so the order of the calls is the depth of
// the picture. The helpers for leaves, trees, lanterns and the hall scale their parts from a
// position and a size, and keep no state between calls; light dims their colours for the hour, lit
// turns their lamps on, and seeds give the variety.
const Rgb kVermilion = Hex(0xD0442A), kVermilionDark = Hex(0x6A1E14);

// A maple leaf: seven lobes around a centre, rotated.
void MapleLeaf(Image& img, float x, float y, float size, float angle, Rgb colour, float alpha = 1)
{
    std::vector<Pt> pts;
    const int lobes = 7;
    for (int i = 0; i < lobes * 8; ++i) {
        float t = 6.2831853f * i / (lobes * 8);
        // The cosine peaks seven times in a full turn, and the cube narrows the peaks into points.
        // With eight samples to a lobe, i = 0 gives lobe 1 and a radius of size, while i = 4 gives
        // 0 and 0.45 size, the notch between two lobes.
        float lobe = std::pow(std::fabs(std::cos(t * lobes / 2)), 3.0f);
        // The lobes at t = 2.69 and 3.59 fall in the shortened range and reach just 0.6 size. The
        // test uses t before angle is added, so the short side turns with the leaf.
        float r = size * (0.45f + 0.55f * lobe) * (t > 2.3f && t < 4.0f ? 0.6f : 1.0f);
        float a = t + angle;
        pts.push_back({x + std::cos(a) * r, y + std::sin(a) * r});
    }
    FillPolygon(img, pts, colour, alpha);
}

// Leaves that land below kPanelTop are made smaller and fainter to keep the lower part of the
// picture calm. The generator restarts from seed in each call, so the leaves do not depend on what
// was drawn before.
void FallingLeaves(Image& img, int seed, int count, float y0, float y1, float size)
{
    Rng rng(seed);
    // The 4 given to rng.Int below is the number of tones here; change them together.
    static const uint32_t tones[] = {0xD83A22, 0xE8702A, 0xF0A030, 0xB8261E};
    for (int i = 0; i < count; ++i) {
        float y = rng.Range(y0, y1);
        float s = size * rng.Range(0.6f, 1.4f) * (y > kPanelTop ? 0.8f : 1.0f);
        MapleLeaf(img, rng.Range(0, 1024), y, s, rng.Range(0, 6.3f), Hex(tones[rng.Int(4)]), y > kPanelTop ? 0.6f : 0.95f);
    }
}

// A maple tree: a dark trunk and clouds of red and orange leaves.
void Maple(Image& img, int seed, float x, float baseY, float size, float light)
{
    // baseY is the foot of the trunk and size sets all proportions: the trunk ends at 0.6 size and
    // the highest leaves centre on 1.0 size above the foot.
    Rgb trunk = Hex(0x3A2420) * light;
    FillShaded(img, {{x - size * 0.07f, baseY}, {x - size * 0.03f, baseY - size * 0.6f}, {x + size * 0.03f, baseY - size * 0.6f},
                     {x + size * 0.07f, baseY}}, trunk, trunk * 0.7f);
    DrawLine(img, {x, baseY - size * 0.45f}, {x - size * 0.3f, baseY - size * 0.7f}, size * 0.04f, trunk);
    DrawLine(img, {x, baseY - size * 0.5f}, {x + size * 0.28f, baseY - size * 0.75f}, size * 0.04f, trunk);
    // The three clumps use seed, seed + 1 and seed + 2, so callers that want no repeated clumps
    // must space their seeds by three.
    Foliage(img, seed, x - size * 0.2f, baseY - size * 0.78f, size * 0.34f, size * 0.24f, Hex(0x8A1E14) * light,
            Hex(0xF08A3A) * light, 1, {-0.6f, -0.8f}, 0.9f);
    Foliage(img, seed + 1, x + size * 0.22f, baseY - size * 0.8f, size * 0.3f, size * 0.22f, Hex(0x9A2A16) * light,
            Hex(0xF4A040) * light, 1, {-0.6f, -0.8f}, 0.9f);
    Foliage(img, seed + 2, x, baseY - size * 1.0f, size * 0.34f, size * 0.24f, Hex(0xA82A18) * light, Hex(0xFFB050) * light,
            1, {-0.6f, -0.8f}, 0.9f);
}

// Stacks its parts upwards from baseY, each starting where the one below ends: foot, post,
// platform, light box, roof and knob. The top lies 1.78 s above the ground, so s = 110 gives a
// lantern about 196 pixels tall.
void StoneLantern(Image& img, float x, float baseY, float s, Rgb stone, float lit)
{
    Rgb dark = stone * 0.6f;
    FillShaded(img, Rect(x - s * 0.35f, baseY - s * 0.15f, x + s * 0.35f, baseY), stone, dark);
    FillShaded(img, Rect(x - s * 0.12f, baseY - s * 0.9f, x + s * 0.12f, baseY - s * 0.15f), stone, dark);
    FillShaded(img, Rect(x - s * 0.3f, baseY - s * 1.0f, x + s * 0.3f, baseY - s * 0.9f), stone, dark);
    FillShaded(img, Rect(x - s * 0.22f, baseY - s * 1.35f, x + s * 0.22f, baseY - s * 1.0f), stone * 0.8f, dark);
    // lit blends the opening from near black to warm yellow, so 0 still draws a dark window, just
    // without the glow.
    FillRect(img, x - s * 0.1f, baseY - s * 1.28f, x + s * 0.1f, baseY - s * 1.08f, Mix(Hex(0x1A1A1A), Hex(0xFFD080), lit));
    if (lit > 0) AddGlow(img, x, baseY - s * 1.18f, s * 0.5f, Hex(0xFFB860), 0.5f * lit);
    FillPolygon(img, {{x - s * 0.45f, baseY - s * 1.35f}, {x, baseY - s * 1.7f}, {x + s * 0.45f, baseY - s * 1.35f}}, stone * 0.9f);
    FillDisc(img, x, baseY - s * 1.72f, s * 0.06f, stone);
}

void PaperLantern(Image& img, float x, float y, float s, float lit)
{
    // Unlike the stone lantern, x and y are the centre of the body. The glow goes first so that
    // the body covers its middle and leaves a halo.
    if (lit > 0) AddGlow(img, x, y, s * 2.5f, Hex(0xFF9A50), 0.35f * lit);
    FillPolygon(img, Ellipse(x, y, s * 0.5f, s * 0.7f, 32), [=](float px, float py) {
        // The sine crosses zero every 0.22 s of height, which puts seven dark ribs on a body that
        // reaches 0.7 s above and below the centre.
        float rib = std::fabs(std::sin((py - y) / s * 14)) < 0.15f ? 0.8f : 1.0f;
        // side runs from 0 in the middle to 1 at the widest point, and the shade falls from 1.05
        // to 0.75 with its square, which makes the paper look round.
        float side = std::fabs(px - x) / (s * 0.5f);
        Rgb body = Mix(Hex(0xC83A2A), Hex(0xFF8A50), lit);
        return body * rib * (1.05f - 0.3f * side * side);
    });
    FillRect(img, x - s * 0.3f, y - s * 0.75f, x + s * 0.3f, y - s * 0.62f, Hex(0x2A1A14));
    FillRect(img, x - s * 0.3f, y + s * 0.62f, x + s * 0.3f, y + s * 0.75f, Hex(0x2A1A14));
}

// A shrine hall: a raised wooden body under a wide roof with upswept eaves.
void ShrineHall(Image& img, float cx, float baseY, float w, float h, float light, float lit)
{
    // The walls fill the lower half of h above baseY and the roof the upper half. The light factor
    // is already in these colours, so they are not to be multiplied by it again.
    Rgb wood = Hex(0x8A4A2A) * light, woodDark = Hex(0x4A2416) * light, roof = Hex(0x3E4450) * light;
    FillShaded(img, Rect(cx - w * 0.42f, baseY - h * 0.5f, cx + w * 0.42f, baseY), wood, woodDark);
    // Seven posts need six gaps, hence the division by 6: they stand 0.14 w apart, with the outer
    // two on the wall's edges.
    for (int i = 0; i < 7; ++i) {
        float x = cx - w * 0.42f + w * 0.84f * i / 6;
        FillRect(img, x - w * 0.012f, baseY - h * 0.5f, x + w * 0.012f, baseY, kVermilion * light);
    }
    // The daytime colours are scaled by light but the lamplight is not, so with lit at 1 the front
    // stays bright even in a dim evening hall.
    FillShaded(img, Rect(cx - w * 0.3f, baseY - h * 0.42f, cx + w * 0.3f, baseY - h * 0.08f), Mix(Hex(0xE8DCC0) * light, Hex(0xFFC070), lit),
               Mix(Hex(0xC8B898) * light, Hex(0xE89A50), lit));
    if (lit > 0) AddGlow(img, cx, baseY - h * 0.25f, w * 0.3f, Hex(0xFFB060), 0.3f * lit);
    std::vector<Pt> r;
    for (int i = 0; i <= 20; ++i) {
        float t = i / 20.0f, x = cx + (t - 0.5f) * w * 1.2f;
        // The fourth power keeps the eaves nearly flat and bends them up close to the tips.
        // Halfway out the lift is 1/16 of its full value; at the tips it is 0.12 h, or 36 pixels
        // for h = 300.
        float lift = std::pow(std::fabs(t - 0.5f) * 2, 4.0f) * h * 0.12f;
        r.push_back({x, baseY - h * 0.5f - lift});
    }
    // The eaves ran from left to right, so the ridge goes right then left; the other order would
    // make the outline cross itself.
    r.push_back({cx + w * 0.28f, baseY - h * 0.95f});
    r.push_back({cx - w * 0.28f, baseY - h * 0.95f});
    FillShaded(img, r, roof * 1.2f, roof * 0.8f);
    FillRect(img, cx - w * 0.3f, baseY - h * 1.0f, cx + w * 0.3f, baseY - h * 0.93f, roof * 0.6f);
    // The plinth reaches below baseY, to 444 for the courtyard's hall. The ground is painted after
    // the hall and covers its lowest rows.
    FillShaded(img, Rect(cx - w * 0.46f, baseY, cx + w * 0.46f, baseY + h * 0.08f), Hex(0x9A948A) * light, Hex(0x6A665E) * light);
}

Image StoneSteps()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x7AA8D8)}, {300, Hex(0xE8E0D0)}});
    Clouds(img, 311, 20, 200, 0.3f, 200, Hex(0xFFFFFF), Hex(0xC8C0C8), 0.8f);
    // Hillside behind, then the steps climbing to a small gate.
    FillShaded(img, Ridge(312, 330, 60, 200), Hex(0x8A6A3A), Hex(0x5A4028));
    Torii(img, 512, 300, 90, 80, kVermilion, kVermilionDark);
    for (int i = 0; i < 22; ++i) {
        float t0 = i / 22.0f, t1 = (i + 1) / 22.0f;
        // Both curves run from t = 0 at the bottom to t = 1 at the top, from y 770 to 300 and from
        // half width 300 to 50. The powers below 1 make near steps larger: the first is about 46
        // pixels high, the last about 16.
        auto yAt = [](float t) { return 770 - 470 * std::pow(t, 0.75f); };
        auto half = [](float t) { return 300 - 250 * std::pow(t, 0.6f); };
        float y0 = yAt(t0), y1 = yAt(t1);
        // Despite its name this is the height of the upright front, the darker lower 45% of a
        // step. The lighter quad above it is the surface walked on, which narrows to the width of
        // the next step.
        float tread = (y0 - y1) * 0.45f;
        FillShaded(img, {{512 - half(t0), y0}, {512 + half(t0), y0}, {512 + half(t0), y0 - tread}, {512 - half(t0), y0 - tread}},
                   Hex(0x8A8478), Hex(0x5A564E));
        FillShaded(img, {{512 - half(t0), y0 - tread}, {512 + half(t0), y0 - tread}, {512 + half(t1), y1}, {512 - half(t1), y1}},
                   Hex(0xB8B0A0), Hex(0xA09888));
    }
    // Akane comes running down the steps, a little too fast.
    Figure akane = StandingAt({566, 512}, 92, Pose::Walk, true, Hex(0xFFF8F0));
    akane.withProp = false;
    DrawHeroine(img, 3, akane);
    // Four mirrored pairs of trees, each lower, larger and farther out than the last, so the
    // nearer ones overlap those behind. The seeds advance by 3 because a maple uses three.
    for (int i = 0; i < 4; ++i) {
        Maple(img, 313 + i * 3, 100 - i * 30.0f + (i > 1 ? 0 : 0), 520 + i * 60.0f, 340 + i * 50.0f, 1);
        Maple(img, 330 + i * 3, 924 + i * 30.0f, 520 + i * 60.0f, 340 + i * 50.0f, 1);
    }
    FallingLeaves(img, 314, 30, 0, 768, 8);
    Finish(img, 0.35f, 0.3f);
    return img;
}

Image GateSky()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x2E6AB8)}, {768, Hex(0xA8D0F0)}});
    Clouds(img, 321, 80, 500, 0.3f, 300, Hex(0xFFFFFF), Hex(0xB0C4E0), 0.7f);
    // The gate seen from below, filling the picture.
    Torii(img, 512, 900, 860, 820, kVermilion, kVermilionDark);
    Foliage(img, 322, 60, 60, 160, 110, Hex(0x9A2414), Hex(0xF09040), 1, {-0.6f, -0.8f}, 0.7f);
    Foliage(img, 323, 980, 120, 140, 100, Hex(0xA83018), Hex(0xF4A848), 1, {-0.6f, -0.8f}, 0.7f);
    FallingLeaves(img, 324, 18, 0, 600, 10);
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image Courtyard()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x8AB4DC)}, {300, Hex(0xF0E4D4)}});
    Maple(img, 331, 120, 400, 380, 1);
    Maple(img, 332, 900, 400, 360, 1);
    ShrineHall(img, 512, 420, 560, 300, 1, 0);
    // Gravel raked in lines.
    FillPolygon(img, Rect(0, 440, 1024, 768), [](float x, float y) {
        // The raking has a period of about 8 pixels in y and a brightness between 0.88 and 1. The
        // inner sine shifts the lines by up to 2.5 pixels along x, so they wave gently.
        float rake = 0.94f + 0.06f * std::sin(y * 0.8f + std::sin(x / 90) * 2);
        return Mix(Hex(0xD8D0C0), Hex(0xB8B0A0), Noise(x / 5, y / 5, 333) * 0.25f) * rake;
    });
    FillShaded(img, {{440, 440}, {584, 440}, {680, 768}, {344, 768}}, Hex(0xA8A498), Hex(0x8A867C));
    StoneLantern(img, 300, 560, 110, Hex(0xA8A498), 0);
    StoneLantern(img, 724, 560, 110, Hex(0xA8A498), 0);
    // Akane sweeps the fallen leaves into a heap.
    DrawHeroine(img, 3, StandingAt({660, 540}, 66, Pose::Stand, true, Hex(0xFFF8F0)));
    FallingLeaves(img, 334, 50, 0, 640, 8);
    // Leaves lying on the ground, from y 600 down. Each has its own seed, so changing the count
    // leaves the earlier ones where they are.
    for (int i = 0; i < 40; ++i) {
        Rng r(335 + i);
        MapleLeaf(img, r.Range(0, 1024), r.Range(600, 768), 6, r.Range(0, 6), Hex(0xC8502A), 0.7f);
    }
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image DanceStage()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x9ABCD8)}, {400, Hex(0xF4E8D4)}});
    Maple(img, 341, 80, 460, 420, 0.95f);
    Maple(img, 342, 960, 440, 380, 0.95f);
    // A raised wooden stage with four posts and a roof, a red-and-white curtain below its rail.
    float x0 = 212, x1 = 812, floorY = 470;
    FillShaded(img, Rect(x0 - 20, floorY, x1 + 20, floorY + 20), Hex(0xA86A3A), Hex(0x6A4022));
    // Sixteen pairs of strips share the 640 pixels of the floor's width: 40 to a pair, 20 red then
    // 20 cream.
    for (int i = 0; i < 16; ++i) {
        float x = x0 - 20 + (x1 - x0 + 40) * i / 16;
        FillRect(img, x, floorY + 20, x + (x1 - x0 + 40) / 32, floorY + 90, Hex(0xC83A2A));
        FillRect(img, x + (x1 - x0 + 40) / 32, floorY + 20, x + (x1 - x0 + 40) / 16, floorY + 90, Hex(0xF4F0E8));
    }
    FillShaded(img, Rect(x0 - 20, floorY + 90, x1 + 20, floorY + 110), Hex(0x6A4022), Hex(0x4A2A16));
    FillShaded(img, Rect(x0 + 20, 180, x1 - 20, floorY), Hex(0xE8D8B8), Hex(0xC8B48C));
    // A thin brown wash puts the back panel in shade. It comes before the pine so that the
    // painting keeps its own colours.
    FillRect(img, x0 + 20, 180, x1 - 20, floorY, Hex(0x5A3A22), 0.25f);
    // Pine painted on the back panel.
    Foliage(img, 343, 512, 300, 140, 70, Hex(0x2A5A3A), Hex(0x5A8A5A), 0.9f, {-0.6f, -0.8f}, 0.8f);
    DrawLine(img, {512, 440}, {500, 330}, 14, Hex(0x5A3A22), 0.9f);
    for (int i = 0; i < 4; ++i) {
        float x = x0 + (x1 - x0) * i / 3;
        FillShaded(img, Rect(x - 10, 170, x + 10, floorY), kVermilion, kVermilionDark);
    }
    // Akane rehearses the dance, the bells raised.
    Figure akane = StandingAt({560, floorY + 4}, 100, Pose::ArmsUp, true, Hex(0xFFF4E8));
    akane.prop = Prop::Bells;
    DrawHeroine(img, 3, akane);
    std::vector<Pt> roof;
    for (int i = 0; i <= 20; ++i) {
        float t = i / 20.0f, x = 512 + (t - 0.5f) * (x1 - x0 + 200);
        roof.push_back({x, 180 - std::pow(std::fabs(t - 0.5f) * 2, 4.0f) * 40});
    }
    roof.push_back({x1 - 60, 80});
    roof.push_back({x0 + 60, 80});
    FillShaded(img, roof, Hex(0x5A4A3A), Hex(0x3A2E24));
    for (int i = 0; i < 5; ++i) PaperLantern(img, x0 + 40 + i * 130.0f, 205, 26, 0.2f);
    // Sand in front.
    FillShaded(img, Rect(0, 580, 1024, 768), Hex(0xC8BCA8), Hex(0x9A907C));
    FallingLeaves(img, 344, 25, 0, 560, 8);
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image TownFromHill()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x6A9AD0)}, {300, Hex(0xE0E8EC)}});
    Clouds(img, 351, 30, 260, 0.35f, 220, Hex(0xFFFFFF), Hex(0xB8C4D4), 0.85f);
    Sea(img, 300, 600, Hex(0x8AACC8), Hex(0x4A7AA8), Hex(0xFFFFFF), 352, 0.5f);
    FillShaded(img, Ridge(353, 300, 30, 150, 700, 1030, 302), Hex(0x9AAAC0), Hex(0xA8B8C8));
    // The town along the bay, lighthouse on its cape.
    std::vector<Pt> shore{{-4, 772}, {-4, 420}};
    for (float x = 0; x <= 1030; x += 10) shore.push_back({x, 430 + 40 * std::sin(x / 300) + x * 0.02f});
    shore.push_back({1030, 772});
    FillShaded(img, shore, Hex(0xA8986C), Hex(0x7A6A4A));
    // Rows of small houses, hazier the farther they are.
    for (int r = 0; r < 4; ++r) {
        // Haze goes 0.45, 0.33, 0.21, 0.09 from the farthest row to the nearest. A fifth row would
        // make it negative.
        float haze = 0.45f - r * 0.12f;
        auto far = [&](uint32_t c) { return Mix(Hex(c), Hex(0xD8E0E8), haze); };
        HouseStyle h{far(0xF0E0C8), far(0xC8B098), far(0xC0604A), far(0x8A4034), far(0x6A7A8C), Hex(0xFFD890), far(0xF8F0E4), 0};
        Town(img, 354 + r, -20, 1040, 462 + r * 38.0f, 18 + r * 6.0f, 30 + r * 8.0f, h, 0.45f + r * 0.12f);
    }
    ClockTower(img, 600, 500, 22, 160, {Hex(0xE8DCC8), Hex(0xA89A88), Hex(0xF4EEE4)}, Hex(0x5A4A5A), Hex(0xF4EEDC), 0, 3, 15);
    // The lighthouse stands white on the tip of the far cape, clear of the maple in front.
    Lighthouse(img, 732, 298, 7, 34, Hex(0xF4F2EC), Hex(0xA0A8B8), Hex(0xC0463C), Hex(0xFFE6A8), 0);
    // Maple branches framing the view at the top and the hillside at the bottom.
    FillShaded(img, Ridge(355, 640, 40, 200), Hex(0x8A4A2A), Hex(0x4A2416));
    Foliage(img, 356, 40, 40, 200, 120, Hex(0x9A2414), Hex(0xF09040), 1, {-0.6f, -0.8f}, 0.8f);
    Foliage(img, 357, 1000, 60, 180, 110, Hex(0xA83018), Hex(0xF4A848), 1, {-0.6f, -0.8f}, 0.8f);
    Maple(img, 358, 940, 700, 300, 0.9f);
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image SunsetMaples()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x5A3A6A)}, {250, Hex(0xE07A50)}, {420, Hex(0xFFC060)}, {768, Hex(0xE08A40)}});
    Sun(img, 560, 380, 60, Hex(0xFFF4D0), Hex(0xFFA040), 260, 0.8f);
    FillShaded(img, Ridge(361, 520, 60, 220), Hex(0x4A2A30), Hex(0x2A1820));
    // Backlit leaves: dark edges with the light glowing through.
    Rng rng(362);
    for (int i = 0; i < 260; ++i) {
        float a = rng.Range(0, 6.3f);
        float x = rng.Uni() < 0.5f ? rng.Range(-40, 380) : rng.Range(700, 1060);
        // The leaves keep to two bands, leaving x from 380 to 700 open for the sun. Those on the
        // right may hang up to 100 pixels lower.
        float y = rng.Range(-40, 420) + (x > 600 ? rng.Range(0, 100) : 0);
        float s = rng.Range(14, 34);
        float dx = x - 560, dy = y - 380;
        // 560, 380 repeats the sun's centre. Leaves within 120 pixels of it get the full glow, one
        // 300 pixels away gets 0.7, and beyond 720 there is none.
        float glow = Clamp01(1.2f - std::sqrt(dx * dx + dy * dy) / 600);
        MapleLeaf(img, x, y, s, a, Mix(Hex(0x5A1010), Hex(0xFF6A30), glow));
        // A smaller, lighter leaf at the same angle on top leaves the darker one showing as a rim.
        MapleLeaf(img, x, y, s * 0.6f, a, Mix(Hex(0x7A1A10), Hex(0xFF9A50), glow), 0.7f);
    }
    DrawLine(img, {-10, 80}, {360, 160}, 10, Hex(0x2A1410));
    DrawLine(img, {1034, 60}, {720, 180}, 10, Hex(0x2A1410));
    FallingLeaves(img, 363, 20, 300, 560, 10);
    Finish(img, 0.35f, 0.3f);
    return img;
}

Image EveningLanterns()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x141A3E)}, {300, Hex(0x3A3A6A)}, {420, Hex(0x6A4A6A)}});
    Stars(img, 371, 120, 0, 300, 0.5f);
    Maple(img, 372, 110, 430, 380, 0.35f);
    Maple(img, 373, 920, 430, 360, 0.35f);
    ShrineHall(img, 512, 400, 520, 280, 0.4f, 1);
    FillShaded(img, Rect(0, 420, 1024, 768), Hex(0x2A2838), Hex(0x141420));
    FillShaded(img, {{450, 420}, {574, 420}, {700, 768}, {324, 768}}, Hex(0x3A3848), Hex(0x24222E));
    for (int i = 0; i < 3; ++i) {
        float t = i / 3.0f;
        // The square term widens the spacing towards the viewer: y is 470, 523 and 643, with sizes
        // 50, 87 and 123. Going from far to near lets a nearer lantern cover a farther one.
        float y = 470 + t * t * 300 + t * 60, s = 50 + t * 110;
        StoneLantern(img, 512 - (130 + t * 230), y, s, Hex(0x6A6878), 1);
        StoneLantern(img, 512 + (130 + t * 230), y, s, Hex(0x6A6878), 1);
    }
    // Akane after the last run-through, and the children who watched it clapping.
    Figure akane = StandingAt({548, 446}, 40, Pose::Stand, true, Hex(0x9A8A98));
    akane.withProp = false;
    DrawHeroine(img, 3, akane);
    Crowd(img, 371, 440, 600, 492, 46, 5, true, Hex(0x7A6E80));
    StringLights(img, {0, 200}, {1024, 180}, 60, 12, Hex(0x1A1414), Hex(0xFF9A50), 0.2f);
    for (int i = 0; i < 9; ++i) {
        float x = 60 + i * 113.0f;
        // Repeats the ends of the string above, 200 on the left and 180 on the right, and its 60
        // of sag, so change both together. At x = 512 it gives 250; the extra 22 below hangs the
        // lantern under the cord.
        float y = 200 + 60 * 4 * (x / 1024) * (1 - x / 1024) - x / 1024 * 20;
        PaperLantern(img, x, y + 22, 24, 1);
    }
    Finish(img, 0.4f, 0.25f);
    return img;
}

}  // namespace

// Indices 0 to 5 pick the first six scenes. Anything else, 6 and negative numbers included, gives
// the evening picture, so there is no failing index.
Image DrawShrine(int k)
{
    switch (k) {
    case 0: return StoneSteps();
    case 1: return GateSky();
    case 2: return Courtyard();
    case 3: return DanceStage();
    case 4: return TownFromHill();
    case 5: return SunsetMaples();
    default: return EveningLanterns();
    }
}
