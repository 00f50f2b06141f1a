#include <string>
#include <vector>

#include "di/ctrlname.h"
#include "di/newdel.h"
#include "di/pcu.h"
#include "di/resync.h"
#include "di/subsystp.h"
#include "hi/hsctc.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"
#include "physrec.h"

namespace {

constexpr int32_t kControllerTrace = 1327;

} // namespace

tagSUBSYSTYPE* resync_subsystemTypeForHCu(const tagHCU* hostCu)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    // The most specific unit names first, each name's types in their own
    // order; coupling facilities and CTC units have no type of their own.
    std::vector<std::string> names;
    if (hostCu->eCFFlag != 'Y' && !HCu_isCTC(hostCu)) {
        if (hostCu->szCuModel[0] != '\0')
            names.push_back(std::string(hostCu->szCuUnit) + "-" + hostCu->szCuModel);
        names.push_back(hostCu->szCuUnit);
    }
    names.push_back("Default");
    for (const std::string& name : names) {
        OclTemplate<tagSUBSYSTYPE> types(8);
        subsystp_unitTypeSet(types.getOclRef(), name.c_str());
        // A type a damaged file left without segments or adapters can make
        // no controller.
        for (int32_t i = 0; i < types.size(); ++i)
            if (subsystem_typeMakesController(types.at(i), false))
                return types.at(i);
    }
    return nullptr;
}

tagCONTROLLER* resync_createControllerForHCu(tagHCU* hostCu)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    // The upgrade moves bound CTC units with this too, so the host CU may
    // still have its old physical unit here.
    tagSUBSYSTYPE* type = resync_subsystemTypeForHCu(hostCu);
    if (type == nullptr) {
        obuTrace(kControllerTrace, __FILE__, __LINE__, "no controller type for CU %04X, not even for \"Default\"",
                 static_cast<unsigned>(hostCu->ulCuNumber));
        return nullptr;
    }
    char name[sizeof(tagCONTROLLER::szName)];
    pcu_chooseControllerName(hostCu->szCuUnit, name, sizeof name);
    tagSUBSYSTEM* subsystem = subsystem_create(type, name, hostCu->szCuSerial, pcu_HCu_getDefaultInterfaceType(hostCu));
    auto* controller = reinterpret_cast<tagCONTROLLER*>(vla_get(subsystem->vlaControllers, 0));
    controller_setControllerClass(controller, type, hostCu);
    controller_setIntegrated(controller, hostCu);
    return controller;
}
