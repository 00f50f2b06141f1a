/*
 * Keeps single process-wide values, each reached through a getter and a setter. Most come from the
 * macros of oglobals_value.h and are stored as given. The accessors written out by hand add a
 * rule: marking the configuration changed also calls setSaved, ending a resync clears the UPKO
 * load value, and a few values may be used only while getInHouse is nonzero. Some variables also
 * hand out their address, and whatever is written through it reaches the variable without passing
 * the setter.
 */
#include "objs/oglobals.h"

#include "objs/fatal.h"
#include "objsbox.h"
#include "oglobals_value.h"

// The values in this block start at 0, except g_multiCus and g_nltHandlesIQDx, which start at 1.
// The accessors further down name some of these variables directly, which works because the macro
// puts them in this file's unnamed namespace.
OGLOBALS_DEFINE_FLAG(g_saved, 0, getSaved, setSaved)
OGLOBALS_DEFINE_FLAG(g_positionDirty, 0, getPositionDirty, setPositionDirty)
OGLOBALS_DEFINE_FLAG(g_textDirty, 0, getTextDirty, setTextDirty)
OGLOBALS_DEFINE_FLAG(g_okToPaint, 0, getOKToPaint, setOKToPaint)
OGLOBALS_DEFINE_FLAG(g_inCommand, 0, getInCommand, setInCommand)
OGLOBALS_DEFINE_FLAG(g_debug, 0, getDebug, setDebug)
OGLOBALS_DEFINE_FLAG(g_fatalErr, 0, getFatalErr, setFatalErr)
OGLOBALS_DEFINE_FLAG(g_saveDisabled, 0, getSaveDisabled, setSaveDisabled)
OGLOBALS_DEFINE_FLAG(g_inHouse, 0, getInHouse, setInHouse)
OGLOBALS_DEFINE_FLAG(g_poisonsValid, 0, getPoisonsFromConfigValid, setPoisonsFromConfigValid)
OGLOBALS_DEFINE_FLAG(g_configIsProd, 0, getConfigIsProd, setConfigIsProd)
OGLOBALS_DEFINE_FLAG(g_readOnly, 0, getTreatPWSAsReadOnly, setTreatPWSAsReadOnly)
OGLOBALS_DEFINE_FLAG(g_promptBeforeSave, 0, getCloseMustPromptBeforeSave, setCloseMustPromptBeforeSave)
OGLOBALS_DEFINE_FLAG(g_upkoLoad, 0, getUPKOLoad, setUPKOLoad)
OGLOBALS_DEFINE_FLAG(g_preResyncUpgrade, 0, objs_getPreResyncUpgradeInProgress, objs_setPreResyncUpgradeInProgress)
OGLOBALS_DEFINE_FLAG(g_postResyncUpgrade, 0, objs_getPostResyncUpgradeInProgress, objs_setPostResyncUpgradeInProgress)
OGLOBALS_DEFINE_FLAG(g_sctcUseCount, 0, getSCTCUseCount, setSCTCUseCount)
OGLOBALS_DEFINE_FLAG(g_homCommitSucceeded, 0, getHOMCommitSucceeded, setHOMCommitSucceeded)
OGLOBALS_DEFINE_FLAG(g_cableLblUsePCHID, 0, getCableLblUsePCHID, setCableLblUsePCHID)
OGLOBALS_DEFINE_FLAG(g_diagramIsCropped, 0, getDiagramIsCropped, setDiagramIsCropped)
OGLOBALS_DEFINE_FLAG(g_pimbrelConversion, 0, getPimbrelConversion, setPimbrelConversion)
OGLOBALS_DEFINE_FLAG(g_multiCus, 1, getMultiCus, setMultiCus)
OGLOBALS_DEFINE_FLAG(g_nltHandlesIQDx, 1, getNLTHandlesIQDx, setNLTHandlesIQDx)
OGLOBALS_DEFINE_FLAG(g_daiMismatch, 0, getDAIMismatch, setDAIMismatch)
OGLOBALS_DEFINE_FLAG(g_inKwbCompare, 0, getInKwbCompare, setInKwbCompare)
OGLOBALS_DEFINE_FLAG(g_inMcfConnect, 0, getInMcfConnect, setInMcfConnect)
OGLOBALS_DEFINE_FLAG(g_inMcfMismatchResolution, 0, getInMcfMismatchResolution, setInMcfMismatchResolution)
OGLOBALS_DEFINE_FLAG(g_inAutoconfig, 0, getInAutoconfig, setInAutoconfig)
OGLOBALS_DEFINE_FLAG(g_volserPropagationSuppressed, 0, objs_getVOLSERPropagationSuppressed,
                     objs_setVOLSERPropagationSuppressed)
OGLOBALS_DEFINE_FLAG(g_inputFileIs16Bit, 0, objs_getInputFileIs16Bit, objs_setInputFileIs16Bit)
OGLOBALS_DEFINE_FLAG(g_importTime, 0, objs_getImportTime, objs_setImportTime)
OGLOBALS_DEFINE_FLAG(g_currentHOMVersion, 0, objs_getCurrentHOMVersion, objs_setCurrentHOMVersion)
OGLOBALS_DEFINE_FLAG(g_lastHOMVersion, 0, objs_getLastHOMVersion, objs_setLastHOMVersion)
OGLOBALS_DEFINE_FLAG(g_volserSafe, 0, objs_getVOLSERSafe, objs_setVOLSERSafe)
OGLOBALS_DEFINE_FLAG(g_eclsNeedUpdating, 0, objs_getECLsNeedUpdating, objs_setECLsNeedUpdating)
OGLOBALS_DEFINE_FLAG(g_iqdNeedsRefreshing, 0, objs_getIQDNeedsRefreshing, objs_setIQDNeedsRefreshing)
OGLOBALS_DEFINE_FLAG(g_occupiedNeedsRefreshing, 0, objs_getOccupiedNeedsRefreshing, objs_setOccupiedNeedsRefreshing)
OGLOBALS_DEFINE_FLAG(g_caisNeedRefreshing, 0, objs_getCAIsNeedRefreshing, objs_setCAIsNeedRefreshing)
OGLOBALS_DEFINE_FLAG(g_dcmNeedsRefreshing, 0, objs_getDCMNeedsRefreshing, objs_setDCMNeedsRefreshing)
OGLOBALS_DEFINE_FLAG(g_dircfgsNeedRefreshing, 0, objs_getDircfgsNeedRefreshing, objs_setDircfgsNeedRefreshing)
OGLOBALS_DEFINE_FLAG(g_fctcNeedsRefreshing, 0, objs_getFCTCNeedsRefreshing, objs_setFCTCNeedsRefreshing)
OGLOBALS_DEFINE_FLAG(g_cascadingNeedsRefreshing, 0, objs_getCascadingNeedsRefreshing, objs_setCascadingNeedsRefreshing)
OGLOBALS_DEFINE_FLAG(g_pchidSpannedNeedsRefreshing, 0, objs_getPCHID_And_SPANNEDNeedsRefreshing,
                     objs_setPCHID_And_SPANNEDNeedsRefreshing)
OGLOBALS_DEFINE_FLAG(g_osdprioNeedsRefreshing, 0, objs_getOSDPRIONeedsRefreshing, objs_setOSDPRIONeedsRefreshing)
OGLOBALS_DEFINE_FLAG(g_upkoDetailsNeedRefreshing, 0, objs_getUPKODetailsNeedRefreshing,
                     objs_setUPKODetailsNeedRefreshing)

OGLOBALS_DEFINE(tagHEADER*, g_curSelection, nullptr, getCurSelection, setCurSelection)
OGLOBALS_DEFINE(tagHEADER*, g_gotoObject, nullptr, getGotoObject, setGotoObject)
OGLOBALS_DEFINE(uint32_t, g_traceClasses, 0, objs_getGdwTraceClassesEnabled, objs_setGdwTraceClassesEnabled)
OGLOBALS_DEFINE(HANDLE, g_convHandle, nullptr, getConvHandle, setConvHandle)
OGLOBALS_DEFINE(HMODULE, g_qavrhomInst, nullptr, objs_getQAVRHOMWInst, objs_setQAVRHOMWInst)

namespace {

// These five have accessors written by hand, because their setters or getters check or change
// something besides the variable itself or because its address is handed out.
int32_t g_changed = 0;
int32_t g_resyncInProgress = 0;
int32_t g_sctcChanged = 0;
int32_t g_autoCheck = 0;
HMENU g_thorntreeMenu = nullptr;

} // namespace

// Points at the variable behind getCurSelection, so a write through it shows in the next call of
// the getter. The address stays valid for the whole process.
tagHEADER** oglobals_curSelectionAddr()
{
    return &g_curSelection;
}

tagHEADER** oglobals_gotoObjectAddr()
{
    return &g_gotoObject;
}

// A 1 written through this address skips the read-only assertion and the setSaved call of
// setChanged.
int32_t* oglobals_changedAddr()
{
    return &g_changed;
}

int32_t* oglobals_textDirtyAddr()
{
    return &g_textDirty;
}

int32_t* oglobals_positionDirtyAddr()
{
    return &g_positionDirty;
}

int32_t getChanged()
{
    return g_changed;
}

// Only the value 1 has side effects. Calling setChanged(0) clears the changed value alone: the
// saved value stays at 1 until setSaved is given something else.
int32_t setChanged(int32_t value)
{
    if (value == 1) {
        // A read-only configuration must never look changed: it could be saved.
        LOCALASSERT(!getTreatPWSAsReadOnly());
        setSaved(1);
    }
    g_changed = value;
    return value;
}

int32_t getResyncInProgress()
{
    return g_resyncInProgress;
}

// Ending a resync with 0 also ends the UPKO load. Starting one leaves the UPKO load value as it
// is.
int32_t setResyncInProgress(int32_t value)
{
    if (!value)
        setUPKOLoad(0);
    g_resyncInProgress = value;
    return value;
}

// Derived from the two phases, so it has no setter. The result is 0 or 1 whatever the phases hold:
// 0 before and 5 after gives 1.
int32_t objs_getUpgradeInProgress()
{
    return objs_getPreResyncUpgradeInProgress() || objs_getPostResyncUpgradeInProgress();
}

int32_t getSCTCChanged()
{
    return g_sctcChanged;
}

// The warning does not stop the change: the value is stored in every case. It appears only
// in-house, for a nonzero value and while the use count is not 0, so clearing the value is silent.
int32_t setSCTCChanged(int32_t value)
{
    if (getInHouse() && value && getSCTCUseCount())
        objsbox_warn(nullptr, "INHOUSE Warning: GnSCTCUseCount is non-zero");
    g_sctcChanged = value;
    return value;
}

// The in-house value starts at 0, so setInHouse must have been given a nonzero value before this
// is even read.
int32_t getAutoCheck()
{
    LOCALASSERT(getInHouse());
    return g_autoCheck;
}

int32_t setAutoCheck(int32_t value)
{
    LOCALASSERT(getInHouse());
    g_autoCheck = value;
    return value;
}

HMENU objs_getThorntreeMenu()
{
    LOCALASSERT(getInHouse());
    return g_thorntreeMenu;
}

// Stores the handle only. A menu replaced here is not destroyed, so its owner remains responsible
// for it.
HMENU objs_setThorntreeMenu(HMENU menu)
{
    LOCALASSERT(getInHouse());
    g_thorntreeMenu = menu;
    return menu;
}
