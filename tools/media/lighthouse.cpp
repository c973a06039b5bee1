// Stage 1: the lighthouse on the coast in early summer. Morning on the cliff path, the tower,
// the lamp room, the view from the gallery, rocks and waves, the fog, the beam at dusk and at
// night, and a clear starry night over a calm sea.
#include "figures.h"
#include "landmarks.h"
#include "pictures.h"
#include "scenery.h"

#include <cmath>

namespace {

// The daylight and fog scenes hand all four to Lighthouse. FogBeam, NightBeam and StarryCalm
// replace the first three with darker tones but keep kLamp, so a change to kLamp shows by day and
// by night.
const Rgb kWhite = Hex(0xF4F2EC), kShade = Hex(0x9AA4B8), kBand = Hex(0xC0463C), kLamp = Hex(0xFFE6A8);

// Scatters gulls inside the given box. The generator is local and takes its seed from the caller,
// so changing one flock leaves the rest of the picture alone.
void Gulls(Image& img, int seed, int count, float x0, float y0, float x1, float y1, Rgb colour)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Three numbers are drawn per bird, in the order x, y, s. One more draw here would shift
        // the birds that follow. s is half the wingspan, so s = 10 puts the wing tips 20 pixels
        // apart.
        float x = rng.Range(x0, x1), y = rng.Range(y0, y1), s = rng.Range(5, 11);
        // Five points run along the upper edge from left tip to right tip, then three come back
        // along the underside, which makes a closed outline.
        std::vector<Pt> wing{{x - s, y - s * 0.2f}, {x - s * 0.5f, y - s * 0.45f}, {x, y}, {x + s * 0.5f, y - s * 0.5f},
                             {x + s, y - s * 0.25f}, {x + s * 0.5f, y - s * 0.3f}, {x, y + s * 0.15f}, {x - s * 0.5f, y - s * 0.25f}};
        FillPolygon(img, wing, colour);
    }
}

// A headland: grass on top, rock faces below, standing in the sea.
void Headland(Image& img, int seed, float x0, float x1, float topY, float seaY, Rgb grass, Rgb grassDark, Rgb rockLit,
              Rgb rockShade)
{
    std::vector<Pt> top;
    for (float x = x0; x <= x1; x += 6) {
        // Shoulders of the headland: it climbs over the first quarter of its width and drops over
        // the last tenth. The second call passes its bounds in reverse so that it falls towards
        // x1. For 560 to 1030 the full height lies between about 678 and 983.
        float edge = Smooth(x0, x0 + (x1 - x0) * 0.25f, x) * Smooth(x1, x1 - (x1 - x0) * 0.1f, x);
        // y grows downwards, so edge 0 gives seaY and edge 1 gives topY. The noise is scaled by
        // edge too, which pins both ends to the waterline.
        top.push_back({x, seaY - (seaY - topY) * edge - 10 * Fbm(x / 60, 0.3f, seed, 3) * edge});
    }
    std::vector<Pt> rock = top;
    // The loop steps by 6 and can stop short of x1, so the corner is added exactly. The base goes
    // 6 pixels below seaY to overlap the water and leave no gap.
    rock.push_back({x1, seaY + 6});
    rock.push_back({x0, seaY + 6});
    Rock(img, rock, rockLit, rockShade, seed + 1);
    // The grass strip follows the skyline out and returns along the same points lowered by 10
    // pixels plus noise, which gives a ragged lower edge. It is filled after the rock because it
    // covers the rock's top.
    std::vector<Pt> cap = top;
    for (auto it = top.rbegin(); it != top.rend(); ++it) cap.push_back({it->x, it->y + 10 + 8 * Noise(it->x / 30, 1, seed)});
    FillShaded(img, cap, grass, grassDark);
}

// Painted from back to front, as are the other scenes: what is drawn later covers what came
// before. Moving a call therefore changes what hides what, and Finish stays last so that it works
// on the whole picture.
Image CliffPath()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x7AB4E8)}, {300, Hex(0xD8ECF8)}});
    Clouds(img, 111, 40, 250, 0.35f, 220, Hex(0xFFFFFF), Hex(0xB8CCE0), 0.9f);
    Sea(img, 300, 768, Hex(0x7AA8CC), Hex(0x2E6A9A), Hex(0xFFFFFF), 112, 0.8f);
    Glitter(img, 113, 250, 300, 500, 100, Hex(0xFFFFFF), 0.5f);
    // Far headland with the lighthouse, then the near cliff with the path.
    Headland(img, 114, 560, 1030, 250, 330, Hex(0x8AB86A), Hex(0x5A8A4A), Hex(0xB8B0A0), Hex(0x6A6670));
    Lighthouse(img, 800, 262, 34, 170, kWhite, kShade, kBand, kLamp, 0);
    FillShaded(img, Rect(830, 232, 900, 262), Hex(0xF0ECE0), Hex(0xC8C4B8));
    // The roof overhangs the walls by 6 pixels on both sides, and its eaves at 234 lie 2 pixels
    // below the wall top at 232, so no sky shows between them.
    FillPolygon(img, {{824, 234}, {865, 212}, {906, 234}}, Hex(0xA04A3A));
    // The outline starts and ends outside the picture, which keeps its sides off the visible
    // border. The edge sinks from about 380 on the left to about 580 on the right, slowly at
    // first: halfway it is near 446, before the noise.
    std::vector<Pt> cliff{{-4, 772}, {-4, 380}};
    for (float x = 0; x <= 1030; x += 8) cliff.push_back({x, 380 + std::pow(x / 1030, 1.6f) * 200 + 14 * Fbm(x / 80, 2, 115, 3)});
    cliff.push_back({1030, 772});
    FillShaded(img, cliff, Hex(0x9AC87A), Hex(0x3E6E3A));
    // The path winds from the bottom left towards the tower.
    std::vector<Pt> path;
    // One edge of the path from bottom to top; the next loop adds the other edge from top to
    // bottom, so the points form one closed outline. Both loops must use the same centre line. The
    // width shrinks from 228 pixels at t = 0 to 8 at t = 1, which gives the depth.
    for (int i = 0; i <= 30; ++i) {
        float t = i / 30.0f;
        float x = 240 + 420 * t + 90 * std::sin(t * 4.0f);
        float y = 772 - 380 * std::pow(t, 0.6f);
        path.push_back({x - (1 - t) * 110 - 4, y});
    }
    for (int i = 30; i >= 0; --i) {
        float t = i / 30.0f;
        float x = 240 + 420 * t + 90 * std::sin(t * 4.0f);
        float y = 772 - 380 * std::pow(t, 0.6f);
        path.push_back({x + (1 - t) * 110 + 4, y});
    }
    FillShaded(img, path, Hex(0xD8C8A0), Hex(0xB8A47C), 390, 772, 1);
    Grass(img, 116, 0, 1024, 470, 26, Hex(0x4A7A3A), Hex(0x9ACB6A), 160);
    Rng flowers(117);
    for (int i = 0; i < 90; ++i) {
        // Separate initialisers fix the order of the two draws; inside one argument list C++ would
        // leave it open. The radius is the only draw in the call below, where every third flower
        // is yellow: 30 of the 90.
        float x = flowers.Range(0, 1024), y = flowers.Range(420, 560);
        FillDisc(img, x, y, flowers.Range(1.5f, 3), i % 3 ? Hex(0xFFFFFF) : Hex(0xF4D040), 0.9f);
    }
    // Shizuku has come down the path to meet the clerk, holding her hair against the wind.
    DrawHeroine(img, 1, StandingAt({553, 492}, 60, Pose::HandToHair, true, Hex(0xFFFFFF)));
    Gulls(img, 118, 4, 300, 80, 700, 200, Hex(0x4A5060));
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image TowerSky()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x2E6ABE)}, {500, Hex(0x8CC0EC)}, {768, Hex(0xC8E2F6)}});
    // The direction's sign follows the side of the sun: -1 here with the sun at x = 180, and 1 in
    // RocksWaves with the sun at x = 880.
    Clouds(img, 121, 380, 700, 0.5f, 260, Hex(0xFFFFFF), Hex(0xA8C0DC), 0.95f, {-1, -0.4f});
    Sun(img, 180, 120, 0, Hex(0xFFFFFF), Hex(0xFFF4D0), 200, 0.5f);
    // Looking up at the tower: it fills the picture from below.
    Lighthouse(img, 560, 900, 230, 880, kWhite, kShade, kBand, kLamp, 0.1f);
    Gulls(img, 122, 6, 100, 80, 420, 380, Hex(0x3A4050));
    Gulls(img, 123, 2, 760, 150, 980, 260, Hex(0x3A4050));
    Finish(img, 0.25f, 0.25f);
    return img;
}

void FresnelLens(Image& img, float cx, float cy, float rx, float ry)
{
    // Rings of glass prisms: each band picks up a slightly different light.
    FillPolygon(img, Ellipse(cx, cy, rx, ry, 96), [=](float x, float y) {
        // Scaled so that r is 0 at the centre and 1 on the rim whatever the two radii are.
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        float r = std::sqrt(dx * dx + dy * dy);
        // Nine rings, with f running from 0 to 1 across one ring: r = 0.5 gives ring 4.5 and f =
        // 0.5. The outer tenth of a ring gets an extra highlight.
        float ring = r * 9;
        float f = ring - std::floor(ring);
        Rgb base = Mix(Hex(0xC8E4F0), Hex(0x6A9AB8), f);
        // A vertical streak of light, strongest at dx = -0.35 and gone a third of the radius to
        // either side. Squaring softens its edges.
        float sparkle = std::pow(Clamp01(1 - std::fabs(dx + 0.35f) * 3), 2.0f) * 0.5f;
        return Mix(base, Hex(0xFFFFFF), sparkle + (f > 0.9f ? 0.3f : 0));
    });
    // The brass lines sit at i / 9 of the radius, exactly where f jumps back to 0 above. The 9
    // here and the 9 in the shading have to change together.
    for (int i = 1; i < 9; ++i) {
        std::vector<Pt> e = Ellipse(cx, cy, rx * i / 9, ry * i / 9, 72);
        // The remainder joins the last point to the first and so closes the ellipse.
        for (size_t k = 0; k < e.size(); ++k) DrawLine(img, e[k], e[(k + 1) % e.size()], 1.2f, Hex(0x9A7A3A), 0.7f);
    }
    AddGlow(img, cx, cy, rx * 0.25f, Hex(0xFFF0C8), 0.8f);
    FillDisc(img, cx, cy, rx * 0.1f, Hex(0xFFFBEA));
}

Image LampRoom()
{
    Image img(1024, 768);
    // Windows all around: sky and sea, divided by the lamp room's frames.
    FillVertical(img, {{0, Hex(0x6AA8DC)}, {330, Hex(0xCCE4F4)}});
    Sea(img, 330, 768, Hex(0x6A9CC4), Hex(0x2A5A8A), Hex(0xFFFFFF), 131, 0.6f);
    for (int i = 0; i < 5; ++i) {
        // The centres are -60, 220, 500, 780 and 1060. With a half width of 14 the first and last
        // fall outside the picture, so three uprights show.
        float x = -60 + i * 280.0f;
        FillShaded(img, Rect(x - 14, 0, x + 14, 768), Hex(0x3A3E4A), Hex(0x22242C));
    }
    FillShaded(img, Rect(0, 0, 1024, 60), Hex(0x2A2C34), Hex(0x3A3E4A));
    FillShaded(img, Rect(0, 300, 1024, 316), Hex(0x3A3E4A), Hex(0x2A2C34));
    FillShaded(img, Rect(0, 520, 1024, 768), Hex(0x4A4E5A), Hex(0x1E2028));
    // The lens on its brass pedestal.
    FillShaded(img, {{430, 620}, {594, 620}, {640, 768}, {384, 768}}, Hex(0xB8904A), Hex(0x6A4E24));
    FillShaded(img, Rect(400, 540, 624, 620), Hex(0xC8A050), Hex(0x7A5A2A));
    FillShaded(img, Rect(380, 90, 644, 110), Hex(0xC8A050), Hex(0x7A5A2A));
    // The lens spans y 100 to 540 and x 362 to 662. It fits between the upper ring and the
    // pedestal block, and the two posts at 512 - 160 and 512 + 160 stand just clear of it.
    FresnelLens(img, 512, 320, 150, 220);
    for (int k = -1; k <= 1; k += 2) FillShaded(img, Rect(512 + k * 160 - 8, 100, 512 + k * 160 + 8, 550), Hex(0xC8A050), Hex(0x7A5A2A));
    // Shizuku wipes the lens, one pane after another.
    DrawHeroine(img, 1, StandingAt({770, 566}, 165, Pose::Carry, true, Hex(0xE0E4EE)));
    // Laid over the figure as well as the room, so that she stands in the light instead of in
    // front of it.
    LightShaft(img, {700, 0}, {1000, 0}, {560, 560}, {900, 700}, Hex(0xFFF4D8), 0.2f);
    Finish(img, 0.35f, 0.3f);
    return img;
}

Image GalleryView()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x4A8AD0)}, {280, Hex(0xC8E2F6)}, {300, Hex(0xE4F0F8)}});
    Clouds(img, 141, 60, 260, 0.45f, 240, Hex(0xFFFFFF), Hex(0xB0C4DC), 0.9f);
    // The horizon at 300 is repeated in the sky's last stop, the sea's top and the glitter's
    // start; the three must move together.
    Sea(img, 300, 768, Hex(0x7AA8D0), Hex(0x1E5A8A), Hex(0xFFFFFF), 142, 0.7f);
    Glitter(img, 143, 700, 300, 560, 140, Hex(0xFFFFFF), 0.6f);
    // The coast far below on the left, with the town's roofs.
    Headland(img, 144, -10, 330, 360, 470, Hex(0x8AB86A), Hex(0x5A8A4A), Hex(0xB8B0A0), Hex(0x6A6670));
    Foam(img, 145, {{300, 470}, {330, 468}, {340, 472}}, 6, Hex(0xFFFFFF), 0.8f);
    Boat(img, 560, 420, 26, Hex(0x4A4A5A), Hex(0xFFFFFF), true, 0);
    // The farther boat is both smaller and nearer the horizon: 60 pixels below it at size 16,
    // against 120 pixels at size 26.
    Boat(img, 840, 360, 16, Hex(0x4A4A5A), Hex(0xFFFFFF), true, 0);
    // The gallery's railing and floor in the foreground.
    FillShaded(img, Rect(0, 640, 1024, 768), Hex(0x5A5E6A), Hex(0x2A2C34));
    FillShaded(img, Rect(0, 520, 1024, 534), Hex(0x5A5E6A), Hex(0x3A3C44));
    // Thirteen posts from x = 20 to x = 1004. They run from 530 to 645, overlapping the top rail
    // and the floor by a few pixels so that no sea shows at the joints.
    for (int i = 0; i < 13; ++i) {
        float x = 20 + i * 82.0f;
        FillShaded(img, Rect(x - 5, 530, x + 5, 645), Hex(0x5A5E6A), Hex(0x2A2C34));
    }
    FillRect(img, 0, 585, 1024, 591, Hex(0x3A3C44));
    Gulls(img, 146, 3, 400, 140, 700, 240, Hex(0x3A4050));
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image RocksWaves()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x6A9AD0)}, {250, Hex(0xE8DCC8)}, {270, Hex(0xF4E4C8)}});
    Clouds(img, 151, 30, 240, 0.5f, 200, Hex(0xFFF4E0), Hex(0xB0A8B8), 0.9f, {1, -0.3f});
    Sun(img, 880, 150, 0, Hex(0xFFFFFF), Hex(0xFFE0A8), 180, 0.5f);
    Sea(img, 270, 768, Hex(0x8AA8C0), Hex(0x2A5A7A), Hex(0xFFFFFF), 152, 1);
    Glitter(img, 153, 880, 270, 520, 150, Hex(0xFFF4D8), 0.6f);
    // Waves rolling in: long pale lines that crest and break on the rocks.
    for (int i = 0; i < 5; ++i) {
        // The crests lie at 340, 401, 474, 559 and 656. The gaps widen by 12 pixels each time and
        // the lines grow thicker, which brings the waves towards the viewer.
        float y = 340 + i * 55.0f + i * i * 6.0f;
        std::vector<Pt> crest;
        for (float x = -10; x <= 1034; x += 16) crest.push_back({x, y + 6 * std::sin(x / 90 + i)});
        for (size_t k = 0; k + 1 < crest.size(); ++k) DrawLine(img, crest[k], crest[k + 1], 1.5f + i * 0.8f, Hex(0xE8F4F8), 0.18f);
    }
    // Rocks: a big one on the left, low ones across, each with foam and spray.
    Rock(img, {{-10, 768}, {-10, 300}, {60, 260}, {170, 290}, {260, 380}, {330, 470}, {420, 560}, {440, 768}},
         Hex(0xB8A48A), Hex(0x4A4450), 154, 1);
    Rock(img, {{560, 600}, {620, 540}, {720, 520}, {820, 560}, {860, 610}}, Hex(0xA8947C), Hex(0x4A4450), 155, 1);
    Rock(img, {{880, 520}, {930, 470}, {1000, 455}, {1034, 470}, {1034, 560}}, Hex(0xA8947C), Hex(0x4A4450), 156, 1);
    // Shizuku on top of the big rock, watching the waves rise.
    DrawHeroine(img, 1, StandingAt({112, 276}, 62, Pose::HandToHair, false, Hex(0xF4E8DC)));
    // The foam follows corners of the rock outlines above, such as (330, 470) and (420, 560), and
    // has to be edited along with them.
    Foam(img, 157, {{250, 380}, {330, 470}, {420, 560}, {450, 620}}, 18, Hex(0xFFFFFF), 0.8f);
    Foam(img, 158, {{560, 600}, {700, 610}, {860, 612}}, 14, Hex(0xFFFFFF), 0.7f);
    Foam(img, 159, {{880, 520}, {960, 530}, {1034, 540}}, 12, Hex(0xFFFFFF), 0.7f);
    Rng spray(160);
    for (int i = 0; i < 40; ++i) {
        float x = spray.Range(250, 460), y = spray.Range(260, 420);
        // Forty faint glows overlap, and their strengths add up to a cloud of spray that is denser
        // where they crowd.
        AddGlow(img, x, y, spray.Range(5, 14), Hex(0xFFFFFF), 0.12f);
    }
    FillVertical(img, {{0, Hex(0)}, {1, Hex(0)}}, 0, 0);
    Finish(img, 0.3f, 0.3f);
    return img;
}

// Fog over the coast: the lighthouse fades in and out of it.
Image FogRolling()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x9AA8B8)}, {360, Hex(0xC8D0D8)}});
    Sea(img, 360, 768, Hex(0xA0AAB4), Hex(0x5A6A7A), Hex(0xE0E8EC), 171, 0.5f);
    Headland(img, 172, 380, 1030, 230, 400, Hex(0x7A9070), Hex(0x56684E), Hex(0x9A9894), Hex(0x5A5C64));
    Lighthouse(img, 700, 244, 30, 150, kWhite, kShade, kBand, kLamp, 0.3f);
    // This thick layer goes on before the near rock and veils only the distance. The thinner one
    // after the rock covers the foreground too.
    Mist(img, 120, 420, Hex(0xD4DAE0), 0.75f, 173);
    Rock(img, {{-10, 768}, {-10, 560}, {120, 520}, {300, 560}, {420, 640}, {520, 768}}, Hex(0x7A7C80), Hex(0x3E4048), 174, 1);
    Mist(img, 300, 900, Hex(0xC8D0D8), 0.35f, 175);
    Finish(img, 0.25f, 0.3f);
    return img;
}

Image FogBeam()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x3A3A58)}, {300, Hex(0x7A6A86)}, {380, Hex(0x9A8898)}});
    Sea(img, 380, 768, Hex(0x6A6478), Hex(0x2A2A3E), Hex(0xB8B0C0), 181, 0.4f);
    Headland(img, 182, 520, 1030, 280, 420, Hex(0x3E4A48), Hex(0x2A3234), Hex(0x5A5866), Hex(0x2E2E3A));
    Lighthouse(img, 760, 292, 30, 150, Hex(0xB8B4C4), Hex(0x5A5A70), Hex(0x8A3A3A), kLamp, 1);
    Mist(img, 100, 460, Hex(0x9A90A4), 0.55f, 183);
    // Beams and glow share the point (760, 185), written by hand to sit on the lamp, so they must
    // move with the tower. They come after the first mist, which would otherwise dull them.
    Beam(img, {760, 185}, 3.32f, 800, 0.09f, Hex(0xFFF0C8), 0.55f);
    Beam(img, {760, 185}, 0.1f, 400, 0.09f, Hex(0xFFF0C8), 0.25f);
    AddGlow(img, 760, 185, 40, kLamp, 0.8f);
    Mist(img, 420, 900, Hex(0x6A6478), 0.3f, 184);
    Finish(img, 0.35f, 0.3f);
    return img;
}

Image NightBeam()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x060A1C)}, {330, Hex(0x1A2648)}, {360, Hex(0x26325A)}});
    Stars(img, 191, 300, 0, 360, 0.7f);
    Sea(img, 360, 768, Hex(0x1E2A4A), Hex(0x0A1020), Hex(0x5A6A8A), 192, 0.5f);
    // A ship's lights far out on the horizon.
    FillRect(img, 180, 352, 236, 360, Hex(0x0A0E1C));
    // The windows stand at x = 186 to 230, inside the hull's 180 to 236. The red lamp is above the
    // hull, and the reflection starts just under the waterline at 360.
    for (int i = 0; i < 5; ++i) Lamp(img, 186 + i * 11.0f, 354, 1.2f, Hex(0xFFE0A0), 0.6f);
    Lamp(img, 210, 344, 1.3f, Hex(0xFF7060), 0.6f);
    LightOnWater(img, 193, 210, 362, 16, 60, Hex(0xFFE0A0), 0.4f);
    Headland(img, 194, 620, 1030, 300, 420, Hex(0x1A2230), Hex(0x121824), Hex(0x2A2E3E), Hex(0x141824));
    Lighthouse(img, 820, 312, 28, 140, Hex(0x8A90A8), Hex(0x3A4058), Hex(0x6A3040), kLamp, 1);
    Beam(img, {820, 214}, 3.05f, 900, 0.07f, Hex(0xFFF4D0), 0.45f);
    AddGlow(img, 820, 214, 30, kLamp, 0.9f);
    Finish(img, 0.35f, 0.25f);
    return img;
}

Image StarryCalm()
{
    Image img(1024, 768);
    // A clear, still night: a teal glow low in the sky and the stars doubled in the sea.
    FillVertical(img, {{0, Hex(0x081430)}, {300, Hex(0x173658)}, {470, Hex(0x2E6478)}});
    MilkyWay(img, 201, {60, 0}, {820, 470}, 80, Hex(0xC8D8F0), 0.38f);
    Stars(img, 202, 800, 0, 470, 0.9f);
    FillVertical(img, {{470, Hex(0x245468)}, {768, Hex(0x081828)}}, 470, 768);
    // Needs the finished sky above 470, so the Milky Way and stars come first. The headland and
    // tower come after it and stay out of the mirror image; the lamp's streak on the water is
    // added separately below.
    Reflect(img, 470, 768, Hex(0x0C2234), 0.7f, 203, 1.0f);
    Headland(img, 204, -10, 280, 400, 478, Hex(0x0E1C28), Hex(0x08121A), Hex(0x16242E), Hex(0x0A141C));
    Lighthouse(img, 140, 412, 18, 90, Hex(0x6A8090), Hex(0x2A3A48), Hex(0x4A2838), kLamp, 1);
    AddGlow(img, 140, 350, 20, kLamp, 0.6f);
    LightOnWater(img, 205, 140, 482, 8, 120, kLamp, 0.35f);
    Finish(img, 0.3f, 0.2f);
    return img;
}

}  // namespace

// The index is the picture's position in the stage, so the order of the cases matters to callers.
// Any value outside 0 to 7 gives the starry night.
Image DrawLighthouse(int k)
{
    switch (k) {
    case 0: return CliffPath();
    case 1: return TowerSky();
    case 2: return LampRoom();
    case 3: return GalleryView();
    case 4: return RocksWaves();
    case 5: return FogRolling();
    case 6: return FogBeam();
    case 7: return NightBeam();
    default: return StarryCalm();
    }
}
