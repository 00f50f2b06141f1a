// A hook of the in-memory trace for the calling thread alone: each trace
// call (imt_trace, imt_printf, obuTrace, imt_hdump) on it calls the hook
// instead of recording. A thread doing the user-interface thread's work
// learns that the work would trace, and leaves that work to that thread.
#pragma once

typedef void (*TraceHook)();

// Installs the hook (null: none); returns the previous one.
TraceHook imt_setThreadTraceHook(TraceHook hook);
