/*
 * Logs the restore with the set's name and restores nothing; set must not be null.
 */
#include "main/matset.h"

#include <string>

#include "objs/calllog.h"
#include "objs/records.h"

void matset_restoreMatrixSet(HWND /*owner*/, tagMATRIXSET* set)
{
    calllog_record(std::string("matset_restoreMatrixSet(") + set->szName + ")");
}
