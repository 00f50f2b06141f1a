/*
 * Builds a linked object model and mirrors it as host records. A typical builder creates an
 * object, sets its key fields, links it to its owners and appends it to built_, the list that
 * markAllNew and fillHost walk in build order. Owners must therefore exist before their members,
 * and fillHost relies on the back pointers that linking sets. defineImageHCus goes through the
 * same builders, so the units and devices it adds also land in built_. loadSwitchTypes stands
 * apart and fills the switch query table from a short-lived fake host.
 */
#include "support/host_model.h"

#include <cstring>

#include <gtest/gtest.h>
#include <plat/text.h>

#include "hi/hchpid.h"
#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/swqinfo.h"
#include "objs/ocl.h"
#include "objs/vla.h"

namespace kwbtest {

namespace {

// T must be the struct that belongs to the type id; the cast checks nothing.
template <typename T> T* create(OBJTYPEID type)
{
    return reinterpret_cast<T*>(HObj_saveNew(type));
}

// Both pointers are read as tagHEADER to name the types in the message, so they must be host
// objects. A failed link fails the test but lets it run on.
void link(void* a, void* b)
{
    EXPECT_EQ(HObjs_link(a, b), 0) << HObj_typeName(static_cast<tagHEADER*>(a)->type) << " with "
                                   << HObj_typeName(static_cast<tagHEADER*>(b)->type);
}

// Cuts text that is too long to N - 1 characters and always terminates it.
template <size_t N> void put(char (&to)[N], const char* from)
{
    lstrcpyn(to, from, N);
}

// Fits the objects' unsigned fields to the signed record fields and keeps the bits.
int32_t i(uint32_t value)
{
    return static_cast<int32_t>(value);
}

} // namespace

tagHPROC* HostModel::proc(const char* id, bool multiCss)
{
    auto* p = create<tagHPROC>(TYPE_HPROC);
    put(p->szProcId, id);
    // Flags are the characters 'Y' and 'N'. Both are non-zero, so compare them with 'Y' instead of
    // testing them as a bool.
    p->eMultiCSS = multiCss ? 'Y' : 'N';
    built_.push_back(reinterpret_cast<tagHOBJ*>(p));
    return p;
}

tagHCS* HostModel::cs(tagHPROC* proc, uint32_t cssId)
{
    auto* c = create<tagHCS>(TYPE_HCS);
    c->ulCssId = cssId;
    // No builder sets lpHProc itself; fillHost reads the processor's id through it, so it depends
    // on this link.
    link(proc, c);
    built_.push_back(reinterpret_cast<tagHOBJ*>(c));
    return c;
}

tagHPART* HostModel::part(tagHPROC* proc, const char* name, uint32_t cssId, uint32_t imageNum)
{
    auto* l = create<tagHPART>(TYPE_HPART);
    put(l->szName, name);
    l->ulCssId = cssId;
    // Zero stands for no number, so a partition with image number 0 that counts as present can't
    // be built here.
    l->eImageNumPresent = imageNum != 0 ? 'Y' : 'N';
    l->ulImageNum = imageNum;
    link(proc, l);
    built_.push_back(reinterpret_cast<tagHOBJ*>(l));
    return l;
}

tagHCHPID* HostModel::chpid(tagHPROC* proc, uint32_t number, uint32_t cssId, uint32_t type, uint32_t mode,
                            uint8_t cssMask, bool managed, uint32_t dynamicSwitch)
{
    auto* c = create<tagHCHPID>(TYPE_HCHPID);
    c->ulChpid = number;
    c->ulCssId = cssId;
    c->ulType = type;
    c->ulAccessMode = mode;
    // Mode and mask are stored as given, with no check of one against the other; a spanned CHPID
    // needs both from the caller.
    c->bCssMask = cssMask;
    c->eManaged = managed ? 'Y' : 'N';
    c->eDynamicSwIdPresent = dynamicSwitch != 0 ? 'Y' : 'N';
    c->ulDynamicSwId = dynamicSwitch;
    link(proc, c);
    built_.push_back(reinterpret_cast<tagHOBJ*>(c));
    return c;
}

// An association object between a CHPID and a partition. It is not added to built_, so markAllNew
// and fillHost pass it by.
tagHCHPIDPART* HostModel::chpidPart(tagHCHPID* chpid, tagHPART* part, uint32_t linkType)
{
    auto* a = create<tagHCHPIDPART>(TYPE_HCHPIDPART);
    a->ulLinkType = linkType;
    link(a, chpid);
    link(part, a);
    return a;
}

tagHSWITCH* HostModel::hswitch(uint32_t number)
{
    auto* s = create<tagHSWITCH>(TYPE_HSWITCH);
    s->ulSwitchNum = number;
    built_.push_back(reinterpret_cast<tagHOBJ*>(s));
    return s;
}

tagHPORT* HostModel::port(tagHSWITCH* sw, uint32_t number)
{
    auto* p = create<tagHPORT>(TYPE_HPORT);
    p->ulPortNum = number;
    link(sw, p);
    built_.push_back(reinterpret_cast<tagHOBJ*>(p));
    return p;
}

tagHSWITCHCONFIG* HostModel::switchConfig(tagHSWITCH* sw, const char* id, uint32_t location)
{
    auto* c = create<tagHSWITCHCONFIG>(TYPE_HSWITCHCONFIG);
    put(c->szId, id);
    c->ulLocation = location;
    link(sw, c);
    built_.push_back(reinterpret_cast<tagHOBJ*>(c));
    return c;
}

tagHCU* HostModel::cu(uint32_t number, const char* unit)
{
    auto* c = create<tagHCU>(TYPE_HCU);
    c->ulCuNumber = number;
    put(c->szCuUnit, unit);
    built_.push_back(reinterpret_cast<tagHOBJ*>(c));
    return c;
}

// Always makes a new association, even if the control unit is already defined to this processor
// and CSS; defineImageHCus searches for one before it calls this.
tagHCUPROC* HostModel::cuProc(tagHCU* cu, tagHPROC* proc, uint32_t cssId)
{
    auto* a = create<tagHCUPROC>(TYPE_HCUPROC);
    a->ulCssId = cssId;
    link(proc, a);
    link(a, cu);
    built_.push_back(reinterpret_cast<tagHOBJ*>(a));
    return a;
}

// Leaves the link address fields alone; a caller that needs them sets them on the returned object,
// as defineImageHCus does.
tagHCUCHPID* HostModel::cuChpid(tagHCU* cu, tagHCHPID* chpid)
{
    auto* c = create<tagHCUCHPID>(TYPE_HCUCHPID);
    link(chpid, c);
    link(c, cu);
    built_.push_back(reinterpret_cast<tagHOBJ*>(c));
    return c;
}

tagHDEV* HostModel::dev(uint32_t devId, const char* unit, bool cf)
{
    // The id is handed over at creation, unlike the other builders, which set their key
    // afterwards.
    tagHDEV* d = HDev_saveNew(devId);
    put(d->szDevUnit, unit);
    d->eMultExpFlag = 'N';
    d->eGroupDevFlag = 'N';
    d->eCFFlag = cf ? 'Y' : 'N';
    built_.push_back(reinterpret_cast<tagHOBJ*>(d));
    return d;
}

tagHDEVPROC* HostModel::devProc(tagHDEV* dev, tagHPROC* proc, uint32_t cssId)
{
    auto* a = create<tagHDEVPROC>(TYPE_HDEVPROC);
    a->ulCssId = cssId;
    link(proc, a);
    link(a, dev);
    built_.push_back(reinterpret_cast<tagHOBJ*>(a));
    return a;
}

tagHOPSYS* HostModel::opsys(const char* id)
{
    auto* o = create<tagHOPSYS>(TYPE_HOPSYS);
    put(o->szId, id);
    built_.push_back(reinterpret_cast<tagHOBJ*>(o));
    return o;
}

tagHOPSYS* HostModel::opsysOfAllDevices(const char* id)
{
    tagHOPSYS* o = opsys(id);
    OCL devices = ocl_new(64);
    // Takes the devices that exist at this moment; those made later are not defined to this
    // configuration.
    HDev_allSet(&devices);
    // Inside this loop the index hides the conversion helper of the same name.
    for (int32_t i = 0, n = ocl_size(devices); i < n; ++i) {
        auto* device = reinterpret_cast<tagHDEV*>(ocl_at(devices, i));
        // Devices with equal unit and model end up sharing one template, because devOS looks for a
        // matching one first.
        devOS(device, o, attrs(device->szDevUnit, device->szDevModel, {}));
    }
    // Frees the list only; the devices belong to the model.
    ocl_del(devices);
    return o;
}

tagHEDT* HostModel::edt(tagHOPSYS* opsys, const char* id)
{
    auto* e = create<tagHEDT>(TYPE_HEDT);
    put(e->szId, id);
    link(opsys, e);
    built_.push_back(reinterpret_cast<tagHOBJ*>(e));
    return e;
}

tagHESOTERIC* HostModel::esoteric(tagHEDT* edt, const char* name)
{
    auto* e = create<tagHESOTERIC>(TYPE_HESOTERIC);
    put(e->szName, name);
    link(edt, e);
    built_.push_back(reinterpret_cast<tagHOBJ*>(e));
    return e;
}

tagHDEVOS* HostModel::devOS(tagHDEV* dev, tagHOPSYS* opsys, const HDevOSAttrs& attributes)
{
    // Links with equal attributes share a template, so a change to the template shows in all of
    // them. A template is created only for a combination not seen before, and it is reached
    // through its links, not through built_.
    tagHDEVOSTEMP* temp = HDevOSTemp_find(&attributes);
    if (temp == nullptr)
        temp = HDevOSTemp_create(&attributes);
    auto* l = create<tagHDEVOS>(TYPE_HDEVOS);
    l->eConsole = 'N';
    link(opsys, l);
    link(l, dev);
    link(l, temp);
    built_.push_back(reinterpret_cast<tagHOBJ*>(l));
    return l;
}

HDevOSAttrs HostModel::attrs(const char* unit, const char* model,
                             std::vector<std::pair<const char*, const char*>> parms, uint32_t schs)
{
    // Zeroing the struct matters: ulNumParm is the next free index below, and entries that stay
    // unused are blank.
    HDevOSAttrs a{};
    put(a.szDevUnit, unit);
    put(a.szDevModel, model);
    a.ulSCHS = schs;
    for (const auto& [name, value] : parms) {
        // Two parameters fill entries 0 and 1 and leave ulNumParm at 2. The count is not checked,
        // so the caller must not pass more than aEntries can hold.
        HDevOSAttrsEntry& e = a.aEntries[a.ulNumParm++];
        put(e.szParmName, name);
        put(e.szParmValue, value);
    }
    return a;
}

int32_t HostModel::defineImageHCus(const FakeHost::ImageHCuRequest& request, OCL* newCus, OCL* newDevices)
{
    tagHCHPID* chpid = request.chpid;
    tagHCHPID* partner = request.partner;
    // A partner without a port of its own takes the one of its first spanned instance. The result
    // may still be null, and then the units get no port connection.
    tagHPORT* port = partner->lpHPort != nullptr ? partner->lpHPort : HChpid_firstSpannedInstance(partner)->lpHPort;
    for (const tagSCTCIMAGEHCU& image : request.images) {
        // Looking up by number first makes a repeated request reuse the unit, which then keeps its
        // type and serial and is not reported as new.
        tagHCU* unit = hiHCu_find(image.ulCuNumber);
        if (unit == nullptr) {
            unit = cu(image.ulCuNumber, "SCTC");
            put(unit->szCuSerial, request.serial.c_str());
            // The list may be a different one after an add, so the returned value has to be stored
            // back.
            if (newCus != nullptr)
                *newCus = ocl_add(*newCus, reinterpret_cast<intptr_t>(unit));
        }
        tagHCUCHPID* attachment = nullptr;
        // Stops at the first attachment to this CHPID, so that a unit is not attached to the same
        // CHPID twice. One that is found keeps its link address.
        for (int32_t k = 0; k < vla_size(unit->vlaHCuChpids) && attachment == nullptr; ++k) {
            auto* existing = reinterpret_cast<tagHCUCHPID*>(vla_get(unit->vlaHCuChpids, k));
            if (existing->lpHChpid == chpid)
                attachment = existing;
        }
        if (attachment == nullptr) {
            attachment = cuChpid(unit, chpid);
            // Without a dynamic switch the link address is meaningless: the address becomes 0 and
            // both flags 'N', whatever the request holds.
            const bool switched = chpid->eDynamicSwIdPresent == 'Y';
            attachment->eDLAFlg = switched ? 'Y' : 'N';
            attachment->ulDLA = switched ? static_cast<uint32_t>(request.linkAddress) : 0;
            attachment->eDLA2ByteFlg = switched && request.twoByte != 0 ? 'Y' : 'N';
        }
        tagHCUPROC* definition = nullptr;
        for (int32_t k = 0; k < vla_size(unit->vlaHCuProcs) && definition == nullptr; ++k) {
            auto* existing = reinterpret_cast<tagHCUPROC*>(vla_get(unit->vlaHCuProcs, k));
            // Processor and CSS must both match, so a unit reached from two CSSs of one processor
            // gets two definitions.
            if (existing->lpHProc == chpid->lpChpidProc && existing->ulCssId == chpid->ulCssId)
                definition = existing;
        }
        if (definition == nullptr) {
            definition = cuProc(unit, chpid->lpChpidProc, chpid->ulCssId);
            const auto* part = image.lpImage != nullptr && image.lpImage->type == TYPE_HPART
                                   ? reinterpret_cast<const tagHPART*>(image.lpImage)
                                   : nullptr;
            // A partition with image number 5 gives 5. A null image, an object that is not a
            // partition and a partition without a number all give 255.
            definition->ulCuAddr = part != nullptr && part->eImageNumPresent == 'Y' ? part->ulImageNum : 255;
            definition->ulUnitAddrNum = 1;
            // The range is stored as the count less one, so 256 addresses give 255. The count must
            // be at least 1, as 0 would wrap around to 0xFFFFFFFF.
            definition->ulUnitAddrRange[0] = static_cast<uint32_t>(image.lUnitAddrCount - 1);
        }
        for (int32_t d = 0; d < image.lDevCount; ++d) {
            // The device number is in the upper 16 bits of the id, so the step is 0x10000: from
            // 0x10000000 the third device gets 0x10020000, and the lower half stays as requested.
            const uint32_t devId = image.ulFirstDevNumber + (static_cast<uint32_t>(d) << 16);
            // An existing device is left as it is, without a link to this unit, but its unit
            // address is still used up: of four devices with the second already there, the new
            // ones get 0, 2 and 3.
            if (hiHDev_find(devId) != nullptr)
                continue;
            tagHDEV* device = dev(devId, image.szDevType);
            link(unit, device);
            devProc(device, chpid->lpChpidProc, chpid->ulCssId)->ulUnitAddr = static_cast<uint32_t>(d);
            if (newDevices != nullptr)
                *newDevices = ocl_add(*newDevices, reinterpret_cast<intptr_t>(device));
        }
        // A negative index means not connected yet; the test keeps a reused unit from being linked
        // to the port again.
        if (port != nullptr && vla_findObjIndex(unit->vlaHPorts, reinterpret_cast<intptr_t>(port)) < 0)
            link(unit, port);
    }
    // The code is 0 in every case; links that fail show up as test failures instead.
    return 0;
}

void HostModel::markAllNew() const
{
    // built_ holds plain pointers and owns nothing, so an object that a test deletes must not be
    // walked here or in fillHost afterwards.
    for (tagHOBJ* object : built_)
        HObj_markAsNew(object);
}

void HostModel::fillHost(FakeHost& host) const
{
    // Records are appended and the stores are not cleared, so a second call on the same host would
    // double them. Values are read from the objects now, including changes a test made after
    // building, so call this once the model is complete.
    for (tagHOBJ* object : built_) {
        switch (object->hdr.type) {
        case TYPE_HPROC: {
            auto* o = reinterpret_cast<tagHPROC*>(object);
            LHPRI r{};
            put(r.szProcId, o->szProcId);
            r.ulConfigMode = i(o->ulConfigMode);
            // Counted from the links, so the number is right only after the channel subsystems
            // have been added.
            r.ulNumCSS = vla_size(o->vlaHCSs);
            host.processors.push_back(r);
            break;
        }
        case TYPE_HCS: {
            auto* o = reinterpret_cast<tagHCS*>(object);
            LHCSSI r{};
            r.ulCssId = i(o->ulCssId);
            put(r.szProcId, o->lpHProc->szProcId);
            host.channelSubsystems.push_back(r);
            break;
        }
        case TYPE_HPART: {
            auto* o = reinterpret_cast<tagHPART*>(object);
            LHPAI r{};
            put(r.szName, o->szName);
            put(r.szProcId, o->lpHProc->szProcId);
            r.eImageNumPresent = i(o->eImageNumPresent);
            r.ulImageNum = i(o->ulImageNum);
            r.ulCssId = i(o->ulCssId);
            host.partitions.push_back(r);
            break;
        }
        case TYPE_HCHPID: {
            auto* o = reinterpret_cast<tagHCHPID*>(object);
            LHCPI r{};
            r.ulChpid = i(o->ulChpid);
            put(r.szProcId, o->lpChpidProc->szProcId);
            r.ulType = i(o->ulType);
            r.ulAccessMode = i(o->ulAccessMode);
            r.eDynamicSwIdPresent = i(o->eDynamicSwIdPresent);
            r.ulDynamicSwId = i(o->ulDynamicSwId);
            r.eManaged = i(o->eManaged);
            r.ulCssId = i(o->ulCssId);
            r.bCssMask = o->bCssMask;
            host.chpids.push_back(r);
            break;
        }
        case TYPE_HSWITCH: {
            auto* o = reinterpret_cast<tagHSWITCH*>(object);
            LHSWI r{};
            r.ulSwitchNum = i(o->ulSwitchNum);
            put(r.szUnit, o->ulSwitchUnit);
            put(r.szModel, o->ulSwitchModel);
            put(r.szDescription, o->ulSwitchLocation);
            put(r.szSerial, o->ulSwitchSerial);
            // The same positions that HostEffects reads: entries 0 and 2 say whether a CU and a
            // device are present, here neither, and 4 and 5 hold the switch address flag and the
            // address.
            r.alField64[0] = r.alField64[2] = 'N';
            r.alField64[4] = i(o->eSwitchAddrPresent);
            r.alField64[5] = i(o->ulSwitchAddr);
            host.switches.push_back(r);
            break;
        }
        case TYPE_HPORT: {
            auto* o = reinterpret_cast<tagHPORT*>(object);
            LHPOI r{};
            r.ulPortNum = i(o->ulPortNum);
            r.ulSwitchNum = i(o->lpHSwitch->ulSwitchNum);
            // Entries 3 and 4 are where applyPort finds the installed and occupied flags again.
            r.alField8[3] = i(o->eInstalled);
            r.alField8[4] = i(o->eOccupied);
            put(r.szName, o->szName);
            host.ports.push_back(r);
            break;
        }
        case TYPE_HSWITCHCONFIG: {
            auto* o = reinterpret_cast<tagHSWITCHCONFIG*>(object);
            LHSCI r{};
            put(r.szId, o->szId);
            r.ulSwitchNum = i(o->lpHSwitch->ulSwitchNum);
            r.ulDefaultState = i(o->portConfigSet.ulDefaultState);
            host.switchConfigs.push_back(r);
            break;
        }
        case TYPE_HCU: {
            auto* o = reinterpret_cast<tagHCU*>(object);
            LHCUI r{};
            r.ulCuNumber = i(o->ulCuNumber);
            put(r.szCuUnit, o->szCuUnit);
            host.controlUnits.push_back(r);
            break;
        }
        case TYPE_HCUPROC: {
            auto* o = reinterpret_cast<tagHCUPROC*>(object);
            LHCAI r{};
            r.ulCuNumber = i(o->lpHCu->ulCuNumber);
            put(r.szProcId, o->lpHProc->szProcId);
            r.ulCssId = i(o->ulCssId);
            host.cuProcs.push_back(r);
            break;
        }
        case TYPE_HCUCHPID: {
            auto* o = reinterpret_cast<tagHCUCHPID*>(object);
            LHCOI r{};
            r.ulChpid = i(o->lpHChpid->ulChpid);
            // The attachment knows neither processor nor CSS; both come from its CHPID.
            put(r.szProcId, o->lpHChpid->lpChpidProc->szProcId);
            r.ulCuNumber = i(o->lpHCu->ulCuNumber);
            r.ulCssId = i(o->lpHChpid->ulCssId);
            host.cuChpids.push_back(r);
            break;
        }
        case TYPE_HDEV: {
            auto* o = reinterpret_cast<tagHDEV*>(object);
            LHDVI r{};
            r.ulDevId = i(o->ulDevId);
            put(r.szDevUnit, o->szDevUnit);
            put(r.szDevModel, o->szDevModel);
            r.eMultExpFlag = i(o->eMultExpFlag);
            r.eGroupDevFlag = i(o->eGroupDevFlag);
            host.devices.push_back(r);
            break;
        }
        case TYPE_HDEVPROC: {
            auto* o = reinterpret_cast<tagHDEVPROC*>(object);
            LHDAI r{};
            r.ulDevId = i(o->lpHDev->ulDevId);
            put(r.szProcId, o->lpHProc->szProcId);
            r.ulCssId = i(o->ulCssId);
            host.devProcs.push_back(r);
            break;
        }
        case TYPE_HOPSYS: {
            LHOSI r{};
            put(r.szId, reinterpret_cast<tagHOPSYS*>(object)->szId);
            host.opsyss.push_back(r);
            break;
        }
        case TYPE_HEDT: {
            auto* o = reinterpret_cast<tagHEDT*>(object);
            LHEDI r{};
            put(r.szId, o->szId);
            put(r.szOpsysId, o->lpHOpsys->szId);
            host.edts.push_back(r);
            break;
        }
        case TYPE_HESOTERIC: {
            auto* o = reinterpret_cast<tagHESOTERIC*>(object);
            LHEGI r{};
            put(r.szName, o->szName);
            // An esoteric has no direct way to its OS configuration, so the id is fetched through
            // the EDT, which must be linked at both ends.
            put(r.szOpsysId, o->lpHEDT->lpHOpsys->szId);
            put(r.szEDTId, o->lpHEDT->szId);
            host.esoterics.push_back(r);
            break;
        }
        case TYPE_HDEVOS: {
            auto* o = reinterpret_cast<tagHDEVOS*>(object);
            LHODI r{};
            r.ulDevId = i(o->lpHDev->ulDevId);
            put(r.szOpsysId, o->lpHOpsys->szId);
            // The attributes are in the shared template, so links that share one give records that
            // differ only in device and configuration.
            const tagHDEVOSTEMP* t = o->lpHDevOSTemp;
            put(r.szDevUnit, t->szDevUnit);
            put(r.szDevModel, t->szDevModel);
            put(r.szGenericId, t->szGenericId);
            r.ulSCHS = i(t->ulSCHS);
            r.ulEntryCount = vla_size(t->vlaHDevOSParms);
            // The record has a fixed number of entries and this loop doesn't check it; attrs fills
            // an array of the same kind under the same limit.
            for (int32_t k = 0; k < r.ulEntryCount; ++k) {
                auto* parm = reinterpret_cast<const tagHDEVOSPARM*>(vla_get(t->vlaHDevOSParms, k));
                put(r.aEntries[k].szParmName, parm->szParmName);
                put(r.aEntries[k].szParmValue, parm->szParmValue);
            }
            host.devOSs.push_back(r);
            break;
        }
        // The types that the builders put in built_ all have a case above. A new builder needs one
        // too, or its objects will be left out of the host without a message.
        default:
            break;
        }
    }
}

int32_t loadSwitchTypes(const std::vector<SwitchTypeRow>& rows)
{
    FakeHost host;
    FakeHost::HOMReply reply;
    for (const SwitchTypeRow& row : rows)
        reply.records.push_back(
            FakeHost::swqRecord(row.type, row.model, row.lowPort, row.highPort, row.internalPort, row.lurke));
    // Queued even when there are no rows: a reply without records is what empties the table.
    host.homReplies.push_back(reply);
    // Must live until refreshAll returns, as the query is answered by this host. The scope is
    // declared after the host and so ends before it.
    FakeHostScope scope(host);
    return SWQInfo::refreshAll();
}

} // namespace kwbtest
