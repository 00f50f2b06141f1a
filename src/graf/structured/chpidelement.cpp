// The CHPID element of the reports.
#include <cstdio>

#include "di/dlaformat.h"
#include "di/find.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/hitext.h"
#include "di/objbar.h"
#include "di/path.h"
#include "di/route.h"
#include "graf/reportgenerator.h"
#include "graf/reportnode.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/vla.h"
#include "reporttext.h"

namespace {

// The channel subsystems "spanned-over" names.
constexpr uint32_t SPANNED_CSS_COUNT = 4;
// The ulPCHID value that addChpidDetails prints as "*" instead of as digits.
constexpr uint32_t NO_PCHID = 0xFFFF;

// The record keeps its flags as letters: 'Y' is yes, and zero, 'N' or another value is no.
bool flagged(uint32_t flag)
{
    return flag == 'Y';
}

// Processor and channel subsystem, as parts bit 2 asks.
void addChpidProcessor(const tagHCHPID& chpid, ReportNode* node)
{
    const tagHPROC* proc = chpid.lpChpidProc;
    node->addChild("processor", recordText(proc->szProcId), false);
    if (HProc_isXMP(proc))
        node->addNumberChild("css", static_cast<int>(chpid.ulCssId), "%d");
}

// A css is listed when it is the CHPID's own or when its bit, counted down from 0x80, is set in
// the mask. With bCssMask 0xA0 and ulCssId 1, bits 0x80 and 0x20 give 0 and 2 and the own id gives
// 1, so 0, 1 and 2 are written in that order.
void addSpanning(const tagHCHPID& chpid, ReportNode* node)
{
    ReportNode* spanned = node->addChild("spanned-over", "", false);
    for (uint32_t css = 0; css < SPANNED_CSS_COUNT; ++css)
        if (css == chpid.ulCssId || (chpid.bCssMask & (0x80u >> css)) != 0)
            spanned->addNumberChild("css", static_cast<int>(css), "%d");
}

} // namespace

// The result points to a string literal, so the caller has nothing to free. The controller
// report's channel interfaces take their text from here too, so a changed code shows in both.
const char* ReportGenerator::interfaceTypeText(int32_t type)
{
    switch (type) {
    case 1:
        return "P";
    case 2:
        return "S";
    case 4:
        return "IOC";
    case 5:
        return "YNK";
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// Resolves the path to its CHPID and leaves the node untouched if there is none. The id, type,
// mode and connection are written whatever parts says; its bits add the processor, the partition
// lists and the connection details. Children are appended in call order, so moving a call moves
// the element in the report.
void ReportGenerator::addChpidDetails(const tagPATH* path, ReportNode* node, unsigned parts)
{
    tagHCHPID* chpid = path_findHChpid(path);
    if (chpid == nullptr)
        return;
    const tagHPROC* proc = chpid->lpChpidProc;
    if ((parts & CHPID_PART_PROCESSOR) != 0)
        addChpidProcessor(*chpid, node);
    // An lNumber of -1 means the path has no number of its own. The id and the interface type then
    // both come from the CHPID, the latter as its theoretical path type.
    const bool numbered = path->lNumber != -1;
    node->addChild("id", numbered ? path_szPhysicalNumber(path) : HChpid_szChpid(chpid), false);
    node->addChild("description", recordText(chpid->szLocation), true);
    if (flagged(chpid->ePCHIDPresent)) {
        // At least three hex digits: 0x1C is written as "01C", and a longer number such as 0x1234
        // keeps its four digits. The "*" stays when the PCHID is present but unnumbered.
        char pchid[16] = "*";
        if (chpid->ulPCHID != NO_PCHID)
            std::snprintf(pchid, sizeof pchid, "%03X", chpid->ulPCHID);
        node->addChild("pchid", pchid, false);
    }
    node->addChild("type", HChpid_szType(chpid), false);
    node->addChild("interface-type",
                   interfaceTypeText(numbered ? path->lInterfaceType : HChpid_theoreticalPathType(chpid)), false);
    node->addChild("mode", HChpid_szAccessMode(chpid), false);
    if (HProc_isXMP(proc))
        addSpanning(*chpid, node);
    node->addNumberChild("number-of-devices", HChpid_getDeviceCount(chpid), "%d");
    char connection[RINGSTRING_SIZE];
    connectionText(path, connection, sizeof connection);
    node->addChild("connected-to", connection, false);
    if ((parts & CHPID_PART_PARTITIONS) != 0) {
        // The list elements are created while the arguments are built, so they appear even if no
        // partition is added. The three candidate kinds share one list.
        addPartitions(chpid, HCHPIDPART_ACCESS, node->addChild("access-list", "", false));
        addPartitions(chpid,
                      HCHPIDPART_CANDIDATE_SHARED | HCHPIDPART_CANDIDATE_RECONFIG | HCHPIDPART_CANDIDATE_DEDICATED,
                      node->addChild("candidate-list", "", false));
    }
    // Everything below belongs to the connections part; a child meant for all callers has to be
    // added above this return.
    if ((parts & CHPID_PART_CONNECTIONS) == 0)
        return;
    if (flagged(chpid->eDynamicSwIdPresent))
        node->addNumberChild("dynamic-switch", static_cast<int>(chpid->ulDynamicSwId), "%02X");
    // The socket can be known without its switch: entry-port is then written and entry-switch left
    // out.
    if (const tagDIRSOC* socket = HChpid_getConnectedDirSoc(chpid)) {
        const tagHSWITCH* sw = socket->lpDir != nullptr ? socket->lpDir->lpHSwitch : nullptr;
        if (sw != nullptr)
            node->addNumberChild("entry-switch", static_cast<int>(sw->ulSwitchNum), "%02X");
        node->addNumberChild("entry-port", socket->lPortNum, "%02X");
    }
    // The two format tests are independent, so a CHPID that passes both gets two
    // link-address-format elements.
    if (HChpid_uses1ByteDLAs(chpid))
        node->addChild("link-address-format", "1", false);
    if (HChpid_uses2ByteDLAs(chpid))
        node->addChild("link-address-format", "2", false);
    if (HChpid_supportsOccupied(chpid->ulType))
        node->addAttribute("is-occupied", flagged(chpid->eOccupied));
    node->addAttribute("has-missing-routes", HChpid_hasMissingRoutes(chpid) != 0);
    if (HProc_supportsOSDPRIO(proc) && HChpid_isOSDPRIOType(chpid))
        node->addAttribute("more-than-160-tcpip-stacks", flagged(chpid->eOSDPrio));
    const bool managed = flagged(chpid->eManaged);
    node->addAttribute("is-managed", managed);
    if (managed)
        node->addChild("io-cluster", recordText(chpid->szIOCluster), false);
    // An ulMFS of 0 stands for no size of its own, and the default for the CHPID is written
    // instead.
    if (HChpid_isMFSType(chpid))
        node->addNumberChild("max-frame-size",
                             static_cast<int>(chpid->ulMFS != 0 ? chpid->ulMFS : HChpid_getDefaultMFS(chpid)), "%d");
    if (HChpid_isHcaType(chpid) && flagged(chpid->eHCAPresent)) {
        node->addChild("hca-id", getDisplayNameForHcaId(chpid->ulAdapterId), false);
        node->addNumberChild("hca-port", static_cast<int>(chpid->ulAdapterPort), "%d");
    }
    // A null array counts as empty. Unlike the partition lists, control-units is left out
    // altogether when there is nothing to put in it.
    const int32_t links = chpid->vlaHCuChpids != nullptr ? vla_size(chpid->vlaHCuChpids) : 0;
    if (links == 0)
        return;
    ReportNode* units = node->addChild("control-units", "", false);
    for (int32_t i = 0; i < links; ++i) {
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i));
        addControlUnitDetails(link->lpHCu, units->addChild("control-unit", "", false), true);
    }
}
