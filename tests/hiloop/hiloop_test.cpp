// A host unit of work over loopback: logon, one control unit added, the
// unit ended and committed or backed out, logoff; the stand-in's log and
// its saved store.
#include "hiloop_fixture.h"

#include <cstring>
#include <vector>

#include "hi/chpidtype.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/hswitch.h"
#include "hi/lhrec.h"
#include "hi/rhcui.h"
#include "objs/objs.h"
#include "objs/status.h"
#include "objs/undo.h"
#include "plat/windows.h"
#include "support/scripted_user.h"
#include "support/test_window.h"
#include "support/upko_builder.h"

namespace kwbtest {
namespace {

class HostUnitOverLoopback : public HiLoopback {
protected:
    uint32_t addControlUnit()
    {
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        if (const uint32_t rc = hiUOWBeginHOMUpdate(); rh_failed(static_cast<int32_t>(rc)))
            return rc;
        LHCUI cu{};
        cu.ulCuNumber = 0x1234;
        cu.ulNewCuNumber = 0x1234;
        std::strcpy(cu.szCuUnit, "2107");
        const uint32_t rc = rhCUI_add(&cu);
        rhCUI_release();
        return rc;
    }
};

TEST_F(HostUnitOverLoopback, ACommittedUnitIsInTheSavedStore)
{
    UpkoBuilder(store(), UPKO).processor("P1").chpidType("CNC", 0x11).switchType("2032", "001", 4, 0xFF);
    dropUnits();
    ASSERT_EQ(logon("logRecords=1\ntypes=" + std::string(UPKO) + "\n"), 0u) << host().log();
    // The logon read the host's types before any UPKO was open.
    EXPECT_TRUE(chpidTypeSet_isFromHost());
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    auto* hswitch = reinterpret_cast<tagHSWITCH*>(undo_saveNew(TYPE_HSWITCH));
    HObj_initFlags(hswitch);
    std::strcpy(hswitch->ulSwitchUnit, "2032");
    std::strcpy(hswitch->ulSwitchModel, "001");
    ASSERT_NE(HSwitch_getSWQInfo(hswitch), nullptr);
    EXPECT_EQ(HSwitch_getSWQInfo(hswitch)->getHighPort(), 0xFF);
    dropUnits();
    openForUpdate();
    ASSERT_EQ(addControlUnit(), 0u);
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    logoff();

    // In this order, other requests (the UPKO's access check) between.
    const std::vector<std::string> expected = {
        "function 1 object 1",   // setup
        "function 37 object 8",  // CHPID types
        "function 37 object 9",  // switch types
        "function 5 object 2",   // open
        "function 13 object 2",  // initchange
        "function 17 object 13", // the control unit added
        "function 14 object 2",  // commit
    };
    const std::vector<std::string> sent = host().homRequests();
    size_t next = 0;
    for (const std::string& request : sent)
        if (next < expected.size() && request == expected[next])
            ++next;
    EXPECT_EQ(next, expected.size()) << host().homLog();
    // The control unit's record as sent, then as the host kept it: its
    // type and length, then its number.
    EXPECT_NE(host().homLog().find("  > CUI  435549207C00000034120000"), std::string::npos) << host().homLog();
    EXPECT_NE(host().homLog().find("  < CUI  435549207C00000034120000"), std::string::npos);
    HomStore kept = saved();
    ASSERT_NE(kept.find(UPKO), nullptr);
    EXPECT_EQ(kept.find(UPKO)->families["CUI "].size(), 1u);
    EXPECT_EQ(host().homLog().find(PASSWORD), std::string::npos);
    EXPECT_EQ(host().log().find(PASSWORD), std::string::npos);
}

TEST_F(HostUnitOverLoopback, ABackedOutUnitLeavesTheSavedStoreAsItWas)
{
    UpkoBuilder(store(), UPKO).processor("P1");
    dropUnits();
    ASSERT_EQ(logon(), 0u) << host().log();
    const std::string before = PlatformRoot::readFile(storeFile());
    openForUpdate();
    ASSERT_EQ(addControlUnit(), 0u);
    ASSERT_EQ(hiUOWBackout(), 0u);
    dropUnits();
    logoff();
    EXPECT_NE(host().homLog().find("function 15 object 2"), std::string::npos) << host().homLog();
    EXPECT_EQ(PlatformRoot::readFile(storeFile()), before);
}

// Under the built-in transport key (the stand-ins speak it) the logon tells
// the user once on the status line how to set a key of one's own; the next
// operation's message takes its place.
TEST_F(HiLoopback, ALogonUnderTheBuiltInKeySaysSoOnTheStatusLine)
{
    HWND main = makeTestWindow();
    HWND status = CreateStatusWindow(WS_CHILD | WS_VISIBLE, "", main, 100);
    objs_setHwndStatus(status);
    msgstack_clearMessages();
    ASSERT_EQ(logon(), 0u) << host().log();
    EXPECT_EQ(ScriptedUser::statusText(status, 0),
              "the built-in transport key is in use; set QAVKWB_TRANSPORT_KEYFILE to a key file of your own");
    msgstack_pushMessage("reading");
    msgstack_popMessage();
    EXPECT_EQ(ScriptedUser::statusText(status, 0), "");
    objs_setHwndStatus(nullptr);
    DestroyWindow(main);
}

} // namespace
} // namespace kwbtest
