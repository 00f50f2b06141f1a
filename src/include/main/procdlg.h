// The processor dialog (1216) of a processor with several channel
// subsystems: the processor's attributes, read-only, over the list of its
// channel subsystems, with their create, edit, copy and delete and the
// doors to the partitions and CHPIDs of one of them.
#pragma once

#include <plat/core.h>

#include "objs/records.h"

struct tagHCP;

constexpr int PROCDLG_DIALOG = 1216;
constexpr int32_t PROCDLG_HELP = 5950;
constexpr char PROCDLG_LIST_NAME[] = "Channel Subsystem";
// The host level at which channel subsystems can be copied.
constexpr int32_t PROCDLG_COPY_LEVEL = 22;

// The shown attributes.
constexpr int PROCDLG_IDC_ID = 3000;
constexpr int PROCDLG_IDC_SHORT_NAME = 1064;
constexpr int PROCDLG_IDC_SYSTEM = 3010;
constexpr int PROCDLG_IDC_DESCRIPTION = 3001;
constexpr int PROCDLG_IDC_SERIAL = 3002;
constexpr int PROCDLG_IDC_TYPE = 3004;
constexpr int PROCDLG_IDC_MODEL = 3005;
constexpr int PROCDLG_IDC_MODE = 3006;
constexpr int PROCDLG_IDC_LEVEL = 3007;
constexpr int PROCDLG_IDC_NETWORK = 3008;
constexpr int PROCDLG_IDC_CPC = 3009;
constexpr int PROCDLG_IDC_LOCAL_SYSTEM = 3091;
// The channel subsystems and their buttons.
constexpr int PROCDLG_IDC_LIST = 1063;
constexpr int PROCDLG_IDC_COLUMNS = 1065;
constexpr int PROCDLG_IDC_PARTITIONS = 1039;
constexpr int PROCDLG_IDC_CHPIDS = 1040;
constexpr int PROCDLG_IDC_CS_EDIT = 1037;
constexpr int PROCDLG_IDC_CS_CREATE = 1000;
constexpr int PROCDLG_IDC_CS_COPY = 1062;
constexpr int PROCDLG_IDC_CS_DELETE = 1038;
// The processor's buttons.
constexpr int PROCDLG_IDC_EDIT = 3013;
constexpr int PROCDLG_IDC_STATUS = 1005;
constexpr int PROCDLG_IDC_PERFORMANCE = 1007;

// Runs 1216 on the processor and its first channel subsystem (or none):
// true when a channel subsystem was created, edited, copied or deleted.
bool macproc_runProcessorDialog(HWND owner, tagHCP* css, tagHPROC* proc);

void procdlg_registerTemplate(HINSTANCE module);
