// Stage 7: the clock tower in winter. The snowy square, the gears inside, the workshop, the
// clock face from inside with snow beyond, snowy roofs at dusk, night snowfall with the tower
// lit, and the lit clock face on festival night.
#include "figures.h"
#include "landmarks.h"
#include "pictures.h"
#include "scenery.h"

#include <cmath>

namespace {

const Stone kTowerStone = {Hex(0xC8BCA8), Hex(0x8A7E70), Hex(0xE8E0D0)};

// Paints a gear in layers from back to front: toothed outline, dark ring, inner plate, holes, hub
// and axle. The holes are dark polygons and not real gaps, so nothing painted earlier shows
// through them.
void Gear(Image& img, float cx, float cy, float r, int teeth, float angle, Rgb colour, Rgb dark)
{
    std::vector<Pt> pts;
    for (int i = 0; i < teeth * 4; ++i) {
        float a = angle + 6.2831853f * i / (teeth * 4);
        // Each tooth takes four points, two on the tip circle and two on the root circle. With 36
        // teeth that makes 144 points, 2.5 degrees apart.
        float rr = (i % 4 < 2) ? r : r * 0.88f;
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    FillPolygon(img, pts, [=](float x, float y) {
        // Light falls from the upper left. The value is 0.6 at the centre, reaches 1 towards the
        // upper left rim and drops to about 0.03 at the lower right, where the offsets sum to 1.41
        // r.
        float l = Clamp01(0.6f - ((x - cx) + (y - cy)) / (r * 2.5f));
        return Mix(dark, colour, l);
    });
    FillDisc(img, cx, cy, r * 0.78f, dark * 0.9f);
    // Uses the centre value 0.6 of the rim shading, so plate and rim match in tone. The disc
    // before it is slightly larger and stays visible as a thin dark ring.
    FillDisc(img, cx, cy, r * 0.72f, Mix(dark, colour, 0.6f));
    int spokes = r > 60 ? 6 : 4;
    for (int i = 0; i < spokes; ++i) {
        // A hole takes the middle 64 percent of its sector, and the rest is left as spoke. With
        // six spokes that is 38.4 degrees of hole and 21.6 of spoke.
        float a0 = angle + 6.2831853f * (i + 0.18f) / spokes, a1 = angle + 6.2831853f * (i + 0.82f) / spokes;
        std::vector<Pt> hole{{cx + std::cos(a0) * r * 0.25f, cy + std::sin(a0) * r * 0.25f}};
        for (int k = 0; k <= 8; ++k) {
            // Nine points round off the outer edge of the hole; the inner edge is closed with a
            // straight line.
            float a = a0 + (a1 - a0) * k / 8;
            hole.push_back({cx + std::cos(a) * r * 0.62f, cy + std::sin(a) * r * 0.62f});
        }
        hole.push_back({cx + std::cos(a1) * r * 0.25f, cy + std::sin(a1) * r * 0.25f});
        FillPolygon(img, hole, dark * 0.35f);
    }
    FillDisc(img, cx, cy, r * 0.16f, colour * 1.1f);
    FillDisc(img, cx, cy, r * 0.06f, dark * 0.4f);
}

// Snow resting on a roof: a soft white band along the slope.
void SnowyRoof(Image& img, float x0, float x1, float eave, float ridge, Rgb wall, Rgb lit, float light, bool window)
{
    float mid = (x0 + x1) / 2;
    // The wall stands 6 pixels in from each end so that the roof overhangs it. It runs down to
    // 800, below the 768-pixel canvas, and the caller paints ground or nearer houses over its
    // foot.
    FillShaded(img, Rect(x0 + 6, eave, x1 - 6, 800), wall * light, wall * light * 0.6f);
    if (window)
        for (float wx = x0 + 26; wx < x1 - 40; wx += 60) {
            // The windows ignore the light factor, so they stand out more as the house gets
            // darker. A house 150 wide gets two, at x0 + 26 and x0 + 86.
            FillRect(img, wx, eave + 26, wx + 20, eave + 56, lit);
            AddGlow(img, wx + 10, eave + 41, 18, lit, 0.18f);
        }
    FillPolygon(img, {{x0, eave}, {mid, ridge}, {x1, eave}}, [=](float x, float y) {
        // The right-hand slope is the shaded one. The division below needs eave and ridge to
        // differ, with the ridge at the smaller y.
        float shade = x > mid ? 0.8f : 1.0f;
        return Mix(Hex(0xF4F8FF), Hex(0xC8D4E8), Clamp01((y - ridge) / (eave - ridge)) * 0.5f) * shade * light;
    });
    FillRect(img, x0, eave - 2, x1, eave + 5, Hex(0xE8EEF8) * light);
}

Image SnowySquare()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x9AAAC4)}, {480, Hex(0xDCE2EA)}});
    Rng rng(711);
    for (int i = 0; i < 9; ++i) {
        float x = -40 + i * 130.0f + rng.Range(-20, 20);
        // Leaves room for the tower at x 512. Only the left edge is tested, so a house starting
        // just before 400 still reaches behind the tower, which is painted later and covers it. A
        // skipped house has used one random draw, not two.
        if (x > 400 && x < 620) continue;
        float eave = 300 + rng.Range(0, 60);
        SnowyRoof(img, x, x + 150, eave, eave - 70, Hex(kTowerStone.light.r > 0 ? 0xC8A890 : 0), Hex(0xFFD890), 1, true);
    }
    ClockTower(img, 512, 540, 86, 560, kTowerStone, Hex(0x4A5A6A), Hex(0xF8F4E8), 0, 3, 15);
    // Snow on the tower's ledges and a snowy square in front.
    
    FillPolygon(img, Rect(0, 520, 1024, 768), [](float x, float y) {
        // The slope term runs from 0 at the horizon to 0.6 at the bottom edge and the noise adds
        // up to 0.4. Dividing x by 120 but y by 50 stretches the patches sideways, as on flat
        // ground.
        return Mix(Hex(0xF0F4FA), Hex(0xB8C4D4), Clamp01((y - 520) / 248 * 0.6f + Fbm(x / 120, y / 50, 712, 3) * 0.4f));
    });
    // The path widens from 84 pixels at the horizon to 256 at the bottom edge, which gives the
    // square its depth.
    FillShaded(img, {{470, 520}, {554, 520}, {640, 768}, {384, 768}}, Hex(0xC8CCD4), Hex(0xA0A8B4));
    Conifer(img, 120, 560, 110, 200, Hex(0x2A4A44), Hex(0xE8F0F8));
    Conifer(img, 900, 560, 110, 210, Hex(0x2A4A44), Hex(0xE8F0F8));
    // Yuki has come out into the snow to meet the clerk, lamp in hand.
    DrawHeroine(img, 7, StandingAt({604, 562}, 54, Pose::Stand, true, Hex(0xE4E8F0)));
    // Comes after the trees and Yuki so that flakes also fall in front of them.
    Snow(img, 713, 260, 0, 768, 1.6f, 0.85f);
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image Gears()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x2A2018)}, {768, Hex(0x120C08)}});
    // The glow lies under the gears and the lamp at the same point is drawn over them, so move
    // both together.
    AddGlow(img, 780, 160, 260, Hex(0xFFB868), 0.35f);
    Rgb brass = Hex(0xD8A850), dark = Hex(0x5A3E1A);
    Gear(img, 300, 300, 230, 36, 0.05f, brass, dark);
    Gear(img, 640, 180, 130, 20, 0.12f, brass * 0.9f, dark);
    Gear(img, 760, 470, 170, 28, 0.3f, brass, dark);
    Gear(img, 520, 560, 90, 14, 0.2f, brass * 0.85f, dark);
    Gear(img, 140, 640, 120, 18, 0.4f, brass * 0.7f, dark * 0.8f);
    Gear(img, 960, 180, 90, 14, 0.1f, brass * 0.75f, dark * 0.8f);
    DrawLine(img, {0, 80}, {1024, 60}, 14, Hex(0x3A2A1A));
    // A shaft from the centre of the largest gear up past the top edge, drawn after the gear so
    // that it lies in front.
    DrawLine(img, {300, 300}, {300, -10}, 18, Hex(0x6A5A4A));
    Lamp(img, 780, 160, 10, Hex(0xFFD08A), 1);
    Motes(img, 714, 40, {{600, 80}, {1000, 80}, {1000, 400}, {600, 400}}, Hex(0xFFE0B0), 1.5f);
    Finish(img, 0.4f, 0.2f);
    return img;
}

Image Workshop()
{
    Image img(1024, 768);
    Planks(img, 0, 0, 1024, 470, Hex(0x5A4030), Hex(0x4A3426), 110, true, 721);
    // A small window with snow outside.
    WindowView(img, 90, 60, 330, 300, 2, 2, 8, Hex(0x3A2A1E), [](Image& v) {
        FillVertical(v, {{0, Hex(0x8A9AB8)}, {300, Hex(0xC8D0DC)}});
        // With window false the lit colour is not used.
        SnowyRoof(v, 60, 260, 240, 190, Hex(0x8A7A6A), Hex(0xFFD890), 1, false);
        Snow(v, 722, 120, 60, 300, 1.4f, 0.9f);
    });
    // Pegboard of tools.
    FillShaded(img, Rect(420, 60, 960, 330), Hex(0x8A6A4A), Hex(0x6A4E36));
    Rng rng(723);
    for (int i = 0; i < 12; ++i) {
        // The tools hang 42 pixels apart from x 450 to 912, inside the board, with their tops
        // staggered in threes.
        float x = 450 + i * 42.0f, y = 90 + (i % 3) * 12.0f, len = rng.Range(80, 180);
        FillRect(img, x - 3, y, x + 3, y + len, Hex(0x8A8A94));
        FillShaded(img, Rect(x - 7, y + len, x + 7, y + len + 40), Hex(0x7A4A2A), Hex(0x4A2A16));
    }
    // Yuki at the bench behind the parts, bent to her work.
    Figure yuki = StandingAt({566, 570}, 215, Pose::Carry, true, Hex(0xF0D8B8));
    // Her row in cast.cpp gives her a lamp to carry; here the lamp stands on the bench instead.
    yuki.withProp = false;
    DrawHeroine(img, 7, yuki);
    // The bench with clock parts, a small clock and the lamp.
    FillShaded(img, Rect(0, 470, 1024, 520), Hex(0x9A7048), Hex(0x6A4A2E));
    // The bench top and these planks are painted after Yuki and hide her below y 470, which puts
    // her behind the bench.
    Planks(img, 0, 520, 1024, 768, Hex(0x3A2A1E), Hex(0x2A1E16), 128, true, 724);
    AddGlow(img, 620, 470, 200, Hex(0xFFC070), 0.3f);
    DrawLine(img, {760, 470}, {800, 330}, 8, Hex(0x2A2A30));
    DrawLine(img, {800, 330}, {700, 300}, 8, Hex(0x2A2A30));
    FillPolygon(img, {{660, 290}, {740, 290}, {760, 340}, {640, 340}}, Hex(0x2E5A4A));
    // Sits at the middle of the shade's lower edge, which runs from 640 to 760.
    Lamp(img, 700, 340, 8, Hex(0xFFD890), 1);
    ClockFace(img, 300, 420, 60, Hex(0xF4EEDC), Hex(0x2A2420), Hex(0xC8A050), 10, 40);
    // The radii cycle through 14, 19 and 24, all under the limit of 60, so these gears get four
    // spokes.
    for (int i = 0; i < 6; ++i) Gear(img, 480 + i * 50.0f, 480 - (i % 2) * 6.0f, 14 + (i % 3) * 5.0f, 10, i * 0.3f, Hex(0xD8A850), Hex(0x6A4A20));
    FillRect(img, 860, 440, 960, 470, Hex(0x4A4A54));
    Finish(img, 0.4f, 0.25f);
    return img;
}

Image FaceFromInside()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x2A241E)}, {768, Hex(0x14100C)}});
    // The great dial seen from behind: frosted glass, snow falling beyond it.
    const float cx = 512, cy = 360, r = 330;
    // Has the same size as the main canvas, so a pixel of the dial reads the snow at its own
    // coordinates without any mapping.
    Image outside(1024, 768);
    FillVertical(outside, {{0, Hex(0xA8B4C8)}, {768, Hex(0xD8DEE8)}});
    Snow(outside, 731, 400, 0, 768, 2.2f, 0.9f);
    FillPolygon(img, Ellipse(cx, cy, r, r, 128), [&](float x, float y) {
        // Image::get does not check bounds. The dial covers x 182 to 842 and y 30 to 690, so the
        // clamp only matters if it is moved or enlarged.
        Rgb o = outside.get(std::clamp(int(x), 0, 1023), std::clamp(int(y), 0, 767));
        return Mix(o, Hex(0xF0ECE0), 0.35f);
    });
    for (int i = 0; i < 60; ++i) {
        // Sine for x and minus cosine for y put mark 0 at the top and go clockwise. The marks are
        // the same when mirrored, so unlike the hands they need no change of sign.
        float a = i * 6.2831853f / 60;
        float len = i % 5 == 0 ? 36 : 14;
        DrawLine(img, {cx + std::sin(a) * (r - 10), cy - std::cos(a) * (r - 10)},
                 {cx + std::sin(a) * (r - 10 - len), cy - std::cos(a) * (r - 10 - len)}, i % 5 == 0 ? 8 : 3, Hex(0x3A3028), 0.85f);
    }
    // Iron ring and bars, the hands seen from behind (mirror-wise), and the centre shaft.
    for (int k = 0; k < 2; ++k) {
        auto ring = Ellipse(cx, cy, r + k * 4, r + k * 4, 128);
        // The modulo joins the last point to the first and closes the ring.
        for (size_t i = 0; i < ring.size(); ++i) DrawLine(img, ring[i], ring[(i + 1) % ring.size()], 14, Hex(0x2A221C));
    }
    // 0.7071 is one over the square root of two, so the crossed bars end on the edge of the dial.
    const float d = r * 0.7071f;
    DrawLine(img, {cx - d, cy - d}, {cx + d, cy + d}, 10, Hex(0x2A221C));
    DrawLine(img, {cx - d, cy + d}, {cx + d, cy - d}, 10, Hex(0x2A221C));
    // Still at a quarter past three, so from behind both hands point to the left, the hour
    // hand a little below the minute hand.
    const float hour = -(3 + 15.0f / 60) * 3.14159265f / 6, minute = -15 * 3.14159265f / 30;
    // The negative angles mirror the hands. The hour angle is -3.25 * 30 = -97.5 degrees, which
    // puts the tip near (324, 385), 25 pixels below the centre; the minute hand at -90 degrees
    // ends at (232, 360).
    DrawLine(img, {cx, cy}, {cx + std::sin(hour) * 190, cy - std::cos(hour) * 190}, 16, Hex(0x1A1410));
    DrawLine(img, {cx, cy}, {cx + std::sin(minute) * 280, cy - std::cos(minute) * 280}, 10, Hex(0x1A1410));
    FillDisc(img, cx, cy, 40, Hex(0x4A3A2A));
    // Runs past the bottom of the canvas; the floor painted next covers it from y 566 down.
    DrawLine(img, {cx, cy}, {cx, 800}, 30, Hex(0x3A2E22));
    // The floor in front of the dial, and Yuki watching the hands against the snow light.
    FillShaded(img, Rect(0, 566, 1024, 768), Hex(0x2A2018), Hex(0x140E0A));
    Figure yuki = StandingAt({668, 569}, 180, Pose::Stand, false, Hex(0x6A625C));
    yuki.fromBehind = true;
    yuki.withProp = false;
    DrawHeroine(img, 7, yuki);
    Finish(img, 0.45f, 0.2f);
    return img;
}

Image RoofsDusk()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x1E2A5A)}, {240, Hex(0x5A6A9A)}, {330, Hex(0xC8A0B0)}});
    Sea(img, 330, 420, Hex(0x7A7A9A), Hex(0x4A4A6A), Hex(0xC8B8C8), 741, 0.3f);
    Lighthouse(img, 880, 340, 8, 40, Hex(0xC8C8D8), Hex(0x6A6A80), Hex(0x8A4A4A), Hex(0xFFE0A0), 1);
    Rng rng(742);
    for (int r = 0; r < 3; ++r) {
        // Rows go from far to near, with eaves near 380, 490 and 600, so each row covers the walls
        // of the one behind. The first house starts at or left of the canvas edge, leaving no gap
        // there.
        float eave = 380 + r * 110.0f, x = -rng.Range(0, 100);
        while (x < 1024) {
            // Nearer houses are larger: in the last row widths are 1.7 times and heights 1.6 times
            // those of the first.
            float w = rng.Range(110, 200) * (1 + r * 0.35f), h = rng.Range(50, 80) * (1 + r * 0.3f);
            SnowyRoof(img, x, x + w, eave + rng.Range(-10, 10), eave - h, Hex(0x8A7A7A), Hex(0xFFC878), 0.75f - r * 0.05f, true);
            // Neighbours overlap by up to 20 pixels or stand up to 6 apart. The width is at least
            // 110, so x always grows and the loop ends.
            x += w + rng.Range(-20, 6);
        }
    }
    Snow(img, 743, 80, 0, 768, 1.4f, 0.7f);
    Finish(img, 0.35f, 0.3f);
    return img;
}

Image NightSnowfall()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x0A0E22)}, {520, Hex(0x222C50)}});
    Rng rng(751);
    for (int i = 0; i < 8; ++i) {
        float x = -40 + i * 140.0f;
        // The comparison is strict, so the house at exactly 380 is kept and stands partly behind
        // the tower; only the one at 520 is left out.
        if (x > 380 && x < 640) continue;
        float eave = 340 + rng.Range(0, 50);
        SnowyRoof(img, x, x + 150, eave, eave - 60, Hex(0x6A6070), Hex(0xFFC070), 0.55f, true);
    }
    ClockTower(img, 512, 560, 80, 520, {Hex(0x8A8098), Hex(0x4A4460), Hex(0xA8A0B8)}, Hex(0x2A3040), Hex(0xFFF0C8), 1, 7, 40);
    FillPolygon(img, Rect(0, 560, 1024, 768), [](float x, float y) {
        return Mix(Hex(0x8A94B8), Hex(0x3A4260), Clamp01((y - 560) / 208 + Fbm(x / 120, y / 50, 752, 3) * 0.3f));
    });
    for (int k = 0; k < 2; ++k) {
        float x = k ? 820 : 200;
        DrawLine(img, {x, 600}, {x, 420}, 6, Hex(0x14141E));
        Lamp(img, x, 412, 8, Hex(0xFFD08A), 1);
        // A faint flat ellipse at the foot of the post serves as the pool of lamplight on the
        // snow.
        FillPolygon(img, Ellipse(x, 610, 90, 18, 32), Hex(0xFFD08A), 0.12f);
    }
    // The town gathers in the square: the clock is running again.
    Crowd(img, 754, 560, 720, 565, 58, 7, true, Hex(0x7A7A98));
    Crowd(img, 755, 830, 1000, 567, 60, 6, true, Hex(0x7A7A98));
    // This group stands lowest and is the largest of the three, so it is painted last, in front.
    Crowd(img, 756, 440, 540, 571, 64, 3, true, Hex(0x8A8AA8));
    Snow(img, 753, 500, 0, 768, 1.7f, 0.8f);
    Finish(img, 0.35f, 0.2f);
    return img;
}

Image FestivalFace()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x0A0A24)}, {768, Hex(0x2A1E40)}});
    Stars(img, 761, 200, 0, 500, 0.6f);
    // Close to the lit dial, lanterns strung around the tower and rising into the sky.
    FillShaded(img, Rect(180, -10, 844, 800), Hex(0x5A4E6A), Hex(0x2A2238));
    // The two ledges stick out 20 pixels past the tower wall on each side.
    FillRect(img, 160, 40, 864, 60, Hex(0x6A5E7A));
    FillRect(img, 160, 640, 864, 662, Hex(0x6A5E7A));
    AddGlow(img, 512, 350, 300, Hex(0xFFD890), 0.4f);
    ClockFace(img, 512, 350, 250, Hex(0xFFF2CC), Hex(0x3A2A20), Hex(0xC8A050), 7, 59);
    StringLights(img, {-10, 120}, {200, 60}, 30, 8, Hex(0x1A1414), Hex(0xFFB060), 1);
    // The mirror image of the first string about x 512: -10 becomes 1034 and 200 becomes 824.
    StringLights(img, {824, 60}, {1034, 120}, 30, 8, Hex(0x1A1414), Hex(0xFFB060), 1);
    Rng rng(762);
    for (int i = 0; i < 24; ++i) {
        // Picks a side first, then a place in it, so that lantern centres stay off the tower wall
        // between 180 and 844.
        float x = rng.Uni() < 0.5f ? rng.Range(10, 170) : rng.Range(854, 1014);
        SkyLantern(img, x, rng.Range(80, 540), rng.Range(6, 16), Mix(Hex(0xFF9A40), Hex(0xFFD070), rng.Uni()), 0.9f);
    }
    Snow(img, 763, 120, 0, 768, 1.3f, 0.6f);
    Finish(img, 0.35f, 0.25f);
    return img;
}

}  // namespace

// Picks the picture by its place in the stage. Any number outside 0 to 5 gives the festival face,
// so a new picture needs its own case before the default.
Image DrawClockTower(int k)
{
    switch (k) {
    case 0: return SnowySquare();
    case 1: return Gears();
    case 2: return Workshop();
    case 3: return FaceFromInside();
    case 4: return RoofsDusk();
    case 5: return NightSnowfall();
    default: return FestivalFace();
    }
}
