// The port matrix editor's six settings in the program's section of the
// settings file: the view, filter and sort by their buttons' texts, the
// expanded columns, and the attribute grid's width and scroll position,
// which a user may have edited into anything.
#include <plat/dlg.h>

#include <charconv>
#include <initializer_list>
#include <string>

#include "main/connect/portcells.h"
#include "main/dir/portmatrixdlg.h"
#include "objs/profile.h"

namespace {

constexpr char PMX_KEY_VIEW[] = "PMVIEW";
constexpr char PMX_KEY_FILTER[] = "PMFILTER";
constexpr char PMX_KEY_SORT[] = "PMSORT";
constexpr char PMX_KEY_EXPANDED[] = "PMSHOWCOLUMNCONN";
constexpr char PMX_KEY_WIDTH[] = "PORTATTRWIDTH";
constexpr char PMX_KEY_POSITION[] = "PORTATTRHORZPOSITION";
// Beyond any screen; the clamps that follow cut a value to what fits.
constexpr int PMX_SETTING_LIMIT = 32767;

std::string pmxButtonText(HWND dialog, int id)
{
    char text[128] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// The button whose text the setting holds, else the first.
int pmxButtonOf(HWND dialog, const char* key, std::initializer_list<int> buttons)
{
    const std::string value = util_getPrivateProfileString(key, "");
    for (int id : buttons)
        if (pmxButtonText(dialog, id) == value)
            return id;
    return *buttons.begin();
}

// A whole decimal number within [low, PMX_SETTING_LIMIT], else the default.
int pmxBoundedSetting(const char* key, int low, int fallback)
{
    const std::string value = util_getPrivateProfileString(key, "");
    int parsed = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, parsed);
    if (value.empty() || error != std::errc() || stop != end || parsed < low || parsed > PMX_SETTING_LIMIT)
        return fallback;
    return parsed;
}

} // namespace

void PortMatrixDialog::readSettings()
{
    view_ = pmxButtonOf(hwnd, PMX_KEY_VIEW, {PMX_IDC_VIEW_SYMMETRICAL, PMX_IDC_VIEW_CHANNEL});
    filter_ =
        pmxButtonOf(hwnd, PMX_KEY_FILTER,
                    {PMX_IDC_FILTER_ALL, PMX_IDC_FILTER_CONNECTED, PMX_IDC_FILTER_DIAGRAM, PMX_IDC_FILTER_EXCEPTIONS});
    sort_ = pmxButtonOf(hwnd, PMX_KEY_SORT, {PMX_IDC_SORT_ADDRESS, PMX_IDC_SORT_NAME, PMX_IDC_SORT_CONNECTION});
    expanded_ = util_getPrivateProfileBool(PMX_KEY_EXPANDED, TRUE) != FALSE;
    savedWidth_ = pmxBoundedSetting(PMX_KEY_WIDTH, -1, -1);
    savedPosition_ = pmxBoundedSetting(PMX_KEY_POSITION, 0, 0);
}

void PortMatrixDialog::writeSettings() const
{
    util_setPrivateProfileString(PMX_KEY_VIEW, pmxButtonText(hwnd, view_).c_str());
    util_setPrivateProfileString(PMX_KEY_FILTER, pmxButtonText(hwnd, filter_).c_str());
    util_setPrivateProfileString(PMX_KEY_SORT, pmxButtonText(hwnd, sort_).c_str());
    util_setPrivateProfileBool(PMX_KEY_EXPANDED, expanded_ ? TRUE : FALSE);
    util_setPrivateProfileInt(PMX_KEY_WIDTH, attrWidth_);
    util_setPrivateProfileInt(PMX_KEY_POSITION, GetScrollPos(attributes_->getHwnd(), SB_HORZ));
}
