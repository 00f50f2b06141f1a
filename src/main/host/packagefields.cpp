// The fields of the package dialogs.
#include "packagefields.h"

#include <algorithm>
#include <cstring>

#include <plat/controls.h>
#include <plat/wm.h>

#include "main/host/packageedit.h"

namespace {

// Converts between padded record fields and strings, and reads, selects and checks edit fields for
// the package dialogs.
constexpr int PACKAGE_TYPED_MAX = 73;

} // namespace

std::string package_text(const char* field, size_t width)
{
    std::string text(field, strnlen(field, width));
    // For an all-blank text the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void package_putText(char* field, size_t width, const std::string& text, char fill)
{
    std::memset(field, fill, width);
    // Text as long as the field or longer leaves no terminating zero, so readers must stop at the
    // width.
    std::memcpy(field, text.data(), std::min(width, text.size()));
}

std::string package_trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string package_field(HWND dialog, int id)
{
    char text[PACKAGE_TYPED_MAX + 1] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

void package_selectField(HWND dialog, int id)
{
    HWND field = GetDlgItem(dialog, id);
    SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, -1);
}

void package_checkUpkoNameOnLeave(HWND dialog, int id)
{
    // The focus has moved already.
    HWND gaining = GetFocus();
    // Focus in another window, or nowhere, counts as 0, so the name is checked then too.
    const int to = gaining != nullptr && GetParent(gaining) == dialog ? GetDlgCtrlID(gaining) : 0;
    if (to != IDOK && to != IDCANCEL)
        AddOrEditPackageDialog::checkUpkoName(dialog, id);
}
