#include "rdwrtbox.h"

#include <plat/msgbox.h>

#include "objs/oglobals.h"
#include "objsbox.h"

void rdwrtbox_warn(LPCSTR text)
{
    MessageBeep(MB_OK);
    objsbox_warn(nullptr, text);
}

void rdwrtbox_debug(LPCSTR text)
{
    MessageBox(nullptr, text, "Debug", MB_OK);
}

// Until the continue-confirmation dialog exists the message box stands in:
// OK is "Continue &Read Only" in the read-only form; Yes, No and Cancel are
// "&Continue", "Continue &Read Only" and "Close" in the full form.
int32_t rdwrtbox_confirm(LPCSTR text, RDWRTCONFIRM form)
{
    MessageBeep(MB_OK);
    LPCSTR caption = oglobals_getAppName();
    switch (form) {
    case RDWRTCONFIRM_CONTINUE:
        MessageBox(nullptr, text, caption, MB_OK | MB_ICONINFORMATION);
        return RDWRTANSWER_CONTINUE;
    case RDWRTCONFIRM_READONLY:
        return MessageBox(nullptr, text, caption, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK ? RDWRTANSWER_READONLY
                                                                                            : RDWRTANSWER_CLOSE;
    case RDWRTCONFIRM_FULL:
        switch (MessageBox(nullptr, text, caption, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDYES:
            return RDWRTANSWER_CONTINUE;
        case IDNO:
            return RDWRTANSWER_READONLY;
        default:
            return RDWRTANSWER_CLOSE;
        }
    }
    return RDWRTANSWER_CLOSE;
}
