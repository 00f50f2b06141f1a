// The string collector of the string reports.
#include "graf/rpthos.h"

#include <string>

#include <plat/text.h>

#include "di/hos.h"
#include "di/objname.h"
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

int32_t rpt_hos_compareDeviceNumbers(intptr_t a, intptr_t b)
{
    const uint32_t x = reinterpret_cast<const tagHDEV*>(a)->ulDevId;
    const uint32_t y = reinterpret_cast<const tagHDEV*>(b)->ulDevId;
    return x > y ? 1 : (x < y ? -1 : 0);
}

int32_t rpt_hos_compareControlUnitNumbers(intptr_t a, intptr_t b)
{
    const uint32_t x = reinterpret_cast<const tagHCU*>(a)->ulCuNumber;
    const uint32_t y = reinterpret_cast<const tagHCU*>(b)->ulCuNumber;
    return x > y ? 1 : (x < y ? -1 : 0);
}

int32_t rpt_hos_compareProcessorIds(intptr_t a, intptr_t b)
{
    // HCP_getId answers in one buffer of its own.
    const std::string x = HCP_getId(reinterpret_cast<const void*>(a));
    return lstrcmp(x.c_str(), HCP_getId(reinterpret_cast<const void*>(b)));
}

int32_t rpt_hos_countStrings(int32_t collectorScope)
{
    OclTemplate<tagHOS> strings(32);
    return rpt_hos_collectStrings(collectorScope, strings.getOclRef());
}
