#include "main/mcfclose.h"

#include <cstring>

#include <plat/kernel.h>
#include <plat/msgbox.h>

#include "hi/hiframe.h"
#include "hi/hiuow.h"
#include "hi/rhmcf.h"
#include "hi/rhsession.h"
#include "main/filedlg.h"
#include "main/filmain_files.h"
#include "main/filmcf.h"
#include "main/filsave.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"

namespace {

constexpr char kCloseDecide[] = "main_saveAndCloseFiles";

constexpr char kCreateFailed[] =
    "Creating the Master Configuration File failed.\nYour configuration will be disabled for MCF sharing.\n";
constexpr char kMcfUpdateFailed[] =
    "Updating the Master Configuration File failed.\nIf needed, please take steps to make the MCF dataset available "
    "for update.\nYour configuration will be marked as containing local changes.\nThe Master Configuration File will "
    "be updated when you close\nyour configuration the next time (and the MCF dataset is available).\nIf someone "
    "else updates the Master Configuration File in between,\nyou can resolve mismatches when you reopen your "
    "configuration.";

void closeTrace(const char* format)
{
    obuTrace(FILMCF_TRACE, __FILE__, __LINE__, format, kCloseDecide);
}

// The refused upload's state stored: the file opened again, written and
// closed.
void closeStoreState(const std::string& name)
{
    if (!filmain_openCFGFile(name.c_str()))
        return;
    filmain_reopenCFGFileForUpdate();
    setChanged(1);
    // A copy of the name: the session is closed, the host's time stamp is
    // not asked for.
    SaveCFGFile(name.c_str(), 1);
    fMgmt_closeCFGFile();
}

} // namespace

namespace {

// The decision's changes of the UPKO record, in the caller's unit of work.
int32_t decide(int32_t state, bool work)
{
    if (getRunningStandalone() || (rhValidHOMSession() && hi_rhomSupports(FILMCF_FEATURE) != 0) ||
        getCannotContinue()) {
        if (!work)
            return 0;
        if (getChanged()) {
            filmain_setLocalChangesFlag();
            closeTrace("%s: LC set because config is marked as changed");
        } else if (getSaved()) {
            filmain_setLocalChangesFlag();
            setChanged(1);
            closeTrace("%s: LC set because config was saved in this session");
        }
        return 0;
    }
    bool needed = false;
    if (getSaved()) {
        needed = true;
        closeTrace("%s: need MCF upload because config was saved in this session");
    }
    if (getChanged()) {
        needed = true;
        closeTrace("%s: need MCF upload because config is changed");
    }
    if (getLCflagSet()) {
        needed = true;
        closeTrace("%s: need MCF upload because LC flag is set");
    }
    if (!needed)
        return 0;
    if (getLCflagSet()) {
        filmain_clearLocalChangesFlag();
        setChanged(1);
    }
    // A commit gave the token a new time stamp; otherwise the count moves on.
    if (state == FILMCF_SHARED && !getHOMCommitSucceeded() && !hiHOMCommitIsPending()) {
        rh_PTOKincrement();
        setChanged(1);
    }
    return 1;
}

} // namespace

int32_t mcfclose_decideUpload()
{
    const int32_t state = rh_getMCFenabled();
    const bool work = !getConfigIsProd();
    // A file treated as read-only can store no flag, nor be uploaded.
    if (!(state == FILMCF_NOT_CREATED || (state == FILMCF_SHARED && work)) || getTreatPWSAsReadOnly())
        return 0;
    // Not undoable: the close follows.
    uow_startNull(__FILE_NAME__, __LINE__);
    const int32_t upload = decide(state, work);
    uow_end("");
    return upload;
}

McfCloseUpload mcfclose_prepare(int32_t upload)
{
    McfCloseUpload kept;
    if (!upload || rh_getPTOK() == nullptr)
        return kept;
    kept.wanted = true;
    kept.upkoName = fMgmt_getUPKOName();
    std::memcpy(kept.token, rh_getPTOK(), sizeof kept.token);
    if (!fMgmt_CFGFileIsOpen())
        return kept;
    kept.configName = fMgmt_getCFGName();
    if (!getConfigIsProd()) {
        kept.file = kept.configName;
        return kept;
    }
    char temporary[FILEDLG_NAME_SIZE];
    // The copy's writer logs the UPKO record: a unit of its own, the close
    // keeps nothing of it.
    uow_startNull(__FILE_NAME__, __LINE__);
    const bool written = filedlg_writeTempWorkFile(kept.configName.c_str(), temporary);
    uow_end("");
    if (written) {
        kept.file = temporary;
        kept.temporary = true;
    }
    return kept;
}

void mcfclose_upload(const McfCloseUpload& upload)
{
    if (!upload.wanted || upload.file.empty())
        return;
    const int32_t result =
        MCFUpload(upload.upkoName.c_str(), nullptr, upload.file.c_str(), upload.token, rh_getOldPTOK(), 0);
    if (upload.temporary)
        DeleteFile(upload.file.c_str());
    if (result == 0)
        return;
    uow_startNull(__FILE_NAME__, __LINE__);
    if (rh_getMCFenabled() == FILMCF_NOT_CREATED) {
        util_appMessageBox(kCreateFailed, MB_OK | MB_ICONEXCLAMATION);
        rh_setMCFenabled(FILMCF_OFF);
        rh_clearPTOK();
        filmain_clearLocalChangesFlag();
    } else {
        util_appMessageBox(kMcfUpdateFailed, MB_OK | MB_ICONEXCLAMATION);
        // rh_setPTOK stores the sequence high byte first: these are the
        // previous token's own two bytes.
        const uint8_t* previous = rh_getOldPTOK();
        rh_setPTOK(previous, static_cast<uint16_t>(previous[RH_PTOK_SEQUENCE] << 8 | previous[RH_PTOK_SEQUENCE + 1]));
        filmain_setLocalChangesFlag();
    }
    uow_end("");
    closeStoreState(upload.configName);
}
