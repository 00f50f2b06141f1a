/*
 * Builds small host models, breaks one rule in them and sees whether the model checks notice. Some
 * findings show a message box and let the check go on; the others end in an internal failure.
 * Boxes are answered by a scripted user, who must get the answers before the check runs; no answer
 * left pending afterwards means that every expected box came. Some tests run the whole check,
 * which also depends on the number of devices, environment variables and the saved file version,
 * while others call a single check directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <plat/driver.h>

#include "hi/hicheck.h"
#include "hi/hilink.h"
#include "hidump_fixture.h"
#include "objs/oglobals.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::BoxMatch;

// The environment belongs to the whole process, so both variables are removed after each test,
// even one that did not set them.
class HiCheckTest : public hitest::HiDumpTest {
protected:
    void TearDown() override
    {
        unsetenv("HICHECKHUGE");
        unsetenv("FORCETEMPLATECHECK");
        HiDumpTest::TearDown();
    }
    // A finding the whole check reports in its early steps, to see whether
    // it ran.
    static void leaveUpdatesBehind() { GstaHiUpdates = sta_new(8, 2.0f, 0); }
    // The text and the title must match, and the last field is left open.
    static BoxMatch hicheck(const char* text) { return {text, std::string("HICHECK Warning"), std::nullopt}; }
};

TEST_F(HiCheckTest, RunsBelow200DevicesAndWithMoreOnlyWhenAskedToCheckHugeModels)
{
    // The limit lies between 199 and 200 devices, and the third case shows that the variable lifts
    // it.
    const struct {
        int devices;
        bool huge;
        bool runs;
    } cases[] = {{199, false, true}, {200, false, false}, {200, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.devices);
        // The device count decides the outcome, so the last round's devices must go: with 199 left
        // over, the next round would have 399 and not 200.
        resetHostInterface();
        for (tagHEADER* d : op_recordsOf(TYPE_HDEV))
            HObj_destroy(d);
        for (int i = 0; i < c.devices; ++i)
            model_.dev(0x100 + i);
        if (c.huge)
            setenv("HICHECKHUGE", "1", 1);
        else
            unsetenv("HICHECKHUGE");
        leaveUpdatesBehind();
        // No answer is prepared when the check should not run, and the box count below then has to
        // be 0.
        kwbtest::ScriptedUser user;
        if (c.runs)
            user.answerBox(IDOK, hicheck("GstaHiUpdates is not NULL as it should be."));
        hiCheck();
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(user.log(PlatLogKind::MessageBox).size(), c.runs ? 1u : 0u);
    }
}

TEST_F(HiCheckTest, ASoundModelPassesWithoutABoxAndLeavesTheStatusLineAsItWas)
{
    buildModel();
    // The template check is asked for as well, so the sound model has to pass that too.
    setenv("FORCETEMPLATECHECK", "1", 1);
    kwbtest::ScriptedUser user;
    hiCheck();
    EXPECT_TRUE(user.log(PlatLogKind::MessageBox).empty());
    EXPECT_EQ(msgstack_top(), nullptr);
}

TEST_F(HiCheckTest, AnAddedObjectIsNamedAfterItsStatusAndTheWalkGoesOnWithTheNextPool)
{
    buildModel();
    // The value 0x8004 leads to the box for an added object and 0x8001 to the one for a deleted
    // object.
    reinterpret_cast<tagHOBJ*>(cu_)->wStatus = 0x8004;
    reinterpret_cast<tagHOBJ*>(dev_)->wStatus = 0x8001;
    const std::string cuText = HObj_identText(cu_);
    const std::string devText = HObj_identText(dev_);
    kwbtest::ScriptedUser user;
    // The boxes are expected in pairs, first the status and then the object's text. The unit's
    // pair comes before the device's, so the first finding must not end the walk.
    user.answerBox(IDOK, {"HObj has status HOBJS_ADDED", std::string("AutoDebug Warning"), std::nullopt})
        .answerBox(IDOK, {cuText, std::string("Offending local UPKO object"), std::nullopt})
        .answerBox(IDOK, {"HObj has status HOBJS_DELETED", std::string("AutoDebug Warning"), std::nullopt})
        .answerBox(IDOK, {devText, std::string("Offending local UPKO object"), std::nullopt});
    hiCheck();
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(HiCheckTest, AControlUnitMayBeAttachedOnceToEachChannelSubsystemButNotTwiceToOne)
{
    tagHPROC* proc = model_.proc("P2", true);
    model_.cs(proc, 0);
    model_.cs(proc, 1);
    tagHCU* cu = model_.cu(0x2000);
    model_.cuProc(cu, proc, 0);
    tagHCUPROC* second = model_.cuProc(cu, proc, 1);
    hiCheckDupHCuProcs();
    // Both links now name the same unit, processor and channel subsystem 0, where before they
    // differed in the subsystem, 0 and 1.
    second->ulCssId = 0;
    EXPECT_INTERNAL_FAILURE(hiCheckDupHCuProcs());
}

TEST_F(HiCheckTest, DeviceOSLinksMayShareATemplateButNoTwoTemplatesMayBeEqual)
{
    setenv("FORCETEMPLATECHECK", "1", 1);
    tagHOPSYS* opsys = model_.opsys("OS1");
    const HDevOSAttrs attrs = kwbtest::HostModel::attrs("3390", "9", {{"OFFLINE", "No"}});
    model_.devOS(model_.dev(0x100), opsys, attrs);
    tagHDEVOS* second = model_.devOS(model_.dev(0x101), opsys, attrs);
    // Equal attributes must have given both links one template, or the rest of the test would not
    // start from a shared one.
    ASSERT_EQ(second->lpHDevOSTemp->ulRefCount, 2u);
    hiCheck();

    tagHDEVOSTEMP* shared = second->lpHDevOSTemp;
    tagHDEVOSTEMP* copy = HDevOSTemp_create(&attrs);
    second->lpHDevOSTemp = copy;
    // Each template now has one link and a count of 1, so the counts are right and only the
    // equality of the two can fail.
    shared->ulRefCount = 1;
    copy->ulRefCount = 1;
    EXPECT_INTERNAL_FAILURE(hiCheck());
    // A counter that disagrees with the template's reference count fails too.
    copy->ulRefCount = 2;
    EXPECT_INTERNAL_FAILURE(hiCheck());
}

TEST_F(HiCheckTest, TheTemplateCheckWaitsForFilesThatKeepTemplates)
{
    tagHOPSYS* opsys = model_.opsys("OS1");
    tagHDEVOS* link = model_.devOS(model_.dev(0x100), opsys, kwbtest::HostModel::attrs("3390", "9", {}));
    // One link uses the template, so a count of 5 is wrong from the start. It goes unnoticed at
    // minor version 90 and is found at 91, with the model unchanged between the two calls.
    link->lpHDevOSTemp->ulRefCount = 5;
    setSavedVersion(100);
    setSavedMinorVersion(90);
    hiCheck();
    setSavedMinorVersion(91);
    EXPECT_INTERNAL_FAILURE(hiCheck());
}

TEST_F(HiCheckTest, ACouplingSenderNamesOnlyCouplingDevicesOrPlaceholders)
{
    tagHPROC* proc = model_.proc("P1");
    tagHCHPID* sender = model_.chpid(proc, 0x20, 0, kwbtest::CHPID_CFS);
    tagHCHPID* receiver = model_.chpid(proc, 0x21, 0, kwbtest::CHPID_CFR);
    tagHDEV* plain = model_.dev(0x300);
    receiver->vlaCFHDevs = vla_saveNew(4);
    // The receiver names a plain device from the start, and the first check passes: the rule binds
    // the sender only.
    append(receiver->vlaCFHDevs, plain);
    sender->vlaCFHDevs = vla_saveNew(4);
    append(sender->vlaCFHDevs, model_.dev(0x301, "CFP", true));
    hiCheckCFChpidDevs();

    append(sender->vlaCFHDevs, plain);
    EXPECT_INTERNAL_FAILURE(hiCheckCFChpidDevs());
    // The same device is accepted once it is flagged as a placeholder, so its entry in the
    // sender's list may stay.
    reinterpret_cast<tagHOBJ*>(plain)->wStatus |= HOBJS_CF_PLACEHOLDER;
    hiCheckCFChpidDevs();
}

TEST_F(HiCheckTest, ADeviceNeedsAnAttachmentForEveryContainerItsControlUnitsReach)
{
    buildModel();
    hiCheckHDevProcsExist(dev_);
    tagHDEV* lone = model_.dev(0x2001);
    // Without a control unit the device reaches no container and needs no attachment.
    hiCheckHDevProcsExist(lone);
    HObjs_link(lone, cu_);
    tagHPROC* other = model_.proc("P9");
    // The device does have an attachment now, but to P9, which its unit does not reach. Having
    // some attachment is therefore not enough.
    model_.devProc(lone, other, 0);
    EXPECT_INTERNAL_FAILURE(hiCheckHDevProcsExist(lone));
}

TEST_F(HiCheckTest, APortAndItsChpidMustNameEachOtherAndTheBreakEndsNothing)
{
    buildModel();
    kwbtest::ScriptedUser user;
    warnIfHChpidHPortsNotRecip();
    EXPECT_TRUE(user.log(PlatLogKind::MessageBox).empty());

    vla_removeObj(port_->vlaHChpids, reinterpret_cast<intptr_t>(chpid_));
    user.answerBox(IDOK, hicheck("An HChpid is linked to an HPort which is not linked back to the same HChpid."));
    warnIfHChpidHPortsNotRecip();
    EXPECT_EQ(user.pending(), 0u);

    // The first half of the link is restored before the other is broken, so that just one finding
    // comes up each time.
    append(port_->vlaHChpids, chpid_);
    chpid_->lpHPort = nullptr;
    user.answerBox(IDOK, hicheck("An HPort is linked to an HChpid which is not linked back to the same HPort."));
    warnIfHChpidHPortsNotRecip();
    EXPECT_EQ(user.pending(), 0u);
}

// Without a debugger the break leaves a trace line under the diagnostics'
// class and the check goes on. Tracing works in the current folder, which
// only a child may change.
TEST_F(HiCheckTest, ADebuggerBreakIsATraceLineAndNeverAnEnd)
{
    buildModel();
    chpid_->lpHPort = nullptr;
    const std::string folder = root() + "/trace";
    std::filesystem::create_directories(folder);
    // The child changes its folder and ends with 0 only if the check returned. It ends with 2 if
    // the folder could not be entered, which fails the test as well.
    EXPECT_EXIT(
        {
            kwbtest::endsWithoutLeakCheck();
            if (::chdir(folder.c_str()) != 0)
                std::exit(2);
            plat_setUser([](const PlatWait&, INT_PTR& answer) {
                // Every box is answered at once, as nobody is there to do it in the child.
                answer = IDOK;
                return PlatReply::Answered;
            });
            objs_setGdwTraceClassesEnabled(0x400);
            warnIfHChpidHPortsNotRecip();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // The parent reads whatever files the child left in the folder, so the test does not depend on
    // the trace file's name.
    std::string trace;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        trace += kwbtest::PlatformRoot::readFile(entry.path().string());
    EXPECT_NE(trace.find("hiCheck: debugger break"), std::string::npos) << trace;
}

} // namespace
