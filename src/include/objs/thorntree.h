// The in-house test menu "&Inhouse" and the capture and replay of host
// streams: the host request blocks with their replies, written to a file
// while a session with a real host runs (capture) and later fed back
// instead of the host (replay). The host call layer asks whether a stream
// runs and writes or reads its records here. A stream file is a sequence of
// records, each a 4-byte little-endian length and that many bytes.
//
// Every function is an internal failure outside in-house mode, except
// objs_thorntree_getHOMStreamsAllowed and profiler_pushMessage.
#pragma once

#include <cstdint>

#include <plat/windows.h>

// Command ids of the menu. The user interface runs those from 10010 on.
enum : UINT {
    IDM_THRN_CAPTURE = 10001,
    IDM_THRN_END_CAPTURE = 10002,
    IDM_THRN_OPEN = 10003,
    IDM_THRN_CLOSE = 10004,
    IDM_THRN_AUTO_VALIDATE = 10010,
    IDM_THRN_VALIDATE = 10011,
    IDM_THRN_UNDO_DOUBLE_CHECKING = 10012,
    IDM_THRN_UNDO_CHECKING = 10013,
    IDM_THRN_DEBUGGING = 10014,
    IDM_THRN_TAKE_NOTE = 10015,
    IDM_THRN_CHECK_NOTE = 10016,
    IDM_THRN_AUTO_LOG_CHECKING = 10017,
    IDM_THRN_LOG_CHECKING = 10018,
    IDM_THRN_USER_TEST = 10019,
    IDM_THRN_MULTI_CUS = 10020,
    IDM_THRN_CREATE_SUBSYSTEM = 10021,
};

// Appends the menu to the window's menu bar, or removes it when it is
// there; then redraws the bar. Building it clears the stream state.
void objs_thorntree_menu(HWND window);
// Runs the stream commands 10001 to 10004 and returns 1; 0 for any other id.
int32_t objs_thorntree_menuCommand(HWND window, UINT id);

// A capture or a replay runs (in in-house mode, with the menu built).
BOOL objs_thorntree_getHOMStreamsAllowed();
// A capture, rather than a replay.
BOOL objs_thorntree_getHOMStreamRedirectedToDisk();
// A handle for the next capture record: the first of a capture creates the
// file, every later one opens it at its end; the caller closes it.
HFILE objs_thorntree_getWriteBuffer();
// The replay's handle, opened on first use.
HFILE objs_thorntree_getReadBuffer();
// Ends a replay.
void objs_thorntree_close();

// One record through those handles. Writing returns FALSE when the file
// could not be written. Reading returns the record's length, or -1 when the
// file holds no further record or one longer than size: the replay then
// ends (objs_thorntree_close) and the caller goes to the host.
BOOL objs_thorntree_writeRecord(const void* bytes, uint32_t length);
int32_t objs_thorntree_readRecord(void* buffer, uint32_t size);

// In in-house mode, appends "ss: text" to "Profiler.txt" in the current
// folder, ss being the whole seconds since the last empty text, which
// starts the file anew.
void profiler_pushMessage(LPCSTR text);
