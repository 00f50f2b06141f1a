/*
 * Writes selection calls to the call log, showing an object just as "object" or "null", and hands
 * the object of sel_setCurSel on to setCurSelection, null included, while its flags go to the log
 * alone.
 */
#include "graf/select.h"

#include <string>

#include "objs/calllog.h"
#include "objs/oglobals.h"

void sel_setCurSel(tagHEADER* object, int32_t flags)
{
    calllog_record(std::string("sel_setCurSel(") + (object ? "object" : "null") + ", " + std::to_string(flags) + ")");
    setCurSelection(object);
}

void sel_clearSelections()
{
    calllog_record("sel_clearSelections");
}

void sel_selectObj(tagHEADER* object)
{
    calllog_record(std::string("sel_selectObj(") + (object ? "object" : "null") + ")");
}

void select_unMarkSelections()
{
    calllog_record("select_unMarkSelections");
}

void select_markSelections(int32_t) {}
