// velmora_first_draw: how long a program takes from its exec to the first drawing in its
// window, seen from outside as the X server sees it. It watches the display for new
// top-level windows, puts a damage watch on each, starts the program and waits for the
// first damage report; then it ends the program.
//   velmora_first_draw FOLDER PROGRAM [ARGUMENTS...]   prints milliseconds, or "failed"
// The program runs in FOLDER, in a process group of its own, its output thrown away.
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/extensions/damageproto.h>
#include <X11/extensions/damagewire.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>

namespace {

int damageEvent = 0;          // the first event code of the extension
bool drawn = false;
double drawnAt = 0.0;

double NowMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Xlib drops events of extensions it has no converter for; this one notes the moment the
// first report came in and keeps nothing else.
Bool TakeDamage(Display*, XEvent* event, xEvent*) {
    if (!drawn) drawnAt = NowMs();
    drawn = true;
    event->type = damageEvent;
    return False;
}

// Xlib's request macros name the display dpy.
bool StartDamage(Display* dpy, int* opcode) {
    Display* display = dpy;
    int firstError = 0;
    if (!XQueryExtension(display, DAMAGE_NAME, opcode, &damageEvent, &firstError)) return false;
    // The server answers nothing else of the extension before it has heard the version.
    LockDisplay(display);
    xDamageQueryVersionReq* request;
    GetReq(DamageQueryVersion, request);
    request->reqType = static_cast<CARD8>(*opcode);
    request->damageReqType = X_DamageQueryVersion;
    request->majorVersion = DAMAGE_MAJOR;
    request->minorVersion = DAMAGE_MINOR;
    xDamageQueryVersionReply reply;
    bool answered = _XReply(display, reinterpret_cast<xReply*>(&reply), 0, xTrue) != 0;
    UnlockDisplay(display);
    SyncHandle();
    if (!answered) return false;
    XESetWireToEvent(display, damageEvent, TakeDamage);
    return true;
}

void WatchWindow(Display* dpy, int opcode, Window window) {
    Display* display = dpy;
    LockDisplay(display);
    xDamageCreateReq* request;
    GetReq(DamageCreate, request);
    request->reqType = static_cast<CARD8>(opcode);
    request->damageReqType = X_DamageCreate;
    request->damage = static_cast<CARD32>(XAllocID(display));
    request->drawable = static_cast<CARD32>(window);
    request->level = XDamageReportNonEmpty;
    UnlockDisplay(display);
    SyncHandle();
    XFlush(display);
}

// Ends the program's whole group and waits for it, firmly after a while.
void EndProgram(pid_t child) {
    kill(-child, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child) return;
        usleep(10000);
    }
    kill(-child, SIGKILL);
    waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmora_first_draw FOLDER PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int opcode = 0;
    if (!display || !StartDamage(display, &opcode)) {
        std::fprintf(stderr, "velmora_first_draw: no display with the DAMAGE extension\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    double started = NowMs();
    pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        // What the program prints would only mix with the figures.
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, 1), dup2(quiet, 2);
        if (chdir(argv[1]) != 0) _exit(126);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    setpgid(child, child);
    bool ended = false;
    // Thirty seconds is far beyond any start-up; the bench must not hang on a program that
    // never draws.
    while (!drawn && !ended && NowMs() - started < 30000.0) {
        while (!drawn && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root)
                WatchWindow(display, opcode, event.xcreatewindow.window);
        }
        if (drawn) break;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 10);
        ended = waitpid(child, nullptr, WNOHANG) == child;
    }
    if (!ended) EndProgram(child);
    if (drawn)
        std::printf("%.1f\n", drawnAt - started);
    else
        std::printf("failed\n");
    XCloseDisplay(display);
    return drawn ? 0 : 1;
}
