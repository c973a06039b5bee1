// The process's own memory: how glibc's allocator keeps the large blocks the pictures live
// in, and handing back the pages of the heap that no block uses any more.
#pragma once

// Before the first full-screen image is made: every large block is mapped on its own and
// its pages go back to the system when it is freed. Called by the image code.
void KeepLargeBlocksMapped();
// The free pages inside the heap handed back (a tenth of a millisecond or two). Strings
// rendered and let go leave the heap full of holes, a megabyte or two after a few minutes of
// scenes; called by the picture pool now and then, in a light frame.
void HandBackFreeMemory();
