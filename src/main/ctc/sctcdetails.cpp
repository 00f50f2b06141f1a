// The details of a serial CTC connection ("VIEW_SCTC_DETAILS"): both
// CHPIDs, the route between them, and a line per pairing of an image of
// each side with their control units, devices and unit addresses, a check
// mark where the devices are defined to an operating system.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include <string>
#include <vector>

#include "di/objbar.h"
#include "graf/draw.h"
#include "graf/ownrtext.h"
#include "graf/rptsctc.h"
#include "main/ctc/sctcdlgs.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/utilwin.h"
#include "sctcshared.h"

namespace {

// The headings over fields 1 to 8 of a line; field 0 stands under 3012.
constexpr int SCTCDETAILS_HEADINGS[] = {3013, 3014, 3015, 3016, 3017, 3018, 3019, SCTCDETAILS_IDC_CNC_PROCESSOR};
// The fields that hold an OS mark.
constexpr size_t SCTCDETAILS_OS_FIELDS[] = {3, 6};

struct DetailsState {
    const tagSCTCCPINFO* connection = nullptr;
    std::vector<INT> columns;
    std::string drawing;
};
DetailsState* g_details = nullptr;

PlatDialog sctcdetails_template()
{
    constexpr DWORD list =
        LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    return PlatDialog{SCTCDLGS_DETAILS_DIALOG,
                      0,
                      "View CTC Connection Details",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      400,
                      222,
                      {
                          DlgGroupBox("", SCTCDETAILS_IDC_CTC_GROUP, 7, 4, 190, 28),
                          DlgLText("", SCTCDETAILS_IDC_CTC_TEXT, 13, 16, 178, 9, SS_NOPREFIX),
                          DlgGroupBox("", SCTCDETAILS_IDC_CNC_GROUP, 203, 4, 190, 28),
                          DlgLText("", SCTCDETAILS_IDC_CNC_TEXT, 209, 16, 178, 9, SS_NOPREFIX),
                          DlgLText("", SCTCDETAILS_IDC_ROUTE, 7, 38, 386, 18, SS_NOPREFIX),
                          DlgLText("", SCTCDETAILS_IDC_CTC_PROCESSOR, 10, 62, 58, 16, SS_NOPREFIX),
                          DlgLText("Control Unit", 3013, 70, 62, 30, 16),
                          DlgLText("Devices", 3014, 104, 70, 40, 8),
                          DlgLText("OS", 3015, 146, 70, 14, 8),
                          DlgLText("UA", 3016, 166, 70, 26, 8),
                          DlgLText("Devices", 3017, 196, 70, 40, 8),
                          DlgLText("OS", 3018, 238, 70, 14, 8),
                          DlgLText("Control Unit", 3019, 258, 62, 30, 16),
                          DlgLText("", SCTCDETAILS_IDC_CNC_PROCESSOR, 292, 62, 98, 16, SS_NOPREFIX),
                          DlgListBox(SCTCLIST_IDC_LIST, 7, 80, 386, 114, list),
                          DlgPushButton("Cancel", IDCANCEL, 144, 202, 50, 14, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, 206, 202, 50, 14, WS_TABSTOP),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

std::string sctcdetails_format(int32_t id, const std::string& text)
{
    char line[2 * RINGSTRING_SIZE] = {};
    wsprintf(line, RingString(id), text.c_str());
    return line;
}

// The line without its OS marks, and which of them were set.
std::string sctcdetails_unmarked(const std::string& line, bool marks[2])
{
    std::string text = line;
    size_t field = 0;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\t')
            continue;
        for (size_t m = 0; m < 2; ++m) {
            if (field == SCTCDETAILS_OS_FIELDS[m]) {
                marks[m] = text.compare(start, i - start, "Y") == 0;
                if (marks[m])
                    text[start] = ' ';
            }
        }
        ++field;
        start = i + 1;
    }
    return text;
}

void listsctc_drawDetailLine(HDC dc, int32_t x, int32_t y, LPARAM)
{
    if (g_details == nullptr)
        return;
    const DetailsState& s = *g_details;
    bool marks[2] = {false, false};
    const std::string text = sctcdetails_unmarked(s.drawing, marks);
    TabbedTextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()), static_cast<int>(s.columns.size()),
                  s.columns.data(), x);
    for (size_t m = 0; m < 2; ++m) {
        if (marks[m])
            draw_checkMark(dc, x + s.columns[SCTCDETAILS_OS_FIELDS[m] - 1], y);
    }
}

bool sctcdetails_init(HWND dialog, DetailsState& s)
{
    ScopedCursor wait(SCTCDLGS_WAIT_CURSOR);
    const tagSCTCCPINFO* r = s.connection;
    SetDlgItemText(dialog, SCTCDETAILS_IDC_CTC_TEXT,
                   sctcdlgs_objectText(r->lpCTCChpid, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES).c_str());
    SetDlgItemText(
        dialog, SCTCDETAILS_IDC_CTC_GROUP,
        sctcdetails_format(MSGID_CTC_OR_FC_CHPID, sctcdlgs_objectText(r->lpCTCChpid, OBJBAR_QUALIFIED)).c_str());
    char route[2 * RINGSTRING_SIZE] = {};
    rptSCTC_route(r, route, sizeof route);
    SetDlgItemText(dialog, SCTCDETAILS_IDC_ROUTE, route);
    SetDlgItemText(dialog, SCTCDETAILS_IDC_CNC_TEXT,
                   sctcdlgs_objectText(r->lpCNCChpid, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES).c_str());
    SetDlgItemText(
        dialog, SCTCDETAILS_IDC_CNC_GROUP,
        sctcdetails_format(MSGID_CTC_FCV_OR_FC_CHPID, sctcdlgs_objectText(r->lpCNCChpid, OBJBAR_QUALIFIED)).c_str());
    SetDlgItemText(dialog, SCTCDETAILS_IDC_CTC_PROCESSOR,
                   sctcdlgs_objectText(r->lpCTCChpid->lpChpidProc, OBJBAR_QUALIFIED).c_str());
    SetDlgItemText(dialog, SCTCDETAILS_IDC_CNC_PROCESSOR,
                   sctcdlgs_objectText(r->lpCNCChpid->lpChpidProc, OBJBAR_QUALIFIED).c_str());
    OCL lines = ocl_new(16);
    if (!rptSCTC_details(r, &lines)) {
        ocl_deepDelete(lines);
        return false;
    }
    HWND list = GetDlgItem(dialog, SCTCLIST_IDC_LIST);
    for (int32_t i = 0; i < ocl_size(lines); ++i)
        SendMessage(list, LB_ADDSTRING, 0, static_cast<LPARAM>(ocl_at(lines, i)));
    ocl_deepDelete(lines);
    s.columns = sctcdlgs_columns(dialog, list, SCTCDETAILS_HEADINGS, std::size(SCTCDETAILS_HEADINGS));
    return true;
}

INT_PTR CALLBACK listsctc_detailsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_details == nullptr)
        return FALSE;
    DetailsState& s = *g_details;
    switch (message) {
    case WM_INITDIALOG:
        if (!sctcdetails_init(dialog, s))
            EndDialog(dialog, 0);
        return TRUE;
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = sctcdlgs_checkMarkHeight();
        return TRUE;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.itemAction == ODA_FOCUS || static_cast<int>(item.itemID) < 0)
            return TRUE;
        s.drawing = sctcdlgs_itemText(item.hwndItem, static_cast<int>(item.itemID));
        ownrtext_drawItemWithGray(&item, 0, TRUE, listsctc_drawDetailLine, FALSE, listsctc_drawDetailLine);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(MAIN_HELP_TOPIC, SCTCDLGS_DETAILS_HELP);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, SCTCDLGS_DETAILS_HELP);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void sctcdetails_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, sctcdetails_template());
}

bool listsctc_showDetails(const tagSCTCCPINFO* connection, HWND owner)
{
    DetailsState s;
    s.connection = connection;
    const SctcDialogState<DetailsState> running(g_details, s);
    return DialogBoxParam(main_getModule(), SCTCDLGS_DETAILS_DIALOG, owner, listsctc_detailsDlgProc, 0) > 0;
}
