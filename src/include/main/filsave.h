// Saving the configuration file: the Save command, the save that puts a
// complete new file in place of the old one through a temporary file beside
// it, copies under another name, Copy Configuration Files, and the question
// after a failed save at close.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The Save command: SaveCFGFile under the configuration's own name; 0 at
// once while no file is open.
int32_t filmain_save();
// Saves under `name`; 1 when saved (the configuration is then unchanged and
// saved since opened), 0 on failure (shown; the configuration stays
// changed). At close, a configuration that only a resynchronisation changed
// is offered to be left unsaved, which counts as saved.
int32_t SaveCFGFile(LPCSTR name, int32_t atClose);
// Writes the configuration and swaps it in under the name with the
// extension of the compression setting; the file is open for update under
// that name afterwards. 1 when written and swapped in, 0 otherwise (shown).
int32_t filmain_writeCFGFile(LPCSTR name);
// Writes the configuration as a copy under `name` (production or work file
// by the flag); the open file, its name and flags are left alone. A copy
// that cannot be written is deleted. Runs in the caller's unit of work,
// which renames the UPKO for the copy and is then backed out. True when
// written.
bool filmain_saveCopyAs(LPCSTR name, BOOL production);
// The Copy Configuration Files command: copies the UPKO on the host and
// writes a copy of the file that names the target UPKO. True once the host
// copy succeeded, whatever the file write gave.
bool filmain_copyConfigFiles();
// After a failed save at close: 1 when the user gives the changes up (the
// file is closed and the configuration unchanged), 0 to retry.
int32_t filmain_askRetrySave();
