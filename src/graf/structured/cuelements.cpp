// The control-unit and device-range elements of the reports.
#include "di/hiterat.h"
#include "di/objname.h"
#include "graf/reportgenerator.h"
#include "graf/reportnode.h"
#include "graf/rptdevices.h"
#include "graf/rptpcu.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "reporttext.h"

namespace {

constexpr uint32_t NO_LOGICAL_ADDRESS = 0xFF;

// Writes the processor's id, its logical address where one is known, and then the channel paths by
// which it reaches the control unit.
void addReachedProcessor(const tagHCU* cu, const tagHCP* hcp, ReportNode* parent)
{
    ReportNode* processor = parent->addChild("processor", "", false);
    processor->addChild("id", HCP_getId(hcp), false);
    const tagHCUPROC* attachment = rpt_pcu_lastAttachment(cu, hcp);
    if (attachment != nullptr && !getRunningStandalone()) {
        // The marker value gives an element holding one blank rather than 00FF, while address 5
        // gives 0005. Without an attachment, or when running standalone, the element is missing
        // altogether.
        if (attachment->ulCuAddr == NO_LOGICAL_ADDRESS)
            processor->addChild("logical-address", " ", false);
        else
            processor->addNumberChild("logical-address", static_cast<int>(attachment->ulCuAddr), "%04X");
    }
    OclTemplate<tagHCHPID> chpids(8);
    HCu_HChpidSetForHCP(cu, hcp, chpids.getOclRef());
    for (int32_t i = 0; i < chpids.size(); ++i)
        processor->addNumberChild("chpid", static_cast<int>(chpids.at(i)->ulChpid), "%02X");
    // Placeholder paths have no number to show, so each adds a "*" after the numbered channel
    // paths.
    for (uint32_t i = 0; i < rpt_pcu_placeholderPaths(attachment); ++i)
        processor->addChild("chpid", "*", false);
}

} // namespace

// Callers that list the devices elsewhere, or not at all, pass omitDevices; the element then ends
// after the description.
void ReportGenerator::addControlUnitDetails(const tagHCU* hostCu, ReportNode* node, bool omitDevices)
{
    node->addNumberChild("id", static_cast<int>(hostCu->ulCuNumber), "%04X");
    node->addChild("type", recordText(hostCu->szCuUnit), false);
    node->addChild("model", recordText(hostCu->szCuModel), true);
    node->addChild("serial-number", recordText(hostCu->szCuSerial), true);
    node->addChild("description", recordText(hostCu->szLocation), true);
    if (omitDevices)
        return;
    OclTemplate<tagHDEV> devices(16);
    HCu_HDevSet(hostCu, devices.getOclRef());
    // Returning here keeps an empty unit-addresses element out of the tree.
    if (devices.size() == 0)
        return;
    ReportNode* addresses = node->addChild("unit-addresses", "", false);
    // Each run is written by its first device number and its length: 16 devices from 0x0A00 become
    // number 0A00 and range 16.
    for (const RptDeviceRun& run : rpt_deviceRuns(devices.toVector(), false))
        addNumberAndRange(addresses->addChild("device-range", "", false),
                          static_cast<int32_t>(reportDeviceNumber(run.first)), run.count);
}

// The number is hexadecimal with at least four digits, but the range is a decimal count. A count
// of 1 writes no range, so a reader has to take a missing range as a single device.
void ReportGenerator::addNumberAndRange(ReportNode* node, int32_t number, int32_t count)
{
    node->addNumberChild("number", number, "%04X");
    if (count != 1)
        node->addNumberChild("range", count, "%d");
}

// Writes each control unit of the segment with its device ranges, followed by the processors that
// reach it.
void ReportGenerator::addSegmentControlUnits(const tagSEGMENT* segment, ReportNode* parent)
{
    OclTemplate<tagHCU> units(8);
    segment_HCuSet(segment, units.getOclRef());
    for (int32_t i = 0; i < units.size(); ++i) {
        const tagHCU* cu = units.at(i);
        ReportNode* element = parent->addChild("control-unit", "", false);
        addControlUnitDetails(cu, element, false);
        OclTemplate<tagHCP> reached(8);
        HCu_HCPSet(cu, reached.getOclRef());
        // The control-unit element has already been added and stays; only the reached-processors
        // wrapper is left out when no processor reaches the unit.
        if (reached.size() == 0)
            continue;
        ReportNode* processors = element->addChild("reached-processors", "", false);
        for (int32_t p = 0; p < reached.size(); ++p)
            addReachedProcessor(cu, reached.at(p), processors);
    }
}

// Type, model, serial number and description come from the first device alone and stand for all
// count devices of the range.
void ReportGenerator::addDeviceRangeDetails(int32_t count, const tagHDEV* first, ReportNode* node)
{
    addNumberAndRange(node, static_cast<int32_t>(reportDeviceNumber(first)), count);
    node->addChild("type", recordText(first->szDevUnit), false);
    node->addChild("model", recordText(first->szDevModel), true);
    node->addChild("serial-number", recordText(first->szSerial), true);
    node->addChild("description", recordText(first->szLocation), true);
}

// The list must hold at least one device. Callers have to test for an empty list themselves, as
// addControlUnitDetails does before it builds its own ranges.
void ReportGenerator::addDeviceRanges(OCL devices, ReportNode* parent)
{
    LOCALASSERT(devices != nullptr && ocl_size(devices) > 0);
    for (const RptDeviceRun& run : rpt_deviceRuns(ocl_records<tagHDEV>(devices), true))
        addDeviceRangeDetails(run.count, run.first, parent->addChild("device-range", "", false));
}

// Only the numbers are written, one reached-cu for each entry in list order; an empty list adds
// nothing to the parent.
void ReportGenerator::addReachedControlUnits(OCL controlUnits, ReportNode* parent)
{
    for (int32_t i = 0; i < ocl_size(controlUnits); ++i) {
        const auto* cu = reinterpret_cast<const tagHCU*>(ocl_at(controlUnits, i));
        parent->addNumberChild("reached-cu", static_cast<int>(cu->ulCuNumber), "%04X");
    }
}
