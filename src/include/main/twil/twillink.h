// The link-parameters page of the create and edit wizards: the switch, link
// address and CUADD of each row's link and the description and device
// number of the connection, written by Finish in one unit of work.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "main/twil/twilpaths.h"
#include "main/wizard.h"

constexpr int TWILLINK_IDC_DESCRIPTION = 1015;
constexpr int TWILLINK_IDC_DEVN = 1025;
constexpr int TWILLINK_IDC_INTERFACES = 1056;
constexpr int TWILLINK_IDC_SOURCE_CU = 1058;
constexpr int TWILLINK_IDC_SWITCH = 1051;
constexpr int TWILLINK_IDC_LINK_ADDRESS = 1052;
constexpr int TWILLINK_IDC_CUADD = 1053;
constexpr int TWILLINK_IDC_TARGET_CU = 1055;
constexpr int TWILLINK_IDC_NEXT_ROW = 1057;
constexpr int TWILLINK_ROW_CONTROLS = 6;
constexpr char TWILLINK_UNDO[] = "create TWIL connection";

// Control k (0: interfaces ... 5: target CU) of row r.
constexpr int twillink_rowId(int row, int k)
{
    return 9000 + TWILLINK_ROW_CONTROLS * row + k;
}

class CreateTWILDlg4 : public WizDialog {
public:
    CreateTWILDlg4(int32_t helpId, TWILWizardData* data) : WizDialog(helpId), data_(data) {}

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizFinish(PSHNOTIFY* notification) override;

private:
    void createRows();
    void fillRows();
    void fillRow(int row, const TWILPathContext& path, const tagCUINTCU* link);
    void fillLinkAddresses(int row, const TWILPathContext& path, const tagCUINTCU* link);
    // Whether the target's switch carries the existing link's first route
    // dynamically.
    static bool routeUsesSwitch(const tagCUINTCU* link, const tagDIR* targetSwitch);
    // False when a value of the row is refused (its message shown); with
    // `write` the row's link is found or made and set.
    bool applyRow(int row, const TWILPathContext& path, const char* description, int32_t devn, bool write);
    // The connection's link r when it runs the row's pair.
    const tagCUINTCU* existingLink(int row, const TWILPathContext& path) const;

    TWILWizardData* data_;
    TWILWizardData snapshot_;
    int rowHeight_ = 0;
};

class CreateTWILDlg4_asCreate : public CreateTWILDlg4 {
public:
    explicit CreateTWILDlg4_asCreate(TWILWizardData* data);
};

class CreateTWILDlg4_asEdit : public CreateTWILDlg4 {
public:
    explicit CreateTWILDlg4_asEdit(TWILWizardData* data);
};

void twillink_registerTemplates(HINSTANCE module);
