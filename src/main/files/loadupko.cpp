#include "main/loadupko.h"

#include <string>

#include <plat/msgbox.h>
#include <plat/text.h>

#include "di/diview.h"
#include "di/upkosession.h"
#include "hi/chpidtype.h"
#include "hi/hiframe.h"
#include "hi/hiupko.h"
#include "main/filedlg.h"
#include "main/filesync.h"
#include "main/filmain_files.h"
#include "main/filmain_load.h"
#include "main/filmcf.h"
#include "main/mcfblock.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/globalflags.h"
#include "objs/obuupko.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "objs/savehdr.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t FLAG_SHOW_PAGE_BREAKS = 27;
constexpr char kUntitled[] = "Untitled";
constexpr char kSharedThroughMCF[] = "The UPKO is enabled for MCF sharing.\nThe associated KWB Master Configuration "
                                     "will be downloaded and opened.";
constexpr char kLoadedMultiUser[] = "The loaded UPKO is enabled for multi-user access (MUA).\nYou cannot apply "
                                    "logical updates using KWB.";
constexpr char kProductionUPKO[] =
    "You are loading a production UPKO.\r\nNote that KWB will always save this as a work configuration file\r\n"
    "(ready for viewing and physical-only updates)\r\nand will choose the file extension appropriately.\r\nIf you "
    "want to create a production configuration file,\r\nyou should first load a work UPKO and then\r\nchoose [Build "
    "Production...] from the [File] menu.\r\n";

// The host data that a host below the feature level cannot give: each
// flag makes the first open on a host that has the level refresh them.
struct RefreshByFeature {
    int32_t feature;
    void (*set)(BOOL);
};
constexpr RefreshByFeature kRefreshByFeature[] = {
    {10, savehdr_setOccupiedNeedsRefreshing},
    {16, savehdr_setDCMNeedsRefreshing},
    {18, savehdr_setIQDNeedsRefreshing},
    {19, savehdr_setCascadingNeedsRefreshing},
};

void newSaveHeader()
{
    savehdr_initNew();
    savehdr_setVOLSERSafe(hiHostEnhancedForVOLSERs() ? TRUE : FALSE);
    for (const RefreshByFeature& r : kRefreshByFeature)
        r.set(hi_rhomSupports(r.feature) != 0 ? TRUE : FALSE);
    // The process's flags as a read of this header gives them: each save
    // writes them back into the header.
    savehdr_applyRefreshFlags(savehdr_get());
}

void markNewConfigChanged()
{
    LOCALASSERT(fMgmt_getCFGFileOpenForUpdate());
    setChanged(1);
}

// What a load leaves when it builds nothing: the files closed, the
// configuration empty.
void closeUnbuilt(bool fileOpened)
{
    setChanged(0);
    if (fileOpened)
        CloseFiles(0);
}

// The UPKO's master configuration file downloaded into the chosen file in
// place of a new configuration. The session is closed without a UPKO
// record, as a load closes it.
void fetchMCF(const UPKOINFO& info, LPCSTR upkoName, LPSTR path)
{
    const std::string chosen = path;
    const bool created = fMgmt_getCreatedCFGFile() != FALSE;
    char mcfUpko[MCFBLOCK_UPKO_NAME_SIZE + 1];
    const int32_t got = filmain_getMCFForUPKO(&info, upkoName, path, mcfUpko);
    setUPKOLoad(1);
    closeUnbuilt(true);
    if (got == 0)
        return;
    // Nothing waits to be opened: a later open is no part of this load.
    setUPKOLoad(0);
    // The download forgot the file this load created; it stands empty.
    if (created)
        filmain_deleteEmptyCFGFile(chosen.c_str());
}

// The new configuration of the UPKO and its notes. True when built.
bool buildFromUPKO(const UPKOINFO& info)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    const bool built = filmain_initConfigFromUPKO() && filesync_resync() && diUpgradeUPKODetails();
    if (built) {
        filmain_resetNewConfigView();
        filmain_warnMultipleDirCUs();
        filmain_warnExtendedIQD(0, 1);
        filmain_noteProductionUPKO();
        if (info.multiUser == 'Y')
            util_appMessageBox(kLoadedMultiUser, MB_OK | MB_ICONEXCLAMATION);
    }
    // Ended before a close, which empties the configuration in a unit of
    // its own.
    uow_end("");
    return built;
}

} // namespace

bool filmain_loadUPKO(int32_t* saveNow)
{
    *saveNow = 0;
    // Only this load's download is the caller's to open: one an earlier
    // open left behind unfinished is forgotten, so that a cancelled load
    // opens nothing.
    setMCFSavedAs(nullptr);
    char upkoName[FMGMT_UPKO_MAX + 1] = {};
    char path[FILEDLG_NAME_SIZE] = {};
    if (!filmain_chooseNames(upkoName, path))
        return false;
    if (fMgmt_getFilesOpen())
        main_saveAndCloseFiles(1);
    if (!filmain_openCFGFile(path))
        return false;
    UPKOINFO info = {};
    if (filmain_reopenCFGFileForUpdate() != 1 || !filmain_openUPKOSession(upkoName, &info)) {
        closeUnbuilt(true);
        return false;
    }
    if (!obuIsNullToken(info.mcfToken)) {
        util_appMessageBox(kSharedThroughMCF, MB_OK | MB_ICONINFORMATION);
        fetchMCF(info, upkoName, path);
        return false;
    }
    const bool built = buildFromUPKO(info);
    if (!built)
        closeUnbuilt(true);
    *saveNow = built ? 1 : 0;
    return built;
}

bool filmain_newConfigFromUPKO()
{
    uow_startNull(__FILE_NAME__, __LINE__);
    const bool built = filmain_initConfigFromUPKO();
    if (built) {
        filmain_resetNewConfigView();
        filmain_warnMultipleDirCUs();
    }
    uow_end("");
    if (!built)
        closeUnbuilt(true);
    return built;
}

bool filmain_initConfigFromUPKO()
{
    setCloseMustPromptBeforeSave(0);
    setTreatPWSAsReadOnly(0);
    setUPKOLoad(1);
    hiUPKOSetName();
    setPoisonsFromConfigValid(0);
    if (!filmain_loadPhysicalDescriptions() || !chpidTypeSet_populatePool())
        return false;
    markNewConfigChanged();
    newSaveHeader();
    return true;
}

void filmain_resetNewConfigView()
{
    diagramView_initializeViewWithDefaults();
    setGlobalFlag(FLAG_SHOW_PAGE_BREAKS, 0);
    setSCTCChanged(1);
    setChartTitle(kUntitled);
}

int32_t filmain_noteProductionUPKO()
{
    if (objs_getHUPKOPtr()->chType != 'P')
        return 0;
    util_appMessageBox(kProductionUPKO, MB_OK | MB_ICONINFORMATION);
    return 1;
}
