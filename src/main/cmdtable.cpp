#include <algorithm>
#include <iterator>

#include "main/command.h"
#include "main/editcmds.h"
#include "main/filecmds.h"
#include "main/optcmds.h"

namespace {

struct HandlerEntry {
    UINT id;
    CommandHandler handler;
};

// The one table of command handlers, by id, ascending.
constexpr HandlerEntry kHandlers[] = {
    {FILECMD_OPEN, &filecmd_open}, {FILECMD_OPEN_SPECIAL, &filecmd_open}, {FILECMD_SAVE, &filecmd_save}, {FILECMD_CLOSE, &filecmd_close}, {FILECMD_COPY_FILES, &filecmd_copyFiles},
    {FILECMD_EXIT, &filecmd_exit}, {EDITCMD_UNDO, &editcmd_undo},   {OPTCMD_NLT_TRACE, &optcmd_activateNLTTrace},
};

} // namespace

CommandHandler command_findHandler(UINT id)
{
    const HandlerEntry* found = std::lower_bound(std::begin(kHandlers), std::end(kHandlers), id,
                                                 [](const HandlerEntry& e, UINT wanted) { return e.id < wanted; });
    return found != std::end(kHandlers) && found->id == id ? found->handler : nullptr;
}
