// The empty configuration and the refresh after one was loaded.
#include <plat/wm.h>

#include "di/connector.h"
#include "di/diagstat.h"
#include "di/dircfgr.h"
#include "di/distart.h"
#include "di/namedview.h"
#include "di/sctc.h"
#include "di/viswarn.h"
#include "graf/diagram.h"
#include "graf/select.h"
#include "graf/zoom.h"
#include "hi/hiframe.h"
#include "hi/himsg.h"
#include "hi/hproc.h"
#include "hi/rhmcf.h"
#include "main/filmain.h"
#include "main/mainlib.h"
#include "main/objbar.h"
#include "main/perf/tpxc.h"
#include "main/status/skelda.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/fmgmt.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/records.h"
#include "objs/undocheck.h"

namespace {

// Deletes a list the configuration kept and stores null back.
void dropList(OCL (*get)(), OCL (*set)(OCL))
{
    if (OCL list = get())
        ocl_del(list);
    set(nullptr);
}

void freeConfiguration()
{
    sel_clearSelections();
    op_freePools();
    dgmSort_init();
    SCTC_init();
    dropList(getOCLHosOrphans, setOCLHosOrphans);
    dropList(getOCLPCuOrphans, setOCLPCuOrphans);
    dropList(getOCLSelected, setOCLSelected);
    dropList(getOCLSwitchOrphans, setOCLSwitchOrphans);
    ocl_report();
}

void resetFileFlags()
{
    rdwrt_init();
    setChanged(0);
    setSaved(0);
    setCloseMustPromptBeforeSave(0);
    setConfigIsProd(0);
    setTreatPWSAsReadOnly(0);
    setSaveDisabled(0);
    setConfigIsProd(0);
    objs_setVOLSERSafe(1);
    objs_setVOLSERPropagationSuppressed(0);
}

} // namespace

void main_initConfig()
{
    // Closing and the file commands' tests follow when the reset ran.
    calllog_record("main_initConfig");
    const int32_t paintAllowed = getOKToPaint();
    setOKToPaint(0);
    // Nothing of the reset is undoable, yet the model logs what it changes.
    uow_startNull(__FILE_NAME__, __LINE__);
    hi_initConfig();
    // Whatever loaded the records (an open, a compare's side, a tool), they
    // go: freeing pools that hold none frees nothing.
    freeConfiguration();
    op_allocPools();
    resetFileFlags();
    snake_clearCmInts();
    sel_setCurSel(nullptr, 0);
    undo_autoUndoCheck_reset();
    if (HWND display = main_getHWndDisplay())
        InvalidateRect(display, nullptr, FALSE);
    // The bar named an object of the configuration that went.
    objbar_clear();
    connector_clearAllConnectorLists();
    skelda_clearFocusHost();
    skelda_clearStatusFields();
    if (rh_getMCFenabled())
        rh_setMCFenabled(0);
    setHOMCommitSucceeded(0);
    fMgmt_reset();
    main_setMenuItems();
    uow_end("");
    setOKToPaint(paintAllowed);
}

void filmain_refreshAfterLoad()
{
    di_clearCache();
    diagramStatus_init();
    const bool standalone = getRunningStandalone() != 0;
    if (*fMgmt_getCFGName() && *fMgmt_getUPKOName() && !standalone) {
        setHideInternalHOMMsg(1);
        skelda_refreshSystemImages(main_getMainHwnd(), false, false);
        setHideInternalHOMMsg(0);
        tpxc_reset();
    }
    namedView_restoreInitialView();
    dircfgr_refreshVisualizedConfigs(standalone ? nullptr : main_getMainHwnd());
    setOKToPaint(1);
    viswarn_setViswarnFlags(1);
    diagram_build();
    paint_ZoomFitWind();
}

bool filmain_filesOpen()
{
    return fMgmt_getFilesOpen() != 0;
}

bool filmain_anyXMPProcessor()
{
    return op_forAllObjects(
               TYPE_HPROC,
               [](tagHEADER* record, void*) -> int32_t {
                   return HProc_isXMP(reinterpret_cast<const tagHPROC*>(record)) ? 0 : 1;
               },
               nullptr) == 0;
}
