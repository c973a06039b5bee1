// glibc's allocator, set and trimmed for a program whose largest blocks come and go.
#include "platform/memory.h"
#include <malloc.h>

// glibc raises its threshold for mapping a block on its own each time such a block is
// freed, and the next one then comes from the heap, where its pages stay resident after it
// is freed: a picture's image let go would keep its 3 MB. A fixed threshold stops that.
void KeepLargeBlocksMapped() {
    static bool fixed = false;
    if (fixed) return;
    fixed = true;
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void HandBackFreeMemory() { malloc_trim(0); }
