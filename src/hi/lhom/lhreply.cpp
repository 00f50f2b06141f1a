/*
 * Turns host records into model objects, singly or as a whole reply context. A table of loaders
 * picks one function per record type; it updates or makes the object, and a new object is then
 * linked to its parent. Since a context may name children before their parents, it is read several
 * times, one group of types per pass, parents first and lists last. Loaded records also go into
 * the record cache and are counted by type. The reply loader uses these counts to check that the
 * host returned as many objects as were sent.
 */
#include "hi/lhreply.h"

#include <iterator>

#include <plat/msgbox.h>

#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hedt.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hilists.h"
#include "hi/hlinkloaded.h"
#include "hi/hobj.h"
#include "hi/hopsys.h"
#include "hi/hpart.h"
#include "hi/hport.h"
#include "hi/hproc.h"
#include "hi/hswitch.h"
#include "hi/lhload.h"
#include "hi/lhobj.h"
#include "hi/lhrec.h"
#include "hi/portconfig.h"
#include "hi/rhcalls.h"
#include "hi/rhkey.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/utilwin.h"

namespace {

// A link record whose partner the model lacks is loadRefused before anything
// is made of it.
int32_t refusedLink(int32_t type, const void* record)
{
    // Runs before the update call because that call may create an object, which would be left in
    // the model without a parent if linking then failed.
    return LHObj_partnersKnown(record, type) ? 0 : RH_RC_BAD_HOST_DATA;
}

// A UPKO configuration whose switch the model lacks is loadRefused before it is
// made; a new one is linked to its switch.
int32_t loadSwitchConfig(const LHSCI* record, tagHSWITCHCONFIG*& config)
{
    RHKey key;
    RHKey_switch(key, static_cast<uint32_t>(record->ulSwitchNum));
    tagHOBJ* hswitch = HFind(key);
    if (hswitch == nullptr)
        return RH_RC_BAD_HOST_DATA;
    if (const int32_t rc = HSwitchConfig_updateFromLHSCI(&config, record))
        return rc;
    // A missing switch pointer marks a configuration that was just made. One that existed before
    // keeps its link, so loading the same record again does not link it twice.
    return config->lpHSwitch == nullptr ? HObjs_link(hswitch, config) : 0;
}

// One port's record applied to its configuration's set; the set's other
// ports keep what they have.
int32_t loadPortConfig(const LHPCI* record, tagHSWITCHCONFIG*& config)
{
    RHKey key;
    RHKey_switchConfig(key, static_cast<uint32_t>(record->lField4), record->szConfigId, HSWITCHCONFIG_IN_UPKO);
    config = reinterpret_cast<tagHSWITCHCONFIG*>(HFind(key));
    if (config == nullptr)
        return RH_RC_BAD_HOST_DATA;
    // The port set is changed in place, so the configuration's old state has to be saved for undo
    // before the record is applied.
    undo_save(&config->hdr);
    return portConfigSet_applyLHPCI(&config->portConfigSet, record) ? 0 : RH_RC_BAD_HOST_DATA;
}

// Passes null through as null, so loaders can hand over their result before looking at the return
// code.
template <typename T> tagHOBJ* obj(T* object)
{
    return reinterpret_cast<tagHOBJ*>(object);
}

int32_t loadRefused(uint32_t rc, int32_t lhType, const char* why)
{
    obuTrace(LHLOAD_TRACE, __FILE__, __LINE__, "LH record of type %ld loadRefused: %s", static_cast<long>(lhType), why);
    return static_cast<int32_t>(rc);
}

// The host sends no device of number 0 without type and model.
bool isEmptyDevice(const LHDVI* record)
{
    // All three conditions must hold: number 0 with a unit type given is an ordinary device, and
    // so is a device with another number and no type or model.
    return record->ulDevId == 0 && record->szDevUnit[0] == '\0' && record->szDevModel[0] == '\0';
}

// Each record type's loader: the object made or loaded into `made`, a new
// one linked to what it hangs on; a record whose partner the model lacks is
// loadRefused before anything is made of it.
int32_t loadPRI(const void* record, tagHOBJ*& made)
{
    // Starts as null so that the update function finds or makes the object from the record's key.
    // The pointer is handed on even with a nonzero code, because LHOBJ_loadOne clears it in that
    // case.
    tagHPROC* proc = nullptr;
    const int32_t rc = HProc_updateFromLHPRI(&proc, static_cast<const LHPRI*>(record));
    made = obj(proc);
    return rc;
}

int32_t loadCSS(const void* record, tagHOBJ*& made)
{
    tagHCS* css = nullptr;
    const auto* r = static_cast<const LHCSSI*>(record);
    if (const int32_t rc = HCS_updateFromLHCSS(&css, r))
        return rc;
    made = obj(css);
    // A null parent pointer tells a new object from one already in the model; only the new one is
    // linked. The same test, each with its own parent field, ends the other loaders that link
    // here.
    return css->lpHProc == nullptr ? HCS_linkLoaded(css, r) : 0;
}

int32_t loadPAI(const void* record, tagHOBJ*& made)
{
    tagHPART* part = nullptr;
    const auto* r = static_cast<const LHPAI*>(record);
    if (const int32_t rc = HPart_updateFromLHPAI(&part, r))
        return rc;
    made = obj(part);
    return part->lpHProc == nullptr ? HPart_linkLoaded(part, r) : 0;
}

int32_t loadCPI(const void* record, tagHOBJ*& made)
{
    tagHCHPID* chpid = nullptr;
    const auto* r = static_cast<const LHCPI*>(record);
    if (const int32_t rc = HChpid_updateFromLHCPI(&chpid, r))
        return rc;
    made = obj(chpid);
    return chpid->lpChpidProc == nullptr ? HChpid_linkLoaded(chpid, r) : 0;
}

int32_t loadCHI(const void* record, tagHOBJ*& made)
{
    // Both partners have to be known first; a link object cannot stand in the model with one end
    // open.
    if (const int32_t rc = refusedLink(LHT_CHI, record))
        return rc;
    tagHCHPIDPART* link = nullptr;
    const auto* r = static_cast<const LHCHI*>(record);
    if (const int32_t rc = HChpidPart_updateFromLHCHI(&link, r, nullptr))
        return rc;
    made = obj(link);
    return link->lpHChpid == nullptr ? HChpidPart_linkLoaded(link, r) : 0;
}

int32_t loadDVI(const void* record, tagHOBJ*& made)
{
    const auto* r = static_cast<const LHDVI*>(record);
    // Tested before the exposure case, so an empty record is refused whatever its flags say. An
    // exposure then returns without setting made: a result of 0 with no object is a valid outcome
    // that callers must expect.
    if (isEmptyDevice(r))
        return loadRefused(HI_RC_UNEXPECTED_OUTPUT, LHT_DVI, "an empty device");
    // An exposure is a number of its base device, no object.
    if (LHDVI_isExposureMember(r))
        return LHDVI_addToBaseDevice(r);
    tagHDEV* device = nullptr;
    const int32_t rc = HDev_updateFromLHDVI(&device, r);
    made = obj(device);
    return rc;
}

int32_t loadSWI(const void* record, tagHOBJ*& made)
{
    tagHSWITCH* hswitch = nullptr;
    const int32_t rc = HSwitch_updateFromLHSWI(&hswitch, static_cast<const LHSWI*>(record));
    made = obj(hswitch);
    return rc;
}

int32_t loadSCI(const void* record, tagHOBJ*& made)
{
    tagHSWITCHCONFIG* config = nullptr;
    const int32_t rc = loadSwitchConfig(static_cast<const LHSCI*>(record), config);
    made = obj(config);
    return rc;
}

int32_t loadPOI(const void* record, tagHOBJ*& made)
{
    if (const int32_t rc = refusedLink(LHT_POI, record))
        return rc;
    tagHPORT* port = nullptr;
    const auto* r = static_cast<const LHPOI*>(record);
    if (const int32_t rc = HPort_updateFromLHPOI(&port, r))
        return rc;
    made = obj(port);
    return port->lpHSwitch == nullptr ? HPort_linkLoaded(port, r) : 0;
}

int32_t loadPCI(const void* record, tagHOBJ*& made)
{
    tagHSWITCHCONFIG* config = nullptr;
    // The object reported for a port record is the configuration that holds the port, since a
    // configured port is not an object itself.
    const int32_t rc = loadPortConfig(static_cast<const LHPCI*>(record), config);
    made = obj(config);
    return rc;
}

int32_t loadCUI(const void* record, tagHOBJ*& made)
{
    tagHCU* cu = nullptr;
    const int32_t rc = HCu_updateFromLHCUI(&cu, static_cast<const LHCUI*>(record));
    made = obj(cu);
    return rc;
}

int32_t loadOSI(const void* record, tagHOBJ*& made)
{
    tagHOPSYS* opsys = nullptr;
    const int32_t rc = HOpsys_updateFromLHOSI(&opsys, static_cast<const LHOSI*>(record));
    made = obj(opsys);
    return rc;
}

int32_t loadEDI(const void* record, tagHOBJ*& made)
{
    if (const int32_t rc = refusedLink(LHT_EDI, record))
        return rc;
    tagHEDT* edt = nullptr;
    const auto* r = static_cast<const LHEDI*>(record);
    if (const int32_t rc = HEDT_updateFromLHEDI(&edt, r))
        return rc;
    made = obj(edt);
    return edt->lpHOpsys == nullptr ? HEDT_linkLoaded(edt, r) : 0;
}

int32_t loadEGI(const void* record, tagHOBJ*& made)
{
    if (const int32_t rc = refusedLink(LHT_EGI, record))
        return rc;
    tagHESOTERIC* esoteric = nullptr;
    const auto* r = static_cast<const LHEGI*>(record);
    if (const int32_t rc = HEsoteric_updateFromLHEGI(&esoteric, r))
        return rc;
    made = obj(esoteric);
    return esoteric->lpHEDT == nullptr ? HEsoteric_linkLoaded(esoteric, r) : 0;
}

int32_t loadCAI(const void* record, tagHOBJ*& made)
{
    if (const int32_t rc = refusedLink(LHT_CAI, record))
        return rc;
    tagHCUPROC* attachment = nullptr;
    const auto* r = static_cast<const LHCAI*>(record);
    if (const int32_t rc = HCuProc_updateFromLHCAI(&attachment, r))
        return rc;
    made = obj(attachment);
    return attachment->lpHCu == nullptr ? HCuProc_linkLoaded(attachment, r) : 0;
}

int32_t loadDAI(const void* record, tagHOBJ*& made)
{
    if (const int32_t rc = refusedLink(LHT_DAI, record))
        return rc;
    tagHDEVPROC* attachment = nullptr;
    const auto* r = static_cast<const LHDAI*>(record);
    if (const int32_t rc = HDevProc_updateFromLHDAI(&attachment, r))
        return rc;
    made = obj(attachment);
    return attachment->lpHDev == nullptr ? HDevProc_linkLoaded(attachment, r) : 0;
}

int32_t loadCOI(const void* record, tagHOBJ*& made)
{
    tagHCUCHPID* link = nullptr;
    // Finding the two ends, making the link and joining it all happen in the called function, so
    // no partner check stands here.
    const int32_t rc = HCuChpid_loadAndLink(static_cast<const LHCOI*>(record), &link);
    made = obj(link);
    return rc;
}

int32_t loadODI(const void* record, tagHOBJ*& made)
{
    tagHDEVOS* link = nullptr;
    const int32_t rc = HDevOS_loadAndLink(static_cast<const LHODI*>(record), &link);
    made = obj(link);
    return rc;
}

// The object that a list record belongs to: that of the last owner record.
tagHOBJ* ownerOf(const RHKey* ownerKey)
{
    return ownerKey != nullptr ? HFind(*ownerKey) : nullptr;
}

// A list record is applied to the object whose key the caller noted last. Without a key, or with a
// key that finds nothing, the list is refused, as its entries would have nothing to attach to.
int32_t loadList(const void* record, int32_t lhType, const RHKey* ownerKey)
{
    tagHOBJ* owner = ownerOf(ownerKey);
    if (owner == nullptr)
        return loadRefused(HI_RC_UNEXPECTED_OBJECT_ID, lhType, "a list whose owner is not in the model");
    // The default stands for LHT_CX2 alone, because LHOBJ_loadOne lets only the three types of
    // isList through. A fourth list type would need its own case here as well as in isList and
    // groupOf.
    switch (lhType) {
    case LHT_CII:
        return hiLinks_fromCII(owner, static_cast<const LHCII*>(record), nullptr, true);
    case LHT_CXI:
        return hiLinks_fromCXI(owner, static_cast<const LHCXI*>(record), nullptr, true);
    default:
        return hiLinks_fromCX2(owner, static_cast<const LHCX2*>(record), nullptr, true, nullptr);
    }
}

using LoadFn = int32_t (*)(const void* record, tagHOBJ*& made);

// A null result is no error by itself: LHOBJ_loadOne then tries the type as a list and otherwise
// leaves the record alone. Adding a record type means adding it here and, unless it belongs to the
// first pass, in groupOf.
LoadFn loaderOf(int32_t lhType)
{
    switch (lhType) {
    case LHT_PRI:
        return loadPRI;
    case LHT_CSS:
        return loadCSS;
    case LHT_PAI:
        return loadPAI;
    case LHT_CPI:
        return loadCPI;
    case LHT_CHI:
        return loadCHI;
    case LHT_DVI:
        return loadDVI;
    case LHT_SWI:
        return loadSWI;
    case LHT_SCI:
        return loadSCI;
    case LHT_POI:
        return loadPOI;
    case LHT_PCI:
        return loadPCI;
    case LHT_CUI:
        return loadCUI;
    case LHT_OSI:
        return loadOSI;
    case LHT_EDI:
        return loadEDI;
    case LHT_EGI:
        return loadEGI;
    case LHT_CAI:
        return loadCAI;
    case LHT_DAI:
        return loadDAI;
    case LHT_COI:
        return loadCOI;
    case LHT_ODI:
        return loadODI;
    default:
        return nullptr;
    }
}

bool isList(int32_t lhType)
{
    return lhType == LHT_CII || lhType == LHT_CXI || lhType == LHT_CX2;
}

// The passes of a result context, each of one group of record types.
enum class Group { Top, Edt, Child, Link, List };

// The group says how much must exist before a record can load: links need both ends, children
// their parent. Types not named fall into the first group, including those without a loader, which
// are counted there although nothing is made of them.
Group groupOf(int32_t lhType)
{
    switch (lhType) {
    case LHT_ODI:
    case LHT_DAI:
    case LHT_CHI:
    case LHT_COI:
    case LHT_CAI:
        return Group::Link;
    case LHT_CPI:
    case LHT_PAI:
    case LHT_SCI:
    case LHT_POI:
    case LHT_PCI:
    case LHT_EGI:
        return Group::Child;
    case LHT_EDI:
        return Group::Edt;
    case LHT_CII:
    case LHT_CXI:
    case LHT_CX2:
        return Group::List;
    default:
        return Group::Top;
    }
}

// The order carries the dependencies: an EDT needs its operating system, an esoteric needs its
// EDT, links need the objects they join. The entries must match the enumerators one for one,
// because the array of groups seen has this length and is indexed by enumerator value.
constexpr Group kContextPasses[] = {Group::Top, Group::Edt, Group::Child, Group::Link, Group::List};

// An EDT is a child record too: it loads in the EDT pass and again in the
// child pass.
bool inPass(Group pass, int32_t lhType)
{
    const Group group = groupOf(lhType);
    return group == pass || (pass == Group::Child && group == Group::Edt);
}

// One pass over the context: 0 or the first failing code.
int32_t loadPass(rhCtxt* ctxt, Group pass, uint32_t* counts, bool seen[])
{
    // The owner is remembered within one pass only. It stays in force across records that own no
    // lists, so a list belongs to the nearest owner record before it.
    RHKey owner{};
    bool hasOwner = false;
    rhCtxt_seekToFirst(ctxt);
    int32_t type = 0;
    while (rhCtxt_nextLHObj(ctxt, &type) != 0) {
        uint32_t size = 0;
        const void* record = rhCtxt_LHObj(ctxt, &size);
        if (record == nullptr || type < 1 || type > LH_TYPE_COUNT)
            continue;
        // Noted in the first pass for every valid record, ahead of the filter below, so that a
        // single reading tells which later passes have work.
        if (pass == Group::Top)
            seen[static_cast<int>(groupOf(type))] = true;
        // Owner records are not loaded in the list pass, only their key is taken, so this has to
        // come before the filter that skips them.
        if (pass == Group::List && LHOBJ_isListOwner(type)) {
            LHObj_RHKeyOf(record, type, owner);
            hasOwner = true;
        }
        if (!inPass(pass, type))
            continue;
        // A nonzero code ends the pass at once; what was loaded before stays in the model. Lists
        // and exposures come back without an object, so they are counted but not cached.
        tagHOBJ* made = nullptr;
        if (const int32_t rc = LHOBJ_loadOne(&made, record, type, hasOwner ? &owner : nullptr))
            return rc;
        if (counts != nullptr)
            ++counts[type];
        // An EDT is cached when it first loads.
        if (made != nullptr && !(pass == Group::Child && type == LHT_EDI))
            lh_addLHObj(record, static_cast<uint32_t>(type));
    }
    return 0;
}

} // namespace

// Common entry for one record of any type. The object is returned only with code 0; with any other
// code it is null, even if the loader had already made one. Code 0 with a null object is possible
// too, for lists, exposures and types that have no loader. The object parameter may be null when
// the caller needs only the code.
int32_t LHOBJ_loadOne(tagHOBJ** object, const void* record, int32_t lhType, const RHKey* ownerKey)
{
    LOCALASSERT(lhType != 0 && record != nullptr);
    // Only a warning for in-house use; the record is still loaded after the box is closed.
    if (getInHouse() && getResyncInProgress())
        util_appMessageBox("INHOUSE WARNING! LHOBJ_load called during resync, but LHOBJ_load does not yet properly "
                           "process the GET ALL calls done during a resync.  There is special code in hi refresh "
                           "that would need to be copied to hirhctxt.",
                           MB_OK);
    tagHOBJ* made = nullptr;
    int32_t rc = 0;
    if (const LoadFn load = loaderOf(lhType))
        rc = load(record, made);
    else if (isList(lhType))
        rc = loadList(record, lhType, ownerKey);
    else
        obuTrace(LHLOAD_TRACE, __FILE__, __LINE__, "LH record of type %ld left alone", static_cast<long>(lhType));
    if (rc != 0) {
        obuTrace(LHLOAD_TRACE, __FILE__, __LINE__, "LH record of type %ld not loaded: %08lX", static_cast<long>(lhType),
                 static_cast<unsigned long>(rc));
        made = nullptr;
    }
    if (object != nullptr)
        *object = made;
    return rc;
}

// These types set the owner for the list records that follow them. Both the context passes and the
// copy and discovery passes rely on it, so a change here shifts where lists are attached in all of
// them.
bool LHOBJ_isListOwner(int32_t lhType)
{
    return lhType == LHT_DVI || lhType == LHT_CUI || lhType == LHT_CPI || lhType == LHT_POI || lhType == LHT_EGI;
}

// Gives no owner key, so a list record passed here is refused; lists have to come through a
// context or with an owner key.
int32_t LHOBJ_loadRecord(int32_t type, const void* record)
{
    return LHOBJ_loadOne(nullptr, record, type, nullptr);
}

// A null context counts as an empty reply and gives 0. The counts are added to, not cleared, so
// the caller resets them beforehand, as the reply loader does.
int32_t LHOBJ_loadContext(rhCtxt* ctxt, uint32_t* counts)
{
    if (ctxt == nullptr)
        return 0;
    bool seen[std::size(kContextPasses)] = {};
    for (const Group pass : kContextPasses) {
        // The first pass always runs because it fills the array. With only EDT records in the
        // context, the top, EDT and child passes run, and the link and list passes are skipped.
        if (pass != Group::Top && !seen[static_cast<int>(pass)]) {
            // The child pass loads the EDTs again when there were only they.
            if (pass != Group::Child || !seen[static_cast<int>(Group::Edt)])
                continue;
        }
        if (const int32_t rc = loadPass(ctxt, pass, counts, seen))
            return rc;
    }
    return 0;
}

int32_t HIRHReplyLoader::load()
{
    // Cleared on each call, so loading the same context twice does not add the two results
    // together.
    for (uint32_t& c : counts_)
        c = 0;
    return LHOBJ_loadContext(ctxt_, counts_);
}

// Counts successful loads, not distinct objects: an EDT record passes through two passes and adds
// 2.
uint32_t HIRHReplyLoader::count(int32_t lhType) const
{
    LOCALASSERT(lhType >= 1 && lhType <= LH_TYPE_COUNT);
    return counts_[lhType];
}

// Combines the host's code with the outcome of the load. A failed request is returned before
// anything is loaded, and a load error takes precedence over a mere warning from the host.
int32_t HIRHReplyLoader::judge(int32_t rc, int32_t lhType, size_t sent)
{
    if (rh_failed(rc))
        return rc;
    if (const int32_t loaded = load())
        return loaded;
    // Only too few objects are an error: with 3 sent, 2 loaded fails, while 4 is accepted, since
    // the host may return more than was asked for.
    if (count(lhType) < sent)
        return static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS);
    // This record type has no loader, but the first pass still counts it, and that count is all
    // that is needed here. The flag is added to the host's code so that its own warning bits are
    // kept.
    if (count(LHT_IDI) > 0)
        rc |= static_cast<int32_t>(HI_RC_IMPLIED_CHANGES);
    return rc;
}
