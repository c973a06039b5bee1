// Turns keys, pad 1, joystick 1 and the mouse into one frame's events. Each source keeps
// its own latches, so one source never hides another's press.
#include "services/input.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/win32.h"
#include "services/sound_bank.h"

FrameInput frameInput;
const uint8_t keyMode[6] = {1, 1, 0, 0, 1, 1};
uint8_t directionMode[4];

enum { DIR_LEFT = 0, DIR_RIGHT = 1, DIR_UP = 2, DIR_DOWN = 3 };
static const int32_t padDirectionBits[4] = {PAD_LEFT, PAD_RIGHT, PAD_UP, PAD_DOWN};
static const int32_t padKeyBits[4] = {PAD_BUTTON1, PAD_BUTTON2, PAD_BUTTON3, PAD_BUTTON4};
static const uint32_t stickButtonBits[4] = {1, 2, 4, 8};

static uint8_t directionLatch[4];
static uint8_t stickLatch[4];
static uint8_t keyLatch[6];
static uint8_t stickButtonLatch[4];
static uint8_t cWasDown;
static uint8_t rWasDown;
static uint8_t leftHeld;
static uint8_t rightHeld;

uint8_t& KeyFlag(int32_t k) {
    static uint8_t FrameInput::*const flags[6] = {&FrameInput::PressZ,     &FrameInput::PressX,
                                                  &FrameInput::PressC,     &FrameInput::PressA,
                                                  &FrameInput::PressSpace, &FrameInput::PressEnter};
    // There is no key k: it reads as not pressed, and what is written to it goes nowhere.
    static uint8_t noKey;
    if (k < 0 || k >= 6) {
        noKey = 0;
        return noKey;
    }
    return frameInput.*flags[k];
}

// Mode 0 reports every frame the input is down; mode 1 once per press, using the latch.
static bool ShouldReport(uint8_t mode, uint8_t& latch, bool down) {
    if (mode == 0) return down;
    if (!down) {
        latch = 0;
        return false;
    }
    if (latch == 1) return false;
    latch = 1;
    return true;
}

// Reports only ever set: a later source or direction overwrites, nothing clears.
static void ReportDirection(int32_t direction) {
    switch (direction) {
    case DIR_LEFT: frameInput.moveX = 1; break;
    case DIR_RIGHT: frameInput.moveX = 2; break;
    case DIR_UP: frameInput.moveY = 1; break;
    case DIR_DOWN: frameInput.moveY = 2; break;
    }
}

static void SampleJoystick() {
    JOYINFOEX info = {};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
    if (joyGetPosEx(JOYSTICKID1, &info) != JOYERR_NOERROR) return;
    const bool down[4] = {info.dwXpos < 16383, info.dwXpos > 49151, info.dwYpos < 16383,
                          info.dwYpos > 49151};
    for (int32_t d = 0; d < 4; ++d)
        if (ShouldReport(directionMode[d], stickLatch[d], down[d])) ReportDirection(d);
    for (int32_t k = 0; k < 4; ++k)
        if (ShouldReport(keyMode[k], stickButtonLatch[k], (info.dwButtons & stickButtonBits[k]) != 0))
            KeyFlag(k) = 1;
}

void SampleInput() {
    int32_t bits = ReadPadBits(PAD1_WITH_KEYBOARD);
    // Right after left and down after up: when both of an axis are down, right and down win.
    for (int32_t d = 0; d < 4; ++d)
        if (ShouldReport(directionMode[d], directionLatch[d], (bits & padDirectionBits[d]) != 0))
            ReportDirection(d);
    for (int32_t k = 0; k < 4; ++k)
        if (ShouldReport(keyMode[k], keyLatch[k], (bits & padKeyBits[k]) != 0)) KeyFlag(k) = 1;

    uint8_t table[256];
    ReadKeyboard(table);
    if (ShouldReport(keyMode[4], keyLatch[4], table[KEY_SPACE] == 1)) KeyFlag(4) = 1;
    if (ShouldReport(keyMode[5], keyLatch[5], table[KEY_RETURN] == 1)) KeyFlag(5) = 1;

    SampleJoystick();
    frameInput.cWentDown = frameInput.PressC && !cWasDown;
    cWasDown = frameInput.PressC;
    frameInput.rWentDown = table[KEY_R] == 1 && !rWasDown;
    rWasDown = table[KEY_R] == 1;
}

// A left click lands on release, a right click on press; neither repeats while held.
void SampleMouse() {
    if ((GetMouseButtons() & MOUSE_LEFT) != 0 && leftHeld == 0) {
        leftHeld = 1;
    } else if ((GetMouseButtons() & MOUSE_LEFT) == 0 && leftHeld == 1) {
        frameInput.leftClick = 1;
        leftHeld = 0;
    }
    if ((GetMouseButtons() & MOUSE_RIGHT) == 0) {
        rightHeld = 0;
    } else if (rightHeld == 0) {
        frameInput.rightClick = 1;
        rightHeld = 1;
    }
}

// Clearing the latches makes a direction that is still held report again at once.
void SetDirectionMode(int32_t mode) {
    for (int32_t d = 0; d < 4; ++d) {
        directionMode[d] = static_cast<uint8_t>(mode);
        directionLatch[d] = 0;
        stickLatch[d] = 0;
    }
}

int32_t TakePress(int32_t k) {
    if (KeyFlag(k) != 1) return 0;
    StartSound(soundBank.uiEffects[0], PLAY_ONCE, 1);
    return 1;
}

void ClearFrameInput() { frameInput = FrameInput{}; }

void ResetInputState() {
    frameInput = FrameInput{};
    for (int32_t d = 0; d < 4; ++d) {
        directionMode[d] = 0;
        directionLatch[d] = 0;
        stickLatch[d] = 0;
        stickButtonLatch[d] = 0;
    }
    for (int32_t k = 0; k < 6; ++k) keyLatch[k] = 0;
    cWasDown = 0;
    rWasDown = 0;
    leftHeld = 0;
    rightHeld = 0;
}

int32_t TakeHeldMove(HeldMove* held, int32_t every) {
    int32_t move = frameInput.moveY == 1 ? -1 : frameInput.moveY == 2 ? 1 : 0;
    if (move == 0 || move != held->move) {
        held->move = move;
        held->frames = 0;
        return move;
    }
    held->frames++;
    return held->frames >= 22 && held->frames % every == 0 ? move : 0;
}
