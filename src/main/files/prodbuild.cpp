#include "main/prodbuild.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/text.h>

#include "di/objbar.h"
#include "di/sctc.h"
#include "hi/chpidtype.h"
#include "hi/hiframe.h"
#include "hi/hiupko.h"
#include "hi/hproc.h"
#include "hi/rhmcf.h"
#include "hi/rhver.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/filedlg.h"
#include "main/filmcf.h"
#include "main/filsave.h"
#include "main/mainlib.h"
#include "main/syserr.h"
#include "main/uow.h"
#include "main/upkoask.h"
#include "main/upkocreate.h"
#include "main/upkonames.h"
#include "main/upkoprod.h"
#include "main/upkowork.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/utilwin.h"
#include "statustext.h"

namespace {

constexpr char BUILD_SKIP_HOST[] = "Press Cancel to skip the Build Prod on the host. If you do, the resultant PWS work "
                                   "file will be in synch with the currently open UPKO.";
constexpr char BUILD_SKIP_MAKE_WORK[] = "Press Cancel to skip the Make Work on the host.";
constexpr char BUILD_STANDALONE_MAKE_WORK[] =
    "A Standalone Make Work operation creates a work PWS file which is synchronized with the production UPKO that "
    "the currently open production PWS file represents.\n\nIt can later be synchronized with a work UPKO via Open "
    "Special.";
constexpr char BUILD_BUILDING[] = "Building production UPKO...";
constexpr char BUILD_MAKING_WORK[] = "Making work UPKO...";
constexpr char BUILD_NO_PRODUCTION_FILES[] =
    "This version of KWB is capable of creating a PWS production file to match the host UPKO just created.  KWB "
    "normally does this automatically when a production UPKO has been built.\n\nHowever, the currently running "
    "version of the NLT interface on the host does not support creation of PWS production files.  You may obtain "
    "that functionality by upgrading your version of NLT.";
constexpr char BUILD_SAME_FILE[] = "Source and target file names must be different.";
constexpr char BUILD_BUILT[] =
    "A production UPKO and an associated production configuration file were built successfully.\r\nNote that the "
    "opened configuration in KWB will still be the work configuration.\r\nIf you want to switch to the production "
    "configuration,\r\nyou should close this file and open the newly created production file:\r\n";
constexpr char BUILD_TEMP_NOT_DELETED[] = "An attempt was made to delete the temporary work configuration file %s.\n";
constexpr char BUILD_SYSTEM_ERROR[] = "The following operating system level error occurred:\n%s\n";
constexpr char BUILD_LURKE_CTC[] =
    "A production UPKO may not be created because neither of the processors in the following Lurke CTC connections "
    "have an adequate support level:\r\n\r\n%s\r\nAt least one of the processors in each of these connections must "
    "be upgraded to a higher support level, or Tambo CTC connections must be used.";
constexpr size_t BUILD_TOKEN_SIZE = 16;
constexpr size_t BUILD_OBJBAR_SIZE = 256;

// In in-house mode, the developer of the prompts may skip the host part.
bool buildDeveloperSkipsHost(const char* question)
{
    if (!getInHouse())
        return false;
    const char* user = std::getenv("LOGNAME");
    if (lstrcmp(user != nullptr ? user : "---",
                util_getPrivateProfileString(PRODBUILD_DEVELOPER_KEY, PRODBUILD_DEVELOPER)) != 0)
        return false;
    return util_appMessageBox(question, MB_OKCANCEL) == IDCANCEL;
}

// The file for the purpose, not the open configuration's own; false when
// the user cancelled.
bool buildChooseOtherFile(char* file, uint32_t purpose)
{
    for (;;) {
        file[0] = 0;
        if (filedlg_proposeFileName(nullptr, file, purpose) != 1)
            return false;
        if (!fMgmt_CFGFileIsOpen() || lstrcmpi(file, fMgmt_getCFGName()) != 0)
            return true;
        util_appMessageBox(BUILD_SAME_FILE, MB_OK | MB_ICONINFORMATION);
    }
}

// Inside the caller's unit: the configuration's UPKO record named as the
// other UPKO, logged for the unit's backout.
tagHUPKO* buildRenameUPKO(const char* name, const uint8_t* token)
{
    tagHUPKO* upko = objs_getHUPKOPtr();
    undo_save(&upko->hdr);
    lstrcpyn(upko->szUpkoName, name, sizeof upko->szUpkoName);
    std::memcpy(upko->abUpkoToken, token, BUILD_TOKEN_SIZE);
    return upko;
}

std::string buildSideText(const tagHCHPID* chpid)
{
    char text[BUILD_OBJBAR_SIZE] = {};
    objectBarText(chpid, text, sizeof text, OBJBAR_QUALIFIED);
    return text;
}

} // namespace

bool filedlg_checkLurkeCTCSupport(HWND owner)
{
    OCL connections = nullptr;
    const int32_t count = SCTC_getAllConnections(&connections);
    std::string lines;
    for (int32_t i = 0; i < count; ++i) {
        const auto* connection = reinterpret_cast<const tagSCTCCPINFO*>(ocl_at(connections, i));
        const tagHCHPID* ctc = SCTCCPInfo_getCTCChpid(connection);
        const tagHCHPID* cnc = SCTCCPInfo_getCNCChpid(connection);
        if (!SCTCCPInfo_isPointToPoint(connection) || ctc == nullptr || cnc == nullptr ||
            ctc->ulType != CHPID_TYPE_LURKE)
            continue;
        if (HProc_supportsFCTC(ctc->lpChpidProc) || HProc_supportsFCTC(cnc->lpChpidProc))
            continue;
        lines += buildSideText(ctc) + " to " + buildSideText(cnc) + "\r\n";
    }
    SCTC_releaseAll(&connections);
    if (lines.empty())
        return true;
    // The list can be long: formatted without a fixed buffer.
    std::string text = BUILD_LURKE_CTC;
    text.replace(text.find("%s"), 2, lines);
    MessageBox(owner, text.c_str(), oglobals_getAppName(), MB_OK | MB_ICONSTOP);
    return false;
}

bool filedlg_buildProduction()
{
    LOCALASSERT(!getChanged());
    HWND owner = main_getMainHwnd();
    if (!filedlg_checkLurkeCTCSupport(owner))
        return false;
    char production[UPKOASK_NAME_SIZE] = {};
    uint8_t token[BUILD_TOKEN_SIZE] = {};
    if (buildDeveloperSkipsHost(BUILD_SKIP_HOST)) {
        lstrcpyn(production, fMgmt_getUPKOName(), sizeof production);
    } else {
        const StatusText status(BUILD_BUILDING);
        const std::string work = filedlg_unquote(fMgmt_getUPKOName());
        char volume[UPKOCREATE_VOLUME_SIZE] = {};
        if (rh_HostIsHollo()) {
            HIUPKOINFO info = {};
            if (!filedlg_getUPKOInfo(work.c_str(), &info))
                return false;
            lstrcpyn(volume, info.szVolume, sizeof volume);
        }
        if (filedlg_askProdUPKO(work.c_str(), TRUE, production, volume, token, owner) != UPKOPROD_BUILT)
            return false;
    }
    return filedlg_buildProdConfigFile(production, token, IDM_FILE_BUILD_PRODUCTION);
}

bool filedlg_buildProdConfigFile(LPCSTR productionName, const uint8_t* productionToken, uint32_t purpose)
{
    // A configuration without its UPKO record has nothing to name.
    if (op_countObjs(TYPE_HUPKO) != 1)
        return false;
    if (hi_rhomSupports(PRODBUILD_PRODUCTION_FILE_FEATURE) != 0) {
        util_appMessageBox(BUILD_NO_PRODUCTION_FILES, MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    char file[FILEDLG_NAME_SIZE] = {};
    const bool chosen = buildChooseOtherFile(file, purpose);
    const bool building = command_getCurrentCommand() == IDM_FILE_BUILD_PRODUCTION;
    const std::string work = objs_getHUPKOPtr()->szUpkoName;
    // The copy is written as the production UPKO's; the backout gives the
    // open configuration its own UPKO again.
    uow_start(__FILE_NAME__, __LINE__);
    tagHUPKO* upko = buildRenameUPKO(productionName, productionToken);
    if (rh_getMCFenabled() != FILMCF_OFF) {
        rh_setPTOK(productionToken, 0);
        upko->chLCFlag = 'N';
    }
    bool written = chosen && filmain_saveCopyAs(file, TRUE);
    if (building && !filedlg_uploadProdMCF(productionName, file, work.c_str()))
        written = false;
    uow_backout();
    if (written && building && rh_getMCFenabled() == FILMCF_OFF) {
        const std::string text = std::string(BUILD_BUILT) + file + "\r\n";
        util_appMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
    }
    return written;
}

bool filedlg_uploadProdMCF(LPCSTR productionName, LPCSTR /*fileName*/, LPCSTR workName)
{
    if (rh_getMCFenabled() == FILMCF_OFF || getRunningStandalone())
        return true;
    char temporary[FILEDLG_NAME_SIZE] = {};
    if (!filedlg_writeTempWorkFile(fMgmt_getCFGName(), temporary))
        return false;
    const bool uploaded = MCFUpload(productionName, nullptr, temporary, rh_getPTOK(), rh_getOldPTOK(), 0) == 0;
    if (!DeleteFile(temporary)) {
        const int32_t code = static_cast<int32_t>(GetLastError());
        char text[WSPRINTF_MAX];
        const int n = wsprintf(text, BUILD_TEMP_NOT_DELETED, temporary);
        wsprintf(text + n, BUILD_SYSTEM_ERROR, filmain_systemErrorText(code));
        util_appMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    // The work UPKO's information as the host has it now; it decides nothing.
    HIUPKOINFO info = {};
    hiUPKOGetInfo(workName, &info);
    return uploaded;
}

bool filedlg_makeWork()
{
    LOCALASSERT(getConfigIsProd() && !getChanged());
    if (op_countObjs(TYPE_HUPKO) != 1)
        return false;
    HWND owner = main_getMainHwnd();
    const tagHUPKO* upko = objs_getHUPKOPtr();
    char work[UPKOASK_NAME_SIZE] = {};
    uint8_t token[BUILD_TOKEN_SIZE] = {};
    if (getRunningStandalone() || buildDeveloperSkipsHost(BUILD_SKIP_MAKE_WORK)) {
        if (util_appMessageBox(BUILD_STANDALONE_MAKE_WORK, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
            return false;
        lstrcpyn(work, upko->szUpkoName, sizeof work);
        std::memcpy(token, upko->abUpkoToken, BUILD_TOKEN_SIZE);
    } else {
        const StatusText status(BUILD_MAKING_WORK);
        const std::string production = filedlg_unquote(upko->szUpkoName);
        char volume[UPKOCREATE_VOLUME_SIZE] = {};
        if (filedlg_makeWorkUPKO(production.c_str(), work, volume, token, owner) != UPKOWORK_COPIED)
            return false;
    }
    char file[FILEDLG_NAME_SIZE] = {};
    if (!buildChooseOtherFile(file, IDM_FILE_MAKE_WORK))
        return false;
    uow_start(__FILE_NAME__, __LINE__);
    buildRenameUPKO(work, token);
    const bool written = filmain_saveCopyAs(file, FALSE);
    uow_backout();
    return written;
}
