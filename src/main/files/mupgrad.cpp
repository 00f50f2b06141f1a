#include "main/mupgrad.h"

#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "di/connect.h"
#include "di/diupgrade.h"
#include "di/hcuserial.h"
#include "di/hiwrap.h"
#include "di/oldpanel.h"
#include "hi/hdevostemp.h"
#include "hi/hiframe.h"
#include "hi/hiupgrade.h"
#include "main/validat.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/savehdr.h"
#include "objs/utilwin.h"

namespace {

// The level from which the host serves the devices' explicit candidate lists.
constexpr int32_t HOM_VERSION_ECLS = (1 << 16) | 7;

constexpr const char* kBetaRelease = "This configuration file was last written to disk by an unsupported internal "
                                     "test release, and cannot be read by later releases.";
constexpr const char* kBetaInHouse =
    "\n\nActually, since you're a developer, I'll let you open it, but remember that if you save it, it will be a "
    "possibly corrupt config file but no longer be recognizable as 'unopenable due to beta' (i.e. a timebomb!).";
constexpr const char* kReadOnlyUpgrade = "This configuration requires a database upgrade which normally requires "
                                         "Host access.\n\nThe configuration cannot be updated without this "
                                         "upgrade.\n\nProceeding in read-only mode.";

constexpr uint32_t key(uint32_t major, uint32_t minor = 0)
{
    return diUpgrade_versionKey(major, minor);
}

// The host lacks feature n when asking for it answers nonzero.
bool hostLacks(int32_t feature)
{
    return hi_rhomSupports(feature) != 0;
}

bool online()
{
    return getRunningStandalone() == 0;
}

// What one pass knows while it walks its table.
struct Pass {
    uint32_t saved = 0;
    bool perform = false;
    int32_t* resyncRequired = nullptr;
    int32_t* timestampReset = nullptr;
    int32_t* applies = nullptr;
    int32_t* prodCacheRebuild = nullptr;
    bool resyncDone = false;
    bool ranHDevOSTemplates = false;
    bool ranLinkageCleanup = false;
    bool fetchedSCTC = false;
    bool reloadedECLs = false;

    void resync() const
    {
        if (perform)
            *resyncRequired = 1;
    }
    // The part of a step that counts as applying: acts in perform mode,
    // only says so in check mode.
    bool due() const
    {
        if (!perform)
            *applies = 1;
        return perform;
    }
};

// What a step answers: go on, stop refusing the file, or stop because the
// file's records do not fit the step.
enum class Outcome { Next, Refuse, Malformed };

// A table row: the release below which the step is due (0: the step decides
// itself, in both modes), an extra condition, and what perform mode does.
struct Step {
    uint32_t below;
    bool (*when)(const Pass&);
    Outcome (*act)(Pass&);
};

Outcome next(void (*work)())
{
    work();
    return Outcome::Next;
}

Outcome checked(bool fits)
{
    return fits ? Outcome::Next : Outcome::Malformed;
}

Outcome resyncOnly(Pass& pass)
{
    pass.resync();
    return Outcome::Next;
}

// Step 16: the internal test release that must not be opened.
Outcome refuseBetaRelease(Pass& pass)
{
    if (pass.saved != key(90, 60) || !pass.due())
        return Outcome::Next;
    std::string text = kBetaRelease;
    if (getInHouse())
        text += kBetaInHouse;
    util_appMessageBox(text.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return getInHouse() ? Outcome::Next : Outcome::Refuse;
}

// Steps 26 and 54: a production file's cache is built anew by the open.
template <uint32_t Below> Outcome rebuildProdCache(Pass& pass)
{
    if (pass.saved < Below && !pass.perform && getConfigIsProd()) {
        *pass.applies = 1;
        *pass.prodCacheRebuild = 1;
    }
    return Outcome::Next;
}

// The refresh that a needs-refreshing flag asks for, once the host has the
// feature and the program is online: a resynchronisation.
void resyncWhenRefreshable(Pass& pass, int32_t (*get)(), int32_t (*set)(int32_t), bool hostHasFeature)
{
    if (get() && hostHasFeature && online() && pass.due()) {
        pass.resync();
        set(0);
    }
}

// Steps 45, 47 and 48: the flag is set in both modes when the file is old or
// the host too old for the data.
template <uint32_t Below, int32_t Feature, int32_t (*Get)(), int32_t (*Set)(int32_t)>
Outcome refreshByFeature(Pass& pass)
{
    if (pass.saved < Below || hostLacks(Feature))
        Set(1);
    resyncWhenRefreshable(pass, Get, Set, !hostLacks(Feature));
    return Outcome::Next;
}

// Step 46.
Outcome upgradeFCTC(Pass& pass)
{
    if (pass.saved < key(135, 5004) && pass.due()) {
        int32_t refresh = 0;
        diUpgradeFCTCStructure(&refresh);
        if (refresh)
            objs_setFCTCNeedsRefreshing(1);
        diUpgradeSAIDsAndSSIDs();
    }
    resyncWhenRefreshable(pass, objs_getFCTCNeedsRefreshing, objs_setFCTCNeedsRefreshing, true);
    return Outcome::Next;
}

bool always(const Pass&)
{
    return true;
}

int32_t legacyPanelCount()
{
    OCL panels = ocl_new(16);
    const int32_t count = oldPanel_allSet(&panels);
    ocl_del(panels);
    return count;
}

const std::vector<Step>& preSteps()
{
    static const std::vector<Step> steps = {
        {key(39), always, resyncOnly},
        {key(41), always,
         [](Pass& p) {
             hiUpgradeBreakAllHCuProcLinks();
             hiUpgradeBreakAllHDevProcLinks();
             return resyncOnly(p);
         }},
        {key(42), always, resyncOnly},
        {key(43), always,
         [](Pass& p) {
             mupgrad_reconnectSCTCControllers();
             return resyncOnly(p);
         }},
        {key(45), always,
         [](Pass& p) {
             hiUpgradeBreakAllHPortHPortLinks();
             return resyncOnly(p);
         }},
        {key(46), always,
         [](Pass& p) {
             hiUpgradeZeroTimestamp();
             *p.timestampReset = 1;
             return resyncOnly(p);
         }},
        {key(55), always, [](Pass&) { return next(diUpgradeNADirLinks); }},
        {key(60), always, [](Pass&) { return next(diUpgradeUnitSerials); }},
        {key(70), always, [](Pass&) { return next(diUpgradeTerminateMachineAbbrevs); }},
        {key(80, 10), always,
         [](Pass& p) {
             diUpgradeRemoveInternalCUsAndDevs();
             return resyncOnly(p);
         }},
        {key(80, 40), always, [](Pass&) { return next(mupgrad_disconnectUntypedCables); }},
        {key(90, 10), always, resyncOnly},
        {key(90, 20), always, [](Pass&) { return next(diUpgradeSCTCStructure); }},
        {key(90, 41), always, [](Pass&) { return next(mupgrad_markPhysicalSCTCControllers); }},
        {key(90, 60), [](const Pass& p) { return p.saved > key(90, 10); }, resyncOnly},
        {0, always, refuseBetaRelease},
        {key(90, 70), always, [](Pass&) { return next([] { resync_reviewHCuSerialNumbers(); }); }},
        {key(100, 20), always, resyncOnly},
        {key(100, 30), always,
         [](Pass& p) {
             diUpgradeRemoveSCTCandCF();
             return resyncOnly(p);
         }},
        {key(100, 66), always,
         [](Pass& p) {
             hiUpgradeHDevOSTemplates();
             p.ranHDevOSTemplates = true;
             return Outcome::Next;
         }},
        {key(100, 66), always,
         [](Pass& p) {
             diCleanupOldSCTCLinkage(p.resyncRequired);
             p.ranLinkageCleanup = true;
             return Outcome::Next;
         }},
        {key(100, 90), [](const Pass& p) { return !p.ranHDevOSTemplates; },
         [](Pass&) { return next(hiUpgradeHDevOSTemplates); }},
        {key(100, 100), always, [](Pass&) { return next(diUpgradeStringTypeUnitIndex); }},
        {key(100, 110), [](const Pass& p) { return !p.ranLinkageCleanup; },
         [](Pass& p) {
             diCleanupOldSCTCLinkage(p.resyncRequired);
             return Outcome::Next;
         }},
        {key(110, 1500), always, [](Pass&) { return next(diUpgrade_deleteNADirLinks); }},
        {0, always, rebuildProdCache<key(110, 1600)>},
        {key(120, 300), always, [](Pass&) { return checked(mupgrad_fixOldPanelFormats()); }},
        {key(120, 1500), [](const Pass&) { return !validat_stringsConsistent(false); }, resyncOnly},
        {key(120, 2120), always, [](Pass&) { return next([] { resync_reviewHCuSerialNumbers(); }); }},
        {key(120, 2121), always, [](Pass&) { return next(diEnsureCorrectDirSocGenders); }},
        {key(120, 2215), always, [](Pass&) { return next([] { objs_setVOLSERSafe(0); }); }},
        {key(120, 2315), always, [](Pass&) { return next(diClearSubIsBack); }},
        {key(120, 3732), always, [](Pass&) { return next(diEnsureCorrectDirSocGenders); }},
        {key(125, 1303), always, [](Pass&) { return next(diUpgradeCoupling); }},
        {key(125, 1314), always, [](Pass&) { return next(mupgrad_addSwitchConfigLists); }},
        {key(125, 1550), [](const Pass&) { return legacyPanelCount() > 0; },
         [](Pass&) { return checked(mupgrad_convertOldPanels()); }},
        {key(125, 1600), [](const Pass&) { return mupgrad_sctcStructureInconsistent(); }, resyncOnly},
        {key(125, 3600), always, [](Pass&) { return next(diUpgradePermanent); }},
        // The serial link on a linkage controller's second CU interface.
        {key(135, 1314), always, [](Pass&) { return next(diRemoveEsLinkOnLinkageCuInt1); }},
        {key(135, 1316), always, [](Pass&) { return next(diUpgradeOrphanCables); }},
        {key(135, 1327), always, [](Pass&) { return next(diUpgradeSwcfgLocation); }},
        {key(135, 1341), always, [](Pass&) { return next(diUpgradeDupHDevsInUnit); }},
        {key(135, 1342), always, [](Pass&) { return next(diUpgradeCabinetIds); }},
        {key(135, 1361), always, [](Pass&) { return next(diUpgradeDaisyChains); }},
        {0, always, refreshByFeature<key(135, 4493), 16, objs_getDCMNeedsRefreshing, objs_setDCMNeedsRefreshing>},
        {0, always, upgradeFCTC},
        {0, always, refreshByFeature<key(135, 5004), 18, objs_getIQDNeedsRefreshing, objs_setIQDNeedsRefreshing>},
        {0, always,
         refreshByFeature<key(135, 5041), 19, objs_getCascadingNeedsRefreshing, objs_setCascadingNeedsRefreshing>},
        {key(155, 1300), always, [](Pass&) { return next(diUpgradeHProcsForXMP); }},
        {key(155, 1308), always,
         [](Pass& p) {
             objs_setPCHID_And_SPANNEDNeedsRefreshing(0);
             return resyncOnly(p);
         }},
        {key(175, 1301), always,
         [](Pass& p) {
             objs_setOSDPRIONeedsRefreshing(0);
             return resyncOnly(p);
         }},
        {key(175, 1305), always, [](Pass&) { return next(diUpgradeDevOsParmValuesTo16Bytes); }},
        {key(185, 1606), always, [](Pass&) { return next(mupgrad_remapCabinetPositions); }},
        {0, always, rebuildProdCache<key(185, 4040)>},
    };
    return steps;
}

// The version read from the file; its parts must each fit 16 bits.
bool savedKey(uint32_t* saved)
{
    const int32_t major = getSavedVersion();
    const int32_t minor = getSavedMinorVersion();
    if (major < 0 || major > 0xFFFF || minor < 0 || minor > 0xFFFF)
        return false;
    *saved = key(static_cast<uint32_t>(major), static_cast<uint32_t>(minor));
    return true;
}

// Sets the flag when a refresh of its data is first found necessary.
void markWhen(bool needed, int32_t (*set)(int32_t))
{
    if (needed)
        set(1);
}

// The serial-CTC data fetched once for post-steps 1 and 2.
int32_t fetchSCTC(Pass& pass)
{
    if (pass.resyncDone || pass.fetchedSCTC)
        return 1;
    pass.fetchedSCTC = true;
    return diUpgradeFetchSCTCSemiliteData();
}

// Post-step 4.
int32_t reloadECLsOrReadOnly(Pass& pass)
{
    if (pass.resyncDone || pass.reloadedECLs)
        return 1;
    if (online()) {
        pass.reloadedECLs = true;
        return di_hiReloadECLs() ? 1 : 0;
    }
    if (!getTreatPWSAsReadOnly()) {
        util_appMessageBox(kReadOnlyUpgrade, MB_OK | MB_ICONERROR | MB_TASKMODAL);
        setTreatPWSAsReadOnly(1);
    }
    return 1;
}

void setECLsNeedUpdating(bool on)
{
    if (savehdr_get() != nullptr)
        savehdr_setECLsNeedUpdating(on ? TRUE : FALSE);
    objs_setECLsNeedUpdating(on ? 1 : 0);
}

// Post-step 5: the candidate lists are brought up to date once the host
// serves them, else the file keeps saying they need it, which does not
// count as applying.
int32_t updateECLs(Pass& pass)
{
    if (!online() || objs_getCurrentHOMVersion() < HOM_VERSION_ECLS) {
        setECLsNeedUpdating(true);
        return 1;
    }
    if (!pass.due())
        return 1;
    setECLsNeedUpdating(false);
    if (pass.resyncDone || pass.reloadedECLs)
        return 1;
    pass.reloadedECLs = true;
    return di_hiReloadECLs() ? 1 : 0;
}

// Post-steps 6 to 8: a refresh the flag asks for, unless the
// resynchronisation has just fetched the data; the flag is cleared.
int32_t refreshFlagged(Pass& pass, int32_t (*refresh)(), int32_t (*set)(int32_t))
{
    const int32_t ok = pass.resyncDone ? 1 : refresh();
    if (ok)
        set(0);
    return ok;
}

// One post-step: whether it applies, and what perform mode does (nonzero
// on success). A step that judges itself runs in both modes and says
// itself whether it applies.
struct PostStep {
    bool (*when)(const Pass&);
    int32_t (*act)(Pass&);
    bool judgesItself = false;
};

const std::vector<PostStep>& postSteps()
{
    static const std::vector<PostStep> steps = {
        {[](const Pass& p) { return p.saved < key(90, 30); }, fetchSCTC},
        {[](const Pass& p) { return p.saved < key(90, 50); }, fetchSCTC},
        {[](const Pass& p) { return p.saved < key(110, 1400); },
         [](Pass& p) { return p.resyncDone ? 1 : (di_hiUpgradeReloadHDevOSs() ? 1 : 0); }},
        {[](const Pass& p) { return p.saved < key(120, 2317); }, reloadECLsOrReadOnly},
        {[](const Pass& p) {
             return objs_getLastHOMVersion() < HOM_VERSION_ECLS || p.saved < key(120, 3736) ||
                    objs_getECLsNeedUpdating() != 0;
         },
         updateECLs, true},
        {[](const Pass& p) {
             markWhen(p.saved < key(125, 1314), objs_setDircfgsNeedRefreshing);
             return objs_getDircfgsNeedRefreshing() && (getConfigIsProd() || online());
         },
         [](Pass& p) { return refreshFlagged(p, diRefreshSwitchConfigs, objs_setDircfgsNeedRefreshing); }},
        {[](const Pass& p) {
             markWhen(p.saved < key(120, 7008) || hostLacks(10), objs_setOccupiedNeedsRefreshing);
             return objs_getOccupiedNeedsRefreshing() && online() && !hostLacks(10);
         },
         [](Pass& p) { return refreshFlagged(p, diRefreshPorts, objs_setOccupiedNeedsRefreshing); }},
        {[](const Pass& p) {
             markWhen(p.saved < key(135, 4493), objs_setCAIsNeedRefreshing);
             return objs_getCAIsNeedRefreshing() && (getConfigIsProd() || online());
         },
         [](Pass& p) { return refreshFlagged(p, diRefreshHCuProcs, objs_setCAIsNeedRefreshing); }},
    };
    return steps;
}

// In check mode the first step that applies ends the pass.
int32_t runPostSteps(Pass& pass)
{
    for (const PostStep& step : postSteps()) {
        if (!step.when(pass))
            continue;
        if (!step.judgesItself && !pass.due())
            return 1;
        if (!step.act(pass))
            return 0;
        if (*pass.applies)
            return 1;
    }
    if (!pass.perform) {
        *pass.applies = 0;
        return 1;
    }
    if (pass.saved < key(135, 5002) || hostLacks(9))
        objs_setUPKODetailsNeedRefreshing(1);
    return 1;
}

} // namespace

int32_t mupgrad_preResync(int32_t* resyncRequired, int32_t* timestampReset, int32_t perform, int32_t* applies,
                          int32_t* prodCacheRebuild)
{
    *resyncRequired = 0;
    *timestampReset = 0;
    *applies = 0;
    *prodCacheRebuild = 0;
    Pass pass;
    if (!savedKey(&pass.saved))
        return MUPGRAD_MALFORMED;
    pass.perform = perform != 0;
    pass.resyncRequired = resyncRequired;
    pass.timestampReset = timestampReset;
    pass.applies = applies;
    pass.prodCacheRebuild = prodCacheRebuild;
    objs_setPreResyncUpgradeInProgress(1);
    int32_t result = 1;
    for (const Step& step : preSteps()) {
        Outcome outcome = Outcome::Next;
        if (step.below == 0)
            outcome = step.act(pass);
        else if (pass.saved < step.below && step.when(pass) && pass.due())
            outcome = step.act(pass);
        if (outcome == Outcome::Refuse) {
            result = 0;
            break;
        }
        if (outcome == Outcome::Malformed) {
            result = MUPGRAD_MALFORMED;
            break;
        }
    }
    objs_setPreResyncUpgradeInProgress(0);
    LOCALASSERT(pass.perform || !*prodCacheRebuild || *applies);
    return result;
}

int32_t mupgrad_postResync(int32_t resyncDone, int32_t perform, int32_t* applies)
{
    *applies = 0;
    Pass pass;
    if (!savedKey(&pass.saved))
        return MUPGRAD_MALFORMED;
    pass.perform = perform != 0;
    pass.resyncDone = resyncDone != 0;
    pass.applies = applies;
    objs_setPostResyncUpgradeInProgress(1);
    const int32_t result = runPostSteps(pass);
    objs_setPostResyncUpgradeInProgress(0);
    if (result == 0) {
        std::string text = RingString(MSGID_QAV0215E_UPGRADE_INCOMPLETE);
        if (!online())
            text += RingString(MSGID_HOST_ACCESS_IS_REQUIRED);
        util_appMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
    return result;
}
