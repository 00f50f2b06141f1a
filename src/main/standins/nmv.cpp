/*
 * Logs each view call by name and changes no view or zoom; the name and view arguments must not be
 * null.
 */
#include "main/nmv.h"

#include <string>

#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/records.h"

void nmv_saveSpecialView(HWND /*window*/, LPCSTR name)
{
    calllog_record(std::string("nmv_saveSpecialView(") + name + ")");
    // Saving still runs a unit of work, though an empty one; the start and the end must stay
    // paired.
    uow_startNull(__FILE_NAME__, __LINE__);
    uow_end("");
}

void nmv_keepCurrentZoom()
{
    calllog_record("nmv_keepCurrentZoom");
}

void nmv_applySavedZoom()
{
    calllog_record("nmv_applySavedZoom");
}

void nmv_restoreViewSelection(tagNAMEDVIEW* view)
{
    calllog_record(std::string("nmv_restoreViewSelection(") + view->szName + ")");
}

void nmv_updatePreviousView()
{
    calllog_record("nmv_updatePreviousView");
}
