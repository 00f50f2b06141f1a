#include "di/namedview.h"

#include "objs/calllog.h"
#include "objs/op.h"
#include "objs/records.h"

int32_t namedView_allUserViews(OCL* list)
{
    for (tagHEADER* record : op_recordsOf(TYPE_NAMEDVIEW)) {
        const auto* view = reinterpret_cast<const tagNAMEDVIEW*>(record);
        if (!view->lInitial && !view->lPrevious)
            *list = ocl_add(*list, reinterpret_cast<intptr_t>(view));
    }
    return ocl_size(*list);
}

void namedView_restoreInitialView()
{
    calllog_record("namedView_restoreInitialView");
}
