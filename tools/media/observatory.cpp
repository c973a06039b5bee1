// Stage 6: the observatory on the cape in early winter. The cape road, the dome at sunset,
// the telescope inside, twilight's first stars, a cloudy night, the clouds parting, the Milky
// Way over the dome, the meteor shower, and dawn over the cape.
#include "figures.h"
#include "landmarks.h"
#include "pictures.h"
#include "scenery.h"

#include <cmath>

namespace {

// Height of the cape's outline at x, rising to the dome's foot.
float CapeY(float x, int seed, float horizon, float domeX, float domeY)
{
    float peak = std::exp(-std::pow((x - domeX) / 300, 2.0f));
    return horizon + 6 - (horizon + 6 - domeY) * peak + 8 * Fbm(x / 90, 3, seed, 3) * peak;
}

// The cape's outline and the dome on its top, seen from the landward side.
void Cape(Image& img, int seed, float horizon, Rgb land, Rgb landLow, float domeX, float domeY, float domeR, Rgb wall, Rgb dome,
          Rgb slit)
{
    std::vector<Pt> pts{{-4, 772}};
    for (float x = -4; x <= 1030; x += 4) pts.push_back({x, CapeY(x, seed, horizon, domeX, domeY)});
    pts.push_back({1030, 772});
    FillShaded(img, pts, land, landLow);
    ObservatoryDome(img, domeX, domeY + 4, domeR, wall, dome, slit);
}

void Meteor(Image& img, Pt a, Pt b, Rgb colour, float strength)
{
    for (int i = 0; i < 30; ++i) {
        float t0 = i / 30.0f, t1 = (i + 1) / 30.0f;
        DrawLine(img, {a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0}, {a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1},
                 0.8f + 1.6f * t1, colour, strength * t1);
    }
    AddGlow(img, b.x, b.y, 4, colour, strength);
}

Image CapeRoad()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x8AA8C8)}, {340, Hex(0xE4E4E0)}});
    Clouds(img, 611, 30, 280, 0.4f, 240, Hex(0xF4F4F4), Hex(0xA8B0BC), 0.85f);
    Sea(img, 340, 560, Hex(0x8AA0B4), Hex(0x5A7890), Hex(0xFFFFFF), 612, 0.4f);
    Cape(img, 613, 340, Hex(0x8A9A7A), Hex(0x5A6A4E), 700, 210, 44, Hex(0xF0F0EC), Hex(0xD8DCE0), Hex(0x3A3E48));
    // The road winds up the cape; bare trees along it.
    std::vector<Pt> road;
    for (int i = 0; i <= 30; ++i) {
        float t = i / 30.0f;
        road.push_back({200 + 480 * t + 120 * std::sin(t * 5), 772 - 540 * std::pow(t, 0.7f)});
    }
    for (size_t i = 0; i + 1 < road.size(); ++i) {
        float t = i / 30.0f;
        DrawLine(img, road[i], road[i + 1], 110 * (1 - t) + 6, Hex(0xB8B0A0));
    }
    // Subaru came down to the bend to watch the western sky and fell asleep on her feet there.
    Figure subaru = StandingAt({528, 456}, 40, Pose::LookUp, true, Hex(0xE4E6EC));
    subaru.haze = Hex(0xC8D0D8), subaru.hazeAmount = 0.12f;
    DrawHeroine(img, 6, subaru);
    // Bare trees along the road, leaving the bend open.
    for (int i = 0; i < 7; ++i) {
        if (i == 3) continue;
        float x = 60 + i * 150.0f, base = 600 + (i % 3) * 40.0f, h = 180 + (i % 2) * 60.0f;
        DrawLine(img, {x, base}, {x, base - h}, 6, Hex(0x3A3430));
        Rng rng(614 + i);
        for (int b = 0; b < 6; ++b) {
            float y = base - h * rng.Range(0.4f, 0.95f), len = rng.Range(30, 70), side = b % 2 ? 1.0f : -1.0f;
            DrawLine(img, {x, y}, {x + side * len, y - len * 0.7f}, 2.5f, Hex(0x3A3430));
            DrawLine(img, {x + side * len * 0.6f, y - len * 0.42f}, {x + side * len * 0.9f, y - len * 1.0f}, 1.5f, Hex(0x3A3430));
        }
    }
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image DomeSunset()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x3A3470)}, {260, Hex(0xC86A78)}, {470, Hex(0xFFB070)}});
    Sun(img, 220, 470, 30, Hex(0xFFF0C8), Hex(0xFF9A50), 180, 0.6f);
    Clouds(img, 621, 60, 300, 0.35f, 240, Hex(0xFFB088), Hex(0x6A4A78), 0.85f, {-1, 1});
    FillShaded(img, Ridge(622, 560, 50, 260), Hex(0x3A2A40), Hex(0x1E1628));
    ObservatoryDome(img, 620, 560, 230, Hex(0x8A7A8A), Hex(0xB8A0A8), Hex(0x1A1424));
    FillShaded(img, Rect(380, 560, 860, 600), Hex(0x4A3A4A), Hex(0x2A202A));
    FillRect(img, 560, 470, 600, 560, Hex(0xFFC878));
    AddGlow(img, 580, 520, 50, Hex(0xFFB060), 0.3f);
    // Subaru, still sleepy, asks the clerk in from the lit doorway.
    DrawHeroine(img, 6, StandingAt({584, 561}, 44, Pose::Stand, true, Hex(0x9A7E8E)));
    Finish(img, 0.35f, 0.3f);
    return img;
}

Image Telescope()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x12101A)}, {768, Hex(0x1E1620)}});
    // The open slit: a band of night sky with stars.
    std::vector<Pt> slit{{420, -10}, {640, -10}, {600, 360}, {460, 360}};
    FillShaded(img, slit, Hex(0x0A1030), Hex(0x1A2450));
    Image sky(1024, 768);
    FillVertical(sky, {{0, Hex(0x0A1030)}, {360, Hex(0x1A2450)}});
    Stars(sky, 631, 400, 0, 360, 0.9f);
    FillPolygon(img, slit, [&](float x, float y) { return sky.get(std::clamp(int(x), 0, 1023), std::clamp(int(y), 0, 767)); });
    // Curved ribs of the dome.
    for (int i = 0; i < 9; ++i) {
        float x = 60 + i * 113.0f;
        if (x > 400 && x < 660) continue;
        std::vector<Pt> rib;
        for (int k = 0; k <= 10; ++k) rib.push_back({x + (x - 512) * 0.3f * (k / 10.0f), -10 + k * 50.0f});
        for (size_t k = 0; k + 1 < rib.size(); ++k) DrawLine(img, rib[k], rib[k + 1], 8, Hex(0x2A2432));
    }
    FillShaded(img, Rect(0, 500, 1024, 768), Hex(0x2A2228), Hex(0x100C10));
    // The telescope: a long tube on its mount, aimed through the slit.
    FillShaded(img, {{470, 720}, {554, 720}, {580, 768}, {444, 768}}, Hex(0x4A4A54), Hex(0x2A2A30));
    FillShaded(img, Rect(490, 470, 534, 720), Hex(0x5A5A66), Hex(0x2A2A34));
    FillDisc(img, 512, 470, 40, Hex(0x6A6A78));
    Pt a{330, 640}, b{600, 150};
    FillPolygon(img, ThickLine(a, b, 96), [&](float x, float y) {
        float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        float across = (-(x - a.x) * dy + (y - a.y) * dx) / len / 48;
        return Mix(Hex(0xF0ECE4), Hex(0x6A6670), Clamp01(across * 0.5f + 0.45f));
    });
    FillPolygon(img, ThickLine({580, 186}, {612, 128}, 110), Hex(0x2A2A30));
    FillPolygon(img, ThickLine({352, 600}, {366, 574}, 100), Hex(0x3A3A44));
    DrawLine(img, {300, 690}, {330, 640}, 20, Hex(0x3A3A44));
    // Subaru wide awake by the telescope, looking up through the slit.
    DrawHeroine(img, 6, StandingAt({770, 566}, 140, Pose::LookUp, true, Hex(0xA89098)));
    // Dim red work light.
    AddGlow(img, 850, 620, 160, Hex(0xFF3020), 0.15f);
    Lamp(img, 850, 620, 5, Hex(0xFF5040), 0.8f);
    Finish(img, 0.35f, 0.2f);
    return img;
}

Image FirstStars()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x14204E)}, {300, Hex(0x4A5A8A)}, {470, Hex(0xE8A888)}, {520, Hex(0xFFC898)}});
    Stars(img, 641, 40, 0, 300, 0.6f);
    Moon(img, 760, 200, 16, Hex(0xFFF4D8), Hex(0x3A4A7A), 0.75f, 0.3f);
    Lamp(img, 300, 140, 1.6f, Hex(0xFFFFFF), 0.8f);
    Sea(img, 520, 768, Hex(0x8A7A8A), Hex(0x2A2A44), Hex(0xFFD0B0), 642, 0.4f);
    Cape(img, 643, 530, Hex(0x2A2A3E), Hex(0x141424), 300, 430, 26, Hex(0x5A5A70), Hex(0x6A6A80), Hex(0xFFC878));
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image CloudyNight()
{
    Image img(1024, 768);
    // Heavy cloud, lit from behind by a hidden moon.
    FillVertical(img, {{0, Hex(0x2A3040)}, {500, Hex(0x3E4656)}});
    AddGlow(img, 700, 160, 200, Hex(0xB8C0D8), 0.45f);
    Clouds(img, 651, -60, 520, 0.95f, 260, Hex(0x9098AC), Hex(0x363C4C), 0.95f, {0.4f, -1});
    Cape(img, 652, 540, Hex(0x141620), Hex(0x0A0A10), 512, 420, 60, Hex(0x3A3C48), Hex(0x4A4C5A), Hex(0xFFC878));
    AddGlow(img, 512, 380, 30, Hex(0xFFC070), 0.2f);
    Finish(img, 0.35f, 0.2f);
    return img;
}

Image CloudsParting()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x0A1030)}, {500, Hex(0x1A2446)}});
    Stars(img, 661, 500, 0, 500, 0.8f);
    // Clouds on both sides, an opening of stars in the middle.
    Image clouds = img;
    Clouds(clouds, 662, -40, 560, 0.85f, 240, Hex(0x5A6078), Hex(0x1E2232), 1, {0, -1});
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            float dx = (x - 560) / 300.0f, dy = (y - 200) / 200.0f;
            float open = Smooth(1.4f, 0.6f, std::sqrt(dx * dx + dy * dy) + (Fbm(x / 120.0f, y / 120.0f, 663, 3) - 0.5f));
            img.at(x, y) = Mix(clouds.get(x, y), img.get(x, y), open);
        }
    Cape(img, 664, 560, Hex(0x12141E), Hex(0x08080E), 420, 450, 50, Hex(0x3A3C4A), Hex(0x4A4C5C), Hex(0xFFC878));
    Finish(img, 0.35f, 0.2f);
    return img;
}

Image MilkyWayDome()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x040818)}, {560, Hex(0x141E40)}});
    MilkyWay(img, 671, {200, 800}, {780, -50}, 110, Hex(0xC8CCF0), 0.32f);
    Stars(img, 672, 900, 0, 560, 0.85f);
    Cape(img, 673, 580, Hex(0x0C0E18), Hex(0x050508), 560, 470, 70, Hex(0x2A2C3A), Hex(0x3A3C4C), Hex(0xFFC070));
    Finish(img, 0.3f, 0.15f);
    return img;
}

Image MeteorShower()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x140C2E)}, {380, Hex(0x1C2A52)}, {580, Hex(0x2A5A6A)}});
    Stars(img, 681, 700, 0, 560, 0.8f);
    Rng rng(682);
    // Meteors fan out from one point high on the left.
    for (int i = 0; i < 26; ++i) {
        float a = rng.Range(0.25f, 1.1f), start = rng.Range(60, 420), len = rng.Range(60, 200);
        Pt a0{80 + std::cos(a) * start, 40 + std::sin(a) * start};
        Pt a1{a0.x + std::cos(a) * len, a0.y + std::sin(a) * len};
        if (a1.y > 520) continue;
        Meteor(img, a0, a1, i % 4 == 0 ? Hex(0xC8FFE0) : Hex(0xFFFFFF), rng.Range(0.5f, 1));
    }
    Cape(img, 683, 580, Hex(0x0E1020), Hex(0x06060C), 760, 480, 56, Hex(0x2E3040), Hex(0x3E4052), Hex(0xFFC070));
    // Subaru on the hilltop, pointing out one shooting star after another.
    DrawHeroine(img, 6, StandingAt({640, CapeY(640, 683, 580, 760, 480) + 2}, 22, Pose::Wave, true, Hex(0x5A6488)));
    Finish(img, 0.3f, 0.15f);
    return img;
}

Image CapeDawn()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x5A6A9A)}, {260, Hex(0xD8B0B8)}, {400, Hex(0xFFD8A8)}});
    Sun(img, 820, 400, 26, Hex(0xFFF8E0), Hex(0xFFC080), 200, 0.6f);
    Clouds(img, 691, 80, 320, 0.35f, 240, Hex(0xFFD0C0), Hex(0x8A7A9A), 0.85f, {1, 0.4f});
    Sea(img, 400, 768, Hex(0xC8A8A8), Hex(0x4A4A6A), Hex(0xFFE0C0), 692, 0.5f);
    Glitter(img, 693, 820, 400, 620, 120, Hex(0xFFE8C0), 0.7f);
    Cape(img, 694, 420, Hex(0x4A4054), Hex(0x2A2434), 300, 320, 40, Hex(0xC8B8C0), Hex(0xE0D0D0), Hex(0x3A3040));
    Finish(img, 0.3f, 0.3f);
    return img;
}

}  // namespace

Image DrawObservatory(int k)
{
    switch (k) {
    case 0: return CapeRoad();
    case 1: return DomeSunset();
    case 2: return Telescope();
    case 3: return FirstStars();
    case 4: return CloudyNight();
    case 5: return CloudsParting();
    case 6: return MilkyWayDome();
    case 7: return MeteorShower();
    default: return CapeDawn();
    }
}
