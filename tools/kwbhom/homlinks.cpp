// The attachments of devices to channel subsystems ("DAI " records): made,
// changed and read one at a time under the device, the processor and the
// channel subsystem that the request block names.
#include <cstring>

#include "hi/rhhrb.h"
#include "hi/rhkey.h"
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

// The key of the attachment that the request block names.
std::string requestedKey(const HomRequest& request)
{
    RHKey key;
    RHKey_devProc(key, hrb32(request.hrb, HRB_OBJ_NR), trimmedText(request.hrb + HRB_SOBJ_NAME, HRB_NAME_LEN).c_str(),
                  hrb32(request.hrb, HRB_SOBJ_PATH + HRB_PATH_NR));
    return std::string(reinterpret_cast<const char*>(key.ab), RHKEY_SIZE);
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

HomReply read(HomServer& server, const HomRequest& request)
{
    if (!namesAttachment(request))
        return notServed(request);
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const auto& attachments = upko->families[DAI_TYPE];
    const auto found = attachments.find(requestedKey(request));
    if (found == attachments.end())
        return HomReply::failed(HOM_FAILED, "the device is not attached to the channel subsystem");
    HomReply reply;
    reply.records.push_back(found->second);
    return reply;
}

} // namespace

void homAddLinkRoutes(HomServer& server)
{
    for (uint32_t function : {HRB_CONNECT, HRB_PUTLINK})
        server.route({function, HRB_DEV, {}, {}, {}, change});
    server.route({HRB_GETLINK, HRB_DEV, {}, {}, {}, read});
}
