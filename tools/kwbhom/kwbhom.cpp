// kwbhom: the HOM server stand-in as the remote function library that the
// agent program loads ("TXWQRHRF", "TXWQRHOM" on its allow-list). Its
// settings are the [hom] section of the INI file that KWB_HOM_CONFIG names:
//   store=FILE      the UPKO store, read at the first call, saved at commits
//   fabric=FILE     the controllers a discovery finds (homfabric.h), read
//                   with the store, saved at commits that define some
//   profile=NAME    the name of the discovery's profile data set
//   message=TEXT    the remote message of every reply
//   environment=C hostKind=N major=N minor=N features=N   the "HSI " record
//   delay=MS        every reply waits this long
//   wrongKey=1      every reply frame names another session key
//   dropAfter=N dropPercent=N truncateTo=N flip=OFFSET,... remoteRc=N
//   faultCount=N faultObject=N
//                   the reply ends after N bytes or N percent of its bytes,
//                   keeps N bytes of records, has these bytes inverted, the
//                   remote function returns N; for N requests (all when not
//                   given), only those on object code N when it is given
//   canFunction=N canReturnCode=N canReason=N canDataNr=N canWire=HEX
//   canMessages=TEXT|...
//                   requests of this function are answered with no records,
//                   this return and reason code, this record count (of a message
//                   get also its message count), these bytes (host
//                   form) after the records and these host messages
//                   waiting for a message get
//   canObject=N canSkip=N canUses=N   only requests on this object code
//                   are canned, the first N of them answered as usual, and
//                   N of them canned (all when not given)
//   faultFrom=N     the faults and the canned reply start with the Nth HOM
//                   request of a session (the setup is the first)
//   log=FILE        one line per request is appended here
//   logRecords=1    and after it one line per record of the request ("  > ")
//                   and of the reply ("  < "): its type, then its bytes in
//                   local form in hex
//   types=UPKO      the UPKO whose type lists answer while none is open
//   coupling=PROC,CSS,CHPID,CU,FIRST,COUNT;...   the new CF control unit
//                   and devices a coupling query names for each CHPID
//   typeChange=PROC,CSS,CHPID,CSS,CHPID,...;...   the CHPIDs of the same
//                   processor beside itself that a type or mode change of
//                   the CHPID affects
//   aggregation=PROC,CSS,CHPID,CSS,CHPID,...;...   the CHPIDs the host
//                   names eligible for an aggregation onto the CHPID
//   portRanges=TYPE,SWITCH,FIRST,COUNT,FIRST,COUNT,...;...   the port
//                   ranges of the CHPID type on the switch
//   chpidNumbers=TYPE,CHPID,CHPID,...;...   the CHPID numbers the CHPID
//                   type may have
//   supportHelp=PANEL   the help panel the details of the processor
//                   support levels name
// and its sections [hom.help] and [hom.skelda] hold the help lines of
// message ids (ID=LINE|LINE|...) and the reply lines of Skelda commands
// (COMMAND=LINE|LINE|..., or "COMMAND"=LINE|... for one that holds "="),
// [hom.frames] the maximum frame sizes of CHPID type codes
// (CODE=SIZE|SIZE|..., the code a number as the other settings).
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <plat/ini.h>

#include "hi/rhhrb.h"
#include "homserver.h"
#include "homstatus.h"
#include "homwire.h"

namespace {

std::string g_logFile;
bool g_logRecords = false;

std::string setting(const char* file, const char* key, const char* fallback)
{
    char value[1024];
    GetPrivateProfileString("hom", key, fallback, value, sizeof value, file);
    return value;
}

uint32_t number(const char* file, const char* key, uint32_t fallback)
{
    const std::string text = setting(file, key, "");
    uint32_t value = fallback;
    if (!text.empty() && !homParseNumber(text, value))
        std::fprintf(stderr, "kwbhom: %s: %s must be a number, not %s\n", file, key, text.c_str());
    return value;
}

std::optional<uint32_t> optionalNumber(const char* file, const char* key)
{
    if (setting(file, key, "").empty())
        return std::nullopt;
    return number(file, key, 0);
}

std::vector<uint32_t> numbers(const char* file, const char* key)
{
    std::vector<uint32_t> values;
    std::stringstream list(setting(file, key, ""));
    for (std::string item; std::getline(list, item, ',');) {
        uint32_t value = 0;
        if (homParseNumber(item, value))
            values.push_back(value);
        else
            std::fprintf(stderr, "kwbhom: %s: %s holds %s, not a number\n", file, key, item.c_str());
    }
    return values;
}

// The lines of LINE|LINE|...
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, '|');)
        out.push_back(item);
    return out;
}

// The entries KEY=LINE|LINE|... of a section.
std::map<std::string, std::vector<std::string>> lineTable(const char* file, const char* section)
{
    std::vector<char> buffer(1 << 16);
    const DWORD used = GetPrivateProfileSection(section, buffer.data(), static_cast<DWORD>(buffer.size()), file);
    std::map<std::string, std::vector<std::string>> table;
    for (size_t at = 0; at < used && buffer[at];) {
        const std::string entry(buffer.data() + at);
        at += entry.size() + 1;
        // A key that holds "=" itself (a command such as D M=CPU) stands in
        // double quotes.
        const bool quoted = entry.size() > 1 && entry[0] == '"';
        const size_t close = quoted ? entry.find('"', 1) : 0;
        const size_t equals = quoted ? (close == std::string::npos ? close : close + 1) : entry.find('=');
        if (equals == std::string::npos || equals == 0 || equals >= entry.size() || entry[equals] != '=' ||
            (quoted && close == 1)) {
            std::fprintf(stderr, "kwbhom: %s: [%s] holds %s, not KEY=LINES\n", file, section, entry.c_str());
            continue;
        }
        table[quoted ? entry.substr(1, close - 1) : entry.substr(0, equals)] = lines(entry.substr(equals + 1));
    }
    return table;
}

std::vector<uint8_t> bytes(const char* file, const char* key)
{
    const std::string text = setting(file, key, "");
    std::vector<uint8_t> out;
    for (size_t i = 0; i < text.size(); i += 2) {
        uint32_t value = 0;
        if (i + 2 > text.size() || !homParseNumber("0x" + text.substr(i, 2), value)) {
            std::fprintf(stderr, "kwbhom: %s: %s must be hexadecimal bytes\n", file, key);
            return {};
        }
        out.push_back(static_cast<uint8_t>(value));
    }
    return out;
}

// Each entry PROC,N,N,... of the setting (entries separated by ";") handed
// to `take` with its numbers; one that `take` refuses, or whose numbers do
// not all read, is told and passed over.
void processorEntries(const char* file, const char* key, const char* form,
                      const std::function<bool(const std::string&, const std::vector<uint32_t>&)>& take)
{
    std::stringstream list(setting(file, key, ""));
    for (std::string entry; std::getline(list, entry, ';');) {
        std::stringstream fields(entry);
        std::string proc, item;
        std::getline(fields, proc, ',');
        std::vector<uint32_t> values;
        uint32_t value = 0;
        while (std::getline(fields, item, ',') && homParseNumber(item, value))
            values.push_back(value);
        if (proc.empty() || !fields.eof() || !take(proc, values))
            std::fprintf(stderr, "kwbhom: %s: %s holds %s, not %s\n", file, key, entry.c_str(), form);
    }
}

// The entries PROC,CSS,CHPID,CU,FIRST,COUNT of the coupling setting.
void couplingUnits(const char* file, HomSettings& s)
{
    processorEntries(file, "coupling", "PROC,CSS,CHPID,CU,FIRST,COUNT",
                     [&s](const std::string& proc, const std::vector<uint32_t>& values) {
                         if (values.size() != 5)
                             return false;
                         s.couplingUnits[{proc, values[0], values[1]}] = {values[2], values[3], values[4]};
                         return true;
                     });
}

// The entries PROC,CSS,CHPID followed by CSS,CHPID pairs of a setting: the
// CHPIDs a change of the first CHPID affects.
void affectedChpids(const char* file, const char* key, std::map<HomChpidId, std::vector<HomChpidId>>& table)
{
    processorEntries(file, key, "PROC,CSS,CHPID,CSS,CHPID,...",
                     [&table](const std::string& proc, const std::vector<uint32_t>& values) {
                         if (values.size() < 2 || values.size() % 2 != 0)
                             return false;
                         std::vector<HomChpidId>& affected = table[{proc, values[0], values[1]}];
                         for (size_t k = 2; k < values.size(); k += 2)
                             affected.emplace_back(proc, values[k], values[k + 1]);
                         return true;
                     });
}

// The entries TYPE,SWITCH,FIRST,COUNT,... of the portRanges setting and
// TYPE,CHPID,... of chpidNumbers.
void promptTables(const char* file, HomSettings& s)
{
    processorEntries(file, "portRanges", "TYPE,SWITCH,FIRST,COUNT,...",
                     [&s](const std::string& type, const std::vector<uint32_t>& values) {
                         if (values.size() < 3 || values.size() % 2 != 1)
                             return false;
                         auto& ranges = s.portRanges[{type, values[0]}];
                         for (size_t k = 1; k < values.size(); k += 2)
                             ranges.emplace_back(values[k], values[k + 1]);
                         return true;
                     });
    processorEntries(file, "chpidNumbers", "TYPE,CHPID,...",
                     [&s](const std::string& type, const std::vector<uint32_t>& values) {
                         if (values.empty())
                             return false;
                         auto& numbers = s.chpidNumbers[type];
                         numbers.insert(numbers.end(), values.begin(), values.end());
                         return true;
                     });
}

// The entries CODE=SIZE|SIZE|... of [hom.frames].
void frameSizes(const char* file, HomSettings& s)
{
    for (auto& [code, sizes] : lineTable(file, "hom.frames")) {
        uint32_t value = 0;
        if (homParseNumber(code, value))
            s.frameSizes[value] = std::move(sizes);
        else
            std::fprintf(stderr, "kwbhom: %s: [hom.frames] names %s, not a CHPID type code\n", file, code.c_str());
    }
}

// The faults and the canned reply, applied from the request `from` on.
struct Planned {
    uint32_t from = 1;
    std::optional<HomFaults> faults;
    std::optional<HomCanned> canned;
};
Planned g_planned;
uint32_t g_requests = 0;

std::unique_ptr<HomServer> makeServer()
{
    auto server = std::make_unique<HomServer>();
    const char* file = std::getenv("KWB_HOM_CONFIG");
    if (!file || !*file)
        return server;
    HomSettings& s = server->settings();
    s.storeFile = setting(file, "store", "");
    s.remoteMessage = setting(file, "message", "");
    const std::string environment = setting(file, "environment", "E");
    s.environment = environment.empty() ? 'E' : environment[0];
    s.hostKind = number(file, "hostKind", s.hostKind);
    s.majorVersion = number(file, "major", s.majorVersion);
    s.minorVersion = number(file, "minor", s.minorVersion);
    s.features = number(file, "features", s.features);
    g_logFile = setting(file, "log", "");
    g_logRecords = number(file, "logRecords", 0) != 0;
    s.typesUpko = setting(file, "types", "");
    s.statusFile = setting(file, "status", "");
    HomStatusTable table;
    std::string tableError;
    if (!s.statusFile.empty() && !homReadStatusTable(s.statusFile, table, tableError)) {
        std::fprintf(stderr, "kwbhom: %s\n", tableError.c_str());
        s.statusFile.clear();
    }
    s.help = lineTable(file, "hom.help");
    s.skelda = lineTable(file, "hom.skelda");
    s.supportLevelHelp = setting(file, "supportHelp", "");
    frameSizes(file, s);
    couplingUnits(file, s);
    affectedChpids(file, "typeChange", s.typeChangeAffects);
    affectedChpids(file, "aggregation", s.aggregationAffects);
    promptTables(file, s);
    HomFaults faults;
    faults.delayMs = number(file, "delay", 0);
    faults.wrongKey = number(file, "wrongKey", 0) != 0;
    faults.dropAfter = optionalNumber(file, "dropAfter");
    faults.dropPercent = optionalNumber(file, "dropPercent");
    faults.object = optionalNumber(file, "faultObject");
    faults.truncateTo = optionalNumber(file, "truncateTo");
    faults.flips = numbers(file, "flip");
    if (const std::optional<uint32_t> rc = optionalNumber(file, "remoteRc"))
        faults.remoteRc = static_cast<int32_t>(*rc);
    faults.count = static_cast<int>(number(file, "faultCount", static_cast<uint32_t>(-1)));
    g_planned = Planned{};
    g_planned.from = number(file, "faultFrom", 1);
    if (faults.delayMs || faults.wrongKey || faults.dropAfter || faults.dropPercent || faults.truncateTo ||
        !faults.flips.empty() || faults.remoteRc)
        g_planned.faults = faults;
    if (const std::optional<uint32_t> function = optionalNumber(file, "canFunction")) {
        HomCanned canned;
        canned.match.function = *function;
        canned.returnCode = number(file, "canReturnCode", HOM_OK);
        canned.reasonCode = number(file, "canReason", 0);
        canned.dataNr = optionalNumber(file, "canDataNr");
        canned.wire = bytes(file, "canWire");
        canned.messages = lines(setting(file, "canMessages", ""));
        canned.match.object = optionalNumber(file, "canObject");
        canned.skip = static_cast<int>(number(file, "canSkip", 0));
        canned.uses = static_cast<int>(number(file, "canUses", static_cast<uint32_t>(-1)));
        g_planned.canned = canned;
    }
    std::string error;
    if (!s.storeFile.empty() && !server->store().load(s.storeFile, error))
        std::fprintf(stderr, "kwbhom: %s\n", error.c_str());
    s.fabricFile = setting(file, "fabric", "");
    // A fabric that cannot be read is reported and not written over.
    if (!s.fabricFile.empty() && !homLoadFabric(s.fabricFile, server->fabric(), error)) {
        std::fprintf(stderr, "kwbhom: %s\n", error.c_str());
        s.fabricFile.clear();
    }
    s.profileDataSet = setting(file, "profile", s.profileDataSet.c_str());
    return server;
}

std::unique_ptr<HomServer> g_server;

void logRecords(FILE* out, const char* direction, const std::vector<HomRecord>& records)
{
    for (const HomRecord& record : records) {
        std::fprintf(out, "%s%.4s ", direction, reinterpret_cast<const char*>(record.data()));
        for (uint8_t byte : record)
            std::fprintf(out, "%02X", byte);
        std::fputc('\n', out);
    }
}

// What a scoped query asks: its scope, its objects and the first two path
// entries of its request block (code/number).
void logScopedQuery(FILE* out, const HomLoggedRequest& r)
{
    const HomQueryLists lists = homQueryLists(r.object, r.records);
    std::fprintf(out, "  scope");
    for (const std::string& name : lists.scope)
        std::fprintf(out, " %s", name.c_str());
    std::fprintf(out, " objects");
    for (uint32_t number : lists.objects)
        std::fprintf(out, " 0x%X", number);
    std::fprintf(out, " path");
    for (uint32_t k = 0; k < 2; ++k) {
        const uint8_t* entry = r.hrb.data() + HRB_OBJ_PATH + k * HRB_ENTRY_SIZE;
        std::fprintf(out, " %u/0x%X", le_get32(entry + HRB_PATH_CODE), le_get32(entry + HRB_PATH_NR));
    }
    std::fputc('\n', out);
}

// The CHPID pair of a coupling request (code, processor, code, CSS) and the
// codes of its first three query entries.
void logCoupling(FILE* out, const HomLoggedRequest& r)
{
    const uint8_t* hrb = r.hrb.data();
    const auto text = [hrb](uint32_t at) { return homwire::trimmedText(hrb + at, HRB_NAME_LEN); };
    std::fprintf(out, "  codes %u %u %u object path %u %s %u %u number 0x%X second %u path %u %s %u %u number 0x%X\n",
                 le_get32(hrb + HRB_QUAL), le_get32(hrb + HRB_QUAL + HRB_ENTRY_SIZE),
                 le_get32(hrb + HRB_QUAL + 2 * HRB_ENTRY_SIZE), le_get32(hrb + HRB_OBJ_PATH),
                 text(HRB_OBJ_PATH + HRB_PATH_NAME).c_str(), le_get32(hrb + HRB_OBJ_PATH + HRB_ENTRY_SIZE),
                 le_get32(hrb + HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR), le_get32(hrb + HRB_OBJ_NR),
                 le_get32(hrb + HRB_SOBJ_CODE), le_get32(hrb + HRB_SOBJ_PATH),
                 text(HRB_SOBJ_PATH + HRB_PATH_NAME).c_str(), le_get32(hrb + HRB_SOBJ_PATH + HRB_ENTRY_SIZE),
                 le_get32(hrb + HRB_SOBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR), le_get32(hrb + HRB_SOBJ_NR));
}

// The request as a line of the log; the in-process log is emptied, so that
// a long session does not grow it.
void logRequest(HomServer& server)
{
    if (!g_logFile.empty() && !server.requests().empty())
        if (FILE* out = std::fopen(g_logFile.c_str(), "a")) {
            const HomLoggedRequest& r = server.requests().back();
            std::fprintf(out,
                         "type %u function %u object %u application \"%s\" records %zu: remote rc %d, rc %u, "
                         "reason %u\n",
                         r.type, r.function, r.object, r.application.c_str(), r.records.size(), r.remoteRc,
                         r.returnCode, r.reasonCode);
            if (r.function == HRB_SCOPED_QUERY && r.hrb.size() >= HRB_SIZE)
                logScopedQuery(out, r);
            if (homIsCouplingRequest(r))
                logCoupling(out, r);
            if (g_logRecords) {
                logRecords(out, "  > ", r.records);
                logRecords(out, "  < ", r.replyRecords);
            }
            std::fclose(out);
        }
    server.clearLog();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int32_t
TXWQRHOM(const uint8_t* input, int32_t* inputLength, const uint8_t** output, int32_t* outputLength, int32_t* workArea)
{
    (void)workArea;
    if (!g_server) {
        g_server = makeServer();
        g_requests = 0;
    }
    const uint32_t length = inputLength && *inputLength > 0 ? static_cast<uint32_t>(*inputLength) : 0;
    if (length > 0 && input[0] == homwire::TYPE_HOM && ++g_requests == g_planned.from) {
        if (g_planned.faults)
            g_server->setFaults(*g_planned.faults);
        if (g_planned.canned)
            g_server->can(*g_planned.canned);
    }
    int32_t ignored = 0;
    const int32_t rc = g_server->call(input, length, output, outputLength ? outputLength : &ignored);
    logRequest(*g_server);
    // After the termination call the next session starts afresh.
    if (!output)
        g_server.reset();
    return rc;
}
