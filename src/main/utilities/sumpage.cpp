/*
 * Provides the base for a wizard page that carries out a utility's work and lists the results. A
 * derived page posts a message to itself with post, and its perform then runs from the message
 * loop, collecting text between beginText and show. Back and cancel both go through undo, which
 * takes the changes back if applied_ is set.
 */
#include "main/utilities/sumpage.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/prsht.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gennum.h"
#include "di/msgsave.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/oglobals.h"

UtilitySummaryPage::UtilitySummaryPage(int32_t helpId) : WizDialog(helpId) {}

LRESULT UtilitySummaryPage::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Arrives through post, so the handler that called post has returned before the work starts.
    if (message == UTILSUM_WM_PERFORM) {
        perform();
        return 0;
    }
    return WizDialog::handleMessage(message, wParam, lParam);
}

LRESULT UtilitySummaryPage::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == UTILSUM_IDC_SAVE && notificationCode == BN_CLICKED) {
        SavedMessageListString saver;
        // Saves what the report control holds, not text_, so text not yet shown is left out.
        saver.saveText(hwnd, gen_GetDlgItemString(hwnd, UTILSUM_IDC_REPORT).c_str());
        return 0;
    }
    return WizDialog::onCommand(id, controlWindow, notificationCode);
}

LRESULT UtilitySummaryPage::onWizBack(PSHNOTIFY*)
{
    undo();
    setMessageResult(0);
    return 1;
}

LRESULT UtilitySummaryPage::onReset(PSHNOTIFY*)
{
    undo();
    return 0;
}

// Starts an empty report. The fixed-pitch font keeps columns padded with spaces aligned; as a
// stock object it needs no deletion.
void UtilitySummaryPage::beginText()
{
    text_.clear();
    SendDlgItemMessage(hwnd, UTILSUM_IDC_REPORT, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)),
                       FALSE);
}

void UtilitySummaryPage::post()
{
    PostMessage(hwnd, UTILSUM_WM_PERFORM, 0, 0);
}

// Backs out the unit of work once: clearing applied_ makes a further call do nothing. Painting is
// switched off during the backout, so windows are not drawn from half-restored records.
void UtilitySummaryPage::undo()
{
    if (!applied_)
        return;
    setOKToPaint(0);
    uow_backoutMenuUOW();
    setOKToPaint(1);
    applied_ = false;
}

void UtilitySummaryPage::show()
{
    SetDlgItemText(hwnd, UTILSUM_IDC_REPORT, text_.c_str());
}

void UtilitySummaryPage::status(const char* text)
{
    SetDlgItemText(hwnd, UTILSUM_IDC_STATUS, text);
}

// Derives the layout from the page size. For 320 by 180 the report is 306 by 134, the button sits
// at 146 and the status line at 166.
PlatDialog utilsum_page(int id, const char* caption, int width, int height)
{
    const auto w = static_cast<short>(width);
    const auto h = static_cast<short>(height);
    return PlatDialog{nullptr,
                      static_cast<UINT>(id),
                      caption,
                      WS_CHILD | DS_SETFONT,
                      0,
                      0,
                      w,
                      h,
                      {
                          DlgEditText(UTILSUM_IDC_REPORT, 7, 7, w - 14, h - 46,
                                      ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
                                          WS_HSCROLL | WS_BORDER | WS_TABSTOP),
                          DlgPushButton("&Save this list...", UTILSUM_IDC_SAVE, 7, h - 34, 70, 14, WS_TABSTOP),
                          DlgLText("Status", UTILSUM_IDC_STATUS, 7, h - 14, w - 14, 8),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}
