#include "di/chpops.h"

#include <algorithm>
#include <cstring>

#include "di/diagstat.h"
#include "di/dierror.h"
#include "di/distart.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/osystem.h"
#include "di/statustext.h"
#include "hi/homcall.h"
#include "hi/hpart.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/set.h"
#include "physrec.h"
#include "relset.h"

#include "osystemstate.h"
#include "statusquery.h"

namespace {

constexpr int32_t MSG_CHPID_RETRIEVING = 7324;
constexpr int32_t MSG_CHPID_NONE_ALLOCATED = 7326;
constexpr char kChpidNoResponse[] = "None of the Skelda hosts gave a response concerning this CHPID.";
constexpr char kChpidQueryName[] = "Query Entity CHPID";

// The host supplies its own type texts.
constexpr int32_t FEATURE_CHPID_TYPE_TEXT = 18;
constexpr uint32_t CHPID_PROC_BASIC = 1;
constexpr char CHPID_MANAGED = 'Y';
// The access kinds of the partition links that make a partition's image a
// user of the CHPID.
constexpr uint16_t CHPID_ALLOCATING_LINKS = 0xF0;

// The "ICHQ" record: a header, then entries of one CHPID each.
enum : uint32_t {
    ICHQ_COUNT = 8,
    ICHQ_APPL = 16,
    ICHQ_ENTRIES = 32,
    ICHQ_ENTRY = 144,
    ICHQ_E_CHPID = 0,
    ICHQ_E_TYPE = 8,
    ICHQ_E_TXRX = 12,
    ICHQ_E_CONFIG = 16,
    ICHQ_E_ERROR = 20,
    ICHQ_E_TYPE_TEXT = 24,
    ICHQ_E_PHYSICAL = 32,
    ICHQ_E_PATH_TO = 64,
    ICHQ_E_DESCRIPTION = 96,
};
constexpr uint32_t ICHQ_APPL_LEN = 8;

HChpidStatusInfo readChpidEntry(const uint8_t* record, uint32_t k)
{
    HChpidStatusInfo info;
    statusQuery_need(statusQuery_record(record).text(ICHQ_APPL, ICHQ_APPL_LEN, &info.applName));
    const BoundedReader e = statusQuery_entry(record, ICHQ_ENTRIES, ICHQ_ENTRY, k);
    statusQuery_need(e.u32(ICHQ_E_CHPID, &info.chpid));
    statusQuery_need(e.u32(ICHQ_E_TYPE, &info.type));
    statusQuery_need(e.u32(ICHQ_E_TXRX, &info.txrxType));
    statusQuery_need(e.u32(ICHQ_E_CONFIG, &info.configStatus));
    statusQuery_need(e.u32(ICHQ_E_ERROR, &info.errorStatus));
    statusQuery_need(e.text(ICHQ_E_TYPE_TEXT, 5, &info.typeText));
    statusQuery_need(e.bytes(ICHQ_E_PHYSICAL, &info.physicalData, NODEDESC_SIZE));
    statusQuery_need(e.bytes(ICHQ_E_PATH_TO, &info.physicalPathTo, NODEDESC_SIZE));
    statusQuery_need(e.text(ICHQ_E_DESCRIPTION, 32, &info.description));
    return info;
}

std::string chpidProcName(const tagHCHPID* hchpid)
{
    LOCALASSERT(hchpid->lpChpidProc != nullptr);
    return std::string(hchpid->lpChpidProc->szProcId, strnlen(hchpid->lpChpidProc->szProcId, 9));
}

bool chpidInBasicMode(const tagHCHPID* hchpid)
{
    return hchpid->lpChpidProc->ulConfigMode == CHPID_PROC_BASIC;
}

// What the diagram shows of the CHPID: an answer.
void takeChpidStatus(tagHCHPID* hchpid, const HChpidStatusInfo& info)
{
    hchpid->wStatusState = 0;
    hchpid->ulConfigStatus = info.configStatus;
    hchpid->ulErrorStatus = info.errorStatus;
}

// The focus host's answer is what the diagram shows, while the CHPID is
// stamped with the current token.
void updateChpidInDiagram(tagHCHPID* hchpid, const HChpidStatusInfo& info)
{
    if (!statusQuery_showsInDiagram(hchpid->lStatusToken, info.applName))
        return;
    takeChpidStatus(hchpid, info);
    statusQuery_shownInDiagram();
}

ScopedQueryCall& askChpids(ScopedQueryCall& call, const std::vector<std::string>& hosts,
                           const std::vector<uint32_t>& chpids)
{
    call.setScope(hosts);
    call.setObjects(HRB_CHPID, chpids);
    call.issueCall(0);
    return call;
}

void queryChpidStatus(tagHCHPID* hchpid, std::vector<HChpidStatusInfo>& infos)
{
    if (OSystem::getSkeldaSystems().empty())
        throw StatusQueryWarning{RingString(MSGID_NO_SKELDA_HOSTS)};
    std::vector<OSystem*> systems;
    if (HChpid_allocatedSkeldaSystems(hchpid, systems) == 0)
        throw StatusQueryWarning{RingString(MSG_CHPID_NONE_ALLOCATED)};
    std::vector<std::string> hosts;
    for (const OSystem* system : systems)
        hosts.push_back(system->applName);

    ScopedQueryCall call(HRB_SCOPED_QUERY, HRB_CHPID, kChpidQueryName);
    const std::vector<const uint8_t*> records = askChpids(call, hosts, {hchpid->ulChpid}).getOutputObjects("ICHQ");
    if (records.empty())
        throw StatusQueryWarning{kChpidNoResponse};
    for (const uint8_t* record : records) {
        if (statusQuery_count(record, ICHQ_COUNT, ICHQ_ENTRIES, ICHQ_ENTRY) != 1)
            throw HI_RC_UNEXPECTED_NUMOF_OBJECTS;
        infos.push_back(readChpidEntry(record, 0));
        updateChpidInDiagram(hchpid, infos.back());
    }
    std::sort(infos.begin(), infos.end());
}

// The channel paths the focus host's entries are looked up in.
tagHCP* focusChpidContainer(const OSystem& focus)
{
    tagHEADER* hpp = focus.getHPP();
    LOCALASSERT(hpp != nullptr);
    if (hpp->type == TYPE_HPROC)
        return osystem_processorContainer(reinterpret_cast<tagHPROC*>(hpp));
    LOCALASSERT(hpp->type == TYPE_HPART);
    return HPart_getHCP(reinterpret_cast<tagHPART*>(hpp));
}

// Every entry's CHPID is found before any is written, so that a reply
// naming a CHPID the focus host does not have leaves all as unknown.
void applyFocusChpids(const OSystem& focus, const uint8_t* record)
{
    tagHCP* container = focusChpidContainer(focus);
    const uint32_t count = statusQuery_count(record, ICHQ_COUNT, ICHQ_ENTRIES, ICHQ_ENTRY);
    std::vector<std::pair<tagHCHPID*, HChpidStatusInfo>> answers;
    for (uint32_t k = 0; k < count; ++k) {
        HChpidStatusInfo info = readChpidEntry(record, k);
        tagHCHPID* hchpid = HCP_findHChpidWithID(container, info.chpid);
        if (hchpid == nullptr)
            throw HI_RC_UNEXPECTED_OBJECT_ID;
        answers.emplace_back(hchpid, std::move(info));
    }
    for (const auto& [hchpid, info] : answers)
        takeChpidStatus(hchpid, info);
}

void refreshChpidsFromFocus(const OSystem& focus, const std::vector<uint32_t>& chpids)
{
    ScopedQueryCall call(HRB_SCOPED_QUERY, HRB_CHPID, kChpidQueryName);
    const uint8_t* record = statusQuery_focusRecord(askChpids(call, {focus.applName}, chpids).getOutputObjects("ICHQ"));
    if (record != nullptr)
        applyFocusChpids(focus, record);
}

int32_t chpidTxrxTextId(uint32_t txrxType)
{
    static constexpr int32_t kIds[] = {4946, 4904, 4900, 4901, 4902, 4903};
    const uint32_t code = txrxType & 0xF;
    return code < std::size(kIds) ? kIds[code] : 4945;
}

int32_t chpidTypeTextId(uint32_t type)
{
    static constexpr int32_t kIds[] = {4911, 4912, 4913, 4914, 4915, 4916, 4917, 4918, 4919,
                                       4920, 4923, 4924, 4925, 4922, 4921, 4926, 4927};
    return type >= 1 && type <= std::size(kIds) ? kIds[type - 1] : 4910;
}

} // namespace

std::string HChpidStatusInfo::getConfigStatusString() const
{
    return configStatus_getString(configStatus);
}

std::string HChpidStatusInfo::getErrorStatusString() const
{
    return errorStatus_getString(errorStatus);
}

std::string HChpidStatusInfo::getstrTXRXType() const
{
    return RingString(chpidTxrxTextId(txrxType));
}

std::string HChpidStatusInfo::getstrType() const
{
    if (hi_rhomSupports(FEATURE_CHPID_TYPE_TEXT) == 0)
        return typeText;
    return RingString(chpidTypeTextId(type));
}

bool HChpidStatusInfo::operator<(const HChpidStatusInfo& other) const
{
    return statusQuery_before(applName, other.applName);
}

int HChpid_allocatedSkeldaSystems(tagHCHPID* hchpid, std::vector<OSystem*>& systems)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    const std::string processor = chpidProcName(hchpid);
    const bool basic = chpidInBasicMode(hchpid);
    const std::vector<OSystem*> skelda = OSystem::getSkeldaSystems();
    if (hchpid->eManaged == CHPID_MANAGED) {
        const std::string cluster(hchpid->szIOCluster, strnlen(hchpid->szIOCluster, sizeof hchpid->szIOCluster));
        for (OSystem* system : skelda)
            if (system->processorId == processor && (basic || system->clowderName == cluster))
                systems.push_back(system);
        return static_cast<int>(systems.size());
    }
    RelTemp candidates;
    if (basic)
        *candidates.handle() = set_add(candidates.get(), reinterpret_cast<intptr_t>(hchpid->lpChpidProc));
    else
        HChpid_HPartSet(hchpid, candidates.handle(), CHPID_ALLOCATING_LINKS);
    for (OSystem* system : skelda)
        if (set_in(candidates.get(), reinterpret_cast<intptr_t>(system->getHPP())) != 0)
            systems.push_back(system);
    return static_cast<int>(systems.size());
}

bool HChpid_getStatusInfo(tagHCHPID* hchpid, std::vector<HChpidStatusInfo>& infos, HWND owner)
{
    const StatusQueryLine line(RingString(MSG_CHPID_RETRIEVING));
    return statusQuery_run(owner, [&] { queryChpidStatus(hchpid, infos); });
}

bool HChpidSet_refreshDiagramStatus(std::vector<tagHCHPID*>& hchpids)
{
    const StatusQueryLine line(RingString(MSG_CHPID_RETRIEVING));
    const int32_t token = diagramStatus_getToken();
    const OSystem* focus = OSystem::getFocusHost();
    std::vector<uint32_t> asked;
    for (tagHCHPID* hchpid : hchpids) {
        hchpid->lStatusToken = token;
        hchpid->wStatusState = DIAGSTAT_UNDEFINED;
        std::vector<OSystem*> users;
        HChpid_allocatedSkeldaSystems(hchpid, users);
        if (focus != nullptr && std::find(users.begin(), users.end(), focus) != users.end()) {
            hchpid->wStatusState = DIAGSTAT_NOT_RESPONDING;
            asked.push_back(hchpid->ulChpid);
        }
    }
    if (asked.empty())
        return true;
    try {
        refreshChpidsFromFocus(*focus, asked);
    } catch (uint32_t code) {
        diDisplayHIError(di_boxOwner(), code);
        return false;
    }
    return true;
}
