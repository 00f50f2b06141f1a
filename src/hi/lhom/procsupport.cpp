#include "hi/procsupport.h"

#include <cstring>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhproc.h"
#include "objs/fatal.h"

namespace {

constexpr int32_t YES = 'Y';

// The fields of a support-level record that the lookups read.
struct SupportLevel {
    std::string type, model, level, ecLevel;
    bool oxim = false;
    bool fixedHSA = false;
};

struct Cache {
    std::vector<SupportLevel> records;
    bool allLoaded = false;
    bool haveLast = false;
    std::string lastType, lastModel;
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

bool holds(const std::string& type, const std::string& model)
{
    if (type.empty())
        return false;
    for (const SupportLevel& r : cache().records)
        if (r.type == type && r.model == model)
            return true;
    return false;
}

bool cached(const SupportLevel& record)
{
    for (const SupportLevel& r : cache().records)
        if (r.type == record.type && r.model == record.model && r.level == record.level)
            return true;
    return false;
}

// Asks the host for the type-model's records (all processors' when the type
// is empty) unless the cache can answer already.
int32_t load(const char* typeText, const char* modelText)
{
    LOCALASSERT(typeText != nullptr && modelText != nullptr);
    std::string model(modelText);
    std::string type = model.empty() ? std::string() : std::string(typeText);
    Cache& c = cache();
    const bool sameAsLast = c.haveLast && c.lastType == type && c.lastModel == model;
    c.haveLast = false;
    if (c.allLoaded || sameAsLast || holds(type, model))
        return 0;
    uint32_t count = 0;
    const uint32_t rc = type.empty() ? rhPRQ_query(&count) : rhPRQ_queryF(&count, type.c_str(), model.c_str());
    if (rc == 0) {
        for (uint32_t i = 0; i < count; ++i) {
            LHPRQ prq{};
            rhPRQ_next(&prq, nullptr);
            SupportLevel r;
            r.type = textOf(prq.szField0, sizeof prq.szField0);
            r.model = textOf(prq.szField9, sizeof prq.szField9);
            r.level = textOf(prq.szField18, sizeof prq.szField18);
            r.ecLevel = textOf(prq.szField83, sizeof prq.szField83);
            r.oxim = prq.alField92[1] == YES;
            r.fixedHSA = prq.alField240[0] == YES;
            if (!cached(r))
                c.records.push_back(std::move(r));
        }
        c.haveLast = true;
        c.lastType = type;
        c.lastModel = model;
        c.allLoaded = type.empty() && model.empty();
    }
    rhPRQ_release();
    return static_cast<int32_t>(rc);
}

const SupportLevel* find(const char* type, const char* model, const char* level)
{
    for (const SupportLevel& r : cache().records)
        if (r.type == type && r.model == model && r.level == level)
            return &r;
    return nullptr;
}

} // namespace

int32_t hiSupportLevelToECLevel(const char* type, const char* model, const char* level, char* ecLevel)
{
    LOCALASSERT(level != nullptr && ecLevel != nullptr);
    ecLevel[0] = '\0';
    if (const int32_t rc = load(type, model))
        return rc;
    if (const SupportLevel* r = find(type, model, level)) {
        std::strncpy(ecLevel, r->ecLevel.c_str(), 8);
        ecLevel[8] = '\0';
    }
    return 0;
}

int32_t hiProcSupportsOXIM(const char* type, const char* model, const char* level, bool* supports)
{
    LOCALASSERT(level != nullptr && supports != nullptr);
    *supports = false;
    if (const int32_t rc = load(type, model))
        return rc;
    const SupportLevel* r = find(type, model, level);
    *supports = r != nullptr && r->oxim;
    return 0;
}

int32_t hiProcSupportsFixedHSA(const char* type, const char* model, bool* fixed)
{
    LOCALASSERT(fixed != nullptr);
    *fixed = false;
    if (const int32_t rc = load(type, model))
        return rc;
    for (const SupportLevel& r : cache().records) {
        if (r.type == type && (model[0] == '\0' || r.model == model)) {
            *fixed = r.fixedHSA;
            break;
        }
    }
    return 0;
}

void hiProcSupport_discard()
{
    cache() = Cache();
}
