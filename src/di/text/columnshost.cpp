// Columns of host switches, ports, control units and devices.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "columnskinds.h"
#include "columnstable.h"
#include "di/columns.h"
#include "di/diagstat.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/iegen.h"
#include "di/objbar.h"
#include "di/route.h"
#include "di/sort.h"
#include "di/statustext.h"
#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "hi/hsctc.h"
#include "objs/obuhcp.h"
#include "relset.h"
#include "switchdir.h"
#include "textbuf.h"

namespace {

// The letter Y in EBCDIC, as the host record carries a CUADD-defined flag.
constexpr uint8_t kCuAddrGiven = 0xE8;
// This value alone does not rule out an address: cuaddText passes over it only when the record
// does not also carry kCuAddrGiven. A record with 255 and the flag shows "FF", while 255 without
// the flag counts as no address.
constexpr uint32_t kNoCuAddr = 255;

// Runs the collecting function into a new collection and gives its object
// list text.
template <class Collect> const char* listText(Collect collect)
{
    // The collector receives the address of the handle, since adding to a collection can yield a
    // new one, as the reassignment from ocl_add in portChpidsText shows. The text has to be made
    // before the collection is deleted.
    OCL set = ocl_new(8);
    collect(&set);
    const char* text = columns_objectListText(set);
    ocl_del(set);
    return text;
}

// The live status of the switch-control program, with the object's token,
// status bits and state word.
const char* scpStatusText(int32_t token, uint16_t state, uint32_t scpState)
{
    // The status bits and the state word count only while the object's token equals the current
    // one. An object with another token shows empty text, whatever its stored bits say.
    if (token != diagramStatus_getToken())
        return columnsEmpty();
    // The order of the tests decides when both bits are set: such an object reads "Undefined".
    if (state & DIAGSTAT_UNDEFINED)
        return "Undefined";
    if (state & DIAGSTAT_NOT_RESPONDING)
        return "Not responding";
    std::string text;
    // The separator goes ahead of each string but the first, so two strings A and B give "A, B"
    // and an empty list gives empty text.
    for (const std::string& item : SCPState_getStrings(scpState))
        text += (text.empty() ? "" : ", ") + item;
    return scratchText(text);
}

// The installed ports of the switch that are not its CUP port.
template <class Visit> void forEachInstalledPort(const tagHSWITCH* s, Visit visit)
{
    // A port without lpDirSoc stays in, because the CUP test needs that record. The port range and
    // both port counts rest on this filter, so a change here moves them together.
    rel_forEach<const tagHPORT>(s->vlaHPorts, [&](const tagHPORT* port) {
        if (port->eInstalled == 'Y' && !(port->lpDirSoc != nullptr && dirSoc_isCUP(port->lpDirSoc)))
            visit(port);
    });
}

using SwitchText = ColumnEntry<const tagHSWITCH*, const char*>;
const SwitchText kSwitchTexts[] = {
    {"ID", [](const tagHSWITCH* s) -> const char* { return iegen_getObjectKey(IETABLE_SWITCH, s); }},
    {"Type",
     [](const tagHSWITCH* s) -> const char* {
         return columnsTypeAndModel(fieldText(s->ulSwitchUnit), fieldText(s->ulSwitchModel));
     }},
    {"Port range",
     [](const tagHSWITCH* s) -> const char* {
         // The flag tells whether low and high hold a port yet; without it the initial 0 would win
         // the minimum. Ports may come in any order: 0x10, 0x04 and 0x1F give "04-1F", and 0x04
         // alone gives "04".
         bool any = false;
         uint32_t low = 0, high = 0;
         forEachInstalledPort(s, [&](const tagHPORT* port) {
             low = any ? std::min(low, port->ulPortNum) : port->ulPortNum;
             high = any ? std::max(high, port->ulPortNum) : port->ulPortNum;
             any = true;
         });
         if (!any)
             return columnsEmpty();
         return low == high ? scratchText(formatString("%2.2X", low))
                            : scratchText(formatString("%2.2X-%2.2X", low, high));
     }},
    {"Visualized configuration",
     [](const tagHSWITCH* s) -> const char* {
         const tagHSWITCHCONFIG* config = switchDirectorOf(s)->lpVisConfig;
         return config != nullptr ? scratchText(fieldText(config->szId)) : columnsEmpty();
     }},
    {"Control units",
     [](const tagHSWITCH* s) -> const char* {
         // A switch reaches its control units by way of its director, whose internal controller
         // supplies the set. Without such a controller the column is empty. The Devices column
         // works likewise through the internal tagHOS.
         const tagCONTROLLER* controller = dir_findInternalController(switchDirectorOf(s));
         if (controller == nullptr)
             return columnsEmpty();
         return listText([&](OCL* set) { controller_HCuSet(controller, set); });
     }},
    {"Devices",
     [](const tagHSWITCH* s) -> const char* {
         const tagHOS* hos = dir_findInternalHos(switchDirectorOf(s));
         if (hos == nullptr)
             return columnsEmpty();
         return listText([&](OCL* set) { hos_HDevSet(hos, set); });
     }},
    {"WWID", [](const tagHSWITCH* s) -> const char* { return columns_descriptorIdText(s->abNodeDescriptor); }},
    {"SCP Status",
     [](const tagHSWITCH* s) -> const char* { return scpStatusText(s->lStatusToken, s->wStatusState, s->ulSCPState); }},
    {"Skelda Status",
     [](const tagHSWITCH* s) -> const char* {
         // The token test is the one scpStatusText makes, but here both status bits lead to empty
         // text, as the SCP Status column already words them.
         if (s->lStatusToken != diagramStatus_getToken() ||
             (s->wStatusState & (DIAGSTAT_UNDEFINED | DIAGSTAT_NOT_RESPONDING)) != 0)
             return columnsEmpty();
         return scratchText(HSwitchOpStatus_getString(s->ulOpStatus));
     }},
    {"Address",
     [](const tagHSWITCH* s) -> const char* {
         // The flag decides and not the value, so a present address of 0 is shown as "0".
         return s->eSwitchAddrPresent == 'Y' ? scratchText(formatString("%X", s->ulSwitchAddr)) : columnsEmpty();
     }},
    {"Object Type", [](const tagHSWITCH*) -> const char* { return "Switch"; }},
    {"Object", [](const tagHSWITCH* s) -> const char* { return iegen_getObjectKey(IETABLE_SWITCH, s); }},
};

using SwitchNumber = ColumnEntry<const tagHSWITCH*, double>;
const SwitchNumber kSwitchNumbers[] = {
    {"Installed ports",
     [](const tagHSWITCH* s) -> double {
         int32_t count = 0;
         forEachInstalledPort(s, [&](const tagHPORT*) { ++count; });
         return count;
     }},
    {"Connected ports",
     [](const tagHSWITCH* s) -> double {
         // Counts a subset of the installed ports, so the number cannot exceed the one in the
         // Installed ports column. A port without lpDirSoc is installed but not connected.
         int32_t count = 0;
         forEachInstalledPort(s, [&](const tagHPORT* port) {
             if (port->lpDirSoc != nullptr && dirSoc_isLogicallyConnected(port->lpDirSoc))
                 ++count;
         });
         return count;
     }},
};

// A port without lpDirSoc is not a CUP port by this test, so the columns that go on to read
// lpDirSoc test it for null themselves.
bool isCupPort(const tagHPORT* p)
{
    return p->lpDirSoc != nullptr && dirSoc_isCUP(p->lpDirSoc);
}

// Another instance of the same spanned CHPID: same number, processor and
// mask, another channel subsystem.
bool sameSpannedChpid(const tagHCHPID* a, const tagHCHPID* b)
{
    // The mask is part of the match: two CHPIDs numbered 0x40 in one processor, one with mask 0xC0
    // and one with 0x20, are different channels and both get listed. The pointer test is a
    // shortcut, since a record matches itself in the other fields too.
    return a == b || (a->ulChpid == b->ulChpid && a->lpChpidProc == b->lpChpidProc && a->bCssMask == b->bCssMask);
}

// The port's CHPIDs by their names; a spanned CHPID once, as its instances
// in the channel subsystems of its mask.
const char* portChpidsText(const tagHPORT* p)
{
    // Works on a collection of its own, so the order of the port's array is left as it is.
    const int32_t count = vla_size(p->vlaHChpids);
    if (count == 0)
        return columnsEmpty();
    OCL sorted = ocl_new(count);
    for (int32_t i = 0; i < count; ++i)
        sorted = ocl_add(sorted, vla_get(p->vlaHChpids, i));
    // The returned text is dropped. The call is made for its effect on the collection, and the
    // loops below take the CHPIDs in the order it leaves them.
    columns_objectListText(sorted);
    LPSTR out = RingString(0);
    TextBuf text(out, RINGSTRING_SIZE);
    auto item = [&](const tagHCHPID* chpid) {
        if (!text.empty())
            text.append(' ');
        text.append(columns_shortText(chpid));
    };
    for (int32_t i = 0; i < count; ++i) {
        auto* chpid = reinterpret_cast<tagHCHPID*>(ocl_at(sorted, i));
        // A CHPID without spanned access stands for itself and is named as it comes, with no
        // search for duplicates.
        if (chpid->ulAccessMode != CHPID_ACCESS_SPAN) {
            item(chpid);
            continue;
        }
        bool earlier = false;
        // Looks back over the entries already handled. The port may hold several instances of one
        // spanned CHPID; the first of them names the whole group, so later ones are passed over or
        // the group would be repeated.
        for (int32_t j = 0; j < i && !earlier; ++j)
            earlier = sameSpannedChpid(reinterpret_cast<const tagHCHPID*>(ocl_at(sorted, j)), chpid);
        if (earlier)
            continue;
        // Bit 0x80 stands for CSS 0 and the lower bits for the numbers after it, so mask 0xA0
        // selects CSS 0 and 2. The instances come from the mask and not from the port's array, so
        // one is named even if the port holds just another of the group. A CSS without an instance
        // record is left out.
        for (uint32_t css = 0; css < CSS_COUNT; ++css)
            if (chpid->bCssMask & (0x80 >> css))
                if (const tagHCHPID* instance = HChpid_instanceInCSS(chpid, css))
                    item(instance);
    }
    ocl_del(sorted);
    return out;
}

using PortText = ColumnEntry<const tagHPORT*, const char*>;
const PortText kPortTexts[] = {
    {"ID", [](const tagHPORT* p) -> const char* { return iegen_getObjectKey(IETABLE_PORT, p); }},
    {"Interface type",
     [](const tagHPORT* p) -> const char* {
         if (isCupPort(p) || p->lpDirSoc == nullptr)
             return columnsEmpty();
         // Whatever lacks the laser flag reads "LED"; there is no third answer for a port that has
         // lpDirSoc.
         return (p->lpDirSoc->wFlags & DIRSOC_LASER) != 0 ? "LASER" : "LED";
     }},
    {"Connected to",
     [](const tagHPORT* p) -> const char* {
         // A connection needs both lpDirSoc and its lpDirPL, and a CUP port shows none even when
         // it has them.
         if (isCupPort(p) || p->lpDirSoc == nullptr || p->lpDirSoc->lpDirPL == nullptr)
             return columnsEmpty();
         LPSTR out = RingString(0);
         connectionText(p->lpDirSoc->lpDirPL, out, RINGSTRING_SIZE);
         return out;
     }},
    {"CHPIDs", [](const tagHPORT* p) -> const char* { return portChpidsText(p); }},
    {"Chained port",
     [](const tagHPORT* p) -> const char* {
         return p->lpHPortPartner != nullptr ? columns_shortText(p->lpHPortPartner) : columnsEmpty();
     }},
    {"Control units", [](const tagHPORT* p) -> const char* { return columns_objectListTextOfArray(p->vlaHCus); }},
    {"Dedicated to",
     [](const tagHPORT* p) -> const char* {
         // Goes from the port to its lpDirSoc, from there to the dedicated partner and on to the
         // partner's port. A null at any step leaves the column empty, and so does a partner port
         // without a key.
         const tagDIRSOC* partner = p->lpDirSoc != nullptr ? dirSoc_getDedicatedDirSoc(p->lpDirSoc) : nullptr;
         if (partner == nullptr || partner->lpHPort == nullptr)
             return columnsEmpty();
         const char* key = iegen_getObjectKey(IETABLE_PORT, partner->lpHPort);
         return key != nullptr ? key : columnsEmpty();
     }},
    {"ND WWID", [](const tagHPORT* p) -> const char* { return columns_descriptorIdText(p->abNodeDescriptor); }},
    {"ND Tag", [](const tagHPORT* p) -> const char* { return columns_descriptorTagText(p->abNodeDescriptor); }},
    {"Attached ND Class",
     [](const tagHPORT* p) -> const char* { return columns_descriptorClassText(p->abAttachedNodeDescriptor); }},
    {"Attached ND WWID",
     [](const tagHPORT* p) -> const char* { return columns_descriptorIdText(p->abAttachedNodeDescriptor); }},
    {"Attached ND Tag",
     [](const tagHPORT* p) -> const char* { return columns_descriptorTagText(p->abAttachedNodeDescriptor); }},
};

using PortBool = ColumnEntry<const tagHPORT*, int32_t>;
const PortBool kPortBools[] = {
    {"Blocked",
     [](const tagHPORT* p) -> int32_t { return p->lpDirSoc != nullptr && dirSoc_isBlocked(p->lpDirSoc) ? 1 : 0; }},
};

// Control units.
bool isCouplingOrCTC(const tagHCU* u)
{
    // These units show neither a container nor a segment: containerText and the Segment column
    // both ask this before they look for a controller.
    return u->eCFFlag == 'Y' || HCu_isCTC(u);
}

const char* devicesText(const tagHCU* u)
{
    // HDevSet_rangeSet turns the devices into ranges held in two parallel collections: entry i of
    // firsts is the first device and entry i of counts the length. A range of 32 devices from 0A00
    // reads "0A00,32", and a blank parts it from the next one.
    OCL devices = ocl_new(16);
    HCu_HDevSet(u, &devices);
    OCL firsts = ocl_new(8);
    OCL counts = ocl_new(8);
    const int32_t ranges = HDevSet_rangeSet(devices, nullptr, &firsts, &counts);
    LPSTR out = RingString(0);
    TextBuf text(out, RINGSTRING_SIZE);
    for (int32_t i = 0; i < ranges; ++i) {
        const auto* first = reinterpret_cast<const tagHDEV*>(ocl_at(firsts, i));
        // The device number is the upper half of ulDevId, so 0x0A000000 prints as 0A00. The slots
        // of counts hold plain integers in place of pointers, hence the cast to int.
        text.format("%s%04X,%d", i == 0 ? "" : " ", first->ulDevId >> 16, static_cast<int>(ocl_at(counts, i)));
    }
    ocl_del(counts);
    ocl_del(firsts);
    ocl_del(devices);
    return out;
}

const char* cuaddText(const tagHCU* u)
{
    // Compares the addresses found in the unit's attachments, one looked up for the HCP of each of
    // its CHPIDs. CHPIDs with the same HCP meet the same attachment again, which changes nothing,
    // as equal values are no difference. Addresses 01 and 01 give "01"; 01 and 02 give "multiple".
    OCL chpids = ocl_new(8);
    HCu_HChpidSet(u, &chpids);
    bool remembered = false;
    bool multiple = false;
    uint32_t value = 0;
    // The first address that differs ends the loop, since no later one can change the answer.
    for (int32_t i = 0; i < ocl_size(chpids) && !multiple; ++i) {
        auto* chpid = reinterpret_cast<tagHCHPID*>(ocl_at(chpids, i));
        const tagHCUPROC* attachment = HCuProc_find(u, HChpid_getHCP(chpid));
        if (attachment == nullptr)
            continue;
        // An attachment without an address is passed over, so it neither sets the value nor turns
        // the result into "multiple".
        if (attachment->ulCuAddr == kNoCuAddr && attachment->bCuAddrGiven != kCuAddrGiven)
            continue;
        if (!remembered) {
            value = attachment->ulCuAddr;
            remembered = true;
        } else {
            multiple = attachment->ulCuAddr != value;
        }
    }
    // Released ahead of the returns, so that no way out leaves the collection behind.
    ocl_del(chpids);
    if (multiple)
        return "multiple";
    return remembered ? scratchText(formatString("%02X", value)) : columnsEmpty();
}

const char* containerText(const tagHCU* u)
{
    if (isCouplingOrCTC(u))
        return columnsEmpty();
    const tagCONTROLLER* controller = HCu_findController(u);
    if (controller == nullptr)
        return columnsEmpty();
    std::string text = fieldText(controller->szName);
    const tagSEGMENT* segment = HCu_findSegment(u);
    // A controller with a single segment shows its own name alone. With more than one, the
    // segment's name follows the concatenator character, provided a segment was found for the
    // unit.
    if (vla_size(controller->vlaSegments) > 1 && segment != nullptr)
        text += formatString("%c%s", ieGetConcatenator(), fieldText(segment->szName).c_str());
    return scratchText(text);
}

using CuText = ColumnEntry<const tagHCU*, const char*>;
const CuText kCuTexts[] = {
    {"ID", [](const tagHCU* u) -> const char* { return scratchText(formatString("%04X", u->ulCuNumber)); }},
    {"Type",
     [](const tagHCU* u) -> const char* {
         return columnsTypeAndModel(fieldText(u->szCuUnit), fieldText(u->szCuModel));
     }},
    {"CHPIDs", [](const tagHCU* u) -> const char* { return listText([&](OCL* set) { HCu_HChpidSet(u, set); }); }},
    {"Ports", [](const tagHCU* u) -> const char* { return columns_objectListTextOfArray(u->vlaHPorts); }},
    {"Devices", [](const tagHCU* u) -> const char* { return devicesText(u); }},
    {"Container", [](const tagHCU* u) -> const char* { return containerText(u); }},
    {"Segment",
     [](const tagHCU* u) -> const char* {
         // A non-null segment implies a non-null controller, because the segment is not looked up
         // without one. The size test below depends on this when it reads the controller.
         const tagCONTROLLER* controller = isCouplingOrCTC(u) ? nullptr : HCu_findController(u);
         const tagSEGMENT* segment = controller != nullptr ? HCu_findSegment(u) : nullptr;
         if (segment == nullptr || vla_size(controller->vlaSegments) == 1)
             return columnsEmpty();
         return scratchText(fieldText(segment->szName));
     }},
    {"SSID",
     [](const tagHCU* u) -> const char* {
         // The value -1 marks a missing SSID; 0 is a real one and reads "0000".
         return u->lSSID == -1 ? columnsEmpty() : scratchText(formatString("%4.4X", static_cast<unsigned>(u->lSSID)));
     }},
    {"CUADD", [](const tagHCU* u) -> const char* { return cuaddText(u); }},
    {"PID Class", [](const tagHCU* u) -> const char* { return columns_descriptorClassText(u->abNodeDescriptor); }},
    {"PID WWID", [](const tagHCU* u) -> const char* { return columns_descriptorIdText(u->abNodeDescriptor); }},
};

using CuNumber = ColumnEntry<const tagHCU*, double>;
const CuNumber kCuNumbers[] = {
    {"Class",
     [](const tagHCU* u) -> double {
         // The result is the position of the first 'Y', so the order of this list is part of the
         // column's meaning. With the DASD and tape flags both set the answer is 0, with the
         // cluster flag alone 2, and with none of them -1.
         const uint32_t flags[] = {u->eDASDFlag,    u->eCuGTapeFlag,  u->eCuGClusterFlag,  u->eCuGUnitFlag,
                                   u->eCuGCommFlag, u->eCuGMicroFlag, u->eCuGGraphicsFlag, u->eCuGOtherFlag};
         for (int i = 0; i < 8; ++i)
             if (flags[i] == 'Y')
                 return i;
         return -1;
     }},
};

using CuBool = ColumnEntry<const tagHCU*, int32_t>;
const CuBool kCuBools[] = {
    {"Has missing routes", [](const tagHCU* u) -> int32_t { return HCu_hasMissingRoutes(u) != 0 ? 1 : 0; }},
    {"Has unpermitted routes", [](const tagHCU* u) -> int32_t { return HCu_hasUnpermittedRoutes(u) != 0 ? 1 : 0; }},
};

// Devices.
const char* imagesText(const tagHDEV* d)
{
    // The sort keys are copied out of the records first, so that partitions and processors compare
    // alike. The collection can then go before the sorting, but the records it pointed to must
    // live on, because their keys are looked up afterwards.
    OCL images = ocl_new(8);
    HDev_imageAllSet(d, &images);
    struct Image {
        std::string processor;
        bool partition;
        std::string name;
        const void* object;
    };
    std::vector<Image> sorted;
    for (int32_t i = 0; i < ocl_size(images); ++i) {
        const auto* header = reinterpret_cast<const tagHEADER*>(ocl_at(images, i));
        // The header type tells the two record kinds apart, and whatever is not a partition is
        // read as a processor. A partition is filed under its processor's name and so must be
        // linked to one.
        if (header->type == TYPE_HPART) {
            const auto* part = reinterpret_cast<const tagHPART*>(header);
            LOCALASSERT(part->lpHProc != nullptr);
            sorted.push_back({fieldText(part->lpHProc->szProcId), true, fieldText(part->szName), part});
        } else {
            const auto* proc = reinterpret_cast<const tagHPROC*>(header);
            sorted.push_back({fieldText(proc->szProcId), false, "", proc});
        }
    }
    ocl_del(images);
    // A processor's partitions come before the processor itself.
    std::sort(sorted.begin(), sorted.end(), [](const Image& a, const Image& b) {
        // Processor name first, then kind, then partition name: partitions B and A of P1, P1
        // itself and P2 come out as A, B, P1, P2. Equal entries compare false both ways, as
        // std::sort requires.
        if (a.processor != b.processor)
            return a.processor < b.processor;
        if (a.partition != b.partition)
            return a.partition;
        return a.name < b.name;
    });
    LPSTR out = RingString(0);
    TextBuf text(out, RINGSTRING_SIZE);
    for (const Image& image : sorted) {
        // The table has to match the record kind of the object, which the partition flag remembers
        // from the header.
        const char* key = iegen_getObjectKey(image.partition ? IETABLE_PARTITION : IETABLE_PROCESSOR, image.object);
        if (!text.empty())
            text.append(' ');
        text.append(key != nullptr ? key : "");
    }
    return out;
}

const char* exposuresText(const tagHDEV* d)
{
    LPSTR out = RingString(0);
    TextBuf text(out, RINGSTRING_SIZE);
    // A device without an exposure array gives empty text. The cast to 32 unsigned bits before the
    // shift keeps numbers from 8000 upwards intact: an entry of 0x81230000 prints as 8123.
    for (int32_t i = 0; d->vlaExposures != nullptr && i < vla_size(d->vlaExposures); ++i)
        text.format("%s%04X", i == 0 ? "" : " ", static_cast<uint32_t>(vla_get(d->vlaExposures, i)) >> 16);
    return out;
}

const char* subchannelSetsText(const tagHDEV* d)
{
    // A device that may not use alternate sets answers with one blank, not with empty text.
    if (!HDev_isAlternateSCHSAllowed(d))
        return " ";
    // The set drops repeats and sorts by number. Links with the sets 1, 0 and 1 give "0, 1". A
    // link without lpHDevOSTemp counts as set 0, and a device without links gives empty text.
    std::set<uint32_t> sets;
    rel_forEach<const tagHDEVOS>(d->vlaDevOpsysLinks, [&](const tagHDEVOS* link) {
        sets.insert(link->lpHDevOSTemp != nullptr ? link->lpHDevOSTemp->ulSCHS : 0);
    });
    std::string text;
    for (uint32_t set : sets)
        text += (text.empty() ? "" : ", ") + std::to_string(set);
    return scratchText(text);
}

using DevText = ColumnEntry<const tagHDEV*, const char*>;
// columnsDev_text searches this table first, so these columns answer whether or not the device has
// a descriptor. A column that reads abNodeDescriptor belongs in kDevDescriptorTexts.
const DevText kDevTexts[] = {
    {"ID", [](const tagHDEV* d) -> const char* { return scratchText(formatString("%04X", d->ulDevId >> 16)); }},
    {"ID-Suffix", [](const tagHDEV* d) -> const char* { return scratchText(iegen_deviceKey(d)); }},
    {"Type",
     [](const tagHDEV* d) -> const char* {
         return columnsTypeAndModel(fieldText(d->szDevUnit), fieldText(d->szDevModel));
     }},
    {"VOLSER",
     [](const tagHDEV* d) -> const char* {
         // The VOLSER is read from the linked lpDevice, so a device without that link shows empty
         // text.
         return d->lpDevice != nullptr ? scratchText(fieldText(d->lpDevice->szVOLSER)) : columnsEmpty();
     }},
    // The model does not keep the host's remote-copy usage of a device yet.
    {"TWIL Usage", [](const tagHDEV*) -> const char* { return columnsEmpty(); }},
    {"Control units", [](const tagHDEV* d) -> const char* { return columns_objectListTextOfArray(d->vlaHCus); }},
    {"OS Configs", [](const tagHDEV* d) -> const char* { return columns_objectListTextOfArray(d->vlaDevOpsysLinks); }},
    {"Images", [](const tagHDEV* d) -> const char* { return imagesText(d); }},
    {"Exposures", [](const tagHDEV* d) -> const char* { return exposuresText(d); }},
    {"SCP Status",
     [](const tagHDEV* d) -> const char* { return scpStatusText(d->lStatusToken, d->wStatusState, d->ulSCPState); }},
    {"# OS",
     [](const tagHDEV* d) -> const char* { return scratchText(formatString("%d", vla_size(d->vlaDevOpsysLinks))); }},
    {"Used SCHS for OS", [](const tagHDEV* d) -> const char* { return subchannelSetsText(d); }},
};

// The descriptor columns of a device, given only when its descriptor is
// present.
const DevText kDevDescriptorTexts[] = {
    {"NED start", [](const tagHDEV* d) -> const char* { return columns_descriptorStartBits(d->abNodeDescriptor); }},
    {"Status bits", [](const tagHDEV* d) -> const char* { return columns_statusBitText(d->ulSCPState); }},
    {"NED Class",
     [](const tagHDEV* d) -> const char* { return columns_descriptorDeviceClassText(d->abNodeDescriptor); }},
    {"NED WWID", [](const tagHDEV* d) -> const char* { return columns_descriptorIdText(d->abNodeDescriptor); }},
};

template <class Row> const Row* checked(const Row* row, OBJTYPEID type)
{
    // The null test comes first, since the type is read through the same pointer. Handing the row
    // back lets the test sit inside the call that uses the row.
    LOCALASSERT(row != nullptr && row->hdr.type == type);
    return row;
}

} // namespace

const char* columnsSwitch_text(const char* column, const tagHSWITCH* hswitch)
{
    return columnValue(kSwitchTexts, column, checked(hswitch, TYPE_HSWITCH));
}

double columnsSwitch_number(const char* column, const tagHSWITCH* hswitch)
{
    return columnValue(kSwitchNumbers, column, checked(hswitch, TYPE_HSWITCH));
}

const char* columnsPort_text(const char* column, const tagHPORT* hport)
{
    return columnValue(kPortTexts, column, checked(hport, TYPE_HPORT));
}

const char* columnsPortInDir_text(const char* column, const tagHPORT* hport)
{
    checked(hport, TYPE_HPORT);
    // Within a director the port number alone names the port: 0x1F reads "1F" here, where
    // columnsPort_text gives the object key. The other columns pass through unchanged.
    if (std::strcmp(column, "ID") == 0)
        return scratchText(formatString("%2.2X", hport->ulPortNum));
    return columnsPort_text(column, hport);
}

int32_t columnsPort_bool(const char* column, const tagHPORT* hport)
{
    return columnValue(kPortBools, column, checked(hport, TYPE_HPORT));
}

const char* columnsCu_text(const char* column, const tagHCU* hcu)
{
    checked(hcu, TYPE_HCU);
    // The lookup is done here and not by columnValue, because a column missing from the table is
    // accepted while the unit has no descriptor. With a descriptor present the same column ends in
    // the assertion. No return follows it, so the function relies on LocalAssertFail not coming
    // back.
    const CuText* entry = columnEntry(kCuTexts, column);
    if (entry != nullptr)
        return entry->value(hcu);
    // An absent descriptor answers every other column with empty text.
    if (!columns_descriptorPresent(hcu->abNodeDescriptor))
        return columnsEmpty();
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

const char* columnsCuInCtrl_text(const char* column, const tagHCU* hcu)
{
    checked(hcu, TYPE_HCU);
    // The asterisk marks missing routes: unit 0x0A00 reads "0A00*" with them and "0A00" without.
    if (std::strcmp(column, "ID") == 0)
        return scratchText(formatString("%04X%s", hcu->ulCuNumber, HCu_hasMissingRoutes(hcu) != 0 ? "*" : ""));
    return columnsCu_text(column, hcu);
}

double columnsCu_number(const char* column, const tagHCU* hcu)
{
    return columnValue(kCuNumbers, column, checked(hcu, TYPE_HCU));
}

int32_t columnsCu_bool(const char* column, const tagHCU* hcu)
{
    return columnValue(kCuBools, column, checked(hcu, TYPE_HCU));
}

const char* columnsDev_text(const char* column, const tagHDEV* hdev)
{
    checked(hdev, TYPE_HDEV);
    if (const DevText* entry = columnEntry(kDevTexts, column))
        return entry->value(hdev);
    // The entry is looked up before the descriptor test but judged after it. Without a descriptor,
    // known and unknown columns both give empty text; with one, an unknown column fails the
    // assertion.
    const DevText* entry = columnEntry(kDevDescriptorTexts, column);
    if (!columns_descriptorPresent(hdev->abNodeDescriptor))
        return columnsEmpty();
    if (entry == nullptr)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    return entry->value(hdev);
}
