// Stand-ins of the channel-subsystem create and edit dialogs; building the
// real ones deletes them here.
#include "main/csdlgs.h"

#include <functional>
#include <utility>

#include "objs/calllog.h"
#include "standin_answers.h"

namespace {
std::function<bool(tagHEADER*)> g_answer;

bool answer(const char* call, void* object)
{
    calllog_record(call);
    return g_answer ? g_answer(static_cast<tagHEADER*>(object)) : false;
}
} // namespace

void standins_setCsdlgsAnswer(std::function<bool(tagHEADER* object)> hook)
{
    g_answer = std::move(hook);
}

bool runCreateCSDialog(HWND /*window*/, tagHPROC* proc)
{
    return answer("runCreateCSDialog", proc);
}

bool cs_runEditCSDialog(HWND /*window*/, tagHCP* css)
{
    return answer("cs_runEditCSDialog", css);
}
