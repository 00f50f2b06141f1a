#include "main/filsave.h"

#include <cstdint>
#include <string>

#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/text.h>

#include "di/hiwrap.h"
#include "di/namedview.h"
#include "di/upkosession.h"
#include "graf/select.h"
#include "hi/hiprod.h"
#include "hi/rhcalls.h"
#include "hi/rhmcf.h"
#include "main/filedlg.h"
#include "main/filmain.h"
#include "main/filmain_files.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/file.h"
#include "objs/fmgmt.h"
#include "objs/imt.h"
#include "objs/kwbfile.h"
#include "objs/obuupko.h"
#include "objs/oglobals.h"
#include "objs/rdwrt.h"
#include "objs/records.h"
#include "objs/savefile.h"
#include "objs/undo.h"
#include "objs/utilwin.h"
#include "statustext.h"

namespace {

constexpr int32_t kWaitCursor = 32514;
constexpr int32_t kSaveTraceNumber = 70000;
// The temporary files' names begin with the program's name.
constexpr char kTempPrefix[] = "KWB";
constexpr char kKeptVersion[] = "oldcfg.kwb";
constexpr UINT kWarning = MB_OK | MB_ICONEXCLAMATION;

constexpr char kResyncOnly[] =
    "The only action against the database was a resychronization due to timestamp conflicts. If desired, you may "
    "close the database without committing this change.\r\n\r\nSave the resychronization changes?";
constexpr char kReplaceOther[] = "The configuration file has to be saved %s but the current file name %s indicates %s "
                                 "file.\nA file with name %s already exists.\nDo you want to replace it?";
constexpr char kTempOpenFailed[] =
    "QAV0207E Error opening temporary PWS config file %s.\r\n\r\nPerhaps the disk is write protected.";
constexpr char kBackupFailed[] = "QAV0208E Error trying to backup PWS config file %s.\r\n\r\nThe changes have been "
                                 "saved to temporary file %s.";
constexpr char kSwapFailed[] = "QAV0209E Error trying to save PWS config file %s.\r\n\r\nThe original file has been "
                               "renamed to %s and the changes have been saved to temporary file %s.";
constexpr char kTempKept[] = "QAV0210E The changes to PWS config file %s have been saved, however the temporary file "
                             "%s could not be removed.\r\n";
constexpr char kCopyCreateFailed[] =
    "QAV0211E Error creating PWS config file %s.\r\n\r\nPerhaps the disk is write protected.";
constexpr char kRetrySave[] = "QAV0200E The PWS config file has not been saved\r\n\r\nYou may retry after rectifying "
                              "the problem\r\n(for example by switching to Windows Explorer and\r\nfreeing some disk "
                              "space).\r\nIf you Cancel the file will not be saved.";
constexpr char kWriting[] = "Writing %s...";
constexpr char kCopying[] = "Copying UPKO %s to %s...";

int warn(const char* format, LPCSTR first, LPCSTR second = "", LPCSTR third = "")
{
    char text[WSPRINTF_MAX];
    wsprintf(text, format, first, second, third);
    return util_appMessageBox(text, kWarning);
}

bool exists(const std::string& path)
{
    return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The absolute folder of the file, with its separator at the end; the
// temporary files and the kept version lie there, whatever the current
// directory is, so that every rename stays within one folder.
std::string folderOf(LPCSTR name)
{
    char full[MAX_PATH] = "";
    LPSTR filePart = nullptr;
    const DWORD length = GetFullPathName(name, MAX_PATH, full, &filePart);
    if (length == 0 || length >= MAX_PATH)
        return "";
    std::string folder = full;
    const size_t cut = folder.find_last_of("/\\");
    return cut == std::string::npos ? "" : folder.substr(0, cut + 1);
}

// Writes the configuration into the open file under the status-line text
// naming `shown` (with the cache section when asked) and closes it, on disk;
// `name` is the one it is written for. The save header's flags and the
// writer change the UPKO record: `ownUnit` runs them in a null unit of work,
// else the caller's unit holds the change. False when anything failed
// (shown).
bool writeAndClose(SaveFile& target, HFILE file, const std::string& shown, const std::string& name, BOOL production,
                   bool cache, bool ownUnit)
{
    bool written = false;
    {
        StatusText status(kWriting, shown.c_str());
        // The header's flags, the selection's marks and the UPKO record are
        // read by no route search: the next build keeps the diagram's.
        if (ownUnit)
            uow_startNullKeepingRoutes(__FILE_NAME__, __LINE__);
        filmain_setSaveHeaderFlags(production);
        select_unMarkSelections();
        uint32_t bytes = 0;
        // The writer and the cache show their own failures.
        written = rdwrt_writeFile(file, name.c_str(), production, &bytes) && (!cache || di_hiCacheSave(file, bytes));
        if (ownUnit)
            uow_end("");
    }
    DWORD error = ERROR_SUCCESS;
    const bool stored = target.close(file, written, &error);
    if (written && !stored)
        util_appMessageBox(rdwrt_saveFailureText(name.c_str(), error), kWarning);
    return stored;
}

// Keeps the existing file under a second name in the folder as well (a hard
// link, made only where no file is: a name that is taken is passed over).
// The name is formed from `after` on. False when no link could be made.
bool keepUnderTemporaryName(const std::string& folder, const std::string& existing, UINT after, std::string& kept)
{
    for (UINT step = 1; step <= 0xFFFF; ++step) {
        const UINT number = (after + step) & 0xFFFF;
        char name[MAX_PATH];
        if (number == 0)
            continue;
        if (GetTempFileName(folder.c_str(), kTempPrefix, number, name) == 0)
            return false;
        if (CreateHardLink(name, existing.c_str(), nullptr)) {
            kept = name;
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}

// The question when the name's extension had to change and a file of the
// new name exists: true to replace it.
bool mayReplace(LPCSTR name, const std::string& newName, BOOL compressed)
{
    char text[WSPRINTF_MAX];
    wsprintf(text, kReplaceOther, compressed ? "compressed" : "uncompressed", name,
             compressed ? "an uncompressed" : "a compressed", newName.c_str());
    return util_appMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

} // namespace

int32_t filmain_save()
{
    // A file only named (not read yet) must not be overwritten by the empty
    // configuration; the menu greys Save then, this guards the other ways in.
    if (!fMgmt_CFGFileIsOpen())
        return 0;
    return SaveCFGFile(fMgmt_getCFGName(), 0);
}

int32_t SaveCFGFile(LPCSTR name, int32_t atClose)
{
    // Closing's tests follow the save and its retries by this line.
    calllog_record(std::string("SaveCFGFile(") + name + ", " + std::to_string(atClose) + ")");
    // Only the record's own name, not a copy of it, asks for the time stamp.
    const bool ownName = name == fMgmt_getCFGName();
    // The record's name changes when the extension does.
    const std::string path = name;
    int32_t saved = 0;
    {
        ScopedCursor wait(kWaitCursor);
        if (getCannotContinue())
            uow_emergencyBackoutInProgressAndMenu();
        else
            uow_commitMenuUOW();
        if (atClose && getCloseMustPromptBeforeSave() &&
            util_appMessageBox(kResyncOnly, MB_YESNO | MB_ICONSTOP) == IDNO) {
            saved = 1;
        } else {
            if (!getCannotContinue() && ownName)
                di_hiUPKOUpdateTimestampInLocalUPKO();
            // A named view is read by no route search.
            uow_startNullKeepingRoutes(__FILE_NAME__, __LINE__);
            namedView_saveInitialView();
            uow_end("");
            char token[OBU_TOKEN_TEXT_MAX];
            obuTrace(kSaveTraceNumber, __FILE__, __LINE__, "SaveCFGFile: writing ptok = %s",
                     obuFmtPTOK(token, rh_getPTOK()));
            saved = filmain_writeCFGFile(path.c_str());
        }
    }
    if (saved) {
        setChanged(0);
        setSaved(1);
    }
    return saved;
}

int32_t filmain_writeCFGFile(LPCSTR name)
{
    const BOOL compressed = file_isCompressionOn();
    const BOOL production = getConfigIsProd();
    BOOL extensionChanged = FALSE;
    const std::string oldName = name;
    const std::string newName = fMgmt_assureCFGFileExtension(name, compressed, production, &extensionChanged);
    // The status line names the file as it was given.
    const std::string shown =
        oldName == fMgmt_getCFGName()
            ? fMgmt_assureCFGFileExtension(fMgmt_getCFGShownName(), compressed, production, nullptr)
            : newName;
    // The other file is replaced only once the new one is complete.
    if (extensionChanged && exists(newName) && !mayReplace(oldName.c_str(), newName, compressed))
        return 0;
    fMgmt_setCFGNameForSave(newName.c_str());

    const std::string folder = folderOf(oldName.c_str());
    rdwrt_removeLeftTemporaries(oldName.c_str());
    char temporary[MAX_PATH] = "";
    const UINT number = GetTempFileName(folder.c_str(), kTempPrefix, 0, temporary);
    OFSTRUCT info = {};
    // Held exclusively while written (a compressed file through the hold
    // until it is under its name), so that no other save or open takes it
    // for one left behind.
    SaveFile target;
    HFILE file = number != 0 ? target.open(temporary, &info, OF_CREATE | OF_SHARE_EXCLUSIVE) : HFILE_ERROR;
    if (file == HFILE_ERROR) {
        const DWORD error = GetLastError();
        if (number != 0)
            DeleteFile(temporary);
        if (error == ERROR_ACCESS_DENIED)
            warn(kTempOpenFailed, number != 0 ? temporary : (folder + kTempPrefix + "????.TMP").c_str());
        else
            util_appMessageBox(rdwrt_saveFailureText(newName.c_str(), error), kWarning);
        return 0;
    }
    if (!writeAndClose(target, file, shown, newName, production, production, true)) {
        target.release();
        DeleteFile(temporary);
        return 0;
    }

    if (getInHouse())
        LOCALASSERT(fMgmt_CFGFileIsOpen() && fMgmt_getCFGFileOpenForUpdate());
    fMgmt_closeCFGFile();
    // The old file stays under its name until the new one replaces it, and
    // under a second name until the new one is in place.
    std::string backup;
    if (exists(oldName) && !keepUnderTemporaryName(folder, oldName, number, backup)) {
        target.release();
        warn(kBackupFailed, oldName.c_str(), temporary);
        filmain_reopenCFGFileForUpdate();
        return 0;
    }
    const bool moved = MoveFileEx(temporary, newName.c_str(), MOVEFILE_REPLACE_EXISTING);
    target.release();
    if (!moved) {
        warn(kSwapFailed, newName.c_str(), backup.c_str(), temporary);
        filmain_reopenCFGFileForUpdate();
        return 0;
    }
    // The changes are under the name now; a folder that is not on disk may
    // lose that in a power loss, which the user is told, and the save goes
    // on as a good one.
    if (!plat_syncFolderOf(newName.c_str()))
        util_appMessageBox(rdwrt_notSafeOnDiskText(newName.c_str(), GetLastError()), kWarning);
    if (extensionChanged) {
        // The previous version is still kept under the backup name.
        DeleteFile(oldName.c_str());
        fMgmt_changeCFGFileExtension(compressed, production);
    }
    filmain_reopenCFGFileForUpdate();
    if (backup.empty())
        return 1;
    const bool removed = getDAIMismatch()
                             ? MoveFileEx(backup.c_str(), (folder + kKeptVersion).c_str(), MOVEFILE_REPLACE_EXISTING)
                             : DeleteFile(backup.c_str());
    if (!removed)
        warn(kTempKept, newName.c_str(), backup.c_str());
    return 1;
}

bool filmain_saveCopyAs(LPCSTR name, BOOL production)
{
    const bool productionOfWork = production && !getConfigIsProd();
    const std::string path = fMgmt_assureCFGFileExtension(name, file_isCompressionOn(), production, nullptr);
    // The name for save names the configuration inside a compressed copy;
    // the open file's own is set again afterwards.
    const std::string nameForSave = fMgmt_getCFGNameForSave();
    fMgmt_setCFGNameForSave(path.c_str());
    OFSTRUCT info = {};
    SaveFile target;
    HFILE file = target.open(path.c_str(), &info, OF_CREATE);
    bool written = false;
    if (file == HFILE_ERROR) {
        warn(kCopyCreateFailed, path.c_str());
    } else {
        if (productionOfWork && !di_hiPopulateCacheForProd())
            file_lclose(file);
        else
            written = writeAndClose(target, file, path, path, production, production, false);
        if (productionOfWork)
            hiReleaseProdFileResources();
        target.release();
        if (!written)
            DeleteFile(path.c_str());
    }
    fMgmt_setCFGNameForSave(nameForSave.c_str());
    return written;
}

bool filmain_copyConfigFiles()
{
    LOCALASSERT(!getChanged());
    char upko[FMGMT_UPKO_MAX + 1] = "";
    char file[FILEDLG_NAME_SIZE] = "";
    if (!filmain_chooseNames(upko, file))
        return false;
    const std::string source = fMgmt_getUPKOName();
    {
        StatusText status(kCopying, source.c_str(), upko);
        if (!di_hiUPKOCopy(upko, source.c_str(), getConfigIsProd(), nullptr))
            return false;
    }
    // The copy names the target UPKO; the unit is backed out, so that the
    // open configuration keeps its own.
    uow_start(__FILE_NAME__, __LINE__);
    tagHUPKO* record = objs_getHUPKOPtr();
    undo_save(&record->hdr);
    lstrcpyn(record->szUpkoName, upko, sizeof record->szUpkoName);
    filmain_saveCopyAs(file, getConfigIsProd());
    uow_backout();
    return true;
}

int32_t filmain_askRetrySave()
{
    // Closing's tests follow the retries by this line.
    calllog_record("filmain_askRetrySave");
    if (util_appMessageBox(kRetrySave, MB_RETRYCANCEL | MB_ICONSTOP) == IDRETRY)
        return 0;
    fMgmt_closeCFGFile();
    setChanged(0);
    return 1;
}
