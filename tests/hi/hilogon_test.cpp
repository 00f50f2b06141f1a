// The logon entry points against the HOM server stand-in: the session
// start, then the CHPID types (from level 12 on) and the switch types, and
// the clean-up after a failed logon.
#include "hi/hilogon.h"

#include <gtest/gtest.h>

#include <memory>

#include "hi/chpidtype.h"
#include "hi/hswitch.h"
#include "hi/rhhrb.h"
#include "hi/swqinfo.h"
#include "objs/oglobals.h"
#include "standin_fixture.h"
#include "support/upko_builder.h"

namespace {

constexpr char PASSWORD[] = "Zq7secret";

class HostLogon : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        // The stand-in's own session is ended; each test logs on itself.
        rhTerminateHOM();
        rhInitHOM_cleanUp(1);
        server().clearLog();
    }
    void TearDown() override
    {
        setKWBMode(KWBMODE_NORMAL);
        StandInTest::TearDown();
    }

    // The next query on the object answered with these records and code.
    void canQuery(uint32_t object, std::vector<HomRecord> records, uint32_t returnCode = HOM_OK)
    {
        answer(HRB_QUERY, object, std::move(records), returnCode);
    }
    static HomRecord switchType(const char* type, const char* model)
    {
        HomRecord r = kwbtest::UpkoBuilder::record("SWQ ", 160);
        kwbtest::UpkoBuilder::text(r, 8, 8, type);
        kwbtest::UpkoBuilder::text(r, 16, 4, model);
        return r;
    }
    uint32_t logon()
    {
        int32_t messages = -1;
        return hiLogon_TCPIP("host.example", 1, "ZAQ", PASSWORD, "", &messages);
    }
    std::vector<uint32_t> objectsQueried()
    {
        std::vector<uint32_t> out;
        for (const HomLoggedRequest& r : server().requests())
            if (r.function == HRB_QUERY)
                out.push_back(r.object);
        return out;
    }
};

TEST_F(HostLogon, TheLogonLoadsTheHostsChpidAndSwitchTypes)
{
    canQuery(HRB_CHPID, {});
    canQuery(HRB_SWITCH, {switchType("2032", "001"), switchType("9032", "")});
    ASSERT_EQ(logon(), 0u);
    EXPECT_EQ(objectsQueried(), (std::vector<uint32_t>{HRB_CHPID, HRB_SWITCH}));
    EXPECT_TRUE(chpidTypeSet_isFromHost());
    auto* sw = make<tagHSWITCH>(TYPE_HSWITCH);
    std::strcpy(sw->ulSwitchUnit, "2032");
    std::strcpy(sw->ulSwitchModel, "001");
    ASSERT_NE(HSwitch_getSWQInfo(sw), nullptr);
    EXPECT_EQ(HSwitch_getSWQInfo(sw)->getTypeModel(), "2032-001");
    for (const HomLoggedRequest& r : server().requests())
        EXPECT_EQ(std::string(r.hrb.begin(), r.hrb.end()).find(PASSWORD), std::string::npos);
}

TEST_F(HostLogon, BelowLevel12NoChpidTypesAreAskedForButTheSwitchTypesAre)
{
    server().settings().features &= ~0x20u;
    canQuery(HRB_SWITCH, {});
    ASSERT_EQ(logon(), 0u);
    EXPECT_EQ(objectsQueried(), (std::vector<uint32_t>{HRB_SWITCH}));
    EXPECT_FALSE(chpidTypeSet_isFromHost());
}

TEST_F(HostLogon, AFailingTypeQueryIsReturnedWithTheSessionLeftUpUntilTheCleanUp)
{
    canQuery(HRB_CHPID, {}, HOM_FAILED);
    const uint32_t rc = logon();
    ASSERT_TRUE(rh_failed(static_cast<int32_t>(rc)));
    EXPECT_NE(rhSessionHandle(), nullptr);
    EXPECT_EQ(objectsQueried(), (std::vector<uint32_t>{HRB_CHPID}));
    EXPECT_EQ(hiLogon_cleanUp(0), 0);
    EXPECT_NE(rhSessionHandle(), nullptr);
    hiLogon_cleanUp(rc);
    EXPECT_EQ(rhSessionHandle(), nullptr);
}

TEST_F(HostLogon, StandaloneRefusesAndSendsNothing)
{
    setKWBMode(KWBMODE_STANDALONE);
    EXPECT_EQ(logon(), static_cast<uint32_t>(RH_RC_STANDALONE));
    int32_t messages = -1;
    EXPECT_EQ(hiLogon_APPC("DEST", "ZAQ", PASSWORD, &messages), static_cast<uint32_t>(RH_RC_STANDALONE));
    EXPECT_TRUE(server().requests().empty());
}

} // namespace
