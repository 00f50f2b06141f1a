// A spanned CHPID's instances: one made in another CSS from the CHPID, and
// the first one with a coupling partner.
#include "chpidlinks.h"
#include "hi/hchpid.h"
#include "hi/hchpidhost.h"
#include "hi/hifind.h"
#include "hi/hobj.h"
#include "lhtext.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/undo.h"
#include "objs/vla.h"

// Makes or refreshes the instance of the source CHPID in one CSS. The caller may pass the target
// in; with null there it is looked up by processor, CSS and number, and made when the model has
// none. The target is handed back through the same pointer.
int32_t hiHChpid_createInstanceFromHChpid(tagHCHPID** instance, const tagHCHPID* source, uint32_t cssId)
{
    LOCALASSERT(instance != nullptr);
    const tagHPROC* proc = chpidhost::procOf(source);
    tagHCHPID* target = *instance;
    bool created = false;
    if (target == nullptr)
        target = hiHChpid_find(proc->szProcId, cssId, source->ulChpid);
    if (target != nullptr) {
        // An existing object is saved for undo before its fields are overwritten.
        undo_save(&reinterpret_cast<tagHCHPID*>(HObj_check(target, TYPE_HCHPID))->hdr);
    } else {
        target = HChpid_saveNew(proc->szProcId, cssId, source->ulChpid);
        created = true;
    }
    *instance = target;
    target->ulChpid = source->ulChpid;
    target->lpChpidProc = source->lpChpidProc;
    // Only a newly made object of another CSS is appended to the processor's list here; one that
    // was found or passed in is not added a second time.
    if (created && cssId != source->ulCssId)
        vla_append(source->lpChpidProc->vlaHChpids, reinterpret_cast<intptr_t>(target));
    target->ulType = source->ulType;
    target->ulAccessMode = source->ulAccessMode;
    target->eDynamicSwIdPresent = source->eDynamicSwIdPresent;
    target->ulDynamicSwId = source->ulDynamicSwId;
    copyLHText(target->szLocation, source->szLocation);
    target->eManaged = source->eManaged;
    copyLHText(target->szIOCluster, source->szIOCluster);
    target->ulMFS = source->ulMFS;
    target->ePCHIDPresent = source->ePCHIDPresent;
    target->ulPCHID = source->ulPCHID;
    target->ulSpannedCount = source->ulSpannedCount;
    target->bCssMask = source->bCssMask;
    target->eOSDPrio = source->eOSDPrio;
    target->eOccupied = source->eOccupied;
    target->eHCAPresent = source->eHCAPresent;
    target->ulAdapterId = source->ulAdapterId;
    target->ulAdapterPort = source->ulAdapterPort;
    // The same channel in another CSS: its queued-direct function too.
    target->ulIQDFunction = source->ulIQDFunction;
    return 0;
}

// Returns the first CHPID with a coupling partner in list order, or null when there is none. A
// CHPID is tested itself before its instances in other CSSs are.
tagHCHPID* checkCFConsAffected(OCL chpids)
{
    for (int32_t i = 0, n = ocl_size(chpids); i < n; ++i) {
        tagHCHPID* chpid = chpidhost::chpidAt(chpids, i);
        if (chpid->lpHChpidCF != nullptr)
            return chpid;
        if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
            continue;
        for (uint32_t css = 0; css < CSS_COUNT; ++css) {
            // CSS 0 is the leftmost bit: a mask of 0xA0 has 0x80 and 0x20 set, so CSS 0 and CSS 2
            // are looked up and the others skipped.
            if ((chpid->bCssMask & (0x80u >> css)) == 0)
                continue;
            tagHCHPID* instance = hiHChpid_find(chpidhost::procOf(chpid)->szProcId, css, chpid->ulChpid);
            if (instance != nullptr && instance->lpHChpidCF != nullptr)
                return instance;
        }
    }
    return nullptr;
}
