// The device requests: the expansion of compressed device groups, the
// "get all" that asks for them over the HOM server stand-in, the range
// update, the multiple get and the message-display switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/ini.h>

#include "hi/lhrec.h"
#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhver.h"
#include "objs/lebytes.h"
#include "objs/obufile.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "standin_host.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"
#include "support/objs_start_fixture.h"

// Named, so that its helpers stay apart from those of the other files of
// the unity batch.
namespace dvitest {
namespace {

// Builds a zeroed record with its four-character type at offset 0 and its own total length at
// offset 4. recordsOf steps from record to record by that length, so size must count the whole
// record and be at least 8.
HomRecord hostRecord(const char* type, uint32_t size)
{
    HomRecord r(size, 0);
    std::memcpy(r.data(), type, 4);
    le_put32(r.data() + 4, size);
    return r;
}

// A device record; `further` devices follow it in its group.
HomRecord dvi(uint32_t key, uint32_t further = 0, const char* unit = "3390")
{
    HomRecord r = hostRecord("DVI ", RH_DVI_SIZE);
    le_put32(r.data() + 8, key);
    // The unit field is 8 bytes wide and blank-padded, so "3390" becomes "3390    ". A unit longer
    // than 8 characters would run into the bytes behind the field.
    std::memset(r.data() + 20, ' ', 8);
    std::memcpy(r.data() + 20, unit, std::strlen(unit));
    // The number of further devices is a 16-bit field at offset 104, so 0xFFFF is the largest
    // group a record can state: 65536 devices with its own.
    le_put16(r.data() + 104, static_cast<uint16_t>(further));
    return r;
}

// The keys of a group's further devices; `count` as DDICNT.
HomRecord ddi(const std::vector<uint32_t>& keys, uint32_t count)
{
    // A 16-byte header is followed by 4 bytes per key, so three keys give a record of 28 bytes.
    // The length follows the keys really held while offset 8 takes the stated count, which lets a
    // test make the two disagree.
    HomRecord r = hostRecord("DDI ", static_cast<uint32_t>(16 + 4 * keys.size()));
    le_put32(r.data() + 8, count);
    for (size_t k = 0; k < keys.size(); ++k)
        le_put32(r.data() + 16 + 4 * k, keys[k]);
    return r;
}
HomRecord ddi(const std::vector<uint32_t>& keys)
{
    // The well-formed case: the stated count is the number of keys held.
    return ddi(keys, static_cast<uint32_t>(keys.size()));
}

HomRecord dai(uint32_t key, uint32_t unitAddress, uint32_t further = 0)
{
    // An attachment carries its device key at offset 8 and the processor name, blank-padded to 8,
    // at offset 12. The unit address is at offset 20, and its own 16-bit count of further devices
    // at offset 30 has to match that of the device record it belongs to.
    HomRecord r = hostRecord("DAI ", RH_DAI_SIZE);
    le_put32(r.data() + 8, key);
    std::memset(r.data() + 12, ' ', 8);
    std::memcpy(r.data() + 12, "PROC1", 5);
    le_put32(r.data() + 20, unitAddress);
    le_put16(r.data() + 30, static_cast<uint16_t>(further));
    return r;
}

// A reply buffer of the call path's shape holding these records.
uint8_t* replyOf(const std::vector<HomRecord>& records, uint32_t* capacity)
{
    // The sizes are summed first because the buffer is allocated in one piece. The same sum goes
    // into the header and out through capacity, which therefore counts the record bytes alone,
    // without IOBUF_OVERHEAD.
    uint32_t size = 0;
    for (const HomRecord& r : records)
        size += static_cast<uint32_t>(r.size());
    auto* buffer = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + size));
    le_put32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_NR, static_cast<uint32_t>(records.size()));
    le_put32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, size);
    uint32_t at = IOBUF_RECORDS_OFFSET;
    for (const HomRecord& r : records) {
        std::memcpy(buffer + at, r.data(), r.size());
        at += static_cast<uint32_t>(r.size());
    }
    *capacity = size;
    return buffer;
}

// Reads one 32-bit header field; the offset counts from the start of the HRB inside the buffer,
// not from the start of the buffer.
uint32_t hrbField(const uint8_t* reply, uint32_t field)
{
    return le_get32(reply + IOBUF_HRB_OFFSET + field);
}

// The records of an expanded reply, in order.
std::vector<HomRecord> recordsOf(const uint8_t* reply)
{
    std::vector<HomRecord> records;
    // The end comes from the header's data size, so a size that disagrees with the record lengths
    // shows up as wrong records here. A record of length 0 would keep the loop from ever
    // advancing.
    const uint32_t end = IOBUF_RECORDS_OFFSET + hrbField(reply, HRB_DATA_SIZE);
    for (uint32_t at = IOBUF_RECORDS_OFFSET; at < end;) {
        const uint32_t length = le_get32(reply + at + 4);
        records.emplace_back(reply + at, reply + at + length);
        at += length;
    }
    return records;
}

std::string typeOf(const HomRecord& r)
{
    return std::string(r.begin(), r.begin() + 4);
}

// Runs the expansion on hand-made replies, with no host involved. Each test gives records to
// expand() and compares the records that come back, while the header's count and longest length
// are kept in members because the reply itself is gone by then.
class DeviceGroupExpansion : public kwbtest::ObjsStartedTest {
protected:
    // The expanded records of a reply of these records.
    std::vector<HomRecord> expand(const std::vector<HomRecord>& records)
    {
        uint32_t capacity = 0;
        // The capacity is written by replyOf before the expansion starts, since arguments are
        // evaluated before the call, and is then updated by the expansion. The returned buffer
        // replaces the one passed in, so it is the only one freed here.
        uint8_t* reply = rhDVI_expandGroups(replyOf(records, &capacity), &capacity);
        std::vector<HomRecord> out = recordsOf(reply);
        count_ = hrbField(reply, HRB_DATA_NR);
        longest_ = hrbField(reply, HRB_DATA_MAXS);
        EXPECT_EQ(capacity, hrbField(reply, HRB_DATA_SIZE));
        op_freeMem(reply);
        return out;
    }
    // Header values of the last expand() call: the number of records and the length of the longest
    // one.
    uint32_t count_ = 0;
    uint32_t longest_ = 0;
};

TEST_F(DeviceGroupExpansion, AGroupGivesEveryDeviceItsOwnRecordAndAttachment)
{
    const std::vector<uint32_t> keys = {0x01010005, 0x01020000, 0x01030007};
    const std::vector<HomRecord> out = expand({dvi(0x01000001, 3), ddi(keys), dai(0x01000001, 0x10, 3)});
    // Four devices with one attachment each make 8 records, from only 3 in the compressed reply.
    // They alternate, so device k is at 2k and its attachment at 2k + 1.
    EXPECT_EQ(count_, 8u);
    EXPECT_EQ(longest_, RH_DVI_SIZE);
    ASSERT_EQ(out.size(), 8u);
    const uint32_t expected[] = {0x01000001, keys[0], keys[1], keys[2]};
    for (uint32_t k = 0; k < 4; ++k) {
        const HomRecord& device = out[2 * k];
        const HomRecord& attachment = out[2 * k + 1];
        ASSERT_EQ(typeOf(device), "DVI ");
        EXPECT_EQ(le_get32(device.data() + 8), expected[k]);
        // An expanded record stands for itself alone, so its count of further devices must be back
        // at 0. Otherwise a reader would take it for the head of another group.
        EXPECT_EQ(le_get16(device.data() + 104), 0u);
        ASSERT_EQ(typeOf(attachment), "DAI ");
        EXPECT_EQ(le_get32(attachment.data() + 8), expected[k]);
        // The unit address rises by one per place in the group, not by device key: the third
        // device, 0102, gets 0x10 + 2 = 0x12.
        EXPECT_EQ(le_get32(attachment.data() + 20), 0x10 + k);
        EXPECT_EQ(le_get16(attachment.data() + 30), 0u);
    }
}

TEST_F(DeviceGroupExpansion, OverlappingRecordsOfEqualAttributesInterleaveByKeyPerDevice)
{
    // A and B form one run over 0100-0101; their key order turns at 0101.
    // C has other attributes and follows as a run of its own; after a
    // record of another kind D starts one more, copied once.
    HomRecord other = hostRecord("CUI ", RH_CUI_SIZE);
    // The control-unit record has its key at offset 8 as well, which lets the loop below read one
    // offset for each record whatever its type.
    le_put32(other.data() + 8, 0xC0);
    const std::vector<HomRecord> out =
        expand({dvi(0x01000002, 1), ddi({0x01010001}), dvi(0x01000001, 1), ddi({0x01010003}),
                dvi(0x01000009, 1, "3590"), ddi({0x01010009}), other, dvi(0x01000004, 1), ddi({0x01010004})});
    std::vector<uint32_t> order;
    for (const HomRecord& r : out)
        order.push_back(le_get32(r.data() + 8));
    // At 0100 the low halves are 2 for A and 1 for B, so B comes first; at 0101 they are 1 and 3,
    // so A does. C also covers 0100 and 0101 but comes only after both devices of the first run
    // are out.
    EXPECT_EQ(order, (std::vector<uint32_t>{0x01000001, 0x01000002, 0x01010001, 0x01010003, 0x01000009, 0x01010009,
                                            0xC0, 0x01000004, 0x01010004}));
    EXPECT_EQ(count_, 9u);
}

TEST_F(DeviceGroupExpansion, AGroupThatDoesNotHoldWhatItStatesIsTheHostsBadData)
{
    kwbtest::ThrowingFatalEnd fatal;
    // Both lengths end before the count of further devices, which is at offset 104 in a device
    // record and at offset 30 in an attachment, so the group size cannot even be read.
    HomRecord shortDevice = hostRecord("DVI ", 100);
    HomRecord shortAttachment = hostRecord("DAI ", 24);
    struct Case {
        const char* what;
        std::vector<HomRecord> records;
        const char* traced;
    };
    // Each case breaks one rule of a group. With a stated count of 3 but one key in the record,
    // key 2 is the first one missing. In the last case a 33000-byte record follows a group of
    // 65536 devices, and one copy per device would come to 2162688000 bytes.
    const Case cases[] = {
        {"count below the group", {dvi(0x01000000, 3), ddi({1, 2, 3}, 2)}, "DDICNT is only 2"},
        {"no DDI record", {dvi(0x01000000, 1), dai(0x01000000, 0)}, "DDI record is missing"},
        {"keys beyond the record", {dvi(0x01000000, 3), ddi({1}, 3)}, "DDI record ends before key 2"},
        {"a second group that breaks", {dvi(0x01000000, 1), ddi({1}), dvi(0x01000000, 1)}, "DDI record is missing"},
        {"a device record too short for its group", {shortDevice}, "in a device group is too short"},
        {"an attachment too short", {dvi(0x01000000), shortAttachment}, "in a device group is too short"},
        {"a group beyond the last device number", {dvi(0xFFFF0000, 2), ddi({1, 2})}, "goes beyond device number FFFF"},
        {"copies beyond what a reply may hold",
         {dvi(0, 0xFFFF), ddi(std::vector<uint32_t>(0xFFFF, 1)), hostRecord("CII ", 33000)},
         "expanded device reply exceeds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t capacity = 0;
        uint8_t* reply = replyOf(c.records, &capacity);
        // On bad data there is no buffer to go on with: the result is null and the capacity 0, so
        // a caller cannot read on by mistake. The test treats the reply it passed in as used up
        // and does not touch it again.
        EXPECT_EQ(rhDVI_expandGroups(reply, &capacity), nullptr);
        EXPECT_EQ(capacity, 0u);
        EXPECT_NE(kwbtest::imtText().find(c.traced), std::string::npos);
    }
}

// Many overlapping records whose key order changes from device to device:
// the merged emission gives what sorting the run for every device number
// gives.
TEST_F(DeviceGroupExpansion, TheMergedOrderIsThatOfASortPerDeviceNumber)
{
    constexpr uint32_t MEMBERS = 24;
    constexpr uint32_t SPAN = 96;
    struct Member {
        uint32_t first;
        std::vector<uint32_t> keys; // per device of the record
    };
    std::vector<Member> members;
    std::vector<HomRecord> records;
    uint32_t seed = 12345;
    // A fixed seed and unsigned arithmetic, which wraps, give the same sequence on every run, so a
    // failure can be repeated.
    const auto random = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (uint32_t m = 0; m < MEMBERS; ++m) {
        // Steps of 37 modulo 200 scatter the starts (0, 37, 74, 111, 148, 185, 22 and so on), so
        // the records do not arrive in order of device number and each device number is held by a
        // changing set of them.
        Member member{(m * 37) % 200, {}};
        for (uint32_t k = 0; k < SPAN; ++k)
            member.keys.push_back((member.first + k) << 16 | (random() % 8));
        // The first key goes into the device record and the other 95 into the group record. The
        // device number is the upper half of a key and a random value from 0 to 7 the lower, which
        // makes the order of two records turn often and sometimes tie.
        records.push_back(dvi(member.keys[0], SPAN - 1));
        records.push_back(ddi(std::vector<uint32_t>(member.keys.begin() + 1, member.keys.end())));
        members.push_back(std::move(member));
    }
    // Each record overlaps the ones before: one run.
    std::vector<uint32_t> expected;
    // Starts are below 200 and spans are 96 long, so no device number reaches 296. For each number
    // the keys of the records covering it are sorted, with the record's index as second criterion;
    // as only keys are compared in the end, the order among equal keys is not tested.
    for (uint32_t d = 0; d < 200 + SPAN; ++d) {
        std::vector<std::pair<uint32_t, uint32_t>> holding;
        for (uint32_t m = 0; m < MEMBERS; ++m)
            if (d >= members[m].first && d < members[m].first + SPAN)
                holding.emplace_back(members[m].keys[d - members[m].first], m);
        std::stable_sort(holding.begin(), holding.end());
        for (const auto& h : holding)
            expected.push_back(h.first);
    }
    std::vector<uint32_t> order;
    for (const HomRecord& r : expand(records))
        order.push_back(le_get32(r.data() + 8));
    EXPECT_EQ(order.size(), MEMBERS * SPAN);
    EXPECT_EQ(order, expected);
}

class DeviceRequests : public ::testing::Test {
protected:
    void SetUp() override { host_.openForUpdate("USER1.UPKO01.WORK"); }
    void TearDown() override
    {
        // Releases what a test may still hold when a failed assertion has left it early, so that
        // the next test starts with no reply held.
        rhDVI_releaseFromHost();
        rhIDI_release();
    }
    void put(const HomRecord& record) { host_.put(record); }
    void can(uint32_t function, std::vector<HomRecord> records) { host_.can(function, std::move(records)); }
    // Valid only after at least one request has been logged, since it takes the last entry of the
    // log.
    const HomLoggedRequest& last() { return host_.server().requests().back(); }
    static uint32_t qualifier(const HomLoggedRequest& r, uint32_t entry)
    {
        return le_get32(r.hrb.data() + HRB_QUAL + entry * HRB_ENTRY_SIZE);
    }
    static void trace(const char* key, const char* value)
    {
        WritePrivateProfileString(PROFILE_TRACE_SECTION, key, value, getProfileName());
    }
    // Every device of the reply with its attachments, as keys.
    static std::vector<uint32_t> walk(uint32_t count, uint32_t attachments)
    {
        // Returns one key per device, then a pair of key and unit address per attachment. The
        // release at the end is part of the contract: a reply still held would stand in the way of
        // the next get.
        std::vector<uint32_t> keys;
        for (uint32_t i = 0; i < count; ++i) {
            LHDVI device{};
            uint32_t lists = 0;
            rhDVI_nextDVI(&device, &lists);
            keys.push_back(static_cast<uint32_t>(device.ulDevId));
        }
        for (uint32_t i = 0; i < attachments; ++i) {
            LHDAI attachment{};
            rhDVI_nextDAI(&attachment);
            keys.push_back(static_cast<uint32_t>(attachment.ulDevId));
            keys.push_back(static_cast<uint32_t>(attachment.alField16[0]));
        }
        rhDVI_releaseFromHost();
        return keys;
    }

    kwbtest::StandInHost host_;
};

// The stand-in compresses what it can; the expanded reply is the one it
// sends without groups, byte for byte.
TEST_F(DeviceRequests, AGetAllInGroupsExpandsToTheReplyWithoutGroups)
{
    for (uint32_t n = 0; n < 6; ++n) {
        // Device 0102 gets 7 in the lower half of its key, so the keys do not simply count up in
        // steps of 0x10000 and an expansion that computed them instead of reading them would be
        // noticed.
        const uint32_t key = (0x0100 + n) << 16 | (n == 2 ? 7 : 0);
        put(dvi(key, 0, n < 4 ? "3390" : "3590"));
        put(dai(key, 0x20 + n));
    }
    trace("DVIDumpArea", "yes");
    uint32_t count = 0, attachments = 0;
    ASSERT_EQ(rhDVI_all(&count, &attachments), 0u);
    EXPECT_EQ(qualifier(last(), 0), 83u);
    // Entry 1 is the one that asks for groups: it is 114 here and 0 further down, once
    // no_hrb_devgroup is on.
    EXPECT_EQ(qualifier(last(), 1), 114u);
    EXPECT_EQ(qualifier(last(), 2), 92u);
    EXPECT_EQ(last().application, "HRB_GET(all DVIs)PBACK/DAIs");
    EXPECT_EQ(count, 6u);
    EXPECT_EQ(attachments, 6u);
    const std::vector<uint32_t> grouped = walk(count, attachments);

    char folder[MAX_PATH];
    ASSERT_TRUE(getUserSpecificApplicationDirectory(folder, TRUE));
    // A dump that is not there reads as an empty string, which the size check on the plain reply
    // would catch. The header is cut off because its counts and sizes differ between a compressed
    // and a plain reply; only the records are to be equal.
    const auto dumped = [&folder](const char* name) {
        std::string bytes;
        if (FILE* file = obuFopen((std::string(folder) + name).c_str(), "rb")) {
            char chunk[4096];
            for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
                bytes.append(chunk, n);
            obuFclose(file);
        }
        return bytes.size() > HRB_SIZE ? bytes.substr(HRB_SIZE) : std::string();
    };
    const std::string plain = dumped("dvi.nogroups.bin");
    const std::string before = dumped("dvi.before.expand.bin");
    const std::string after = dumped("dvi.after.expand.bin");
    EXPECT_EQ(plain.size(), 6 * (RH_DVI_SIZE + RH_DAI_SIZE));
    EXPECT_LT(before.size(), plain.size()) << "the stand-in sent groups";
    EXPECT_EQ(after, plain);

    trace("DVIDumpArea", "no");
    // With groups switched off the reply comes plain from the start, and walking it must give the
    // same keys and unit addresses as the expanded one.
    trace("no_hrb_devgroup", "yes");
    ASSERT_EQ(rhDVI_all(&count, &attachments), 0u);
    EXPECT_EQ(qualifier(last(), 1), 0u);
    EXPECT_EQ(walk(count, attachments), grouped);
}

TEST_F(DeviceRequests, AGetAllWhoseGroupBreaksIsTheHostsBadDataAndHoldsNothing)
{
    kwbtest::ThrowingFatalEnd fatal;
    can(HRB_GET, {dvi(0x01000000, 1), dai(0x01000000, 0)});
    // The 9 is there to show that a failed get sets both counts to 0 and does not leave the
    // caller's old values.
    uint32_t count = 9, attachments = 9;
    EXPECT_EQ(rhDVI_all(&count, &attachments), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    EXPECT_EQ(qualifier(last(), 1), 114u);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(attachments, 0u);
    // Nothing is held: the next get goes out.
    can(HRB_GET, {dvi(0x01000000)});
    ASSERT_EQ(rhDVI_all(&count, &attachments), 0u);
    EXPECT_EQ(count, 1u);
}

TEST_F(DeviceRequests, WithoutGroupsACompressedReplyIsLeftAsItCame)
{
    const HomRecord group[] = {dvi(0x01000000, 3), ddi({0x01010000, 0x01020000, 0x01030000})};
    uint8_t hsi[HSI_SIZE];
    const uint8_t* session = rhGetSessionHSI();
    std::memcpy(hsi, session, HSI_SIZE);
    // The session data is copied so that one feature bit can be cleared without touching the
    // original. With this bit off, groups are not asked for even though the switch allows them.
    le_put32(hsi + HSI_FEATURES, le_get32(hsi + HSI_FEATURES) & ~0x100u);
    struct Case {
        const char* what;
        const char* switchValue;
        const uint8_t* hsi;
    };
    for (const Case& c : {Case{"switched off", "yes", session}, Case{"below level 23", "no", hsi}}) {
        SCOPED_TRACE(c.what);
        trace("no_hrb_devgroup", c.switchValue);
        rhSetSessionHSI(c.hsi);
        can(HRB_GET, {group[0], group[1]});
        uint32_t count = 0;
        const uint32_t rc = rhDVI_all(&count, nullptr);
        // The session is put back before the first assertion, because a failing ASSERT returns
        // from the test at once and would leave the altered data in place.
        rhSetSessionHSI(session);
        ASSERT_EQ(rc, 0u);
        EXPECT_EQ(qualifier(last(), 1), 0u);
        // The group stands for four devices but counts as 1, since nothing was asked for in groups
        // and so nothing is expanded.
        EXPECT_EQ(count, 1u);
        rhDVI_releaseFromHost();
    }
}

TEST_F(DeviceRequests, ARangeUpdateMarksEmptyTextsAndHandsOutDevicesAndImpliedChanges)
{
    std::vector<HomRecord> answer;
    for (uint32_t n = 0; n < 5; ++n)
        answer.push_back(dvi((0x200 + n) << 16));
    for (uint32_t n = 0; n < 2; ++n)
        answer.push_back(hostRecord("IDI ", 124));
    can(HRB_UPDATE, answer);
    LHDVI device{};
    device.ulDevId = 0x01000000;
    std::strcpy(device.szDevUnit, "3390");
    auto* list = static_cast<LHCII*>(op_allocMem(rhLHCIISize(4)));
    list->lObjCode = HRB_DEV;
    list->ulCount = 4;
    uint32_t further = 9, implied = 9;
    // This value comes back together with the implied changes. A reply with devices alone gives 0,
    // as the next test shows.
    EXPECT_EQ(rhDVI_updateRange(&device, list, &further, &implied), 0x800000u);
    op_freeMem(list);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.application, "HRB_UPDATE(DEV) RANGE");
    ASSERT_EQ(r.records.size(), 2u);
    const HomRecord& sent = r.records[0];
    // An empty text goes out as 32 zero bytes, not blanks, which keeps it distinct from a text
    // that was given and is padded.
    EXPECT_EQ(std::string(sent.begin() + 48, sent.begin() + 80), std::string(32, '\0')) << "empty description";
    EXPECT_EQ(std::string(sent.begin() + 20, sent.begin() + 28), "3390    ") << "a text given goes blank-padded";
    EXPECT_EQ(r.records[1].size(), 16u + 12 * 4);

    // The first device of the reply is written over the caller's record, so 5 devices leave 4
    // further ones to fetch with rhDVI_nextFromHost.
    EXPECT_EQ(device.ulDevId, 0x02000000);
    EXPECT_EQ(further, 4u);
    EXPECT_EQ(implied, 2u);
    for (uint32_t n = 1; n < 5; ++n) {
        rhDVI_nextFromHost(&device);
        EXPECT_EQ(static_cast<uint32_t>(device.ulDevId), (0x200 + n) << 16);
    }
    LHIDI change{};
    rhIDI_next(&change);
    rhIDI_next(&change);
    // The device reply reads the implied-change reply's buffer: releasing
    // both in either order frees it once.
    rhDVI_releaseFromHost();
    rhIDI_release();
}

TEST_F(DeviceRequests, ARangeUpdateAnsweredWithoutADeviceIsTheHostsBadDataAndNothingIsHeld)
{
    kwbtest::ThrowingFatalEnd fatal;
    auto* list = static_cast<LHCII*>(op_allocMem(rhLHCIISize(2)));
    list->lObjCode = HRB_DEV;
    list->ulCount = 2;
    for (const std::vector<HomRecord>& reply :
         {std::vector<HomRecord>{hostRecord("IDI ", 124), hostRecord("IDI ", 124)},
          std::vector<HomRecord>{hostRecord("CUI ", RH_CUI_SIZE)}}) {
        SCOPED_TRACE(typeOf(reply[0]));
        can(HRB_UPDATE, reply);
        LHDVI device{};
        device.ulDevId = 0x01000000;
        uint32_t further = 9, implied = 9;
        EXPECT_EQ(rhDVI_updateRange(&device, list, &further, &implied), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        // On bad data the caller's device keeps its key while both counts are cleared, whether the
        // reply holds implied changes alone or a record of an unrelated type.
        EXPECT_EQ(device.ulDevId, 0x01000000);
        EXPECT_EQ(further, 0u);
        EXPECT_EQ(implied, 0u);
        EXPECT_FALSE(rhFamily_impliedHeld());
    }
    // Nothing was held: the next range update is read as ever.
    can(HRB_UPDATE, {dvi(0x02000000)});
    LHDVI device{};
    uint32_t further = 9, implied = 9;
    EXPECT_EQ(rhDVI_updateRange(&device, list, &further, &implied), 0u);
    EXPECT_EQ(device.ulDevId, 0x02000000);
    op_freeMem(list);
}

TEST_F(DeviceRequests, AMultipleGetSendsTheLastKeyInTheHRBAndTheOthersAsAList)
{
    auto* list = static_cast<LHCII*>(op_allocMem(rhLHCIISize(4)));
    list->lObjCode = HRB_DEV;
    list->ulCount = 3;
    for (uint32_t i = 0; i < 3; ++i)
        set_LHCII_OBJ_NR(list, i, 0x0100 + i);
    struct Case {
        uint32_t attachments;
        uint32_t lists;
        const char* text;
    };
    // The last of the three keys, 0x0102, goes into the header and leaves two entries for the
    // list. These start at offset 16, are 12 bytes long and have the key at offset 8, hence 16 + 8
    // and 28 + 8.
    for (const Case& c : {Case{0, 0, "getSelDVI cnt=3"}, Case{1, 1, "getSelDVI /DAI /links cnt=3"}}) {
        SCOPED_TRACE(c.text);
        rhCtxt* ctxt = nullptr;
        can(HRB_GET, {});
        ASSERT_EQ(rhDVI_getMultiple(&ctxt, list, c.attachments, c.lists), 0u);
        ASSERT_NE(ctxt, nullptr);
        rhCtxt_free(&ctxt);
        const HomLoggedRequest& r = last();
        EXPECT_EQ(r.application, c.text);
        EXPECT_EQ(le_get32(r.hrb.data() + HRB_OBJ_NR), 0x0102u);
        ASSERT_EQ(r.records.size(), 1u);
        EXPECT_EQ(le_get32(r.records[0].data() + 12), 2u);
        EXPECT_EQ(le_get32(r.records[0].data() + 16 + 8), 0x0100u);
        EXPECT_EQ(le_get32(r.records[0].data() + 28 + 8), 0x0101u);
        EXPECT_EQ(qualifier(r, 0), c.attachments ? 92u : (c.lists ? 83u : 0u));
    }
    // Although only two entries are sent, the caller's list must still state three afterwards.
    EXPECT_EQ(list->ulCount, 3u);

    // Clearing the log lets the check for no requests speak of the next call alone. An empty list
    // is a success without a trip to the host, and its context yields no object.
    host_.server().clearLog();
    list->ulCount = 0;
    rhCtxt* ctxt = nullptr;
    EXPECT_EQ(rhDVI_getMultiple(&ctxt, list, 1, 1), 0u);
    EXPECT_TRUE(host_.server().requests().empty());
    int32_t type = 0;
    EXPECT_EQ(rhCtxt_nextLHObj(ctxt, &type), 0);
    rhCtxt_free(&ctxt);
    op_freeMem(list);
}

TEST(MessageDisplaySwitches, EachSetterReturnsTheValueItsGetterThenGives)
{
    EXPECT_EQ(setShowOneMsgPromptOnly(5), 5);
    EXPECT_EQ(getShowOneMsgPromptOnly(), 5);
    EXPECT_EQ(setShowOneRecursiveMsgOnly(3), 3);
    EXPECT_EQ(rhGetShowOneRecursiveMsgOnly(), 3);
    EXPECT_EQ(setShowAllMsgs(0), 0);
    EXPECT_EQ(getShowAllMsgs(), 0);
    // These settings live outside any fixture and outlast the test, so they are set to 1, 0 and 0
    // for the tests that follow.
    setShowAllMsgs(1);
    setShowOneMsgPromptOnly(0);
    setShowOneRecursiveMsgOnly(0);
}

} // namespace
} // namespace dvitest
