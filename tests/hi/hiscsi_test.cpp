// The SCSI device records' parameters, parameter type names, and changes
// whose host change cannot open.
#include "hi/hiscsi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hi/hiuow.h"
#include "standin_fixture.h"

namespace hiscsitest {

// A device record with parameters of these names, each without values.
class Device {
public:
    // Lays the record out as a head followed directly by one LHOIIPARM per name. The vector zeroes
    // its memory, so the fields not set here are 0. Names are copied with strcpy and must fit
    // their fields.
    explicit Device(const std::vector<const char*>& names)
        : bytes_(sizeof(LHOII) + names.size() * sizeof(LHOIIPARM) + sizeof(uint64_t))
    {
        auto* head = reinterpret_cast<LHOII*>(bytes_.data());
        // The length covers the head and the parameters but not the spare room behind them, so it
        // marks where a walk through the parameters has to end.
        head->lLength = static_cast<int32_t>(sizeof(LHOII) + names.size() * sizeof(LHOIIPARM));
        std::strcpy(head->szDevName, "SCSI0001");
        for (size_t i = 0; i < names.size(); ++i) {
            auto* parm = reinterpret_cast<LHOIIPARM*>(reinterpret_cast<uint8_t*>(bytes_.data()) + sizeof(LHOII) +
                                                      i * sizeof(LHOIIPARM));
            std::strcpy(parm->szName, names[i]);
            parm->bType = 7;
            // The length field is a byte array, hence the memcpy. A length equal to the entry's
            // own size says that no value follows it, which is why hi_LhoiiGetFirstValue gives
            // null below.
            const uint16_t length = sizeof(LHOIIPARM);
            std::memcpy(parm->abLength, &length, sizeof length);
        }
    }
    // The pointer goes into bytes_ and is valid only as long as the Device lives.
    LHOII* get() { return reinterpret_cast<LHOII*>(bytes_.data()); }

private:
    // Elements of eight bytes keep the record aligned for the structures laid over it.
    std::vector<uint64_t> bytes_;
};

TEST(ScsiParameters, AreWalkedByIndexAndByName)
{
    Device none({});
    EXPECT_EQ(hi_LhoiiNumParms(none.get()), 0);
    EXPECT_EQ(hi_LhoiiGetParmByIndex(none.get(), 0), nullptr);
    EXPECT_EQ(hi_LhoiiGetParmByName(none.get(), "LUN"), nullptr);

    Device two({"WWPN", "LUN"});
    EXPECT_EQ(hi_LhoiiNumParms(two.get()), 2);
    LHOIIPARM* lun = hi_LhoiiGetParmByIndex(two.get(), 1);
    ASSERT_NE(lun, nullptr);
    EXPECT_STREQ(lun->szName, "LUN");
    EXPECT_EQ(hi_LhoiiGetParmByName(two.get(), "LUN"), lun);
    // Names are compared with regard to case.
    EXPECT_EQ(hi_LhoiiGetParmByName(two.get(), "lun"), nullptr);
    // Valid indexes are 0 and 1; an index equal to the number of parameters already gives null.
    EXPECT_EQ(hi_LhoiiGetParmByIndex(two.get(), 2), nullptr);
    EXPECT_EQ(hi_LhoiiGetFirstValue(lun), nullptr);
}

TEST(ScsiParameters, TypesAreNamedByTheirLowByte)
{
    // Only the low byte counts: 0x0105 is looked up as 5, and 0x0200 as 0, which has no name.
    const std::pair<uint32_t, const char*> cases[] = {{0x0105, "ODTPASCII_STR"},
                                                      {1, "ODTPCHAR"},
                                                      {9, "ODTPALNUM"},
                                                      {0, "unknown parameter type"},
                                                      {10, "unknown parameter type"},
                                                      {0x0200, "unknown parameter type"}};
    for (const auto& [type, name] : cases)
        EXPECT_STREQ(hi_GetParmTypeName(type), name) << type;
}

TEST(ScsiParameters, ADefaultOutsideTheRecordIsNone)
{
    std::vector<uint64_t> bytes((sizeof(LHOUI) + sizeof(LHOUIENTRY) + 16) / sizeof(uint64_t) + 1);
    auto* type = reinterpret_cast<LHOUI*>(bytes.data());
    auto* entry = reinterpret_cast<LHOUIENTRY*>(type + 1);
    // The record ends eight bytes after its entry, and the first default offset points to the
    // start of those eight bytes, so it lies inside.
    type->lLength = static_cast<int32_t>(sizeof(LHOUI) + sizeof(LHOUIENTRY) + 8);
    entry->lDefaultOffset = static_cast<int32_t>(sizeof(LHOUI) + sizeof(LHOUIENTRY));
    EXPECT_EQ(hi_LhouiGetDefault(type, entry), reinterpret_cast<const uint8_t*>(type) + entry->lDefaultOffset);
    // Offset 0 means that there is no default; it is not taken as the start of the record.
    entry->lDefaultOffset = 0;
    EXPECT_EQ(hi_LhouiGetDefault(type, entry), nullptr);
    // The first offset past the end. The buffer still has memory there, so it is lLength that
    // decides, not the allocation.
    entry->lDefaultOffset = type->lLength;
    EXPECT_EQ(hi_LhouiGetDefault(type, entry), nullptr);
}

class ScsiChanges : public hitest::StandInTest {};

TEST_F(ScsiChanges, AChangeWhoseHostChangeCannotOpenSendsNothingAndReturnsItsCode)
{
    Device device({"LUN"});
    // Forces the opening of the host change to fail with this code. Both operations must hand it
    // on unchanged; the casts are there because they return it as a signed number.
    hiuow_setFailure("hiUOWBeginHOMUpdate", 0x80000008u);
    EXPECT_EQ(static_cast<uint32_t>(hi_LhoiiAddSCSIDevice(device.get())), 0x80000008u);
    EXPECT_EQ(static_cast<uint32_t>(hi_LhoiiConnectSCSIDevice("SCSI0001", "OS1")), 0x80000008u);
    // Zero takes the forced failure back.
    hiuow_setFailure("hiUOWBeginHOMUpdate", 0);
    EXPECT_TRUE(server().requests().empty());
}

} // namespace hiscsitest
