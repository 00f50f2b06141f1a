#include <string>

#include "hi/hiprompt.h"
#include "objs/obuhcp.h"
#include "objs/records_host.h"
#include "promptvalue.h"

namespace {

constexpr uint32_t PROMPT_VOLSER = 7;
constexpr uint32_t PROMPT_CU_TYPE_MODEL = 21;
constexpr uint32_t PROMPT_CU_NUMBER = 28;
constexpr uint32_t PROMPT_DEV_TYPE_MODEL = 41;
constexpr uint32_t PROMPT_SWITCH_TYPE_MODEL = 61;
constexpr uint32_t PROMPT_PORT_RANGE = 62;
constexpr size_t VOLSER_FIRST = 6;
constexpr size_t VOLSER_REST = 12;
constexpr size_t PORT_RANGE_FROM = 4;

// A control-unit question: the processor, control unit and channel
// subsystem, then the CHPIDs (HI_CU_QUERY_CHPIDS at most).
int32_t askCU(const char* promptId, tagHCU* cu, tagHCP* procOrCss, OCL chpids, int32_t* count)
{
    LOCALASSERT(cu != nullptr && procOrCss != nullptr);
    hiprompt::Cells cells(promptId);
    cells.pair("QPRID", HCP_getHProc(procOrCss)->szProcId);
    cells.pair("QCUID", hiprompt::hex(cu->ulCuNumber));
    cells.pair("QCSID", hiprompt::hex(HCP_getCSId(procOrCss)));
    const int32_t n = ocl_size(chpids) < HI_CU_QUERY_CHPIDS ? ocl_size(chpids) : HI_CU_QUERY_CHPIDS;
    for (int32_t i = 0; i < n; ++i) {
        const auto* chpid = reinterpret_cast<const tagHCHPID*>(ocl_at(chpids, i));
        cells.pair("QCPID" + std::to_string(i + 1), hiprompt::hex(chpid->ulChpid));
    }
    return cells.ask(count);
}

} // namespace

int32_t hiVolserCount(int32_t* count)
{
    return hiprompt::ask(PROMPT_VOLSER, count);
}

int32_t hiNextVolser(char* text)
{
    char value[RH_PROMPT_TEXT_SIZE];
    if (const int32_t rc = hiprompt::next(value, RH_PROMPT_TEXT_SIZE - 1))
        return rc;
    const std::string v(value);
    std::string shown = v.substr(0, VOLSER_FIRST);
    if (v.size() > VOLSER_FIRST)
        shown += " " + v.substr(VOLSER_FIRST, VOLSER_REST);
    std::strcpy(text, shown.c_str());
    util_trimTrailWS(text);
    return 0;
}

int32_t hiCUTypeModelCount(const char* key, int32_t* count)
{
    return hiprompt::ask(PROMPT_CU_TYPE_MODEL, count, key);
}

int32_t hiNextCUTypeModel(char* text)
{
    return hiprompt::next(text, HI_TYPE_MODEL_WIDTH);
}

int32_t hiCUNumberCount(const char* cuKey, const char* procKey, int32_t* count)
{
    return hiprompt::ask(PROMPT_CU_NUMBER, count, cuKey, procKey);
}

int32_t hiNextCUNumber(char* text)
{
    return hiprompt::next(text, 4);
}

int32_t hiCUUnitAddCount(tagHCU* cu, tagHCP* procOrCss, OCL chpids, int32_t* count)
{
    return askCU("CUS3", cu, procOrCss, chpids, count);
}

int32_t hiNextCUUnitAdd(char* text)
{
    return hiprompt::next(text, 5);
}

int32_t hiCULogicalAddCount(tagHCU* cu, tagHCP* procOrCss, OCL chpids, int32_t* count)
{
    return askCU("CUS4", cu, procOrCss, chpids, count);
}

int32_t hiNextCULogicalAdd(char* text)
{
    return hiprompt::next(text, 2);
}

int32_t hiCUProtocolCount(tagHCU* cu, tagHCP* procOrCss, OCL chpids, int32_t* count)
{
    return askCU("CUS6", cu, procOrCss, chpids, count);
}

int32_t hiNextCUProtocol(char* text)
{
    return hiprompt::next(text, 2);
}

int32_t hiCUIOConcurCount(tagHCU* cu, tagHCP* procOrCss, OCL chpids, int32_t* count)
{
    return askCU("CUS7", cu, procOrCss, chpids, count);
}

int32_t hiNextCUIOConcur(char* text)
{
    return hiprompt::next(text, 1);
}

int32_t hiSwitchTypeModelCount(int32_t* count)
{
    return hiprompt::ask(PROMPT_SWITCH_TYPE_MODEL, count);
}

int32_t hiNextSwitchTypeModel(char* text)
{
    return hiprompt::next(text, HI_TYPE_MODEL_WIDTH);
}

int32_t hiPortRangeCount(const char* key, int32_t* count)
{
    return hiprompt::ask(PROMPT_PORT_RANGE, count, key);
}

int32_t hiNextPortRange(char* text)
{
    return hiprompt::next(text, HI_PORT_RANGE_WIDTH, PORT_RANGE_FROM);
}

int32_t hiDevTypeModelCount(const char* key, int32_t* count)
{
    return hiprompt::ask(PROMPT_DEV_TYPE_MODEL, count, key);
}

int32_t hiNextDevTypeModel(char* text)
{
    return hiprompt::next(text, HI_TYPE_MODEL_WIDTH);
}
