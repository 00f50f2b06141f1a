// Stand-ins of the reconciliation dialogs of the import's discrepancy lists;
// each records its call with the list's row count and ends as Cancel.
#include "main/reconcile.h"

#include <string>

#include <plat/dlg.h>

#include "di/disclst.h"
#include "objs/calllog.h"

namespace {

INT_PTR recordCall(const char* name, DiscrepancyList* list)
{
    calllog_record(std::string(name) + " " + std::to_string(disclst_countObjects(list)));
    return IDCANCEL;
}

} // namespace

INT_PTR reconcileDescriptions(HWND /*owner*/, DiscrepancyList* list)
{
    return recordCall("reconcileDescriptions", list);
}

INT_PTR reconcileSerialNumbers(HWND /*owner*/, DiscrepancyList* list)
{
    return recordCall("reconcileSerialNumbers", list);
}

INT_PTR reconcileImportedVOLSERs(HWND /*owner*/, DiscrepancyList* list)
{
    return recordCall("reconcileImportedVOLSERs", list);
}

INT_PTR reconcilePortLabels(HWND /*owner*/, DiscrepancyList* list)
{
    return recordCall("reconcilePortLabels", list);
}

INT_PTR reconcilePortLinks(HWND /*owner*/, DiscrepancyList* list)
{
    return recordCall("reconcilePortLinks", list);
}
