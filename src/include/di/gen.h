// Generic functions of the data interface: message boxes, the standard
// confirmations, and the selection shown in the status bar.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/objhdr.h"

// Keeps the cursor around the box and beeps first; *pressed receives the
// button. A box that cannot be shown ends in the out-of-memory stop.
void gen_messageBox(int* pressed, HWND owner, LPCSTR text, LPCSTR caption, UINT style);
// OK-only boxes owned by the main window's last active pop-up, with the
// library's caption and the icon of their name.
void gen_messageInfo(LPCSTR text);
void gen_messageError(LPCSTR text);
void gen_messageWarning(LPCSTR text);

// The user's preference 28 ("Confirm on Delete", default on) off: 1 without
// asking. Otherwise a warning box owned by `owner` with the library's
// caption and the second button as default; 1 only for Yes. A question
// longer than 511 characters is cut.
int32_t gen_confirmCancel(HWND owner, LPCSTR question);
int32_t gen_confirmDelete(HWND owner, LPCSTR name);
// Yes and No only.
int32_t gen_confirmSpannedDelete(HWND owner, LPCSTR name);
int32_t gen_confirmDisconnect(HWND owner, LPCSTR name);

// Field 0 of the status bar, without borders: the selection's full text
// while the base library's message stack is empty, else the stack's top.
void status_refresh();
// Clears the current selection and its text, refreshes the status bar and
// has it repainted.
void gen_setCurSelectionToNull();
// Takes the record out of the current selection, the selected set and the
// go-to object, where it is any of them.
void gen_deselectObject(tagHEADER* record);
// gen_deselectObject, then returns the record to its pool. Logs nothing: the
// caller has logged the record.
void gen_deleteObject(tagHEADER* record);
