#include "main/importtarget.h"

#include <plat/msgbox.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/upkosession.h"
#include "hi/hiframe.h"
#include "hi/hiupko.h"
#include "hi/rhioi.h"
#include "hi/rhmcf.h"
#include "main/filmain_files.h"
#include "main/filmain_load.h"
#include "main/filmcf.h"
#include "main/filopen.h"
#include "main/mainlib.h"
#include "main/mcfresolve.h"
#include "main/uow.h"
#include "objs/fmgmt.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/obuupko.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t MSG_IMPORT_NEEDS_UPGRADE = 4669;
constexpr int32_t MSG_IMPORT_PRODUCTION = 4670;
constexpr int32_t MSG_IMPORT_VOLSERS = 4673;
constexpr char kOpenTrace[] = "main_openForImport";
constexpr char kMCFTrace[] = "main_importMCF";
constexpr char kSharingOff[] = "Your Master Configuration File was previously disabled for MCF sharing.\n\nYour "
                               "configuration will be disabled for MCF sharing now.\nYou can resolve mismatches "
                               "in the following dialog.";
constexpr char kOpenRegularlyFirst[] =
    "Your configuration was previously disabled for MCF sharing.\n\nA Master Configuration File now exists for the "
    "associated UPKO.\nPlease open your configuration regularly first to trigger MCF mismatch resolution.\nOnly "
    "after mismatches are resolved, Data Import into the consolidated configuration is supported.";
constexpr char kReplacedByMCF[] =
    "The chosen UPKO is enabled for MCF sharing.\n\nYour local configuration (new or existing) will first be "
    "replaced by the Master Configuration File.\nData Import will then be applied to the replaced "
    "configuration.\nWhen closing the modified configuration, it will update the Master Configuration "
    "File.\nContinue ?";

// What the import does with the target against its UPKO's MCF.
enum class McfState { GoOn, OpenFirst, Replace };

void traceToken(LPCSTR what, const uint8_t* token)
{
    char text[OBU_TOKEN_TEXT_MAX];
    obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: %s = %s", kMCFTrace, what, obuFmtPTOK(text, token));
}

// The UPKO record's token and flag change in a unit of work of their own,
// as every change of the store does.
void markLocalChanges()
{
    uow_startNull(__FILE_NAME__, __LINE__);
    filmain_setLocalChangesFlag();
    uow_end("");
}

void clearToken()
{
    uow_startNull(__FILE_NAME__, __LINE__);
    rh_clearPTOK();
    uow_end("");
}

// The file's refusal for an import, shown; 0 when it can take one.
int32_t refusal(int32_t upgradeNeeded)
{
    if (getConfigIsProd())
        return MSG_IMPORT_PRODUCTION;
    if (upgradeNeeded)
        return MSG_IMPORT_NEEDS_UPGRADE;
    if (!objs_getVOLSERSafe() && hiHostEnhancedForVOLSERs())
        return MSG_IMPORT_VOLSERS;
    return 0;
}

bool readForImport()
{
    uow_startNull(__FILE_NAME__, __LINE__);
    int32_t upgradeNeeded = 0;
    const bool read = filmain_readConfigFile(&upgradeNeeded);
    uow_end("");
    if (!read)
        return false;
    if (const int32_t message = refusal(upgradeNeeded)) {
        util_appMessageBox(RingString(message),
                           MB_OK | (message == MSG_IMPORT_VOLSERS ? MB_ICONSTOP : MB_ICONINFORMATION));
        return false;
    }
    if (!filmain_loadReadConfig())
        return false;
    filmain_reevaluateReadConfig();
    diUpgradeUPKODetails();
    // As an open takes it: the close uploads the file as the MCF it shares.
    rh_setMCFenabled(obuIsNullToken(rh_getPTOK()) ? FILMCF_OFF : FILMCF_SHARED);
    return true;
}

// Online, the UPKO has an MCF: what the import does with the target.
McfState stateAgainstMCF(int32_t newFile, const uint8_t* local, const uint8_t* host, LPCSTR selected, LPCSTR recorded)
{
    if (newFile)
        return McfState::Replace;
    if (obuIsNullToken(local) || lstrcmpi(selected, recorded) != 0)
        return McfState::OpenFirst;
    switch (Compare_MCF_CFG_PTOKs(local, host)) {
    case MCF_LOCAL_NEWER:
        return McfState::Replace;
    case MCF_MASTER_NEWER:
        return McfState::OpenFirst;
    default:
        return McfState::GoOn;
    }
}

} // namespace

int32_t main_openForImport()
{
    obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: reading %s", kOpenTrace, fMgmt_getCFGName());
    setUPKOLoad(0);
    const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const bool read = readForImport();
    if (!read) {
        setChanged(0);
        CloseFiles(0);
    }
    SetCursor(previous);
    setCloseMustPromptBeforeSave(0);
    filmain_warnMultipleDirCUs();
    return read ? 1 : 0;
}

int32_t main_importMCF(int32_t newFile)
{
    char recorded[HI_UPKO_NAME_SIZE] = {};
    hiUPKOGetName(recorded);
    const uint8_t* local = rh_getPTOK();
    obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: file %s, UPKO object %s", kMCFTrace, fMgmt_getCFGName(), recorded);
    if (getRunningStandalone()) {
        traceToken("local PTOK", local);
        if (!obuIsNullToken(local))
            markLocalChanges();
        return 1;
    }
    const LPCSTR selected = fMgmt_getUPKOName();
    obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: selected UPKO %s", kMCFTrace, selected);
    traceToken("local PTOK", local);
    uint8_t host[RH_IOI_TOKENS_SIZE] = {};
    uint8_t upkoToken[RH_UPKO_TOKEN_SIZE] = {};
    const HWND owner = GetLastActivePopup(main_getMainHwnd());
    if (!diHISucceeded(owner, static_cast<int32_t>(rhIOI_getTokens(selected, host, upkoToken))))
        return 0;
    traceToken("host PTOK", host);
    if (obuIsNullToken(host)) {
        if (!obuIsNullToken(local)) {
            clearToken();
            MessageBeep(MB_OK);
            util_appMessageBox(kSharingOff, MB_OK | MB_ICONEXCLAMATION);
        }
        return 1;
    }
    switch (stateAgainstMCF(newFile, local, host, selected, recorded)) {
    case McfState::OpenFirst:
        MessageBeep(MB_OK);
        util_appMessageBox(kOpenRegularlyFirst, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    case McfState::Replace:
        MessageBeep(MB_OK);
        if (util_appMessageBox(kReplacedByMCF, MB_YESNO) == IDYES)
            return 1;
        setChanged(0);
        return 0;
    default:
        return 1;
    }
}
