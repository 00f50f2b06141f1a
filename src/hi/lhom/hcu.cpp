/*
 * Keeps control units and their links to CHPIDs, both filled from host records through an
 * HObjLoader. A control unit and a CHPID meet in an HCUCHPID object that each side lists in its
 * vlaHCuChpids, so the walks run from control unit to link to CHPID, and on from there to the
 * CHPID's container. HCuChpid_loadAndLink refuses a link record whose partners are unknown, so the
 * objects at both ends have to be loaded before it. The variants ending in noDels leave out
 * deleted links and CHPIDs.
 */
#include "hi/hcu.h"

#include <cstring>
#include <iterator>

#include "hi/hchpid.h"
#include "hi/hhobj.h"
#include "hi/hlinkloaded.h"
#include "hi/hobj.h"
#include "hi/hobjload.h"
#include "hi/rhcalls.h"
#include "lhtext.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/vla.h"

namespace {

// Stored in ulDefaultCuAddr for a control unit created from a host record; HCu_saveNew by itself
// does not set it.
constexpr uint32_t HCU_CUA_NOT_SET = 255;
constexpr int32_t HCU_SSID_NONE = -1;

uint32_t cuiValue(int32_t value)
{
    return static_cast<uint32_t>(value);
}

tagHCU* checkedHCu(const tagHCU* cu)
{
    return reinterpret_cast<tagHCU*>(HObj_check(cu, TYPE_HCU));
}

tagHCUCHPID* cuChpidLinkAt(const tagVLA* links, int32_t i)
{
    return reinterpret_cast<tagHCUCHPID*>(HObj_check(reinterpret_cast<void*>(vla_get(links, i)), TYPE_HCUCHPID));
}

// Adds the object only if the list lacks it. Several links can lead to one CHPID and several
// CHPIDs to one container, and a set must name each just once.
void addToCuSet(OCL* set, const void* object)
{
    const auto value = reinterpret_cast<intptr_t>(object);
    if (ocl_getIndex(*set, value) < 0)
        *set = ocl_add(*set, value);
}

tagHOBJ* saveNewHCu(const void* record)
{
    tagHCU* cu = HCu_saveNew(cuiValue(static_cast<const LHCUI*>(record)->ulCuNumber));
    // What the data interface keeps until it learns better.
    cu->ulDefaultCuAddr = HCU_CUA_NOT_SET;
    cu->chCuAddrGiven = 'N';
    return reinterpret_cast<tagHOBJ*>(cu);
}

// Overwrites the host's part of the control unit on each load. The default address, chCuAddrGiven
// and lSSID are not touched here, so they survive a reload.
void copyHCu(tagHOBJ* object, const void* lh)
{
    auto* c = reinterpret_cast<tagHCU*>(object);
    const auto* r = static_cast<const LHCUI*>(lh);
    c->ulCuNumber = cuiValue(r->ulCuNumber);
    // Position links the record's array to the named fields: alFlags4[0] goes to eDASDFlag,
    // alFlags4[1] to eCuGTapeFlag and alFlags4[7] to eCuGOtherFlag. The check below compares the
    // counts alone, so a swapped pair would compile and mix up two groups.
    uint32_t* groups[] = {&c->eDASDFlag,    &c->eCuGTapeFlag,  &c->eCuGClusterFlag,  &c->eCuGUnitFlag,
                          &c->eCuGCommFlag, &c->eCuGMicroFlag, &c->eCuGGraphicsFlag, &c->eCuGOtherFlag};
    static_assert(std::size(groups) == std::size(LHCUI{}.alFlags4));
    for (size_t i = 0; i < std::size(groups); ++i)
        *groups[i] = cuiValue(r->alFlags4[i]);
    c->eCFFlag = cuiValue(r->eCFFlag);
    copyLHText(c->szCuUnit, r->szCuUnit);
    copyLHText(c->szCuModel, r->szCuModel);
    copyLHText(c->szCuSerial, r->szSerial);
    copyLHText(c->szLocation, r->szDescription);
}

tagHOBJ* saveNewHCuChpid(const void*)
{
    return reinterpret_cast<tagHOBJ*>(HCuChpid_create());
}

// Takes just the link address fields from the record; the two ends are joined separately by
// HCuChpid_linkLoaded.
void copyHCuChpid(tagHOBJ* object, const void* lh)
{
    auto* l = reinterpret_cast<tagHCUCHPID*>(object);
    const auto* r = static_cast<const LHCOI*>(lh);
    l->eDLAFlg = cuiValue(r->eDLAFlg);
    l->ulDLA = cuiValue(r->ulDLA);
    l->eDLA2ByteFlg = cuiValue(r->eDLA2ByteFlg);
}

constexpr HObjLoader kCuLoader = {TYPE_HCU, LHT_CUI, saveNewHCu, copyHCu};
constexpr HObjLoader kCuChpidLoader = {TYPE_HCUCHPID, LHT_COI, saveNewHCuChpid, copyHCuChpid};

// One text filter over the control-unit pool; each walk carries its own.
template <size_t N> int32_t cuAllSetWhere(OCL* set, const char* text, char (tagHCU::*field)[N])
{
    LOCALASSERT(set != nullptr && text != nullptr);
    ocl_size(*set); // proves that the list exists before the walk
    struct Walk {
        OCL* set;
        char wanted[N];
        char (tagHCU::*field)[N];
    } walk{set, {}, field};
    // The wanted text is put into a buffer of the field's own length before the walk, so it is
    // prepared once and not for each control unit. The comparison is then exact and minds case: a
    // field holding 1234 is not found by 123.
    putLHText(walk.wanted, text);
    op_forAllObjects(
        TYPE_HCU,
        [](tagHEADER* record, void* data) -> int32_t {
            auto* w = static_cast<Walk*>(data);
            if (std::strcmp(reinterpret_cast<tagHCU*>(record)->*w->field, w->wanted) == 0)
                *w->set = ocl_add(*w->set, reinterpret_cast<intptr_t>(record));
            return 1;
        },
        &walk);
    return ocl_size(*set);
}

// Collects the CHPIDs at the far end of the control unit's links, each one once. Without
// withDeleted, a path counts only if the link and the CHPID are both undeleted, as either can be
// deleted while the other remains.
int32_t cuChpidSet(tagHCU* cu, OCL* set, bool withDeleted)
{
    LOCALASSERT(set != nullptr);
    ocl_size(*set);
    const tagVLA* links = checkedHCu(cu)->vlaHCuChpids;
    for (int32_t i = 0, n = vla_size(links); i < n; ++i) {
        const tagHCUCHPID* link = cuChpidLinkAt(links, i);
        if (!withDeleted && (HObj_isDeleted(link) || HObj_isDeleted(link->lpHChpid)))
            continue;
        addToCuSet(set, link->lpHChpid);
    }
    return ocl_size(*set);
}

// Goes by way of the CHPIDs to the containers. Three CHPIDs, two of them in the same subsystem of
// one processor, give two containers.
int32_t cuContainerSet(tagHCU* cu, OCL* set, bool withDeleted)
{
    LOCALASSERT(set != nullptr);
    // A working list keeps the CHPIDs out of the caller's set, which is to receive containers. It
    // is passed by address because adding may hand back another list, and the one held at the end
    // is the one to delete.
    OCL chpids = ocl_new(16);
    cuChpidSet(cu, &chpids, withDeleted);
    for (int32_t i = 0, n = ocl_size(chpids); i < n; ++i)
        addToCuSet(set, HChpid_getHCP(reinterpret_cast<tagHCHPID*>(ocl_at(chpids, i))));
    ocl_del(chpids);
    return ocl_size(*set);
}

// Lists the link objects themselves, not what they lead to, and does so without a test for
// duplicates or deletion.
int32_t cuChpidLinksOf(const tagVLA* links, OCL* list)
{
    LOCALASSERT(list != nullptr);
    ocl_size(*list);
    for (int32_t i = 0, n = vla_size(links); i < n; ++i)
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(cuChpidLinkAt(links, i)));
    return ocl_size(*list);
}

} // namespace

int32_t HCu_accessAsNew(uint32_t cuNumber, HHObj** out)
{
    LOCALASSERT(out != nullptr);
    HHObj* handle = HHObj_create(TYPE_HCU, sizeof(LHCUI));
    static_cast<LHCUI*>(handle->lpLHObj)->ulCuNumber = static_cast<int32_t>(cuNumber);
    *out = handle;
    return 0;
}

// Starts lSSID at -1 so that an identifier not yet known differs from 0.
tagHCU* HCu_saveNew(uint32_t cuNumber)
{
    auto* cu = reinterpret_cast<tagHCU*>(HObj_saveNew(TYPE_HCU));
    cu->ulCuNumber = cuNumber;
    cu->lSSID = HCU_SSID_NONE;
    return cu;
}

int32_t HCu_updateFromLHCUI(tagHCU** cu, const LHCUI* record)
{
    return HObj_updateFromLHAs(cu, kCuLoader, record);
}

int32_t HCu_destroy(tagHCU* cu)
{
    if (cu == nullptr)
        return 0;
    return HObj_destroy(checkedHCu(cu));
}

// Writes the number and the texts only. The group flags and eCFFlag that copyHCu reads are not
// sent back, so those record fields keep what the caller put there.
void HCu_toLHCUI(LHCUI* record, const tagHCU* cu)
{
    LOCALASSERT(record != nullptr);
    checkedHCu(cu);
    record->ulCuNumber = static_cast<int32_t>(cu->ulCuNumber);
    record->ulNewCuNumber = static_cast<int32_t>(cu->ulCuNumber);
    copyLHText(record->szCuUnit, cu->szCuUnit);
    copyLHText(record->szCuModel, cu->szCuModel);
    copyLHText(record->szDescription, cu->szLocation);
    copyLHText(record->szSerial, cu->szCuSerial);
}

tagHCUCHPID* HCuChpid_create()
{
    auto* link = reinterpret_cast<tagHCUCHPID*>(HObj_saveNew(TYPE_HCUCHPID));
    // Both flags start as 'N', so a link made without a host record already says that no link
    // address is given.
    link->eDLAFlg = 'N';
    link->eDLA2ByteFlg = 'N';
    return link;
}

int32_t HCuChpid_destroy(tagHCUCHPID* link)
{
    if (link == nullptr)
        return 0;
    return HObj_destroy(HObj_check(link, TYPE_HCUCHPID));
}

int32_t HCuChpid_updateFromLHCOI(tagHCUCHPID** link, const LHCOI* record)
{
    return HObj_updateFromLHAs(link, kCuChpidLoader, record);
}

// Finds or creates the link for a record and joins its ends if that has not been done. Records
// with unknown partners are refused before an object is made, so they leave no loose link behind.
int32_t HCuChpid_loadAndLink(const LHCOI* record, tagHCUCHPID** made)
{
    if (!LHObj_partnersKnown(record, LHT_COI))
        return RH_RC_BAD_HOST_DATA;
    tagHCUCHPID* link = nullptr;
    HCuChpid_updateFromLHCOI(&link, record);
    // Handed out before the joining step, so the caller has the link even when that step returns
    // an error.
    if (made != nullptr)
        *made = link;
    // A link that already has its CHPID was joined by an earlier load, and joining it again would
    // enter it twice in the lists at its ends.
    return link->lpHChpid == nullptr ? HCuChpid_linkLoaded(link, record) : 0;
}

int32_t HCu_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HCU, set);
}

int32_t HCuChpid_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HCUCHPID, set);
}

int32_t hiHCu_allSetBySerial(OCL* set, const char* serial)
{
    return cuAllSetWhere(set, serial, &tagHCU::szCuSerial);
}

int32_t hiHCu_allSetByType(OCL* set, const char* unitType)
{
    return cuAllSetWhere(set, unitType, &tagHCU::szCuUnit);
}

int32_t hiHCu_HChpidAllSet(tagHCU* cu, OCL* set)
{
    return cuChpidSet(cu, set, true);
}

int32_t hiHCu_HChpidSet_noDels(tagHCU* cu, OCL* set)
{
    return cuChpidSet(cu, set, false);
}

int32_t hiHCu_HCPSetViaHChpids(tagHCU* cu, OCL* set)
{
    return cuContainerSet(cu, set, true);
}

int32_t hiHCu_HCPSetViaHChpids_noDels(tagHCU* cu, OCL* set)
{
    return cuContainerSet(cu, set, false);
}

int32_t HCu_HCuChpidAllSet(const tagHCU* cu, OCL* list)
{
    return cuChpidLinksOf(checkedHCu(cu)->vlaHCuChpids, list);
}

int32_t HChpid_HCuChpidAllSet(const tagHCHPID* chpid, OCL* list)
{
    return cuChpidLinksOf(reinterpret_cast<const tagHCHPID*>(HObj_check(chpid, TYPE_HCHPID))->vlaHCuChpids, list);
}

// Adds one entry per link with no duplicate check, so a control unit joined by two links would
// appear twice. Unlike cuChpidLinksOf, it skips the walk itself when the CHPID has no link array.
int32_t HChpid_HCuSet(const tagHCHPID* chpid, OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr);
    HObj_check(chpid, TYPE_HCHPID);
    const tagVLA* links = chpid->vlaHCuChpids;
    for (int32_t i = 0; links != nullptr && i < vla_size(links); ++i)
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(cuChpidLinkAt(links, i)->lpHCu));
    return ocl_size(*list);
}
