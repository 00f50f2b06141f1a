// The host turning a UPKO into RUSK input or I/O configuration statements,
// and statements migrated back into a UPKO. Stand-ins until the host
// dialogs are built: each records its call in the call log and answers as
// cancelled.
#pragma once

#include <plat/core.h>

// `loaded`: the UPKO is the open configuration's, whose model gives the
// lists.
INT_PTR runCreateRuskDialog(HWND parent, LPCSTR upkoName, BOOL loaded);
INT_PTR runMigrateIoStmtsDialog(HWND parent, LPCSTR upkoName);
