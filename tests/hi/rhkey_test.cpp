/*
 * Checks that the key built for a configuration object is the same bytes whether it comes from the
 * object itself, from its LH record or from its record in host form. The expected key is not taken
 * from the code under test: keyCases() lists the fields by offset and expectedKey() lays them out
 * byte by byte. The main test runs that table through HObj_RHKeyOf, LHObj_RHKeyOf and RHKeyOf and
 * compares the keys as hex text. The other tests cover what the table does not: texts that are too
 * long, records without a key, short records and broken owner links.
 */
#include "hi/rhkey.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi_world.h"
#include "objs/lebytes.h"

namespace {

using namespace hitest;

// A key field as the key layout states it, written here byte by byte.
struct KeyField {
    // Counted from the start of the key, whose first two bytes hold the type, so the fields in
    // this file begin at 4.
    uint32_t offset;
    // The kind decides which of the next two members counts: 'T' reads text and ignores number,
    // while 'B' and 'L' read number and may leave text null. For 0x12345678, 'B' gives the bytes
    // 12 34 56 78 and 'L' gives 78 56 34 12.
    char kind; // 'T' text, 'B' big-endian number, 'L' workstation-order number
    uint32_t number;
    const char* text;
};

// Builds the key from the stated fields alone, without calling any key function, so that an error
// in those functions cannot also appear in the expectation.
RHKey expectedKey(uint32_t type, const std::vector<KeyField>& fields)
{
    RHKey key;
    // Bytes that no field covers must be zero. This clearing also supplies the zero behind each
    // text, since the copy below leaves the terminator out.
    std::memset(key.ab, 0, sizeof key.ab);
    // The type is stored low byte first, unlike the 'B' numbers.
    key.ab[0] = static_cast<uint8_t>(type);
    key.ab[1] = static_cast<uint8_t>(type >> 8);
    for (const KeyField& f : fields) {
        uint8_t* p = key.ab + f.offset;
        if (f.kind == 'T') {
            // Copies without a length check, so a text in the table must already be cut to its
            // slot.
            std::memcpy(p, f.text, std::strlen(f.text));
        } else if (f.kind == 'B') {
            p[0] = static_cast<uint8_t>(f.number >> 24);
            p[1] = static_cast<uint8_t>(f.number >> 16);
            p[2] = static_cast<uint8_t>(f.number >> 8);
            p[3] = static_cast<uint8_t>(f.number);
        } else {
            le_put32(p, f.number);
        }
    }
    return key;
}

// Turns the key into text so that a failed comparison prints both keys readably, byte by byte.
std::string hexOf(const RHKey& key)
{
    std::string s;
    // Two hex digits, a blank and the terminating zero fill these four bytes exactly; a uint8_t
    // never needs a third digit.
    char b[4];
    for (uint8_t byte : key.ab) {
        snprintf(b, sizeof b, "%02X ", byte);
        s += b;
    }
    return s;
}

// Compares the whole key, unused bytes included, so a stray byte between two fields fails the test
// too.
#define EXPECT_KEY_EQ(actual, expected) EXPECT_EQ(hexOf(actual), hexOf(expected))

// A host record in local form: the code, the length, blank-padded texts.
class HostRecord {
public:
    // Starts from zeros, so numbers that a test does not set read as 0. The length must be at
    // least 8 to hold the code and the length word.
    HostRecord(const char* code, uint32_t length) : bytes_(length, 0)
    {
        // The code is four characters with its blanks, as in "PRI ", and is stored without a
        // terminator.
        std::memcpy(bytes_.data(), code, 4);
        le_put32(bytes_.data() + 4, length);
    }
    // Returns the record itself so that calls can be chained. Nothing checks the range: offset + 4
    // must not exceed the length given to the constructor.
    HostRecord& num(uint32_t offset, uint32_t value)
    {
        le_put32(bytes_.data() + offset, value);
        return *this;
    }
    HostRecord& text(uint32_t offset, uint32_t width, const char* value)
    {
        // Blanks go in first and the value over them, so a two-character value in an eight-byte
        // field ends in six blanks and has no terminating zero. The value must not be longer than
        // width, or it would run into the next field.
        std::memset(bytes_.data() + offset, ' ', width);
        std::memcpy(bytes_.data() + offset, value, std::strlen(value));
        return *this;
    }
    // The pointer is valid only while this record lives; a temporary record lasts until the end of
    // the full expression that uses it.
    const void* data() const { return bytes_.data(); }

private:
    std::vector<uint8_t> bytes_;
};

struct KeyCase {
    const char* name;
    uint32_t type;
    std::vector<KeyField> fields;
    // When this is 0 the two functions below are left empty and must not be called; the main test
    // skips both record forms in that case.
    int32_t lhType;                           // 0 when no LH record has this key
    std::function<std::vector<uint8_t>()> lh; // the LH record
    std::function<HostRecord()> host;         // the host record
};

// Copies the raw bytes, padding included, so the result outlives the local record it was made
// from. T has to be a plain record without owned memory.
template <typename T> std::vector<uint8_t> bytesOf(const T& record)
{
    auto* p = reinterpret_cast<const uint8_t*>(&record);
    return std::vector<uint8_t>(p, p + sizeof record);
}

// One entry per keyed type, all with the same identifiers, so each key form must agree with one
// field list. Record fields are often in another order than the key's: the host "CHI " record has
// the CHPID at 8 before the processor at 12, while the key has the processor first. The "CPI ",
// "CAI " and "CHI " records also carry numbers that no key field expects, such as 77 at offset 104
// right before the CSS id at 108, so reading a neighbouring field shows up.
std::vector<KeyCase> keyCases()
{
    // An eight-character id fills bytes 4 to 11 and byte 12 stays zero, which is why a second
    // text, such as the partition name, starts at 13.
    const KeyField proc{4, 'T', 0, kProcId};
    return {
        {"Processor",
         TYPE_HPROC,
         {proc},
         LHT_PRI,
         [] {
             LHPRI r{};
             std::strcpy(r.szProcId, kProcId);
             return bytesOf(r);
         },
         [] { return HostRecord("PRI ", 220).text(8, 8, kProcId); }},
        {"ChannelSubsystem",
         TYPE_HCS,
         {proc, {16, 'B', kCss, nullptr}},
         LHT_CSS,
         [] {
             LHCSSI r{};
             std::strcpy(r.szProcId, kProcId);
             r.ulCssId = kCss;
             return bytesOf(r);
         },
         [] { return HostRecord("CSSI", 104).num(8, kCss).text(12, 8, kProcId); }},
        {"Partition",
         TYPE_HPART,
         {proc, {13, 'T', 0, kPartName}, {24, 'B', kCss, nullptr}, {28, 'L', kPartNumber, nullptr}},
         LHT_PAI,
         [] {
             LHPAI r{};
             std::strcpy(r.szProcId, kProcId);
             std::strcpy(r.szName, kPartName);
             r.ulCssId = kCss;
             r.ulImageNum = kPartNumber;
             return bytesOf(r);
         },
         [] {
             return HostRecord("PAI ", 96)
                 .text(8, 8, kPartName)
                 .text(16, 8, kProcId)
                 .num(28, kPartNumber)
                 .num(84, kCss);
         }},
        {"Chpid",
         TYPE_HCHPID,
         {proc, {16, 'B', kChpid, nullptr}, {20, 'B', kCss, nullptr}},
         LHT_CPI,
         [] {
             LHCPI r{};
             std::strcpy(r.szProcId, kProcId);
             r.ulChpid = kChpid;
             r.ulCssId = kCss;
             return bytesOf(r);
         },
         [] { return HostRecord("CPI ", 240).num(8, kChpid).text(12, 8, kProcId).num(104, 77).num(108, kCss); }},
        {"ChpidPartition",
         TYPE_HCHPIDPART,
         {proc,
          {16, 'B', kChpid, nullptr},
          {20, 'B', kCss, nullptr},
          {24, 'T', 0, kProcId},
          {33, 'T', 0, kPartName},
          {44, 'B', kCss, nullptr}},
         LHT_CHI,
         [] {
             LHCHI r{};
             r.ulChpid = kChpid;
             std::strcpy(r.szProcId, kProcId);
             std::strcpy(r.szPartName, kPartName);
             // Not part of the expected key; the value is set so that the field is not zero in the
             // record.
             r.ulLinkType = 2;
             r.ulCssId = kCss;
             return bytesOf(r);
         },
         [] {
             return HostRecord("CHI ", 48)
                 .num(8, kChpid)
                 .text(12, 8, kProcId)
                 .text(20, 8, kPartName)
                 .num(28, 2)
                 .num(32, kCss);
         }},
        {"Switch",
         TYPE_HSWITCH,
         {{4, 'B', kSwitch, nullptr}},
         LHT_SWI,
         [] {
             LHSWI r{};
             r.ulSwitchNum = kSwitch;
             return bytesOf(r);
         },
         [] { return HostRecord("SWI ", 100).num(8, kSwitch); }},
        {"Port",
         TYPE_HPORT,
         {{4, 'B', kSwitch, nullptr}, {8, 'B', kPort, nullptr}},
         LHT_POI,
         [] {
             LHPOI r{};
             r.ulSwitchNum = kSwitch;
             r.ulPortNum = kPort;
             return bytesOf(r);
         },
         [] { return HostRecord("POI ", 60).num(8, kPort).num(12, kSwitch); }},
        {"SwitchConfiguration",
         TYPE_HSWITCHCONFIG,
         {{4, 'B', kSwitch, nullptr}, {8, 'T', 0, kConfigId}, {20, 'L', kLocation, nullptr}},
         0,
         nullptr,
         nullptr},
        {"ControlUnit",
         TYPE_HCU,
         {{4, 'B', kCu, nullptr}},
         LHT_CUI,
         [] {
             LHCUI r{};
             r.ulCuNumber = kCu;
             return bytesOf(r);
         },
         [] { return HostRecord("CUI ", 124).num(8, kCu); }},
        {"CuChpid",
         TYPE_HCUCHPID,
         {{4, 'B', kCu, nullptr}, {8, 'T', 0, kProcId}, {20, 'B', kChpid, nullptr}, {24, 'B', kCss, nullptr}},
         LHT_COI,
         [] {
             LHCOI r{};
             r.ulChpid = kChpid;
             std::strcpy(r.szProcId, kProcId);
             r.ulCuNumber = kCu;
             r.ulCssId = kCss;
             return bytesOf(r);
         },
         [] { return HostRecord("COI ", 52).num(8, kChpid).text(12, 8, kProcId).num(20, kCu).num(36, kCss); }},
        {"CuProcessor",
         TYPE_HCUPROC,
         {{4, 'B', kCu, nullptr}, {8, 'T', 0, kProcId}, {20, 'B', kCss, nullptr}},
         LHT_CAI,
         [] {
             LHCAI r{};
             r.ulCuNumber = kCu;
             std::strcpy(r.szProcId, kProcId);
             r.ulCssId = kCss;
             return bytesOf(r);
         },
         [] { return HostRecord("CAI ", 156).num(8, kCu).text(12, 8, kProcId).num(20, kCss).num(100, 9); }},
        {"Device",
         TYPE_HDEV,
         {{4, 'B', kDevId, nullptr}},
         LHT_DVI,
         [] {
             LHDVI r{};
             // The cast only changes the sign type; the 32 bits that go into the key stay the
             // same.
             r.ulDevId = static_cast<int32_t>(kDevId);
             return bytesOf(r);
         },
         [] { return HostRecord("DVI ", 140).num(8, kDevId); }},
        {"DeviceProcessor",
         TYPE_HDEVPROC,
         {{4, 'B', kDevId, nullptr}, {8, 'T', 0, kProcId}, {20, 'B', kCss, nullptr}},
         LHT_DAI,
         [] {
             LHDAI r{};
             r.ulDevId = static_cast<int32_t>(kDevId);
             std::strcpy(r.szProcId, kProcId);
             r.ulCssId = kCss;
             return bytesOf(r);
         },
         [] { return HostRecord("DAI ", 72).num(8, kDevId).text(12, 8, kProcId).num(40, kCss); }},
        {"DeviceOpsys",
         TYPE_HDEVOS,
         {{4, 'B', kDevId, nullptr}, {8, 'T', 0, kOpsysId}},
         LHT_ODI,
         [] {
             // This record is created on the heap; make_unique zeroes it as the braces do for the
             // others, and bytesOf copies it before it is released.
             auto r = std::make_unique<LHODI>();
             r->ulDevId = static_cast<int32_t>(kDevId);
             std::strcpy(r->szOpsysId, kOpsysId);
             return bytesOf(*r);
         },
         [] { return HostRecord("ODI ", 112).num(8, kDevId).text(12, 8, kOpsysId); }},
        {"Opsys",
         TYPE_HOPSYS,
         {{4, 'T', 0, kOpsysId}},
         LHT_OSI,
         [] {
             LHOSI r{};
             std::strcpy(r.szId, kOpsysId);
             return bytesOf(r);
         },
         [] { return HostRecord("OSI ", 76).text(8, 8, kOpsysId); }},
        {"Edt",
         TYPE_HEDT,
         {{4, 'T', 0, kOpsysId}, {13, 'T', 0, kEdtId}},
         LHT_EDI,
         [] {
             LHEDI r{};
             std::strcpy(r.szOpsysId, kOpsysId);
             std::strcpy(r.szId, kEdtId);
             return bytesOf(r);
         },
         [] { return HostRecord("EDI ", 100).text(8, 2, kEdtId).text(12, 8, kOpsysId); }},
        {"Esoteric",
         TYPE_HESOTERIC,
         {{4, 'T', 0, kOpsysId}, {13, 'T', 0, kEdtId}, {16, 'T', 0, kEsoteric}},
         LHT_EGI,
         [] {
             LHEGI r{};
             std::strcpy(r.szOpsysId, kOpsysId);
             std::strcpy(r.szEDTId, kEdtId);
             std::strcpy(r.szName, kEsoteric);
             return bytesOf(r);
         },
         [] { return HostRecord("EGI ", 44).text(8, 8, kEsoteric).text(16, 8, kOpsysId).text(24, 2, kEdtId); }},
    };
}

class RHKeys : public HiWorldTest {};

TEST_F(RHKeys, EachKeyedTypeHasItsLayoutFromTheObjectTheLHRecordAndTheHostRecord)
{
    World w = build();
    for (const KeyCase& c : keyCases()) {
        SCOPED_TRACE(c.name);
        RHKey expected = expectedKey(c.type, c.fields);
        RHKey key;
        // Filling with 0xFF before each call shows that the function sets every byte itself, the
        // unused ones as well, and that no result is left over from the call before.
        std::memset(key.ab, 0xFF, sizeof key.ab);
        HObj_RHKeyOf(w.of(c.type), key);
        EXPECT_KEY_EQ(key, expected);
        if (c.lhType == 0)
            continue;
        // Held in a variable because LHObj_RHKeyOf gets a bare pointer into it.
        std::vector<uint8_t> lh = c.lh();
        std::memset(key.ab, 0xFF, sizeof key.ab);
        LHObj_RHKeyOf(lh.data(), c.lhType, key);
        EXPECT_KEY_EQ(key, expected);
        std::memset(key.ab, 0xFF, sizeof key.ab);
        EXPECT_EQ(RHKeyOf(c.host().data(), key), 0);
        EXPECT_KEY_EQ(key, expected);
    }
}

TEST_F(RHKeys, TheEightCharacterProcessorIdEndsAtOffsetTwelveAndTheTypeIsAWordAtZero)
{
    World w = build();
    RHKey key;
    HObj_RHKeyOf(w.proc, key);
    EXPECT_EQ(std::memcmp(key.ab + 4, "PROC0001", 8), 0);
    // Byte 12 is the zero that ends the id, directly before the slot at 13.
    EXPECT_EQ(key.ab[12], 0);
    EXPECT_EQ(le_get16(key.ab), TYPE_HPROC);
    EXPECT_EQ(RHKey_type(key), TYPE_HPROC);
}

TEST_F(RHKeys, TextsTooLongForTheirSlotAreCutAndLeaveTheNextFieldAlone)
{
    RHKey key;
    // The slot for the processor takes eight characters, so "PROCESSOR123" becomes "PROCESSO" and
    // byte 12 stays zero.
    RHKey_part(key, "PROCESSOR123", "PARTITIONX", 1, 3);
    EXPECT_KEY_EQ(
        key,
        expectedKey(TYPE_HPART,
                    {{4, 'T', 0, "PROCESSO"}, {13, 'T', 0, "PARTITIO"}, {24, 'B', 1, nullptr}, {28, 'L', 3, nullptr}}));
    // Reuses the key just filled. The esoteric name ends at byte 23, so the partition key's CSS id
    // at 24 and its number at 28 must have been cleared. "E123" is cut to the two characters that
    // fit before the zero at 15.
    RHKey_esoteric(key, "OPSYSIDTOOLONG", "E123", "ESOTERICNAME");
    EXPECT_KEY_EQ(key,
                  expectedKey(TYPE_HESOTERIC, {{4, 'T', 0, "OPSYSIDT"}, {13, 'T', 0, "E1"}, {16, 'T', 0, "ESOTERIC"}}));
}

TEST_F(RHKeys, AHostRecordWithoutAKeyGivesMinusOneAndAnAllZeroKey)
{
    RHKey key;
    std::memset(key.ab, 0xFF, sizeof key.ab);
    EXPECT_EQ(RHKeyOf(HostRecord("IOI ", 720).data(), key), -1);
    // The type word is zero as well, so such a key matches no keyed type.
    EXPECT_KEY_EQ(key, expectedKey(0, {}));
    std::memset(key.ab, 0xFF, sizeof key.ab);
    EXPECT_EQ(RHKeyOf(HostRecord("SCI ", 88).data(), key), -1);
    EXPECT_KEY_EQ(key, expectedKey(0, {}));
}

TEST_F(RHKeys, AHostRecordShorterThanItsKeyFieldsIsRefused)
{
    RHKey key;
    // The CSS id of a "CPI " record is at offset 108, beyond these 100 bytes, so the length word
    // has to be checked before the key fields are read.
    EXPECT_INTERNAL_FAILURE(RHKeyOf(HostRecord("CPI ", 100).data(), key));
}

TEST_F(RHKeys, AnLHTypeWithoutKeyAndAnObjectWithoutItsLinkedOwnerAreInternalFailures)
{
    World w = build();
    RHKey key;
    LHPCI pci{};
    EXPECT_INTERNAL_FAILURE(LHObj_RHKeyOf(&pci, LHT_PCI, key));
    EXPECT_INTERNAL_FAILURE(LHObj_RHKeyOf(&pci, 1, key));
    EXPECT_INTERNAL_FAILURE(HObj_RHKeyOf(HObj_saveNew(TYPE_HDEVOSTEMP), key));
    EXPECT_INTERNAL_FAILURE(HObj_RHKeyOf(HObj_saveNew(TYPE_HDEVOSPARM), key));
    w.chpid->lpChpidProc = nullptr;
    EXPECT_INTERNAL_FAILURE(HObj_RHKeyOf(w.chpid, key));
    // The link is not null here but leads to a control unit, so the owner's type has to be checked
    // and not just its presence.
    w.port->lpHSwitch = reinterpret_cast<tagHSWITCH*>(w.cu);
    EXPECT_INTERNAL_FAILURE(HObj_RHKeyOf(w.port, key));
}

TEST_F(RHKeys, AConfigurationsUpkoRecordGivesTheKeyOfItsUpkoLocation)
{
    World w = build();
    // The record sets only the configuration id and the switch number, while the object's key in
    // the table above also has kLocation at offset 20; the comparison covers that part too. In
    // host form "SCI " has no key at all.
    LHSCI sci{};
    std::strcpy(sci.szId, kConfigId);
    sci.ulSwitchNum = static_cast<int32_t>(kSwitch);
    RHKey fromRecord, fromObject;
    LHObj_RHKeyOf(&sci, LHT_SCI, fromRecord);
    HObj_RHKeyOf(w.config, fromObject);
    EXPECT_KEY_EQ(fromRecord, fromObject);
}

TEST(RHKeyByteSwap, TheFourBytesAreReversed)
{
    EXPECT_EQ(hiByteSwap32(0x12345678), 0x78563412u);
    // Swapping twice gives the first value back, so one function serves both directions.
    EXPECT_EQ(hiByteSwap32(hiByteSwap32(0xA1B2C3D4)), 0xA1B2C3D4u);
}

} // namespace
