#include <cstdio>

#include "di/ctrlname.h"
#include "di/newdel.h"
#include "di/pcu.h"
#include "di/resync.h"
#include "di/subsystp.h"
#include "hi/hsctc.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"
#include "physrec.h"

tagCONTROLLER* resync_createControllerForHCu(tagHCU* hostCu)
{
    PHYSREC_CHECK(hostCu, TYPE_HCU);
    LOCALASSERT(hostCu->lpCtrlunit == nullptr);
    // The most specific type by unit names first; coupling facilities and
    // CTC units have no type of their own.
    OclTemplate<tagSUBSYSTYPE> types(8);
    if (hostCu->eCFFlag != 'Y' && !HCu_isCTC(hostCu)) {
        if (hostCu->szCuModel[0] != '\0') {
            char unitModel[sizeof hostCu->szCuUnit + sizeof hostCu->szCuModel + 1];
            std::snprintf(unitModel, sizeof unitModel, "%s-%s", hostCu->szCuUnit, hostCu->szCuModel);
            subsystp_unitTypeSet(types.getOclRef(), unitModel);
        }
        subsystp_unitTypeSet(types.getOclRef(), hostCu->szCuUnit);
    }
    subsystp_unitTypeSet(types.getOclRef(), "Default");
    LOCALASSERT(types.size() > 0);
    tagSUBSYSTYPE* type = types.at(0);
    char name[sizeof(tagCONTROLLER::szName)];
    pcu_chooseControllerName(hostCu->szCuUnit, name, sizeof name);
    tagSUBSYSTEM* subsystem = subsystem_create(type, name, hostCu->szCuSerial, pcu_HCu_getDefaultInterfaceType(hostCu));
    auto* controller = reinterpret_cast<tagCONTROLLER*>(vla_get(subsystem->vlaControllers, 0));
    controller_setControllerClass(controller, type, hostCu);
    controller_setIntegrated(controller, hostCu);
    return controller;
}
