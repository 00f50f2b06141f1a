/*
 * Creates, fills, classifies and destroys switch objects of the model. A host record reaches an
 * object through kSwitchLoader, whose two callbacks make a new switch from the record's number and
 * copy the record's fields into it. Classification looks the unit and model up in the SWQInfo
 * table. Destruction takes the switch's configurations with it but expects its ports to be gone
 * already.
 */
#include "hi/hswitch.h"

#include <plat/text.h>

#include <cstring>
#include <string>

#include "hi/hhobj.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/hobjload.h"
#include "lhtext.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

// Fields of LHSWI after the serial: the internal control unit's flag and
// number, the internal device's flag and number (not kept), then the
// switch address's flag and the address.
constexpr size_t SWI_ADDRESS_FLAG = 4;
constexpr size_t SWI_ADDRESS = 5;

tagHOBJ* saveNewSwitch(const void* record)
{
    return reinterpret_cast<tagHOBJ*>(
        HSwitch_saveNew(static_cast<uint32_t>(static_cast<const LHSWI*>(record)->ulSwitchNum)));
}

void copySwitch(tagHOBJ* object, const void* lh)
{
    auto* s = reinterpret_cast<tagHSWITCH*>(object);
    const auto* r = static_cast<const LHSWI*>(lh);
    s->ulSwitchNum = static_cast<uint32_t>(r->ulSwitchNum);
    copyLHText(s->ulSwitchUnit, r->szUnit);
    copyLHText(s->ulSwitchModel, r->szModel);
    copyLHText(s->ulSwitchLocation, r->szDescription);
    copyLHText(s->ulSwitchSerial, r->szSerial);
    s->eSwitchAddrPresent = static_cast<uint32_t>(r->alField64[SWI_ADDRESS_FLAG]);
    s->ulSwitchAddr = static_cast<uint32_t>(r->alField64[SWI_ADDRESS]);
}

constexpr HObjLoader kSwitchLoader = {TYPE_HSWITCH, LHT_SWI, saveNewSwitch, copySwitch};

} // namespace

bool HSwitch_isLurke(const tagHSWITCH* hswitch)
{
    // A table entry for the unit and model has the last word, even when it says no. The two unit
    // names below count only for a switch the table lacks, and they match in either letter case.
    if (const SWQInfo* info = HSwitch_getSWQInfo(hswitch))
        return info->isLurke();
    return lstrcmpi(hswitch->ulSwitchUnit, "6512") == 0 || lstrcmpi(hswitch->ulSwitchUnit, "FCS") == 0;
}

const SWQInfo* HSwitch_getSWQInfo(const tagHSWITCH* hswitch)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    // A text may fill its field with no terminating zero, so strnlen stops at the field's size.
    const auto text = [](const char* field, size_t size) { return std::string(field, strnlen(field, size)); };
    return SWQInfo::find(SWQInfo_typeModel(text(hswitch->ulSwitchUnit, sizeof hswitch->ulSwitchUnit),
                                           text(hswitch->ulSwitchModel, sizeof hswitch->ulSwitchModel)));
}

tagHSWITCH* HSwitch_saveNew(uint32_t switchNum)
{
    auto* hswitch = reinterpret_cast<tagHSWITCH*>(HObj_saveNew(TYPE_HSWITCH));
    hswitch->ulSwitchNum = switchNum;
    // A new switch has no address until copySwitch overwrites this flag from a record.
    hswitch->eSwitchAddrPresent = 'N';
    return hswitch;
}

int32_t HSwitch_updateFromLHSWI(tagHSWITCH** hswitch, const LHSWI* record)
{
    return HObj_updateFromLHAs(hswitch, kSwitchLoader, record);
}

int32_t HSwitch_destroy(tagHSWITCH* hswitch)
{
    if (hswitch == nullptr)
        return 0;
    HObj_check(hswitch, TYPE_HSWITCH);
    LOCALASSERT(vla_size(hswitch->vlaHPorts) == 0);
    // Configurations go from the last to the first, with the size read again on each round.
    // Unlinking comes before destroying because HSwitchConfig_destroy asserts that the
    // configuration belongs to no switch; the assertion between them holds the loop to progress,
    // since an array that did not shrink would keep it running.
    for (int32_t left = vla_size(hswitch->vlaHSwitchConfigs); left > 0; left = vla_size(hswitch->vlaHSwitchConfigs)) {
        auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(vla_get(hswitch->vlaHSwitchConfigs, left - 1));
        HObjs_unlink(hswitch, config);
        LOCALASSERT(vla_size(hswitch->vlaHSwitchConfigs) < left);
        HSwitchConfig_destroy(config);
    }
    return HObj_destroy(hswitch);
}

int32_t HSwitch_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HSWITCH, set);
}

int32_t HSwitch_HPortSet(const tagHSWITCH* hswitch, OCL* list)
{
    return HObj_appendLinks(reinterpret_cast<const tagHSWITCH*>(HObj_check(hswitch, TYPE_HSWITCH))->vlaHPorts, list);
}
