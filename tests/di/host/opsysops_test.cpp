#include "di/opsysops.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "di/hiopsys.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/resync.h"
#include "di_fixture.h"
#include "hi/hifind.h"
#include "objs/calllog.h"
#include "objs/op.h"
#include "support/host_model.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::FakeHost;

class OpsysOperations : public kwbtest::DiTest {
protected:
    void SetUp() override
    {
        DiTest::SetUp();
        os1 = model.opsys("OS1");
        os2 = model.opsys("OS2");
        dev = model.dev(0x0A000000);
        esoteric = model.esoteric(model.edt(os1, "01"), "TAPES");
        opsyss = ocl_add(ocl_new(2), reinterpret_cast<intptr_t>(os1));
        opsyss = ocl_add(opsyss, reinterpret_cast<intptr_t>(os2));
        hdevs = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(dev));
        // Comes last, so that records left by building the model do not count as the test's own.
        calllog_clear();
    }
    void TearDown() override
    {
        ocl_del(opsyss);
        ocl_del(hdevs);
        // One test turns this result to false; as it is not part of the fixture, it has to be set
        // back here for the tests that follow.
        hiopsys_setStandInResult(true);
        calllog_clear();
        // Each answer queued must have been used, so a message that was expected but never shown
        // fails the test here.
        EXPECT_EQ(user.pending(), 0u);
        DiTest::TearDown();
    }
    std::vector<uint32_t> shownCodes() const
    {
        std::vector<uint32_t> codes;
        for (const DiHIErrorCall& call : diDisplayHIErrorLog())
            codes.push_back(call.code);
        return codes;
    }
    // Appends to the fake's result, so a test that wants another list clears it first. A null id
    // makes a record with answer -2, which the generation passes over without ending.
    void copyResult(std::initializer_list<const char*> ids)
    {
        for (const char* id : ids) {
            FakeHost::CopyRecord r;
            if (id == nullptr)
                r.answer = -2;
            else
                std::strcpy(r.osi.szId, id);
            host.copyResult.push_back(r);
        }
    }

    kwbtest::HostModel model;
    kwbtest::ScriptedUser user;
    tagHOPSYS* os1 = nullptr;
    tagHOPSYS* os2 = nullptr;
    tagHDEV* dev = nullptr;
    tagHESOTERIC* esoteric = nullptr;
    OCL opsyss = nullptr;
    OCL hdevs = nullptr;
};

TEST_F(OpsysOperations, EachWrapperPassesItsArgumentsAndShowsAFailureOverItsWindow)
{
    HDevOSAttrs attrs{};
    OCL esoterics = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(esoteric));
    OCL consoles = ocl_new(1);
    // The source of the one entry that the console call is expected to add to the list.
    host.consoleDevices = {dev};
    const HWND w = mainWindow();
    struct Case {
        const char* call;
        std::string logged;
        std::function<bool()> run;
    } cases[] = {
        {"HOpsysSet_connectHDevSet", "(2,1,0x3)",
         [&] { return HOpsysSet_makeHDevConnections(opsyss, hdevs, &attrs, 3, w); }},
        {"HOpsysSet_disconnectHDevSet", "(2,1)", [&] { return HOpsysSet_makeHDevDisconnections(opsyss, hdevs, w); }},
        {"HOpsysSet_hiUpdateHDevConnections", "(2,1,0x1,0x7)",
         [&] { return HOpsysSet_updateHDevConnections(opsyss, hdevs, &attrs, 1, 7, w); }},
        {"HOpsys_getHDevConnectionAttrs", "(\"OS1\",0xA000000)",
         [&] { return HOpsys_startHDevConnection(os1, dev, &attrs, w); }},
        {"hiHOpsys_consoleDevSet", "(\"OS2\",0x1)", [&] { return HOpsys_consoleDevSet(os2, 1, &consoles, w); }},
        {"HEsoteric_connectHDevSet", "(\"TAPES\",1)",
         [&] { return HEsoteric_makeHDevConnections(esoteric, hdevs, w); }},
        {"HEsoteric_disconnectHDevSet", "(\"TAPES\",1)",
         [&] { return HEsoteric_makeHDevDisconnections(esoteric, hdevs, w); }},
        {"HEsotericSet_setHDevConnections", "(\"OS1\",1,1)",
         [&] { return HEsotericSet_makeHDevConnections(os1, esoterics, hdevs, w); }},
    };
    // Each wrapper runs twice, first with success and then with its host call scripted to fail.
    // The logged counts are list sizes: (2,1,0x3) is two configurations, one device and the value
    // 3.
    for (const Case& c : cases) {
        host.clearLog();
        diClearHIErrorLog();
        EXPECT_TRUE(c.run()) << c.call;
        EXPECT_EQ(host.log(), std::vector<std::string>{c.call + c.logged});
        EXPECT_TRUE(diDisplayHIErrorLog().empty()) << c.call;

        // Occurrence 0 takes effect although the call was already made once, and it is set back to
        // success at the end of the pass.
        host.script(c.call, 0, static_cast<int32_t>(0x80000005u));
        user.answerBox(IDOK);
        EXPECT_FALSE(c.run()) << c.call;
        ASSERT_EQ(diDisplayHIErrorLog().size(), 1u) << c.call;
        EXPECT_EQ(diDisplayHIErrorLog()[0].window, w);
        EXPECT_EQ(diDisplayHIErrorLog()[0].code, 0x80000005u);
        host.script(c.call, 0, 0);
    }
    // The console wrapper ran twice, but its failed run added nothing.
    EXPECT_EQ(ocl_size(consoles), 1) << "the console list filled once";
    ocl_del(esoterics);
    ocl_del(consoles);
}

TEST_F(OpsysOperations, TheConsoleListFailsOnAnyCodeTheOthersOnlyOnAnError)
{
    // Low 16 bits 0: success for every wrapper but the console list.
    constexpr int32_t warning = 0x00040000;
    HDevOSAttrs attrs{};
    host.script("HOpsysSet_connectHDevSet", 0, warning);
    // No answer is queued yet, as this wrapper accepts the code without a message; the single one
    // queued below is for the console list.
    EXPECT_TRUE(HOpsysSet_makeHDevConnections(opsyss, hdevs, &attrs, 0, mainWindow()));
    host.script("hiHOpsys_consoleDevSet", 0, warning);
    OCL consoles = ocl_new(1);
    user.answerBox(IDOK);
    EXPECT_FALSE(HOpsys_consoleDevSet(os1, 0, &consoles, mainWindow()));
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{0x00040000u});
    ocl_del(consoles);
}

TEST_F(OpsysOperations, TheDisasterRecoverySiteDeletesTheListedConfigurationsReleasesAndRegenerates)
{
    model.opsys("OS3");
    // OS2 is in the model but not in the result, so it shows that only listed configurations are
    // deleted.
    copyResult({"OS1", nullptr, "OS3"});
    // Copies each host call into the call log, where the regeneration records itself too, so that
    // one list gives the order of both.
    host.onCall = [](const std::string& line) { calllog_record(line); };
    EXPECT_TRUE(HOpsys_generateDRSite());
    // Four rhCpy_next calls serve three records: the second is passed over and the last finds the
    // end. The result is released before the regeneration starts.
    EXPECT_EQ(calllog_entries(), (std::vector<std::string>{"rhOSI_repeat(0x1)", "rhCpy_next()", "hiDel(1,0x1)",
                                                           "rhCpy_next()", "rhCpy_next()", "hiDel(1,0x1)",
                                                           "rhCpy_next()", "rhCpy_release()", "di_hiHOpsysGen"}));
    EXPECT_EQ(hiHOpsys_find("OS1"), nullptr);
    EXPECT_EQ(hiHOpsys_find("OS3"), nullptr);
    EXPECT_EQ(hiHOpsys_find("OS2"), os2);

    // With nothing left to delete, the outcome depends on the regeneration alone.
    host.copyResult.clear();
    hiopsys_setStandInResult(false);
    EXPECT_FALSE(HOpsys_generateDRSite()) << "the regeneration's result";
}

TEST_F(OpsysOperations, AConfigurationTheModelLacksEndsTheGenerationWithCode10013)
{
    // OS9 is not in the model and comes first, so OS1 behind it must never be reached.
    copyResult({"OS9", "OS1"});
    host.onCall = [](const std::string& line) { calllog_record(line); };
    user.answerBox(IDOK, {"\nLocal error 10013.", {}, {}});
    EXPECT_FALSE(HOpsys_generateDRSite());
    // 0x271D is 10013. The result is released before the message is fetched, and neither a
    // deletion nor the regeneration follows.
    EXPECT_EQ(calllog_entries(), (std::vector<std::string>{"rhOSI_repeat(0x1)", "rhCpy_next()", "rhCpy_release()",
                                                           "hiTranslateLocalError(0x271D)"}));
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10013});
    EXPECT_EQ(hiHOpsys_find("OS1"), os1) << "nothing deleted after it";
}

TEST_F(OpsysOperations, AFailedRepeatOrDeletionIsShownAndStillReleasesTheResult)
{
    copyResult({"OS1", "OS2"});
    host.onCall = [](const std::string& line) { calllog_record(line); };
    // Nothing is read from the result after this failure, yet it is released all the same. The
    // records are still there for the second run.
    host.script("rhOSI_repeat", 1, static_cast<int32_t>(0x80000021u));
    user.answerBox(IDOK);
    EXPECT_FALSE(HOpsys_generateDRSite());
    EXPECT_EQ(calllog_entries(),
              (std::vector<std::string>{"rhOSI_repeat(0x1)", "rhCpy_release()", "hiGetMessages(0x80000021)"}));

    calllog_clear();
    host.script("hiDel", 1, static_cast<int32_t>(0x80000022u));
    user.answerBox(IDOK);
    EXPECT_FALSE(HOpsys_generateDRSite());
    EXPECT_EQ(calllog_entries(), (std::vector<std::string>{"rhOSI_repeat(0x1)", "rhCpy_next()", "hiDel(1,0x1)",
                                                           "rhCpy_release()", "hiGetMessages(0x80000022)"}));
    EXPECT_EQ(shownCodes(), (std::vector<uint32_t>{0x80000021u, 0x80000022u}));
    // HOpsys_generateDRSite takes no window, so its errors appear over the last active popup of
    // the main window.
    EXPECT_EQ(diDisplayHIErrorLog()[1].window, GetLastActivePopup(mainWindow()));
    EXPECT_EQ(hiHOpsys_find("OS1"), os1) << "a failed deletion leaves the objects";
}

} // namespace

namespace {

TEST_F(OpsysOperations, DeletingAHostSwitchTakesItsDirectorWithItsSocketsFirst)
{
    // The director is joined to the switch and both ports are bound to it, so there are sockets
    // that must go along with it.
    tagDIR* dir = dir_saveNew();
    tagHSWITCH* sw = model.hswitch(0x21);
    HSwitch_joinToDir(sw, dir);
    HPort_bindToDir(model.port(sw, 5), dir);
    HPort_bindToDir(model.port(sw, 6), dir);
    OCL switches = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(sw));
    EXPECT_EQ(resync_deleteHObjs(mainWindow(), switches, 1), 0);
    // The deletion takes the objects but not the list, which the caller still frees.
    ocl_del(switches);
    EXPECT_EQ(hiHSwitch_find(0x21), nullptr);
    // This director and its two sockets are the only ones in the test, so an empty pool proves
    // that none was left behind.
    EXPECT_TRUE(op_poolIsEmpty(op_getPoolHdr(TYPE_DIR)));
    EXPECT_TRUE(op_poolIsEmpty(op_getPoolHdr(TYPE_DIRSOC)));
    EXPECT_TRUE(calllog_entries().empty()) << "the local deletion sends nothing";
}

} // namespace
