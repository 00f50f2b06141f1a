/*
 * Puts the questions that come before a deletion or disconnection and turns the answers into a
 * button id or a plain bool. The message boxes opened here go through one helper, and the confirm
 * functions return false to stop the command. delete_deleteObjects calls them before it starts its
 * unit of work, so a refusal leaves nothing to back out.
 */
#include "delprompt.h"

#include <cstdio>

#include "di/gen.h"
#include "di/objbar.h"
#include "main/autoval.h"
#include "main/delete.h"
#include "objs/globalflags.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"

namespace {

int show(HWND owner, LPCSTR text, UINT style)
{
    // Stays 0 if the box stores nothing; 0 is not IDYES, so callers take it as a refusal.
    int pressed = 0;
    gen_messageBox(&pressed, owner, text, oglobals_getAppName(), style);
    return pressed;
}

} // namespace

int delprompt_ask(HWND owner, LPCSTR text, UINT buttons)
{
    // In both Yes/No button sets the second button is No, so a stray Enter refuses.
    return show(owner, text, buttons | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
}

void delprompt_inform(HWND owner, LPCSTR text)
{
    show(owner, text, MB_OK | MB_ICONINFORMATION);
}

void delprompt_error(HWND owner, LPCSTR text)
{
    show(owner, text, MB_OK | MB_ICONSTOP);
}

bool delprompt_confirmOption()
{
    return getGlobalFlagWithDefault(GLOBAL_FLAG_CONFIRM_DELETE, 1) != 0;
}

std::string delprompt_fullText(const tagHEADER* object)
{
    char text[1536];
    fullObjectBarText(object, text, sizeof text);
    return text;
}

bool delprompt_confirmCount(HWND owner, OCL list, bool deleting)
{
    const int32_t count = ocl_size(list);
    if (count == 1) {
        const std::string text = delprompt_fullText(reinterpret_cast<tagHEADER*>(ocl_at(list, 0)));
        return (deleting ? gen_confirmDelete(owner, text.c_str()) : gen_confirmDisconnect(owner, text.c_str())) == 1;
    }
    char question[256];
    // The catalogue text is itself the format and must take exactly one int.
    std::snprintf(question, sizeof question, RingString(deleting ? MSG_DELETE_ITEMS : MSG_DISCONNECT_ITEMS), count);
    return delprompt_ask(owner, question, MB_YESNOCANCEL) == IDYES;
}

bool delprompt_confirmControllers(HWND owner, OCL list, bool untilYes)
{
    for (int32_t i = 0; i < ocl_size(list); ++i) {
        auto* object = reinterpret_cast<tagHEADER*>(ocl_at(list, i));
        // The cast below holds only for controllers, so other types are passed over.
        if (object->type != TYPE_CONTROLLER)
            continue;
        const int32_t answer = delete_confirmIntegratedStrings(reinterpret_cast<tagCONTROLLER*>(object), owner);
        if (answer == 2)
            return false;
        // For three controllers answering 0 then 1, untilYes returns true without offering the
        // third.
        if (answer == 1 && untilYes)
            return true;
    }
    return true;
}

std::string delprompt_progressText(int32_t textId, int32_t item, int32_t count)
{
    char text[128];
    std::snprintf(text, sizeof text, RingString(textId), item, count);
    return text;
}

void delprompt_validateIfAutomatic()
{
    // The checks are in-house diagnostics: outside in-house mode a switch
    // left on from an in-house session does not run them.
    if (getInHouse() && getAutoValidate())
        AutoValidate();
}
