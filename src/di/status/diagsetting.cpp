#include "di/diagstat.h"

#include "objs/profile.h"

namespace {

constexpr char kAutoRefreshKey[] = "AUTOOPSREFRESH";

struct AutoRefresh {
    bool on = false;
    bool read = false;
};

AutoRefresh& autoRefresh()
{
    static AutoRefresh setting;
    return setting;
}

} // namespace

bool diagramStatus_getAutoRefresh()
{
    AutoRefresh& setting = autoRefresh();
    if (!setting.read) {
        // Only an upper-case "Y" turns it on: the value is written "Y" or "N".
        setting.on = util_getPrivateProfileString(kAutoRefreshKey, "N")[0] == 'Y';
        setting.read = true;
    }
    return setting.on;
}

void diagramStatus_setAutoRefresh(bool on)
{
    AutoRefresh& setting = autoRefresh();
    setting.on = on;
    setting.read = true;
    util_setPrivateProfileString(kAutoRefreshKey, on ? "Y" : "N");
}

void diagramStatus_forgetAutoRefresh()
{
    autoRefresh() = AutoRefresh{};
}
