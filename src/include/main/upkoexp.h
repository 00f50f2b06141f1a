// A whole UPKO exported from the host into a PC file, and imported from one.
// Stand-ins until the host dialogs are built: each records its call in the
// call log and answers as cancelled; the import leaves the name a test set.
#pragma once

#include <plat/core.h>

// 1 exported, 0 cancelled.
INT_PTR upkoexp_runExportDialog(HWND parent, LPCSTR upkoName);
// `name` (FMGMT_UPKO_MAX + 1 bytes) enters with the proposal and leaves
// with the imported UPKO's name, or empty when cancelled.
INT_PTR upkoexp_runImportDialog(HWND parent, LPSTR name);
