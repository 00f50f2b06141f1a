// The processors of the UPKO with their channel subsystems, partitions and
// CHPIDs, and the processor types the host knows: the gets of all of a
// processor's records or of one (CHPIDs with their lists when asked), the processor add answered with its
// record, the processor update with the CHPIDs it carries, and the type
// change answered with the processor's CHPIDs. Processors, channel
// subsystems, partitions and processor types go out in their one record
// length, whatever length a record was kept with.
#include <cstring>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "homserver.h"
#include "homwire.h"

using namespace homwire;

namespace {

constexpr uint32_t QUAL_TYPE_DEFAULTS = 68;
constexpr uint32_t QUAL_CPI_LISTS = 83;
constexpr uint32_t QUAL_MAXOUT = 125;
constexpr uint32_t SCOPE_ONE = 1;

// Where each family keeps what names it, and the one length it is sent in
// (0: its records keep their own).
struct Layout {
    const char* type;
    uint32_t size;
    uint32_t procAt;   // processor id
    uint32_t nameAt;   // name (partition) or 0
    uint32_t numberAt; // number (CSS id, CHPID) or 0
    uint32_t cssAt;    // CSS id under the processor, or 0
};
constexpr Layout PROCESSORS = {"PRI ", 220, 8, 0, 0, 0};
constexpr Layout CHANNEL_SUBSYSTEMS = {"CSSI", 104, 12, 0, 8, 0};
constexpr Layout PARTITIONS = {"PAI ", 96, 16, 8, 0, 84};
constexpr Layout CHPIDS = {"CPI ", 0, 12, 0, 8, 108};
constexpr Layout PROCESSOR_TYPES = {"PRQ ", 860, 0, 0, 0, 0};
constexpr uint32_t PRQ_TYPE = 8;
constexpr uint32_t PRQ_MODEL = 16;
constexpr uint32_t PRF_TYPE = 16;
constexpr uint32_t PRF_MODEL = 24;

std::string textOf(const HomRecord& record, uint32_t at)
{
    return record.size() >= at + HRB_NAME_LEN ? trimmedText(record.data() + at, HRB_NAME_LEN) : std::string();
}
uint32_t numberOf(const HomRecord& record, uint32_t at)
{
    return record.size() >= at + 4 ? le_get32(record.data() + at) : 0xFFFFFFFFu;
}

// The record in its family's one length: cut or filled with zeros.
HomRecord sized(const HomRecord& record, uint32_t size)
{
    if (size == 0)
        return record;
    HomRecord out(record);
    out.resize(size, 0);
    le_put32(out.data() + 4, size);
    return out;
}

std::string pathName(const uint8_t* hrb, uint32_t entry)
{
    return trimmedText(hrb + HRB_OBJ_PATH + entry * HRB_ENTRY_SIZE + HRB_PATH_NAME, HRB_NAME_LEN);
}
uint32_t pathNumber(const uint8_t* hrb, uint32_t entry)
{
    return hrb32(hrb, HRB_OBJ_PATH + entry * HRB_ENTRY_SIZE + HRB_PATH_NR);
}

// Whether a record answers the request: of the processor its path (or, for
// processors, its name) gives and, for a single get, the one named.
bool answers(const Layout& layout, const HomRecord& record, const uint8_t* hrb)
{
    const bool one = hrb32(hrb, HRB_SCOPE) == SCOPE_ONE;
    if (&layout == &PROCESSORS)
        return !one || textOf(record, layout.procAt) == trimmedText(hrb + HRB_OBJ_NAME, HRB_NAME_LEN);
    if (textOf(record, layout.procAt) != pathName(hrb, 0))
        return false;
    if (!one)
        return true;
    if (layout.nameAt != 0 && textOf(record, layout.nameAt) != trimmedText(hrb + HRB_OBJ_NAME, HRB_NAME_LEN))
        return false;
    if (layout.numberAt != 0 && numberOf(record, layout.numberAt) != hrb32(hrb, HRB_OBJ_NR))
        return false;
    return layout.cssAt == 0 || numberOf(record, layout.cssAt) == pathNumber(hrb, 1);
}

HomReply getOf(const Layout& layout, HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    HomReply reply;
    for (const auto& [key, record] : upko->families[layout.type])
        if (answers(layout, record, request.hrb))
            reply.records.push_back(sized(record, layout.size));
    if (hrb32(request.hrb, HRB_SCOPE) == SCOPE_ONE && reply.records.empty())
        return HomReply::failed(HOM_FAILED, std::string("the ") + layout.type + "record is not defined");
    return reply;
}

// A get with lists: each CHPID followed by its list records.
HomReply chpidsWithLists(HomServer& server, const HomRequest& request)
{
    HomReply reply = getOf(CHPIDS, server, request);
    if (reply.returnCode != HOM_OK)
        return reply;
    std::vector<const HomRecord*> cpis;
    for (const HomRecord& cpi : reply.records)
        cpis.push_back(&cpi);
    std::vector<HomRecord> records;
    homAnswerChpidsWithLists(*server.openUpko(), cpis, records);
    reply.records = std::move(records);
    return reply;
}

HomReply processorTypes(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    std::string type, model;
    if (!request.records.empty() && std::memcmp(request.records[0].data(), "PRF ", 4) == 0) {
        type = textOf(request.records[0], PRF_TYPE);
        model = textOf(request.records[0], PRF_MODEL);
    }
    HomReply reply;
    for (const auto& [key, record] : upko->families[PROCESSOR_TYPES.type])
        if ((type.empty() || textOf(record, PRQ_TYPE) == type) && (model.empty() || textOf(record, PRQ_MODEL) == model))
            reply.records.push_back(sized(record, PROCESSOR_TYPES.size));
    return reply;
}

// Keeps the records of the request (a processor first, then CHPIDs), each
// checked before the first is kept.
HomReply keepRecords(HomServer& server, const HomRequest& request, bool adding, HomUpko** kept)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    if (request.records.empty() || std::memcmp(request.records[0].data(), "PRI ", 4) != 0)
        return HomReply::failed(HOM_BAD_INPUT, "a processor request needs a \"PRI \" record");
    std::vector<std::string> keys;
    for (const HomRecord& r : request.records) {
        std::string key, error;
        const bool processor = std::memcmp(r.data(), "PRI ", 4) == 0;
        if (&r != &request.records[0] && std::memcmp(r.data(), "CPI ", 4) != 0)
            return HomReply::failed(HOM_BAD_INPUT, "only \"CPI \" records may follow the processor");
        if (!HomStore::keyOf(r.data(), static_cast<uint32_t>(r.size()), key, error))
            return HomReply::failed(HOM_BAD_INPUT, error);
        if (processor && adding == (upko->families["PRI "].count(key) != 0))
            return HomReply::failed(HOM_FAILED,
                                    adding ? "the processor is defined already" : "the processor is not defined");
        keys.push_back(std::move(key));
    }
    for (size_t i = 0; i < keys.size(); ++i)
        upko->families[std::string(request.records[i].begin(), request.records[i].begin() + 4)][keys[i]] =
            request.records[i];
    *kept = upko;
    HomReply reply;
    reply.records.push_back(sized(request.records[0], PROCESSORS.size));
    return reply;
}

HomReply addProcessor(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = nullptr;
    return keepRecords(server, request, true, &upko);
}

HomReply updateProcessor(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = nullptr;
    return keepRecords(server, request, false, &upko);
}

// The proposal of a type change: the processor with its new type, then its
// CHPIDs as the new type has them (the numbers the records hold for it).
// Only a proposal: the update that follows in a change keeps the new
// values, and nothing is kept before the user accepts them.
HomReply proposeProcessorType(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    if (request.records.empty() || std::memcmp(request.records[0].data(), "PRI ", 4) != 0)
        return HomReply::failed(HOM_BAD_INPUT, "a processor request needs a \"PRI \" record");
    std::string key, error;
    if (!HomStore::keyOf(request.records[0].data(), static_cast<uint32_t>(request.records[0].size()), key, error))
        return HomReply::failed(HOM_BAD_INPUT, error);
    if (upko->families["PRI "].count(key) == 0)
        return HomReply::failed(HOM_FAILED, "the processor is not defined");
    HomReply reply;
    reply.records.push_back(sized(request.records[0], PROCESSORS.size));
    const std::string proc = textOf(request.records[0], PROCESSORS.procAt);
    for (const auto& [chpidKey, cpi] : upko->families[CHPIDS.type])
        if (textOf(cpi, CHPIDS.procAt) == proc)
            reply.records.push_back(cpi);
    return reply;
}

} // namespace

void homAddProcessorRoutes(HomServer& server)
{
    const auto get = [](const Layout& layout) {
        return [&layout](HomServer& s, const HomRequest& r) { return getOf(layout, s, r); };
    };
    server.route({HRB_GET, HRB_PROC, {}, {}, {}, get(PROCESSORS)});
    server.route({HRB_GET, HRB_CSS, {}, {}, {}, get(CHANNEL_SUBSYSTEMS)});
    server.route({HRB_GET, HRB_PART, {}, {}, {}, get(PARTITIONS)});
    server.route({HRB_GET, HRB_CHPID, {}, {}, {}, get(CHPIDS)});
    server.route({HRB_GET, HRB_CHPID, QUAL_CPI_LISTS, {}, {}, chpidsWithLists});
    server.route({HRB_QUERY, HRB_PROC, {}, {}, {}, processorTypes});
    server.route({HRB_ADD, HRB_PROC, {}, {}, {}, addProcessor});
    server.route({HRB_UPDATE, HRB_PROC, {}, {}, {}, updateProcessor});
    server.route({HRB_UPDATE, HRB_PROC, QUAL_TYPE_DEFAULTS, {}, {}, proposeProcessorType});
    // The stand-in's processors hold their channel subsystems and partitions
    // as defined: the maximum adds none.
    server.route({HRB_UPDATE, HRB_PROC, QUAL_MAXOUT, {}, {}, [](HomServer&, const HomRequest&) { return HomReply(); }});
}
