// The connect of two coupling CHPIDs from kept values: the request the host
// gets (the source first, the timing-only mode, a side without a control
// unit sent as none), the paths joined and the partners made in the
// caller's unit, and the refusals that change nothing.
#include "main/ctc/cfdlgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "coupling_fixture.h"
#include "di/dierror.h"
#include "di/path.h"
#include "main/uow.h"
#include "objs/msgcat.h"

namespace maintest {
namespace {

using Lines = std::vector<std::string>;

class CFConnectTest : public CouplingTest {
protected:
    CFEndValues sender(bool needsCu = true) const
    {
        return CFEndValues{model.cfSender, needsCu, 0xFFF0, 0xE00, 2, true};
    }
    CFEndValues receiver() const { return CFEndValues{model.cfReceiver, false, 0x1234, 7, 3, false}; }
};

TEST_F(CFConnectTest, TheKeptValuesReachTheHostAndTheConnectionIsMadeInTheCallersUnit)
{
    const struct {
        const char* name;
        bool needsCu;
        bool timingOnly;
        const char* request;
    } cases[] = {
        {"devices", true, false, "HiCFConnectionInfo_connect(0xF0,0xF1,0x0,0xFFF0,0xE00,0x2,0xFFFF,0x7,0x3)"},
        {"timing-only", true, true, "HiCFConnectionInfo_connect(0xF0,0xF1,0x1,0xFFF0,0xE00,0x2,0xFFFF,0x7,0x3)"},
        {"no control unit", false, false, "HiCFConnectionInfo_connect(0xF0,0xF1,0x0,0xFFFF,0xE00,0x2,0xFFFF,0x7,0x3)"},
    };
    ready();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.clearLog();
        expectStoreUnchanged([&] {
            ASSERT_TRUE(uow_start(__FILE_NAME__, __LINE__));
            ASSERT_TRUE(cfdlgs_connectCFChpids(window(), sender(c.needsCu), receiver(), c.timingOnly));
            EXPECT_EQ(fake.logOf({"HiCFConnectionInfo_connect"}), Lines({c.request}));
            EXPECT_EQ(model.cfSender->lpHChpidCF, model.cfReceiver);
            EXPECT_EQ(path_otherCFPath(model.cfSender->lpPath), model.cfReceiver->lpPath);
            EXPECT_EQ(hiHCu_find(0xFFF0) != nullptr, c.needsCu);
            uow_backout();
        });
    }
}

TEST_F(CFConnectTest, AHostRefusalIsShownAndAFullyConnectedPairIsRefusedWithoutARequest)
{
    ready();
    fake.script("HiCFConnectionInfo_connect", 1, static_cast<int32_t>(kHostSaysNo));
    ASSERT_TRUE(uow_start(__FILE_NAME__, __LINE__));
    user.answerBox(IDOK);
    EXPECT_FALSE(cfdlgs_connectCFChpids(window(), sender(), receiver(), false));
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog().front().code, kHostSaysNo);
    EXPECT_EQ(model.cfSender->lpHChpidCF, nullptr);
    uow_backout();

    ASSERT_TRUE(uow_start(__FILE_NAME__, __LINE__));
    ASSERT_TRUE(cfdlgs_connectCFChpids(window(), sender(), receiver(), false));
    fake.clearLog();
    user.answerBox(IDOK, box(RingString(7321)));
    EXPECT_FALSE(cfdlgs_connectCFChpids(window(), sender(), receiver(), false));
    EXPECT_TRUE(fake.log().empty());
    uow_backout();
}

} // namespace
} // namespace maintest
