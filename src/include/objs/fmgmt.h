// The record of the open configuration file (one per process): its name,
// handle and UPKO name, the name for the next save, the file-name
// extensions and the main window title made from them.
#pragma once

#include <plat/core.h>

constexpr int FMGMT_NAME_MAX = 259;
constexpr int FMGMT_UPKO_MAX = 44;

// Copies the three fields (the name cut to 259 characters). A relative name
// is also made absolute here, against the current folder: the file is the
// one named now, whatever folder a file dialog moves to later. This and the
// UPKO name's setter put the new title on the main window and invalidate
// the display window.
void fMgmt_setCFGFileData(LPCSTR name, HFILE handle, BOOL created);
void fMgmt_setUPKOName(LPCSTR name); // cut to 44 characters
LPCSTR fMgmt_getUPKOName();
// The file's absolute name: every save, reopen and name made from it uses
// this one.
LPCSTR fMgmt_getCFGName();
// The name as it was given, which the title and the status line show.
LPCSTR fMgmt_getCFGShownName();
// Both names take the extension of the (compressed, production) row, as a
// save that had to change it does.
void fMgmt_changeCFGFileExtension(BOOL compressed, BOOL production);
HFILE fMgmt_getCFGFileHandle(); // HFILE_ERROR while closed
HFILE fMgmt_changeCFGFileHandle(HFILE handle);
BOOL fMgmt_CFGFileIsOpen();
// Closes the file's handle through the tracked-file table; the handle is
// HFILE_ERROR afterwards.
void fMgmt_closeCFGFile();
BOOL fMgmt_getCreatedCFGFile();
// No file, no UPKO name, not open for update.
void fMgmt_reset();
// A file name is set, or a UPKO name while not running standalone.
BOOL fMgmt_getFilesOpen();
void fMgmt_setCFGNameForSave(LPCSTR name);
LPCSTR fMgmt_getCFGNameForSave();
void fMgmt_setCFGFileOpenForUpdate(BOOL open);
BOOL fMgmt_getCFGFileOpenForUpdate();

// The extension of the (compressed, production) row, each 0 or 1; with a
// leading "." when withDot is set. Any other row is an internal failure.
LPCSTR fMgmt_getFileExtension(BOOL compressed, BOOL production, BOOL withDot);
// The name with that row's extension: the name itself when it has it
// already (ignoring case), else a scratch string with its known extension
// replaced or the row's appended. *changedOut (optional) tells which.
LPCSTR fMgmt_assureCFGFileExtension(LPCSTR name, BOOL compressed, BOOL production, BOOL* changedOut);
// A name with a known extension gets the compressed or plain form of its
// own kind; any other name is returned as it is.
LPCSTR fMgmt_adaptCFGFileExtension(LPCSTR name, BOOL compressed);

// The main window title: "Lattimer - " and the file name, then the UPKO
// name in parentheses, or "(no configuration)" without either.
LPCSTR fMgmt_getWindowTitle();
