#include "main/macproccheck.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/gen.h"
#include "hi/daimatch.h"
#include "hi/hiupko.h"
#include "main/dlgaccess.h"
#include "main/filedlg.h"
#include "main/mainlib.h"
#include "objs/obucheck.h"
#include "objs/obufile.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/utilwin.h"

namespace {

constexpr DWORD CCF_HELP_ID = 5960;
constexpr int CCF_HELP_BUTTON = 617;
constexpr uint32_t CCF_SAVE_PURPOSE = 3035;
constexpr char CCF_FILE_NAME[] = "qavccf.txt";
constexpr char CCF_PRODUCTION_UPKO = 'P';
constexpr int CCF_LABEL_MARGIN = 50;
constexpr uint32_t CCF_DEFECTS = 4, CCF_UNSUPPORTED = 12;
constexpr uint32_t CCF_DEFECTS_FOUND = 9, CCF_DEFECTS_REPAIRED = 10, CCF_NOT_SUPPORTED = 22;

// The log of the last opening, kept until the next.
OBUTW* g_ccfLog = nullptr;

bool ccfProductionUpko()
{
    if (getRunningStandalone())
        return false;
    const tagHUPKO* upko = objs_getHUPKOPtr();
    return upko != nullptr && upko->chType == CCF_PRODUCTION_UPKO;
}

void ccfEnable(HWND dialog, int id, bool on)
{
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

void ccfBox(const char* format, const char* name)
{
    char text[MAX_PATH + 64];
    std::snprintf(text, sizeof text, format, name);
    gen_messageError(text);
}

void ccfCheckUpko(OBUTW* log, bool repair)
{
    obuTwPrintf(log, "Checking UPKO with option repair=%s...\r\n", repair ? "yes" : "no");
    uint32_t retc = 0, rsnc = 0, messages = 0;
    hi_check_upko(repair ? 1 : 0, &retc, &rsnc, &messages);
    if (messages != 0) {
        OBUGB* text = obuGbNew(256);
        if (obuGetHOMMessages(text) < 0) {
            obuTwStrcpy(log, "error retrieving message(s) from NLT\r\n");
        } else {
            obuTwStrcpy(log, "Message(s) from NLT:\r\n");
            obuTwStrcpy(log, obuGbFirst(text));
            obuTwStrcpy(log, "\r\n");
        }
        obuGbDelete(text);
    }
    if (retc == 0) {
        obuTwStrcpy(log, "No defects were found.\r\n");
    } else if (retc == CCF_DEFECTS) {
        obuTwStrcpy(log, "UPKO contains defect(s).\r\n");
        obuTwStrcpy(log, "For details, see NLT trace dataset on the host.\r\n");
        if (rsnc == CCF_DEFECTS_FOUND)
            obuTwStrcpy(log, repair ? "No defects were repaired.\r\n" : "Repair option was not specified.\r\n");
        else if (rsnc == CCF_DEFECTS_REPAIRED)
            obuTwStrcpy(log, "At least one defect was repaired.\r\n"
                             "Check again to see whether UPKO still contains defects.\r\n");
    } else if (retc == CCF_UNSUPPORTED && rsnc == CCF_NOT_SUPPORTED) {
        obuTwStrcpy(log, "This version of NLT does not support checking the UPKO from KWB.\r\n");
    } else {
        obuTwPrintf(log, "Check UPKO returned with retc = %lu, rsnc = %lu\r\n", static_cast<unsigned long>(retc),
                    static_cast<unsigned long>(rsnc));
    }
}

// A model check's count of bad records, which it cannot repair.
std::string ccfCountResult(int32_t bad)
{
    if (bad == 0)
        return "OK.\r\n";
    char text[80];
    std::snprintf(text, sizeof text, "\r\n\t%lu bad objects found, cannot repair.\r\n",
                  static_cast<unsigned long>(bad));
    return text;
}

std::string ccfDAIResult()
{
    if (getRunningStandalone())
        return "\r\n\t skipped in standalone mode.\r\n";
    uint32_t expected = 0, retrieved = 0;
    const int32_t rc = obuCheckDAICount(&expected, &retrieved);
    if (rc == 0)
        return "OK.\r\n";
    if (rc == -2)
        return "\r\n\t aborted, bad HIRC.\r\n";
    if (rc == -3)
        return "\r\n\t failed: DAI count mismatch, cannot repair.\r\n";
    char text[64];
    std::snprintf(text, sizeof text, "\r\n\t aborted, rc = %d.\r\n", static_cast<int>(rc));
    return text;
}

void ccfCheckConfigFile(OBUTW* log)
{
    struct Check {
        const char* label;
        std::string (*run)();
    };
    const Check checks[] = {
        {"checking TWIL links ", [] { return ccfCountResult(obuCheckCUINTCUs()); }},
        {"checking device-OS links (HDEV-based) ", [] { return ccfCountResult(obuCheckHDEV_HDEVOS()); }},
        {"checking device-OS links (HDEVOS-based) ", [] { return ccfCountResult(obuCheckHDEVOS_HDEV()); }},
        {"checking DAI count ", ccfDAIResult},
    };
    HWND window = obuTwGethWnd(log);
    HDC dc = GetDC(window);
    int width = 0;
    for (const Check& c : checks)
        width = std::max(width, static_cast<int>(LOWORD(GetTextExtent(dc, c.label, lstrlen(c.label)))));
    for (const Check& c : checks) {
        char label[256];
        lstrcpyn(label, c.label, sizeof label);
        macproc_padWithDots(label, sizeof label, dc, width + CCF_LABEL_MARGIN, '.');
        obuTwStrcpy(log, label);
        obuTwStrcpy(log, c.run().c_str());
    }
    ReleaseDC(window, dc);
}

void ccfRun(HWND dialog, OBUTW* log)
{
    char stamp[64];
    obuTwPrintf(log, "CCF started on %s\r\n", obuGetCurrentTimestamp(stamp));
    obuTwPrintf(log, "KWB version %d.%d\r\n", static_cast<int>(getCurrentVersion()),
                static_cast<int>(getCurrentMinorVersion()));
    char name[MAX_PATH] = {};
    getUserSpecificApplicationDirectory(name, FALSE);
    lstrcat(name, CCF_FILE_NAME);
    if (obuCheckOpenOutputFile(name) != 0) {
        obuTwPrintf(log, "can't open output file: %s, aborting check\r\n", name);
    } else {
        obuTwPrintf(log, "diagnostic output --> %s\r\n\r\n", name);
        obuCheckPrintf("CCF started on %s\n\n", obuGetCurrentTimestamp(stamp));
        obuCheckPrintf("KWB version %d.%d", static_cast<int>(getCurrentVersion()),
                       static_cast<int>(getCurrentMinorVersion()));
        if (IsDlgButtonChecked(dialog, MACPROC_IDC_CHECK_UPKO) == BST_CHECKED)
            ccfCheckUpko(log, IsDlgButtonChecked(dialog, MACPROC_IDC_CHECK_REPAIR) == BST_CHECKED);
        else
            ccfCheckConfigFile(log);
        obuCheckPrintf("\nCCF ended on %s", obuGetCurrentTimestamp(stamp));
        obuCheckCloseOutputFile();
    }
    obuTwPrintf(log, "\r\nCCF ended on %s\r\n", obuGetCurrentTimestamp(stamp));
}

void ccfInit(HWND dialog)
{
    if (g_ccfLog != nullptr)
        obuTwDelete(g_ccfLog);
    g_ccfLog = obuTwNew(dialog, MACPROC_IDC_CHECK_LOG);
    const int selected = getRunningStandalone() ? MACPROC_IDC_CHECK_FILE : MACPROC_IDC_CHECK_UPKO;
    ccfEnable(dialog, MACPROC_IDC_CHECK_UPKO, !getRunningStandalone());
    CheckDlgButton(dialog, selected, BST_CHECKED);
    ccfEnable(dialog, MACPROC_IDC_CHECK_REPAIR, !ccfProductionUpko() || selected == MACPROC_IDC_CHECK_FILE);
    ccfEnable(dialog, MACPROC_IDC_CHECK_SAVE_AS, false);
    SetFocus(GetDlgItem(dialog, selected));
}

void ccfOnCommand(HWND dialog, int id)
{
    switch (id) {
    case MACPROC_IDC_CHECK_UPKO:
        if (ccfProductionUpko())
            ccfEnable(dialog, MACPROC_IDC_CHECK_REPAIR, false);
        return;
    case MACPROC_IDC_CHECK_FILE:
        ccfEnable(dialog, MACPROC_IDC_CHECK_REPAIR, true);
        return;
    case MACPROC_IDC_CHECK_START:
        ccfRun(dialog, g_ccfLog);
        ccfEnable(dialog, MACPROC_IDC_CHECK_SAVE_AS, true);
        return;
    case MACPROC_IDC_CHECK_SAVE_AS:
        macproc_saveTraceWindow(dialog, g_ccfLog);
        return;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return;
    case CCF_HELP_BUTTON:
        main_showHelp(MAIN_HELP_TOPIC, CCF_HELP_ID);
        return;
    default:
        return;
    }
}

INT_PTR ccfDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        if (!dlg_mayOpen(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        ccfInit(dialog);
        return FALSE;
    case WM_COMMAND:
        ccfOnCommand(dialog, LOWORD(wParam));
        return TRUE;
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, CCF_HELP_ID);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int32_t macproc_runCheckConfig(HWND owner)
{
    DialogBoxParam(main_getModule(), MACPROC_CHECK_DIALOG, owner, ccfDialogProc, 0);
    return 0;
}

void macproc_saveTraceWindow(HWND /*dialog*/, OBUTW* log)
{
    char name[FILEDLG_NAME_SIZE] = {};
    if (!filedlg_chooseFile(name, CCF_SAVE_PURPOSE, 0))
        return;
    FILE* file = std::fopen(name, "wb");
    if (file == nullptr) {
        ccfBox("can't open file %s", name);
        return;
    }
    const bool written = obuTwFWrite(log, file) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written)
        ccfBox("error writing to file %s", name);
    else if (!closed)
        ccfBox("can't close file %s", name);
    else
        obuTwPrintf(log, "saved to %s\r\n", name);
}

void macproc_padWithDots(char* text, size_t capacity, HDC dc, int width, char fill)
{
    size_t length = std::strlen(text);
    while (length + 1 < capacity &&
           static_cast<int>(LOWORD(GetTextExtent(dc, text, static_cast<int32_t>(length)))) < width) {
        text[length++] = fill;
        text[length] = '\0';
    }
}

void macproc_registerCheckTemplate(HINSTANCE module)
{
    plat_registerDialog(
        module, PlatDialog{
                    MACPROC_CHECK_DIALOG,
                    0,
                    "Check Configuration File",
                    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                    0,
                    0,
                    320,
                    220,
                    {
                        DlgGroupBox("Select file to check", -1, 6, 4, 150, 40),
                        DlgAutoRadioButton("&UPKO", MACPROC_IDC_CHECK_UPKO, 12, 16, 130, 10, WS_GROUP | WS_TABSTOP),
                        DlgAutoRadioButton("&KWB Configuration File", MACPROC_IDC_CHECK_FILE, 12, 28, 130, 10),
                        DlgGroupBox("Options", -1, 162, 4, 80, 40),
                        DlgAutoCheckBox("&Repair", MACPROC_IDC_CHECK_REPAIR, 168, 16, 60, 10, WS_TABSTOP),
                        DlgEditText(MACPROC_IDC_CHECK_LOG, 6, 50, 308, 144,
                                    ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP),
                        DlgDefPushButton("&Start", MACPROC_IDC_CHECK_START, 6, 200, 56, 14, WS_TABSTOP),
                        DlgPushButton("Save &As...", MACPROC_IDC_CHECK_SAVE_AS, 68, 200, 56, 14, WS_TABSTOP),
                        DlgPushButton("Close", IDCANCEL, 196, 200, 56, 14, WS_TABSTOP),
                        DlgPushButton("&Help", CCF_HELP_BUTTON, 258, 200, 56, 14, WS_TABSTOP),
                    },
                    "MS Sans Serif",
                    8,
                });
}
