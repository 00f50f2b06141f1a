// The prompt lists: the values NLT allows for a field, each fetched by a
// count function (one prompt question; the number of values into its last
// argument, 0 on failure) followed by exactly that many calls of its next
// function, which copies the next value without trailing blanks into a
// buffer one longer than the value's width. Codes are host-interface codes;
// a value that does not read as it must is HI_RC_BAD_PROMPT and ends the
// list.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

struct tagHCHPID;
struct tagHCP;
struct tagHCU;
struct tagHDEV;
struct tagHSWITCH;

// Local error 10001: the prompt information is illegally formatted.
constexpr int32_t HI_RC_BAD_PROMPT = static_cast<int32_t>(0x80002711u);
// The control-unit queries send at most this many CHPIDs.
constexpr int32_t HI_CU_QUERY_CHPIDS = 8;

// Widths of the values the next functions copy.
constexpr uint32_t HI_VOLSER_WIDTH = 19;
constexpr uint32_t HI_TYPE_MODEL_WIDTH = 13;
constexpr uint32_t HI_PROC_TYPE_MODEL_WIDTH = 17;
constexpr uint32_t HI_PORT_RANGE_WIDTH = 11;
constexpr uint32_t HI_SYSTEM_NAME_WIDTH = 8;

// The control-unit prompts.
int32_t hiVolserCount(int32_t* count);
// The first 6 characters, a blank, then up to 12 more.
int32_t hiNextVolser(char* text);
int32_t hiCUTypeModelCount(const char* key, int32_t* count);
int32_t hiNextCUTypeModel(char* text);
int32_t hiCUNumberCount(const char* cuKey, const char* procKey, int32_t* count);
int32_t hiNextCUNumber(char* text);
// The unit addresses, logical addresses, protocols and I/O concurrency
// levels of a control unit on a processor or channel subsystem through the
// CHPIDs of the list (host CHPIDs; the first HI_CU_QUERY_CHPIDS are sent).
int32_t hiCUUnitAddCount(tagHCU* cu, tagHCP* procOrCss, OCL chpids, int32_t* count);
int32_t hiNextCUUnitAdd(char* text);
int32_t hiCULogicalAddCount(tagHCU* cu, tagHCP* procOrCss, OCL chpids, int32_t* count);
int32_t hiNextCULogicalAdd(char* text);
int32_t hiCUProtocolCount(tagHCU* cu, tagHCP* procOrCss, OCL chpids, int32_t* count);
int32_t hiNextCUProtocol(char* text);
int32_t hiCUIOConcurCount(tagHCU* cu, tagHCP* procOrCss, OCL chpids, int32_t* count);
int32_t hiNextCUIOConcur(char* text);
int32_t hiSwitchTypeModelCount(int32_t* count);
int32_t hiNextSwitchTypeModel(char* text);
int32_t hiPortRangeCount(const char* key, int32_t* count);
// From the value's fifth character on.
int32_t hiNextPortRange(char* text);
int32_t hiDevTypeModelCount(const char* key, int32_t* count);
int32_t hiNextDevTypeModel(char* text);

// The device, CHPID, partition and OS prompts.
int32_t hiDevUnitAddCount(tagHDEV* device, tagHCP* procOrCss, int32_t* count);
int32_t hiNextDevUnitAdd(char* text);
int32_t hiDevPrefChpidCount(tagHDEV* device, tagHCP* procOrCss, int32_t* count);
int32_t hiNextDevPrefChpid(char* text);
int32_t hiDevCUCount(tagHDEV* device, int32_t* count);
int32_t hiNextDevCU(char* text);
int32_t hiDevParmNameCount(const char* opsysId, int32_t* count);
// The value from its third character on (up to 253 characters).
int32_t hiNextDevParmName(char* text);
int32_t hiDevParmValueCount(const char* opsysId, tagHDEV* device, const char* parmName, int32_t* count);
int32_t hiNextDevParmValue(char* text);
int32_t hiOpsysTypeCount(int32_t* count);
int32_t hiNextOpsysType(char* text);
// The process's list of processor types and models ("type-model"),
// loaded once.
int32_t hiProcTypeModelCount(int32_t* count);
int32_t hiNextProcTypeModel(char* text);
// Forgets the loaded type-model list, so that the next count asks the host
// again.
void hiProcTypeModel_discard();
// *result 1 when "type-model" is in the processor type-model list.
int32_t hiIsProcTypeModelLegit(const char* type, const char* model, int32_t* result);
int32_t hiChpidCount(const char* chpidType, const char* procType, const char* procModel, const char* supportLevel,
                     int32_t* count);
int32_t hiNextChpid(uint32_t* chpid);
int32_t hiChpidRangeTypeCount(uint32_t rangeLength, const char* firstChpid, tagHCP* procOrCss, int32_t* count);
int32_t hiNextChpidRangeType(char* text);
int32_t hiPartUsageCount(tagHCP* procOrCss, int32_t* count);
int32_t hiNextPartUsage(char* text);
int32_t hiCPTypePortRangeCount(tagHSWITCH* hswitch, const char* chpidType, int32_t* count);
int32_t hiNextCPTypePortRange(uint32_t* firstPort, uint32_t* ports);
// The systems (in a network, when one is given) and the networks (of a
// system, when one is given) of a processor type and model, each listed
// once, in the host's order.
int32_t hiSystemCount(const char* procType, const char* procModel, const char* network, int32_t* count);
int32_t hiNextSystem(char* text);
int32_t hiNetworkCount(const char* procType, const char* procModel, const char* system, int32_t* count);
int32_t hiNextNetwork(char* text);
int32_t hiMFSCount(tagHCHPID* chpid, int32_t* count);
int32_t hiHcaIdCount_chpidType(const char* procName, uint32_t chpidType, int32_t* count);
int32_t hiHcaIdCount(tagHCHPID* chpid, int32_t* count);
int32_t hiNextHcaId(char* text);
int32_t hiHcaPortCount_chpidType(const char* procName, uint32_t chpidType, int32_t* count);
int32_t hiHcaPortCount(tagHCHPID* chpid, int32_t* count);
int32_t hiNextHcaPort(char* text);
int32_t hiCuNumCount_TapeDasd(const char* cu, int32_t* count);
int32_t hiNextCuNum_TapeDasd(char* text, uint32_t size);
int32_t hiLpGroupCount(int32_t* count);
int32_t hiOsGroupCount(int32_t* count);
int32_t hiNextLpOsGroup(char* text, uint32_t size);
int32_t hiDevTwilUCount(int32_t* count);
int32_t hiNextDevTwilU(char* text);
// Any list's next value (RH_PROMPT_TEXT_SIZE bytes), blanks removed on
// both sides; an empty value is HI_RC_BAD_PROMPT.
int32_t hiNextPrompt(char* text);

// The bodies behind the host-call backend's frame-size entries
// (hi/rhcalls.h), which the online backend forwards to: the maximum frame
// sizes the host allows for a CHPID type, HI_MFS_TEXT_SIZE bytes each.
namespace hiops {

int32_t hiMFSCount_chpidType(uint32_t chpidType, int32_t* count);
int32_t hiNextMFS(char* text);

} // namespace hiops
