// Deleting and disconnecting diagram objects: the Delete command on the
// selection, the context menus' Delete and Disconnect items, the object
// lists' Delete button, and what each kind of object allows.
#pragma once

#include <cstdint>

#include <plat/wm.h>

#include "objs/ocl.h"
#include "objs/records.h"

// What an object allows.
bool delete_isDeletable(const tagHEADER* object);
bool delete_canDisconnect(const tagHEADER* object);
bool delete_hasEditableCable(const tagHEADER* object);
bool delete_hasFiberLink(const tagHEADER* object);
// Not empty and every selected object deletable.
bool delete_allSelectedDeletable();
// Empty, or every selected object disconnectable.
bool delete_allSelectedDisconnectable();

// 0 when no question is needed, 1 Yes, 2 No or Cancel.
int32_t delete_confirmIntegratedStrings(const tagCONTROLLER* controller, HWND owner);

// One object, inside the caller's unit of work; true on success.
bool delete_deleteOne(tagHEADER* object);
bool delete_disconnectOne(tagHEADER* object);
// The selection, each in one unit of work.
void delete_deleteSelected();
void delete_disconnectSelected();

// The Delete command (2201).
void delete_deleteSelection();
// The context menus' Delete and Disconnect items.
void delete_deleteObject(tagHEADER* object);
// The object lists' Delete: the list's objects, all of one kind, with
// boxes owned by the owner; 1 when they were deleted in one unit.
int32_t delete_deleteObjects(HWND owner, OCL list);

// The dialog "CONFIRMDELETE": its check box shows and sets the
// confirmation option; OK ends it with 1, Cancel with 0.
constexpr const char* DELETE_CONFIRM_DIALOG = "CONFIRMDELETE";
constexpr int DELETE_IDC_CONFIRM = 864;
INT_PTR CALLBACK confirmationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Command handlers: 2201, the context menus' Delete and Disconnect items,
// and Options > Confirmation (8101).
int32_t delcmd_deleteSelection(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t delcmd_deleteObject(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t delcmd_confirmation(UINT id, int32_t* validate, int32_t* mayValidate);
