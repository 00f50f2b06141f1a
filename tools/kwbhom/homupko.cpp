// The requests on UPKOs as a whole, answered from the store: the UPKOs of a
// qualifier, view, define, copy, delete, prepare, make production and the
// update of a UPKO's description, the export of a UPKO in its exported form
// (the store image of the one UPKO in records of 4096 bytes) and the import
// of such a form, which creates or replaces a UPKO, the data-set check, the activity log
// of the open UPKO, and each UPKO's master configuration file (download,
// upload, delete); open and close answer with the UPKO's description
// record too. A UPKO's description record ("IOI ") is made from its
// name and what define and update said of it, its type 'P' when made
// production, 'I' while it holds no record and 'W' otherwise, the
// stand-in's one date, its volume and blocks, with the master file's token
// at 430; descriptions, activity
// logs and master files live beside the store, not in its file.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "hi/rhver.h"
#include "homserver.h"
#include "homwire.h"

using namespace homwire;

namespace {

constexpr uint32_t IOI_LENGTH = 720;
// The type: 'P' for a production UPKO, 'I' for one that holds nothing yet,
// 'W' for the others; then the access mode: read-only for a production
// UPKO, update for the others.
constexpr uint32_t IOI_KIND = 8;
constexpr uint32_t IOI_MODE = 9;
// Creation date, last update date and time, readable as the stamp says.
constexpr uint32_t IOI_CREATED = 10;
constexpr uint32_t IOI_UPDATED = 420;
constexpr uint32_t IOI_DATE_LEN = 10;
constexpr uint32_t IOI_TIME = 28;
constexpr uint32_t IOI_TIME_LEN = 8;
constexpr char STAMP_DATE[] = "2026-04-10";
constexpr char STAMP_TIME[] = "12:00:00";
// Blocks allocated and used, and the volume: as the define gave them; the
// stand-in's volume where it gave none, and no blocks.
constexpr uint32_t IOI_BLOCKS_ALLOCATED = 36;
constexpr uint32_t IOI_BLOCKS_USED = 40;
constexpr uint32_t IOI_VOLUME = 132;
constexpr uint32_t IOI_VOLUME_LEN = 8;
constexpr char DEFAULT_VOLUME[] = "HOMV01";
// A block of the stand-in holds this many records.
constexpr uint32_t RECORDS_PER_BLOCK = 16;
constexpr uint32_t IOI_NAME = 88;
// The time stamp of the UPKO's last change, 16 bytes: its readable half
// (from byte 8) is packed decimal 00YYDDDF HHMMSShh.
constexpr uint32_t IOI_STAMP = 164;
// The stand-in's one stamp for every UPKO: 2026 day 100 at noon.
constexpr uint8_t STAMP[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x26, 0x10, 0x0F, 0x12, 0x00, 0x00, 0x00};
constexpr uint32_t IOI_MCF_TOKEN = 430;
constexpr uint32_t MCF_TOKEN_SIZE = 18;
constexpr uint32_t IOI_ACT_LOGGING = 156;
constexpr uint32_t IOI_MUA = 448;
constexpr uint32_t IOI_DESCRIPTION = 464;
constexpr uint32_t IOI_DESCRIPTION_LEN = 128;
constexpr uint32_t DSI_LENGTH = 92;
constexpr uint32_t DSI_NAME = 8;
constexpr uint32_t DSI_NAME_LEN = 54;
constexpr uint32_t ALI_COUNT = 40;
constexpr uint32_t ALI_LINES = 44;
constexpr uint32_t ALI_LINE = 72;
constexpr uint32_t TXTI_HEADER = 32;
// The master file's block: its header record, the token written with it,
// and the UPKO's name a download fills in.
constexpr uint32_t MCFI_LENGTH = 256;
constexpr uint32_t MCFI_TOKEN = 40;
constexpr uint32_t MCFI_UPKO = 100;
constexpr uint32_t MCFI_UPKO_LEN = 44;

struct Described {
    char mua = 'N';
    char activityLogging = 'N';
    char kind = 0;
    std::string description;
    std::string volume = DEFAULT_VOLUME;
    uint32_t blocks = 0;
};

// A master configuration file as uploaded: its "MCFI" and "TXTI" records.
struct MasterFile {
    HomRecord mcfi;
    HomRecord txti;
};

struct UpkoState {
    std::map<std::string, Described> described;
    std::map<std::string, std::vector<std::string>> activityLogs;
    std::map<std::string, MasterFile> masterFiles;
};
using State = std::shared_ptr<UpkoState>;

HomRecord newRecord(const char* type, uint32_t length)
{
    HomRecord record(length, 0);
    std::memcpy(record.data(), type, 4);
    le_put32(record.data() + 4, length);
    return record;
}

uint32_t recordsOf(const HomUpko* upko)
{
    uint32_t n = 0;
    if (upko != nullptr)
        for (const auto& family : upko->families)
            n += static_cast<uint32_t>(family.second.size());
    return n;
}

HomRecord ioiOf(HomServer& server, const UpkoState& state, const std::string& name)
{
    HomRecord ioi = newRecord("IOI ", IOI_LENGTH);
    putText(ioi, IOI_NAME, HRB_USE_UPKO_LEN, name);
    std::memcpy(ioi.data() + IOI_STAMP, STAMP, sizeof STAMP);
    const auto found = state.described.find(name);
    const Described described = found != state.described.end() ? found->second : Described{};
    const uint32_t records = recordsOf(server.store().find(name));
    const char kind = described.kind == 'P' ? 'P' : records == 0 ? 'I' : 'W';
    ioi[IOI_KIND] = static_cast<uint8_t>(kind);
    ioi[IOI_MODE] = static_cast<uint8_t>(kind == 'P' ? 'R' : 'U');
    putText(ioi, IOI_CREATED, IOI_DATE_LEN, STAMP_DATE);
    putText(ioi, IOI_UPDATED, IOI_DATE_LEN, STAMP_DATE);
    putText(ioi, IOI_TIME, IOI_TIME_LEN, STAMP_TIME);
    putText(ioi, IOI_VOLUME, IOI_VOLUME_LEN, described.volume);
    le_put32(ioi.data() + IOI_BLOCKS_ALLOCATED, described.blocks);
    le_put32(ioi.data() + IOI_BLOCKS_USED,
             std::min(described.blocks, (records + RECORDS_PER_BLOCK - 1) / RECORDS_PER_BLOCK));
    ioi[IOI_MUA] = static_cast<uint8_t>(described.mua);
    ioi[IOI_ACT_LOGGING] = static_cast<uint8_t>(described.activityLogging);
    putText(ioi, IOI_DESCRIPTION, IOI_DESCRIPTION_LEN, described.description);
    if (const auto master = state.masterFiles.find(name); master != state.masterFiles.end())
        std::memcpy(ioi.data() + IOI_MCF_TOKEN, master->second.mcfi.data() + MCFI_TOKEN, MCF_TOKEN_SIZE);
    return ioi;
}

std::string upkoOf(const HomRequest& request)
{
    return trimmedText(request.hrb + HRB_USE_UPKO, HRB_USE_UPKO_LEN);
}

// The IOI record a request carries, or null.
const HomRecord* ioiIn(const HomRequest& request)
{
    for (const HomRecord& r : request.records)
        if (r.size() >= IOI_LENGTH && std::memcmp(r.data(), "IOI ", 4) == 0)
            return &r;
    return nullptr;
}

void describe(UpkoState& state, const std::string& name, const HomRecord& ioi)
{
    Described& described = state.described[name];
    described.mua = ioi[IOI_MUA] == 'Y' ? 'Y' : 'N';
    described.activityLogging = ioi[IOI_ACT_LOGGING] == 'Y' ? 'Y' : 'N';
    described.description = trimmedText(ioi.data() + IOI_DESCRIPTION, IOI_DESCRIPTION_LEN);
}

// What a define says of the UPKO's room beside its description.
void placeOf(UpkoState& state, const std::string& name, const HomRecord& ioi)
{
    Described& described = state.described[name];
    const std::string volume = trimmedText(ioi.data() + IOI_VOLUME, IOI_VOLUME_LEN);
    if (!volume.empty())
        described.volume = volume;
    if (const uint32_t blocks = le_get32(ioi.data() + IOI_BLOCKS_ALLOCATED); blocks != 0)
        described.blocks = blocks;
}

HomReply notDefined(const std::string& name)
{
    return HomReply::failed(HOM_FAILED, "UPKO " + name + " is not defined");
}

HomReply answerWith(HomRecord record)
{
    HomReply reply;
    reply.records.push_back(std::move(record));
    return reply;
}

// The UPKOs whose first qualifier is the one asked for; without one (a
// hypervisor host's names have none) every UPKO.
HomReply list(HomServer& server, const HomRequest& request, const UpkoState& state)
{
    const std::string qualifier = trimmedText(request.hrb + HRB_QUAL + HRB_QUAL_NAME, HRB_NAME_LEN);
    HomReply reply;
    for (const std::string& name : server.store().names())
        if (qualifier.empty() || name.compare(0, name.find('.'), qualifier) == 0)
            reply.records.push_back(ioiOf(server, state, name));
    return reply;
}

HomReply view(HomServer& server, const HomRequest& request, const UpkoState& state)
{
    const std::string name = upkoOf(request);
    return server.store().find(name) ? answerWith(ioiOf(server, state, name)) : notDefined(name);
}

HomReply define(HomServer& server, const HomRequest& request, UpkoState& state)
{
    const std::string name = upkoOf(request);
    const HomRecord* ioi = ioiIn(request);
    if (name.empty() || !ioi)
        return HomReply::failed(HOM_BAD_INPUT, "a define needs the UPKO's name and its \"IOI \" record");
    if (server.store().find(name))
        return HomReply::failed(HOM_FAILED, "UPKO " + name + " is defined already");
    server.store().define(name);
    describe(state, name, *ioi);
    placeOf(state, name, *ioi);
    return answerWith(ioiOf(server, state, name));
}

// Copy and make production: the UPKO of the request block into the one
// the IOI record names, new or defined and still empty (the dialogs define
// the target first, with its volume and blocks).
HomReply copy(HomServer& server, const HomRequest& request, UpkoState& state)
{
    const std::string source = upkoOf(request);
    const HomRecord* ioi = ioiIn(request);
    if (!ioi)
        return HomReply::failed(HOM_BAD_INPUT, "a copy needs the target's \"IOI \" record");
    const std::string target = trimmedText(ioi->data() + IOI_NAME, HRB_USE_UPKO_LEN);
    HomUpko* from = server.store().find(source);
    if (!from)
        return notDefined(source);
    const HomUpko* existing = server.store().find(target);
    if (target.empty() || target == source || (existing && !existing->families.empty()))
        return HomReply::failed(HOM_FAILED, "UPKO " + target + " cannot be the target of the copy");
    const HomUpko copied = *from;
    server.store().define(target) = copied;
    describe(state, target, *ioi);
    state.described[target].kind = request.log.function == HRB_MAKE_PROD ? 'P' : 0;
    return answerWith(ioiOf(server, state, target));
}

HomReply erase(HomServer& server, const HomRequest& request, UpkoState& state)
{
    const std::string name = upkoOf(request);
    if (name == server.openUpkoName())
        return HomReply::failed(HOM_FAILED, "UPKO " + name + " is open");
    if (!server.store().erase(name))
        return notDefined(name);
    state.described.erase(name);
    state.activityLogs.erase(name);
    state.masterFiles.erase(name);
    return HomReply();
}

HomReply prepare(HomServer& server, const HomRequest& request)
{
    const std::string name = upkoOf(request);
    return server.store().find(name) ? HomReply() : notDefined(name);
}

HomReply update(HomServer& server, const HomRequest& request, UpkoState& state)
{
    HomReply failure;
    if (!server.updatable(failure))
        return failure;
    const HomRecord* ioi = ioiIn(request);
    if (!ioi)
        return HomReply::failed(HOM_BAD_INPUT, "an update of the UPKO needs its \"IOI \" record");
    describe(state, server.openUpkoName(), *ioi);
    return answerWith(ioiOf(server, state, server.openUpkoName()));
}

// The data set's flags at 76 to 78: catalogued, in use (the open UPKO),
// and a third the stand-in never sets.
HomReply checkDataSet(HomServer& server, const HomRequest& request)
{
    if (request.records.empty() || request.records[0].size() < DSI_LENGTH ||
        std::memcmp(request.records[0].data(), "DSI ", 4) != 0)
        return HomReply::failed(HOM_BAD_INPUT, "a data-set check needs a \"DSI \" record");
    HomRecord dsi = request.records[0];
    const std::string name = trimmedText(dsi.data() + DSI_NAME, DSI_NAME_LEN);
    dsi[76] = server.store().find(name) ? 'Y' : 'N';
    dsi[77] = name == server.openUpkoName() ? 'Y' : 'N';
    dsi[78] = 'N';
    return answerWith(std::move(dsi));
}

HomReply appendActivity(HomServer& server, const HomRequest& request, UpkoState& state)
{
    if (!server.openUpko())
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    if (request.records.empty() || std::memcmp(request.records[0].data(), "ALI ", 4) != 0 ||
        request.records[0].size() < ALI_LINES)
        return HomReply::failed(HOM_BAD_INPUT, "an append needs an \"ALI \" record");
    const HomRecord& ali = request.records[0];
    const uint32_t count = le_get32(ali.data() + ALI_COUNT);
    if (count > (ali.size() - ALI_LINES) / ALI_LINE)
        return HomReply::failed(HOM_BAD_INPUT, line("an \"ALI \" record of %u bytes cannot hold %u lines",
                                                    static_cast<uint32_t>(ali.size()), count));
    std::vector<std::string>& log = state.activityLogs[server.openUpkoName()];
    for (uint32_t i = 0; i < count; ++i)
        log.emplace_back(reinterpret_cast<const char*>(ali.data()) + ALI_LINES + i * ALI_LINE, ALI_LINE);
    return HomReply();
}

HomReply activityLog(HomServer& server, const UpkoState& state)
{
    if (!server.openUpko())
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const auto found = state.activityLogs.find(server.openUpkoName());
    if (found == state.activityLogs.end())
        return HomReply::failed(HOM_FAILED, "UPKO " + server.openUpkoName() + " has no activity log");
    const std::vector<std::string>& lines = found->second;
    HomRecord txti = newRecord("TXTI", TXTI_HEADER + ALI_LINE * static_cast<uint32_t>(lines.size()));
    txti[8] = 'F';
    txti[9] = ' ';
    txti[10] = 'N';
    le_put32(txti.data() + 12, ALI_LINE);
    le_put32(txti.data() + 16, static_cast<uint32_t>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i)
        std::memcpy(txti.data() + TXTI_HEADER + i * ALI_LINE, lines[i].data(), ALI_LINE);
    return answerWith(std::move(txti));
}

HomReply noMasterFile(const std::string& name)
{
    return HomReply::failed(HOM_FAILED, "UPKO " + name + " has no master configuration file");
}

// The block as uploaded, the UPKO's name filled in blank-padded.
HomReply downloadMasterFile(const HomRequest& request, const UpkoState& state)
{
    const std::string name = upkoOf(request);
    const auto found = state.masterFiles.find(name);
    if (found == state.masterFiles.end())
        return noMasterFile(name);
    HomReply reply;
    reply.records = {found->second.mcfi, found->second.txti};
    HomRecord& mcfi = reply.records.front();
    std::memset(mcfi.data() + MCFI_UPKO, ' ', MCFI_UPKO_LEN);
    std::memcpy(mcfi.data() + MCFI_UPKO, name.data(), std::min<size_t>(name.size(), MCFI_UPKO_LEN));
    return reply;
}

// Kept for the open UPKO: exactly a header record of 256 bytes and a text.
HomReply uploadMasterFile(HomServer& server, const HomRequest& request, UpkoState& state)
{
    const std::string name = upkoOf(request);
    if (name.empty() || name != server.openUpkoName())
        return HomReply::failed(HOM_FAILED, "UPKO " + name + " is not open");
    const std::vector<HomRecord>& records = request.records;
    if (records.size() != 2 || records[0].size() != MCFI_LENGTH || std::memcmp(records[0].data(), "MCFI", 4) != 0 ||
        records[1].size() < TXTI_HEADER || std::memcmp(records[1].data(), "TXTI", 4) != 0)
        return HomReply::failed(HOM_BAD_INPUT, "an upload needs an \"MCFI\" record of 256 bytes and a \"TXTI\"");
    state.masterFiles[name] = MasterFile{records[0], records[1]};
    return HomReply();
}

HomReply deleteMasterFile(const HomRequest& request, UpkoState& state)
{
    const std::string name = upkoOf(request);
    return state.masterFiles.erase(name) != 0 ? HomReply() : noMasterFile(name);
}

// The exported form of a UPKO: a head naming the length of the store image
// of the one UPKO that follows, padded with zeros to whole records.
constexpr char EXPORT_MAGIC[8] = {'K', 'W', 'B', 'X', 'U', 'P', 'K', 'O'};
constexpr uint32_t EXPORT_HEAD = 12;
constexpr uint32_t EXPORT_RECORD = 4096;
constexpr uint32_t ITI_LENGTH = 972;
constexpr uint32_t ITI_REPLACE = 788;
constexpr uint32_t ITI_NAME = 792;
constexpr uint32_t ITI_FILE_PART = 8;
constexpr uint32_t ITI_FILE_MODE = 808;
constexpr uint32_t ITI_VOLUME = 836;
constexpr uint32_t ITI_VOLUME_LEN = 6;

HomReply exportUpko(HomServer& server, const HomRequest& request)
{
    const std::string name = upkoOf(request);
    const HomUpko* upko = server.store().find(name);
    if (!upko)
        return notDefined(name);
    HomStore one;
    one.define(name) = *upko;
    const std::vector<uint8_t> image = one.image();
    const uint64_t data = EXPORT_HEAD + image.size();
    const uint64_t records = (data + EXPORT_RECORD - 1) / EXPORT_RECORD;
    HomRecord txti = newRecord("TXTI", static_cast<uint32_t>(TXTI_HEADER + records * EXPORT_RECORD));
    txti[8] = 'F';
    txti[9] = ' ';
    txti[10] = 'Y';
    le_put32(txti.data() + 12, EXPORT_RECORD);
    le_put32(txti.data() + 16, static_cast<uint32_t>(records));
    std::memcpy(txti.data() + TXTI_HEADER, EXPORT_MAGIC, sizeof EXPORT_MAGIC);
    le_put32(txti.data() + TXTI_HEADER + sizeof EXPORT_MAGIC, static_cast<uint32_t>(image.size()));
    std::memcpy(txti.data() + TXTI_HEADER + EXPORT_HEAD, image.data(), image.size());
    return answerWith(std::move(txti));
}

// The target of an import as the "ITI " record names it: a data set name,
// or on a hypervisor host file name, type and mode.
std::string importedName(HomServer& server, const HomRecord& iti)
{
    if (server.settings().hostKind != HSI_HOST_HOLLO)
        return trimmedText(iti.data() + ITI_NAME, HRB_USE_UPKO_LEN);
    return trimmedText(iti.data() + ITI_NAME, ITI_FILE_PART) + " " +
           trimmedText(iti.data() + ITI_NAME + ITI_FILE_PART, ITI_FILE_PART) + " " +
           trimmedText(iti.data() + ITI_FILE_MODE, 2);
}

// Every length of both records is checked against the bytes sent before
// the exported form is read.
HomReply importUpko(HomServer& server, const HomRequest& request, UpkoState& state)
{
    const std::vector<HomRecord>& records = request.records;
    if (records.size() != 2 || records[0].size() != ITI_LENGTH || std::memcmp(records[0].data(), "ITI ", 4) != 0 ||
        records[1].size() < TXTI_HEADER || std::memcmp(records[1].data(), "TXTI", 4) != 0)
        return HomReply::failed(HOM_BAD_INPUT, "an import needs an \"ITI \" record of 972 bytes and a \"TXTI\"");
    const HomRecord& iti = records[0];
    const HomRecord& txti = records[1];
    const uint32_t width = le_get32(txti.data() + 12);
    const uint32_t count = le_get32(txti.data() + 16);
    if (txti[8] != 'F' || width != EXPORT_RECORD || static_cast<uint64_t>(width) * count != txti.size() - TXTI_HEADER)
        return HomReply::failed(HOM_BAD_INPUT, line("an exported UPKO of %u records does not fill %u bytes", count,
                                                    static_cast<uint32_t>(txti.size() - TXTI_HEADER)));
    const std::string name = importedName(server, iti);
    if (name.empty())
        return HomReply::failed(HOM_BAD_INPUT, "an import needs the target UPKO's name");
    if (name == server.openUpkoName())
        return HomReply::failed(HOM_FAILED, "UPKO " + name + " is open");
    if (server.store().find(name) && iti[ITI_REPLACE] != 'Y')
        return HomReply::failed(HOM_FAILED, "UPKO " + name + " is defined already");
    HomUpko imported;
    if (count > 0) {
        const uint8_t* data = txti.data() + TXTI_HEADER;
        const uint64_t held = txti.size() - TXTI_HEADER;
        const uint32_t length = le_get32(data + sizeof EXPORT_MAGIC);
        HomStore one;
        std::string error;
        if (std::memcmp(data, EXPORT_MAGIC, sizeof EXPORT_MAGIC) != 0 || length > held - EXPORT_HEAD ||
            !one.read(data + EXPORT_HEAD, length, error) || one.names().size() != 1)
            return HomReply::failed(HOM_BAD_INPUT,
                                    "the file is no exported UPKO" + (error.empty() ? "" : ": " + error));
        imported = *one.find(one.names().front());
    }
    server.store().define(name) = std::move(imported);
    Described& described = state.described[name];
    described = Described{};
    if (const std::string volume = trimmedText(iti.data() + ITI_VOLUME, ITI_VOLUME_LEN); !volume.empty())
        described.volume = volume;
    return HomReply();
}

// The catalogue's changes are kept in the store file at once, as the host's
// catalogue keeps them, so that a later run of the stand-in finds them.
HomReply kept(HomServer& server, HomReply reply)
{
    std::string error;
    if (reply.returnCode < HOM_FAILED && !server.saveCommitted(error))
        return HomReply::failed(HOM_FAILED, error);
    return reply;
}

} // namespace

void homAddUpkoRoutes(HomServer& server)
{
    const State state = std::make_shared<UpkoState>();
    server.route(
        {HRB_IGET, HRB_UPKO, {}, {}, {}, [state](HomServer& s, const HomRequest& r) { return list(s, r, *state); }});
    server.route(
        {HRB_IVIEW, HRB_UPKO, {}, {}, {}, [state](HomServer& s, const HomRequest& r) { return view(s, r, *state); }});
    server.route({HRB_DEFINE, HRB_UPKO, {}, {}, {}, [state](HomServer& s, const HomRequest& r) {
                      return kept(s, define(s, r, *state));
                  }});
    for (uint32_t function : {HRB_COPY, HRB_MAKE_PROD})
        server.route({function, HRB_UPKO, {}, {}, {}, [state](HomServer& s, const HomRequest& r) {
                          return kept(s, copy(s, r, *state));
                      }});
    server.route({HRB_IDELETE, HRB_UPKO, {}, {}, {}, [state](HomServer& s, const HomRequest& r) {
                      return kept(s, erase(s, r, *state));
                  }});
    server.route({HRB_SET, HRB_UPKO, {}, {}, {}, prepare});
    server.route({HRB_UPDATE_UPKO, HRB_UPKO, {}, {}, {}, [state](HomServer& s, const HomRequest& r) {
                      return update(s, r, *state);
                  }});
    server.route({HRB_CHECK, HRB_NOO, {}, {}, {}, checkDataSet});
    server.route({HRB_APPEND_ACT, HRB_UPKO, {}, {}, {}, [state](HomServer& s, const HomRequest& r) {
                      return appendActivity(s, r, *state);
                  }});
    server.route({HRB_GETTEXT, HRB_ACTLOG, {}, {}, {}, [state](HomServer& s, const HomRequest&) {
                      return activityLog(s, *state);
                  }});
    server.route({HRB_GETTEXT, HRB_MCF, {}, {}, {}, [state](HomServer&, const HomRequest& r) {
                      return downloadMasterFile(r, *state);
                  }});
    server.route({HRB_SETTEXT, HRB_MCF, {}, {}, {}, [state](HomServer& s, const HomRequest& r) {
                      return uploadMasterFile(s, r, *state);
                  }});
    server.route({HRB_GETTEXT, HRB_UPKO, {}, {}, {}, exportUpko});
    server.route({HRB_SETTEXT, HRB_UPKO, {}, {}, {}, [state](HomServer& s, const HomRequest& r) {
                      return kept(s, importUpko(s, r, *state));
                  }});
    server.route({HRB_IDELETE, HRB_MCF, {}, {}, {}, [state](HomServer&, const HomRequest& r) {
                      return deleteMasterFile(r, *state);
                  }});
    // Open and close answer with the UPKO's description record, as the
    // host's layer does.
    server.route({HRB_OPEN, HRB_UPKO, {}, {}, {}, [state](HomServer& s, const HomRequest& r) {
                      HomReply reply = s.open(r);
                      if (reply.returnCode < HOM_FAILED)
                          reply.records.push_back(ioiOf(s, *state, s.openUpkoName()));
                      return reply;
                  }});
    server.route({HRB_CLOSE, HRB_UPKO, {}, {}, {}, [state](HomServer& s, const HomRequest&) {
                      const std::string name = s.openUpkoName();
                      HomReply reply = s.close();
                      if (reply.returnCode < HOM_FAILED)
                          reply.records.push_back(ioiOf(s, *state, name));
                      return reply;
                  }});
}
