// The control units of the UPKO with what hangs on them: the general "get
// all" with the connections ("COI ") and the port lists ("CXI ", per
// switch) behind each control unit and the attachments ("CAI ") after them; one control unit read again with its
// own; the delete of a control unit, which takes its connections and
// attachments with it and reports the control unit itself as an implied
// change ("IDI "): connections and attachments are no host objects of
// their own and get no record; and the connection of a control unit to a switch port, kept in the control
// unit's record; and its connections to CHPIDs, with the attachment to a
// processor's channel subsystem that the first connection there implies and
// the last one's removal takes away.
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "hi/rhhrb.h"
#include "homlinks.h"
#include "homserver.h"
#include "homwire.h"

using namespace homwire;

namespace {

constexpr uint32_t QUAL_ATTACHMENTS = 92;
// Host layouts: the control-unit number of each record.
constexpr uint32_t CUI_CU = 8;
constexpr uint32_t CAI_CU = 8;
constexpr uint32_t COI_CU = 20;
constexpr uint32_t COI_CHPID = 8;
constexpr uint32_t COI_PROC = 12;
constexpr uint32_t COI_CSS = 36;
constexpr uint32_t CAI_PROC = 12;
constexpr uint32_t CAI_CSS = 20;
constexpr uint32_t CAI_HOST_SIZE = 156;
constexpr uint32_t ID_WIDTH = 8;
// The switch ports of a control unit, in its record behind the fields the
// translation reads: a count, then each port as switch * 256 + port.
constexpr uint32_t CUI_PORT_COUNT = 84;
constexpr uint32_t CUI_PORTS = 88;
constexpr uint32_t CUI_PORT_ENTRIES = 8;
constexpr uint32_t CUI_HOST_SIZE = 124;

uint32_t cuOf(const HomRecord& record, uint32_t offset)
{
    return record.size() >= offset + 4 ? le_get32(record.data() + offset) : 0xFFFFFFFFu;
}

bool asksFor(const uint8_t* hrb, uint32_t qualifier)
{
    for (uint32_t i = 0; i < HRB_QUAL_ENTRIES; ++i)
        if (hrb32(hrb, HRB_QUAL + i * HRB_ENTRY_SIZE + HRB_QUAL_CODE) == qualifier)
            return true;
    return false;
}

// The control unit's ports as the host lists them behind its record: one
// "CXI " list of port numbers per switch, in switch order.
constexpr uint32_t CXI_CODE = 8, CXI_KEY_NR = 20, CXI_COUNT = 24, CXI_ENTRIES = 28, CXI_ENTRY = 12, CXI_ENTRY_NR = 8,
                   CXI_ROOM = 4;

void putPortLists(const HomRecord& cu, HomReply& reply)
{
    if (cu.size() < CUI_PORTS)
        return;
    const uint32_t count = std::min(le_get32(cu.data() + CUI_PORT_COUNT), CUI_PORT_ENTRIES);
    std::map<uint32_t, std::vector<uint32_t>> ports;
    for (uint32_t i = 0; i < count && cu.size() >= CUI_PORTS + 4 * (i + 1); ++i) {
        const uint32_t entry = le_get32(cu.data() + CUI_PORTS + 4 * i);
        ports[entry >> 8].push_back(entry & 0xFFu);
    }
    for (const auto& [switchNum, numbers] : ports) {
        const auto room = static_cast<uint32_t>(std::max<size_t>(numbers.size(), CXI_ROOM));
        HomRecord list = blankRecord("CXI ", CXI_ENTRIES + CXI_ENTRY * room);
        le_put32(list.data() + CXI_CODE, HRB_PORT);
        le_put32(list.data() + CXI_KEY_NR, switchNum);
        le_put32(list.data() + CXI_COUNT, static_cast<uint32_t>(numbers.size()));
        for (size_t i = 0; i < numbers.size(); ++i)
            le_put32(list.data() + CXI_ENTRIES + CXI_ENTRY * i + CXI_ENTRY_NR, numbers[i]);
        reply.records.push_back(std::move(list));
    }
}

HomReply allControlUnits(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    HomReply reply;
    std::map<uint32_t, std::vector<const HomRecord*>> connections;
    for (const auto& [key, coi] : upko->families["COI "])
        connections[cuOf(coi, COI_CU)].push_back(&coi);
    for (const auto& [key, cu] : upko->families["CUI "]) {
        reply.records.push_back(cu);
        const auto found = connections.find(cuOf(cu, CUI_CU));
        if (found != connections.end())
            for (const HomRecord* coi : found->second)
                reply.records.push_back(*coi);
        putPortLists(cu, reply);
    }
    if (asksFor(request.hrb, QUAL_ATTACHMENTS))
        for (const auto& [key, cai] : upko->families["CAI "])
            reply.records.push_back(cai);
    return reply;
}

// One control unit read again with its connections and attachments.
HomReply oneControlUnit(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const uint32_t cuNumber = hrb32(request.hrb, HRB_OBJ_NR);
    HomReply reply;
    for (const auto& [key, cu] : upko->families["CUI "])
        if (cuOf(cu, CUI_CU) == cuNumber)
            reply.records.push_back(cu);
    if (reply.records.empty())
        return HomReply::failed(HOM_FAILED, line("control unit %04X is not defined", cuNumber));
    for (const auto& [type, offset] : {std::pair{"COI ", COI_CU}, {"CAI ", CAI_CU}})
        for (const auto& [key, record] : upko->families[type])
            if (cuOf(record, offset) == cuNumber)
                reply.records.push_back(record);
    return reply;
}

// Removes the records of `type` of the control unit.
void dropOf(HomUpko& upko, const char* type, uint32_t offset, uint32_t cuNumber)
{
    auto& records = upko.families[type];
    for (auto it = records.begin(); it != records.end();) {
        if (cuOf(it->second, offset) == cuNumber)
            it = records.erase(it);
        else
            ++it;
    }
}

HomReply deleteControlUnit(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    // The control unit is named by the request block, or by the record a
    // family request carries.
    uint32_t cuNumber = hrb32(request.hrb, HRB_OBJ_NR);
    if (request.records.size() == 1 && std::memcmp(request.records[0].data(), "CUI ", 4) == 0)
        cuNumber = cuOf(request.records[0], CUI_CU);
    auto& cus = upko->families["CUI "];
    auto found = cus.end();
    for (auto it = cus.begin(); it != cus.end(); ++it)
        if (cuOf(it->second, CUI_CU) == cuNumber)
            found = it;
    if (found == cus.end())
        return HomReply::failed(HOM_FAILED, line("control unit %04X is not defined", cuNumber));
    cus.erase(found);
    dropOf(*upko, "COI ", COI_CU, cuNumber);
    dropOf(*upko, "CAI ", CAI_CU, cuNumber);
    HomReply reply;
    reply.records.push_back(impliedDelete(HRB_PCU, cuNumber));
    return reply;
}

HomRecord* controlUnitNamed(HomUpko& upko, uint32_t cuNumber)
{
    for (auto& [key, cu] : upko.families["CUI "])
        if (cuOf(cu, CUI_CU) == cuNumber)
            return &cu;
    return nullptr;
}

// Connect adds the port to the control unit's entries, disconnect takes it
// out; a port connected twice or not connected is refused.
HomReply portConnection(HomServer& server, const HomRequest& request)
{
    if (hrb32(request.hrb, HRB_SOBJ_CODE) != HRB_PORT ||
        hrb32(request.hrb, HRB_SOBJ_PATH + HRB_PATH_CODE) != HRB_SWITCH)
        return HomReply::failed(HOM_FAILED, line("function %u on object %u is not served by this host",
                                                 request.log.function, request.log.object));
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    const uint32_t cuNumber = hrb32(request.hrb, HRB_OBJ_NR);
    const uint32_t switchNum = hrb32(request.hrb, HRB_SOBJ_PATH + HRB_PATH_NR);
    const uint32_t portNum = hrb32(request.hrb, HRB_SOBJ_NR);
    HomRecord* cu = controlUnitNamed(*upko, cuNumber);
    if (!cu)
        return HomReply::failed(HOM_FAILED, line("control unit %04X is not defined", cuNumber));
    if (cu->size() < CUI_HOST_SIZE)
        cu->resize(CUI_HOST_SIZE, 0);
    uint8_t* data = cu->data();
    const uint32_t count = std::min(le_get32(data + CUI_PORT_COUNT), CUI_PORT_ENTRIES);
    const uint32_t entry = (switchNum << 8) | (portNum & 0xFFu);
    uint32_t at = count;
    for (uint32_t i = 0; i < count; ++i)
        if (le_get32(data + CUI_PORTS + 4 * i) == entry)
            at = i;
    const bool connected = at < count;
    if (request.log.function == HRB_CONNECT) {
        if (connected)
            return HomReply::failed(
                HOM_FAILED, line("control unit %04X is connected to switch port %04X already", cuNumber, entry));
        if (count == CUI_PORT_ENTRIES)
            return HomReply::failed(HOM_FAILED, line("control unit %04X has no free port entry", cuNumber));
        le_put32(data + CUI_PORTS + 4 * count, entry);
        le_put32(data + CUI_PORT_COUNT, count + 1);
        return {};
    }
    if (!connected)
        return HomReply::failed(HOM_FAILED,
                                line("control unit %04X is not connected to switch port %04X", cuNumber, entry));
    for (uint32_t i = at; i + 1 < count; ++i)
        le_put32(data + CUI_PORTS + 4 * i, le_get32(data + CUI_PORTS + 4 * (i + 1)));
    le_put32(data + CUI_PORTS + 4 * (count - 1), 0);
    le_put32(data + CUI_PORT_COUNT, count - 1);
    return {};
}

// A control unit's connection to a CHPID of a processor's channel
// subsystem, as the records and request blocks name it.
struct ChpidLink {
    uint32_t cu = 0;
    std::string proc;
    uint32_t css = 0;
    uint32_t chpid = 0;
};

ChpidLink linkOfRecord(const HomRecord& coi)
{
    return {cuOf(coi, COI_CU), trimmedText(coi.data() + COI_PROC, ID_WIDTH), cuOf(coi, COI_CSS), cuOf(coi, COI_CHPID)};
}

bool sameLink(const HomRecord& coi, const ChpidLink& link)
{
    const ChpidLink other = linkOfRecord(coi);
    return other.cu == link.cu && other.proc == link.proc && other.css == link.css && other.chpid == link.chpid;
}

bool attachedBy(const HomRecord& record, uint32_t cuOffset, uint32_t procOffset, uint32_t cssOffset,
                const ChpidLink& link)
{
    return cuOf(record, cuOffset) == link.cu && trimmedText(record.data() + procOffset, ID_WIDTH) == link.proc &&
           cuOf(record, cssOffset) == link.css;
}

bool hasAttachment(HomUpko& upko, const ChpidLink& link)
{
    for (const auto& [key, cai] : upko.families["CAI "])
        if (attachedBy(cai, CAI_CU, CAI_PROC, CAI_CSS, link))
            return true;
    return false;
}

HomRecord attachmentFor(const ChpidLink& link)
{
    HomRecord cai(CAI_HOST_SIZE, 0);
    std::memcpy(cai.data(), "CAI ", 4);
    le_put32(cai.data() + 4, CAI_HOST_SIZE);
    le_put32(cai.data() + CAI_CU, link.cu);
    std::memset(cai.data() + CAI_PROC, ' ', ID_WIDTH);
    std::memcpy(cai.data() + CAI_PROC, link.proc.data(), std::min<size_t>(link.proc.size(), ID_WIDTH));
    le_put32(cai.data() + CAI_CSS, link.css);
    return cai;
}

bool keep(HomUpko& upko, const HomRecord& record, HomReply& failure)
{
    std::string error;
    if (HomStore::put(upko, record.data(), static_cast<uint32_t>(record.size()), error))
        return true;
    failure = HomReply::failed(HOM_FAILED, error);
    return false;
}

// The answer holds the connections and the attachments they imply.
HomReply connectChpids(HomUpko& upko, const HomRequest& request)
{
    HomReply reply;
    if (request.records.empty())
        return HomReply::failed(HOM_FAILED, "no connection records");
    for (const HomRecord& coi : request.records) {
        if (coi.size() < COI_CSS + 4 || std::memcmp(coi.data(), "COI ", 4) != 0)
            return HomReply::failed(HOM_FAILED, "a connection record is not a COI record");
        const ChpidLink link = linkOfRecord(coi);
        if (!controlUnitNamed(upko, link.cu))
            return HomReply::failed(HOM_FAILED, line("control unit %04X is not defined", link.cu));
        for (const auto& [key, kept] : upko.families["COI "])
            if (sameLink(kept, link))
                return HomReply::failed(
                    HOM_FAILED, line("control unit %04X is connected to CHPID %02X already", link.cu, link.chpid));
    }
    for (const HomRecord& coi : request.records) {
        const ChpidLink link = linkOfRecord(coi);
        const bool implied = !hasAttachment(upko, link);
        if (!keep(upko, coi, reply))
            return reply;
        reply.records.push_back(coi);
        if (implied) {
            const HomRecord cai = attachmentFor(link);
            if (!keep(upko, cai, reply))
                return reply;
            reply.records.push_back(cai);
        }
    }
    return reply;
}

// Takes out the connection; the last one to a channel subsystem takes the
// attachment with it (no host object, so no implied change).
bool disconnectChpid(HomUpko& upko, const ChpidLink& link, HomReply& reply)
{
    auto& cois = upko.families["COI "];
    auto found =
        std::find_if(cois.begin(), cois.end(), [&](const auto& entry) { return sameLink(entry.second, link); });
    if (found == cois.end()) {
        reply =
            HomReply::failed(HOM_FAILED, line("control unit %04X is not connected to CHPID %02X", link.cu, link.chpid));
        return false;
    }
    cois.erase(found);
    for (const auto& [key, coi] : cois)
        if (attachedBy(coi, COI_CU, COI_PROC, COI_CSS, link))
            return true;
    auto& cais = upko.families["CAI "];
    for (auto it = cais.begin(); it != cais.end(); ++it)
        if (attachedBy(it->second, CAI_CU, CAI_PROC, CAI_CSS, link)) {
            cais.erase(it);
            break;
        }
    return true;
}

// The request block names the first connection, single or range; a range
// carries one record for each further one.
HomReply disconnectChpids(HomUpko& upko, const HomRequest& request)
{
    std::vector<ChpidLink> links{
        {hrb32(request.hrb, HRB_OBJ_NR), trimmedText(request.hrb + HRB_SOBJ_PATH + HRB_PATH_NAME, HRB_NAME_LEN),
         hrb32(request.hrb, HRB_SOBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR), hrb32(request.hrb, HRB_SOBJ_NR)}};
    for (const HomRecord& coi : request.records) {
        if (coi.size() < COI_CSS + 4 || std::memcmp(coi.data(), "COI ", 4) != 0)
            return HomReply::failed(HOM_FAILED, "a connection record is not a COI record");
        links.push_back(linkOfRecord(coi));
    }
    HomReply reply;
    for (const ChpidLink& link : links)
        if (!disconnectChpid(upko, link, reply))
            return reply;
    return reply;
}

HomReply connection(HomServer& server, const HomRequest& request)
{
    if (hrb32(request.hrb, HRB_SOBJ_CODE) == HRB_PROC)
        return homAttachmentChange(server, request);
    if (hrb32(request.hrb, HRB_SOBJ_CODE) != HRB_CHPID)
        return portConnection(server, request);
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    // Worked on a copy, so that a refused range leaves the UPKO as it was.
    HomUpko trial = *upko;
    HomReply reply =
        request.log.function == HRB_CONNECT ? connectChpids(trial, request) : disconnectChpids(trial, request);
    if (reply.returnCode == HOM_OK)
        *upko = std::move(trial);
    return reply;
}

} // namespace

void homAddControlUnitRoutes(HomServer& server)
{
    server.route({HRB_GET, HRB_PCU, {}, 4u, {}, allControlUnits});
    server.route({HRB_GET, HRB_PCU, QUAL_ATTACHMENTS, 1u, {}, oneControlUnit});
    server.route({HRB_DELETE, HRB_PCU, {}, {}, {}, deleteControlUnit});
    for (uint32_t function : {HRB_CONNECT, HRB_DISCONNECT})
        server.route({function, HRB_PCU, {}, {}, {}, connection});
}

bool homSetCuPorts(HomRecord& cui, const std::vector<uint32_t>& ports)
{
    if (ports.size() > CUI_PORT_ENTRIES)
        return false;
    if (cui.size() < CUI_HOST_SIZE) {
        cui.resize(CUI_HOST_SIZE, 0);
        le_put32(cui.data() + 4, CUI_HOST_SIZE);
    }
    le_put32(cui.data() + CUI_PORT_COUNT, static_cast<uint32_t>(ports.size()));
    for (uint32_t i = 0; i < CUI_PORT_ENTRIES; ++i)
        le_put32(cui.data() + CUI_PORTS + 4 * i, i < ports.size() ? ports[i] : 0);
    return true;
}
