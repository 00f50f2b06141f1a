// The compare run's work area and its folders: which sides are exported,
// the run's temporary folder with "new" and "old" in it, and their removal
// with the table files the export wrote.
#include <cstring>
#include <string>

#include <plat/kernel.h>
#include <plat/shell.h>
#include <plat/tempfile.h>
#include <plat/text.h>

#include "di/gen.h"
#include "main/compare/kwbcomp.h"
#include "main/mainlib.h"
#include "objs/fmgmt.h"
#include "objs/imt.h"
#include "objs/profile.h"
#include "objs/util.h"
#include "runtrace.h"

namespace {

// In the export's table order.
constexpr const char* kTables[KWBCOMP_TABLE_COUNT] = {
    "CABINET",  "CABLE", "CCI",      "TWILLINK", "CDI",    "CHPID",    "CONNECT", "CONTRLLR",
    "CONVERTR", "CU",    "CUCHPID",  "DEVCU",    "DEVICE", "DEVIMAGE", "DIR",     "LOGLINK",
    "PANEL",    "PART",  "PATCHPRT", "PORT",     "PROC",   "SI",       "STRING",  "UFINM",
    "UNIT",     "XBAR",  "XBARCFG",  "XCI",      "XCUI",   "TITLE",    "",        "",
};
// The longest file the export writes in a folder: "\" and "CONTRLLR.txt".
constexpr size_t kLongestTableFile = 13;

constexpr char kTempUnwritable[] = "Unable to write to temporary directory";
constexpr char kTempHint[] = "Make sure the environment variable TEMP points to a writable location";
constexpr char kFolderCreateFailed[] = "Error creating directory %s";

void tempUnwritable(const std::string& folder)
{
    char text[WSPRINTF_MAX];
    wsprintf(text, "%s  %s.\n%s", kTempUnwritable, folder.c_str(), kTempHint);
    gen_messageError(text);
}

bool exportedSide(std::string& file, std::string& folder)
{
    const std::string extension = extractPathParts(file.c_str(), EPP_EXT);
    if (!GetProfileBoolean(PROFILE_TRACE_SECTION, "EnableKwbCmpTxt") || lstrcmpi(extension.c_str(), ".TXT") != 0)
        return true;
    // A table file names the folder of tables exported before.
    folder = extractPathParts(file.c_str(), EPP_DRIVE | EPP_DIR);
    file = folder;
    return false;
}

// Removes the folder unless its name is empty; a failure is traced only.
void removeFolder(const std::string& folder)
{
    if (folder.empty())
        return;
    if (!RemoveDirectory(folder.c_str()))
        kwbcomp_trace("Error removing directory %s", folder);
}

// The flagged tables' files in the folder, found by their names without
// regard to case, then the folder.
void removeExported(const std::string& folder, const CompareTableList& tables)
{
    if (folder.empty())
        return;
    for (const CompareTableFlag& table : tables) {
        if (!table.exportFlag || table.name.empty())
            continue;
        WIN32_FIND_DATA found = {};
        const std::string pattern = util_addFileToDir(folder.c_str(), (table.name + ".txt").c_str());
        HANDLE find = FindFirstFile(pattern.c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            continue;
        FindClose(find);
        DeleteFile(util_addFileToDir(folder.c_str(), found.cFileName));
    }
    removeFolder(folder);
}

// A side's folder below the run's folder, made; false after its box.
bool makeSideFolder(const std::string& tmpFolder, const char* side, const char* what, std::string& folder)
{
    folder = util_addFileToDir(tmpFolder.c_str(), side);
    if (folder.size() + kLongestTableFile >= MAX_PATH) {
        // Cut, the name would be another folder's.
        tempUnwritable(folder);
        folder.clear();
        return false;
    }
    kwbcomp_trace(what, folder);
    if (!CreateDirectory(folder.c_str(), nullptr)) {
        kwbcomp_errorBox(kFolderCreateFailed, folder);
        folder.clear();
        return false;
    }
    return true;
}

} // namespace

void kwbcomp_initWorkArea(CompareWorkArea& work, CompareTableList& tables)
{
    work = CompareWorkArea{};
    for (size_t i = 0; i < KWBCOMP_TABLE_COUNT; ++i)
        tables[i] = CompareTableFlag{kTables[i], 0};
}

int32_t kwbcomp_prepareFolders(CompareWorkArea& work)
{
    work.viewName = KWBCOMP_VIEW_NAME;
    work.newIsCurrent = fMgmt_CFGFileIsOpen() ? 1 : 0;
    kwbcomp_trace("new configuration file %s", work.newFile);
    kwbcomp_trace("old configuration file %s", work.oldFile);
    work.exportNew = exportedSide(work.newFile, work.newFolder) ? 1 : 0;
    work.exportOld = exportedSide(work.oldFile, work.oldFolder) ? 1 : 0;
    if (!work.exportNew && !work.exportOld)
        return 0;
    char temp[MAX_PATH] = "";
    const DWORD length = GetTempPath(MAX_PATH, temp);
    if (length == 0 || length >= MAX_PATH) {
        tempUnwritable(length < MAX_PATH ? temp : "");
        return -1;
    }
    // Made in one step under a new name: no other process can take it
    // between choosing the name and making the folder.
    char folder[MAX_PATH] = "";
    if (plat_createTempFolder(temp, main_getProgName(), folder) == 0) {
        tempUnwritable(temp);
        return -1;
    }
    work.tmpFolder = folder;
    kwbcomp_trace("create TMP directory %s", work.tmpFolder);
    if ((work.exportNew && !makeSideFolder(work.tmpFolder, "new", "create NEW directory %s", work.newFolder)) ||
        (work.exportOld && !makeSideFolder(work.tmpFolder, "old", "create OLD directory %s", work.oldFolder))) {
        if (work.exportNew)
            removeFolder(work.newFolder);
        removeFolder(work.tmpFolder);
        work.tmpFolder.clear();
        work.newFolder.clear();
        work.oldFolder.clear();
        return -1;
    }
    return 0;
}

void kwbcomp_cleanup(const CompareWorkArea& work, const CompareTableList& tables)
{
    if (!work.exportNew && !work.exportOld)
        return;
    if (work.exportOld) {
        kwbcomp_trace("delete OLD directory %s", work.oldFolder);
        removeExported(work.oldFolder, tables);
    }
    if (work.exportNew) {
        kwbcomp_trace("delete NEW directory %s", work.newFolder);
        removeExported(work.newFolder, tables);
    }
    kwbcomp_trace("delete TMP directory %s", work.tmpFolder);
    removeFolder(work.tmpFolder);
}
