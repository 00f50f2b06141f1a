// The type queries answered from the open UPKO's families "CTQ ", "SWQ ",
// and "CUQ " followed by "SDQ ", each in key order. Without an open UPKO
// (a logon comes before the open) they come from the store's UPKO that the
// settings name for it, and without one the lists are empty.
#include "homtypes.h"

#include "hi/rhhrb.h"
#include "homserver.h"

namespace {

// The query codes and scope of the requests these answer.
constexpr uint32_t QUERY_CHPID_TYPES = 100;
constexpr uint32_t QUERY_CU_TYPES = 72;
constexpr uint32_t SCOPE_ALL = 4;

HomHandler listOf(std::vector<const char*> families)
{
    return [families](HomServer& server, const HomRequest&) {
        HomReply reply;
        HomUpko* upko = homTypesUpko(server);
        if (!upko)
            return reply;
        for (const char* family : families)
            for (const auto& [key, record] : upko->families[family])
                reply.records.push_back(record);
        return reply;
    };
}

} // namespace

HomUpko* homTypesUpko(HomServer& server)
{
    HomUpko* upko = server.openUpko();
    if (!upko && !server.settings().typesUpko.empty())
        upko = server.store().find(server.settings().typesUpko);
    return upko;
}

void homAddTypeRoutes(HomServer& server)
{
    server.route({HRB_QUERY, HRB_CHPID, QUERY_CHPID_TYPES, {}, {}, listOf({"CTQ "})});
    server.route({HRB_QUERY, HRB_SWITCH, {}, SCOPE_ALL, {}, listOf({"SWQ "})});
    server.route({HRB_QUERY, HRB_PCU, QUERY_CU_TYPES, {}, {}, listOf({"CUQ ", "SDQ "})});
}
