#include <algorithm>
#include <iterator>

#include "main/cmdids.h"
#include "main/command.h"
#include "main/ctxcmds.h"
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
    {IDM_POPUP_DIRLINK_HIDE, &ctxcmd_hideObject},
    {IDM_POPUP_PROC_HIDE, &ctxcmd_hideObject},
    {IDM_POPUP_PART_HIDE, &ctxcmd_hideObject},
    {IDM_POPUP_PCU_HIDE, &ctxcmd_hideObject},
    {IDM_POPUP_CHPID_SHOW_CONNECTION, &ctxcmd_showConnection},
    {IDM_POPUP_CHPID_HIDE_CONNECTION, &ctxcmd_hideConnection},
    {IDM_POPUP_DIRPORT_SHOW_CONNECTION, &ctxcmd_showConnection},
    {IDM_POPUP_DIRPORT_HIDE_CONNECTION, &ctxcmd_hideConnection},
    {IDM_POPUP_CUINT_SHOW_CONNECTION, &ctxcmd_showConnection},
    {IDM_POPUP_CUINT_HIDE_CONNECTION, &ctxcmd_hideConnection},
    {IDM_POPUP_CVTR_SHOW_CONNECTION, &ctxcmd_showConnection},
    {IDM_POPUP_CVTR_HIDE_CONNECTION, &ctxcmd_hideConnection},
    {IDM_FILE_OPEN, &filecmd_open},
    {IDM_FILE_OPEN_SPECIAL, &filecmd_open},
    {IDM_FILE_SAVE, &filecmd_save},
    {IDM_FILE_CLOSE, &filecmd_close},
    {IDM_FILE_COPY_FILES, &filecmd_copyFiles},
    {IDM_FILE_PAGE_SETUP, &filecmd_pageSetup},
    {IDM_FILE_PRINT_DIAGRAM, &filecmd_printDiagram},
    {IDM_FILE_EXIT, &filecmd_exit},
    {IDM_EDIT_UNDO, &editcmd_undo},
    {IDM_EDIT_ORDER_PROCESSORS, &dgmopts_order},
    {IDM_EDIT_TITLES, &dgmopts_titles},
    {IDM_VIEW_TEXT_DETAIL, &dgmopts_options},
    {IDM_VIEW_PREFERENCES, &dgmopts_options},
    {IDM_VIEW_COLORS, &dgmopts_options},
    {IDM_OPTIONS_FILE_COMPRESSION, &dgmopts_options},
    {IDM_OPTIONS_INTERFACE_SELECTION, &dgmopts_options},
    {IDM_OPTIONS_NLT_TRACE, &optcmd_activateNLTTrace},
};

UINT g_testId = 0;
CommandHandler g_testHandler = nullptr;

} // namespace

void command_setTestHandler(UINT id, CommandHandler handler)
{
    g_testId = id;
    g_testHandler = handler;
}

CommandHandler command_findHandler(UINT id)
{
    if (g_testHandler != nullptr && id == g_testId)
        return g_testHandler;
    const HandlerEntry* found = std::lower_bound(std::begin(kHandlers), std::end(kHandlers), id,
                                                 [](const HandlerEntry& e, UINT wanted) { return e.id < wanted; });
    return found != std::end(kHandlers) && found->id == id ? found->handler : nullptr;
}
