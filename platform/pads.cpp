// Pad 1 through SDL's game-controller mapping and joystick 1 as raw axes and buttons.
// Either may come and go while the game runs; a missing device just reads as idle.
#include "platform/input.h"
#include "platform/input_state.h"
#include "platform/sdl_objects.h"
#include "platform/test_hooks.h"
#include "platform/win32.h"

// Half of an axis's reach of 32768: the stick must be pushed past the midpoint before it counts as
// a direction.
enum { STICK_THRESHOLD = 16384 };
static SDL_GameController* pad1 = nullptr;
static SDL_Joystick* joystick1 = nullptr;
static int32_t virtualPadBits = 0;
static bool virtualJoystickSet = false;
static bool virtualJoystickConnected = false;
static uint32_t virtualJoystickX = 32767, virtualJoystickY = 32767, virtualJoystickButtons = 0;

// The instance ID stays with a device while it is connected, unlike its index in the device list,
// so it can tell whether two handles are the same device.
static SDL_JoystickID ControllerId(SDL_GameController* controller) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

static void OpenFirstController() {
    // Keeps a pad that is already open, so a newly plugged controller never displaces it.
    if (pad1 || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && (pad1 = SDL_GameControllerOpen(i)) != nullptr) return;
}

// Pad 1's buttons come through its mapping, and its raw button numbers need not match it:
// read as joystick 1 as well, one press would set two keys. So joystick 1 is the first
// device that is not pad 1.
static void OpenFirstJoystick() {
    // Pad 1 may just have taken over the device joystick 1 was using. With controllers A and B, A
    // is pad 1 and B joystick 1; when A is unplugged, B becomes pad 1 and must be given up here.
    // SDL counts the opens of a device, so closing this handle leaves pad 1's working.
    if (pad1 && joystick1 && SDL_JoystickInstanceID(joystick1) == ControllerId(pad1)) {
        SDL_JoystickClose(joystick1);
        joystick1 = nullptr;
    }
    if (joystick1 || !SDL_WasInit(SDL_INIT_JOYSTICK)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (pad1 && SDL_JoystickGetDeviceInstanceID(i) == ControllerId(pad1)) continue;
        if ((joystick1 = SDL_JoystickOpen(i)) != nullptr) return;
    }
}

// Whenever a device comes or goes, pad 1 is chosen first, then joystick 1 among the rest.
static void ChooseDevices() {
    OpenFirstController();
    OpenFirstJoystick();
}

void OpenPads() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    ChooseDevices();
}

void ClosePads() {
    if (pad1) SDL_GameControllerClose(pad1);
    if (joystick1) SDL_JoystickClose(joystick1);
    // Cleared pointers make later reads come out idle and let OpenPads choose afresh.
    pad1 = nullptr;
    joystick1 = nullptr;
}

void HandlePadEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEREMOVED:
            // Removal events carry an instance ID, so the loss of some other controller leaves pad
            // 1 alone.
            if (pad1 && ControllerId(pad1) == event.cdevice.which) {
                SDL_GameControllerClose(pad1);
                pad1 = nullptr;
            }
            ChooseDevices();
            break;
        case SDL_JOYDEVICEREMOVED:
            if (joystick1 && SDL_JoystickInstanceID(joystick1) == event.jdevice.which) {
                SDL_JoystickClose(joystick1);
                joystick1 = nullptr;
            }
            ChooseDevices();
            break;
        case SDL_CONTROLLERDEVICEADDED:
        // An added device is not opened from the event itself: the whole list is scanned again, so
        // repeated events for one device change nothing.
        case SDL_JOYDEVICEADDED:
            ChooseDevices();
            break;
        default:
            break;
    }
}

int32_t PadBits() {
    // Virtual bits count even with no pad connected.
    int32_t bits = virtualPadBits;
    if (!pad1) return bits;
    auto button = [](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad1, b) != 0; };
    int x = SDL_GameControllerGetAxis(pad1, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(pad1, SDL_CONTROLLER_AXIS_LEFTY);
    // The D-pad and the left stick set the same bits, and SDL's y axis grows downwards, so a y of
    // 20000 reads as down.
    if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > STICK_THRESHOLD) bits |= PAD_DOWN;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -STICK_THRESHOLD) bits |= PAD_LEFT;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > STICK_THRESHOLD) bits |= PAD_RIGHT;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -STICK_THRESHOLD) bits |= PAD_UP;
    if (button(SDL_CONTROLLER_BUTTON_A)) bits |= PAD_BUTTON1;
    if (button(SDL_CONTROLLER_BUTTON_B)) bits |= PAD_BUTTON2;
    if (button(SDL_CONTROLLER_BUTTON_X)) bits |= PAD_BUTTON3;
    if (button(SDL_CONTROLLER_BUTTON_Y)) bits |= PAD_BUTTON4;
    return bits;
}

unsigned joyGetPosEx(unsigned id, JOYINFOEX* info) {
    if (!info) return 160;   // MMSYSERR_INVALPARAM
    if (id != JOYSTICKID1) return JOYERR_UNPLUGGED;
    uint32_t x, y, buttons = 0;
    if (virtualJoystickSet) {
        // A virtual joystick set as disconnected hides a real one that is plugged in.
        if (!virtualJoystickConnected) return JOYERR_UNPLUGGED;
        x = virtualJoystickX;
        y = virtualJoystickY;
        buttons = virtualJoystickButtons;
    } else {
        if (!joystick1) return JOYERR_UNPLUGGED;
        // Shifts SDL's signed range to the unsigned one the caller expects: -32768 becomes 0, 0
        // becomes 32768 and 32767 becomes 65535.
        x = static_cast<uint32_t>(SDL_JoystickGetAxis(joystick1, 0) + 32768);
        y = static_cast<uint32_t>(SDL_JoystickGetAxis(joystick1, 1) + 32768);
        int count = SDL_JoystickNumButtons(joystick1);
        // The mask has 32 bits, so buttons beyond the 32nd are left out.
        for (int i = 0; i < count && i < 32; ++i)
            if (SDL_JoystickGetButton(joystick1, i)) buttons |= 1u << i;
    }
    info->dwXpos = x;
    info->dwYpos = y;
    // Axes other than x and y are not read and rest at their middle.
    info->dwZpos = info->dwRpos = info->dwUpos = info->dwVpos = 32767;
    info->dwButtons = buttons;
    info->dwButtonNumber = 0;
    // Each pass clears the lowest set bit, so this counts the buttons held: 0x0B goes to 0x0A,
    // 0x08 and 0, giving 3.
    for (uint32_t rest = buttons; rest; rest &= rest - 1) info->dwButtonNumber++;
    info->dwPOV = 65535;   // centred
    return JOYERR_NOERROR;
}

void SetVirtualPad(int32_t padBits) { virtualPadBits = padBits; }

// Coordinates are passed on as given, in the 0 to 65535 scale of joyGetPosEx rather than SDL's
// signed one.
void SetVirtualJoystick(int32_t connected, int32_t x, int32_t y, uint32_t buttons) {
    virtualJoystickSet = true;
    virtualJoystickConnected = connected != 0;
    virtualJoystickX = static_cast<uint32_t>(x);
    virtualJoystickY = static_cast<uint32_t>(y);
    virtualJoystickButtons = buttons;
}

// With the set flag cleared, joyGetPosEx goes back to the real joystick.
void ResetVirtualDevices() {
    virtualPadBits = 0;
    virtualJoystickSet = false;
    virtualJoystickConnected = false;
    virtualJoystickX = virtualJoystickY = 32767;
    virtualJoystickButtons = 0;
}
