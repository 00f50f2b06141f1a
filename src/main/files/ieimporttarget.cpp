// The target of a table import: an existing configuration file read for the
// import ("CHOOSE_KWB_FILE_TYPE"), with the UPKO it belongs to
// ("CHOOSE_UPKO_TYPE"), or a new file built from a UPKO. Whatever fails after
// a file was opened closes it again, so that a cancelled choice leaves
// nothing open.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include <string>

#include "di/upkosession.h"
#include "hi/hiupko.h"
#include "hi/rhcalls.h"
#include "main/cmdids.h"
#include "main/filedlg.h"
#include "main/filmain_files.h"
#include "main/iemain.h"
#include "main/importtarget.h"
#include "main/loadupko.h"
#include "main/upkolist.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "objs/thorntree.h"
#include "objs/utilwin.h"

namespace {

constexpr char IMPORT_UPKO_OF_FILE[] = "%s is associated with the following UPKO:";

// Without a host a new file has no UPKO to be built from, unless the host's
// streams are replayed.
bool newFileOffered()
{
    return !getRunningStandalone() || objs_thorntree_getHOMStreamsAllowed();
}

class FileTypeDialog : public WinDialog {
public:
    FileTypeDialog() : WinDialog(IEMAIN_FILE_TYPE_HELP, 0) {}

    BOOL onInitDialog(HWND focusControl) override
    {
        CheckRadioButton(hwnd, IEMAIN_IDC_EXISTING_FILE, IEMAIN_IDC_NEW_FILE, IEMAIN_IDC_EXISTING_FILE);
        if (!newFileOffered())
            EnableWindow(GetDlgItem(hwnd, IEMAIN_IDC_NEW_FILE), FALSE);
        util_centerWindow(hwnd);
        return WinDialog::onInitDialog(focusControl);
    }

    LRESULT onOK() override
    {
        newFile_ = IsDlgButtonChecked(hwnd, IEMAIN_IDC_NEW_FILE) == BST_CHECKED;
        EndDialog(hwnd, IDOK);
        return 0;
    }

    bool newFile() const { return newFile_; }

private:
    bool newFile_ = false;
};

class UpkoChoiceDialog : public WinDialog {
public:
    UpkoChoiceDialog(LPCSTR fileName, LPCSTR upkoName)
        : WinDialog(IEMAIN_UPKO_HELP, 0), fileName_(fileName), upkoName_(upkoName)
    {
    }

    BOOL onInitDialog(HWND focusControl) override
    {
        char text[WSPRINTF_MAX];
        wsprintf(text, IMPORT_UPKO_OF_FILE, fileName_.c_str());
        SetDlgItemText(hwnd, IEMAIN_IDC_UPKO_OF_FILE, text);
        SetDlgItemText(hwnd, IEMAIN_IDC_UPKO_NAME, ("'" + upkoName_ + "'").c_str());
        CheckRadioButton(hwnd, IEMAIN_IDC_USE_UPKO, IEMAIN_IDC_OTHER_UPKO, IEMAIN_IDC_USE_UPKO);
        util_centerWindow(hwnd);
        return WinDialog::onInitDialog(focusControl);
    }

    LRESULT onOK() override
    {
        otherUpko_ = IsDlgButtonChecked(hwnd, IEMAIN_IDC_OTHER_UPKO) == BST_CHECKED;
        EndDialog(hwnd, IDOK);
        return 0;
    }

    bool otherUpko() const { return otherUpko_; }

private:
    // The file's name may be as long as a path: kept whole, cut by the
    // format's limit.
    std::string fileName_;
    std::string upkoName_;
    bool otherUpko_ = false;
};

// Drops whatever the chosen target holds.
void closeImportTarget()
{
    setChanged(0);
    CloseFiles(0);
}

// The session of the UPKO the user takes for the file; false when the user
// cancelled.
bool openChosenUPKO(HWND owner, LPCSTR fileName, LPCSTR recorded)
{
    for (;;) {
        UpkoChoiceDialog dialog(fileName, recorded);
        if (!dialog.doModal(owner, IEMAIN_UPKO_DIALOG))
            return false;
        char upko[FMGMT_UPKO_MAX + 1] = {};
        if (dialog.otherUpko()) {
            if (filedlg_selectAlternateUPKO(owner, upko, FALSE) != IDOK)
                continue;
        } else {
            lstrcpyn(upko, recorded, sizeof upko);
        }
        if (filmain_openUPKOSession(upko, nullptr))
            return true;
    }
}

std::string importFileName(LPCSTR path)
{
    const std::string name = path;
    const size_t slash = name.find_last_of('\\');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

PlatDialog importFileTypeTemplate()
{
    return PlatDialog{
        IEMAIN_FILE_TYPE_DIALOG,
        0,
        "Choose KWB file for Import",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        200,
        80,
        {
            DlgAutoRadioButton("&Open an existing file", IEMAIN_IDC_EXISTING_FILE, 12, 10, 176, 10,
                               WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Create a new file", IEMAIN_IDC_NEW_FILE, 12, 26, 176, 10),
            DlgDefPushButton("OK", IDOK, 12, 56, 50, 14, WS_GROUP | WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 75, 56, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, 138, 56, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

PlatDialog importUpkoTemplate()
{
    return PlatDialog{
        IEMAIN_UPKO_DIALOG,
        0,
        "Choose UPKO",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        260,
        110,
        {
            DlgLText(IMPORT_UPKO_OF_FILE, IEMAIN_IDC_UPKO_OF_FILE, 8, 8, 244, 16),
            DlgLText("", IEMAIN_IDC_UPKO_NAME, 20, 26, 232, 8),
            DlgAutoRadioButton("&Use this UPKO", IEMAIN_IDC_USE_UPKO, 12, 44, 236, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Choose a different UPKO", IEMAIN_IDC_OTHER_UPKO, 12, 58, 236, 10),
            DlgDefPushButton("OK", IDOK, 40, 86, 50, 14, WS_GROUP | WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 104, 86, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, 168, 86, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

} // namespace

BOOL iemain_chooseImportTarget(HWND owner, int32_t* newFile, int32_t* resyncNeeded)
{
    *newFile = 0;
    *resyncNeeded = 0;
    for (;;) {
        FileTypeDialog dialog;
        if (!dialog.doModal(owner, IEMAIN_FILE_TYPE_DIALOG))
            return FALSE;
        if (!dialog.newFile()) {
            if (iemain_chooseExistingTarget(owner, resyncNeeded))
                return TRUE;
        } else if (iemain_chooseNewTarget(owner)) {
            *newFile = 1;
            *resyncNeeded = 1;
            return TRUE;
        }
    }
}

BOOL iemain_chooseNewTarget(HWND owner)
{
    for (;;) {
        char name[FILEDLG_NAME_SIZE] = {};
        if (!filedlg_chooseFile(name, IDM_FILE_IMPORT_DATA, 0))
            return FALSE;
        if (!filmain_openCFGFile(name))
            continue;
        char upko[FMGMT_UPKO_MAX + 1] = {};
        if (filmain_reopenCFGFileForUpdate() == 1 && filedlg_selectAlternateUPKO(owner, upko, FALSE) == IDOK &&
            filmain_openUPKOSession(upko, nullptr) && filmain_newConfigFromUPKO())
            return TRUE;
        closeImportTarget();
    }
}

BOOL iemain_chooseExistingTarget(HWND owner, int32_t* resyncNeeded)
{
    for (;;) {
        char name[FILEDLG_NAME_SIZE] = {};
        if (!filedlg_chooseFile(name, IDM_FILE_IMPORT_DATA, 1))
            return FALSE;
        if (!filmain_openCFGFile(name))
            continue;
        // A refused file is closed already.
        if (!main_openForImport())
            continue;
        if (filmain_reopenCFGFileForUpdate() == 1) {
            *resyncNeeded = 0;
            if (getRunningStandalone() || iemain_chooseUPKOForFile(owner, importFileName(name).c_str(), resyncNeeded))
                return TRUE;
        }
        closeImportTarget();
    }
}

BOOL iemain_chooseUPKOForFile(HWND owner, LPCSTR fileName, int32_t* resyncNeeded)
{
    char recorded[HI_UPKO_NAME_SIZE] = {};
    hiUPKOGetName(recorded);
    if (!openChosenUPKO(owner, fileName, recorded))
        return FALSE;
    int32_t comparison = 0;
    if (!di_hiUPKOCompareTimestamps(&comparison))
        cleanupAndExitImmediately();
    *resyncNeeded = comparison != HI_TS_IDENTICAL ? 1 : 0;
    return TRUE;
}

void iemain_registerImportTemplates(HINSTANCE module)
{
    plat_registerDialog(module, importFileTypeTemplate());
    plat_registerDialog(module, importUpkoTemplate());
}
