// The operating-system configurations of the UPKO: the whole tree (each
// configuration followed by its EDTs, each EDT by its esoteric groups), the
// device definitions of one configuration, and the adds and updates of
// configurations, EDTs and esoterics answered with the records as kept.
#include <map>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "homopsys.h"
#include "homwire.h"

using namespace homwire;

namespace {

constexpr uint32_t QUAL_TREE = 83;
constexpr uint32_t QUAL_DEFINITIONS = 86;
// Host layouts: the configuration and EDT ids of each record.
constexpr uint32_t OSI_ID = 8;
constexpr uint32_t EDI_ID = 8;
constexpr uint32_t EDI_OPSYS = 12;
constexpr uint32_t EGI_OPSYS = 16;
constexpr uint32_t EGI_EDT = 24;
constexpr uint32_t ODI_OPSYS = 12;
constexpr uint32_t EDT_ID_LEN = 2;

std::string textAt(const HomRecord& record, uint32_t offset, uint32_t width)
{
    return record.size() >= offset + width ? trimmedText(record.data() + offset, width) : std::string();
}

HomReply tree(HomServer& server, const HomRequest&)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    // EDTs by configuration, esoterics by configuration and EDT.
    std::map<std::string, std::vector<const HomRecord*>> edts;
    for (const auto& [key, edi] : upko->families["EDI "])
        edts[textAt(edi, EDI_OPSYS, HRB_NAME_LEN)].push_back(&edi);
    std::map<std::string, std::vector<const HomRecord*>> esoterics;
    for (const auto& [key, egi] : upko->families["EGI "])
        esoterics[textAt(egi, EGI_OPSYS, HRB_NAME_LEN) + "." + textAt(egi, EGI_EDT, EDT_ID_LEN)].push_back(&egi);
    HomReply reply;
    for (const auto& [key, osi] : upko->families["OSI "]) {
        reply.records.push_back(osi);
        const std::string id = textAt(osi, OSI_ID, HRB_NAME_LEN);
        for (const HomRecord* edi : edts[id]) {
            reply.records.push_back(*edi);
            for (const HomRecord* egi : esoterics[id + "." + textAt(*edi, EDI_ID, EDT_ID_LEN)])
                reply.records.push_back(*egi);
        }
    }
    return reply;
}

HomReply definitionsOf(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const std::string id = trimmedText(request.hrb + HRB_OBJ_PATH + HRB_PATH_NAME, HRB_NAME_LEN);
    HomReply reply;
    for (const auto& [key, odi] : upko->families["ODI "])
        if (textAt(odi, ODI_OPSYS, HRB_NAME_LEN) == id)
            reply.records.push_back(odi);
    return reply;
}

} // namespace

void homAddOpsysRoutes(HomServer& server)
{
    server.route({HRB_GET, HRB_OPSYS, QUAL_TREE, 4u, {}, tree});
    server.route({HRB_GET, HRB_DEV, QUAL_DEFINITIONS, 4u, HRB_OPSYS, definitionsOf});
    struct Family {
        uint32_t object;
        const char* type;
    };
    for (const Family& f : {Family{HRB_OPSYS, "OSI "}, Family{HRB_EDT, "EDI "}, Family{HRB_ESOTERIC, "EGI "}}) {
        const char* type = f.type;
        server.route({HRB_ADD, f.object, {}, {}, {}, [type](HomServer& s, const HomRequest& r) {
                          return homStoreEchoed(s, r, type, true);
                      }});
        server.route({HRB_UPDATE, f.object, {}, {}, {}, [type](HomServer& s, const HomRequest& r) {
                          return homStoreEchoed(s, r, type, false);
                      }});
    }
}
