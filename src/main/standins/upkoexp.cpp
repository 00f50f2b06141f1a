#include "main/upkoexp.h"

#include <string>

#include <plat/text.h>

#include "objs/calllog.h"
#include "objs/fmgmt.h"
#include "standin_answers.h"

namespace {
std::string g_imported;
bool g_importAnswers = false;
} // namespace

INT_PTR upkoexp_runExportDialog(HWND /*parent*/, LPCSTR upkoName)
{
    calllog_record(std::string("upkoexp_runExportDialog(") + upkoName + ")");
    return 0;
}

INT_PTR upkoexp_runImportDialog(HWND /*parent*/, LPSTR name)
{
    calllog_record(std::string("upkoexp_runImportDialog(") + name + ")");
    if (g_importAnswers)
        lstrcpyn(name, g_imported.c_str(), FMGMT_UPKO_MAX + 1);
    return g_importAnswers ? 1 : 0;
}

void standins_setUpkoexpAnswer(LPCSTR imported)
{
    g_importAnswers = imported != nullptr;
    g_imported = g_importAnswers ? imported : "";
}
