// Message boxes and beeps.
#include "plat/msgbox.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "user.h"
#include "wnd.h"

using namespace plat;

namespace {

std::vector<int> buttonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return {IDOK};
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
        return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default:
        return {};
    }
}

} // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    std::vector<int> buttons = buttonsOf(type);
    if (buttons.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t defIndex = (type & MB_DEFMASK) >> 8;
    int defButton = buttons[defIndex < buttons.size() ? defIndex : 0];
    PlatWait wait{PlatWaitKind::MessageBox, owner, text ? text : "", caption ? caption : "Error", type, "", 0, nullptr};
    INT_PTR answer = defButton;
    {
        ModalScope modal(wnd_root(owner));
        if (!user_wait(wait, answer)) {
            answer = defButton;
            if (!plat_hasUser())
                std::fprintf(stderr, "[%s] %s\n", wait.caption.c_str(), wait.text.c_str());
        } else if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end()) {
            plat_fail("button " + std::to_string(answer) + " is not on the " + plat_describeWait(wait));
            answer = defButton;
        }
    }
    plat_logUser(PlatLogKind::MessageBox, plat_describeWait(wait) + " -> " + std::to_string(answer));
    return static_cast<int>(answer);
}

BOOL MessageBeep(UINT type)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "beep 0x%X", type);
    plat_logUser(PlatLogKind::Beep, buf);
    return TRUE;
}
