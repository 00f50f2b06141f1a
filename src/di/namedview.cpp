#include "di/namedview.h"

#include <cstring>
#include <string>
#include <vector>

#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/op.h"

namespace {

constexpr char INITIAL_VIEW_NAME[] = "*InitialView*";
constexpr char PREVIOUS_VIEW_NAME[] = "*PreviousView*";

int32_t g_restoreResult = 1;

std::vector<tagNAMEDVIEW*> allViews()
{
    std::vector<tagNAMEDVIEW*> views;
    for (tagHEADER* record : op_recordsOf(TYPE_NAMEDVIEW)) {
        LOCALASSERT(record->type == TYPE_NAMEDVIEW);
        views.push_back(reinterpret_cast<tagNAMEDVIEW*>(record));
    }
    return views;
}

// The first view, in pool order, marked by the field.
tagNAMEDVIEW* firstMarked(int32_t tagNAMEDVIEW::*mark)
{
    for (tagNAMEDVIEW* view : allViews()) {
        if (view->*mark == 1)
            return view;
    }
    return nullptr;
}

} // namespace

LPCSTR getInitialViewName()
{
    return INITIAL_VIEW_NAME;
}

LPCSTR getPreviousViewName()
{
    return PREVIOUS_VIEW_NAME;
}

int32_t namedView_allUserViews(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr);
    for (tagNAMEDVIEW* view : allViews()) {
        if (!view->lInitial && !view->lPrevious)
            *list = ocl_add(*list, reinterpret_cast<intptr_t>(view));
    }
    return ocl_size(*list);
}

tagNAMEDVIEW* findSpecialView(LPCSTR name)
{
    LOCALASSERT(name != nullptr);
    if (std::strcmp(name, INITIAL_VIEW_NAME) == 0)
        return firstMarked(&tagNAMEDVIEW::lInitial);
    if (std::strcmp(name, PREVIOUS_VIEW_NAME) == 0)
        return firstMarked(&tagNAMEDVIEW::lPrevious);
    return nullptr;
}

int32_t namedView_restoreView(tagNAMEDVIEW* view)
{
    LOCALASSERT(view != nullptr);
    calllog_record(std::string("namedView_restoreView(") + view->szName + ")");
    return g_restoreResult;
}

void namedView_setRestoreStandInResult(int32_t changed)
{
    g_restoreResult = changed;
}

void namedView_restoreInitialView()
{
    calllog_record("namedView_restoreInitialView");
}

void namedView_saveInitialView()
{
    calllog_record("namedView_saveInitialView");
}
