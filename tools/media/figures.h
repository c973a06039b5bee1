// People in the pictures: small figures seen at a distance, in profile or from behind, in the
// same flat soft-gradient style as the scenery. A figure is known by its outline, its hair and
// its colours; no face is drawn. The heroines' looks come from one table (cast.cpp).
#pragma once
#include "canvas.h"
#include "panels.h"

#include <vector>

enum class Hair { Ponytail, Bob, Braid, LongTied, WavyBeret, Bun, Tousled, Shoulder };
enum class Prop { Own, None, Basket, Book, Broom, Bells, Violin, WateringCan, Lamp };
enum class Pose { Stand, Walk, Carry, ArmsUp, Wave, LookUp, HandToHair };

struct Look {
    float scale = 1;             // height against a grown woman
    Hair hair = Hair::Shoulder;
    Rgb hairColour, skin, top, bottom, legs;
    Rgb under;                   // a longer skirt under a coat, drawn when underHem > 0
    float underHem = 0;
    Rgb apron;                   // drawn when apronAlpha > 0
    float apronAlpha = 0;
    Rgb scarf;                   // drawn when scarfAlpha > 0
    float scarfAlpha = 0;
    Rgb headband;                // headscarf, ribbon or beret
    bool trousers = false;
    float hem = 0.3f;            // height of the skirt's or coat's hem, 0 feet .. 1 head
    float flare = 1;             // width of the skirt at its hem
    float flour = 0;             // white specks on the apron
    Prop prop = Prop::None;
    Rgb propColour;
};

// The eight heroines, by stage number.
extern const Look kHeroineLooks[8];
// Passers-by: everyday looks to pick from by a seed.
Look PasserBy(int seed);

struct Figure {
    float x = 512, baseY = 500;   // the point between the feet
    float height = 200;           // pixels from the soles to the top of the head, before scale
    bool facingLeft = false;
    bool fromBehind = false;
    Pose pose = Pose::Stand;
    bool withProp = true;
    Prop prop = Prop::Own;        // something else in hand than the look's usual thing
    Rgb light = {1, 1, 1};        // the light of the scene, multiplied in
    Rgb haze;                     // mist or distance, mixed in by hazeAmount
    float hazeAmount = 0;
};

void DrawFigure(Image& img, const Look& look, const Figure& f);
// A heroine at her own scale and in her own colours.
void DrawHeroine(Image& img, int stage, const Figure& f);
// A figure placed like the rest of a scene: feet at `feet`, `metres` tall at `pixelsPerMetre`.
Figure StandingAt(Pt feet, float pixelsPerMetre, Pose pose, bool facingLeft, Rgb light, float metres = 1.6f);
// A row of people between x0 and x1, standing on baseY: an audience or passers-by. They face
// left (facing -1), right (+1), either way at random (0), or away from the viewer (fromBehind).
void Crowd(Image& img, int seed, float x0, float x1, float baseY, float height, int count, bool fromBehind, Rgb light,
           int facing = 0);

// Every figure painted on this thread since the last ClearFigureBoxes, for the check that
// nothing stands where the game's panels would hide it.
void ClearFigureBoxes();
const std::vector<FigureBox>& FigureBoxes();
