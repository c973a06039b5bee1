// Game pads plugged in and pulled out while the game runs, with SDL's virtual joysticks
// standing in for the hardware: they go through SDL's own device events and its built-in
// controller mapping, the same path a real pad takes.
#include <gtest/gtest.h>
#include <SDL.h>
#include <cstdlib>
#include <string>
#include "harness/harness.h"
#include "harness/platform_fixture.h"
#include "platform/input.h"
#include "platform/win32.h"
#include "platform/window.h"
#include "services/input.h"
#include "widgets/focus.h"
#include "widgets/title.h"

namespace {

// One virtual pad laid out like the usual game controller: every SDL controller button and
// axis, in SDL's order, so the generated mapping is the identity.
struct VirtualPad {
    SDL_JoystickID id = -1;
    SDL_Joystick* handle = nullptr;
};

// A plain joystick (type SDL_JOYSTICK_TYPE_UNKNOWN) has no controller mapping, so it can
// only be read as joystick 1.
VirtualPad Plug(const char* name, SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = type;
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
    // The game looks for pads from its second pump of events on, its first frame on screen.
    void SetUp() override {
        PlatformTest::SetUp();
        PumpEvents();
        PumpEvents();
    }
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

    Unplug(pad);
    EXPECT_EQ(PadBitsNow(), 0);    // PumpEvents inside: the window is not closed

    // Plugged in again, the same pad is pad 1 once more.
    VirtualPad again = Plug("pad plugged in again");
    ASSERT_NE(again.handle, nullptr);
    SetButton(again, SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(PadBitsNow(), PAD_BUTTON2);
    Unplug(again);
}

JOYINFOEX JoystickNow(unsigned* result) {
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = 131;
    *result = joyGetPosEx(JOYSTICKID1, &info);
    return info;
}

// A plain joystick is joystick 1, raw, beside a pad 1 read through its mapping.
TEST_F(Gamepads, APlainJoystickIsJoystick1AndComesAndGoes) {
    VirtualPad pad = Plug("pad beside the joystick");
    VirtualPad stick = Plug("plain joystick", SDL_JOYSTICK_TYPE_UNKNOWN);
    ASSERT_NE(pad.handle, nullptr);
    ASSERT_NE(stick.handle, nullptr);
    SetButton(stick, SDL_GameControllerButton(1), true);
    SetAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_EQ(PadBitsNow(), 0);
    unsigned result;
    JOYINFOEX info = JoystickNow(&result);
    ASSERT_EQ(result, JOYERR_NOERROR);
    EXPECT_EQ(info.dwButtons, 2u);
    EXPECT_LT(info.dwXpos, 16383u);

    Unplug(stick);
    EXPECT_EQ(PadBitsNow(), 0);
    JoystickNow(&result);
    EXPECT_EQ(result, JOYERR_UNPLUGGED);
    Unplug(pad);
}

// One press of a pad whose mapping is not the raw button order (here A and B swapped)
// sets the one logical key its mapping names: the pad is not read as joystick 1 too.
TEST_F(Gamepads, APadWithItsOwnMappingSetsOnlyTheKeyItsMappingNames) {
    // SDL's virtual controllers bring a mapping of their own that no added one overrides,
    // so the pad is a plain joystick given its mapping. Mappings name the device without
    // the name checksum (bytes 2 and 3 of the GUID).
    const char* name = "pad with A and B swapped";
    VirtualPad pad = Plug(name, SDL_JOYSTICK_TYPE_UNKNOWN);
    ASSERT_NE(pad.handle, nullptr);
    SDL_JoystickGUID id = SDL_JoystickGetGUID(pad.handle);
    id.data[2] = id.data[3] = 0;
    char guid[33];
    SDL_JoystickGetGUIDString(id, guid, sizeof guid);
    std::string mapping = std::string(guid) + "," + name + ",a:b1,b:b0,x:b2,y:b3,leftx:a0,lefty:a1";
    ASSERT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
    ASSERT_EQ(PumpEvents(), 0);
    unsigned result;
    JoystickNow(&result);
    EXPECT_EQ(result, JOYERR_UNPLUGGED);

    struct Case {
        int rawButton;
        uint8_t z, x, c, a;
    };
    const Case cases[] = {{0, 0, 1, 0, 0}, {1, 1, 0, 0, 0}, {2, 0, 0, 1, 0}, {3, 0, 0, 0, 1}};
    ResetInputState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rawButton);
        SetButton(pad, SDL_GameControllerButton(c.rawButton), true);
        ASSERT_EQ(PumpEvents(), 0);
        ClearFrameInput();
        SampleInput();
        EXPECT_EQ(frameInput.PressZ, c.z);
        EXPECT_EQ(frameInput.PressX, c.x);
        EXPECT_EQ(frameInput.PressC, c.c);
        EXPECT_EQ(frameInput.PressA, c.a);
        SetButton(pad, SDL_GameControllerButton(c.rawButton), false);
        ASSERT_EQ(PumpEvents(), 0);
        SampleInput();      // the release lets the next press report
    }
    ClearFrameInput();
    Unplug(pad);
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
    ASSERT_EQ(titleState, TITLE_MENU);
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
    EXPECT_EQ(titleState, TITLE_MENU);
    EXPECT_EQ(menuFocus.focusRow, rowWhileHeld);

    // Plugged in again, its A button chooses.
    VirtualPad again = Plug("pad at the title again");
    ASSERT_NE(again.handle, nullptr);
    ASSERT_TRUE(Frame());
    SetButton(again, SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(Frame());
    EXPECT_NE(titleState, TITLE_MENU);
    Unplug(again);
    EXPECT_TRUE(Frame());
    StopGame();
}

}  // namespace
