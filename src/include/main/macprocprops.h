// The processor properties dialogs that opening a processor shows: "PROC"
// for a processor of the maker's style with one channel subsystem,
// "PROCMDF" for the processors of a machine in MDF style. They only show
// the processor; the dialogs they open make the changes.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

constexpr char MACPROC_PROPS_DIALOG[] = "PROC";
constexpr char MACPROC_PROPS_MDF_DIALOG[] = "PROCMDF";

// The shown attributes (3000 is PROCMDF's processor list).
constexpr int MACPROC_PROPS_IDC_ID = 3000;
constexpr int MACPROC_PROPS_IDC_DESCRIPTION = 3001;
constexpr int MACPROC_PROPS_IDC_SERIAL = 3002;
constexpr int MACPROC_PROPS_IDC_SHORT_NAME = 3003;
constexpr int MACPROC_PROPS_IDC_TYPE = 3004;
constexpr int MACPROC_PROPS_IDC_MODEL = 3005;
constexpr int MACPROC_PROPS_IDC_MODE = 3006;
constexpr int MACPROC_PROPS_IDC_LEVEL = 3007;
constexpr int MACPROC_PROPS_IDC_NETWORK = 3008;
constexpr int MACPROC_PROPS_IDC_CPC = 3009;
constexpr int MACPROC_PROPS_IDC_SYSTEM = 3010;
// The buttons.
constexpr int MACPROC_PROPS_IDC_PARTITIONS = 3011;
constexpr int MACPROC_PROPS_IDC_CHPIDS = 3012;
constexpr int MACPROC_PROPS_IDC_EDIT = 3013;
constexpr int MACPROC_PROPS_IDC_MAPPING = 3014;
constexpr int MACPROC_PROPS_IDC_STATUS = 1005;
constexpr int MACPROC_PROPS_IDC_PERFORMANCE = 1007;
constexpr int MACPROC_PROPS_IDC_HELP = 617;

// Opens the processor bound to the view: PROC or PROCMDF, or the processor
// dialog with channel subsystems for an XMP processor of the maker's style.
// True when a dialog opened from there changed something; false, showing
// nothing, for a machine in neither style.
bool macproc_editProcessor(HWND parent, tagMACHINE* machine, tagVIEW* view);
// Shows the processor's attributes in the dialog; in PROCMDF with refill
// the processor list is first filled with the machine's current processors
// and the processor selected.
void macproc_showProcessor(tagMACHINE* machine, tagHPROC* proc, bool refill, HWND dialog);
// The processor's performance data when its machine is in the active
// clowder or the profile takes every machine as in it; else warning 7810.
void macproc_showPerformance(HWND owner, tagMACHINE* machine, tagHPROC* proc);
// The CHPID-to-channel mapping ("CHPIDMAP") of a processor of a machine in
// MDF style: 1 when a changed table was committed.
int32_t macproc_mapChannels(HWND owner, tagMACHINE* machine, tagHPROC* proc);

void macproc_registerPropsTemplates(HINSTANCE module);
