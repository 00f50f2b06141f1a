// Building a production UPKO on the host ("PROD_UPKO"): the production
// name, following the naming convention, its volume and two descriptor
// fields asked; the work UPKO prepared, its activity log offered for an
// entry, and the production UPKO made.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/hiupko.h"

constexpr char UPKOPROD_DIALOG[] = "PROD_UPKO";
constexpr int UPKOPROD_IDC_NAME = 3003;
constexpr int UPKOPROD_IDC_DESCRIPTOR1 = 3014;
constexpr int UPKOPROD_IDC_DESCRIPTOR2 = 3015;
constexpr int UPKOPROD_IDC_VOLUME = 634;
constexpr int UPKOPROD_IDC_HELP = 617;
constexpr uint32_t UPKOPROD_HELP_ID = 5055;
constexpr uint32_t UPKOPROD_DESCRIPTOR_MAX = 8;
// The host's feature level of the disaster-recovery site's operating system.
constexpr int32_t UPKOPROD_DR_SITE_FEATURE = 31;

constexpr int32_t UPKOPROD_NOTHING = 0;
constexpr int32_t UPKOPROD_BUILT = 1;
constexpr int32_t UPKOPROD_HOST_CHANGED = 2; // cancelled after a change on the host

// Runs "PROD_UPKO" for the work UPKO `work`: from the open configuration
// (`fromConfig`, the Build Production command) or from the UPKO manager.
// On UPKOPROD_BUILT the production name is in `production`
// (UPKOASK_NAME_SIZE bytes), its volume in `volume` (UPKOCREATE_VOLUME_SIZE
// bytes; on a hypervisor host also the volume given) and its token in
// `token` (16 bytes, when given).
int32_t filedlg_askProdUPKO(LPCSTR work, BOOL fromConfig, LPSTR production, LPSTR volume, uint8_t* token, HWND owner);
// The UPKO's information: online from the host (a failure shown), else the
// configuration's own copy, which a file whose details need refreshing
// cannot give. True when `info` was filled.
bool filedlg_getUPKOInfo(LPCSTR name, HIUPKOINFO* info);
// Registers the dialog's template with the library's module.
void upkoprod_registerTemplate(HINSTANCE module);
