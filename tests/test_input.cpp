// Input sampling through the platform's real event path: latches per source, report modes,
// axis precedence, joystick bounds, mouse clicks, the wheel and TakePress's click.
#include <gtest/gtest.h>
#include <vector>
#include "harness/harness.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "platform/window.h"
#include "services/sound_bank.h"
#include "services/input.h"

namespace {

// The main loop's input steps without the dispatcher, so the frame's input can be read
// before the end-of-frame clear.
FrameInput Sample() {
    // The order matters: events are dispatched first so the state is current, then the last
    // frame's flags are cleared before the sampling calls write new ones. Clearing after them
    // would wipe what they had just found.
    PumpEvents();
    ClearFrameInput();
    SampleInput();
    SampleMouse();
    frameInput.wheel = TakeWheelDelta(1);
    // The caller gets a copy of this frame's input, while frameInput itself stays filled until the
    // next call, so tests may read either.
    return frameInput;
}

// The key flags of n samples in a row.
std::vector<int> KeyOverFrames(int32_t key, int n) {
    std::vector<int> seen;
    for (int i = 0; i < n; ++i) {
        Sample();
        seen.push_back(KeyFlag(key));
    }
    return seen;
}

// One entry per sampled frame: 0 for no movement, 1 for left, 2 for right.
std::vector<int> MoveXOverFrames(int n) {
    std::vector<int> seen;
    for (int i = 0; i < n; ++i) seen.push_back(Sample().moveX);
    return seen;
}

class Input : public ::testing::Test {
protected:
    void SetUp() override {
        StartGame();
        // Attached, both axes centred and no button down. A test that wants joystick input
        // replaces this state.
        SetVirtualJoystick(1, 32767, 32767, 0);
        SetVirtualPad(0);
        // One sample with the controls at rest, so every test starts from a settled frame.
        Sample();
    }
    void TearDown() override { StopGame(); }
};

// Each row's list is what three frames of holding the key give. Z, X, Space and Return are latched
// and report 1, 0, 0; C and A report 1 in every frame they are held.
TEST_F(Input, KeysReportOncePerPressOrEveryFrame) {
    const struct { int32_t scanCode; int32_t key; std::vector<int> held; } cases[] = {
        {KEY_Z, 0, {1, 0, 0}},     {KEY_X, 1, {1, 0, 0}},      {KEY_C, 2, {1, 1, 1}},
        {KEY_A, 3, {1, 1, 1}},     {KEY_SPACE, 4, {1, 0, 0}},  {KEY_RETURN, 5, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        KeyDown(c.scanCode);
        EXPECT_EQ(KeyOverFrames(c.key, 3), c.held) << "held key " << c.scanCode;
        KeyUp(c.scanCode);
        // This frame with the key up also re-arms the latch, which is why the next press reports 1
        // again.
        EXPECT_EQ(KeyOverFrames(c.key, 1), std::vector<int>{0}) << "released key " << c.scanCode;
        KeyDown(c.scanCode);
        EXPECT_EQ(KeyOverFrames(c.key, 1), std::vector<int>{1}) << "pressed again " << c.scanCode;
        KeyUp(c.scanCode);
        Sample();
    }
}

// The latch belongs to the combined keyboard and pad bit, not to either device. It re-arms only
// after a frame in which neither source holds the bit.
TEST_F(Input, PadAndKeyboardShareOneLatch) {
    KeyDown(KEY_Z);
    SetVirtualPad(PAD_BUTTON1);
    EXPECT_EQ(KeyOverFrames(0, 2), (std::vector<int>{1, 0}));
    // The pad still holds the shared bit, so letting go of the key reports nothing new.
    KeyUp(KEY_Z);
    EXPECT_EQ(KeyOverFrames(0, 1), std::vector<int>{0});
    KeyDown(KEY_Z);
    EXPECT_EQ(KeyOverFrames(0, 1), std::vector<int>{0});
}

// The joystick is latched apart from the keyboard: Z is already held and spent, yet joystick
// button 1 gives a fresh 1, then 0.
TEST_F(Input, JoystickButtonReportsBesideAHeldKey) {
    KeyDown(KEY_Z);
    EXPECT_EQ(KeyOverFrames(0, 2), (std::vector<int>{1, 0}));
    SetVirtualJoystick(1, 32767, 32767, 1);
    EXPECT_EQ(KeyOverFrames(0, 2), (std::vector<int>{1, 0}));
    // Joystick buttons 3 and 4 follow C and A: every frame while held.
    SetVirtualJoystick(1, 32767, 32767, 1 | 4 | 8);
    Sample();
    EXPECT_EQ(frameInput.PressC, 1);
    EXPECT_EQ(frameInput.PressA, 1);
    // Bit 1 is still down from the frames before, so its latch keeps Z quiet while the two new
    // bits report.
    EXPECT_EQ(frameInput.PressZ, 0);
    EXPECT_EQ(frameInput.PressX, 0);
}

// C reports every frame it is held; its edge comes once per press, from any source, and a
// press on a second source while the first is held is no new edge.
TEST_F(Input, CWentDownOncePerPress) {
    auto edges = [](int n) {
        std::vector<int> seen;
        for (int i = 0; i < n; ++i) seen.push_back(Sample().cWentDown);
        return seen;
    };
    KeyDown(KEY_C);
    EXPECT_EQ(edges(3), (std::vector<int>{1, 0, 0}));
    SetVirtualJoystick(1, 32767, 32767, 4);
    EXPECT_EQ(edges(1), std::vector<int>{0});
    KeyUp(KEY_C);
    SetVirtualJoystick(1, 32767, 32767, 0);
    EXPECT_EQ(edges(1), std::vector<int>{0});
    SetVirtualJoystick(1, 32767, 32767, 4);
    EXPECT_EQ(edges(2), (std::vector<int>{1, 0}));
}

// A frame without a joystick must skip its latches rather than treat the buttons as released. Mask
// 2 is the button that reports as X.
TEST_F(Input, UnpluggedJoystickKeepsItsLatches) {
    SetVirtualJoystick(1, 32767, 32767, 2);
    EXPECT_EQ(KeyOverFrames(1, 1), std::vector<int>{1});
    SetVirtualJoystick(0, 32767, 32767, 0);
    EXPECT_EQ(KeyOverFrames(1, 1), std::vector<int>{0});
    // Back with the button still down: its latch was kept, so no second report.
    SetVirtualJoystick(1, 32767, 32767, 2);
    EXPECT_EQ(KeyOverFrames(1, 1), std::vector<int>{0});
    KeyDown(KEY_X);
    EXPECT_EQ(KeyOverFrames(1, 1), std::vector<int>{1}) << "the keyboard is unaffected";
}

// Mode 1 reports a held direction once per press, mode 0 in every frame.
TEST_F(Input, DirectionModeAndItsLatches) {
    SetDirectionMode(1);
    KeyDown(KEY_LEFT);
    EXPECT_EQ(MoveXOverFrames(3), (std::vector<int>{1, 0, 0}));
    SetDirectionMode(0);
    EXPECT_EQ(MoveXOverFrames(3), (std::vector<int>{1, 1, 1}));
    // Back to once-per-press with Left still held: the cleared latch reports it once more.
    SetDirectionMode(1);
    EXPECT_EQ(MoveXOverFrames(3), (std::vector<int>{1, 0, 0}));
    KeyUp(KEY_LEFT);
    EXPECT_EQ(MoveXOverFrames(1), std::vector<int>{0});
}

// With opposite directions held, the value 2 wins on both axes. In mode 1 the second frame gives
// 0, not 1: the losing direction was latched too, so it does not surface a frame later.
TEST_F(Input, BothDirectionsOfAnAxisGiveRightAndDown) {
    for (int32_t mode : {0, 1}) {
        SetDirectionMode(mode);
        KeyDown(KEY_LEFT);
        KeyDown(KEY_RIGHT);
        KeyDown(KEY_UP);
        KeyDown(KEY_DOWN);
        FrameInput in = Sample();
        EXPECT_EQ(in.moveX, 2) << "mode " << mode;
        EXPECT_EQ(in.moveY, 2) << "mode " << mode;
        in = Sample();
        EXPECT_EQ(in.moveX, mode == 0 ? 2 : 0) << "mode " << mode;
        EXPECT_EQ(in.moveY, mode == 0 ? 2 : 0) << "mode " << mode;
        KeyUp(KEY_LEFT);
        KeyUp(KEY_RIGHT);
        KeyUp(KEY_UP);
        KeyUp(KEY_DOWN);
        // A frame with everything released re-arms the latches before the other mode is tried.
        Sample();
    }
}

// Below 16383 gives 1 and above 49151 gives 2; the two bounds themselves still count as centred.
// The other axis rests at 32767 each time, so only the one under test can move.
TEST_F(Input, JoystickBoundsAreExclusive) {
    SetDirectionMode(0);
    const struct { uint32_t position; uint8_t move; } cases[] = {
        {0, 1}, {16382, 1}, {16383, 0}, {32767, 0}, {49151, 0}, {49152, 2}, {65535, 2},
    };
    for (const auto& c : cases) {
        SetVirtualJoystick(1, int32_t(c.position), 32767, 0);
        EXPECT_EQ(Sample().moveX, c.move) << "x " << c.position;
        SetVirtualJoystick(1, 32767, int32_t(c.position), 0);
        EXPECT_EQ(Sample().moveY, c.move) << "y " << c.position;
    }
}

// Each axis is decided separately: a joystick axis out of its centre replaces the pad's direction,
// a centred one leaves it alone. In the last row x is centred, so the pad's right stays (2), while
// y at 0 turns the pad's down into up (1).
TEST_F(Input, JoystickAxisOverridesThePad) {
    SetDirectionMode(0);
    const struct { int32_t padBits; int32_t x, y; uint8_t moveX, moveY; } cases[] = {
        {PAD_LEFT, 65535, 32767, 2, 0},
        {PAD_RIGHT, 0, 32767, 1, 0},
        {PAD_UP, 32767, 65535, 0, 2},
        {PAD_DOWN | PAD_RIGHT, 32767, 0, 2, 1},
    };
    for (const auto& c : cases) {
        SetVirtualPad(c.padBits);
        SetVirtualJoystick(1, c.x, c.y, 0);
        FrameInput in = Sample();
        EXPECT_EQ(in.moveX, c.moveX) << "pad bits " << c.padBits;
        EXPECT_EQ(in.moveY, c.moveY) << "pad bits " << c.padBits;
    }
}

// Left on the keyboard has already reported and is still held, yet pushing the joystick left
// reports 1 once more before its own latch silences it.
TEST_F(Input, JoystickDirectionsHaveTheirOwnLatches) {
    SetDirectionMode(1);
    KeyDown(KEY_LEFT);
    EXPECT_EQ(MoveXOverFrames(2), (std::vector<int>{1, 0}));
    SetVirtualJoystick(1, 0, 32767, 0);
    EXPECT_EQ(MoveXOverFrames(2), (std::vector<int>{1, 0}));
}

// A left click counts in the frame the button comes up, a right click in the frame it goes down.
// Every Sample() call is a new frame, so the second of two equal checks shows the click lasts one
// frame only.
TEST_F(Input, LeftClickOnReleaseRightClickOnPress) {
    MoveMouse(100, 100);
    PushMouseButton(MOUSE_LEFT, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Sample().leftClick, 0) << "held frame " << i;
    PushMouseButton(MOUSE_LEFT, 0);
    EXPECT_EQ(Sample().leftClick, 1);
    EXPECT_EQ(Sample().leftClick, 0);

    PushMouseButton(MOUSE_RIGHT, 1);
    EXPECT_EQ(Sample().rightClick, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Sample().rightClick, 0) << "held frame " << i;
    PushMouseButton(MOUSE_RIGHT, 0);
    EXPECT_EQ(Sample().rightClick, 0);
    PushMouseButton(MOUSE_RIGHT, 1);
    EXPECT_EQ(Sample().rightClick, 1);
    EXPECT_EQ(Sample().leftClick, 0);
}

TEST_F(Input, WheelGivesWholeNotchesAndCarriesTheRest) {
    const struct { float turned; int32_t wheel; } steps[] = {
        {2.0f, 2}, {-2.0f, -2}, {0.5f, 0}, {0.5f, 1}, {0.0f, 0}, {-0.5f, 0}, {-1.0f, -1},
    };
    for (const auto& s : steps) {
        if (s.turned != 0.0f) TurnWheel(s.turned);
        EXPECT_EQ(Sample().wheel, s.wheel) << "turned " << s.turned;
    }
}

TEST_F(Input, TakePressClicksOnlyWhenTheKeyWentDown) {
    const int32_t click = soundBank.uiEffects[0];
    // Makes sure the slot holds the expected sound before its start count is relied on.
    ASSERT_EQ(SoundResourceId(click), 10000);
    // Later counts are compared with this one, so sounds started before this point do not matter.
    int32_t before = SoundStartCount(click);
    Sample();
    EXPECT_EQ(TakePress(4), 0);
    EXPECT_EQ(SoundStartCount(click), before);
    KeyDown(KEY_SPACE);
    Sample();
    EXPECT_EQ(TakePress(4), 1);
    // A key that is not down returns 0 and must add no sound, so the count below rises by one for
    // Space alone.
    EXPECT_EQ(TakePress(5), 0);
    EXPECT_EQ(SoundStartCount(click), before + 1);
    Sample();
    EXPECT_EQ(TakePress(4), 0) << "Space is still held";
    EXPECT_EQ(SoundStartCount(click), before + 1);
    // A key a screen set itself counts as a press too.
    KeyFlag(0) = 1;
    EXPECT_EQ(TakePress(0), 1);
    EXPECT_EQ(SoundStartCount(click), before + 2);
}

// Only keys 0-5 exist: any other number is no press, and setting it changes nothing.
TEST_F(Input, KeysOutsideZeroToFiveAreNeverPressed) {
    const int32_t click = soundBank.uiEffects[0];
    int32_t before = SoundStartCount(click);
    // The values sit just outside both ends of the range and at the limits of int32_t. The lowest
    // is written as a subtraction because 2147483648 does not fit an int.
    for (int32_t k : {-1, 6, 7, 100, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(k);
        ClearFrameInput();
        // KeyFlag hands back something assignable even for a bad number; the write must not read
        // back or land in a neighbouring field, which the checks below look for.
        KeyFlag(k) = 1;
        EXPECT_EQ(KeyFlag(k), 0);
        EXPECT_EQ(TakePress(k), 0);
        for (int32_t key = 0; key < 6; key++) EXPECT_EQ(KeyFlag(key), 0) << "key " << key;
        EXPECT_EQ(frameInput.moveX + frameInput.moveY + frameInput.leftClick + frameInput.rightClick, 0);
        EXPECT_EQ(frameInput.wheel, 0);
    }
    // Checked once after the loop, so a click from any of the numbers would show.
    EXPECT_EQ(SoundStartCount(click), before);
}

}  // namespace
