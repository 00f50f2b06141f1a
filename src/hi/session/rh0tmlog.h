// The timing log "rhomtm.log": one entry and exit line per request while the
// timestamps switch is on, with the cost of a log write measured once per
// process.
#pragma once

void rh0tm_entry(const char* function);
void rh0tm_exit();
