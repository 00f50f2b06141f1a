// The SCSI devices of the UPKO ("OII " records kept by their names): one
// read by name or all of them, added when new, updated and deleted when
// there, connected to or disconnected from an operating system when there
// (the stand-in keeps no connections, so none are listed).
#include <string>

#include "hi/rhhrb.h"
#include "homserver.h"
#include "homwire.h"

using namespace homwire;

namespace {

constexpr uint32_t SCSI_SCOPE_ONE = 1, SCSI_SCOPE_ALL = 4;
// The name takes the 16 bytes from 8 up to 24, so SCSI_OII_KEYED is both the end of the name and
// the least length a record needs to have a key.
constexpr uint32_t SCSI_OII_NAME = 8, SCSI_OII_KEYED = 24;

// The name goes into the key with its padding, just as `scsiStore` takes it from the record.
// Trimming it on one side only would make stored devices impossible to find.
std::string scsiKeyNamed(const uint8_t* hrb)
{
    return "OII " + std::string(reinterpret_cast<const char*>(hrb + HRB_SCSI_NAME), HRB_SCSI_NAME_LEN);
}

// The trimmed form is for messages; it must not be used as a key.
std::string scsiNameIn(const uint8_t* hrb)
{
    return trimmedText(hrb + HRB_SCSI_NAME, HRB_SCSI_NAME_LEN);
}

HomReply scsiNotDefined(const std::string& name)
{
    return HomReply::failed(HOM_FAILED, "SCSI DEVICE " + name + " IS NOT DEFINED");
}

HomReply scsiGetOne(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (upko == nullptr)
        return HomReply::failed(HOM_FAILED, "no UPKO is open");
    const auto& devices = upko->families["OII "];
    const auto found = devices.find(scsiKeyNamed(request.hrb));
    if (found == devices.end())
        return scsiNotDefined(scsiNameIn(request.hrb));
    HomReply reply;
    reply.records.push_back(found->second);
    return reply;
}

// A UPKO without SCSI devices answers with no records and HOM_OK, while a single read of a missing
// device fails.
HomReply scsiGetAll(HomServer& server, const HomRequest&)
{
    HomUpko* upko = server.openUpko();
    if (upko == nullptr)
        return HomReply::failed(HOM_FAILED, "no UPKO is open");
    HomReply reply;
    for (const auto& [key, device] : upko->families["OII "])
        reply.records.push_back(device);
    return reply;
}

// Adds (`adding`) or replaces the device the request carries.
HomReply scsiStore(HomServer& server, const HomRequest& request, bool adding)
{
    HomReply failure;
    // On null, `failure` holds the reply that tells why the UPKO cannot be updated.
    HomUpko* upko = server.updatable(failure);
    if (upko == nullptr)
        return failure;
    // The size is tested first, because the type and the 16 name bytes are then read without
    // further checks.
    if (request.records.empty() || request.records[0].size() < SCSI_OII_KEYED ||
        std::string(request.records[0].begin(), request.records[0].begin() + 4) != "OII ")
        return HomReply::failed(HOM_BAD_INPUT, "the request needs an \"OII \" record");
    const HomRecord& device = request.records[0];
    const std::string key = "OII " + std::string(device.begin() + SCSI_OII_NAME, device.begin() + SCSI_OII_KEYED);
    auto& devices = upko->families["OII "];
    // Both refusals come before the assignment, so a refused request leaves the stored device as
    // it was.
    const bool known = devices.count(key) != 0;
    if (adding && known)
        return HomReply::failed(HOM_FAILED, "SCSI DEVICE " + trimmedText(device.data() + SCSI_OII_NAME, 16) +
                                                " IS ALREADY DEFINED");
    if (!adding && !known)
        return scsiNotDefined(trimmedText(device.data() + SCSI_OII_NAME, 16));
    // The whole record replaces the old one; no field of the earlier version is carried over.
    devices[key] = device;
    return HomReply();
}

// Deletes (`deleting`) the named device, or only checks that it is there.
HomReply scsiNamed(HomServer& server, const HomRequest& request, bool deleting)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (upko == nullptr)
        return failure;
    auto& devices = upko->families["OII "];
    const auto found = devices.find(scsiKeyNamed(request.hrb));
    if (found == devices.end())
        return scsiNotDefined(scsiNameIn(request.hrb));
    // Connect and disconnect stop short of this and change nothing, yet they too need an updatable
    // UPKO and a defined device.
    if (deleting)
        devices.erase(found);
    return HomReply();
}

} // namespace

void homAddScsiRoutes(HomServer& server)
{
    // The two reads are told apart by scope, and another scope matches neither. The routes below
    // leave the scope open.
    server.route({HRB_GET, HRB_SCSI, {}, SCSI_SCOPE_ONE, {}, scsiGetOne});
    server.route({HRB_GET, HRB_SCSI, {}, SCSI_SCOPE_ALL, {}, scsiGetAll});
    // A handler takes only the server and the request, so the lambda supplies the flag that
    // separates add from update.
    server.route(
        {HRB_ADD, HRB_SCSI, {}, {}, {}, [](HomServer& s, const HomRequest& r) { return scsiStore(s, r, true); }});
    server.route(
        {HRB_UPDATE, HRB_SCSI, {}, {}, {}, [](HomServer& s, const HomRequest& r) { return scsiStore(s, r, false); }});
    server.route(
        {HRB_DELETE, HRB_SCSI, {}, {}, {}, [](HomServer& s, const HomRequest& r) { return scsiNamed(s, r, true); }});
    for (const uint32_t function : {HRB_CONNECT, HRB_DISCONNECT})
        server.route(
            {function, HRB_SCSI, {}, {}, {}, [](HomServer& s, const HomRequest& r) { return scsiNamed(s, r, false); }});
}
