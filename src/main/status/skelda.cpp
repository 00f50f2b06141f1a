// The registry refresh, the focus host and the refresh commands of the
// Operations menu.
#include "main/status/skelda.h"

#include <vector>

#include "di/diagstat.h"
#include "di/dircfgr.h"
#include "di/diview.h"
#include "di/objname.h"
#include "di/osystem.h"
#include "objs/oglobals.h"
#include "objs/status.h"

namespace {

std::string focusHostAppl()
{
    const OSystem* focus = OSystem::getFocusHost();
    return focus != nullptr ? focus->applName : std::string();
}

void refreshSwitchConfigsShown(HWND owner)
{
    if (dircfgr_refreshVisualizedConfigs(owner))
        setPositionDirty(1);
}

// The diagram status refreshed from the focus host, which the user is asked
// for when there is none; false when there is none still.
bool refreshFocusHostStatus(HWND owner)
{
    if (OSystem::getFocusHost() == nullptr)
        skelda_chooseFocusHost(owner);
    if (OSystem::getFocusHost() == nullptr)
        return false;
    diagramStatus_refresh(true);
    setTextDirty(1);
    return true;
}

} // namespace

void skelda_refreshSystemImages(HWND owner, bool withEntityHosts, bool reportEntityErrors)
{
    const std::string before = focusHostAppl();
    OSystem::refreshAll(owner, withEntityHosts, reportEntityErrors);
    // A refresh keeps the focus host or drops it, never changes it.
    if (focusHostAppl() != before) {
        status_setFieldText(SKELDA_FIELD_FOCUS_HOST, "");
        diagramStatus_clear();
    }
    skelda_showActiveClowder();
    setTextDirty(1);
    if (getViewFlag(VIEWFLAG_ACTIVE_CLOWDER) && OSystem::isSASIDataAvailable() &&
        diagramView_setVisibleImagesForClowder(getViewFlag(VIEWFLAG_MANAGED_CHPIDS)))
        setPositionDirty(1);
}

bool skelda_ensureEntityHostData(HWND owner)
{
    if (!OSystem::isQEHDataAvailable())
        skelda_refreshSystemImages(owner, true, true);
    return OSystem::isQEHDataAvailable();
}

std::string skelda_focusHostName(const OSystem* image)
{
    if (image == nullptr)
        return std::string();
    char name[256] = "";
    if (const tagHEADER* hpp = image->getHPP())
        diGetSystemName(hpp, name, sizeof name, 0);
    return name;
}

void skelda_setFocusHost(const OSystem* image)
{
    if (image == OSystem::getFocusHost())
        return;
    const std::string name = skelda_focusHostName(image);
    OSystem::setFocusHost(image);
    status_setFieldText(SKELDA_FIELD_FOCUS_HOST, name.c_str());
    if (diagramStatus_getAutoRefresh() && image != nullptr)
        diagramStatus_refresh(true);
    else
        diagramStatus_clear();
    setTextDirty(1);
}

void skelda_clearFocusHost()
{
    skelda_setFocusHost(nullptr);
}

void skelda_clearStatusFields()
{
    status_setFieldText(SKELDA_FIELD_CLOWDER, "");
    status_setFieldText(SKELDA_FIELD_STATUS_TIME, "");
}

void skelda_showActiveClowder()
{
    status_setFieldText(SKELDA_FIELD_CLOWDER, OSystem::getActiveClowderName().c_str());
}

bool skelda_nextFocusHost(HWND owner)
{
    if (!skelda_ensureEntityHostData(owner))
        return false;
    const std::vector<OSystem*> hosts = OSystem::getSkeldaSystems();
    if (hosts.empty())
        return false;
    const OSystem* focus = OSystem::getFocusHost();
    size_t next = 0;
    for (size_t i = 0; i < hosts.size(); ++i)
        if (hosts[i] == focus)
            next = (i + 1) % hosts.size();
    skelda_setFocusHost(hosts[next]);
    return true;
}

void skelda_refreshStatus(HWND owner)
{
    refreshFocusHostStatus(owner);
}

void skelda_refreshSwitchConfigs(HWND owner)
{
    if (skelda_ensureEntityHostData(owner))
        refreshSwitchConfigsShown(owner);
}

void skelda_refreshAll(HWND owner)
{
    // The entity hosts are asked again even when their data is there.
    skelda_refreshSystemImages(owner, true, true);
    if (OSystem::isQEHDataAvailable() && refreshFocusHostStatus(owner))
        refreshSwitchConfigsShown(owner);
}
