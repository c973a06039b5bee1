// The scenery kit the pictures are painted with: skies, clouds, stars, land, water and
// reflections, buildings, trees, lights, weather and a few interior pieces. Every call takes
// its randomness from a seed, so a picture is the same each time it is painted.
#pragma once
#include "canvas.h"

#include <functional>
#include <vector>

// The calm band at the bottom where the text panels sit.
constexpr float kPanelTop = 575;

// Fill a shape with a vertical gradient between its own top and bottom (or given limits).
void FillShaded(Image& img, const std::vector<Pt>& pts, Rgb top, Rgb bottom, float alpha = 1);
void FillShaded(Image& img, const std::vector<Pt>& pts, Rgb top, Rgb bottom, float y0, float y1, float alpha);

// Sky and lights in it.
void Sun(Image& img, float x, float y, float r, Rgb core, Rgb glow, float glowRadius, float glowStrength = 0.6f);
void Moon(Image& img, float x, float y, float r, Rgb colour, Rgb skyColour, float phase, float glow = 0.35f);
void Stars(Image& img, int seed, int count, float y0, float y1, float brightness);
void MilkyWay(Image& img, int seed, Pt from, Pt to, float width, Rgb tint, float strength);
// Soft clouds in the band y0-y1. cover 0..1; light comes from lightDir (screen units).
void Clouds(Image& img, int seed, float y0, float y1, float cover, float scale, Rgb lit, Rgb shade,
            float alpha, Pt lightDir = {-0.6f, -1});
// A flat layer of mist whose strength rises from y0 to y1 and stays.
void Mist(Image& img, float y0, float y1, Rgb colour, float strength, int seed = 0);

// Land.
std::vector<Pt> Ridge(int seed, float baseY, float amp, float scale, float x0 = -4, float x1 = 1028, float bottom = 772);
// Mirror the picture above `horizon` into the rows below it, rippled, over a water colour.
void Reflect(Image& img, float horizon, float y1, Rgb water, float reflect, int seed, float ripple);
// Like Reflect, but mirrors only what was painted since `before` (land, buildings, boats) and
// keeps the water already there elsewhere: near shores reflect about their own waterline.
void ReflectNew(Image& img, const Image& before, float axis, float y1, float reflect, int seed, float ripple);
// Sparkles on the water along a light's path.
void Glitter(Image& img, int seed, float cx, float horizon, float y1, float spread, Rgb colour, float strength);

// Buildings.
struct HouseStyle {
    Rgb wall, wallDark, roof, roofDark, window, windowLit, trim;
    float litChance;
};
void House(Image& img, Rng& rng, float x, float baseY, float w, float h, float roofH, const HouseStyle& s,
           bool chimney, float windowScale = 1);
// A row of houses between x0 and x1 standing on baseY.
void Town(Image& img, int seed, float x0, float x1, float baseY, float hMin, float hMax, const HouseStyle& s,
          float scale = 1);
// Distant town: flat shapes with lit window dots.
void TownSilhouette(Image& img, int seed, float x0, float x1, float baseY, float hMin, float hMax, Rgb colour,
                    Rgb lights, float lightChance, float scale = 1);

// Plants.
void Foliage(Image& img, int seed, float cx, float cy, float rx, float ry, Rgb dark, Rgb light, float alpha = 1,
             Pt lightDir = {-0.6f, -0.8f}, float blob = 1);
void Tree(Image& img, int seed, float x, float baseY, float size, Rgb trunk, Rgb dark, Rgb light,
          Pt lightDir = {-0.6f, -0.8f});
void Conifer(Image& img, float x, float baseY, float w, float h, Rgb dark, Rgb light);
void Grass(Image& img, int seed, float x0, float x1, float baseY, float height, Rgb dark, Rgb light, int count);
void Leaf(Image& img, Pt base, Pt tip, float width, Rgb colour, Rgb vein);

// Lights and particles.
void Lamp(Image& img, float x, float y, float r, Rgb colour, float glow = 1);
void Petals(Image& img, int seed, int count, float x0, float y0, float x1, float y1, Rgb colour, float size);
void Snow(Image& img, int seed, int count, float y0, float y1, float size, float alpha);
void Rain(Image& img, int seed, int count, float x0, float y0, float x1, float y1, float slant, float length, Rgb colour,
          float alpha);
void Motes(Image& img, int seed, int count, const std::vector<Pt>& region, Rgb colour, float size);
// A shaft of light: an additive quad fading along its length.
void LightShaft(Image& img, Pt a0, Pt a1, Pt b0, Pt b1, Rgb colour, float strength);

// Interiors.
void Planks(Image& img, float x0, float y0, float x1, float y1, Rgb a, Rgb b, float plank, bool vertical, int seed);
void Books(Image& img, int seed, float x0, float y0, float x1, float y1, float shelfH, Rgb wood, Rgb woodDark,
           float fill = 1);
// A window opening in a wall: paints `outside` clipped to the opening, then the frame.
void WindowView(Image& img, float x0, float y0, float x1, float y1, int columns, int rows, float bar, Rgb frame,
                const std::function<void(Image&)>& outside);

// Softens a region (two box passes each way), for things seen through glass or far away.
void Blur(Image& img, int x0, int y0, int x1, int y1, int radius);
// Smoke or steam rising from (x, y), drifting sideways as it climbs.
void Smoke(Image& img, int seed, float x, float y, float height, float drift, float width, Rgb colour, float alpha);
// Brick wall pattern in a rectangle.
void Bricks(Image& img, float x0, float y0, float x1, float y1, float bw, float bh, Rgb a, Rgb b, Rgb mortar, int seed);
// Open sea from the horizon down: a gradient with wave streaks that widen towards the viewer.
void Sea(Image& img, float horizon, float y1, Rgb far, Rgb near, Rgb crest, int seed, float waves);
// A rock mass: polygon filled with a lit and a shaded tone and a faint texture.
void Rock(Image& img, const std::vector<Pt>& pts, Rgb lit, Rgb shade, int seed, float lightX = -1);
// Foam along a line of points (where waves break), and spray.
void Foam(Image& img, int seed, const std::vector<Pt>& line, float thickness, Rgb colour, float alpha);
// Gentle finishing: darkens edges slightly and keeps the bottom band calm and a little darker.
void Finish(Image& img, float vignette = 0.35f, float bottomCalm = 0.25f);
