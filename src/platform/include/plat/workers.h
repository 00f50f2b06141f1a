// How many threads work that may be shared out should run on, and the
// sharing out.
#pragma once

#include <cstddef>
#include <functional>

// The processors this process may run on, at most `most`, and 1 when it
// may run on one (or its set cannot be read): the work then stays on the
// calling thread.
int plat_workerCount(int most);

// Calls work(i) once for every i below count, on `workers` threads, the
// calling one among them (alone when workers is 1); each thread takes the
// lowest i not yet taken. Returns when every call has returned. work must
// be safe to call on several threads at once. When a call throws, no i is
// taken after it, and the exception of the lowest i that threw is thrown
// here once every call has returned: the one a single thread would give.
void plat_shareOut(int workers, size_t count, const std::function<void(size_t)>& work);
