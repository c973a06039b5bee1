// Input as the game reads it after PumpEvents: the PC scan codes, the pad bits of the
// keyboard and the virtual pad, joystick 1, typed characters taken from key presses,
// whole wheel notches with the rest carried over, and the pointer mapped through the
// window scale and the black bars.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "harness/platform_fixture.h"
#include "platform/input.h"
#include "platform/win32.h"

namespace {

using InputTest = PlatformTest;

std::string TakeAllTyped() {
    std::string typed;
    while (char c = TakeTypedChar()) typed.push_back(c);
    return typed;
}

TEST_F(InputTest, GameKeysReadBackUnderTheirScanCodes) {
    const int32_t keys[] = {KEY_ESCAPE, KEY_RETURN, KEY_SPACE, KEY_Z, KEY_X, KEY_C, KEY_A,
                            KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT,
                            KEY_NUMPAD2, KEY_NUMPAD4, KEY_NUMPAD6, KEY_NUMPAD8};
    for (int32_t key : keys) {
        SCOPED_TRACE(key);
        PushKeyDown(key);
        ASSERT_EQ(PumpEvents(), 0);
        EXPECT_EQ(IsKeyDown(key), 1);
        uint8_t table[256];
        ReadKeyboard(table);
        for (int i = 0; i < 256; ++i) EXPECT_EQ(table[i], i == key ? 1 : 0) << "entry " << i;
        PushKeyUp(key);
        PumpEvents();
        EXPECT_EQ(IsKeyDown(key), 0);
    }
    EXPECT_EQ(IsKeyDown(-1), 0);
    EXPECT_EQ(IsKeyDown(256), 0);
}

TEST_F(InputTest, PadBitsComeFromArrowsNumberPadLettersAndThePad) {
    struct Case { int32_t key; int32_t bits; } cases[] = {
        {KEY_DOWN, PAD_DOWN},       {KEY_NUMPAD2, PAD_DOWN},  {KEY_LEFT, PAD_LEFT},
        {KEY_NUMPAD4, PAD_LEFT},    {KEY_RIGHT, PAD_RIGHT},   {KEY_NUMPAD6, PAD_RIGHT},
        {KEY_UP, PAD_UP},           {KEY_NUMPAD8, PAD_UP},    {KEY_Z, PAD_BUTTON1},
        {KEY_X, PAD_BUTTON2},       {KEY_C, PAD_BUTTON3},     {KEY_A, PAD_BUTTON4},
        {KEY_SPACE, 0},             {KEY_RETURN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PushKeyDown(c.key);
        PumpEvents();
        EXPECT_EQ(ReadPadBits(PAD1_WITH_KEYBOARD), c.bits);
        PushKeyUp(c.key);
        PumpEvents();
    }
    SetVirtualPad(PAD_LEFT | PAD_BUTTON3);
    PushKeyDown(KEY_Z);
    PumpEvents();
    EXPECT_EQ(ReadPadBits(PAD1_WITH_KEYBOARD), PAD_LEFT | PAD_BUTTON3 | PAD_BUTTON1);
    SetVirtualPad(0);
    EXPECT_EQ(ReadPadBits(PAD1_WITH_KEYBOARD), PAD_BUTTON1);
}

TEST_F(InputTest, JoystickReportsRawAxesAndButtonsOrUnplugged) {
    JOYINFOEX info;
    std::memset(&info, 0, sizeof info);
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
    SetVirtualJoystick(0, 0, 0, 0);
    EXPECT_NE(joyGetPosEx(JOYSTICKID1, &info), unsigned(JOYERR_NOERROR));
    struct Case { int32_t x, y; uint32_t buttons; } cases[] = {
        {0, 65535, 0}, {16383, 49151, 1}, {16382, 49152, 2 | 8}, {32767, 32767, 0xF}};
    for (const Case& c : cases) {
        SetVirtualJoystick(1, c.x, c.y, c.buttons);
        ASSERT_EQ(joyGetPosEx(JOYSTICKID1, &info), unsigned(JOYERR_NOERROR));
        EXPECT_EQ(info.dwXpos, uint32_t(c.x));
        EXPECT_EQ(info.dwYpos, uint32_t(c.y));
        EXPECT_EQ(info.dwButtons, c.buttons);
    }
    EXPECT_NE(joyGetPosEx(1, &info), unsigned(JOYERR_NOERROR));   // only joystick 1 exists
}

TEST_F(InputTest, TypedCharactersComeFromKeyPressesWithShift) {
    PushTypedText("Hello, World! 1-2?");
    PumpEvents();
    EXPECT_EQ(TakeAllTyped(), "Hello, World! 1-2?");
    EXPECT_EQ(TakeTypedChar(), 0);
    // Shift held as a key of its own.
    PushKeyDown(42);
    PushKeyDown(KEY_A);
    PushKeyUp(KEY_A);
    PushKeyUp(42);
    PushKeyDown(KEY_A);
    PushKeyUp(KEY_A);
    PumpEvents();
    EXPECT_EQ(TakeAllTyped(), "Aa");
}

TEST_F(InputTest, KeysThatTypeNoCharacterQueueNothing) {
    const int32_t silent[] = {KEY_RETURN, KEY_ESCAPE, KEY_UP, KEY_LEFT, 14 /* backspace */, 15 /* tab */};
    for (int32_t key : silent) {
        PushKeyDown(key);
        PushKeyUp(key);
    }
    PushKeyDown(29);   // Ctrl+Z types nothing either
    PushKeyDown(KEY_Z);
    PushKeyUp(KEY_Z);
    PushKeyUp(29);
    PumpEvents();
    EXPECT_EQ(TakeAllTyped(), "");
}

// Every press also leaves its key's position, with Shift: the JIS-only keys too, which type
// no character; presses with Ctrl or Alt held leave nothing.
TEST_F(InputTest, KeyStrokesNameTheKeyAndShift) {
    std::vector<int32_t> expected;
    const int32_t keys[] = {KEY_Z, KEY_RO, KEY_YEN, 26 /* right of P */, KEY_SPACE};
    for (int32_t key : keys) {
        PushKeyDown(key);
        PushKeyUp(key);
        expected.push_back(key);
    }
    PushKeyDown(KEY_RSHIFT);
    expected.push_back(int32_t{KEY_RSHIFT} | STROKE_SHIFT);
    for (int32_t key : {int32_t{KEY_Z}, 11 /* 0 */}) {
        PushKeyDown(key);
        PushKeyUp(key);
        expected.push_back(key | STROKE_SHIFT);
    }
    PushKeyUp(KEY_RSHIFT);
    for (int32_t modifier : {29 /* Ctrl */, 56 /* Alt */}) {
        PushKeyDown(modifier);           // held, so not even its own press counts
        PushKeyDown(KEY_X);
        PushKeyUp(KEY_X);
        PushKeyUp(modifier);
    }
    PumpEvents();
    std::vector<int32_t> strokes;
    while (int32_t stroke = TakeKeyStroke()) strokes.push_back(stroke);
    EXPECT_EQ(strokes, expected);
    EXPECT_EQ(TakeAllTyped(), "z[ Z)");     // the characters are still a US keyboard's
}

TEST_F(InputTest, TypingFasterThanTheGameReadsLosesNothingWithinTheQueue) {
    std::string burst;
    for (int i = 0; i < 100; ++i) burst.push_back(static_cast<char>('a' + i % 26));
    PushTypedText(burst.c_str());
    PumpEvents();
    EXPECT_EQ(TakeAllTyped(), burst);
}

TEST_F(InputTest, WheelGivesWholeNotchesAndCarriesTheRest) {
    struct Step { float turn; int32_t notches; } steps[] = {
        {0.5f, 0}, {0.5f, 1}, {2.0f, 2}, {-2.25f, -2}, {-0.75f, -1}, {0.3f, 0}, {0.3f, 0}, {0.4f, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.turn);
        PushWheel(step.turn);
        PumpEvents();
        EXPECT_EQ(TakeWheelDelta(1), step.notches);
    }
    EXPECT_EQ(TakeWheelDelta(1), 0);
    PushWheel(1.5f);
    PumpEvents();
    EXPECT_EQ(TakeWheelDelta(0), 1);   // looking does not take
    EXPECT_EQ(TakeWheelDelta(1), 1);
    EXPECT_EQ(TakeWheelDelta(1), 0);
}

TEST_F(InputTest, MouseButtonsAreBitsAndCloseIsReported) {
    PushMouseMove(10, 10);
    PushMouseButton(MOUSE_LEFT, 1);
    PumpEvents();
    EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT);
    PushMouseButton(MOUSE_RIGHT, 1);
    PumpEvents();
    EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT | MOUSE_RIGHT);
    PushMouseButton(MOUSE_LEFT, 0);
    PumpEvents();
    EXPECT_EQ(GetMouseButtons(), MOUSE_RIGHT);
    EXPECT_EQ(PumpEvents(), 0);
    PushWindowClose();
    EXPECT_NE(PumpEvents(), 0);
}

// Resizes the client area (SetWindowPos takes the outer size; the dummy window has no frame).
void ResizeWindow(int width, int height) {
    RECT outer;
    ASSERT_TRUE(GetWindowRect(GetWindowHandle(), &outer));
    SetWindowPos(GetWindowHandle(), nullptr, outer.left, outer.top, width, height, SWP_NOZORDER);
    PumpEvents();
}

TEST_F(InputTest, PointerIsMappedThroughTheBlackBars) {
    PushMouseMove(100, 200);   // the window pixel (100, 200) at scale 1.0
    PumpEvents();
    int32_t x, y;
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    // Twice as wide: the surface sits in the middle, 512 pixels in; (100, 200) is in the bar.
    ResizeWindow(2048, 768);
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 100 - 512);
    EXPECT_EQ(y, 200);
    PushMouseMove(300, 700);
    PumpEvents();
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 700);
    // Twice as tall: bars above and below.
    ResizeWindow(1024, 1536);
    PushMouseMove(0, 0);
    PumpEvents();
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

class SmallWindowInputTest : public PlatformTest {
protected:
    void BeforeStart() override { SetWindowScale(0.75, -1.0); }
};

TEST_F(SmallWindowInputTest, PointerIsMappedThroughTheWindowScale) {
    RECT outer;
    ASSERT_TRUE(GetWindowRect(GetWindowHandle(), &outer));
    EXPECT_EQ(outer.right - outer.left, 768);
    EXPECT_EQ(outer.bottom - outer.top, 576);
    struct Case { int32_t x, y; } cases[] = {{0, 0}, {400, 300}, {1023, 767}, {512, 384}, {2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        PushMouseMove(c.x, c.y);
        PumpEvents();
        int32_t x, y;
        GetMousePosition(&x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    // The same window pixel read at scale 1.0 is three quarters of the way there.
    PushMouseMove(400, 300);
    PumpEvents();
    ResizeWindow(1024, 768);
    int32_t x, y;
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 225);
}

}  // namespace

namespace {

// A tap shorter than a frame (a quick finger, a busy machine, a test tool) is still seen,
// for one frame only.
TEST_F(InputTest, QuickTapsBetweenTwoFramesReadAsDownForOneFrame) {
    PushKeyDown(KEY_ESCAPE);
    PushKeyUp(KEY_ESCAPE);
    PushMouseButton(MOUSE_LEFT, 1);
    PushMouseButton(MOUSE_LEFT, 0);
    PumpEvents();
    EXPECT_EQ(IsKeyDown(KEY_ESCAPE), 1);
    EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT);
    PushKeyDown(KEY_Z);
    PushKeyUp(KEY_Z);
    PumpEvents();
    EXPECT_EQ(IsKeyDown(KEY_ESCAPE), 0);
    EXPECT_EQ(GetMouseButtons(), 0);
    EXPECT_EQ(ReadPadBits(PAD1_WITH_KEYBOARD), PAD_BUTTON1);
    uint8_t table[256];
    ReadKeyboard(table);
    EXPECT_EQ(table[KEY_Z], 1);
    PumpEvents();
    EXPECT_EQ(ReadPadBits(PAD1_WITH_KEYBOARD), 0);
    EXPECT_EQ(IsKeyDown(KEY_Z), 0);
}

}  // namespace
