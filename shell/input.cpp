#include "shell/input.h"

FrameInput frameInput;
const uint8_t keyMode[6] = {1, 1, 0, 0, 1, 1};
uint8_t directionMode[4];

uint8_t& KeyFlag(int32_t k) {
    static uint8_t FrameInput::*const flags[6] = {&FrameInput::PressZ,     &FrameInput::PressX,
                                                  &FrameInput::PressC,     &FrameInput::PressA,
                                                  &FrameInput::PressSpace, &FrameInput::PressEnter};
    return frameInput.*flags[k];
}
void SampleInput() {}
void SampleMouse() {}
void SetDirectionMode(int32_t) {}
int32_t TakePress(int32_t) { return 0; }
void ClearFrameInput() {}
void ResetInputState() {}
