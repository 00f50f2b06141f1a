// The adds of hiUpdateOnHost: a handle without an object becomes an add or
// connect request; the object is made from the host's record and linked to
// its parents by key, which the reply must let the model find.
#include <cstring>
#include <vector>

#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hedt.h"
#include "hi/hhobj.h"
#include "hi/hifind.h"
#include "hi/hiimpupd.h"
#include "hi/hilink.h"
#include "hi/hiupdate.h"
#include "hi/hobj.h"
#include "hi/hopsys.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/hsctc.h"
#include "hi/hswitch.h"
#include "hi/lhobj.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "hi/rhctxt.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "hi/rhfamily.h"
#include "hi/rhkey.h"
#include "hi/rhopsys.h"
#include "hi/rhproc.h"
#include "hi/rhswitch.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/set.h"

namespace {

constexpr uint32_t kLastChpid = 0xFF;
// A PCHID with this value is not counted up along a range.
constexpr int32_t kNoPchid = 0xFFFF;
constexpr int32_t kFlagYes = 'Y';
constexpr uint32_t kInternalPort = 0xFE;

int32_t addCode(uint32_t rc)
{
    return static_cast<int32_t>(rc);
}

// A range of 0 counts as a single object.
uint32_t rangeOf(const HHObj* handle)
{
    return handle->ulRange < 1 ? 1 : handle->ulRange;
}

// A text of an LH record's slot as a terminated string.
template <size_t N> struct Text {
    // A slot may be filled to its last byte without a terminator, so the copy has one byte more: 8
    // characters in a slot of 8 are followed by the ninth byte, which stays zero.
    char s[N + 1] = {};
    explicit Text(const char (&field)[N]) { std::memcpy(s, field, strnlen(field, N)); }
};

// Links the object to the parent of the key, which the model must hold.
int32_t linkTo(void* object, const RHKey& key, const char* parent)
{
    // The parent is looked up by key in the model, not taken from the handle. If it is not there,
    // the code from hiUpd_absent comes back and the object stays unlinked.
    tagHOBJ* found = HFind(key);
    if (found == nullptr)
        return hiUpd_absent(parent);
    return HObjs_link(found, object);
}

int32_t linkToProc(void* object, const char (&procId)[9])
{
    RHKey key;
    RHKey_proc(key, Text(procId).s);
    return linkTo(object, key, "the processor to link to");
}

// Adds one or more CHPIDs with a single request. The reply is loaded into the model, the first
// CHPID is found by its key and linked to the processor, and the further ones are made from the
// first one's record by counting up. On success, objects receives every CHPID of the range, while
// made receives only the first.
int32_t addChpids(HHObj* handle, tagHOBJ** made, OCL* objects)
{
    auto* record = static_cast<LHCPI*>(handle->lpLHObj);
    const Text procId(record->szProcId);
    tagHPROC* proc = hiHProc_find(procId.s);
    LOCALASSERT(proc != nullptr);
    // The last number of the range may be at most 0xFF: a start at 0xF0 allows a range of 16 but
    // not of 17.
    const uint32_t range = rangeOf(handle);
    // The caller's range must stay within the CHPID numbers.
    LOCALASSERT(static_cast<uint32_t>(record->ulChpid) + range - 1 <= kLastChpid);
    const auto cssId = static_cast<uint32_t>(record->ulCssId);
    const auto firstId = static_cast<uint32_t>(record->ulChpid);
    rhCtxt* ctxt = nullptr;
    const int32_t sent = addCode(rhCPI_addRange(&ctxt, record, range));
    // The further CHPIDs follow the first as the host answered it; the
    // loader below owns and frees the context.
    LHCPI answered{};
    bool cpiFirst = false;
    if (!rh_failed(sent) && ctxt != nullptr) {
        // The first record is copied out before the loader takes the context over, since the
        // context must not be used once the loader has freed it.
        rhCtxt_seekToFirst(ctxt);
        int32_t type = 0;
        uint32_t size = 0;
        if (rhCtxt_nextLHObj(ctxt, &type) != 0 && type == LHT_CPI) {
            const void* first = rhCtxt_LHObj(ctxt, &size);
            // A record shorter than LHCPI is not accepted, because the copy reads the full size of
            // the structure.
            cpiFirst = first != nullptr && size >= sizeof(LHCPI);
            if (cpiFirst)
                std::memcpy(&answered, first, sizeof answered);
        }
    }
    // The loader is built before the result of the request is tested, so the context is freed on
    // the failure path too.
    HIRHReplyLoader reply(ctxt);
    if (rh_failed(sent))
        return sent;
    if (const int32_t rc = reply.load(); rh_failed(rc))
        return rc;
    if (reply.count(LHT_CPI) == 0)
        return hiUpd_absent("the CHPIDs of a range add");
    // The lookup uses the processor, CSS and number that were asked for; a reply with some other
    // CHPID does not pass.
    tagHCHPID* first = hiHChpid_find(procId.s, cssId, firstId);
    if (first == nullptr)
        return hiUpd_absent("the first CHPID of a range add");
    // Loading the reply may already have set the link, and a second one must not be made.
    if (first->lpChpidProc == nullptr)
        if (const int32_t rc = HObjs_link(proc, first); rh_failed(rc))
            return rc;
    *made = reinterpret_cast<tagHOBJ*>(first);
    *objects = set_add(*objects, reinterpret_cast<intptr_t>(first));
    // A single CHPID is complete here, so the copied record is needed only for a real range.
    if (range == 1)
        return 0;
    if (!cpiFirst)
        return hiUpd_wrongShape("a range add answered without a CHPID first");
    *record = answered;
    // Starting from CHPID 0x10 with PCHID 0x100 and a range of 3, the loop makes 0x11 with 0x101
    // and 0x12 with 0x102. The handle's own record is counted up in place and ends as that of the
    // last CHPID.
    for (uint32_t k = 1; k < range; ++k) {
        record->ulChpid += 1;
        // The new number must follow the current one, or the record would name two different
        // CHPIDs.
        record->ulNewChpid = record->ulChpid;
        if (record->ePCHIDPresent == kFlagYes && record->ulPCHID != kNoPchid)
            record->ulPCHID += 1;
        tagHCHPID* chpid = nullptr;
        // Any nonzero code ends the add here, whereas linking stops only at codes that rh_failed
        // accepts.
        if (const int32_t rc = HChpid_updateFromLHCPI(&chpid, record))
            return rc;
        if (chpid->lpChpidProc == nullptr)
            if (const int32_t rc = HObjs_link(proc, chpid); rh_failed(rc))
                return rc;
        *objects = set_add(*objects, reinterpret_cast<intptr_t>(chpid));
    }
    return 0;
}

int32_t addCu(HHObj* handle, tagHOBJ** made)
{
    auto* record = static_cast<LHCUI*>(handle->lpLHObj);
    // Control units of a CTC type must not be added by this path.
    LOCALASSERT(!HCuType_isCTC(record->szCuUnit));
    if (const int32_t rc = addCode(rhCUI_add(record)); rh_failed(rc))
        return rc;
    tagHCU* cu = nullptr;
    // The object is handed to the caller even when the load returns a nonzero code, so made has to
    // be read together with the return code.
    const int32_t rc = HCu_updateFromLHCUI(&cu, record);
    *made = reinterpret_cast<tagHOBJ*>(cu);
    return rc;
}

// Connects a control unit to a processor. The attachment has two parents, linked in turn: the
// processor first, then the control unit. If a link fails, the host has already made the
// connection and made already points to the attachment.
int32_t addCuProc(HHObj* handle, tagHOBJ** made)
{
    auto* record = static_cast<LHCAI*>(handle->lpLHObj);
    if (const int32_t rc = addCode(rhCAI_connect(record)); rh_failed(rc))
        return rc;
    tagHCUPROC* attachment = nullptr;
    if (const int32_t rc = HCuProc_updateFromLHCAI(&attachment, record))
        return rc;
    *made = reinterpret_cast<tagHOBJ*>(attachment);
    if (const int32_t rc = linkToProc(attachment, record->szProcId); rh_failed(rc))
        return rc;
    RHKey key;
    RHKey_cu(key, static_cast<uint32_t>(record->ulCuNumber));
    return linkTo(attachment, key, "the control unit to link to");
}

// Adds a range of devices. The first is made from the answered record and the others come as
// implied changes, so a range of 4 is one device made here and three implied adds.
int32_t addDevices(HHObj* handle, tagHOBJ** made, OCL* objects)
{
    auto* record = static_cast<LHDVI*>(handle->lpLHObj);
    LOCALASSERT(!HDevType_isSCTC(record->szDevUnit));
    const uint32_t range = rangeOf(handle);
    uint32_t implied = 0;
    if (const int32_t rc = addCode(rhDVI_addRange(record, range, &implied)); rh_failed(rc))
        return rc;
    // The host reports the range's further devices as implied adds.
    if (implied > 0)
        hiImpUpd_setRangeAddContext(record, static_cast<uint16_t>(range));
    tagHDEV* device = nullptr;
    if (const int32_t rc = HDev_updateFromLHDVI(&device, record)) {
        // The context refers to the caller's record and no implied changes will be applied on this
        // path, so it is withdrawn before returning.
        hiImpUpd_setRangeAddContext(nullptr, 0);
        return rc;
    }
    *made = reinterpret_cast<tagHOBJ*>(device);
    *objects = set_add(*objects, reinterpret_cast<intptr_t>(device));
    // The first device is already in the model and in the list when the implied changes are
    // applied, and their code becomes the result of the add.
    return hiUpd_applyImplied(implied);
}

// The common course of a simple add: send the record, then build the model object from that same
// record, which the host call may have completed. A failed send leaves made and object untouched;
// after a load both are set, whatever its code. Links to parents are left to the caller.
template <typename Record, typename Object>
int32_t addPlain(HHObj* handle, tagHOBJ** made, uint32_t (*send)(Record*), int32_t (*load)(Object**, const Record*),
                 Object** object)
{
    auto* record = static_cast<Record*>(handle->lpLHObj);
    if (const int32_t rc = addCode(send(record)); rh_failed(rc))
        return rc;
    *object = nullptr;
    const int32_t rc = load(object, record);
    *made = reinterpret_cast<tagHOBJ*>(*object);
    return rc;
}

int32_t addEdt(HHObj* handle, tagHOBJ** made)
{
    tagHEDT* edt = nullptr;
    // Any nonzero code returns before the link, so the parent is looked up only for an object that
    // loaded without remark.
    if (const int32_t rc = addPlain<LHEDI, tagHEDT>(handle, made, rhEDI_add, HEDT_updateFromLHEDI, &edt))
        return rc;
    const auto* record = static_cast<const LHEDI*>(lh_addLHEDI(handle->lpLHObj));
    RHKey key;
    RHKey_opsys(key, Text(record->szOpsysId).s);
    return linkTo(edt, key, "the OS configuration to link to");
}

int32_t addEsoteric(HHObj* handle, tagHOBJ** made)
{
    tagHESOTERIC* esoteric = nullptr;
    if (const int32_t rc = addPlain<LHEGI, tagHESOTERIC>(handle, made, rhEGI_add, HEsoteric_updateFromLHEGI, &esoteric))
        return rc;
    const auto* record = static_cast<const LHEGI*>(lh_addLHEGI(handle->lpLHObj));
    RHKey key;
    // An EDT is found by its OS configuration and its own id together; the EDT id alone would not
    // make the key.
    RHKey_edt(key, Text(record->szOpsysId).s, Text(record->szEDTId).s);
    return linkTo(esoteric, key, "the EDT to link to");
}

// Connects a device to a processor and links the attachment to both, the processor first, as
// addCuProc does for control units.
int32_t addDevProc(HHObj* handle, tagHOBJ** made)
{
    tagHDEVPROC* attachment = nullptr;
    if (const int32_t rc =
            addPlain<LHDAI, tagHDEVPROC>(handle, made, rhDAI_connect, HDevProc_updateFromLHDAI, &attachment))
        return rc;
    const auto* record = static_cast<const LHDAI*>(handle->lpLHObj);
    if (const int32_t rc = linkToProc(attachment, record->szProcId); rh_failed(rc))
        return rc;
    RHKey key;
    RHKey_dev(key, static_cast<uint32_t>(record->ulDevId));
    return linkTo(attachment, key, "the device to link to");
}

int32_t addPart(HHObj* handle, tagHOBJ** made)
{
    tagHPART* part = nullptr;
    if (const int32_t rc = addPlain<LHPAI, tagHPART>(handle, made, rhPAI_add, HPart_updateFromLHPAI, &part))
        return rc;
    // The processor id is read from the handle's record after the add, so the link follows the
    // record as it stands then.
    return linkToProc(part, static_cast<const LHPAI*>(handle->lpLHObj)->szProcId);
}

int32_t addCss(HHObj* handle, tagHOBJ** made)
{
    tagHCS* css = nullptr;
    if (const int32_t rc = addPlain<LHCSSI, tagHCS>(handle, made, rhCSS_add, HCS_updateFromLHCSS, &css))
        return rc;
    return linkToProc(css, static_cast<const LHCSSI*>(handle->lpLHObj)->szProcId);
}

// Adds a switch together with what the host makes along with it: possibly a control unit and its
// device, and further objects as implied changes. The control unit is at last linked to the
// switch's internal port.
int32_t addSwitch(HHObj* handle, tagHOBJ** made, OCL* objects)
{
    auto* record = static_cast<LHSWI*>(handle->lpLHObj);
    // Both records start zeroed, so an empty unit type afterwards means that the host returned no
    // such object.
    LHCUI cuRecord{};
    LHDVI devRecord{};
    uint32_t implied = 0;
    if (const int32_t rc = addCode(rhSWI_add(record, &implied, &cuRecord, &devRecord)); rh_failed(rc))
        return rc;
    tagHSWITCH* hswitch = nullptr;
    if (const int32_t rc = HSwitch_updateFromLHSWI(&hswitch, record))
        return rc;
    *made = reinterpret_cast<tagHOBJ*>(hswitch);
    const bool withCu = cuRecord.szCuUnit[0] != '\0';
    const bool withDev = devRecord.szDevUnit[0] != '\0';
    // The two come as a pair or not at all; one without the other is reported as a reply of the
    // wrong shape.
    if (withCu != withDev)
        return hiUpd_wrongShape(withCu ? "a switch's control unit without its device"
                                       : "a switch's device without its control unit");
    tagHCU* cu = nullptr;
    if (withCu) {
        tagHDEV* dev = nullptr;
        if (const int32_t rc = HCu_updateFromLHCUI(&cu, static_cast<const LHCUI*>(lh_addLHCUI(&cuRecord))))
            return rc;
        if (const int32_t rc = HDev_updateFromLHDVI(&dev, static_cast<const LHDVI*>(lh_addLHDVI(&devRecord))))
            return rc;
        if (const int32_t rc = HObjs_link(cu, dev); rh_failed(rc))
            return rc;
        *objects = set_add(*objects, reinterpret_cast<intptr_t>(cu));
        *objects = set_add(*objects, reinterpret_cast<intptr_t>(dev));
    }
    // The implied changes must be applied before the port is looked up, because the lookup below
    // finds only what the model already holds.
    const int32_t impliedRc = hiUpd_applyImplied(implied);
    if (rh_failed(impliedRc) || cu == nullptr)
        return impliedRc;
    RHKey key;
    RHKey_port(key, static_cast<uint32_t>(record->ulSwitchNum), kInternalPort);
    if (const int32_t rc = linkTo(cu, key, "the internal port of a new switch"); rh_failed(rc))
        return rc;
    // The code of the implied changes is returned instead of 0, so that its status bits reach the
    // caller.
    return impliedRc;
}

// The port configurations of a new switch configuration, each record in a
// block of its own, freed with the list.
struct PortConfigBlocks {
    // The list holds only pointers, so deleting it alone would leave the blocks allocated. The
    // destructor frees both on every way out of the function.
    OCL list = ocl_new(8);
    ~PortConfigBlocks()
    {
        for (int32_t i = 0; i < ocl_size(list); ++i)
            op_freeMem(reinterpret_cast<void*>(ocl_at(list, i)));
        ocl_del(list);
    }
};

// Adds a switch configuration, links it to its switch, then fetches its port configurations from
// the host and loads them in one go.
int32_t addSwitchConfig(HHObj* handle, tagHOBJ** made)
{
    auto* record = static_cast<LHSCI*>(handle->lpLHObj);
    uint32_t implied = 0;
    if (const int32_t rc = addCode(rhSCI_add(record, &implied)); rh_failed(rc))
        return rc;
    // A new configuration implies nothing that the model keeps.
    if (implied > 0)
        rhIDI_release();
    tagHSWITCHCONFIG* config = nullptr;
    if (const int32_t rc = HSwitchConfig_updateFromLHSCI(&config, record))
        return rc;
    *made = reinterpret_cast<tagHOBJ*>(config);
    const auto switchNum = static_cast<uint32_t>(record->ulSwitchNum);
    RHKey key;
    RHKey_switch(key, switchNum);
    if (const int32_t rc = linkTo(config, key, "the switch to link to"); rh_failed(rc))
        return rc;
    uint32_t n = 0;
    // Starts the port query and sets n to the number of records; from here on both ways out must
    // release it.
    if (const int32_t rc = addCode(rhPCI_all(switchNum, Text(record->szId).s, &n)); rh_failed(rc))
        return rc;
    PortConfigBlocks blocks;
    for (uint32_t i = 0; i < n; ++i) {
        auto* block = static_cast<LHPCI*>(op_allocMem(sizeof(LHPCI)));
        std::memset(block, 0, sizeof(LHPCI));
        // The block joins the list before it is filled, so it is freed even if reading its record
        // fails.
        blocks.list = ocl_add(blocks.list, reinterpret_cast<intptr_t>(block));
        if (const int32_t rc = rhPCI_next(block); rh_failed(rc)) {
            rhPCI_release();
            return rc;
        }
    }
    rhPCI_release();
    // The list is still alive during this call; its blocks are freed only after the result has
    // been worked out.
    return HSwitchConfig_updateFromLHPCIs(&config, blocks.list);
}

} // namespace

// Picks the add by the handle's type. The handle must not have an object yet. The list in objects
// is extended only for CHPIDs, devices and switches, where one request can make several objects;
// the other types report their object through made alone.
int32_t hiUpd_sendAdd(HHObj* handle, tagHOBJ** made, OCL* objects)
{
    LOCALASSERT(handle->lpHObj == nullptr && made != nullptr);
    *made = nullptr;
    switch (handle->wType) {
    case TYPE_HCHPID:
        return addChpids(handle, made, objects);
    case TYPE_HCU:
        return addCu(handle, made);
    case TYPE_HCUPROC:
        return addCuProc(handle, made);
    case TYPE_HDEV:
        return addDevices(handle, made, objects);
    case TYPE_HEDT:
        return addEdt(handle, made);
    case TYPE_HESOTERIC:
        return addEsoteric(handle, made);
    case TYPE_HOPSYS: {
        tagHOPSYS* opsys = nullptr;
        return addPlain<LHOSI, tagHOPSYS>(handle, made, rhOSI_add, HOpsys_updateFromLHOSI, &opsys);
    }
    case TYPE_HDEVPROC:
        return addDevProc(handle, made);
    case TYPE_HPART:
        return addPart(handle, made);
    case TYPE_HSWITCH:
        return addSwitch(handle, made, objects);
    case TYPE_HSWITCHCONFIG:
        return addSwitchConfig(handle, made);
    case TYPE_HCS:
        return addCss(handle, made);
    default:
        // Partition links, CU-CHPID links, device-OS links, templates,
        // ports and processors are made through their own operations.
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}
