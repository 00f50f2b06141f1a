// The configuration file at file level: choosing the names for the command
// being run, opening it for reading (created when missing), taking write
// access or falling back to read-only access, opening the UPKO's host
// session, and closing, with the save at close.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct UPKOINFO;

// Names for the command being run (Open, Open Special, Copy Configuration
// Files or UPKOs; any other is an internal failure): the UPKO name (FMGMT_UPKO_MAX + 1 characters) and
// the file name (FILEDLG_NAME_SIZE). 1 when chosen, 0 when cancelled.
int32_t filmain_chooseNames(LPSTR upkoName, LPSTR fileName);
// Opens the file for reading, shared; a missing file is created empty and
// marked newly created. On failure the user is told and the record is
// reset. The configuration must be unchanged and the name not empty.
bool filmain_openCFGFile(LPCSTR name);
// Takes exclusive write access to the recorded file: 1 with it, 0 when only
// read access was given (the user has been told). When not even that is
// given again the user is told and the program ends at once.
int32_t filmain_reopenCFGFileForUpdate();
// Opens the host session of the UPKO under a status-line text; on success
// the name becomes the configuration's UPKO. The configuration must be
// unchanged and the name not empty.
bool filmain_openUPKOSession(LPCSTR upkoName, UPKOINFO* info);
// The Close command: main_saveAndCloseFiles(0).
int32_t filmain_close();
// Saves a changed configuration and closes the files. With `mustClose` the
// file is closed in any case (a failed save is offered again until the user
// gives the changes up); without it a failed save keeps the file open and
// gives 0. 1 when closed or when nothing was open. Whether the master
// configuration file is uploaded at the close is decided first.
int32_t main_saveAndCloseFiles(int32_t mustClose);
// Closes the UPKO's host session and the file (deleting a newly created
// file that is still empty), uploads the configuration file as the master
// configuration file when asked, and empties the configuration. The
// configuration must be unchanged.
void CloseFiles(int32_t uploadMCF);
// The buttons of the dialogs that ask whether to go on writable or
// read-only: 6 takes write access and ends the dialog with 1 only when it
// was had (else the dialog stays for another choice), 7 ends it with 1 read-
// only, Cancel with 0. FALSE for any other command.
constexpr int FILMAIN_IDC_WRITABLE = 6;
constexpr int FILMAIN_IDC_READ_ONLY = 7;
INT_PTR filmain_writableOrReadOnlyCommand(HWND dialog, int command);
// Asks whether to resynchronise with the UPKO for an upgrade of the file's
// format: 1 to go on (with write access, or read-only as the user chose), 0
// to stop; standalone it tells that the host is needed and gives 0.
int32_t filmain_confirmUpgradeResync(HWND owner, LPCSTR upkoName);
// Deletes the file; when that fails the user is told why. True when
// deleted.
bool filmain_deleteEmptyCFGFile(LPCSTR name);
