// A coupling-facility control unit or device that a copy names again is
// live again, with its links and attachments in the CSSs its CHPID reaches.
#include "hi/hcuproc.h"
#include "hi/hiframe.h"
#include "hi/hobj.h"
#include "hi/lhload.h"
#include "hi/lhreply.h"
#include "hi/rhkey.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/obuhcp.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

constexpr uint32_t CF_YES = 'Y';
// Both deletion states are cleared together, so an object that is deleted or still waiting for its
// delete to be acknowledged becomes live in one step.
constexpr uint16_t CF_DELETED = HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK;

int32_t cfRefused(const char* why)
{
    obuTrace(LHLOAD_TRACE, __FILE__, __LINE__, "coupling-facility confirmation cfRefused: %s", why);
    return static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
}

bool cfIsA(const void* object, uint32_t type)
{
    return object != nullptr && static_cast<const tagHOBJ*>(object)->hdr.type == type;
}

// Live again, saved for undo first.
void undelete(void* object)
{
    auto* hobj = static_cast<tagHOBJ*>(object);
    undo_save(&hobj->hdr);
    hobj->wStatus &= static_cast<uint16_t>(~CF_DELETED);
}

// The channel subsystems a CHPID reaches: all it spans, else its own.
uint8_t cssMaskOf(const tagHCHPID* chpid)
{
    if (chpid->ulAccessMode == CHPID_ACCESS_SPAN)
        return chpid->bCssMask;
    // The leftmost bit stands for CSS 0, so id 2 gives 0x80 >> 2 = 0x20. An id out of range gives
    // an empty mask, and the loops over the CSSs then do nothing.
    return chpid->ulCssId < CSS_COUNT ? static_cast<uint8_t>(0x80u >> chpid->ulCssId) : 0;
}

// The processor's container of the CSS: the processor itself when it keeps
// no channel subsystems, else its channel subsystem of the id, or null.
tagHCP* containerOf(tagHPROC* proc, uint32_t cssId)
{
    if (vla_size(proc->vlaHCSs) == 0)
        return reinterpret_cast<tagHCP*>(proc);
    for (int32_t i = 0; i < vla_size(proc->vlaHCSs); ++i) {
        auto* cs = reinterpret_cast<tagHCS*>(vla_get(proc->vlaHCSs, i));
        if (cs->ulCssId == cssId)
            return reinterpret_cast<tagHCP*>(cs);
    }
    return nullptr;
}

tagHPROC* cfProcOf(const tagHCHPID* chpid)
{
    return cfIsA(chpid->lpChpidProc, TYPE_HPROC) ? chpid->lpChpidProc : nullptr;
}

} // namespace

// Revives a coupling-facility control unit together with its CHPID links and processor
// attachments. The link passed in supplies the two ends; the links to revive are then found by
// key, one for each CSS the CHPID reaches. A control unit without the coupling-facility flag is
// left untouched and gives 0.
int32_t LHOBJ_confirmCFControlUnit(tagHCUCHPID* link)
{
    HObj_check(link, TYPE_HCUCHPID);
    tagHCU* cu = link->lpHCu;
    tagHCHPID* chpid = link->lpHChpid;
    if (!cfIsA(cu, TYPE_HCU) || !cfIsA(chpid, TYPE_HCHPID))
        return cfRefused("a CU-CHPID link without its ends");
    tagHPROC* proc = cfProcOf(chpid);
    if (proc == nullptr)
        return cfRefused("a CHPID without its processor");
    if (cu->eCFFlag != CF_YES)
        return 0;
    const uint8_t mask = cssMaskOf(chpid);
    undelete(cu);
    for (uint32_t i = 0; i < CSS_COUNT; ++i) {
        if ((mask & (0x80u >> i)) == 0)
            continue;
        RHKey key;
        RHKey_cuChpid(key, cu->ulCuNumber, proc->szProcId, chpid->ulChpid, i);
        // A link need not exist in each CSS, so one that is not found is passed over and is no
        // error.
        if (tagHOBJ* found = HFind(key))
            undelete(found);
        // A processor without channel subsystems is its own container for every bit of the mask,
        // while one that lacks this CSS gives null and has no attachment to revive.
        if (tagHCP* container = containerOf(proc, i)) {
            if (tagHCUPROC* attachment = HCuProc_find(cu, container))
                undelete(attachment);
        }
    }
    return 0;
}

// Revives the device's attachments in the CSSs the CHPID reaches. The attachment passed in only
// names the device and processor; it becomes live itself only if one of the keys below finds it.
int32_t LHOBJ_confirmCFDeviceAttachments(tagHDEVPROC* attachment, tagHCHPID* chpid)
{
    HObj_check(attachment, TYPE_HDEVPROC);
    HObj_check(chpid, TYPE_HCHPID);
    tagHDEV* device = attachment->lpHDev;
    tagHPROC* proc = attachment->lpHProc;
    if (!cfIsA(device, TYPE_HDEV) || !cfIsA(proc, TYPE_HPROC))
        return cfRefused("a device attachment without its device or processor");
    if (cfProcOf(chpid) == nullptr)
        return cfRefused("a CHPID without its processor");
    const uint8_t mask = cssMaskOf(chpid);
    for (uint32_t i = 0; i < CSS_COUNT; ++i) {
        if ((mask & (0x80u >> i)) == 0)
            continue;
        RHKey key;
        RHKey_devProc(key, device->ulDevId, proc->szProcId, i);
        tagHOBJ* found = HFind(key);
        // A CSS where the device has no attachment is skipped, and nothing is created for it.
        if (!cfIsA(found, TYPE_HDEVPROC))
            continue;
        undelete(found);
        // The device is revived along with an attachment that was found. If no CSS has one, the
        // device keeps its state and the result is still 0.
        undelete(reinterpret_cast<tagHDEVPROC*>(found)->lpHDev);
    }
    return 0;
}
