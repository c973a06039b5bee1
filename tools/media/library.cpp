// Stage 2: the old library in the rainy season. The building in the rain, the hall of tall
// shelves, the reading room's green lamps, rain on the window, the spiral stair, the archive's
// shaft of light, the desk with the old letter, the street after the rain, the lit windows at
// dusk, and a clear evening over wet roofs.
#include "figures.h"
#include "landmarks.h"
#include "pictures.h"
#include "scenery.h"
#include "street.h"

#include <cmath>

namespace {

// SideShelves draws an index with a literal 12 and LetterDesk takes i * 3 % 12, so the table must
// keep at least twelve entries; a shorter one would be read past its end.
const uint32_t kBookColours[] = {0x7A2E2A, 0x2E4A6B, 0x4E6B3A, 0x8A6A2E, 0x5A3A5E, 0x2F5E5A,
                                 0x9A4A2A, 0x3A3A4A, 0x6E5A3E, 0x8E2E3E, 0x44607E, 0x725E2A};

// The outline runs up the left side, over a half circle and down the right, 27 points in all. The
// crown lies at springY minus half the width, so a caller that knows where the top should be has
// to add that half width back, as Hall does.
std::vector<Pt> Arch(float x0, float x1, float bottom, float springY)
{
    float r = (x1 - x0) / 2, cx = (x0 + x1) / 2;
    std::vector<Pt> pts{{x0, bottom}, {x0, springY}};
    // The angle runs from pi down to 0 and y grows downward, so the curve goes left to right over
    // the top: i = 12 gives pi/2, the crown. The loop leaves out 0 and 24 because both spring
    // points are pushed separately.
    for (int i = 1; i < 24; ++i) {
        float a = 3.14159265f * (1 - i / 24.0f);
        pts.push_back({cx + std::cos(a) * r, springY - std::sin(a) * r});
    }
    pts.push_back({x1, springY});
    pts.push_back({x1, bottom});
    return pts;
}

// The library's front: a stone hall with a pediment, columns and tall arched windows.
void LibraryFront(Image& img, float cx, float baseY, float w, float h, Rgb stone, Rgb stoneDark, Rgb glass, Rgb lit,
                  float light)
{
    float x0 = cx - w / 2, x1 = cx + w / 2, top = baseY - h;
    FillPolygon(img, Rect(x0, top, x1, baseY), [=](float x, float y) {
        // A thin dark joint falls every 22 pixels, measured from the top of the wall so that the
        // courses move with the building. Below, the stone darkens towards the ground, with noise
        // breaking up the gradient.
        float course = std::fmod(y - top, 22.0f) < 1.5f ? 0.85f : 1.0f;
        return Mix(stone, stoneDark, Clamp01((y - top) / h * 0.6f + Fbm(x / 90, y / 90, 7, 2) * 0.3f)) * course;
    });
    // Pediment and cornice.
    FillShaded(img, {{x0 - 20, top}, {cx, top - h * 0.32f}, {x1 + 20, top}}, stone * 1.05f, stoneDark);
    FillShaded(img, {{x0 + 30, top - 6}, {cx, top - h * 0.32f + 22}, {x1 - 30, top - 6}}, stoneDark * 0.9f, stoneDark * 0.7f);
    FillDisc(img, cx, top - h * 0.12f, h * 0.07f, Mix(glass, lit, light));
    FillRect(img, x0 - 24, top - 4, x1 + 24, top + 12, stone * 1.1f);
    // Windows: two rows of arches along the wings.
    int n = 6;
    for (int i = 0; i < n; ++i) {
        float wx = x0 + w * (i + 0.5f) / n;
        // The six centres lie 0.083, 0.25 and 0.417 of w either side of cx. This test drops the
        // inner pair, which would collide with the portico (0.11 w to each side), and leaves two
        // windows on each wing.
        if (std::fabs(wx - cx) < w * 0.12f) continue;
        float ww = w / n * 0.42f;
        auto arch = Arch(wx - ww / 2, wx + ww / 2, baseY - h * 0.12f, top + h * 0.3f);
        FillShaded(img, arch, Mix(glass, lit, light), Mix(glass * 0.8f, lit * 0.8f, light));
        // The glow goes on after the glass, so it spills over the stone, and before the bars, so
        // they stay dark against the light.
        if (light > 0) AddGlow(img, wx, baseY - h * 0.4f, ww, lit, 0.25f * light);
        // The bar's top at 0.2 h is matched to the arch crown for the proportions in use: at 700
        // by 270 the crown is 56.5 below top and the bar starts at 54. A much wider or lower front
        // would need another fraction.
        FillRect(img, wx - 1.5f, top + h * 0.2f, wx + 1.5f, baseY - h * 0.12f, stoneDark * 0.6f);
        FillRect(img, wx - ww / 2, baseY - h * 0.4f, wx + ww / 2, baseY - h * 0.4f + 3, stoneDark * 0.6f);
    }
    // Portico: columns and a door.
    float pw = w * 0.22f;
    FillShaded(img, Rect(cx - pw / 2, top + 20, cx + pw / 2, baseY), stoneDark * 0.5f, stoneDark * 0.35f);
    FillShaded(img, Arch(cx - pw * 0.22f, cx + pw * 0.22f, baseY, baseY - h * 0.45f), Mix(glass, lit, light * 0.8f), lit * 0.5f * light);
    for (int i = 0; i < 4; ++i) {
        float x = cx - pw / 2 + pw * (i + 0.5f) / 4;
        FillPolygon(img, Rect(x - pw * 0.05f, top + 20, x + pw * 0.05f, baseY), [=](float px, float) {
            // The position across the column becomes 0 at its left edge and 1 at its right, which
            // makes the flat strip look round and lit from the left.
            return Mix(stone * 1.1f, stoneDark * 0.8f, Clamp01((px - x) / (pw * 0.1f) + 0.5f));
        });
    }
    // Four steps, each 8 pixels lower and 14 wider on both sides, reach 32 pixels below baseY.
    // Callers start their reflection there: 470 + 32 = 502 in the rain picture and 540 + 32 = 572
    // at dusk.
    for (int i = 0; i < 4; ++i) FillShaded(img, Rect(cx - pw / 2 - 20 - i * 14.0f, baseY + i * 8.0f, cx + pw / 2 + 20 + i * 14.0f, baseY + 8 + i * 8.0f),
                                           stone, stoneDark);
}

Image InTheRain()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x4A5468)}, {420, Hex(0x8A94A4)}});
    Clouds(img, 211, 0, 300, 0.8f, 240, Hex(0x9AA2B0), Hex(0x4A5264), 0.8f, {0, -1});
    FillVertical(img, {{470, Hex(0x5A6272)}, {768, Hex(0x2A303C)}}, 470, 768);
    // ReflectNew receives this copy along with the finished scene, so the copy has to be taken
    // after sky and ground are painted and before the trees, the building and the figure.
    const Image before = img;
    Tree(img, 212, 70, 480, 300, Hex(0x2A2A2A), Hex(0x1E3A2E), Hex(0x3E6A50));
    Tree(img, 213, 960, 480, 280, Hex(0x2A2A2A), Hex(0x1E3A2E), Hex(0x3E6A50));
    LibraryFront(img, 512, 470, 700, 270, Hex(0xA8A49A), Hex(0x6A6864), Hex(0x3A4250), Hex(0xFFD090), 0.85f);
    // Shiori in the lit doorway, her dropped books gathered up again.
    DrawHeroine(img, 2, StandingAt({532, 470}, 46, Pose::Carry, true, Hex(0xA8ACB8)));
    ReflectNew(img, before, 502, 768, 0.6f, 214, 5);
    // Rain is drawn after the reflection, so its streaks cross the mirrored ground as well and are
    // not mirrored themselves.
    Rain(img, 215, 900, 0, 0, 1024, 768, 0.12f, 26, Hex(0xD8E0EC), 0.35f);
    Finish(img, 0.35f, 0.3f);
    return img;
}

// Shelves on a side wall (plane X) seen in perspective, from z0 to z1, floor to height.
void SideShelves(Image& img, const View& v, float X, float z0, float z1, float height, float shelfH, Rgb wood, int seed)
{
    // Subtracting side * 0.3 moves a point towards the aisle on either wall, so one set of
    // formulas serves both left and right shelves.
    float side = X < 0 ? -1.0f : 1.0f;
    FillPolygon(img, {v.P(X, 0, z0), v.P(X, 0, z1), v.P(X, height, z1), v.P(X, height, z0)}, wood * 0.35f);
    Rng rng(seed);
    // The 0.01 allowance keeps a top row that fits exactly from being lost to rounding in the
    // repeated additions. With height 7.5 and shelfH 0.5 the rows start at 0.1, 0.6 and so on up
    // to 6.6, fourteen in all.
    for (float y = 0.1f; y + shelfH <= height + 0.01f; y += shelfH) {
        float z = z0;
        while (z < z1) {
            float bw = rng.Range(0.03f, 0.07f), bh = shelfH * rng.Range(0.6f, 0.88f);
            // Books are laid from the near end to the far one. Once a book would be under 0.7
            // pixels wide, one band fills the row as far as z1, which is why the loop can stop
            // there.
            if (v.Scale(z) * bw < 0.7f) {
                // Too far for single books: a band of mixed colour.
                FillPolygon(img, {v.P(X, y + 0.05f, z), v.P(X, y + 0.05f, z1), v.P(X, y + shelfH * 0.75f, z1), v.P(X, y + shelfH * 0.75f, z)},
                            Hex(0x4A3A34));
                break;
            }
            Rgb c = Hex(kBookColours[rng.Int(12)]) * rng.Range(0.7f, 1.05f);
            FillPolygon(img, {v.P(X, y + 0.05f, z), v.P(X, y + 0.05f, z + bw), v.P(X, y + bh, z + bw), v.P(X, y + bh, z)}, c);
            // Each book moves z on by at least 0.03, so the row always comes to an end.
            z += bw + rng.Range(0, 0.01f);
        }
        // The board is painted over its row of books and reaches 0.3 out from the wall, to the
        // plane where the uprights stand.
        FillPolygon(img, {v.P(X, y, z0), v.P(X, y, z1), v.P(X - side * 0.3f, y + 0.05f, z1), v.P(X - side * 0.3f, y + 0.05f, z0)}, wood);
    }
    // Uprights every two metres.
    for (float z = z0; z <= z1; z += 2) FillPolygon(img, {v.P(X - side * 0.3f, 0, z), v.P(X - side * 0.3f, 0, z + 0.12f),
                                                           v.P(X - side * 0.3f, height, z + 0.12f), v.P(X - side * 0.3f, height, z)},
                                                 wood * 0.8f);
}

// Paints a checkered floor by working backwards from the screen: each row below the horizon has
// one ground distance Z, and each pixel's sideways position X follows from it. It overwrites what
// is there, so walls go in before it and furniture after.
void Floor(Image& img, const View& v, float zMax, Rgb a, Rgb b, float tile)
{
    // Starting one row below the horizon keeps the divisor above zero.
    for (int y = int(v.vy) + 1; y < img.h; ++y) {
        float Z = v.f * v.camH / (y + 0.5f - v.vy);
        // Rows beyond zMax stay untouched. In Hall, 520 * 1.6 / 41.5 is just over 20 at row 441,
        // so the floor begins at row 442 and the back wall shows above it.
        if (Z > zMax) continue;
        float pix = Z / v.f;
        // tile / pix is the size of a tile in pixels. Below 6 the pattern fades towards the
        // average of the two colours, since tiles that small would shimmer into false patterns.
        // The second factor lowers the contrast by up to half around kPanelTop.
        float fade = Clamp01(tile / pix / 6) * (1 - 0.5f * Smooth(kPanelTop - 40, kPanelTop + 80, float(y)));
        for (int x = 0; x < img.w; ++x) {
            float X = (x + 0.5f - v.vx) * Z / v.f;
            // Rounding must go down, not towards zero: X is negative left of the centre, and a
            // plain cast would merge the tiles on both sides of 0 into one of double width.
            int i = int(std::floor(X / tile)), j = int(std::floor(Z / tile));
            float check = ((i + j) & 1) ? 1.0f : 0.0f;
            img.at(x, y) = Mix(Mix(a, b, 0.5f), Mix(a, b, check), fade);
        }
    }
}

Image Hall()
{
    Image img(1024, 768);
    View v;
    v.vy = 400, v.f = 520, v.camH = 1.6f;
    FillVertical(img, {{0, Hex(0x2A1E1A)}, {400, Hex(0x4A3A2E)}});
    // The back wall with a tall arched window, grey rain beyond.
    float zb = 20;
    // The wall's 3.5 half width and 7.5 height come back in the shelves, and the height in the
    // beams too; change them together or the corners of the hall no longer meet.
    Pt bl = v.P(-3.5f, 0, zb), tr = v.P(3.5f, 7.5f, zb);
    FillShaded(img, Rect(bl.x, tr.y, tr.x, bl.y), Hex(0x6A5444), Hex(0x4A382C));
    Pt w0 = v.P(-0.8f, 1.2f, zb), w1 = v.P(0.8f, 5.6f, zb);
    // Half the opening's width is added to the spring line so that the crown, not the spring,
    // lands on the 5.6 metre mark.
    FillShaded(img, Arch(w0.x, w1.x, w0.y, w1.y + (w1.x - w0.x) / 2), Hex(0x9AA8BC), Hex(0x6A7A90));
    AddGlow(img, (w0.x + w1.x) / 2, (w0.y + w1.y) / 2, 60, Hex(0xB8C8DC), 0.3f);
    Floor(img, v, zb, Hex(0x6A5A4A), Hex(0x2E241E), 0.6f);
    // The near end is 1.5 and not 0, because perspective divides by the depth and a point level
    // with the eye has no place on the screen.
    SideShelves(img, v, -3.5f, 1.5f, zb, 7.5f, 0.5f, Hex(0x6A4228), 216);
    SideShelves(img, v, 3.5f, 1.5f, zb, 7.5f, 0.5f, Hex(0x6A4228), 217);
    // Shiori far down the hall, a book in her arms.
    DrawHeroine(img, 2, StandingAt(v.P(0.6f, 0, 12), v.Scale(12), Pose::Carry, true, Hex(0xC8B49C)));
    // Ceiling beams and hanging lamps down the middle.
    for (float z = 3; z < zb; z += 3) {
        FillPolygon(img, {v.P(-3.5f, 7.5f, z), v.P(3.5f, 7.5f, z), v.P(3.5f, 7.5f, z + 0.3f), v.P(-3.5f, 7.5f, z + 0.3f)}, Hex(0x1A120E));
        // Each lamp hangs midway between two beams. The last beam is at 18, so its lamp at 19.5 is
        // still in front of the back wall at 20.
        Pt top = v.P(0, 7.5f, z + 1.5f), lamp = v.P(0, 4.4f, z + 1.5f);
        DrawLine(img, top, lamp, 1, Hex(0x1A120E));
        Lamp(img, lamp.x, lamp.y, v.Scale(z + 1.5f) * 0.18f, Hex(0xFFD08A), 0.9f);
    }
    AddGlow(img, 512, 300, 260, Hex(0xFFB870), 0.12f);
    Finish(img, 0.5f, 0.3f);
    return img;
}

// y is the rim of the shade, not the table: the foot lies 1.25 s lower. With y = 470 and s = 46 it
// stands at 527.5, well inside the tabletop drawn from 470 to 600.
void GreenLamp(Image& img, float x, float y, float s)
{
    AddGlow(img, x, y + s * 1.2f, s * 3, Hex(0xFFD890), 0.35f);
    FillRect(img, x - s * 0.08f, y, x + s * 0.08f, y + s * 1.2f, Hex(0xC8A050));
    FillPolygon(img, Ellipse(x, y + s * 1.25f, s * 0.6f, s * 0.12f, 24), Hex(0xB8904A));
    std::vector<Pt> shade;
    for (int i = 0; i <= 16; ++i) {
        float a = 3.14159265f * i / 16;
        // The half ellipse is closed by a straight edge along the rim; the pale ellipse drawn last
        // covers that edge and reads as the lit opening underneath.
        shade.push_back({x + std::cos(a) * s * 0.9f, y - std::sin(a) * s * 0.45f});
    }
    FillPolygon(img, shade, [=](float px, float) { return Mix(Hex(0x2E8A5A), Hex(0x1A5A3A), Clamp01((px - x) / s * 0.5f + 0.5f)); });
    FillPolygon(img, Ellipse(x, y, s * 0.9f, s * 0.12f, 24), Hex(0xFFF0C0));
}

Image ReadingRoom()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x2A1E18)}, {768, Hex(0x120C0A)}});
    Books(img, 218, 40, 60, 984, 430, 74, Hex(0x7A4A2A), Hex(0x4A2A18));
    // The veil dims the shelves before the table is painted, so the lamps and open books stand out
    // in front of them.
    FillRect(img, 0, 0, 1024, 430, Hex(0x1A100A), 0.35f);
    // A long table across the room with four lamps and their pools of light.
    FillShaded(img, {{60, 470}, {964, 470}, {1024, 600}, {0, 600}}, Hex(0x6A3E22), Hex(0x4A2A16));
    FillShaded(img, Rect(0, 600, 1024, 625), Hex(0x3A2212), Hex(0x2A180C));
    for (int i = 0; i < 4; ++i) {
        float x = 170 + i * 228.0f;
        // The pool of light goes down before the lamp and the books, which would otherwise be
        // tinted by it.
        FillPolygon(img, Ellipse(x, 540, 120, 34, 40), Hex(0xFFD890), 0.22f);
        GreenLamp(img, x, 470, 46);
        // Open books on the table.
        FillPolygon(img, {{x - 70, 560}, {x - 10, 552}, {x - 8, 584}, {x - 74, 590}}, Hex(0xF4EAD4));
        FillPolygon(img, {{x - 6, 552}, {x + 54, 560}, {x + 58, 590}, {x - 4, 584}}, Hex(0xEADFC8));
    }
    // Backs of chairs in the foreground, dark and quiet.
    for (int i = 0; i < 5; ++i) {
        float x = 110 + i * 200.0f;
        // The backs run to 790, below the picture, so the frame cuts them off. Their crowns reach
        // 690 - 60 = 630, just under the table's front edge at 625.
        FillShaded(img, Arch(x - 60, x + 60, 790, 690), Hex(0x2A1810), Hex(0x140C08));
    }
    Finish(img, 0.45f, 0.2f);
    return img;
}

// WindowView calls this to paint the view. The blur puts the town out of focus behind the sharp
// drops, and its area is wider than the 262 to 762 opening so that no sharp strip shows at the
// sides.
void RainyTownOutside(Image& img)
{
    FillVertical(img, {{0, Hex(0x6A7688)}, {768, Hex(0x3A4454)}});
    TownSilhouette(img, 219, 200, 840, 560, 120, 300, Hex(0x4A5464), Hex(0xFFD090), 0.15f, 3);
    Blur(img, 240, 20, 790, 620, 6);
}

Image RainWindow()
{
    Image img(1024, 768);
    Planks(img, 0, 0, 1024, 768, Hex(0x4A3020), Hex(0x3A2418), 128, true, 221);
    // This is a half circle of radius 250 around (512, 250) with its crown at y = 0. The mask
    // below repeats these numbers, so they have to change together.
    auto arch = Arch(262, 762, 600, 250);
    WindowView(img, 262, 0, 762, 600, 1, 1, 0, Hex(0x4A3020), RainyTownOutside);
    // Drops and runs on the glass.
    Rng rng(222);
    for (int i = 0; i < 500; ++i) {
        float x = rng.Range(262, 762), y = rng.Range(0, 600), r = rng.Range(1, 4.5f);
        // A drop is a dark disc set slightly low, a pale body and a small highlight at the upper
        // left. Drops are scattered over the whole rectangle; those in the corners above the arch
        // disappear under the mask.
        FillDisc(img, x, y + r * 0.3f, r, Hex(0x2A3240), 0.5f);
        FillDisc(img, x, y, r * 0.8f, Hex(0xC8D4E4), 0.55f);
        FillDisc(img, x - r * 0.3f, y - r * 0.3f, r * 0.3f, Hex(0xFFFFFF), 0.7f);
    }
    for (int i = 0; i < 30; ++i) {
        // A run starts no lower than 400 and is at most 200 long, so it ends by the sill at 600.
        float x = rng.Range(270, 750), y = rng.Range(0, 400), len = rng.Range(60, 200);
        Pt p{x, y};
        for (int k = 0; k < 20; ++k) {
            Pt q{p.x + rng.Range(-2, 2), p.y + len / 20};
            DrawLine(img, p, q, 1.6f, Hex(0xB8C8DC), 0.45f);
            p = q;
        }
    }
    // Mask the square corners above the arch with the wall, then the frame and the seat.
    Image wall(1024, 768);
    // The arguments and seed repeat those of the first Planks call, so the boards put back in the
    // corners continue the wall around them.
    Planks(wall, 0, 0, 1024, 768, Hex(0x4A3020), Hex(0x3A2418), 128, true, 221);
    for (int y = 0; y < 250; ++y)
        for (int x = 262; x < 762; ++x) {
            float dx = x + 0.5f - 512, dy = y + 0.5f - 250;
            // The half pixel softens the rim: a distance of 249.5 gives 0, 250 gives half wall and
            // 250.5 gives all wall.
            float out = Clamp01(std::sqrt(dx * dx + dy * dy) - 250 + 0.5f);
            if (out > 0) img.at(x, y) = Mix(img.at(x, y), wall.get(x, y), out);
        }
    // Only the curve is traced, from the left spring point to the right one; the straight sides
    // are the two rectangles below, centred on the same lines.
    for (size_t i = 1; i + 2 < arch.size(); ++i) DrawLine(img, arch[i], arch[i + 1], 12, Hex(0x2E1E14));
    FillRect(img, 256, 250, 268, 600, Hex(0x2E1E14));
    FillRect(img, 756, 250, 768, 600, Hex(0x2E1E14));
    FillRect(img, 506, 0, 518, 600, Hex(0x2E1E14));
    FillRect(img, 262, 330, 762, 340, Hex(0x2E1E14));
    FillShaded(img, Rect(200, 600, 824, 640), Hex(0x7A5034), Hex(0x4A2E1C));
    FillShaded(img, Rect(200, 640, 824, 768), Hex(0x3A2418), Hex(0x1E120C));
    FillPolygon(img, Ellipse(380, 596, 120, 26, 40), Hex(0x7A8AA8));
    FillPolygon(img, {{560, 598}, {660, 590}, {670, 604}, {566, 610}}, Hex(0x8A2E2E));
    Finish(img, 0.45f, 0.25f);
    return img;
}

Image SpiralStair()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0xC8B89A)}, {250, Hex(0x5A4030)}, {768, Hex(0x2A1C14)}});
    AddGlow(img, 512, 0, 220, Hex(0xFFF0D0), 0.5f);
    Books(img, 223, 0, 120, 1024, 768, 70, Hex(0x6A4228), Hex(0x3A2214), 0.9f);
    FillVertical(img, {{0, Hex(0)}, {1, Hex(0)}}, 0, 0);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            // The bookshelves darken downwards and to the sides: about 0.69 of the colour is left
            // at the top middle and 0.29 in the bottom corners. This comes before the stair, which
            // keeps its full colours.
            float k = 0.45f + 0.45f * Smooth(0, 500, float(y)) * 0.6f + 0.3f * Clamp01(std::fabs(x - 512) / 512.0f);
            img.at(x, y) = img.at(x, y) * (1 - std::min(0.85f, k * 0.7f));
        }
    // The stair winds up around its column: steps far side first, then the column, then the near side.
    const float cx = 512, r0 = 26, r1 = 250;
    // Draws step i only if it belongs to the half asked for, so the two passes together draw each
    // step once. A step turns 0.42 radians and climbs 26 pixels, about fifteen to a turn, and the
    // forty run from below the picture to above it.
    auto step = [&](int i, bool front) {
        float a0 = i * 0.42f, a1 = a0 + 0.4f;
        float y = 820 - i * 26.0f;
        // The angle is taken at the middle of the tread. With y growing downward, a positive sine
        // puts the step lower on the screen and so on the near side of the column.
        bool isFront = std::sin(a0 + 0.2f) > 0;
        if (isFront != front) return;
        std::vector<Pt> wedge;
        for (int k = 0; k <= 6; ++k) {
            float a = a0 + (a1 - a0) * k / 6;
            wedge.push_back({cx + std::cos(a) * r1, y + std::sin(a) * r1 * 0.28f});
        }
        // The inner edge is walked backwards so that the outline closes without crossing itself.
        // The factor 0.28 flattens the circle as if seen from slightly above.
        for (int k = 6; k >= 0; --k) {
            float a = a0 + (a1 - a0) * k / 6;
            wedge.push_back({cx + std::cos(a) * r0, y + std::sin(a) * r0 * 0.28f});
        }
        // Brightness runs from 0.2 to 1 and peaks near 3.9 radians, at the far left of the turn.
        float light = 0.6f + 0.4f * std::cos(a0 + 2.4f);
        FillPolygon(img, wedge, Hex(0x9A6A40) * light);
        std::vector<Pt> riser;
        for (int k = 0; k <= 6; ++k) {
            float a = a0 + (a1 - a0) * k / 6;
            riser.push_back({cx + std::cos(a) * r1, y + std::sin(a) * r1 * 0.28f});
        }
        for (int k = 6; k >= 0; --k) {
            float a = a0 + (a1 - a0) * k / 6;
            riser.push_back({cx + std::cos(a) * r1, y + std::sin(a) * r1 * 0.28f + 10});
        }
        FillPolygon(img, riser, Hex(0x5A3A22) * light);
        Pt post{cx + std::cos(a0) * r1 * 0.97f, y + std::sin(a0) * r1 * 0.28f};
        DrawLine(img, post, {post.x, post.y - 60}, 2.5f, Hex(0x3A2A22));
    };
    for (int i = 0; i < 40; ++i) step(i, false);
    // The column has to come between the two passes: it hides the inner ends of the far steps and
    // is crossed by the near ones.
    FillShaded(img, Rect(cx - r0, -10, cx + r0, 780), Hex(0x8A6A4A), Hex(0x4A3422));
    FillRect(img, cx + 4, -10, cx + r0, 780, Hex(0x2A1C14), 0.4f);
    for (int i = 0; i < 40; ++i) step(i, true);
    // The handrail: a curve through the tops of the posts.
    for (int i = 0; i < 160; ++i) {
        // A segment turns a quarter of a step, so 160 of them cover the same 16.8 radians as the
        // forty steps. The height uses the posts' own formula, 26 pixels per 0.42 radians less 60,
        // which carries the rail through their tops.
        float a0 = i * 0.105f, a1 = a0 + 0.105f;
        Pt p{cx + std::cos(a0) * r1 * 0.97f, 820 - a0 / 0.42f * 26 + std::sin(a0) * r1 * 0.28f - 60};
        Pt q{cx + std::cos(a1) * r1 * 0.97f, 820 - a1 / 0.42f * 26 + std::sin(a1) * r1 * 0.28f - 60};
        if (std::sin(a0) > 0 || true) DrawLine(img, p, q, 4, Hex(0x5A3A22));
    }
    Finish(img, 0.4f, 0.3f);
    return img;
}

Image Archive()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x2A2A30)}, {768, Hex(0x141418)}});
    // Rows of archive boxes.
    Rng rng(224);
    for (int r = 0; r < 6; ++r) {
        float y = 80 + r * 90.0f;
        FillShaded(img, Rect(0, y + 76, 1024, y + 84), Hex(0x4A3A2E), Hex(0x2A2018));
        float x = 10;
        while (x < 1010) {
            float w = rng.Range(50, 90), h = rng.Range(56, 74);
            Rgb c = Mix(Hex(0x8A7A60), Hex(0x6A6A70), rng.Uni()) * rng.Range(0.7f, 1.0f);
            // Boxes stand on the board at y + 76 and are at most 74 tall, so they stay clear of
            // the shelf above.
            FillShaded(img, Rect(x, y + 76 - h, x + w, y + 76), c, c * 0.7f);
            FillRect(img, x + w * 0.3f, y + 76 - h * 0.7f, x + w * 0.7f, y + 76 - h * 0.5f, Hex(0xE8DCC0), 0.6f);
            x += w + rng.Range(2, 8);
        }
    }
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) img.at(x, y) = img.at(x, y) * 0.45f;
    // A high window and the shaft of light it throws, full of dust.
    FillShaded(img, Rect(130, 20, 250, 110), Hex(0xF4F0E0), Hex(0xD8D0B8));
    FillRect(img, 188, 20, 192, 110, Hex(0x3A3A40));
    LightShaft(img, {130, 40}, {250, 30}, {560, 768}, {860, 700}, Hex(0xFFE8C0), 0.55f);
    // The outline goes round the shaft in order, so its last two corners are swapped compared with
    // the LightShaft call; the same order here would cross the sides.
    Motes(img, 225, 160, {{140, 60}, {250, 40}, {860, 700}, {560, 768}}, Hex(0xFFF0D0), 1.6f);
    Finish(img, 0.4f, 0.2f);
    return img;
}

Image LetterDesk()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x1A120E)}, {300, Hex(0x2A1C14)}});
    Planks(img, 0, 260, 1024, 768, Hex(0x5A3A24), Hex(0x4A2E1C), 70, false, 226);
    FillShaded(img, Rect(0, 250, 1024, 262), Hex(0x7A5034), Hex(0x4A2E1C));
    // Candlelight over everything.
    AddGlow(img, 770, 250, 300, Hex(0xFFB060), 0.35f);
    // Books stacked on the left.
    for (int i = 0; i < 4; ++i) {
        float y = 300 - i * 34.0f;
        // Each book is 34 pixels higher and a little narrower than the one below. Stepping by
        // three picks colours 0, 3, 6 and 9.
        FillShaded(img, Rect(60 + i * 6.0f, y - 34, 300 - i * 10.0f, y), Hex(kBookColours[i * 3 % 12]), Hex(kBookColours[i * 3 % 12]) * 0.6f);
        FillRect(img, 60 + i * 6.0f, y - 30, 70 + i * 6.0f, y - 4, Hex(0xE8DCC0), 0.7f);
    }
    // The old letter, a little crumpled, with lines of faded ink.
    std::vector<Pt> paper{{330, 330}, {690, 312}, {712, 548}, {340, 566}};
    FillPolygon(img, paper, [](float x, float y) {
        return Mix(Hex(0xE8D4A8), Hex(0xC8AC78), Fbm(x / 60, y / 60, 227, 3) * 0.9f);
    });
    Rng ink(228);
    for (int l = 0; l < 9; ++l) {
        float y = 352 + l * 22.0f, x = 362 + ink.Range(0, 10), end = 660 - ink.Range(0, l == 8 ? 200 : 40);
        // The slope of 0.05 follows the sheet's top edge, which rises 18 pixels over 360.
        Pt p{x, y - (x - 330) * 0.05f};
        while (p.x < end) {
            // The jitter is added to the ruled line, not to the last point, so the writing wavers
            // without drifting. Each stroke advances at least 4 pixels, which ends the loop.
            Pt q{p.x + ink.Range(4, 9), y - (p.x - 330) * 0.05f + ink.Range(-3, 3)};
            DrawLine(img, p, q, 1.3f, Hex(0x4A3A5A), 0.7f);
            p = q;
            // Moving the pen without drawing leaves a gap, as between words.
            if (ink.Uni() < 0.12f) p.x += 8;
        }
    }
    FillDisc(img, 660, 520, 16, Hex(0xA82A2A));
    FillDisc(img, 660, 520, 10, Hex(0xC84A3A));
    // Inkwell and quill.
    FillShaded(img, Rect(190, 380, 250, 430), Hex(0x2A2A3A), Hex(0x101018));
    FillPolygon(img, Ellipse(220, 380, 30, 8, 24), Hex(0x3A3A4A));
    Leaf(img, {215, 380}, {120, 170}, 16, Hex(0xF0ECE4), Hex(0xB8B0A0));
    // The candle and its flame.
    FillShaded(img, Rect(750, 160, 790, 320), Hex(0xF4ECD8), Hex(0xC8BCA0));
    FillPolygon(img, Ellipse(770, 320, 50, 12, 32), Hex(0xB8904A));
    AddGlow(img, 770, 130, 18, Hex(0xFFD070), 1);
    FillPolygon(img, {{770, 100}, {780, 130}, {776, 148}, {764, 148}, {760, 130}}, Hex(0xFFF4C0));
    Finish(img, 0.45f, 0.25f);
    return img;
}

Image AfterRain()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x8AA8C8)}, {360, Hex(0xE4E8EC)}});
    Clouds(img, 231, 0, 300, 0.55f, 240, Hex(0xF4F4F4), Hex(0x7A8494), 0.9f, {0.4f, -1});
    AddGlow(img, 560, 330, 160, Hex(0xFFF0D0), 0.4f);
    View v;
    // The vanishing point sits at x = 560, under the glow painted in the sky, so the street leads
    // towards the light.
    v.vy = 360, v.vx = 560;
    StreetLook s;
    s.seed = 232;
    s.walls = {0xB8B0A4, 0xA8A8B0, 0xC8B8A0, 0x9AA0A8, 0xB0A090};
    s.trim = Hex(0xE8E4DC), s.roof = Hex(0x4A4E5A), s.window = Hex(0x4A5464), s.windowLit = Hex(0xFFD890);
    s.litChance = 0.12f;
    s.cobble = Hex(0x7A7E88), s.cobbleDark = Hex(0x4A4E58), s.pavement = Hex(0x8A8E96);
    s.wet = 1;
    s.light = Hex(0xE8ECF0);
    // Shiori steps out and looks up: the rain has stopped.
    PaintStreet(img, v, s, [&](Image& im, float zFar, float zNear) {
        const float z = 6;
        // The test is open at the near end and closed at the far end, so where two slices meet the
        // figure belongs to just one: z = 6 is drawn in the slice from 6 to 4, not in the one from
        // 8 to 6.
        if (z <= zFar && z > zNear) DrawHeroine(im, 2, StandingAt(v.P(-0.9f, 0, z), v.Scale(z), Pose::LookUp, false, Hex(0xF0F0F4)));
    });
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image DuskWindows()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x2A2A5A)}, {200, Hex(0x6A4A7A)}, {330, Hex(0xC07A78)}});
    FillVertical(img, {{540, Hex(0x3A3448)}, {768, Hex(0x1A1826)}}, 540, 768);
    const Image before = img;
    // At 1100 wide the front runs past both sides of the 1024 picture.
    LibraryFront(img, 512, 540, 1100, 400, Hex(0x8A8090), Hex(0x4A4458), Hex(0x2A2A3A), Hex(0xFFC878), 1);
    ReflectNew(img, before, 572, 768, 0.7f, 233, 6);
    for (int k = 0; k < 2; ++k) {
        float x = k ? 930 : 94;
        DrawLine(img, {x, 560}, {x, 400}, 5, Hex(0x1A1A22));
        Lamp(img, x, 392, 7, Hex(0xFFD08A), 1);
        // The lamps are painted after ReflectNew and so are missing from its mirror image; this
        // adds their light on the wet ground.
        LightOnWater(img, 234 + k, x, 580, 14, 150, Hex(0xFFD08A), 0.5f);
    }
    Finish(img, 0.4f, 0.25f);
    return img;
}

Image WetRoofs()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x1A2A5A)}, {300, Hex(0x4A6A9A)}, {420, Hex(0xE8B088)}, {470, Hex(0xFFD0A0)}});
    Stars(img, 241, 30, 0, 200, 0.5f);
    Moon(img, 780, 110, 18, Hex(0xFFF4D8), Hex(0x2A3A6A), 0.7f, 0.3f);
    Lamp(img, 300, 80, 1.5f, Hex(0xFFFFFF), 0.6f);
    Rng rng(242);
    for (int r = 0; r < 3; ++r) {
        // Rows are painted from far to near, with eaves at 480, 570 and 660, and each hides the
        // walls of the one behind. Starting left of the picture lets the first roof be cut by the
        // edge.
        float eave = 480 + r * 90.0f, x = -rng.Range(0, 100);
        while (x < 1024) {
            float w = rng.Range(160, 300) * (1 + r * 0.3f), hgt = rng.Range(50, 90) * (1 + r * 0.4f);
            float ridge = eave - hgt, mid = x + w / 2;
            // Wet slate shines with the sky above it.
            FillPolygon(img, {{x, eave}, {x + w * 0.15f, ridge}, {x + w * 0.85f, ridge}, {x + w, eave}}, [=](float px, float py) {
                // t is 0 at the ridge and 1 at the eave: the reflected sky turns from blue to warm
                // on the way down while its share falls from 0.35 to 0.175.
                float t = (py - ridge) / hgt;
                Rgb sky = Mix(Hex(0x4A6A9A), Hex(0xFFC8A0), t);
                Rgb slate = Hex(0x3A3E4C) * (px > mid + w * 0.2f ? 0.7f : 1.0f);
                float rowLine = std::fmod(py - ridge, 9.0f) < 1.2f ? 0.8f : 1.0f;
                return Mix(slate, sky, 0.35f * (1 - t * 0.5f)) * rowLine;
            });
            FillShaded(img, Rect(x + 8, eave, x + w - 8, 800), Hex(0x5A5060), Hex(0x2A2632));
            // The limit of 40 leaves room for the 22 pixel window before the wall ends.
            for (float wx = x + 30; wx < x + w - 40; wx += 70)
                if (rng.Uni() < 0.5f) {
                    FillRect(img, wx, eave + 30, wx + 22, eave + 60, Hex(0xFFD090));
                    AddGlow(img, wx + 11, eave + 45, 20, Hex(0xFFC070), 0.2f);
                }
            if (rng.Uni() < 0.6f) FillShaded(img, Rect(mid - 10, ridge - 30, mid + 10, ridge + 4), Hex(0x5A4A4A), Hex(0x3A2E2E));
            // Neighbours overlap by up to 20 pixels or leave a gap of up to 10; since w is at
            // least 160, x always moves on.
            x += w + rng.Range(-20, 10);
        }
    }
    Finish(img, 0.35f, 0.3f);
    return img;
}

}  // namespace

// The case numbers follow the order of the scenes. Any k outside 0 to 8, negative ones included,
// gives the evening roofs, so there is always a picture to return.
Image DrawLibrary(int k)
{
    switch (k) {
    case 0: return InTheRain();
    case 1: return Hall();
    case 2: return ReadingRoom();
    case 3: return RainWindow();
    case 4: return SpiralStair();
    case 5: return Archive();
    case 6: return LetterDesk();
    case 7: return AfterRain();
    case 8: return DuskWindows();
    default: return WetRoofs();
    }
}
