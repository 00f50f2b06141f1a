// The processor, channel-subsystem and partition elements of the reports.
#include "di/find.h"
#include "di/hiterat.h"
#include "di/hitext.h"
#include "di/machine.h"
#include "di/phystext.h"
#include "di/relsets.h"
#include "di/view.h"
#include "graf/reportgenerator.h"
#include "graf/reportnode.h"
#include "graf/rptmac.h"
#include "hi/lhobj.h"
#include "hi/lhrec.h"
#include "hi/procsupport.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "reporttext.h"

namespace {

// The EC level the processor's cached host record holds; empty when the
// host cannot give the record, which leaves the optional element out.
std::string ecLevel(const tagHPROC* proc)
{
    void* record = nullptr;
    // The call's result is tested before the pointer, and a call that succeeds without giving a
    // record is treated like a failure.
    if (rh_failed(HObj_getLHObj(proc, &record, lh_cacheOfHObjType(TYPE_HPROC))) || record == nullptr)
        return "";
    return recordText(static_cast<const LHPRI*>(record)->szECLevel);
}

} // namespace

// Builds the element without a parent; addProcessors passes it on to root->addChild. The brief
// form stops after the support level.
ReportNode* ReportGenerator::createProcessorNode(const tagMACHINE* machine, bool brief)
{
    auto* node = new ReportNode("processor", "");
    node->addAttribute("is-xmp", machine_isXMP(machine));
    // A machine without a current host processor reads its texts from this zeroed record, so the
    // lines below need no null tests of their own.
    static const tagHPROC NO_PROCESSOR{};
    const tagHPROC* found = machine_firstCurrentHProc(machine);
    const tagHPROC& proc = found != nullptr ? *found : NO_PROCESSOR;
    node->addChild("id", recordText(proc.szProcId), false);
    node->addChild("short-name", machine_szAbbrev(machine), false);
    node->addChild("description", recordText(proc.szLocation), true);
    node->addChild("type", recordText(proc.szProcUnit), false);
    node->addChild("model", recordText(proc.szProcModel), true);
    node->addChild("serial-number", recordText(proc.szSerial), true);
    node->addChild("support-level", recordText(proc.szSupportLevel), true);
    if (brief)
        return node;
    node->addChild("network-name", recordText(proc.szNetwork), true);
    node->addChild("cpc-name", recordText(proc.szSystem), true);
    node->addChild("local-system-name", recordText(proc.szLocalSystem), true);
    // The host is asked for the EC level only outside standalone mode and only for a real
    // processor, not for the zeroed stand-by record.
    if (!getRunningStandalone() && found != nullptr)
        node->addChild("ec-level", ecLevel(found), true);
    node->addChild("mode", found != nullptr ? HProc_szConfigMode(found) : "", false);
    return node;
}

// Like createProcessorNode, returns an element that still has to be given a parent. A subsystem
// without a host record yields an empty "css" element.
ReportNode* ReportGenerator::createCssNode(const tagPCS* css, bool brief)
{
    auto* node = new ReportNode("css", "");
    const tagHCS* hcs = css->lpHCs;
    if (hcs == nullptr)
        return node;
    node->addNumberChild("id", static_cast<int>(hcs->ulCssId), "%X");
    node->addChild("description", recordText(hcs->szDescription), true);
    if (brief)
        return node;
    node->addNumberChild("max-devices-in-ssid-0", static_cast<int>(hcs->aulDevLimits[0]), "%d");
    uint8_t sets = 0;
    // Asks for the processor's limits and takes only the number of additional sets. Without a
    // processor or after a failed call, known is false and both further limits are written. If
    // known, sets of 0 writes neither, 1 writes ssid-1, and 2 or more writes both.
    const bool known = hcs->lpHProc != nullptr && !rh_failed(hiHProcLimitations(hcs->lpHProc, nullptr, &sets, nullptr,
                                                                                nullptr, nullptr, nullptr, nullptr));
    if (!known || sets >= 1)
        node->addNumberChild("max-devices-in-ssid-1", static_cast<int>(hcs->aulDevLimits[1]), "%d");
    if (!known || sets >= 2)
        node->addNumberChild("max-devices-in-ssid-2", static_cast<int>(hcs->aulDevLimits[2]), "%d");
    return node;
}

// Adds one element per partition of the channel path, with the name as text and the image number
// as attribute. Which partitions are meant is decided by the selector, which is passed on
// unchanged.
void ReportGenerator::addPartitions(const tagHCHPID* hostChpid, uint16_t selector, ReportNode* parent)
{
    OclTemplate<tagHPART> partitions(8);
    HChpid_HPartSet(hostChpid, partitions.getOclRef(), selector);
    for (int32_t i = 0; i < partitions.size(); ++i) {
        const tagHPART* part = partitions.at(i);
        ReportNode* element = parent->addChild("partition", recordText(part->szName), false);
        element->addAttribute("number", std::to_string(part->ulImageNum).c_str());
    }
}

// The shared loop of the processor-based reports. It sorts the caller's list in place, writes one
// element per accepted processor and lets body fill in what is special to the report.
void ReportGenerator::addProcessors(ReportNode* root, OCL machines, bool brief, const ProcessorOwnerBody& body)
{
    rpt_mac_sortProcessors(machines);
    for (const tagMACHINE* machine : ocl_records<tagMACHINE>(machines)) {
        const tagHPROC* proc = machine_firstCurrentHProc(machine);
        // Machines without a current host processor are dropped before the limiter, which is given
        // the host record and not the machine.
        if (proc == nullptr)
            continue;
        LOCALASSERT(proc->hdr.type == TYPE_HPROC);
        if (!limiter->accepts(proc))
            continue;
        ReportNode* processor = root->addChild(createProcessorNode(machine, brief));
        ++result->objectCount;
        // For an XMP machine, body runs once per channel subsystem with that subsystem as owner;
        // for others, once with the machine itself. An XMP machine with two subsystems thus gets
        // two calls but adds 1 to the object count.
        if (machine_isXMP(machine)) {
            ReportNode* subsystems = processor->addChild("channel-subsystems", "", false);
            OclTemplate<tagPCS> list(4);
            machine_PCSSet(machine, list.getOclRef());
            for (const tagPCS* css : list.toVector()) {
                LOCALASSERT(css->hdr.type == TYPE_PCS);
                body(machine, &css->hdr, subsystems->addChild(createCssNode(css, brief)));
            }
        } else {
            body(machine, &machine->hdr, processor);
        }
        // The user fields are added after body has run, so they follow the report's own children
        // of the processor.
        if (const tagVIEW* view = HProc_view(proc))
            addUserFields(view->lpUserFields, processor);
    }
}
