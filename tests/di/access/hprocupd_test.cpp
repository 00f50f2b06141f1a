/*
 * Checks three kinds of processor upkeep: moving CHPIDs to the paths their view's map calls for,
 * comparing dialog values with stored ones before an update, and deriving the OXIM flags from the
 * CHPIDs. The rebinding and flag tests build a small model, while the comparison tests work on
 * bare structures filled by hand. Two pieces of global state matter, the SCTC-changed flag and the
 * program mode, and the fixtures set or restore them so that a result comes from the call under
 * test.
 */
#include "di/hprocupd.h"

#include <gtest/gtest.h>

#include <cstring>

#include "di/bind.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "phys_model.h"

namespace {

class RebindChpids : public kwbtest::PhysModelTest {
protected:
    // P1 and P2 on one machine of the style, each with CHPID 10 on its path.
    tagMACHINE* twoProcessors(uint16_t style)
    {
        tagHPROC* p1 = host.proc("P1");
        tagHPROC* p2 = host.proc("P2");
        tagMACHINE* m = machine(style, {p1, p2});
        first = host.chpid(p1, 0x10, 0);
        second = host.chpid(p2, 0x10, 0);
        path(first);
        path(second);
        // Cleared last, so that a 1 seen later comes from the rebinding and not from building the
        // model.
        setSCTCChanged(0);
        return m;
    }
    tagHCHPID* first = nullptr;
    tagHCHPID* second = nullptr;
};

TEST_F(RebindChpids, EveryChpidOfAnOpppMachineFollowsItsViewsMap)
{
    tagMACHINE* m = twoProcessors(MACHINE_STYLE_MDF);
    tagPATH* before = second->lpPath;
    // Channel 0x10 of the first processor now maps to 0x30, while the second processor's map is
    // untouched. Only the first CHPID should therefore end on another path.
    first->lpChpidProc->lpView->alChpidMap[0x10] = 0x30;
    // Run once and undone, then run again for good: the second call must work from the restored
    // bindings and reach the full result.
    backedOut([m] { machine_rebindAllHChpids(m); });
    machine_rebindAllHChpids(m);
    ASSERT_NE(first->lpPath, nullptr);
    EXPECT_EQ(first->lpPath->lNumber, 0x30);
    EXPECT_EQ(first->lpPath->lpMachine, m);
    EXPECT_EQ(second->lpPath, before) << "a CHPID whose channel stays finds its path again";
    EXPECT_EQ(getSCTCChanged(), 1);
}

TEST_F(RebindChpids, AMachineOfTheOtherStyleKeepsItsPathsButItsCtcDataIsJudgedAgain)
{
    tagMACHINE* m = twoProcessors(MACHINE_STYLE_CORVELL);
    tagPATH* before = first->lpPath;
    // The same map change as in the test above, which here must not move the CHPID; only the flag
    // shows that the call did something.
    first->lpChpidProc->lpView->alChpidMap[0x10] = 0x30;
    machine_rebindAllHChpids(m);
    EXPECT_EQ(first->lpPath, before);
    EXPECT_EQ(getSCTCChanged(), 1);
}

// The dialogs ask before they send: what differs as the update would write it.
TEST(HProcChanged, TheSerialAloneIsAChangeOfNoTypeTheModelOneOfType)
{
    // Zero-initialised, so the fields not filled below are empty strings and match the empty
    // arguments passed in the cases.
    tagHPROC proc{};
    proc.hdr.type = TYPE_HPROC;
    std::strcpy(proc.szProcId, "P1");
    std::strcpy(proc.szProcUnit, "2964");
    std::strcpy(proc.szProcModel, "N30");
    std::strcpy(proc.szSupportLevel, "H5");
    std::strcpy(proc.szSerial, "S1");
    proc.ulConfigMode = 2;
    struct Case {
        const char* serial;
        const char* model;
        uint32_t mode;
        const char* description;
        bool changed;
        int32_t typeChanged;
    };
    // The first row equals the stored data; each later row alters one value. Only the model N63
    // also reports a type change.
    const Case cases[] = {
        {"S1", "N30", 2, "", false, 0}, {"S2", "N30", 2, "", true, 0},         {"S1", "N63", 2, "", true, 1},
        {"S1", "N30", 1, "", true, 0},  {"S1", "N30", 2, "new text", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial + std::string("/") + c.model);
        // Starts at a value that no case expects, so a 0 must have been written by the call.
        int32_t typeChanged = -1;
        EXPECT_EQ(HProc_hasChanged(&proc, "P1", c.description, c.serial, "2964", c.model, "H5", c.mode, "", "", "",
                                   &typeChanged),
                  c.changed);
        EXPECT_EQ(typeChanged, c.typeChanged);
    }
    int32_t typeChanged = -1;
    // The field keeps ten characters: "0123456789ABC" cut to that length equals the stored serial,
    // so there is nothing to update.
    std::strcpy(proc.szSerial, "0123456789");
    EXPECT_FALSE(HProc_hasChanged(&proc, "P1", "", "0123456789ABC", "2964", "N30", "H5", 2, "", "", "", &typeChanged))
        << "a serial longer than its field is the one written";
}

TEST(HPartChanged, TheImageNumberCountsOnlyWhenBothSidesHaveOne)
{
    tagHPART part{};
    part.hdr.type = TYPE_HPART;
    std::strcpy(part.szName, "LP1");
    std::strcpy(part.szUsage, "OS");
    part.eImageNumPresent = 'N';
    part.ulImageNum = 3;
    struct Case {
        uint32_t present;
        uint32_t number;
        const char* usage;
        bool changed;
    };
    // In the second row the number is equal and only its presence differs, which already counts as
    // a change.
    const Case cases[] = {
        {'N', 7, "OS", false}, // both absent: the number is ignored
        {'Y', 3, "OS", true},
        {'N', 3, "CF", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(HPart_hasChanged(&part, "LP1", "", c.present, c.number, c.usage), c.changed);
    }
    // With a number on both sides the value decides: 3 against 3 is no change, 4 is one.
    part.eImageNumPresent = 'Y';
    EXPECT_FALSE(HPart_hasChanged(&part, "LP1", "", 'Y', 3, "OS"));
    EXPECT_TRUE(HPart_hasChanged(&part, "LP1", "", 'Y', 4, "OS"));
    EXPECT_TRUE(HPart_hasChanged(&part, "LP2", "", 'Y', 3, "OS"));
}

class OXIMFlags : public kwbtest::PhysModelTest {
protected:
    void TearDown() override
    {
        setKWBMode(mode_);
        PhysModelTest::TearDown();
    }
    // Read when the fixture is constructed, before a test body sets its own mode, and put back in
    // TearDown because the mode is global.
    int32_t mode_ = getKWBMode();
};

TEST_F(OXIMFlags, ASharedOrSpannedChpidShowsTheSupportWithoutAsking)
{
    // Online: a processor whose support had to be asked would be left
    // unknown here, with no host to answer.
    setKWBMode(KWBMODE_NORMAL);
    tagHPROC* shared = host.proc("P1");
    // One CHPID that shows the support is enough: P1 has a dedicated one beside the shared one and
    // still gets the flag.
    host.chpid(shared, 0x10, 0, 17, 1);
    host.chpid(shared, 0x11, 0, 17, 3);
    tagHPROC* spanned = host.proc("P2", true);
    host.cs(spanned, 0);
    host.cs(spanned, 1);
    host.chpid(spanned, 0x10, 0, 17, 4, 0xC0);
    tagHPROC* known = host.proc("P3");
    // Known, with the support flag still 0. Its CHPID would turn the flag to 1 if the processor
    // were looked at again, so a 0 afterwards proves it was skipped.
    known->ulOXIMKnown = 1;
    host.chpid(known, 0x10, 0, 17, 3);
    HProc_updateAllOXIMFlags();
    for (tagHPROC* p : {shared, spanned}) {
        EXPECT_EQ(p->ulOXIM, 1u) << p->szProcId;
        EXPECT_EQ(p->ulOXIMKnown, 1u) << p->szProcId;
    }
    EXPECT_EQ(known->ulOXIM, 0u) << "a known flag is left alone";
}

TEST_F(OXIMFlags, StandaloneNothingIsAsked)
{
    setKWBMode(KWBMODE_STANDALONE);
    tagHPROC* dedicated = host.proc("P1");
    host.chpid(dedicated, 0x10, 0, 17, 1);
    // Emptied after the model is built, so that an entry found later can only come from the flag
    // update.
    calllog_clear();
    HProc_updateAllOXIMFlags();
    // A dedicated CHPID proves nothing about the support, and without a host the answer stays open
    // instead of being recorded as no.
    EXPECT_EQ(dedicated->ulOXIMKnown, 0u);
    EXPECT_TRUE(calllog_entries().empty());
}

} // namespace
