// The Host Communication Adapter Attributes dialog (12683): the adapter id
// and port of new or changed CHPIDs of a type that has them, chosen from
// the host's lists for the processor.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "main/windialog.h"

struct tagHCP;

constexpr int HCAATTRS_DIALOG = 12683;
constexpr int32_t HCAATTRS_HELP = 5038;
constexpr int HCAATTRS_IDC_ID = 3087;
constexpr int HCAATTRS_IDC_PORT = 3088;
// The adapter id that stands for "*".
constexpr uint32_t HCAATTRS_ANY_ID = 0xFF;

class HcaAttributesDialog : public WinDialog {
public:
    // newFlag: the fields start empty; otherwise with *adapterId and *port,
    // which OK overwrites.
    HcaAttributesDialog(tagHCP* hcp, uint32_t chpidType, bool newFlag, uint32_t* adapterId, uint32_t* port);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    void fill(int id);

    std::string procName_;
    uint32_t chpidType_;
    bool new_;
    uint32_t* adapterId_;
    uint32_t* port_;
    bool idsLoaded_ = false;
    bool portsLoaded_ = false;
};

// Runs 12683 over `owner`: non-zero when the user
// confirmed valid values, which are then stored through the pointers.
int32_t main_runDlgHcaAttributes(HWND owner, tagHCP* hcp, uint32_t chpidType, int32_t newFlag, uint32_t* adapterId,
                                 uint32_t* port);

void hcaattrs_registerTemplate(HINSTANCE module);
