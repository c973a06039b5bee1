// Game pads plugged in and pulled out while the game runs, with SDL's virtual joysticks
// standing in for the hardware: they go through SDL's own device events and its built-in
// controller mapping, the same path a real pad takes.
#include <gtest/gtest.h>
#include <SDL.h>
#include <cstdlib>
#include "harness/harness.h"
#include "harness/platform_fixture.h"
#include "platform/input.h"
#include "platform/win32.h"
#include "platform/window.h"
#include "widgets/focus.h"
#include "widgets/title.h"

namespace {

// One virtual pad laid out like the usual game controller: every SDL controller button and
// axis, in SDL's order, so the generated mapping is the identity.
struct VirtualPad {
    SDL_JoystickID id = -1;
    SDL_Joystick* handle = nullptr;
};

VirtualPad Plug(const char* name) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = name;
    VirtualPad pad;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    if (index < 0) return pad;
    pad.handle = SDL_JoystickOpen(index);   // the test's own reference, to move the controls
    pad.id = SDL_JoystickInstanceID(pad.handle);
    return pad;
}

void Unplug(VirtualPad& pad) {
    if (!pad.handle) return;
    SDL_JoystickClose(pad.handle);
    pad.handle = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == pad.id) {
            EXPECT_EQ(SDL_JoystickDetachVirtual(i), 0) << SDL_GetError();
            return;
        }
    ADD_FAILURE() << "the virtual pad was not attached";
}

void SetButton(const VirtualPad& pad, SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(pad.handle, button, down ? 1 : 0);
}

void SetAxis(const VirtualPad& pad, SDL_GameControllerAxis axis, int16_t value) {
    SDL_JoystickSetVirtualAxis(pad.handle, axis, value);
}

// Pad bits without the keyboard's part (no key is down in these tests).
int32_t PadBitsNow() {
    EXPECT_EQ(PumpEvents(), 0);
    return ReadPadBits(PAD1_WITH_KEYBOARD);
}

class Gamepads : public PlatformTest {
protected:
    // The dummy video driver never gives the window keyboard focus, and SDL drops pad input
    // for unfocused windows unless told otherwise. On a desktop the game has the focus.
    void BeforeStart() override { setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1); }
};

TEST_F(Gamepads, ControlsOfAPadPluggedInAfterStartUpReachPad1) {
    EXPECT_EQ(PadBitsNow(), 0);
    VirtualPad pad = Plug("pad plugged in later");
    ASSERT_NE(pad.handle, nullptr);
    EXPECT_EQ(PadBitsNow(), 0);

    struct Case {
        const char* what;
        int control;        // a button, or an axis when isAxis
        bool isAxis;
        int16_t value;
        int32_t bits;
    };
    const Case cases[] = {
        {"A", SDL_CONTROLLER_BUTTON_A, false, 1, PAD_BUTTON1},
        {"B", SDL_CONTROLLER_BUTTON_B, false, 1, PAD_BUTTON2},
        {"X", SDL_CONTROLLER_BUTTON_X, false, 1, PAD_BUTTON3},
        {"Y", SDL_CONTROLLER_BUTTON_Y, false, 1, PAD_BUTTON4},
        {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, false, 1, PAD_UP},
        {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, false, 1, PAD_DOWN},
        {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, false, 1, PAD_LEFT},
        {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false, 1, PAD_RIGHT},
        {"stick left", SDL_CONTROLLER_AXIS_LEFTX, true, -30000, PAD_LEFT},
        {"stick right", SDL_CONTROLLER_AXIS_LEFTX, true, 30000, PAD_RIGHT},
        {"stick up", SDL_CONTROLLER_AXIS_LEFTY, true, -30000, PAD_UP},
        {"stick down", SDL_CONTROLLER_AXIS_LEFTY, true, 30000, PAD_DOWN},
        {"stick barely moved", SDL_CONTROLLER_AXIS_LEFTX, true, 8000, 0},
        {"start (not a game button)", SDL_CONTROLLER_BUTTON_START, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.isAxis)
            SetAxis(pad, SDL_GameControllerAxis(c.control), c.value);
        else
            SetButton(pad, SDL_GameControllerButton(c.control), true);
        EXPECT_EQ(PadBitsNow(), c.bits);
        if (c.isAxis)
            SetAxis(pad, SDL_GameControllerAxis(c.control), 0);
        else
            SetButton(pad, SDL_GameControllerButton(c.control), false);
        EXPECT_EQ(PadBitsNow(), 0);
    }
    Unplug(pad);
}

TEST_F(Gamepads, UnpluggingAHeldPadReleasesItsControlsAndKeepsTheWindow) {
    VirtualPad pad = Plug("pad pulled out");
    ASSERT_NE(pad.handle, nullptr);
    SetButton(pad, SDL_CONTROLLER_BUTTON_A, true);
    SetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    ASSERT_EQ(PadBitsNow(), PAD_BUTTON1 | PAD_LEFT);
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = 131;
    ASSERT_EQ(joyGetPosEx(JOYSTICKID1, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwButtons, 1u);
    EXPECT_LT(info.dwXpos, 16383u);

    Unplug(pad);
    EXPECT_EQ(PadBitsNow(), 0);    // PumpEvents inside: the window is not closed
    EXPECT_EQ(joyGetPosEx(JOYSTICKID1, &info), JOYERR_UNPLUGGED);

    // Plugged in again, the same pad is pad 1 and joystick 1 once more.
    VirtualPad again = Plug("pad plugged in again");
    ASSERT_NE(again.handle, nullptr);
    SetButton(again, SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(PadBitsNow(), PAD_BUTTON2);
    EXPECT_EQ(joyGetPosEx(JOYSTICKID1, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwButtons, 2u);
    Unplug(again);
}

TEST_F(Gamepads, WhenPad1IsPulledOutTheNextPadTakesOver) {
    VirtualPad first = Plug("first pad");
    VirtualPad second = Plug("second pad");
    ASSERT_NE(first.handle, nullptr);
    ASSERT_NE(second.handle, nullptr);
    SetButton(first, SDL_CONTROLLER_BUTTON_X, true);
    SetButton(second, SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_EQ(PadBitsNow(), PAD_BUTTON3);   // the first one plugged in is pad 1

    Unplug(first);
    EXPECT_EQ(PadBitsNow(), PAD_BUTTON4);
    Unplug(second);
    EXPECT_EQ(PadBitsNow(), 0);
}

// The whole game: a pad plugged in at the title menu moves the focus and chooses, and
// pulling it out halfway does not stop the game.
TEST(GamepadsInGame, APadPluggedInAtTheTitleMenuWorksAndCanBePulledOut) {
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    StartGame();
    ASSERT_EQ(titleState, 10);
    int32_t row = menuFocus.focusRow;

    VirtualPad pad = Plug("pad at the title");
    ASSERT_NE(pad.handle, nullptr);
    ASSERT_TRUE(Frame());
    SetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    ASSERT_TRUE(Frame());
    SetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(menuFocus.focusRow, row + 1);

    // Pulled out with the direction held: the game goes on, and the direction is let go
    // rather than repeating the focus move for ever.
    SetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    ASSERT_TRUE(Frame());
    int32_t rowWhileHeld = menuFocus.focusRow;
    EXPECT_NE(rowWhileHeld, row + 1);
    Unplug(pad);
    EXPECT_EQ(Frames(60), 60);
    EXPECT_EQ(titleState, 10);
    EXPECT_EQ(menuFocus.focusRow, rowWhileHeld);

    // Plugged in again, its A button chooses.
    VirtualPad again = Plug("pad at the title again");
    ASSERT_NE(again.handle, nullptr);
    ASSERT_TRUE(Frame());
    SetButton(again, SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(Frame());
    EXPECT_NE(titleState, 10);
    Unplug(again);
    EXPECT_TRUE(Frame());
    StopGame();
}

}  // namespace
