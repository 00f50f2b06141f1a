// The list of the CHPIDs that a change of CHPID type or access mode updates
// with it, shown for the user's confirmation: the modal dialog
// "SHOW_CHPID_UPDATE" of this library, opened by its caller over its own
// window with the parameter record as the creation parameter. It ends with
// 1 for OK (run the update) and 0 for Cancel.
#pragma once

#include <cstdint>

#include <plat/wm.h>

#include "objs/ocl.h"

constexpr const char* DI_DLG_SHOW_CHPID_UPDATE = "SHOW_CHPID_UPDATE";
constexpr int IDC_CHPIDUPD_LIST = 622;
constexpr int IDC_CHPIDUPD_HELP = 617;

struct ChpidUpdateParms {
    OCL hchpids;   // the host CHPIDs that change, sorted by number
    uint32_t type; // the CHPID type each gets
    uint32_t mode; // the access mode each gets: 0 none, 1 DED, 2 REC, 3 SHR, 4 SPAN
};

INT_PTR CALLBACK dlgShowChpidUpdate(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void chpidupd_register(HINSTANCE module);
