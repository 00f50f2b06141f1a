// The attachments of devices to channel subsystems ("DAI " records): made
// and changed one at a time under the device, the processor and the
// channel subsystem that the request block names (read as the other
// getlinks are, homuow.cpp).
#include <cstring>

#include "hi/rhhrb.h"
#include "homserver.h"
#include "homwire.h"

using namespace homwire;

namespace {

constexpr char DAI_TYPE[] = "DAI ";

bool namesAttachment(const HomRequest& request)
{
    return hrb32(request.hrb, HRB_SOBJ_CODE) == HRB_PROC;
}

HomReply notServed(const HomRequest& request)
{
    return HomReply::failed(HOM_FAILED, line("function %u on object %u is not served by this host",
                                             request.log.function, request.log.object));
}

// Connect makes an attachment, putlink changes one; the record written is
// answered back.
HomReply change(HomServer& server, const HomRequest& request)
{
    if (!namesAttachment(request))
        return notServed(request);
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    if (request.records.size() != 1 || std::memcmp(request.records[0].data(), DAI_TYPE, 4) != 0)
        return HomReply::failed(HOM_BAD_INPUT, "an attachment request carries one \"DAI \" record");
    const HomRecord& record = request.records[0];
    std::string key, error;
    if (!HomStore::keyOf(record.data(), static_cast<uint32_t>(record.size()), key, error))
        return HomReply::failed(HOM_BAD_INPUT, error);
    auto& attachments = upko->families[DAI_TYPE];
    const bool known = attachments.count(key) != 0;
    if (request.log.function == HRB_CONNECT && known)
        return HomReply::failed(HOM_FAILED, "the device is attached to the channel subsystem already");
    if (request.log.function == HRB_PUTLINK && !known)
        return HomReply::failed(HOM_FAILED, "the device is not attached to the channel subsystem");
    attachments[key] = record;
    HomReply reply;
    reply.records.push_back(record);
    return reply;
}

} // namespace

void homAddLinkRoutes(HomServer& server)
{
    for (uint32_t function : {HRB_CONNECT, HRB_PUTLINK})
        server.route({function, HRB_DEV, {}, {}, {}, change});
}
