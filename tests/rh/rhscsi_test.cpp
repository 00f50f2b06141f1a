#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhtrans.h"
#include "objs/lebytes.h"
#include "rh_fixture.h"

namespace {

using kwbtest::localRecord;
using kwbtest::putText;
using kwbtest::textAt;

class ScsiTranslation : public kwbtest::RhTest {};

struct Parm {
    std::string name;
    uint8_t flags;
    std::vector<std::string> values;
};

// A host "OII " in local form of the parameters; `extra` bytes after them.
std::vector<uint8_t> oii(const std::vector<Parm>& parms, uint32_t extra = 0)
{
    std::vector<uint8_t> r = localRecord("OII ", 80);
    putText(r, 8, "DEV1            ");
    putText(r, 24, "A TAPE DRIVE" + std::string(20, ' '));
    putText(r, 56, "SCSI    ");
    for (const Parm& p : parms) {
        const size_t block = r.size();
        r.resize(block + 24, 0);
        putText(r, block, p.name + std::string(16 - p.name.size(), ' '));
        r[block + 16] = 5;
        r[block + 19] = p.flags;
        r[block + 22] = static_cast<uint8_t>(p.values.size());
        r[block + 23] = 2;
        for (const std::string& v : p.values) {
            const size_t at = r.size();
            r.resize(at + 3 + v.size(), 0);
            le_put16(&r[at], static_cast<uint16_t>(v.size()));
            putText(r, at + 3, v);
        }
        le_put16(&r[block + 20], static_cast<uint16_t>(r.size() - block));
    }
    r.resize(r.size() + extra, 0);
    le_put32(&r[4], static_cast<uint32_t>(r.size()));
    return r;
}

std::vector<std::string> lhValues(const LHOIIPARM* parm)
{
    std::vector<std::string> values;
    const auto* v = reinterpret_cast<const uint8_t*>(parm) + sizeof(LHOIIPARM);
    for (uint32_t k = 0; k < parm->bCount; ++k) {
        const uint16_t length = le_get16(v);
        values.emplace_back(reinterpret_cast<const char*>(v + 2), length);
        EXPECT_EQ(v[2 + length], 0) << "terminated";
        v += 3 + length;
    }
    return values;
}

TEST_F(ScsiTranslation, DeviceParametersTakeTheirValuesAndGoBackAsBlocks)
{
    const std::vector<uint8_t> host = oii({{"MODE", 0x80, {"A", "BC"}}, {"SPEED", 0x00, {}}});
    const uint32_t size = rhOIILHSize(host.data());
    ASSERT_EQ(size, 64u + (26 + 4 + 5) + 26);
    std::vector<uint8_t> buffer(size + 8, 0xA5);
    auto* lh = reinterpret_cast<LHOII*>(buffer.data());
    rh2lh_OII(host.data(), lh);
    EXPECT_EQ(lh->lLength, static_cast<int32_t>(size));
    EXPECT_STREQ(lh->szDevName, "DEV1");
    EXPECT_STREQ(lh->szUnit, "SCSI");
    EXPECT_EQ(buffer[size], 0xA5) << "nothing past the record";
    const auto* first = reinterpret_cast<const LHOIIPARM*>(buffer.data() + 64);
    EXPECT_STREQ(first->szName, "MODE");
    EXPECT_EQ(first->chCompound, 'Y');
    EXPECT_EQ(first->bId, 5);
    EXPECT_EQ(first->bLevel, 2);
    EXPECT_EQ(lhValues(first), (std::vector<std::string>{"A", "BC"}));
    const auto* second = reinterpret_cast<const LHOIIPARM*>(buffer.data() + 64 + le_get16(first->abLength));
    EXPECT_STREQ(second->szName, "SPEED");
    EXPECT_EQ(second->chCompound, 'N');

    ASSERT_EQ(rhOIIHostSize(lh), host.size());
    std::vector<uint8_t> back(host.size(), 0);
    std::memcpy(back.data(), host.data(), 8);
    lh2rh_OII(lh, back.data());
    EXPECT_EQ(back, host);
}

TEST_F(ScsiTranslation, BlocksAndValuesBeyondTheirRecordAreLeftOut)
{
    // The first block's count claims five values, two are there; the
    // second block's length runs past the record.
    std::vector<uint8_t> host = oii({{"MODE", 0, {"A", "BC"}}, {"SPEED", 0, {"1"}}});
    host[80 + 22] = 5;
    le_put16(&host[80 + 24 + 4 + 5 + 20], 0x4000);
    const uint32_t size = rhOIILHSize(host.data());
    EXPECT_EQ(size, 64u + (26 + 4 + 5));
    std::vector<uint8_t> buffer(size, 0);
    rh2lh_OII(host.data(), reinterpret_cast<LHOII*>(buffer.data()));
    const auto* first = reinterpret_cast<const LHOIIPARM*>(buffer.data() + 64);
    EXPECT_EQ(first->bCount, 2);
    EXPECT_EQ(lhValues(first), (std::vector<std::string>{"A", "BC"}));

    // A record that ends inside its head: the fields it holds.
    std::vector<uint8_t> shorter = oii({});
    le_put32(&shorter[4], 60);
    ASSERT_EQ(rhOIILHSize(shorter.data()), 64u);
    LHOII head;
    std::memset(&head, 0x5A, sizeof head);
    rh2lh_OII(shorter.data(), &head);
    EXPECT_STREQ(head.szDevName, "DEV1");
    EXPECT_STREQ(head.szUnit, "");
    EXPECT_EQ(head.lLength, 64);
}

// A host "OUI " entry at k: a list type with the strings, or a default
// value placed at `defaultAt`.
void ouiEntry(std::vector<uint8_t>& r, uint32_t k, const std::vector<std::string>& strings, uint32_t defaultAt,
              const std::string& value)
{
    const uint32_t e = 96 + 176 * k;
    putText(r, e, "PARM" + std::to_string(k) + std::string(11, ' '));
    le_put32(&r[e + 44], 0x80000001u);
    r[e + 100] = 3;
    putText(r, e + 112, "LONGER TEXT");
    if (!strings.empty()) {
        r[e + 48] = 6;
        le_put32(&r[e + 96], static_cast<uint32_t>(strings.size()));
        le_put32(&r[e + 88], static_cast<uint32_t>(r.size()));
        for (const std::string& s : strings) {
            r.push_back(static_cast<uint8_t>(s.size()));
            r.insert(r.end(), s.begin(), s.end());
        }
    }
    if (!value.empty()) {
        le_put32(&r[e + 64], defaultAt);
        le_put16(&r[e + 68], static_cast<uint16_t>(value.size()));
        putText(r, defaultAt, value);
    }
    le_put32(&r[4], static_cast<uint32_t>(r.size()));
}

TEST_F(ScsiTranslation, UnitTypeEntriesCarryTheirDefaultsAndListValuesBehindThem)
{
    std::vector<uint8_t> host = localRecord("OUI ", 96 + 2 * 176 + 16);
    putText(host, 8, "SCSI    ");
    le_put32(&host[76], 2);
    ouiEntry(host, 0, {"X", "YZ"}, 0, "");
    ouiEntry(host, 1, {}, 96 + 2 * 176, "DEFAULT");
    const uint32_t size = rhOUILHSize(host.data());
    ASSERT_EQ(size, 80u + 2 * 156 + (3 + 4) + 7);
    std::vector<uint8_t> buffer(size, 0xA5);
    auto* lh = reinterpret_cast<LHOUI*>(buffer.data());
    rh2lh_OUI(host.data(), lh);
    EXPECT_EQ(lh->lLength, static_cast<int32_t>(size));
    EXPECT_STREQ(lh->szName, "SCSI");
    ASSERT_EQ(lh->lEntryCount, 2);
    const auto* entries = reinterpret_cast<const LHOUIENTRY*>(buffer.data() + 80);
    EXPECT_STREQ(entries[0].szName, "PARM0");
    EXPECT_EQ(std::string(entries[0].achFlags, 7), "YNNNNNY");
    EXPECT_STREQ(entries[0].szLongText, "LON") << "as long as its length byte says";
    EXPECT_EQ(entries[0].lValueCount, 2);
    EXPECT_EQ(entries[0].lDefaultOffset, 0);
    EXPECT_EQ(textAt(buffer, static_cast<size_t>(entries[0].lValueListOffset), 7), std::string("\1X\0\2YZ\0", 7));
    EXPECT_EQ(entries[1].usDefaultLength, 7);
    EXPECT_EQ(textAt(buffer, static_cast<size_t>(entries[1].lDefaultOffset), 7), "DEFAULT");
    EXPECT_EQ(entries[1].lValueListOffset, 0);

    // A count far beyond the entries, a default and strings beyond the
    // record: only what lies inside it.
    le_put32(&host[76], 0x7FFFFFFF);
    le_put32(&host[96 + 176 + 64], 0x7FFFFFF0);
    le_put32(&host[96 + 96], 1000);
    EXPECT_EQ(rhOUILHSize(host.data()), 80u + 2 * 156 + (3 + 4));
}

} // namespace
