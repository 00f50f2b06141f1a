// VOLSER reconciliation: a row for each host device whose VOLSER differs
// from its physical device's, letter case included, with the device's
// number, type and serial and both values; an unbound device passed over;
// the copy into the physical device cut to six characters.
#include "di/volser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "di/disclst.h"
#include "phys_model.h"

namespace {

// Pairs host devices with physical devices and owns the discrepancy list. Call build() once per
// test: the fixture remembers one list and deletes it before the base class takes the model down.
class VOLSERReconciliation : public kwbtest::PhysModelTest {
protected:
    void TearDown() override
    {
        if (list_ != nullptr)
            disclst_delete(list_);
        PhysModelTest::TearDown();
    }
    tagHDEV* device(uint32_t number, const char* physical, const char* hostVolser, const char* model = "9")
    {
        // The device number sits in the upper half of the key, so 0x0100 becomes 0x01000000.
        tagHDEV* hdev = host.dev(number << 16);
        std::strcpy(hdev->szDevModel, model);
        std::strcpy(hdev->szSerial, "SER01");
        std::strcpy(hdev->szVOLSER, hostVolser);
        // Putting the device into a string gives it its physical device. Before this call lpDevice
        // cannot be used, so the physical VOLSER is written afterwards.
        string({hdev});
        std::strcpy(hdev->lpDevice->szVOLSER, physical);
        return hdev;
    }
    DiscrepancyList* build()
    {
        list_ = diVOLSER_newReconciliationDiscLst();
        return list_;
    }

private:
    DiscrepancyList* list_ = nullptr;
};

TEST_F(VOLSERReconciliation, EqualVOLSERsGiveNoRows)
{
    device(0x0100, "VOL001", "VOL001");
    device(0x0101, "", "");
    EXPECT_EQ(disclst_countObjects(build()), 0);
}

TEST_F(VOLSERReconciliation, EveryDifferenceGivesARowWithBothValues)
{
    struct Case {
        const char* physical;
        const char* host;
        const char* model;
        const char* text;
    };
    // The text joins number, type and serial with tabs. The model follows the type after a hyphen,
    // and with an empty model the hyphen goes too: 3390-9 against 3390.
    const Case cases[] = {
        {"vol001", "VOL001", "9", "0100\t3390-9\tSER01"},
        {"VOL002", "", "9", "0101\t3390-9\tSER01"},
        {"", "VOL003", "", "0102\t3390\tSER01"},
    };
    uint32_t number = 0x0100;
    for (const Case& c : cases)
        device(number++, c.physical, c.host, c.model);
    DiscrepancyList* list = build();
    ASSERT_EQ(disclst_countObjects(list), 3);
    for (int32_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_STREQ(disclst_getObjectText(list, row), cases[row].text);
        EXPECT_STREQ(disclst_getColumnText(list, row, 0), cases[row].physical);
        EXPECT_STREQ(disclst_getColumnText(list, row, 1), cases[row].host);
        // A column of -1 means that neither value has been accepted yet.
        EXPECT_EQ(disclst_getAcceptedColumn(list, row), -1);
    }
}

TEST_F(VOLSERReconciliation, AnUnboundDeviceIsPassedOver)
{
    // Never put into a string, so it has no physical device to compare with.
    host.dev(0x02000000);
    tagHDEV* bound = device(0x0100, "VOL001", "VOL002");
    DiscrepancyList* list = build();
    ASSERT_EQ(disclst_countObjects(list), 1);
    EXPECT_EQ(disclst_getObject(list, 0), bound);
}

TEST_F(VOLSERReconciliation, TheCopyIntoThePhysicalDeviceTakesSixCharacters)
{
    tagHDEV* hdev = device(0x0100, "OLD", "");
    // Fills the field with seven letters. The G must not reach the physical device, whose VOLSER
    // ends after ABCDEF.
    std::memcpy(hdev->szVOLSER, "ABCDEFG", sizeof hdev->szVOLSER);
    hdev->wHDevFlags = 1;
    EXPECT_EQ(diVOLSER_copyToPhysical(hdev), hdev->lpDevice);
    EXPECT_STREQ(hdev->lpDevice->szVOLSER, "ABCDEF");
}

} // namespace
