// What the device dialogs share with other dialogs: the device-class texts
// and filter, the host's type-model and remote-copy usage proposals, the
// type-model split, and the VOLSER kept on the physical device.
#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/text.h>

#include "cuprompts.h"
#include "di/gen.h"
#include "hi/hienum.h"
#include "hi/hiprompt.h"
#include "main/ctrl/devdialogs.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/objhdr.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"

namespace {

// The host's attribute of a device's class.
constexpr uint32_t DEVICE_CLASS_ATTRIBUTE = 112;
constexpr size_t PHYS_VOLSER_SIZE = 6;
// What a usage entry shows of the usage's description.
constexpr size_t USAGE_TEXT_SIZE = 12;

// "0", then the value of every class as decimal text, in the host's order:
// the filter's item data points into it.
const std::vector<std::string>& classValueTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all = {"0"};
        const uint32_t count = hiEnum_getValueCount(TYPE_HDEV, DEVICE_CLASS_ATTRIBUTE);
        for (uint32_t i = 0; i < count; ++i)
            all.push_back(std::to_string(hiEnum_getULongByIndex(TYPE_HDEV, DEVICE_CLASS_ATTRIBUTE, i)));
        return all;
    }();
    return texts;
}

// Whether the host field (a C text) holds the value, a missing value as
// the empty text.
bool hostFieldHolds(const char* field, const char* value)
{
    return std::strcmp(field, value != nullptr ? value : "") == 0;
}

} // namespace

const char* devcre_enumValueText(uint32_t value)
{
    return hiEnum_uLongToString(TYPE_HDEV, DEVICE_CLASS_ATTRIBUTE, value);
}

void devcre_fillClassFilterCombo(HWND dialog, int id)
{
    SendDlgItemMessage(dialog, id, CB_RESETCONTENT, 0, 0);
    const std::vector<std::string>& values = classValueTexts();
    for (size_t i = 0; i < values.size(); ++i) {
        const char* text =
            i == 0 ? RingString(MSGID_ALL)
                   : hiEnum_getStringByIndex(TYPE_HDEV, DEVICE_CLASS_ATTRIBUTE, static_cast<uint32_t>(i - 1));
        gen_addComboItemWithData(dialog, id, text, reinterpret_cast<LPARAM>(values[i].c_str()));
    }
}

int32_t devcre_fillTypeModelCombo(HWND dialog, int id, const char* classText)
{
    int32_t count = 0;
    const int32_t rc = hiDevTypeModelCount(classText, &count);
    return cuprompt_fillCombo(dialog, id, rc, count, hiNextDevTypeModel) ? 1 : 0;
}

int32_t devcre_fillTwilUsageCombo(HWND dialog, int id)
{
    int32_t count = 0;
    const int32_t rc = hiDevTwilUCount(&count);
    gen_comboClearListbox(dialog, id);
    const bool read = cuprompt_readPrompt(dialog, rc, count, hiNextDevTwilU, [&](const char* value) {
        const std::string usage = value;
        const std::string shown = usage.substr(0, 1) + "  " + usage.substr(usage.empty() ? 0 : 1, USAGE_TEXT_SIZE);
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    });
    if (read)
        gen_comboSelEditFieldInList(dialog, id);
    return read ? 1 : 0;
}

CuTypeModel devcre_splitTypeModel(const char* typeModel)
{
    const std::string text = typeModel;
    const size_t hyphen = text.find('-');
    CuTypeModel split;
    split.type = text.substr(0, hyphen);
    if (hyphen != std::string::npos)
        split.model = text.substr(hyphen + 1);
    cuprompt_trim(split.type);
    cuprompt_trim(split.model);
    return split;
}

void devcre_setVolser(tagHDEV* hdev, const char* volser)
{
    RECORD_CHECK(hdev, TYPE_HDEV);
    tagDEVICE* device = hdev->lpDevice;
    if (device == nullptr)
        return;
    undo_save(&device->hdr);
    std::string kept = std::string(volser).substr(0, PHYS_VOLSER_SIZE);
    kept.erase(kept.find_last_not_of(' ') + 1);
    lstrcpyn(device->szVOLSER, kept.c_str(), sizeof device->szVOLSER);
}

bool devcre_isStandaloneVolserOnly(int32_t count, const tagHDEV* hdev, const char* description, const char* type,
                                   const char* model, const char* serial, const char* twilUsage)
{
    return getRunningStandalone() && count <= 1 && hostFieldHolds(hdev->szLocation, description) &&
           hostFieldHolds(hdev->szDevUnit, type) && hostFieldHolds(hdev->szDevModel, model) &&
           hostFieldHolds(hdev->szSerial, serial) && hostFieldHolds(hdev->szAttr, twilUsage);
}
