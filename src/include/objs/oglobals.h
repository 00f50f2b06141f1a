// Process-wide state of the whole system, kept by the base library: flags
// that the user interface, the file reader and writer and the host layers
// set and test, the operating mode and versions, the selection sets and
// orphan lists, the machines list and a few texts. Other libraries keep no
// copy; they call these functions. Flags are 32-bit truth values; each
// setter stores its argument and returns it unless said otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

#include <plat/core.h>

#include "objs/objhdr.h"
#include "objs/ocl.h"

struct tagHUPKO;
struct tagMACHINE;

// Defines the getter and setter of a 32-bit flag.
#define OGLOBALS_FLAG(getter, setter)                                                                                  \
    int32_t getter();                                                                                                  \
    int32_t setter(int32_t value)

// The configuration changed since it was last saved. Setting 1 while the
// configuration is treated as read-only is an internal failure; setting 1
// also sets the saved flag.
OGLOBALS_FLAG(getChanged, setChanged);
// Saved or changed since it was opened.
OGLOBALS_FLAG(getSaved, setSaved);
OGLOBALS_FLAG(getPositionDirty, setPositionDirty);
OGLOBALS_FLAG(getTextDirty, setTextDirty);
OGLOBALS_FLAG(getOKToPaint, setOKToPaint);
OGLOBALS_FLAG(getInCommand, setInCommand);
// Developer checks (extra consistency checks of the store). Off at start.
OGLOBALS_FLAG(getDebug, setDebug);
// A fatal exit (or a report of the collection lists) is in progress.
OGLOBALS_FLAG(getFatalErr, setFatalErr);
OGLOBALS_FLAG(getSaveDisabled, setSaveDisabled);
OGLOBALS_FLAG(getInHouse, setInHouse);
// Automatic log checking; in-house mode only (internal failure otherwise).
OGLOBALS_FLAG(getAutoCheck, setAutoCheck);
OGLOBALS_FLAG(getPoisonsFromConfigValid, setPoisonsFromConfigValid);
OGLOBALS_FLAG(getConfigIsProd, setConfigIsProd);
OGLOBALS_FLAG(getTreatPWSAsReadOnly, setTreatPWSAsReadOnly);
OGLOBALS_FLAG(getCloseMustPromptBeforeSave, setCloseMustPromptBeforeSave);
// Clearing it also clears the UPKO-load flag.
OGLOBALS_FLAG(getResyncInProgress, setResyncInProgress);
OGLOBALS_FLAG(getUPKOLoad, setUPKOLoad);
OGLOBALS_FLAG(objs_getPreResyncUpgradeInProgress, objs_setPreResyncUpgradeInProgress);
OGLOBALS_FLAG(objs_getPostResyncUpgradeInProgress, objs_setPostResyncUpgradeInProgress);
int32_t objs_getUpgradeInProgress(); // either of the two above
// Serial CTC connections changed. In in-house mode, setting it while the
// CTC use count is non-zero first warns.
OGLOBALS_FLAG(getSCTCChanged, setSCTCChanged);
OGLOBALS_FLAG(getSCTCUseCount, setSCTCUseCount);
OGLOBALS_FLAG(getHOMCommitSucceeded, setHOMCommitSucceeded);
OGLOBALS_FLAG(getCableLblUsePCHID, setCableLblUsePCHID);
OGLOBALS_FLAG(getDiagramIsCropped, setDiagramIsCropped);
OGLOBALS_FLAG(getPimbrelConversion, setPimbrelConversion);
OGLOBALS_FLAG(getMultiCus, setMultiCus);             // initially 1
OGLOBALS_FLAG(getNLTHandlesIQDx, setNLTHandlesIQDx); // initially 1
OGLOBALS_FLAG(getDAIMismatch, setDAIMismatch);
OGLOBALS_FLAG(getInKwbCompare, setInKwbCompare);
OGLOBALS_FLAG(getInMcfConnect, setInMcfConnect);
OGLOBALS_FLAG(getInMcfMismatchResolution, setInMcfMismatchResolution);
OGLOBALS_FLAG(getInAutoconfig, setInAutoconfig);
OGLOBALS_FLAG(objs_getVOLSERPropagationSuppressed, objs_setVOLSERPropagationSuppressed);
OGLOBALS_FLAG(objs_getInputFileIs16Bit, objs_setInputFileIs16Bit);
// Seconds at which the running import started; 0 outside an import.
OGLOBALS_FLAG(objs_getImportTime, objs_setImportTime);
// Host object model versions: major × 65536 + minor.
OGLOBALS_FLAG(objs_getCurrentHOMVersion, objs_setCurrentHOMVersion);
OGLOBALS_FLAG(objs_getLastHOMVersion, objs_setLastHOMVersion);

// Process copies of the save header's state bits.
OGLOBALS_FLAG(objs_getVOLSERSafe, objs_setVOLSERSafe);
OGLOBALS_FLAG(objs_getECLsNeedUpdating, objs_setECLsNeedUpdating);
OGLOBALS_FLAG(objs_getIQDNeedsRefreshing, objs_setIQDNeedsRefreshing);
OGLOBALS_FLAG(objs_getOccupiedNeedsRefreshing, objs_setOccupiedNeedsRefreshing);
OGLOBALS_FLAG(objs_getCAIsNeedRefreshing, objs_setCAIsNeedRefreshing);
OGLOBALS_FLAG(objs_getDCMNeedsRefreshing, objs_setDCMNeedsRefreshing);
OGLOBALS_FLAG(objs_getDircfgsNeedRefreshing, objs_setDircfgsNeedRefreshing);
OGLOBALS_FLAG(objs_getFCTCNeedsRefreshing, objs_setFCTCNeedsRefreshing);
OGLOBALS_FLAG(objs_getCascadingNeedsRefreshing, objs_setCascadingNeedsRefreshing);
OGLOBALS_FLAG(objs_getPCHID_And_SPANNEDNeedsRefreshing, objs_setPCHID_And_SPANNEDNeedsRefreshing);
OGLOBALS_FLAG(objs_getOSDPRIONeedsRefreshing, objs_setOSDPRIONeedsRefreshing);
OGLOBALS_FLAG(objs_getUPKODetailsNeedRefreshing, objs_setUPKODetailsNeedRefreshing);

#undef OGLOBALS_FLAG

// The current selection and the record the diagram scrolls to next.
tagHEADER* getCurSelection();
tagHEADER* setCurSelection(tagHEADER* record);
tagHEADER* getGotoObject();
tagHEADER* setGotoObject(tagHEADER* record);

// Where the undo log copies these values from and writes them back to.
tagHEADER** oglobals_curSelectionAddr();
tagHEADER** oglobals_gotoObjectAddr();
int32_t* oglobals_changedAddr();
int32_t* oglobals_textDirtyAddr();
int32_t* oglobals_positionDirtyAddr();

// The in-house test menu; in-house mode only (internal failure otherwise).
HMENU objs_getThorntreeMenu();
HMENU objs_setThorntreeMenu(HMENU menu);

// Operating mode, versions and their names.
enum KWBMODE : int32_t {
    KWBMODE_NORMAL = 1,
    KWBMODE_CAPTURE_OBSOLETE = 2,
    KWBMODE_LOCAL_OBSOLETE = 4,
    KWBMODE_STANDALONE = 5,
};
constexpr int32_t OBJS_VERSION = 185;
constexpr int32_t OBJS_MINOR_VERSION = 4550;

int32_t getKWBMode();
int32_t setKWBMode(int32_t mode);
int32_t getRunningStandalone();
// "NORMAL" ... or "MODE%d"; "N" ... or "%d". Scratch strings.
LPCSTR getFullNameKWBMode(int32_t mode);
LPCSTR getShortNameKWBMode(int32_t mode);
int32_t getCurrentVersion();
int32_t getCurrentMinorVersion();
// "185.4550.1" and "185.4550.NORMAL" for the current mode. Scratch strings.
LPCSTR getShortNameCurrentVersion();
LPCSTR getFullNameCurrentVersion();
// Version, minor version and mode of the file that was read.
int32_t getSavedVersion();
int32_t setSavedVersion(int32_t version);
int32_t getSavedMinorVersion();
int32_t setSavedMinorVersion(int32_t version);
int32_t getSavedModeVersion();
int32_t setSavedModeVersion(int32_t mode);

// The configuration's single UPKO record. Asking for it when there is none
// or more than one is an internal failure; creating one when one exists too.
tagHUPKO* objs_getHUPKOPtr();
tagHUPKO* objs_getHUPKOPtrWithCreate();
tagHUPKO* _objs_getHUPKOPtr(BOOL create);
// The record's own word that its details need refreshing (logged for undo).
int32_t Hupko_getUPKODetailsNeedRefreshing();
int32_t Hupko_setUPKODetailsNeedRefreshing(int32_t value);
// The UPKO record's LC flag is "Y".
int32_t getLCflagSet();
// The name that the configuration's UPKO record holds, cut to `size` with
// its zero; empty when there is no record.
void objs_getRecordedUPKOName(char* name, size_t size);

// Texts of the master configuration file operation; each getter returns
// null while its text is empty, and a setter given null clears it. Setters
// cut the text to its buffer and return the stored copy (or null).
constexpr int32_t OBJS_MCF_NAME_MAX = 259;
constexpr int32_t OBJS_MCF_UPKO_MAX = 44;
constexpr int32_t OBJS_MCF_MESSAGE_MAX = 2047;
LPCSTR getMCFCFGName();
LPCSTR setMCFCFGName(LPCSTR text);
LPCSTR getMCFUPKO();
LPCSTR setMCFUPKO(LPCSTR text);
LPCSTR getMCFIUPKO();
LPCSTR setMCFIUPKO(LPCSTR text);
LPCSTR getMCFSavedAs();
LPCSTR setMCFSavedAs(LPCSTR text);
LPCSTR getMCFErrorMsg();
LPCSTR setMCFErrorMsg(LPCSTR text);

// Chart title and footers: copied and cut to 255 characters; the setters
// return the stored copy.
constexpr int32_t OBJS_CHART_TEXT_MAX = 255;
LPCSTR getChartTitle();
LPCSTR setChartTitle(LPCSTR text);
LPCSTR getChartFoot1();
LPCSTR setChartFoot1(LPCSTR text);
LPCSTR getChartFoot2();
LPCSTR setChartFoot2(LPCSTR text);

// The writable 33-character title slot of user field index (0 to 19).
constexpr int32_t OBJ_USER_FIELD_TITLES = 20;
constexpr int32_t OBJS_USER_FIELD_TITLE_SIZE = 33;
LPSTR getSZUserFieldTitle(int32_t index);

// The machines list, in the diagram's machine order. The list holds 8192
// pointers in memory, but the configuration file keeps 8189 entries, so no
// more machines than that may be made (the creator refuses the next one).
// Every change first logs the whole list (count and array) for undo.
constexpr int32_t OBJS_MACHINE_SLOTS = 8192;
constexpr int32_t OBJS_MAX_MACHINES = 8189;
int32_t getNMachines();
int32_t setNMachines(int32_t count);
tagMACHINE* getLPMachine(int32_t index);
tagMACHINE* setLPMachine(tagMACHINE* machine, int32_t index);
// Closes the gap and clears the freed last slot; a machine not in the list
// is an internal failure. Returns the new count.
int32_t removeLPMachine(tagMACHINE* machine);
// The list's entries in place, not logged for undo: for the configuration
// file's conversion of references alone, which leaves them as it found them.
tagMACHINE** getMachineEntries();

// Selection sets. getOCLSelected returns null while there is none; the two
// others are created on their first call. add and remove keep the set's
// handle current and return it.
OCL getOCLSelected();
OCL setOCLSelected(OCL set);
OCL addOCLSelected(tagHEADER* record);
OCL removeOCLSelected(tagHEADER* record);
OCL getOCLSelectedCommitted();
OCL setOCLSelectedCommitted(OCL set);
OCL addOCLSelectedCommitted(tagHEADER* record);
OCL removeOCLSelectedCommitted(tagHEADER* record);
OCL getOCLSelectedUncommitted();
OCL setOCLSelectedUncommitted(OCL set);
OCL addOCLSelectedUncommitted(tagHEADER* record);
OCL removeOCLSelectedUncommitted(tagHEADER* record);

// Orphan lists: controllers, strings and crossbar switches not yet
// connected; null while there is none. add checks the record's type code;
// add and remove take constant time, and only get hands the list out.
OCL getOCLPCuOrphans();
OCL setOCLPCuOrphans(OCL set);
void addOCLPCuOrphans(tagHEADER* controller);
void removeOCLPCuOrphans(tagHEADER* controller);
OCL getOCLHosOrphans();
OCL setOCLHosOrphans(OCL set);
void addOCLHosOrphans(tagHEADER* string);
void removeOCLHosOrphans(tagHEADER* string);
OCL getOCLSwitchOrphans();
OCL setOCLSwitchOrphans(OCL set);
void addOCLSwitchOrphans(tagHEADER* crossbar);
void removeOCLSwitchOrphans(tagHEADER* crossbar);

// The part of the display window waiting to be repainted: rectangles are
// gathered, then the display invalidates their union at once (not erased).
void addToIVPendingRect(const RECT* rect);
void invalidateAnyPendingRect(HWND window);
// The system's high-contrast option is on.
BOOL inHighContrastMode();

// Processor view layout, kept in the settings file ("PROCESSOR_VIEW", "V"
// or "H"; read once).
BOOL isVerticalViewMode();
BOOL setVerticalViewMode(BOOL vertical);
// How Skelda hosts are identified: 1 by Sarnet name, 2 by clowder and
// system name, 3 by system name ("IDENTIFYSKELDAHOSTSBY"; default 3, also
// for any other value).
uint16_t getAssocSystemName();
uint16_t setAssocSystemName(uint16_t how);

// This library's trace-class mask.
uint32_t objs_getGdwTraceClassesEnabled();
uint32_t objs_setGdwTraceClassesEnabled(uint32_t mask);
// The host conversation that the fatal path logs off, and the module of the
// host session library that it logs off through.
HANDLE getConvHandle();
HANDLE setConvHandle(HANDLE conversation);
HMODULE objs_getQAVRHOMWInst();
HMODULE objs_setQAVRHOMWInst(HMODULE module);

// The application's long name (at most 63 characters) and short name (at
// most 15), written by the main program into these buffers.
constexpr int32_t OBJS_APP_NAME_SIZE = 64;
constexpr int32_t OBJS_PROG_NAME_SIZE = 16;
LPSTR oglobals_getAppName();
LPSTR oglobals_getProgName();
