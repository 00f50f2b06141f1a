// The items whose state the host's features and the settings decide; each
// result replaces the table's for its items.
#include <plat/menu.h>

#include "hi/hiframe.h"
#include "hi/rhmcf.h"
#include "hi/rhver.h"
#include "main/cmdids.h"
#include "main/filmain.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/profile.h"

namespace {

constexpr int32_t FEATURE_NLT_REPORTS = 21;
constexpr int32_t FEATURE_NLT_COMPARE_REPORTS = 22;
constexpr int32_t FEATURE_MCF_SHARING = 25;
constexpr int32_t FEATURE_RUSK_EXPORT = 26;
constexpr int32_t FEATURE_PORVANE = 28;
constexpr int32_t FEATURE_AUTOCONFIG = 30;
constexpr int32_t FEATURE_HOLLO_CONFIG_PACKAGES = 32;
constexpr int32_t MENU_TRACE_NUMBER = 100160;

// A nonzero answer from the host query counts as the feature missing, so callers grey their item
// on true.
bool lacks(int32_t feature)
{
    return hi_rhomSupports(feature) != 0;
}

// Callers test this before lacks, and the short circuit or early return then keeps them from
// querying host features without an open file or in standalone mode.
bool noFileOrStandalone()
{
    return !filmain_filesOpen() || getRunningStandalone();
}

} // namespace

void filmain_setTolvarMenuItem(HMENU menu)
{
    filmain_enableItem(menu, IDM_UTIL_TOLVAR, !getRunningStandalone() && filmain_anyXMPProcessor());
}

// Works by exception: all three items start enabled, and the later steps only take items away.
// That makes the result independent of the state left by an earlier call.
void filmain_setNltReportMenuItems(HMENU menu)
{
    for (UINT id : {IDM_FILE_UPKO_REPORTS, IDM_FILE_UPKO_COMPARE_REPORTS, IDM_FILE_UPKO_COMPARE_CSS_OS})
        filmain_enableItem(menu, id, true);
    // This setting overrides every check below, including the one for an open file.
    if (getEnableNLTReportMenuItems())
        return;
    if (noFileOrStandalone()) {
        for (UINT id : {IDM_FILE_UPKO_REPORTS, IDM_FILE_UPKO_COMPARE_REPORTS, IDM_FILE_UPKO_COMPARE_CSS_OS})
            filmain_enableItem(menu, id, false);
        return;
    }
    if (lacks(FEATURE_NLT_REPORTS))
        filmain_enableItem(menu, IDM_FILE_UPKO_REPORTS, false);
    // One feature governs both compare items, while the plain report item has its own.
    if (lacks(FEATURE_NLT_COMPARE_REPORTS)) {
        filmain_enableItem(menu, IDM_FILE_UPKO_COMPARE_REPORTS, false);
        filmain_enableItem(menu, IDM_FILE_UPKO_COMPARE_CSS_OS, false);
    }
}

// Import depends on a profile entry alone. The other three start enabled and are then cut back by
// the setting, the host's features and the sharing state, in that order.
void filmain_setMCFMenuItems(HMENU menu)
{
    // Without the profile entry the item is removed, not greyed, and nothing here puts it back
    // into this menu later.
    if (GetProfileBoolean(getINISectionName(), "EnableMCFImport"))
        filmain_enableItem(menu, IDM_MCF_IMPORT, true);
    else
        DeleteMenu(menu, IDM_MCF_IMPORT, MF_BYCOMMAND);
    for (UINT id : {IDM_MCF_ENABLE, IDM_MCF_DISABLE, IDM_MCF_EXPORT})
        filmain_enableItem(menu, id, true);
    if (getEnableMCFMenuItems())
        return;
    if (noFileOrStandalone() || lacks(FEATURE_MCF_SHARING)) {
        for (UINT id : {IDM_MCF_ENABLE, IDM_MCF_DISABLE, IDM_MCF_EXPORT})
            filmain_enableItem(menu, id, false);
        return;
    }
    // State 0 leaves at most Enable on. A nonzero state greys Enable and leaves Disable and
    // Export, from which state 2 takes Export and a production configuration takes Disable. So
    // state 1 outside production and not read-only offers Disable and Export, while state 2 in
    // production offers none of the three.
    const int32_t state = rh_getMCFenabled();
    const bool readOnly = getTreatPWSAsReadOnly() != 0;
    if (state == 0) {
        filmain_enableItem(menu, IDM_MCF_DISABLE, false);
        filmain_enableItem(menu, IDM_MCF_EXPORT, false);
        // Read-only treatment takes away the one item state 0 had left, so all three are grey.
        if (readOnly)
            filmain_enableItem(menu, IDM_MCF_ENABLE, false);
        return;
    }
    if (state == 2)
        filmain_enableItem(menu, IDM_MCF_EXPORT, false);
    filmain_enableItem(menu, IDM_MCF_ENABLE, false);
    if (getConfigIsProd())
        filmain_enableItem(menu, IDM_MCF_DISABLE, false);
    if (readOnly) {
        filmain_enableItem(menu, IDM_MCF_ENABLE, false);
        filmain_enableItem(menu, IDM_MCF_DISABLE, false);
    }
}

void filmain_setRuskExportMenuItem(HMENU menu)
{
    filmain_enableItem(menu, IDM_UTIL_EXPORT_STATEMENTS, !noFileOrStandalone() && !lacks(FEATURE_RUSK_EXPORT));
}

// Apart from the profile switch, this can only grey the item; when no condition holds, the state
// set before the call stands.
void filmain_setConfigPackageMenuItem(HMENU menu)
{
    if (GetProfileBoolean(PROFILE_TRACE_SECTION, "EnableCfgPkg")) {
        filmain_enableItem(menu, IDM_EDIT_CONFIG_PACKAGES, true);
        return;
    }
    // A Hollo host must have both features, any other host only the first.
    if (noFileOrStandalone() || lacks(FEATURE_RUSK_EXPORT) ||
        (rh_HostIsHollo() && lacks(FEATURE_HOLLO_CONFIG_PACKAGES)))
        filmain_enableItem(menu, IDM_EDIT_CONFIG_PACKAGES, false);
}

void filmain_setPorvaneMenuItem(HMENU menu)
{
    // Without an open file the item keeps the state it came with, and the host is not asked.
    if (filmain_filesOpen() && lacks(FEATURE_PORVANE))
        filmain_enableItem(menu, IDM_UTIL_PORVANE, false);
}

void filmain_setAutoconfigMenuItem(HMENU menu)
{
    if (GetProfileBoolean(PROFILE_TRACE_SECTION, "EnableNubo")) {
        filmain_enableItem(menu, IDM_UTIL_AUTOCONFIGURATION, true);
        return;
    }
    // The first reason that applies wins and is the one traced: in standalone mode with no file
    // open the trace says standalone mode. A null reason leaves the item as it was.
    const char* reason = nullptr;
    if (getRunningStandalone())
        reason = "standalone mode";
    else if (!filmain_filesOpen())
        reason = "no UPKO is open";
    else if (rh_HostIsHollo())
        reason = "host is Hollo";
    else if (lacks(FEATURE_AUTOCONFIG))
        reason = "NLT before R12";
    if (!reason)
        return;
    filmain_enableItem(menu, IDM_UTIL_AUTOCONFIGURATION, false);
    obuTrace(MENU_TRACE_NUMBER, __FILE_NAME__, __LINE__, "Autoconfiguration greyed: %s", reason);
}
