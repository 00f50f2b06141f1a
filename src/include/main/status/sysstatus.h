// System Status: the Skelda status of the system image on a host processor
// or partition, as its own host reports it.
#pragma once

#include <vector>

#include "di/osystem.h"
#include "main/windialog.h"
#include "objs/records.h"

class SystemStatusDialog : public WinDialog {
public:
    SystemStatusDialog();
    // The dialog's result, or -1 without a dialog: no image runs on the
    // processor or partition (after a warning), or its status query failed
    // (after the query's message).
    INT_PTR run(HWND parent, int templateId, tagHEADER* hpp);
    static const char* activationText(const OSystemStatusInfo& info);

    BOOL onInitDialog(HWND focusControl) override;

private:
    tagHEADER* hpp_ = nullptr;
    OSystem* image_ = nullptr;
    std::vector<OSystemStatusInfo> infos_;
};
