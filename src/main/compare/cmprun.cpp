// The compare run's export of both sides: each configuration opened in turn
// through the main window's commands (only one can be open), its tables
// exported into its folder and closed, the configuration open before the
// run opened again, with its diagram view when that is kept.
#include <string>

#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/shell.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/export.h"
#include "di/gen.h"
#include "di/ie.h"
#include "di/ieoptions.h"
#include "di/namedview.h"
#include "graf/diagram.h"
#include "graf/zoom.h"
#include "main/cmdids.h"
#include "main/compare/kwbcomp.h"
#include "main/logon.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/imt.h"
#include "objs/kwbfile.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/util.h"
#include "objs/utilwin.h"
#include "runtrace.h"

namespace {

constexpr char kCfgLoad[] = "kwbcomp_cfgLoad";
constexpr char kCannotLoad[] = "can't load configuration %s";
constexpr char kExportFailed[] = "Export unsuccessful";
constexpr char kExportDone[] = "Export complete";
constexpr char kUnsavedChanges[] =
    "The configuration %s has changes that are not saved yet.\nTo compare, it is closed, which saves the changes, "
    "and opened again afterwards.\n\nSave the changes and compare?";

bool traceSetting(const char* key)
{
    return GetProfileBoolean(PROFILE_TRACE_SECTION, key) != FALSE;
}

// Standalone while the run opens configurations, so that no open reaches
// the host; the mode before comes back on every way out.
class StandaloneMode {
public:
    StandaloneMode() : previous_(getKWBMode()) { setKWBMode(KWBMODE_STANDALONE); }
    ~StandaloneMode() { setKWBMode(previous_); }
    StandaloneMode(const StandaloneMode&) = delete;
    StandaloneMode& operator=(const StandaloneMode&) = delete;

private:
    int32_t previous_;
};

void saveView(const std::string& name)
{
    kwbcomp_trace("save named view %s", name);
    uow_startNull(__FILE_NAME__, __LINE__);
    tagNAMEDVIEW* view = namedView_find(name.c_str());
    if (view == nullptr)
        view = namedView_saveNew(name.c_str());
    namedView_saveView(view);
    uow_end("");
    // Not the user's change, so not undoable; but the close saves the view
    // into the file only when the configuration counts as changed.
    setChanged(1);
}

void restoreView(const std::string& name)
{
    kwbcomp_trace("load named view %s", name);
    tagNAMEDVIEW* view = namedView_find(name.c_str());
    if (view != nullptr && namedView_restoreView(view)) {
        diagram_build();
        paint_ZoomFitWind();
    }
}

void deleteView(const std::string& name)
{
    kwbcomp_trace("delete named view %s", name);
    uow_startNull(__FILE_NAME__, __LINE__);
    tagNAMEDVIEW* view = namedView_find(name.c_str());
    LOCALASSERT(view != nullptr);
    namedView_destroy(view);
    uow_end("");
    // The file holds the view until the next save.
    setChanged(1);
}

// The run closes the open configuration, and the close saves it: the user
// decides first whether changes not saved yet may be.
// The name to open the current configuration by again: the name as the user
// gave it (which the title shows) while it still names the same file, else
// the file's absolute name.
std::string currentName()
{
    const std::string shown = fMgmt_getCFGShownName();
    char full[MAX_PATH] = "";
    const DWORD length = GetFullPathName(shown.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH && lstrcmp(full, fMgmt_getCFGName()) == 0 ? shown : fMgmt_getCFGName();
}

bool unsavedChangesMayBeSaved()
{
    if (!getChanged())
        return true;
    char text[WSPRINTF_MAX];
    wsprintf(text, kUnsavedChanges, fMgmt_getCFGShownName());
    return util_appMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

// Opens one side that this run opens; false after its box.
bool loadSide(HWND mainWindow, std::string& file, std::string& upko)
{
    if (!kwbcomp_cfgLoad(mainWindow, file, nullptr)) {
        kwbcomp_errorBox(kCannotLoad, file);
        return false;
    }
    file = fMgmt_getCFGShownName();
    upko = fMgmt_getUPKOName();
    return true;
}

} // namespace

int32_t kwbcomp_cfgLoad(HWND mainWindow, const std::string& file, const char* upkoName)
{
    kwbcomp_trace("kwbcomp_cfgLoad: load %s", file);
    std::string name = file;
    if (!PathFileExists(name.c_str())) {
        obuTrace(KWBCOMP_TRACE, __FILE__, __LINE__, "%s: file %s does not exist", kCfgLoad, name.c_str());
        const std::string extension = extractPathParts(name.c_str(), EPP_EXT);
        const BOOL production = lstrcmpi(extension.c_str(), ".kwr") == 0 || lstrcmpi(extension.c_str(), ".kwrz") == 0;
        name = fMgmt_assureCFGFileExtension(file.c_str(), file_isCompressionOn(), production, nullptr);
        if (!PathFileExists(name.c_str()))
            return 0;
        obuTrace(KWBCOMP_TRACE, __FILE__, __LINE__, "%s: opening %s instead", kCfgLoad, name.c_str());
    }
    main_setConfigFileName(name.c_str());
    if (upkoName != nullptr && upkoName[0] != '\0') {
        main_setOpenUpkoName(upkoName);
        SendMessage(mainWindow, WM_COMMAND, IDM_FILE_OPEN_SPECIAL, 0);
    } else {
        SendMessage(mainWindow, WM_COMMAND, IDM_FILE_OPEN, 0);
    }
    if (fMgmt_CFGFileIsOpen())
        return 1;
    obuTrace(KWBCOMP_TRACE, __FILE__, __LINE__, "%s: %s: not opened", kCfgLoad, name.c_str());
    return 0;
}

void kwbcomp_cfgClose(HWND mainWindow, const std::string& file)
{
    kwbcomp_trace("close configuration %s", file);
    SendMessage(mainWindow, WM_COMMAND, IDM_FILE_CLOSE, 0);
}

int32_t kwbcomp_exportSide(const std::string& folder, const CompareTableList& tables)
{
    kwbcomp_trace("export %s", folder);
    OCL flags = ocl_new(KWBCOMP_TABLE_COUNT);
    for (const CompareTableFlag& table : tables)
        if (table.exportFlag && !table.name.empty())
            ieAddTableToFlagsOcl(table.name.c_str(), &flags);
    ieSetKWBComparing(TRUE);
    const int32_t exported = runExport(folder.c_str(), 0, flags, 0);
    ieSetKWBComparing(FALSE);
    ocl_del(flags);
    if (!exported) {
        gen_messageError(kExportFailed);
        return 0;
    }
    if (traceSetting("EnableKwbCmpDebug"))
        gen_messageError(kExportDone);
    return 1;
}

int32_t kwbcomp_exportBoth(HWND mainWindow, CompareWorkArea& work, const CompareTableList& tables)
{
    work.newUpko.clear();
    work.oldUpko.clear();
    const bool keepView = traceSetting("EnableKwbCmpView") && work.exportNew && work.exportOld && work.newIsCurrent;
    if (work.newIsCurrent && work.exportOld && !unsavedChangesMayBeSaved())
        return 0;
    StandaloneMode standalone;
    // A side that could not be opened or exported ends the run: a side
    // left empty would read as every object added or deleted.
    bool failed = false;
    if (work.exportNew) {
        const bool opened = work.newIsCurrent || loadSide(mainWindow, work.newFile, work.newUpko);
        failed = !opened;
        if (opened && work.newIsCurrent && keepView)
            saveView(work.viewName);
        if (opened && fMgmt_CFGFileIsOpen())
            failed = !kwbcomp_exportSide(work.newFolder, tables);
        if (opened && !work.newIsCurrent)
            kwbcomp_cfgClose(mainWindow, work.newFile);
    }
    if (work.exportOld && !failed) {
        const std::string current = work.newIsCurrent ? currentName() : "";
        if (work.newIsCurrent)
            kwbcomp_cfgClose(mainWindow, current);
        if (loadSide(mainWindow, work.oldFile, work.oldUpko)) {
            failed = !kwbcomp_exportSide(work.oldFolder, tables);
            kwbcomp_cfgClose(mainWindow, work.oldFile);
        } else {
            failed = true;
        }
        if (work.newIsCurrent) {
            if (!kwbcomp_cfgLoad(mainWindow, current, nullptr)) {
                kwbcomp_errorBox(kCannotLoad, current);
                failed = true;
            } else if (keepView) {
                restoreView(work.viewName);
                deleteView(work.viewName);
            }
        }
    } else if (keepView) {
        // The new side failed: the view saved for the run goes again.
        deleteView(work.viewName);
    }
    return failed ? 0 : 1;
}
