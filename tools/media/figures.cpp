// The figure kit: one person drawn from flat shaded shapes in figure units (0 at the soles,
// 1 at the top of the head, forward is +x), turned to face left or right, or seen from behind.
#include "figures.h"

#include "scenery.h"

#include <cmath>

namespace {

// Draws people as layers of flat shapes, painted from back to front so that later shapes hide the
// joins of earlier ones. DrawHeroine and Crowd both go through DrawFigure, which records a
// bounding box, lays down a shadow and hands the rest to a short-lived Painter. Painter works in
// figure units and converts to pixels and lit colours only at the moment of filling. The boxes
// pile up in this per-thread list until ClearFigureBoxes, so a caller who wants those of one
// picture must clear before drawing it and read them on the same thread.
thread_local std::vector<FigureBox> tBoxes;

// Joints in figure units, before mirroring. The shoulder is passed to Limb separately because both
// side-view arms share one.
struct Arm {
    Pt elbow, hand;
};

// Holds references to the image, look and figure, so these must outlive it; DrawFigure uses it as
// a temporary within one statement.
class Painter {
public:
    // h_ is the number of pixels in one figure unit: a height of 200 with a look scale of 0.9
    // gives 180.
    Painter(Image& img, const Look& look, const Figure& f)
        : img_(img), look_(look), f_(f), h_(f.height * look.scale), dir_(f.facingLeft ? -1.0f : 1.0f)
    {
    }

    void Paint()
    {
        if (f_.fromBehind) {
            PaintBack();
        } else {
            PaintSide();
        }
    }

private:
    // Mirrors x for a left-facing figure and flips y, since image rows grow downwards. With x 100,
    // baseY 400, h_ 200 and facing left, the point (0.1, 0.5) lands at (80, 300).
    Pt P(float lx, float ly) const { return {f_.x + dir_ * lx * h_, f_.baseY - ly * h_}; }
    Pt P(Pt p) const { return P(p.x, p.y); }
    // Light is applied before haze, so the haze colour itself is not dimmed by the figure's light.
    Rgb Tone(Rgb c) const { return Mix(c * f_.light, f_.haze, f_.hazeAmount); }

    // The second tone is the same colour scaled by shade, so a lower value gives a stronger
    // contrast across the shape.
    void Shape(const std::vector<Pt>& local, Rgb c, float shade = 0.82f)
    {
        std::vector<Pt> pts;
        for (const Pt& p : local) pts.push_back(P(p));
        FillShaded(img_, pts, Tone(c), Tone(c * shade));
    }
    // Only the centre needs mirroring, because an upright ellipse looks the same from either side.
    void Oval(float lx, float ly, float rx, float ry, Rgb c, float shade = 0.88f)
    {
        Pt centre = P(lx, ly);
        FillShaded(img_, Ellipse(centre.x, centre.y, rx * h_, ry * h_, 32), Tone(c), Tone(c * shade));
    }
    // The round cap is added at b only, so the order of the ends matters: Limb relies on it to
    // fill the gap at the elbow.
    void Line(Pt a, Pt b, float width, Rgb c)
    {
        DrawLine(img_, P(a), P(b), width * h_, Tone(c));
        FillDisc(img_, P(b).x, P(b).y, width * h_ * 0.5f, Tone(c));
    }
    // The hand goes on last to cover the end of the sleeve. Passing false leaves it out for arms
    // whose hands are hidden.
    void Limb(Pt shoulder, const Arm& arm, float width, Rgb sleeve, bool hand = true)
    {
        FillDisc(img_, P(shoulder).x, P(shoulder).y, width * h_ * 0.55f, Tone(sleeve));
        Line(shoulder, arm.elbow, width, sleeve);
        Line(arm.elbow, arm.hand, width * 0.85f, sleeve);
        if (hand) FillDisc(img_, P(arm.hand).x, P(arm.hand).y, width * h_ * 0.55f, Tone(look_.skin));
    }

    // A held prop can override the arms, yet the legs still follow f_.pose, so a walker with a
    // basket keeps striding. Basket, book and lamp leave raised or waving arms alone and turn
    // other poses into Carry.
    Pose ArmPose() const
    {
        if (!f_.withProp) return f_.pose;
        switch (look_.prop) {
        case Prop::Basket:
        case Prop::Book:
        case Prop::Lamp: return f_.pose == Pose::ArmsUp || f_.pose == Pose::Wave ? f_.pose : Pose::Carry;
        case Prop::Bells: return Pose::ArmsUp;
        default: return f_.pose;
        }
    }

    // Where the near (or right) and far arms go in each pose, seen from the side.
    void SideArms(Arm& near, Arm& far) const
    {
        Pose pose = ArmPose();
        // Violin and broom need both hands in fixed places, so they return early and the pose has
        // no effect on the arms.
        if (f_.withProp && look_.prop == Prop::Violin) {
            far = {{0.07f, 0.74f}, {0.15f, 0.80f}};
            near = {{0.0f, 0.66f}, {0.05f, 0.76f}};
            return;
        }
        if (f_.withProp && look_.prop == Prop::Broom) {
            near = {{0.02f, 0.65f}, {0.08f, 0.66f}};
            far = {{0.04f, 0.68f}, {0.09f, 0.75f}};
            return;
        }
        switch (pose) {
        case Pose::Walk:
            near = {{0.03f, 0.65f}, {0.07f, 0.53f}};
            far = {{-0.04f, 0.65f}, {-0.07f, 0.54f}};
            break;
        case Pose::Carry:
            near = {{0.0f, 0.65f}, {0.08f, 0.63f}};
            far = {{0.01f, 0.65f}, {0.09f, 0.65f}};
            break;
        case Pose::ArmsUp:
            near = {{0.05f, 0.93f}, {0.07f, 1.07f}};
            far = {{0.03f, 0.93f}, {0.03f, 1.07f}};
            break;
        case Pose::Wave:
            near = {{0.06f, 0.9f}, {0.1f, 1.04f}};
            far = {{-0.01f, 0.64f}, {-0.02f, 0.52f}};
            break;
        case Pose::HandToHair:
            near = {{0.07f, 0.84f}, {0.02f, 0.96f}};
            far = {{-0.01f, 0.64f}, {0.0f, 0.52f}};
            break;
        // Standing and looking up end here, with both arms hanging and slightly apart so the far
        // one still shows.
        default:
            near = {{-0.005f, 0.64f}, {0.012f, 0.51f}};
            far = {{-0.01f, 0.64f}, {-0.02f, 0.52f}};
            break;
        }
    }

    // Index 0 is the back leg, drawn first and darker so that the front one overlaps it. The top
    // of each leg sits at 0.3 of the foot's offset: a foot at 0.06 hangs from 0.018, which slants
    // the leg in a stride.
    void Legs(float spreadFront, float spreadBack, float topY, float width, Rgb colour)
    {
        Rgb shoe = Mix(look_.legs, Hex(0x2A2020), 0.6f);
        float x[2] = {spreadBack, spreadFront};
        for (int i = 0; i < 2; ++i) {
            Rgb c = i == 0 ? colour * 0.8f : colour;
            Shape({{x[i] * 0.3f - width * 0.6f, topY}, {x[i] * 0.3f + width * 0.6f, topY}, {x[i] + width * 0.45f, 0.02f},
                   {x[i] - width * 0.45f, 0.02f}},
                  c, 0.9f);
            // From the side the shoe is longer and pushed towards the toes; from behind it is
            // centred under the leg.
            float front = f_.fromBehind ? 0 : 0.012f;
            Oval(x[i] + front, 0.012f, f_.fromBehind ? width * 0.55f : width * 0.75f, 0.014f, shoe * (i == 0 ? 0.8f : 1));
        }
    }

    // The lower the hem, the wider the skirt. With flare 1 a hem at 0.6 or higher gives 0.05, one
    // at 0.425 gives 0.085, and at 0.25 or lower the width stops at 0.12.
    float HemHalfWidth(float hem) const { return 0.05f + 0.07f * look_.flare * Clamp01((0.6f - hem) / 0.35f); }

    // backShift moves only the rear hem corner, so the cloth trails behind while the waist stays
    // put.
    void Skirt(float hem, Rgb colour, float widthScale, float backShift)
    {
        float w = HemHalfWidth(hem) * widthScale;
        Shape({{-0.048f * widthScale, 0.61f}, {0.04f * widthScale, 0.61f}, {0.05f * widthScale, 0.52f},
               {w, hem}, {-w - backShift, hem}, {-0.058f * widthScale, 0.52f}},
              colour, 0.78f);
    }

    void FlourSpecks(float x0, float x1, float y0, float y1)
    {
        if (look_.flour <= 0) return;
        // The seed comes from the figure's position, so redrawing it in the same place repeats the
        // same specks. A flour value of 0.5 gives 20 of them.
        Rng rng(static_cast<uint64_t>(f_.x * 7 + f_.baseY));
        int n = int(look_.flour * 40);
        for (int i = 0; i < n; ++i) {
            Pt p = P(rng.Range(x0, x1), rng.Range(y0, y1));
            // The lower bound of 0.6 pixels takes over when h_ is under 150, keeping specks
            // visible on small figures.
            FillDisc(img_, p.x, p.y, std::max(0.6f, h_ * 0.004f), Tone(Hex(0xFFFFFF)), 0.7f);
        }
    }

    // The order of calls is the depth order: far arm, legs, skirts, torso, apron, head, scarf,
    // near arm and finally the prop. Moving a call changes what covers what.
    void PaintSide()
    {
        Arm near, far;
        SideArms(near, far);
        const Pt shoulder{-0.005f, 0.79f};
        // The far arm is behind the body, in its shade.
        Limb(shoulder, far, 0.034f, look_.top * 0.72f);
        // Drawn here rather than in HeldProp, so the torso, head and near arm overlap the
        // instrument. It needs the far hand that SideArms has just placed.
        if (f_.withProp && look_.prop == Prop::Violin) Violin(far.hand);
        bool walk = f_.pose == Pose::Walk;
        if (look_.trousers) {
            Legs(walk ? 0.06f : 0.015f, walk ? -0.055f : -0.02f, 0.52f, 0.058f, look_.bottom);
        } else {
            Legs(walk ? 0.06f : 0.012f, walk ? -0.05f : -0.015f, look_.hem + 0.05f, 0.032f, look_.legs);
        }
        // The under layer goes first and slightly wider, so it shows where it reaches past the
        // skirt painted over it.
        if (look_.underHem > 0) Skirt(look_.underHem, look_.under, 1.05f, 0.01f);
        if (look_.trousers) {
            Shape({{-0.05f, 0.62f}, {0.042f, 0.62f}, {0.05f, 0.5f}, {-0.055f, 0.5f}}, look_.bottom, 0.9f);
            Skirt(0.49f, look_.top, 0.95f, 0);   // a sweater over the hips
        } else {
            Skirt(look_.hem, look_.bottom, 1, 0.015f);
        }
        // Torso.
        Shape({{-0.052f, 0.815f}, {0.03f, 0.82f}, {0.058f, 0.735f}, {0.04f, 0.6f}, {-0.048f, 0.6f}, {-0.058f, 0.72f}},
              look_.top, 0.85f);
        if (look_.apronAlpha > 0) {
            // The apron takes its lower width from the same hem formula as the skirt, so it
            // follows a change of flare. It ends 0.05 above the hem.
            float w = HemHalfWidth(look_.hem);
            float bottom = look_.hem + 0.05f;
            Shape({{0.02f, 0.76f}, {0.055f, 0.74f}, {0.042f, 0.6f}, {w * 0.95f, bottom}, {0.0f, bottom}, {0.005f, 0.6f}},
                  look_.apron, 0.86f);
            Line({-0.05f, 0.61f}, {-0.075f, 0.56f}, 0.014f, look_.apron * 0.9f);
            FlourSpecks(0.01f, w * 0.8f, bottom + 0.02f, 0.72f);
        }
        // Neck and head.
        Shape({{-0.012f, 0.86f}, {0.018f, 0.86f}, {0.016f, 0.81f}, {-0.014f, 0.81f}}, look_.skin, 0.8f);
        // Looking up shifts the face oval, nose and fringe by small amounts; the skull and neck
        // stay where they are.
        bool up = f_.pose == Pose::LookUp;
        HairBehind();
        // The head is built in layers: a full oval of hair, then the face set forward over it,
        // then a second hair oval that cuts the hairline across the forehead.
        Oval(-0.008f, 0.918f, 0.063f, 0.071f, look_.hairColour);
        Oval(up ? 0.024f : 0.02f, up ? 0.912f : 0.902f, 0.044f, 0.056f, look_.skin, 0.92f);
        // Nose and chin give the profile its direction.
        Shape({{0.058f, up ? 0.93f : 0.915f}, {0.072f, up ? 0.915f : 0.895f}, {0.056f, up ? 0.9f : 0.885f}}, look_.skin, 0.95f);
        Oval(-0.004f, up ? 0.952f : 0.95f, 0.062f, 0.04f, look_.hairColour);
        HairOnTop();
        if (look_.scarfAlpha > 0) {
            Oval(0.0f, 0.825f, 0.045f, 0.022f, look_.scarf);
            Shape({{-0.03f, 0.83f}, {-0.005f, 0.83f}, {-0.045f, 0.66f}, {-0.07f, 0.68f}}, look_.scarf, 0.85f);
        }
        // Painted after the torso and scarf so that the near sleeve lies over them, and the prop
        // then covers the hand that holds it.
        Limb(shoulder, near, 0.036f, look_.top);
        if (f_.withProp) HeldProp(near.hand);
    }

    // The back view draws no prop. A held one still shapes the arms through ArmPose, which is why
    // a carrier's elbows bend here.
    void PaintBack()
    {
        Pose pose = ArmPose();
        bool trousers = look_.trousers;
        if (trousers) {
            Legs(0.035f, -0.035f, 0.52f, 0.055f, look_.bottom);
        } else {
            Legs(0.03f, -0.03f, look_.hem + 0.05f, 0.034f, look_.legs);
        }
        if (look_.underHem > 0) BackSkirt(look_.underHem, look_.under, 1.05f);
        if (trousers) {
            Shape({{-0.062f, 0.62f}, {0.062f, 0.62f}, {0.07f, 0.5f}, {-0.07f, 0.5f}}, look_.bottom, 0.9f);
            BackSkirt(0.49f, look_.top, 0.85f);
        } else {
            BackSkirt(look_.hem, look_.bottom, 1);
        }
        // Arms at the sides or raised, behind nothing: the body hides the hands when carrying.
        for (int side = -1; side <= 1; side += 2) {
            float s = float(side);
            Arm arm{{s * 0.095f, 0.64f}, {s * 0.09f, 0.52f}};
            // A wave raises only the arm on the positive side, which facingLeft mirrors to the
            // other side of the picture.
            if (pose == Pose::ArmsUp || (pose == Pose::Wave && side > 0)) arm = {{s * 0.12f, 0.92f}, {s * 0.1f, 1.06f}};
            if (pose == Pose::Carry) arm = {{s * 0.095f, 0.65f}, {s * 0.06f, 0.62f}};
            Limb({s * 0.075f, 0.79f}, arm, 0.036f, look_.top * (side < 0 ? 0.9f : 1), pose != Pose::Carry);
        }
        // The torso follows the arms here, so it covers the inner part of the shoulders.
        Shape({{-0.08f, 0.815f}, {0.08f, 0.815f}, {0.085f, 0.74f}, {0.06f, 0.6f}, {-0.06f, 0.6f}, {-0.085f, 0.74f}},
              look_.top, 0.85f);
        if (look_.apronAlpha > 0) {
            Line({-0.05f, 0.8f}, {0.045f, 0.61f}, 0.014f, look_.apron);
            Line({0.05f, 0.8f}, {-0.045f, 0.61f}, 0.014f, look_.apron);
            FillRect(img_, P(-0.062f, 0.615f).x, P(0, 0.615f).y, P(0.062f, 0).x, P(0, 0.595f).y, Tone(look_.apron));
            Oval(-0.02f, 0.6f, 0.022f, 0.014f, look_.apron);
            Oval(0.02f, 0.6f, 0.022f, 0.014f, look_.apron);
        }
        if (look_.scarfAlpha > 0) {
            Oval(0.0f, 0.815f, 0.07f, 0.025f, look_.scarf);
            Shape({{0.02f, 0.81f}, {0.05f, 0.81f}, {0.055f, 0.64f}, {0.028f, 0.64f}}, look_.scarf, 0.85f);
        }
        Shape({{-0.015f, 0.86f}, {0.015f, 0.86f}, {0.015f, 0.81f}, {-0.015f, 0.81f}}, look_.skin, 0.8f);
        bool up = f_.pose == Pose::LookUp;
        HairBehind();
        // Looking up shortens the head from the top: its lower edge stays at 0.846 while the upper
        // one drops from 0.99 to 0.978.
        Oval(0.0f, up ? 0.912f : 0.918f, 0.063f, up ? 0.066f : 0.072f, look_.hairColour);
        HairOnTop();
    }

    // The back view's counterpart of Skirt: symmetric, with no trailing edge, and 0.02 wider at
    // each side before scaling.
    void BackSkirt(float hem, Rgb colour, float widthScale)
    {
        float w = (HemHalfWidth(hem) + 0.02f) * widthScale;
        Shape({{-0.06f * widthScale, 0.61f}, {0.06f * widthScale, 0.61f}, {0.07f * widthScale, 0.52f}, {w, hem}, {-w, hem},
               {-0.07f * widthScale, 0.52f}},
              colour, 0.78f);
    }

    // Hair that falls behind the head: the part of each style below the crown.
    void HairBehind()
    {
        Rgb c = look_.hairColour;
        float back = f_.fromBehind ? 0.0f : -0.035f;   // where the back of the head is
        // Styles without a case, such as Bun and Tousled, have nothing below the crown and are
        // left to HairOnTop.
        switch (look_.hair) {
        case Hair::Bob:
            if (f_.fromBehind) {
                Shape({{-0.07f, 0.93f}, {0.07f, 0.93f}, {0.075f, 0.855f}, {-0.075f, 0.855f}}, c);
            } else {
                // Chin-length, blown back by the sea wind.
                Shape({{-0.03f, 0.975f}, {-0.075f, 0.955f}, {-0.105f, 0.93f}, {-0.118f, 0.905f}, {-0.1f, 0.895f},
                       {-0.108f, 0.872f}, {-0.085f, 0.862f}, {-0.05f, 0.858f}, {-0.01f, 0.87f}},
                      c);
            }
            break;
        case Hair::Shoulder:
            Shape({{back - 0.05f, 0.93f}, {back + 0.05f, 0.93f}, {back + 0.055f, 0.82f}, {back - 0.06f, 0.815f}}, c);
            break;
        case Hair::WavyBeret: {
            std::vector<Pt> wave;
            wave.push_back({back - 0.055f, 0.93f});
            wave.push_back({back + 0.06f, 0.93f});
            // The seven points run back along the lower edge to close the outline, with heights
            // alternating between 0.8 and 0.818 to form the waves.
            for (int i = 0; i <= 6; ++i) {
                float t = float(i) / 6;
                wave.push_back({back + 0.065f - t * 0.135f, 0.8f + (i % 2) * 0.018f});
            }
            Shape(wave, c);
            break;
        }
        case Hair::LongTied:
            Shape({{back - 0.045f, 0.9f}, {back + 0.045f, 0.9f}, {back + 0.035f, 0.64f}, {back, 0.62f}, {back - 0.035f, 0.64f}},
                  c);
            Oval(back, 0.84f, 0.03f, 0.012f, look_.headband);
            break;
        case Hair::Braid:
            // Nine shrinking ovals step down from 0.87 to 0.646. Each is 0.034 tall against a step
            // of 0.028, so they overlap into one plait, and the alternating tone marks the
            // strands.
            for (int i = 0; i < 9; ++i) {
                float y = 0.87f - i * 0.028f;
                Oval(back + (f_.fromBehind ? 0 : -0.015f), y, 0.022f - i * 0.0008f, 0.017f, c * (i % 2 ? 0.9f : 1));
            }
            Oval(back + (f_.fromBehind ? 0 : -0.015f), 0.61f, 0.012f, 0.008f, look_.headband);
            break;
        case Hair::Ponytail:
            if (f_.fromBehind) {
                Shape({{-0.02f, 0.93f}, {0.02f, 0.93f}, {0.025f, 0.84f}, {0.0f, 0.8f}, {-0.025f, 0.84f}}, c);
            } else {
                Shape({{-0.055f, 0.95f}, {-0.05f, 0.92f}, {-0.085f, 0.87f}, {-0.09f, 0.81f}, {-0.105f, 0.86f}, {-0.1f, 0.92f}},
                      c);
            }
            break;
        default: break;
        }
    }

    // What sits on the crown: headscarf, beret, bun, a tousled edge.
    void HairOnTop()
    {
        Rgb c = look_.hairColour;
        float back = f_.fromBehind ? 0.0f : -0.04f;
        // Runs after the face and fringe are painted, so scarves, berets and buns lie over the
        // hair. Styles not listed add nothing.
        switch (look_.hair) {
        case Hair::Ponytail:
            // A white headscarf over the crown, knotted at the back.
            Oval(-0.004f + (f_.fromBehind ? 0 : -0.005f), 0.962f, 0.066f, 0.04f, look_.headband, 0.9f);
            Oval(back - (f_.fromBehind ? 0 : 0.025f), 0.94f, 0.018f, 0.013f, look_.headband * 0.95f);
            break;
        case Hair::WavyBeret:
            Oval(-0.01f, 0.985f, 0.08f, 0.03f, look_.headband, 0.75f);
            Oval(0.0f, 1.012f, 0.008f, 0.008f, look_.headband * 0.8f);
            break;
        case Hair::Bun: Oval(back - (f_.fromBehind ? 0 : 0.02f), 0.97f, 0.034f, 0.032f, c); break;
        case Hair::Tousled:
            // Six spikes fan out from -2.4 to 0.35 radians. Subtracting the sine makes negative
            // angles point up, and each base spans 0.3 radians either side of its tip.
            for (int i = 0; i < 6; ++i) {
                float a = -2.4f + i * 0.55f;
                Pt tip{-0.01f + std::cos(a) * 0.085f, 0.92f - std::sin(a) * 0.085f};
                Pt l{-0.01f + std::cos(a - 0.3f) * 0.06f, 0.92f - std::sin(a - 0.3f) * 0.06f};
                Pt r{-0.01f + std::cos(a + 0.3f) * 0.06f, 0.92f - std::sin(a + 0.3f) * 0.06f};
                // From the side only spikes with a cosine below 0.3 are kept, which is the first
                // three, so none sticks out over the face.
                if (f_.fromBehind || std::cos(a) < 0.3f) Shape({l, tip, r}, c);
            }
            break;
        default: break;
        }
    }

    // The body and bow sit at fixed places, while the neck runs to the given hand, so moving the
    // far arm in SideArms also turns the neck.
    void Violin(Pt hand)
    {
        // Under the chin, the neck running out to the far hand; the bow crosses it.
        Pt body{0.06f, 0.79f};
        std::vector<Pt> v;
        float a = 0.35f;
        for (int i = 0; i < 24; ++i) {
            float t = i * 6.2831853f / 24;
            // Modulating the radius squares off the oval's ends. The points are then turned by
            // about 20 degrees in figure units, before P, so the tilt mirrors with the figure.
            float rx = 0.05f * (1 - 0.15f * std::cos(2 * t)), ry = 0.024f;
            float lx = std::cos(t) * rx, ly = std::sin(t) * ry;
            v.push_back({body.x + lx * std::cos(a) - ly * std::sin(a), body.y + lx * std::sin(a) + ly * std::cos(a)});
        }
        Shape(v, look_.propColour, 0.7f);
        Line({body.x + 0.04f, body.y + 0.015f}, hand, 0.01f, look_.propColour * 0.5f);
        Line({0.0f, 0.84f}, {0.17f, 0.70f}, 0.005f, Hex(0xE8DCC0));
    }

    // Props are placed relative to the hand, so they follow a changed arm pose without edits here.
    // Shape, Line and Oval apply mirroring and light.
    void HeldProp(Pt hand)
    {
        Rgb c = look_.propColour;
        switch (look_.prop) {
        case Prop::Basket: {
            Pt h = hand;
            Shape({{h.x - 0.06f, h.y - 0.005f}, {h.x + 0.07f, h.y - 0.005f}, {h.x + 0.055f, h.y - 0.06f}, {h.x - 0.045f, h.y - 0.06f}},
                  c, 0.7f);
            Oval(h.x - 0.025f, h.y + 0.004f, 0.03f, 0.016f, Hex(0xE0A050));
            Oval(h.x + 0.025f, h.y + 0.008f, 0.032f, 0.018f, Hex(0xD89040));
            break;
        }
        case Prop::Book:
            Shape({{hand.x - 0.012f, hand.y + 0.06f}, {hand.x + 0.012f, hand.y + 0.065f}, {hand.x + 0.016f, hand.y - 0.01f},
                   {hand.x - 0.008f, hand.y - 0.015f}},
                  c, 0.8f);
            break;
        case Prop::Broom:
            // The lower end has a fixed height, so the bristles meet the ground wherever the hand
            // is. For a hand at (0.08, 0.66) the handle runs from (-0.02, 0.86) to (0.2, 0.12).
            Line({hand.x - 0.1f, hand.y + 0.2f}, {hand.x + 0.12f, 0.12f}, 0.014f, c);
            Shape({{hand.x + 0.1f, 0.15f}, {hand.x + 0.14f, 0.13f}, {hand.x + 0.22f, 0.0f}, {hand.x + 0.1f, 0.0f}},
                  Hex(0xC8A860), 0.8f);
            break;
        case Prop::Bells:
            Line(hand, {hand.x + 0.01f, hand.y + 0.05f}, 0.008f, Hex(0x8A3A2A));
            // The bells climb in a zigzag, 0.007 to either side of the strap's end.
            for (int i = 0; i < 5; ++i)
                Oval(hand.x + 0.01f + (i % 2) * 0.014f - 0.007f, hand.y + 0.05f + i * 0.012f, 0.01f, 0.01f, Hex(0xE8C050), 0.7f);
            // Three ribbons hang from the hand, each reaching 0.02 further back and lower than the
            // one before.
            for (int i = 0; i < 3; ++i)
                Line({hand.x, hand.y}, {hand.x - 0.03f - i * 0.02f, hand.y - 0.12f - i * 0.02f}, 0.006f,
                     i == 0 ? Hex(0xE04040) : i == 1 ? Hex(0x40A060) : Hex(0xE8C040));
            break;
        case Prop::WateringCan:
            Shape({{hand.x - 0.03f, hand.y - 0.01f}, {hand.x + 0.04f, hand.y - 0.01f}, {hand.x + 0.04f, hand.y - 0.07f},
                   {hand.x - 0.03f, hand.y - 0.07f}},
                  c, 0.75f);
            Line({hand.x + 0.04f, hand.y - 0.055f}, {hand.x + 0.1f, hand.y - 0.01f}, 0.01f, c * 0.9f);
            break;
        case Prop::Lamp: {
            // FillRect and Lamp take pixels, so the centre is converted by hand. The lamp colour
            // is passed without Tone, so the figure's light and haze don't alter it here.
            Pt p = P(hand.x + 0.005f, hand.y - 0.04f);
            Line(hand, {hand.x + 0.005f, hand.y - 0.02f}, 0.004f, Hex(0x2A2420));
            FillRect(img_, p.x - h_ * 0.014f, p.y - h_ * 0.02f, p.x + h_ * 0.014f, p.y + h_ * 0.02f, Tone(Hex(0x3A3028)));
            Lamp(img_, p.x, p.y, h_ * 0.011f, c, 1);
            break;
        }
        // The violin also lands here, as PaintSide has already drawn it.
        default: break;
        }
    }

    Image& img_;
    const Look& look_;
    const Figure& f_;
    float h_, dir_;
};

}  // namespace

void DrawFigure(Image& img, const Look& look, const Figure& f)
{
    float h = f.height * look.scale;
    // The box is a fixed margin around the figure, whatever the pose. With x 100, baseY 400 and h
    // 200 it spans 40 to 160 across and 180 to 402 down.
    tBoxes.push_back({f.x - 0.3f * h, f.baseY - 1.1f * h, f.x + 0.3f * h, f.baseY + 0.01f * h});
    // A soft shadow on the ground keeps the figure standing rather than floating.
    FillPolygon(img, Ellipse(f.x, f.baseY, 0.13f * h, 0.018f * h, 24), Hex(0x100C10), 0.3f);
    // Own keeps the prop that belongs to the look. Another value goes into a copy, so shared looks
    // stay unchanged, and the copy outlives the Painter that refers to it.
    if (f.prop == Prop::Own) {
        Painter(img, look, f).Paint();
    } else {
        Look holding = look;
        holding.prop = f.prop;
        Painter(img, holding, f).Paint();
    }
}

// The stage indexes the table directly, so the caller must keep it in range.
void DrawHeroine(Image& img, int stage, const Figure& f) { DrawFigure(img, kHeroineLooks[stage], f); }

// Converts real size to pixels: 100 pixels per metre and 1.7 metres give a height of 170. Fields
// not set here keep the defaults of Figure.
Figure StandingAt(Pt feet, float pixelsPerMetre, Pose pose, bool facingLeft, Rgb light, float metres)
{
    Figure f;
    f.x = feet.x;
    f.baseY = feet.y;
    f.height = pixelsPerMetre * metres;
    f.pose = pose;
    f.facingLeft = facingLeft;
    f.light = light;
    return f;
}

// The seed fixes the whole crowd. Some random draws happen only on certain branches, so adding or
// reordering one changes the figures after it.
void Crowd(Image& img, int seed, float x0, float x1, float baseY, float height, int count, bool fromBehind, Rgb light,
           int facing)
{
    Rng rng(static_cast<uint64_t>(seed));
    for (int i = 0; i < count; ++i) {
        Figure f;
        // Each person gets an equal slot and strays at most 0.3 of it from the middle. With 10
        // people over 0 to 100, the first stands between 2 and 8 and the second between 12 and 18,
        // so neighbours never swap places.
        f.x = x0 + (x1 - x0) * (i + 0.5f + rng.Range(-0.3f, 0.3f)) / count;
        f.baseY = baseY + rng.Range(-0.03f, 0.03f) * height;
        f.height = height * rng.Range(0.9f, 1.04f);
        f.fromBehind = fromBehind;
        // Zero picks a side at random, a negative value faces left and a positive one right. A set
        // direction also makes everyone carry, even when seen from behind.
        f.facingLeft = facing == 0 ? rng.Uni() < 0.5f : facing < 0;
        f.pose = facing != 0 ? Pose::Carry : fromBehind ? Pose::Stand : (rng.Uni() < 0.5f ? Pose::Walk : Pose::Stand);
        f.light = light;
        // Consecutive seeds give separate looks for up to 31 people; beyond that, person 31 of
        // seed 1 uses the same number, 62, as person 0 of seed 2.
        DrawFigure(img, PasserBy(seed * 31 + i), f);
    }
}

// Empties the calling thread's list only; boxes recorded on other threads stay.
void ClearFigureBoxes() { tBoxes.clear(); }
// Returns the live list, in drawing order. A later DrawFigure may reallocate it, so copy the boxes
// before drawing more if they must be kept.
const std::vector<FigureBox>& FigureBoxes() { return tBoxes; }
