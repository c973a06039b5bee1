// The single-instance check: an exclusive flock on a descriptor of the working directory.
#include "platform/instance_lock.h"
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

static int lockDescriptor = -1;

bool AcquireInstanceLock() {
    if (lockDescriptor >= 0) return true;
    int descriptor = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or locked cannot be shared either: let the game run.
    if (descriptor < 0) return true;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(descriptor);
        return error != EWOULDBLOCK;
    }
    lockDescriptor = descriptor;
    return true;
}

void ReleaseInstanceLock() {
    if (lockDescriptor < 0) return;
    close(lockDescriptor);
    lockDescriptor = -1;
}
