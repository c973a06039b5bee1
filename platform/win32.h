// The handful of Windows calls the game makes, under their own names, over POSIX and SDL.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "platform/window.h"

// Multimedia timer: a periodic callback on its own thread, to absolute deadlines.
typedef void (*LPTIMECALLBACK)(unsigned timerId, unsigned message, uintptr_t user,
                               uintptr_t reserved1, uintptr_t reserved2);
struct TIMECAPS { unsigned wPeriodMin; unsigned wPeriodMax; };
enum { TIMERR_NOERROR = 0, TIME_ONESHOT = 0, TIME_PERIODIC = 1 };
unsigned timeGetDevCaps(TIMECAPS* caps, unsigned size);
unsigned timeBeginPeriod(unsigned period);
unsigned timeEndPeriod(unsigned period);
unsigned timeSetEvent(unsigned delayMs, unsigned resolution, LPTIMECALLBACK callback,
                      uintptr_t user, unsigned flags);
unsigned timeKillEvent(unsigned timerId);

// Joystick 1, raw axes 0-65535 with the centre near 32767.
struct JOYINFOEX {
    uint32_t dwSize, dwFlags, dwXpos, dwYpos, dwZpos, dwRpos, dwUpos, dwVpos, dwButtons,
        dwButtonNumber, dwPOV, dwReserved1, dwReserved2;
};
enum { JOYSTICKID1 = 0, JOYERR_NOERROR = 0, JOYERR_UNPLUGGED = 167 };
enum { JOY_RETURNX = 1, JOY_RETURNY = 2, JOY_RETURNBUTTONS = 128 };
unsigned joyGetPosEx(unsigned id, JOYINFOEX* info);

// Work area and window placement.
struct RECT { int32_t left, top, right, bottom; };
enum { SPI_GETWORKAREA = 48 };
enum { SWP_NOSIZE = 1, SWP_NOZORDER = 4, SWP_NOOWNERZORDER = 0x200 };
int SystemParametersInfoA(unsigned action, unsigned param, void* out, unsigned winIni);
int GetWindowRect(WindowHandle window, RECT* rect);
int SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int cx, int cy,
                 unsigned flags);

void Sleep(uint32_t ms);
// Only the "%d" forms the game uses. The output stops at the end of the caller's array, and
// never goes past 1024 bytes, like the original's.
int FormatBounded(char* out, size_t size, const char* format, ...);
template <size_t N, typename... Values>
int wsprintfA(char (&out)[N], const char* format, Values... values) {
    return FormatBounded(out, N < 1024 ? N : 1024, format, values...);
}
