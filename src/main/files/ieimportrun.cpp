// Import Data: the target chosen and settled against its UPKO's master
// configuration file, the tables read and applied (within a
// resynchronisation when the target is not in step with its UPKO), the
// discrepancy lists offered, and the result saved. The import cannot be
// undone: a failure closes the target without its changes.
#include <plat/msgbox.h>
#include <plat/wm.h>

#include <string>

#include "di/hcuserial.h"
#include "di/ieerrmgr.h"
#include "di/ieimport.h"
#include "di/import.h"
#include "di/importh.h"
#include "graf/diagram.h"
#include "graf/zoom.h"
#include "hi/hiframe.h"
#include "main/filesync.h"
#include "main/filmain.h"
#include "main/filmain_files.h"
#include "main/filsave.h"
#include "main/host/reconcile.h"
#include "main/iemain.h"
#include "main/importtarget.h"
#include "main/uow.h"
#include "main/validat.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"
#include "statustext.h"

namespace {

constexpr int32_t MSG_IMPORT_PREPARING = 5833;
constexpr int32_t MSG_IMPORT_REVIEWING = 5835;
constexpr int32_t MSG_IMPORT_MAJOR_UPDATE = 5837;
constexpr int32_t MSG_IMPORT_SAVED = 5841;
constexpr int32_t MSG_IMPORT_NOT_SAVED = 5842;
constexpr char IMPORT_SAVE_ANYWAY[] = "Do you still want to save the config?";
// CreateTablesFromInput: the reading was terminated.
constexpr int32_t IMPORT_READ_TERMINATED = 2;
constexpr int32_t IMPORT_READ_FAILED = 3;

// The steps around the tables are told in the call log, so that their order
// can be followed.
void importStep(const char* name)
{
    calllog_record(std::string("iemain_applyImport: ") + name);
}

// Each list with rows in its reconciliation dialog; a host without VOLSERs
// leaves the imported ones to the physical devices.
void offerDiscrepancies(HWND owner)
{
    using ReconcileDialog = INT_PTR (*)(HWND, DiscrepancyList*);
    static constexpr ReconcileDialog kDialogs[] = {reconcile_descriptions, reconcile_serialNumbers,
                                                   reconcile_importedVOLSERs, reconcile_portLabels,
                                                   reconcile_portLinks};
    import_offerDiscrepancies(
        [owner](ImportDiscrepancies kind, DiscrepancyList* list) { kDialogs[static_cast<int>(kind)](owner, list); },
        [] {
            uow_start(__FILE_NAME__, __LINE__);
            import_updatePhysicalVOLSERs();
            uow_end("");
        });
}

// The tables applied, within the started resynchronisation when there is
// one; the user's answer to the import's messages. A resynchronisation
// that is not to go on has been abandoned.
bool applyTables(bool resyncStarted, int32_t* unplaced)
{
    // The tables are applied as the user's own data, not as the host's.
    if (resyncStarted)
        setResyncInProgress(0);
    importStep("import_physical");
    import_physical(resyncStarted, unplaced);
    if (resyncStarted)
        setResyncInProgress(1);
    ieErrMgr_display();
    if (ieErrMgr_canContinue())
        return true;
    if (resyncStarted) {
        importStep("filesync_abort");
        filesync_abort();
    }
    return false;
}

bool finishResync(HWND owner, int32_t unplaced)
{
    importStep("filesync_confirmMachines");
    if (!filesync_confirmMachines(owner, unplaced))
        return false;
    importStep("filesync_finish");
    resync_prepareProbableHCuSerialList();
    const bool finished = filesync_finish(owner);
    resync_deallocProbableHCuSerialList();
    return finished;
}

// In-house the links and cables are checked before the save; true to save.
bool validToSave()
{
    if (!getInHouse())
        return true;
    const bool links = validat_fiberLinks();
    const bool cables = validat_cables(nullptr);
    return (links && cables) || util_appMessageBox(IMPORT_SAVE_ANYWAY, MB_YESNO) == IDYES;
}

void saveImported()
{
    setChanged(1);
    setOKToPaint(0);
    const int32_t saved = filmain_save();
    setOKToPaint(1);
    if (saved)
        util_appMessageBox(RingString(MSG_IMPORT_SAVED), MB_OK | MB_ICONINFORMATION);
    else
        util_appMessageBox(RingString(MSG_IMPORT_NOT_SAVED), MB_OK | MB_ICONSTOP);
    filmain_refreshAfterLoad();
}

// The target closed without the import's changes, and the empty diagram
// drawn.
void dropTarget()
{
    setChanged(0);
    setOKToPaint(0);
    if (filmain_close()) {
        setOKToPaint(1);
        diagram_build();
        paint_ZoomFitWind();
    }
    setOKToPaint(1);
}

} // namespace

void iemain_runImport(HWND owner)
{
    if (util_appMessageBox(RingString(MSG_IMPORT_MAJOR_UPDATE), MB_YESNO | MB_ICONSTOP) != IDYES)
        return;
    int32_t newFile = 0;
    int32_t resyncNeeded = 0;
    if (!iemain_chooseImportTarget(owner, &newFile, &resyncNeeded)) {
        CloseFiles(0);
        return;
    }
    if (main_importMCF(newFile) && iemain_applyImport(owner, resyncNeeded) && validToSave()) {
        saveImported();
        return;
    }
    dropTarget();
    CloseFiles(0);
}

BOOL iemain_applyImport(HWND owner, int32_t resyncNeeded)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    {
        StatusText preparing(RingString(MSG_IMPORT_PREPARING));
        ImportInit();
    }
    bool applied = iemain_chooseImportFiles(owner) && iemain_textFileOptions(owner, 1);
    HCURSOR previous = nullptr;
    const bool waiting = applied;
    if (waiting) {
        previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        StatusText reading(RingString(MSGID_READING_IMPORT_FILES));
        const int32_t read = CreateTablesFromInput(nullptr);
        if (read == IMPORT_READ_TERMINATED || read == IMPORT_READ_FAILED) {
            applied = false;
            ieErrMgr_display();
        }
    }
    bool resyncStarted = false;
    if (applied && resyncNeeded) {
        importStep("filesync_start");
        resyncStarted = filesync_start();
        applied = resyncStarted;
    }
    int32_t unplaced = 0;
    applied = applied && applyTables(resyncStarted, &unplaced);
    if (applied && resyncStarted)
        applied = finishResync(owner, unplaced);
    if (applied) {
        uow_end("");
        offerDiscrepancies(owner);
        uow_startNull(__FILE_NAME__, __LINE__);
    }
    ImportTerm();
    if (applied) {
        StatusText reviewing(RingString(MSG_IMPORT_REVIEWING));
        resync_reviewHCuSerialNumbers();
        uow_markForBuild();
    }
    uow_end("");
    if (waiting)
        SetCursor(previous);
    return applied ? TRUE : FALSE;
}
