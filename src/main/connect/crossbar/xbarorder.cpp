#include <algorithm>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/objname.h"
#include "di/switch.h"
#include "main/connect/crossbar.h"
#include "main/dgmopts.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "xbarfields.h"

namespace {

constexpr int32_t kReorderHelp = 5075;
constexpr char kReorderDialog[] = "REORDER";
constexpr char kNotAllMoved[] = "Some interfaces have not been processed.\r\nMove all interfaces to the right column, "
                                "or Cancel.";

// The channel interfaces (ports) or the control-unit interfaces (links) of
// one switch, as the array they are kept in.
struct InterfaceKind {
    int32_t captionMessage;
    int32_t unitMessage;
    int tabStop;
    bool links;
};
constexpr InterfaceKind kPorts{MSGID_BUILD_NEW_CHANNEL_INTERFACE_ORDER, MSGID_REORDER_CROSSBAR_CHANNEL_INTERFACES, 14,
                               false};
constexpr InterfaceKind kLinks{MSGID_BUILD_NEW_CONTROL_UNIT_INTERFACE, MSGID_REORDER_CROSSBAR_CONTROL_UNIT_INTERFACES,
                               22, true};

class InterfaceOrderDialog : public WinDialog {
public:
    InterfaceOrderDialog(tagSWITCH* crossbar, const InterfaceKind& kind)
        : WinDialog(kReorderHelp, 1), crossbar_(crossbar), kind_(kind)
    {
        const int32_t count = kind.links ? crossbar->lLinkCount : crossbar->lPortCount;
        for (int32_t i = 0; i < count; ++i)
            current_.push_back(kind.links ? static_cast<void*>(crossbar->lpLinks[i])
                                          : static_cast<void*>(crossbar->lpPorts[i]));
    }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int code) override;
    LRESULT onOK() override;

private:
    // The name the interface at that position of the new order will get.
    std::string nameAt(int32_t position) const;
    void fill(int id, const std::vector<void*>& rows, bool named, int select);
    void selected(int id);
    // The selected row of one list to the end of the other, selected there.
    void move(std::vector<void*>& from, std::vector<void*>& to, int fromId, int toId);

    tagSWITCH* crossbar_;
    const InterfaceKind& kind_;
    std::vector<void*> current_;
    std::vector<void*> moved_;
};

BOOL InterfaceOrderDialog::onInitDialog(HWND)
{
    char name[RINGSTRING_SIZE] = {};
    nameObjectBarText(crossbar_, name, sizeof name);
    SetWindowText(hwnd, RingStringFilled(kind_.captionMessage, name).c_str());
    for (int id : {DGMOPTS_IDC_CURRENT, DGMOPTS_IDC_NEW}) {
        int stop = kind_.tabStop;
        SendDlgItemMessage(hwnd, id, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    }
    fill(DGMOPTS_IDC_CURRENT, current_, false, 0);
    gen_cmdisable(hwnd, DGMOPTS_IDC_REMOVE);
    SetFocus(GetDlgItem(hwnd, DGMOPTS_IDC_CURRENT));
    return FALSE;
}

std::string InterfaceOrderDialog::nameAt(int32_t position) const
{
    if (!kind_.links)
        return std::to_string(position + 1);
    char name[16] = {};
    switch_linkNameAt(position, name, sizeof name);
    return name;
}

void InterfaceOrderDialog::fill(int id, const std::vector<void*>& rows, bool named, int select)
{
    SendDlgItemMessage(hwnd, id, LB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string text = xbarfields_interfaceText(rows[i]);
        if (named)
            text = nameAt(static_cast<int32_t>(i)) + "\t" + text;
        gen_addListboxItemWithData(hwnd, id, text.c_str(), reinterpret_cast<LPARAM>(rows[i]));
    }
    SendDlgItemMessage(hwnd, id, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
}

void InterfaceOrderDialog::selected(int id)
{
    const bool current = id == DGMOPTS_IDC_CURRENT;
    SendDlgItemMessage(hwnd, current ? DGMOPTS_IDC_NEW : DGMOPTS_IDC_CURRENT, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    gen_cmenable(hwnd, current ? DGMOPTS_IDC_ADD : DGMOPTS_IDC_REMOVE);
    gen_cmdisable(hwnd, current ? DGMOPTS_IDC_REMOVE : DGMOPTS_IDC_ADD);
}

void InterfaceOrderDialog::move(std::vector<void*>& from, std::vector<void*>& to, int fromId, int toId)
{
    const auto row = static_cast<int>(SendDlgItemMessage(hwnd, fromId, LB_GETCURSEL, 0, 0));
    if (row < 0 || static_cast<size_t>(row) >= from.size())
        return;
    to.push_back(from[static_cast<size_t>(row)]);
    from.erase(from.begin() + row);
    fill(fromId, from, fromId == DGMOPTS_IDC_NEW, -1);
    fill(toId, to, toId == DGMOPTS_IDC_NEW, static_cast<int>(to.size()) - 1);
    selected(toId);
}

LRESULT InterfaceOrderDialog::onCommand(int id, HWND, int code)
{
    if ((id == DGMOPTS_IDC_CURRENT || id == DGMOPTS_IDC_NEW) && code == LBN_SELCHANGE)
        selected(id);
    else if ((id == DGMOPTS_IDC_CURRENT && code == LBN_DBLCLK) || (id == DGMOPTS_IDC_ADD && code == BN_CLICKED))
        move(current_, moved_, DGMOPTS_IDC_CURRENT, DGMOPTS_IDC_NEW);
    else if ((id == DGMOPTS_IDC_NEW && code == LBN_DBLCLK) || (id == DGMOPTS_IDC_REMOVE && code == BN_CLICKED))
        move(moved_, current_, DGMOPTS_IDC_NEW, DGMOPTS_IDC_CURRENT);
    else
        return 0;
    return 1;
}

LRESULT InterfaceOrderDialog::onOK()
{
    if (!current_.empty()) {
        gen_messageError(kNotAllMoved);
        return 1;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 1;
    undo_save(&crossbar_->hdr);
    for (size_t i = 0; i < moved_.size(); ++i) {
        if (kind_.links)
            crossbar_->lpLinks[i] = static_cast<tagLINK*>(moved_[i]);
        else
            crossbar_->lpPorts[i] = static_cast<tagPORT*>(moved_[i]);
    }
    switch_nameInterfaces(crossbar_);
    uow_markForBuild();
    if (uow_end(RingStringFilled(kind_.unitMessage, crossbar_->szName).c_str()))
        EndDialog(hwnd, 1);
    return 1;
}

int32_t runOrder(HWND parent, tagSWITCH* crossbar, const InterfaceKind& kind)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    InterfaceOrderDialog dialog(crossbar, kind);
    return dialog.doModal(parent, kReorderDialog) ? 1 : 0;
}

} // namespace

int32_t crossbar_reorderPorts(HWND parent, tagSWITCH* crossbar)
{
    return runOrder(parent, crossbar, kPorts);
}

int32_t crossbar_reorderLinks(HWND parent, tagSWITCH* crossbar)
{
    return runOrder(parent, crossbar, kLinks);
}
