// The command window: free Skelda commands sent to the hosts, their replies
// in a log that outlives the window, the last ten commands offered again.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <string>
#include <vector>

#include "di/dierror.h"
#include "di/gen.h"
#include "di/msgsave.h"
#include "main/dlgtemplate.h"
#include "main/status/skelda.h"
#include "main/status/skeldalog.h"
#include "main/status/statusres.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/util.h"
#include "statusdlgs.h"

namespace {

std::string controlText(HWND control)
{
    std::string text(static_cast<size_t>(GetWindowTextLength(control)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

class SkeldaCommandDialog : public WinDialog {
public:
    SkeldaCommandDialog() : WinDialog(SKELDACMD_HELP, 0) {}

    BOOL onInitDialog(HWND) override
    {
        const auto font = reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT));
        SendDlgItemMessage(hwnd, SKELDACMD_IDC_LOG, WM_SETFONT, font, FALSE);
        SendDlgItemMessage(hwnd, SKELDACMD_IDC_COMMAND, WM_SETFONT, font, FALSE);
        showLog();
        showHistory();
        return 0;
    }

    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override
    {
        switch (id) {
        case SKELDACMD_IDC_SEND:
            onSend();
            return 0;
        case SKELDACMD_IDC_SAVE_AS:
            onSaveAs();
            return 0;
        case SKELDACMD_IDC_CLEAR:
            onClear();
            return 0;
        default:
            return WinDialog::onCommand(id, controlWindow, notificationCode);
        }
    }

private:
    void showLog() { skeldaLog_showIn(GetDlgItem(hwnd, SKELDACMD_IDC_LOG)); }

    void showHistory()
    {
        HWND combo = GetDlgItem(hwnd, SKELDACMD_IDC_COMMAND);
        SendMessage(combo, CB_RESETCONTENT, 0, 0);
        const std::vector<std::string>& history = skeldaLog_history();
        for (auto it = history.rbegin(); it != history.rend(); ++it)
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(it->c_str()));
        SetFocus(combo);
    }

    int32_t onSend()
    {
        HWND combo = GetDlgItem(hwnd, SKELDACMD_IDC_COMMAND);
        const std::string command = controlText(combo);
        if (command.empty()) {
            gen_messageWarning(RingString(MSGID_ENTER_COMMAND_BEFORE_USING_SEND));
            SetFocus(combo);
            return 0;
        }
        skeldaLog_addCommand(command);
        std::vector<std::string> replies;
        const int32_t sent = diSkeldaCommand(command.c_str(), &replies, hwnd);
        skeldaLog_addSend(command, util_getTimeStamp(0), replies);
        showLog();
        showHistory();
        return sent;
    }

    void onSaveAs()
    {
        const std::string text = controlText(GetDlgItem(hwnd, SKELDACMD_IDC_LOG));
        SavedMessageListString().saveText(hwnd, text.c_str());
    }

    void onClear()
    {
        skeldaLog_clearLines();
        showLog();
    }
};

PlatDialog commandTemplate()
{
    constexpr int w = 50, h = 14;
    return PlatDialog{
        nullptr,
        SKELDACMD_DIALOG,
        "Skelda Command",
        DLGTEMPLATE_STYLE,
        0,
        0,
        360,
        230,
        {
            DlgEditText(SKELDACMD_IDC_LOG, 6, 6, 348, 168,
                        ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgLText("Command:", -1, 6, 182, 40, 8),
            DlgComboBox(SKELDACMD_IDC_COMMAND, 48, 180, 306, 90,
                        CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
            DlgDefPushButton("&Send", SKELDACMD_IDC_SEND, 6, 206, w, h, WS_TABSTOP),
            DlgPushButton("Save &As...", SKELDACMD_IDC_SAVE_AS, 62, 206, w, h, WS_TABSTOP),
            DlgPushButton("&Clear", SKELDACMD_IDC_CLEAR, 118, 206, w, h, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, 248, 206, w, h, WS_TABSTOP),
            DlgPushButton("Close", IDCANCEL, 304, 206, w, h, WS_TABSTOP),
        },
        DLGTEMPLATE_FONT,
        DLGTEMPLATE_FONT_SIZE};
}

} // namespace

void skeldacmd_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, commandTemplate());
}

bool skelda_runCommandDialog(HWND owner)
{
    SkeldaCommandDialog dialog;
    dialog.doModal(owner, SKELDACMD_DIALOG);
    return false;
}
