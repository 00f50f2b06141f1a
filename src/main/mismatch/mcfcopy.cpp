// The save copy of the master configuration file that the resolution list
// keeps while the chosen variants are applied to the master: made beside
// it, put back over it in one step, or deleted.
#include <cstdio>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/tempfile.h>
#include <plat/text.h>

#include "di/gen.h"
#include "main/mismatch/mcflist.h"
#include "main/mismatch/mcftext.h"
#include "main/syserr.h"
#include "objs/fmgmt.h"
#include "objs/kwbfile.h"
#include "objs/oglobals.h"
#include "objs/util.h"

namespace {

constexpr int32_t kCopyFailed = 8;
constexpr DWORD kCopyBlock = 64 * 1024;
constexpr char kSaveCopyError[] = "Error creating a save copy of MCF configuration file:\n";
constexpr char kCantRead[] = "Can't open file %s for reading.";
constexpr char kCantWrite[] = "Can't open file %s for writing.";
constexpr char kReadError[] = "Error reading file %s.";
constexpr char kWriteError[] = "Error writing to file %s.";
constexpr char kDeleteModified[] = "An attempt was made to delete the modified master configuration file %s.\n";
constexpr char kRenameSaved[] = "An attempt was made to rename the saved master configuration file from %s to %s.\n";
constexpr char kDeleteSaved[] =
    "An attempt was made to delete the saved copy of the master configuration file %s.\nPlease delete this file "
    "manually.\n";

void copyBox(const char* pattern, const std::string& name)
{
    gen_messageInfo((kSaveCopyError + mcf_format(pattern, name)).c_str());
}

// The box of a failed step with the system's text of the error it left.
void systemBox(const std::string& what)
{
    const std::string error = filmain_systemErrorText(static_cast<int32_t>(GetLastError()));
    gen_messageWarning((what + mcf_format(MCF_SYSTEM_ERROR, error)).c_str());
}

std::string folderOf(const std::string& path)
{
    const std::string folder = extractPathParts(path.c_str(), EPP_DRIVE | EPP_DIR);
    return folder.empty() ? "." : folder;
}

// Copies to the end in blocks; the box of the side that failed.
bool copyContent(HANDLE in, HANDLE out, const std::string& master, const std::string& copy)
{
    std::vector<char> block(kCopyBlock);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(in, block.data(), kCopyBlock, &got, nullptr)) {
            copyBox(kReadError, master);
            return false;
        }
        if (got == 0)
            break;
        DWORD put = 0;
        if (!WriteFile(out, block.data(), got, &put, nullptr) || put != got) {
            copyBox(kWriteError, copy);
            return false;
        }
    }
    if (!FlushFileBuffers(out)) {
        copyBox(kWriteError, copy);
        return false;
    }
    return true;
}

} // namespace

int32_t SaveMCFCopy(const std::string& master, std::string& copy)
{
    copy.clear();
    HANDLE in = CreateFile(master.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE) {
        copyBox(kCantRead, master);
        return kCopyFailed;
    }
    FILETIME accessed{};
    FILETIME written{};
    const bool timed = GetFileTime(in, nullptr, &accessed, &written) != FALSE;
    // A new name that no one else can have taken: made and opened in one step.
    const std::string folder = folderOf(master);
    HANDLE out = plat_createTempFile(folder.c_str(), oglobals_getProgName(), copy);
    if (out == INVALID_HANDLE_VALUE) {
        copyBox(kCantWrite, util_addFileToDir(folder.c_str(), oglobals_getProgName()));
        CloseHandle(in);
        copy.clear();
        return kCopyFailed;
    }
    const bool copied = copyContent(in, out, master, copy);
    // The file system keeps no creation time.
    if (copied && timed)
        SetFileTime(out, nullptr, &accessed, &written);
    CloseHandle(out);
    CloseHandle(in);
    if (!copied) {
        DeleteFile(copy.c_str());
        copy.clear();
        return kCopyFailed;
    }
    return 0;
}

int32_t RestoreMCFFromCopy(const std::string& master, const std::string& copy)
{
    // In one step: the master's name never stands empty.
    if (!MoveFileEx(copy.c_str(), master.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        systemBox(mcf_format(kRenameSaved, copy, master));
        return kCopyFailed;
    }
    plat_syncFolderOf(master.c_str());
    // The apply's save may have written the master under its twin's name.
    BOOL changed = FALSE;
    const std::string twin = fMgmt_assureCFGFileExtension(master.c_str(), file_isCompressionOn(), FALSE, &changed);
    if (changed && GetFileAttributes(twin.c_str()) != INVALID_FILE_ATTRIBUTES && !DeleteFile(twin.c_str())) {
        systemBox(mcf_format(kDeleteModified, twin));
        return kCopyFailed;
    }
    return 0;
}

int32_t DeleteMCFCopy(const std::string& /*master*/, const std::string& copy)
{
    if (DeleteFile(copy.c_str()))
        return 0;
    systemBox(mcf_format(kDeleteSaved, copy));
    return kCopyFailed;
}
