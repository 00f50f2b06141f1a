// Additions to the sample's plant for the printed controller and string
// reports, made as the sample's builder makes its own: a controller of one
// segment with a CU interface and a control unit of given number, type and
// model; host devices of a control unit; CHPIDs of a sample processor and
// the control unit's attachments to them; a string of units below a
// device interface. Inside the fixture's unit of work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/text.h>

#include "di/bind.h"
#include "di/cmint.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hdev.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "objs/records.h"
#include "objs/vla.h"

namespace kwbtest {

struct AddedController {
    tagCONTROLLER* controller = nullptr;
    tagSEGMENT* segment = nullptr;
    tagHCU* cu = nullptr;
    tagCUINT* interface = nullptr;
    tagDEVINT* deviceInterface = nullptr;
};

template <size_t N> void putText(char (&to)[N], const char* from)
{
    lstrcpyn(to, from, N);
}

inline tagHCU* addControlUnit(tagSEGMENT* segment, uint32_t number, const char* type, const char* model)
{
    auto* cu = reinterpret_cast<tagHCU*>(HObj_saveNew(TYPE_HCU));
    cu->ulCuNumber = number;
    putText(cu->szCuUnit, type);
    putText(cu->szCuModel, model);
    HCu_joinToSegment(cu, segment);
    return cu;
}

// Without a control unit when the type is null.
inline AddedController addController(const char* name, uint32_t cuNumber, const char* type, const char* model,
                                     int32_t interfaceType = INTTYPE_SERIAL)
{
    tagSUBSYSTYPE* subsystemType = subsystp_saveNew();
    putText(subsystemType->szName, "Added subsystem");
    putText(subsystemType->szUnitType, type != nullptr ? type : "");
    AddedController made;
    made.controller = controller_createInSubsystem(subsystem_saveNew(subsystemType), name, "");
    made.segment = segment_createInController(made.controller, "0");
    made.interface = cuInt_addToCA(CA_addToSegment(made.segment, "CA0"), "A", -1, interfaceType);
    made.deviceInterface = devInt_addToDA(DA_addToSegment(made.segment, "DA0"), "D0");
    if (type != nullptr)
        made.cu = addControlUnit(made.segment, cuNumber, type, model);
    return made;
}

inline tagHDEV* addDevice(tagHCU* cu, uint32_t number, const char* type, const char* model = "")
{
    tagHDEV* device = HDev_saveNew(number << 16);
    putText(device->szDevUnit, type);
    putText(device->szDevModel, model);
    device->eCFFlag = 'N';
    if (cu != nullptr)
        HObjs_link(cu, device);
    return device;
}

// A CHPID of the machine's current host processor, with its path.
inline tagHCHPID* addChpid(tagMACHINE* machine, uint32_t number, uint32_t css = 0)
{
    auto* chpid = reinterpret_cast<tagHCHPID*>(HObj_saveNew(TYPE_HCHPID));
    chpid->ulChpid = number;
    chpid->ulCssId = css;
    chpid->ulType = 14;
    chpid->ulAccessMode = 3;
    chpid->eManaged = 'N';
    chpid->eDynamicSwIdPresent = 'N';
    HObjs_link(machine_firstCurrentHProc(machine), chpid);
    HChpid_bindToPath(chpid, path_addToMachine(static_cast<int32_t>(number), INTTYPE_SERIAL, machine));
    return chpid;
}

// The control unit on the CHPID, and defined to its processor and channel
// subsystem unless it is already; the attachment.
inline tagHCUPROC* attachToChpid(tagHCU* cu, tagHCHPID* chpid)
{
    auto* link = reinterpret_cast<tagHCUCHPID*>(HObj_saveNew(TYPE_HCUCHPID));
    link->eDLAFlg = 'N';
    HObjs_link(chpid, link);
    HObjs_link(link, cu);
    tagHPROC* proc = chpid->lpChpidProc;
    for (int32_t i = 0; cu->vlaHCuProcs != nullptr && i < vla_size(cu->vlaHCuProcs); ++i) {
        auto* defined = reinterpret_cast<tagHCUPROC*>(vla_get(cu->vlaHCuProcs, i));
        if (defined->lpHProc == proc && defined->ulCssId == chpid->ulCssId)
            return defined;
    }
    auto* defined = reinterpret_cast<tagHCUPROC*>(HObj_saveNew(TYPE_HCUPROC));
    defined->ulCssId = chpid->ulCssId;
    defined->ulCuAddr = 0xFF;
    HObjs_link(proc, defined);
    HObjs_link(defined, cu);
    return defined;
}

// A string below the device interface (none: below nothing) whose units
// hold the given host devices, each unit's list in turn.
inline tagHOS* addString(const char* name, tagDEVINT* below, const std::vector<std::vector<tagHDEV*>>& units)
{
    tagSTRINGTYPE* type = stringtp_saveNew();
    putText(type->szName, "Added string");
    putText(type->szUnitType, "3390");
    tagHOS* string = hos_saveNew(type);
    putText(string->szName, name);
    tagHOSINT* interface = hosInt_addToHos(string, "H0");
    if (below != nullptr)
        hosInt_joinToDevInt(interface, below, nullptr);
    for (size_t u = 0; u < units.size(); ++u) {
        const std::string label = "U" + std::to_string(u);
        tagUNIT* unit = unit_addToHos(string, label.c_str());
        for (tagHDEV* device : units[u])
            HDev_bindToDevice(device, device_createInUnit(unit));
    }
    return string;
}

} // namespace kwbtest
