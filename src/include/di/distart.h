// Start-up of the data interface and the process-wide values that the main
// program, the user interface and the graphics library read and write
// through it. User-interface thread only; no locks.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

// Size of the caption buffer (at most 63 characters) and of the selection
// text buffer.
constexpr int32_t DI_CAPTION_SIZE = 64;
constexpr int32_t DI_SELECTION_TEXT_SIZE = 2048;
// The configuration-file format this library is built for.
constexpr int32_t DI_FILE_VERSION = 185;
constexpr int32_t DI_FILE_MINOR_VERSION = 4550;

// Keeps the handles, checks the base library's file format, copies the
// application name into the caption, builds the help path and registers the
// host error display and the VOLSER copy with the host interface. Returns 1.
int32_t di_Init(HINSTANCE instance, HWND mainWindow);
// Withdraws the VOLSER copy from the host interface; the error display
// stays with it to its own end. Returns 1.
int32_t di_Term();
// Another file format than the one this library is built for is an
// internal failure.
void di_checkFileFormat(int32_t version, int32_t minorVersion);
// The help file beside the module file: the folder up to its last "\", "/"
// or ":" (kept) followed by "qavkwb.chm".
std::string di_helpFileNameFor(const std::string& moduleFile);

// The file of a module (null: the program), however long.
std::string di_moduleFileName(HINSTANCE module);

// This library's module, whose resources its dialogs and controls use.
HINSTANCE di_moduleHandle();
HINSTANCE di_getAppInstance();
HWND di_getMainWindow();
// The owner of the library's message boxes: the main window's last active
// pop-up (null before start-up).
HWND di_boxOwner();
// The caption of every message box of the library.
LPCSTR di_caption();

HWND di_setHwndStatus(HWND status);
HWND di_getHwndStatus();
int32_t getGbHelpCalled();
int32_t setGbHelpCalled(int32_t called);
LPCSTR getGszHelpFileName();
// The selection text: one buffer of DI_SELECTION_TEXT_SIZE bytes, writable
// by the caller.
LPSTR getGszSelectionText();
uint32_t di_getGdwTraceClassesEnabled();
uint32_t di_setGdwTraceClassesEnabled(uint32_t mask);
int32_t di_getGbUOWContainsConnectChange();
int32_t di_setGbUOWContainsConnectChange(int32_t changed);

// Marks the serial CTC data changed and drops the director port-to-port
// cache; called whenever the model may have changed behind the caches.
void di_clearCache();
// The four bytes in reverse order (host search keys are big-endian).
uint32_t di_swapBytes32(uint32_t value);
