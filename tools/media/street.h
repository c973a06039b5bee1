// A town street in one-point perspective: facades on both sides, a cobbled road, lamps and
// trees along it, and the sky or a view at its far end. The bakery street, the library's
// wet street and the plaza's lane are all painted with it.
#pragma once
#include "canvas.h"
#include "scenery.h"

#include <functional>
#include <vector>

// Camera looking down a street: screen = vanishing point + f * (X, camH - Y) / Z, metres.
struct View {
    float vx = 512, vy = 360, f = 640, camH = 1.6f;
    Pt P(float X, float Y, float Z) const { return {vx + f * X / Z, vy + f * (camH - Y) / Z}; }
    float Scale(float Z) const { return f / Z; }
};

struct StreetLook {
    int seed = 1;
    float halfWidth = 5.5f;               // facades stand at X = +-halfWidth
    float road = 3.8f;                    // cobbles between +-road, pavement beyond
    float length = 70;                    // where the street ends
    std::vector<uint32_t> walls;          // facade colours (lit tone), picked per house
    float sideShade = 0.8f;               // the right side is in shade by this factor
    Rgb light = {1, 1, 1};                // tint of everything by the light of the hour
    Rgb trim, roof, window, windowLit;
    float litChance = 0.1f;
    Rgb cobble, cobbleDark, pavement;
    float wet = 0;                        // 0 dry .. 1 shining wet
    float lamps = 0;                      // lamp light 0..1
    Rgb lampColour = {1.0f, 0.82f, 0.5f};
    bool awnings = false;                 // shop awnings on the ground floors
    bool blossoms = false;                // cherry trees along the pavement
    bool stringLights = false;            // bulbs strung across the lane
    float hMin = 8, hMax = 13;
    Rgb haze;
    float hazeStrength = 0;
    int bakery = -1;                      // this left-hand house (from the near end) is the bakery
    float bakeryLit = 1;                  // its shop window's light 0..1
};

// Paints the street over whatever is in img (the sky and the far view should be there).
// extra(Z) is called between the houses, far to near, for things that stand in the street.
void PaintStreet(Image& img, const View& v, const StreetLook& s,
                 const std::function<void(Image&, float zFar, float zNear)>& extra = nullptr);

// Cobbled ground (and pavement) under the horizon.
void PaintGround(Image& img, const View& v, const StreetLook& s);
