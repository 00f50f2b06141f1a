/*
 * Walks the live records of the loaded configuration and checks that their links, types and flags
 * agree. Broken structure fails an assertion, while orphan lists or patchport flags that disagree
 * with the connections just bring up a message. The orphan findings are gathered in one
 * OrphanFindings object by several checks and reported together. AutoValidate fixes the order,
 * starting with the reference round trip, since the later checks follow the pointers it restores.
 */
#include "main/autoval.h"

#include <cstring>
#include <unordered_set>
#include <vector>

#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/hos.h"
#include "hi/chpidtype.h"
#include "hi/hdev.h"
#include "hi/hicheck.h"
#include "hi/hiframe.h"
#include "hi/hsctc.h"
#include "main/validat.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/relabs.h"
#include "objs/status.h"
#include "objs/utilwin.h"
#include "objs/vla.h"

namespace {

// With more host devices than this, checkVOLSERs skips its check: 200 are still compared, 201 are
// not.
constexpr int32_t kVOLSERCheckLimit = 200;
constexpr uint16_t kPatchportSideFlags = SUPER_IS_BACK | SUB_IS_BACK;

// What the orphan lists hold against what is connected. The lists come from
// the file as they were saved and nothing but the save reads them, so a
// stale entry is told, never an internal failure.
struct OrphanFindings {
    // The checks set these flags and never clear them, so one mismatch is enough and later records
    // cannot hide it.
    bool controllers = false;
    bool strings = false;
    bool switches = false;
};

// Collects the records first and lets callers loop over the copy. The cast is unchecked, so T must
// be the record type that belongs to the id.
template <typename T> std::vector<T*> live(OBJTYPEID type)
{
    std::vector<T*> records;
    op_forEachLive(op_getPoolHdr(type), [&](tagHEADER* record) {
        records.push_back(reinterpret_cast<T*>(record));
        return true;
    });
    return records;
}

// Null gives false, so an assertion on isOf also demands that the link is present. The record must
// begin with its tagHEADER.
bool isOf(const void* record, OBJTYPEID type)
{
    return record != nullptr && static_cast<const tagHEADER*>(record)->type == type;
}

// Every element of the array is a record of the type.
void assertElements(const tagVLA* array, OBJTYPEID type)
{
    for (int32_t i = 0; i < vla_size(array); ++i)
        LOCALASSERT(isOf(reinterpret_cast<const void*>(vla_get(array, i)), type));
}

template <typename T> T* element(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<T*>(vla_get(array, index));
}

// Each user field is empty or a saved string.
bool userFieldsPass(tagHEADER* const (&fields)[20])
{
    for (const tagHEADER* field : fields)
        if (field != nullptr && (field->type < TYPE_PSTR___16 || field->type > TYPE_PSTR__256))
            return false;
    return true;
}

// Turns a list into a set, so that testing each live record does not mean walking the list again.
std::unordered_set<const tagHEADER*> members(OCL list)
{
    std::unordered_set<const tagHEADER*> set;
    for (tagHEADER* record : ocl_records<tagHEADER>(list))
        set.insert(record);
    return set;
}

// Every pointer turned into its record reference and back, as the file
// names them: a pointer of a type its field does not allow is an internal
// failure on the way.
void checkReferences()
{
    relabs_assignRecNumbers(true);
    relabs_makeRelative();
    // Pointers must be back in place before this returns, because all later checks follow them.
    relabs_makeAbsolute();
}

void checkMachinesAndPartitions()
{
    // A machine record that is live but missing from the indexed machine table would be out of
    // reach for code that goes through the table.
    std::unordered_set<const tagMACHINE*> listed;
    for (int32_t i = 0; i < getNMachines(); ++i)
        listed.insert(getLPMachine(i));
    for (tagMACHINE* machine : live<tagMACHINE>(TYPE_MACHINE))
        LOCALASSERT(listed.count(machine) != 0);
    for (tagLPAR* lpar : live<tagLPAR>(TYPE_LPAR)) {
        // The view is tested first, so its domain is read through a valid pointer.
        LOCALASSERT(isOf(lpar->lpView, TYPE_VIEW) && isOf(lpar->lpView->lpDomain, TYPE_DOMAIN));
        LOCALASSERT(userFieldsPass(lpar->lpUserFields));
    }
}

void checkAdapters()
{
    // An interface may lack an adapter, but one that is set must be a CA. The links further up,
    // from CA to segment and from segment to controller, are mandatory.
    for (tagCUINT* cuInt : live<tagCUINT>(TYPE_CUINT))
        LOCALASSERT(cuInt->lpCuIntCA == nullptr || isOf(cuInt->lpCuIntCA, TYPE_CA));
    for (tagCA* ca : live<tagCA>(TYPE_CA)) {
        assertElements(ca->vlaCuInts, TYPE_CUINT);
        LOCALASSERT(isOf(ca->lpCASegment, TYPE_SEGMENT));
    }
    for (tagSEGMENT* segment : live<tagSEGMENT>(TYPE_SEGMENT)) {
        assertElements(segment->vlaCAs, TYPE_CA);
        assertElements(segment->vlaDAs, TYPE_DA);
        LOCALASSERT(isOf(segment->lpController, TYPE_CONTROLLER));
    }
}

// Follows each controller's segments, adapters and interfaces to see whether anything is attached
// above it, then compares that with the orphan list.
void checkControllers(OrphanFindings& findings)
{
    const std::unordered_set<const tagHEADER*> orphans = members(getOCLPCuOrphans());
    for (tagCONTROLLER* controller : live<tagCONTROLLER>(TYPE_CONTROLLER)) {
        bool connected = false;
        bool daisyChained = false;
        for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
            const auto* segment = element<tagSEGMENT>(controller->vlaSegments, s);
            LOCALASSERT(isOf(segment, TYPE_SEGMENT));
            for (int32_t a = 0; a < vla_size(segment->vlaCAs); ++a) {
                const auto* ca = element<tagCA>(segment->vlaCAs, a);
                LOCALASSERT(isOf(ca, TYPE_CA));
                assertElements(ca->vlaCuInts, TYPE_CUINT);
                for (int32_t c = 0; c < vla_size(ca->vlaCuInts); ++c) {
                    if (const tagHEADER* upper = cmInt_logSuper(element<tagCUINT>(ca->vlaCuInts, c))) {
                        connected = true;
                        daisyChained = daisyChained || upper->type == TYPE_CUINT;
                        // Leaves the interface loop alone. The remaining adapters are still
                        // searched, because one of them may show a daisy chain.
                        break;
                    }
                }
            }
        }
        const bool orphan = orphans.count(&controller->hdr) != 0;
        // An unconnected controller must be on the list, and a connected one must not. A
        // controller with a daisy chain, where the upper end is another controller's interface,
        // may be either.
        if (connected ? orphan && !daisyChained : !orphan)
            findings.controllers = true;
        LOCALASSERT(isOf(controller->lpSubsystem, TYPE_SUBSYSTEM));
        LOCALASSERT(userFieldsPass(controller->lpUserFields));
    }
}

void checkStringsAndUnits(OrphanFindings& findings)
{
    for (tagDEVINT* devInt : live<tagDEVINT>(TYPE_DEVINT))
        LOCALASSERT(isOf(devInt->lpDevIntDA, TYPE_DA) && isOf(devInt->lpDevIntDA->lpDASegment, TYPE_SEGMENT));
    // A string interface needs at least one valid end, a device interface or a string; the other
    // may be missing.
    for (tagHOSINT* hosInt : live<tagHOSINT>(TYPE_HOSINT))
        LOCALASSERT(isOf(hosInt->lpDevInt, TYPE_DEVINT) || isOf(hosInt->lpHos, TYPE_HOS));
    const std::unordered_set<const tagHEADER*> orphans = members(getOCLHosOrphans());
    for (tagHOS* hos : live<tagHOS>(TYPE_HOS)) {
        assertElements(hos->vlaHosInts, TYPE_HOSINT);
        bool connected = false;
        for (int32_t i = 0; i < vla_size(hos->vlaHosInts); ++i)
            connected = connected || element<tagHOSINT>(hos->vlaHosInts, i)->lpDevInt != nullptr;
        // Equal values are the mismatch: connected and listed, or neither. A string should be in
        // exactly one of the two states.
        if (connected == (orphans.count(&hos->hdr) != 0))
            findings.strings = true;
        assertElements(hos->vlaUnits, TYPE_UNIT);
        LOCALASSERT(userFieldsPass(hos->lpUserFields));
    }
    for (tagUNIT* unit : live<tagUNIT>(TYPE_UNIT)) {
        LOCALASSERT(isOf(unit->lpHos, TYPE_HOS));
        LOCALASSERT(userFieldsPass(unit->lpUserFields));
    }
    for (tagDEVICE* device : live<tagDEVICE>(TYPE_DEVICE)) {
        LOCALASSERT(isOf(device->lpUnit, TYPE_UNIT));
        const tagHDEV* hdev = device->lpHDev;
        // A device without a host device is complete in itself. The checks below apply to defined
        // ones, whose coupling facility or SCTC kind must match the string that contains them.
        if (hdev == nullptr)
            continue;
        if (hdev->eCFFlag == 'Y')
            LOCALASSERT(hos_isCFContainer(device->lpUnit->lpHos));
        if (HDev_isSCTC(hdev))
            LOCALASSERT(hos_isSCTCContainer(device->lpUnit->lpHos));
    }
}

// Applies the same either-or rule as for strings, where a switch counts as connected if some port
// has something above it.
void checkSwitches(OrphanFindings& findings)
{
    const std::unordered_set<const tagHEADER*> orphans = members(getOCLSwitchOrphans());
    for (tagSWITCH* crossbar : live<tagSWITCH>(TYPE_SWITCH)) {
        // The count is checked before the loop below uses it as the bound for indexing lpPorts.
        LOCALASSERT(crossbar->lPortCount > 0 && crossbar->lPortCount <= 32);
        LOCALASSERT(crossbar->lLinkCount > 0 && crossbar->lLinkCount <= 32);
        bool connected = false;
        for (int32_t i = 0; i < crossbar->lPortCount; ++i)
            connected = connected || (crossbar->lpPorts[i] != nullptr && crossbar->lpPorts[i]->lpSuper != nullptr);
        if (connected == (orphans.count(&crossbar->hdr) != 0))
            findings.switches = true;
        LOCALASSERT(userFieldsPass(crossbar->lpUserFields));
    }
}

// The side flags and the installed flag of a patchport are read from the
// file as they were saved: a combination that its connections contradict
// is told, never an internal failure.
void checkPatchports()
{
    bool contradicted = false;
    for (tagCONNECTOR* connector : live<tagCONNECTOR>(TYPE_CONNECTOR)) {
        if (connector->wKind != CONNECTOR_PATCHPORT)
            continue;
        const uint16_t sides = connector->wOrientation & kPatchportSideFlags;
        const bool anySide = connector->lpUpper != nullptr || connector->lpLower != nullptr;
        // Four contradictions are looked for: both side flags set, a side flag without a
        // connection or the reverse, a permanent connection with nothing above, and a connected
        // patchport marked as not installed. With SUB_IS_BACK set and both pointers null, the
        // second one applies.
        if (sides == kPatchportSideFlags || anySide != (sides != 0) ||
            (cmInt_isConnectionPermanent(connector) && connector->lpUpper == nullptr) ||
            (anySide && (connector->wFlags & CONNECTOR_NOT_INSTALLED) != 0))
            contradicted = true;
    }
    // One message covers all patchports, however many disagree.
    if (contradicted)
        util_appMessageBox("AutoValidate: A patchport's flags do not match its connections.", MB_OK);
}

void checkChpidTypes()
{
    for (tagHCHPIDTYPE* type : live<tagHCHPIDTYPE>(TYPE_HCHPIDTYPE)) {
        LOCALASSERT(type->ulCouplingCount + type->ulCTCCount <= 32);
        for (uint32_t i = 0; i < HChpidType_getNumPartnerTypes(type); ++i) {
            const tagHCHPIDTYPE* partner = HChpidType_getPartnerType(type, i);
            // Looking the partner up by its code must lead back to the same record, so a second
            // type with the same code would fail here.
            LOCALASSERT(partner != nullptr && HChpidType_find(partner->ulCode) == partner);
        }
    }
}

// Works from the lists towards the connections, the reverse of the earlier checks. It also
// verifies that each entry has the record type its list is meant for.
void checkOrphanLists(OrphanFindings& findings)
{
    for (tagHEADER* record : ocl_records<tagHEADER>(getOCLPCuOrphans())) {
        LOCALASSERT(isOf(record, TYPE_CONTROLLER));
        const auto* controller = reinterpret_cast<const tagCONTROLLER*>(record);
        for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
            const auto* segment = element<tagSEGMENT>(controller->vlaSegments, s);
            for (int32_t a = 0; a < vla_size(segment->vlaCAs); ++a) {
                const auto* ca = element<tagCA>(segment->vlaCAs, a);
                for (int32_t c = 0; c < vla_size(ca->vlaCuInts); ++c) {
                    const auto* cuInt = element<tagCUINT>(ca->vlaCuInts, c);
                    if (cuInt->lpSuper == nullptr)
                        continue;
                    const tagHEADER* upper = cmInt_logSuper(cuInt);
                    // An upper end that is another controller's interface is a daisy chain and
                    // does not contradict the list, in line with checkControllers.
                    if (upper != nullptr && upper->type != TYPE_CUINT)
                        findings.controllers = true;
                }
            }
        }
    }
    for (tagHEADER* record : ocl_records<tagHEADER>(getOCLHosOrphans())) {
        LOCALASSERT(isOf(record, TYPE_HOS));
        const auto* hos = reinterpret_cast<const tagHOS*>(record);
        for (int32_t i = 0; i < vla_size(hos->vlaHosInts); ++i)
            if (element<tagHOSINT>(hos->vlaHosInts, i)->lpDevInt != nullptr)
                findings.strings = true;
    }
    for (tagHEADER* record : ocl_records<tagHEADER>(getOCLSwitchOrphans())) {
        LOCALASSERT(isOf(record, TYPE_SWITCH));
        const auto* crossbar = reinterpret_cast<const tagSWITCH*>(record);
        for (int32_t i = 0; i < crossbar->lPortCount; ++i)
            if (crossbar->lpPorts[i] != nullptr && crossbar->lpPorts[i]->lpSuper != nullptr)
                findings.switches = true;
    }
}

// Shows at most one message per list, even if both directions of checking found a mismatch.
void reportOrphans(const OrphanFindings& findings)
{
    if (findings.controllers)
        util_appMessageBox("AutoValidate: The controller orphan list does not match the controllers' connections.",
                           MB_OK);
    if (findings.strings)
        util_appMessageBox("AutoValidate: The string orphan list does not match the strings' connections.", MB_OK);
    if (findings.switches)
        util_appMessageBox("AutoValidate: The switch orphan list does not match the switches' connections.", MB_OK);
}

// Having no current selection is valid, but the selection must not refer to a freed record. In the
// list of selected records a null entry fails as well.
void checkSelection()
{
    if (const tagHEADER* current = getCurSelection())
        LOCALASSERT(current->type != TYPE_FREE);
    for (tagHEADER* record : ocl_records<tagHEADER>(getOCLSelected()))
        LOCALASSERT(record != nullptr && record->type != TYPE_FREE);
}

void checkVOLSERs()
{
    // The check applies when the host supports VOLSERs and the number of devices is small enough.
    if (op_countObjs(TYPE_HDEV) > kVOLSERCheckLimit || !hiHostEnhancedForVOLSERs())
        return;
    for (tagHDEV* hdev : live<tagHDEV>(TYPE_HDEV)) {
        LOCALASSERT((hdev->wHDevFlags & HDEV_VOLSER_VALID) != 0);
        // A host device need not be linked to a device. If it is, both must carry the same VOLSER,
        // compared up to the size of the host's field.
        if (hdev->lpDevice != nullptr)
            LOCALASSERT(isOf(hdev->lpDevice, TYPE_DEVICE) &&
                        strncmp(hdev->lpDevice->szVOLSER, hdev->szVOLSER, sizeof hdev->szVOLSER) == 0);
    }
}

// If live HUPKO records exist, the global pointer must refer to one. With none the loop does not
// run and the pointer is not tested.
void checkUPKOs()
{
    for (tagHEADER* record : live<tagHEADER>(TYPE_HUPKO))
        LOCALASSERT(isOf(objs_getHUPKOPtr(), TYPE_HUPKO) && record != nullptr);
}

} // namespace

// Runs all checks under a wait cursor and a status message, and returns 1 once they have finished.
// Findings that are merely reported do not change the result.
int32_t AutoValidate()
{
    ScopedCursor wait(32514);
    msgstack_pushMessage("AutoValidate: Validating config...");
    checkReferences();
    checkMachinesAndPartitions();
    checkAdapters();
    // Filled by the next three checks and by checkOrphanLists, so reportOrphans has to come after
    // all four.
    OrphanFindings orphans;
    checkControllers(orphans);
    checkStringsAndUnits(orphans);
    checkSwitches(orphans);
    checkPatchports();
    checkChpidTypes();
    validat_cables(nullptr);
    validat_fiberLinks();
    checkOrphanLists(orphans);
    reportOrphans(orphans);
    checkSelection();
    hiCheck();
    LOCALASSERT(getInHouse());
    validat_stringsConsistent(true);
    validateSWQ_dirInternalDevsPlacedCorrectly(true);
    // This check is left out when running standalone.
    if (!getRunningStandalone())
        validateSWQ_internalDevsLinkedCorrectly(true);
    checkVOLSERs();
    checkUPKOs();
    msgstack_popMessage();
    return 1;
}
