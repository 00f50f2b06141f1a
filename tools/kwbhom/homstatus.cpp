#include "homstatus.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

#include "hi/homcall.h"
#include "hi/rhhrb.h"
#include "homserver.h"
#include "objs/lebytes.h"

namespace {

constexpr uint32_t QUERY_SASI_WITH_SLI = 97;
constexpr size_t IHQ_ROOM = 4;
constexpr uint32_t IHQ_HEADER = 64;
constexpr uint32_t IHQ_ENTRY = 144;
constexpr char THIS_SYSTEM[] = "THIS-SYS";

// What is wrong with an "image" line's words, or empty.
std::string readImage(const std::vector<std::string>& w, HomImage& image)
{
    if (w.size() != 10 && w.size() != 14)
        return "an image line has 9 facts, or 13 with its server";
    for (size_t k = 1; k < 10; ++k)
        if (w[k].size() > 8)
            return "'" + w[k] + "' is longer than 8 characters";
    image.system = w[1];
    image.clowder = w[2];
    image.appl = w[3] == "-" ? "" : w[3];
    image.processor = w[4];
    image.partition = w[5] == "-" ? "" : w[5];
    if (!homParseNumber(w[6], image.mode))
        return "the mode '" + w[6] + "' is not a number";
    if (w[7] != "Y" && w[7] != "N")
        return "the skelda fact is Y or N, not '" + w[7] + "'";
    image.skelda = w[7] == "Y";
    if (w[8].size() > 4)
        return "the release '" + w[8] + "' is longer than 4 characters";
    image.release = w[8];
    if (!homParseNumber(w[9], image.statusBits))
        return "the status bits '" + w[9] + "' are not a number";
    if (w.size() == 14) {
        if (w[10] != "server")
            return "'" + w[10] + "' where 'server' belongs";
        if (w[11].size() > 64 || w[12].size() > 40)
            return "the server's name or address is too long";
        image.server = true;
        image.serverName = w[11];
        image.serverAddress = w[12];
        if (!homParseNumber(w[13], image.serverPort))
            return "the port '" + w[13] + "' is not a number";
    }
    return "";
}

// What is wrong with a "chpid" line's words, or empty.
std::string readChpid(const std::vector<std::string>& w, HomChpidStatus& line)
{
    if (w.size() != 9 && w.size() != 10)
        return "a chpid line has 8 facts, or 9 with the type text";
    if (w[1].size() > 8 || w[2].size() > 8)
        return "the application or processor name is longer than 8 characters";
    line.appl = w[1];
    line.processor = w[2];
    uint32_t* numbers[] = {&line.css, &line.chpid, &line.configStatus, &line.errorStatus, &line.txrx, &line.type};
    for (size_t k = 0; k < std::size(numbers); ++k)
        if (!homParseNumber(w[3 + k], *numbers[k]))
            return "'" + w[3 + k] + "' is not a number";
    if (w.size() == 10) {
        if (w[9].size() > 5)
            return "the type text '" + w[9] + "' is longer than 5 characters";
        line.typeText = w[9];
    }
    return "";
}

// What is wrong with a "port" line's words, or empty.
std::string readPort(const std::vector<std::string>& w, HomPortStatus& line)
{
    if (w.size() != 7 && w.size() != 8)
        return "a port line has 6 facts, or 7 with the connected port";
    if (w[1].size() > 8)
        return "'" + w[1] + "' is longer than 8 characters";
    line.appl = w[1];
    uint32_t* numbers[] = {&line.device, &line.port, &line.status, &line.txrx, &line.type};
    for (size_t k = 0; k < std::size(numbers); ++k)
        if (!homParseNumber(w[2 + k], *numbers[k]))
            return "'" + w[2 + k] + "' is not a number";
    if (line.device > 0xFFFF || line.txrx > 7)
        return "the device is a number of 16 bits, the TX/RX type one of 0 to 7";
    if (w.size() == 8) {
        line.connected = true;
        if (!homParseNumber(w[7], line.connectedPort))
            return "the connected port '" + w[7] + "' is not a number";
    }
    return "";
}

// Reads the numbers of a line's words from `first` on, or names the one
// that is not a number.
std::string readNumbers(const std::vector<std::string>& w, size_t first, std::initializer_list<uint32_t*> numbers)
{
    size_t k = first;
    for (uint32_t* number : numbers) {
        if (!homParseNumber(w[k], *number))
            return "'" + w[k] + "' is not a number";
        ++k;
    }
    return "";
}

// What is wrong with a "device", "path", "switch" or "lpe" line's words, or
// empty: an application name, a device (or control unit) number of 16
// bits, then numbers.
std::string readDeviceLine(const std::vector<std::string>& w, std::string& appl, uint32_t& device,
                           std::initializer_list<uint32_t*> numbers)
{
    if (w.size() != 3 + numbers.size())
        return "a " + w[0] + " line has " + std::to_string(2 + numbers.size()) + " facts";
    if (w[1].size() > 8)
        return "'" + w[1] + "' is longer than 8 characters";
    appl = w[1];
    const std::string what = readNumbers(w, 2, {&device});
    if (!what.empty())
        return what;
    if (device > 0xFFFF)
        return "the device is a number of 16 bits";
    return readNumbers(w, 3, numbers);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A node descriptor as 64 hex digits.
bool readDescriptor(const std::string& text, uint8_t (&bytes)[32])
{
    if (text.size() != 2 * sizeof bytes)
        return false;
    for (size_t k = 0; k < sizeof bytes; ++k) {
        const int high = hexDigit(text[2 * k]);
        const int low = hexDigit(text[2 * k + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[k] = static_cast<uint8_t>(high << 4 | low);
    }
    return true;
}

// The facts a sense line of each kind may have after its descriptor.
size_t sensedExtras(const std::string& kind)
{
    if (kind == "chpid" || kind == "device")
        return 1;
    if (kind == "port")
        return 2;
    return 0;
}

// What is wrong with a "sense" line's key, or empty.
std::string readSensedKey(const std::string& word, HomSensed& line)
{
    if (line.kind == "processor")
        return word.size() > 8 ? "the processor '" + word + "' is longer than 8 characters" : "";
    if (line.kind == "port") {
        const size_t slash = word.find('/');
        if (slash == std::string::npos || !homParseNumber(word.substr(0, slash), line.key) ||
            !homParseNumber(word.substr(slash + 1), line.port) || line.key > 0xFFFF || line.port > 0xFF)
            return "a port's key is its switch device and its address, as 0x0E10/0x05";
        return "";
    }
    if (!homParseNumber(word, line.key))
        return "'" + word + "' is not a number";
    if ((line.kind == "switch" || line.kind == "device" || line.kind == "cu") && line.key > 0xFFFF)
        return "the " + line.kind + " is a number of 16 bits";
    return "";
}

// What is wrong with a "sense" line's words, or empty.
std::string readSensed(const std::vector<std::string>& w, HomSensed& line)
{
    if (w.size() < 5)
        return "a sense line has an application, a kind, a key and a descriptor";
    if (w[1].size() > 8)
        return "'" + w[1] + "' is longer than 8 characters";
    line.appl = w[1];
    line.kind = w[2];
    static const char* const kinds[] = {"processor", "chpid", "switch", "port", "cu", "device"};
    if (std::find(std::begin(kinds), std::end(kinds), line.kind) == std::end(kinds))
        return "'" + line.kind + "' is no kind of sensed object";
    if (w.size() > 5 + sensedExtras(line.kind))
        return "a sense line of a " + line.kind + " has at most " + std::to_string(4 + sensedExtras(line.kind)) +
               " facts";
    const std::string what = readSensedKey(w[3], line);
    if (!what.empty())
        return what;
    if (!readDescriptor(w[4], line.descriptor))
        return "the descriptor '" + w[4] + "' is not 64 hex digits";
    if (w.size() > 5 && line.kind == "device") {
        if (w[5].size() > 6)
            return "the VOLSER '" + w[5] + "' is longer than 6 characters";
        line.volser = w[5];
    } else if (w.size() > 5 && !readDescriptor(w[5], line.attached)) {
        return "the attached descriptor '" + w[5] + "' is not 64 hex digits";
    }
    if (w.size() > 6) {
        if (w[6].size() > 24)
            return "the port name '" + w[6] + "' is longer than 24 characters";
        line.portName = w[6];
    }
    return "";
}

void putText(HomRecord& r, size_t at, const std::string& text, size_t width)
{
    std::memset(r.data() + at, ' ', width);
    std::memcpy(r.data() + at, text.data(), std::min(text.size(), width));
}

HomRecord record(const char* type, uint32_t length)
{
    HomRecord r(length);
    std::memcpy(r.data(), type, 4);
    le_put32(r.data() + 4, length);
    return r;
}

// The sense line of an object, or null; a processor's by its image alone.
const HomSensed* sensedOf(const HomStatusTable& table, const std::string& kind, const std::string& appl,
                          uint32_t key = 0, uint32_t port = 0)
{
    const auto found = table.sensedAt.find({kind, appl, key, port});
    return found != table.sensedAt.end() ? &table.sensed[found->second] : nullptr;
}

HomRecord sasi(const HomImage& image, bool withSLI)
{
    HomRecord r = record("SASI", 196);
    putText(r, 8, image.clowder, 8);
    putText(r, 16, image.system, 8);
    putText(r, 24, image.processor, 8);
    putText(r, 32, image.partition, 8);
    putText(r, 40, "", 8);
    putText(r, 48, "", 2);
    le_put32(r.data() + 56, image.mode);
    putText(r, 60, "", 4);
    r[74] = withSLI ? 'Y' : 'N';
    r[75] = 'Y';
    putText(r, 76, "", 24);
    putText(r, 108, "", 48);
    return r;
}

HomRecord sli(const HomImage& image)
{
    HomRecord r = record("SLI ", 200);
    putText(r, 8, image.serverName, 64);
    putText(r, 72, image.serverAddress, 40);
    le_put32(r.data() + 112, image.serverPort);
    putText(r, 116, "", 20);
    return r;
}

// An entity-host record answered by the primary image, with `about` as
// `reporters` see it.
HomRecord ihq(const HomStatusTable& table, const std::vector<std::pair<const HomImage*, const HomImage*>>& entries)
{
    const size_t count = entries.size();
    HomRecord r = record("IHQ ", static_cast<uint32_t>(IHQ_HEADER + IHQ_ENTRY * std::max(count, IHQ_ROOM)));
    le_put32(r.data() + 12, static_cast<uint32_t>(count));
    putText(r, 32, "", 8);
    for (const HomImage& image : table.images)
        if (image.system == table.primary) {
            putText(r, 40, image.clowder, 8);
            putText(r, 48, image.system, 8);
        }
    for (size_t k = 0; k < count; ++k) {
        const auto& [about, reporter] = entries[k];
        const size_t at = IHQ_HEADER + IHQ_ENTRY * k;
        putText(r, at, about->appl, 8);
        putText(r, at + 8, about->clowder, 8);
        putText(r, at + 16, about->system, 8);
        putText(r, at + 24, about->release, 4);
        le_put32(r.data() + at + 28, about->statusBits);
        putText(r, at + 36, about->processor, 26);
        putText(r, at + 64, reporter->appl, 8);
        putText(r, at + 72, "", 44);
        le_put32(r.data() + at + 116, 1);
        putText(r, at + 120, "", 16);
        if (const HomSensed* sensed = sensedOf(table, "processor", about->appl))
            std::memcpy(r.data() + at + 32, sensed->descriptor, sizeof sensed->descriptor);
    }
    return r;
}

// The names of a "CII " list record, within its length.
std::vector<std::string> listNames(const HomRecord& r)
{
    std::vector<std::string> names;
    if (r.size() < CII_HEADER)
        return names;
    const uint32_t count = le_get32(r.data() + CII_COUNT);
    for (uint32_t k = 0; k < count && CII_HEADER + (k + 1) * CII_ENTRY <= r.size(); ++k) {
        std::string name(reinterpret_cast<const char*>(r.data()) + CII_HEADER + k * CII_ENTRY + CII_ENTRY_NAME,
                         HRB_NAME_LEN);
        name.erase(name.find_last_not_of(' ') + 1);
        names.push_back(name);
    }
    return names;
}

bool asksQuery(const uint8_t* hrb, uint32_t code)
{
    for (uint32_t k = 0; k < HRB_QUAL_ENTRIES; ++k)
        if (le_get32(hrb + HRB_QUAL + k * HRB_ENTRY_SIZE + HRB_QUAL_CODE) == code)
            return true;
    return false;
}

// The table, read at the first status request.
const HomStatusTable* tableOf(HomServer& server, HomReply& failure)
{
    static const HomServer* readBy = nullptr;
    static std::string readFrom;
    static HomStatusTable table;
    const std::string& file = server.settings().statusFile;
    if (&server != readBy || file != readFrom) {
        std::string error;
        table = HomStatusTable{};
        if (file.empty()) {
            failure = HomReply::failed(HOM_FAILED, "the status queries are not served without a status table");
            return nullptr;
        }
        if (!homReadStatusTable(file, table, error)) {
            failure = HomReply::failed(HOM_FAILED, error);
            return nullptr;
        }
        readBy = &server;
        readFrom = file;
    }
    return &table;
}

HomReply activityStatus(HomServer& server, const HomRequest& request)
{
    HomReply reply;
    // A host without a status table knows no system images: the
    // configuration's open asks it all the same.
    if (server.settings().statusFile.empty())
        return reply;
    const HomStatusTable* table = tableOf(server, reply);
    if (!table)
        return reply;
    const bool withSLIs = asksQuery(request.hrb, QUERY_SASI_WITH_SLI);
    for (const HomImage& image : table->images) {
        reply.records.push_back(sasi(image, image.server && withSLIs));
        if (image.server && withSLIs)
            reply.records.push_back(sli(image));
    }
    return reply;
}

HomReply entityHost(HomServer& server, const HomRequest& request)
{
    HomReply reply;
    const HomStatusTable* table = tableOf(server, reply);
    if (!table)
        return reply;
    std::vector<const HomImage*> responding;
    for (const HomImage& image : table->images)
        if (image.skelda && !image.appl.empty())
            responding.push_back(&image);
    // The objects record comes first, the scope behind it.
    std::vector<std::vector<std::string>> lists;
    for (const HomRecord& r : request.records)
        if (r.size() >= 4 && std::memcmp(r.data(), "CII ", 4) == 0)
            lists.push_back(listNames(r));
    // Scoped to the answering host alone: every image reports on itself.
    if (lists.empty() || (lists.size() == 1 && lists[0] == std::vector<std::string>{THIS_SYSTEM})) {
        std::vector<std::pair<const HomImage*, const HomImage*>> entries;
        for (const HomImage* image : responding)
            entries.emplace_back(image, image);
        reply.records.push_back(ihq(*table, entries));
        return reply;
    }
    std::vector<const HomImage*> reporters;
    for (const HomImage* image : responding)
        if (lists.size() < 2 || std::find(lists[1].begin(), lists[1].end(), image->appl) != lists[1].end())
            reporters.push_back(image);
    for (const std::string& name : lists[0]) {
        std::vector<std::pair<const HomImage*, const HomImage*>> entries;
        for (const HomImage& about : table->images)
            if (about.appl == name && !name.empty())
                for (const HomImage* reporter : reporters)
                    entries.emplace_back(&about, reporter);
        reply.records.push_back(ihq(*table, entries));
    }
    return reply;
}

// The query replies hold room for four entries and grow beyond.
constexpr uint32_t QUERY_HEADER = 32;
constexpr size_t QUERY_ROOM = 4;
constexpr uint32_t ICHQ_ENTRY = 144;
constexpr uint32_t ISIQ_ENTRY = 160;
constexpr uint32_t QUERY_COUNT = 8;
constexpr uint32_t QUERY_APPL = 16;

HomRecord queryRecord(const char* type, const std::string& appl, uint32_t stride, size_t entries)
{
    HomRecord r = record(type, static_cast<uint32_t>(QUERY_HEADER + stride * std::max(entries, QUERY_ROOM)));
    le_put32(r.data() + QUERY_COUNT, static_cast<uint32_t>(entries));
    putText(r, QUERY_APPL, appl, 8);
    return r;
}

// A node descriptor the switch or channel has not reported: blank texts.
void blankDescriptor(HomRecord& r, size_t at)
{
    putText(r, at + 4, "", 26);
}

// The descriptor at `at` and, where `attachedAt` is given, the attached one:
// as sensed, or not reported.
void putDescriptors(HomRecord& r, const HomSensed* sensed, size_t at, size_t attachedAt = 0)
{
    blankDescriptor(r, at);
    if (attachedAt != 0)
        blankDescriptor(r, attachedAt);
    if (sensed == nullptr)
        return;
    std::memcpy(r.data() + at, sensed->descriptor, sizeof sensed->descriptor);
    if (attachedAt != 0)
        std::memcpy(r.data() + attachedAt, sensed->attached, sizeof sensed->attached);
}

// The objects a query asks about: all of them when it names none.
class Asked {
public:
    explicit Asked(const std::vector<uint32_t>& objects) : all_(objects.empty()), set_(objects.begin(), objects.end())
    {
    }
    bool operator()(uint32_t number) const { return all_ || set_.count(number) != 0; }

private:
    bool all_;
    std::set<uint32_t> set_;
};

// The lines of one host for a query's objects (numbers shifted by `shift`
// bits; all of them for a query without), then a line for each object that only a sense line names,
// kept in `only`.
template <class Line>
std::vector<const Line*> hostLines(const HomStatusTable& table, const std::vector<Line>& lines, const std::string& appl,
                                   const std::vector<uint32_t>& objects, uint32_t shift, const std::string& kind,
                                   uint32_t Line::*key, std::vector<Line>& only)
{
    const Asked asked(objects);
    std::vector<const Line*> out;
    for (const Line& line : lines)
        if (line.appl == appl && asked(line.*key << shift))
            out.push_back(&line);
    for (const HomSensed& sensed : table.sensed) {
        if (sensed.kind != kind || sensed.appl != appl || !asked(sensed.key << shift) ||
            std::any_of(out.begin(), out.end(), [&](const Line* line) { return line->*key == sensed.key; }))
            continue;
        Line line{};
        line.appl = appl;
        line.*key = sensed.key;
        only.push_back(line);
    }
    for (const Line& line : only)
        out.push_back(&line);
    return out;
}

HomRecord ichq(const HomStatusTable& table, const std::string& appl, const std::vector<const HomChpidStatus*>& lines)
{
    HomRecord r = queryRecord("ICHQ", appl, ICHQ_ENTRY, lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        const HomChpidStatus& c = *lines[k];
        const size_t at = QUERY_HEADER + ICHQ_ENTRY * k;
        le_put32(r.data() + at, c.chpid);
        le_put32(r.data() + at + 8, c.type);
        le_put32(r.data() + at + 12, c.txrx);
        le_put32(r.data() + at + 16, c.configStatus);
        le_put32(r.data() + at + 20, c.errorStatus);
        putText(r, at + 24, c.typeText, 5);
        putDescriptors(r, sensedOf(table, "chpid", appl, c.chpid), at + 32, at + 64);
        putText(r, at + 96, "", 32);
    }
    return r;
}

HomRecord isiq(const HomStatusTable& table, const std::string& appl, uint32_t deviceKey,
               const std::vector<const HomPortStatus*>& lines)
{
    HomRecord r = queryRecord("ISIQ", appl, ISIQ_ENTRY, lines.size());
    le_put32(r.data() + 24, deviceKey);
    for (size_t k = 0; k < lines.size(); ++k) {
        const HomPortStatus& p = *lines[k];
        const size_t at = QUERY_HEADER + ISIQ_ENTRY * k;
        uint32_t status = p.status | p.txrx << 24;
        if (p.connected)
            status |= 0x10000000u;
        le_put32(r.data() + at, p.port);
        le_put32(r.data() + at + 4, p.port);
        le_put32(r.data() + at + 12, status);
        le_put32(r.data() + at + 16, p.connectedPort);
        le_put32(r.data() + at + 20, p.type);
        const HomSensed* sensed = sensedOf(table, "port", appl, deviceKey >> 16, p.port);
        putText(r, at + 24, sensed != nullptr ? sensed->portName : "", 24);
        putText(r, at + 48, "", 32);
        putDescriptors(r, sensed, at + 80, at + 112);
    }
    return r;
}

bool listed(const std::vector<uint32_t>& numbers, uint32_t number)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

constexpr uint32_t IDDQ_ENTRY = 96;
constexpr uint32_t ISEQ_ENTRY = 192;
constexpr uint32_t IDRQ_HEADER = 80;
constexpr uint32_t IDRQ_ENTRY = 152;
constexpr uint32_t IDRQ_COUNT = 12;
constexpr uint32_t QUERY_PATHS_TEST = 106;
// Both bits of an entry's flags: a logical path is established.
constexpr uint32_t IDRQ_LOGICAL_PATH = 0xC0000000u;

HomRecord iddq(const HomStatusTable& table, const std::string& appl, const std::vector<const HomDeviceStatus*>& lines)
{
    HomRecord r = queryRecord("IDDQ", appl, IDDQ_ENTRY, lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        const size_t at = QUERY_HEADER + IDDQ_ENTRY * k;
        le_put32(r.data() + at, lines[k]->device << 16);
        le_put32(r.data() + at + 4, lines[k]->scpState);
        const HomSensed* sensed = sensedOf(table, "device", appl, lines[k]->device);
        putDescriptors(r, sensed, at + 8);
        putText(r, at + 40, sensed != nullptr ? sensed->volser : "", 6);
        le_put32(r.data() + at + 48, lines[k]->group);
        putText(r, at + 52, "", 8);
        putText(r, at + 60, "", 4);
        putText(r, at + 64, "", 32);
    }
    return r;
}

HomRecord idrq(const std::vector<const HomPathStatus*>& lines)
{
    const size_t room = std::max(lines.size(), QUERY_ROOM);
    HomRecord r = record("IDRQ", static_cast<uint32_t>(IDRQ_HEADER + IDRQ_ENTRY * room));
    le_put32(r.data() + IDRQ_COUNT, static_cast<uint32_t>(lines.size()));
    putText(r, 28, "", 4);
    putText(r, 32, "", 24);
    for (size_t k = 0; k < lines.size(); ++k) {
        const size_t at = IDRQ_HEADER + IDRQ_ENTRY * k;
        putText(r, at, lines[k]->appl, 8);
        le_put32(r.data() + at + 8, lines[k]->chpid);
        putText(r, at + 40, lines[k]->appl, 8);
        le_put32(r.data() + at + 48, lines[k]->errorStatus);
        le_put32(r.data() + at + 52, lines[k]->scpBits);
        putText(r, at + 64, "", 71);
    }
    return r;
}

HomRecord iseq(const HomStatusTable& table, const std::string& appl, const std::vector<const HomSwitchStatus*>& lines)
{
    HomRecord r = queryRecord("ISEQ", appl, ISEQ_ENTRY, lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        const size_t at = QUERY_HEADER + ISEQ_ENTRY * k;
        le_put32(r.data() + at, lines[k]->device << 16);
        le_put32(r.data() + at + 8, lines[k]->switchId);
        le_put32(r.data() + at + 12, lines[k]->opStatus);
        le_put32(r.data() + at + 16, lines[k]->scpState);
        le_put32(r.data() + at + 24, lines[k]->ports);
        // Of the two descriptors, the switch's own is the second.
        blankDescriptor(r, at + 32);
        putDescriptors(r, sensedOf(table, "switch", appl, lines[k]->device), at + 64);
        putText(r, at + 96, "", 32);
        putText(r, at + 129, "", 7);
    }
    return r;
}

// The records of each asked host that has lines for the asked objects
// (numbers shifted by `shift` bits).
template <class Line, class Build>
void perHostRecords(HomReply& reply, const HomStatusTable& table, const HomQueryLists& lists,
                    const std::vector<Line>& lines, const std::string& kind, uint32_t shift, uint32_t Line::*key,
                    Build build)
{
    for (const std::string& appl : lists.scope) {
        std::vector<Line> only;
        const std::vector<const Line*> asked = hostLines(table, lines, appl, lists.objects, shift, kind, key, only);
        if (!asked.empty())
            reply.records.push_back(build(table, appl, asked));
    }
}

constexpr uint32_t ICUQ_ENTRY = 192;

HomRecord icuq(const std::string& appl, const std::vector<const HomSensed*>& lines)
{
    HomRecord r = queryRecord("ICUQ", appl, ICUQ_ENTRY, lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        const size_t at = QUERY_HEADER + ICUQ_ENTRY * k;
        le_put32(r.data() + at, lines[k]->key);
        // The node descriptor and the node element both as sensed.
        putDescriptors(r, lines[k], at + 32);
        putDescriptors(r, lines[k], at + 64);
        putText(r, at + 96, "", 32);
        putText(r, at + 132, "", 8);
        putText(r, at + 140, "", 4);
        putText(r, at + 144, "", 32);
    }
    return r;
}

} // namespace

bool homParseNumber(const std::string& text, uint32_t& value)
{
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(text.c_str(), &end, 0);
    if (text.empty() || *end || parsed > 0xFFFFFFFFul)
        return false;
    value = static_cast<uint32_t>(parsed);
    return true;
}

HomQueryLists homQueryLists(uint32_t objectCode, const std::vector<HomRecord>& records)
{
    HomQueryLists lists;
    for (const HomRecord& r : records) {
        if (r.size() < CII_HEADER || std::memcmp(r.data(), "CII ", 4) != 0)
            continue;
        const uint32_t kind = le_get32(r.data() + CII_KIND);
        if (kind == HRB_SCOPE_OBJ) {
            lists.scope = listNames(r);
            continue;
        }
        if (kind != objectCode)
            continue;
        const uint32_t count = le_get32(r.data() + CII_COUNT);
        for (uint32_t k = 0; k < count && CII_HEADER + (k + 1) * CII_ENTRY <= r.size(); ++k)
            lists.objects.push_back(le_get32(r.data() + CII_HEADER + k * CII_ENTRY + CII_ENTRY_NUMBER));
    }
    return lists;
}

HomReply homChpidQuery(HomServer& server, const HomRequest& request)
{
    HomReply reply;
    const HomStatusTable* table = tableOf(server, reply);
    if (!table)
        return reply;
    perHostRecords(reply, *table, homQueryLists(HRB_CHPID, request.records), table->chpids, "chpid", 0,
                   &HomChpidStatus::chpid, ichq);
    return reply;
}

// The port query names the switch by the device the host reaches it
// through, in the first path entry, with the host behind it.
HomReply homPortQuery(HomServer& server, const HomRequest& request)
{
    HomReply reply;
    const HomStatusTable* table = tableOf(server, reply);
    if (!table)
        return reply;
    const uint32_t device = le_get32(request.hrb + HRB_OBJ_PATH + HRB_PATH_CODE);
    const uint32_t deviceKey = le_get32(request.hrb + HRB_OBJ_PATH + HRB_PATH_NR);
    const uint32_t host = le_get32(request.hrb + HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_CODE);
    if (device != HRB_DEV || host != HRB_SCOPE_OBJ || (deviceKey & 0xFFFF) != 0)
        return HomReply::failed(HOM_BAD_INPUT, "the port query names no switch device and host in its path");
    const HomQueryLists lists = homQueryLists(HRB_PORT, request.records);
    const Asked asked(lists.objects);
    for (const std::string& appl : lists.scope) {
        std::vector<const HomPortStatus*> lines;
        for (const HomPortStatus& line : table->ports)
            if (line.appl == appl && line.device == deviceKey >> 16 && asked(line.port))
                lines.push_back(&line);
        // The ports that only sense lines name.
        std::vector<HomPortStatus> only;
        for (const HomSensed& sensed : table->sensed)
            if (sensed.kind == "port" && sensed.appl == appl && sensed.key == deviceKey >> 16 && asked(sensed.port) &&
                std::none_of(lines.begin(), lines.end(),
                             [&](const HomPortStatus* p) { return p->port == sensed.port; }))
                only.push_back({.appl = appl, .device = sensed.key, .port = sensed.port});
        for (const HomPortStatus& line : only)
            lines.push_back(&line);
        if (!lines.empty())
            reply.records.push_back(isiq(*table, appl, deviceKey, lines));
    }
    return reply;
}

HomReply homDeviceQuery(HomServer& server, const HomRequest& request)
{
    HomReply reply;
    const HomStatusTable* table = tableOf(server, reply);
    if (!table)
        return reply;
    perHostRecords(reply, *table, homQueryLists(HRB_DEV, request.records), table->devices, "device", 16,
                   &HomDeviceStatus::device, iddq);
    return reply;
}

// The relation query names the device in the request's object number; a
// path test names the CHPIDs to test as its objects, and a CHPID the host
// has no path line for gives no entry.
HomReply homDevicePathQuery(HomServer& server, const HomRequest& request)
{
    HomReply reply;
    const HomStatusTable* table = tableOf(server, reply);
    if (!table)
        return reply;
    const uint32_t deviceKey = le_get32(request.hrb + HRB_OBJ_NR);
    if ((deviceKey & 0xFFFF) != 0)
        return HomReply::failed(HOM_BAD_INPUT, "the relation query names no device number");
    const bool test = asksQuery(request.hrb, QUERY_PATHS_TEST);
    const HomQueryLists lists = homQueryLists(HRB_CHPID, request.records);
    std::vector<const HomPathStatus*> lines;
    for (const HomPathStatus& line : table->paths)
        if (line.device == deviceKey >> 16 &&
            std::find(lists.scope.begin(), lists.scope.end(), line.appl) != lists.scope.end() &&
            (!test || listed(lists.objects, line.chpid)))
            lines.push_back(&line);
    reply.records.push_back(idrq(lines));
    return reply;
}

// The switch query names the switch devices as objects of the device kind.
HomReply homSwitchQuery(HomServer& server, const HomRequest& request)
{
    HomReply reply;
    const HomStatusTable* table = tableOf(server, reply);
    if (!table)
        return reply;
    perHostRecords(reply, *table, homQueryLists(HRB_DEV, request.records), table->switches, "switch", 16,
                   &HomSwitchStatus::device, iseq);
    return reply;
}

// The control unit's relation query: one "IDRQ" with an entry per CHPID
// that a host of the scope reports with a logical path to it.
HomReply controlUnitRelations(const HomStatusTable& table, const HomQueryLists& lists)
{
    std::vector<const HomLpeStatus*> lines;
    for (const HomLpeStatus& line : table.lpes)
        if (listed(lists.objects, line.cu) &&
            std::find(lists.scope.begin(), lists.scope.end(), line.appl) != lists.scope.end())
            lines.push_back(&line);
    const size_t room = std::max(lines.size(), QUERY_ROOM);
    HomRecord r = record("IDRQ", static_cast<uint32_t>(IDRQ_HEADER + IDRQ_ENTRY * room));
    le_put32(r.data() + IDRQ_COUNT, static_cast<uint32_t>(lines.size()));
    for (size_t k = 0; k < lines.size(); ++k) {
        const size_t at = IDRQ_HEADER + IDRQ_ENTRY * k;
        putText(r, at, lines[k]->appl, 8);
        le_put32(r.data() + at + 8, lines[k]->chpid);
        putText(r, at + 40, lines[k]->appl, 8);
        le_put32(r.data() + at + 56, IDRQ_LOGICAL_PATH);
    }
    HomReply reply;
    reply.records.push_back(r);
    return reply;
}

// The control-unit query of sensing and status: an "ICUQ" per asked host
// with sense lines for the asked control units; the relation query (its
// second object the hosts) its logical paths.
HomReply homControlUnitQuery(HomServer& server, const HomRequest& request)
{
    HomReply reply;
    const HomStatusTable* table = tableOf(server, reply);
    if (!table)
        return reply;
    const HomQueryLists lists = homQueryLists(HRB_PCU, request.records);
    if (le_get32(request.hrb + HRB_SOBJ_CODE) == HRB_SCOPE_OBJ)
        return controlUnitRelations(*table, lists);
    const Asked asked(lists.objects);
    for (const std::string& appl : lists.scope) {
        std::vector<const HomSensed*> lines;
        for (const HomSensed& line : table->sensed)
            if (line.kind == "cu" && line.appl == appl && asked(line.key))
                lines.push_back(&line);
        if (!lines.empty())
            reply.records.push_back(icuq(appl, lines));
    }
    return reply;
}

bool homReadStatusTable(const std::string& file, HomStatusTable& table, std::string& error)
{
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        std::string what;
        if (w.empty() || w[0][0] == '#')
            continue;
        if (w[0] == "image") {
            HomImage image;
            what = readImage(w, image);
            if (what.empty())
                table.images.push_back(image);
        } else if (w[0] == "chpid") {
            HomChpidStatus chpid;
            what = readChpid(w, chpid);
            if (what.empty())
                table.chpids.push_back(chpid);
        } else if (w[0] == "port") {
            HomPortStatus port;
            what = readPort(w, port);
            if (what.empty())
                table.ports.push_back(port);
        } else if (w[0] == "device") {
            HomDeviceStatus device;
            what = readDeviceLine(w, device.appl, device.device, {&device.scpState, &device.group});
            if (what.empty())
                table.devices.push_back(device);
        } else if (w[0] == "path") {
            HomPathStatus path;
            what = readDeviceLine(w, path.appl, path.device, {&path.chpid, &path.errorStatus, &path.scpBits});
            if (what.empty())
                table.paths.push_back(path);
        } else if (w[0] == "lpe") {
            HomLpeStatus lpe;
            what = readDeviceLine(w, lpe.appl, lpe.cu, {&lpe.chpid});
            if (what.empty())
                table.lpes.push_back(lpe);
        } else if (w[0] == "switch") {
            HomSwitchStatus sw;
            if (w.size() == 7)
                what = readDeviceLine(w, sw.appl, sw.device, {&sw.opStatus, &sw.scpState, &sw.switchId, &sw.ports});
            else if (w.size() == 5)
                what = readDeviceLine(w, sw.appl, sw.device, {&sw.opStatus, &sw.scpState});
            else
                what = "a switch line has 4 facts, or 6 with the switch's id and installed ports";
            if (what.empty())
                table.switches.push_back(sw);
        } else if (w[0] == "sense") {
            HomSensed sensed;
            what = readSensed(w, sensed);
            if (what.empty()) {
                // The first line of an object holds.
                table.sensedAt.emplace(std::make_tuple(sensed.kind, sensed.appl, sensed.key, sensed.port),
                                       table.sensed.size());
                table.sensed.push_back(sensed);
            }
        } else if (w[0] == "primary" && w.size() == 2) {
            table.primary = w[1];
        } else {
            what = "'" + w[0] + "' is no fact of the status table";
        }
        if (!what.empty()) {
            error = file + ":" + std::to_string(number) + ": " + what;
            return false;
        }
    }
    return true;
}

namespace {

// The relation query names CHPIDs as its second object, the status query
// nothing.
HomReply deviceQueries(HomServer& server, const HomRequest& request)
{
    if (le_get32(request.hrb + HRB_SOBJ_CODE) == HRB_CHPID)
        return homDevicePathQuery(server, request);
    return homDeviceQuery(server, request);
}

} // namespace

void homAddStatusRoutes(HomServer& server)
{
    server.route({HRB_ACT_STATUS, HRB_SASI, {}, {}, {}, activityStatus});
    server.route({HRB_SCOPED_QUERY, HRB_SCOPE_OBJ, {}, {}, HRB_SCOPE_OBJ, entityHost});
    server.route({HRB_SCOPED_QUERY, HRB_CHPID, {}, {}, {}, homChpidQuery});
    server.route({HRB_SCOPED_QUERY, HRB_PORT, {}, {}, {}, homPortQuery});
    server.route({HRB_SCOPED_QUERY, HRB_DEV, {}, {}, {}, deviceQueries});
    server.route({HRB_SCOPED_QUERY, HRB_SWITCH, {}, {}, {}, homSwitchQuery});
    server.route({HRB_SCOPED_QUERY, HRB_PCU, {}, {}, {}, homControlUnitQuery});
}
