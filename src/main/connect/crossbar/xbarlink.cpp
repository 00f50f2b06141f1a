#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "main/connect/chainorder.h"
#include "main/connect/crossbar.h"
#include "main/connect/objedit.h"
#include "main/listbox.h"
#include "main/windialog.h"
#include "objs/recordcheck.h"
#include "objs/records.h"

namespace {

class CrossbarLinkDialog : public WinDialog {
public:
    explicit CrossbarLinkDialog(tagLINK* link) : WinDialog(CROSSBAR_LINK_HELP, 1), link_(link) {}

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int code) override;

private:
    void showConnections();
    void editSelected();

    tagLINK* link_;
};

BOOL CrossbarLinkDialog::onInitDialog(HWND)
{
    result = 0;
    SetDlgItemText(hwnd, CROSSBAR_IDC_TITLE, link_->szName);
    showConnections();
    return TRUE;
}

void CrossbarLinkDialog::showConnections()
{
    listbox_fillConnectionTargets(hwnd, CROSSBAR_IDC_LINKS, link_, reinterpret_cast<void* const*>(link_->lpSubs),
                                  link_->lSubCount);
    const bool rows = SendDlgItemMessage(hwnd, CROSSBAR_IDC_LINKS, LB_GETCOUNT, 0, 0) > 0;
    if (rows)
        SendDlgItemMessage(hwnd, CROSSBAR_IDC_LINKS, LB_SETCURSEL, 0, 0);
    EnableWindow(GetDlgItem(hwnd, CROSSBAR_IDC_EDIT), rows ? TRUE : FALSE);
}

void CrossbarLinkDialog::editSelected()
{
    LPARAM data = 0;
    if (gen_listboxGetCurSelData(hwnd, CROSSBAR_IDC_LINKS, &data) == 0 || data == 0)
        return;
    if (editObject(reinterpret_cast<tagHEADER*>(data), hwnd) == 0)
        return;
    cancelToClose();
    showConnections();
}

LRESULT CrossbarLinkDialog::onCommand(int id, HWND, int code)
{
    if ((id == CROSSBAR_IDC_LINKS && code == LBN_DBLCLK) || id == CROSSBAR_IDC_EDIT) {
        editSelected();
        return 1;
    }
    if (id == CROSSBAR_IDC_CHAIN_ORDER) {
        if (main_reorderConnections(hwnd, &link_->hdr) != 0) {
            cancelToClose();
            showConnections();
        }
        return 1;
    }
    return 0;
}

} // namespace

int32_t crossbar_editLink(HWND parent, tagLINK* link)
{
    RECORD_CHECK(link, TYPE_LINK);
    CrossbarLinkDialog dialog(link);
    return dialog.doModal(parent, CROSSBAR_LINK_DIALOG) ? 1 : 0;
}
