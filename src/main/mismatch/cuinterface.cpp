// Channel interfaces of controllers (the CU interfaces of their channel
// adapters): added to the adapter the name points to, deleted with their
// cable and remote-copy links, and their interface type changed where the
// connection allows it, after disconnecting it where it does not.
#include <cstring>
#include <string>
#include <vector>

#include "di/cmint.h"
#include "di/cmtype.h"
#include "di/cuint.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ietableid.h"
#include "di/import.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/pcu.h"
#include "di/pcuquery.h"
#include "di/pcutype.h"
#include "di/physobj.h"
#include "main/connect/disconncmds.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "workers.h"

namespace {

int32_t interfacesOf(const tagSEGMENT* segment)
{
    int32_t count = 0;
    for (int32_t a = 0; a < mcf_count(segment->vlaCAs); ++a)
        count += mcf_count(mcf_at<tagCA>(segment->vlaCAs, a)->vlaCuInts);
    return count;
}

tagCONTROLLER* controllerOf(const char* name)
{
    void* found = nullptr;
    if (ieHash_findObject(IETABLE_CONTROLLER, ie_extractParentKey(name), &found) == 0 || !mcf_isLive(found))
        return nullptr;
    return static_cast<tagCONTROLLER*>(found);
}

// The words of the interface types, and whether the interface may take
// the type as its connection stands.
struct TypeChange {
    const char* word;
    const char* refused; // as the refusal names it
    int32_t code;
    bool (*allowed)(const tagCUINT*, HWND);
};

const TypeChange kTypeChanges[] = {
    {"Serial", "serial", INTTYPE_SERIAL, cmInt_canChangeToSerial},
    {"Parallel", "parallel", INTTYPE_PARALLEL, cmInt_canChangeToParallel},
    {"YNK", "YNK", INTTYPE_INTERNAL, cmInt_canChangeToOther},
    {"IOC", "IOC", INTTYPE_IOC, cmInt_canChangeToOther},
};

void changeType(tagCUINT* cuInt, int32_t code)
{
    // The connection that changes with the type is the resolution's own.
    setInMcfConnect(1);
    if (code == INTTYPE_SERIAL)
        cmInt_changeTypeToSerial(cuInt);
    else if (code == INTTYPE_PARALLEL)
        cmInt_changeTypeToParallel(cuInt);
    else
        cmInt_changeTypeToOther(cuInt, code);
    setInMcfConnect(0);
}

int32_t setChannelInterfaceAttribute(s_mismatch* m)
{
    auto* cuInt = static_cast<tagCUINT*>(mcf_findOne(m, IETABLE_CUINT, m->name));
    if (cuInt == nullptr)
        return -1;
    if (mcf_attributeIs(m, "Channel Interface ID"))
        return mcf_succeed(m);
    if (!mcf_attributeIs(m, "Channel Interface Type"))
        return 0;
    const char* value = mcf_localValue(m);
    const TypeChange* change = nullptr;
    for (const TypeChange& candidate : kTypeChanges)
        if (std::strcmp(candidate.word, value) == 0)
            change = &candidate;
    if (change == nullptr)
        return mcf_failUnknownValue(m);
    // The model's own check says which connections the type may keep; a
    // connection it refuses is broken first.
    bool allowed = change->allowed(cuInt, nullptr);
    if (!allowed && main_disconnectPhysObj(nullptr, &cuInt->cm.hdr))
        allowed = change->allowed(cuInt, nullptr);
    if (!allowed) {
        m->resolution = MISMATCH_RESOLUTION_FAILED;
        mcf_setMismatchMessage(m, "interface %s can not be changed to %s ", m->name, change->refused);
        return -1;
    }
    changeType(cuInt, change->code);
    return mcf_succeed(m);
}

int32_t addChannelInterface(s_mismatch* m)
{
    tagCONTROLLER* controller = controllerOf(m->name);
    if (controller == nullptr || controller_isInternalDirectorCU(controller))
        return mcf_fail(m, "object not found: \"%s\"", m->name);
    const std::vector<std::string> parts = mcf_nameParts(m->name);
    const std::string& label = parts.back();
    const std::string adapterLabel = parts.size() >= 2 ? parts[parts.size() - 2] : std::string();
    int32_t position = 0;
    tagSEGMENT* segment = nullptr;
    const int32_t segments = mcf_count(controller->vlaSegments);
    if (segments == 1) {
        segment = mcf_at<tagSEGMENT>(controller->vlaSegments, 0);
    } else {
        const std::string segmentLabel = parts.size() >= 3 ? parts[parts.size() - 3] : std::string();
        for (int32_t s = 0; s < segments && segment == nullptr; ++s) {
            auto* candidate = mcf_at<tagSEGMENT>(controller->vlaSegments, s);
            if (segmentLabel == candidate->szName)
                segment = candidate;
            else
                position += interfacesOf(candidate);
        }
        if (segment == nullptr)
            return mcf_fail(m, "Cannot find segment: %s ", segmentLabel.c_str());
    }
    tagCA* adapter = nullptr;
    if (segment_adaptersImplicit(segment) == 0) {
        for (int32_t a = 0; a < mcf_count(segment->vlaCAs) && adapter == nullptr; ++a) {
            auto* candidate = mcf_at<tagCA>(segment->vlaCAs, a);
            position += mcf_count(candidate->vlaCuInts);
            if (adapterLabel == candidate->szName)
                adapter = candidate;
        }
    }
    if (adapter == nullptr)
        adapter = CA_addToSegment(segment, adapterLabel.c_str());
    const int32_t said = pcu_CA_getCuIntSAID(adapter, mcf_count(adapter->vlaCuInts));
    const int32_t type = pcu_HCu_getDefaultInterfaceType(segment_firstHCu(segment));
    if (said < 0)
        mcf_setMismatchMessage(m, "CCI %s inserted at position %d, please adjust the position and SAID if necessary.",
                               m->name, static_cast<int>(position));
    else
        mcf_setMismatchMessage(m,
                               "CCI %s inserted at position %d with SAID %2.2X, please adjust the position and SAID "
                               "if necessary.",
                               m->name, static_cast<int>(position), static_cast<unsigned>(said));
    if (cuInt_addToCA(adapter, label.c_str(), said, type) == nullptr) {
        mcf_setMismatchMessage(m, "%s", "object is not created");
        return -1;
    }
    // The interfaces are found below their controller, by keys kept per
    // controller.
    ieHash_forgetChildKeys();
    return mcf_succeed(m);
}

// The interface the import's finder does not know: in any segment, the
// first of an adapter of the name's adapter label (or of none) whose name
// is the last component (or none).
tagCUINT* searchChannelInterface(const char* name)
{
    tagCONTROLLER* controller = controllerOf(name);
    if (controller == nullptr)
        return nullptr;
    const std::vector<std::string> parts = mcf_nameParts(name);
    const std::string adapterLabel = parts.size() >= 2 ? parts[parts.size() - 2] : std::string();
    for (int32_t s = 0; s < mcf_count(controller->vlaSegments); ++s) {
        const auto* segment = mcf_at<tagSEGMENT>(controller->vlaSegments, s);
        for (int32_t a = 0; a < mcf_count(segment->vlaCAs); ++a) {
            const auto* adapter = mcf_at<tagCA>(segment->vlaCAs, a);
            if (adapter->szName[0] != '\0' && adapterLabel != adapter->szName)
                continue;
            for (int32_t i = 0; i < mcf_count(adapter->vlaCuInts); ++i) {
                auto* cuInt = mcf_at<tagCUINT>(adapter->vlaCuInts, i);
                if (cuInt->szName[0] == '\0' || parts.back() == cuInt->szName)
                    return cuInt;
            }
        }
    }
    return nullptr;
}

int32_t deleteChannelInterface(s_mismatch* m)
{
    int32_t failed = 0;
    auto* cuInt = static_cast<tagCUINT*>(import_findObjectWithMsg(IETABLE_CUINT, m->name, nullptr, true, &failed));
    if (failed != 0 || !mcf_isLive(cuInt))
        cuInt = searchChannelInterface(m->name);
    if (cuInt == nullptr)
        return mcf_fail(m, "object not found: \"%s\"", m->name);
    physObj_disconnectOnlyPhysically(&cuInt->cm.hdr);
    while (mcf_count(cuInt->vlaCuIntCuLinks) > 0)
        cuIntCu_delete(mcf_at<tagCUINTCU>(cuInt->vlaCuIntCuLinks, 0));
    tagCA* adapter = cuInt->lpCuIntCA;
    // Checked while it is still in its adapter: a failed apply leaves no
    // interface outside every adapter.
    if (adapter == nullptr || adapter->lpCASegment == nullptr || cuInt->lpSuper != nullptr ||
        cuInt->cm.lpCable != nullptr)
        return mcf_fail(m, "object not found: \"%s\"", m->name);
    cuInt_destroy(cuInt);
    if (mcf_count(adapter->vlaCuInts) == 0)
        CA_destroy(adapter);
    ieHash_forgetChildKeys();
    return mcf_succeed(m);
}

} // namespace

int32_t applyCCIMismatch(s_mismatch* m)
{
    return mcf_applyByKind(
        m, {MISMATCH_SUBOBJECT, addChannelInterface, deleteChannelInterface, setChannelInterfaceAttribute},
        "applyCCIMismatch");
}
