#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/gen.h"
#include "di/switch.h"
#include "main/connect/connectcmds.h"
#include "main/connect/crossbar.h"
#include "main/connect/disconncmds.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "xbarfields.h"

namespace {

constexpr int32_t kMaxDepth = 2;

// The CROSSBAR windows open now, nested in one another.
int32_t g_depth = 0;

class CrossbarDialog : public WinDialog {
public:
    CrossbarDialog(tagSWITCH* crossbar, tagPORT* chosen)
        : WinDialog(CROSSBAR_HELP, 1), crossbar_(crossbar), chosen_(chosen)
    {
    }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onDestroy() override;
    LRESULT onCommand(int id, HWND controlWindow, int code) override;

private:
    void showCrossbar();
    void showPorts();
    void showLinks();
    void updateDisconnect();
    // The selected row's interface, or the error box 2011 and null.
    template <class T> T* selected(int list) const;
    void changed() { cancelToClose(); }
    void connect();
    void disconnect();
    void editLink();

    tagSWITCH* crossbar_;
    tagPORT* chosen_;
    bool counted_ = false;
};

BOOL CrossbarDialog::onInitDialog(HWND)
{
    counted_ = true;
    if (++g_depth > kMaxDepth) {
        gen_messageError(RingString(MSGID_TWO_EDIT_CROSSBAR_SWITCH_DIALOGS));
        EndDialog(hwnd, 0);
        return TRUE;
    }
    result = 0;
    showCrossbar();
    return TRUE;
}

LRESULT CrossbarDialog::onDestroy()
{
    if (counted_)
        --g_depth;
    return 0;
}

void CrossbarDialog::showCrossbar()
{
    SetDlgItemText(hwnd, CROSSBAR_IDC_LABEL, crossbar_->szName);
    SetDlgItemText(hwnd, CROSSBAR_IDC_SERIAL, crossbar_->szSerial);
    SetDlgItemText(hwnd, CROSSBAR_IDC_SHORT_NAME, crossbar_->szShortName);
    SetDlgItemText(hwnd, CROSSBAR_IDC_PORT_COUNT_TEXT, std::to_string(crossbar_->lPortCount).c_str());
    SetDlgItemText(hwnd, CROSSBAR_IDC_LINK_COUNT_TEXT, std::to_string(crossbar_->lLinkCount).c_str());
    showPorts();
    showLinks();
    switch_fillVConfigCombo(crossbar_, GetDlgItem(hwnd, CROSSBAR_IDC_VCONFIG));
}

// The interfaces with the selection kept (at first the given port).
void CrossbarDialog::showPorts()
{
    LPARAM kept = reinterpret_cast<LPARAM>(chosen_);
    chosen_ = nullptr;
    gen_listboxGetCurSelData(hwnd, CROSSBAR_IDC_PORTS, &kept);
    SendDlgItemMessage(hwnd, CROSSBAR_IDC_PORTS, LB_RESETCONTENT, 0, 0);
    for (int32_t i = 0; i < crossbar_->lPortCount; ++i) {
        tagPORT* port = crossbar_->lpPorts[i];
        gen_addListboxItemWithData(hwnd, CROSSBAR_IDC_PORTS, xbarfields_interfaceText(port).c_str(),
                                   reinterpret_cast<LPARAM>(port));
    }
    if (kept != 0)
        gen_selectListBoxItem(hwnd, CROSSBAR_IDC_PORTS, kept);
    updateDisconnect();
}

void CrossbarDialog::showLinks()
{
    LPARAM kept = 0;
    gen_listboxGetCurSelData(hwnd, CROSSBAR_IDC_LINKS, &kept);
    SendDlgItemMessage(hwnd, CROSSBAR_IDC_LINKS, LB_RESETCONTENT, 0, 0);
    for (int32_t i = 0; i < crossbar_->lLinkCount; ++i) {
        tagLINK* link = crossbar_->lpLinks[i];
        gen_addListboxItemWithData(hwnd, CROSSBAR_IDC_LINKS, xbarfields_interfaceText(link).c_str(),
                                   reinterpret_cast<LPARAM>(link));
    }
    if (kept != 0)
        gen_selectListBoxItem(hwnd, CROSSBAR_IDC_LINKS, kept);
}

void CrossbarDialog::updateDisconnect()
{
    LPARAM data = 0;
    const bool above = gen_listboxGetCurSelData(hwnd, CROSSBAR_IDC_PORTS, &data) != 0 && data != 0 &&
                       cmInt_superObj(reinterpret_cast<tagPORT*>(data)) != nullptr;
    EnableWindow(GetDlgItem(hwnd, CROSSBAR_IDC_DISCONNECT), above ? TRUE : FALSE);
}

template <class T> T* CrossbarDialog::selected(int list) const
{
    LPARAM data = 0;
    if (gen_listboxGetCurSelData(hwnd, list, &data) == 0 || data == 0) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return nullptr;
    }
    return reinterpret_cast<T*>(data);
}

void CrossbarDialog::connect()
{
    auto* port = selected<tagPORT>(CROSSBAR_IDC_PORTS);
    if (port == nullptr || !main_connectCmInt(hwnd, &port->cm.hdr, nullptr))
        return;
    changed();
    showPorts();
    showLinks();
}

void CrossbarDialog::disconnect()
{
    auto* port = selected<tagPORT>(CROSSBAR_IDC_PORTS);
    if (port == nullptr || gen_confirmDisconnect(hwnd, RingString(MSGID_CROSSBAR_CHANNEL_INTERFACE)) == 0)
        return;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    if (!main_disconnectPhysObj(hwnd, &port->cm.hdr)) {
        // What a refused disconnect did is taken back with its unit.
        uow_backout();
        showPorts();
        return;
    }
    uow_markForBuild();
    if (uow_end(RingString(MSGID_DISCONNECT_OF_CROSSBAR_CHANNEL_INTERFACE)))
        changed();
    showPorts();
}

void CrossbarDialog::editLink()
{
    auto* link = selected<tagLINK>(CROSSBAR_IDC_LINKS);
    if (link == nullptr || crossbar_editLink(hwnd, link) == 0)
        return;
    changed();
    showLinks();
}

LRESULT CrossbarDialog::onCommand(int id, HWND, int code)
{
    switch (id) {
    case CROSSBAR_IDC_PORTS:
        if (code == LBN_SELCHANGE)
            updateDisconnect();
        else if (code == LBN_DBLCLK)
            connect();
        return 1;
    case CROSSBAR_IDC_CONNECT:
        connect();
        return 1;
    case CROSSBAR_IDC_DISCONNECT:
        disconnect();
        return 1;
    case CROSSBAR_IDC_PORT_ORDER:
        if (crossbar_reorderPorts(hwnd, crossbar_) != 0) {
            changed();
            showPorts();
        }
        return 1;
    case CROSSBAR_IDC_LINKS:
        if (code == LBN_DBLCLK)
            editLink();
        return 1;
    case CROSSBAR_IDC_LINK_EDIT:
        editLink();
        return 1;
    case CROSSBAR_IDC_LINK_ORDER:
        if (crossbar_reorderLinks(hwnd, crossbar_) != 0) {
            changed();
            showLinks();
        }
        return 1;
    case CROSSBAR_IDC_EDIT:
        if (crossbar_edit(hwnd, crossbar_) != 0) {
            changed();
            showCrossbar();
        }
        return 1;
    case CROSSBAR_IDC_CONFIGS:
        if (crossbr_runConfigs(crossbar_, hwnd) != 0) {
            switch_fillVConfigCombo(crossbar_, GetDlgItem(hwnd, CROSSBAR_IDC_VCONFIG));
            changed();
        }
        return 1;
    case CROSSBAR_IDC_VCONFIG:
        if (code == CBN_SELCHANGE && switch_setVConfigFromCombo(crossbar_, GetDlgItem(hwnd, CROSSBAR_IDC_VCONFIG))) {
            changed();
            setTextDirty(1);
        }
        return 1;
    default:
        return 0;
    }
}

} // namespace

int32_t crossbar_show(HWND parent, tagHEADER* switchOrInterface)
{
    LOCALASSERT(switchOrInterface != nullptr &&
                (switchOrInterface->type == TYPE_SWITCH || switchOrInterface->type == TYPE_PORT));
    tagPORT* port = nullptr;
    auto* crossbar = reinterpret_cast<tagSWITCH*>(switchOrInterface);
    if (switchOrInterface->type == TYPE_PORT) {
        port = reinterpret_cast<tagPORT*>(switchOrInterface);
        crossbar = port->lpSwitch;
    }
    CrossbarDialog dialog(crossbar, port);
    return dialog.doModal(parent, CROSSBAR_DIALOG) ? 1 : 0;
}
