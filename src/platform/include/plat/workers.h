// How many threads work that may be shared out should run on.
#pragma once

// The processors this process may run on, at most `most`, and 1 when it
// may run on one (or its set cannot be read): the work then stays on the
// calling thread.
int plat_workerCount(int most);
