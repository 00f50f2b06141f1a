// Stand-ins of the physical connection and cabinet dialogs; building the
// real ones deletes them here.
#include "main/physdlgs.h"

#include <functional>
#include <string>

#include "objs/calllog.h"
#include "standin_answers.h"

namespace {

std::function<bool(tagHEADER*)>& physdlgsEditHook()
{
    static std::function<bool(tagHEADER*)> hook;
    return hook;
}

std::function<tagCONNECTOR*()>& physdlgsCreateHook()
{
    static std::function<tagCONNECTOR*()> hook;
    return hook;
}

bool g_cabinetLocated = false;

} // namespace

bool editObject(tagHEADER* object, HWND /*parent*/)
{
    calllog_record("editObject(" + std::to_string(object != nullptr ? static_cast<int>(object->type) : -1) + ")");
    return physdlgsEditHook() ? physdlgsEditHook()(object) : false;
}

bool runConverterCreateDialog(HWND /*parent*/, tagCONNECTOR** created)
{
    calllog_record("runConverterCreateDialog");
    tagCONNECTOR* made = physdlgsCreateHook() ? physdlgsCreateHook()() : nullptr;
    if (created != nullptr)
        *created = made;
    return made != nullptr;
}

bool cabinetDialogLocated()
{
    return g_cabinetLocated;
}

void standins_setPhysdlgsEditAnswer(std::function<bool(tagHEADER* object)> hook)
{
    physdlgsEditHook() = std::move(hook);
}

void standins_setPhysdlgsCreateAnswer(std::function<tagCONNECTOR*()> hook)
{
    physdlgsCreateHook() = std::move(hook);
}

void standins_setPhysdlgsCabinetAnswer(bool located)
{
    g_cabinetLocated = located;
}
