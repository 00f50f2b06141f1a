// The string collector of the string reports.
#include "graf/rpthos.h"

#include "di/hos.h"
#include "di/sort.h"
#include "graf/reportoptions.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/records.h"

namespace {

// Integrated strings are drawn inside their controller, so only a selection
// names them on their own.
bool hos_reportable(const tagHOS* string, bool integratedToo)
{
    return string != nullptr && (integratedToo || !hos_integrated(string)) && !hos_isInternalDirectorDevice(string) &&
           !hos_isCFContainer(string) && !hos_isSCTCContainer(string);
}

void hos_addOnce(OCL* list, const tagHOS* string, bool integratedToo)
{
    const auto value = reinterpret_cast<intptr_t>(string);
    if (hos_reportable(string, integratedToo) && ocl_getIndex(*list, value) < 0)
        *list = ocl_add(*list, value);
}

} // namespace

void rpt_hos_addAllStrings(OCL* list, bool visibleOnly)
{
    OclTemplate<tagHOS> all(32);
    hos_allSet(all.getOclRef());
    for (int32_t i = 0; i < all.size(); ++i)
        if (!visibleOnly || all.at(i)->place.rc.right != 0)
            hos_addOnce(list, all.at(i), false);
}

int32_t rpt_hos_collectStrings(int32_t scope, OCL* list)
{
    if (scope == REPORT_SCOPE_SELECTED) {
        for (const tagHEADER* record : ocl_records<tagHEADER>(getOCLSelected())) {
            if (record->type == TYPE_HOS)
                hos_addOnce(list, reinterpret_cast<const tagHOS*>(record), true);
            else if (record->type == TYPE_HOSINT)
                hos_addOnce(list, reinterpret_cast<const tagHOSINT*>(record)->lpHos, true);
            else if (record->type == TYPE_UNIT)
                hos_addOnce(list, reinterpret_cast<const tagUNIT*>(record)->lpHos, true);
        }
    } else {
        rpt_hos_addAllStrings(list, scope == REPORT_SCOPE_VISIBLE);
    }
    if (ocl_size(*list) > 1)
        sort_hosSet(*list);
    return ocl_size(*list);
}
