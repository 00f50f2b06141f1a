// Resynchronisation of the configuration with its UPKO: the confirmation
// "CONFIRMRESYNC" and the fixed sequence around the host refresh, which
// keeps the physical VOLSERs that agreed with the host in step with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "main/filmain_files.h"

// The confirmation dialog and its controls.
constexpr char FILESYNC_CONFIRM_RESYNC[] = "CONFIRMRESYNC";
constexpr int FILESYNC_IDC_TEXT = 631;
constexpr int FILESYNC_IDC_INSTRUCTION = 626;
constexpr int FILESYNC_IDC_CONTINUE = FILMAIN_IDC_WRITABLE;
constexpr int FILESYNC_IDC_READ_ONLY = FILMAIN_IDC_READ_ONLY;
// The explanation's limit; longer additions are cut.
constexpr size_t FILESYNC_TEXT_MAX = 2048;

// Asks whether to resynchronise a configuration whose time stamp is older
// (2), newer (3) or different (4) than its UPKO's; any other kind is an
// internal failure. 1 to go on (write access taken, or read-only chosen), 0
// to cancel.
int32_t filesync_confirmResync(int32_t kind, LPCSTR upkoName, char multiUser);
// At most the limit, never ending inside a multi-byte character.
void filesync_cutToLimit(std::string& text);
// The explanation that the confirmation shows.
std::string filesync_explanation(int32_t kind, LPCSTR upkoName, char multiUser);
// "CONFIRMRESYNC": the dialog data is the explanation (a std::string).
INT_PTR filesync_confirmResyncProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Start, processor assignment, machines, finish; the first failing step
// ends the sequence with the refresh aborted, and the caller then backs its
// unit of work out. True when the configuration was resynchronised.
bool filesync_resync();
// filesync_resync in a null unit of work of its own with painting held: a
// failed step's model is thrown away; the diagram is rebuilt after.
void filesync_resyncInUnit();
// The steps, true on success; a failing step has aborted the refresh.
bool filesync_start();
bool filesync_assignProcessors(int32_t* added);
bool filesync_confirmMachines(HWND owner, int32_t added);
bool filesync_finish(HWND owner);
void filesync_abort();
// The keys of the host devices whose VOLSER came from the host and whose
// physical device is missing or carries the same VOLSER: those the user has
// kept in step with the host.
void filesync_keepUnchangedVolsers(std::vector<uint32_t>& deviceKeys);
