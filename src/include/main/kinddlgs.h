// The list dialogs of the remote-copy connection kind. Stand-ins until
// those dialogs are built: each set-up records its call in the call log and
// answers as a test set it (0 at start).
#pragma once

#include <plat/core.h>

#include "main/objlistdlg.h"

class EditTWILConnectionsDialog {
public:
    bool setUp(HWND parent);
};
