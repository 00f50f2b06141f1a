// What a processor type, model and support level can do, answered from the
// host's processor support-level records, cached for the process. Each
// function returns 0 or the host-interface code of the failing load; a
// reply record shorter than the host's is HI_RC_UNEXPECTED_OUTPUT, with
// the cache as it was.
#pragma once

#include <cstdint>

struct tagHCHPID;
struct tagHPROC;

// What the limitation functions and the CHPID flags answer for a type,
// model and level that no cached record has.
constexpr int32_t HI_RC_NO_SUPPORT_LEVEL = static_cast<int32_t>(0x80000000u);
// A support level and its terminating zero; a help key and its zero.
constexpr uint32_t HI_SUPPORT_LEVEL_SIZE = 65;
constexpr uint32_t HI_HELP_KEY_SIZE = 9;

// Asks the host (always) for the records of the type and model and
// collects their distinct support levels (of every model when the model is
// empty) for hiNextProcSupportLevel, which must then be called *count
// times. `helpKey` (HI_HELP_KEY_SIZE bytes) gets the last record's key.
int32_t hiProcSupportLevelCount(const char* type, const char* model, int32_t* count, char* helpKey);
// The next collected level (HI_SUPPORT_LEVEL_SIZE bytes); the list is gone
// after the last one.
int32_t hiNextProcSupportLevel(char* level);
// The help-panel id of a support level's help key: *helpId points at the
// reply's 8 characters, null when it has none; a failure is shown.
int32_t hiProcSupportLevelHelpId(const char* procName, const char* helpKey, const char** helpId);

// The engineering-change level (9 bytes with the terminating zero) of the
// support level; empty when no record matches.
int32_t hiSupportLevelToECLevel(const char* type, const char* model, const char* level, char* ecLevel);
// The support level (HI_SUPPORT_LEVEL_SIZE bytes) of the EC level; empty
// when no record matches.
int32_t hiECLevelToSupportLevel(const char* type, const char* model, const char* ecLevel, char* level);
// The capability flags of the support level; false when no record matches.
// OXIM: shared channels (the multiple-image facility).
int32_t hiProcSupportsOXIM(const char* type, const char* model, const char* level, bool* supports);
int32_t hiProcSupportsCascading(const char* type, const char* model, const char* level, bool* supports);
int32_t hiProcSupportsFCTC(const char* type, const char* model, const char* level, bool* supports);
int32_t hiProcSupportsPCHID(const char* type, const char* model, const char* level, bool* supports);
int32_t hiProcSupportsOSDPRIO(const char* type, const char* model, const char* level, bool* supports);
// A device attached there may have an explicit candidate list without
// partitions (a null device candidate list).
int32_t hiProcSupportsNullDevCandList(const char* type, const char* model, const char* level, bool* supports);
// Whether the first record of the type (and of the model, when one is
// given) has a fixed hardware system area, whatever its level.
int32_t hiProcSupportsFixedHSA(const char* type, const char* model, bool* fixed);
// The number of channel subsystems the processor may have (any level when
// the level is empty); untouched when no record matches.
int32_t hiProcMaxCSSNum(const char* type, const char* model, const char* level, uint8_t* cssLimit);
// The limits of the support level into each output given (null ones are
// skipped); all untouched and HI_RC_NO_SUPPORT_LEVEL when no record
// matches.
int32_t hiProcTypeModelLimitations(const char* type, const char* model, const char* level, uint8_t* cssLimit,
                                   uint8_t* extraSets, int32_t* devicesSet0, int32_t* devicesSet1, int32_t* devicesSet2,
                                   int32_t* devicesSet3, int32_t* partitions);
// The same for a host processor's type, model and support level.
int32_t hiHProcLimitations(tagHPROC* proc, uint8_t* cssLimit, uint8_t* extraSets, int32_t* devicesSet0,
                           int32_t* devicesSet1, int32_t* devicesSet2, int32_t* devicesSet3, int32_t* partitions);
// Whether the CHPID's type supports status detection (*stadet, the type
// entry's second flag) and time-out (*timeout, its first) at its
// processor's level; both untouched and HI_RC_NO_SUPPORT_LEVEL when the
// processor's record or the type's entry is not there.
int32_t hiChpid_getStadetTimeout(tagHCHPID* chpid, bool* stadet, bool* timeout);
// Forgets the cached records, so that the next lookup asks the host again.
void hiProcSupport_discard();
