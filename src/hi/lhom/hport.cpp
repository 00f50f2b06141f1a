/*
 * Keeps switch ports in the object model in step with host records of type LHPOI. An update passes
 * the record and kPortLoader to the generic loader, which is given saveNewPort to make a port and
 * copyPort to fill it. The remaining functions are thin entries over the generic object calls,
 * with the port's type checked before its links are read or cut or the object is destroyed.
 */
#include "hi/hport.h"

#include "hi/hhobj.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/hobjload.h"
#include "lhtext.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

// Fields of LHPOI after the switch number: three indicators the model does
// not keep, then the installed and the occupied flag.
constexpr size_t POI_INSTALLED = 3;
constexpr size_t POI_OCCUPIED = 4;

tagHOBJ* saveNewPort(const void* record)
{
    // The record is read with the switch number first, the order HPort_saveNew takes; swapped
    // arguments would still compile, since both are uint32_t.
    const auto* r = static_cast<const LHPOI*>(record);
    return reinterpret_cast<tagHOBJ*>(
        HPort_saveNew(static_cast<uint32_t>(r->ulSwitchNum), static_cast<uint32_t>(r->ulPortNum)));
}

// The switch number in the record is not copied, so a port's fields alone do not tell which switch
// it belongs to.
void copyPort(tagHOBJ* object, const void* lh)
{
    auto* p = reinterpret_cast<tagHPORT*>(object);
    const auto* r = static_cast<const LHPOI*>(lh);
    p->ulPortNum = static_cast<uint32_t>(r->ulPortNum);
    p->eInstalled = static_cast<uint32_t>(r->alField8[POI_INSTALLED]);
    copyLHText(p->szName, r->szName);
    p->eOccupied = static_cast<uint32_t>(r->alField8[POI_OCCUPIED]);
}

constexpr HObjLoader kPortLoader = {TYPE_HPORT, LHT_POI, saveNewPort, copyPort};

tagHPORT* checkedHPort(const tagHPORT* port)
{
    return reinterpret_cast<tagHPORT*>(HObj_check(port, TYPE_HPORT));
}

} // namespace

// Only the two identifying numbers are filled in here; the caller receives the handle through out,
// and the return code is always 0.
int32_t HPort_accessAsNew(uint32_t portNum, uint32_t switchNum, HHObj** out)
{
    LOCALASSERT(out != nullptr);
    HHObj* handle = HHObj_create(TYPE_HPORT, sizeof(LHPOI));
    auto* record = static_cast<LHPOI*>(handle->lpLHObj);
    record->ulPortNum = static_cast<int32_t>(portNum);
    record->ulSwitchNum = static_cast<int32_t>(switchNum);
    *out = handle;
    return 0;
}

// The switch number is accepted but not stored: the new port carries its port number only, and
// tying it to a switch is left to the caller.
tagHPORT* HPort_saveNew(uint32_t, uint32_t portNum)
{
    auto* port = reinterpret_cast<tagHPORT*>(HObj_saveNew(TYPE_HPORT));
    port->ulPortNum = portNum;
    return port;
}

int32_t HPort_updateFromLHPOI(tagHPORT** port, const LHPOI* record)
{
    return HObj_updateFromLHAs(port, kPortLoader, record);
}

// A null port counts as already destroyed and gives 0.
int32_t HPort_destroy(tagHPORT* port)
{
    return port == nullptr ? 0 : HObj_destroy(checkedHPort(port));
}

int32_t HPort_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HPORT, set);
}

int32_t hiHPort_HCuSet(const tagHPORT* port, OCL* set)
{
    return HObj_addLinksAsSet(checkedHPort(port)->vlaHCus, set);
}

int32_t HPort_unlinkHChpid(tagHPORT* port, tagHCHPID* chpid)
{
    checkedHPort(port);
    HObj_check(chpid, TYPE_HCHPID);
    return HObjs_unlink(port, chpid);
}
