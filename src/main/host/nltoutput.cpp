// The output dialog of the NLT reports: the listing as one text in a fixed
// font, which Save As writes to a file as it stands.
#include <cstdio>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "main/filedlg.h"
#include "main/host/nltlisting.h"
#include "main/host/nltrep.h"
#include "main/windialog.h"
#include "nltdialog.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t HELP_OUTPUT = 5964;
constexpr int32_t OUTPUT_WAIT_CURSOR = 32514;

PlatDialog outputTemplate()
{
    return PlatDialog{NLTREP_OUTPUT_DIALOG,
                      0,
                      "UPKO Reports, Output",
                      DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                      0,
                      0,
                      420,
                      260,
                      {
                          DlgEditText(NLTREP_IDC_OUTPUT, 6, 6, 408, 224,
                                      ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
                                          WS_HSCROLL | WS_TABSTOP),
                          DlgPushButton("Save &As...", NLTREP_IDC_SAVE_AS, 124, 238, 50, 14, WS_TABSTOP),
                          DlgDefPushButton("Close", IDCANCEL, 184, 238, 50, 14, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, 244, 238, 50, 14, WS_TABSTOP),
                      },
                      "MS Sans Serif",
                      8};
}

class NltOutputDialog : public WinDialog {
public:
    explicit NltOutputDialog(const LHTXTI& listing) : WinDialog(HELP_OUTPUT, 0), listing_(listing) {}
    ~NltOutputDialog() override
    {
        if (font_ != nullptr)
            DeleteObject(font_);
    }
    BOOL onInitDialog(HWND focusControl) override
    {
        {
            ScopedCursor wait(OUTPUT_WAIT_CURSOR);
            text_ = nltlisting_displayText(listing_);
            font_ = nlt_createCourierFont();
            SendDlgItemMessage(hwnd, NLTREP_IDC_OUTPUT, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
            SetDlgItemText(hwnd, NLTREP_IDC_OUTPUT, text_.c_str());
        }
        util_centerWindow(hwnd);
        WinDialog::onInitDialog(focusControl);
        // The listing is read from its top, nothing selected.
        SetFocus(GetDlgItem(hwnd, IDCANCEL));
        return FALSE;
    }
    LRESULT onCommand(int id, HWND control, int code) override
    {
        if (id != NLTREP_IDC_SAVE_AS)
            return WinDialog::onCommand(id, control, code);
        saveAs();
        return 0;
    }

private:
    void saveAs()
    {
        char path[FILEDLG_NAME_SIZE] = "";
        if (!filedlg_chooseFile(path, NLTREP_IDC_SAVE_AS, 0))
            return;
        const char* failure = nullptr;
        {
            ScopedCursor wait(OUTPUT_WAIT_CURSOR);
            failure = nltlisting_writeFile(path, text_);
        }
        if (failure == nullptr)
            return;
        char message[FILEDLG_NAME_SIZE + 64];
        std::snprintf(message, sizeof message, failure, path);
        gen_messageError(message);
    }

    const LHTXTI& listing_;
    std::string text_;
    HFONT font_ = nullptr;
};

} // namespace

void nltrep_runOutputDialog(HWND parent, const LHTXTI& listing)
{
    NltOutputDialog(listing).doModal(parent, NLTREP_OUTPUT_DIALOG);
}

void nltoutput_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, outputTemplate());
}
