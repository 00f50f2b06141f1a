// The session log "_rhom%03d.log" in the current folder, written line by
// line when the rhomlog switch is on.
#pragma once

#include <cstdint>

struct rh0Session;

// An entry line; `text` may be null (logoff). A logon's entry starts the file
// afresh.
void rh0log_entry(rh0Session& session, const char* function, const char* text, bool restart = false);
void rh0log_msg(rh0Session& session, const char* function, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void rh0log_exit(rh0Session& session, const char* function, int32_t rc);
// One "homx" line per field of the reply's request block, when the
// rhom_exit_log switch is on as well.
void rh0log_hrb(rh0Session& session, const uint8_t* reply);

// The name of a request block's function code, as the logs show it.
const char* rh0_functionName(uint32_t code, char* scratch, uint32_t size);
