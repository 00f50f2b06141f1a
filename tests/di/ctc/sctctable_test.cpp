/*
 * Checks the rows and column texts of the connection list, which holds one table of connections
 * and one of image pairs. A test links devices into the control units of a pair, opens the list,
 * reads cells by row and column name, and closes it again. The list is a single shared object that
 * counts as a user of the connection data while open, so each open needs exactly one close.
 */
#include <gtest/gtest.h>

#include <string>

#include "di/iegen.h"
#include "di/sctctable.h"
#include "hi/hilink.h"
#include "objs/oglobals.h"
#include "sctc_fixture.h"
#include "support/assert_hook.h"

namespace {

// A connection whose two sides' control units hold devices at the given
// unit addresses; each row of the list is one run of facing devices.
class SctcTable : public kwbtest::SctcFixture {
protected:
    void SetUp() override
    {
        SctcFixture::SetUp();
        // Gives each test one connection, P1.10 to P1.11, without devices.
        pair(0x10);
    }
    // A new connection with one image control unit on each side.
    void pair(uint32_t number)
    {
        auto [a, b] = linkedPair(number, 4, 3);
        ctc = a;
        cnc = b;
        cuT = ctcCu(ctc)->lpHCu;
        cuN = ctcCu(cnc)->lpHCu;
    }
    void TearDown() override
    {
        // A failed assertion can leave a test with the list open, and the shared object would
        // carry that into the next test. The check comes first because closing a list that is not
        // open is an internal failure.
        if (getSCTCUseCount() > 0)
            SCTCList::instance().close();
        SctcFixture::TearDown();
    }
    void device(tagHCU* cu, tagHCHPID* chpid, uint32_t number, uint32_t unitAddr, const char* unit = "SCTC")
    {
        tagHDEV* dev = host.dev(number << 16, unit);
        // The unit address belongs to the device as seen from one processor and channel subsystem,
        // so it is set there and not on the device.
        host.devProc(dev, chpid->lpChpidProc, chpid->ulCssId)->ulUnitAddr = unitAddr;
        HObjs_link(cu, dev);
    }
    // The texts of the columns, one line per row of the latest pair.
    std::vector<std::string> rows(std::initializer_list<const char*> columns) const
    {
        std::vector<std::string> lines;
        SCTCList& list = SCTCList::instance();
        // Connections of earlier cases stay in the model and in the list, so rows are matched by
        // the key of the latest CTC CHPID.
        const std::string ctcKey = iegen_getObjectKey(IETABLE_CHPID, ctc);
        for (int32_t row = 0; row < list.geti2iCount(); ++row) {
            if (list.geti2iColumnText(row, "CTC CHPID") != ctcKey)
                continue;
            std::string line;
            // Each column ends in a bar, even an empty one: 4000,2|02|| is a run with nothing
            // facing it.
            for (const char* column : columns)
                line += std::string(list.geti2iColumnText(row, column)) + "|";
            lines.push_back(line);
        }
        return lines;
    }

    tagHCHPID* ctc = nullptr;
    tagHCHPID* cnc = nullptr;
    tagHCU* cuT = nullptr;
    tagHCU* cuN = nullptr;
};

const std::initializer_list<const char*> kRun = {"Devices (T)", "UA", "Devices (N)"};

TEST_F(SctcTable, FacingDevicesFormRunsAndAGapOrATypeChangeStartsANewRow)
{
    struct Dev {
        bool ctcSide;
        uint32_t number;
        uint32_t unitAddr;
        const char* unit;
    };
    struct Case {
        const char* what;
        std::vector<Dev> devices;
        std::vector<std::string> expected;
    };
    // A run is written as its first device number and its length, with the unit address it starts
    // at. It goes on only while both sides do: 4000 and 4005 at addresses 00 and 01 give two rows
    // although 5000 and 5001 follow each other. On one side alone, addresses 02 and 03 make one
    // run and 09 another.
    const Case cases[] = {
        {"four facing four",
         {{true, 0x4000, 0, "SCTC"},
          {true, 0x4001, 1, "SCTC"},
          {true, 0x4002, 2, "SCTC"},
          {true, 0x4003, 3, "SCTC"},
          {false, 0x5000, 0, "SCTC"},
          {false, 0x5001, 1, "SCTC"},
          {false, 0x5002, 2, "SCTC"},
          {false, 0x5003, 3, "SCTC"}},
         {"4000,4|00|5000,4|"}},
        {"a gap in the CTC side's numbers",
         {{true, 0x4000, 0, "SCTC"}, {true, 0x4005, 1, "SCTC"}, {false, 0x5000, 0, "SCTC"}, {false, 0x5001, 1, "SCTC"}},
         {"4000,1|00|5000,1|", "4005,1|01|5001,1|"}},
        {"another device type, marked as basic",
         {{true, 0x4000, 0, "SCTC"}, {true, 0x4001, 1, "BCTC"}, {false, 0x5000, 0, "SCTC"}, {false, 0x5001, 1, "BCTC"}},
         {"4000,1|00|5000,1|", "4001,1 (B)|01|5001,1 (B)|"}},
        {"devices on one side only, apart",
         {{true, 0x4000, 2, "SCTC"}, {true, 0x4001, 3, "SCTC"}, {true, 0x4002, 9, "SCTC"}},
         {"4000,2|02||", "4002,1|09||"}},
        // Host data the program never makes: the first device at an address
        // stays, one beyond the table is left out.
        {"two devices at one unit address",
         {{true, 0x4000, 0, "SCTC"}, {true, 0x4001, 0, "SCTC"}, {false, 0x5000, 0, "SCTC"}},
         {"4000,1|00|5000,1|"}},
        {"a unit address beyond the table",
         {{true, 0x4000, 0, "SCTC"}, {true, 0x4001, 0x100, "SCTC"}},
         {"4000,1|00||"}},
    };
    // The six cases take CHPIDs 20 to 2B, clear of the pair 10 and 11 from SetUp.
    uint32_t number = 0x20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pair(number);
        number += 2;
        for (const Dev& d : c.devices)
            device(d.ctcSide ? cuT : cuN, d.ctcSide ? ctc : cnc, d.number, d.unitAddr, d.unit);
        // Opened only after all devices are linked, and closed in the same round, because a second
        // open would fail.
        SCTCList::instance().open();
        EXPECT_EQ(rows(kRun), c.expected);
        SCTCList::instance().close();
    }
}

TEST_F(SctcTable, AnImagePairWithoutDevicesIsOneRowWithBothControlUnits)
{
    SCTCList& list = SCTCList::instance();
    list.open();
    EXPECT_EQ(getSCTCUseCount(), 1) << "the list is held while open";
    ASSERT_EQ(list.getc2cCount(), 1);
    // The pair keeps its row without any device, so its units stay visible; the three device
    // columns between them are empty.
    EXPECT_EQ(rows({"Control unit (T)", "Devices (T)", "UA", "Devices (N)", "Control unit (N)"}),
              std::vector<std::string>{"4000||||4001|"});
    list.close();
    EXPECT_EQ(getSCTCUseCount(), 0);
    EXPECT_EQ(list.geti2iCount(), 0);
}

TEST_F(SctcTable, APointToPointConnectionShowsOnlyItsTwoChpidKeys)
{
    SCTCList& list = SCTCList::instance();
    list.open();
    ASSERT_EQ(list.getc2cCount(), 1);
    // These columns describe a way through a switch, which a point-to-point connection does not
    // have. They answer with an empty text, unlike an unknown column name, which is an internal
    // failure.
    for (const char* column : {"Entry port", "DLA to CTC CHPID", "Dynamic switch", "DLA to CNC CHPID", "Exit port"})
        EXPECT_STREQ(list.getc2cColumnText(0, column), "") << column;
    EXPECT_STREQ(list.getc2cColumnText(0, "CTC CHPID"), "P1.10");
    EXPECT_STREQ(list.getc2cColumnText(0, "CNC CHPID"), "P1.11");
    EXPECT_STREQ(list.geti2iColumnText(0, "CTC CHPID"), "P1.10") << "an image row answers connection columns";
    list.close();
}

TEST_F(SctcTable, OpeningTwiceClosingTwiceAndAnUnknownColumnAreInternalFailures)
{
    kwbtest::ThrowingFatalEnd throwing;
    SCTCList& list = SCTCList::instance();
    EXPECT_INTERNAL_FAILURE(list.close());
    list.open();
    // The refused second open must not raise the use count: one close afterwards brings it back to
    // zero.
    EXPECT_INTERNAL_FAILURE(list.open());
    EXPECT_INTERNAL_FAILURE(list.getc2cColumnText(0, "Colour"));
    list.close();
    EXPECT_EQ(getSCTCUseCount(), 0);
}

} // namespace
