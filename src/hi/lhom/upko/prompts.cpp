#include <cstdlib>
#include <string>
#include <vector>

#include "hi/hiprompt.h"
#include "hi/procsupport.h"
#include "objs/obuhcp.h"
#include "objs/records_host.h"
#include "promptvalue.h"

namespace {

constexpr uint32_t PROMPT_PROC_TYPE_MODEL = 1;
constexpr uint32_t PROMPT_SYSTEMS = 3;
constexpr uint32_t PROMPT_PART_USAGE = 6;
constexpr uint32_t PROMPT_DEV_CU = 42;
constexpr uint32_t PROMPT_DEV_UNIT_ADDRESS = 43;
constexpr uint32_t PROMPT_DEV_PREF_CHPID = 44;
constexpr uint32_t PROMPT_DEV_PARM_NAME = 47;
constexpr uint32_t PROMPT_OPSYS_TYPE = 63;
constexpr uint32_t PROMPT_CP_PORT_RANGE = 64;
constexpr uint32_t PROMPT_FRAME_SIZES = 65;
constexpr uint32_t PROMPT_HCA_ID = 66;
constexpr uint32_t PROMPT_HCA_PORT = 67;
constexpr uint32_t PROMPT_CU_TAPE_DASD = 68;
constexpr uint32_t PROMPT_GROUPS = 69;
constexpr uint32_t PROMPT_TWIL_DEVICES = 71;
constexpr size_t PARM_NAME_FROM = 2;
// A "PRS2" value: the network in characters 1 to 8, the system in 9 to
// 16, and more behind them.
constexpr size_t PRS2_NAME = 8;
constexpr size_t PRS2_SHORTEST = 17;
constexpr size_t PORT_RANGE_SHORTEST = 5;
constexpr size_t PORT_RANGE_COUNT_DIGITS = 3;

// The processor type-model list, loaded once for the process.
struct TypeModels {
    std::vector<std::string> entries;
    bool complete = false;
    size_t cursor = 0;
};

TypeModels& typeModels()
{
    static TypeModels t;
    return t;
}

// A list of names handed out once, then gone.
struct PromptNames {
    std::vector<std::string> names;
    size_t cursor = 0;
};

PromptNames& systems()
{
    static PromptNames l;
    return l;
}

PromptNames& networks()
{
    static PromptNames l;
    return l;
}

std::string trailTrimmed(const std::string& text)
{
    const size_t last = text.find_last_not_of(" \t\r\n");
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// Hexadecimal digits only, at least one and at most `digits`.
bool readHex(const std::string& text, size_t digits, uint32_t* value)
{
    if (text.empty() || text.size() > digits || text.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
        return false;
    *value = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
    return true;
}

bool readDecimal(const std::string& text, uint32_t* value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *value = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
    return true;
}

tagHPROC* promptProc(tagHCP* procOrCss)
{
    LOCALASSERT(procOrCss != nullptr);
    return HCP_getHProc(procOrCss);
}

const tagHPROC* procOfChpid(const tagHCHPID* chpid)
{
    LOCALASSERT(chpid != nullptr && chpid->hdr.type == TYPE_HCHPID && chpid->lpChpidProc != nullptr);
    return chpid->lpChpidProc;
}

const tagHDEV* promptDevice(const tagHDEV* device)
{
    LOCALASSERT(device != nullptr && device->hdr.type == TYPE_HDEV);
    return device;
}

int32_t askDevice(uint32_t prompt, tagHDEV* device, tagHCP* procOrCss, int32_t* count)
{
    const std::string devId = hiprompt::hex(promptDevice(device)->ulDevId);
    uint32_t n = 0;
    const uint32_t rc =
        rhPrompt_queryWithCSId(prompt, &n, devId.c_str(), promptProc(procOrCss)->szProcId, HCP_getCSId(procOrCss));
    return hiprompt::counted(rc, n, count);
}

// The systems or networks of the "PRS2" values, filtered by the other name.
int32_t listNames(PromptNames& list, bool wantSystems, const char* procType, const char* procModel, const char* filter,
                  int32_t* count)
{
    LOCALASSERT(filter != nullptr && count != nullptr && list.names.empty());
    int32_t n = 0;
    int32_t rc = hiprompt::ask(PROMPT_SYSTEMS, &n, procType, procModel);
    *count = 0;
    for (int32_t i = 0; i < n && rc == 0; ++i) {
        char value[RH_PROMPT_TEXT_SIZE];
        if ((rc = rhPrompt_next(value)) != 0)
            break;
        const std::string v(value);
        if (v.size() < PRS2_SHORTEST) {
            rc = HI_RC_BAD_PROMPT;
            break;
        }
        const std::string network = trailTrimmed(v.substr(0, PRS2_NAME));
        const std::string system = trailTrimmed(v.substr(PRS2_NAME, PRS2_NAME));
        const std::string& other = wantSystems ? network : system;
        const std::string& name = wantSystems ? system : network;
        if (filter[0] != '\0' && other != filter)
            continue;
        bool listed = false;
        for (const std::string& l : list.names)
            listed = listed || l == name;
        if (!listed)
            list.names.push_back(name);
    }
    rhPrompt_release();
    if (rc != 0)
        list = PromptNames();
    *count = static_cast<int32_t>(list.names.size());
    return rc;
}

int32_t nextName(PromptNames& list, char* text)
{
    LOCALASSERT(text != nullptr && !list.names.empty() && list.cursor < list.names.size());
    std::strncpy(text, list.names[list.cursor].c_str(), HI_SYSTEM_NAME_WIDTH);
    text[HI_SYSTEM_NAME_WIDTH] = '\0';
    if (++list.cursor == list.names.size())
        list = PromptNames();
    return 0;
}

int32_t askHca(uint32_t prompt, const char* procName, uint32_t chpidType, int32_t* count)
{
    LOCALASSERT(procName != nullptr);
    return hiprompt::ask(prompt, count, procName, hiprompt::hex(chpidType).c_str());
}

int32_t nextSized(char* text, uint32_t size)
{
    LOCALASSERT(size > 0);
    return hiprompt::next(text, size - 1);
}

} // namespace

int32_t hiDevUnitAddCount(tagHDEV* device, tagHCP* procOrCss, int32_t* count)
{
    return askDevice(PROMPT_DEV_UNIT_ADDRESS, device, procOrCss, count);
}

int32_t hiNextDevUnitAdd(char* text)
{
    return hiprompt::next(text, 2);
}

int32_t hiDevPrefChpidCount(tagHDEV* device, tagHCP* procOrCss, int32_t* count)
{
    return askDevice(PROMPT_DEV_PREF_CHPID, device, procOrCss, count);
}

int32_t hiNextDevPrefChpid(char* text)
{
    return hiprompt::next(text, 2);
}

int32_t hiDevCUCount(tagHDEV* device, int32_t* count)
{
    return hiprompt::ask(PROMPT_DEV_CU, count, hiprompt::hex(promptDevice(device)->ulDevId).c_str());
}

int32_t hiNextDevCU(char* text)
{
    return hiprompt::next(text, 4);
}

int32_t hiDevParmNameCount(const char* opsysId, int32_t* count)
{
    LOCALASSERT(opsysId != nullptr);
    return hiprompt::ask(PROMPT_DEV_PARM_NAME, count, opsysId);
}

int32_t hiNextDevParmName(char* text)
{
    return hiprompt::next(text, RH_PROMPT_TEXT_SIZE - 1 - PARM_NAME_FROM, PARM_NAME_FROM);
}

int32_t hiDevParmValueCount(const char* opsysId, tagHDEV* device, const char* parmName, int32_t* count)
{
    LOCALASSERT(opsysId != nullptr && parmName != nullptr);
    hiprompt::Cells cells("DVSP");
    cells.pair("QOSID", opsysId);
    cells.pair("QDVID", hiprompt::hex(promptDevice(device)->ulDevId));
    cells.pair("QPARMNAM", parmName);
    return cells.ask(count);
}

int32_t hiNextDevParmValue(char* text)
{
    return hiprompt::next(text, 16);
}

int32_t hiOpsysTypeCount(int32_t* count)
{
    return hiprompt::ask(PROMPT_OPSYS_TYPE, count);
}

int32_t hiNextOpsysType(char* text)
{
    return hiprompt::next(text, 8);
}

int32_t hiProcTypeModelCount(int32_t* count)
{
    LOCALASSERT(count != nullptr);
    TypeModels& t = typeModels();
    t.cursor = 0;
    *count = 0;
    int32_t rc = 0;
    if (!t.complete) {
        t.entries.clear();
        int32_t n = 0;
        rc = hiprompt::ask(PROMPT_PROC_TYPE_MODEL, &n, "");
        for (int32_t i = 0; i < n && rc == 0; ++i) {
            char value[RH_PROMPT_TEXT_SIZE];
            rc = rhPrompt_next(value);
            if (rc == 0)
                t.entries.push_back(trailTrimmed(value));
        }
        t.complete = rc == 0;
        rhPrompt_release();
    }
    if (rc == 0)
        *count = static_cast<int32_t>(t.entries.size());
    return rc;
}

int32_t hiNextProcTypeModel(char* text)
{
    TypeModels& t = typeModels();
    LOCALASSERT(text != nullptr && t.cursor < t.entries.size());
    std::strncpy(text, t.entries[t.cursor++].c_str(), HI_PROC_TYPE_MODEL_WIDTH);
    text[HI_PROC_TYPE_MODEL_WIDTH] = '\0';
    return 0;
}

void hiProcTypeModel_discard()
{
    typeModels() = TypeModels();
}

int32_t hiIsProcTypeModelLegit(const char* type, const char* model, int32_t* result)
{
    LOCALASSERT(type != nullptr && model != nullptr && result != nullptr);
    for (const char* text : {type, model}) {
        const size_t n = std::strlen(text);
        LOCALASSERT(n == 0 || (text[0] != ' ' && text[n - 1] != ' '));
    }
    *result = 0;
    const std::string wanted = std::string(type) + "-" + model;
    int32_t count = 0;
    const int32_t rc = hiProcTypeModelCount(&count);
    for (int32_t i = 0; i < count; ++i) {
        char entry[HI_PROC_TYPE_MODEL_WIDTH + 1];
        hiNextProcTypeModel(entry);
        if (wanted == entry) {
            *result = 1;
            break;
        }
    }
    return rc;
}

int32_t hiChpidCount(const char* chpidType, const char* procType, const char* procModel, const char* supportLevel,
                     int32_t* count)
{
    LOCALASSERT(chpidType != nullptr && procType != nullptr && procModel != nullptr && supportLevel != nullptr &&
                count != nullptr);
    char ecLevel[9];
    if (const int32_t rc = hiSupportLevelToECLevel(procType, procModel, supportLevel, ecLevel))
        return rc;
    uint32_t n = 0;
    const uint32_t rc = rhPrompt_queryChpid(chpidType, procType, procModel, ecLevel, &n);
    return hiprompt::counted(rc, n, count);
}

int32_t hiNextChpid(uint32_t* chpid)
{
    LOCALASSERT(chpid != nullptr);
    int32_t rc = 0;
    const std::string value = hiprompt::nextTrimmed(&rc);
    if (rc != 0)
        return rc;
    return readHex(value, 2, chpid) ? 0 : hiprompt::badValue();
}

int32_t hiChpidRangeTypeCount(uint32_t rangeLength, const char* firstChpid, tagHCP* procOrCss, int32_t* count)
{
    LOCALASSERT(firstChpid != nullptr);
    hiprompt::Cells cells("CHS0");
    cells.pair("QPRID", promptProc(procOrCss)->szProcId);
    cells.pair("CPQCPID", firstChpid);
    cells.pair("QCRANGE", std::to_string(rangeLength));
    cells.pair("QCSID", hiprompt::hex(HCP_getCSId(procOrCss)));
    return cells.ask(count);
}

int32_t hiNextChpidRangeType(char* text)
{
    return hiprompt::next(text, 4);
}

int32_t hiPartUsageCount(tagHCP* procOrCss, int32_t* count)
{
    return hiprompt::ask(PROMPT_PART_USAGE, count, promptProc(procOrCss)->szProcId);
}

int32_t hiNextPartUsage(char* text)
{
    return hiprompt::next(text, 5);
}

int32_t hiCPTypePortRangeCount(tagHSWITCH* hswitch, const char* chpidType, int32_t* count)
{
    LOCALASSERT(hswitch != nullptr && chpidType != nullptr && count != nullptr);
    char switchId[16];
    std::snprintf(switchId, sizeof switchId, "%2.2X", static_cast<unsigned>(hswitch->ulSwitchNum));
    return hiprompt::ask(PROMPT_CP_PORT_RANGE, count, switchId, chpidType);
}

int32_t hiNextCPTypePortRange(uint32_t* firstPort, uint32_t* ports)
{
    LOCALASSERT(firstPort != nullptr && ports != nullptr);
    int32_t rc = 0;
    const std::string value = hiprompt::nextTrimmed(&rc);
    if (rc != 0)
        return rc;
    uint32_t first = 0;
    uint32_t n = 0;
    if (value.size() < PORT_RANGE_SHORTEST || !readHex(value.substr(0, 2), 2, &first) ||
        !readDecimal(value.substr(value.size() - PORT_RANGE_COUNT_DIGITS), &n))
        return hiprompt::badValue();
    *firstPort = first;
    *ports = n;
    return 0;
}

int32_t hiSystemCount(const char* procType, const char* procModel, const char* network, int32_t* count)
{
    return listNames(systems(), true, procType, procModel, network, count);
}

int32_t hiNextSystem(char* text)
{
    return nextName(systems(), text);
}

int32_t hiNetworkCount(const char* procType, const char* procModel, const char* system, int32_t* count)
{
    return listNames(networks(), false, procType, procModel, system, count);
}

int32_t hiNextNetwork(char* text)
{
    return nextName(networks(), text);
}

int32_t hiMFSCount(tagHCHPID* chpid, int32_t* count)
{
    procOfChpid(chpid);
    return hiMFSCount_chpidType(chpid->ulType, count);
}

int32_t hiops::hiMFSCount_chpidType(uint32_t chpidType, int32_t* count)
{
    return hiprompt::ask(PROMPT_FRAME_SIZES, count, hiprompt::hex(chpidType).c_str());
}

int32_t hiops::hiNextMFS(char* text)
{
    return hiprompt::next(text, HI_MFS_TEXT_SIZE - 1);
}

int32_t hiHcaIdCount_chpidType(const char* procName, uint32_t chpidType, int32_t* count)
{
    return askHca(PROMPT_HCA_ID, procName, chpidType, count);
}

int32_t hiHcaIdCount(tagHCHPID* chpid, int32_t* count)
{
    return askHca(PROMPT_HCA_ID, procOfChpid(chpid)->szProcId, chpid->ulType, count);
}

int32_t hiNextHcaId(char* text)
{
    return hiprompt::next(text, 4);
}

int32_t hiHcaPortCount_chpidType(const char* procName, uint32_t chpidType, int32_t* count)
{
    return askHca(PROMPT_HCA_PORT, procName, chpidType, count);
}

int32_t hiHcaPortCount(tagHCHPID* chpid, int32_t* count)
{
    return askHca(PROMPT_HCA_PORT, procOfChpid(chpid)->szProcId, chpid->ulType, count);
}

int32_t hiNextHcaPort(char* text)
{
    return hiprompt::next(text, 4);
}

int32_t hiCuNumCount_TapeDasd(const char* cu, int32_t* count)
{
    LOCALASSERT(cu != nullptr);
    return hiprompt::ask(PROMPT_CU_TAPE_DASD, count, cu);
}

int32_t hiNextCuNum_TapeDasd(char* text, uint32_t size)
{
    return nextSized(text, size);
}

int32_t hiLpGroupCount(int32_t* count)
{
    return hiprompt::ask(PROMPT_GROUPS, count, "LP");
}

int32_t hiOsGroupCount(int32_t* count)
{
    return hiprompt::ask(PROMPT_GROUPS, count, "OS");
}

int32_t hiNextLpOsGroup(char* text, uint32_t size)
{
    return nextSized(text, size);
}

int32_t hiDevTwilUCount(int32_t* count)
{
    return hiprompt::ask(PROMPT_TWIL_DEVICES, count);
}

int32_t hiNextDevTwilU(char* text)
{
    return hiprompt::next(text, HI_TYPE_MODEL_WIDTH);
}

int32_t hiNextPrompt(char* text)
{
    LOCALASSERT(text != nullptr);
    text[0] = '\0';
    int32_t rc = 0;
    const std::string value = hiprompt::nextTrimmed(&rc);
    if (rc != 0)
        return rc;
    if (value.empty())
        return hiprompt::badValue();
    std::strcpy(text, value.c_str());
    return 0;
}
