// Landmarks of Velmora, painted from simple shapes.
#include "landmarks.h"

#include "scenery.h"

#include <cmath>

void ClockFace(Image& img, float cx, float cy, float r, Rgb face, Rgb ink, Rgb rim, float hours, float minutes)
{
    // The rim is a disc 8% larger, painted first, of which the dial leaves a ring. The dial's
    // shading then falls from 1.02 in the middle to 0.90 at its edge.
    FillDisc(img, cx, cy, r * 1.08f, rim);
    FillPolygon(img, Ellipse(cx, cy, r, r, 72), [=](float x, float y) {
        float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r;
        return face * (1.02f - 0.12f * d * d);
    });
    // Below a radius of 4 pixels marks and hands would only smear, so a small clock stays a plain
    // disc.
    if (r < 4) return;
    for (int i = 0; i < 12; ++i) {
        // Sine for x and minus cosine for y put 0 at twelve and make angles grow clockwise. The
        // hands use the same convention.
        float a = i * 3.14159265f / 6;
        // Quarter marks run from 0.7 to 0.9 of the radius, the others from 0.79.
        float len = i % 3 == 0 ? 0.2f : 0.11f;
        Pt p0{cx + std::sin(a) * r * (0.9f - len), cy - std::cos(a) * r * (0.9f - len)};
        Pt p1{cx + std::sin(a) * r * 0.9f, cy - std::cos(a) * r * 0.9f};
        DrawLine(img, p0, p1, std::max(0.8f, r * (i % 3 == 0 ? 0.07f : 0.04f)), ink);
    }
    // The hour hand creeps with the minutes. At 3 hours and 30 minutes it stands at 3.5 * 30 = 105
    // degrees and the minute hand at 180.
    float ah = (hours + minutes / 60) * 3.14159265f / 6, am = minutes * 3.14159265f / 30;
    DrawLine(img, {cx, cy}, {cx + std::sin(ah) * r * 0.5f, cy - std::cos(ah) * r * 0.5f}, std::max(1.0f, r * 0.08f), ink);
    DrawLine(img, {cx, cy}, {cx + std::sin(am) * r * 0.78f, cy - std::cos(am) * r * 0.78f}, std::max(0.8f, r * 0.05f), ink);
    FillDisc(img, cx, cy, std::max(0.8f, r * 0.06f), ink);
}

void ClockTower(Image& img, float cx, float baseY, float w, float h, const Stone& s, Rgb roof, Rgb face,
                float faceGlow, float hours, float minutes)
{
    // Spire, belfry and clock stage keep their proportions to the width; the shaft takes the rest.
    float shaftTop = baseY - std::max(w, h - w * (1.15f + 0.75f + 1.4f));
    float x0 = cx - w / 2, x1 = cx + w / 2;
    // Shaft with a lit left face and a shaded right face.
    FillShaded(img, Rect(x0, shaftTop, cx + w * 0.18f, baseY), s.light, s.light * 0.85f);
    FillShaded(img, Rect(cx + w * 0.18f, shaftTop, x1, baseY), s.dark, s.dark * 0.85f);
    for (int i = 1; i < 4; ++i) {
        float y = shaftTop + (baseY - shaftTop) * i / 4;
        FillRect(img, x0 - w * 0.03f, y - w * 0.025f, x1 + w * 0.03f, y + w * 0.025f, s.trim);
        // The window sits half a quarter above its band, in the middle of the section over it. The
        // lowest section therefore has none.
        float wy = y - (baseY - shaftTop) / 8;
        FillRect(img, cx - w * 0.08f, wy - w * 0.2f, cx + w * 0.08f, wy + w * 0.12f, s.dark * 0.5f);
    }
    // Clock stage, a little wider, with the dial.
    float stageTop = shaftTop - w * 1.15f;
    float sx0 = x0 - w * 0.07f, sx1 = x1 + w * 0.07f;
    FillShaded(img, Rect(sx0, stageTop, cx + w * 0.2f, shaftTop), s.light, s.light * 0.9f);
    FillShaded(img, Rect(cx + w * 0.2f, stageTop, sx1, shaftTop), s.dark, s.dark * 0.9f);
    FillRect(img, sx0 - w * 0.04f, shaftTop - w * 0.04f, sx1 + w * 0.04f, shaftTop + w * 0.03f, s.trim);
    FillRect(img, sx0 - w * 0.04f, stageTop - w * 0.05f, sx1 + w * 0.04f, stageTop + w * 0.02f, s.trim);
    float fr = w * 0.36f, fy = (stageTop + shaftTop) / 2;
    // The glow goes under the dial, so that it haloes the stone while marks and hands stay crisp.
    if (faceGlow > 0) AddGlow(img, cx, fy, fr * 1.6f, face, 0.35f * faceGlow);
    ClockFace(img, cx, fy, fr, face, Hex(0x2A2420), s.trim, hours, minutes);
    // Belfry with arched openings and a bell in the shade.
    float belTop = stageTop - w * 0.75f;
    FillShaded(img, Rect(x0 + w * 0.04f, belTop, x1 - w * 0.04f, stageTop), s.light, s.dark);
    float ow = w * 0.22f;
    for (int k = -1; k <= 1; k += 2) {
        float ox = cx + k * w * 0.2f;
        std::vector<Pt> arch = {{ox - ow / 2, stageTop - w * 0.1f}, {ox - ow / 2, belTop + w * 0.28f}};
        for (int i = 0; i <= 8; ++i) {
            // The angle runs from half a turn to 0, so the curve continues from the top of the
            // left side to the top of the right. The other direction would make the outline cross
            // itself.
            float a = 3.14159265f * (1 - i / 8.0f);
            arch.push_back({ox + std::cos(a) * ow / 2, belTop + w * 0.28f - std::sin(a) * ow / 2});
        }
        arch.push_back({ox + ow / 2, stageTop - w * 0.1f});
        FillPolygon(img, arch, s.dark * 0.35f + face * (0.25f * faceGlow));
    }
    FillRect(img, x0, belTop - w * 0.05f, x1, belTop + w * 0.02f, s.trim);
    // Spire.
    float tip = baseY - h;
    // Two triangles share the centre line, the left one brighter, to match the light on the shaft.
    // The rod and ball on top go beyond h.
    FillShaded(img, {{x0 - w * 0.02f, belTop}, {cx, tip}, {cx, belTop}}, roof * 1.15f, roof);
    FillShaded(img, {{cx, belTop}, {cx, tip}, {x1 + w * 0.02f, belTop}}, roof * 0.75f, roof * 0.6f);
    DrawLine(img, {cx, tip}, {cx, tip - w * 0.3f}, std::max(1.0f, w * 0.04f), s.trim);
    FillDisc(img, cx, tip - w * 0.3f, std::max(0.8f, w * 0.05f), s.trim);
}

void Lighthouse(Image& img, float cx, float baseY, float w, float h, Rgb white, Rgb shade, Rgb band, Rgb lamp,
                float lampGlow)
{
    float top = baseY - h * 0.8f, tw = w * 0.62f;
    // Half the tower's width at a given row: with w 100 it is 50 at the foot, 31 at the gallery
    // and 40.5 midway. The bands use it to end exactly on the sloping sides.
    auto body = [&](float y) { return w / 2 + (tw / 2 - w / 2) * (baseY - y) / (baseY - top); };
    std::vector<Pt> shape{{cx - w / 2, baseY}, {cx - tw / 2, top}, {cx + tw / 2, top}, {cx + w / 2, baseY}};
    FillPolygon(img, shape, [=](float x, float y) {
        // This is the same taper as in body; if one changes, the other must too, or the shading
        // and the bands no longer fit the outline.
        float half = w / 2 + (tw / 2 - w / 2) * (baseY - y) / (baseY - top);
        float t = (x - cx) / half;   // -1 left .. 1 right
        // Light comes from the left: at t -1 the value is clamped to full white, in the middle it
        // is 0.75 and at the right edge 0.15.
        float lit = Clamp01(0.75f - t * 0.6f);
        return Mix(shade, white, lit);
    });
    // Two coloured bands.
    for (int i = 0; i < 2; ++i) {
        // The bands cover 25 to 35% and 50 to 60% of h, below the gallery at 80%.
        float y0 = baseY - h * (0.25f + i * 0.25f), y1 = y0 - h * 0.1f;
        std::vector<Pt> b{{cx - body(y0), y0}, {cx - body(y1), y1}, {cx + body(y1), y1}, {cx + body(y0), y0}};
        FillPolygon(img, b, [=](float x, float) { return Mix(band * 0.6f, band, Clamp01(0.75f - (x - cx) / body(y0) * 0.6f)); });
    }
    // Gallery, lamp room and cap.
    float gy = top;
    FillRect(img, cx - tw * 0.75f, gy - w * 0.06f, cx + tw * 0.75f, gy + w * 0.02f, shade * 0.55f);
    for (int i = 0; i <= 6; ++i) {
        float x = cx - tw * 0.7f + tw * 1.4f * i / 6;
        FillRect(img, x - 0.6f, gy - w * 0.2f, x + 0.6f, gy - w * 0.06f, shade * 0.5f);
    }
    FillRect(img, cx - tw * 0.72f, gy - w * 0.21f, cx + tw * 0.72f, gy - w * 0.18f, shade * 0.5f);
    float roomTop = gy - w * 0.42f;
    if (lampGlow > 0) AddGlow(img, cx, (roomTop + gy) / 2, w * 0.5f, lamp, lampGlow * 0.8f);
    // Even an unlit lamp room keeps some of the lamp's colour, 30% at the top and 20% at the
    // bottom. Full glow raises this to 100% and 80%.
    FillShaded(img, Rect(cx - tw * 0.4f, roomTop, cx + tw * 0.4f, gy - w * 0.06f),
               Mix(shade * 0.5f, lamp, 0.3f + 0.7f * lampGlow), Mix(shade * 0.4f, lamp, 0.2f + 0.6f * lampGlow));
    FillRect(img, cx - 0.7f, roomTop, cx + 0.7f, gy - w * 0.06f, shade * 0.4f);
    std::vector<Pt> cap{{cx - tw * 0.5f, roomTop}};
    for (int i = 0; i <= 10; ++i) {
        float a = 3.14159265f * (1 - i / 10.0f);
        cap.push_back({cx + std::cos(a) * tw * 0.5f, roomTop - std::sin(a) * w * 0.22f});
    }
    FillShaded(img, cap, band * 0.8f, band * 0.5f);
    DrawLine(img, {cx, roomTop - w * 0.22f}, {cx, roomTop - w * 0.36f}, std::max(0.8f, w * 0.03f), shade * 0.4f);
    // A door and a small window.
    FillRect(img, cx - w * 0.09f, baseY - h * 0.1f, cx + w * 0.07f, baseY, shade * 0.45f);
    FillRect(img, cx - w * 0.06f, baseY - h * 0.42f, cx + w * 0.04f, baseY - h * 0.36f, shade * 0.4f);
}

void Beam(Image& img, Pt origin, float angle, float length, float spread, Rgb colour, float strength)
{
    // With y growing downwards, an angle of 0 points right and a positive one turns the beam
    // clockwise on the screen.
    float ux = std::cos(angle), uy = std::sin(angle);
    // The box holds both ends of the beam plus its half-width at the far end, cut to the image so
    // that the loops stay within it. A beam wholly outside gives an empty range.
    int xa = std::max(0, int(std::min(origin.x, origin.x + ux * length) - length * spread - 2));
    int xb = std::min(img.w - 1, int(std::max(origin.x, origin.x + ux * length) + length * spread + 2));
    int ya = std::max(0, int(std::min(origin.y, origin.y + uy * length) - length * spread - 2));
    int yb = std::min(img.h - 1, int(std::max(origin.y, origin.y + uy * length) + length * spread + 2));
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            float px = x + 0.5f - origin.x, py = y + 0.5f - origin.y;
            float along = px * ux + py * uy;
            // Points behind the source or past the end are skipped. This also keeps 1 - along /
            // length from going negative, for which the power of 1.6 would have no real value.
            if (along <= 0 || along > length) continue;
            float across = std::fabs(-px * uy + py * ux);
            float halfW = 2 + along * spread;
            float k = std::exp(-std::pow(across / halfW, 2.0f) * 2.5f);
            // Light fades faster than the distance grows: halfway along about a third is left. It
            // is added to the picture, so crossing beams brighten each other.
            float fade = std::pow(1 - along / length, 1.6f);
            img.Add(x, y, colour * (k * fade * strength));
        }
}

void Torii(Image& img, float cx, float baseY, float w, float h, Rgb colour, Rgb dark)
{
    float pw = w * 0.075f;
    float px = w * 0.34f;
    for (int k = -1; k <= 1; k += 2) {
        float x = cx + k * px;
        FillPolygon(img, {{x - pw, baseY}, {x - pw * 0.8f + k * w * 0.02f, baseY - h * 0.86f},
                          {x + pw * 0.8f + k * w * 0.02f, baseY - h * 0.86f}, {x + pw, baseY}},
                    [=](float xx, float) { return Mix(colour, dark, Clamp01((xx - x) / pw * 0.5f + 0.5f)); });
        FillRect(img, x - pw * 1.3f, baseY - h * 0.06f, x + pw * 1.3f, baseY, dark * 0.6f);
    }
    // Lower beam (nuki), centre strut, upper beams (kasagi with upturned ends).
    FillShaded(img, Rect(cx - w * 0.45f, baseY - h * 0.7f, cx + w * 0.45f, baseY - h * 0.64f), colour, dark);
    FillRect(img, cx - pw * 0.6f, baseY - h * 0.86f, cx + pw * 0.6f, baseY - h * 0.7f, colour);
    FillShaded(img, Rect(cx - w * 0.46f, baseY - h * 0.88f, cx + w * 0.46f, baseY - h * 0.83f), colour, dark);
    std::vector<Pt> top;
    for (int i = 0; i <= 20; ++i) {
        float t = i / 20.0f, x = cx + (t - 0.5f) * w * 1.16f;
        // The cube keeps the beam nearly level in the middle and bends it up at the ends: halfway
        // out the lift is under 1% of h, at the tip 7%.
        float lift = std::pow(std::fabs(t - 0.5f) * 2, 3.0f) * h * 0.07f;
        top.push_back({x, baseY - h * 0.93f - lift});
    }
    // The upper edge is walked back from right to left to close the outline. It is narrower than
    // the lower one, 1.1 w against 1.16 w, which slants the beam's ends.
    for (int i = 20; i >= 0; --i) {
        float t = i / 20.0f, x = cx + (t - 0.5f) * w * 1.1f;
        float lift = std::pow(std::fabs(t - 0.5f) * 2, 3.0f) * h * 0.07f;
        top.push_back({x, baseY - h * 1.0f - lift});
    }
    FillShaded(img, top, dark * 0.5f, dark * 0.35f);
}

void ObservatoryDome(Image& img, float cx, float baseY, float r, Rgb wall, Rgb dome, Rgb slit)
{
    // The wall is 0.8 r tall and the dome 0.95 r, so the whole building stands 1.75 r above baseY.
    float wallTop = baseY - r * 0.8f;
    FillPolygon(img, Rect(cx - r, wallTop, cx + r, baseY),
                [=](float x, float) { return Mix(wall, wall * 0.6f, Clamp01((x - cx) / r * 0.5f + 0.5f)); });
    std::vector<Pt> cap;
    for (int i = 0; i <= 32; ++i) {
        float a = 3.14159265f * i / 32;
        cap.push_back({cx + std::cos(a) * r * 1.04f, wallTop - std::sin(a) * r * 0.95f});
    }
    FillPolygon(img, cap, [=](float x, float y) {
        float nx = (x - cx) / r, ny = (wallTop - y) / r;
        // The light comes from the upper left: at the foot of the dome the left side is clamped to
        // 1 and the right side gets 0.2.
        float lit = Clamp01(0.65f - nx * 0.45f + ny * 0.25f);
        return Mix(dome * 0.55f, dome, lit);
    });
    FillPolygon(img, {{cx - r * 0.09f, wallTop}, {cx - r * 0.07f, wallTop - r * 0.93f}, {cx + r * 0.07f, wallTop - r * 0.93f},
                      {cx + r * 0.09f, wallTop}}, slit);
    // The ring is painted last to hide the joint of wall and dome and the foot of the slit.
    FillRect(img, cx - r * 1.06f, wallTop - r * 0.04f, cx + r * 1.06f, wallTop + r * 0.04f, wall * 0.5f);
}

void Boat(Image& img, float x, float waterY, float len, Rgb hull, Rgb sail, bool sailUp, float lantern)
{
    // x is the left end of the deck, not the middle, and waterY the bottom of the hull. The right
    // end stands a fifth higher, as the bow.
    float hh = len * 0.16f;
    FillShaded(img, {{x, waterY - hh}, {x + len, waterY - hh * 1.2f}, {x + len * 0.86f, waterY}, {x + len * 0.1f, waterY}},
               hull, hull * 0.6f);
    FillRect(img, x + len * 0.02f, waterY - hh * 1.05f, x + len * 0.98f, waterY - hh * 0.9f, hull * 1.4f, 0.6f);
    float mx = x + len * 0.45f;
    DrawLine(img, {mx, waterY - hh}, {mx, waterY - len * 0.9f}, std::max(0.8f, len * 0.025f), hull * 0.8f);
    if (sailUp) {
        // The sails keep one pixel off the mast on both sides, so it shows between them. Neither
        // reaches beyond the hull's ends.
        FillShaded(img, {{mx + 1, waterY - len * 0.88f}, {mx + 1, waterY - hh * 1.6f}, {mx + len * 0.45f, waterY - hh * 1.6f}},
                   sail, sail * 0.8f);
        FillShaded(img, {{mx - 1, waterY - len * 0.8f}, {mx - 1, waterY - hh * 1.6f}, {mx - len * 0.32f, waterY - hh * 1.6f}},
                   sail * 0.92f, sail * 0.75f);
    }
    if (lantern > 0) Lamp(img, x + len * 0.85f, waterY - hh * 2.2f, std::max(1.0f, len * 0.03f), Hex(0xFFC070), lantern);
}

void SkyLantern(Image& img, float x, float y, float size, Rgb colour, float glow)
{
    // A wide faint glow and a tight stronger one are laid under the paper body, so the light fades
    // softly outwards.
    AddGlow(img, x, y, size * 3.0f, colour, 0.18f * glow);
    AddGlow(img, x, y, size * 1.1f, colour, 0.45f * glow);
    float w0 = size * 0.62f, w1 = size * 0.48f, h = size * 1.25f;
    std::vector<Pt> body{{x - w0, y - h / 2}, {x + w0, y - h / 2}, {x + w1, y + h / 2}, {x - w1, y + h / 2}};
    FillPolygon(img, body, [=](float px, float py) {
        // t is 0 at the top, where the colour is mixed 55% with white, and 1 at the bottom, where
        // it is pure. Towards the sides the brightness falls from 1.05 to 0.80 to round the body.
        float t = (py - (y - h / 2)) / h;
        float side = std::fabs(px - x) / w0;
        return Mix(Mix(colour, Hex(0xFFFFFF), 0.55f), colour, t) * (1.05f - 0.25f * side * side);
    });
    FillRect(img, x - w1, y + h / 2 - size * 0.08f, x + w1, y + h / 2, colour * 0.55f);
}

void LightOnWater(Image& img, int seed, float x, float y, float width, float length, Rgb colour, float strength)
{
    Rng rng(seed);
    // The step is drawn from the same generator as the streaks, so the seed fixes the spacing too.
    // A length of 1 or less draws nothing.
    for (float dy = 1; dy < length; dy += rng.Range(1.5f, 4.0f)) {
        float t = dy / length;
        // Streaks widen by up to 80% with the distance from the light, while their strength falls
        // to nothing, as a reflection breaks up.
        float wv = width * (0.6f + 0.8f * rng.Uni()) * (1 + t * 0.8f);
        float ox = (rng.Uni() - 0.5f) * width * 0.8f;
        float a = strength * (1 - t) * (0.5f + 0.5f * rng.Uni());
        FillRect(img, x + ox - wv / 2, y + dy, x + ox + wv / 2, y + dy + 1.2f, colour, Clamp01(a));
    }
}

void StringLights(Image& img, Pt a, Pt b, float sag, int bulbs, Rgb wire, Rgb light, float glow)
{
    auto at = [&](float t) {
        // 4t(1 - t) is 0 at both ends and 1 in the middle, so sag is the drop in pixels at the
        // lowest point. With a sag of 20, a quarter of the way along the wire hangs 15 lower.
        return Pt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + sag * 4 * t * (1 - t)};
    };
    for (int i = 0; i < 40; ++i) DrawLine(img, at(i / 40.0f), at((i + 1) / 40.0f), 1.0f, wire, 0.8f);
    // The ends stay free, so the wire carries one bulb fewer than `bulbs`: 10 gives 9. With 1 or
    // less there is none, and the division below is not reached.
    for (int i = 1; i < bulbs; ++i) {
        Pt p = at(float(i) / bulbs);
        // Glow scales the halo alone; the bulb itself is drawn even at 0. Both hang 2 pixels below
        // the wire.
        AddGlow(img, p.x, p.y + 2, 7, light, 0.25f * glow);
        FillDisc(img, p.x, p.y + 2, 1.8f, Mix(light, Hex(0xFFFFFF), 0.5f));
    }
}
