// The opening: the first picture of every run, held for 100 frames and faded to black
// before the title scene takes over. A click or a confirm key skips it at once.
#include "shell/opening.h"
#include "platform/draw.h"
#include "services/handover.h"
#include "services/fade.h"
#include "services/input.h"
#include "services/menu_text.h"
#include "services/picture_pool.h"
#include "widgets/title.h"

int32_t openingState = OPENING_DONE;
int32_t openingHold = 0;

enum { HOLD_FRAMES = 100, LABELS_PER_HOLD_FRAME = 4 };
static const int32_t OPENING_PICTURE = 0;

static bool SkipPressed() {
    return frameInput.leftClick == 1 || frameInput.PressZ == 1 || frameInput.PressSpace == 1 ||
           frameInput.PressEnter == 1;
}

void PreloadOpeningPicture() { KeepPictures(PICTURE_BACKDROP, &OPENING_PICTURE, 1); }

// The picture is drawn once; the back buffer keeps it on screen through the hold. It is
// drawn in the first frame after its decoding ends, so no frame waits for the decoding;
// the hold counts from there.
void RunOpening() {
    if (SkipPressed()) openingState = OPENING_FINISH;
    switch (openingState) {
    case OPENING_START:
        if (PictureDecoding(PICTURE_BACKDROP, OPENING_PICTURE)) break;
        openingState = OPENING_HOLD;
        openingHold = 0;
        ShowPicture(PICTURE_BACKDROP, OPENING_PICTURE);
        BlitImage(0, 0, backdropPicture, 0);
        PreloadTitlePicture();
        [[fallthrough]];
    case OPENING_HOLD:
        openingHold += 1;
        PinMenuText(LABELS_PER_HOLD_FRAME);
        if (openingHold > HOLD_FRAMES) {
            StartFade();
            openingState = OPENING_FADE;
        }
        break;
    case OPENING_FADE:
        if (fadeState == FADE_DARKEN) {
            StepFade();
        } else {
            openingState = OPENING_FINISH;
        }
        break;
    case OPENING_FINISH:
        // The opening never lifts the black: the title scene draws its own first frame.
        // Skipped in its first frame, it never showed its picture.
        DropPicture(PICTURE_BACKDROP);
        if (fadeState == FADE_DARKEN) {
            ReleaseHandle(fadeImage);
            fadeImage = -1;
            LetFadeCapture();
        }
        fadeState = FADE_NONE;
        openingState = OPENING_DONE;
        EnterTitle(TITLE_START);
        break;
    default:
        break;
    }
}
