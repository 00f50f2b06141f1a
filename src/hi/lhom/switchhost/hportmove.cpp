/*
 * Moves the connections, and if wanted the names, of ports given as a flat list of source and
 * target pairs. The host gets copies of the cached port records and performs the move; the model
 * then drops the old links of the listed ports, loads the reply and rebuilds the links from it.
 * That order matters: linkPorts only adds links, and it looks up the objects in the model by key.
 */
#include <cstring>
#include <vector>

#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/hport.h"
#include "hi/hswitchhost.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "hi/rhlhtype.h"
#include "hi/rhswitch.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

bool samePort(const LHPOI& a, const LHPOI& b)
{
    return a.ulSwitchNum == b.ulSwitchNum && a.ulPortNum == b.ulPortNum;
}

// Entry 0 is taken afresh on each pass because unlinking shortens the array; an index counting
// upwards would skip entries. The loops end only when HObjs_unlink really removes the entry.
void unlinkAll(tagHPORT* port)
{
    while (vla_size(port->vlaHChpids) > 0)
        HObjs_unlink(port, reinterpret_cast<void*>(vla_get(port->vlaHChpids, 0)));
    while (vla_size(port->vlaHCus) > 0)
        HObjs_unlink(port, reinterpret_cast<void*>(vla_get(port->vlaHCus, 0)));
    if (port->lpHPortPartner != nullptr)
        HObjs_unlink(port, port->lpHPortPartner);
}

tagHOBJ* findPort(uint32_t switchNum, uint32_t portNum)
{
    RHKey key;
    RHKey_port(key, switchNum, portNum);
    return HFind(key);
}

// One entry of a port's link record: the object the host names, or null
// when the model lacks it (the host's fault: the reply is refused).
tagHOBJ* linkedObject(const LHCXI& links, const LHCX2ENTRY& entry)
{
    RHKey key;
    switch (links.lObjCode) {
    case HRB_CHPID:
        RHKey_chpid(key, links.szKey, entry.ulNr, links.ulKeyNr);
        break;
    case HRB_PCU:
        RHKey_cu(key, entry.ulNr);
        break;
    case HRB_PORT:
        return findPort(links.ulKeyNr, entry.ulNr);
    default:
        return nullptr;
    }
    return HFind(key);
}

// The links of each port as its "CXI " records after its "POI " give them.
int32_t linkPorts(rhCtxt* ctxt)
{
    // The reply is walked from its first record, wherever an earlier reader left the position.
    rhCtxt_seekToFirst(ctxt);
    tagHPORT* port = nullptr;
    int32_t type = 0;
    while (rhCtxt_nextLHObj(ctxt, &type) != 0) {
        uint32_t size = 0;
        const void* record = rhCtxt_LHObj(ctxt, &size);
        if (type == LHT_POI) {
            const auto* poi = static_cast<const LHPOI*>(record);
            // The port stays current for the link records that follow, until the next port record
            // replaces it. It becomes null when the model lacks the port, and a link record after
            // that is refused.
            port = reinterpret_cast<tagHPORT*>(
                findPort(static_cast<uint32_t>(poi->ulSwitchNum), static_cast<uint32_t>(poi->ulPortNum)));
            continue;
        }
        if (type != LHT_CXI)
            continue;
        const auto* links = static_cast<const LHCXI*>(record);
        // The size test comes first so that the subtraction can't wrap below zero. Dividing the
        // remaining bytes, instead of multiplying the host's count, keeps a huge count from
        // overflowing and passing the test.
        if (port == nullptr || size < sizeof(LHCXI) ||
            links->ulCount > (size - offsetof(LHCXI, aEntries)) / sizeof(LHCX2ENTRY))
            return RH_RC_BAD_HOST_DATA;
        for (uint32_t i = 0; i < links->ulCount; ++i) {
            tagHOBJ* object = linkedObject(*links, links->aEntries[i]);
            if (object == nullptr)
                return RH_RC_BAD_HOST_DATA;
            // A partner port names this one too: link once.
            if (object->hdr.type == TYPE_HPORT && port->lpHPortPartner == reinterpret_cast<tagHPORT*>(object))
                continue;
            if (const int32_t rc = HObjs_link(port, object))
                return rc;
        }
    }
    return 0;
}

} // namespace

// Even records are sources, odd ones targets. For the moves 1 to 2 and 2 to 3 with names A, B, C,
// the first loop gives target 2 the name A and target 3 the name B. The second loop finds source 2
// among the targets and gives it A too, while source 1 is no target and is cleared. The first loop
// must finish before the second, which overwrites the source names.
void HPortSet_moveNames(LHPOI* records, uint32_t n)
{
    LOCALASSERT(n % 2 == 0 && (n == 0 || records != nullptr));
    for (uint32_t i = 0; i < n; i += 2)
        std::memcpy(records[i + 1].szName, records[i].szName, sizeof records[i].szName);
    for (uint32_t i = 0; i < n; i += 2) {
        LHPOI& source = records[i];
        const LHPOI* asTarget = nullptr;
        for (uint32_t j = 1; j < n; j += 2)
            if (samePort(records[j], source))
                asTarget = &records[j];
        if (asTarget != nullptr)
            std::memcpy(source.szName, asTarget->szName, sizeof source.szName);
        else
            std::memset(source.szName, 0, sizeof source.szName);
    }
}

int32_t HPortSet_moveConnectionsOnHost(OCL ports, int32_t moveNames)
{
    LOCALASSERT(ports != nullptr);
    const int32_t n = ocl_size(ports);
    LOCALASSERT(n % 2 == 0);
    if (n == 0)
        return 0;
    std::vector<LHPOI> records(static_cast<size_t>(n));
    std::vector<tagHPORT*> listed;
    for (int32_t i = 0; i < n; ++i) {
        auto* port = reinterpret_cast<tagHPORT*>(HObj_check(reinterpret_cast<void*>(ocl_at(ports, i)), TYPE_HPORT));
        void* cached = nullptr;
        if (const int32_t rc = HObj_getLHObj(port, &cached, &lhPOICache); rh_failed(rc))
            return rc;
        // Copied because moving the names changes the records, and the cached ones must not change
        // before the host has agreed.
        std::memcpy(&records[static_cast<size_t>(i)], cached, sizeof(LHPOI));
        listed.push_back(port);
    }
    if (moveNames)
        HPortSet_moveNames(records.data(), static_cast<uint32_t>(n));
    const auto begun = static_cast<int32_t>(hiUOWBeginHOMUpdate());
    if (rh_failed(begun))
        return begun;
    rhCtxt* ctxt = nullptr;
    const auto rc = static_cast<int32_t>(rhPOI_moveConnections(&ctxt, static_cast<uint32_t>(n), records.data()));
    // Built before the return code is tested, so the loader has the reply context on the failing
    // path too.
    HIRHReplyLoader reply(ctxt);
    if (rh_failed(rc))
        return rc;
    // A port that is the target of one pair and the source of another is listed twice; the second
    // pass finds nothing left to unlink.
    for (tagHPORT* port : listed)
        unlinkAll(port);
    if (const int32_t loaded = reply.load(); rh_failed(loaded))
        return loaded;
    if (const int32_t linked = linkPorts(ctxt); rh_failed(linked))
        return linked;
    return rc;
}
