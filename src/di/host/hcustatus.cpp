#include "di/hcustatus.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <plat/text.h>

#include "di/osystem.h"
#include "hi/homcall.h"
#include "hi/rhhrb.h"
#include "objs/boundedread.h"
#include "objs/msgcat.h"

#include "objs/msgids.h"
#include "statusquery.h"

namespace {

constexpr int32_t MSG_RETRIEVING_STATUS = 7353;
constexpr int32_t MSG_RETRIEVING_LPE = 7355;
constexpr const char* NO_RESPONSE = "None of the Skelda hosts gave a response concerning this control unit.";

// The "ICUQ" record: the answer of one system.
constexpr uint32_t ICUQ_STATUS = 8;
constexpr uint32_t ICUQ_SYSTEM = 16;
constexpr uint32_t ICUQ_CU_NUMBER = 32;
constexpr uint32_t ICUQ_SECOND = 36;
constexpr uint32_t ICUQ_THIRD = 40;
constexpr uint32_t ICUQ_LOGICAL_ADDRESS = 44;
constexpr uint32_t ICUQ_NODE = 64;
constexpr uint32_t ICUQ_PHYSICAL = 96;
constexpr uint32_t ICUQ_FIRST_TEXT = 128;
constexpr uint32_t ICUQ_GROUP = 160;
constexpr uint32_t ICUQ_TYPE = 164;
constexpr uint32_t ICUQ_MODEL = 172;
constexpr uint32_t ICUQ_DESCRIPTION = 176;
constexpr uint32_t ICUQ_STATUS_OK = 1;

// The "IDRQ" record: a count, then entries of one channel path each.
constexpr uint32_t IDRQ_COUNT = 12;
constexpr uint32_t IDRQ_ENTRIES = 80;
constexpr uint32_t IDRQ_ENTRY = 152;
constexpr uint32_t IDRQ_SYSTEM = 0;
constexpr uint32_t IDRQ_CHPID = 8;
constexpr uint32_t IDRQ_OTHER_SYSTEM = 40;
constexpr uint32_t IDRQ_FLAGS = 56;
// Both bits: a logical path is established.
constexpr uint32_t IDRQ_LPE_BITS = 0xC0000000u;

constexpr uint32_t HOST_NAME_LEN = 8;

// Each read of a reply field: a field outside the record is a bad reply.
void need(bool read)
{
    if (!read)
        throw HI_RC_BAD_REPLY;
}

HCuStatusInfo readICUQ(const BoundedReader& r)
{
    HCuStatusInfo info;
    need(r.text(ICUQ_SYSTEM, HOST_NAME_LEN, &info.systemName));
    need(r.u32(ICUQ_CU_NUMBER, &info.cuNumber));
    need(r.u32(ICUQ_SECOND, &info.secondValue));
    need(r.u32(ICUQ_THIRD, &info.thirdValue));
    need(r.u32(ICUQ_LOGICAL_ADDRESS, &info.logicalAddress));
    need(r.bytes(ICUQ_NODE, &info.firstNodeDescriptor, NODEDESC_SIZE));
    need(r.bytes(ICUQ_PHYSICAL, &info.physicalData, NODEDESC_SIZE));
    need(r.text(ICUQ_FIRST_TEXT, 32, &info.firstText));
    need(r.u32(ICUQ_GROUP, &info.groupCode));
    need(r.text(ICUQ_TYPE, 8, &info.type));
    need(r.text(ICUQ_MODEL, 4, &info.model));
    need(r.text(ICUQ_DESCRIPTION, 32, &info.description));
    return info;
}

void queryStatus(const tagHCU* hostCu, std::vector<HCuStatusInfo>& list)
{
    const std::vector<OSystem*> systems = OSystem::getSkeldaSystems();
    if (systems.empty())
        throw StatusQueryWarning{RingString(MSGID_NO_SKELDA_HOSTS)};
    std::vector<std::string> names;
    for (const OSystem* system : systems)
        names.push_back(system->applName);

    ScopedQueryCall query(HRB_SCOPED_QUERY, HRB_PCU, "Query Entity CNTLUNIT");
    query.setScope(names);
    query.setObjects(HRB_PCU, std::vector<uint32_t>{hostCu->ulCuNumber});
    query.issueCall(0);
    const std::vector<const uint8_t*> answers = query.getOutputObjects("ICUQ");
    if (answers.empty())
        throw StatusQueryWarning{NO_RESPONSE};
    for (const uint8_t* record : answers) {
        const BoundedReader r = statusQuery_record(record);
        uint32_t status = 0;
        need(r.u32(ICUQ_STATUS, &status));
        if (status != ICUQ_STATUS_OK)
            throw HI_RC_BAD_REPLY;
        HCuStatusInfo info = readICUQ(r);
        const OSystem* image = OSystem::findSarnetAppl(info.systemName);
        if (image != nullptr && image->getHPP() != nullptr)
            list.push_back(std::move(info));
    }

    std::map<std::string, std::vector<uint32_t>> paths;
    HCu_queryLpeChpids(hostCu->ulCuNumber, names, paths);
    for (HCuStatusInfo& info : list) {
        auto found = paths.find(info.systemName);
        info.logicalPaths = found != paths.end() ? found->second : std::vector<uint32_t>{};
    }
    std::stable_sort(list.begin(), list.end(), hcuStatus_compareBySystem);
}

} // namespace

bool hcuStatus_compareBySystem(const HCuStatusInfo& a, const HCuStatusInfo& b)
{
    return lstrcmp(statusQuery_displayName(a.systemName).c_str(), statusQuery_displayName(b.systemName).c_str()) < 0;
}

void HCu_queryLpeChpids(uint32_t cuKey, const std::vector<std::string>& scope,
                        std::map<std::string, std::vector<uint32_t>>& chpidsByHost)
{
    const StatusQueryLine status(RingString(MSG_RETRIEVING_LPE));
    QRCUCall call;
    call.setRelatedHosts(scope);
    call.setScope(scope);
    // Last: the objects record holds the queried control unit.
    call.setObjectKey(cuKey);
    call.issueCall(0);
    const std::vector<const uint8_t*> records = call.getOutputObjects("IDRQ");
    if (records.size() != 1)
        throw HI_RC_BAD_REPLY;
    const BoundedReader r = statusQuery_record(records[0]);
    uint32_t count = 0;
    need(r.u32(IDRQ_COUNT, &count));
    // The count is the host's: the entries must lie inside the record.
    need(r.fits(IDRQ_ENTRIES, static_cast<uint64_t>(count) * IDRQ_ENTRY));
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = IDRQ_ENTRIES + static_cast<uint64_t>(i) * IDRQ_ENTRY;
        std::string system, other;
        uint32_t chpid = 0, flags = 0;
        need(r.text(at + IDRQ_SYSTEM, HOST_NAME_LEN, &system));
        need(r.u32(at + IDRQ_CHPID, &chpid));
        need(r.text(at + IDRQ_OTHER_SYSTEM, HOST_NAME_LEN, &other));
        need(r.u32(at + IDRQ_FLAGS, &flags));
        if (system == other && (flags & IDRQ_LPE_BITS) == IDRQ_LPE_BITS)
            chpidsByHost[system].push_back(chpid);
    }
}

bool HCu_getStatusInfo(const tagHCU* hostCu, std::vector<HCuStatusInfo>& list, HWND window)
{
    const StatusQueryLine status(RingString(MSG_RETRIEVING_STATUS));
    return statusQuery_run(window, [&] { queryStatus(hostCu, list); });
}
