// The diagram status token after a configuration opens, and the setting
// whether the diagram status refreshes by itself.
#include "di/diagstat.h"

#include <gtest/gtest.h>

#include <string>

#include "objs/profile.h"
#include "phys_fixture.h"
#include "plat/ini.h"
#include "support/objs_start.h"

namespace {

// Covers two pieces of diagram status state that outlast a single call: the token that records are
// compared with, and the cached automatic refresh setting. The token test stamps records by hand
// and then opens a configuration again. The setting tests go through the profile, and because a
// value once read is kept, they must have it forgotten before they can see a new one.
class DiagramStatusToken : public kwbtest::PhysTest {};

TEST_F(DiagramStatusToken, InitStartsAtOneWithNoStatusCurrent)
{
    auto* chpid = record<tagHCHPID>(TYPE_HCHPID);
    auto* sw = record<tagHSWITCH>(TYPE_HSWITCH);
    auto* string = record<tagHOS>(TYPE_HOS);
    auto* device = record<tagHDEV>(TYPE_HDEV);
    diagramStatus_init();
    // Stamped with the new configuration's first token, answered (state 0):
    // after the next open none of them may count as current.
    chpid->lStatusToken = sw->lStatusToken = string->lStatusToken = device->lStatusToken = 1;
    chpid->wStatusState = sw->wStatusState = device->wStatusState = 0;
    // Asks for a further token first, so that the 1 expected below is the work of the second init.
    diagramStatus_newToken();
    diagramStatus_init();
    EXPECT_EQ(diagramStatus_getToken(), 1);
    EXPECT_EQ(chpid->lStatusToken, 0);
    EXPECT_EQ(sw->lStatusToken, 0);
    EXPECT_EQ(string->lStatusToken, 0);
    EXPECT_EQ(device->lStatusToken, 0);
    EXPECT_NE(device->lStatusToken, diagramStatus_getToken());
}

class AutoRefreshSetting : public kwbtest::PlatformRootTest {
protected:
    void SetUp() override
    {
        kwbtest::startObjs();
        diagramStatus_forgetAutoRefresh();
    }
    void TearDown() override { diagramStatus_forgetAutoRefresh(); }
    static std::string written()
    {
        char value[8] = {};
        // The default is empty, so a missing key can be told from a written "N".
        GetPrivateProfileString(getINISectionName(), "AUTOOPSREFRESH", "", value, sizeof value, getProfileName());
        return value;
    }
};

TEST_F(AutoRefreshSetting, OnlyAnUpperCaseYIsOn)
{
    struct Case {
        const char* value;
        bool on;
    };
    // "Yes" counts as on and "yes" as off: the first character decides, and its case matters.
    for (const Case& c : {Case{"Yes", true}, Case{"Y", true}, Case{"yes", false}, Case{"N", false}, Case{"", false}}) {
        SCOPED_TRACE(c.value);
        // Without this the value read for the first case would answer for the later ones.
        diagramStatus_forgetAutoRefresh();
        WritePrivateProfileStringA(getINISectionName(), "AUTOOPSREFRESH", c.value, getProfileName());
        EXPECT_EQ(diagramStatus_getAutoRefresh(), c.on);
    }
}

TEST_F(AutoRefreshSetting, MissingIsOffAndReadOnce)
{
    EXPECT_FALSE(diagramStatus_getAutoRefresh());
    // The key is now on, yet the answer stays off, because the first read was kept.
    WritePrivateProfileStringA(getINISectionName(), "AUTOOPSREFRESH", "Y", getProfileName());
    EXPECT_FALSE(diagramStatus_getAutoRefresh());
}

TEST_F(AutoRefreshSetting, SetIsWrittenAtOnceAndReadBack)
{
    // The setter must work both with nothing cached and over a value already read.
    for (const bool readFirst : {false, true}) {
        SCOPED_TRACE(readFirst);
        diagramStatus_forgetAutoRefresh();
        if (readFirst)
            diagramStatus_getAutoRefresh();
        diagramStatus_setAutoRefresh(true);
        EXPECT_TRUE(diagramStatus_getAutoRefresh());
        EXPECT_EQ(written(), "Y");
        diagramStatus_setAutoRefresh(false);
        EXPECT_FALSE(diagramStatus_getAutoRefresh());
        EXPECT_EQ(written(), "N");
    }
}

} // namespace
