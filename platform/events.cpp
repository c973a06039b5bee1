// The event pump: input into the platform's input state, window close, and standing still
// while the window is in the background.
#include "platform/frame_record.h"
#include "platform/input_state.h"
#include "platform/sdl_objects.h"
#include "platform/window.h"
#include "platform/window_internal.h"

static bool closeRequested = false;
static bool hadFocus = false;      // until the window first gets focus it counts as active
static bool focused = false;
static bool minimised = false;
// The pads are looked for at the second pump of events, once the first frame is on screen:
// starting SDL's game-controller subsystem scans the devices, a millisecond or two that the
// first frame need not wait for. A pad found then comes in as one plugged in.
static int32_t pumps = 0;

void ResetEventState() {
    closeRequested = hadFocus = focused = minimised = false;
    pumps = 0;
}

static void HandleEvent(const SDL_Event& event) {
    NoteOutsideTextEvent(event);
    switch (event.type) {
        case SDL_QUIT:
            closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            // Shown, exposed, resized or moved: what the window shows may need sending again.
            RequestPresent();
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closeRequested = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    hadFocus = focused = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused = false;
                    // The releases of keys held now will go to another window.
                    ReleaseHeldInput();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised = false;
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // An accelerated renderer lost what its targets held: the back buffer's old
            // content cannot stand in for a repeated frame, so the next one is drawn whole.
            ResetFrameRecord();
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
            HandlePadEvent(event);
            break;
        default:
            HandleInputEvent(event);
            break;
    }
}

static bool WindowActive() { return !minimised && (focused || !hadFocus); }

int32_t PumpEvents() {
    if (!gameWindow) return 0;
    if (pumps < 2 && ++pumps == 2) OpenPads();
    SDL_Event event;
    StartInputPump();
    while (SDL_PollEvent(&event)) HandleEvent(event);
    while (!closeRequested && !WindowActive() && WindowCanLoseFocus()) {
        if (SDL_WaitEventTimeout(&event, 100)) HandleEvent(event);
    }
    return closeRequested ? 1 : 0;
}
