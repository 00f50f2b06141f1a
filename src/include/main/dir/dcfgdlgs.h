// The port matrix editor's dialogs on the configuration being edited (an
// open dircfg session): one port's name, blocked flag and dedicated
// partner, and the save of the working copy under another ID, switch or
// location.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "main/windialog.h"
#include "objs/records.h"

constexpr char DCFG_EDIT_PORT_DIALOG[] = "EDIT_PORT_CONFIG";
constexpr char DCFG_SAVE_AS_DIALOG[] = "SAVE_DIRECTOR_CONFIG_AS";
constexpr int32_t DCFG_EDIT_PORT_HELP = 5474;
constexpr int32_t DCFG_SAVE_AS_HELP = 5477;

// EDIT_PORT_CONFIG.
constexpr int DCFG_IDC_CONNECTED_TO = 3016;
constexpr int DCFG_IDC_PORT_NAME = 611;
constexpr int DCFG_IDC_DEDICATED_TO = 3017;
constexpr int DCFG_IDC_BLOCKED = 3018;
// SAVE_DIRECTOR_CONFIG_AS.
constexpr int DCFG_IDC_SWITCH = 1020;
constexpr int DCFG_IDC_CONFIG_ID = 1018;
constexpr int DCFG_IDC_DESCRIPTION = 3001;
constexpr int DCFG_IDC_IN_UPKO = 1011;
constexpr int DCFG_IDC_ON_SWITCH = 1012;
constexpr int DCFG_IDC_COPY_NAMES = 1016;
// Posted by the save-as dialog to itself once a chosen ID is in the
// configuration combo's edit field.
constexpr UINT WM_DCFG_ID_CHOSEN = 1528;

class EditPortConfigDialog : public WinDialog {
public:
    EditPortConfigDialog();
    // True after OK, with the port's name, dedication and blocked flag set
    // in the working copy; the dialog opens where the last one closed with
    // OK when asked (and one did), else centred on the pointer.
    bool run(HWND owner, int32_t port, bool useRememberedPosition);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;

private:
    void place();
    void fillPartners();
    // False after the warning for a partner that cannot be; *partner -1
    // for none.
    bool readPartner(int32_t* partner);
    void warn(const char* text);

    int32_t port_ = 0;
    bool useRememberedPosition_ = false;
};

class SaveDircfgAsDialog : public WinDialog {
public:
    SaveDircfgAsDialog();
    // True after the working copy was saved.
    bool run(HWND owner, tagHSWITCH* hswitch, uint32_t location);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    tagHSWITCH* selectedSwitch() const;
    void fillConfigurations();
    void showChosenDescription();
    bool save(tagHSWITCH* target, const char* id, const char* description);

    tagHSWITCH* hswitch_ = nullptr;
    uint32_t location_ = 'I';
};
