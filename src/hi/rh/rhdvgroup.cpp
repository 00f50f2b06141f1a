// The compressed device groups of a "get all" reply: a DVI record stands for
// its device and the g devices after it, a DDI record behind it holds their
// keys, and the records after that (lists, attachments, OS connections)
// apply to every device of the group. The expansion gives every device its
// own copies, so that readers see the uncompressed reply. Overlapping
// groups of equal attributes form a run, emitted device number by device
// number in key order; the run is kept sorted from one number to the next,
// so only a change of its members or of their key order costs a sort.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "hi/rhdvi.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/op.h"

// A named namespace around the file's own names keeps them apart from the
// other files of the library's unity batches.
namespace rhdvgroup {
namespace {

constexpr int32_t TRACE_GROUPS = 40000;
constexpr uint32_t DVI_KEY = 8;
constexpr uint32_t DVI_ATTRIBUTES = 20; // equal from here in a run
constexpr uint32_t DVI_GROUP = 104;
constexpr uint32_t DDI_COUNT = 8;
constexpr uint32_t DDI_KEYS = 12; // key k at 12 + 4k, k from 1
constexpr uint32_t DAI_KEY = 8;
constexpr uint32_t DAI_UNIT_ADDRESS = 20;
constexpr uint32_t DAI_GROUP = 30;
constexpr uint32_t ODI_KEY = 8;
constexpr uint32_t LAST_DEVICE_NUMBER = 0xFFFF;
// Bytes of records an expanded reply may hold.
constexpr uint64_t EXPANDED_MAX = 0x7FFF0000;

bool isType(const uint8_t* record, const char* type)
{
    return rhHOMRecTypeIs(record, type) != 0;
}

bool piggyBacked(const uint8_t* record)
{
    return isType(record, "CII ") || isType(record, "CXI ") || isType(record, "CX2 ") || isType(record, "DAI ") ||
           isType(record, "ODI ");
}

uint32_t lengthOf(const uint8_t* record)
{
    return rhHOMRecLength(record);
}

// Whether a record is long enough for the fields the expansion writes; a
// shorter one is traced.
bool longEnough(const uint8_t* record, uint32_t minimum)
{
    if (lengthOf(record) >= minimum)
        return true;
    obuTrace(TRACE_GROUPS, __FILE__, __LINE__, "record of %lu bytes in a device group is too short", lengthOf(record));
    return false;
}

// One group record with what belongs to it.
struct Group {
    const uint8_t* dvi;
    const uint8_t* ddi; // null for none
    std::vector<const uint8_t*> piggyBacked;
    uint32_t first;   // device number
    uint32_t devices; // g + 1
    uint32_t last() const { return first + devices - 1; }
};

bool cannotAccess(const Group& group, uint32_t d, const char* why, uint32_t count)
{
    obuTrace(TRACE_GROUPS, __FILE__, __LINE__, "can't access device number %04lx from DVI range (%04lx, %lu):", d,
             group.first, group.devices);
    obuTrace(TRACE_GROUPS, __FILE__, __LINE__, why, count);
    return false;
}

// The key of device number d of the group into *key; false (traced) where
// the group's records do not hold it.
bool findKey(const Group& group, uint32_t d, uint32_t* key)
{
    if (d < group.first || d > group.last()) {
        obuTrace(TRACE_GROUPS, __FILE__, __LINE__, "device number %04lx not in DVI range (%04lx, %lu)", d, group.first,
                 group.devices);
        return false;
    }
    const uint32_t k = d - group.first;
    if (k == 0) {
        *key = le_get32(group.dvi + DVI_KEY);
        return true;
    }
    if (group.ddi == nullptr)
        return cannotAccess(group, d, "DDI record is missing", 0);
    const uint32_t count = le_get32(group.ddi + DDI_COUNT);
    if (count < k)
        return cannotAccess(group, d, "DDICNT is only %lu", count);
    if (DDI_KEYS + 4ull * k + 4 > lengthOf(group.ddi))
        return cannotAccess(group, d, "DDI record ends before key %lu", k);
    *key = le_get32(group.ddi + DDI_KEYS + 4 * k);
    return true;
}

// The key of device number d of a group whose keys were all found while
// the reply was parsed.
uint32_t keyFor(const Group& group, uint32_t d)
{
    uint32_t key = 0;
    LOCALASSERT(findKey(group, d, &key));
    return key;
}

// Two device records of equal attributes: their bytes from offset 20 on
// equal as terminated strings (a record's end terminates it as well).
bool sameAttributes(const uint8_t* a, const uint8_t* b)
{
    const uint32_t la = lengthOf(a);
    const uint32_t lb = lengthOf(b);
    for (uint32_t at = DVI_ATTRIBUTES;; ++at) {
        const uint8_t ca = at < la ? a[at] : 0;
        const uint8_t cb = at < lb ? b[at] : 0;
        if (ca != cb)
            return false;
        if (ca == 0)
            return true;
    }
}

// The reply's records in order, each inside the bytes received.
std::vector<const uint8_t*> recordsOf(const uint8_t* reply, uint32_t end)
{
    std::vector<const uint8_t*> records;
    for (uint64_t at = IOBUF_RECORDS_OFFSET; at < end;) {
        const uint8_t* record = rhFamily_recordAt(reply, end, at, nullptr);
        records.push_back(record);
        at += lengthOf(record);
    }
    return records;
}

// The reply as plain records (copied as they are) and runs of groups.
struct Piece {
    const uint8_t* plain = nullptr;
    std::vector<Group> run;
    uint32_t low = 0;
    uint32_t high = 0;
};

class Expansion {
public:
    explicit Expansion(const std::vector<const uint8_t*>& records) : records_(records) { parse(); }

    // False where the reply's groups do not hold what they state: the
    // host's bad data, traced; nothing may be emitted then.
    bool whole() const { return whole_; }
    uint64_t size() const { return size_; }
    uint32_t count() const { return static_cast<uint32_t>(count_); }
    uint32_t longest() const { return longest_; }
    void emit(uint8_t* out, uint8_t* end);

private:
    void parse();
    bool groupAt(size_t& i, Group* group) const;
    bool add(uint64_t times, uint32_t length);
    void emitRun(const Piece& piece);
    void emitDevice(const Group& group, uint32_t d, uint32_t key);
    void put(const uint8_t* record);

    const std::vector<const uint8_t*>& records_;
    bool whole_ = true;
    std::vector<Piece> pieces_;
    uint64_t size_ = 0;
    uint64_t count_ = 0;
    uint32_t longest_ = 0;
    uint8_t* out_ = nullptr;
    uint8_t* end_ = nullptr;
};

bool Expansion::add(uint64_t times, uint32_t length)
{
    size_ += times * length;
    count_ += times;
    longest_ = std::max(longest_, length);
    if (size_ <= EXPANDED_MAX && count_ <= EXPANDED_MAX)
        return true;
    obuTrace(TRACE_GROUPS, __FILE__, __LINE__, "expanded device reply exceeds %lu bytes",
             static_cast<uint32_t>(EXPANDED_MAX));
    return false;
}

// The group at records_[i] into *group; i moves past everything that
// belongs to it. A DDI record serves only directly behind its DVI record
// and is dropped wherever it stands. False (traced) for a group whose
// records are too short or do not hold a key of its range.
bool Expansion::groupAt(size_t& i, Group* out) const
{
    Group group{};
    group.dvi = records_[i++];
    if (!longEnough(group.dvi, DVI_GROUP + 2))
        return false;
    group.first = le_get32(group.dvi + DVI_KEY) >> 16;
    group.devices = le_get16(group.dvi + DVI_GROUP) + 1u;
    if (group.last() > LAST_DEVICE_NUMBER) {
        obuTrace(TRACE_GROUPS, __FILE__, __LINE__, "DVI range (%04lx, %lu) goes beyond device number FFFF", group.first,
                 group.devices);
        return false;
    }
    if (i < records_.size() && isType(records_[i], "DDI ")) {
        group.ddi = records_[i++];
        if (!longEnough(group.ddi, DDI_KEYS + 4))
            return false;
    }
    for (; i < records_.size(); ++i) {
        const uint8_t* record = records_[i];
        if (isType(record, "DDI "))
            continue;
        if (!piggyBacked(record))
            break;
        if ((isType(record, "DAI ") && !longEnough(record, DAI_GROUP + 2)) ||
            (isType(record, "ODI ") && !longEnough(record, ODI_KEY + 4)))
            return false;
        group.piggyBacked.push_back(record);
    }
    // Every key is read before anything is written.
    uint32_t key = 0;
    for (uint32_t d = group.first + 1; d <= group.last(); ++d)
        if (!findKey(group, d, &key))
            return false;
    *out = std::move(group);
    return true;
}

void Expansion::parse()
{
    for (size_t i = 0; i < records_.size() && whole_;) {
        const uint8_t* record = records_[i];
        if (isType(record, "DDI ")) {
            ++i;
            continue;
        }
        Piece piece;
        if (!isType(record, "DVI ")) {
            piece.plain = record;
            whole_ = add(1, lengthOf(record));
            pieces_.push_back(std::move(piece));
            ++i;
            continue;
        }
        Group group;
        if (!groupAt(i, &group)) {
            whole_ = false;
            return;
        }
        piece.run.push_back(std::move(group));
        piece.low = piece.run[0].first;
        piece.high = piece.run[0].last();
        while (i < records_.size() && isType(records_[i], "DVI ")) {
            size_t next = i;
            Group candidate;
            // A group that breaks is the host's bad data wherever it would
            // stand; it is not read twice.
            if (!groupAt(next, &candidate)) {
                whole_ = false;
                return;
            }
            if (candidate.last() < piece.low || candidate.first > piece.high ||
                !sameAttributes(piece.run[0].dvi, candidate.dvi))
                break;
            piece.low = std::min(piece.low, candidate.first);
            piece.high = std::max(piece.high, candidate.last());
            piece.run.push_back(std::move(candidate));
            i = next;
        }
        for (const Group& member : piece.run) {
            whole_ = whole_ && add(member.devices, lengthOf(member.dvi));
            for (const uint8_t* r : member.piggyBacked)
                whole_ = whole_ && add(member.devices, lengthOf(r));
        }
        pieces_.push_back(std::move(piece));
    }
}

void Expansion::put(const uint8_t* record)
{
    const uint32_t length = lengthOf(record);
    LOCALASSERT(length <= static_cast<size_t>(end_ - out_));
    std::memcpy(out_, record, length);
    out_ += length;
}

void Expansion::emitDevice(const Group& group, uint32_t d, uint32_t key)
{
    const uint32_t k = d - group.first;
    uint8_t* dvi = out_;
    put(group.dvi);
    le_put16(dvi + DVI_GROUP, 0);
    le_put32(dvi + DVI_KEY, key);
    for (const uint8_t* record : group.piggyBacked) {
        uint8_t* copy = out_;
        put(record);
        if (isType(record, "DAI ")) {
            le_put16(copy + DAI_GROUP, 0);
            le_put32(copy + DAI_KEY, key);
            le_put32(copy + DAI_UNIT_ADDRESS, le_get32(copy + DAI_UNIT_ADDRESS) + k);
        } else if (isType(record, "ODI ")) {
            le_put32(copy + ODI_KEY, key);
        }
    }
}

// Device number by device number, the groups that hold it in ascending
// order of their key for it (the run's order breaks ties). The members
// that hold the number stay in the order of the number before; those that
// start at it are merged in, and only keys that change their order cost a
// sort.
void Expansion::emitRun(const Piece& piece)
{
    const std::vector<Group>& run = piece.run;
    if (run.size() == 1) {
        for (uint32_t d = piece.low; d <= piece.high; ++d)
            emitDevice(run[0], d, keyFor(run[0], d));
        return;
    }
    std::vector<uint32_t> byStart(run.size());
    for (uint32_t m = 0; m < run.size(); ++m)
        byStart[m] = m;
    std::stable_sort(byStart.begin(), byStart.end(),
                     [&run](uint32_t a, uint32_t b) { return run[a].first < run[b].first; });
    std::vector<std::pair<uint32_t, uint32_t>> active; // key for d, member
    size_t starting = 0;
    for (uint32_t d = piece.low; d <= piece.high; ++d) {
        std::erase_if(active, [&run, d](const auto& e) { return run[e.second].last() < d; });
        for (auto& e : active)
            e.first = keyFor(run[e.second], d);
        const auto held = static_cast<std::ptrdiff_t>(active.size());
        for (; starting < byStart.size() && run[byStart[starting]].first == d; ++starting)
            active.emplace_back(keyFor(run[byStart[starting]], d), byStart[starting]);
        if (active.end() - active.begin() > held) {
            std::sort(active.begin() + held, active.end());
            std::inplace_merge(active.begin(), active.begin() + held, active.end());
        }
        if (!std::is_sorted(active.begin(), active.end()))
            std::sort(active.begin(), active.end());
        for (const auto& [key, member] : active)
            emitDevice(run[member], d, key);
    }
}

void Expansion::emit(uint8_t* out, uint8_t* end)
{
    out_ = out;
    end_ = end;
    for (const Piece& piece : pieces_) {
        if (piece.plain != nullptr)
            put(piece.plain);
        else
            emitRun(piece);
    }
    LOCALASSERT(out_ == end_);
}

} // namespace
} // namespace rhdvgroup

uint8_t* rhDVI_expandGroups(uint8_t* reply, uint32_t* capacity)
{
    LOCALASSERT(reply != nullptr && capacity != nullptr);
    const uint32_t end = rhFamily_replyEnd(reply, *capacity);
    const std::vector<const uint8_t*> records = rhdvgroup::recordsOf(reply, end);
    rhdvgroup::Expansion expansion(records);
    if (!expansion.whole()) {
        op_freeMem(reply);
        *capacity = 0;
        return nullptr;
    }
    const auto size = static_cast<uint32_t>(expansion.size());
    auto* expanded = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + size));
    std::memcpy(expanded, reply, IOBUF_RECORDS_OFFSET);
    uint8_t* hrb = expanded + IOBUF_HRB_OFFSET;
    le_put32(hrb + HRB_DATA_NR, expansion.count());
    le_put32(hrb + HRB_DATA_SIZE, size);
    le_put32(hrb + HRB_DATA_MAXS, expansion.longest());
    expansion.emit(expanded + IOBUF_RECORDS_OFFSET, expanded + IOBUF_RECORDS_OFFSET + size);
    op_freeMem(reply);
    *capacity = size;
    return expanded;
}
