// Per-frame input: keys, pad, joystick and mouse turned into one-frame events.
#pragma once
#include <cstdint>

struct FrameInput {
    // Logical keys 0-5 in this order.
    uint8_t PressZ, PressX, PressC, PressA, PressSpace, PressEnter;
    uint8_t moveX;      // 0 none, 1 left, 2 right
    uint8_t moveY;      // 0 none, 1 up, 2 down
    uint8_t leftClick;  // left button released after a press
    uint8_t rightClick; // right button went down
    int32_t wheel;      // whole notches, positive away from the user
    // C went down this frame. C itself reports every frame it is held (scenes page on with
    // it), so what C opens looks at this, and one press opens one thing.
    uint8_t cWentDown;
    // R went down this frame: the stage select's replay of a best, which no pad button has.
    uint8_t rWentDown;
};
extern FrameInput frameInput;

// The flag of logical key k (0-5) in frameInput; any other k gives a flag that is always 0.
uint8_t& KeyFlag(int32_t k);

extern const uint8_t keyMode[6];
extern uint8_t directionMode[4];

void SampleInput();
void SampleMouse();                 // the main loop's mouse step
void SetDirectionMode(int32_t mode);
// 1 and the click effect when logical key k went down this frame.
int32_t TakePress(int32_t k);
void ClearFrameInput();

// A list's up and down: a step as the arrow goes down, and while it is held, after a pause,
// a step every `every` frames. Each list keeps its own HeldMove.
struct HeldMove {
    int32_t move;       // -1 up, 1 down, 0 none
    int32_t frames;     // how long that move has been held
};
int32_t TakeHeldMove(HeldMove* held, int32_t every);
// Forgets every latch; for tests that restart the game in one process.
void ResetInputState();
