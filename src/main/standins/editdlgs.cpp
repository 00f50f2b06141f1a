// Stand-ins of the processor, director and serial-CTC device
// dialogs; building the real ones deletes them here.
#include "main/editdlgs.h"

#include <string>

#include "objs/calllog.h"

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

void editdlgs_setAnswer(bool changed, bool cancels)
{
    g_changed = changed;
    g_cancels = cancels;
}

bool macproc_editProcessor(HWND /*parent*/, tagMACHINE* machine, tagVIEW* view)
{
    return answer("macproc_editProcessor(" + typeOf(machine) + ", " + typeOf(view) + ")");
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
