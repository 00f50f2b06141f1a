/*
 * Finds the handler of a menu command by binary search in a constant table sorted by id, with a
 * single settable override that is looked at before the table. Several ids may share one handler,
 * which then tells them apart by other means.
 */
#include <algorithm>
#include <iterator>

#include "main/command.h"
#include "main/dgmopts.h"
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
    {FILECMD_OPEN, &filecmd_open},
    {FILECMD_OPEN_SPECIAL, &filecmd_open},
    {FILECMD_SAVE, &filecmd_save},
    {FILECMD_CLOSE, &filecmd_close},
    {FILECMD_COPY_FILES, &filecmd_copyFiles},
    {FILECMD_PAGE_SETUP, &filecmd_pageSetup},
    {FILECMD_PRINT_DIAGRAM, &filecmd_printDiagram},
    {FILECMD_EXIT, &filecmd_exit},
    {EDITCMD_UNDO, &editcmd_undo},
    {DGMOPTS_CMD_ORDER, &dgmopts_order},
    {DGMOPTS_CMD_TITLES, &dgmopts_titles},
    {DGMOPTS_CMD_TEXT_DETAIL, &dgmopts_options},
    {DGMOPTS_CMD_PREFERENCES, &dgmopts_options},
    {DGMOPTS_CMD_COLORS, &dgmopts_options},
    {DGMOPTS_CMD_FILE_COMPRESSION, &dgmopts_options},
    {DGMOPTS_CMD_INTERFACE_SELECTION, &dgmopts_options},
    {OPTCMD_NLT_TRACE, &optcmd_activateNLTTrace},
};

UINT g_testId = 0;
CommandHandler g_testHandler = nullptr;

} // namespace

void command_setTestHandler(UINT id, CommandHandler handler)
{
    g_testId = id;
    // A null handler switches the override off, whatever the id.
    g_testHandler = handler;
}

CommandHandler command_findHandler(UINT id)
{
    if (g_testHandler != nullptr && id == g_testId)
        return g_testHandler;
    // The search needs ascending ids: an entry out of order may not be found. It stops at the
    // first id not below the wanted one, so equality is still tested, and an unknown id gives
    // null.
    const HandlerEntry* found = std::lower_bound(std::begin(kHandlers), std::end(kHandlers), id,
                                                 [](const HandlerEntry& e, UINT wanted) { return e.id < wanted; });
    return found != std::end(kHandlers) && found->id == id ? found->handler : nullptr;
}
