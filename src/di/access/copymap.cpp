#include "di/copymap.h"

#include <cstring>
#include <string>
#include <vector>

#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace copymap {
namespace {

constexpr uint32_t kLength = 4;
constexpr uint32_t kUpkoName = 8;
constexpr uint32_t kFlags = 68;
constexpr uint32_t kNoChpids = 70;
constexpr uint32_t kChpidCount = 92;
constexpr uint32_t kPartCount = 96;
// A Hollo host's UPKO name is three parts: two of 8 characters, one of 1.
constexpr size_t kHolloWord = 8;

std::vector<std::string> wordsOf(const char* text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char* p = text;; ++p) {
        if (*p == ' ' || *p == '\0') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            if (*p == '\0')
                return words;
        } else {
            word += *p;
        }
    }
}

std::string holloName(const char* name)
{
    const std::vector<std::string> words = wordsOf(name);
    std::string out;
    for (size_t k = 0; k < 2; ++k) {
        const std::string word = k < words.size() ? words[k].substr(0, kHolloWord) : std::string();
        out += word + std::string(kHolloWord - word.size(), ' ');
    }
    if (words.size() > 2)
        out += words[2][0];
    return out;
}

// Left zero without a name; blank-padded behind it otherwise.
void putUpkoName(uint8_t* field)
{
    const char* current = fMgmt_getUPKOName();
    if (current == nullptr || current[0] == '\0')
        return;
    std::string name = rh_HostIsHollo() ? holloName(current) : std::string(current);
    name.resize(COPYMAP_UPKO_NAME_SIZE, ' ');
    std::memcpy(field, name.data(), COPYMAP_UPKO_NAME_SIZE);
}

// Blanks, then the name's characters without its terminator.
void putName(uint8_t* field, const char (&name)[9])
{
    std::memset(field, ' ', 8);
    std::memcpy(field, name, strnlen(name, 8));
}

int32_t copiedCount(int32_t scan, const ChpidMapEntry* chpids)
{
    int32_t n = 0;
    for (int32_t i = 0; i < scan; ++i)
        n += chpids[i].targetChpid >= 0 ? 1 : 0;
    return n;
}

void putChpid(uint8_t* entry, const ChpidMapEntry& c)
{
    entry[0] = static_cast<uint8_t>(c.chpidNumber);
    entry[1] = static_cast<uint8_t>(c.targetChpid);
    entry[2] = c.switchId;
    entry[3] = c.targetSwitchId;
    entry[4] = c.portAddress;
    entry[5] = c.targetPortAddress;
    entry[6] = static_cast<uint8_t>(c.cssId);
    entry[7] = static_cast<uint8_t>(c.targetHasSwitchConnection);
    entry[8] = c.spanningMask;
}

} // namespace
} // namespace copymap

uint8_t* copymap_new(int32_t scan, int32_t chpidCount, const ChpidMapEntry* chpids, int32_t partCount,
                     const PartitionMapEntry* parts)
{
    LOCALASSERT(scan >= 0 && partCount >= 0 && (scan == 0 || chpids != nullptr) &&
                (partCount == 0 || parts != nullptr));
    // The record has room for the caller's count only: a different number
    // of entries to write is the caller's fault, found before any is.
    LOCALASSERT(copymap::copiedCount(scan, chpids) == chpidCount);
    const uint32_t total = COPYMAP_HEADER_SIZE + COPYMAP_PART_ENTRY_SIZE * static_cast<uint32_t>(partCount) +
                           COPYMAP_CHPID_ENTRY_SIZE * static_cast<uint32_t>(chpidCount);
    auto* record = static_cast<uint8_t*>(op_allocMem(total));
    LOCALASSERT(record != nullptr);
    std::memcpy(record, "SMI ", 4);
    le_put32(record + copymap::kLength, total);
    copymap::putUpkoName(record + copymap::kUpkoName);
    record[copymap::kFlags] = 'N';
    record[copymap::kFlags + 1] = 'N';
    record[copymap::kNoChpids] = chpidCount <= 0 ? 'Y' : 'N';
    le_put32(record + copymap::kChpidCount, static_cast<uint32_t>(chpidCount));
    le_put32(record + copymap::kPartCount, static_cast<uint32_t>(partCount));
    uint8_t* entry = record + COPYMAP_HEADER_SIZE;
    for (int32_t i = 0; i < partCount; ++i, entry += COPYMAP_PART_ENTRY_SIZE) {
        copymap::putName(entry, parts[i].sourcePartName);
        copymap::putName(entry + 8, parts[i].targetPartName);
    }
    for (int32_t i = 0; i < scan; ++i) {
        if (chpids[i].targetChpid < 0)
            continue;
        copymap::putChpid(entry, chpids[i]);
        entry += COPYMAP_CHPID_ENTRY_SIZE;
    }
    return record;
}
