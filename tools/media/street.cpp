// The perspective street.
#include "street.h"

#include "landmarks.h"

#include <algorithm>
#include <cmath>

namespace {

// Paints a town street in one-point perspective, working in metres and projecting points through
// View::P, which divides by Z, so whatever is drawn must lie at Z above 0. PaintStreet lays the
// ground, builds a list of houses for both sides, sorts it from far to near and paints each house
// with its trees and lamps, calling extra in between. There is no depth test; this order alone
// decides what hides what. The backdrop must already be in the image, because wet ground mirrors
// it. String lights and haze go over everything at the end.
std::vector<Pt> SideQuad(const View& v, float X, float y0, float y1, float z0, float z1)
{
    return {v.P(X, y0, z0), v.P(X, y0, z1), v.P(X, y1, z1), v.P(X, y1, z0)};
}

// One house, standing on the wall line of its side from z0 to z1. The seed gives it a generator of
// its own, so a change to how one house is painted leaves the others as they were.
struct Facade {
    float side;    // -1 left, +1 right
    float z0, z1;  // near and far
    float height;
    Rgb wall;
    int seed;
    bool bakery;
};

void PaintFacade(Image& img, const View& v, const StreetLook& s, const Facade& f)
{
    // Here X - f.side * d moves a point d metres out over the street and X + f.side * d moves it
    // behind the wall, on either side.
    float X = f.side * s.halfWidth;
    Rng rng(f.seed);
    Rgb wall = f.wall * s.light * (f.side > 0 ? s.sideShade : 1.0f);
    Rgb wallDark = wall * 0.78f;
    // Wall, darker towards the ground.
    FillShaded(img, SideQuad(v, X, 0, f.height, f.z0, f.z1), wall, wallDark, v.P(X, f.height, f.z0).y,
               v.P(X, 0, f.z0).y, 1);
    // Base course and cornice.
    FillPolygon(img, SideQuad(v, X, 0, 0.5f, f.z0, f.z1), wallDark * 0.75f);
    Rgb trim = s.trim * s.light * (f.side > 0 ? s.sideShade : 1.0f);
    FillPolygon(img, SideQuad(v, X - f.side * 0.25f, f.height - 0.35f, f.height, f.z0, f.z1), trim);
    // The underside of the cornice, visible because the camera stands far below it; it joins the
    // wall to the cornice's front.
    FillPolygon(img, {v.P(X, f.height - 0.35f, f.z0), v.P(X, f.height - 0.35f, f.z1), v.P(X - f.side * 0.25f, f.height - 0.35f, f.z1),
                      v.P(X - f.side * 0.25f, f.height - 0.35f, f.z0)}, trim * 0.6f);
    // Roof edge and a chimney above the cornice.
    Rgb roof = s.roof * s.light;
    FillPolygon(img, SideQuad(v, X + f.side * 0.6f, f.height, f.height + 1.2f, f.z0, f.z1), roof);
    if (rng.Uni() < 0.6f) {
        float cz = f.z0 + (f.z1 - f.z0) * rng.Range(0.3f, 0.7f);
        FillPolygon(img, {v.P(X + f.side * 1.5f, f.height, cz), v.P(X + f.side * 1.5f, f.height + 2.2f, cz),
                          v.P(X + f.side * 1.5f, f.height + 2.2f, cz + 0.8f), v.P(X + f.side * 1.5f, f.height, cz + 0.8f)},
                    wallDark * 0.8f);
    }
    // Windows on the upper floors, a shop front on the ground floor.
    int floors = int((f.height - 3.5f) / 3.0f);
    float len = f.z1 - f.z0;
    // At least one bay, also for a last house cut short by the end of the street; a zero would be
    // divided by below.
    int bays = std::max(1, int(len / 2.4f));
    for (int fl = 0; fl < floors; ++fl)
        for (int b = 0; b < bays; ++b) {
            // Windows sit in the middle of equal bays: a house from 10 to 16 has two, centred on
            // 11.5 and 14.5.
            float zc = f.z0 + len * (b + 0.5f) / bays;
            float y0 = 4.0f + fl * 3.0f, y1 = y0 + 1.7f;
            bool lit = rng.Uni() < s.litChance;
            Rgb glass = lit ? s.windowLit : s.window * s.light;
            FillPolygon(img, SideQuad(v, X, y0 - 0.15f, y1 + 0.2f, zc - 0.6f, zc + 0.6f), trim);
            FillShaded(img, SideQuad(v, X, y0, y1, zc - 0.45f, zc + 0.45f), glass, glass * 0.75f, v.P(X, y1, zc).y,
                       v.P(X, y0, zc).y, 1);
            if (lit) {
                Pt c = v.P(X, (y0 + y1) / 2, zc);
                AddGlow(img, c.x, c.y, v.Scale(zc) * 0.7f, s.windowLit, 0.12f);
            }
            FillPolygon(img, SideQuad(v, X, y0, y1, zc - 0.03f, zc + 0.03f), trim, 0.8f);
            // A flower box under some windows.
            if (rng.Uni() < 0.3f) {
                FillPolygon(img, SideQuad(v, X - f.side * 0.2f, y0 - 0.45f, y0 - 0.1f, zc - 0.55f, zc + 0.55f), Hex(0x6A4A32) * s.light);
                for (int k = 0; k < 5; ++k) {
                    Pt p = v.P(X - f.side * 0.2f, y0 - 0.05f, zc - 0.45f + k * 0.22f);
                    FillDisc(img, p.x, p.y, v.Scale(zc) * 0.12f, (k % 2 ? Hex(0xE85A6A) : Hex(0xF4D04A)) * s.light);
                }
            }
        }
    // Ground floor: a shop window or a door, with an awning when asked.
    float shopZ = f.z0 + len * 0.25f, shopZ1 = f.z0 + len * 0.75f;
    // This number is drawn for the bakery too, although its result is then replaced, so being the
    // bakery does not change the awning colour picked later.
    bool lit = rng.Uni() < s.litChance * 1.5f;
    Rgb glass = lit ? s.windowLit : s.window * s.light;
    if (f.bakery) {
        lit = s.bakeryLit > 0;
        glass = Mix(s.window * s.light, Hex(0xFFC878), s.bakeryLit);
    }
    FillPolygon(img, SideQuad(v, X, 0.5f, 2.9f, shopZ - 0.15f, shopZ1 + 0.15f), trim * 0.8f);
    FillShaded(img, SideQuad(v, X, 0.7f, 2.7f, shopZ, shopZ1), glass, glass * 0.7f, v.P(X, 2.7f, shopZ).y, v.P(X, 0.7f, shopZ).y, 1);
    if (lit) {
        Pt c = v.P(X, 1.7f, (shopZ + shopZ1) / 2);
        AddGlow(img, c.x, c.y, v.Scale((shopZ + shopZ1) / 2) * 1.5f, s.windowLit, 0.25f);
    }
    if (f.bakery) {
        // A hanging sign with a loaf on it, on a bracket out from the wall.
        float zc = f.z0 + len * 0.15f;
        DrawLine(img, v.P(X, 3.6f, zc), v.P(X - f.side * 1.1f, 3.6f, zc), std::max(1.0f, v.Scale(zc) * 0.06f), Hex(0x2A2420));
        Pt a = v.P(X - f.side * 0.3f, 3.5f, zc), b = v.P(X - f.side * 1.0f, 2.7f, zc);
        // The sign faces the viewer, so it is a plain rectangle. Its street end is to the right on
        // the left side and to the left on the right side, hence min and max.
        FillRect(img, std::min(a.x, b.x), a.y, std::max(a.x, b.x), b.y, Hex(0x8A5A30) * s.light);
        Pt c = v.P(X - f.side * 0.65f, 3.1f, zc);
        float r = std::fabs(b.x - a.x) * 0.32f;
        FillPolygon(img, Ellipse(c.x, c.y, r, r * 0.55f, 24), Hex(0xE8B060) * s.light);
        for (int i = -1; i <= 1; ++i)
            DrawLine(img, {c.x + i * r * 0.45f - r * 0.15f, c.y - r * 0.3f}, {c.x + i * r * 0.45f + r * 0.15f, c.y + r * 0.3f},
                     std::max(0.8f, r * 0.1f), Hex(0xA86A30) * s.light);
    }
    if (s.awnings) {
        static const uint32_t stripes[] = {0xC8463C, 0x3C7A5A, 0x2E5A8A, 0xD89A2E, 0x8A4A7A};
        Rgb a = Hex(stripes[rng.Int(5)]) * s.light;
        int n = std::max(2, int((shopZ1 - shopZ) / 0.5f));
        for (int i = 0; i < n; ++i) {
            // The awning reaches 0.2 m past the shop at both ends. One stripe's zb is computed
            // just like the next one's za, so no gaps open between them.
            float za = shopZ - 0.2f + (shopZ1 - shopZ + 0.4f) * i / n, zb = shopZ - 0.2f + (shopZ1 - shopZ + 0.4f) * (i + 1) / n;
            Rgb c = i % 2 ? Mix(a, Hex(0xF4EEE0) * s.light, 0.85f) : a;
            // The canvas slopes down and out; a valance hangs from its front edge.
            FillPolygon(img, {v.P(X, 3.5f, za), v.P(X, 3.5f, zb), v.P(X - f.side * 1.4f, 2.5f, zb), v.P(X - f.side * 1.4f, 2.5f, za)}, c);
            FillPolygon(img, SideQuad(v, X - f.side * 1.4f, 2.2f, 2.5f, za, zb), c * 0.85f);
        }
    }
}

}  // namespace

// Works backwards from the pixels: each row below the horizon has one distance Z, and each column
// in it one X. Pixels beyond the street's end or its walls keep what was there.
void PaintGround(Image& img, const View& v, const StreetLook& s)
{
    for (int y = int(v.vy) + 1; y < img.h; ++y) {
        float dy = y + 0.5f - v.vy;
        // The loop starts below vy, so dy is never zero. With the default camera, row 767 lies 2.5
        // m away, and for a length of 70 the first row painted is 375.
        float Z = v.f * v.camH / dy;
        if (Z > s.length) continue;
        float pix = Z / v.f;   // metres per pixel
        // Stones fade with distance, and near the viewer too, where the text panels sit.
        float fade = Clamp01(1.2f - Z / 40) * (1 - 0.55f * Smooth(kPanelTop - 40, kPanelTop + 80, float(y)));
        for (int x = 0; x < img.w; ++x) {
            float X = (x + 0.5f - v.vx) * Z / v.f;
            if (std::fabs(X) > s.halfWidth) continue;
            Rgb c;
            if (std::fabs(X) < s.road) {
                // Cobbles in staggered rows, mortar lines fading with distance.
                float row = Z / 0.22f;
                int ri = int(std::floor(row));
                // Odd rows shift by half a stone. floor is needed because X is negative on the
                // left, where truncation would merge the two stones around zero.
                float col = X / 0.3f + (ri & 1) * 0.5f;
                int ci = int(std::floor(col));
                float du = std::min(col - ci, ci + 1 - col) * 0.3f, dv = std::min(row - ri, ri + 1 - row) * 0.22f;
                float edge = std::min(du, dv);
                // edge is the distance to the nearest joint in metres. Dividing by pix spreads the
                // joint's border over about one pixel, which smooths it.
                float mortar = Clamp01((0.015f - edge) / pix + 0.5f);
                float tone = Hash01(ci, ri, s.seed);
                c = Mix(s.cobble, s.cobbleDark, 0.2f + (tone - 0.5f) * 0.5f * fade);
                c = Mix(c, s.cobbleDark * 0.75f, mortar * fade * 0.7f);
            } else {
                float row = Z / 0.9f;
                int ri = int(std::floor(row));
                float edge = std::min(row - ri, ri + 1 - row) * 0.9f;
                float mortar = Clamp01((0.012f - edge) / pix + 0.5f);
                c = Mix(s.pavement, s.pavement * 0.8f, mortar * fade * 0.6f);
                float kerb = std::fabs(std::fabs(X) - s.road);
                if (kerb < 0.12f) c = s.pavement * 1.1f;
            }
            c = c * s.light;
            if (s.wet > 0) {
                // Wet stones mirror the sky above the far end of the street.
                int my = std::clamp(int(2 * v.vy - y), 0, img.h - 1);
                c = Mix(c, img.get(x, my), s.wet * 0.55f * Clamp01(0.3f + Z / 30));
            }
            img.at(x, y) = c;
        }
    }
}

void PaintStreet(Image& img, const View& v, const StreetLook& s,
                 const std::function<void(Image&, float, float)>& extra)
{
    // The ground comes before the houses, so wet stones reflect the backdrop and not the facades.
    PaintGround(img, v, s);
    Rng rng(s.seed);
    std::vector<Facade> facades;
    for (int side = -1; side <= 1; side += 2) {
        float z = 1.2f;
        int index = 0;
        while (z < s.length) {
            float len = rng.Range(5, 9);
            // s.walls must not be empty, since a colour is picked from it by index. Braces
            // evaluate left to right, so height, colour and seed are drawn in a fixed order. The
            // right side continues the same sequence, so changes on the left alter it as well.
            facades.push_back({float(side), z, std::min(z + len, s.length), rng.Range(s.hMin, s.hMax),
                               Hex(s.walls[size_t(rng.Int(int(s.walls.size())))]), int(rng.Next() & 0xFFFF),
                               side < 0 && index == s.bakery});
            z += len;
            ++index;
        }
    }
    std::sort(facades.begin(), facades.end(), [](const Facade& a, const Facade& b) { return a.z0 > b.z0; });
    float lastZ = s.length + 10;
    for (const Facade& f : facades) {
        // The calls cover the street in adjoining bands, from s.length + 10 down to 0.5. If houses
        // on both sides end at 70, the first gets extra(80, 70) and the second makes no call.
        if (extra && f.z1 < lastZ) {
            extra(img, lastZ, f.z1);
            lastZ = f.z1;
        }
        PaintFacade(img, v, s, f);
        // Lamps and trees stand on the pavement in front of the facade.
        for (float z = std::ceil(f.z1 / 9) * 9 - 9; z >= f.z0; z -= 9) {
            float X = f.side * (s.halfWidth - 0.9f);
            // Trees alternate between the sides: right at the odd multiples of 9, left at the even
            // ones. They stand 2 m behind the lamp position, so they are painted before the lamps.
            if (s.blossoms && int(z / 9) % 2 == (f.side > 0)) {
                Pt base = v.P(X, 0, z + 2);
                float sc = v.Scale(z + 2);
                DrawLine(img, base, v.P(X, 2.5f, z + 2), sc * 0.22f, Hex(0x4A3A36) * s.light);
                Foliage(img, int(z * 10) + int(f.side * 3), base.x, v.P(X, 3.6f, z + 2).y, sc * 1.6f, sc * 1.1f,
                        Hex(0xD98AA6) * s.light, Hex(0xFFE4EE) * s.light, 1, {-0.4f, -1});
            }
        }
        for (float z = std::ceil(f.z1 / 9) * 9 - 9; z >= f.z0; z -= 9) {
            float X = f.side * (s.road + 0.4f);
            Pt base = v.P(X, 0, z), top = v.P(X, 4, z);
            float sc = v.Scale(z);
            // The minimum of one pixel keeps far posts from vanishing.
            DrawLine(img, base, top, std::max(1.0f, sc * 0.1f), Hex(0x2A2A30));
            DrawLine(img, top, v.P(X - f.side * 0.5f, 4, z), std::max(1.0f, sc * 0.06f), Hex(0x2A2A30));
            Pt lamp = v.P(X - f.side * 0.5f, 3.75f, z);
            FillRect(img, lamp.x - sc * 0.16f, lamp.y - sc * 0.22f, lamp.x + sc * 0.16f, lamp.y + sc * 0.22f, Hex(0x2A2A30));
            if (s.lamps > 0) {
                Lamp(img, lamp.x, lamp.y, sc * 0.1f, s.lampColour, s.lamps);
                if (s.wet > 0)
                    LightOnWater(img, int(z * 7 + f.side), lamp.x, v.P(X, 0, z).y + 2, sc * 0.25f, sc * 2.5f,
                                 s.lampColour, 0.5f * s.wet * s.lamps);
            } else {
                FillRect(img, lamp.x - sc * 0.1f, lamp.y - sc * 0.15f, lamp.x + sc * 0.1f, lamp.y + sc * 0.15f,
                         Hex(0xD8D4C0) * s.light);
            }
        }
    }
    // The last band, from the nearest house end to just in front of the camera; 0.5 rather than 0
    // because projecting divides by Z.
    if (extra) extra(img, lastZ, 0.5f);
    if (s.stringLights)
        for (float z = 6; z < s.length * 0.6f; z += 5)
            StringLights(img, v.P(-s.halfWidth, 6, z), v.P(s.halfWidth, 6, z + 2.5f), v.Scale(z) * 1.2f, 12,
                         Hex(0x2A2228), Hex(0xFFD890), 1);
    if (s.hazeStrength > 0) {
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                float dx = (x - v.vx) / 300, dy = (y - v.vy) / 200;
                // The haze is strongest at the vanishing point and falls to 37% of that 300 pixels
                // to the side or 200 up or down. It tints the sky and anything extra drew, too.
                float k = std::exp(-(dx * dx + dy * dy)) * s.hazeStrength;
                img.at(x, y) = Mix(img.at(x, y), s.haze, k);
            }
    }
}
