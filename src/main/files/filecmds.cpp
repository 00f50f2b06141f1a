#include "main/filecmds.h"

#include <plat/wm.h>

#include "di/distart.h"
#include "graf/diagram.h"
#include "graf/graf.h"
#include "graf/pagesetup.h"
#include "graf/print.h"
#include "graf/rptdriver.h"
#include "graf/select.h"
#include "graf/zoom.h"
#include "hi/hdevostemp.h"
#include "hi/rhmcf.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/compare/kwbcomp.h"
#include "main/ctrl/ctrledit.h"
#include "main/dlgaccess.h"
#include "main/filmain.h"
#include "main/filmain_files.h"
#include "main/filmcf.h"
#include "main/filopen.h"
#include "main/filsave.h"
#include "main/iemain.h"
#include "main/loadupko.h"
#include "main/logon.h"
#include "main/mainlib.h"
#include "main/mcfmode.h"
#include "main/nmv.h"
#include "main/prodbuild.h"
#include "main/uow.h"
#include "objs/obucheck.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/undo.h"

namespace {
// A switch of the Linux port: the pointer goes to the screen's corner after
// an open.
constexpr char kLinuxSection[] = "Linux";
constexpr char kLinuxKey[] = "Linux";
} // namespace

int32_t filecmd_open(UINT id, int32_t* validate, int32_t* mayValidate)
{
    setGbPaintSelectedCablesOnly(0);
    CommandCrop& crop = command_crop();
    crop.cropActive = 0;
    crop.cropNested = 0;
    setDiagramIsCropped(0);
    setShowHide(0);
    setSubCrtWiz(0);
    setOKToPaint(0);
    int32_t saveFirst = 0;
    const int32_t opened = main_open(id == IDM_FILE_OPEN_SPECIAL ? 1 : 0, &saveFirst);
    if (opened == 1) {
        if (GetProfileBoolean(kLinuxSection, kLinuxKey))
            SetCursorPos(0, 0);
        uow_startNull(__FILE_NAME__, __LINE__);
        obuRepairCUINTCUs();
        uow_end("");
        filmain_refreshAfterLoad();
        setCleanSelections();
    }
    setOKToPaint(1);
    // Device templates are read by no route search: the first build's stay.
    uow_startNullKeepingRoutes(__FILE_NAME__, __LINE__);
    hiUpgradeHDevOSTemplates();
    uow_end("");
    if (id == IDM_FILE_OPEN_SPECIAL && getPimbrelConversion())
        PostMessage(main_getMainHwnd(), WM_COMMAND, opened ? IDM_FILE_SAVE : IDM_FILE_OPEN_SPECIAL, 0);
    // A resolution hands the configuration on closed: no token to keep.
    if (opened && rh_getMCFenabled() == 1 && rh_getPTOK() != nullptr) {
        rh_setOldPTOK(rh_getPTOK());
        filmain_offerProductionConfig();
        setMCFSavedAs(nullptr);
        setMCFIUPKO(nullptr);
    }
    if (saveFirst)
        filecmd_save(IDM_FILE_SAVE, validate, mayValidate);
    return 1;
}

int32_t filecmd_save(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    setOKToPaint(0);
    nmv_updatePreviousView();
    filmain_save();
    setOKToPaint(1);
    // The conversion of the predecessor's files goes on with the next one.
    if (getPimbrelConversion())
        PostMessage(main_getMainHwnd(), WM_COMMAND, IDM_FILE_OPEN_SPECIAL, 0);
    return 1;
}

int32_t filecmd_close(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    setPreviousView(0);
    nmv_updatePreviousView();
    setShowHide(0);
    setOKToPaint(0);
    dlg_resetAccessState();
    if (filmain_close()) {
        setOKToPaint(1);
        diagram_build();
        paint_ZoomFitWind();
    }
    setOKToPaint(1);
    di_clearCache();
    pcuhcu7_freeKnownSubsystems();
    return 1;
}

int32_t filecmd_copyFiles(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    setOKToPaint(0);
    filmain_copyConfigFiles();
    setOKToPaint(1);
    return 1;
}

int32_t filecmd_buildProduction(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    setOKToPaint(0);
    filedlg_buildProduction();
    setOKToPaint(1);
    return 1;
}

int32_t filecmd_makeWork(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    setOKToPaint(0);
    filedlg_makeWork();
    setOKToPaint(1);
    return 1;
}

int32_t filecmd_upkos(UINT /*id*/, int32_t* validate, int32_t* mayValidate)
{
    setOKToPaint(0);
    int32_t saveNow = 0;
    if (filmain_loadUPKO(&saveNow)) {
        filmain_refreshAfterLoad();
        if (saveNow)
            filecmd_save(IDM_FILE_SAVE, validate, mayValidate);
    } else if (const LPCSTR download = getMCFSavedAs(); download != nullptr && download[0] != 0) {
        // The UPKO shares its master configuration file: the download is
        // opened as any file is.
        main_setConfigFileName(download);
        PostMessage(main_getMainHwnd(), WM_COMMAND, IDM_FILE_OPEN, 0);
        setUPKOLoad(1);
    }
    setOKToPaint(1);
    return 1;
}

int32_t filecmd_pageSetup(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    graf_runPageSetupDlg(main_getMainHwnd());
    diagram_buildIfParamsHaveChanged();
    return 1;
}

int32_t filecmd_printDiagram(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    cm_printScale();
    return 1;
}

int32_t filecmd_generateReports(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    uow_start(__FILE_NAME__, __LINE__);
    cm_printcd(0);
    uow_end("");
    // The dialog's scope Selected read the marks the command kept.
    select_unMarkSelections();
    return 1;
}

int32_t filecmd_printCableLabels(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    cm_printcd(1);
    return 1;
}

int32_t filecmd_setAccessMode(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    return filedlg_setAccessMode();
}

int32_t filecmd_exportMCF(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    filmain_exportMCF();
    return 1;
}

int32_t filecmd_importMCF(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    filmain_importMCF();
    return 1;
}

int32_t filecmd_importData(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    iemain_runImport(main_getMainHwnd());
    return 1;
}

int32_t filecmd_exportData(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    iemain_runExport(main_getMainHwnd());
    return 1;
}

int32_t filecmd_compareKwbFiles(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    kwbcomp_command(main_getMainHwnd());
    return 1;
}

int32_t filecmd_exit(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    PostMessage(main_getMainHwnd(), WM_CLOSE, 0, 0);
    return 1;
}
