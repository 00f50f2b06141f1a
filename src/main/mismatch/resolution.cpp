// The resolution of the physical mismatches between a local configuration
// and the master configuration file downloaded in its place: the compare of
// both, the list in which the user chooses, and the handling of its ending,
// which leaves exactly one configuration file to be opened (the modified
// master, the local one with sharing off, or none). Standalone throughout,
// so that opening and closing the files never reaches the host; only the
// master file's delete after Disable MCF does.
#include <cstdio>
#include <string>

#include <plat/kernel.h>
#include <plat/text.h>

#include "di/dierror.h"
#include "di/gen.h"
#include "hi/rhmcf.h"
#include "hi/rhsession.h"
#include "main/compare/kwbcomp.h"
#include "main/compare/list.h"
#include "main/compare/mismatchtext.h"
#include "main/compare/report.h"
#include "main/filmcf.h"
#include "main/logon.h"
#include "main/mainlib.h"
#include "main/mismatch/mcftext.h"
#include "main/mismatch/resolution.h"
#include "main/objcatalogue.h"
#include "main/physmismatch.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/kwbfile.h"
#include "objs/obufile.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/utilwin.h"

namespace {

// Carries a resolution from the compare to the files it leaves. PhysMismatchResolution switches to
// standalone, compares the two files into a list that lives in the report context, and shows that
// list unless it is empty. The outcome then picks the handler that moves, deletes or loads the
// files. In test mode the handlers neither move nor delete anything, though accepted still loads
// the master. The saved mode is restored before most handlers run; disabled gets the guard and
// restores the mode itself.
constexpr int32_t kWaitCursor = 32514;
constexpr char kFailed[] = "mismatch resolution failed";
constexpr char kCantLoad[] = "can't load configuration %s";
constexpr char kRenameLocal[] = "An attempt was made to rename your local configuration file from %s to %s.\n";
constexpr char kNoMismatchesTest[] =
    "No mismatches were found between your local configuration and the Master Configuration.\nNo files changed in "
    "test mode (from KWB Compare dialog)";
constexpr char kNoMismatches[] =
    "No mismatches were found between your local configuration and the Master Configuration.\nThe Master "
    "Configuration will be opened.\nYour local configuration will be renamed to %s.\nYou can delete this file if you "
    "accept working with the Master Configuration.";
constexpr char kContinues[] = "Execution will continue normally.";
constexpr char kCancelTest[] = "Button 'Cancel' in test mode (from KWB Compare dialog):\nYour files are left unchanged";
constexpr char kCancelled[] = "Mismatch Resolution was cancelled.\n";
constexpr char kDeleteDownloaded[] = "An attempt was made to delete the downloaded master configuration file %s.\n";
constexpr char kRenameManually[] = "Please rename your configuration file manually and reload it.";
constexpr char kCancelDone[] =
    "Mismatch Resolution was cancelled.\nBoth, your local configuration and the master configuration are "
    "unchanged.\nNo configuration will be opened.";
constexpr char kDisableTest[] =
    "Button 'Disable MCF' in test mode (from KWB Compare dialog):\nYour files are left unchanged";
constexpr char kDisable[] =
    "MCF sharing will be disabled for your configuration.\nThe MCF data set on the host will be deleted and your "
    "local configuration will be opened.\nThe Master Configuration will be renamed to %s (just in case, but you may "
    "delete it).";
constexpr char kRenameMaster[] = "An attempt was made to rename the Master Configuration File from %s to %s.\n";
constexpr char kBothUnchanged[] =
    "Both, your local configuration and the master configuration are unchanged.\nNo configuration will be opened.";
constexpr char kNothingOpened[] = "No configuration will be opened.";
constexpr char kAccepted[] = "Mismatch resolution was accepted.\nThe modified Master Configuration %s will be loaded.";
constexpr char kDeleteMovedLocal[] = "An attempt was made to delete the renamed local configuration file %s.\n";

// The system's text of the error the failed call left.
std::string systemError()
{
    return mcf_format(MCF_SYSTEM_ERROR, getLastErrorMessage());
}

bool testMode()
{
    return getInKwbCompare() != 0;
}

bool traceSetting(const char* key)
{
    return GetProfileBoolean(PROFILE_TRACE_SECTION, key) != FALSE;
}

// Standalone from the start; restored once by whichever handling ends.
class ModeGuard {
public:
    ModeGuard() : mode_(getKWBMode()) { setKWBMode(KWBMODE_STANDALONE); }
    ~ModeGuard() { restore(); }
    ModeGuard(const ModeGuard&) = delete;
    ModeGuard& operator=(const ModeGuard&) = delete;
    // Can be called early: the flag keeps the destructor from setting the mode a second time, over
    // one that may have been set since.
    void restore()
    {
        if (!restored_)
            setKWBMode(mode_);
        restored_ = true;
    }

private:
    int32_t mode_;
    bool restored_ = false;
};

// A free name beside `nameOf` (its name, three hexadecimal digits, its
// extension), held by an empty file until `file` is moved there; empty when
// none could be made.
std::string reserveBeside(const std::string& nameOf)
{
    char name[MAX_PATH] = "";
    return obuTempFileNameNear(name, nameOf.c_str()) != nullptr ? name : "";
}

// Moves the file onto the empty file that holds its new name; after a
// failure the name is given back, the system's error kept for the message.
bool moveOnto(const std::string& file, const std::string& reserved)
{
    // The target already exists as the empty placeholder, so the move has to be allowed to replace
    // it.
    if (!reserved.empty() && MoveFileEx(file.c_str(), reserved.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    // Taken before DeleteFile, which may overwrite the last error that the caller's message
    // reports.
    const DWORD error = GetLastError();
    if (!reserved.empty())
        DeleteFile(reserved.c_str());
    SetLastError(error);
    return false;
}

bool load(const std::string& file, const char* upko)
{
    // The load reports success with a nonzero value, unlike the other steps here, which return 0.
    if (kwbcomp_cfgLoad(main_getMainHwnd(), file, upko) != 0)
        return true;
    gen_messageError(mcf_format(kCantLoad, file).c_str());
    return false;
}

int32_t noMismatches(const std::string& movedLocal, const std::string& master, const std::string& localName,
                     const char* reopenUpko)
{
    if (testMode()) {
        gen_messageWarning(kNoMismatchesTest);
        return 0;
    }
    // Reserved before the message, because the message tells the user this name.
    const std::string name = reserveBeside(localName);
    gen_messageWarning(mcf_format(kNoMismatches, name).c_str());
    // A failed rename only warns: the local file then stays under its moved name, and the master
    // is opened all the same.
    if (!moveOnto(movedLocal, name))
        gen_messageWarning((mcf_format(kRenameLocal, movedLocal, name) + systemError() + kContinues).c_str());
    return load(master, reopenUpko) ? 0 : -1;
}

int32_t cancelled(const std::string& movedLocal, const std::string& master, const std::string& localName)
{
    if (testMode()) {
        gen_messageWarning(kCancelTest);
        return 0;
    }
    // A downloaded file that cannot be deleted does not stop the local file from getting its name
    // back, which is the step that decides the result.
    if (!DeleteFile(master.c_str()))
        gen_messageWarning(
            (std::string(kCancelled) + mcf_format(kDeleteDownloaded, master) + systemError() + kContinues).c_str());
    if (!MoveFileEx(movedLocal.c_str(), localName.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        gen_messageWarning((std::string(kCancelled) + mcf_format(kRenameLocal, movedLocal, localName) + systemError() +
                            kRenameManually)
                               .c_str());
        return -1;
    }
    gen_messageInfo(kCancelDone);
    return 0;
}

// The host's MCF deleted. The session may have gone while the user chose:
// without one, or when the request finds it lost, the program's logon is
// run again first.
uint32_t deleteOnHost(const char* upkoName)
{
    const bool asked = !rhValidHOMSession();
    // With no session at the start, the logon runs here and its result is not looked at; the
    // request's own code tells whether it worked.
    if (asked)
        login_again(main_getMainHwnd());
    uint32_t rc = rhIOI_MCFDelete(upkoName);
    // One retry at most, and only when no logon was run above, so the user is not asked to log on
    // twice. It takes both the failed-session code and a session that is really gone.
    if (!asked && rc == RH_SESSION_FAILED && !rhValidHOMSession() && login_again(main_getMainHwnd()))
        rc = rhIOI_MCFDelete(upkoName);
    return rc;
}

int32_t disabled(const std::string& movedLocal, const std::string& master, const std::string& localName,
                 ModeGuard& mode, const char* upkoName)
{
    if (testMode()) {
        gen_messageWarning(kDisableTest);
        mode.restore();
        return 0;
    }
    const std::string name = reserveBeside(master);
    gen_messageWarning(mcf_format(kDisable, name).c_str());
    // The master is moved first: if that fails, neither file has changed and the resolution can
    // stop there.
    if (!moveOnto(master, name)) {
        gen_messageError((mcf_format(kRenameMaster, master, name) + systemError() + kBothUnchanged).c_str());
        mode.restore();
        return -1;
    }
    // From here on a failure leaves the master under its new name, which is why the message no
    // longer says that both files are unchanged.
    if (!MoveFileEx(movedLocal.c_str(), localName.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        gen_messageError((mcf_format(kRenameLocal, movedLocal, localName) + systemError() + kNothingOpened).c_str());
        mode.restore();
        return -1;
    }
    // Opened without a UPKO name and still standalone, just to switch sharing off in the file.
    if (!load(localName, nullptr)) {
        mode.restore();
        return -1;
    }
    // The unit of work encloses the switch and the change mark; the file is closed only after it
    // has ended.
    uow_startNull(__FILE_NAME__, __LINE__);
    rh_setMCFenabled(FILMCF_OFF);
    rh_clearPTOK();
    // Copied while the configuration is open, because it is compared only after the close.
    const std::string own = fMgmt_getUPKOName() != nullptr ? fMgmt_getUPKOName() : "";
    setChanged(1);
    uow_end("");
    // Closed before the mode is restored, so that this close still runs standalone.
    kwbcomp_cfgClose(main_getMainHwnd(), localName);
    mode.restore();
    // From here on the host may be reached.
    LOCALASSERT(upkoName != nullptr && *upkoName != '\0');
    const uint32_t rc = deleteOnHost(upkoName);
    // Only the low 16 bits decide: 0x00010000 would pass as success, 0x00010008 as an error. On an
    // error the configuration is not opened again, but its sharing is already off.
    if ((rc & 0xFFFFu) != 0) {
        diDisplayHIError(main_getMainHwnd(), rc);
        return -1;
    }
    // The name is handed to the load only when it differs, apart from case, from the one the file
    // itself gave.
    const bool differs = lstrcmpi(own.c_str(), upkoName) != 0;
    return load(localName, differs ? upkoName : nullptr) ? 0 : -1;
}

int32_t accepted(const std::string& movedLocal, std::string master, const char* reopenUpko)
{
    // When the master is not there under its given name, the name with the extension that goes
    // with the compression setting is tried. It is taken only if that file exists; otherwise the
    // old name stays and the load reports it.
    if (GetFileAttributes(master.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const std::string twin = fMgmt_assureCFGFileExtension(master.c_str(), file_isCompressionOn(), FALSE, nullptr);
        if (GetFileAttributes(twin.c_str()) != INVALID_FILE_ATTRIBUTES)
            master = twin;
    }
    gen_messageInfo(mcf_format(kAccepted, master).c_str());
    // Test mode skips just this delete; the load below runs in either case. A failed delete only
    // warns.
    if (!testMode() && !DeleteFile(movedLocal.c_str()))
        gen_messageWarning((mcf_format(kDeleteMovedLocal, movedLocal) + systemError() + kContinues).c_str());
    // A failed load has its own outcome value here, where the other handlers return -1.
    if (!load(master, reopenUpko))
        return MCF_OUTCOME_OPEN_FAILED;
    return 0;
}

// Every table but the three the compare of the master leaves out.
void flagTables(CompareTableList& tables)
{
    for (CompareTableFlag& table : tables)
        table.exportFlag = table.name != "CUCHPID" && table.name != "DEVCU" && table.name != "DEVIMAGE" ? 1 : 0;
}

} // namespace

// Exports both files to folders and compares those. Returns 0 with the list set, or -1 when the
// preparation, the export or the compare gave nothing; the caller keeps the context in each case
// and must delete it.
int32_t mcf_compareWithMaster(KComp_Report* context, KComp_List** list, const char* localFile, const char* masterFile,
                              std::string& masterUpko)
{
    CompareWorkArea work;
    CompareTableList tables;
    kwbcomp_initWorkArea(work, tables);
    // The position is the option's number: options 0, 1 and 4 are set to 1, options 2, 3 and 5 to
    // 0.
    const int32_t options[] = {1, 1, 0, 0, 1, 0};
    for (int32_t option = 0; option < 6; ++option)
        KComp_SetOption(context, option, options[option]);
    // The local file is the new side and the master the old one. The names, the times and the UPKO
    // name below must keep to this, or the list would show the sides swapped.
    work.newFile = localFile;
    work.oldFile = masterFile;
    if (kwbcomp_prepareFolders(work) != 0)
        return -1;
    for (int32_t report = 0; report < KCOMP_NUM_REPORTS; ++report)
        KComp_SelectReport(context, report);
    flagTables(tables);
    ScopedCursor wait(kWaitCursor);
    if (!kwbcomp_exportBoth(main_getMainHwnd(), work, tables)) {
        kwbcomp_cleanup(work, tables);
        return -1;
    }
    // When the master carries no name, the caller's string stays as it was.
    if (!work.oldUpko.empty())
        masterUpko = work.oldUpko;
    KComp_SetOldConfigName(context, masterFile);
    KComp_SetNewConfigName(context, localFile);
    char stamp[OBU_TIMESTAMP_SIZE] = "";
    KComp_SetOldConfigTime(context, obuGetModTimestamp(stamp, masterFile));
    KComp_SetNewConfigTime(context, obuGetModTimestamp(stamp, localFile));
    void* result = nullptr;
    KComp_Compare(context, work.oldFolder.c_str(), work.newFolder.c_str(), &result);
    // The exported folders are needed until the compare has run, so the cleanup comes after it.
    kwbcomp_cleanup(work, tables);
    *list = static_cast<KComp_List*>(result);
    return *list != nullptr ? 0 : -1;
}

int32_t mcf_runMismatchListDialog(HWND owner, OCL mismatches, const char* masterFile, const char* localFile,
                                  KComp_List* list)
{
    // The list hands the choice back through a shared value, not a return value. It keeps its last
    // setting, so it is read directly after the list has ended.
    runMCFResolutionList(owner, mismatches, masterFile, localFile, list);
    return mcf_getResolutionOutcome();
}

int32_t PhysMismatchResolution(LPCSTR oldLocal, LPCSTR downloaded, LPCSTR localName, LPCSTR upkoName)
{
    // The first three names must not be null, since a string is built from each; only the UPKO
    // name may be missing.
    const std::string movedLocal = oldLocal;
    const std::string master = downloaded;
    const std::string local = localName;
    const std::string upko = upkoName != nullptr ? upkoName : "";
    ModeGuard mode;
    // The records and the rings of the automatic selection live in the
    // context: it goes only once the list and the apply are done with them.
    KComp_Report* context = KComp_New(KCOMP_MODE_MISMATCHES);
    KComp_List* list = nullptr;
    std::string masterUpko;
    if (mcf_compareWithMaster(context, &list, movedLocal.c_str(), master.c_str(), masterUpko) != 0) {
        gen_messageError(kFailed);
        KComp_Delete(context);
        return -1;
    }
    // The given name is passed on only when both names are known and differ in more than case:
    // "ABC" against "abc" gives null, as does an empty name on either side.
    const bool reopenWithGiven = !upko.empty() && !masterUpko.empty() && lstrcmpi(upko.c_str(), masterUpko.c_str());
    const char* reopenUpko = reopenWithGiven ? upko.c_str() : nullptr;
    if (traceSetting("McfResDebugMismatches")) {
        OBUGB* text = mcf_windowText(KComp_MismatchDebugList(list));
        kwbcomp_showOutput(nullptr, text);
        obuGbDelete(text);
    }
    if (KComp_ListIsEmpty(list)) {
        KComp_Delete(context);
        // The master is opened in the mode the program had before, not in standalone.
        mode.restore();
        return noMismatches(movedLocal, master, local, reopenUpko);
    }
    setMCFUPKO(upko.empty() ? nullptr : upko.c_str());
    setMCFCFGName(master.c_str());
    OCL mismatches = ocl_new(256);
    list->rewind();
    // ocl_add returns the list to go on with, so its result has to be assigned on each turn.
    while (void* m = list->next())
        mismatches = ocl_add(mismatches, reinterpret_cast<intptr_t>(m));
    // The local file is passed under its moved name, which is the one it has while the list is
    // open.
    const int32_t outcome =
        mcf_runMismatchListDialog(main_getMainHwnd(), mismatches, master.c_str(), movedLocal.c_str(), list);
    ocl_del(mismatches);
    KComp_Delete(context);
    // A cancel returns 1 whether or not the files could be put back; cancelled has told the user
    // by then.
    if (outcome == MCF_OUTCOME_CANCEL) {
        mode.restore();
        cancelled(movedLocal, master, local);
        return 1;
    }
    // The mode is not restored here: disabled still has to open and close the local file in
    // standalone, and restores it before it reaches the host.
    if (outcome == MCF_OUTCOME_DISABLE)
        return disabled(movedLocal, master, local, mode, upko.c_str());
    mode.restore();
    // This ending touches no file and counts as success.
    if (outcome == MCF_OUTCOME_TEST_TABLES)
        return 0;
    if (outcome == MCF_OUTCOME_ACCEPTED)
        return accepted(movedLocal, master, reopenUpko);
    // An outcome not handled above goes to the caller as it is.
    return outcome;
}
