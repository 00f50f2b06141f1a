#include "main/mcfresolve.h"

#include <cstring>
#include <string>

#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/text.h>

#include "di/upkosession.h"
#include "hi/hiupko.h"
#include "hi/rhmcf.h"
#include "main/filedlg.h"
#include "main/filmain_files.h"
#include "main/filmcf.h"
#include "main/mainlib.h"
#include "main/mcfblock.h"
#include "main/physmismatch.h"
#include "main/uow.h"
#include "objs/fmgmt.h"
#include "objs/imt.h"
#include "objs/obufile.h"
#include "objs/obuupko.h"
#include "objs/oglobals.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {

constexpr char kCompare[] = "Compare_MCF_CFG_PTOKs";
constexpr char kResolve[] = "PhysMismatchResolve";
constexpr char kResolveRenameFailed[] = "%s: unable to rename file\n%s\nto\n%s";
constexpr char kResolveOpenFailed[] = "%s: error opening UPKO %s";

bool g_mcfResolving = false;

void resolveError(LPCSTR format, LPCSTR first, LPCSTR second, LPCSTR third = "")
{
    char text[WSPRINTF_MAX];
    wsprintf(text, format, first, second, third);
    util_appMessageBox(text, MB_OK | MB_ICONSTOP);
}

// The local file back under its own name; told when that fails too.
void resolvePutBack(const std::string& temporary, LPCSTR path)
{
    if (!MoveFile(temporary.c_str(), path))
        resolveError(kResolveRenameFailed, kResolve, temporary.c_str(), path);
}

// The session closed as a load closes it: the store may have no UPKO record.
void resolveCloseSession()
{
    setUPKOLoad(1);
    di_hiUPKOCloseSession(nullptr);
    setUPKOLoad(0);
}

} // namespace

int32_t Compare_MCF_CFG_PTOKs(const uint8_t* local, const uint8_t* master)
{
    char text[OBU_TOKEN_TEXT_MAX];
    obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: PTOK-L = %s", kCompare, obuFmtPTOK(text, local));
    obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: PTOK-M = %s", kCompare, obuFmtPTOK(text, master));
    int32_t result = MCF_TOKENS_EQUAL;
    if (std::memcmp(local + RH_PTOK_STAMP, master + RH_PTOK_STAMP, RH_PTOK_STAMP_SIZE) != 0) {
        const int32_t stamps = timestamp_compare(local, master);
        result = stamps == HI_TS_EARLIER ? MCF_MASTER_NEWER
                 : stamps == HI_TS_LATER ? MCF_LOCAL_NEWER
                                         : MCF_TOKENS_EQUAL;
    } else {
        const uint32_t ours = obuGetPTOKphcnt(local);
        const uint32_t theirs = obuGetPTOKphcnt(master);
        result = ours < theirs ? MCF_MASTER_NEWER : ours > theirs ? MCF_LOCAL_NEWER : MCF_TOKENS_EQUAL;
    }
    static const char* const TRACES[] = {"%s: PTOKs match", "%s: local PTOK is newer", "%s: host PTOK is newer"};
    obuTrace(FILMCF_TRACE, __FILE__, __LINE__, TRACES[result], kCompare);
    return result;
}

int32_t PhysMismatchResolve(LPCSTR path, LPCSTR upkoName)
{
    // Both names may be the record's own, which the close below empties.
    char local[FILEDLG_NAME_SIZE];
    lstrcpyn(local, path, FILEDLG_NAME_SIZE);
    const std::string upko = upkoName;
    obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: entry", kResolve);
    if (fMgmt_getFilesOpen()) {
        uow_startNull(__FILE_NAME__, __LINE__);
        filmain_clearLocalChangesFlag();
        uow_end("");
        char token[OBU_TOKEN_TEXT_MAX];
        obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: closing %s with PTOK = %s", kResolve, local,
                 obuFmtPTOK(token, rh_getPTOK()));
        main_saveAndCloseFiles(1);
    }
    // Aside under a name of its own folder that keeps its extension, so that
    // the resolution's compare can open it as the configuration it is; the
    // empty file holding the name is replaced in one step.
    char temporary[MAX_PATH] = "";
    if (obuTempFileNameNear(temporary, local) == nullptr) {
        resolveError(kResolveRenameFailed, kResolve, local, "");
        return -1;
    }
    if (!MoveFileEx(local, temporary, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(temporary);
        resolveError(kResolveRenameFailed, kResolve, local, temporary);
        return -1;
    }
    if (!di_hiUPKOOpenSession(upko.c_str(), nullptr)) {
        resolveError(kResolveOpenFailed, kResolve, upko.c_str());
        resolvePutBack(temporary, local);
        return -1;
    }
    // The download may change the extension of the name it is written to.
    const std::string original = local;
    char mcfUpko[MCFBLOCK_UPKO_NAME_SIZE + 1];
    const int32_t got = MCFGet(upko.c_str(), local, mcfUpko);
    resolveCloseSession();
    if (got != 0) {
        fMgmt_setUPKOName("");
        resolvePutBack(temporary, original.c_str());
        return got;
    }
    obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: downloaded MCF --> %s", kResolve, local);
    obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: calling PhysMismatchResolution(%s, %s, %s, %s)", kResolve,
             temporary, local, original.c_str(), upko.c_str());
    return PhysMismatchResolution(temporary, local, original.c_str(), upko.c_str());
}

bool mcfresolve_resolving()
{
    return g_mcfResolving;
}

void mcfresolve_setResolving(bool resolving)
{
    g_mcfResolving = resolving;
}
