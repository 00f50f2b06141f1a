// The check of the remote-copy links after the resolution applied the
// mismatches: a link must still be able to reach its control unit.
#include "main/compare/twilcheck.h"

#include <string>
#include <vector>

#include "di/cuint.h"
#include "di/gen.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/relsets.h"
#include "main/mismatch/resolution.h"
#include "objs/msgcat.h"
#include "objs/ocl.h"
#include "objs/records.h"

namespace {

// Whether the link's interface reaches an interface of its control unit's
// segment.
bool twilLinkValid(const tagCUINTCU* link)
{
    if (link->lpCuInt == nullptr || link->lpCtrlunit == nullptr || link->lpCtrlunit->lpCtrlunitSegment == nullptr)
        return false;
    OCL interfaces = ocl_new(32);
    segment_cuIntSet(link->lpCtrlunit->lpCtrlunitSegment, &interfaces);
    bool valid = false;
    for (int32_t i = 0; i < ocl_size(interfaces) && !valid; ++i)
        valid = twilLinkPossible(link->lpCuInt, reinterpret_cast<const tagCUINT*>(ocl_at(interfaces, i)), false) != 0;
    ocl_del(interfaces);
    return valid;
}

} // namespace

void KComp_RemoveInvalidTwilLinks()
{
    // Gathered first: a deletion frees a slot of the pool being walked.
    std::vector<void*> links;
    mcf_collectPoolObjects(TYPE_CUINTCU, links);
    for (void* record : links) {
        auto* link = static_cast<tagCUINTCU*>(record);
        if (twilLinkValid(link))
            continue;
        char name[RINGSTRING_SIZE] = "";
        if (link->lpCuInt != nullptr)
            nameObjectBarText(link->lpCuInt, name, sizeof name);
        gen_messageWarning((std::string("Invalid TWIL link was removed: ") + name).c_str());
        cuIntCu_delete(link);
    }
}
