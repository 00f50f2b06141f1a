// Device interfaces of controllers: made at the position of the
// controller's type that the name points to (or in a new adapter), renamed,
// and deleted with the strings attached to them, which become orphans when
// nothing else holds them.
#include <string>
#include <vector>

#include "di/deleters.h"
#include "di/hos.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ieposition.h"
#include "di/ietableid.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/pcuquery.h"
#include "objs/records.h"
#include "workers.h"

namespace {

int32_t setDeviceInterfaceAttribute(s_mismatch* m)
{
    auto* devInt = static_cast<tagDEVINT*>(mcf_findOne(m, IETABLE_CDI, m->name));
    if (devInt == nullptr)
        return -1;
    if (!mcf_attributeIs(m, "Device Interface ID"))
        return 0;
    const std::string part = mcf_interfacePart(m->name);
    mcf_save(devInt);
    mcf_copyText(m, devInt->szName, part == "0" ? "INT" : part.c_str());
    ieHash_forgetChildKeys();
    return mcf_succeed(m);
}

int32_t addDeviceInterface(s_mismatch* m)
{
    void* found = nullptr;
    if (ieHash_findObject(IETABLE_CONTROLLER, ie_extractParentKey(m->name), &found) != 1 || !mcf_isLive(found) ||
        controller_isInternalDirectorCU(static_cast<tagCONTROLLER*>(found)))
        return mcf_fail(m, "object already exists: \"%s\"", m->name);
    auto* controller = static_cast<tagCONTROLLER*>(found);
    void* devInt = nullptr;
    const CtrlPosition at = ctrl_keyPosition(controller, true, m->name);
    if (at.segment >= 0) {
        std::vector<void*> made;
        void* there = ctrl_growToPosition(controller, true, at, made);
        // A position that stood already is not the one asked for.
        if (!made.empty())
            devInt = there;
    }
    if (devInt == nullptr && mcf_count(controller->vlaSegments) > 0) {
        const std::vector<std::string> parts = mcf_nameParts(m->name);
        tagDA* adapter =
            DA_addToSegment(mcf_at<tagSEGMENT>(controller->vlaSegments, 0), parts.size() > 1 ? parts[1].c_str() : "");
        devInt_addToDA(adapter, mcf_interfacePart(m->name).c_str());
        devInt = mcf_at<tagDEVINT>(adapter->vlaDevInts, 0);
    }
    if (devInt == nullptr)
        return mcf_fail(m, "object already exists: \"%s\"", m->name);
    // The interfaces are found below their controller, by keys kept per
    // controller.
    ieHash_forgetChildKeys();
    return mcf_succeed(m);
}

int32_t deleteDeviceInterface(s_mismatch* m)
{
    auto* devInt = static_cast<tagDEVINT*>(mcf_findOne(m, IETABLE_CDI, m->name));
    if (devInt == nullptr)
        return -1;
    mcf_save(devInt);
    // Each takes its cable and that of the one after it along.
    for (int32_t i = mcf_count(devInt->vlaHosInts) - 1; i >= 0; --i)
        hosInt_detach(mcf_at<tagHOSINT>(devInt->vlaHosInts, i));
    tagDA* adapter = devInt->lpDevIntDA;
    if (adapter == nullptr)
        return mcf_fail(m, "object not found: \"%s\"", m->name);
    devInt_destroy(devInt);
    if (mcf_count(adapter->vlaDevInts) == 0)
        DA_delete(nullptr, adapter);
    ieHash_forgetChildKeys();
    return mcf_succeed(m);
}

} // namespace

int32_t applyCDIMismatch(s_mismatch* m)
{
    return mcf_applyByKind(m,
                           {MISMATCH_SUBOBJECT, addDeviceInterface, deleteDeviceInterface, setDeviceInterfaceAttribute},
                           "applyCDIMismatch");
}
