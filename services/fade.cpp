// The two-half screen fade. The first half darkens a capture of the screen as it stood when
// the fade began; the second lifts black from whatever the caller draws each frame.
#include "services/fade.h"
#include "platform/draw.h"
#include "services/palette.h"
#include "services/picture_pool.h"

int32_t fadeState = FADE_NONE;
int32_t fadeCount = 0;
int32_t fadeImage = -1;

enum { HALF_FRAMES = 60, SOLID_FROM_ALPHA = 230 };

void StartFade() {
    // A fade begun again before its first half ended still holds the earlier capture.
    ReleaseHandle(fadeImage);
    fadeImage = FadeCaptureImage();
    CaptureScreen(0, 0, 1024, 768, fadeImage);
    fadeCount = 0;
    fadeState = FADE_DARKEN;
}

void StepFade() {
    switch (fadeState) {
    case FADE_DARKEN:
        FadeOutStep();
        if (fadeCount >= HALF_FRAMES) {
            fadeCount = 0;
            fadeState = FADE_LIFT;
            ReleaseHandle(fadeImage);
            fadeImage = -1;
            LetFadeCapture();
        }
        break;
    case FADE_LIFT:
        FadeInStep();
        if (fadeCount >= HALF_FRAMES) fadeState = FADE_NONE;
        break;
    default:
        break;
    }
}

// The last two frames of the first half are solid black rather than nearly so.
void FadeOutStep() {
    int32_t alpha = 4 * fadeCount;
    if (alpha < SOLID_FROM_ALPHA) {
        BlitImage(0, 0, fadeImage, 0);
        SetBlend(BLEND_ALPHA, alpha);
        FillBox(0, 0, 1024, 768, palette.black, 1);
        SetBlend(BLEND_NONE, 0);
    } else {
        FillBox(0, 0, 1024, 768, palette.black, 1);
    }
    fadeCount += 1;
}

void FadeInStep() {
    int32_t alpha = 255 - 4 * fadeCount;
    if (alpha < 0) alpha = 0;
    if (alpha > 255) alpha = 255;
    SetBlend(BLEND_ALPHA, alpha);
    FillBox(0, 0, 1024, 768, palette.black, 1);
    SetBlend(BLEND_NONE, 0);
    fadeCount += 1;
}
