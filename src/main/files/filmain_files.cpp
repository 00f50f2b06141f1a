/*
 * Opens, reopens and closes the configuration file and the UPKO session that belongs to it, and
 * asks the user where access or an upgrade needs a decision. A configuration is opened for shared
 * reading first and reopened exclusively when it is to be written; the record behind the fMgmt
 * calls holds its name, handle and update state. Closing runs through main_saveAndCloseFiles,
 * which saves pending changes and then lets CloseFiles end the session, close the file, run the
 * upload and reset the configuration. Opening and closing both assert that no unsaved changes are
 * left.
 */
#include "main/filmain_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <plat/dlg.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/root.h>
#include <plat/text.h>

#include "di/upkosession.h"
#include "graf/select.h"
#include "hi/rhmcf.h"
#include "main/actlog.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/filecmds.h"
#include "main/filedlg.h"
#include "main/filmain.h"
#include "main/filmcf.h"
#include "main/filsave.h"
#include "main/mainlib.h"
#include "main/mcfclose.h"
#include "main/syserr.h"
#include "main/upkolist.h"
#include "objs/fatal.h"
#include "objs/file.h"
#include "objs/filetrack.h"
#include "objs/fmgmt.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/rdwrt.h"
#include "objs/status.h"
#include "objs/utilwin.h"
#include "statustext.h"

namespace {

constexpr char kSaveAndClose[] = "main_saveAndCloseFiles";
constexpr char kCloseFiles[] = "CloseFiles";
constexpr WORD ERROR_CODE_NOT_FOUND = 2;
constexpr WORD ERROR_CODE_ACCESS_DENIED = 5;
// Compatibility mode sets no sharing limit of its own, while UPDATE_EXCLUSIVE keeps other programs
// from reading or writing the file.
constexpr UINT READ_SHARED = OF_READ | OF_SHARE_COMPAT;
constexpr UINT UPDATE_EXCLUSIVE = OF_READWRITE | OF_SHARE_EXCLUSIVE;

constexpr char kReadDenied[] = "QAV0201E Error opening PWS config file %s for read: Access denied.\r\n\r\nThe file may "
                               "be in use by another user.\r\n\r\n";
constexpr char kReadFailed[] = "QAV0202E Operating system error opening PWS config file %s for read.\n%s";
constexpr char kUpdateDenied[] = "QAV0203E Error opening PWS config file %s for update: Access denied.\n\nThe file may "
                                 "be in use by another user or be write-protected.";
constexpr char kUpdateFailed[] = "QAV0204E Operating system error opening PWS config file %s for update.\n%s";
constexpr char kReopenDenied[] =
    "QAV0205T Re-open of PWS config file %s for read failed: Access denied.\r\n\r\nThe file "
    "may be in use by another user.\r\n\r\nKWB will terminate.";
constexpr char kReopenFailed[] = "QAV0206T Operating system error re-opening PWS config file %s.\n%s\n\n KWB will "
                                 "Terminate.";
constexpr char kOpeningUPKO[] = "Opening UPKO %s...";
constexpr char kClosingUPKO[] = "Closing UPKO %s...";
constexpr char kUpgradeNeeds[] = "The PWS file was last saved with an earlier version of ";
constexpr char kUpgradeNeedsHost[] = ". Therefore, database upgrading is required.\n\nThe upgrade requires "
                                     "resynchronization with the host UPKO (";
constexpr char kUpgradeStandalone[] =
    ".\n\nHost access is currently not possible as you are working in KWB standalone mode. To perform the upgrade, "
    "connect first to the host, and perform the action again.";
constexpr char kUpgradeAsk[] = ".\nDo you really wish to perform this resynchronization?\n\nNOTE: Resynchronization "
                               "may take considerable time.";
constexpr char kUpgradeReadOnly[] = "\n\nNOTE: You have requested that the configuration be opened as Read-Only. The "
                                    "configuration will NOT be updated with the results of this resynchronization.";
constexpr char kUpgradeWithoutWrite[] =
    "You do not have write access to the PWS file.  Do you wish to proceed with the upgrade/resynchronization in "
    "read-only mode (in which case the upgraded configuration will not be saved)?";
constexpr char kDeleteFailed[] =
    "An attempt was made to delete the zero length file %s. The following operating system "
    "level error occurred:\n\n%s\n\nExecution will continue normally.";

// The error box of a failed open: the access-denied text, or the other
// one with the system's text of the code.
void showOpenError(WORD code, const char* deniedText, const char* failedText, LPCSTR name)
{
    char text[WSPRINTF_MAX];
    if (code == ERROR_CODE_ACCESS_DENIED)
        wsprintf(text, deniedText, name);
    else
        wsprintf(text, failedText, name, filmain_systemErrorText(code));
    util_appMessageBox(text, MB_OK | MB_ICONSTOP);
}

} // namespace

// Returns 1 when the names needed by the current command are there, 0 when the user gave up.
// Commands other than the four listed end in the assertion.
int32_t filmain_chooseNames(LPSTR upkoName, LPSTR fileName)
{
    const UINT command = command_getCurrentCommand();
    switch (command) {
    case IDM_FILE_OPEN:
        upkoName[0] = 0;
        return filedlg_proposeFileName(upkoName, fileName, IDM_FILE_OPEN);
    case IDM_FILE_OPEN_SPECIAL: {
        upkoName[0] = 0;
        const int32_t chosen = filedlg_proposeFileName(upkoName, fileName, IDM_FILE_OPEN_SPECIAL);
        // A file name that was already waiting may have brought its UPKO name along. The list is
        // shown just when that name is still empty.
        if (chosen == 1 && upkoName[0] == 0)
            return filedlg_selectUPKO(upkoName, fileName) ? 1 : 0;
        return chosen;
    }
    case IDM_FILE_COPY_FILES:
    case IDM_FILE_UPKOS:
        return filedlg_selectUPKO(upkoName, fileName) ? 1 : 0;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// Opens the file for reading and creates it if it does not exist. On failure the user has been
// told, the record is reset and false is returned. The file is not yet open for update afterwards.
bool filmain_openCFGFile(LPCSTR name)
{
    LOCALASSERT(!getChanged());
    LOCALASSERT(name != nullptr && name[0] != 0);
    // The name may be the record's own, which the reset below clears.
    const std::string path = name;
    rdwrt_removeLeftTemporaries(path.c_str());
    OFSTRUCT info = {};
    BOOL created = FALSE;
    HFILE file = OpenFileWithTracking(path.c_str(), &info, READ_SHARED);
    if (file == HFILE_ERROR && info.nErrCode == ERROR_CODE_NOT_FOUND) {
        // OF_CREATE would empty an existing file, so it is tried after "not found" and no other
        // error. The created mark lets CloseFiles remove the file if it stays empty.
        file = OpenFileWithTracking(path.c_str(), &info, OF_CREATE);
        created = file != HFILE_ERROR;
    }
    if (file == HFILE_ERROR) {
        showOpenError(info.nErrCode, kReadDenied, kReadFailed, path.c_str());
        fMgmt_reset();
        return false;
    }
    fMgmt_setCFGFileData(path.c_str(), file, created);
    fMgmt_setCFGFileOpenForUpdate(FALSE);
    return true;
}

// Returns 1 when the file is open for update and 0 when it could be opened for reading only. If
// even reading fails, the program ends, because it would be left without its configuration file.
int32_t filmain_reopenCFGFileForUpdate()
{
    // The program's own read handle has to go first, since it would stand in the way of the
    // exclusive open.
    if (fMgmt_CFGFileIsOpen())
        fMgmt_closeCFGFile();
    // Cleared before the attempt, so the fallback to reading leaves the right state without
    // further steps.
    fMgmt_setCFGFileOpenForUpdate(FALSE);
    const std::string name = fMgmt_getCFGName();
    OFSTRUCT info = {};
    HFILE file = OpenFileWithTracking(name.c_str(), &info, UPDATE_EXCLUSIVE);
    if (file != HFILE_ERROR) {
        fMgmt_setCFGFileOpenForUpdate(TRUE);
        fMgmt_changeCFGFileHandle(file);
        return 1;
    }
    showOpenError(info.nErrCode, kUpdateDenied, kUpdateFailed, name.c_str());
    // The configuration stays usable, read-only.
    file = OpenFileWithTracking(name.c_str(), &info, READ_SHARED);
    if (file != HFILE_ERROR) {
        fMgmt_changeCFGFileHandle(file);
        return 0;
    }
    showOpenError(info.nErrCode, kReopenDenied, kReopenFailed, name.c_str());
    cleanupAndExitImmediately();
}

bool filmain_openUPKOSession(LPCSTR upkoName, UPKOINFO* info)
{
    LOCALASSERT(!getChanged());
    LOCALASSERT(upkoName != nullptr && upkoName[0] != 0);
    const std::string name = upkoName;
    // The inner block ends the status object as soon as the session call returns. The name is
    // recorded after success only, so a failed open leaves the record as it was.
    BOOL opened = FALSE;
    {
        StatusText status(kOpeningUPKO, name.c_str());
        opened = di_hiUPKOOpenSession(name.c_str(), info);
    }
    if (opened)
        fMgmt_setUPKOName(name.c_str());
    return opened != FALSE;
}

// Shared by the dialogs that offer write access, read-only or cancel. It ends the dialog with 1 to
// go on or 0 to stop, and returns FALSE for commands that it does not know.
INT_PTR filmain_writableOrReadOnlyCommand(HWND dialog, int command)
{
    switch (command) {
    case FILMAIN_IDC_WRITABLE:
        // If the file cannot be opened for update, the dialog stays up, so the user can still
        // choose read-only or cancel.
        if (filmain_reopenCFGFileForUpdate() == 1)
            EndDialog(dialog, 1);
        return TRUE;
    case FILMAIN_IDC_READ_ONLY:
        setTreatPWSAsReadOnly(1);
        EndDialog(dialog, 1);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

// Returns 1 when the upgrade may go ahead. In standalone mode the answer is 0 after a notice, as
// the host is needed.
int32_t filmain_confirmUpgradeResync(HWND owner, LPCSTR upkoName)
{
    std::string text = std::string(kUpgradeNeeds) + main_getProgName() + kUpgradeNeedsHost + upkoName + ")";
    if (getRunningStandalone()) {
        text += kUpgradeStandalone;
        MessageBox(owner, text.c_str(), oglobals_getAppName(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    text += kUpgradeAsk;
    if (getTreatPWSAsReadOnly())
        text += kUpgradeReadOnly;
    if (MessageBox(owner, text.c_str(), oglobals_getAppName(), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return 0;
    // The tests run from left to right, so the file is reopened just when it is neither treated as
    // read-only nor already open for update. If the reopen fails, the user may go on without
    // saving; No is the default button there.
    if (getTreatPWSAsReadOnly() || fMgmt_getCFGFileOpenForUpdate() || filmain_reopenCFGFileForUpdate() == 1)
        return 1;
    if (MessageBox(owner, kUpgradeWithoutWrite, oglobals_getAppName(), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) !=
        IDYES)
        return 0;
    setTreatPWSAsReadOnly(1);
    return 1;
}

int32_t filmain_close()
{
    return main_saveAndCloseFiles(0);
}

// Returns 1 when the files are closed or there was nothing to do, and 0 when a save failed, in
// which case they stay open. With mustClose set, the save is repeated until it succeeds or the
// user ends the attempts, so 0 is not returned.
int32_t main_saveAndCloseFiles(int32_t mustClose)
{
    // Read before anything else runs, so the decision rests on the state at entry.
    const bool savingRuledOut = getConfigIsProd() && getCannotContinue();
    const bool sharing = rh_getMCFenabled() != 0;
    if (sharing)
        obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: entry, mcf-enabled, bMustClose = %d", kSaveAndClose, mustClose);
    if (getCannotContinue() && !getHOMCommitSucceeded())
        return 1;
    select_unMarkSelections();
    if (!fMgmt_getFilesOpen()) {
        if (sharing)
            obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: exit, mcf-enabled, no files are open", kSaveAndClose);
        return 1;
    }
    // A new activity log entry marks the configuration as changed, so this has to come before the
    // check that triggers the save.
    if (getHOMCommitSucceeded() && !getCannotContinue() && filmain_addActivityLogEntry(main_getMainHwnd()))
        setChanged(1);
    // Settled before the save and handed to CloseFiles, which acts on it at the end.
    const int32_t upload = mcfclose_decideUpload();
    int32_t result = 1;
    if (getChanged() && !savingRuledOut) {
        // The record's own name: the save may rename it.
        result = SaveCFGFile(fMgmt_getCFGName(), 1);
        while (mustClose && !result)
            result = filmain_askRetrySave() ? 1 : SaveCFGFile(fMgmt_getCFGName(), 1);
    }
    if (result)
        CloseFiles(upload);
    return result;
}

// Changes must have been saved or dropped before this call. The session is closed before the file,
// the upload runs once the file's handle is released, and main_initConfig comes last because the
// steps above it still read the record.
void CloseFiles(int32_t uploadMCF)
{
    LOCALASSERT(!getChanged());
    if (rh_getMCFenabled() != 0) {
        obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: entry, mcf-enabled, needMCFUpload = %d", kCloseFiles,
                 uploadMCF);
        if (fMgmt_getUPKOName()[0] != 0)
            obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: UPKO   name = %s", kCloseFiles, fMgmt_getUPKOName());
        if (fMgmt_CFGFileIsOpen())
            obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: config name = %s", kCloseFiles, fMgmt_getCFGName());
    }
    const McfCloseUpload upload = mcfclose_prepare(uploadMCF);
    // Copied, because the name is still needed for the status line while the session is being
    // closed.
    const std::string upko = fMgmt_getUPKOName();
    if (!upko.empty() && !getCannotContinue()) {
        UPKOINFO info = {};
        if (getRunningStandalone()) {
            // Only the session's name goes, which a session lost while the
            // file was open left behind.
            di_hiUPKOCloseSession(&info);
        } else {
            StatusText status(kClosingUPKO, upko.c_str());
            di_hiUPKOCloseSession(&info);
        }
    }
    if (fMgmt_CFGFileIsOpen()) {
        const std::string name = fMgmt_getCFGName();
        // The size needs the open handle, so it is taken before the close, while the deletion has
        // to wait until after it. A new file that was never written has size 0 and is removed; an
        // existing empty file is kept.
        const bool emptyNewFile = fMgmt_getCreatedCFGFile() && file_getFileSize(fMgmt_getCFGFileHandle()) == 0;
        fMgmt_closeCFGFile();
        if (emptyNewFile)
            filmain_deleteEmptyCFGFile(name.c_str());
    }
    mcfclose_upload(upload);
    main_initConfig();
}

// A failure is reported as information and returns false. CloseFiles ignores the result, as a
// leftover empty file does not stop the closing.
bool filmain_deleteEmptyCFGFile(LPCSTR name)
{
    std::string host;
    // Serves as the reason when the path cannot be resolved, since std::remove has then not run
    // and errno would say nothing about this file.
    int error = EINVAL;
    if (plat_resolvePath(name, host)) {
        if (std::remove(host.c_str()) == 0)
            return true;
        error = errno;
    }
    char text[WSPRINTF_MAX];
    wsprintf(text, kDeleteFailed, name, std::strerror(error));
    util_appMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return false;
}
