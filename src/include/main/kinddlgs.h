// The list dialogs of the device, remote-copy connection and
// configuration-package kinds, and the master configuration
// file's mismatch resolution list with its list view. Stand-ins until those
// dialogs are built: each set-up records its call in the call log and
// answers as a test set it (0 at start).
#pragma once

#include <plat/core.h>

#include "main/objlistdlg.h"

class DeviceListDialog {
public:
    // One action of the two, as the object list dialog's set-up.
    bool setUp(HWND parent, const RecordType* type, const char* title, ObjectListEdit edit, ObjectListLocate locate);
};

class EditTWILConnectionsDialog {
public:
    bool setUp(HWND parent);
};

class PackageListDialog {
public:
    bool setUp(HWND parent, const RecordType* type, ObjectListEdit edit);
};

// The list the master configuration file's compare made of its mismatches.
struct MCFMismatchList;

// The expandable list view of the mismatch list ("MCFExpListView").
class MCFExpandableListView {
public:
    static void registerClass();
};

class MCFListDialog {
public:
    // Runs "MCF_RESOLUTION_DIALOG" over the compare's mismatch records, its
    // master and local files and its list; the dialog's result.
    int32_t setUp(HWND parent, const RecordType* type, const char* title, ObjectListLocate locate, OCL mismatches,
                  LPCSTR masterPath, LPCSTR localPath, MCFMismatchList* list);
};
