// Host processors, channel subsystems and the channel-path container: their
// records, their creation on the host and reload from it, the CHPID
// renumbering of a processor type change and the processor-level requests.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

struct HHObj;

// An update handle with a zeroed LHPRI holding the id; nothing is created.
int32_t HProc_accessAsNew(const char* procId, HHObj** out);
tagHPROC* HProc_saveNew(const char* procId);
// Loads *proc (or, when null, the processor of the record's key, created
// when new). A processor named by the caller whose type, model or support
// level changes no longer knows its multiple-image support. 0.
int32_t HProc_updateFromLHPRI(tagHPROC** proc, const LHPRI* record);
// The binding must be gone and every link list empty.
int32_t HProc_destroy(tagHPROC* proc);
// The record to send for an update; unless standalone with the EC level of
// the support level (a failure there ends the program).
void HProc_toLHPRI(LHPRI* record, const tagHPROC* proc);
int32_t HProc_HChpidSet(tagHPROC* proc, OCL* set);
int32_t HProc_getNumberOfCSs(const tagHPROC* proc);
// The first (lowest) CSS id, 0 without channel subsystems.
uint32_t HProc_getLowestCSId(const tagHPROC* proc);
// Processor id syntax; upper-cases the text in place.
bool HProc_IdIsValid(char* text);
// Asks the support levels whether the processor has shared channels; the
// answer is known only when that worked. The service's code.
int32_t HProc_updateOXIMFlag(tagHPROC* proc);
// Adds the processor on the host and loads the reply; *out gets it. 0, the
// first failing code, or HI_RC_IMPLIED_CHANGES (hi/hiframe.h) when the host
// implied changes of others.
int32_t HProc_create(const char* procId, const char* description, const char* serial, const char* type,
                     const char* model, const char* supportLevel, uint32_t configMode, uint32_t numberOfCSs,
                     const char* networkName, const char* cpcName, const char* localSystemName, tagHPROC** out);

// One CHPID that a processor type change renumbers; newId -1 when the host
// proposes none. The caller may change newId.
struct HChpidRenumberEntry {
    tagHCHPID* chpid;
    char side;
    int32_t oldId;
    int32_t newId;
};
// Asks the host for the CHPIDs the new type, model and support level
// renumber, keeps their records pending and appends one entry per CHPID
// (allocated here, freed by the caller with op_freeMem) to *entries, which
// must exist. Nothing may be pending. The host's code.
int32_t HProc_getChpidChangesForTypeChange(tagHPROC* proc, const char* newType, const char* newModel,
                                           const char* newSupportLevel, OCL* entries);
// Writes the entries' new ids into the pending records. 0; pending records
// that do not agree with the entries on their number or old ids are
// RH_RC_BAD_HOST_DATA, and then nothing is pending.
int32_t HProc_saveNewHChpidIndices(OCL entries);
// The pending records, for the processor update to send; null and 0 when
// none are pending.
const LHCPI* HProc_pendingChpidRecords(uint32_t* count);
// After the processor update succeeded: the CHPIDs take their new ids, all
// resolved before any changes, and the LH caches are emptied.
void HChpids_applyRenumbering();
void HProc_updateCleanup();

// Reload from the host; each gives the first failing request's code.
int32_t hiHProc_reloadHParts(tagHPROC* proc);
int32_t hiHProc_reloadCss(tagHPROC* proc);
int32_t HProc_refreshChpids(const char* procId);
// Sends the maximum-values update and loads what the host returns; the new
// partitions and channel subsystems are appended to *added.
int32_t hiHProcMaxOut(OCL* added);

// The processor-level texts, forwarded to their requests unchanged.
int32_t HProc_getRUSK(const char* procId, uint8_t** text);
int32_t HProc_putRUSK(const char* procId, const uint8_t* input, uint8_t** output);
int32_t HProc_getWWPN(const char* procId, uint8_t** text);

// Channel subsystems. An update handle with a zeroed LHCSSI holding the ids.
int32_t HCS_accessAsNew(uint32_t cssId, const char* procId, HHObj** out);
// The processor comes by linking; no link arrays.
tagHCS* HCS_saveNew(const char* procId, uint32_t cssId);
int32_t HCS_updateFromLHCSS(tagHCS** css, const LHCSSI* record);
// The owning processor must be unset.
int32_t HCS_destroy(tagHCS* css);
void HCS_toLHCSS(LHCSSI* record, const tagHCS* css);

// The multi-channel-subsystem indicator is 'Y'.
bool HProc_isXMP(const tagHPROC* proc);
// The processor itself when it has no channel-subsystem list entries, else
// its channel subsystem of that id (none is an internal failure).
tagHCP* HProc_getHCP(tagHPROC* proc, uint32_t cssId);
int32_t HProc_allSet(OCL* set);
// The processor's channel subsystems in list order; the list's size.
int32_t HProc_HCSSet(tagHPROC* proc, OCL* set);
int32_t HCS_allSet(OCL* set);
// For every processor in pool order: its channel subsystems when it is an
// XMP processor, else the processor itself. The list's size.
int32_t HCP_allSet(OCL* set);
// Sorts a list of channel subsystems by CSS id, rising.
void HProc_sortHCSs(OCL list);
// What the processor can do, from the host's support-level table with the
// fallbacks for standalone work or a failed query. OXIM (shared channels)
// never asks: the flag when known, else whether a CHPID is shared or spanned.
bool HProc_supportsOXIM(const tagHPROC* proc);
// Failed query: the types 6427, 6429 and 6436 and every multi-CSS processor.
bool HProc_supportsCascading(const tagHPROC* proc);
// Failed query: supported.
bool HProc_supportsFCTC(const tagHPROC* proc);
// Standalone: a multi-CSS processor; failed query: not supported.
bool HProc_supportsPCHID(const tagHPROC* proc);
// Standalone: a multi-CSS processor, or a 6436 at its one level; failed
// query: not supported.
bool HProc_supportsOSDPRIO(const tagHPROC* proc);

int32_t hi_create_rusk(const char* procId, const char* dataSetName, const char* title, int32_t optionA,
                       int32_t standAlone, int32_t returnText, uint8_t** text);
int32_t hi_create_io_statements(const char* name, const char* dataSetName, int32_t optionA, int32_t optionB,
                                int32_t returnText, uint32_t kind, uint8_t** text);
int32_t hi_migrate_io_statements(const char* dataSetName, const char* name, const char* oneCharacter,
                                 const char* secondName, const char* thirdName, int32_t optionA, int32_t optionB,
                                 uint32_t kind, const uint8_t* input, uint8_t** output);
