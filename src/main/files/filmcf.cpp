#include "main/filmcf.h"

#include <plat/msgbox.h>

#include "hi/hiframe.h"
#include "hi/rhmcf.h"
#include "main/cmdids.h"
#include "main/filedlg.h"
#include "main/prodbuild.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/utilwin.h"

namespace {

constexpr char kMCFNoUPKO[] = "MCF-filmcfEnable: no current UPKO defined";
constexpr char kMCFEnabled[] =
    "KWB configuration enabled for MCF sharing. Master Configuration File will be uploaded on close.";
constexpr char kMCFConfirmDelete[] = "This will delete the Master Configuration File on the host - are you sure?";
constexpr char kMCFDeleteFailed[] =
    "Deleting the Master Configuration File failed.\nYour configuration therefore remains "
    "enabled for MCF sharing.\n";
constexpr char kMCFDisabled[] = "KWB configuration disabled for MCF sharing.";
constexpr char kMCFReadOnly[] = "The configuration is open read-only: its access mode cannot be changed.";
constexpr char kMCFOfferProduction[] =
    "You are loading a production UPKO which is enabled for MCF sharing.\nKWB will open the corresponding WORK "
    "configuration that was saved with the production UPKO.\n\nYou may create a production configuration file at "
    "this point.\n\nTo use the new production configuration,\nyou will need to close the work configuration "
    "and\nopen the new production configuration after you create it.\n\nWould you like to create a production "
    "configuration file?";

tagHUPKO* filmcfUpkoRecord()
{
    return op_countObjs(TYPE_HUPKO) == 1 ? objs_getHUPKOPtr() : nullptr;
}

void filmcfSetFlag(char flag)
{
    tagHUPKO* upko = filmcfUpkoRecord();
    if (upko == nullptr)
        return;
    undo_save(&upko->hdr);
    upko->chLCFlag = flag;
}

int32_t filmcfEnable()
{
    tagHUPKO* upko = filmcfUpkoRecord();
    if (upko == nullptr) {
        util_appMessageBox(kMCFNoUPKO, MB_OK | MB_ICONSTOP);
        return -1;
    }
    if (rh_isNullToken(rh_getPTOK()))
        rh_setPTOK(upko->abUpkoToken, 0);
    rh_setMCFenabled(FILMCF_NOT_CREATED);
    setChanged(1);
    rh_setOldPTOK(rh_getNoOldPTOK());
    util_appMessageBox(kMCFEnabled, MB_OK | MB_ICONINFORMATION);
    return 0;
}

int32_t filmcfDisable()
{
    // Only an MCF that exists on the host is asked about and deleted.
    if (rh_getMCFenabled() == FILMCF_SHARED) {
        if (util_appMessageBox(kMCFConfirmDelete, MB_OKCANCEL | MB_ICONSTOP) != IDOK)
            return 0;
        if (!deleteMCFOnHost()) {
            util_appMessageBox(kMCFDeleteFailed, MB_OK | MB_ICONEXCLAMATION);
            return -1;
        }
    }
    rh_setMCFenabled(FILMCF_OFF);
    rh_clearPTOK();
    setChanged(1);
    util_appMessageBox(kMCFDisabled, MB_OK | MB_ICONINFORMATION);
    return 0;
}

} // namespace

bool filmain_hostTakesMCF()
{
    return !getRunningStandalone() && hi_rhomSupports(FILMCF_FEATURE) == 0;
}

int32_t filmain_setMCFEnabled(int32_t on)
{
    // A read-only file can store neither state, and must not look changed.
    if ((on == 0 || on == 1) && getTreatPWSAsReadOnly()) {
        util_appMessageBox(kMCFReadOnly, MB_OK | MB_ICONSTOP);
        return -1;
    }
    if (on == 1)
        return filmcfEnable();
    if (on == 0)
        return filmcfDisable();
    return 0;
}

void filmain_clearLocalChangesFlag()
{
    filmcfSetFlag('N');
}

void filmain_setLocalChangesFlag()
{
    filmcfSetFlag('Y');
}

char filmain_getLocalChangesFlag()
{
    const tagHUPKO* upko = filmcfUpkoRecord();
    return upko != nullptr && upko->chLCFlag == 'Y' ? 'Y' : 'N';
}

void filmain_offerProductionConfig()
{
    const tagHUPKO* upko = filmcfUpkoRecord();
    if (getRunningStandalone() || !fMgmt_CFGFileIsOpen() || getMCFSavedAs() == nullptr || getConfigIsProd() ||
        upko == nullptr || upko->chType != 'P')
        return;
    if (util_appMessageBox(kMCFOfferProduction, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    filedlg_buildProdConfigFile(upko->szUpkoName, upko->abUpkoToken, IDM_FILE_BUILD_PRODUCTION);
}
