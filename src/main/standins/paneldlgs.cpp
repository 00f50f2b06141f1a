// Stand-ins of the panel dialogs of the cabinet view; building the real ones
// deletes them here.
#include "main/cabinet/paneldlgs.h"

#include <functional>
#include <string>
#include <utility>

#include "objs/calllog.h"
#include "standin_answers.h"

namespace {

std::function<bool(tagHEADER*)>& addPanelsHook()
{
    static std::function<bool(tagHEADER*)> hook;
    return hook;
}

std::function<bool(tagHEADER*)>& panelAttributesHook()
{
    static std::function<bool(tagHEADER*)> hook;
    return hook;
}

} // namespace

void standins_setPaneldlgsAddAnswer(std::function<bool(tagHEADER* cabinet)> hook)
{
    addPanelsHook() = std::move(hook);
}

void standins_setPaneldlgsAttributesAnswer(std::function<bool(tagHEADER* panel)> hook)
{
    panelAttributesHook() = std::move(hook);
}

bool main_addPanels(HWND /*parent*/, tagCABINET* cabinet, int /*x*/, int /*y*/)
{
    calllog_record(std::string("main_addPanels(") + cabinet->szId + ")");
    return addPanelsHook() ? addPanelsHook()(&cabinet->hdr) : false;
}

bool main_editPanelAttributes(HWND /*parent*/, tagPANEL* panel, int /*x*/, int /*y*/)
{
    calllog_record(std::string("main_editPanelAttributes(") + panel->szId + ")");
    return panelAttributesHook() ? panelAttributesHook()(&panel->hdr) : false;
}
