// How the heroines look in the pictures, one row each, as data/STORY.md describes them; change a
// heroine here and every picture she appears in follows. Also the everyday looks of passers-by.
#include "figures.h"

namespace {

// Fills the fields that all eight rows share and turns each 0xRRGGBB number into a float colour
// through Hex. Skin and headband are the same for everyone here, so a row that needs another
// headband sets it afterwards. Fields not set here, such as flare, apron and scarf, keep the
// defaults of Look.
Look Heroine(float scale, Hair hair, uint32_t hairColour, uint32_t top, uint32_t bottom, uint32_t legs, float hem,
             Prop prop, uint32_t propColour)
{
    Look l;
    l.scale = scale;
    l.hair = hair;
    l.hairColour = Hex(hairColour);
    l.skin = Hex(0xF2D2BC);
    l.top = Hex(top);
    l.bottom = Hex(bottom);
    l.legs = Hex(legs);
    l.hem = hem;
    l.prop = prop;
    l.propColour = Hex(propColour);
    l.headband = Hex(0xF4F0E8);
    return l;
}

Look Hiyori()
{
    // A flour-dusted apron over a warm yellow dress, a white headscarf, a basket of bread.
    Look l = Heroine(0.94f, Hair::Ponytail, 0x8A5A34, 0xE8B848, 0xE8B848, 0xE8C8B0, 0.3f, Prop::Basket, 0xA8743C);
    l.apron = Hex(0xF8F4EC), l.apronAlpha = 1, l.flour = 1;
    return l;
}

Look Shizuku()
{
    // Bottom and legs share 0x2A2A34, so the trousers run down in one tone.
    Look l = Heroine(1.04f, Hair::Bob, 0x1E2A48, 0x2A3A64, 0x2A2A34, 0x2A2A34, 0.5f, Prop::None, 0);
    l.trousers = true;
    return l;
}

Look Shiori()
{
    Look l = Heroine(0.98f, Hair::Braid, 0x1A1618, 0xEEE2C8, 0x2E5A44, 0x3A3038, 0.1f, Prop::Book, 0x7A2E2E);
    l.flare = 0.7f;
    // Replaces the common off-white with the same green as her skirt.
    l.headband = Hex(0x2E5A44);
    return l;
}

Look Akane()
{
    Look l = Heroine(0.93f, Hair::LongTied, 0x141014, 0xFAF6F0, 0xC8242A, 0xF4F0E8, 0.04f, Prop::Broom, 0x9A6A3A);
    l.flare = 1.2f;
    return l;
}

Look Kanade()
{
    Look l = Heroine(1.0f, Hair::WavyBeret, 0x8A3A22, 0xC89A5A, 0xC89A5A, 0x2A2228, 0.32f, Prop::Violin, 0x9A4A1E);
    l.under = Hex(0x3A2A34), l.underHem = 0.16f;
    l.headband = Hex(0x7A1E2A);
    l.flare = 0.8f;
    return l;
}

Look Midori()
{
    Look l = Heroine(1.05f, Hair::Bun, 0x6A5A4A, 0xF4F4F0, 0xF4F4F0, 0x4A4038, 0.34f, Prop::WateringCan, 0x5A8A9A);
    l.under = Hex(0x4A7A4A), l.underHem = 0.18f;
    l.flare = 0.6f;
    return l;
}

Look Subaru()
{
    Look l = Heroine(0.92f, Hair::Tousled, 0x1A2038, 0x2A3E7A, 0x2A3E7A, 0x2A2A38, 0.26f, Prop::None, 0);
    l.scarf = Hex(0xF0C040), l.scarfAlpha = 1;
    l.flare = 0.9f;
    return l;
}

Look Yuki()
{
    Look l = Heroine(1.0f, Hair::Shoulder, 0xD8D8E0, 0x6A6A74, 0x6A6A74, 0x3A3A44, 0.16f, Prop::Lamp, 0xFFD890);
    l.apron = Hex(0x7A5232), l.apronAlpha = 1;
    l.flare = 0.6f;
    return l;
}

}  // namespace

// The position is the heroine's number: Yuki is last, at index 7, and clocktower.cpp passes 7 to
// DrawHeroine for her. Keep the order when editing rows.
const Look kHeroineLooks[8] = {Hiyori(), Shizuku(), Shiori(), Akane(), Kanade(), Midori(), Subaru(), Yuki()};

// Builds a look from one random stream, so a seed gives the same person each time. An extra draw
// put in the middle changes what follows it for every seed.
Look PasserBy(int seed)
{
    static const uint32_t kHair[] = {0x2A2020, 0x4A3428, 0x1A1A22, 0x6A5040, 0x8A8A90};
    static const uint32_t kClothes[] = {0x5A4A6A, 0x3A5A7A, 0x7A4A3A, 0x4A6A4A, 0x8A7A5A, 0x6A3A4A, 0x3A3A4A, 0x9A8A7A};
    // Shoulder is listed twice and so comes up about two times in five.
    static const Hair kStyles[] = {Hair::Shoulder, Hair::Bun, Hair::Tousled, Hair::Bob, Hair::Shoulder};
    Rng rng(static_cast<uint64_t>(seed) + 977);
    Look l;
    l.scale = rng.Range(0.94f, 1.06f);
    // The counts given to Int must match the table lengths by hand.
    l.hair = kStyles[rng.Int(5)];
    l.hairColour = Hex(kHair[rng.Int(5)]);
    l.skin = Hex(0xE8C8B0);
    l.top = Hex(kClothes[rng.Int(8)]);
    l.trousers = rng.Uni() < 0.5f;
    l.bottom = l.trousers ? Hex(0x2E2E38) : l.top * 0.8f;
    l.legs = Hex(0x2E2A30);
    // Only skirts draw a number here, so the scarf draws below come one step later for them than
    // for trousers.
    l.hem = l.trousers ? 0.5f : rng.Range(0.15f, 0.35f);
    l.flare = 0.6f;
    l.headband = l.top;
    // The brightest channel in kClothes is 0x9A, 154, and 154 * 1.2 is about 185, so the scarf
    // colour stays below full scale.
    if (rng.Uni() < 0.3f) l.scarf = Hex(kClothes[rng.Int(8)]) * 1.2f, l.scarfAlpha = 1;
    return l;
}
