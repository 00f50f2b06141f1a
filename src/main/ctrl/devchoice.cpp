// The device-type choices of the device dialogs, from the host devices of a
// control unit and the host's control-unit types.
#include "main/ctrl/devchoice.h"

#include <set>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/sort.h"
#include "hi/cuqlist.h"
#include "hi/hdev.h"
#include "hi/hsctc.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/util.h"

namespace {

std::string typeName(const char* type, const char* model)
{
    char name[RINGSTRING_SIZE] = {};
    makeTypeModelString(name, type, model);
    return name;
}

// The host's record of the control unit's type; null when it knows none.
const CUQ* cuTypeOf(const tagHCU* hcu)
{
    return CUQList::getInstance()->findCUQ(typeName(hcu->szCuUnit, hcu->szCuModel));
}

} // namespace

void devcre1_presetDeviceType(HWND dialog, int id, const tagHCU* hcu)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    OclTemplate<tagHDEV> devices(8);
    HCu_HDevSet(hcu, devices.getOclRef());
    if (devices.size() > 0) {
        sort_HDevSetById(devices.getOcl());
        const tagHDEV* lowest = devices.at(0);
        RECORD_CHECK(lowest, TYPE_HDEV);
        SetDlgItemText(dialog, id, typeName(lowest->szDevUnit, lowest->szDevModel).c_str());
        return;
    }
    const CUQ* type = cuTypeOf(hcu);
    if (type == nullptr)
        return;
    const std::vector<std::string> supported = CUQList::getSupportedDeviceTypes(type);
    if (!supported.empty())
        SetDlgItemText(dialog, id, supported.front().c_str());
}

void devcre1_fillDeviceTypeCombo(HWND dialog, int id, const std::vector<const tagHCU*>& controlUnits)
{
    std::set<std::string> types;
    for (const tagHCU* hcu : controlUnits) {
        RECORD_CHECK(hcu, TYPE_HCU);
        const CUQ* type = cuTypeOf(hcu);
        if (type == nullptr)
            continue;
        const bool ctc = HCu_isCTC(hcu);
        for (const std::string& device : CUQList::getSupportedDeviceTypes(type))
            if (HDevType_isSCTC(device.c_str()) == ctc)
                types.insert(device);
    }
    if (types.empty())
        return;
    gen_comboClearListbox(dialog, id);
    for (const std::string& type : types)
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type.c_str()));
    gen_comboSelEditFieldInList(dialog, id);
}
