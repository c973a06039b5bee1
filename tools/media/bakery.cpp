// Stage 0: the bakery street at dawn in spring. The pictures walk through one day: the street
// before dawn, the pink sky over the roofs, the ovens, the loaves, sunrise under blossoms, the
// morning market, the sea from the top of the street, the shop at noon, and sunset.
#include "figures.h"
#include "landmarks.h"
#include "pictures.h"
#include "scenery.h"
#include "street.h"

#include <cmath>

namespace {

// Paints nine scenes of one day, each in its own 1024 x 768 image, and DrawBakery picks one by
// index. A scene lays down its background first, paints from far to near so that later shapes
// cover earlier ones, and ends with Finish. Outdoor street scenes take the shared look from
// BakeryStreet, change a few fields and hand it with a View to PaintStreet, which can call back to
// put figures or stalls at the right depth. Random details use fixed seeds. OutsideMorning and
// SeaFromTop index this palette with Int(7), so that number must follow its length.
const std::vector<uint32_t> kWalls = {0xF2E3C6, 0xF0C8A8, 0xF4E2A0, 0xC8D8E0, 0xCFE3D0, 0xEAC2C0, 0xE8D8B8};

// Returned by value, so a scene can override the light, seed or lamps on its own copy without
// touching the other scenes. Whatever a scene leaves alone stays common to the day, which keeps it
// looking like one street.
StreetLook BakeryStreet()
{
    StreetLook s;
    s.seed = 11;
    s.walls = kWalls;
    s.trim = Hex(0xF8F2E6);
    s.roof = Hex(0x9A4A3A);
    s.window = Hex(0x5A6A80);
    s.windowLit = Hex(0xFFD890);
    s.cobble = Hex(0xB8A890);
    s.cobbleDark = Hex(0x7A6A5A);
    s.pavement = Hex(0xC8BCA8);
    s.bakery = 1;
    s.bakeryLit = 0.4f;
    return s;
}

// Loaves: a round boule with cuts, a long one, or a small roll.
void Loaf(Image& img, float x, float y, float w, float h, float angle, int kind)
{
    Rgb crust = Hex(0xC9843E), top = Hex(0xE8B46A), dark = Hex(0x8A4E22);
    // The outline is built around the origin and then turned by the angle. Since y grows
    // downwards, a negative angle lifts the right end, as with the long loaves on the counter.
    float ca = std::cos(angle), sa = std::sin(angle);
    std::vector<Pt> pts;
    for (int i = 0; i < 40; ++i) {
        float t = 6.2831853f * i / 40;
        float px = std::cos(t) * w / 2, py = std::sin(t) * h / 2;
        // Positive py is the lower half. It is squashed before the rotation, so the flat side
        // turns with the loaf: a height of 70 reaches 35 above the centre but 24.5 below it.
        if (py > 0) py *= 0.7f;   // flatter underneath
        pts.push_back({x + px * ca - py * sa, y + px * sa + py * ca});
    }
    // Each pixel is turned back into the loaf's own axes, where u and v are about -1 to 1 across
    // it, so the shading tilts with the loaf. The upper side (v = -1, u = 0) gives 1.3, clamped to
    // the full top colour. The second mix leaves the middle alone and blends in a fifth of the
    // dark colour where u and v reach the full ellipse.
    FillPolygon(img, pts, [=](float px, float py) {
        float u = ((px - x) * ca + (py - y) * sa) / (w / 2), v = (-(px - x) * sa + (py - y) * ca) / (h / 2);
        float lit = Clamp01(0.7f - v * 0.6f - u * 0.2f);
        return Mix(dark, Mix(crust, top, lit), Clamp01(1.2f - (u * u + v * v) * 0.4f));
    });
    int cuts = kind == 0 ? 3 : kind == 1 ? 4 : 1;
    for (int i = 0; i < cuts; ++i) {
        // Spreads the cuts over the middle 60 percent of each half: four cuts land at -0.6, -0.2,
        // 0.2 and 0.6. A single cut is placed at 0 separately, because cuts - 1 would then divide
        // by zero.
        float u = cuts == 1 ? 0 : -0.6f + 1.2f * i / (cuts - 1);
        float cx = x + u * w / 2 * ca, cy = y + u * w / 2 * sa - h * 0.12f;
        float l = kind == 1 ? w * 0.12f : h * 0.3f;
        // The small 0.2 terms slant the cut even on a level loaf. For a boule 70 high l is 21, so
        // the cut runs from 21 left and 4.2 up to 21 right and 4.2 down.
        Pt a{cx - l * ca + l * 0.5f * sa, cy - l * sa - l * 0.2f}, b{cx + l * ca - l * 0.5f * sa, cy + l * sa + l * 0.2f};
        DrawLine(img, a, b, std::max(1.0f, h * 0.07f), Hex(0xF8E0A8));
        // A thin dark line just below the pale one gives the cut some depth. The lower limits on
        // width keep cuts visible on small loaves: a roll 26 high would get 0.78 here and is held
        // at 0.8.
        DrawLine(img, {a.x, a.y + h * 0.04f}, {b.x, b.y + h * 0.04f}, std::max(0.8f, h * 0.03f), dark, 0.6f);
    }
}

Image BeforeDawn()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x141C3C)}, {250, Hex(0x2A3766)}, {360, Hex(0x56608E)}});
    Stars(img, 12, 120, 0, 260, 0.5f);
    View v;
    // The street's vanishing row equals the last sky stop, so the palest part of the sky sits
    // where the street ends. Move the two together.
    v.vy = 360;
    v.vx = 600;
    StreetLook s = BakeryStreet();
    s.light = Hex(0x7E88B8);
    s.sideShade = 0.85f;
    s.litChance = 0.04f;
    s.lamps = 0.9f;
    s.bakeryLit = 1;
    s.lampColour = Hex(0xFFD28A);
    // Hiyori waves from the street in front of her bakery, the only lit window.
    PaintStreet(img, v, s, [&](Image& im, float zFar, float zNear) {
        const float z = 7.5f;
        // The callback gets a range of depths and must draw only what lies inside it, so that
        // nearer parts of the street can cover the figure. The far end is included and the near
        // end is not: when two ranges meet at 7.5, she is drawn in one of them, not both.
        if (z > zFar || z <= zNear) return;
        // Position and size come from the same z. Changing the depth in one of them alone would
        // make her float or look the wrong size for the street.
        Figure hiyori = StandingAt(v.P(-0.6f, 0, z), v.Scale(z), Pose::Wave, false, Hex(0x9A98BC));
        hiyori.withProp = false;
        DrawHeroine(im, 0, hiyori);
    });
    Finish(img, 0.45f, 0.25f);
    return img;
}

// One house as seen over the rooftops: a triangular gable, a dark strip under the eave, the wall,
// two windows and an optional chimney. Because y grows downwards, ridge must be smaller than eave.
// A chimneyX of 0 or less means no chimney, which PinkDawn asks for with -1.
void Roof(Image& img, float x0, float x1, float eave, float ridge, Rgb tile, int seed, float chimneyX, Rgb wall)
{
    float mid = (x0 + x1) / 2;
    std::vector<Pt> roof{{x0, eave}, {mid, ridge}, {x1, eave}};
    FillPolygon(img, roof, [=](float x, float y) {
        // Tile rows follow the slope; the right slope is in shade.
        float row = (y - ridge) / 7.0f;
        // One wave takes 7 pixels of height and moves the brightness between 0.8 and 1.0, which
        // reads as rows of tiles.
        float band = 0.9f + 0.1f * std::sin(row * 6.2831853f);
        return tile * band * (x > mid ? 0.78f : 1.0f);
    });
    FillRect(img, x0, eave, x1, eave + 4, tile * 0.55f);
    // The wall runs to 800, past the bottom of the 768-row picture, so no gap can show beneath a
    // house. Nearer rows of roofs are painted over its lower part.
    FillShaded(img, Rect(x0 + 6, eave + 4, x1 - 6, 800), wall, wall * 0.6f);
    // Attic windows under the eaves, one of them already lit for the morning's baking.
    float ww = (x1 - x0) * 0.09f;
    for (int i = 1; i <= 2; ++i) {
        float wx = x0 + (x1 - x0) * i / 3 - ww / 2;
        // Lights about one window in three. The choice hangs on the house's left edge, the window
        // index and the seed, so it draws nothing from the caller's random sequence.
        bool lit = Hash(int(x0), i, seed) % 3 == 0;
        FillRect(img, wx, eave + ww * 0.6f, wx + ww, eave + ww * 1.9f, lit ? Hex(0xFFD49A) : wall * 0.55f);
    }
    if (chimneyX > 0) {
        // Finds the height of the slope under the chimney from its distance to the middle, as a
        // share of half the width. With the ridge at 400, the eave at 500 and the chimney halfway
        // down, it gives 450. The stack starts 6 pixels lower so that it sinks into the tiles.
        float cy = ridge + (eave - ridge) * std::fabs(chimneyX - mid) / ((x1 - x0) / 2);
        FillShaded(img, Rect(chimneyX - 9, cy - 34, chimneyX + 9, cy + 6), Hex(0x9A6A5A), Hex(0x6A4A44));
        FillRect(img, chimneyX - 12, cy - 38, chimneyX + 12, cy - 32, Hex(0x5A3E3A));
    }
}

Image PinkDawn()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x7C8CC4)}, {180, Hex(0xC4A4CC)}, {330, Hex(0xF6B8B8)}, {470, Hex(0xFFD8B4)}});
    Sun(img, 760, 470, 0, Hex(0xFFF4D8), Hex(0xFFC89A), 180, 0.5f);
    Clouds(img, 21, 60, 330, 0.45f, 260, Hex(0xFFD4D4), Hex(0xA88AB4), 0.9f, {0.8f, 1});
    // Birds.
    Rng birds(22);
    for (int i = 0; i < 7; ++i) {
        float x = 520 + birds.Range(0, 260), y = 120 + birds.Range(0, 120), s = birds.Range(4, 8);
        // Both strokes meet at the body and end higher up, which makes a shallow V with slightly
        // uneven wings.
        DrawLine(img, {x - s, y - s * 0.4f}, {x, y}, 1.4f, Hex(0x4A4060));
        DrawLine(img, {x, y}, {x + s, y - s * 0.5f}, 1.4f, Hex(0x4A4060));
    }
    // Three rows of roofs, far to near, with smoke from the chimneys.
    Rng rng(23);
    // All measures are pixels: eave is a row of the picture, height the rise to the ridge, and the
    // widths are limits for a random choice. Nearer rows sit lower, are taller and wider and have
    // darker walls.
    struct Row {
        float eave, height, wMin, wMax;
        Rgb tile, wall;
    } rows[] = {{470, 50, 80, 130, Hex(0xA86A72), Hex(0x9C8294)},
                {540, 80, 140, 220, Hex(0xB2584A), Hex(0x8E6A6E)},
                {640, 140, 260, 380, Hex(0xA24A3A), Hex(0x6A4A4E)}};
    for (int r = 0; r < 3; ++r) {
        // Starts 20 to 120 pixels outside the picture, so the left edge cuts through a house
        // instead of showing a bare gap or a neat corner.
        float x = -rng.Range(20, 120);
        while (x < 1024) {
            float w = rng.Range(rows[r].wMin, rows[r].wMax);
            bool chimney = rng.Uni() < 0.55f;
            // Chimneys stand 20 to 35 percent across the house, which is always on the lit left
            // slope.
            float cx = chimney ? x + w * rng.Range(0.2f, 0.35f) : -1;
            Roof(img, x, x + w, rows[r].eave + rng.Range(-10, 10), rows[r].eave - rows[r].height * rng.Range(0.8f, 1.1f),
                 rows[r].tile * rng.Range(0.9f, 1.1f), int(rng.Next() & 0xFFFF), cx, rows[r].wall);
            if (chimney) {
                float mid = x + w / 2;
                float ridge = rows[r].eave - rows[r].height;
                // Repeats the slope formula from Roof, and the 38 is the top of the cap drawn
                // there, so a change to the chimney's height has to be made in both places. It
                // works from the row's plain eave and ridge, without the random shifts passed to
                // Roof.
                float cy = ridge + (rows[r].eave - ridge) * std::fabs(cx - mid) / (w / 2) - 38;
                // The two far rows smoke from all their chimneys, the front row from about half.
                // Uni is called just for the front row, so altering this test also changes the
                // random numbers that shape the following houses.
                if (r < 2 || rng.Uni() < 0.5f)
                    Smoke(img, int(x) + r * 100, cx, cy, 170 + r * 50.0f, 130, 10 + r * 5.0f, Hex(0xF8E8EC), 1.0f);
            }
            // The step is mostly negative, so neighbours tend to overlap, with an occasional gap
            // of up to 10 pixels through which the row behind shows.
            x += w + rng.Range(-30, 10);
        }
    }
    Finish(img, 0.35f, 0.3f);
    return img;
}

Image Ovens()
{
    Image img(1024, 768);
    // Warm plaster wall, tiled floor.
    FillPolygon(img, Rect(0, 0, 1024, 540), [](float x, float y) {
        float n = Fbm(x / 120, y / 120, 31, 3);
        // The noise mottles the plaster, and the second factor dims it away from x = 420, near the
        // oven mouth. At the right edge, 604 pixels away, the light is down to about 0.74.
        return Mix(Hex(0x6A4A36), Hex(0xB08458), n * 0.8f) * (0.7f + 0.3f * Clamp01(1 - std::fabs(x - 420) / 700));
    });
    for (int y = 540; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            // Turns a floor pixel into a point on a flat floor whose horizon is row 500. Row 540
            // lies at depth 5 and row 700 at depth 1. The loop begins at 540, so the divisor is at
            // least 40; starting at 500 would divide by zero.
            float Z = 200.0f / (y - 500), X = (x - 512) * Z / 600;
            // Floor, not a plain cast, because X is negative left of the centre. A cast rounds
            // towards zero and would merge the two tiles on either side of x = 512 into a double
            // one.
            int ti = int(std::floor(X / 0.4f)), tj = int(std::floor(Z / 0.4f));
            float fx = X / 0.4f - ti, fz = Z / 0.4f - tj;
            float grout = (fx < 0.04f || fz < 0.06f) ? 0.75f : 1.0f;
            img.at(x, y) = Mix(Hex(0x8A4A2E), Hex(0xA8603A), Hash01(ti, tj, 32) * 0.5f) * grout * 0.8f;
        }
    // The great brick oven with its arched mouth and the fire inside.
    Bricks(img, 180, 120, 640, 540, 38, 16, Hex(0x9A4E36), Hex(0x7A3A2A), Hex(0x4A3028), 33);
    FillShaded(img, Rect(160, 100, 660, 130), Hex(0x6A4A3A), Hex(0x4A3228));
    std::vector<Pt> mouth{{300, 500}, {300, 380}};
    for (int i = 0; i <= 24; ++i) {
        // The angle runs from pi down to 0, so the arch goes left to right from (300, 380) over
        // its top at (410, 290) to (520, 380) and joins the two straight sides in order around the
        // outline.
        float a = 3.14159265f * (1 - i / 24.0f);
        mouth.push_back({410 + std::cos(a) * 110, 380 - std::sin(a) * 90});
    }
    mouth.push_back({520, 500});
    FillShaded(img, mouth, Hex(0x3A1A10), Hex(0x8A3A14));
    Rng fire(34);
    for (int i = 0; i < 26; ++i) {
        float x = fire.Range(320, 500), h = fire.Range(30, 90), w = fire.Range(10, 22);
        // The flames stand on row 500, the foot of the mouth, and are slightly transparent, so
        // overlapping ones build up uneven brightness. The sill painted later from row 500 down
        // closes them off below.
        FillShaded(img, {{x - w, 500}, {x + fire.Range(-8, 8), 500 - h}, {x + w, 500}}, Hex(0xFFD870), Hex(0xFF7A20), 0.8f);
    }
    AddGlow(img, 410, 470, 70, Hex(0xFF9A40), 0.8f);
    // Glows add light to what is already painted, so they must follow the bricks and flames. This
    // wide one spills over the brickwork; the iron door, shelves and figure come later and are not
    // lit by it.
    AddGlow(img, 410, 480, 260, Hex(0xFF7A30), 0.35f);
    FillShaded(img, Rect(280, 500, 540, 530), Hex(0x5A4038), Hex(0x3A2820));
    // A second, smaller iron oven door to the right with a glowing window.
    FillShaded(img, Rect(700, 260, 900, 500), Hex(0x3A3A40), Hex(0x22222A));
    FillRect(img, 710, 270, 890, 490, Hex(0x2A2A30), 0.6f);
    FillShaded(img, Rect(745, 320, 855, 380), Hex(0xFFC060), Hex(0xE06A20));
    AddGlow(img, 800, 350, 60, Hex(0xFF9A40), 0.5f);
    FillRect(img, 860, 400, 880, 410, Hex(0xB8B0A0));
    // Shelves of loaves on the right wall.
    for (int r = 0; r < 2; ++r) {
        float y = 150 + r * 70.0f;
        FillShaded(img, Rect(690, y, 1010, y + 8), Hex(0x8A5A34), Hex(0x5A3A22));
        // Adding the shelf number shifts the pattern by one place, so the small rolls on the two
        // shelves do not stand in a column.
        for (int i = 0; i < 6; ++i) Loaf(img, 720 + i * 50.0f, y - 14, 44, 26, 0, (i + r) % 3 == 1 ? 2 : 0);
    }
    // Hiyori watches the oven, the fire lighting her from the left.
    Figure hiyori = StandingAt({640, 566}, 190, Pose::Carry, true, Hex(0xD8B898));
    hiyori.withProp = false;
    DrawHeroine(img, 0, hiyori);
    // A wooden peel leans on the oven; a table with dough in front.
    DrawLine(img, {120, 560}, {210, 180}, 8, Hex(0x9A6A3A));
    FillPolygon(img, Ellipse(222, 150, 30, 48, 32), Hex(0xA87A44));
    // The table is painted after the figure and the peel, which puts it in front of them.
    FillShaded(img, {{0, 640}, {1024, 640}, {1024, 768}, {0, 768}}, Hex(0x6A4428), Hex(0x3A2416));
    FillShaded(img, Rect(0, 620, 1024, 645), Hex(0xB08050), Hex(0x7A5230));
    FillPolygon(img, Ellipse(620, 628, 90, 18, 40), Hex(0xF2E6D0), 0.9f);
    FillPolygon(img, Ellipse(470, 630, 60, 14, 40), Hex(0xE8DCC4), 0.9f);
    Motes(img, 35, 40, {{250, 150}, {600, 150}, {600, 480}, {250, 480}}, Hex(0xFFC890), 1.5f);
    Finish(img, 0.5f, 0.25f);
    return img;
}

// A soft morning street seen through glass.
void OutsideMorning(Image& img)
{
    FillVertical(img, {{0, Hex(0xA8D0F0)}, {470, Hex(0xF4ECD8)}});
    Rng rng(41);
    float x = 120;
    // House fronts start at 120 and go on until 900, a little wider than the window from 140 to
    // 884 in Loaves, so no bare strip shows at its sides.
    while (x < 900) {
        float w = rng.Range(70, 130), h = rng.Range(160, 280);
        FillShaded(img, Rect(x, 470 - h, x + w, 470), Hex(kWalls[size_t(rng.Int(7))]), Hex(0xD8C8B0));
        // Windows begin 30 below the roof line and stop above row 430, so taller houses get more
        // rows. The inner loop keeps them off the right edge in the same way.
        for (float wy = 470 - h + 30; wy < 430; wy += 60)
            for (float wx = x + 15; wx < x + w - 20; wx += 40) FillRect(img, wx, wy, wx + 16, wy + 26, Hex(0x8AA0B8));
        x += w + 4;
    }
    // Comes last so that it softens the finished fronts. It must stay inside this callback, before
    // the scene adds its sharp counter and loaves.
    Blur(img, 100, 40, 920, 480, 4);
}

Image Loaves()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0xE8D4B4)}, {768, Hex(0xA08060)}});
    WindowView(img, 140, 50, 884, 470, 3, 2, 12, Hex(0xF4EADA), OutsideMorning);
    LightShaft(img, {140, 60}, {884, 60}, {60, 700}, {700, 700}, Hex(0xFFE8B8), 0.35f);
    // Counter top and front.
    FillShaded(img, Rect(0, 470, 1024, 492), Hex(0xF0E4D0), Hex(0xC8B498));
    FillShaded(img, Rect(0, 492, 1024, 560), Hex(0xC89A66), Hex(0xA87A4A));
    Planks(img, 0, 560, 1024, 768, Hex(0x8A5A36), Hex(0x6A4228), 128, true, 42);
    FillRect(img, 0, 556, 1024, 562, Hex(0x5A3A22));
    // A basket of rolls, boules and long loaves.
    FillPolygon(img, {{120, 470}, {330, 470}, {310, 530}, {140, 530}}, Hex(0x9A6A34));
    // Each lower strand is 6 pixels shorter at both ends, following the basket as it narrows.
    for (int i = 0; i < 6; ++i) DrawLine(img, {126 + i * 6.0f, 480 + i * 9.0f}, {324 - i * 6.0f, 480 + i * 9.0f}, 2, Hex(0x6A4A24), 0.8f);
    // Every other roll sits 10 pixels higher, so the five look heaped. They come after the basket
    // and overlap its rim.
    for (int i = 0; i < 5; ++i) Loaf(img, 150 + i * 38.0f, 468 - (i % 2) * 10.0f, 46, 32, 0, 2);
    Loaf(img, 450, 490, 150, 70, 0, 0);
    Loaf(img, 610, 488, 130, 62, 0, 0);
    Loaf(img, 780, 480, 260, 46, -0.12f, 1);
    Loaf(img, 820, 505, 240, 42, -0.05f, 1);
    for (int i = 0; i < 3; ++i) Smoke(img, 43 + i, 430 + i * 90.0f, 450, 140, 20, 6, Hex(0xFFFFFF), 0.5f);
    Finish(img, 0.35f, 0.3f);
    return img;
}

Image SunriseBlossoms()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x6E9ED6)}, {220, Hex(0xC8C8D8)}, {340, Hex(0xFFD8A0)}, {370, Hex(0xFFE8B8)}});
    Sun(img, 512, 330, 24, Hex(0xFFFBE8), Hex(0xFFC870), 200, 0.7f);
    View v;
    v.vy = 370;
    StreetLook s = BakeryStreet();
    s.light = Hex(0xFFF0D8);
    s.sideShade = 0.72f;
    s.blossoms = true;
    s.litChance = 0.05f;
    s.haze = Hex(0xFFE0B0);
    s.hazeStrength = 0.35f;
    s.bakeryLit = 0.6f;
    // Out on her round with the basket, under the blossoms.
    PaintStreet(img, v, s, [&](Image& im, float zFar, float zNear) {
        const float z = 7.5f;
        // The same depth test as in BeforeDawn: far end included, near end left out.
        if (z <= zFar && z > zNear) DrawHeroine(im, 0, StandingAt(v.P(1.3f, 0, z), v.Scale(z), Pose::Walk, true, Hex(0xFFF0E0)));
    });
    // Painted after the street, so petals drift in front of the houses and the figure. The second
    // call scatters far fewer, in a duller pink, over the lower part of the picture.
    Petals(img, 51, 140, 0, 0, 1024, 560, Hex(0xFFC8D8), 4);
    Petals(img, 52, 20, 0, 560, 1024, 768, Hex(0xF0B8C8), 4);
    Finish(img, 0.35f, 0.3f);
    return img;
}

Image Market()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x78B4EA)}, {360, Hex(0xE4F0FA)}});
    Clouds(img, 61, 40, 260, 0.35f, 200, Hex(0xFFFFFF), Hex(0xC0D0E4), 0.9f);
    View v;
    v.vy = 330;
    v.vx = 380;
    v.f = 520;
    v.camH = 1.9f;
    StreetLook s = BakeryStreet();
    s.seed = 62;
    s.awnings = true;
    s.litChance = 0;
    s.bakery = -1;
    s.sideShade = 0.8f;
    // Market stalls on the pavement: tables with crates of fruit, vegetables and flowers.
    auto stalls = [&](Image& im, float zFar, float zNear) {
        static const uint32_t produce[] = {0xD8362E, 0xF08A24, 0x7AB83A, 0xF4D040, 0xC84A8A, 0x8A3A6A};
        // Stalls stand at multiples of 6, whatever range is asked for: with zFar at 20 the first
        // is at 18, then 12, then 6. Going from far to near lets closer stalls cover those behind.
        // The limit of 3 keeps the near end of a stall, 2.2 closer, in front of the camera.
        for (float z = std::floor(zFar / 6) * 6; z >= zNear && z > 3; z -= 6) {
            for (int side = -1; side <= 1; side += 2) {
                if (z > 40) continue;
                // X0 is the edge by the houses and X1 the edge by the street; multiplying by side
                // mirrors the stall to the other pavement.
                float X0 = side * 3.9f, X1 = side * 2.9f;
                float sc = v.Scale(z);
                Pt a = v.P(X0, 0.9f, z), b = v.P(X1, 0.9f, z - 2.2f);
                FillPolygon(im, {v.P(X0, 0.9f, z), v.P(X0, 0.9f, z - 2.2f), v.P(X1, 0.9f, z - 2.2f), v.P(X1, 0.9f, z)},
                            Hex(0x8A6440));
                FillPolygon(im, {v.P(X1, 0, z), v.P(X1, 0, z - 2.2f), v.P(X1, 0.9f, z - 2.2f), v.P(X1, 0.9f, z)}, Hex(0x6A4A30));
                // Seeded from the stall's own depth and side, so its goods do not depend on the
                // range being painted. At z = 12 the two sides get seeds 155 and 157.
                Rng rng(int(z * 13) + side);
                for (int i = 0; i < 3; ++i) {
                    // The crates lie 0.4, 1.1 and 1.8 in from the far end, within the table's 2.2,
                    // and are drawn far to near.
                    float zc = z - 0.4f - i * 0.7f;
                    Rgb c = Hex(produce[rng.Int(6)]);
                    Pt p = v.P((X0 + X1) / 2, 1.05f, zc);
                    float r = v.Scale(zc) * 0.09f;
                    // Seven fruits make a heap: k / 4 puts four in the bottom row and three in the
                    // row above.
                    for (int k = 0; k < 7; ++k)
                        FillDisc(im, p.x + (k % 4 - 1.5f) * r * 1.7f, p.y - (k / 4) * r * 1.2f, r, c * rng.Range(0.85f, 1.1f));
                }
                (void)a, (void)b, (void)sc;
            }
        }
    };
    PaintStreet(img, v, s, stalls);
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image SeaFromTop()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x5C9ADC)}, {230, Hex(0xBCDCF4)}, {262, Hex(0xE4F0F8)}});
    Clouds(img, 71, 20, 200, 0.4f, 220, Hex(0xFFFFFF), Hex(0xB8CCE4), 0.9f);
    // Limited to the rows from the horizon down, so it replaces the lower part of the first
    // gradient and leaves the sky alone. Below row 600 the last colour simply continues.
    FillVertical(img, {{262, Hex(0x6A9CC8)}, {600, Hex(0x3A6C9C)}}, 262, 768);
    Glitter(img, 72, 600, 262, 500, 120, Hex(0xFFFFFF), 0.6f);
    // Distant headland and boats on the sea.
    FillShaded(img, Ridge(73, 262, 30, 200, 700, 1030, 264), Hex(0x7A9AB8), Hex(0x8AAAC4));
    Boat(img, 430, 330, 30, Hex(0x4A4A5A), Hex(0xFFFFFF), true, 0);
    Boat(img, 700, 300, 20, Hex(0x4A4A5A), Hex(0xF4F0E8), true, 0);
    // Roofs of the lower town between the street's end and the sea.
    Rng roofs(75);
    for (int r = 0; r < 3; ++r) {
        float y = 360 + r * 45.0f;
        float x = -roofs.Range(0, 60);
        while (x < 1024) {
            float w = roofs.Range(60, 110) * (1 + r * 0.3f);
            Rgb tile = Hex(0xB05A44) * roofs.Range(0.85f, 1.1f);
            // The walls are 4 pixels narrower than the roof on both sides, which gives the eaves
            // an overhang. They reach 120 down while the next row starts 45 lower, so no sea shows
            // between the rows.
            FillShaded(img, Rect(x + 4, y, x + w - 4, y + 120), Hex(kWalls[size_t(roofs.Int(7))]), Hex(0xB8A890));
            // The roof is a trapezoid with a flat top over the middle 60 percent. The right 40
            // percent is darkened to suggest the side turned away from the light.
            FillPolygon(img, {{x, y + 4}, {x + w * 0.2f, y - 22 - r * 6.0f}, {x + w * 0.8f, y - 22 - r * 6.0f}, {x + w, y + 4}},
                        [=](float px, float) { return tile * (px > x + w * 0.6f ? 0.8f : 1.0f); });
            x += w + roofs.Range(-6, 4);
        }
    }
    // The street falls away towards the harbour: its vanishing point lies below the sea's.
    View v;
    v.vy = 470;
    v.f = 560;
    StreetLook s = BakeryStreet();
    s.seed = 74;
    s.length = 22;
    s.hMin = 7, s.hMax = 10;
    s.bakery = -1;
    s.light = Hex(0xFFFFFF);
    s.sideShade = 0.78f;
    PaintStreet(img, v, s);
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image NoonShop()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x6AAEE8)}, {130, Hex(0xA8D4F4)}});
    Clouds(img, 81, 0, 120, 0.5f, 160, Hex(0xFFFFFF), Hex(0xC8D8EC), 0.9f);
    // The facade fills the picture: cream walls, a roof edge at the top.
    FillShaded(img, Rect(0, 80, 1024, 110), Hex(0xA04A3A), Hex(0x7A3428));
    FillPolygon(img, Rect(0, 110, 1024, 600), [](float x, float y) {
        return Mix(Hex(0xF6E8CC), Hex(0xE4CCA4), Fbm(x / 200, y / 200, 82, 3) * 0.7f);
    });
    FillRect(img, 0, 110, 1024, 124, Hex(0xFFF8EC));
    // Upper windows with shutters and flower boxes.
    for (int i = 0; i < 4; ++i) {
        float x = 90 + i * 240.0f;
        FillShaded(img, Rect(x, 150, x + 90, 270), Hex(0x8AAAC8), Hex(0x5A7A98));
        FillRect(img, x + 43, 150, x + 47, 270, Hex(0xFFFFFF));
        FillRect(img, x, 205, x + 90, 209, Hex(0xFFFFFF));
        FillShaded(img, Rect(x - 40, 146, x - 4, 274), Hex(0x5A9A7A), Hex(0x3A7A5A));
        FillShaded(img, Rect(x + 94, 146, x + 130, 274), Hex(0x5A9A7A), Hex(0x3A7A5A));
        FillShaded(img, Rect(x - 10, 272, x + 100, 298), Hex(0x9A6A44), Hex(0x6A4428));
        Foliage(img, 83 + i, x + 45, 268, 60, 14, Hex(0x3A7A3A), Hex(0x8AC85A), 1, {-0.5f, -1}, 0.7f);
        // A separate seed for each box gives the four windows different flowers. They are drawn
        // after the foliage so that they sit on top of it.
        Rng rng(90 + i);
        for (int k = 0; k < 14; ++k)
            FillDisc(img, x - 4 + rng.Range(0, 98), 256 + rng.Range(0, 16), rng.Range(4, 7),
                     k % 3 == 0 ? Hex(0xF4D040) : k % 3 == 1 ? Hex(0xE8506A) : Hex(0xFFFFFF));
    }
    // Sign board with a loaf and wheat.
    FillShaded(img, Rect(290, 308, 734, 360), Hex(0x7A4A2A), Hex(0x5A3218));
    FillRect(img, 296, 314, 728, 354, Hex(0xF0DCB0), 0.15f);
    Loaf(img, 512, 334, 120, 36, 0, 1);
    for (int k = -1; k <= 1; k += 2)
        for (int i = 0; i < 5; ++i) FillPolygon(img, Ellipse(512 + k * (90 + i * 12.0f), 334 - i * 3.0f, 6, 3, 12), Hex(0xE8C060));
    // Striped awning with a scalloped edge, its shadow on the wall.
    FillRect(img, 60, 400, 964, 430, Hex(0x6A5A48), 0.25f);
    for (int i = 0; i < 18; ++i) {
        // Eighteen stripes of 50.2 cover 60 to 963.6, matching the shadow painted just before.
        // Each stripe flares 2 pixels at the foot and the scallops are wider than a stripe, so
        // neighbours overlap and leave no hairline gaps.
        float x0 = 60 + i * 50.2f;
        FillPolygon(img, {{x0, 370}, {x0 + 50.2f, 370}, {x0 + 52, 410}, {x0 - 2, 410}},
                    i % 2 ? Hex(0xFAF4E8) : Hex(0xC84A44));
        FillPolygon(img, Ellipse(x0 + 25, 410, 27, 10, 20), i % 2 ? Hex(0xFAF4E8) : Hex(0xC84A44));
    }
    // Shop window with loaves on shelves, and the door.
    FillShaded(img, Rect(100, 430, 600, 590), Hex(0xC89A6A), Hex(0x8A6040));
    FillShaded(img, Rect(112, 440, 588, 580), Hex(0xFFE4B8), Hex(0xD8A878));
    for (int r = 0; r < 2; ++r) {
        FillRect(img, 112, 500 + r * 60.0f, 588, 506 + r * 60.0f, Hex(0x8A5A34));
        for (int i = 0; i < 7; ++i) Loaf(img, 150 + i * 66.0f, 486 + r * 60.0f, 54, 30, 0, (i + r) % 3);
    }
    // A faint white film and one slanted streak go over the loaves, which puts them behind glass.
    // Drawn earlier, they would be hidden by the goods.
    FillRect(img, 112, 440, 588, 580, Hex(0xFFFFFF), 0.08f);
    DrawLine(img, {150, 450}, {230, 560}, 6, Hex(0xFFFFFF), 0.25f);
    FillShaded(img, Rect(680, 420, 860, 600), Hex(0x5A9A7A), Hex(0x3A6A52));
    FillShaded(img, Rect(700, 440, 840, 520), Hex(0xFFE4B8), Hex(0xD8A878));
    FillDisc(img, 826, 540, 6, Hex(0xE8C878));
    // Pavement and cobbles at the bottom: calm, a little shadow under the awning.
    FillShaded(img, Rect(0, 600, 1024, 768), Hex(0xC8BCA8), Hex(0x9A8E7C));
    for (int i = 0; i < 12; ++i) FillRect(img, i * 90.0f, 600, i * 90.0f + 2, 768, Hex(0x8A7E6C), 0.5f);
    FillRect(img, 0, 660, 1024, 662, Hex(0x8A7E6C), 0.5f);
    // A potted bay tree and a bench by the door.
    FillShaded(img, Rect(900, 540, 960, 600), Hex(0xB86A44), Hex(0x8A4A2E));
    Foliage(img, 95, 930, 480, 46, 60, Hex(0x2E6A36), Hex(0x7AB85A));
    Finish(img, 0.3f, 0.3f);
    return img;
}

Image SunsetStreet()
{
    Image img(1024, 768);
    FillVertical(img, {{0, Hex(0x3A3C7A)}, {170, Hex(0xA05C88)}, {300, Hex(0xF08A60)}, {365, Hex(0xFFC070)}});
    Clouds(img, 101, 60, 260, 0.4f, 220, Hex(0xFFB078), Hex(0x7A4A7A), 0.9f, {0, 1});
    Sun(img, 440, 360, 0, Hex(0xFFF0C0), Hex(0xFF9A50), 140, 0.6f);
    View v;
    // The vanishing point at (440, 365) lies just under the sun at (440, 360), so the street leads
    // straight into the light. Shift both together.
    v.vy = 365;
    v.vx = 440;
    v.f = 760;
    StreetLook s = BakeryStreet();
    s.seed = 13;
    s.light = Hex(0xE8A890);
    s.sideShade = 0.75f;
    s.litChance = 0.3f;
    s.lamps = 1;
    s.bakeryLit = 1;
    s.haze = Hex(0xFFA070);
    s.hazeStrength = 0.3f;
    PaintStreet(img, v, s);
    Finish(img, 0.4f, 0.3f);
    return img;
}

}  // namespace

// The one function here visible to other files. Indexes 0 to 7 follow the order of the day; 8 and
// any other value, even a negative one, give the sunset, so there is no failure result.
Image DrawBakery(int k)
{
    switch (k) {
    case 0: return BeforeDawn();
    case 1: return PinkDawn();
    case 2: return Ovens();
    case 3: return Loaves();
    case 4: return SunriseBlossoms();
    case 5: return Market();
    case 6: return SeaFromTop();
    case 7: return NoonShop();
    default: return SunsetStreet();
    }
}
