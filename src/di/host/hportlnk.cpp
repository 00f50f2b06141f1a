#include "di/hportlnk.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "di/cmint.h"
#include "di/dirsoc.h"
#include "di/hiterat.h"
#include "di/objname.h"
#include "di/route.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hsctc.h"
#include "physrec.h"
#include "plat/text.h"
#include "relset.h"
#include "textbuf.h"

namespace {

// Room of the joined text.
constexpr size_t kSetTextSize = 1536;

void checkEmpty(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr && ocl_size(*list) == 0);
}

// Sorts the list by display text; the texts are copied, as the scratch
// strings they come in are reused.
int32_t sortByText(OCL* list)
{
    std::vector<std::pair<std::string, intptr_t>> entries;
    for (int32_t i = 0; i < ocl_size(*list); ++i) {
        const intptr_t object = ocl_at(*list, i);
        entries.emplace_back(HPortLnk_getHObjText(reinterpret_cast<const void*>(object)), object);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return lstrcmpA(a.first.c_str(), b.first.c_str()) < 0; });
    for (size_t i = 0; i < entries.size(); ++i)
        ocl_put(*list, static_cast<int32_t>(i), entries[i].second);
    return ocl_size(*list);
}

// The first of the control unit's CU-CHPID links that speaks of this port
// decides: a link address on the port through the port's own switch as the
// CHPID's dynamic switch, or a Lurke CHPID's two-byte address ss.pp entering
// through another switch, where ss must be this switch's address when it
// has one.
bool HCu_linkNamesPort(const tagHCU* hostCu, const tagHPORT* hport)
{
    const tagHSWITCH* hswitch = hport->lpHSwitch;
    for (int32_t i = 0; hostCu->vlaHCuChpids != nullptr && i < vla_size(hostCu->vlaHCuChpids); ++i) {
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(hostCu->vlaHCuChpids, i));
        const tagHCHPID* chpid = link->lpHChpid;
        if (chpid->eDynamicSwIdPresent != 'Y' || link->eDLAFlg != 'Y')
            continue;
        if (chpid->ulDynamicSwId == hswitch->ulSwitchNum) {
            if (link->ulDLA == hport->ulPortNum)
                return true;
            continue;
        }
        if (chpid->ulType == CHPID_TYPE_LURKE && link->eDLA2ByteFlg == 'Y' &&
            (link->ulDLA & 0xFFu) == hport->ulPortNum) {
            if (hswitch->eSwitchAddrPresent == 'Y')
                return ((link->ulDLA >> 8) & 0xFFu) == hswitch->ulSwitchAddr;
            return true;
        }
    }
    return false;
}

bool hasManagedAttachment(const tagHCU* hostCu)
{
    bool managed = false;
    rel_forEach<const tagHCUPROC>(hostCu->vlaHCuProcs,
                                  [&](const tagHCUPROC* attachment) { managed |= attachment->ulMngdChpidCount != 0; });
    return managed;
}

void addCtcCus(const tagHPORT* hport, RelList& out)
{
    rel_forEach<const tagHCU>(hport->vlaHCus, [&](const tagHCU* hostCu) {
        if (HCu_isCTC(hostCu))
            out.add(hostCu);
    });
}

void desiredOfPort(const tagHPORT* hport, const tagDIRPORT* port, RelList& out)
{
    const tagDIRPORT* chained = dirPort_findChainedDirPort(port);
    const tagHEADER* super = cmInt_superObj(port);
    const tagHEADER* upper = chained != nullptr ? reinterpret_cast<const tagHEADER*>(chained)
                             : super != nullptr ? cableSrc_logSuper(super)
                                                : nullptr;
    if (upper == nullptr) {
        addCtcCus(hport, out);
    } else if (upper->type == TYPE_PATH) {
        addCtcCus(hport, out);
        RelTemp chpids;
        path_HChpidSet(reinterpret_cast<const tagPATH*>(upper), chpids.handle());
        rel_forEachIn<const tagHCHPID>(chpids.get(), [&](const tagHCHPID* chpid) { out.add(chpid); });
    } else if (upper->type == TYPE_DIRPORT) {
        const tagDIRSOC* partner = dirPL_dirSoc(upper);
        if (partner->lpHPort != nullptr)
            out.add(partner->lpHPort);
    }
}

void desiredOfLink(const tagHPORT* hport, const tagDIRSOC* socket, const tagDIRLINK* link, RelList& out)
{
    rel_forEach<const tagHEADER>(link->vlaSubs, [&](const tagHEADER* head) {
        const tagHEADER* lower = cmInt_logSub(head);
        if (lower == nullptr || lower->type != TYPE_CUINT)
            return;
        const auto* cuInt = reinterpret_cast<const tagCUINT*>(lower);
        RelTemp cus;
        cuInt_HCuSet(cuInt, cus.handle());
        rel_forEachIn<const tagHCU>(cus.get(), [&](const tagHCU* hostCu) {
            if (dirSoc_isCUP(socket) || hasManagedAttachment(hostCu) || HCu_linkNamesPort(hostCu, hport) ||
                HCu_hasChpidsDefinedViaCuInt(hostCu, cuInt))
                out.add(hostCu);
        });
    });
}

} // namespace

LPCSTR HPortLnk_getHObjText(const void* hostObject)
{
    LOCALASSERT(hostObject != nullptr);
    LPSTR out = RingString(0);
    TextBuf text(out, RINGSTRING_SIZE);
    switch (static_cast<const tagHEADER*>(hostObject)->type) {
    case TYPE_HCHPID: {
        NameText name(nameObjectBarText, hostObject);
        text.append("CHPID ").append(name.text);
        break;
    }
    case TYPE_HCU:
        text.format("CU %4.4X", static_cast<unsigned>(static_cast<const tagHCU*>(hostObject)->ulCuNumber));
        break;
    case TYPE_HPORT: {
        const auto* hport = static_cast<const tagHPORT*>(hostObject);
        RECORD_CHECK(hport->lpHSwitch, TYPE_HSWITCH);
        text.format("Port %2.2X.%2.2X", static_cast<unsigned>(hport->lpHSwitch->ulSwitchNum),
                    static_cast<unsigned>(hport->ulPortNum));
        break;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return out;
}

LPCSTR HPortLnk_getHObjSetText(OCL list)
{
    std::string joined;
    for (int32_t i = 0; i < ocl_size(list) && joined.size() < kSetTextSize; ++i) {
        if (!joined.empty())
            joined += ", ";
        joined += HPortLnk_getHObjText(reinterpret_cast<const void*>(ocl_at(list, i)));
    }
    if (joined.size() >= kSetTextSize)
        joined.resize(kSetTextSize - 1);
    return scratchText(joined);
}

int32_t HPort_getCurrentHObjs(const tagHPORT* hport, OCL* list)
{
    RECORD_CHECK(hport, TYPE_HPORT);
    checkEmpty(list);
    RelList out(list, RelList::APPEND);
    rel_forEach<const tagHCHPID>(hport->vlaHChpids, [&](const tagHCHPID* chpid) {
        if (HChpid_inCurrentView(chpid))
            out.add(chpid);
    });
    if (hport->lpHPortPartner != nullptr)
        out.add(hport->lpHPortPartner);
    rel_forEach<const tagHCU>(hport->vlaHCus, [&](const tagHCU* hostCu) { out.add(hostCu); });
    return sortByText(list);
}

int32_t HPort_getDesiredHObjs(const tagHPORT* hport, OCL* list)
{
    RECORD_CHECK(hport, TYPE_HPORT);
    checkEmpty(list);
    const tagDIRSOC* socket = hport->lpDirSoc;
    RECORD_CHECK(socket, TYPE_DIRSOC);
    RelList out(list);
    const tagHEADER* plug = socket->lpDirPL;
    LOCALASSERT(plug != nullptr);
    if (plug->type == TYPE_DIRPORT)
        desiredOfPort(hport, reinterpret_cast<const tagDIRPORT*>(plug), out);
    else if (plug->type == TYPE_DIRLINK)
        desiredOfLink(hport, socket, reinterpret_cast<const tagDIRLINK*>(plug), out);
    else
        LocalAssertFail(__FILE_NAME__, __LINE__);
    return sortByText(list);
}
