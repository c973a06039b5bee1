#include "platform/thread_priority.h"
#include <sys/resource.h>
#include <unistd.h>

void LowerThisThreadsPriority() {
    // On Linux a thread's nice value is its own; failing leaves it as it was.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
}
