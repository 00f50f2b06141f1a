// Partitions made and changed for the dialogs.
#include <cstring>

#include "di/bind.h"
#include "di/hprocupd.h"
#include "di/join2.h"
#include "di/view.h"
#include "hi/hpart.h"
#include "hi/lhrec.h"
#include "hostfield.h"
#include "hostrecs.h"
#include "hupdone.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"

namespace hpartupd {
namespace {

constexpr uint32_t PRESENT = 'Y';

} // namespace
} // namespace hpartupd

using namespace hpartupd;

// Creates the host partition first and the physical one after it: the new record is keyed by name,
// processor id and CSS id, filled, and sent. When the sending fails, null is returned before any
// binding, so no LPAR is made for a partition the host refused.
tagHPART* HPart_addToHCP(tagHCP* hcp, const char* partName, const char* description, uint32_t imageNumPresent,
                         uint32_t imageNum, const char* usage, HWND owner)
{
    tagHPROC* proc = HCP_getHProc(hcp);
    RECORD_CHECK(proc, TYPE_HPROC);
    HHObj* handle = nullptr;
    HPart_accessAsNew(partName, proc->szProcId, HCP_getCSId(hcp), &handle);
    hostrecs_fillPAI(hupdone_record<LHPAI>(handle), partName, description, imageNumPresent, imageNum, usage);
    auto* part = reinterpret_cast<tagHPART*>(hupdone_send(handle, TYPE_HPART, owner));
    if (part == nullptr)
        return nullptr;
    HPart_bindToNewLpar(part, HProc_view(proc));
    return part;
}

bool HPart_update(tagHPART* part, const char* partName, const char* description, uint32_t imageNumPresent,
                  uint32_t imageNum, const char* usage, HWND owner)
{
    RECORD_CHECK(part, TYPE_HPART);
    // Saved before the host access and the sending, so that undo holds the partition as it was
    // before the change.
    undo_save(&part->hdr);
    HHObj* handle = hupdone_access(part, owner);
    if (handle == nullptr)
        return false;
    hostrecs_fillPAI(hupdone_record<LHPAI>(handle), partName, description, imageNumPresent, imageNum, usage);
    tagHOBJ* back = hupdone_send(handle, TYPE_HPART, owner);
    if (back == nullptr)
        return false;
    // An update must give back the same object, since the LPAR and the caller go on using part.
    LOCALASSERT(back == reinterpret_cast<tagHOBJ*>(part));
    // A new name moves the partition among its view's.
    if (part->lpLpar != nullptr && part->lpLpar->lpView != nullptr)
        view_sortLpars(part->lpLpar->lpView);
    return true;
}

bool HPart_hasChanged(const tagHPART* part, const char* partName, const char* description, uint32_t imageNumPresent,
                      uint32_t imageNum, const char* usage)
{
    RECORD_CHECK(part, TYPE_HPART);
    // Presence is compared as yes or no, and the number counts only while present. With both sides
    // present, 3 against 5 is a change; with both absent, the same numbers are not.
    const bool present = imageNumPresent == PRESENT;
    const bool wasPresent = part->eImageNumPresent == PRESENT;
    return !hostfield_equals(part->szName, partName) || !hostfield_equals(part->szDescription, description) ||
           !hostfield_equals(part->szUsage, usage) || present != wasPresent ||
           (present && imageNum != part->ulImageNum);
}
