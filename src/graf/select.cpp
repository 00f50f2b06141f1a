#include "graf/select.h"

#include <string>

#include "objs/calllog.h"

namespace {

int32_t g_showHide = 0;
int32_t g_paintSelectedCablesOnly = 0;
int32_t g_previousView = 0;

} // namespace

void sel_setCurSel(tagHEADER* object, int32_t flags)
{
    calllog_record(std::string("sel_setCurSel(") + (object ? "object" : "null") + ", " + std::to_string(flags) + ")");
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

int32_t getShowHide()
{
    return g_showHide;
}

int32_t setShowHide(int32_t on)
{
    return g_showHide = on;
}

int32_t getGbPaintSelectedCablesOnly()
{
    return g_paintSelectedCablesOnly;
}

int32_t setGbPaintSelectedCablesOnly(int32_t on)
{
    return g_paintSelectedCablesOnly = on;
}

int32_t getPreviousView()
{
    return g_previousView;
}

int32_t setPreviousView(int32_t on)
{
    return g_previousView = on;
}
