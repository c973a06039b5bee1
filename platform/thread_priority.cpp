#include "platform/thread_priority.h"
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

void LowerThisThreadsPriority() {
    // A lower nice value was not enough: the game's thread, woken on the core where a
    // decoding ran, waited for the scheduler's next tick (4 ms) before it ran again. A
    // thread of the idle class gives way the moment any other wakes.
    sched_param none{};
    if (sched_setscheduler(0, SCHED_IDLE, &none) != 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    // A new thread starts at its creator's priority and may have taken the creator's core:
    // give it back at once rather than at the next tick.
    sched_yield();
}
