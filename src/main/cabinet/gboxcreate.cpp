// CREATE_GENERAL_BOX: a new general box with its name, description, comments
// and suggested position and, on request, its first panel, made in one unit
// of work; "Create and Connect" opens the new box's view at once.
#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "cabmanip.h"
#include "di/cabinet.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/gennum.h"
#include "main/cabinet/cabdlgs.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t kPanelIdSize = 2;
constexpr int32_t kPanelSizeDigits = 2;
constexpr int32_t kFormatSize = 79;
// The panel size offered first: 4.
constexpr int32_t kDefaultSizeIndex = 3;

PlatDialog generalBoxTemplate()
{
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
    constexpr DWORD combo = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
    std::vector<PlatDialogItem> items = cabmanip_generalBoxFields(CABDLGS_IDC_BOX_NAME, CABDLGS_IDC_BOX_DESCRIPTION,
                                                                  CABDLGS_IDC_BOX_COMMENTS, CABDLGS_IDC_BOX_POSITION);
    items.insert(items.end(),
                 {
                     DlgAutoCheckBox("Create &Panel", CABDLGS_IDC_CREATE_PANEL, 7, 106, 80, 10, WS_TABSTOP),
                     DlgGroupBox("Panel", -1, 7, 118, 286, 100),
                     DlgLText("Panel &ID:", -1, 14, 132, 66, 8),
                     DlgEditText(CABDLGS_IDC_PANEL_ID, 82, 130, 24, 12, edit),
                     DlgLText("Panel d&escription:", -1, 14, 150, 66, 8),
                     DlgEditText(CABDLGS_IDC_PANEL_DESCRIPTION, 82, 148, 168, 12, edit),
                     DlgLText("&Rows:", -1, 14, 168, 66, 8),
                     DlgComboBox(CABDLGS_IDC_ROWS, 82, 166, 36, 80, combo),
                     DlgLText("C&olumns:", -1, 130, 168, 40, 8),
                     DlgComboBox(CABDLGS_IDC_COLUMNS, 172, 166, 36, 80, combo),
                     DlgLText("General Box Port Naming &Format:", -1, 14, 186, 180, 8),
                     DlgComboBox(CABDLGS_IDC_FORMAT, 14, 198, 272, 80, combo),
                     DlgPushButton("Create and Connect", CABDLGS_IDC_CREATE_AND_CONNECT, 7, 228, 80, 14, WS_TABSTOP),
                 });
    return dlgtemplate_standard(CABDLGS_CREATE_GENERAL_BOX_DIALOG, "Create General Box", 300, 250, std::move(items),
                                DlgButtonRow{120, 228, 58, true});
}

void fillSizes(HWND dialog, int id)
{
    SendDlgItemMessage(dialog, id, CB_LIMITTEXT, kPanelSizeDigits, 0);
    for (int32_t n = 1; n <= CABDLGS_MAX_PANEL_SIZE; ++n)
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(n).c_str()));
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, kDefaultSizeIndex, 0);
}

} // namespace

CreateGeneralBoxDialog::CreateGeneralBoxDialog() : ManipulateCabinetDialog(CABDLGS_CREATE_GENERAL_BOX_HELP) {}

bool CreateGeneralBoxDialog::run(HWND parent)
{
    connect_ = false;
    const bool created = doModal(parent, CABDLGS_CREATE_GENERAL_BOX_DIALOG);
    // The view opens once the create dialog is gone, on the new box.
    if (created && connect_ && record != nullptr)
        main_showCabinet(parent, record);
    return created;
}

BOOL CreateGeneralBoxDialog::onInitDialog(HWND)
{
    ScopedCursor wait(CABMANIP_WAIT_CURSOR);
    record = nullptr;
    limitText(CABDLGS_IDC_BOX_NAME, CABMANIP_NAME_SIZE);
    limitText(CABDLGS_IDC_BOX_DESCRIPTION, CABMANIP_DESCRIPTION_SIZE);
    limitText(CABDLGS_IDC_BOX_COMMENTS, CABMANIP_COMMENTS_SIZE);
    fillPositionList(CABDLGS_IDC_BOX_POSITION, CABMANIP_CENTRAL);
    SendDlgItemMessage(hwnd, CABDLGS_IDC_FORMAT, CB_LIMITTEXT, kFormatSize, 0);
    cabinet_fillNamingFormatCombo(GetDlgItem(hwnd, CABDLGS_IDC_FORMAT));
    limitText(CABDLGS_IDC_PANEL_ID, kPanelIdSize);
    limitText(CABDLGS_IDC_PANEL_DESCRIPTION, CABMANIP_DESCRIPTION_SIZE);
    fillSizes(hwnd, CABDLGS_IDC_ROWS);
    fillSizes(hwnd, CABDLGS_IDC_COLUMNS);
    lockPanelFields();
    return TRUE;
}

void CreateGeneralBoxDialog::lockPanelFields()
{
    const bool unlocked = IsDlgButtonChecked(hwnd, CABDLGS_IDC_CREATE_PANEL) == BST_CHECKED;
    for (int id : {CABDLGS_IDC_PANEL_ID, CABDLGS_IDC_PANEL_DESCRIPTION})
        SendDlgItemMessage(hwnd, id, EM_SETREADONLY, unlocked ? FALSE : TRUE, 0);
    for (int id : {CABDLGS_IDC_ROWS, CABDLGS_IDC_COLUMNS, CABDLGS_IDC_FORMAT, CABDLGS_IDC_CREATE_AND_CONNECT})
        EnableWindow(GetDlgItem(hwnd, id), unlocked ? TRUE : FALSE);
}

LRESULT CreateGeneralBoxDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == CABDLGS_IDC_CREATE_PANEL) {
        lockPanelFields();
        return 1;
    }
    if (id == CABDLGS_IDC_CREATE_AND_CONNECT &&
        (notificationCode == BN_CLICKED || notificationCode == BN_DOUBLECLICKED)) {
        connect_ = true;
        onOK();
        if (record == nullptr)
            connect_ = false;
        return 1;
    }
    return WinDialog::onCommand(id, controlWindow, notificationCode);
}

bool CreateGeneralBoxDialog::readPanelSize(int id, int32_t messageId, int32_t& value)
{
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t typed = gen_ulGetDlgItemDecimal(hwnd, id, &valid, &empty);
    if (!valid || empty) {
        gen_invalidComboValue(hwnd, id);
        return false;
    }
    if (typed < 1 || typed > static_cast<uint32_t>(CABDLGS_MAX_PANEL_SIZE)) {
        char text[RINGSTRING_SIZE] = {};
        std::snprintf(text, sizeof text, RingString(messageId), static_cast<int>(CABDLGS_MAX_PANEL_SIZE));
        int pressed = 0;
        gen_messageBox(&pressed, hwnd, text, main_getCaption(), MB_OK | MB_ICONEXCLAMATION);
        gen_selectField(hwnd, id);
        return false;
    }
    value = static_cast<int32_t>(typed);
    return true;
}

bool CreateGeneralBoxDialog::readPanel()
{
    panelId_ = cabmanip_trimmed(fieldText(CABDLGS_IDC_PANEL_ID, kPanelIdSize));
    if (panelId_.empty()) {
        gen_messageError(RingString(MSGID_ENTER_PANEL_ID));
        gen_selectEdit(hwnd, CABDLGS_IDC_PANEL_ID);
        return false;
    }
    panelDescription_ = fieldText(CABDLGS_IDC_PANEL_DESCRIPTION, CABMANIP_DESCRIPTION_SIZE);
    if (!readPanelSize(CABDLGS_IDC_ROWS, MSGID_NUMBER_OF_ROWS_MUST_BE, rows_) ||
        !readPanelSize(CABDLGS_IDC_COLUMNS, MSGID_NUMBER_OF_COLUMNS_MUST_BE, columns_))
        return false;
    format_ = fieldText(CABDLGS_IDC_FORMAT, kFormatSize);
    if (format_.empty()) {
        gen_messageInfo(RingString(MSGID_GENERAL_BOX_PORT_NAMING_FORMAT));
        gen_selectField(hwnd, CABDLGS_IDC_FORMAT);
        return false;
    }
    if (!cabinet_isPatchportNamingFormatValid(name_.c_str(), format_.c_str(), nullptr, false)) {
        gen_messageError(RingString(MSGID_GENERAL_BOX_NAME_AND_OR));
        gen_selectField(hwnd, CABDLGS_IDC_FORMAT);
        return false;
    }
    return true;
}

void CreateGeneralBoxDialog::create()
{
    const bool withPanel = IsDlgButtonChecked(hwnd, CABDLGS_IDC_CREATE_PANEL) == BST_CHECKED;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    tagCABINET* box = generalBox_create(name_.c_str(), description_.c_str(), comments_.c_str(), position_, 1);
    if (box == nullptr) {
        uow_backout();
        return;
    }
    if (withPanel)
        generalBox_addFirstPanel(box, panelId_.c_str(), panelDescription_.c_str(), rows_, columns_, format_.c_str());
    uow_markForBuild();
    if (!uow_end(RingString(MSGID_CREATE_GENERAL_BOX)))
        return;
    record = box;
    setGotoObject(&box->hdr);
    EndDialog(hwnd, 1);
}

LRESULT CreateGeneralBoxDialog::onOK()
{
    ScopedCursor wait(CABMANIP_WAIT_CURSOR);
    name_ = fieldText(CABDLGS_IDC_BOX_NAME, CABMANIP_NAME_SIZE);
    if (!checkName(nullptr, true, CABDLGS_IDC_BOX_NAME, name_))
        return 0;
    description_ = fieldText(CABDLGS_IDC_BOX_DESCRIPTION, CABMANIP_DESCRIPTION_SIZE);
    comments_ = fieldText(CABDLGS_IDC_BOX_COMMENTS, CABMANIP_COMMENTS_SIZE);
    position_ = selectedPosition(CABDLGS_IDC_BOX_POSITION);
    if (IsDlgButtonChecked(hwnd, CABDLGS_IDC_CREATE_PANEL) == BST_CHECKED && !readPanel())
        return 0;
    create();
    return 1;
}

int32_t generalBox_addFirstPanel(tagCABINET* box, LPCSTR panelId, LPCSTR description, int32_t rows, int32_t columns,
                                 LPCSTR format)
{
    cabinet_addPanel(box, panelId, rows, columns, format, description, true);
    return 1;
}

void gboxcreate_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, generalBoxTemplate());
}
