// The list dialogs of the device and remote-copy connection kinds.
// Stand-ins until those dialogs are built: each set-up records its call in
// the call log and answers as a test set it (0 at start).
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
