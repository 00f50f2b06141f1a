// File dialogs by purpose: every local file the user picks is chosen
// through filedlg_chooseFile, set up for a numbered purpose (as a rule the
// id of the command or button that asks for the file), which fixes the
// title, filter, default extension, open or save form, overwrite prompt and
// the settings key that remembers the folder of the last choice.
#pragma once

#include <cstdint>

#include <plat/wm.h>

constexpr int32_t FILEDLG_NAME_SIZE = 260;

// `name` (FILEDLG_NAME_SIZE characters) holds the proposal, of which only
// the file name and extension are used, and receives the chosen path. The
// variant picks between the two forms of purposes 1501 and 3096. 1 when a
// file was chosen, 0 when the user cancelled or the dialog failed (shown).
// A purpose not in the table is an internal failure.
int32_t filedlg_chooseFile(LPSTR name, uint32_t purpose, int32_t variant);
// A file dialog's failure code told to the user (message 4682, no owner,
// task-modal).
void filedlg_showDialogError(DWORD code);
// The proposal for the configuration-file purposes of Open, Open Special,
// Copy Configuration Files, Build Production, Make Work and UPKOs, then
// filedlg_chooseFile. For Open and Open Special a file name waiting in the
// logon record is taken without a dialog (for Open Special with the
// UPKO name beside it, written to `upkoName`). Any other purpose is an
// internal failure.
int32_t filedlg_proposeFileName(LPSTR upkoName, LPSTR fileName, uint32_t purpose);
// A local file name for the UPKO: its part from "UPKO" to the next "." (or
// blank, on a hypervisor host), else its last qualifier, made safe to stand
// in a folder, with the configuration-file extension of the command.
// `fileName` holds FILEDLG_NAME_SIZE characters.
void filedlg_fileNameFromUPKO(LPSTR fileName, LPCSTR upkoName);
// The folder offered when none is remembered; `folder` holds MAX_PATH
// characters.
void filedlg_defaultFolder(LPSTR folder, uint32_t purpose);
// Centres the dialog on its first paint after its initialisation.
UINT_PTR CALLBACK filedlg_centreHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The configuration written as a work file under a new temporary name
// (FILEDLG_NAME_SIZE characters) in the folder of `configName`, with the
// work extension of the compression setting; true when written.
bool filedlg_writeTempWorkFile(LPCSTR configName, LPSTR tempName);
