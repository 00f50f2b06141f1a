// The device-attachment count check after every command and its report form,
// and the population of a production file's caches, over the stand-in host:
// the requests they send, what they tell the user, the diagnostic file.
#include "hi/daimatch.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/root.h>

#include "hi/conslist.h"
#include "hi/genericlist.h"
#include "hi/hihostcalls.h"
#include "hi/hiprod.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/llcache.h"
#include "hi/rhhrb.h"
#include "hi/rhver.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/util.h"
#include "standin_fixture.h"
#include "support/scripted_transport.h"
#include "support/scripted_user.h"
#include "support/status_line.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::UpkoBuilder;

constexpr char kDaiUpko[] = "USER1.UPKO01.WORK";
// A device id keeps the device number in its upper half: these are 0A01 and 0A02, the two devices
// the host file is built with.
const uint32_t kDaiDevices[] = {0x0A010000, 0x0A020000};

// Builds the host's record of one device attached to one processor. The offsets are those of the
// 72-byte DAI record: device id at 8, processor name in 8 characters at 12, css at 56.
HomRecord attachmentRecord(uint32_t device, const char* proc, uint32_t css = 0)
{
    HomRecord r = UpkoBuilder::record("DAI ", 72);
    UpkoBuilder::number(r, 8, device);
    UpkoBuilder::text(r, 12, 8, proc);
    UpkoBuilder::number(r, 56, css);
    return r;
}

// Finds the text anywhere in any entry, so it tells that something was logged, not when or how
// often. A test that cares clears the log first.
bool logged(const std::string& text)
{
    for (const std::string& e : calllog_entries())
        if (e.find(text) != std::string::npos)
            return true;
    return false;
}

std::string debugFilePath()
{
    char folder[MAX_PATH] = "";
    getUserSpecificApplicationDirectory(folder, TRUE);
    return util_addFileToDir(folder, "kwbdbg.txt");
}

// Turns a path as the program knows it into the one the operating system calls unlink and symlink
// need. A failure is recorded but does not stop the test.
std::string hostPathOf(const std::string& path)
{
    std::string host;
    EXPECT_TRUE(plat_resolvePath(path.c_str(), host));
    return host;
}

// Two devices on the host, each attached to P1 there and in the model.
class DaiCheck : public hitest::StandInTest {
public:
    void SetUp() override
    {
        StandInTest::SetUp();
        lh_initCaches();
        host().openForUpdate(kDaiUpko);
        UpkoBuilder(server().store(), kDaiUpko).processor("P1").devices(0x0A01, 2);
        p1_ = proc("P1");
        for (uint32_t id : kDaiDevices) {
            host().put(attachmentRecord(id, "P1"));
            devProc(HDev_saveNew(id), p1_, 0);
        }
        // The host calls under test replace whatever was installed; the former ones are kept so
        // that TearDown can put them back.
        previous_ = rh_installHostCalls(&hi_hostCalls());
        fMgmt_setUPKOName(kDaiUpko);
        rhSetDAICountDefined(0);
        setDAIMismatch(0);
        daimatch_setStandInResult(0);
        server().clearLog();
        calllog_clear();
    }
    void TearDown() override
    {
        rhSetDAICountDefined(0);
        setDAIMismatch(0);
        fMgmt_reset();
        rh_installHostCalls(previous_);
        lh_termCaches();
        StandInTest::TearDown();
    }
    size_t requests() { return server().requests().size(); }
    // Attaches a third device to P1 in the model only: the model then expects 3 where the host
    // still reports 2.
    tagHDEV* extraAttachment()
    {
        tagHDEV* device = HDev_saveNew(0x0B010000);
        devProc(device, p1_, 0);
        return device;
    }

    tagHPROC* p1_ = nullptr;

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(DaiCheck, NothingIsAskedStandaloneWhenTheProgramCannotContinueOrWithoutAFile)
{
    struct Case {
        const char* what;
        // Called with true to enter the state and with false to leave it, so each case starts from
        // the normal one.
        void (*set)(bool);
    };
    const Case cases[] = {
        {"standalone", [](bool on) { setKWBMode(on ? KWBMODE_STANDALONE : KWBMODE_NORMAL); }},
        {"cannot continue", [](bool on) { setCannotContinue(on ? 1 : 0); }},
        {"no file", [](bool on) { on ? fMgmt_reset() : fMgmt_setUPKOName(kDaiUpko); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mark is raised beforehand to show that a check which is skipped still clears it;
        // otherwise an old mismatch would linger.
        setDAIMismatch(1);
        c.set(true);
        EXPECT_EQ(CheckDAIMatch("command_doMenuItem(CMIDM_SAVE)"), IDNO);
        c.set(false);
        EXPECT_EQ(getDAIMismatch(), 0);
        EXPECT_EQ(requests(), 0u);
    }
    // The check logs its caller's text before it decides whether to ask: the first case was
    // skipped, yet its line is there.
    EXPECT_EQ(calllog_entries().front(), "CheckDAIMatch(command_doMenuItem(CMIDM_SAVE))");
}

TEST_F(DaiCheck, TheFirstCheckRecordsTheCountAndAMatchAsksNoMore)
{
    EXPECT_EQ(CheckDAIMatch("first"), IDNO);
    // The first check has no count to go by, asks the host once and keeps the 2 it gets. The
    // second compares that 2 with the model's own count and needs no request.
    EXPECT_EQ(rhGetDAICountDefined(), 1);
    EXPECT_EQ(rhGetDAICount(), 2u);
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(CheckDAIMatch("second"), IDNO);
    EXPECT_EQ(requests(), 1u) << "the recorded count still matches";
    EXPECT_EQ(getDAIMismatch(), 0);
}

TEST_F(DaiCheck, AStaleCountThatTheHostNowMatchesIsRecordedWithoutABox)
{
    // 5 differs from the model's 2, so the recorded count cannot settle the matter. One request
    // brings a fresh 2, which agrees, and the user is not troubled.
    rhSetDAICount(5);
    // While this object lives, status line texts go to the call log, where logged() can find them.
    const kwbtest::StatusLineInCallLog status;
    EXPECT_EQ(CheckDAIMatch("stale"), IDNO);
    EXPECT_EQ(rhGetDAICount(), 2u);
    EXPECT_EQ(requests(), 1u);
    EXPECT_TRUE(logged("status DAIs: matching count: 2=0x2")) << "the fresh count is shown";
}

TEST_F(DaiCheck, AMismatchAsksWritesTheDiagnosticFileAndGivesTheAnswer)
{
    ::unlink(hostPathOf(debugFilePath()).c_str());
    extraAttachment();
    for (int button : {IDYES, IDNO}) {
        SCOPED_TRACE(button);
        // Forgets the count the previous button's pass recorded, so that both passes start alike.
        rhSetDAICountDefined(0);
        kwbtest::ScriptedUser user;
        user.answerBox(button);
        const kwbtest::StatusLineInCallLog status;
        EXPECT_EQ(CheckDAIMatch("command_doMenuItem(CMIDM_OPEN)"), button);
        // The mark is set whichever button is pressed; only the return value carries the user's
        // choice.
        EXPECT_EQ(getDAIMismatch(), 1);
        const std::vector<std::string> boxes = user.log(PlatLogKind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("- Reported by NLT: 2\n- Expected by KWB: 3\n"), std::string::npos) << boxes[0];
        EXPECT_TRUE(logged("status DAIs: mismatch! NLT: 2, KWB: 3"));
    }
    const std::string text = kwbtest::PlatformRoot::readFile(hostPathOf(debugFilePath()));
    // The two lists are there to be compared: 0B010000 appears under DEVPROCs but not under DAIs,
    // which names the attachment the host does not have. Only the head is compared because the
    // trace behind it varies.
    const std::string head = "# DEVPROCs             = 3\n# non-base             = 0\n# expected  DAIs       = 3\n"
                             "# retrieved DAIs       = 2\n# DAIs reported by NLT = 2\n\n-- DAIs -- \n"
                             "d=0A010000  p=P1,0\nd=0A020000  p=P1,0\n\n-- DEVPROCs -- \n"
                             "d=0A010000  p=P1,0\nd=0A020000  p=P1,0\nd=0B010000  p=P1,0\n";
    EXPECT_EQ(text.substr(0, head.size()), head) << "written anew each time, the trace behind";
}

TEST_F(DaiCheck, TheDiagnosticFileIsNotWrittenThroughALink)
{
    const std::string file = hostPathOf(debugFilePath());
    const std::string target = file + ".elsewhere";
    kwbtest::PlatformRoot::writeFile(target, "keep");
    ::unlink(file.c_str());
    // The diagnostic file's name now leads to another file. The open has to fail instead of
    // following the link, and the target keeps its text.
    ASSERT_EQ(::symlink(target.c_str(), file.c_str()), 0);
    extraAttachment();
    kwbtest::ScriptedUser user;
    // Two boxes are expected in this order: the mismatch question, then the message that the file
    // cannot be opened. The result is the answer to the first; the failed file does not change it.
    user.answerBox(IDNO).answerBox(IDOK);
    EXPECT_EQ(CheckDAIMatch("linked"), IDNO);
    EXPECT_EQ(kwbtest::PlatformRoot::readFile(target), "keep");
    const std::vector<std::string> boxes = user.log(PlatLogKind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].find("CheckDAIMatch: can't open debug logfile"), std::string::npos) << boxes[1];
    ::unlink(file.c_str());
    ::unlink(target.c_str());
}

TEST_F(DaiCheck, AFailedRequestIsToldAndAnswersNo)
{
    // With no object named, the answer holds for a get of any object; 12 is the return code the
    // host gives.
    answer(HRB_GET, std::nullopt, {}, 12);
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK);
    EXPECT_EQ(CheckDAIMatch("failing"), IDNO);
    const std::vector<std::string> boxes = user.log(PlatLogKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("CheckDAIMatch: cannot retrieve DAIs, hirc = "), std::string::npos) << boxes[0];
    // A failed request leaves the count undefined, so it is not mistaken for a count of zero and a
    // later check can ask again.
    EXPECT_EQ(rhGetDAICountDefined(), 0);
}

TEST_F(DaiCheck, TheReportFormGivesBothCountsAndItsCode)
{
    // Both start at 9, a value neither side has, so an output left unwritten would be noticed.
    uint32_t expected = 9;
    uint32_t retrieved = 9;
    EXPECT_EQ(obuCheckDAICount(&expected, &retrieved), 0);
    EXPECT_EQ(expected, 2u);
    EXPECT_EQ(retrieved, 2u);

    extraAttachment();
    // The codes are 0 for a match, -3 for a mismatch, -2 for a failed request and -1 when
    // standalone. With -2 the retrieved count is 0, and with -1 both counts are, so a 0 means
    // something only together with the code.
    EXPECT_EQ(obuCheckDAICount(&expected, &retrieved), -3);
    EXPECT_EQ(expected, 3u);
    EXPECT_EQ(retrieved, 2u);

    answer(HRB_GET, std::nullopt, {}, 12);
    EXPECT_EQ(obuCheckDAICount(&expected, &retrieved), -2);
    EXPECT_EQ(retrieved, 0u);

    setKWBMode(KWBMODE_STANDALONE);
    const size_t sent = requests();
    EXPECT_EQ(obuCheckDAICount(&expected, &retrieved), -1);
    setKWBMode(KWBMODE_NORMAL);
    EXPECT_EQ(expected, 0u);
    EXPECT_EQ(retrieved, 0u);
    EXPECT_EQ(requests(), sent);
}

TEST_F(DaiCheck, AWorkFileAsksTheHostForItsGenericsAndStandaloneNothingIsSent)
{
    uint32_t count = 0;
    hi_rhGGI_all("OS1", nullptr, &count);
    // The single request below is counted after fetch and release together, so releasing the list
    // sends nothing.
    EXPECT_EQ(hi_rhGGI_release(), 0);
    ASSERT_EQ(requests(), 1u) << "the online backend takes it to the host";
    EXPECT_EQ(server().requests()[0].object, HRB_GENERIC);
    EXPECT_EQ(server().requests()[0].application, "HRB_GET(all GGIs)");

    setKWBMode(KWBMODE_STANDALONE);
    // Refused with its own code before anything is sent: the request count stays at 1.
    EXPECT_EQ(hi_rhGGI_all("OS1", nullptr, &count), RH_RC_STANDALONE);
    setKWBMode(KWBMODE_NORMAL);
    EXPECT_EQ(requests(), 1u);
}

// Three control units and two devices, each attached to P1 on the host and
// in the model; a work file being made a production file.
class ProdPopulation : public DaiCheck {
protected:
    // Adds three control unit attachments to each side. The population compares numbers, so the
    // model's objects can stay blank; one is made for each CAI record, 3 against 3.
    void SetUp() override
    {
        DaiCheck::SetUp();
        UpkoBuilder build(server().store(), kDaiUpko);
        for (uint32_t cu : {0x10u, 0x11u, 0x12u}) {
            build.controlUnit(cu);
            HomRecord record = UpkoBuilder::record("CAI ", 156);
            UpkoBuilder::number(record, 8, cu);
            UpkoBuilder::text(record, 12, 8, "P1");
            host().put(record);
            make<tagHCUPROC>(TYPE_HCUPROC);
        }
        server().clearLog();
    }
    // The faults are lifted first, so that no injected failure can hit the cleanup that follows.
    void TearDown() override
    {
        HomFaults none;
        none.count = 0;
        server().setFaults(none);
        hiReleaseProdFileResources();
        lh_setEnlargeAllowed(false);
        DaiCheck::TearDown();
    }
    // Takes one kind of attachment out of the model; the host keeps its records.
    static void dropAll(OBJTYPEID type)
    {
        for (tagHEADER* r : op_recordsOf(type))
            op_delete(r);
    }
};

TEST_F(ProdPopulation, TheAttachmentsAreCachedWithTheCountsOnTheStatusLine)
{
    // The second pass runs over caches the first one filled. The counts are still 3 and 2, so
    // populating again does not add the same attachments twice. The enlarge setting must come back
    // as it was found, whether on or off.
    for (bool enlarge : {false, true}) {
        SCOPED_TRACE(enlarge);
        lh_setEnlargeAllowed(enlarge);
        const kwbtest::StatusLineInCallLog status;
        // A marker on the message stack: if the population pushed a status text without popping
        // it, or popped one too many, "before" would no longer be on top.
        msgstack_pushMessage("before");
        calllog_clear();
        EXPECT_EQ(hiPopulateCacheForProd(), 0);
        EXPECT_TRUE(logged("status For PWS production file: fetching 3 CU<->processor definitions..."));
        EXPECT_TRUE(logged("status For PWS production file: fetching 2 device<->processor definitions..."));
        EXPECT_EQ(ll_countUsed(&lhCAICache), 3);
        EXPECT_EQ(ll_countUsed(&lhDAICache), 2);
        EXPECT_TRUE(genericList_exists());
        EXPECT_EQ(lh_enlargeAllowed(), enlarge);
        EXPECT_STREQ(msgstack_top(), "before");
        msgstack_popMessage();
    }
}

TEST_F(ProdPopulation, WithoutHostFeature2NothingIsAsked)
{
    const int32_t version = objs_getCurrentHOMVersion();
    objs_setCurrentHOMVersion(static_cast<int32_t>(rhPackVersion(1, 2)));
    EXPECT_EQ(hiPopulateCacheForProd(), RH_RC_NOT_SUPPORTED);
    // The version is process-wide, so it is put back before the checks that follow.
    objs_setCurrentHOMVersion(version);
    EXPECT_EQ(requests(), 0u);
    EXPECT_FALSE(lh_enlargeAllowed());
}

TEST_F(ProdPopulation, AStepWithoutAttachmentsInTheModelIsSkipped)
{
    dropAll(TYPE_HCUPROC);
    EXPECT_EQ(hiPopulateCacheForProd(), 0);
    // The host still has three CAI records. The cache stays empty because the model has no control
    // unit attachments and the step is not run at all.
    EXPECT_EQ(ll_countUsed(&lhCAICache), 0);
    EXPECT_EQ(ll_countUsed(&lhDAICache), 2);
    const size_t withDevices = requests();
    dropAll(TYPE_HDEVPROC);
    server().clearLog();
    EXPECT_EQ(hiPopulateCacheForProd(), 0);
    EXPECT_EQ(ll_countUsed(&lhDAICache), 0);
    EXPECT_EQ(requests(), withDevices - 1) << "only the device request is left out";
}

TEST_F(ProdPopulation, ACountTheModelDoesNotHaveIsTheHostsBadDataAndStopsTheLaterSteps)
{
    struct Case {
        const char* what;
        void (*change)(DaiCheck*);
        // The order of the steps shows in the numbers: control units come first, so their bad
        // count stops everything after 1 request. For devices the control unit step passes with 3
        // against 3, and request 2 is the one refused.
        size_t sent; // the refused request the last
    };
    // The device case has to come last: its extra attachment is not taken back, while the control
    // unit attachments are reset to three after each case.
    const Case cases[] = {
        {"CU attachments", [](DaiCheck*) { make<tagHCUPROC>(TYPE_HCUPROC); }, 1},
        {"device attachments", [](DaiCheck* t) { static_cast<ProdPopulation*>(t)->extraAttachment(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(this);
        server().clearLog();
        EXPECT_EQ(static_cast<uint32_t>(hiPopulateCacheForProd()), HI_RC_UNEXPECTED_NUMOF_OBJECTS);
        EXPECT_FALSE(genericList_exists()) << "the production resources freed";
        EXPECT_FALSE(consList_exists());
        EXPECT_EQ(requests(), c.sent) << "no later step runs";
        dropAll(TYPE_HCUPROC);
        for (int i = 0; i < 3; ++i)
            make<tagHCUPROC>(TYPE_HCUPROC);
    }
}

TEST_F(ProdPopulation, AFailureAtAnyRequestIsReturnedWithTheResourcesFreedAndTheStatusLineRestored)
{
    // A run without faults counts the requests, and the loops then make each of them fail in turn.
    // A step added to the population later is covered without a change here.
    ASSERT_EQ(hiPopulateCacheForProd(), 0);
    const size_t total = requests();
    ASSERT_GE(total, 3u);
    for (bool drop : {false, true}) {
        for (size_t k = 0; k < total; ++k) {
            SCOPED_TRACE(std::string(drop ? "connection dropped" : "rc 12") + " at request " + std::to_string(k));
            if (drop) {
                // A lost connection ends the program unless it already cannot
                // continue; then the exchange fails with its code.
                setCannotContinue(1);
                // The first k sends go through and the next one fails. For k = 1 the first request
                // is answered and the second meets the lost connection.
                for (size_t i = 0; i < k; ++i)
                    kwbtest::ScriptedTransport::current()->scriptSend({});
                kwbtest::ScriptedTransport::current()->scriptSend({5111, 3, "connection lost"});
            } else {
                HomFaults faults;
                faults.count = 1;
                // The same position by other means: k requests are let through and exactly one is
                // refused.
                faults.skip = static_cast<int>(k);
                faults.returnCode = HOM_BAD_INPUT;
                server().setFaults(faults);
            }
            msgstack_pushMessage("before");
            const int32_t rc = hiPopulateCacheForProd();
            // Cleared before the checks, so that the next pass does not start in this state.
            setCannotContinue(0);
            EXPECT_TRUE(rh_failed(rc));
            if (!drop) {
                // The low 16 bits of the result hold the host's own return code; the bits above
                // are left out of the comparison. A dropped connection has a different code, so
                // there it is only checked that the call failed.
                EXPECT_EQ(rc & 0xFFFF, static_cast<int32_t>(HOM_BAD_INPUT));
            }
            EXPECT_FALSE(genericList_exists());
            EXPECT_FALSE(consList_exists());
            EXPECT_STREQ(msgstack_top(), "before");
            msgstack_popMessage();
            EXPECT_FALSE(lh_enlargeAllowed());
        }
    }
}

} // namespace
