// Stand-in of the director dialog; building the real one deletes it here.
#include "main/editdlgs.h"

#include <string>

#include "objs/calllog.h"
#include "standin_answers.h"

namespace {

bool g_changed = false;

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

void standins_setEditdlgsAnswer(bool changed)
{
    g_changed = changed;
}

bool runDirectorDialog(HWND /*parent*/, tagDIR* director, tagDIRSOC* socket)
{
    return answer("runDirectorDialog(" + typeOf(director) + ", " + typeOf(socket) + ")");
}
