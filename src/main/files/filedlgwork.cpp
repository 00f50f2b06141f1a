// The configuration written as a temporary work file beside its file: what
// a production configuration uploads as its master configuration file.
#include <string>

#include <plat/kernel.h>
#include <plat/text.h>

#include "main/filedlg.h"
#include "main/filsave.h"
#include "main/mainlib.h"
#include "objs/fmgmt.h"
#include "objs/kwbfile.h"
#include "objs/util.h"

namespace {
// GetTempFileName uses just the low 16 bits of the number, so a higher one would repeat earlier
// names.
constexpr UINT LAST_UNIQUE = 0xFFFF;
} // namespace

// Returns true with the saved file's name in tempName, which is empty on failure.
bool filedlg_writeTempWorkFile(LPCSTR configName, LPSTR tempName)
{
    tempName[0] = 0;
    const std::string folder = extractPathParts(configName, EPP_DRIVE | EPP_DIR);
    const BOOL compressed = file_isCompressionOn();
    for (UINT unique = 1; unique <= LAST_UNIQUE; ++unique) {
        char name[MAX_PATH];
        if (GetTempFileName(folder.empty() ? "." : folder.c_str(), main_getProgName(), unique, name) == 0)
            return false;
        const std::string candidate = fMgmt_assureCFGFileExtension(name, compressed, FALSE, nullptr);
        // With a non-zero number GetTempFileName neither creates the file nor checks for it, and
        // the extension is adapted afterwards. The final name must therefore be tested here, or
        // the save could overwrite an existing file.
        if (GetFileAttributes(candidate.c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;
        if (!filmain_saveCopyAs(candidate.c_str(), FALSE))
            return false;
        lstrcpyn(tempName, candidate.c_str(), FILEDLG_NAME_SIZE);
        return true;
    }
    return false;
}
