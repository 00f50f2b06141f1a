// The channel-subsystem dialogs: Create Channel Subsystem (1215) for a
// processor with several channel subsystems, and on its alternate
// processors too, and Edit Channel Subsystem (12681).
#pragma once

#include <plat/core.h>

struct tagHCP;
struct tagHPROC;

constexpr int CSDLGS_CREATE_DIALOG = 1215;
constexpr int CSDLGS_EDIT_DIALOG = 12681;
constexpr int CSDLGS_IDC_HEADING = 1050;
constexpr int CSDLGS_IDC_ID = 1042;
constexpr int CSDLGS_IDC_DESCRIPTION = 1043;
// The maximum devices of subchannel sets 0 to 3 and their labels.
constexpr int CSDLGS_IDC_MAX0 = 1044;
constexpr int CSDLGS_IDC_MAX1 = 1045;
constexpr int CSDLGS_IDC_MAX2 = 1058;
constexpr int CSDLGS_IDC_MAX3 = 1047;
constexpr int CSDLGS_IDC_LABEL0 = 3135;
constexpr int CSDLGS_IDC_LABEL1 = 3136;
constexpr int CSDLGS_IDC_LABEL2 = 3137;
constexpr int CSDLGS_IDC_LABEL3 = 3138;

// True when a channel subsystem was created for the processor (in a unit
// of its own).
bool runCreateCSDialog(HWND window, tagHPROC* proc);
// True when the channel subsystem was changed (in a unit of its own).
bool cs_runEditCSDialog(HWND window, tagHCP* css);

void csdlgs_registerTemplates(HINSTANCE module);
