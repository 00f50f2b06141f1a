// Stand-ins of the director and serial-CTC device dialogs; building the
// real ones deletes them here.
#include "main/editdlgs.h"

#include <string>

#include "objs/calllog.h"
#include "standin_answers.h"

namespace {

bool g_changed = false;
bool g_cancels = false;

std::string typeOf(const void* record)
{
    return record == nullptr ? "none" : std::to_string(static_cast<const tagHEADER*>(record)->type);
}

bool answer(const std::string& line)
{
    calllog_record(line);
    return g_changed;
}

} // namespace

void standins_setEditdlgsAnswer(bool changed, bool cancels)
{
    g_changed = changed;
    g_cancels = cancels;
}

bool runDirectorDialog(HWND /*parent*/, tagDIR* director, tagDIRSOC* socket)
{
    return answer("runDirectorDialog(" + typeOf(director) + ", " + typeOf(socket) + ")");
}

bool runUnusedSctcDialog(HWND /*parent*/, void* /*none*/, tagHDEV* device, int32_t* cancel)
{
    if (cancel != nullptr && g_cancels)
        *cancel = 1;
    return answer("runUnusedSctcDialog(" + typeOf(device) + ")");
}
