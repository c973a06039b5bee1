// The scenery kit. Shapes are anti-aliased polygons and discs; soft things (glows, clouds,
// mist) are smooth fields, so that the pictures stay calm and compress well.
#include "scenery.h"

#include <cmath>

namespace {

// Adds light through a polygon: shade(x, y) times the coverage.
template <class Shade>
void AddPolygon(Image& img, const std::vector<Pt>& pts, Shade shade)
{
    // ScanPolygon takes a plain function and a void pointer, so its lambda cannot capture
    // anything. Ctx carries the image and the shade through that pointer.
    struct Ctx {
        Image* img;
        Shade* shade;
    } ctx{&img, &shade};
    ScanPolygon(img.w, img.h, pts,
                [](void* c, int x, int y, float cov) {
                    Ctx* k = static_cast<Ctx*>(c);
                    // The colour is taken at the pixel's centre and added, not blended, so
                    // overlapping light grows brighter and partly covered edge pixels get their
                    // share.
                    k->img->Add(x, y, (*k->shade)(x + 0.5f, y + 0.5f) * cov);
                },
                &ctx);
}

}  // namespace

// The gradient runs between y0 and y1 whatever the polygon's own extent: rows above y0 get top,
// rows below y1 get bottom. With y0 200 and y1 600, row 300 is a quarter of the way.
void FillShaded(Image& img, const std::vector<Pt>& pts, Rgb top, Rgb bottom, float y0, float y1, float alpha)
{
    // A span of at least 1 avoids dividing by zero when both ends are the same.
    float span = std::max(1.0f, y1 - y0);
    FillPolygon(img, pts, [=](float, float y) { return Mix(top, bottom, Clamp01((y - y0) / span)); }, alpha);
}

void FillShaded(Image& img, const std::vector<Pt>& pts, Rgb top, Rgb bottom, float alpha)
{
    // The first point seeds the search for the extent below, so an empty list has to leave here.
    if (pts.empty()) return;
    float y0 = pts[0].y, y1 = pts[0].y;
    for (const Pt& p : pts) {
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    FillShaded(img, pts, top, bottom, y0, y1, alpha);
}

void Sun(Image& img, float x, float y, float r, Rgb core, Rgb glow, float glowRadius, float glowStrength)
{
    // A wide glow and a tighter one of 2.2 radii build up the halo; the disc goes on last so that
    // its edge stays crisp.
    AddGlow(img, x, y, glowRadius, glow, glowStrength);
    AddGlow(img, x, y, r * 2.2f, glow, glowStrength * 0.8f);
    FillDisc(img, x, y, r, core);
}

// phase is the dark share, not the lit one: 0 leaves a full moon, and near 1 almost all of it is
// covered. r must be above 0, because the patches are looked up in units of r.
void Moon(Image& img, float x, float y, float r, Rgb colour, Rgb skyColour, float phase, float glow)
{
    AddGlow(img, x, y, r * 3.5f, colour * 0.5f, glow);
    // The loop covers the disc plus 2 pixels on each side, which leaves room for the soft edge.
    int xa = int(x - r - 2), xb = int(x + r + 2), ya = int(y - r - 2), yb = int(y + r + 2);
    for (int py = ya; py <= yb; ++py)
        for (int px = xa; px <= xb; ++px) {
            float dx = px + 0.5f - x, dy = py + 0.5f - y;
            float d = std::sqrt(dx * dx + dy * dy);
            float cov = Clamp01(r - d + 0.5f);
            if (cov <= 0) continue;
            // Maria: a few soft darker patches.
            float m = Noise(dx / r * 2.2f + 3, dy / r * 2.2f + 7, 77);
            Rgb c = colour * (0.95f - 0.09f * Smooth(0.5f, 0.8f, m));
            if (phase > 0) {
                // The dark part: a disc shifted sideways covers the lit one.
                float sx = dx + r * 2 * (1 - phase), sd = std::sqrt(sx * sx + dy * dy);
                float shadow = Clamp01(r - sd + 0.8f);
                c = Mix(c, skyColour, shadow * 0.92f);
            }
            img.Blend(px, py, c, cov);
        }
}

// count is an upper limit, since stars that come out too dim are skipped. Each star takes its four
// random values before that test, so skipping one does not shift the others.
void Stars(Image& img, int seed, int count, float y0, float y1, float brightness)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float x = rng.Range(0, float(img.w)), y = rng.Range(y0, y1);
        // Cubing favours faint stars: a draw of 0.5 becomes 0.125. A glow needs b above 0.55, a
        // draw of about 0.82, and the cross needs a draw of about 0.93.
        float b = std::pow(rng.Uni(), 3.0f);
        // Stars fade out over the lowest 40 percent of the band. From y0 0 to y1 300 the fading
        // starts at y 180, so no hard edge shows above the horizon.
        float fade = 1 - Smooth(y0 + (y1 - y0) * 0.6f, y1, y);
        float tint = rng.Uni();
        Rgb c = tint < 0.3f ? Hex(0xCFE0FF) : tint < 0.5f ? Hex(0xFFE9C8) : Hex(0xFFFFFF);
        float s = (0.25f + b) * brightness * fade;
        if (s <= 0.02f) continue;
        if (b > 0.55f) {
            AddGlow(img, x, y, 2.2f + 2 * b, c, s * 0.55f);
            if (b > 0.8f) {
                // A faint cross on the brightest stars.
                for (int k = -7; k <= 7; ++k) {
                    float f = s * 0.25f * (1 - std::fabs(k) / 8.0f);
                    img.Add(int(x) + k, int(y), c * f);
                    img.Add(int(x), int(y) + k, c * f);
                }
            }
        }
        FillDisc(img, x, y, 0.55f + 0.6f * b, Mix(img.get(std::clamp(int(x), 0, img.w - 1),
                                                          std::clamp(int(y), 0, img.h - 1)), c, 1), Clamp01(s * 1.4f));
    }
}

// The band follows the endless line through from and to, so it does not stop at either point. The
// two must differ, as their distance is a divisor. This adds light to what is there and belongs
// after the sky and before anything that hides it.
void MilkyWay(Image& img, int seed, Pt from, Pt to, float width, Rgb tint, float strength)
{
    float dx = to.x - from.x, dy = to.y - from.y;
    float len = std::sqrt(dx * dx + dy * dy);
    float ux = dx / len, uy = dy / len;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            float px = x - from.x, py = y - from.y;
            // Turns the pixel into a distance along the band and a signed distance from its centre
            // line. The noise below uses these, so the pattern turns with the band.
            float along = px * ux + py * uy, across = -px * uy + py * ux;
            float wob = (Noise(along / 180, 3, seed) - 0.5f) * width * 0.6f;
            float d = (across - wob) / width;
            float band = std::exp(-d * d * 2.2f);
            // The bell curve drops under 0.01 about 1.45 widths from the centre line; skipping
            // those pixels saves the costly noise.
            if (band < 0.01f) continue;
            float cloud = Fbm(along / 90, across / 60, seed + 5, 4);
            // The dark lane is held to the core by a much steeper bell curve, and takes away at
            // most three quarters of the light.
            float lane = Smooth(0.45f, 0.7f, Fbm(along / 70 + 9, across / 25, seed + 9, 3)) * std::exp(-d * d * 8);
            float v = band * (0.35f + cloud) * (1 - 0.75f * lane) * strength;
            img.Add(x, y, tint * v);
        }
    Rng rng(seed + 1);
    for (int i = 0; i < 1400; ++i) {
        // Adding three random values gathers the stars around the centre line, with few near the
        // limit of 1.35 widths. Unlike the glow, they are confined to the stretch between from and
        // to.
        float along = rng.Range(0, len), across = (rng.Uni() + rng.Uni() + rng.Uni() - 1.5f) * width * 0.9f;
        float x = from.x + ux * along - uy * across, y = from.y + uy * along + ux * across;
        FillDisc(img, x, y, 0.5f + rng.Uni() * 0.5f, Hex(0xFFFFFF), 0.25f + 0.5f * rng.Uni() * strength);
    }
}

// Cover lowers the density at which cloud begins, and scale sets the size of the shapes. lightDir
// points towards the light, with y downwards, so {0, -1} is light from above. Its length does not
// matter but must not be zero.
void Clouds(Image& img, int seed, float y0, float y1, float cover, float scale, Rgb lit, Rgb shade, float alpha,
            Pt lightDir)
{
    float ll = std::sqrt(lightDir.x * lightDir.x + lightDir.y * lightDir.y);
    float lx = lightDir.x / ll * 6, ly = lightDir.y / ll * 6;
    float mid = (y0 + y1) / 2, half = (y1 - y0) / 2;
    int ya = std::max(0, int(y0)), yb = std::min(img.h, int(y1));
    for (int y = ya; y < yb; ++y) {
        // The envelope is 1 midway between y0 and y1 and falls to 0 at both, so the layer thins
        // out instead of ending in a line.
        float env = 1 - std::pow(std::fabs(y - mid) / half, 2.0f);
        if (env <= 0) continue;
        for (int x = 0; x < img.w; ++x) {
            // Dividing y by less than half the scale makes the clouds wider than they are tall.
            float u = x / scale, v = y / (scale * 0.42f);
            float d = Fbm(u, v, seed, 5) * env;
            // At cover 0 cloud starts at a density of 0.62 and is solid at 0.8; at cover 1 those
            // limits are 0.27 and 0.5.
            float a = Smooth(0.62f - cover * 0.35f, 0.8f - cover * 0.3f, d + 0.15f * env);
            if (a <= 0.003f) continue;
            // A second sample, 6 pixels nearer the light, stands in for a slope. If the cloud is
            // thinner there, this pixel faces the light and takes more of lit; if thicker, more of
            // shade. Pixels without cloud skip this sample.
            float d2 = Fbm((x + lx) / scale, (y + ly) / (scale * 0.42f), seed, 5) * env;
            float light = Clamp01(0.55f + (d - d2) * 9);
            img.Blend(x, y, Mix(shade, lit, light), a * alpha);
        }
    }
}

void Mist(Image& img, float y0, float y1, Rgb colour, float strength, int seed)
{
    // The mist thickens from y0 to y1 and then keeps its full strength down to the picture's
    // bottom. A seed of 0 gives an even mist without noise.
    for (int y = std::max(0, int(y0)); y < img.h; ++y) {
        float k = Smooth(y0, y1, float(y)) * strength;
        if (k <= 0) continue;
        for (int x = 0; x < img.w; ++x) {
            float n = seed ? 0.7f + 0.6f * Fbm(x / 260.0f, y / 50.0f, seed, 3) : 1;
            img.Blend(x, y, colour, Clamp01(k * n));
        }
    }
}

std::vector<Pt> Ridge(int seed, float baseY, float amp, float scale, float x0, float x1, float bottom)
{
    std::vector<Pt> pts;
    pts.push_back({x0, bottom});
    for (float x = x0; x <= x1 + 0.01f; x += 4) {
        float n = Fbm(x / scale, 0.5f, seed, 5);
        // Noise above 0.3 lifts the outline over baseY and noise below it dips under: 0.5 gives a
        // rise of 0.32 amp. The second noise coordinate is fixed, so the ridge is one slice
        // through the field.
        pts.push_back({x, baseY - amp * (n - 0.3f) * 1.6f});
    }
    pts.push_back({x1, bottom});
    return pts;
}

// Replaces the pixels between horizon and y1, so the scene above must be finished first and things
// floating on the water drawn later.
void Reflect(Image& img, float horizon, float y1, Rgb water, float reflect, int seed, float ripple)
{
    Image src = img;
    int ya = std::max(0, int(horizon)), yb = std::min(img.h, int(y1));
    for (int y = ya; y < yb; ++y) {
        float dy = y + 0.5f - horizon;
        float depth = dy / std::max(1.0f, y1 - horizon);
        // Rows of the reflection break into streaks that widen towards the viewer.
        float wave = Noise(3.1f, dy / (2.0f + depth * 6.0f), seed) - 0.5f;
        // Rows are mirrored about the horizon and squeezed a little: with a horizon of 340, row
        // 440 reads about row 233. The mirror weakens with depth, down to 55 percent of reflect at
        // y1.
        float sy = horizon - dy * 1.05f - 1;
        float fresnel = reflect * (1.0f - 0.45f * depth);
        for (int x = 0; x < img.w; ++x) {
            // One shift moves the whole row and a smaller one varies along it; both grow with
            // depth, so the picture is steady at the horizon and breaks up close by.
            float ox = wave * ripple * (0.4f + depth * 2.5f) +
                       (Noise(x / 60.0f, dy / 3.0f, seed + 1) - 0.5f) * ripple * depth * 1.5f;
            int sx = std::clamp(int(x + ox), 0, img.w - 1);
            int syi = std::clamp(int(sy + wave * 3 * depth), 0, img.h - 1);
            Rgb c = Mix(water, src.get(sx, syi), fresnel);
            // Small lighter crests.
            float crest = Smooth(0.72f, 0.9f, Noise(x / (30.0f + depth * 80), dy / (1.5f + depth * 4), seed + 2));
            c = c + (Hex(0xFFFFFF) - c) * (crest * 0.06f * (1 - depth * 0.5f));
            img.at(x, y) = c;
        }
    }
}

// Mirrors just what was painted since before was copied, and leaves the other water as it is. Both
// images must have the same size, because the same coordinates are read from each.
void ReflectNew(Image& img, const Image& before, float axis, float y1, float reflect, int seed, float ripple)
{
    Image src = img;
    int ya = std::max(0, int(axis)), yb = std::min(img.h, int(y1));
    auto changed = [](Rgb p, Rgb q) {
        // Channel differences adding up to a twelfth count as fully changed and smaller ones in
        // part, so the soft edges of a glow fade in the mirror too.
        return Clamp01((std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b)) * 12);
    };
    for (int y = ya; y < yb; ++y) {
        float dy = y + 0.5f - axis;
        float depth = dy / std::max(1.0f, y1 - axis);
        float wave = Noise(3.1f, dy / (2.0f + depth * 5.0f), seed) - 0.5f;
        float sy = axis - dy * 1.08f - 1;
        float strength = reflect * (1.0f - 0.5f * depth);
        float blur = 1.5f + depth * 5;
        for (int x = 0; x < img.w; ++x) {
            float ox = wave * ripple * (0.5f + depth * 3.0f) +
                       (Noise(x / 40.0f, dy / 2.5f, seed + 1) - 0.5f) * ripple * (0.5f + depth * 2.0f);
            // Four taps spread sideways and a little down: the surface smears what it mirrors.
            Rgb mirrored{};
            float m = 0;
            for (int k = 0; k < 4; ++k) {
                // Taps lie 1.5 and 0.5 blurs to either side. The blur grows from 1.5 pixels at the
                // axis to 6.5 at y1.
                int sx = std::clamp(int(x + ox + (k - 1.5f) * blur), 0, img.w - 1);
                int syk = std::clamp(int(sy - k * (0.5f + depth * 1.5f)), 0, img.h - 1);
                Rgb a = src.get(sx, syk);
                mirrored = mirrored + a * 0.25f;
                m += changed(a, before.get(sx, syk)) * 0.25f;
            }
            if (m <= 0) continue;
            Rgb water = src.get(x, y);
            // m is the share of the four taps that hit something new, so it softens the outline,
            // while strength fades the mirror with depth.
            img.at(x, y) = Mix(water, Mix(water * 0.8f, mirrored, 0.85f), m * strength);
        }
    }
}

void Glitter(Image& img, int seed, float cx, float horizon, float y1, float spread, Rgb colour, float strength)
{
    Rng rng(seed);
    int count = int(spread * 3);
    for (int i = 0; i < count; ++i) {
        // The power gathers strokes near the horizon, where they are short and close to cx.
        // Further down they lengthen and spread, up to 1.15 spread to either side, which draws the
        // widening path of light.
        float t = std::pow(rng.Uni(), 1.4f);
        float y = horizon + 2 + t * (y1 - horizon - 2);
        float width = spread * (0.15f + t);
        float off = (rng.Uni() + rng.Uni() - 1) * width;
        float x = cx + off;
        float fall = std::exp(-std::pow(off / width, 2.0f) * 2) * strength * (1 - 0.5f * t);
        float len = 2 + rng.Uni() * (4 + 14 * t);
        FillRect(img, x - len / 2, y, x + len / 2, y + 1 + t * 1.2f, colour, Clamp01(fall * (0.4f + 0.6f * rng.Uni())));
    }
}

// Town passes one generator through all its houses, so an extra or missing random draw in here
// changes every later house in the row.
void House(Image& img, Rng& rng, float x, float baseY, float w, float h, float roofH, const HouseStyle& s,
           bool chimney, float windowScale)
{
    float top = baseY - h;
    int roofKind = rng.Int(3);
    float over = w * 0.06f;
    // The chimney is painted before the roof, so that a pitched roof hides its foot.
    if (chimney) {
        float cx = x + w * rng.Range(0.6f, 0.78f);
        FillShaded(img, Rect(cx, top - roofH * 0.95f, cx + w * 0.1f, top), s.wallDark, s.wallDark * 0.8f);
        FillRect(img, cx - 2, top - roofH * 0.95f - 3, cx + w * 0.1f + 2, top - roofH * 0.95f + 1, s.roofDark);
    }
    FillShaded(img, Rect(x, top, x + w, baseY), s.wall, s.wallDark);
    // Shade the right side a touch: light comes from the left in every outdoor picture.
    FillRect(img, x + w * 0.82f, top, x + w, baseY, s.wallDark, 0.35f);
    if (roofKind == 0) {
        FillShaded(img, {{x - over, top}, {x + w / 2, top - roofH}, {x + w + over, top}}, s.roof, s.roofDark);
        FillPolygon(img, {{x + w / 2, top - roofH}, {x + w + over, top}, {x + w / 2, top}}, s.roofDark, 0.35f);
    } else if (roofKind == 1) {
        FillShaded(img, {{x - over, top}, {x + w * 0.2f, top - roofH * 0.8f}, {x + w * 0.8f, top - roofH * 0.8f},
                         {x + w + over, top}}, s.roof, s.roofDark);
    } else {
        FillShaded(img, Rect(x - over, top - roofH * 0.3f, x + w + over, top), s.roof, s.roofDark);
    }
    FillRect(img, x - over, top - 1, x + w + over, top + 2, s.trim, 0.8f);
    // Windows in a grid; some lit.
    float ww = std::max(3.0f, w * 0.16f * windowScale), wh = ww * 1.35f;
    int cols = std::max(1, int((w - ww) / (ww * 2.1f)));
    int rows = std::max(1, int((h - wh * 1.6f) / (wh * 1.9f)));
    // The 1.4 leaves uneven margins: 0.8 of a gap above the top row and 1.6 below the bottom one.
    float gx = (w - cols * ww) / (cols + 1), gy = (h - rows * wh) / (rows + 1.4f);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            float wx = x + gx + c * (ww + gx), wy = top + gy * 0.8f + r * (wh + gy);
            // The middle cell of the bottom row may become a door reaching down to baseY. Its
            // random draw comes before the height test, so the sequence does not depend on h.
            if (r == rows - 1 && c == cols / 2 && rng.Uni() < 0.5f && h > wh * 3) {
                FillRect(img, wx, baseY - wh * 1.5f, wx + ww, baseY, s.roofDark);
                continue;
            }
            bool lit = rng.Uni() < s.litChance;
            Rgb wc = lit ? s.windowLit : s.window;
            FillRect(img, wx - 1, wy - 1, wx + ww + 1, wy + wh + 1, s.trim, 0.6f);
            FillShaded(img, Rect(wx, wy, wx + ww, wy + wh), wc, lit ? s.windowLit * 0.8f : s.window * 0.85f);
            if (lit) AddGlow(img, wx + ww / 2, wy + wh / 2, ww * 1.1f, s.windowLit, 0.18f);
            FillRect(img, wx + ww / 2 - 0.5f, wy, wx + ww / 2 + 0.5f, wy + wh, s.trim, 0.5f);
        }
}

void Town(Image& img, int seed, float x0, float x1, float baseY, float hMin, float hMax, const HouseStyle& s,
          float scale)
{
    Rng rng(seed);
    float x = x0;
    // Houses are added until one reaches x1, so the last may stick out beyond it. scale has to be
    // above 0, or x would not advance.
    while (x < x1) {
        float w = rng.Range(46, 92) * scale;
        float h = rng.Range(hMin, hMax);
        House(img, rng, x, baseY, w, h, w * rng.Range(0.3f, 0.55f), s, rng.Uni() < 0.45f);
        x += w + rng.Range(2, 8) * scale;
    }
}

void TownSilhouette(Image& img, int seed, float x0, float x1, float baseY, float hMin, float hMax, Rgb colour,
                    Rgb lights, float lightChance, float scale)
{
    Rng rng(seed);
    float x = x0;
    while (x < x1) {
        float w = rng.Range(18, 44) * scale, h = rng.Range(hMin, hMax), roof = w * rng.Range(0.2f, 0.5f);
        std::vector<Pt> shape{{x, baseY}, {x, baseY - h}};
        if (rng.Uni() < 0.7f) shape.push_back({x + w / 2, baseY - h - roof});
        shape.push_back({x + w, baseY - h});
        shape.push_back({x + w, baseY});
        FillPolygon(img, shape, colour);
        if (rng.Uni() < 0.12f) FillRect(img, x + w * 0.4f, baseY - h - roof * 2.2f, x + w * 0.6f, baseY - h, colour);
        // Lights sit on a grid of 6 by 7 units of scale that starts below the eave, so none lands
        // in the roof. Like the houses' step, the grid needs a scale above 0 to end.
        for (float wy = baseY - h + 4 * scale; wy < baseY - 3 * scale; wy += 7 * scale)
            for (float wx = x + 3 * scale; wx < x + w - 4 * scale; wx += 6 * scale)
                if (rng.Uni() < lightChance) {
                    float b = rng.Range(0.6f, 1.0f);
                    FillRect(img, wx, wy, wx + 2.2f * scale, wy + 3 * scale, lights * b);
                    AddGlow(img, wx + 1, wy + 1.5f, 3 * scale, lights, 0.08f * b);
                }
        x += w + rng.Range(0, 3) * scale;
    }
}

void Foliage(Image& img, int seed, float cx, float cy, float rx, float ry, Rgb dark, Rgb light, float alpha,
             Pt lightDir, float blob)
{
    Rng rng(seed);
    float ll = std::sqrt(lightDir.x * lightDir.x + lightDir.y * lightDir.y);
    float lx = lightDir.x / ll, ly = lightDir.y / ll;
    int n = 10 + int((rx + ry) / 5);
    struct Disc {
        float x, y, r;
    };
    std::vector<Disc> discs;
    for (int i = 0; i < n; ++i) {
        // The square root spreads the discs evenly over the area instead of crowding the middle,
        // and 0.8 keeps their centres inside the ellipse.
        float a = rng.Range(0, 6.2831853f), d = std::sqrt(rng.Uni()) * 0.8f;
        float r = (rx + ry) * 0.5f * rng.Range(0.22f, 0.42f) * blob;
        discs.push_back({cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, r});
    }
    // Dark, middle and light tones are laid in three full passes. In a single pass, the dark disc
    // of a later clump would cover the highlights of an earlier one.
    for (const Disc& d : discs) FillDisc(img, d.x, d.y, d.r, dark, alpha);
    Rgb mid = Mix(dark, light, 0.5f);
    for (const Disc& d : discs) {
        // side tells how far a disc lies towards the light, about -0.8 to 0.8. The middle tone
        // skips discs below -0.2 and the light tone those below 0.15, each with smaller discs
        // moved further towards the light.
        float side = ((d.x - cx) / rx * lx + (d.y - cy) / ry * ly);
        if (side < -0.2f) continue;
        FillDisc(img, d.x + lx * d.r * 0.2f, d.y + ly * d.r * 0.2f, d.r * 0.72f, mid, alpha * 0.9f);
    }
    for (const Disc& d : discs) {
        float side = ((d.x - cx) / rx * lx + (d.y - cy) / ry * ly);
        if (side < 0.15f) continue;
        FillDisc(img, d.x + lx * d.r * 0.35f, d.y + ly * d.r * 0.35f, d.r * 0.42f, light, alpha * 0.85f);
    }
}

void Tree(Image& img, int seed, float x, float baseY, float size, Rgb trunk, Rgb dark, Rgb light, Pt lightDir)
{
    Rng rng(seed);
    float tw = size * 0.09f;
    FillShaded(img, {{x - tw, baseY}, {x - tw * 0.45f, baseY - size * 0.7f}, {x + tw * 0.45f, baseY - size * 0.7f},
                     {x + tw, baseY}}, trunk, trunk * 0.7f);
    DrawLine(img, {x, baseY - size * 0.45f}, {x - size * 0.25f, baseY - size * 0.75f}, tw * 0.6f, trunk);
    DrawLine(img, {x, baseY - size * 0.5f}, {x + size * 0.22f, baseY - size * 0.8f}, tw * 0.6f, trunk);
    // The side clumps hide the ends of the two branches. The top clump is painted last and closes
    // the space between them; separate seeds give the three different shapes.
    Foliage(img, seed + 1, x - size * 0.18f, baseY - size * 0.78f, size * 0.3f, size * 0.22f, dark, light, 1, lightDir);
    Foliage(img, seed + 2, x + size * 0.2f, baseY - size * 0.8f, size * 0.28f, size * 0.22f, dark, light, 1, lightDir);
    Foliage(img, seed + 3, x, baseY - size * 0.98f, size * 0.32f, size * 0.24f, dark, light, 1, lightDir);
    (void)rng;
}

void Conifer(Image& img, float x, float baseY, float w, float h, Rgb dark, Rgb light)
{
    FillRect(img, x - w * 0.06f, baseY - h * 0.15f, x + w * 0.06f, baseY, dark * 0.6f);
    // Tiers go from the bottom up, each over the one before. They start 0.175 h apart but are 0.38
    // h tall, so they overlap, and the last ends at about the full height h.
    for (int i = 0; i < 4; ++i) {
        float t = i / 4.0f;
        float y0 = baseY - h * (0.1f + t * 0.7f), y1 = y0 - h * 0.38f;
        float hw = w * 0.5f * (1 - t * 0.6f);
        FillPolygon(img, {{x - hw, y0}, {x, y1}, {x + hw, y0}}, dark);
        FillPolygon(img, {{x - hw, y0}, {x, y1}, {x - hw * 0.1f, y0}}, light, 0.55f);
    }
}

void Grass(Image& img, int seed, float x0, float x1, float baseY, float height, Rgb dark, Rgb light, int count)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float x = rng.Range(x0, x1), h = height * rng.Range(0.5f, 1.0f), lean = rng.Range(-0.35f, 0.35f) * h;
        float w = rng.Range(1.5f, 3.2f);
        FillPolygon(img, {{x - w, baseY}, {x + lean, baseY - h}, {x + w, baseY}}, Mix(dark, light, rng.Uni()));
    }
}

// width is measured from the midrib to one edge. base and tip must differ, because the normal is
// divided by their distance.
void Leaf(Image& img, Pt base, Pt tip, float width, Rgb colour, Rgb vein)
{
    float dx = tip.x - base.x, dy = tip.y - base.y;
    float len = std::sqrt(dx * dx + dy * dy);
    float nx = -dy / len, ny = dx / len;
    std::vector<Pt> pts;
    for (int i = 0; i <= 16; ++i) {
        float t = i / 16.0f, wv = std::sin(t * 3.14159f) * width * (1 - 0.3f * t);
        pts.push_back({base.x + dx * t + nx * wv, base.y + dy * t + ny * wv});
    }
    // Returns along the other side and leaves out both ends, which the first loop has already
    // added.
    for (int i = 15; i >= 1; --i) {
        float t = i / 16.0f, wv = std::sin(t * 3.14159f) * width * (1 - 0.3f * t);
        pts.push_back({base.x + dx * t - nx * wv, base.y + dy * t - ny * wv});
    }
    FillPolygon(img, pts, [=](float x, float y) {
        // The sign tells on which side of the midrib a pixel lies; one half is darkened to suggest
        // a fold.
        float side = (x - base.x) * nx + (y - base.y) * ny;
        return side > 0 ? colour : colour * 0.82f;
    });
    DrawLine(img, base, {base.x + dx * 0.9f, base.y + dy * 0.9f}, std::max(1.0f, width * 0.06f), vein, 0.7f);
}

void Lamp(Image& img, float x, float y, float r, Rgb colour, float glow)
{
    AddGlow(img, x, y, r * 6, colour, 0.22f * glow);
    AddGlow(img, x, y, r * 2, colour, 0.5f * glow);
    FillDisc(img, x, y, r, Mix(colour, Hex(0xFFFFFF), 0.6f));
}

void Petals(Image& img, int seed, int count, float x0, float y0, float x1, float y1, Rgb colour, float size)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float x = rng.Range(x0, x1), y = rng.Range(y0, y1);
        // A half turn is enough, as an ellipse looks the same after one.
        float s = size * rng.Range(0.6f, 1.3f), a = rng.Range(0, 3.14159f);
        std::vector<Pt> pts;
        for (int k = 0; k < 10; ++k) {
            float t = 6.2831853f * k / 10;
            float px = std::cos(t) * s, py = std::sin(t) * s * 0.55f;
            pts.push_back({x + px * std::cos(a) - py * std::sin(a), y + px * std::sin(a) + py * std::cos(a)});
        }
        FillPolygon(img, pts, Mix(colour, Hex(0xFFFFFF), rng.Uni() * 0.4f), 0.9f);
    }
}

void Snow(Image& img, int seed, int count, float y0, float y1, float size, float alpha)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float x = rng.Range(0, float(img.w)), y = rng.Range(y0, y1);
        // Cubing makes most flakes small and far. The few large ones, above 0.6, are more
        // transparent, as if out of focus, and flakes below kPanelTop lose half their opacity.
        float near = std::pow(rng.Uni(), 3.0f);
        float r = size * (0.5f + near * 2.5f);
        float a = alpha * (near > 0.6f ? 0.45f : 0.85f);
        if (y > kPanelTop) a *= 0.5f;
        FillDisc(img, x, y, r, Hex(0xFFFFFF), a);
    }
}

void Rain(Image& img, int seed, int count, float x0, float y0, float x1, float y1, float slant, float length, Rgb colour,
          float alpha)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float x = rng.Range(x0, x1), y = rng.Range(y0, y1), l = length * rng.Range(0.6f, 1.2f);
        // slant is sideways travel per pixel of fall, so a drop 30 long with slant -0.2 ends 6
        // pixels to the left.
        DrawLine(img, {x, y}, {x + slant * l, y + l}, 0.9f, colour, alpha * rng.Range(0.4f, 1.0f));
    }
}

void Motes(Image& img, int seed, int count, const std::vector<Pt>& region, Rgb colour, float size)
{
    Rng rng(seed);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Pt& p : region) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Counts the edges crossed to one side of the point; an odd number means inside. The first
    // test also rules out level edges, which would divide by zero. An empty region contains no
    // point, so nothing is drawn.
    auto inside = [&](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = region.size() - 1; i < region.size(); j = i++)
            if ((region[i].y > y) != (region[j].y > y) &&
                x < (region[j].x - region[i].x) * (y - region[i].y) / (region[j].y - region[i].y) + region[i].x)
                in = !in;
        return in;
    };
    // Points are drawn in the bounding box and kept if inside. The limit of 20 tries per mote ends
    // the loop for a thin region, which may then get fewer than count.
    for (int i = 0, tries = 0; i < count && tries < count * 20; ++tries) {
        float x = rng.Range(x0, x1), y = rng.Range(y0, y1);
        if (!inside(x, y)) continue;
        ++i;
        float s = size * rng.Range(0.4f, 1.2f);
        AddGlow(img, x, y, s, colour, rng.Range(0.3f, 0.9f));
    }
}

// a0 and a1 are the edge at the source, b0 and b1 the far edge. a0 and b0 must lie on the same
// side, or the outline crosses itself, and the midpoints of the two edges must differ.
void LightShaft(Image& img, Pt a0, Pt a1, Pt b0, Pt b1, Rgb colour, float strength)
{
    Pt ma{(a0.x + a1.x) / 2, (a0.y + a1.y) / 2}, mb{(b0.x + b1.x) / 2, (b0.y + b1.y) / 2};
    float dx = mb.x - ma.x, dy = mb.y - ma.y, len2 = dx * dx + dy * dy;
    AddPolygon(img, {a0, a1, b1, b0}, [=](float x, float y) {
        float t = Clamp01(((x - ma.x) * dx + (y - ma.y) * dy) / len2);
        float n = 0.75f + 0.5f * Noise(x / 30.0f + y / 60.0f, 0.3f, 5);
        // Squaring makes the light fall off quickly: halfway along, a quarter is left.
        return colour * (strength * (1 - t) * (1 - t) * n);
    });
}

void Planks(Image& img, float x0, float y0, float x1, float y1, Rgb a, Rgb b, float plank, bool vertical, int seed)
{
    for (int y = std::max(0, int(y0)); y < std::min(img.h, int(y1)); ++y)
        for (int x = std::max(0, int(x0)); x < std::min(img.w, int(x1)); ++x) {
            float across = vertical ? x - x0 : y - y0, along = vertical ? y : x;
            // Boards are counted from the rectangle's own edge, not the clipped one, so they keep
            // their place when it starts outside the picture. The index picks the board's tone and
            // its own grain.
            int idx = int(across / plank);
            float within = across - idx * plank;
            float tone = Hash01(idx, 0, seed);
            float grain = Noise(along / 90.0f, across / 3.0f, seed + idx) * 0.25f;
            Rgb c = Mix(a, b, Clamp01(tone * 0.7f + grain));
            if (within < 1.2f) c = c * 0.7f;
            img.at(x, y) = c;
        }
}

void Books(Image& img, int seed, float x0, float y0, float x1, float y1, float shelfH, Rgb wood, Rgb woodDark,
           float fill)
{
    static const uint32_t palette[] = {0x7A2E2A, 0x2E4A6B, 0x4E6B3A, 0x8A6A2E, 0x5A3A5E, 0x2F5E5A,
                                       0x9A4A2A, 0x3A3A4A, 0x6E5A3E, 0x8E2E3E, 0x44607E, 0x725E2A};
    Rng rng(seed);
    FillShaded(img, Rect(x0, y0, x1, y1), woodDark * 0.7f, woodDark * 0.5f);
    // A shelf is drawn if it fits whole, give or take half a pixel; any space left at the bottom
    // stays dark backing.
    for (float sy = y0; sy + shelfH <= y1 + 0.5f; sy += shelfH) {
        float board = std::max(3.0f, shelfH * 0.09f);
        float bottom = sy + shelfH - board;
        float x = x0 + 2;
        while (x < x1 - 4) {
            // A draw above fill leaves a gap, so 1 packs the shelf and lower values thin it out.
            if (rng.Uni() > fill) {
                x += rng.Range(6, 20);
                continue;
            }
            float bw = rng.Range(0.07f, 0.16f) * shelfH, bh = rng.Range(0.62f, 0.9f) * (shelfH - board);
            if (x + bw > x1 - 2) break;
            Rgb c = Hex(palette[rng.Int(12)]) * rng.Range(0.75f, 1.1f);
            FillPolygon(img, Rect(x, bottom - bh, x + bw, bottom), [=](float px, float) {
                // The sine rounds the spine: 0.75 of the colour at its edges and 1.1 in the
                // middle.
                float t = (px - x) / bw;
                return c * (0.75f + 0.35f * std::sin(t * 3.14159f));
            });
            if (rng.Uni() < 0.5f) FillRect(img, x + 1, bottom - bh * 0.75f, x + bw - 1, bottom - bh * 0.68f, Hex(0xD8C08A), 0.6f);
            x += bw + rng.Range(0.3f, 1.5f);
        }
        FillShaded(img, Rect(x0, bottom, x1, bottom + board), wood, woodDark);
    }
    FillShaded(img, Rect(x0 - 6, y0 - 8, x1 + 6, y0), wood, woodDark);
    FillRect(img, x0 - 6, y0, x0, y1, woodDark);
    FillRect(img, x1, y0, x1 + 6, y1, woodDark);
}

void WindowView(Image& img, float x0, float y0, float x1, float y1, int columns, int rows, float bar, Rgb frame,
                const std::function<void(Image&)>& outside)
{
    // outside paints on a full copy in picture coordinates and may draw anywhere, since just the
    // window's rectangle is copied back.
    Image view = img;
    outside(view);
    for (int y = std::max(0, int(y0)); y < std::min(img.h, int(y1)); ++y)
        for (int x = std::max(0, int(x0)); x < std::min(img.w, int(x1)); ++x) img.at(x, y) = view.get(x, y);
    // Bars stand on both outer edges as well as between panes, so there is one more than columns.
    // columns and rows must be at least 1, as both are divisors.
    for (int c = 0; c <= columns; ++c) {
        float x = x0 + (x1 - x0) * c / columns;
        FillShaded(img, Rect(x - bar / 2, y0, x + bar / 2, y1), frame, frame * 0.7f);
    }
    for (int r = 0; r <= rows; ++r) {
        float y = y0 + (y1 - y0) * r / rows;
        FillRect(img, x0 - bar / 2, y - bar / 2, x1 + bar / 2, y + bar / 2, frame);
    }
}

// Call this last: it scales whatever is already in the image, and later shapes would miss the
// darkening. With vignette 0.4 the top corners keep about 79 percent of their brightness and the
// bottom ones 73, since the centre is set above the middle.
void Finish(Image& img, float vignette, float bottomCalm)
{
    for (int y = 0; y < img.h; ++y) {
        float calm = Smooth(kPanelTop - 60, kPanelTop + 60, float(y)) * bottomCalm;
        for (int x = 0; x < img.w; ++x) {
            float dx = (x + 0.5f) / img.w - 0.5f, dy = (y + 0.5f) / img.h - 0.45f;
            float k = 1 - vignette * (dx * dx * 1.1f + dy * dy * 1.3f);
            img.at(x, y) = img.at(x, y) * (k * (1 - calm));
        }
    }
}

void Blur(Image& img, int x0, int y0, int x1, int y1, int radius)
{
    // The area is clipped to the picture first; if nothing is left, or radius is below 1, the
    // image stays as it was.
    x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(img.w, x1), y1 = std::min(img.h, y1);
    if (x1 <= x0 || y1 <= y0 || radius < 1) return;
    std::vector<Rgb> line;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = y0; y < y1; ++y) {
            // The row is copied because the results overwrite it, and neighbours must be averaged
            // from unblurred values.
            line.assign(img.px.begin() + size_t(y) * img.w + x0, img.px.begin() + size_t(y) * img.w + x1);
            for (int x = x0; x < x1; ++x) {
                Rgb sum{};
                int n = 0;
                // The window stops at the area's edge and n counts what was summed, so nothing
                // bleeds in from outside and edges do not darken. At x0 with radius 3, four pixels
                // are averaged.
                for (int k = std::max(x0, x - radius); k <= std::min(x1 - 1, x + radius); ++k, ++n) sum = sum + line[size_t(k - x0)];
                img.at(x, y) = sum * (1.0f / n);
            }
        }
        for (int x = x0; x < x1; ++x) {
            line.clear();
            for (int y = y0; y < y1; ++y) line.push_back(img.get(x, y));
            for (int y = y0; y < y1; ++y) {
                Rgb sum{};
                int n = 0;
                for (int k = std::max(y0, y - radius); k <= std::min(y1 - 1, y + radius); ++k, ++n) sum = sum + line[size_t(k - y0)];
                img.at(x, y) = sum * (1.0f / n);
            }
        }
    }
}

void Smoke(Image& img, int seed, float x, float y, float height, float drift, float width, Rgb colour, float alpha)
{
    // Many soft, overlapping puffs that widen and thin out as they rise.
    Rng rng(seed);
    const int puffs = 90;
    for (int i = 0; i < puffs; ++i) {
        float t = i / float(puffs);
        float px = x + drift * t * t + (Noise(t * 4, 0.5f, seed) - 0.5f) * width * 3 * t;
        float py = y - height * t;
        float r = width * (0.35f + t * 1.6f) * rng.Range(0.8f, 1.2f);
        // A single puff is faint, at most 0.16 of alpha, because the 90 overlap heavily; raising
        // their number makes the smoke denser as well as smoother.
        FillDisc(img, px, py, r, colour, alpha * std::pow(1 - t, 1.3f) * 0.16f);
    }
}

void Bricks(Image& img, float x0, float y0, float x1, float y1, float bw, float bh, Rgb a, Rgb b, Rgb mortar, int seed)
{
    for (int y = std::max(0, int(y0)); y < std::min(img.h, int(y1)); ++y)
        for (int x = std::max(0, int(x0)); x < std::min(img.w, int(x1)); ++x) {
            float row = (y - y0) / bh;
            int ri = int(row);
            // Odd rows move by half a brick. The floor keeps the brick number and the distance to
            // the joint in step.
            float col = (x - x0) / bw + (ri & 1) * 0.5f;
            int ci = int(std::floor(col));
            float ex = std::min(col - ci, ci + 1 - col) * bw, ey = std::min(row - ri, ri + 1 - row) * bh;
            // The distance to the nearest joint is in pixels: mortar is solid up to 0.6 and gone
            // at 1.6, whatever the brick's size.
            float m = Clamp01(1.6f - std::min(ex, ey));
            Rgb c = Mix(a, b, Hash01(ci, ri, seed));
            c = c * (0.92f + 0.12f * Noise((x - x0) / 7.0f, (y - y0) / 5.0f, seed + 1));
            img.at(x, y) = Mix(c, mortar, m);
        }
}

// Overwrites the whole band from horizon to y1, so coasts, boats and glitter have to follow it.
void Sea(Image& img, float horizon, float y1, Rgb far, Rgb near, Rgb crest, int seed, float waves)
{
    for (int y = std::max(0, int(horizon)); y < std::min(img.h, int(y1)); ++y) {
        float t = (y - horizon) / std::max(1.0f, y1 - horizon);
        Rgb base = Mix(far, near, std::pow(t, 0.7f));
        float scale = 1.5f + t * 30;   // wave size grows towards the viewer
        for (int x = 0; x < img.w; ++x) {
            // Dividing by the growing scale enlarges the waves from 1.5 units at the horizon to
            // about 31 at y1, and x is stretched far more than y so that they lie flat.
            float n = Noise(x / (scale * 6), (y - horizon) / scale * 1.3f, seed);
            float m = Noise(x / (scale * 14) + 3, (y - horizon) / (scale * 2.2f), seed + 1);
            float crestK = Smooth(0.62f, 0.85f, n * 0.7f + m * 0.4f) * waves * (0.6f + 0.4f * (1 - t));
            float trough = Smooth(0.5f, 0.15f, n) * waves * 0.15f;
            img.at(x, y) = Mix(base * (1 - trough), crest, crestK * 0.35f);
        }
    }
}

void Rock(Image& img, const std::vector<Pt>& pts, Rgb lit, Rgb shade, int seed, float lightX)
{
    float x0 = 1e9f, x1 = -1e9f;
    for (const Pt& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
    }
    FillPolygon(img, pts, [=](float x, float y) {
        // Broad facets with soft strata; light from one side.
        float facet = Fbm(x / 70, y / 50, seed, 3);
        float strata = 0.5f + 0.5f * std::sin(y / 9 + Noise(x / 90, y / 90, seed + 1) * 6);
        float side = (x - x0) / std::max(1.0f, x1 - x0);
        // Just the sign of lightX counts: below 0 the left side is lit. With a middling facet and
        // no strata, l is 0.75 at the lit edge and 0.3 at the other.
        float l = Clamp01((lightX < 0 ? 1 - side : side) * 0.45f + (facet - 0.5f) * 1.1f + 0.3f + strata * 0.08f);
        return Mix(shade, lit, l);
    });
}

void Foam(Image& img, int seed, const std::vector<Pt>& line, float thickness, Rgb colour, float alpha)
{
    Rng rng(seed);
    // Comparing i + 1 with the size keeps an empty list from wrapping round, and a single point
    // draws nothing.
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        Pt a = line[i], b = line[i + 1];
        float len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        // Lace: many small, faint bubbles thinning out away from the line.
        int n = std::max(8, int(len / thickness * 14));
        for (int k = 0; k < n; ++k) {
            float t = rng.Uni();
            float spread = rng.Uni() + rng.Uni() - 1;
            float x = a.x + (b.x - a.x) * t + spread * thickness * 0.8f;
            // The offset of 0.7 puts most bubbles above the line: they reach 0.84 of thickness up
            // but 0.36 down.
            float y = a.y + (b.y - a.y) * t + (rng.Uni() - 0.7f) * thickness * 1.2f;
            float r = thickness * rng.Range(0.06f, 0.3f);
            FillDisc(img, x, y, r, colour, alpha * rng.Range(0.15f, 0.45f) * (1 - std::fabs(spread) * 0.6f));
        }
        AddGlow(img, (a.x + b.x) / 2, (a.y + b.y) / 2, std::max(thickness, len * 0.4f), colour, 0.12f * alpha);
    }
}
