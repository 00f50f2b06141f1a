// What the parts of the HOM server stand-in share of the wire: the frame's
// offsets, the record layouts it writes itself, small field readers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hi/rhkey.h"
#include "homstore.h"
#include "objs/lebytes.h"

namespace homwire {

constexpr uint8_t TYPE_HOM = 6;
constexpr uint8_t TYPE_TRANSFER_TEST = 7;
constexpr uint32_t FRAME_MIN = 16;
constexpr uint32_t FRAME_INPUT = 4;
constexpr uint32_t FRAME_OUTPUT = 8;
constexpr uint32_t FRAME_KEY = 12;
constexpr uint32_t REPLY_KEY = 4;
constexpr uint32_t REPLY_MESSAGE = 8;
constexpr uint32_t MESSAGE_MAX = 247;
// The transport moves 1007 bytes beyond the records; a transfer test
// answers with all of them.
constexpr uint32_t BUFFER_OVERHEAD = 1007;
constexpr uint8_t TRANSFER_FILL = 0x96; // 'o'
// Larger transfer tests are refused rather than allocated.
constexpr uint32_t TRANSFER_MAX = 16u << 20;

constexpr uint32_t HSI_LENGTH = 64;
constexpr uint32_t QUAL_ABEND = 89;
constexpr uint32_t PTOK_SIZE = 16;

// A number of the request block in local form.
inline uint32_t hrb32(const uint8_t* hrb, uint32_t offset)
{
    return le_get32(hrb + offset);
}

// A fixed-width text without its trailing blanks and zeros.
std::string trimmedText(const uint8_t* field, uint32_t width);
// A number of a record (local form); all ones when the record is too
// short to hold it.
inline uint32_t numberAt(const HomRecord& record, uint32_t offset)
{
    return record.size() >= offset + 4 ? le_get32(record.data() + offset) : 0xFFFFFFFFu;
}
// The store's key of a record; empty when it has none.
inline std::string recordKey(const HomRecord& record)
{
    std::string key, error;
    HomStore::keyOf(record.data(), static_cast<uint32_t>(record.size()), key, error);
    return key;
}
// A text into a record's field, padded with blanks.
inline void putText(HomRecord& record, uint32_t offset, uint32_t width, const std::string& text)
{
    for (uint32_t i = 0; i < width; ++i)
        record[offset + i] = static_cast<uint8_t>(i < text.size() ? text[i] : ' ');
}
// A record of `type` and `size` bytes, zeros behind its header.
HomRecord blankRecord(const char* type, uint32_t size);
// A key's bytes, as the store's families are keyed.
inline std::string hostKey(const RHKey& key)
{
    return std::string(reinterpret_cast<const char*>(key.ab), RHKEY_SIZE);
}
// printf of two numbers into a line.
std::string line(const char* pattern, uint32_t a, uint32_t b = 0);
// An implied change ("IDI ") in local form: the object of `object` code
// and `number` was deleted along with the object of the request.
HomRecord impliedDelete(uint32_t object, uint32_t number);
// The same for a change of another function (an object made along with
// the object of the request: HRB_ADD).
HomRecord impliedChange(uint32_t function, uint32_t object, uint32_t number);
// A message record ("MSI ") in local form, naming the host field (blank:
// the stand-in's own name).
HomRecord messageRecord(const std::string& message, uint32_t number, uint32_t severity, const std::string& field = "");

// Object-name list records in local form, with room for at least four
// entries as the host sends them: "CX2 " entries (a name and a number) of
// the object code under a processor and CSS, "CII " numbers of the code.
struct HomListEntry {
    std::string name;
    uint32_t number = 0;
};
HomRecord cx2Record(uint32_t code, const std::string& proc, uint32_t css, const std::vector<HomListEntry>& entries);
HomRecord ciiRecord(uint32_t code, const std::vector<uint32_t>& numbers);
// What the coupling connect makes (local form): a coupling-facility control
// unit, its device of a key, the device's link to the unit, and a CHPID's
// connection to the unit.
HomRecord cfUnitRecord(uint32_t cu);
HomRecord cfDeviceRecord(uint32_t key);
HomRecord cfDeviceUnitLink(uint32_t key, uint32_t cu);
HomRecord cfConnection(const std::string& proc, uint32_t css, uint32_t chpid, uint32_t cu);
// A control unit's attachment to a processor's CSS (one range of unit
// addresses from `firstUnitAddress` with its range value, the CU address
// and the byte that says whether it was given) and a device's attachment
// (its key, its unit address), in local form.
HomRecord unitAttachment(const std::string& proc, uint32_t css, uint32_t cu, uint32_t firstUnitAddress,
                         uint32_t rangeValue, uint32_t cuAddress, uint8_t cuAddressGiven);
HomRecord deviceAttachment(const std::string& proc, uint32_t css, uint32_t key, uint32_t unitAddress);

} // namespace homwire
