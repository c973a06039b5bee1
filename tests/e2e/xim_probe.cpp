// A window that takes its keys through the desktop's input method (XIM), the way ordinary
// programs do, and prints every text it receives on a line of its own. The end-to-end
// scripts use it to show that the input method they start really turns typed letters into
// kana before they check that the game still gets the letters.
// Usage: xim_probe   (runs until killed; the window is titled "xim-probe")
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <clocale>
#include <cstdio>

int main() {
    std::setlocale(LC_ALL, "");
    XSetLocaleModifiers("");
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("xim_probe: cannot open the display\n", stderr);
        return 1;
    }
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
    XStoreName(display, window, "xim-probe");
    XIM method = XOpenIM(display, nullptr, nullptr, nullptr);
    XIC context = method ? XCreateIC(method, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                                     XNClientWindow, window, XNFocusWindow, window, nullptr)
                         : nullptr;
    if (!context) {
        std::fputs("xim_probe: no input method\n", stderr);
        return 1;
    }
    long filterMask = 0;
    XGetICValues(context, XNFilterEvents, &filterMask, nullptr);
    XSelectInput(display, window, KeyPressMask | KeyReleaseMask | FocusChangeMask | filterMask);
    XMapWindow(display, window);
    XSetICFocus(context);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (XFilterEvent(&event, None) || event.type != KeyPress) continue;
        char text[256];
        KeySym symbol;
        Status status;
        int length = Xutf8LookupString(context, &event.xkey, text, sizeof text - 1, &symbol, &status);
        if (length > 0) {
            std::printf("%.*s\n", length, text);
            std::fflush(stdout);
        }
    }
}
