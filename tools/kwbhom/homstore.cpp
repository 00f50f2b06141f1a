#include "homstore.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "objs/lebytes.h"

namespace {

// The file: the magic, the format version, the UPKO count; per UPKO its
// name's length and bytes and its record count; per record its length and
// bytes; then the switch count and per switch its number, its device, its
// active matrix's record count and records, its file count and per file
// its "IFSI" record, port count and records; then an FNV-1a sum of
// everything before it. Little-endian.
constexpr char MAGIC[8] = {'K', 'W', 'B', 'U', 'P', 'K', 'O', '\n'};
// One line per change of the format.
constexpr uint32_t FIRST_FORMAT = 1;   // UPKOs only
constexpr uint32_t FORMAT_VERSION = 2; // the switches' memories after the UPKOs
constexpr uint32_t SWITCH_NUMBERS = 256;
constexpr uint32_t RECORD_HEADER = 8;

uint32_t fnv1a(const uint8_t* bytes, size_t size)
{
    uint32_t sum = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        sum = (sum ^ bytes[i]) * 16777619u;
    return sum;
}

void put32(std::vector<uint8_t>& out, uint32_t value)
{
    uint8_t bytes[4];
    le_put32(bytes, value);
    out.insert(out.end(), bytes, bytes + 4);
}

// A bounded reader over the file's bytes: every take is checked against
// what is left.
class Reader {
public:
    Reader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
    size_t at() const { return at_; }
    size_t left() const { return size_ - at_; }
    bool take32(uint32_t& value)
    {
        if (left() < 4)
            return false;
        value = le_get32(bytes_ + at_);
        at_ += 4;
        return true;
    }
    const uint8_t* take(size_t n)
    {
        if (left() < n)
            return nullptr;
        const uint8_t* p = bytes_ + at_;
        at_ += n;
        return p;
    }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t at_ = 0;
};

std::string at(size_t offset)
{
    return " at byte " + std::to_string(offset);
}

void putRecord(std::vector<uint8_t>& out, const HomRecord& record)
{
    put32(out, static_cast<uint32_t>(record.size()));
    out.insert(out.end(), record.begin(), record.end());
}

// One record: its length, at least its envelope and equal to its length
// field, then its bytes.
bool takeRecord(Reader& in, HomRecord& record, std::string& error)
{
    uint32_t length = 0;
    const size_t start = in.at();
    if (!in.take32(length)) {
        error = "cut short" + at(start);
        return false;
    }
    const uint8_t* bytes = length >= RECORD_HEADER ? in.take(length) : nullptr;
    if (!bytes) {
        error = length < RECORD_HEADER ? "a record of " + std::to_string(length) + " bytes" + at(start)
                                       : "cut short in a record" + at(start);
        return false;
    }
    if (le_get32(bytes + 4) != length) {
        error = "a record whose length field is not its length" + at(start);
        return false;
    }
    record.assign(bytes, bytes + length);
    return true;
}

// A count of what follows, each taking at least `least` bytes: no count
// drives more steps than the file has bytes.
bool takeCount(Reader& in, uint32_t& count, size_t least, const char* what, std::string& error)
{
    if (!in.take32(count)) {
        error = "cut short" + at(in.at());
        return false;
    }
    if (count > in.left() / least) {
        error = "cut short: " + std::to_string(count) + " " + what + at(in.at());
        return false;
    }
    return true;
}

bool takeRecords(Reader& in, std::vector<HomRecord>& records, std::string& error)
{
    uint32_t count = 0;
    if (!takeCount(in, count, 4 + RECORD_HEADER, "records", error))
        return false;
    records.resize(count);
    for (HomRecord& r : records)
        if (!takeRecord(in, r, error))
            return false;
    return true;
}

bool readSwitches(Reader& in, std::map<uint32_t, HomSwitchMemory>& switches, std::string& error)
{
    uint32_t count = 0;
    if (!takeCount(in, count, 16, "switches", error))
        return false;
    for (uint32_t s = 0; s < count; ++s) {
        const size_t start = in.at();
        uint32_t number = 0;
        uint32_t device = 0;
        if (!in.take32(number) || !in.take32(device)) {
            error = "cut short" + at(start);
            return false;
        }
        if (number >= SWITCH_NUMBERS || switches.count(number)) {
            error = "switch " + std::to_string(number) +
                    (number >= SWITCH_NUMBERS ? " is no switch number" : " twice") + at(start);
            return false;
        }
        HomSwitchMemory& memory = switches[number];
        memory.device = device;
        uint32_t files = 0;
        if (!takeRecords(in, memory.active, error) ||
            !takeCount(in, files, 2 * (4 + RECORD_HEADER), "matrix files", error))
            return false;
        std::string refusal = homMatrixPortsRefusal(memory.active);
        memory.files.resize(files);
        for (HomMatrixFile& file : memory.files) {
            if (!refusal.empty())
                break;
            if (!takeRecord(in, file.ifsi, error) || !takeRecords(in, file.ports, error))
                return false;
            refusal = homMatrixFileRefusal(file.ifsi);
            if (refusal.empty())
                refusal = homMatrixPortsRefusal(file.ports);
            for (const HomMatrixFile& other : memory.files)
                if (refusal.empty() && &other != &file && !other.ifsi.empty() &&
                    std::memcmp(other.ifsi.data() + HOM_IFSI_ID, file.ifsi.data() + HOM_IFSI_ID, HOM_MATRIX_ID_LEN) ==
                        0)
                    refusal = "a matrix file twice";
        }
        if (!refusal.empty()) {
            error = "switch " + std::to_string(number) + ": " + refusal + at(start);
            return false;
        }
    }
    return true;
}

} // namespace

std::string HomStore::trimmed(const std::string& name)
{
    std::string s = name.substr(0, std::min<size_t>(name.size(), UPKO_NAME_MAX));
    const size_t end = s.find_last_not_of(" \0", std::string::npos, 2);
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

HomUpko* HomStore::find(const std::string& name)
{
    auto it = upkos_.find(trimmed(name));
    return it == upkos_.end() ? nullptr : &it->second;
}

std::vector<std::string> HomStore::names() const
{
    std::vector<std::string> list;
    for (const auto& [name, upko] : upkos_)
        list.push_back(name);
    return list;
}

bool HomStore::keyOf(const uint8_t* record, uint32_t length, std::string& key, std::string& error)
{
    const std::string type(reinterpret_cast<const char*>(record), 4);
    const uint32_t needed = length >= RECORD_HEADER ? RHKeyFieldsSize(record) : 0;
    if (needed == 0 && homLocalKeyOf(record, length, key))
        return true;
    if (needed == 0) {
        error = "a \"" + type + "\" record has no host key";
        return false;
    }
    if (length < needed) {
        error = "a \"" + type + "\" record of " + std::to_string(length) + " bytes is shorter than its key";
        return false;
    }
    RHKey k;
    RHKeyOf(record, k);
    key.assign(reinterpret_cast<const char*>(k.ab), RHKEY_SIZE);
    return true;
}

bool HomStore::put(HomUpko& upko, const uint8_t* record, uint32_t length, std::string& error)
{
    std::string key;
    if (!keyOf(record, length, key, error))
        return false;
    upko.families[std::string(reinterpret_cast<const char*>(record), 4)][key] = HomRecord(record, record + length);
    return true;
}

std::vector<uint8_t> HomStore::image() const
{
    std::vector<uint8_t> out(MAGIC, MAGIC + sizeof MAGIC);
    put32(out, FORMAT_VERSION);
    put32(out, static_cast<uint32_t>(upkos_.size()));
    for (const auto& [name, upko] : upkos_) {
        put32(out, static_cast<uint32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        uint32_t records = 0;
        for (const auto& family : upko.families)
            records += static_cast<uint32_t>(family.second.size());
        put32(out, records);
        for (const auto& family : upko.families)
            for (const auto& entry : family.second)
                putRecord(out, entry.second);
    }
    put32(out, static_cast<uint32_t>(switches_.size()));
    for (const auto& [number, memory] : switches_) {
        put32(out, number);
        put32(out, memory.device);
        put32(out, static_cast<uint32_t>(memory.active.size()));
        for (const HomRecord& r : memory.active)
            putRecord(out, r);
        put32(out, static_cast<uint32_t>(memory.files.size()));
        for (const HomMatrixFile& file : memory.files) {
            putRecord(out, file.ifsi);
            put32(out, static_cast<uint32_t>(file.ports.size()));
            for (const HomRecord& r : file.ports)
                putRecord(out, r);
        }
    }
    put32(out, fnv1a(out.data(), out.size()));
    return out;
}

bool HomStore::read(const uint8_t* bytes, size_t size, std::string& error)
{
    clear();
    std::map<std::string, HomUpko> upkos;
    std::map<uint32_t, HomSwitchMemory> switches;
    Reader in(bytes, size);
    const uint8_t* magic = in.take(sizeof MAGIC);
    uint32_t version = 0;
    uint32_t count = 0;
    if (!magic || std::memcmp(magic, MAGIC, sizeof MAGIC) != 0) {
        error = "not a UPKO store";
        return false;
    }
    if (!in.take32(version) || !in.take32(count)) {
        error = "cut short" + at(in.at());
        return false;
    }
    if (version != FORMAT_VERSION && version != FIRST_FORMAT) {
        error = "UPKO store format " + std::to_string(version) + " is not known";
        return false;
    }
    // Each UPKO takes at least its two counts: no count drives more steps
    // than the file has bytes.
    if (count > in.left() / 8) {
        error = "cut short: " + std::to_string(count) + " UPKOs" + at(in.at());
        return false;
    }
    for (uint32_t u = 0; u < count; ++u) {
        uint32_t nameLength = 0;
        if (!in.take32(nameLength)) {
            error = "cut short" + at(in.at());
            return false;
        }
        if (nameLength == 0 || nameLength > UPKO_NAME_MAX) {
            error = "a UPKO name of " + std::to_string(nameLength) + " bytes" + at(in.at());
            return false;
        }
        const uint8_t* name = in.take(nameLength);
        uint32_t records = 0;
        if (!name || !in.take32(records)) {
            error = "cut short" + at(in.at());
            return false;
        }
        const std::string upkoName(reinterpret_cast<const char*>(name), nameLength);
        if (upkos.count(upkoName)) {
            error = "UPKO " + upkoName + " twice" + at(in.at());
            return false;
        }
        HomUpko& upko = upkos[upkoName];
        if (records > in.left() / (4 + RECORD_HEADER)) {
            error = "cut short: " + std::to_string(records) + " records" + at(in.at());
            return false;
        }
        for (uint32_t r = 0; r < records; ++r) {
            const size_t start = in.at();
            HomRecord record;
            if (!takeRecord(in, record, error))
                return false;
            std::string reason;
            if (!put(upko, record.data(), static_cast<uint32_t>(record.size()), reason)) {
                error = reason + at(start);
                return false;
            }
        }
    }
    if (version == FORMAT_VERSION && !readSwitches(in, switches, error))
        return false;
    const size_t summed = in.at();
    uint32_t sum = 0;
    if (!in.take32(sum)) {
        error = "cut short" + at(in.at());
        return false;
    }
    if (in.left() != 0) {
        error = "bytes after the end" + at(in.at());
        return false;
    }
    if (sum != fnv1a(bytes, summed)) {
        error = "the check sum does not match";
        return false;
    }
    upkos_ = std::move(upkos);
    switches_ = std::move(switches);
    return true;
}

bool HomStore::save(const std::string& path, std::string& error) const
{
    // Written beside the file and renamed, so that a failed save leaves the
    // last good file.
    const std::vector<uint8_t> bytes = image();
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            error = path + ": cannot be written";
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": cannot be written";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool HomStore::load(const std::string& path, std::string& error)
{
    clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // Read a block at a time: a byte at a time was most of an agent's start
    // on the road's store of several megabytes.
    constexpr size_t BLOCK = 1 << 16;
    std::vector<uint8_t> bytes;
    while (in) {
        const size_t have = bytes.size();
        bytes.resize(have + BLOCK);
        in.read(reinterpret_cast<char*>(bytes.data() + have), BLOCK);
        bytes.resize(have + static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    std::string reason;
    if (!read(bytes.data(), bytes.size(), reason)) {
        error = path + ": " + reason;
        return false;
    }
    return true;
}
