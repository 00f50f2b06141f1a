// The Create CHPIDs dialog ("ADDCHPIDS"): a range of CHPID numbers with
// common attributes created on the host in one unit of work, with the
// follow-up dialogs the new CHPIDs need.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHCP;

constexpr char ADDCHPIDS_DIALOG[] = "ADDCHPIDS";
constexpr int32_t ADDCHPIDS_HELP = 5031;

// The controls of ADDCHPIDS.
constexpr int ADDCHPIDS_IDC_TITLE = 1047;
constexpr int ADDCHPIDS_IDC_FROM = 3000;
constexpr int ADDCHPIDS_IDC_TO = 3001;
constexpr int ADDCHPIDS_IDC_DESCRIPTION = 3002;
constexpr int ADDCHPIDS_IDC_TYPE = 3003;
constexpr int ADDCHPIDS_IDC_DEDICATED = 3004;
constexpr int ADDCHPIDS_IDC_RECONFIGURABLE = 3005;
constexpr int ADDCHPIDS_IDC_SHARED = 3006;
constexpr int ADDCHPIDS_IDC_SPANNED = 3010;
constexpr int ADDCHPIDS_IDC_SWITCH = 3007;
constexpr int ADDCHPIDS_IDC_PCHID_LABEL = 4566;
constexpr int ADDCHPIDS_IDC_PCHID = 21238;
constexpr int ADDCHPIDS_IDC_MANAGED = 1026;
constexpr int ADDCHPIDS_IDC_CLUSTER = 3008;

// The highest PCHID a range may reach.
constexpr uint32_t ADDCHPIDS_MAX_PCHID = 0x6FF;

// Runs ADDCHPIDS on the HCP: 1 when CHPIDs were created and committed,
// else 0.
int32_t main_runDlgCreateChpids(HWND owner, tagHCP* hcp);

void addchpids_registerTemplate(HINSTANCE module);
