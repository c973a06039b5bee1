// The town's landmarks and things that recur between pictures: the clock tower, the
// lighthouse, the shrine gate, the observatory dome, boats, lanterns and light beams.
// Sizes are in pixels so that one shape serves both the distant town and a close view.
#pragma once
#include "canvas.h"

struct Stone {
    Rgb light, dark, trim;     // lit face, shaded face, cornices and frames
};

// Clock tower standing on baseY, w wide and h tall (spire included). faceGlow 0..1 lights
// the dial from inside; hours and minutes place the hands.
void ClockTower(Image& img, float cx, float baseY, float w, float h, const Stone& s, Rgb roof, Rgb face,
                float faceGlow, float hours, float minutes);
// Dial of a clock (used alone for close views).
void ClockFace(Image& img, float cx, float cy, float r, Rgb face, Rgb ink, Rgb rim, float hours, float minutes);
void Lighthouse(Image& img, float cx, float baseY, float w, float h, Rgb white, Rgb shade, Rgb band, Rgb lamp,
                float lampGlow);
// A beam of light from origin towards angle (radians, 0 = right, y down), fading out.
void Beam(Image& img, Pt origin, float angle, float length, float spread, Rgb colour, float strength);
void Torii(Image& img, float cx, float baseY, float w, float h, Rgb colour, Rgb dark);
void ObservatoryDome(Image& img, float cx, float baseY, float r, Rgb wall, Rgb dome, Rgb slit);
void Boat(Image& img, float x, float waterY, float len, Rgb hull, Rgb sail, bool sailUp, float lantern);
// A paper sky lantern with its glow.
void SkyLantern(Image& img, float x, float y, float size, Rgb colour, float glow);
// The wavering reflection of a light on water below it.
void LightOnWater(Image& img, int seed, float x, float y, float width, float length, Rgb colour, float strength);
// A string of small bulbs hanging between two points.
void StringLights(Image& img, Pt a, Pt b, float sag, int bulbs, Rgb wire, Rgb light, float glow);
