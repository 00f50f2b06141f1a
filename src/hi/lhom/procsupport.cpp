#include "hi/procsupport.h"

#include <cstring>
#include <string>
#include <vector>

#include "hi/hiframe.h"
#include "hi/lhrec.h"
#include "hi/rhproc.h"
#include "objs/fatal.h"
#include "objs/records_host.h"

namespace {

constexpr int32_t YES = 'Y';
constexpr size_t FIRST_ROOM = 5;
constexpr size_t ALL_PROCESSORS_ROOM = 200;
constexpr uint32_t CHPID_TYPE_ENTRIES = 15;

// The capability flags of a record, by their place in the flag words.
enum Flag : uint32_t { NULL_DEVICE_CANDIDATE_LIST = 0, OXIM = 1, CASCADING = 2, FCTC = 3, PCHID = 4, OSDPRIO = 5 };
// The limit words behind the fixed-HSA flag.
enum Limit : uint32_t { FIXED_HSA = 0, DEVICES_SET0 = 1, PARTITIONS = 5 };

struct Cache {
    std::vector<LHPRQ> records;
    bool allLoaded = false;
    bool haveLast = false;
    std::string lastType, lastModel;
    // The support levels of hiProcSupportLevelCount, until handed out.
    bool listing = false;
    std::vector<std::string> levels;
    size_t cursor = 0;
};

Cache& cache()
{
    static Cache c;
    return c;
}

std::string textOf(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

std::string prqType(const LHPRQ& r)
{
    return textOf(r.szField0, sizeof r.szField0);
}
std::string prqModel(const LHPRQ& r)
{
    return textOf(r.szField9, sizeof r.szField9);
}
std::string prqLevel(const LHPRQ& r)
{
    return textOf(r.szField18, sizeof r.szField18);
}
std::string prqEcLevel(const LHPRQ& r)
{
    return textOf(r.szField83, sizeof r.szField83);
}

bool holds(const std::string& type, const std::string& model)
{
    if (type.empty())
        return false;
    for (const LHPRQ& r : cache().records)
        if (prqType(r) == type && prqModel(r) == model)
            return true;
    return false;
}

bool cached(const LHPRQ& record)
{
    for (const LHPRQ& r : cache().records)
        if (prqType(r) == prqType(record) && prqModel(r) == prqModel(record) && prqLevel(r) == prqLevel(record))
            return true;
    return false;
}

// Every record of the reply, read whole before any is kept.
uint32_t readReply(uint32_t count, char* helpKey, std::vector<LHPRQ>* records)
{
    for (uint32_t i = 0; i < count; ++i) {
        LHPRQ prq{};
        uint8_t key[RH_PRQ_EXTRA_SIZE];
        if (rhPRQ_next(&prq, key) != 0)
            return HI_RC_UNEXPECTED_OUTPUT;
        if (helpKey != nullptr) {
            std::memcpy(helpKey, key, RH_PRQ_EXTRA_SIZE);
            helpKey[RH_PRQ_EXTRA_SIZE] = '\0';
        }
        records->push_back(prq);
    }
    return 0;
}

// Asks the host for the type-model's records (all processors' when the type
// is empty) when forced or when the cache cannot answer already.
int32_t load(const char* typeText, const char* modelText, char* helpKey, bool force)
{
    LOCALASSERT(typeText != nullptr && modelText != nullptr);
    std::string model(modelText);
    std::string type = model.empty() ? std::string() : std::string(typeText);
    Cache& c = cache();
    if (c.records.capacity() == 0)
        c.records.reserve(type.empty() ? ALL_PROCESSORS_ROOM : FIRST_ROOM);
    const bool sameAsLast = c.haveLast && c.lastType == type && c.lastModel == model;
    c.haveLast = false;
    if (!force && (c.allLoaded || sameAsLast || holds(type, model)))
        return 0;
    uint32_t count = 0;
    uint32_t rc = type.empty() ? rhPRQ_query(&count) : rhPRQ_queryF(&count, type.c_str(), model.c_str());
    std::vector<LHPRQ> received;
    if (rc == 0)
        rc = readReply(count, helpKey, &received);
    if (rc == 0) {
        for (const LHPRQ& r : received)
            if (!cached(r))
                c.records.push_back(r);
        c.haveLast = true;
        c.lastType = type;
        c.lastModel = model;
        c.allLoaded = type.empty() && model.empty();
    }
    rhPRQ_release();
    return static_cast<int32_t>(rc);
}

const LHPRQ* find(const char* type, const char* model, const char* level)
{
    for (const LHPRQ& r : cache().records)
        if (prqType(r) == type && prqModel(r) == model && prqLevel(r) == level)
            return &r;
    return nullptr;
}

// A capability flag of the support level's record.
int32_t flagOf(const char* type, const char* model, const char* level, Flag flag, bool* supports)
{
    LOCALASSERT(level != nullptr && supports != nullptr);
    *supports = false;
    if (const int32_t rc = load(type, model, nullptr, false))
        return rc;
    const LHPRQ* r = find(type, model, level);
    *supports = r != nullptr && r->alField92[flag] == YES;
    return 0;
}

template <typename T> void give(T* out, T value)
{
    if (out != nullptr)
        *out = value;
}

} // namespace

int32_t hiProcSupportLevelCount(const char* type, const char* model, int32_t* count, char* helpKey)
{
    LOCALASSERT(type != nullptr && model != nullptr && count != nullptr);
    Cache& c = cache();
    LOCALASSERT(!c.listing);
    *count = 0;
    if (const int32_t rc = load(type, model, helpKey, true))
        return rc;
    for (const LHPRQ& r : c.records) {
        if ((type[0] != '\0' && prqType(r) != type) || (model[0] != '\0' && prqModel(r) != model))
            continue;
        const std::string level = prqLevel(r);
        bool listed = false;
        for (const std::string& l : c.levels)
            listed = listed || l == level;
        if (!listed)
            c.levels.push_back(level);
    }
    c.listing = !c.levels.empty();
    c.cursor = 0;
    *count = static_cast<int32_t>(c.levels.size());
    return 0;
}

int32_t hiNextProcSupportLevel(char* level)
{
    Cache& c = cache();
    LOCALASSERT(level != nullptr && c.listing && c.cursor < c.levels.size());
    std::strncpy(level, c.levels[c.cursor].c_str(), HI_SUPPORT_LEVEL_SIZE - 1);
    level[HI_SUPPORT_LEVEL_SIZE - 1] = '\0';
    if (++c.cursor == c.levels.size()) {
        c.levels.clear();
        c.cursor = 0;
        c.listing = false;
    }
    return 0;
}

int32_t hiProcSupportLevelHelpId(const char* procName, const char* helpKey, const char** helpId)
{
    LOCALASSERT(procName != nullptr && helpKey != nullptr && helpId != nullptr);
    const auto rc = static_cast<int32_t>(rhHIQ_query(procName, helpKey, helpId));
    if (rc != 0)
        hiDisplayHIRCAndKeepAlive(rc);
    return rc;
}

int32_t hiSupportLevelToECLevel(const char* type, const char* model, const char* level, char* ecLevel)
{
    LOCALASSERT(level != nullptr && ecLevel != nullptr);
    ecLevel[0] = '\0';
    if (const int32_t rc = load(type, model, nullptr, false))
        return rc;
    if (const LHPRQ* r = find(type, model, level)) {
        std::strncpy(ecLevel, prqEcLevel(*r).c_str(), 8);
        ecLevel[8] = '\0';
    }
    return 0;
}

int32_t hiECLevelToSupportLevel(const char* type, const char* model, const char* ecLevel, char* level)
{
    LOCALASSERT(ecLevel != nullptr && level != nullptr);
    level[0] = '\0';
    if (const int32_t rc = load(type, model, nullptr, false))
        return rc;
    for (const LHPRQ& r : cache().records) {
        if (prqType(r) == type && prqModel(r) == model && prqEcLevel(r) == ecLevel) {
            std::strncpy(level, prqLevel(r).c_str(), HI_SUPPORT_LEVEL_SIZE - 1);
            level[HI_SUPPORT_LEVEL_SIZE - 1] = '\0';
            break;
        }
    }
    return 0;
}

int32_t hiProcSupportsOXIM(const char* type, const char* model, const char* level, bool* supports)
{
    return flagOf(type, model, level, OXIM, supports);
}

int32_t hiProcSupportsCascading(const char* type, const char* model, const char* level, bool* supports)
{
    return flagOf(type, model, level, CASCADING, supports);
}

int32_t hiProcSupportsFCTC(const char* type, const char* model, const char* level, bool* supports)
{
    return flagOf(type, model, level, FCTC, supports);
}

int32_t hiProcSupportsPCHID(const char* type, const char* model, const char* level, bool* supports)
{
    return flagOf(type, model, level, PCHID, supports);
}

int32_t hiProcSupportsOSDPRIO(const char* type, const char* model, const char* level, bool* supports)
{
    return flagOf(type, model, level, OSDPRIO, supports);
}

int32_t hiProcSupportsNullDevCandList(const char* type, const char* model, const char* level, bool* supports)
{
    return flagOf(type, model, level, NULL_DEVICE_CANDIDATE_LIST, supports);
}

int32_t hiProcSupportsFixedHSA(const char* type, const char* model, bool* fixed)
{
    LOCALASSERT(fixed != nullptr);
    *fixed = false;
    if (const int32_t rc = load(type, model, nullptr, false))
        return rc;
    for (const LHPRQ& r : cache().records) {
        if (prqType(r) == type && (model[0] == '\0' || prqModel(r) == model)) {
            *fixed = r.alField240[FIXED_HSA] == YES;
            break;
        }
    }
    return 0;
}

int32_t hiProcMaxCSSNum(const char* type, const char* model, const char* level, uint8_t* cssLimit)
{
    LOCALASSERT(level != nullptr && cssLimit != nullptr);
    if (const int32_t rc = load(type, model, nullptr, false))
        return rc;
    for (const LHPRQ& r : cache().records) {
        if (prqType(r) == type && prqModel(r) == model && (level[0] == '\0' || prqLevel(r) == level)) {
            *cssLimit = static_cast<uint8_t>(r.chField236);
            break;
        }
    }
    return 0;
}

int32_t hiProcTypeModelLimitations(const char* type, const char* model, const char* level, uint8_t* cssLimit,
                                   uint8_t* extraSets, int32_t* devicesSet0, int32_t* devicesSet1, int32_t* devicesSet2,
                                   int32_t* devicesSet3, int32_t* partitions)
{
    LOCALASSERT(level != nullptr);
    if (const int32_t rc = load(type, model, nullptr, false))
        return rc;
    const LHPRQ* r = find(type, model, level);
    if (r == nullptr)
        return HI_RC_NO_SUPPORT_LEVEL;
    give(cssLimit, static_cast<uint8_t>(r->chField236));
    give(extraSets, static_cast<uint8_t>(r->chField237));
    int32_t* const devices[] = {devicesSet0, devicesSet1, devicesSet2, devicesSet3};
    for (uint32_t set = 0; set < 4; ++set)
        give(devices[set], r->alField240[DEVICES_SET0 + set]);
    give(partitions, r->alField240[PARTITIONS]);
    return 0;
}

int32_t hiHProcLimitations(tagHPROC* proc, uint8_t* cssLimit, uint8_t* extraSets, int32_t* devicesSet0,
                           int32_t* devicesSet1, int32_t* devicesSet2, int32_t* devicesSet3, int32_t* partitions)
{
    LOCALASSERT(proc != nullptr && proc->hdr.type == TYPE_HPROC);
    return hiProcTypeModelLimitations(proc->szProcUnit, proc->szProcModel, proc->szSupportLevel, cssLimit, extraSets,
                                      devicesSet0, devicesSet1, devicesSet2, devicesSet3, partitions);
}

int32_t hiChpid_getStadetTimeout(tagHCHPID* chpid, bool* stadet, bool* timeout)
{
    LOCALASSERT(chpid != nullptr && chpid->hdr.type == TYPE_HCHPID && stadet != nullptr && timeout != nullptr);
    LOCALASSERT(!cache().listing);
    const tagHPROC* proc = chpid->lpChpidProc;
    LOCALASSERT(proc != nullptr);
    if (const int32_t rc = load(proc->szProcUnit, proc->szProcModel, nullptr, false))
        return rc;
    // The record and the type's entry come from the host: without them the
    // dialog keeps what it shows.
    const LHPRQ* r = find(proc->szProcUnit, proc->szProcModel, proc->szSupportLevel);
    if (r == nullptr || chpid->ulType == 0 || chpid->ulType > CHPID_TYPE_ENTRIES)
        return HI_RC_NO_SUPPORT_LEVEL;
    const int32_t* entry = r->alPairs[chpid->ulType - 1];
    *stadet = entry[1] == YES;
    *timeout = entry[0] == YES;
    return 0;
}

void hiProcSupport_discard()
{
    Cache& c = cache();
    c.records = std::vector<LHPRQ>();
    c.allLoaded = false;
    c.haveLast = false;
    c.lastType.clear();
    c.lastModel.clear();
}
