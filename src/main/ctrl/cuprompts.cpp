#include "cuprompts.h"

#include <cstring>
#include <iterator>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/ctrlname.h"
#include "di/gen.h"
#include "di/pcuquery.h"
#include "hi/hiprompt.h"
#include "main/ctrl/cudialogs.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"

namespace {

struct ClassFilter {
    const char* name;
    const char* mask;
};
// "All", then the classes in the order of the control unit's class flags.
constexpr ClassFilter kFilters[] = {
    {"All", "0"},
    {"DASD", "80000000"},
    {"Tape", "40000000"},
    {"Terminal", "20000000"},
    {"Unit record", "02000000"},
    {"Telecommunications", "10000000"},
    {"MICR/OCR", "08000000"},
    {"Graphics", "04000000"},
    {"Other", "01000000"},
};
constexpr uint32_t FLAG_SET = 'Y';
constexpr int32_t PROMPT_VALUE_SIZE = 32;
constexpr uint32_t MAX_CU_NUMBER = 0xFFFF;

bool hostFailed(int32_t rc)
{
    return (static_cast<uint32_t>(rc) & 0xFFFFu) != 0;
}

void postFailure(HWND dialog, int32_t rc)
{
    PostMessage(dialog, WM_SHOWHIERROR, 0, static_cast<LPARAM>(rc));
}

} // namespace

bool cuprompt_readPrompt(HWND dialog, int32_t rc, int32_t count, int32_t (*next)(char*),
                         const std::function<void(const char*)>& add)
{
    if (hostFailed(rc)) {
        postFailure(dialog, rc);
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        char value[PROMPT_VALUE_SIZE] = {};
        if (const int32_t failed = next(value); hostFailed(failed)) {
            postFailure(dialog, failed);
            return false;
        }
        add(value);
    }
    return true;
}

bool cuprompt_fillCombo(HWND dialog, int id, int32_t rc, int32_t count, int32_t (*next)(char*))
{
    gen_comboClearListbox(dialog, id);
    const bool read = cuprompt_readPrompt(dialog, rc, count, next, [&](const char* value) {
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value));
    });
    if (read)
        gen_comboSelEditFieldInList(dialog, id);
    return read;
}

void cuprompt_trim(std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void cuprompt_fillFilterCombo(HWND dialog, int id)
{
    for (const ClassFilter& filter : kFilters)
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.name));
}

int cuprompt_filterIndexOf(const tagHCU* hcu)
{
    const uint32_t flags[] = {hcu->eDASDFlag,    hcu->eCuGTapeFlag,  hcu->eCuGClusterFlag,  hcu->eCuGUnitFlag,
                              hcu->eCuGCommFlag, hcu->eCuGMicroFlag, hcu->eCuGGraphicsFlag, hcu->eCuGOtherFlag};
    int index = 0;
    for (size_t i = 0; i < std::size(flags); ++i)
        if (flags[i] == FLAG_SET)
            index = static_cast<int>(i) + 1;
    return index;
}

const char* cuprompt_filterMask(int index)
{
    return index >= 0 && index < static_cast<int>(std::size(kFilters)) ? kFilters[index].mask : kFilters[0].mask;
}

int32_t cuprompt_fillTypeModelCombo(HWND dialog, int id, const char* mask)
{
    int32_t count = 0;
    const int32_t rc = hiCUTypeModelCount(mask, &count);
    return cuprompt_fillCombo(dialog, id, rc, count, hiNextCUTypeModel) ? 1 : 0;
}

int32_t pcuhcu_fillCuNumberCombo(HWND dialog, int32_t id, tagHCP* hcp)
{
    char key[CU_NUMBER_SIZE + 1] = {};
    GetDlgItemText(dialog, id, key, sizeof key);
    const char* processor = hcp != nullptr ? HCP_getHProc(hcp)->szProcId : nullptr;
    int32_t count = 0;
    const int32_t rc = hiCUNumberCount(key, processor, &count);
    return cuprompt_fillCombo(dialog, id, rc, count, hiNextCUNumber) ? 1 : 0;
}

CuTypeModel pcuhcu_splitTypeModel(const char* typeModel)
{
    const std::string text = typeModel;
    const size_t start = text.find_first_not_of('-');
    CuTypeModel split;
    if (start == std::string::npos)
        return split;
    const size_t hyphen = text.find('-', start);
    split.type = text.substr(start, hyphen == std::string::npos ? std::string::npos : hyphen - start);
    if (hyphen != std::string::npos)
        split.model = text.substr(hyphen + 1);
    cuprompt_trim(split.type);
    cuprompt_trim(split.model);
    return split;
}

std::string pcuhcu_proposedLabel(const char* typeModel)
{
    std::string upper = typeModel;
    CharUpper(upper.data());
    const CuTypeModel split = pcuhcu_splitTypeModel(upper.c_str());
    if (split.type.empty())
        return {};
    char label[RINGSTRING_SIZE] = {};
    pcu_chooseControllerName(split.type.c_str(), label, sizeof label);
    return label;
}

void cuprompt_showLabelProposal(HWND dialog, const char* typeModel)
{
    if (GetDlgItem(dialog, PCUHCU_IDC_LABEL) == nullptr)
        return;
    gen_comboClearListbox(dialog, PCUHCU_IDC_LABEL);
    const std::string label = pcuhcu_proposedLabel(typeModel);
    if (!label.empty())
        SendDlgItemMessage(dialog, PCUHCU_IDC_LABEL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
}

bool pcuhcu_isLabelFree(const tagCONTROLLER* controller, const char* label)
{
    OclTemplate<tagCONTROLLER> all(64);
    pcu_controllerAllSet(all.getOclRef());
    for (const tagCONTROLLER* other : all.toVector())
        if (other != controller && std::strcmp(other->szName, label) == 0)
            return false;
    return true;
}

bool cuprompt_readNumber(HWND dialog, uint32_t* number)
{
    int32_t valid = 0;
    int32_t empty = 0;
    *number = gen_ulGetDlgItemHex(dialog, PCUHCU_IDC_NUMBER, &valid, &empty);
    if (valid && !empty && *number <= MAX_CU_NUMBER)
        return true;
    gen_invalidEditValue(dialog, PCUHCU_IDC_NUMBER);
    return false;
}

bool cuprompt_readSsid(HWND dialog, int32_t* ssid)
{
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t value = gen_ulGetDlgItemHex(dialog, PCUHCU_IDC_SSID, &valid, &empty);
    if (empty) {
        *ssid = -1;
        return true;
    }
    if (valid && value <= MAX_CU_NUMBER) {
        *ssid = static_cast<int32_t>(value);
        return true;
    }
    gen_messageInfo(RingString(MSGID_ENTER_VALID_HEX_NUMBER));
    gen_selectEdit(dialog, PCUHCU_IDC_SSID);
    return false;
}

void cuprompt_readText(HWND dialog, int id, char* buffer, int32_t size)
{
    gen_GetDlgItemText(dialog, id, buffer, size + 1);
}
