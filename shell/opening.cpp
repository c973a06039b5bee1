// The opening: the first picture of every run, held for 100 frames and faded to black
// before the title scene takes over. A click or a confirm key skips it at once.
#include "shell/opening.h"
#include "platform/draw.h"
#include "shell/fade.h"
#include "shell/input.h"
#include "shell/shared_media.h"
#include "widgets/title.h"

int32_t openingState = 0;
int32_t openingHold = 0;

enum { OPENING_PICTURE = 111, HOLD_FRAMES = 100 };

static bool SkipPressed() {
    return frameInput.leftClick == 1 || frameInput.PressZ == 1 || frameInput.PressSpace == 1 ||
           frameInput.PressEnter == 1;
}

void PreloadOpeningPicture() { PreloadImageResource(OPENING_PICTURE, "CG"); }

// The picture is drawn once; the back buffer keeps it on screen through the hold. It is
// drawn in the first frame after its decoding ends, so no frame waits for the decoding;
// the hold counts from there.
void RunOpening() {
    if (SkipPressed()) openingState = 1000;
    switch (openingState) {
    case 1:
        if (IsImagePreloading(OPENING_PICTURE, "CG")) break;
        openingState = 10;
        openingHold = 0;
        ReleaseHandle(backdropPicture);
        backdropPicture = LoadImageResource(OPENING_PICTURE, "CG");
        BlitImage(0, 0, backdropPicture, 0);
        PreloadTitlePicture();
        [[fallthrough]];
    case 10:
        openingHold += 1;
        if (openingHold == HOLD_FRAMES / 10) PrepareFadeMemory();
        if (openingHold == HOLD_FRAMES / 2) PrepareFade();
        if (openingHold > HOLD_FRAMES) {
            StartFade();
            openingState = 20;
        }
        break;
    case 20:
        if (fadeState == 1) {
            StepFade();
        } else {
            openingState = 1000;
        }
        break;
    case 1000:
        // The opening never lifts the black: the title scene draws its own first frame.
        // Skipped in its first frame, it never showed its picture.
        CancelImagePreload(OPENING_PICTURE, "CG");
        ReleaseHandle(backdropPicture);
        backdropPicture = -1;
        // Shown once a run: the title's picture is made in its memory, where fresh memory
        // cost that frame milliseconds of page faults.
        ForgetKeptPicture(OPENING_PICTURE, "CG");
        if (fadeState == 1) {
            ReleaseHandle(fadeImage);
            fadeImage = -1;
        }
        fadeState = 0;
        openingState = 0;
        titleState = 1;
        break;
    default:
        break;
    }
}
