// The summary page of the processor copy wizard: the copy on activation,
// after an Upgrade has recorded the CTC connections and CF partners it
// ends, and the report of what was made, or the line that says what was
// not.
#include <algorithm>
#include <utility>

#include "di/hproccopy.h"
#include "di/sctc.h"
#include "di/sctcinfo.h"
#include "hi/hproc.h"
#include "main/copywiz/copyprocwiz.h"
#include "objs/ocl.h"
#include "objs/recordcheck.h"

namespace copyprocsummary {

constexpr int32_t SUMMARY_HELP = 6006;
constexpr uint32_t CHPID_TYPE_FC = 14;

// The mode is compared as a whole value, so any other access mode counts as not spanned.
bool spanned(const tagHCHPID* chpid)
{
    return chpid->ulAccessMode == CHPID_ACCESS_SPAN;
}

} // namespace copyprocsummary

using namespace copyprocsummary;

// Tells whether the copy ends a point-to-point connection between chpid, which is being copied,
// and other, its far end. True makes recordEndedConnections list the connection as ended. The
// tests run from the general to the particular, and each relies on the earlier ones having failed:
// after the first, both CHPIDs are known to be on one processor.
bool copyproc_endsPointToPoint(const CopyProcPartContext& c, const tagHCHPID* chpid, const tagHCHPID* other)
{
    const tagHPROC* p = c.sourceProcessor;
    const bool numbersDiffer = c.sourcePartitionNumber != c.targetPartitionNumber;
    if (other->lpChpidProc != chpid->lpChpidProc)
        return true;
    // One spanned end is enough to pass this test. With chpid in channel subsystem 0 and other in
    // 1, neither spanned, the connection ends; if either is spanned, the later rules decide.
    if (!c.sourceIsXMPProcessor && HProc_isXMP(other->lpChpidProc) && !spanned(other) && !spanned(chpid) &&
        other->ulCssId != chpid->ulCssId)
        return true;
    // For the remaining types only a partition that changes its number ends the connection: 3 to 5
    // ends it, 3 to 3 keeps it, and a processor or channel subsystem source keeps it.
    if (other->ulType != CHPID_TYPE_FC)
        return c.sourceIsPartition && numbersDiffer;
    const bool intoCSS = c.targetIsXMPChannelSubsystem;
    // A channel subsystem keeps the connection only if it is number 0 and its target is not an XMP
    // channel subsystem.
    if (c.sourceIsChannelSubsystem)
        return intoCSS || c.sourceCSSId != 0;
    // An SMP processor loses it only on the way into a channel subsystem other than 0.
    if (c.sourceIsSMPProcessor)
        return intoCSS && c.targetCSSId != 0;
    if (!c.sourceIsPartition)
        return false;
    const auto otherCSS = static_cast<int32_t>(other->ulCssId);
    // From a processor that is not XMP, the partition must keep its number and, if it goes into a
    // channel subsystem, that one must be 0.
    if (!HProc_isXMP(p))
        return intoCSS ? c.partitionTargetCSSId != 0 || numbersDiffer : numbersDiffer;
    // All three must match to keep the connection. If other is in channel subsystem 1, a partition
    // copied from number 3 to number 3 in channel subsystem 1 of the same processor keeps it; a
    // new processor, channel subsystem or number ends it.
    if (intoCSS)
        return c.partitionTargetProcessor != p || otherCSS != c.partitionTargetCSSId || numbersDiffer;
    return otherCSS != 0 || numbersDiffer;
}

// Calls visit for the connections of chpid whose pair of ends is not yet in seen. The caller
// passes the same seen for a whole run, so a connection whose two ends are both copied is visited
// once. Further connections between the same two CHPIDs are passed over: the first in the list
// stands for the pair.
void copyproc_forEachNewCtcPair(OCL connections, tagHCHPID* chpid, CopyCtcPairs& seen,
                                const std::function<void(const tagSCTCCPINFO*, tagHCHPID*)>& visit)
{
    if (!bChpidParticipatesInCTCConnection_inOcl(chpid, connections))
        return;
    for (int32_t i = 0; i < ocl_size(connections); ++i) {
        const auto* connection = reinterpret_cast<const tagSCTCCPINFO*>(ocl_at(connections, i));
        if (SCTCCPInfo_getCTCChpid(connection) != chpid && SCTCCPInfo_getCNCChpid(connection) != chpid)
            continue;
        tagHCHPID* other = SCTCCPInfo_getOtherChpid(connection, chpid);
        // The order of the ends does not matter: a pair stored as (A, B) while A was handled is
        // found again when B comes up as (B, A).
        const bool known = std::any_of(seen.begin(), seen.end(), [&](const auto& pair) {
            return (pair.first == chpid && pair.second == other) || (pair.first == other && pair.second == chpid);
        });
        if (known)
            continue;
        // Stored before the visit, so the pair counts as seen even if visit decides to record
        // nothing.
        seen.emplace_back(chpid, other);
        visit(connection, other);
    }
}

CopyProcWizardSummaryPage::CopyProcWizardSummaryPage() : CopySummaryPage("Summary", SUMMARY_HELP) {}

// Runs the copy when the page becomes active. The failure text is handed over as a callable, so it
// is built from the context as it stands when it is called.
LRESULT CopyProcWizardSummaryPage::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYPAGE_ACTIVE)
        return CopySummaryPage::handleMessage(message, wParam, lParam);
    copyInUnit([this] { return copy(); }, [this] { return failureText(); });
    return 0;
}

std::string CopyProcWizardSummaryPage::scenarioLine() const
{
    return upgrade() ? "The selected scenario was an 'upgrade' scenario.\r\n\r\n"
                     : "The selected scenario was a 'repeat' scenario.\r\n\r\n";
}

// Has to run before the copy, because an Upgrade moves the very connections that are read here.
// The results go to endedCtcs_ and to the cfPartner fields of the map.
void CopyProcWizardSummaryPage::recordEndedConnections()
{
    CopyProcPartContext& c = *context_;
    endedCtcs_.clear();
    examined_ = c.sourceIsPartition      ? &c.sourcePartition->hdr
                : c.sourceCSS != nullptr ? &c.sourceCSS->hdr
                                         : &c.sourceProcessor->hdr;
    OCL connections = nullptr;
    // The list is held only until SCTC_releaseAll below. The recorded entries therefore keep the
    // CHPIDs, switch and ports taken from a connection, not a pointer to the connection itself.
    SCTC_getAllConnections(&connections);
    CopyCtcPairs seen;
    for (const CopyChpidMapEntry& entry : c.chpidMap) {
        tagHCHPID* chpid = entry.sourceChpid;
        // A negative target means the CHPID is not mapped, so its connections are not recorded;
        // the last loop gives it no CF partner either.
        if (entry.targetChpid < 0)
            continue;
        copyproc_forEachNewCtcPair(connections, chpid, seen, [&](const tagSCTCCPINFO* connection, tagHCHPID* other) {
            // A connection that is not point-to-point is recorded without further tests, its ends
            // in CTC, CNC order. A point-to-point one is recorded only if the rules above end it,
            // with the copied CHPID first and no switch or ports.
            if (SCTCCPInfo_isPointToPoint(connection) == 0)
                endedCtcs_.push_back(
                    CopyEndedCtc{SCTCCPInfo_getCTCChpid(connection), SCTCCPInfo_getCNCChpid(connection),
                                 SCTCCPInfo_getDynSwitch(connection), SCTCCPInfo_getEntryPort(connection),
                                 SCTCCPInfo_getExitPort(connection), false});
            else if (copyproc_endsPointToPoint(c, chpid, other))
                endedCtcs_.push_back(CopyEndedCtc{chpid, other, nullptr, nullptr, nullptr, true});
        });
    }
    SCTC_releaseAll(&connections);
    for (CopyChpidMapEntry& entry : c.chpidMap)
        entry.cfPartner = entry.targetChpid >= 0 ? entry.sourceChpid->lpHChpidCF : nullptr;
}

// Resets the results of an earlier run first, since the page can be activated again. It then makes
// one of three copies: a partition, a new processor, or a channel subsystem. A null result from
// the copy call returns false before anything is reported.
bool CopyProcWizardSummaryPage::copy()
{
    CopyProcPartContext& c = *context_;
    ctcHeaderWritten_ = cfHeaderWritten_ = samePlace_ = false;
    examined_ = nullptr;
    endedCtcs_.clear();
    newPartition_ = nullptr;
    newProcessor_ = nullptr;
    newCSS_ = nullptr;
    if (upgrade() && !c.chpidMap.empty())
        recordEndedConnections();
    // chpids points into this vector, so entries must stay alive and unchanged until the copy call
    // returns. An empty vector is passed as null.
    std::vector<ChpidMapEntry> entries = c.copyEntries();
    ChpidMapEntry* chpids = entries.empty() ? nullptr : entries.data();
    // The copies take the scenario: 1, an Upgrade, moves the source's
    // physical connections to the copy; 0, a Repeat, connects the copy as
    // the connection pages chose.
    const bool repeat = upgrade();
    if (c.sourceIsPartition) {
        newPartition_ = HPart_copy(
            c.partitionTargetProcessorId, static_cast<uint32_t>(c.partitionTargetCSSId), c.targetPartitionName,
            c.targetPartitionDescription, static_cast<uint32_t>(c.targetPartitionNumberGiven),
            static_cast<uint32_t>(c.targetPartitionNumber), c.targetPartitionUsage, c.sourcePartition, c.chpidCount,
            c.mappedChpidCount, chpids, 0, nullptr, repeat, hwnd);
        if (newPartition_ == nullptr)
            return false;
        reportPartition(newPartition_);
        return true;
    }
    // HProc_copy and HCS_copy both take either kind of source. One arm is cast to void* because
    // the two pointer types have no other common type.
    void* source = c.sourceIsChannelSubsystem ? static_cast<void*>(c.sourceCSS) : c.sourceProcessor;
    if (!c.copiesIntoChannelSubsystem()) {
        const CopyNewProcessor& p = c.newProcessor;
        newProcessor_ = HProc_copy(p.id, p.shortName, p.description, p.serialNumber, p.type, p.model, p.supportLevel,
                                   static_cast<uint32_t>(p.configurationMode),
                                   static_cast<uint32_t>(p.channelSubsystemCount), p.networkName, p.cpcName,
                                   p.localSystemName, source, c.chpidCount, c.mappedChpidCount, chpids, repeat, hwnd);
        if (newProcessor_ == nullptr)
            return false;
        reportProcessor(newProcessor_);
        return true;
    }
    newCSS_ = HCS_copy(c.targetProcessorId, static_cast<uint32_t>(c.targetCSSId), c.targetCSSDescription,
                       c.targetCSSMaxDevices[0], c.targetCSSMaxDevices[1], c.targetCSSMaxDevices[2],
                       c.targetCSSMaxDevices[3], source, c.chpidCount, c.mappedChpidCount, chpids, c.partitionCount,
                       c.partitionMap.empty() ? nullptr : c.partitionMap.data(), repeat, hwnd);
    if (newCSS_ == nullptr)
        return false;
    RECORD_CHECK(newCSS_->lpHProc, TYPE_HPROC);
    reportChannelSubsystem(newCSS_);
    return true;
}

// Follows the same branches as copy(), so the sentence names the target that was tried; a change
// to the branches in one belongs in the other too. sourceProcessor is read for each kind of source
// and must not be null.
std::string CopyProcWizardSummaryPage::failureText() const
{
    const CopyProcPartContext& c = *context_;
    const char* sourceId = c.sourceProcessor->szProcId;
    std::string line;
    if (c.sourceIsPartition) {
        if (c.targetIsXMPChannelSubsystem)
            line = copywiz_format(
                "The partition %s.%s was not copied to partition %s in channel subsystem %d of processor %s.\r\n",
                sourceId, c.sourcePartition->szName, c.targetPartitionName, c.partitionTargetCSSId,
                c.partitionTargetProcessorId);
        else
            line = copywiz_format("The partition %s.%s was not copied to partition %s in processor %s.\r\n", sourceId,
                                  c.sourcePartition->szName, c.targetPartitionName, c.partitionTargetProcessorId);
    } else if (!c.copiesIntoChannelSubsystem()) {
        if (c.sourceIsChannelSubsystem)
            line = copywiz_format("The channel subsystem %d was not copied to the processor %s.\r\n", c.sourceCSSId,
                                  c.newProcessor.id);
        else
            line =
                copywiz_format("The processor %s was not copied to the processor %s.\r\n", sourceId, c.newProcessor.id);
    } else if (c.sourceIsChannelSubsystem) {
        line = copywiz_format("The channel subsystem %d was not copied to the channel subsystem %d.\r\n", c.sourceCSSId,
                              c.targetCSSId);
    } else {
        line =
            copywiz_format("The processor %s was not copied to the channel subsystem %d.\r\n", sourceId, c.targetCSSId);
    }
    return line + scenarioLine();
}
