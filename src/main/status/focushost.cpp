// Focus on host: the eligible Skelda systems by display name, the chosen
// one made the focus host.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/osystem.h"
#include "main/dlgtemplate.h"
#include "main/status/skelda.h"
#include "main/status/statusres.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "statusdlgs.h"

namespace {

class FocusOnHostDialog : public WinDialog {
public:
    FocusOnHostDialog() : WinDialog(FOCUSHOST_HELP, 0) {}

    BOOL onInitDialog(HWND focusControl) override
    {
        const OSystem* focus = OSystem::getFocusHost();
        HWND list = GetDlgItem(hwnd, FOCUSHOST_IDC_LIST);
        for (OSystem* image : OSystem::getEligibleFocusHosts()) {
            const std::string name = skelda_focusHostName(image);
            const auto at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            if (at < 0)
                continue;
            SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(image));
            if (image == focus)
                SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
        }
        return WinDialog::onInitDialog(focusControl);
    }

    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override
    {
        if (id == FOCUSHOST_IDC_LIST && notificationCode == LBN_DBLCLK)
            return onOK();
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }

    LRESULT onOK() override
    {
        const auto at = SendDlgItemMessage(hwnd, FOCUSHOST_IDC_LIST, LB_GETCURSEL, 0, 0);
        if (at < 0) {
            gen_messageWarning(RingString(MSGID_NO_ITEM_IS_SELECTED));
            return 0;
        }
        skelda_setFocusHost(reinterpret_cast<const OSystem*>(
            SendDlgItemMessage(hwnd, FOCUSHOST_IDC_LIST, LB_GETITEMDATA, static_cast<WPARAM>(at), 0)));
        EndDialog(hwnd, IDOK);
        return 0;
    }
};

} // namespace

void focushost_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(
        module, dlgtemplate_standard(
                    FOCUSHOST_DIALOG, "Focus on host", 200, 150,
                    {
                        DlgLText("Choose the system for which status information will be displayed on the diagram", -1,
                                 8, 6, 184, 18),
                        DlgListBox(FOCUSHOST_IDC_LIST, 8, 28, 184, 92,
                                   LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                    },
                    DlgButtonRow{22, 128, 56, true}));
}

bool skelda_chooseFocusHost(HWND owner)
{
    if (!skelda_ensureEntityHostData(owner))
        return false;
    FocusOnHostDialog dialog;
    return dialog.doModal(owner, FOCUSHOST_DIALOG);
}
