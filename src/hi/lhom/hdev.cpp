/*
 * Keeps devices in step with host records and answers what a device is joined to: control units,
 * containers, operating systems, EDTs and coupling-facility CHPIDs. Loading compares the old
 * device type with the record before overwriting it, and queues the device in GstaHiDevTypeChanges
 * if they differ; destroying a device takes it off that list again. What is stored also depends on
 * host state, since VOLSERs are kept only when the host is enhanced for them. During a run of
 * deletions an HDevCFHolders object narrows the search for coupling-facility links to the CHPIDs
 * that had some at its start.
 */
#include "hi/hdev.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "hi/hcu.h"
#include "hi/hdevproc.h"
#include "hi/hhobj.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hi/hobjload.h"
#include "lhtext.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/savehdr.h"
#include "objs/set.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

constexpr uint32_t DEV_FLAG_YES = 'Y';
constexpr uint32_t DEV_FLAG_NO = 'N';
// The three host indicators at the record's end, as wHostIndicators bits.
constexpr uint16_t kIndicatorBits[] = {0x1, 0x2, 0x4};
static_assert(std::size(kIndicatorBits) == std::size(LHDVI{}.alField116));
// Both must be set for any type to be allowed an alternate subchannel set.
constexpr uint16_t kAlternateSCHSBits = 0x1 | 0x4;

tagHDEV* checkedHDev(const tagHDEV* device)
{
    return reinterpret_cast<tagHDEV*>(HObj_check(device, TYPE_HDEV));
}

// The caller names the type twice, as T and as the type id, and the two must agree: the id is what
// gets checked, T is what the memory is read as.
template <typename T> T* linkAt(const tagVLA* links, int32_t i, OBJTYPEID type)
{
    return reinterpret_cast<T*>(HObj_check(reinterpret_cast<void*>(vla_get(links, i)), type));
}

void addToSet(OCL* set, const void* object)
{
    *set = set_add(*set, reinterpret_cast<intptr_t>(object));
}

// The device's esoterics, each checked.
template <typename Visit> void forEachEsoteric(const tagHDEV* device, Visit visit)
{
    const tagVLA* esoterics = checkedHDev(device)->vlaHEsoterics;
    for (int32_t i = 0, n = vla_size(esoterics); i < n; ++i)
        visit(linkAt<tagHESOTERIC>(esoterics, i, TYPE_HESOTERIC));
}

// The list lives from hi_Init to hi_Term; a device loaded outside them
// (a file read, a test) has no host interface to process a change.
void queueTypeChange(tagHDEV* device)
{
    if (GstaHiDevTypeChanges != nullptr)
        GstaHiDevTypeChanges = sta_add(GstaHiDevTypeChanges, device);
}

// A destroyed device must not wait for its type change to be processed.
void dropTypeChange(const tagHDEV* device)
{
    if (GstaHiDevTypeChanges == nullptr || !sta_setIn(GstaHiDevTypeChanges, device))
        return;
    // The list is rebuilt without the device. The old list is read to its end before it is
    // deleted, and the global is then pointed at the new one, so it does not keep a deleted list.
    STA* kept = sta_new(sta_size(GstaHiDevTypeChanges), 2.0f, 0);
    for (uint32_t i = 0, n = sta_size(GstaHiDevTypeChanges); i < n; ++i) {
        if (sta_at(GstaHiDevTypeChanges, i) != device)
            kept = sta_add(kept, sta_at(GstaHiDevTypeChanges, i));
    }
    sta_del(GstaHiDevTypeChanges);
    GstaHiDevTypeChanges = kept;
}

// Unit and model both count as the type, so a new model under the same unit is a change as well.
bool typeDiffers(const tagHDEV* device, const LHDVI* record)
{
    return strncmp(device->szDevUnit, record->szDevUnit, sizeof record->szDevUnit) != 0 ||
           strncmp(device->szDevModel, record->szDevModel, sizeof record->szDevModel) != 0;
}

void copyVOLSER(tagHDEV* device, const LHDVI* record)
{
    if (!hiHostEnhancedForVOLSERs()) {
        // Only the flag is cleared; the old text stays in szVOLSER, so readers must test
        // HDEV_VOLSER_VALID first, as HDev_toLHDVI does.
        device->wHDevFlags &= static_cast<uint16_t>(~HDEV_VOLSER_VALID);
        // The configuration's header says its VOLSERs cannot be trusted;
        // loads before a configuration exists have no header to mark.
        if (savehdr_get() != nullptr)
            savehdr_setVOLSERSafe(0);
        return;
    }
    copyLHText(device->szVOLSER, record->szVOLSER);
    device->wHDevFlags |= HDEV_VOLSER_VALID;
    // A device tied to a physical one passes its VOLSER on. The text and the flag are stored first
    // because the copy function is given nothing but the device.
    if (device->lpDevice != nullptr) {
        HIVOLSERCOPY copy = hi_ptrToDiVOLSER_copyToPhysical();
        LOCALASSERT(copy != nullptr);
        copy(device);
    }
}

tagHOBJ* saveNewDevice(const void* record)
{
    return reinterpret_cast<tagHOBJ*>(HDev_saveNew(static_cast<uint32_t>(static_cast<const LHDVI*>(record)->ulDevId)));
}

// The device number is not copied: HDev_saveNew sets it before the device enters the index.
void copyDevice(tagHOBJ* object, const void* lh)
{
    auto* device = reinterpret_cast<tagHDEV*>(object);
    const auto* record = static_cast<const LHDVI*>(lh);
    copyLHText(device->szDevUnit, record->szDevUnit);
    copyLHText(device->szDevModel, record->szDevModel);
    copyLHText(device->szLocation, record->szDescription);
    copyLHText(device->szSerial, record->szSerial);
    device->szAttr[0] = record->chTwilUsage;
    device->szAttr[1] = '\0';
    device->eMultExpFlag = static_cast<uint32_t>(record->eMultExpFlag);
    device->eGroupDevFlag = static_cast<uint32_t>(record->eGroupDevFlag);
    device->ulCategoryGroup = static_cast<uint32_t>(record->ulCategoryGroup);
    device->eCFFlag = static_cast<uint32_t>(record->eCFFlag);
    // An exposure array exists exactly while one of the two flags is 'Y'. The flags must therefore
    // be copied before this point, as HDev_hasExposures reads them from the device and not from
    // the record. A device that keeps its exposures keeps its present array.
    if (HDev_hasExposures(device) && device->vlaExposures == nullptr)
        device->vlaExposures = vla_saveNewLONG(0);
    if (!HDev_hasExposures(device) && device->vlaExposures != nullptr) {
        vla_destroy(device->vlaExposures);
        // Cleared so that a later load does not destroy the same array again and can tell that a
        // new one is needed.
        device->vlaExposures = nullptr;
    }
    copyVOLSER(device, record);
    // Each indicator sets or clears just its own bit, leaving the other bits of wHostIndicators
    // alone. Values Y, N, Y turn 0x2 into 0x5. Anything other than 'Y' counts as no.
    for (size_t i = 0; i < std::size(kIndicatorBits); ++i) {
        if (static_cast<uint32_t>(record->alField116[i]) == DEV_FLAG_YES)
            device->wHostIndicators |= kIndicatorBits[i];
        else
            device->wHostIndicators &= static_cast<uint16_t>(~kIndicatorBits[i]);
    }
}

constexpr HObjLoader kDeviceLoader = {TYPE_HDEV, LHT_DVI, saveNewDevice, copyDevice};

// Each unlink must take the first link away, or the walk would not end.
void unlinkEveryFirst(tagHDEV* device, tagVLA* const& links)
{
    HObj_check(device, TYPE_HDEV);
    // Saved before the first unlink, so that undo has the device as it was with its links.
    undo_save(&device->hdr);
    for (int32_t left = vla_size(links); left > 0; left = vla_size(links)) {
        HObjs_unlink(device, reinterpret_cast<void*>(vla_get(links, 0)));
        LOCALASSERT(vla_size(links) < left);
    }
}

} // namespace

int32_t HDev_accessAsNew(uint32_t devId, HHObj** out)
{
    LOCALASSERT(out != nullptr);
    HHObj* handle = HHObj_create(TYPE_HDEV, sizeof(LHDVI));
    static_cast<LHDVI*>(handle->lpLHObj)->ulDevId = static_cast<int32_t>(devId);
    *out = handle;
    return 0;
}

tagHDEV* HDev_saveNew(uint32_t devId)
{
    auto* device = reinterpret_cast<tagHDEV*>(HObj_saveNew(TYPE_HDEV));
    device->ulDevId = devId;
    device->eMultExpFlag = DEV_FLAG_NO;
    device->eGroupDevFlag = DEV_FLAG_NO;
    // The index receives only the device, so the number must already be stored in it.
    HDev_indexAdd(device);
    return device;
}

int32_t HDev_updateFromLHDVI(tagHDEV** device, const LHDVI* record)
{
    LOCALASSERT(device != nullptr && record != nullptr);
    // A caller may pass a null *device for one the model already holds, so it is looked up by
    // number; otherwise its change of type would go unnoticed.
    tagHDEV* existing = *device != nullptr ? checkedHDev(*device) : hiHDev_find(static_cast<uint32_t>(record->ulDevId));
    // Must run before the loader, which overwrites the unit and model compared here. Brand-new
    // devices have no former type, and during a refresh differences are not queued.
    if (existing != nullptr && hi_getHostState() != HISTATE_REFRESH && typeDiffers(existing, record))
        queueTypeChange(existing);
    return HObj_updateFromLHAs(device, kDeviceLoader, record);
}

int32_t HDev_destroy(tagHDEV* device)
{
    if (device == nullptr)
        return 0;
    checkedHDev(device);
    // Done while the device still exists; afterwards the list would hold a pointer to a destroyed
    // object.
    dropTypeChange(device);
    return HObj_destroy(device);
}

void HDev_toLHDVI(LHDVI* record, const tagHDEV* device)
{
    LOCALASSERT(record != nullptr);
    checkedHDev(device);
    record->ulDevId = static_cast<int32_t>(device->ulDevId);
    copyLHText(record->szDevUnit, device->szDevUnit);
    copyLHText(record->szDevModel, device->szDevModel);
    copyLHText(record->szDescription, device->szLocation);
    copyLHText(record->szSerial, device->szSerial);
    record->chTwilUsage = device->szAttr[0];
    // The field is blanked first, so a record that is used again does not carry an earlier
    // device's VOLSER when this one has none that is valid.
    std::memset(record->szVOLSER, 0, sizeof record->szVOLSER);
    if (hiHostEnhancedForVOLSERs() && (device->wHDevFlags & HDEV_VOLSER_VALID) != 0)
        copyLHText(record->szVOLSER, device->szVOLSER);
}

bool HDev_hasExposures(const tagHDEV* device)
{
    return device->eMultExpFlag == DEV_FLAG_YES || device->eGroupDevFlag == DEV_FLAG_YES;
}

const STA* HDev_pendingTypeChanges()
{
    return GstaHiDevTypeChanges;
}

int32_t HDev_allSet(OCL* set)
{
    return HObj_collectLive(TYPE_HDEV, set, [](const tagHEADER*) { return true; });
}

// Mode 1 wants all bits of the mask set, mode 0 wants none of them. With mask 0x3, flags 0x7 match
// mode 1, 0x4 matches mode 0, and 0x1 matches neither. A mask of 0 matches in both modes. Any
// other mode adds nothing and returns the size the list already has.
int32_t hiHDevs_collectSetByANDedFlags(OCL* set, uint16_t mask, int32_t mode)
{
    if (mode != 0 && mode != 1) {
        LOCALASSERT(set != nullptr);
        return ocl_size(*set);
    }
    return HObj_collectLive(TYPE_HDEV, set, [mask, mode](const tagHEADER* record) {
        const uint16_t flags = reinterpret_cast<const tagHDEV*>(record)->wHDevFlags;
        return mode == 1 ? (flags & mask) == mask : (flags & mask) == 0;
    });
}

int32_t HCu_HDevSet(const tagHCU* cu, OCL* list)
{
    return HObj_appendLinks(reinterpret_cast<const tagHCU*>(HObj_check(cu, TYPE_HCU))->vlaHDevs, list);
}

// A partition keeps its devices in two arrays. Both go into the same list, those of vlaHDevs
// first.
int32_t HPart_HDevSet(const tagHPART* part, OCL* list)
{
    HObj_check(part, TYPE_HPART);
    HObj_appendLinks(part->vlaHDevs, list);
    return HObj_appendLinks(part->vlaHDevs2, list);
}

int32_t hiHDev_HDevOSSet(const tagHDEV* device, OCL* list)
{
    return HObj_appendLinks(checkedHDev(device)->vlaDevOpsysLinks, list);
}

int32_t hiHDev_HCuSet(const tagHDEV* device, OCL* set)
{
    return HObj_addLinksAsSet(checkedHDev(device)->vlaHCus, set);
}

// Follows the device's own attachments to processors, whereas HDev_HCPAccessibleThruHCusSet goes
// through control units and CHPIDs. The two answers can differ, for instance when a control unit
// reaches a container the device is not attached to.
int32_t HDev_HCPAllSet(const tagHDEV* device, OCL* set)
{
    LOCALASSERT(set != nullptr);
    const tagVLA* attachments = checkedHDev(device)->vlaHDevProcs;
    for (int32_t i = 0, n = vla_size(attachments); i < n; ++i) {
        auto* attachment = linkAt<tagHDEVPROC>(attachments, i, TYPE_HDEVPROC);
        LOCALASSERT(attachment->lpHProc != nullptr);
        addToSet(set, HDevProc_getHCP(attachment));
    }
    return ocl_size(*set);
}

// Each control unit adds its containers to the same set, and those already present are not added
// again. Paths over a deleted link or CHPID do not count.
int32_t HDev_HCPAccessibleThruHCusSet(const tagHDEV* device, OCL* set)
{
    LOCALASSERT(set != nullptr);
    const tagVLA* cus = checkedHDev(device)->vlaHCus;
    for (int32_t i = 0, n = vla_size(cus); i < n; ++i)
        hiHCu_HCPSetViaHChpids_noDels(linkAt<tagHCU>(cus, i, TYPE_HCU), set);
    return ocl_size(*set);
}

// The path is esoteric, then its EDT, then the EDT's operating system, so each esoteric must
// belong to an EDT.
int32_t HDev_HOpsysSetViaHEsoterics(const tagHDEV* device, OCL* set)
{
    LOCALASSERT(set != nullptr);
    forEachEsoteric(device, [set](const tagHESOTERIC* esoteric) {
        LOCALASSERT(esoteric->lpHEDT != nullptr);
        addToSet(set, esoteric->lpHEDT->lpHOpsys);
    });
    return ocl_size(*set);
}

// A null opsys lifts the filter and gives the EDTs of all operating systems that list the device
// in an esoteric.
int32_t HDev_HEDTSet(const tagHDEV* device, const tagHOPSYS* opsys, OCL* set)
{
    LOCALASSERT(set != nullptr);
    forEachEsoteric(device, [set, opsys](const tagHESOTERIC* esoteric) {
        LOCALASSERT(esoteric->lpHEDT != nullptr);
        if (opsys == nullptr || esoteric->lpHEDT->lpHOpsys == opsys)
            addToSet(set, esoteric->lpHEDT);
    });
    return ocl_size(*set);
}

bool HDev_belongsToHEDT(const tagHDEV* device, const tagHEDT* edt)
{
    bool found = false;
    forEachEsoteric(device, [&found, edt](const tagHESOTERIC* esoteric) { found = found || esoteric->lpHEDT == edt; });
    return found;
}

void HDev_unlinkAllHCus(tagHDEV* device)
{
    unlinkEveryFirst(device, device->vlaHCus);
}

void HDev_disconnectAllHParts(tagHDEV* device)
{
    unlinkEveryFirst(device, device->vlaHParts);
}

namespace {

// The CHPIDs with coupling-facility devices while a run of deletions lasts.
std::vector<tagHCHPID*>* g_cfHolders = nullptr;

void breakIn(tagHCHPID* chpid, const tagHDEV* device)
{
    // Walks backwards because an unlink takes the entry out and moves later ones down. Going
    // forwards, removing entry 0 of two would put the other at 0 while the index moved on to 1,
    // and it would be missed. A null device removes every entry.
    for (int32_t i = vla_size(chpid->vlaCFHDevs) - 1; i >= 0; --i) {
        auto* entry = reinterpret_cast<void*>(vla_get(chpid->vlaCFHDevs, i));
        if (device == nullptr || entry == device)
            HObjs_unlink(chpid, entry);
    }
}

} // namespace

// A null device breaks the coupling-facility links of all devices. The short list is used only for
// a given device while an HDevCFHolders exists; in the other cases every CHPID record is visited.
void HDev_breakCFChpidDevLinks(tagHDEV* device)
{
    if (device != nullptr)
        HObj_check(device, TYPE_HDEV);
    if (device != nullptr && g_cfHolders != nullptr) {
        for (tagHCHPID* chpid : *g_cfHolders)
            breakIn(chpid, device);
        return;
    }
    for (tagHEADER* record : op_recordsOf(TYPE_HCHPID))
        breakIn(reinterpret_cast<tagHCHPID*>(record), device);
}

HDevCFHolders::HDevCFHolders()
{
    // One run at a time: a second object would replace the first one's list, and the first to be
    // destroyed would end both.
    LOCALASSERT(g_cfHolders == nullptr);
    g_cfHolders = new std::vector<tagHCHPID*>;
    // Taken once, at the start. A CHPID that gains its first coupling-facility device later is not
    // in the list, so no such links may be added while the run lasts.
    op_forEachLive(op_getPoolHdr(TYPE_HCHPID), [](tagHEADER* record) {
        auto* chpid = reinterpret_cast<tagHCHPID*>(record);
        if (vla_size(chpid->vlaCFHDevs) > 0)
            g_cfHolders->push_back(chpid);
        return true;
    });
}

HDevCFHolders::~HDevCFHolders()
{
    delete g_cfHolders;
    // Null sends HDev_breakCFChpidDevLinks back to the full walk and lets the next run begin.
    g_cfHolders = nullptr;
}

// A CHPID destroyed during the run has to be taken out here, or the next device deletion would
// read its freed links. Outside a run, or for a CHPID not in the list, nothing happens.
void HDev_forgetCFHolder(const tagHCHPID* chpid)
{
    if (g_cfHolders != nullptr)
        std::erase(*g_cfHolders, chpid);
}

// The host's indicators can allow it for any device type; failing that, the unit must be one of
// the listed types. The whole name has to match, so 6638 without its letter is not accepted.
bool HDev_isAlternateSCHSAllowed(const tagHDEV* device)
{
    LOCALASSERT(device != nullptr);
    if ((device->wHostIndicators & kAlternateSCHSBits) == kAlternateSCHSBits)
        return true;
    checkedHDev(device);
    static const char* const kTypes[] = {"6638A", "6639A", "6639D", "6639S"};
    for (const char* type : kTypes) {
        if (strncmp(device->szDevUnit, type, sizeof device->szDevUnit) == 0)
            return true;
    }
    return false;
}
