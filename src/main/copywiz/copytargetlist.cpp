// Which processors the copy may go into, and the refusal of a target with
// alternate processors.
#include "main/copywiz/copytargets.h"

#include <plat/dlg.h>

#include "di/distart.h"
#include "di/gen.h"
#include "di/hproccopy.h"
#include "di/view.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/procsupport.h"
#include "main/copywiz/copywizard.h"
#include "objs/oclcpp.h"

namespace {

constexpr char kTargetAlternates[] = "Target processor %s has at least one alternate processor assigned.\n"
                                     "Alternate processors are not allowed for a target processor.";

std::vector<tagHPROC*> allTargetCandidates()
{
    OclTemplate<tagHPROC> list(32);
    HProc_allSet(list.getOclRef());
    return list.toVector();
}

// The processor's limits, when the host knows them and it is the current
// view of its machine.
bool targetLimitsKnown(tagHPROC* proc, uint8_t* maxCSSs, int32_t* maxParts)
{
    return hiHProcLimitations(proc, maxCSSs, nullptr, nullptr, nullptr, nullptr, nullptr, maxParts) == 0 &&
           HProc_isPrimary(proc);
}

} // namespace

std::vector<tagHPART*> copytgt_processorPartitions(tagHPROC* proc)
{
    OclTemplate<tagHPART> list(16);
    HProc_HPartSet(proc, list.getOclRef());
    return list.toVector();
}

std::vector<tagHPART*> copytgt_partitionsOf(tagHCP* container)
{
    OclTemplate<tagHPART> list(16);
    HCP_HPartSet(container, list.getOclRef());
    return list.toVector();
}

std::vector<tagHCS*> copytgt_channelSubsystemsOf(tagHPROC* proc)
{
    OclTemplate<tagHCS> list(CSS_COUNT);
    HProc_HCSSet(proc, list.getOclRef());
    return list.toVector();
}

std::vector<tagHPROC*> copytgt_xmpTargets(const CopyProcPartContext& context)
{
    std::vector<tagHPROC*> targets;
    for (tagHPROC* proc : allTargetCandidates()) {
        uint8_t maxCSSs = 0;
        int32_t maxParts = 0;
        if (!HProc_isXMP(proc) || !targetLimitsKnown(proc, &maxCSSs, &maxParts))
            continue;
        const auto parts = static_cast<int32_t>(copytgt_processorPartitions(proc).size());
        const std::vector<tagHCS*> css = copytgt_channelSubsystemsOf(proc);
        bool qualifies = static_cast<int32_t>(css.size()) < maxCSSs && maxParts >= parts + context.partitionCount;
        for (size_t i = 0; !qualifies && i < css.size(); ++i)
            qualifies =
                HCS_isAllowedForReplacement(css[i], context.sourceCSS) &&
                maxParts >= parts + context.partitionCount -
                                static_cast<int32_t>(copytgt_partitionsOf(reinterpret_cast<tagHCP*>(css[i])).size());
        if (qualifies)
            targets.push_back(proc);
    }
    return targets;
}

std::vector<tagHPROC*> copytgt_partitionTargets(const CopyProcPartContext& context)
{
    std::vector<tagHPROC*> targets;
    for (tagHPROC* proc : allTargetCandidates()) {
        uint8_t maxCSSs = 0;
        int32_t maxParts = 0;
        if (!targetLimitsKnown(proc, &maxCSSs, &maxParts))
            continue;
        // The partitions the copy cannot take the place of must leave room.
        const auto parts = static_cast<int32_t>(copytgt_processorPartitions(proc).size());
        if (parts - HProc_getNumHPartsForReplacement(proc, context.sourcePartition) >= maxParts)
            continue;
        bool qualifies = !HProc_isXMP(proc);
        for (tagHCS* css : qualifies ? std::vector<tagHCS*>{} : copytgt_channelSubsystemsOf(proc))
            if (static_cast<int32_t>(copytgt_partitionsOf(reinterpret_cast<tagHCP*>(css)).size()) <
                    COPYTGT_CSS_PARTITIONS ||
                HCS_hasHPartForReplacement(css, context.sourcePartition))
                qualifies = true;
        if (qualifies)
            targets.push_back(proc);
    }
    return targets;
}

bool copytgt_refuseAlternates(HWND page, const tagHPROC* target)
{
    OCL alternates = HProc_findAlternateProcessors(target);
    const bool refused = alternates != nullptr && ocl_size(alternates) > 0;
    if (alternates != nullptr)
        ocl_del(alternates);
    if (refused) {
        int pressed = 0;
        gen_messageBox(&pressed, page, copywiz_format(kTargetAlternates, target->szProcId).c_str(), di_caption(),
                       MB_OK | MB_ICONWARNING);
    }
    return refused;
}
