/*
 * Holds the state that a copy wizard works on: the source object, the target choices, and the maps
 * that pair source partitions and CHPIDs with their targets. initForSource sets the source flags
 * and runs the set-up for that kind of source, which builds the maps; the other methods read those
 * flags to decide what applies. Targets start out cleared and are filled in later, and rebuilding
 * the CHPID map clears them again. At the end copyEntries turns the CHPID map into the plain
 * entries used for the copy.
 */
#include "main/copywiz/copycontext.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include <plat/text.h>

#include "di/cuint.h"
#include "di/dlaformat.h"
#include "di/hiterat.h"
#include "di/path.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/procsupport.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/vla.h"

namespace {

constexpr uint16_t ANY_PARTITION_LINK =
    HCHPIDPART_ACCESS | HCHPIDPART_CANDIDATE_SHARED | HCHPIDPART_CANDIDATE_RECONFIG | HCHPIDPART_CANDIDATE_DEDICATED;
constexpr uint32_t CHPID_TYPE_NO_CONTROLLER = 28;
constexpr char FLAG_YES = 'Y';
// Subchannel set 0 of these types when the host names no limits.
constexpr int32_t SET0_DEVICES_SMALL = 64512;
constexpr int32_t SET0_DEVICES_LARGE = 65280;

// Lets a fill call write into a temporary list and returns the pointers as a vector. The records
// themselves are not copied, so they must outlive the result.
template <class T, class Fill> std::vector<T*> listOf(int32_t capacity, Fill fill)
{
    OclTemplate<T> list(capacity);
    fill(list.getOclRef());
    return list.toVector();
}

// Null is copied as an empty string, and lstrcpyn cuts longer text to size - 1 characters and ends
// it with a null.
void copyText(char* to, size_t size, const char* from)
{
    lstrcpyn(to, from != nullptr ? from : "", static_cast<int>(size));
}

template <size_t N> void copyText(char (&to)[N], const char* from)
{
    copyText(to, N, from);
}

template <size_t N> void copyUpper(char (&to)[N], const char* from)
{
    copyText(to, from);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can have.
    for (char& c : to)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// ulImageNum counts only when this flag is set; callers use 0 otherwise, so a 0 they store does
// not tell the two cases apart.
bool hasNumber(const tagHPART* part)
{
    return part->eImageNumPresent == FLAG_YES;
}

// Adds up the interfaces of all channel adapters in the segment, not just those of the adapter
// that owns cuInt.
int32_t interfacesOfSegment(const tagCUINT* cuInt)
{
    const tagSEGMENT* segment = cuInt_getSegment(cuInt);
    if (segment == nullptr)
        return 0;
    int32_t count = 0;
    for (int32_t i = 0; i < vla_size(segment->vlaCAs); ++i)
        count += vla_size(reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, i))->vlaCuInts);
    return count;
}

// A spanned CHPID whose spanning mask holds a lower channel subsystem than
// its own is not its first instance.
bool isFirstInstance(const tagHCHPID* chpid)
{
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return true;
    // For a CHPID in CSS 2 this looks at CSS 0 and CSS 1. One in CSS 0 has nothing below it and is
    // first.
    for (uint32_t css = 0; css < chpid->ulCssId; ++css)
        if (obuChpidIsSpannedInCSS(chpid, css))
            return false;
    return true;
}

// The connection pages choose their defaults and interfaces anew.
void forgetConnectionChoices(CopyChpidMapEntry& entry)
{
    entry.switchDefaultDone = 0;
    entry.targetInterface = 0;
    entry.candidateIndex = -1;
    entry.controllerDefaultDone = 0;
}

} // namespace

// Sets the flags of the source kind before calling the set-up, because the set-up methods branch
// on them. It sets flags but clears none, so it relies on a context in which they are still false.
void CopyProcPartContext::initForSource(tagHEADER* object)
{
    LOCALASSERT(object != nullptr);
    switch (object->type) {
    case TYPE_HPROC:
        sourceProcessor = reinterpret_cast<tagHPROC*>(object);
        sourceCSS = nullptr;
        sourceCSSId = -1;
        if (HProc_isXMP(sourceProcessor)) {
            sourceIsXMPProcessor = true;
            initForXMPProcessor();
        } else {
            sourceIsSMPProcessor = true;
            initForProcessorOrCSS();
        }
        return;
    case TYPE_HCS:
        sourceCSS = reinterpret_cast<tagHCS*>(object);
        RECORD_CHECK(sourceCSS->lpHProc, TYPE_HPROC);
        sourceProcessor = sourceCSS->lpHProc;
        sourceIsChannelSubsystem = true;
        sourceCSSId = static_cast<int32_t>(sourceCSS->ulCssId);
        initForProcessorOrCSS();
        return;
    case TYPE_HPART:
        sourceIsPartition = true;
        sourcePartition = reinterpret_cast<tagHPART*>(object);
        sourceCSSId = static_cast<int32_t>(sourcePartition->ulCssId);
        sourcePartitionNumber = hasNumber(sourcePartition) ? static_cast<int32_t>(sourcePartition->ulImageNum) : 0;
        RECORD_CHECK(sourcePartition->lpHProc, TYPE_HPROC);
        sourceProcessor = sourcePartition->lpHProc;
        // Only an XMP processor is asked for a channel subsystem; for a partition of any other
        // processor sourceCSS stays null.
        sourceCSS = HProc_isXMP(sourceProcessor)
                        ? HCP_getHCS(HProc_getHCP(sourceProcessor, static_cast<uint32_t>(sourceCSSId)))
                        : nullptr;
        initForPartition();
        return;
    default:
        LOCALASSERT(!"a copy's source is a processor, a channel subsystem or a partition");
    }
}

// Unlike the other processor set-up, this builds no partition map and leaves the target fields
// alone.
void CopyProcPartContext::initForXMPProcessor()
{
    RECORD_CHECK(sourceProcessor, TYPE_HPROC);
    loadNewProcessorDefaults();
    buildChpidMap();
}

void CopyProcPartContext::initForProcessorOrCSS()
{
    resetTargetProcessor();
    loadNewProcessorDefaults();
    resetTargetCSS();
    buildPartitionMap();
    buildChpidMap();
}

void CopyProcPartContext::initForPartition()
{
    resetPartitionTarget();
    buildChpidMap();
}

void CopyProcPartContext::resetTargetProcessor()
{
    targetIsXMPChannelSubsystem = true;
    targetProcessorId[0] = '\0';
    targetProcessor = nullptr;
    targetLimits = CopyTargetLimits{};
}

// Fills in only what the source kind can supply. A processor gives type, model, support level and
// configuration mode, a channel subsystem just the network and system names, and a partition
// nothing. The fields are cleared first, so nothing remains from an earlier call.
void CopyProcPartContext::loadNewProcessorDefaults()
{
    newProcessor = CopyNewProcessor{};
    const tagHPROC* source = sourceProcessor;
    if (source == nullptr)
        return;
    if (sourceIsXMPProcessor || sourceIsSMPProcessor) {
        newProcessor.configurationMode = static_cast<int32_t>(source->ulConfigMode);
        copyUpper(newProcessor.type, source->szProcUnit);
        copyUpper(newProcessor.model, source->szProcModel);
        std::snprintf(newProcessor.typeModel, sizeof newProcessor.typeModel, "%s-%s", newProcessor.type,
                      newProcessor.model);
        copyText(newProcessor.supportLevel, source->szSupportLevel);
    }
    if (sourceIsXMPProcessor || sourceIsSMPProcessor || sourceIsChannelSubsystem) {
        copyText(newProcessor.networkName, source->szNetwork);
        copyText(newProcessor.cpcName, source->szSystem);
        copyText(newProcessor.localSystemName, source->szLocalSystem);
    }
    if (sourceIsXMPProcessor) {
        newProcessor.channelSubsystemCount = HProc_getNumberOfCSs(source);
        std::string ids;
        for (const tagHCS* css :
             listOf<tagHCS>(CSS_COUNT, [this](OCL* list) { HProc_HCSSet(sourceProcessor, list); })) {
            char id[4];
            // The mask keeps the ID to one hexadecimal digit, which fits the small buffer.
            // Subsystems 0 and 1 give the text "0, 1".
            std::snprintf(id, sizeof id, "%X", static_cast<unsigned>(css->ulCssId & 0xF));
            ids += (ids.empty() ? "" : ", ") + std::string(id);
        }
        std::snprintf(newProcessor.createdCSSText, sizeof newProcessor.createdCSSText,
                      "Channel subsystem ID(s) %s will be created.", ids.c_str());
    }
}

// When a channel subsystem is copied, its own device limits are the starting values for the
// target; for other sources they start at zero.
void CopyProcPartContext::resetTargetCSS()
{
    targetCSSId = COPYCTX_NO_TARGET_CSS;
    targetCSSDescription[0] = '\0';
    targetCSSMaxDevices = {};
    if (sourceIsChannelSubsystem && sourceCSS != nullptr)
        for (size_t set = 0; set < targetCSSMaxDevices.size(); ++set)
            targetCSSMaxDevices[set] = static_cast<int32_t>(sourceCSS->aulDevLimits[set]);
    targetName[0] = '\0';
}

// Reads the limits of targetProcessor, which must be set beforehand, and then drops the chosen
// target subsystem, since that choice belonged to the previous processor.
void CopyProcPartContext::loadTargetLimits()
{
    RECORD_CHECK(targetProcessor, TYPE_HPROC);
    CopyTargetLimits& limits = targetLimits;
    // A nonzero result means that the limits could not be had, so fixed values take their place:
    // no additional subchannel sets, and a set 0 limit for the listed types only. For other types
    // maxDevices[0] keeps what it held.
    if (hiHProcLimitations(targetProcessor, &limits.maxChannelSubsystems, &limits.additionalSubchannelSets,
                           &limits.maxDevices[0], &limits.maxDevices[1], &limits.maxDevices[2], &limits.maxDevices[3],
                           &limits.maxPartitions) != 0) {
        limits.maxChannelSubsystems = static_cast<uint8_t>(CSS_COUNT);
        limits.additionalSubchannelSets = 0;
        const std::string type = targetProcessor->szProcUnit;
        if (type == "6436" || type == "6438")
            limits.maxDevices[0] = SET0_DEVICES_SMALL;
        else if (type == "6445" || type == "6447")
            limits.maxDevices[0] = SET0_DEVICES_LARGE;
        limits.maxDevices[1] = limits.maxDevices[2] = limits.maxDevices[3] = 0;
    }
    targetCSSId = COPYCTX_NO_TARGET_CSS;
    targetCSSDescription[0] = '\0';
    targetName[0] = '\0';
    // Only set 0 starts from the processor's limit. For a channel subsystem source, its own limits
    // then replace the values of the sets that the target supports: with one additional set, sets
    // 0 and 1 are taken over while 2 and 3 stay zero.
    targetCSSMaxDevices = {};
    targetCSSMaxDevices[0] = limits.maxDevices[0];
    if (sourceIsChannelSubsystem && sourceCSS != nullptr)
        for (size_t set = 0; set < targetCSSMaxDevices.size(); ++set)
            if (set <= std::min<size_t>(limits.additionalSubchannelSets, 3))
                targetCSSMaxDevices[set] = static_cast<int32_t>(sourceCSS->aulDevLimits[set]);
}

// Leaves the target processor, subsystem, name and number open; only the usage is carried over
// from the source partition.
void CopyProcPartContext::resetPartitionTarget()
{
    partitionTargetProcessor = nullptr;
    partitionTargetHCP = nullptr;
    targetPartitionName[0] = '\0';
    partitionTargetProcessorId[0] = '\0';
    targetPartitionDescription[0] = '\0';
    partitionTargetCSSId = 0;
    targetPartitionNumberGiven = 'N';
    targetPartitionNumber = 0;
    copyText(targetPartitionUsage, sourcePartition != nullptr ? sourcePartition->szUsage : "");
}

// Rebuilds the list from the source and gives each partition its own name as target name, so
// target names entered before are lost. Returns the number of partitions.
int32_t CopyProcPartContext::buildPartitionMap()
{
    RECORD_CHECK(sourceProcessor, TYPE_HPROC);
    std::vector<tagHPART*> parts;
    for (tagHPART* part : listOf<tagHPART>(16, [this](OCL* list) { HProc_HPartSet(sourceProcessor, list); }))
        if (!sourceIsChannelSubsystem || static_cast<int32_t>(part->ulCssId) == sourceCSSId)
            parts.push_back(part);
    // Numbers decide the order only if every partition has one. Mixing numbers and names in one
    // comparison would give no consistent order, which the sort requires, so a single partition
    // without a number switches the whole list to names.
    const bool allNumbered = std::all_of(parts.begin(), parts.end(), hasNumber);
    std::stable_sort(parts.begin(), parts.end(), [allNumbered](const tagHPART* a, const tagHPART* b) {
        return allNumbered ? a->ulImageNum < b->ulImageNum : lstrcmp(a->szName, b->szName) < 0;
    });
    partitionMap.clear();
    for (const tagHPART* part : parts) {
        PartitionMapEntry entry{};
        copyText(entry.sourcePartName, part->szName);
        entry.partNumber = hasNumber(part) ? static_cast<int32_t>(part->ulImageNum) : 0;
        partitionMap.push_back(entry);
    }
    partitionCount = static_cast<int32_t>(partitionMap.size());
    // The remainder keeps the subsystem ID to one digit, so subsystem 2 of processor P1 is shown
    // as "P1.2".
    if (sourceIsChannelSubsystem)
        std::snprintf(sourceName, sizeof sourceName, "%s.%d", sourceProcessor->szProcId, sourceCSSId % 10);
    else
        copyText(sourceName, sourceProcessor->szProcId);
    resetPartitionNames();
    return partitionCount;
}

void CopyProcPartContext::resetPartitionNames()
{
    for (PartitionMapEntry& entry : partitionMap)
        copyText(entry.targetPartName, entry.sourcePartName);
    partitionNamesReset = true;
}

// Works in two passes: the first collects and sorts the CHPIDs, the second works out how each is
// connected. A CHPID gets either a source port or a controller interface, never both, which keeps
// the lists of the two connection pages apart. All targets are cleared at the end.
int32_t CopyProcPartContext::buildChpidMap()
{
    RECORD_CHECK(sourceProcessor, TYPE_HPROC);
    std::vector<tagHCHPID*> candidates;
    // For a partition, only CHPIDs linked to it by access or by one of the candidate lists are
    // collected.
    if (sourceIsPartition)
        candidates =
            listOf<tagHCHPID>(64, [this](OCL* list) { HPart_HChpidSet(sourcePartition, list, ANY_PARTITION_LINK); });
    else
        candidates = listOf<tagHCHPID>(64, [this](OCL* list) { HProc_HChpidSet(sourceProcessor, list); });
    chpidMap.clear();
    // Without separate subsystems the entries are all filed under CSS 0, so the number alone
    // decides their order.
    const bool perCss = HProc_isXMP(sourceProcessor) && !sourceIsSMPProcessor;
    for (tagHCHPID* chpid : candidates) {
        if (sourceIsChannelSubsystem && static_cast<int32_t>(chpid->ulCssId) != sourceCSSId)
            continue;
        CopyChpidMapEntry entry;
        entry.sourceChpid = chpid;
        entry.cssId = perCss ? static_cast<int32_t>(chpid->ulCssId) : 0;
        entry.chpidNumber = static_cast<int32_t>(chpid->ulChpid);
        // Sorts by subsystem first and by CHPID number within it: CHPID 32 of CSS 1 gets 256 + 32
        // = 288, behind all of CSS 0.
        entry.sortKey = static_cast<uint16_t>(entry.cssId * 256 + entry.chpidNumber);
        chpidMap.push_back(entry);
    }
    std::stable_sort(chpidMap.begin(), chpidMap.end(),
                     [](const CopyChpidMapEntry& a, const CopyChpidMapEntry& b) { return a.sortKey < b.sortKey; });
    for (CopyChpidMapEntry& entry : chpidMap) {
        tagHCHPID* chpid = entry.sourceChpid;
        // The port of a spanned CHPID is read from its first instance, so the entries of its other
        // subsystems show the same port.
        const tagHCHPID* first = chpid->ulAccessMode == CHPID_ACCESS_SPAN ? HChpid_firstSpannedInstance(chpid) : chpid;
        entry.sourcePort = first != nullptr ? first->lpHPort : nullptr;
        if (tagHPORT* port = entry.sourcePort) {
            // A port that belongs to no switch still counts as a source port, but has COPYCTX_NONE
            // as its switch.
            entry.switchId =
                port->lpHSwitch != nullptr ? static_cast<uint8_t>(port->lpHSwitch->ulSwitchNum) : COPYCTX_NONE;
            entry.portAddress = static_cast<uint8_t>(port->ulPortNum);
            entry.isLurke = HChpid_isLurke(chpid) ? 1 : 0;
            // Falls back to the switch of the port when the CHPID names no dynamic switch.
            entry.dynamicSwitchId =
                chpid->eDynamicSwIdPresent == FLAG_YES ? static_cast<uint8_t>(chpid->ulDynamicSwId) : entry.switchId;
            entry.oneByteLinkAddresses = HChpid_uses1ByteDLAs(chpid) ? 1 : 0;
        }
        const tagPATH* path = chpid->lpPath;
        // A controller is looked up only for a CHPID that has a real path and no switch port.
        if (path != nullptr && !path_isNAPath(path) && entry.sourcePort == nullptr) {
            if (path_isType(path, 4) || path_isType(path, 5) || chpid->ulType == CHPID_TYPE_NO_CONTROLLER)
                entry.noControllerAssignment = 1;
            // In a copy of an XMP processor a spanned CHPID appears once per subsystem. Only the
            // first instance receives the interface, so its controller connection is not offered
            // several times.
            if (!sourceIsXMPProcessor || isFirstInstance(chpid)) {
                entry.controllerInterface = path_getRepeatableExtCUINT(chpid);
                if (entry.controllerInterface != nullptr)
                    entry.segmentInterfaceCount = interfacesOfSegment(entry.controllerInterface);
            }
        }
    }
    chpidCount = static_cast<int32_t>(chpidMap.size());
    chpidMapStale = true;
    // Has to follow the second pass, since the target fields of every entry in the finished map
    // are set here.
    clearChpidTargets();
    return chpidCount;
}

// Puts the map back to no target chosen, with -1 as the mark for a CHPID without one. The scenario
// returns to COPYCTX_REPEAT and the connections are cleared as well, because they depend on the
// target CHPIDs.
void CopyProcPartContext::clearChpidTargets()
{
    targetChpidTable.clear();
    mappedChpidCount = 0;
    for (CopyChpidMapEntry& entry : chpidMap) {
        entry.targetChpid = -1;
        entry.targetText[0] = '\0';
        entry.spanOptions.fill(0);
        entry.spanningMask = 0;
    }
    scenario = COPYCTX_REPEAT;
    clearConnectionTargets();
}

// Clears only the target side; the source port, switch and controller interface stay, so the
// connections can be set again without rebuilding the map.
void CopyProcPartContext::clearConnectionsOf(CopyChpidMapEntry& entry)
{
    entry.targetPort = nullptr;
    entry.targetSwitchId = COPYCTX_NONE;
    entry.targetPortAddress = COPYCTX_NONE;
    entry.targetHasSwitchConnection = 'N';
    forgetConnectionChoices(entry);
}

void CopyProcPartContext::clearConnectionTargets()
{
    for (CopyChpidMapEntry& entry : chpidMap)
        clearConnectionsOf(entry);
    // Must be reset together with the connections, as chooseScenario relies on this flag to know
    // whether the source connections are in place.
    connectionsSetForUpgrade = false;
}

// An upgrade keeps the existing cabling, so every target connection becomes the source port
// itself. Entries without a port are marked 'N'.
void CopyProcPartContext::setConnectionsForUpgrade()
{
    for (CopyChpidMapEntry& entry : chpidMap) {
        entry.targetPort = entry.sourcePort;
        entry.targetSwitchId = entry.switchId;
        entry.targetPortAddress = entry.portAddress;
        entry.targetHasSwitchConnection = entry.sourcePort != nullptr ? 'Y' : 'N';
        forgetConnectionChoices(entry);
    }
    connectionsSetForUpgrade = true;
}

// Connections change only when the flag shows that the other scenario's are in place. Choosing the
// upgrade twice in a row therefore keeps changes made to the connections in between, while going
// back to COPYCTX_REPEAT clears them.
void CopyProcPartContext::chooseScenario(int32_t chosen)
{
    scenario = chosen;
    if (chosen == COPYCTX_UPGRADE && !connectionsSetForUpgrade)
        setConnectionsForUpgrade();
    else if (chosen == COPYCTX_REPEAT && connectionsSetForUpgrade)
        clearConnectionTargets();
}

// CSS 0 is the highest bit, as in the spanning masks, so CSS 2 gives 0x20. Zero means that there
// is no subsystem to compare with: no target processor yet, one that is not XMP, or a subsystem
// not chosen or out of range.
uint8_t CopyProcPartContext::targetCSSBit() const
{
    const tagHPROC* processor = sourceIsPartition ? partitionTargetProcessor : targetProcessor;
    const int32_t css = sourceIsPartition ? partitionTargetCSSId : targetCSSId;
    if (processor == nullptr || !HProc_isXMP(processor) || css < 0 || css >= static_cast<int32_t>(CSS_COUNT))
        return 0;
    return static_cast<uint8_t>(0x80u >> css);
}

// Entry i of the result matches entry i of chpidMap, including CHPIDs whose target is still -1.
// The source and interface pointers are shared with the map, not duplicated.
std::vector<ChpidMapEntry> CopyProcPartContext::copyEntries() const
{
    std::vector<ChpidMapEntry> entries(chpidMap.size());
    for (size_t i = 0; i < chpidMap.size(); ++i) {
        const CopyChpidMapEntry& from = chpidMap[i];
        ChpidMapEntry& to = entries[i];
        to.cssId = from.cssId;
        to.chpidNumber = from.chpidNumber;
        to.targetChpid = from.targetChpid;
        to.switchId = from.switchId;
        to.targetSwitchId = from.targetSwitchId;
        to.portAddress = from.portAddress;
        to.targetPortAddress = from.targetPortAddress;
        to.targetHasSwitchConnection = from.targetHasSwitchConnection;
        to.spanningMask = from.spanningMask;
        to.source = from.sourceChpid;
        to.cuInt = from.controllerInterface;
        to.cuIntSelector = from.targetInterface;
    }
    return entries;
}
