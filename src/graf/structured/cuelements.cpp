// The control-unit and device-range elements of the reports.
#include "di/hiterat.h"
#include "di/objname.h"
#include "graf/reportgenerator.h"
#include "graf/reportnode.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "reporttext.h"

namespace {

constexpr uint32_t NO_LOGICAL_ADDRESS = 0xFF;

// The control unit's last attachment to the processor or channel subsystem.
tagHCUPROC* lastAttachmentTo(const tagHCU* cu, const tagHCP* hcp)
{
    tagHCUPROC* last = nullptr;
    const int32_t count = cu->vlaHCuProcs != nullptr ? vla_size(cu->vlaHCuProcs) : 0;
    for (int32_t i = 0; i < count; ++i) {
        auto* attachment = reinterpret_cast<tagHCUPROC*>(vla_get(cu->vlaHCuProcs, i));
        if (HCuProc_getHCP(attachment) == hcp)
            last = attachment;
    }
    return last;
}

void addReachedProcessor(const tagHCU* cu, const tagHCP* hcp, ReportNode* parent)
{
    ReportNode* processor = parent->addChild("processor", "", false);
    processor->addChild("id", HCP_getId(hcp), false);
    const tagHCUPROC* attachment = lastAttachmentTo(cu, hcp);
    if (attachment != nullptr && !getRunningStandalone()) {
        if (attachment->ulCuAddr == NO_LOGICAL_ADDRESS)
            processor->addChild("logical-address", " ", false);
        else
            processor->addNumberChild("logical-address", static_cast<int>(attachment->ulCuAddr), "%04X");
    }
    OclTemplate<tagHCHPID> chpids(8);
    HCu_HChpidSetForHCP(cu, hcp, chpids.getOclRef());
    for (int32_t i = 0; i < chpids.size(); ++i)
        processor->addNumberChild("chpid", static_cast<int>(chpids.at(i)->ulChpid), "%02X");
    if (attachment != nullptr)
        for (uint32_t i = 0; i < attachment->ulMngdChpidCount; ++i)
            processor->addChild("chpid", "*", false);
}

} // namespace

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
    if (devices.size() == 0)
        return;
    ReportNode* addresses = node->addChild("unit-addresses", "", false);
    uint32_t start = reportDeviceNumber(devices.at(0));
    uint32_t previous = start;
    int32_t count = 1;
    for (int32_t i = 1; i < devices.size(); ++i) {
        const uint32_t number = reportDeviceNumber(devices.at(i));
        if (number != previous && number != previous + 1) {
            addNumberAndRange(addresses->addChild("device-range", "", false), static_cast<int32_t>(start), count);
            start = number;
            count = 0;
        }
        previous = number;
        ++count;
    }
    addNumberAndRange(addresses->addChild("device-range", "", false), static_cast<int32_t>(start), count);
}

void ReportGenerator::addNumberAndRange(ReportNode* node, int32_t number, int32_t count)
{
    node->addNumberChild("number", number, "%04X");
    if (count != 1)
        node->addNumberChild("range", count, "%d");
}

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
        if (reached.size() == 0)
            continue;
        ReportNode* processors = element->addChild("reached-processors", "", false);
        for (int32_t p = 0; p < reached.size(); ++p)
            addReachedProcessor(cu, reached.at(p), processors);
    }
}

void ReportGenerator::addDeviceRangeDetails(int32_t count, const tagHDEV* first, ReportNode* node)
{
    addNumberAndRange(node, static_cast<int32_t>(reportDeviceNumber(first)), count);
    node->addChild("type", recordText(first->szDevUnit), false);
    node->addChild("model", recordText(first->szDevModel), true);
    node->addChild("serial-number", recordText(first->szSerial), true);
    node->addChild("description", recordText(first->szLocation), true);
}

void ReportGenerator::addDeviceRanges(OCL devices, ReportNode* parent)
{
    LOCALASSERT(devices != nullptr && ocl_size(devices) > 0);
    auto deviceAt = [devices](int32_t i) { return reinterpret_cast<const tagHDEV*>(ocl_at(devices, i)); };
    auto sameKind = [](const tagHDEV* a, const tagHDEV* b) {
        return recordText(a->szDevUnit) == recordText(b->szDevUnit) &&
               recordText(a->szDevModel) == recordText(b->szDevModel) &&
               recordText(a->szLocation) == recordText(b->szLocation);
    };
    const tagHDEV* first = deviceAt(0);
    uint32_t previous = reportDeviceNumber(first);
    int32_t count = 1;
    for (int32_t i = 1; i < ocl_size(devices); ++i) {
        const tagHDEV* device = deviceAt(i);
        const uint32_t number = reportDeviceNumber(device);
        if ((number != previous && number != previous + 1) || !sameKind(device, first)) {
            addDeviceRangeDetails(count, first, parent->addChild("device-range", "", false));
            first = device;
            count = 0;
        }
        previous = number;
        ++count;
    }
    addDeviceRangeDetails(count, first, parent->addChild("device-range", "", false));
}

void ReportGenerator::addReachedControlUnits(OCL controlUnits, ReportNode* parent)
{
    for (int32_t i = 0; i < ocl_size(controlUnits); ++i) {
        const auto* cu = reinterpret_cast<const tagHCU*>(ocl_at(controlUnits, i));
        parent->addNumberChild("reached-cu", static_cast<int>(cu->ulCuNumber), "%04X");
    }
}
