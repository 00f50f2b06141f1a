#include "main/filopen.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/dierror.h"
#include "di/dircup.h"
#include "di/dirsoc.h"
#include "di/hiwrap.h"
#include "di/hprocupd.h"
#include "di/iocluster.h"
#include "di/matrixset.h"
#include "di/switch.h"
#include "di/upkosession.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hiframe.h"
#include "hi/hiprod.h"
#include "hi/hiupko.h"
#include "hi/hsctc.h"
#include "hi/rhcalls.h"
#include "hi/rhioi.h"
#include "hi/rhmcf.h"
#include "hi/rhsession.h"
#include "main/cmdids.h"
#include "main/filedlg.h"
#include "main/filesync.h"
#include "main/filmain_files.h"
#include "main/filmain_load.h"
#include "main/filmcf.h"
#include "main/host/reconcile.h"
#include "main/logon.h"
#include "main/mainlib.h"
#include "main/mcfblock.h"
#include "main/mcfresolve.h"
#include "main/mupgrad.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuupko.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/rdwrt.h"
#include "objs/savehdr.h"
#include "objs/utilwin.h"
#include "statustext.h"

namespace {

constexpr int32_t MSG_READING = 4701;
constexpr int32_t MSG_UPGRADE_WRITABLE = 4664;
constexpr int32_t MSG_UPGRADE_OPENABLE = 4663;
constexpr int32_t MSG_RESYNC_UNSAVED = 4668;
constexpr int32_t OPEN_TRACE_NUMBER = 70001;
constexpr int32_t COMPARE_EQUAL = 1;
constexpr int32_t COMPARE_FORCED = 3;
constexpr int32_t COMPARE_NO_MCF = -1;
constexpr int32_t COMPARE_NOT_SHARED = -2;
constexpr int32_t MCF_OFF = 0;
constexpr int32_t MCF_SHARED = 1;
constexpr int32_t MCF_NOT_CREATED = 2;
constexpr int32_t MSG_IGNORE_LOCAL_CHANGES = 4793;
constexpr char kUpgrading[] = "Upgrading PWS file format...";
constexpr char kInhouseUpgrade[] = "INHOUSE MESSAGE:\nUpgrading from %d.%d to %d.%d";
constexpr char kInhouseSkip[] =
    "INHOUSE OPTION FOR STANDALONE MODE ONLY:\n\nA resync, just for version upgrading, is about to occur.\nYou get "
    "to skip the upgrading, you lucky dog... *IF* you are absolutely sure you know what you're doing.  All bets are "
    "off on the validity of the loaded configuration if you skip the upgrading.\n\nSkip it?  (Go ahead, I dare you.)";
constexpr char kForcedResync[] = "Do you wish to force resynchronization despite the fact the configs are in synch?";
constexpr char kForcedResyncCaption[] = "THIS QUESTION APPEARS FOR VEK ONLY";
constexpr char kForcedResyncUserKey[] = "ForcedResyncUser";
constexpr char kForcedResyncUser[] = "MARQ";
constexpr char kMultiUser[] = "The accessed UPKO is enabled for multi-user access (MUA).\nYou cannot apply logical "
                              "updates using KWB.";
constexpr char kHostWithoutMCF[] =
    "Your configuration is enabled for MCF sharing,\nso an associated master configuration dataset (MCF) on the host "
    "is expected.\nKWB cannot use (or even verify the existance of) the MCF because the\nNLT (host) version used does "
    "not yet support MCFs.\nPhysical modifications (i.e., non-UPKO changes like cabling, cabinets etc.)\ndone by "
    "others will not be visible to you.\nPhysical modifications done by you in this session will not be propagated "
    "to the MCF.\nDo you wish to continue?";
constexpr char kPreviousUPKO[] =
    "Your configuration is marked as containing local changes.\nThese changes are not yet reflected in the Master "
    "Configuration\nof the previously associated UPKO %s.\nPress OK to proceed with Open Special (without updating "
    "the\nMaster Configuration of the previously associated UPKO).\nOr press Cancel to abort the Open Special "
    "command.";
constexpr char kChosenWithoutMCF[] =
    "Your chosen UPKO has no Master Configuration File.\nYour configuration is therefore now set to Single-user mode "
    "with local configuration.\nYou may want to change the access mode to MCF sharing after your configuration is "
    "loaded.";
constexpr char kStampsDiffer[] = "Your configuration and the chosen UPKO are both enabled for MCF sharing.\nThe MCF "
                                 "timestamps do not match.\nYou can resolve mismatches in the following dialog.";
constexpr char kEnabledNowChosen[] =
    "Your configuration was previously disabled for MCF sharing.\nA Master Configuration File exists for the chosen "
    "UPKO.\nYour configuration will be enabled for MCF sharing now.\nYou can resolve mismatches in the following "
    "dialog.";
constexpr char kEnabledNowAssociated[] =
    "Your configuration was previously disabled for MCF sharing.\nA Master Configuration File exists for the "
    "associated UPKO.\nYour configuration will be enabled for MCF sharing now.\nYou can resolve mismatches in the "
    "following dialog.";
constexpr char kMasterNewer[] = "Your configuration is enabled for MCF sharing and\nthe Master Configuration File is "
                                "newer than your local configuration.\nThe Master Configuration File will be "
                                "downloaded and\nwill overwrite your local configuration file.";
constexpr char kLocalNewer[] = "Your configuration is enabled for MCF sharing.\nIt has a timestamp newer than the MCF "
                               "on the host.\nThis is unusual. Did you expect this?\nPress OK to resolve possible "
                               "mismatches in the following dialog.\nOr, press Cancel to abort the Open operation.\n";
constexpr char kNoMCFFound[] =
    "No Master Configuration File was found on the host for your configuration.\nIt is therefore currently marked "
    "as disabled for MCF sharing.\nYou may want to re-enable MCF sharing after your configuration is loaded.";
constexpr char kLocalChanges[] = "Your configuration is marked as containing local changes.\nThe Master "
                                 "Configuration File contains changes done in connected mode.\nYou can resolve "
                                 "mismatches in the following dialog.";

// The state of one open, carried from step to step.
struct Open {
    int32_t special = 0;
    std::string path;
    char upkoName[HI_UPKO_NAME_SIZE] = {};
    UPKOINFO info = {};
    bool sessionOpen = false;
    int32_t upgradeNeeded = 0;
    int32_t resyncRequired = 0;
    int32_t timestampReset = 0;
    int32_t differ = 0;
    int32_t comparison = COMPARE_EQUAL;
    int32_t resyncDone = 0;
    // The file's MCF token against the UPKO's (MCF_TOKENS_EQUAL and the
    // others, COMPARE_NO_MCF, COMPARE_NOT_SHARED).
    int32_t mcf = MCF_TOKENS_EQUAL;
    // The file was read again as it stands, once the MCF comparison left
    // nothing to resolve.
    bool reread = false;
    // Set where a step ends the open with `result`, past the final step.
    bool done = false;
    int32_t result = 0;
};

// Clears the changed flag and closes the files: the empty configuration.
void abandon()
{
    setChanged(0);
    CloseFiles(0);
}

// The UPKO recorded in the file becomes the open's UPKO name; a host error
// is shown. False on error.
bool takeRecordedUPKO(Open& open)
{
    const int32_t code = hiUPKOGetName(open.upkoName);
    if (!rh_failed(code))
        return true;
    diDisplayHIError(main_getMainHwnd(), static_cast<uint32_t>(code));
    return false;
}

void openWarn(LPCSTR text)
{
    util_appMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// Ends the open with the resolution of the file against the master file:
// 1 when resolved.
bool resolveAndEnd(Open& open)
{
    open.done = true;
    open.result = PhysMismatchResolve(open.path.c_str(), open.upkoName) == 0 ? 1 : 0;
    return false;
}

// Step 4: a file with a token shares an MCF; a host without MCFs is asked
// about. False when the user stops the open (abandoned).
bool takeSharingFromFile()
{
    if (obuIsNullToken(rh_getPTOK())) {
        rh_setMCFenabled(MCF_OFF);
        return true;
    }
    rh_setMCFenabled(MCF_SHARED);
    if (getRunningStandalone() || !rhValidHOMSession() || hi_rhomSupports(FILMCF_FEATURE) == 0 ||
        util_appMessageBox(kHostWithoutMCF, MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
        return true;
    uow_end("");
    abandon();
    return false;
}

// Step 5: the file an MCF operation has just downloaded opens as Open
// Special of the MCF's UPKO. False when abandoned.
bool openDownloadAsSpecial(Open& open)
{
    if (rh_getMCFenabled() == MCF_OFF || open.special || !filmain_hostTakesMCF() || getMCFSavedAs() == nullptr)
        return true;
    if (!takeRecordedUPKO(open)) {
        uow_end("");
        abandon();
        return false;
    }
    // The MCF's UPKO as the host named it; a block that named none leaves
    // the file's own.
    if (getMCFIUPKO() != nullptr && lstrcmpi(getMCFIUPKO(), open.upkoName) != 0)
        lstrcpyn(open.upkoName, getMCFIUPKO(), HI_UPKO_NAME_SIZE);
    open.special = 1;
    return true;
}

// Step 7: local changes not yet in the MCF of the UPKO the file leaves.
// False when the user stops the open (abandoned).
bool leavePreviousUPKO(const Open& open)
{
    if (!open.special || rh_getMCFenabled() == MCF_OFF || !getLCflagSet() || mcfresolve_resolving())
        return true;
    char previous[HI_UPKO_NAME_SIZE] = {};
    hiUPKOGetName(previous);
    if (previous[0] == 0 || lstrcmpi(previous, open.upkoName) == 0)
        return true;
    LHIOI record = {};
    uint8_t raw[RH_IOI_SIZE] = {};
    if (rh_failed(static_cast<int32_t>(rhIOI_get(previous, &record, raw))) || obuIsNullToken(raw + RH_IOI_TOKENS))
        return true;
    char text[WSPRINTF_MAX];
    wsprintf(text, kPreviousUPKO, previous);
    if (util_appMessageBox(text, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK)
        return true;
    uow_end("");
    abandon();
    return false;
}

// Step 8's comparison of the file's token with the UPKO's.
int32_t compareWithUPKO(const Open& open)
{
    int32_t compared = COMPARE_NOT_SHARED;
    if (obuIsNullToken(open.info.mcfToken))
        compared = COMPARE_NO_MCF;
    else if (rh_getMCFenabled() != MCF_OFF)
        compared = Compare_MCF_CFG_PTOKs(rh_getPTOK(), open.info.mcfToken);
    // A production file is what its UPKO's MCF was built from.
    if (getConfigIsProd() && compared != COMPARE_NO_MCF)
        compared = MCF_TOKENS_EQUAL;
    return compared;
}

// Sharing switched off: the token cleared, the file changed (one open
// read-only keeps its file as it is).
void stopSharing()
{
    rh_setMCFenabled(MCF_OFF);
    rh_clearPTOK();
    if (!getTreatPWSAsReadOnly())
        setChanged(1);
}

// Step 9, Open Special: a UPKO without MCF switches sharing off; tokens
// that differ end the open with the resolution. False when it ended.
bool relateSpecial(Open& open)
{
    if (open.mcf == COMPARE_NO_MCF) {
        if (rh_getMCFenabled() != MCF_OFF && filmain_hostTakesMCF()) {
            stopSharing();
            filmain_clearLocalChangesFlag();
            openWarn(kChosenWithoutMCF);
        }
        return true;
    }
    if (open.mcf == MCF_TOKENS_EQUAL)
        return true;
    openWarn(rh_getMCFenabled() != MCF_OFF ? kStampsDiffer : kEnabledNowChosen);
    uow_end("");
    mcfresolve_setResolving(true);
    resolveAndEnd(open);
    mcfresolve_setResolving(false);
    return false;
}

// The file read again as it stands, with the UPKO it records and that
// UPKO's session, its MCF state from its own token; no unit of work is in
// progress. False when the open ended (a failed open of the file) or was
// abandoned.
bool rereadFile(Open& open)
{
    open.reread = true;
    if (fMgmt_getFilesOpen())
        main_saveAndCloseFiles(1);
    if (!filmain_openCFGFile(open.path.c_str())) {
        open.done = true;
        open.result = 0;
        return false;
    }
    uow_startNull(__FILE_NAME__, __LINE__);
    const bool read = filmain_readConfigFile(&open.upgradeNeeded);
    uow_end("");
    if (!read) {
        fMgmt_setUPKOName("");
        abandon();
        return false;
    }
    if (!takeRecordedUPKO(open) || !filmain_openUPKOSession(open.upkoName, &open.info)) {
        abandon();
        return false;
    }
    rh_setMCFenabled(obuIsNullToken(rh_getPTOK()) ? MCF_OFF : MCF_SHARED);
    open.sessionOpen = true;
    return true;
}

// Step 10's resolution block. False when the open ended or was stopped.
bool resolveBlock(Open& open)
{
    if (open.mcf != COMPARE_NOT_SHARED && open.mcf != MCF_MASTER_NEWER)
        return true;
    bool decided = false;
    if (open.mcf == COMPARE_NOT_SHARED && rh_getMCFenabled() == MCF_OFF && !open.special) {
        openWarn(kEnabledNowAssociated);
        decided = true;
    }
    if (!decided && !getUPKOLoad() && getLCflagSet()) {
        if (!open.special) {
            openWarn(kLocalChanges);
        } else if (MessageBox(GetLastActivePopup(main_getMainHwnd()), RingString(MSG_IGNORE_LOCAL_CHANGES), "",
                              MB_YESNO) == IDNO) {
            filmain_clearLocalChangesFlag();
            setChanged(0);
            uow_end("");
            CloseFiles(0);
            open.done = true;
            open.result = 0;
            return false;
        }
        decided = true;
    }
    if (!decided) {
        // A UPKO load's download with nothing to resolve: the file as it
        // stands. The open's unit ends before the close, which empties the
        // configuration in a unit of its own, and starts again after.
        uow_end("");
        if (!rereadFile(open))
            return false;
        uow_startNull(__FILE_NAME__, __LINE__);
        return true;
    }
    filmain_clearLocalChangesFlag();
    uow_end("");
    return resolveAndEnd(open);
}

// Step 10: by the comparison. False when the open ended or was abandoned.
bool relateByComparison(Open& open)
{
    if (open.mcf == MCF_MASTER_NEWER && !getLCflagSet() && !open.special) {
        if (util_appMessageBox(kMasterNewer, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK) {
            char path[FILEDLG_NAME_SIZE];
            lstrcpyn(path, open.path.c_str(), FILEDLG_NAME_SIZE);
            char mcfUpko[MCFBLOCK_UPKO_NAME_SIZE + 1];
            if (filmain_getMCFForUPKO(&open.info, open.upkoName, path, mcfUpko) == 0) {
                LOCALASSERT(getMCFSavedAs() != nullptr);
                main_setConfigFileName(getMCFSavedAs());
                PostMessage(main_getMainHwnd(), WM_COMMAND, IDM_FILE_OPEN, 0);
            }
        }
        uow_end("");
        abandon();
        return false;
    }
    if (open.mcf == MCF_LOCAL_NEWER) {
        const bool resolve = util_appMessageBox(kLocalNewer, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
        uow_end("");
        if (resolve)
            return resolveAndEnd(open);
        abandon();
        return false;
    }
    if (open.mcf == COMPARE_NO_MCF && rh_getMCFenabled() != MCF_OFF && filmain_hostTakesMCF()) {
        openWarn(kNoMCFFound);
        stopSharing();
    }
    return resolveBlock(open);
}

// Steps 3 to 13: read, relate the file to its UPKO and its MCF, confirm and
// perform the pre-resynchronisation upgrade. False when the open is to be
// abandoned or has ended (`done`); the unit of work has been ended either
// way.
bool readAndRelate(Open& open)
{
    if (!filmain_readConfigFile(&open.upgradeNeeded)) {
        fMgmt_setUPKOName("");
        uow_end("");
        abandon();
        return false;
    }
    char token[OBU_TOKEN_TEXT_MAX];
    obuTrace(OPEN_TRACE_NUMBER, __FILE__, __LINE__, "%s: read %s with PTOK = %s", "main_open", open.path.c_str(),
             obuFmtPTOK(token, rh_getPTOK()));
    if (!takeSharingFromFile())
        return false;
    if (!getRunningStandalone()) {
        if (!openDownloadAsSpecial(open))
            return false;
        if (!open.special && !takeRecordedUPKO(open)) {
            uow_end("");
            abandon();
            return false;
        }
        if (!leavePreviousUPKO(open))
            return false;
        mcfresolve_setResolving(false);
        if (!filmain_openUPKOSession(open.upkoName, &open.info)) {
            // The open's unit ends before the close starts one of its own.
            uow_end("");
            CloseFiles(0);
            return false;
        }
        open.sessionOpen = true;
        open.mcf = compareWithUPKO(open);
        if (open.special && !relateSpecial(open))
            return false;
        if (!relateByComparison(open))
            return false;
    }
    setUPKOLoad(0);
    bool result = true;
    hiSetSCTCSemiliteValid(0);
    if (filmain_versionDiffers() && DialogBoxParam(main_getModule(), FILOPEN_CONFIRM_UPGRADE, main_getMainHwnd(),
                                                   filmain_confirmUpgradeProc, 1) != 1)
        result = false;
    if (result && open.upgradeNeeded) {
        if (getInHouse()) {
            char text[WSPRINTF_MAX];
            wsprintf(text, kInhouseUpgrade, getSavedVersion(), getSavedMinorVersion(), HI_FILE_VERSION,
                     HI_FILE_MINOR_VERSION);
            util_appMessageBox(text, MB_OK | MB_ICONINFORMATION);
        }
        int32_t applies = 0;
        int32_t prodCache = 0;
        int32_t upgraded = 0;
        {
            StatusText status(kUpgrading);
            upgraded = mupgrad_preResync(&open.resyncRequired, &open.timestampReset, 1, &applies, &prodCache);
        }
        if (upgraded == MUPGRAD_MALFORMED)
            rdwrt_refuseInvalidFile();
        result = upgraded == 1;
    }
    uow_end("");
    if (!result) {
        fMgmt_setUPKOName("");
        abandon();
    }
    return result;
}

// Steps 14 to 19, after the file was read and related. False when the open
// is to be abandoned (it has been, where a step closes the files itself).
bool checkAfterRead(Open& open)
{
    if (!open.special && !takeRecordedUPKO(open)) {
        abandon();
        return false;
    }
    // A file that records no UPKO has no session to open.
    if (!open.sessionOpen && open.upkoName[0] != 0) {
        if (!filmain_openUPKOSession(open.upkoName, nullptr)) {
            CloseFiles(0);
            return false;
        }
        open.sessionOpen = true;
    }
    if (!filmain_loadReadConfig()) {
        abandon();
        return false;
    }
    if (open.timestampReset) {
        // The upgrade resets the time stamp only together with a required
        // resynchronisation.
        LOCALASSERT(open.resyncRequired);
    } else {
        if (!di_hiUPKOCompareTimestamps(&open.comparison)) {
            cleanupAndExitImmediately();
        }
        open.differ = open.comparison != COMPARE_EQUAL;
    }
    if (!filmain_resyncIfNeeded(GetLastActivePopup(main_getMainHwnd()), open.upkoName, open.info.multiUser,
                                &open.resyncRequired, open.differ, open.comparison, &open.resyncDone)) {
        abandon();
        return false;
    }
    if (getTreatPWSAsReadOnly())
        setChanged(0);
    if (open.reread && !rereadFile(open))
        return false;
    if (open.upgradeNeeded) {
        int32_t applies = 0;
        uow_startNull(__FILE_NAME__, __LINE__);
        const int32_t upgraded = mupgrad_postResync(open.resyncDone, 1, &applies);
        uow_end("");
        if (upgraded == MUPGRAD_MALFORMED)
            rdwrt_refuseInvalidFile();
        if (upgraded != 1) {
            abandon();
            return false;
        }
    }
    filmain_reevaluateReadConfig();
    int32_t closeAfter = 0;
    if (!filmain_reconcileVOLSERs(open.resyncDone, &closeAfter)) {
        if (closeAfter)
            main_saveAndCloseFiles(1);
        abandon();
        return false;
    }
    if (getConfigIsProd() && (open.upgradeNeeded || open.resyncDone) && !filmain_repopulateProdCache()) {
        abandon();
        return false;
    }
    if (!fMgmt_getCFGFileOpenForUpdate() && !getTreatPWSAsReadOnly() && open.special &&
        filmain_reopenCFGFileForUpdate() == 1)
        setChanged(1);
    diUpgradeUPKODetails();
    if (rh_getMCFenabled() != MCF_OFF && rh_getMCFenabled() != MCF_NOT_CREATED)
        rh_setMCFenabled(MCF_SHARED);
    if (open.info.multiUser == 'Y')
        util_appMessageBox(kMultiUser, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void initUpgradeDialog(HWND dialog, LPARAM writable)
{
    if (writable) {
        SetDlgItemText(dialog, FILOPEN_IDC_UPGRADE_TEXT, RingString(MSG_UPGRADE_WRITABLE));
        SetFocus(GetDlgItem(dialog, FILOPEN_IDC_READ_ONLY));
    } else {
        LOCALASSERT(getInHouse());
        SetDlgItemText(dialog, FILOPEN_IDC_UPGRADE_TEXT, RingString(MSG_UPGRADE_OPENABLE));
        SetFocus(GetDlgItem(dialog, FILOPEN_IDC_UPGRADE));
    }
    util_centerWindow(dialog);
}

} // namespace

int32_t main_open(int32_t special, int32_t* saveNow)
{
    *saveNow = 0;
    Open open;
    open.special = special;
    char path[FILEDLG_NAME_SIZE] = {};
    if (!filmain_chooseNames(open.upkoName, path))
        return 0;
    open.path = path;
    if (fMgmt_getFilesOpen())
        main_saveAndCloseFiles(1);
    if (!filmain_openCFGFile(open.path.c_str()))
        return 0;
    const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    uow_startNull(__FILE_NAME__, __LINE__);
    int32_t result = 0;
    if (readAndRelate(open) && checkAfterRead(open))
        result = 1;
    SetCursor(previous);
    if (open.done)
        return open.result;
    setCloseMustPromptBeforeSave(0);
    if (fMgmt_getCFGFileOpenForUpdate()) {
        if (open.resyncDone && open.differ && !getChanged()) {
            util_appMessageBox(RingString(MSG_RESYNC_UNSAVED), MB_OK | MB_ICONINFORMATION);
            setCloseMustPromptBeforeSave(1);
        } else {
            *saveNow = 1;
        }
    }
    filmain_warnMultipleDirCUs();
    filmain_warnExtendedIQD(open.resyncDone, 0);
    return result;
}

bool filmain_loadReadConfig()
{
    uow_startNull(__FILE_NAME__, __LINE__);
    bool ok = filmain_loadPhysicalDescriptions();
    uow_end("");
    if (ok) {
        uow_startNull(__FILE_NAME__, __LINE__);
        ok = chpidTypeSet_populatePool();
        uow_end("");
    }
    return ok;
}

void filmain_reevaluateReadConfig()
{
    uow_startNull(__FILE_NAME__, __LINE__);
    HProc_updateAllOXIMFlags();
    dir_reevaluateAllCUPs();
    HProc_reevaluateAllIOClusters();
    uow_end("");
    hiSetSCTCSemiliteValid(1);
}

bool filmain_readConfigFile(int32_t* upgradeNeeded)
{
    *upgradeNeeded = 0;
    setCloseMustPromptBeforeSave(0);
    setTreatPWSAsReadOnly(0);
    const std::string name = fMgmt_getCFGName();
    uint32_t position = 0;
    BOOL read = FALSE;
    {
        StatusText status(RingString(MSG_READING), fMgmt_getCFGShownName());
        read = rdwrt_readFile(fMgmt_getCFGFileHandle(), name.c_str(), &position);
    }
    if (!read)
        return false;
    // Links that the walks and queries rely on and that only a damaged file
    // breaks: refused here, before any upgrade step walks them.
    if (!view_domainLinksAgree() || !cmInt_chainsEnd() || !dir_reachedSocketsHaveAddresses() ||
        !switch_configIndexesAgree() || !matrixSets_choicesAgree()) {
        rdwrt_refuseReadFile(name.c_str());
        return false;
    }
    int32_t prodCache = 0;
    *upgradeNeeded = filmain_upgradeNeeded(&prodCache) ? 1 : 0;
    if (getConfigIsProd() && !di_hiCacheLoad(fMgmt_getCFGFileHandle(), position, prodCache)) {
        // The section's reader said what was wrong; the refusal names the file.
        rdwrt_refuseReadFile(name.c_str());
        return false;
    }
    return true;
}

bool filmain_upgradeNeeded(int32_t* prodCache)
{
    int32_t resyncRequired = 0;
    int32_t timestampReset = 0;
    int32_t applies = 0;
    mupgrad_preResync(&resyncRequired, &timestampReset, 0, &applies, prodCache);
    if (!applies)
        mupgrad_postResync(0, 0, &applies);
    return applies != 0;
}

bool filmain_versionDiffers()
{
    return getSavedVersion() != HI_FILE_VERSION;
}

int32_t filmain_resyncIfNeeded(HWND owner, LPCSTR upkoName, char multiUser, int32_t* upgradeNeedsResync, int32_t differ,
                               int32_t comparison, int32_t* resyncDone)
{
    *resyncDone = 0;
    if (*upgradeNeedsResync && !differ && getInHouse() &&
        (getRunningStandalone() || std::getenv("SKIPUPGRADERESYNC") != nullptr)) {
        MessageBeep(MB_OK);
        if (util_appMessageBox(kInhouseSkip, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES) {
            *upgradeNeedsResync = 0;
            setTreatPWSAsReadOnly(1);
        }
    }
    if (!*upgradeNeedsResync && !differ && getAutoValidate())
        differ = filmain_askForcedResync(&comparison) ? 1 : 0;
    if (!*upgradeNeedsResync && !differ)
        return 1;
    const int32_t confirmed = differ ? filesync_confirmResync(comparison, upkoName, multiUser)
                                     : filmain_confirmUpgradeResync(owner, upkoName);
    if (!confirmed)
        return 0;
    // No change of the user's: a unit that nothing refuses, a read-only or
    // production file included, and that Undo never offers. The change of
    // the UPKO record is logged with it (a cancelled or failed one abandons
    // the open anyway).
    uow_startNull(__FILE_NAME__, __LINE__);
    filmain_clearLocalChangesFlag();
    // A failed step leaves the model as the engine left it: thrown away.
    if (!filesync_resync()) {
        uow_backout();
        return 0;
    }
    if (!uow_end(""))
        return 0;
    *resyncDone = 1;
    if (!getTreatPWSAsReadOnly())
        setChanged(1);
    return 1;
}

bool filmain_askForcedResync(int32_t* comparison)
{
    if (getRunningStandalone())
        return false;
    const char* user = std::getenv("LOGNAME");
    if (lstrcmp(user != nullptr ? user : "---",
                util_getPrivateProfileString(kForcedResyncUserKey, kForcedResyncUser)) != 0)
        return false;
    if (MessageBox(GetLastActivePopup(main_getMainHwnd()), kForcedResync, kForcedResyncCaption,
                   MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    *comparison = COMPARE_FORCED;
    return true;
}

bool filmain_reconcileVOLSERs(int32_t resyncDone, int32_t* closeAfter)
{
    *closeAfter = 0;
    if (objs_getVOLSERSafe() || !hiHostEnhancedForVOLSERs())
        return true;
    if (!resyncDone) {
        uow_startNull(__FILE_NAME__, __LINE__);
        objs_setVOLSERPropagationSuppressed(1);
        const int32_t refreshed = di_hiUpgrade_refreshNeededVOLSERs();
        objs_setVOLSERPropagationSuppressed(0);
        uow_end("");
        if (!refreshed)
            return false;
    }
    // Batches applied before the user ended the open stay: the file is then
    // saved and closed.
    int32_t processed = 0;
    const bool usable = reconcile_VOLSERs(GetLastActivePopup(main_getMainHwnd()), &processed);
    *closeAfter = !usable && processed > 0 ? 1 : 0;
    return usable;
}

bool filmain_repopulateProdCache()
{
    LOCALASSERT(getConfigIsProd());
    bool filled = false;
    if (getTreatPWSAsReadOnly() || fMgmt_getCFGFileOpenForUpdate() || filmain_reopenCFGFileForUpdate() == 1) {
        hiReleaseProdFileResources();
        filled = di_hiPopulateCacheForProd() != 0;
        if (filled && !getTreatPWSAsReadOnly())
            setChanged(1);
        if (filled)
            return true;
    }
    std::string text = RingString(MSGID_QAV0215E_UPGRADE_INCOMPLETE);
    if (getRunningStandalone())
        text += RingString(MSGID_HOST_ACCESS_IS_REQUIRED);
    util_appMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    hiReleaseProdFileResources();
    return false;
}

INT_PTR filmain_confirmUpgradeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        initUpgradeDialog(dialog, lParam);
        // The focus was set here.
        return FALSE;
    case WM_COMMAND:
        return filmain_writableOrReadOnlyCommand(dialog, LOWORD(wParam));
    default:
        return FALSE;
    }
}
