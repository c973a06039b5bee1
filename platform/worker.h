// The one background thread: it decodes pictures and sound effects, one job at a time, in
// the order they were queued. It runs at a lowered nice value, never in the idle class: on
// a machine kept busy by other programs it still gets its share, where an idle-class
// thread got nothing for tens of seconds.
#pragma once
#include <cstdint>
#include <functional>

// Queues work for the worker; a number to finish it by. The work may instead run on the
// thread that finishes it, so it must not care which thread runs it.
int64_t QueueWork(std::function<void()> work);
// Makes sure the work is done: runs it on this thread when the worker has not started it
// (a frame that needs a picture now decodes it rather than wait for its turn), or waits
// for the worker when it has. Unknown or finished numbers return at once.
void FinishWork(int64_t work);
// Takes queued work back before it starts; work already running ends as it would.
void CancelWork(int64_t work);
// Ends the thread once what is queued is done; the next QueueWork starts it again.
void StopWorker();
