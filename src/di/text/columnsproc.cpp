// Columns of processors, channel subsystems, partitions and channel paths.
#include <cstring>
#include <string>

#include "columnskinds.h"
#include "columnstable.h"
#include "di/columns.h"
#include "di/diagstat.h"
#include "di/dlaformat.h"
#include "di/find.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/hitext.h"
#include "di/machine.h"
#include "di/nodedesc.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/route.h"
#include "di/statustext.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "objs/oglobals.h"
#include "objs/util.h"
#include "relset.h"
#include "textbuf.h"

namespace {

constexpr uint32_t kBasicMode = 1;
constexpr uint32_t kCandidateLink = 1;
constexpr uint32_t kAccessLink = 2;
constexpr uint16_t kCandidates =
    HCHPIDPART_CANDIDATE_SHARED | HCHPIDPART_CANDIDATE_RECONFIG | HCHPIDPART_CANDIDATE_DEDICATED;

// Processors.
using ProcText = ColumnEntry<const tagHPROC*, const char*>;
const ProcText kProcTexts[] = {
    {"Type",
     [](const tagHPROC* p) -> const char* {
         return columnsTypeAndModel(fieldText(p->szProcUnit).c_str(), fieldText(p->szProcModel).c_str());
     }},
    {"Short name",
     [](const tagHPROC* p) -> const char* {
         const tagMACHINE* machine = HProc_machine(p);
         return machine != nullptr ? scratchText(fieldText(machine->szAbbrev)) : columnsEmpty();
     }},
    {"WWID", [](const tagHPROC* p) -> const char* { return columns_descriptorIdText(p->abNodeDescriptor); }},
    {"Object Type", [](const tagHPROC*) -> const char* { return "Processor"; }},
    {"Object", [](const tagHPROC* p) -> const char* { return scratchText(fieldText(p->szProcId)); }},
};

using ProcNumber = ColumnEntry<const tagHPROC*, double>;
const ProcNumber kProcNumbers[] = {
    {"Style",
     [](const tagHPROC* p) -> double {
         const tagMACHINE* machine = HProc_machine(p);
         return machine != nullptr && machine_CorvellActive(machine) ? 1 : 0;
     }},
    {"Number of CSSs",
     [](const tagHPROC* p) -> double {
         OCL set = ocl_new(8);
         const int32_t count = HProc_HCSSet(const_cast<tagHPROC*>(p), &set);
         ocl_del(set);
         return count;
     }},
};

// Channel subsystems.
using CssNumber = ColumnEntry<const tagHCS*, double>;
double devicesDefined(const tagHCS* hcs, int set)
{
    return getRunningStandalone() ? COLUMNS_NOT_AVAILABLE : hcs->aulDevCounts[set];
}
const CssNumber kCssNumbers[] = {
    {"SS0 MAXDEV", [](const tagHCS* c) -> double { return c->aulDevLimits[0]; }},
    {"SS1 MAXDEV", [](const tagHCS* c) -> double { return c->aulDevLimits[1]; }},
    {"SS2 MAXDEV", [](const tagHCS* c) -> double { return c->aulDevLimits[2]; }},
    {"SS0 # of Devices", [](const tagHCS* c) -> double { return devicesDefined(c, 0); }},
    {"SS1 # of Devices", [](const tagHCS* c) -> double { return devicesDefined(c, 1); }},
    {"SS2 # of Devices", [](const tagHCS* c) -> double { return devicesDefined(c, 2); }},
};

// Partitions.
using PartText = ColumnEntry<const tagHPART*, const char*>;
const PartText kPartTexts[] = {
    {"ID", [](const tagHPART* p) -> const char* { return nameObjectBarTextPtr(p); }},
    {"Partition number",
     [](const tagHPART* p) -> const char* {
         return p->eImageNumPresent == 'Y' ? scratchText(formatString("%X", p->ulImageNum)) : columnsEmpty();
     }},
    {"Object Type", [](const tagHPART*) -> const char* { return "Partition"; }},
    {"Object", [](const tagHPART* p) -> const char* { return nameObjectBarTextPtr(p); }},
};

// Channel paths: every column but "ID" reads the path's host CHPID.
bool statusCurrent(const tagHCHPID* c)
{
    return c->lStatusToken == diagramStatus_getToken();
}

const char* listOfPartitions(const tagHCHPID* c, uint16_t selection)
{
    OCL set = ocl_new(8);
    HChpid_HPartSet(c, &set, selection);
    const char* text = columns_objectListText(set);
    ocl_del(set);
    return text;
}

using ChpidText = ColumnEntry<const tagHCHPID*, const char*>;
const ChpidText kChpidTexts[] = {
    {"Type", [](const tagHCHPID* c) -> const char* { return HChpid_szType(c); }},
    {"Description", [](const tagHCHPID* c) -> const char* { return scratchText(fieldText(c->szLocation)); }},
    {"Access list", [](const tagHCHPID* c) -> const char* { return listOfPartitions(c, HCHPIDPART_ACCESS); }},
    {"Candidate list", [](const tagHCHPID* c) -> const char* { return listOfPartitions(c, kCandidates); }},
    {"Dynamic switch",
     [](const tagHCHPID* c) -> const char* {
         return c->eDynamicSwIdPresent == 'Y' ? scratchText(formatString("%2.2X", c->ulDynamicSwId)) : columnsEmpty();
     }},
    {"I/O Cluster", [](const tagHCHPID* c) -> const char* { return scratchText(fieldText(c->szIOCluster)); }},
    {"Control units", [](const tagHCHPID* c) -> const char* { return columns_objectListTextOfArray(c->vlaHCuChpids); }},
    {"Channel path status",
     [](const tagHCHPID* c) -> const char* {
         if (!statusCurrent(c))
             return columnsEmpty();
         if (c->wStatusState & DIAGSTAT_UNDEFINED)
             return "Undefined";
         if (c->wStatusState & DIAGSTAT_NOT_RESPONDING)
             return "Not responding";
         return scratchText(configStatus_getString(c->ulConfigStatus));
     }},
    {"Error status",
     [](const tagHCHPID* c) -> const char* {
         if (!statusCurrent(c) || (c->wStatusState & (DIAGSTAT_UNDEFINED | DIAGSTAT_NOT_RESPONDING)) != 0)
             return columnsEmpty();
         return scratchText(errorStatus_getString(c->ulErrorStatus));
     }},
    {"ND Class", [](const tagHCHPID* c) -> const char* { return columns_descriptorClassText(c->abNodeDescriptor); }},
    {"ND WWID", [](const tagHCHPID* c) -> const char* { return columns_descriptorIdText(c->abNodeDescriptor); }},
    {"ND Tag", [](const tagHCHPID* c) -> const char* { return columns_descriptorTagText(c->abNodeDescriptor); }},
    {"Attached ND Class",
     [](const tagHCHPID* c) -> const char* { return columns_descriptorClassText(c->abAttachedNodeDescriptor); }},
    {"Attached ND WWID",
     [](const tagHCHPID* c) -> const char* { return columns_descriptorIdText(c->abAttachedNodeDescriptor); }},
    {"Attached ND Tag",
     [](const tagHCHPID* c) -> const char* { return columns_descriptorTagText(c->abAttachedNodeDescriptor); }},
    {"Link address format",
     [](const tagHCHPID* c) -> const char* {
         if (HChpid_uses1ByteDLAs(c))
             return "1 byte";
         return HChpid_uses2ByteDLAs(c) ? "2 byte" : columnsEmpty();
     }},
    {"PCHID", [](const tagHCHPID* c) -> const char* { return columnsChpid_pchidText(c); }},
    {"Spanned with", [](const tagHCHPID* c) -> const char* { return columnsChpid_spannedWithText(c); }},
    {">160 TCP/IP stacks",
     [](const tagHCHPID* c) -> const char* {
         if (!HChpid_isOSDPRIOType(c))
             return columnsEmpty();
         return c->eOSDPrio == 'Y' ? "Yes" : "No";
     }},
    {"Occupied",
     [](const tagHCHPID* c) -> const char* {
         if (c->eOccupied == 'Y')
             return "Yes";
         return HChpid_supportsOccupied(c->ulType) ? "No" : columnsEmpty();
     }},
    {"HCA ID",
     [](const tagHCHPID* c) -> const char* {
         return HChpid_isHcaType(c) && c->eHCAPresent == 'Y' ? getDisplayNameForHcaId(c->ulAdapterId) : columnsEmpty();
     }},
    {"HCA Port",
     [](const tagHCHPID* c) -> const char* {
         return HChpid_isHcaType(c) && c->eHCAPresent == 'Y' ? scratchText(formatString("%d", c->ulAdapterPort))
                                                             : columnsEmpty();
     }},
    {"IQD function", [](const tagHCHPID* c) -> const char* { return HChpid_getDisplayIQDFunction(c); }},
};

using ChpidNumber = ColumnEntry<const tagHCHPID*, double>;
const ChpidNumber kChpidNumbers[] = {
    {"Mode", [](const tagHCHPID* c) -> double { return c != nullptr ? c->ulAccessMode : -1.0; }},
    {"# of Devices", [](const tagHCHPID* c) -> double { return c != nullptr ? HChpid_getDeviceCount(c) : 0; }},
    {"Maximum frame size",
     [](const tagHCHPID* c) -> double {
         if (c == nullptr)
             return 0;
         return c->ulMFS != 0 ? c->ulMFS : HChpid_getDefaultMFS(c);
     }},
};

using ChpidBool = ColumnEntry<const tagHCHPID*, int32_t>;
const ChpidBool kChpidBools[] = {
    {"Has missing routes",
     [](const tagHCHPID* c) -> int32_t { return c != nullptr && HChpid_hasMissingRoutes(c) ? 1 : 0; }},
    {"Has unpermitted routes",
     [](const tagHCHPID* c) -> int32_t { return c != nullptr && HChpid_hasUnpermittedRoutes(c) ? 1 : 0; }},
    {"Managed", [](const tagHCHPID* c) -> int32_t { return c != nullptr && c->eManaged == 'Y' ? 1 : 0; }},
};

const tagPATH* checkedPath(const tagPATH* path)
{
    LOCALASSERT(path != nullptr && path->hdr.type == TYPE_PATH);
    return path;
}

// The processor of a row of the list "CHPID in processor".
const tagHPROC* rowProcessor(const tagPATH* path)
{
    const tagMACHINE* machine = path_machine(path);
    LOCALASSERT(machine != nullptr);
    const tagHPROC* hproc = machine_firstCurrentHProc(machine);
    LOCALASSERT(hproc != nullptr);
    return hproc;
}

// The CHPID's link to the partition that a partition-number column names.
const tagHCHPIDPART* partitionLink(tagHCHPID* chpid, uint32_t n)
{
    tagHCP* hcp = HChpid_getHCP(chpid);
    if (HCP_usesImageNums(hcp)) {
        const tagHCHPIDPART* found = nullptr;
        rel_forEach<const tagHCHPIDPART>(chpid->vlaHChpidParts, [&](const tagHCHPIDPART* link) {
            if (found == nullptr && link->lpHPart != nullptr && link->lpHPart->ulImageNum == n)
                found = link;
        });
        return found;
    }
    OCL parts = ocl_new(16);
    const int32_t count = HCP_HPartSet(hcp, &parts);
    const tagHCHPIDPART* link = nullptr;
    if (n >= 1 && n <= static_cast<uint32_t>(count))
        link = HChpid_findHChpidPartForHPart(chpid, reinterpret_cast<const tagHPART*>(ocl_at(parts, n - 1)));
    ocl_del(parts);
    return link;
}

const char* partitionColumn(const char* column, const tagHPROC* hproc, tagHCHPID* chpid, const tagPATH* path)
{
    if (machine_MDFActive(path_machine(path)))
        return columnsEmpty();
    if (hproc->ulConfigMode == kBasicMode && std::strcmp(column, "1") == 0)
        return "A";
    const tagHCHPIDPART* link = partitionLink(chpid, getHexValue(column));
    if (link == nullptr)
        return ".";
    if (link->ulLinkType == kAccessLink)
        return "A";
    if (link->ulLinkType == kCandidateLink)
        return "C";
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

} // namespace

const char* columnsChpid_pchidText(const tagHCHPID* c)
{
    if (c == nullptr || c->ePCHIDPresent != 'Y')
        return columnsEmpty();
    return c->ulPCHID == 0xFFFF ? "*" : scratchText(formatString("%03X", c->ulPCHID));
}

const char* columnsChpid_spannedWithText(const tagHCHPID* c)
{
    if (c == nullptr || c->ulAccessMode != CHPID_ACCESS_SPAN)
        return columnsEmpty();
    LOCALASSERT(c->lpChpidProc != nullptr);
    const std::string processor = fieldText(c->lpChpidProc->szProcId);
    LPSTR out = RingString(0);
    TextBuf text(out, RINGSTRING_SIZE);
    for (uint32_t css = 0; css < CSS_COUNT; ++css)
        if (c->bCssMask & (0x80 >> css))
            text.format("%s.%u ", processor.c_str(), css);
    return out;
}

const char* columnsProc_text(const char* column, const tagHPROC* hproc)
{
    LOCALASSERT(hproc->hdr.type == TYPE_HPROC);
    if (const ProcText* entry = columnEntry(kProcTexts, column))
        return entry->value(hproc);
    const char* text = columns_imageSystemText(hproc, column);
    LOCALASSERT(text != nullptr);
    return text;
}

double columnsProc_number(const char* column, const tagHPROC* hproc)
{
    LOCALASSERT(hproc->hdr.type == TYPE_HPROC);
    return columnValue(kProcNumbers, column, hproc);
}

const char* columnsCss_text(const char* list, const char* column, const tagHCS* hcs)
{
    LOCALASSERT(hcs->hdr.type == TYPE_HCS);
    if (std::strcmp(list, "Channel Subsystem") == 0) {
        if (std::strcmp(column, "ID") == 0)
            return scratchText(formatString("%u", hcs->ulCssId));
        if (std::strcmp(column, "Description") == 0)
            return scratchText(fieldText(hcs->szDescription));
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    if (std::strcmp(column, "Type") == 0 || std::strcmp(column, "Short name") == 0 || std::strcmp(column, "WWID") == 0)
        return "-";
    return scratchText(formatString("%u", hcs->ulCssId));
}

double columnsCss_number(const char* column, const tagHCS* hcs)
{
    LOCALASSERT(hcs->hdr.type == TYPE_HCS);
    return columnValue(kCssNumbers, column, hcs);
}

const char* columnsPart_text(const char* column, const tagHPART* hpart)
{
    LOCALASSERT(hpart->hdr.type == TYPE_HPART);
    if (const PartText* entry = columnEntry(kPartTexts, column))
        return entry->value(hpart);
    const char* text = columns_imageSystemText(hpart, column);
    LOCALASSERT(text != nullptr);
    return text;
}

const char* columnsPath_text(const char* column, const tagPATH* path)
{
    checkedPath(path);
    if (std::strcmp(column, "ID") == 0)
        return nameObjectBarTextPtr(path);
    const ChpidText* entry = columnEntry(kChpidTexts, column);
    if (entry == nullptr)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    const tagHCHPID* chpid = path_findHChpid(path);
    return chpid != nullptr ? entry->value(chpid) : columnsEmpty();
}

double columnsPath_number(const char* column, const tagPATH* path)
{
    return columnValue(kChpidNumbers, column, static_cast<const tagHCHPID*>(path_findHChpid(checkedPath(path))));
}

int32_t columnsPath_bool(const char* column, const tagPATH* path)
{
    return columnValue(kChpidBools, column, static_cast<const tagHCHPID*>(path_findHChpid(checkedPath(path))));
}

const char* columnsChpidInProc_text(const char* column, const tagPATH* path)
{
    checkedPath(path);
    if (std::strcmp(column, "ID") == 0)
        return nameObjectBarTextPtr(path);
    const tagHPROC* hproc = rowProcessor(path);
    tagHCHPID* chpid = path_findHChpidForHProc(path, hproc);
    if (chpid == nullptr)
        return columnsEmpty();
    if (std::strcmp(column, "Type") == 0)
        return HChpid_szType(chpid);
    if (columns_isPartitionNumberField(column))
        return partitionColumn(column, hproc, chpid, path);
    if (std::strcmp(column, "IQD function") == 0)
        return HChpid_getDisplayIQDFunction(chpid);
    return columnsPath_text(column, path);
}

double columnsChpidInProc_number(const char* column, const tagPATH* path)
{
    checkedPath(path);
    if (std::strcmp(column, "Mode") == 0) {
        const tagHCHPID* chpid = path_findHChpidForHProc(path, rowProcessor(path));
        return chpid != nullptr ? chpid->ulAccessMode : -1.0;
    }
    return columnsPath_number(column, path);
}
