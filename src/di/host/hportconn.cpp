#include "di/hportconn.h"

#include <string>

#include "di/cuint.h"
#include "di/dierror.h"
#include "di/hiterat.h"
#include "di/hportlnk.h"
#include "di/objname.h"
#include "di/relsets.h"
#include "di/switch.h"
#include "hi/hport.h"
#include "hi/rhcalls.h"
#include "objs/oglobals.h"
#include "objs/status.h"
#include "physrec.h"
#include "relset.h"
#include "textbuf.h"

namespace {

unsigned switchOf(const tagHPORT* hport)
{
    RECORD_CHECK(hport->lpHSwitch, TYPE_HSWITCH);
    return static_cast<unsigned>(hport->lpHSwitch->ulSwitchNum);
}

// The in-house status text of one step: "Connecting 1A.05 to CU 0100..." and
// the like; the object's text enters only as an argument.
std::string stepText(const tagHPORT* hport, const tagHEADER* object, bool connect)
{
    const char* verb = connect ? "Connecting %2.2X.%2.2X to " : "Disconnecting %2.2X.%2.2X from ";
    std::string text = formatString(verb, switchOf(hport), static_cast<unsigned>(hport->ulPortNum));
    switch (object->type) {
    case TYPE_HCHPID: {
        NameText name(nameObjectBarText, object);
        text += name.text;
        break;
    }
    case TYPE_HCU:
        text += formatString("CU %4.4X", static_cast<unsigned>(reinterpret_cast<const tagHCU*>(object)->ulCuNumber));
        break;
    case TYPE_HPORT: {
        const auto* other = reinterpret_cast<const tagHPORT*>(object);
        text += formatString("%2.2X.%2.2X", switchOf(other), static_cast<unsigned>(other->ulPortNum));
        break;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return text + "...";
}

int32_t step(tagHPORT* hport, void* hostObject, bool connect)
{
    RECORD_CHECK(hport, TYPE_HPORT);
    LOCALASSERT(hostObject != nullptr);
    auto* object = static_cast<tagHEADER*>(hostObject);
    const bool inHouse = getInHouse();
    if (inHouse)
        msgstack_pushMessage(stepText(hport, object, connect).c_str());
    int32_t code = 0;
    switch (object->type) {
    case TYPE_HCHPID: {
        auto* chpid = reinterpret_cast<tagHCHPID*>(object);
        code = connect ? HPort_connectHChpid(hport, chpid) : HPort_disconnectHChpid(hport, chpid);
        break;
    }
    case TYPE_HCU: {
        auto* hostCu = reinterpret_cast<tagHCU*>(object);
        code = connect ? HCu_connectHPort(hostCu, hport) : HCu_disconnectHPort(hostCu, hport);
        break;
    }
    case TYPE_HPORT: {
        auto* partner = reinterpret_cast<tagHPORT*>(object);
        code = connect ? HPort_connectHPort(hport, partner) : HPort_disconnectHPort(hport, partner);
        break;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    if (inHouse)
        msgstack_popMessage();
    return code;
}

bool contains(OCL list, const void* object)
{
    for (int32_t i = 0; i < ocl_size(list); ++i)
        if (ocl_at(list, i) == reinterpret_cast<intptr_t>(object))
            return true;
    return false;
}

// Another instance of one spanned CHPID comes earlier in the list.
bool spannedInstanceBefore(OCL list, int32_t index, const tagHCHPID* chpid)
{
    for (int32_t i = 0; i < index; ++i) {
        const auto* earlier = reinterpret_cast<const tagHEADER*>(ocl_at(list, i));
        if (earlier->type != TYPE_HCHPID)
            continue;
        const auto* other = reinterpret_cast<const tagHCHPID*>(earlier);
        if (other->lpChpidProc == chpid->lpChpidProc && other->ulChpid == chpid->ulChpid &&
            other->bCssMask == chpid->bCssMask)
            return true;
    }
    return false;
}

} // namespace

int32_t HPort_disconnectHObj(tagHPORT* hport, void* hostObject)
{
    return step(hport, hostObject, false);
}

int32_t HPort_connectHObj(tagHPORT* hport, void* hostObject)
{
    return step(hport, hostObject, true);
}

bool HPort_doDisconnects(tagHPORT* hport, HWND window)
{
    RelTemp current;
    RelTemp desired;
    HPort_getCurrentHObjs(hport, current.handle());
    HPort_getDesiredHObjs(hport, desired.handle());
    int32_t code = 0;
    for (int32_t i = 0; i < ocl_size(current.get()) && !rh_failed(code); ++i) {
        auto* object = reinterpret_cast<tagHEADER*>(ocl_at(current.get(), i));
        if (object->type == TYPE_HCHPID &&
            spannedInstanceBefore(current.get(), i, reinterpret_cast<const tagHCHPID*>(object))) {
            // The host knows one CHPID: its other instances only leave the
            // port in the model.
            HPort_unlinkHChpid(hport, reinterpret_cast<tagHCHPID*>(object));
            continue;
        }
        if (!contains(desired.get(), object))
            code = HPort_disconnectHObj(hport, object);
    }
    return diHISucceeded(window, code);
}

bool HPort_doConnects(tagHPORT* hport, HWND window)
{
    RelTemp current;
    RelTemp desired;
    HPort_getCurrentHObjs(hport, current.handle());
    HPort_getDesiredHObjs(hport, desired.handle());
    int32_t code = 0;
    for (int32_t i = 0; i < ocl_size(desired.get()) && !rh_failed(code); ++i) {
        auto* object = reinterpret_cast<void*>(ocl_at(desired.get(), i));
        if (!contains(current.get(), object))
            code = HPort_connectHObj(hport, object);
    }
    return diHISucceeded(window, code);
}

bool HPort_setConnections(tagHPORT* hport, HWND window)
{
    return HPort_doDisconnects(hport, window) && HPort_doConnects(hport, window);
}

bool segment_updateHPortConnections(const tagSEGMENT* segment, HWND window)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    RelTemp ports;
    RelList affected(ports.handle());
    RelTemp links;
    segment_dirLinkSet(segment, links.handle());
    rel_forEachIn<const tagDIRLINK>(links.get(), [&](const tagDIRLINK* link) {
        if (link->lpDirSoc != nullptr && link->lpDirSoc->lpHPort != nullptr)
            affected.add(link->lpDirSoc->lpHPort);
    });
    RelTemp cus;
    segment_HCuSet(segment, cus.handle());
    rel_forEachIn<const tagHCU>(cus.get(), [&](const tagHCU* hostCu) {
        rel_forEach<const tagHPORT>(hostCu->vlaHPorts, [&](const tagHPORT* hport) { affected.add(hport); });
    });
    for (int32_t i = 0; i < ocl_size(ports.get()); ++i)
        if (!HPort_setConnections(reinterpret_cast<tagHPORT*>(ocl_at(ports.get(), i)), window))
            return false;
    return true;
}

bool cmInt_updateHPortConnections(tagCMINT* cableEnd, HWND window)
{
    LOCALASSERT(cableEnd != nullptr);
    const auto* end = reinterpret_cast<const tagHEADER*>(cableEnd);
    switch (end->type) {
    case TYPE_CUINT:
        return segment_updateHPortConnections(cuInt_getSegment(reinterpret_cast<const tagCUINT*>(end)), window);
    case TYPE_DIRPORT: {
        const tagDIRSOC* socket = reinterpret_cast<const tagDIRPORT*>(end)->lpDirSoc;
        RECORD_CHECK(socket, TYPE_DIRSOC);
        return socket->lpHPort == nullptr || HPort_setConnections(socket->lpHPort, window);
    }
    case TYPE_PORT: {
        RelTemp segments;
        switch_segmentSet(reinterpret_cast<const tagPORT*>(end)->lpSwitch, segments.handle());
        for (int32_t i = 0; i < ocl_size(segments.get()); ++i) {
            const auto* object = reinterpret_cast<const tagHEADER*>(ocl_at(segments.get(), i));
            if (object->type == TYPE_SEGMENT &&
                !segment_updateHPortConnections(reinterpret_cast<const tagSEGMENT*>(object), window))
                return false;
        }
        return true;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return false;
}
