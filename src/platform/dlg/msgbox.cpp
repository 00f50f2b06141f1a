// Message boxes and beeps.
#include "plat/msgbox.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "plat/text.h"
#include "transcript.h"
#include "user.h"
#include "wnd.h"

using namespace plat;

namespace {

const std::pair<int, const char*> kButtonNames[] = {
    {IDOK, "OK"},   {IDCANCEL, "CANCEL"}, {IDABORT, "ABORT"},       {IDRETRY, "RETRY"},       {IDIGNORE, "IGNORE"},
    {IDYES, "YES"}, {IDNO, "NO"},         {IDTRYAGAIN, "TRYAGAIN"}, {IDCONTINUE, "CONTINUE"},
};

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

const char* plat_buttonName(int button)
{
    for (const auto& [id, name] : kButtonNames)
        if (id == button)
            return name;
    return "?";
}

int plat_buttonId(const char* name)
{
    for (const auto& [id, n] : kButtonNames)
        if (lstrcmpi(n, name) == 0)
            return id;
    return 0;
}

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
        } else if (answer == 0) {
            // The user's answer 0: the box could not be shown.
            plat_logUser(PlatLogKind::MessageBox, plat_describeWait(wait) + " -> not shown");
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        } else if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end()) {
            plat_fail("button " + std::to_string(answer) + " is not on the " + plat_describeWait(wait));
            answer = defButton;
        }
    }
    plat_logUser(PlatLogKind::MessageBox, plat_describeWait(wait) + " -> " + std::to_string(answer));
    char style[16];
    std::snprintf(style, sizeof style, "0x%02X", type);
    transcript_line("box " + plat_quote(wait.text) + " caption " + plat_quote(wait.caption) + " style " + style +
                    " -> " + plat_buttonName(static_cast<int>(answer)));
    return static_cast<int>(answer);
}

BOOL MessageBeep(UINT type)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "beep 0x%X", type);
    plat_logUser(PlatLogKind::Beep, buf);
    transcript_line("beep");
    return TRUE;
}
