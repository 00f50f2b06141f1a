#include "main/macproc.h"

#include <cctype>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/genctl.h"
#include "hi/hiprompt.h"
#include "hi/procsupport.h"

namespace {

// The machine types of one channel subsystem; every other type has several.
constexpr const char* PROC_SMP_TYPES[] = {"6418", "6427", "6429", "6463", "6471", "6475", "6481",
                                          "6486", "6489", "6493", "6497", "6498", "6499"};
constexpr size_t PROC_SMP_TYPE_LENGTH = 4;

std::string procTrimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void procCopyCut(char* out, const std::string& text, size_t size)
{
    lstrcpyn(out, text.c_str(), static_cast<int>(size));
}

// The host's failure is shown by the dialog, once the filler has returned.
bool procPosted(HWND dialog, int32_t rc)
{
    PostMessage(dialog, MACPROC_WM_HOST_ERROR, 0, static_cast<LPARAM>(rc));
    return false;
}

// The names of a "PRS2" list (the host layer keeps each once) in place of
// the combo's list.
bool procFillNames(int32_t (*count)(const char*, const char*, const char*, int32_t*), int32_t (*next)(char*),
                   const char* type, const char* model, const char* pairedWith, HWND dialog, int id)
{
    gen_comboClearListbox(dialog, id);
    int32_t n = 0;
    if (const int32_t rc = count(type, model, pairedWith, &n); rc != 0)
        return procPosted(dialog, rc);
    for (int32_t i = 0; i < n; ++i) {
        char text[HI_SYSTEM_NAME_WIDTH + 1] = {};
        next(text);
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    gen_comboSelEditFieldInList(dialog, id);
    return true;
}

} // namespace

void macproc_splitTypeModel(const char* typeModel, char* type, char* model)
{
    std::string text(typeModel);
    text.erase(0, text.find_first_not_of('-'));
    const size_t dash = text.find('-');
    procCopyCut(type, procTrimmed(text.substr(0, dash)), MACPROC_TYPE_SIZE);
    procCopyCut(model, dash == std::string::npos ? std::string() : procTrimmed(text.substr(dash + 1)),
                MACPROC_MODEL_SIZE);
}

bool macproc_isSMPType(const char* typeModel)
{
    for (const char* smp : PROC_SMP_TYPES)
        if (std::strncmp(typeModel, smp, PROC_SMP_TYPE_LENGTH) == 0)
            return true;
    return false;
}

bool macproc_hasFixedHSA(char* type, char* model)
{
    CharUpper(type);
    CharUpper(model);
    bool fixed = false;
    return hiProcSupportsFixedHSA(type, model, &fixed) == 0 && fixed;
}

bool macproc_fillTypeModelCombo(HWND dialog, int id, bool smp, bool xmp)
{
    int32_t count = 0;
    if (const int32_t rc = hiProcTypeModelCount(&count); rc != 0)
        return procPosted(dialog, rc);
    for (int32_t i = 0; i < count; ++i) {
        char text[HI_PROC_TYPE_MODEL_WIDTH + 1] = {};
        hiNextProcTypeModel(text);
        const bool isSMP = macproc_isSMPType(text);
        if ((isSMP && smp) || (!isSMP && xmp))
            SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    gen_comboSelEditFieldInList(dialog, id);
    return true;
}

void macproc_fillSupportLevelCombo(const char* type, const char* model, HWND dialog, int id, const char* current)
{
    int32_t count = 0;
    char helpKey[HI_HELP_KEY_SIZE] = {};
    if (const int32_t rc = hiProcSupportLevelCount(type, model, &count, helpKey); rc != 0) {
        diDisplayHIError(dialog, static_cast<uint32_t>(rc));
        return;
    }
    bool currentOffered = false;
    for (int32_t i = 0; i < count; ++i) {
        char level[HI_SUPPORT_LEVEL_SIZE] = {};
        hiNextProcSupportLevel(level);
        if (count > 1 && std::strcmp(level, current) == 0)
            currentOffered = true;
        else
            SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(level));
    }
    if (currentOffered)
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(current));
    const LRESULT items = SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0);
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, currentOffered ? items - 1 : 0, 0);
    ShowWindow(GetDlgItem(dialog, id), SW_SHOW);
    EnableWindow(GetDlgItem(dialog, id), TRUE);
}

bool macproc_fillNetworkCombo(const char* type, const char* model, const char* system, HWND dialog, int id)
{
    return procFillNames(&hiNetworkCount, &hiNextNetwork, type, model, system, dialog, id);
}

bool macproc_fillSystemCombo(const char* type, const char* model, const char* network, HWND dialog, int id)
{
    return procFillNames(&hiSystemCount, &hiNextSystem, type, model, network, dialog, id);
}
