// The attachments of devices ("DAI " records) and of control units ("CAI ")
// to channel subsystems: made and changed under the device or control
// unit, the processor and the channel subsystem that the request block
// names (read as the other getlinks are, homuow.cpp). A device attachment
// may be put for a list of devices at once ("CII " behind it), all checked
// before any is kept; a control unit's attachment asked for with the
// defaults qualifier is answered, while it does not exist, with the one
// the host would make: no CU address and no unit-address range.
#include "homlinks.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "homserver.h"
#include "homwire.h"

using namespace homwire;

// Named inside, as the stand-in's files are compiled together.
namespace {
namespace links {

constexpr uint32_t QUAL_DEFAULTS = 68;
// Host layouts: the owner's number of both records, and the fields of a
// new control-unit attachment.
constexpr uint32_t LINK_OWNER = 8;
constexpr uint32_t LINK_PROC = 12;
constexpr uint32_t CAI_CSS = 20;
constexpr uint32_t CAI_CU_ADDR = 100;
constexpr uint32_t CAI_GIVEN = 116;
constexpr uint32_t CAI_HOST_SIZE = 156;
constexpr uint32_t ID_WIDTH = 8;
constexpr uint32_t CU_ADDR_NOT_SET = 255;
constexpr uint8_t EBCDIC_NO = 0xD5;
// A "CII " list: its count, then entries of a name and a number.
constexpr uint32_t CII_COUNT = 12;
constexpr uint32_t CII_ENTRIES = 16;
constexpr uint32_t CII_ENTRY = 12;
constexpr uint32_t CII_ENTRY_NUMBER = 8;

bool namesAttachment(const HomRequest& request)
{
    return hrb32(request.hrb, HRB_SOBJ_CODE) == HRB_PROC;
}

const char* typeOf(const HomRequest& request)
{
    return request.log.object == HRB_DEV ? "DAI " : "CAI ";
}

HomReply notServed(const HomRequest& request)
{
    return HomReply::failed(HOM_FAILED, line("function %u on object %u is not served by this host",
                                             request.log.function, request.log.object));
}

bool isRecord(const HomRecord& record, const char* type, uint32_t size)
{
    return record.size() >= size && std::memcmp(record.data(), type, 4) == 0;
}

// The attachment record once per device of the list behind it, each under
// its own device; the record alone without a list.
bool recordsOfRequest(const HomRequest& request, std::vector<HomRecord>& records, HomReply& failure)
{
    const char* type = typeOf(request);
    const bool device = request.log.object == HRB_DEV;
    const size_t allowed = device ? 2 : 1;
    if (request.records.empty() || request.records.size() > allowed || !isRecord(request.records[0], type, 12)) {
        failure =
            HomReply::failed(HOM_BAD_INPUT, std::string("an attachment request carries one \"") + type + "\" record");
        return false;
    }
    records.push_back(request.records[0]);
    if (request.records.size() == 1)
        return true;
    std::vector<uint32_t> devices;
    if (!homListNumbers(request.records[1], devices)) {
        failure = HomReply::failed(HOM_BAD_INPUT, "the device list is not a whole \"CII \" record");
        return false;
    }
    for (uint32_t device : devices) {
        HomRecord next = request.records[0];
        le_put32(next.data() + LINK_OWNER, device);
        records.push_back(std::move(next));
    }
    return true;
}

// Connect makes attachments, putlink changes them; the records written are
// answered back.
HomReply change(HomServer& server, const HomRequest& request)
{
    if (!namesAttachment(request))
        return notServed(request);
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    std::vector<HomRecord> records;
    if (!recordsOfRequest(request, records, failure))
        return failure;
    auto& attachments = upko->families[typeOf(request)];
    std::vector<std::string> keys;
    for (const HomRecord& record : records) {
        std::string key, error;
        if (!HomStore::keyOf(record.data(), static_cast<uint32_t>(record.size()), key, error))
            return HomReply::failed(HOM_BAD_INPUT, error);
        const bool known = attachments.count(key) != 0;
        if (request.log.function == HRB_CONNECT && known)
            return HomReply::failed(HOM_FAILED, "the object is attached to the channel subsystem already");
        if (request.log.function == HRB_PUTLINK && !known)
            return HomReply::failed(HOM_FAILED, "the object is not attached to the channel subsystem");
        keys.push_back(std::move(key));
    }
    HomReply reply;
    for (size_t i = 0; i < records.size(); ++i) {
        attachments[keys[i]] = records[i];
        reply.records.push_back(records[i]);
    }
    return reply;
}

HomRecord newAttachment(const HomRequest& request)
{
    HomRecord cai(CAI_HOST_SIZE, 0);
    std::memcpy(cai.data(), "CAI ", 4);
    le_put32(cai.data() + 4, CAI_HOST_SIZE);
    le_put32(cai.data() + LINK_OWNER, hrb32(request.hrb, HRB_OBJ_NR));
    std::memcpy(cai.data() + LINK_PROC, request.hrb + HRB_SOBJ_NAME, ID_WIDTH);
    le_put32(cai.data() + CAI_CSS, hrb32(request.hrb, HRB_SOBJ_PATH + HRB_PATH_NR));
    le_put32(cai.data() + CAI_CU_ADDR, CU_ADDR_NOT_SET);
    cai[CAI_GIVEN] = EBCDIC_NO;
    return cai;
}

// The attachment as it stands, or as the host would make it.
HomReply attachmentOrDefaults(HomServer& server, const HomRequest& request)
{
    if (!namesAttachment(request))
        return notServed(request);
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    HomReply reply;
    reply.records.push_back(newAttachment(request));
    std::string key, error;
    if (!HomStore::keyOf(reply.records[0].data(), CAI_HOST_SIZE, key, error))
        return HomReply::failed(HOM_BAD_INPUT, error);
    const auto& attachments = upko->families["CAI "];
    if (const auto found = attachments.find(key); found != attachments.end())
        reply.records[0] = found->second;
    return reply;
}

} // namespace links
} // namespace

bool homListNumbers(const HomRecord& list, std::vector<uint32_t>& numbers)
{
    using namespace links;
    if (!isRecord(list, "CII ", CII_ENTRIES) ||
        le_get32(list.data() + CII_COUNT) > (list.size() - CII_ENTRIES) / CII_ENTRY)
        return false;
    for (uint32_t i = 0, n = le_get32(list.data() + CII_COUNT); i < n; ++i)
        numbers.push_back(le_get32(list.data() + CII_ENTRIES + i * CII_ENTRY + CII_ENTRY_NUMBER));
    return true;
}

HomReply homStoreRange(HomUpko& upko, const char* type, const std::vector<HomRecord>& records, bool adding)
{
    auto& family = upko.families[type];
    for (const HomRecord& r : records) {
        const bool known = family.count(recordKey(r)) != 0;
        if (adding && known)
            return HomReply::failed(HOM_FAILED, std::string("a ") + type + "record of the range is defined already");
        if (!adding && !known)
            return HomReply::failed(HOM_FAILED, std::string("a ") + type + "record of the range is not defined");
    }
    for (const HomRecord& r : records)
        family[recordKey(r)] = r;
    return HomReply();
}

HomReply homAttachmentChange(HomServer& server, const HomRequest& request)
{
    return links::change(server, request);
}

void homAddLinkRoutes(HomServer& server)
{
    for (uint32_t function : {HRB_CONNECT, HRB_PUTLINK})
        server.route({function, HRB_DEV, {}, {}, {}, links::change});
    server.route({HRB_PUTLINK, HRB_PCU, {}, {}, {}, links::change});
    server.route({HRB_GETLINK, HRB_PCU, links::QUAL_DEFAULTS, 1u, {}, links::attachmentOrDefaults});
}
