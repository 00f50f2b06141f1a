// The report of a processor, channel-subsystem or partition copy: what was
// made, how the CHPIDs were mapped, which connections moved, and which CTC
// and CF connections ended or were made. Host names and descriptions are
// only ever %s arguments.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "di/conintf.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/hitext.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/sctc.h"
#include "di/sctcinfo.h"
#include "di/view.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "main/connect/rchpids.h"
#include "main/copywiz/copyprocwiz.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/oclcpp.h"

namespace copyprocreport {

// A CHPID belongs to the partition's list if it is linked in any of these ways, by access or as a
// candidate.
constexpr uint16_t ANY_PARTITION_LINK =
    HCHPIDPART_ACCESS | HCHPIDPART_CANDIDATE_SHARED | HCHPIDPART_CANDIDATE_RECONFIG | HCHPIDPART_CANDIDATE_DEDICATED;
constexpr char kCtcSection[] = "--- CHPID-to-CHPID Connections ---\r\n";
constexpr char kCfSection[] = "--- Coupling Facility Connections ---\r\n";
constexpr char kCtcColumns[] = "Source CHPID                Target CHPID               Route with\r\n";
constexpr char kTwoColumns[] = "Source CHPID                Target CHPID      \r\n";
constexpr char kSpannedColumns[] = "Source CHPID                Target CHPID           Spanned with\r\n";
// Width and precision are equal, so a field is both padded and cut to its column: a source text
// longer than 21 characters loses its end instead of shifting the target column. The heading lines
// above are spaced for these widths.
constexpr char kPairLine[] = "%-21.21s  %-3.3s  %-21.21s  \r\n";
constexpr char kSpannedLine[] = "%-21.21s  %-3.3s  %-21.21s  %-10.10s \r\n";
constexpr char kBlanks[] = "   ";
constexpr char kSwitch[] = "SWITCH";
constexpr char kRange[] = "..";
constexpr char kCFUsage[] = "CF";
// Compared with ulAccessMode in createdCfConnections.
constexpr uint32_t DEDICATED = 1;

std::vector<tagHCHPID*> chpidsOf(const tagHPART* part)
{
    OclTemplate<tagHCHPID> list(64);
    HPart_HChpidSet(part, list.getOclRef(), ANY_PARTITION_LINK);
    return list.toVector();
}

std::vector<tagHCHPID*> chpidsOf(tagHPROC* proc)
{
    OclTemplate<tagHCHPID> list(256);
    HProc_HChpidSet(proc, list.getOclRef());
    return list.toVector();
}

// A CHPID without a path is treated as type 0 and shows "NA", as does a type not listed here.
const char* interfaceTypeText(const tagHCHPID* chpid)
{
    switch (chpid->lpPath != nullptr ? chpid->lpPath->lInterfaceType : 0) {
    case 1:
        return "P";
    case 2:
        return "S";
    case 4:
        return "I";
    case 5:
        return "O";
    default:
        return "NA";
    }
}

// Only the low eight bits are printed, so port number 0x1A5 appears as A5. A missing port gives
// FF, which keeps the two-digit column filled.
uint32_t portAddress(const tagHPORT* port)
{
    return port != nullptr ? port->ulPortNum & 0xFFu : 0xFFu;
}

uint32_t switchOf(const tagHPORT* port)
{
    return port != nullptr && port->lpHSwitch != nullptr ? port->lpHSwitch->ulSwitchNum & 0xFFu : 0xFFu;
}

// The route of a switched connection: one switch when both ports lie on
// the dynamic switch, else each port with its switch.
std::string route(const tagHSWITCH* dynamicSwitch, const tagHPORT* entry, const tagHPORT* exit)
{
    // Without a dynamic switch neither port can lie on it, so the long form is used and null
    // pointers are never followed.
    const auto lies = [dynamicSwitch](const tagHPORT* port) {
        return dynamicSwitch != nullptr && port != nullptr && port->lpHSwitch == dynamicSwitch;
    };
    // With dynamic switch 5 and ports 1A and 2B this gives "SWITCH  5(1A .. 2B)". If the ports lie
    // on switches 5 and 6, the form below gives "SWITCH 05.1A .. SWITCH 06.2B".
    if (lies(entry) && lies(exit))
        return copywiz_format("%-6.6s %2X(%2.2X %-2.2s %2.2X)", kSwitch, dynamicSwitch->ulSwitchNum & 0xFFu,
                              portAddress(entry), kRange, portAddress(exit));
    return copywiz_format("%-6.6s %2.2X.%2.2X %-2.2s %-6.6s %2.2X.%2.2X", kSwitch, switchOf(entry), portAddress(entry),
                          kRange, kSwitch, switchOf(exit), portAddress(exit));
}

std::string ctcLine(tagHCHPID* first, tagHCHPID* other, const std::string& routeText)
{
    return copywiz_format("%-21.21s  %-3.3s  %-21.21s  %-3.3s %s \r\n", copyproc_chpidReportText(first).c_str(),
                          kBlanks, copyproc_chpidReportText(other).c_str(), kBlanks, routeText.c_str());
}

// Lists the channel subsystems of a spanned CHPID from a mask whose highest bit is subsystem 0.
// Mask 0xA0 with a spanned count of 2 gives "[0/2]"; a CHPID that is not spanned gets dashes.
std::string spanningText(const tagHCHPID* chpid)
{
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return "------";
    std::string text = "[";
    uint32_t written = 0;
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        if ((chpid->bCssMask & (0x80u >> css)) == 0)
            continue;
        char id[4];
        std::snprintf(id, sizeof id, "%1X", css);
        text += id;
        // The slash is placed by count, so that none follows the last subsystem. This relies on
        // ulSpannedCount matching the number of bits set in the mask.
        if (++written < chpid->ulSpannedCount)
            text += "/";
    }
    return text + "]";
}

} // namespace copyprocreport

using namespace copyprocreport;

// Joins name, interface type and CHPID type. The report tables cut this text to 21 characters.
std::string copyproc_chpidReportText(tagHCHPID* chpid)
{
    char name[RINGSTRING_SIZE] = "";
    nameObjectBarText(chpid, name, sizeof name);
    return copywiz_format("%s %s %s", name, interfaceTypeText(chpid), HChpid_szType(chpid));
}

// Finds the CHPID made for a map entry by looking up its number in whatever the copy created:
// partition, channel subsystem or processor, tested in that order. The result is null for an
// unmapped entry or an unknown number, so callers have to check it.
tagHCHPID* CopyProcWizardSummaryPage::targetOf(const CopyChpidMapEntry& entry) const
{
    if (entry.targetChpid < 0)
        return nullptr;
    const auto number = static_cast<uint32_t>(entry.targetChpid);
    // The lookup goes through the channel subsystem the partition belongs to, because the number
    // alone does not say which one is meant.
    if (newPartition_ != nullptr)
        return HCP_findHChpidWithID(HPart_getHCP(newPartition_), number);
    if (newCSS_ != nullptr)
        return HCP_findHChpidWithID(HProc_getHCP(newCSS_->lpHProc, newCSS_->ulCssId), number);
    if (newProcessor_ == nullptr)
        return nullptr;
    // By number, and in a new XMP processor in the entry's channel
    // subsystem: the copy need not keep the source's order.
    const bool perCSS = HProc_isXMP(newProcessor_);
    // The processor's CHPID list is fetched anew for each call, that is, once for every mapped
    // entry of a table.
    for (tagHCHPID* chpid : chpidsOf(newProcessor_))
        if (chpid->ulChpid == number && (!perCSS || chpid->ulCssId == static_cast<uint32_t>(entry.cssId)))
            return chpid;
    return nullptr;
}

// partitionLine tests the same two flags. They must be changed together, or the headings no longer
// stand over their columns.
std::string CopyProcWizardSummaryPage::partitionHeader() const
{
    const CopyProcPartContext& c = *context_;
    return c.sourceIsXMPProcessor || c.targetIsXMPChannelSubsystem ? "Name      CSS-ID  ZOV-ID  Usage  Description\r\n"
                                                                   : "Name      ZOV-ID  Usage  Description\r\n";
}

std::string CopyProcWizardSummaryPage::partitionLine(const tagHPART* part) const
{
    const CopyProcPartContext& c = *context_;
    if (c.sourceIsXMPProcessor || c.targetIsXMPChannelSubsystem)
        return copywiz_format("%-8.8s  %4.1X    %4.1X    %-5.5s  %-32.32s\r\n", part->szName, part->ulCssId,
                              part->ulImageNum, part->szUsage, part->szDescription);
    return copywiz_format("%-8.8s  %4.1X    %-5.5s  %-32.32s\r\n", part->szName, part->ulImageNum, part->szUsage,
                          part->szDescription);
}

// The formats pad with zeros: subsystem 1 is shown as "01" and a limit of 0 as "00000".
std::string CopyProcWizardSummaryPage::cssBlock(const tagHCS* css) const
{
    return copywiz_format("ID  Description\r\n%-2.2d  %-32.32s\r\n\r\n", static_cast<int>(css->ulCssId),
                          css->szDescription) +
           copywiz_format("Maximum number of devices:\r\nin subchannel set 0:  %5.5d\r\nin subchannel set 1:  "
                          "%5.5d\r\nin subchannel set 2:  %5.5d\r\n\r\n",
                          static_cast<int>(css->aulDevLimits[0]), static_cast<int>(css->aulDevLimits[1]),
                          static_cast<int>(css->aulDevLimits[2]));
}

// Writes one line for each mapped entry, with the subsystems the target spans if asked for. The
// report of a partition copied into a channel subsystem and that of a new channel subsystem ask
// for them.
void CopyProcWizardSummaryPage::mappingTable(bool withSpanning)
{
    appendSummary(withSpanning ? kSpannedColumns : kTwoColumns);
    for (const CopyChpidMapEntry& entry : context_->chpidMap) {
        if (entry.targetChpid < 0)
            continue;
        tagHCHPID* target = targetOf(entry);
        const std::string source = copyproc_chpidReportText(entry.sourceChpid);
        // If the target CHPID cannot be found, the line is still written with an empty target
        // column, so the mapping of the source is not lost from the report.
        const std::string made = target != nullptr ? copyproc_chpidReportText(target) : std::string();
        if (withSpanning)
            appendSummary(copywiz_format(kSpannedLine, source.c_str(), kBlanks, made.c_str(),
                                         target != nullptr ? spanningText(target).c_str() : ""));
        else
            appendSummary(copywiz_format(kPairLine, source.c_str(), kBlanks, made.c_str()));
    }
    appendSummary("\r\n\r\n");
}

// Writes the heading, a sentence that depends on upgrade(), and a line for each CHPID with its
// connection and cable.
void CopyProcWizardSummaryPage::chpidList(const std::string& heading, const std::vector<tagHCHPID*>& chpids)
{
    appendSummary(heading + "\r\n");
    appendSummary(upgrade() ? "The moved physical connections as well as the corresponding cable IDs (if existing) "
                              "are also contained in the list:\r\n"
                            : "Also, the selected CHPID<->switch port connections and CHPID<->controller interface "
                              "connections are shown in the list:\r\n");
    for (tagHCHPID* chpid : chpids) {
        char text[RINGSTRING_SIZE] = "";
        // For a spanned CHPID the connection is read from its first spanned instance, which may
        // hold the path when the listed instance does not.
        tagHCHPID* first = chpid->ulAccessMode == CHPID_ACCESS_SPAN ? rchpids_firstSpannedInstance(chpid) : nullptr;
        char connection[RINGSTRING_SIZE] = "";
        if (first != nullptr && first->lpPath != nullptr)
            connectionText(first, connection, sizeof connection);
        std::string line;
        // If the first instance has a connection, its text is joined to the CHPID's own short
        // text. Otherwise fullObjectBarText describes the CHPID by itself.
        if (connection[0] != '\0') {
            objectBarText(chpid, text, sizeof text, 3);
            line = copywiz_format("%sto %s", text, connection);
        } else {
            fullObjectBarText(chpid, text, sizeof text);
            line = text;
        }
        // The cable is looked up on the same instance the connection came from. A CHPID without a
        // path or cable gets no cable name.
        tagHCHPID* carrier = first != nullptr && first->lpPath != nullptr ? first : chpid;
        if (carrier->lpPath != nullptr)
            if (const tagCABLE* cable = ConnectionInterface(carrier->lpPath).getConnectionCable())
                line += copywiz_format(" %s", cable->szName);
        appendSummary(copywiz_format("%s \r\n", line.c_str()));
    }
    appendSummary("\r\n");
}

// A connection counts as moved if the mapped target now has one. The test is therefore made on the
// target, while the line names the source CHPID.
void CopyProcWizardSummaryPage::movedConnections()
{
    bool first = true;
    for (const CopyChpidMapEntry& entry : context_->chpidMap) {
        tagHCHPID* target = targetOf(entry);
        if (target == nullptr || target->lpPath == nullptr || target->lpPath->lConnCount == 0)
            continue;
        if (first)
            appendSummary("The following list shows all CHPIDs on the source channel subsystem/processor for which "
                          "the physical connection was moved to the corresponding mapped CHPID on the target "
                          "processor: \r\n");
        first = false;
        // After a channel subsystem copy the source is shown by its first spanned instance; the
        // other copies name the entry's own CHPID.
        tagHCHPID* source = newCSS_ != nullptr ? rchpids_firstSpannedInstance(entry.sourceChpid) : entry.sourceChpid;
        appendSummary(copywiz_format("%-21.21s \r\n", copyproc_chpidReportText(source).c_str()));
    }
    appendSummary("\r\n\r\n");
}

// Ended and created connections share one section heading, and either list may be empty. The flag
// is a member so that whichever method writes first adds the heading and the other does not repeat
// it.
void CopyProcWizardSummaryPage::ctcHeader()
{
    if (!ctcHeaderWritten_)
        appendSummary(std::string(kCtcSection) + "\r\n");
    ctcHeaderWritten_ = true;
}

// Works like ctcHeader, for the two lists of coupling facility connections.
void CopyProcWizardSummaryPage::cfHeader()
{
    if (!cfHeaderWritten_)
        appendSummary(std::string(kCfSection) + "\r\n");
    cfHeaderWritten_ = true;
}

// A point-to-point connection has no switch or ports to show, so it is dealt with before route is
// called.
std::string CopyProcWizardSummaryPage::routeText(const tagSCTCCPINFO* connection) const
{
    if (SCTCCPInfo_isPointToPoint(connection) != 0)
        return copywiz_format("%-21.21s", RingString(MSGID_POINT_TO_POINT));
    return route(SCTCCPInfo_getDynSwitch(connection), SCTCCPInfo_getEntryPort(connection),
                 SCTCCPInfo_getExitPort(connection));
}

// Ended connections come from what was recorded in endedCtcs_, including switch and ports, and not
// from a new query, which would not return connections that no longer exist.
void CopyProcWizardSummaryPage::endedCtcConnections()
{
    if (endedCtcs_.empty())
        return;
    ctcHeader();
    appendSummary("The following CTC connections on the source object are not longer defined:\r\n");
    appendSummary(kCtcColumns);
    for (const CopyEndedCtc& ended : endedCtcs_)
        appendSummary(ctcLine(ended.first, ended.other,
                              ended.pointToPoint ? RingString(MSGID_POINT_TO_POINT)
                                                 : route(ended.dynamicSwitch, ended.entryPort, ended.exitPort)));
}

// Asks for all CTC connections once and picks out those of the copied CHPIDs. The connection
// records are read only inside the loop, before SCTC_releaseAll gives the list back.
void CopyProcWizardSummaryPage::createdCtcConnections()
{
    OCL connections = nullptr;
    SCTC_getAllConnections(&connections);
    // Kept outside the loop so that pairs met for one entry are still known at the next; both ends
    // of a connection may be among the copied CHPIDs.
    CopyCtcPairs seen;
    bool first = true;
    for (const CopyChpidMapEntry& entry : context_->chpidMap) {
        tagHCHPID* target = targetOf(entry);
        if (target == nullptr)
            continue;
        copyproc_forEachNewCtcPair(connections, target, seen, [&](const tagSCTCCPINFO* connection, tagHCHPID* other) {
            // Headings are written only when there is a first connection, so a copy without CTC
            // connections leaves no empty table.
            if (first) {
                ctcHeader();
                appendSummary("The following CTC connections have been created:\r\n");
                appendSummary(kCtcColumns);
            }
            first = false;
            // A point-to-point line starts with the copied CHPID. On a switched line the CTC side
            // comes first and the CNC side second, whichever of them was copied.
            if (SCTCCPInfo_isPointToPoint(connection) != 0)
                appendSummary(ctcLine(target, other, routeText(connection)));
            else
                appendSummary(ctcLine(SCTCCPInfo_getCTCChpid(connection), SCTCCPInfo_getCNCChpid(connection),
                                      routeText(connection)));
        });
    }
    SCTC_releaseAll(&connections);
}

// cfPartner is the partner remembered in the map entry. If the source CHPID has no lpHChpidCF any
// more, that connection has ended.
void CopyProcWizardSummaryPage::endedCfConnections()
{
    if (examined_ == nullptr)
        return;
    bool first = true;
    for (const CopyChpidMapEntry& entry : context_->chpidMap) {
        if (entry.cfPartner == nullptr || entry.sourceChpid->lpHChpidCF != nullptr)
            continue;
        if (first) {
            cfHeader();
            appendSummary("The following CF connections on the source object are not longer defined:\r\n");
            appendSummary(kTwoColumns);
        }
        first = false;
        // The partner goes in the first column and the copied CHPID in the second;
        // createdCfConnections uses the same order.
        appendSummary(copywiz_format(kPairLine, copyproc_chpidReportText(entry.cfPartner).c_str(), kBlanks,
                                     copyproc_chpidReportText(entry.sourceChpid).c_str()));
    }
}

void CopyProcWizardSummaryPage::createdCfConnections()
{
    bool first = true;
    for (const CopyChpidMapEntry& entry : context_->chpidMap) {
        tagHCHPID* target = targetOf(entry);
        if (target == nullptr)
            continue;
        tagHCHPID* partner = target->lpHChpidCF;
        // After a partition copy a spanned target may have no partner itself, so its first spanned
        // instance is asked instead. From here on target is that instance, and it is also the one
        // tested and printed below.
        if (partner == nullptr && newPartition_ != nullptr && target->ulAccessMode == CHPID_ACCESS_SPAN) {
            target = rchpids_firstSpannedInstance(target);
            partner = target->lpHChpidCF;
        }
        if (partner == nullptr)
            continue;
        // For a new partition whose usage is CF, only connections of dedicated CHPIDs are listed.
        if (newPartition_ != nullptr && std::string(newPartition_->szUsage) == kCFUsage &&
            target->ulAccessMode != DEDICATED)
            continue;
        if (first) {
            cfHeader();
            appendSummary("The following CF connections have been created:\r\n");
            appendSummary(kTwoColumns);
        }
        first = false;
        appendSummary(copywiz_format(kPairLine, copyproc_chpidReportText(partner).c_str(), kBlanks,
                                     copyproc_chpidReportText(target).c_str()));
    }
}

// Fixes the order for all three reports: moved connections, ended and created CTC connections,
// ended and created CF connections. Moved and ended ones appear only for an upgrade. The text
// arguments carry just the blank lines in which the reports differ.
void CopyProcWizardSummaryPage::connectionSections(const char* afterEnded, const char* beforeCreated, bool created,
                                                   const char* afterCreated)
{
    if (upgrade()) {
        appendSummary("\r\n");
        movedConnections();
        endedCtcConnections();
        appendSummary(afterEnded);
    }
    appendSummary(beforeCreated);
    if (created)
        createdCtcConnections();
    appendSummary(afterCreated);
    if (upgrade())
        endedCfConnections();
    appendSummary("\r\n");
    createdCfConnections();
}

// Reports the partition first and then its CHPIDs, their mapping and their connections. The CSS
// number appears in the sentences only if the target is a channel subsystem of an XMP processor.
void CopyProcWizardSummaryPage::reportPartition(tagHPART* part)
{
    CopyProcPartContext& c = *context_;
    const char* sourceId = c.sourceProcessor->szProcId;
    const bool intoCSS = c.targetIsXMPChannelSubsystem;
    if (intoCSS)
        appendSummary(copywiz_format(
            "The partition %s.%s was copied successfully to partition %s in channel subsystem %d of processor %s.\r\n",
            sourceId, c.sourcePartition->szName, c.targetPartitionName, c.partitionTargetCSSId,
            c.partitionTargetProcessorId));
    else
        appendSummary(copywiz_format("The partition %s.%s was copied successfully to partition %s in processor %s.\r\n",
                                     sourceId, c.sourcePartition->szName, c.targetPartitionName,
                                     c.partitionTargetProcessorId));
    appendSummary(scenarioLine());
    if (intoCSS)
        appendSummary(copywiz_format(
            "The following partition has been created in channel subsystem %d of processor %s:", c.partitionTargetCSSId,
            c.partitionTargetProcessorId));
    else
        appendSummary(
            copywiz_format("The following partition has been created in processor %s:", c.partitionTargetProcessorId));
    appendSummary("\r\n" + partitionHeader() + partitionLine(part) + "\r\n");
    // Without CHPIDs in the access or candidate list there is nothing to map or connect, so the
    // report ends after the partition line.
    const std::vector<tagHCHPID*> chpids = chpidsOf(part);
    if (chpids.empty())
        return;
    appendSummary("CHPIDs which have the copied partition in the access or candidate list of the source channel "
                  "subsystem/processor have been mapped to CHPIDs on the target processor as follows: \r\n");
    mappingTable(intoCSS);
    appendSummary("\r\n");
    chpidList(intoCSS ? "The following list shows all CHPIDs on the target channel subsystem which have the new "
                        "partition in the access or candidate list."
                      : "The following list shows all CHPIDs on the target processor which have the new partition in "
                        "the access or candidate list.",
              chpids);
    appendSummary("\r\n");
    // The place is the same if the processor is the same and, for a channel subsystem target, the
    // subsystem too. Copying from subsystem 1 to subsystem 1 of one processor gives true, to
    // subsystem 2 false.
    samePlace_ = part->lpHProc == c.sourceProcessor &&
                 (!intoCSS || c.partitionTargetCSSId == static_cast<int32_t>(c.sourcePartition->ulCssId));
    // Created CTC connections are left out only when the partition was copied within the same
    // place and this is no upgrade.
    connectionSections("", "", upgrade() || !samePlace_, "");
}

// Describes the new processor from the top down: identity, channel subsystems, partitions, CHPIDs
// and connections. Levels without members are skipped together with their headings.
void CopyProcWizardSummaryPage::reportProcessor(tagHPROC* proc)
{
    CopyProcPartContext& c = *context_;
    const char* sourceId = c.sourceProcessor->szProcId;
    if (c.sourceIsChannelSubsystem)
        appendSummary(copywiz_format("The channel subsystem %s.%d was copied successfully to processor %s.\r\n",
                                     sourceId, c.sourceCSSId, proc->szProcId));
    else
        appendSummary(
            copywiz_format("The processor %s was copied successfully to processor %s.\r\n", sourceId, proc->szProcId));
    appendSummary(scenarioLine());
    // The machine may be missing; the brackets at the end of the identity line then stay empty.
    const tagMACHINE* machine = HProc_machine(proc);
    const std::string identity =
        copywiz_format("      %s %s-%s %s[%s]", proc->szProcId, proc->szProcUnit, proc->szProcModel, proc->szLocation,
                       machine != nullptr ? machine->szAbbrev : "");
    appendSummary("The following processor has been created:\r\n");
    appendSummary(copywiz_format("%-80.80s  \r\n", identity.c_str()));
    // The mode is right-aligned in five characters, so "LPAR" gets one leading blank and "BASIC"
    // fills the field.
    appendSummary(
        copywiz_format("%-4.4s  %-5.5s  %5.5s \r\n", "    ", "Mode:", proc->ulConfigMode == 1 ? "BASIC" : "LPAR"));
    appendSummary(
        copywiz_format("%-4.4s  %-14.14s  %-50.50s \r\n\r\n", "    ", "Support level:", proc->szSupportLevel));
    OclTemplate<tagHCS> subsystems(CSS_COUNT);
    HProc_HCSSet(proc, subsystems.getOclRef());
    if (subsystems.size() > 0) {
        appendSummary("The following channel subsystems have been created on the target processor:\r\n");
        for (const tagHCS* css : subsystems.toVector())
            appendSummary(cssBlock(css));
    }
    OclTemplate<tagHPART> parts(64);
    HProc_HPartSet(proc, parts.getOclRef());
    if (parts.size() > 0) {
        appendSummary("The following partitions have been created on the target processor:\r\n" + partitionHeader());
        for (const tagHPART* part : parts.toVector())
            appendSummary(partitionLine(part));
        appendSummary("\r\n");
    }
    // Returning here skips the mapping, the CHPID list and all connection sections, since every
    // one of them is driven by the map entries.
    if (c.chpidMap.empty())
        return;
    appendSummary("\r\nCHPIDs which have the copied processor in the access or candidate list of the source channel "
                  "subsystem/processor have been mapped to CHPIDs on the target processor as follows: \r\n");
    mappingTable(false);
    appendSummary("\r\n");
    chpidList("The following list shows all CHPIDs on the target processor.", chpidsOf(proc));
    appendSummary("\r\n");
    connectionSections("", "\r\n", true, "");
}

// Reports a copy whose target is a channel subsystem; the source may be a channel subsystem or a
// whole processor, which only changes the opening sentence.
void CopyProcWizardSummaryPage::reportChannelSubsystem(tagHCS* css)
{
    CopyProcPartContext& c = *context_;
    const char* sourceId = c.sourceProcessor->szProcId;
    if (c.sourceIsChannelSubsystem)
        appendSummary(
            copywiz_format("The channel subsystem %s.%d was copied successfully to channel subsystem %s.%d.\r\n",
                           sourceId, c.sourceCSSId, css->lpHProc->szProcId, c.targetCSSId));
    else
        appendSummary(copywiz_format("The processor %s was copied successfully to channel subsystem %s.%d.\r\n",
                                     sourceId, css->lpHProc->szProcId, c.targetCSSId));
    appendSummary(scenarioLine());
    appendSummary("The following channel subsystem has been created:\r\n" + cssBlock(css));
    if (c.partitionCount > 0) {
        appendSummary("Partitions of the source channel subsystem/processor have been mapped to partitions on the "
                      "target channel subsystem as follows:\r\nSource Partition  Target Partition\r\n");
        // The precision cuts each name to eight characters while the width pads it to sixteen,
        // which lines the names up under the two headings.
        for (const PartitionMapEntry& row : c.partitionMap)
            appendSummary(copywiz_format("%-16.8s  %-16.8s\r\n", row.sourcePartName, row.targetPartName));
        appendSummary("\r\nThe following list shows all partitions on the target channel subsystem:\r\n"
                      "Name      CSS-ID  ZOV-ID  Usage  Description\r\n");
        OclTemplate<tagHPART> parts(64);
        // The set holds the partitions of the whole processor, so those of other channel
        // subsystems are filtered out by CSS number, as is done for the CHPIDs below.
        HProc_HPartSet(css->lpHProc, parts.getOclRef());
        for (const tagHPART* part : parts.toVector())
            if (part->ulCssId == css->ulCssId)
                appendSummary(partitionLine(part));
        appendSummary("\r\n");
    }
    if (c.chpidMap.empty())
        return;
    // The map may have entries of which none is mapped. The table and the CHPID list are then left
    // out, but the connection sections still follow.
    if (c.mappedChpidCount > 0) {
        appendSummary("\r\nCHPIDs of the source channel subsystem/processor have been mapped to CHPIDs on the target "
                      "channel subsystem as follows:\r\n");
        mappingTable(true);
        std::vector<tagHCHPID*> chpids;
        for (tagHCHPID* chpid : chpidsOf(css->lpHProc))
            if (chpid->ulCssId == css->ulCssId)
                chpids.push_back(chpid);
        // The list shows every CHPID of the target subsystem, not just those the copy mapped.
        chpidList("The following list shows all CHPIDs on the target channel subsystem.", chpids);
    }
    connectionSections("\r\n", "", true, "\r\n");
}
