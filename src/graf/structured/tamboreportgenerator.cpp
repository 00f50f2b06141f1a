// The structured fibre link report.
#include "graf/tamboreportgenerator.h"

#include "fiberlinkwalk.h"
#include "graf/reportnode.h"

void TamboReportGenerator::generate()
{
    ReportNode* root = createReportRoot("fiber-link", "fiber-link-report", "./fiber-link.xsd");
    addReportHeader(root);
    addChpidSection(root->addChild("chpid-section", "", false));
    addSwitchSection(root->addChild("switch-section", "", false));
    addControllerSection(root->addChild("controller-section", "", false));
    addConverterSection(root->addChild("converter-section", "", false));
    result->root = root;
}

void TamboReportGenerator::addChpidSection(ReportNode* section)
{
    addSectionLinks(fiberlink_chpidObjects(), section);
}

void TamboReportGenerator::addSwitchSection(ReportNode* section)
{
    addSectionLinks(fiberlink_switchObjects(), section);
}

void TamboReportGenerator::addControllerSection(ReportNode* section)
{
    addSectionLinks(fiberlink_controllerObjects(), section);
}

void TamboReportGenerator::addConverterSection(ReportNode* section)
{
    addSectionLinks(fiberlink_converterObjects(), section);
}

void TamboReportGenerator::addSectionLinks(const std::vector<const tagHEADER*>& objects, ReportNode* section)
{
    for (const tagHEADER* object : objects) {
        FiberLinkStart start;
        if (!limiter->accepts(object) || !fiberlink_startOf(object, &start))
            continue;
        if (start.downwards)
            writeLinkDownwards(start.start, section);
        else
            writeLinkUpwards(start.start, section);
    }
}

void TamboReportGenerator::writeLinkDownwards(const tagHEADER* start, ReportNode* section)
{
    writeLink({start, true}, section);
}

void TamboReportGenerator::writeLinkUpwards(const tagHEADER* end, ReportNode* section)
{
    writeLink({end, false}, section);
}

void TamboReportGenerator::writeLink(const FiberLinkStart& start, ReportNode* section)
{
    const FiberLink link = fiberlink_walk(start);
    if (link.record == nullptr)
        return;
    ReportNode* linkNode = section->addChild("fiber-link", "", false);
    ++result->objectCount;
    if (link.record->fXmitLoss != 0)
        linkNode->addChild("transmit-loss", fiberlink_lossText(link.record->fXmitLoss), false);
    if (link.record->fRecvLoss != 0)
        linkNode->addChild("receive-loss", fiberlink_lossText(link.record->fRecvLoss), false);
    for (const FiberLinkStep& step : link.steps) {
        if (step.named != nullptr)
            addFiberInterface(step.named, linkNode);
        addLinkCable(step.cableHolder, step.reached, linkNode);
    }
}

void TamboReportGenerator::addFiberInterface(const tagHEADER* object, ReportNode* linkNode)
{
    linkNode->addChild("fiber-interface", objectBarName(fiberlink_namedObject(object)), false);
}

void TamboReportGenerator::addLinkCable(const tagHEADER* cableHolder, const tagHEADER* next, ReportNode* linkNode)
{
    linkNode->addChild("cable", fiberlink_cableText(cableHolder), false);
    if (next != nullptr)
        addFiberInterface(next, linkNode);
}
