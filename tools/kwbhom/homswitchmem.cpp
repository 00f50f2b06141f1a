// A switch's own memory, as the host reaches it through the device of the
// switch's control-unit port: its matrix files listed, one read, written
// and deleted, its active matrix read and replaced, and a UPKO
// configuration made its active matrix. Each request is checked whole
// before anything is kept; what changed is saved with the store file at
// once, as a switch keeps it outside any unit of work.
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <plat/kernel.h>

#include "hi/rhhrb.h"
#include "homserver.h"
#include "homwire.h"
#include "objs/lebytes.h"

using namespace homwire;

namespace {

constexpr uint32_t QUAL_ACTIVE_MATRIX = 103;
constexpr uint32_t QUAL_MATRIX_FILES = 104;
constexpr uint32_t SCOPE_ONE = 1;
constexpr uint32_t SCOPE_ALL = 4;
constexpr const char* ACTIVE_ID = "*Active*";

// "IFSI": the switch, the date of the file (month, day, year, hour,
// minute, second).
constexpr uint32_t IFSI_SWITCH = 8;
constexpr uint32_t IFSI_DATE = 96;
// "ISCI".
constexpr uint32_t ISCI_PORT = 8;
constexpr uint32_t ISCI_PARTNER = 16;
constexpr uint32_t ISCI_FLAGS = 20;
constexpr uint32_t ISCI_PROHIBIT = 48;
constexpr uint32_t ISCI_BLOCKED = 0x40000000u;
constexpr uint32_t ISCI_DEDICATED = 0x10000000u;
// "SSI ": the switch count, the switches, the device, the id.
constexpr uint32_t SSI_SIZE = 1184;
constexpr uint32_t SSI_COUNT = 20;
constexpr uint32_t SSI_SWITCHES = 24;
constexpr uint32_t SSI_DEVICE = 1052;
constexpr uint32_t SSI_ID = 1056;
// The UPKO's "SCI " and "PCI " records.
constexpr uint32_t SCI_ID = 8;
constexpr uint32_t SCI_SWITCH = 16;
constexpr uint32_t SCI_STATE = 20;
constexpr uint32_t PCI_PORT = 8;
constexpr uint32_t PCI_SWITCH = 12;
constexpr uint32_t PCI_CONFIG = 16;
constexpr uint32_t PCI_BLOCKED = 24;
constexpr uint32_t PCI_DEDICATED = 25;
constexpr uint32_t PCI_PARTNER = 28;
constexpr uint32_t PCI_STATES = 32;
constexpr uint32_t PORTS = 256;

bool typed(const HomRecord& r, const char* type, uint32_t size)
{
    return r.size() == size && std::memcmp(r.data(), type, 4) == 0;
}

std::string matrixId(const HomRecord& ifsi)
{
    return trimmedText(ifsi.data() + HOM_IFSI_ID, HOM_MATRIX_ID_LEN);
}

uint32_t portOf(const HomRecord& isci)
{
    return le_get32(isci.data() + ISCI_PORT);
}

uint32_t pathNumber(const HomRequest& request, uint32_t entry)
{
    return hrb32(request.hrb, HRB_OBJ_PATH + entry * HRB_ENTRY_SIZE + HRB_PATH_NR);
}

// The switch's memory the request reaches, or null with the refusal: the
// path names the switch, then its device, then the scope entry.
HomSwitchMemory* reached(HomServer& server, uint32_t switchNum, uint32_t device, HomReply& refusal)
{
    auto& switches = server.store().switches();
    const auto found = switches.find(switchNum);
    if (found == switches.end()) {
        refusal = HomReply::failed(HOM_FAILED, line("switch %02X is not reached from this host", switchNum));
        return nullptr;
    }
    if (found->second.device != device) {
        refusal = HomReply::failed(
            HOM_FAILED, line("device %04X is not the control unit port of switch %02X", device >> 16, switchNum));
        return nullptr;
    }
    return &found->second;
}

HomSwitchMemory* onPath(HomServer& server, const HomRequest& request, HomReply& refusal)
{
    if (hrb32(request.hrb, HRB_OBJ_PATH + 2 * HRB_ENTRY_SIZE + HRB_PATH_CODE) != HRB_SCOPE_OBJ) {
        refusal = HomReply::failed(HOM_BAD_INPUT, "a request to a switch names the switch, its device and the scope");
        return nullptr;
    }
    return reached(server, pathNumber(request, 0), pathNumber(request, 1), refusal);
}

HomMatrixFile* fileOf(HomSwitchMemory& memory, const std::string& id)
{
    for (HomMatrixFile& file : memory.files)
        if (matrixId(file.ifsi) == id)
            return &file;
    return nullptr;
}

HomReply noMatrix(const std::string& id, uint32_t switchNum)
{
    return HomReply::failed(HOM_FAILED, "matrix " + id + line(" is not on switch %02X", switchNum));
}

// Every record a port the switch has, as its active matrix lists them.
std::string portsRefusal(const HomSwitchMemory& memory, const std::vector<HomRecord>& ports)
{
    std::string refusal = homMatrixPortsRefusal(ports);
    std::set<uint32_t> known;
    for (const HomRecord& r : memory.active)
        known.insert(portOf(r));
    for (const HomRecord& r : ports)
        if (refusal.empty() && !known.count(portOf(r)))
            refusal = line("port %02X is not on the switch", portOf(r));
    return refusal;
}

// Keeps what the handler changed, saved with the store file; a failed save
// takes the change back.
HomReply kept(HomServer& server, HomSwitchMemory& memory, HomSwitchMemory before)
{
    std::string error;
    if (!server.saveCommitted(error)) {
        memory = std::move(before);
        return HomReply::failed(HOM_FAILED, error);
    }
    return HomReply{};
}

std::string requestedId(const HomRequest& request)
{
    return trimmedText(request.hrb + HRB_OBJ_NAME, HOM_MATRIX_ID_LEN);
}

HomReply listMatrices(HomServer& server, const HomRequest& request)
{
    HomReply reply;
    HomSwitchMemory* memory = onPath(server, request, reply);
    if (!memory)
        return reply;
    if (hrb32(request.hrb, HRB_SCOPE) != SCOPE_ALL)
        return HomReply::failed(HOM_BAD_INPUT, "the matrix files are listed with scope 4");
    for (const HomMatrixFile& file : memory->files)
        reply.records.push_back(file.ifsi);
    return reply;
}

HomReply readMatrix(HomServer& server, const HomRequest& request)
{
    HomReply reply;
    HomSwitchMemory* memory = onPath(server, request, reply);
    if (!memory)
        return reply;
    if (hrb32(request.hrb, HRB_QUAL + HRB_QUAL_CODE) == QUAL_ACTIVE_MATRIX) {
        reply.records = memory->active;
        return reply;
    }
    const std::string id = requestedId(request);
    const HomMatrixFile* file = fileOf(*memory, id);
    if (!file)
        return noMatrix(id, pathNumber(request, 0));
    reply.records = file->ports;
    return reply;
}

HomReply saveMatrix(HomServer& server, const HomRequest& request)
{
    HomReply refusal;
    HomSwitchMemory* memory = onPath(server, request, refusal);
    if (!memory)
        return refusal;
    const uint32_t switchNum = pathNumber(request, 0);
    const std::string id = requestedId(request);
    if (request.records.empty())
        return HomReply::failed(HOM_BAD_INPUT, "a matrix file is written as one \"IFSI\" and its \"ISCI\" records");
    const HomRecord& ifsi = request.records[0];
    std::string why = homMatrixFileRefusal(ifsi);
    const std::vector<HomRecord> ports(request.records.begin() + 1, request.records.end());
    if (why.empty() && (matrixId(ifsi) != id || le_get32(ifsi.data() + IFSI_SWITCH) != switchNum))
        why = "the \"IFSI\" record names another matrix than the request";
    if (why.empty())
        why = portsRefusal(*memory, ports);
    if (!why.empty())
        return HomReply::failed(HOM_BAD_INPUT, why);
    HomSwitchMemory before = *memory;
    HomMatrixFile file{ifsi, ports};
    // The switch dates the file.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const uint32_t date[] = {now.wMonth, now.wDay, now.wYear, now.wHour, now.wMinute, now.wSecond};
    for (uint32_t i = 0; i < 6; ++i)
        le_put32(file.ifsi.data() + IFSI_DATE + 4 * i, date[i]);
    if (HomMatrixFile* old = fileOf(*memory, id))
        *old = std::move(file);
    else
        memory->files.push_back(std::move(file));
    return kept(server, *memory, std::move(before));
}

HomReply deleteMatrix(HomServer& server, const HomRequest& request)
{
    HomReply refusal;
    HomSwitchMemory* memory = onPath(server, request, refusal);
    if (!memory)
        return refusal;
    const std::string id = requestedId(request);
    if (hrb32(request.hrb, HRB_SCOPE) != SCOPE_ONE)
        return HomReply::failed(HOM_BAD_INPUT, "a matrix file is deleted with scope 1");
    HomSwitchMemory before = *memory;
    for (auto it = memory->files.begin(); it != memory->files.end(); ++it)
        if (matrixId(it->ifsi) == id) {
            memory->files.erase(it);
            return kept(server, *memory, std::move(before));
        }
    return noMatrix(id, pathNumber(request, 0));
}

// The active matrix takes the records sent, port by port.
HomReply activateMatrix(HomServer& server, const HomRequest& request)
{
    HomReply refusal;
    HomSwitchMemory* memory = onPath(server, request, refusal);
    if (!memory)
        return refusal;
    if (const std::string why = portsRefusal(*memory, request.records); !why.empty())
        return HomReply::failed(HOM_BAD_INPUT, why);
    HomSwitchMemory before = *memory;
    for (const HomRecord& sent : request.records)
        for (HomRecord& port : memory->active)
            if (portOf(port) == portOf(sent))
                port = sent;
    return kept(server, *memory, std::move(before));
}

void setBit(HomRecord& isci, uint32_t port, bool prohibited)
{
    const uint8_t bit = static_cast<uint8_t>(0x80u >> (port % 8));
    uint8_t& byte = isci[ISCI_PROHIBIT + port / 8];
    byte = prohibited ? (byte | bit) : (byte & ~bit);
}

void setFlag(HomRecord& isci, uint32_t flag, bool on)
{
    const uint32_t flags = le_get32(isci.data() + ISCI_FLAGS);
    le_put32(isci.data() + ISCI_FLAGS, on ? flags | flag : flags & ~flag);
}

// A port of the active matrix as the UPKO's port configuration has it: its
// blocked flag, its partner and its row, a pair the configuration leaves
// at the default taking the configuration's default state; a port without
// a port configuration all default.
void fromPortConfig(HomRecord& isci, const HomRecord* pci, uint8_t defaultState)
{
    setFlag(isci, ISCI_BLOCKED, pci && (*pci)[PCI_BLOCKED] == 'Y');
    const bool dedicated = pci && (*pci)[PCI_DEDICATED] == 'Y';
    setFlag(isci, ISCI_DEDICATED, dedicated);
    le_put32(isci.data() + ISCI_PARTNER, dedicated ? le_get32(pci->data() + PCI_PARTNER) : 0);
    for (uint32_t j = 0; j < PORTS; ++j) {
        const uint8_t state = pci && (*pci)[PCI_STATES + j] != 0 ? (*pci)[PCI_STATES + j] : defaultState;
        setBit(isci, j, state == 'P');
    }
}

// A family of the UPKO, left as it is where it has none.
const std::map<std::string, HomRecord>& family(const HomUpko& upko, const char* type)
{
    static const std::map<std::string, HomRecord> none;
    const auto found = upko.families.find(type);
    return found == upko.families.end() ? none : found->second;
}

bool ofConfig(const HomRecord& r, uint32_t switchAt, uint32_t idAt, uint32_t switchNum, const std::string& id)
{
    return numberAt(r, switchAt) == switchNum && r.size() >= idAt + HRB_NAME_LEN &&
           trimmedText(r.data() + idAt, HRB_NAME_LEN) == id;
}

// The switch the one "SSI " record names takes the UPKO configuration of
// the request's id as its active matrix.
HomReply activateFromUpko(HomServer& server, const HomRequest& request)
{
    if (request.records.size() != 1 || !typed(request.records[0], "SSI ", SSI_SIZE))
        return HomReply::failed(HOM_BAD_INPUT, "a UPKO matrix is activated with one \"SSI \" record");
    const HomRecord& ssi = request.records[0];
    const std::string id = requestedId(request);
    if (le_get32(ssi.data() + SSI_COUNT) != 1 || trimmedText(ssi.data() + SSI_ID, HOM_MATRIX_ID_LEN) != id)
        return HomReply::failed(HOM_BAD_INPUT, "the \"SSI \" record names one switch and the request's configuration");
    const uint32_t switchNum = le_get32(ssi.data() + SSI_SWITCHES);
    HomReply refusal;
    HomSwitchMemory* memory = reached(server, switchNum, le_get32(ssi.data() + SSI_DEVICE), refusal);
    if (!memory)
        return refusal;
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const HomRecord* config = nullptr;
    for (const auto& [key, r] : family(*upko, "SCI "))
        if (ofConfig(r, SCI_SWITCH, SCI_ID, switchNum, id) && r.size() > SCI_STATE)
            config = &r;
    if (!config)
        return HomReply::failed(HOM_FAILED, "configuration " + id + line(" of switch %02X is not defined", switchNum));
    HomSwitchMemory before = *memory;
    for (HomRecord& port : memory->active) {
        const HomRecord* pci = nullptr;
        for (const auto& [key, r] : family(*upko, "PCI "))
            if (ofConfig(r, PCI_SWITCH, PCI_CONFIG, switchNum, id) && numberAt(r, PCI_PORT) == portOf(port) &&
                r.size() >= PCI_STATES + PORTS)
                pci = &r;
        fromPortConfig(port, pci, (*config)[SCI_STATE]);
    }
    return kept(server, *memory, std::move(before));
}

} // namespace

std::string homMatrixFileRefusal(const HomRecord& ifsi)
{
    if (!typed(ifsi, "IFSI", HOM_IFSI_SIZE))
        return "a matrix file is described by one \"IFSI\" record of 144 bytes";
    const std::string id = matrixId(ifsi);
    if (id.empty() || id == ACTIVE_ID)
        return "a matrix file is named, and not as the active matrix";
    return {};
}

std::string homMatrixPortsRefusal(const std::vector<HomRecord>& ports)
{
    std::set<uint32_t> seen;
    for (const HomRecord& r : ports) {
        if (!typed(r, "ISCI", HOM_ISCI_SIZE))
            return "a port of a matrix is one \"ISCI\" record of 128 bytes";
        if (portOf(r) >= PORTS || !seen.insert(portOf(r)).second)
            return line("port %u is no port address, or twice in the matrix", portOf(r));
    }
    return {};
}

void homAddSwitchMemoryRoutes(HomServer& server)
{
    // The UPKO activation names no path; the requests through the switch's
    // device are tried first.
    server.route({HRB_ACTIVATE, HRB_SWITCHCON, {}, {}, {}, activateFromUpko});
    const auto through = [&server](uint32_t function, std::optional<uint32_t> qualifier, HomHandler handler) {
        server.route({function, HRB_SWITCHCON, qualifier, {}, HRB_SWITCH, std::move(handler), {}, HRB_DEV});
    };
    through(HRB_GET, std::nullopt, readMatrix);
    through(HRB_GET, QUAL_MATRIX_FILES, listMatrices);
    through(HRB_SAVE, std::nullopt, saveMatrix);
    through(HRB_DELETE, std::nullopt, deleteMatrix);
    through(HRB_ACTIVATE, std::nullopt, activateMatrix);
}
