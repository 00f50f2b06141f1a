// The summary page of the processor copy wizard: the copy on activation,
// the line that says what was copied or what was not, and the scenario.
#include "main/copywiz/copyprocwiz.h"

#include "di/hproccopy.h"
#include "objs/recordcheck.h"

namespace {

constexpr int32_t SUMMARY_HELP = 6006;

} // namespace

CopyProcWizardSummaryPage::CopyProcWizardSummaryPage() : CopySummaryPage("Summary", SUMMARY_HELP) {}

LRESULT CopyProcWizardSummaryPage::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYPAGE_ACTIVE)
        return CopySummaryPage::handleMessage(message, wParam, lParam);
    copyInUnit([this] { return copy(); }, [this] { return failureText(); });
    return 0;
}

std::string CopyProcWizardSummaryPage::scenarioLine() const
{
    return context_->scenario == COPYCTX_UPGRADE ? "The selected scenario was an 'upgrade' scenario.\r\n\r\n"
                                                 : "The selected scenario was a 'repeat' scenario.\r\n\r\n";
}

bool CopyProcWizardSummaryPage::copy()
{
    CopyProcPartContext& c = *context_;
    std::vector<ChpidMapEntry> entries = c.copyEntries();
    ChpidMapEntry* chpids = entries.empty() ? nullptr : entries.data();
    const bool repeat = c.scenario == COPYCTX_REPEAT;
    const char* sourceId = c.sourceProcessor->szProcId;
    if (c.sourceIsPartition) {
        tagHPART* part = HPart_copy(
            c.partitionTargetProcessorId, static_cast<uint32_t>(c.partitionTargetCSSId), c.targetPartitionName,
            c.targetPartitionDescription, static_cast<uint32_t>(c.targetPartitionNumberGiven),
            static_cast<uint32_t>(c.targetPartitionNumber), c.targetPartitionUsage, c.sourcePartition, c.chpidCount,
            c.mappedChpidCount, chpids, 0, nullptr, repeat, hwnd);
        if (part == nullptr)
            return false;
        if (c.targetIsXMPChannelSubsystem)
            appendSummary(copywiz_format(
                "The partition %s.%s was copied successfully to partition %s in channel subsystem %d of processor "
                "%s.\r\n",
                sourceId, c.sourcePartition->szName, c.targetPartitionName, c.partitionTargetCSSId,
                c.partitionTargetProcessorId));
        else
            appendSummary(copywiz_format(
                "The partition %s.%s was copied successfully to partition %s in processor %s.\r\n", sourceId,
                c.sourcePartition->szName, c.targetPartitionName, c.partitionTargetProcessorId));
        appendSummary(scenarioLine());
        return true;
    }
    if (!c.copiesIntoChannelSubsystem()) {
        const CopyNewProcessor& p = c.newProcessor;
        void* source = c.sourceIsChannelSubsystem ? static_cast<void*>(c.sourceCSS) : c.sourceProcessor;
        tagHPROC* proc = HProc_copy(p.id, p.shortName, p.description, p.serialNumber, p.type, p.model, p.supportLevel,
                                    static_cast<uint32_t>(p.configurationMode),
                                    static_cast<uint32_t>(p.channelSubsystemCount), p.networkName, p.cpcName,
                                    p.localSystemName, source, c.chpidCount, c.mappedChpidCount, chpids, repeat, hwnd);
        if (proc == nullptr)
            return false;
        if (c.sourceIsChannelSubsystem)
            appendSummary(copywiz_format("The channel subsystem %s.%d was copied successfully to processor %s.\r\n",
                                         sourceId, c.sourceCSSId, p.id));
        else
            appendSummary(
                copywiz_format("The processor %s was copied successfully to processor %s.\r\n", sourceId, p.id));
        appendSummary(scenarioLine());
        return true;
    }
    void* source = c.sourceIsChannelSubsystem ? static_cast<void*>(c.sourceCSS) : c.sourceProcessor;
    tagHCS* css = HCS_copy(c.targetProcessorId, static_cast<uint32_t>(c.targetCSSId), c.targetCSSDescription,
                           c.targetCSSMaxDevices[0], c.targetCSSMaxDevices[1], c.targetCSSMaxDevices[2],
                           c.targetCSSMaxDevices[3], source, c.chpidCount, c.mappedChpidCount, chpids, c.partitionCount,
                           c.partitionMap.empty() ? nullptr : c.partitionMap.data(), repeat, hwnd);
    if (css == nullptr)
        return false;
    RECORD_CHECK(css->lpHProc, TYPE_HPROC);
    if (c.sourceIsChannelSubsystem)
        appendSummary(
            copywiz_format("The channel subsystem %s.%d was copied successfully to channel subsystem %s.%d.\r\n",
                           sourceId, c.sourceCSSId, c.targetProcessorId, c.targetCSSId));
    else
        appendSummary(copywiz_format("The processor %s was copied successfully to channel subsystem %s.%d.\r\n",
                                     sourceId, css->lpHProc->szProcId, c.targetCSSId));
    appendSummary(scenarioLine());
    return true;
}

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
