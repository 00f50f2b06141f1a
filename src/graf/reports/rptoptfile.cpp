// The dialogs that open from "Generate Reports": the report option file
// chooser and "Index Options".
#include <cstdio>
#include <string>
#include <vector>

#include <plat/comdlg.h>
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/res.h>

#include "di/distart.h"
#include "graf/graf.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "graf/rptdriver.h"
#include "graf/rptmain.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {

// Lets the user pick a report option file to load or save, and choose which user fields an index
// report covers. The file chooser starts in the folder kept under one profile key and writes the
// chosen folder back to that key. The index dialog is built in memory and registered under a
// template id, and its procedure then fills and reads it. Bit i of the report set, user field i
// and the check box with id RPT_IDC_INDEX_FIELD_FIRST + i belong together throughout.
constexpr char OPTION_DIR_KEY[] = "REPORTOPTIONDIR";
constexpr char PROPOSED_NAME[] = "ReportOptions.ini";
constexpr int32_t MSG_FILTER = 4786;
constexpr int32_t MSG_DEFAULT_EXTENSION = 4787;
constexpr DWORD INDEX_HELP_TOPIC = 4003;
// Long enough for any path the dialog can answer, so no path is cut.
constexpr DWORD OPTION_PATH_MAX = 32768;

} // namespace

std::string rpt_dialogFilter(int32_t messageId)
{
    // The filter's "|" separators become the terminators the dialog reads.
    std::string filter = RingString(messageId);
    for (char& c : filter)
        if (c == '|')
            c = '\0';
    // Together with the terminator that c_str() supplies, this gives the double null that ends the
    // filter list: "Ini|*.ini" becomes Ini, null, *.ini, null, null. The string thus holds
    // embedded nulls and must be passed on whole, not copied as a C string.
    filter.push_back('\0');
    return filter;
}

bool rpt_chooseOptionFile(HWND owner, std::string& path, bool save)
{
    // The dialog structure keeps bare pointers into these strings, so they are named locals that
    // live until the dialog has returned.
    const std::string filter = rpt_dialogFilter(MSG_FILTER);
    const std::string extension = RingString(MSG_DEFAULT_EXTENSION);
    const std::string folder = reports_startFolder(OPTION_DIR_KEY);
    // This buffer carries the name both ways: the proposed name in, the chosen path out. All nulls
    // means that no name is proposed, as when loading.
    std::vector<char> file(OPTION_PATH_MAX, '\0');
    if (save)
        std::snprintf(file.data(), file.size(), "%s", PROPOSED_NAME);

    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = OPTION_PATH_MAX;
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrDefExt = extension.c_str();
    ofn.lpstrTitle = save ? "Save Report Option File" : "Load Report Option File";
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (save)
        ofn.Flags |= OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT;
    if (!(save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn))) {
        // A cancelled dialog also returns false but has an error code of 0, so the message appears
        // only on a real failure. In both cases path keeps its old value.
        if (const DWORD code = CommDlgExtendedError()) {
            char text[RINGSTRING_SIZE];
            std::snprintf(text, sizeof text, RingString(MSGID_COMMON_DIALOG_ERROR_SELECTING_FILE),
                          static_cast<unsigned>(code));
            MessageBox(nullptr, text, graf_getAppName(), MB_OK | MB_ICONWARNING | MB_TASKMODAL);
        }
        return false;
    }
    path = file.data();
    util_setPrivateProfileString(OPTION_DIR_KEY, extractPathParts(path.c_str(), EPP_DRIVE | EPP_DIR));
    return true;
}

INT_PTR CALLBACK rpt_indexOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_INITDIALOG) {
        // Unsigned, so that shifting is well defined for every bit. A mask of 5, for example,
        // checks boxes 0 and 2.
        const uint32_t mask = static_cast<uint32_t>(getGnReportSet());
        for (int32_t i = 0; i < RPT_USER_FIELDS; ++i) {
            SetDlgItemText(dialog, RPT_IDC_INDEX_FIELD_FIRST + i, getSZUserFieldTitle(i));
            CheckDlgButton(dialog, RPT_IDC_INDEX_FIELD_FIRST + i, (mask >> i) & 1 ? BST_CHECKED : BST_UNCHECKED);
        }
        return TRUE;
    }
    // Enter and Esc arrive as IDOK and IDCANCEL with a zero high word, which equals BN_CLICKED, so
    // they pass this test like real clicks.
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: {
        // Built afresh from the boxes, so any bit at or above RPT_USER_FIELDS in the old set is
        // dropped on OK.
        uint32_t mask = 0;
        for (int32_t i = 0; i < RPT_USER_FIELDS; ++i)
            if (IsDlgButtonChecked(dialog, RPT_IDC_INDEX_FIELD_FIRST + i) == BST_CHECKED)
                mask |= 1u << i;
        // The save below is passed no mask, so the new set has to be in place first.
        setGnReportSet(static_cast<int32_t>(mask));
        saveUserFieldSelection("Report", getProfileName());
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    case RPT_IDC_INDEX_HELP:
        kwbHelp(dialog, getGszHelpFileName(), HH_HELP_CONTEXT, INDEX_HELP_TOPIC);
        return TRUE;
    default:
        return FALSE;
    }
}

void rpt_registerIndexDialog(HINSTANCE module)
{
    constexpr DWORD dialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    PlatDialog dialog{INDEXCD_TEMPLATE,
                      0,
                      "Index Options",
                      dialogStyle,
                      30,
                      30,
                      236,
                      168,
                      {DlgLText("Specify optional &Index categories:", -1, 8, 6, 200, 8)},
                      "MS Sans Serif",
                      8};
    // The dialog items hold pointers to these characters. Being static and never changed after
    // they are built, the strings outlast this call. WM_INITDIALOG replaces them on screen with
    // the user field titles.
    static const std::vector<std::string> captions = [] {
        std::vector<std::string> texts;
        for (int32_t i = 1; i <= RPT_USER_FIELDS; ++i)
            texts.push_back("U F " + std::to_string(i));
        return texts;
    }();
    for (int32_t i = 0; i < RPT_USER_FIELDS; ++i) {
        // Columns of ten boxes: i = 13 gives x = 8 + 112 = 120 and y = 20 + 36 = 56. A third
        // column would start at 232 in a dialog 236 wide, so the layout has room for twenty
        // fields.
        const short x = static_cast<short>(8 + (i / 10) * 112);
        const short y = static_cast<short>(20 + (i % 10) * 12);
        dialog.items.push_back(DlgAutoCheckBox(captions[i].c_str(), RPT_IDC_INDEX_FIELD_FIRST + i, x, y, 108, 10,
                                               i == 0 ? WS_GROUP | WS_TABSTOP : WS_TABSTOP));
    }
    // Appended after the boxes so that the tab order runs through the fields first. OK opens a new
    // group, which ends the one begun by the first box.
    for (PlatDialogItem item : {
             DlgDefPushButton("OK", IDOK, 8, 148, 50, 14, WS_GROUP | WS_TABSTOP),
             DlgPushButton("Cancel", IDCANCEL, 62, 148, 50, 14, WS_TABSTOP),
             DlgPushButton("&Help", RPT_IDC_INDEX_HELP, 178, 148, 50, 14, WS_TABSTOP),
         })
        dialog.items.push_back(item);
    plat_registerDialog(module, dialog);
}
