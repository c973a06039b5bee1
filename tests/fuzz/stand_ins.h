// What the stand-ins for the window saw, so a target can check the window step.
#pragma once
#include <cstdint>

struct WindowCalls {
    int32_t scaleCalls;
    double scale;
    int32_t fullScreenCalls;     // ChooseFullScreenMode followed by ChangeWindowMode(0)
};
extern WindowCalls windowCalls;
void ForgetWindowCalls();
