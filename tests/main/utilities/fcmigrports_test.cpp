// The host's port ranges of a CHPID type against the HOM server stand-in:
// kept within port addresses 00-FF (an empty range or one beyond FF left
// out, one running beyond FF cut there, each traced), no entries answered
// as no range, another refusal passed on; and the CHPID a port connects.
#include "main/utilities/fcmigrports.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hi/rhhrb.h"
#include "hostdlg_fixture.h"
#include "main/uow.h"
#include "support/connection_fixture.h"
#include "support/imt_text.h"

namespace maintest {
namespace {

using Ranges = std::vector<std::pair<uint32_t, uint32_t>>;

class PortRangesTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        model.build();
        model.switchedChpids();
    }
    void TearDown() override
    {
        uow_end("");
        dropUnits();
        HostDialogTest::TearDown();
    }

    kwbtest::ConnectionFixture model;
};

TEST_F(PortRangesTest, RangesStayWithinThePortAddressesAndBadOnesAreTraced)
{
    answerPrompt({"10004", "F0020", "20000", "00999"});
    Ranges ranges;
    EXPECT_EQ(fcmigr_portRanges(model.dir1A->lpHSwitch, "FCV", ranges), 0);
    EXPECT_EQ(ranges, (Ranges{{0x10, 4}, {0xF0, 16}, {0x00, 256}}));
    const std::string trace = kwbtest::imtText();
    EXPECT_NE(trace.find("the FCV port range of 20 ports from F0 on switch 1A is cut at FF"), std::string::npos);
    EXPECT_NE(trace.find("the FCV port range of 0 ports from 20 on switch 1A is ignored"), std::string::npos);
}

TEST_F(PortRangesTest, NoEntriesIsNoRangeAndAnotherRefusalIsPassedOn)
{
    host().can(HRB_PROMPT, {}, HOM_FAILED, {"none"});
    Ranges ranges;
    EXPECT_EQ(fcmigr_portRanges(model.dir1A->lpHSwitch, "FCV", ranges), 0);
    EXPECT_TRUE(ranges.empty());
    host().can(HRB_PROMPT, {}, HOM_BAD_INPUT, {"no such switch"});
    EXPECT_TRUE(rh_failed(fcmigr_portRanges(model.dir1A->lpHSwitch, "FCV", ranges)));
    EXPECT_TRUE(ranges.empty());
}

TEST_F(PortRangesTest, APortCarriesTheChpidOfTheChannelPathCabledToIt)
{
    EXPECT_EQ(fcmigr_chpidOfPort(kwbtest::ConnectionFixture::hostPort(model.dir1A, 0x09)), model.switched[1]);
    EXPECT_EQ(fcmigr_chpidOfPort(kwbtest::ConnectionFixture::hostPort(model.dir1A, 0x0D)), nullptr) << "not cabled";
}

} // namespace
} // namespace maintest
