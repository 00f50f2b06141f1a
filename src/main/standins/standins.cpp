// Stand-ins of functions still to be built; each records its call in
// the call log. Building the real one deletes it here.
#include <string>

#include <plat/text.h>
#include <plat/wm.h>

#include "main/autoval.h"
#include "main/filedlg.h"
#include "main/filmain.h"
#include "main/pcuhcu.h"
#include "main/volserdlg.h"
#include "objs/calllog.h"
#include "objs/fmgmt.h"

int32_t reconcileVOLSERs(HWND /*owner*/, int32_t* closeAfter)
{
    calllog_record("reconcileVOLSERs");
    *closeAfter = 0;
    return 1;
}

void AutoValidate()
{
    calllog_record("AutoValidate");
}

namespace {
std::string g_selectedUPKO;
std::string g_selectedFile;
bool g_selectAnswers = false;
} // namespace

BOOL filedlg_selectUPKO(LPSTR upkoName, LPSTR fileName)
{
    calllog_record("filedlg_selectUPKO");
    if (!g_selectAnswers)
        return FALSE;
    lstrcpyn(upkoName, g_selectedUPKO.c_str(), FMGMT_UPKO_MAX + 1);
    lstrcpyn(fileName, g_selectedFile.c_str(), FILEDLG_NAME_SIZE);
    return TRUE;
}

void filedlg_setSelectUPKOStandIn(LPCSTR upkoName, LPCSTR fileName)
{
    g_selectAnswers = upkoName != nullptr && fileName != nullptr;
    g_selectedUPKO = g_selectAnswers ? upkoName : "";
    g_selectedFile = g_selectAnswers ? fileName : "";
}

void pcuhcu_freeCachedLists()
{
    calllog_record("pcuhcu_freeCachedLists");
}
