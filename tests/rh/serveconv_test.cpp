// The record conversion on the host's side, as the stand-in host runs it:
// a request's records read back into local form give what the workstation
// wrote, a reply written in host form reads back as the host meant it, each
// by the layout of the way the records travel; a record that does not
// travel that way is refused.
#include <gtest/gtest.h>

#include <vector>

#include "hi/rhomconv.h"
#include "rh_fixture.h"

namespace {

using kwbtest::localRecord;
using kwbtest::putText;

class ServingConversion : public kwbtest::RhTest {
protected:
    void SetUp() override
    {
        RhTest::SetUp();
        // Without volume serials and with short dates only, so that the
        // workstation's own rules would change these records.
        host(1, 2, 0x1);
    }
    static uint32_t convert(std::vector<uint8_t>& r, bool serving, int32_t direction)
    {
        const auto n = static_cast<uint32_t>(r.size());
        return serving ? rhomServeRecords(r.data(), n, direction) : rhomConvertRecords(r.data(), n, direction);
    }
};

struct Travel {
    const char* what;
    std::vector<uint8_t> record;
    bool towardsHost;
};

std::vector<Travel> travels()
{
    std::vector<uint8_t> exi = localRecord("EXI ", 56);
    le_put32(exi.data() + 12, 7);
    putText(exi, 48, "LISTCAT");
    std::vector<uint8_t> mtqUp = localRecord("MTQ ", 24);
    le_put32(mtqUp.data() + 16, 3);
    putText(mtqUp, 20, "ABCD");
    std::vector<uint8_t> mtqDown = localRecord("MTQ ", 32);
    le_put32(mtqDown.data() + 16, 9);
    putText(mtqDown, 20, "SOME TEXT");
    std::vector<uint8_t> ocfi = localRecord("OCFI", 140);
    putText(ocfi, 108, "OPSYS1  OPSYS2  OPSYS3  OPSYS4  ");
    std::vector<uint8_t> dvi = localRecord("DVI ", 140);
    le_put32(dvi.data() + 8, 0x12340000);
    putText(dvi, 98, "VOL001");
    std::vector<uint8_t> ici = localRecord("ICI ", 64);
    putText(ici, 28, "26-01-02");
    std::vector<uint8_t> sli = localRecord("SLI ", 200);
    putText(sli, 8, "A SYSTEM LIST");
    le_put32(sli.data() + 112, 42);
    return {
        {"to-host record", exi, true},
        {"towards-host layout", mtqUp, true},
        {"host-only fields", ocfi, true},
        {"short date the host keeps", ici, true},
        {"from-host record", sli, false},
        {"towards-workstation layout", mtqDown, false},
        {"volume serial the host sends", dvi, false},
    };
}

TEST_F(ServingConversion, RecordsReadBackAsTheOtherSideWroteThem)
{
    for (const Travel& t : travels()) {
        SCOPED_TRACE(t.what);
        std::vector<uint8_t> r = t.record;
        // The side that writes puts the record into host form, the other
        // reads it back.
        ASSERT_EQ(convert(r, !t.towardsHost, RHOM_TO_HOST), RHOM_CONV_OK);
        EXPECT_NE(r, t.record);
        ASSERT_EQ(convert(r, t.towardsHost, RHOM_TO_LOCAL), RHOM_CONV_OK);
        EXPECT_EQ(r, t.record);
    }
}

TEST_F(ServingConversion, RecordsThatDoNotTravelThatWayAreRefused)
{
    std::vector<uint8_t> exi = localRecord("EXI ", 52);
    EXPECT_EQ(rhomServeRecords(exi.data(), 52, RHOM_TO_HOST), RHOM_CONV_NO_CONVERTER);
    std::vector<uint8_t> sli = localRecord("SLI ", 200);
    ASSERT_EQ(rhomServeRecords(sli.data(), 200, RHOM_TO_HOST), RHOM_CONV_OK);
    EXPECT_EQ(rhomServeRecords(sli.data(), 200, RHOM_TO_LOCAL), RHOM_CONV_NO_CONVERTER);
}

} // namespace
