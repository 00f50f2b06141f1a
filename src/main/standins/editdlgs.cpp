// Stand-ins of the director and serial-CTC device dialogs and of the
// processor dialogs that the processor properties open; building the real
// ones deletes them here.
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

bool macproc_runProcessorDialog(HWND /*owner*/, tagHCP* css, tagHPROC* proc)
{
    return answer("macproc_runProcessorDialog(" + typeOf(css) + ", " + typeOf(proc) + ")");
}

int32_t main_runDlgChpids(HWND /*owner*/, tagHCP* hcp)
{
    return answer("main_runDlgChpids(" + typeOf(hcp) + ")") ? 1 : 0;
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
