// The switch-configuration edit session: the working copy and its flags,
// storing and cancelling, copies, activation, port names written in one or
// two passes, proposed names with their question, and the creation and
// update of UPKO configurations.
#include "di/dircfg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "di/dircfgr.h"
#include "di/objbar.h"
#include "di/path.h"
#include "dircfg_fixture.h"
#include "hi/hhobj.h"
#include "objs/calllog.h"

namespace {

using Lines = std::vector<std::string>;

// Each test starts from BASE, an 'I' configuration of switch 1A with default 'A', which the
// director shows. SetUp opens no edit session: tests do that themselves with start, because many
// of them first need ports, names or switch contents in place for the session to read.
class DirCfg : public kwbtest::DirCfgModel {
protected:
    void SetUp() override
    {
        DirCfgModel::SetUp();
        base = config("BASE");
        visualiseConfig(dir, base);
        // Port 07 stays unnamed, so the tests have two names to swap or to ask about and one empty
        // name to fill.
        std::strcpy(hport(0x05)->szName, "A");
        std::strcpy(hport(0x06)->szName, "B");
        // This comes after the configuration and the names are set, so that the host's records are
        // filled from a model that has them. Tests that later store names on a director they added
        // call it again.
        publish();
    }
    void start(tagHSWITCHCONFIG* c)
    {
        // The logs are cleared after the start because starting on a switch-held configuration
        // itself reads from the host; tests can then compare the whole log with what their own
        // calls sent. A failed ASSERT returns from this helper only, so the test would go on
        // without a session.
        ASSERT_EQ(dircfg_startEdit(c, window()), 1);
        fake.clearLog();
        diClearHIErrorLog();
    }
    static std::string nameOf(const tagHPORT* port) { return port->szName; }
    static uint32_t stateOf(const tagPORTCONFIGSET* set, int32_t a, int32_t b)
    {
        return portConfigSet_getPortConnectionState(set, a, b);
    }

    tagHSWITCHCONFIG* base = nullptr;
};

TEST_F(DirCfg, TheDirectorDisplaysTheWorkingCopyWhileTheSessionIsOpen)
{
    // Which set the director points to tells whether a session is open: from the start to the
    // cancel it is the working copy, afterwards the configuration's own set again. Cancelling
    // sends nothing to the host.
    start(base);
    ASSERT_NE(dir->lpVisPortConfigSet, &base->portConfigSet);
    dircfg_setPortConnectionState(0x05, 0x06, 'P');
    EXPECT_EQ(stateOf(dir->lpVisPortConfigSet, 0x06, 0x05), uint32_t('P')) << "both directions, in the displayed set";
    // 'D' marks a pair that is left to the default. The getter returns that mark and doesn't
    // resolve it to BASE's default 'A'.
    EXPECT_EQ(stateOf(&base->portConfigSet, 0x05, 0x06), uint32_t('D'));
    dircfg_cancelEdit();
    EXPECT_EQ(dir->lpVisPortConfigSet, &base->portConfigSet);
    EXPECT_TRUE(fake.log().empty());
}

// A setter given the value the working copy already has changes nothing; a
// different one sets the flag.
struct SetterCase {
    const char* name;
    std::function<void()> same;
    std::function<void()> changed;
};

TEST_F(DirCfg, SettersWithTheCurrentValueSetNoFlag)
{
    // Set in the stored set before any session opens, so that each working copy begins with 06
    // dedicated to 07 and the third case has a partner to repeat. Port 05 stays undedicated for
    // the second case.
    portConfigSet_setPortDedicated(&base->portConfigSet, 0x06, true, 0x07);
    // The second case turns off a dedication that 05 doesn't have while naming partner 07: for an
    // undedicated port a different partner alone is no change. The last case differs only in "A"
    // against "a", which does count as one.
    const std::vector<SetterCase> cases = {
        {"blocked", [] { dircfg_setPortBlocked(0x05, false); }, [] { dircfg_setPortBlocked(0x05, true); }},
        {"undedicated with another partner", [] { dircfg_setPortDedicated(0x05, false, 0x07); },
         [] { dircfg_setPortDedicated(0x05, true, 0x07); }},
        {"dedicated to the same partner", [] { dircfg_setPortDedicated(0x06, true, 0x07); },
         [] { dircfg_setPortDedicated(0x06, true, 0x05); }},
        {"pair state", [] { dircfg_setPortConnectionState(0x05, 0x06, 'D'); },
         [] { dircfg_setPortConnectionState(0x06, 0x05, 'A'); }},
        {"port name, case-sensitive", [] { dircfg_setPortName(0x05, "A"); }, [] { dircfg_setPortName(0x05, "a"); }},
    };
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs its own session, because a set flag isn't cleared by changing a value
        // back, and the same-value setter has to meet an unset one. The cancel drops the change,
        // so the next case finds BASE as it was.
        start(base);
        c.same();
        EXPECT_FALSE(dircfg_workAreaHasChanged());
        c.changed();
        EXPECT_TRUE(dircfg_workAreaHasChanged());
        dircfg_cancelEdit();
    }
}

TEST_F(DirCfg, EndingSendsTheWorkingCopyOnlyWhenItsBytesDiffer)
{
    start(base);
    // The pair goes from 'D' to 'P' and back to 'D'. The flag remembers that a setter changed
    // something, while the end compares the bytes of the two sets, so here the flag is set and
    // still nothing is sent.
    dircfg_setPortConnectionState(0x05, 0x06, 'P');
    dircfg_setPortConnectionState(0x05, 0x06, 'D');
    ASSERT_TRUE(dircfg_workAreaHasChanged());
    // Cleared beforehand so that its value afterwards tells whether the end stored something: it
    // stays 0 when nothing was sent and becomes 1 after the blocked port is stored.
    setPositionDirty(0);
    ASSERT_EQ(dircfg_endEdit(window()), 1);
    EXPECT_TRUE(fake.log().empty()) << "changed back: nothing to send";
    EXPECT_EQ(getPositionDirty(), 0);

    start(base);
    dircfg_setPortBlocked(0x07, true);
    ASSERT_EQ(dircfg_endEdit(window()), 1);
    // Blocking a port touches the matrix only, so the log has the matrix update and no hiUpdate
    // for port names.
    EXPECT_EQ(fake.log(), (Lines{"HSwitchConfig_updatePortConfigs(0x1A,\"BASE\")"}));
    EXPECT_TRUE(portConfigSet_isPortBlocked(&base->portConfigSet, 0x07));
    EXPECT_EQ(getPositionDirty(), 1);
    EXPECT_EQ(dir->lpVisPortConfigSet, &base->portConfigSet) << "closed";
}

TEST_F(DirCfg, AFailedEndKeepsTheSessionWithItsCopyNamesAndFlags)
{
    struct Case {
        const char* call;
        std::function<void()> change;
    };
    // One case for each of the two stores that ending a session on a UPKO configuration can make,
    // the matrix and the port names. A refusal of either one has to leave the session open with
    // the change still in it.
    const std::vector<Case> cases = {
        {"HSwitchConfig_updatePortConfigs", [] { dircfg_setPortConnectionState(0x05, 0x07, 'P'); }},
        {"hiUpdate", [] { dircfg_setPortName(0x07, "NEW"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        start(base);
        c.change();
        // The script picks the call to refuse by its count, so the calls made so far plus one is
        // the next call. The retry further down is a later call and goes through.
        fake.script(c.call, fake.calls(c.call) + 1, kRefused);
        expectHostError();
        EXPECT_EQ(dircfg_endEdit(window()), 0);
        ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
        EXPECT_EQ(diDisplayHIErrorLog()[0].code, static_cast<uint32_t>(kRefused));
        EXPECT_TRUE(dircfg_workAreaHasChanged());
        EXPECT_NE(dir->lpVisPortConfigSet, &base->portConfigSet) << "still the working copy";
        // What the caller's backout does to the refused group's copies and
        // marks.
        hiAbortUpdates();
        hport(0x07)->wStatus &= static_cast<uint16_t>(~HOBJS_ACCESSED_FOR_UPDATE);
        EXPECT_EQ(dircfg_endEdit(window()), 1) << "the retry stores it";
    }
    // Checked after the loop because each case stored its change on the retry: the first the pair,
    // the second the name. The pair was set as 05 to 07 and is read from the other side.
    EXPECT_EQ(stateOf(&base->portConfigSet, 0x07, 0x05), uint32_t('P'));
    EXPECT_EQ(nameOf(hport(0x07)), "NEW");
}

TEST_F(DirCfg, AFailedWriteToTheSwitchKeepsTheSession)
{
    tagHSWITCHCONFIG* held = config("HELD", 'S', 'N');
    // Starting on an 'S' configuration reads it from the switch, so the fake host must hold HELD
    // or the start itself would fail.
    holdOnSwitch("HELD", held->portConfigSet);
    start(held);
    dircfg_setPortBlocked(0x05, true);
    // Only the first write is refused. The second dircfg_endEdit sends the same working copy
    // without the change being made again, which shows that the failure lost nothing.
    fake.script("HSwitch_createOrUpdateConfigRemote", 1, kRefused);
    expectHostError();
    EXPECT_EQ(dircfg_endEdit(window()), 0);
    EXPECT_TRUE(dircfg_isPortBlocked(0x05));
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
    ASSERT_EQ(dircfg_endEdit(window()), 1);
    EXPECT_EQ(fake.log().back(), "HSwitch_createOrUpdateConfigRemote(0x1A,0xE000000,\"HELD\",set,names)")
        << "the switch always gets the matrix and the names";
}

TEST_F(DirCfg, StartingOnASwitchHeldConfigurationReadsItsMatrixAndNames)
{
    tagHSWITCHCONFIG* held = config("HELD", 'S', 'N');
    // The switch's set differs from the model's in the pair 05 to 06, so finding 'A' there later
    // proves that the session took its matrix from the switch and not from the model.
    tagPORTCONFIGSET onSwitch = held->portConfigSet;
    portConfigSet_setPortConnectionState(&onSwitch, 0x05, 0x06, 'A');
    holdOnSwitch("HELD", onSwitch);
    // Names are indexed by port number. Only 05 is filled, which leaves 06 nameless on the switch
    // although the model calls it B.
    std::vector<std::string> names(256);
    names[0x05] = "ON SWITCH";
    fake.remoteNames[kSwitch] = names;
    start(held);
    EXPECT_EQ(dircfg_getPortConnectionState(0x05, 0x06), uint32_t('A'));
    EXPECT_STREQ(dircfg_getPortName(0x05), "ON SWITCH");
    EXPECT_STREQ(dircfg_getPortName(0x06), "") << "the UPKO's names are not the switch's";
    dircfg_cancelEdit();

    fake.script("HSwitchConfig_refreshPortConfigsRemote", 0, kRefused);
    expectHostError();
    EXPECT_EQ(dircfg_startEdit(held, window()), 0);
    // The director shows BASE during this whole test, even while HELD is edited. Its pointer to
    // BASE's own set therefore means that the refused start put neither a working copy nor HELD's
    // set in its place.
    EXPECT_EQ(dir->lpVisPortConfigSet, &base->portConfigSet) << "no session";
}

// A matrix read from a switch, copied into the UPKO: its installed pairs
// decide the default.
struct DefaultCase {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> allowed;
    std::vector<std::pair<int32_t, int32_t>> prohibited;
    uint32_t expectedDefault;
};

TEST_F(DirCfg, ACopyOfASwitchReadMatrixIntoTheUPKOTakesTheDefaultItsInstalledPairsHoldMost)
{
    // In the first case two installed pairs are allowed and two prohibited, and the tie goes to
    // 'A'. The second adds 06 with FE, which makes it two against three, and the default becomes
    // 'P'.
    const std::vector<DefaultCase> cases = {
        {"a tie", {{0x05, 0x06}, {0x05, 0x07}}, {{0x06, 0x07}, {0x05, 0xFE}}, 'A'},
        {"more prohibited", {{0x05, 0x06}, {0x05, 0x07}}, {{0x06, 0x07}, {0x05, 0xFE}, {0x06, 0xFE}}, 'P'},
    };
    tagHSWITCHCONFIG* held = config("HELD", 'S', 'N');
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        tagPORTCONFIGSET onSwitch = held->portConfigSet;
        for (auto [a, b] : c.allowed)
            portConfigSet_setPortConnectionState(&onSwitch, a, b, 'A');
        for (auto [a, b] : c.prohibited)
            portConfigSet_setPortConnectionState(&onSwitch, a, b, 'P');
        // Port 20 isn't one of the director's ports. If this allowed pair were counted, the second
        // case would become three against three, a tie, and its default would come out as 'A'.
        portConfigSet_setPortConnectionState(&onSwitch, 0x05, 0x20, 'A');
        // holdOnSwitch appends, so without this the record from the previous case would stay in
        // front of the new one under the same name.
        fake.remoteConfigs.clear();
        holdOnSwitch("HELD", onSwitch);
        start(held);
        const std::string name = c.expectedDefault == 'A' ? "TIE" : "MOREP";
        ASSERT_EQ(dircfg_copyTo(hswitch, name.c_str(), "copied", 'I', FALSE, window()), 1);
        const tagHSWITCHCONFIG* copy = findConfig(hswitch, name.c_str(), 'I');
        ASSERT_NE(copy, nullptr);
        const tagPORTCONFIGSET* set = &copy->portConfigSet;
        EXPECT_EQ(portConfigSet_getDefConnectionState(set), c.expectedDefault);
        // Pairs in the state that became the default turn into 'D', and pairs in the other state
        // keep theirs. In the tie, 05 with 06 goes from 'A' to 'D' while 06 with 07 stays 'P'.
        for (auto [a, b] : c.allowed)
            EXPECT_EQ(stateOf(set, a, b), c.expectedDefault == 'A' ? uint32_t('D') : uint32_t('A'));
        for (auto [a, b] : c.prohibited)
            EXPECT_EQ(stateOf(set, a, b), c.expectedDefault == 'P' ? uint32_t('D') : uint32_t('P'));
        EXPECT_EQ(stateOf(set, 0x05, 0x20), uint32_t('D')) << "port 20 is not installed";
        EXPECT_EQ(dircfg_getDefConnectionState(), uint32_t('N')) << "the working copy comes out as it went in";
        EXPECT_EQ(dircfg_getPortConnectionState(0x05, 0x20), uint32_t('A'));
        dircfg_cancelEdit();
    }
}

TEST_F(DirCfg, ACopyIntoTheUPKOProhibitsSelfPairsButOnAFibreChannelSwitch)
{
    // The type "6512" makes this director a fibre channel switch for the copy, unlike 1A with its
    // "9032". One port is enough, as the test looks only at the pair of a port with itself.
    tagDIR* fibre = director(0x2B, {0x05}, "6512");
    socketOf(fibre, 0x05)->lpHPort->eInstalled = 'Y';
    start(base);
    ASSERT_EQ(dircfg_copyTo(hswitch, "PLAIN", "", 'I', FALSE, window()), 1);
    ASSERT_EQ(dircfg_copyTo(fibre->lpHSwitch, "FIBRE", "", 'I', FALSE, window()), 1);
    EXPECT_EQ(stateOf(&findConfig(hswitch, "PLAIN", 'I')->portConfigSet, 0x05, 0x05), uint32_t('P'));
    EXPECT_EQ(stateOf(&findConfig(fibre->lpHSwitch, "FIBRE", 'I')->portConfigSet, 0x05, 0x05), uint32_t('D'));
    // The prohibition of self pairs goes into the stored copy only. The working copy, from which
    // both copies were made, still leaves the pair to the default.
    EXPECT_EQ(dircfg_getPortConnectionState(0x05, 0x05), uint32_t('D'));
}

TEST_F(DirCfg, ACopyOntoTheEditedConfigurationClearsOnlyTheMatrixFlag)
{
    start(base);
    dircfg_setPortConnectionState(0x05, 0x07, 'P');
    // The fifth argument says whether the port names are stored too. FALSE is enough here, since
    // only the matrix was changed, and storing it under the edited configuration's own name leaves
    // nothing unstored.
    ASSERT_EQ(dircfg_copyTo(hswitch, "BASE", "", 'I', FALSE, window()), 1);
    EXPECT_FALSE(dircfg_workAreaHasChanged());
    EXPECT_EQ(stateOf(&base->portConfigSet, 0x05, 0x07), uint32_t('P')) << "stored";
    dircfg_setPortName(0x07, "N7");
    ASSERT_EQ(dircfg_copyTo(hswitch, "OTHER", "", 'I', FALSE, window()), 1);
    EXPECT_TRUE(dircfg_workAreaHasChanged()) << "the names were not copied";
    // Now the names go along to the edited switch itself. The matrix flag was cleared by the first
    // copy onto BASE and the name flag is cleared by this one, so the work area no longer counts
    // as changed.
    ASSERT_EQ(dircfg_copyTo(hswitch, "BASE", "", 'I', TRUE, window()), 1);
    EXPECT_FALSE(dircfg_workAreaHasChanged());
    EXPECT_EQ(nameOf(hport(0x07)), "N7");
}

TEST_F(DirCfg, NamesCopiedToAnotherSwitchStayUnstoredForTheEditedOne)
{
    tagDIR* other = director(0x2B, {0x07});
    socketOf(other, 0x07)->lpHPort->eInstalled = 'Y';
    publish();
    start(base);
    dircfg_setPortName(0x07, "N7");
    // Port names belong to a switch and not to a configuration. This copy writes N7 to port 07 of
    // switch 2B, while port 07 of 1A still lacks it, so the session must go on reporting a change.
    ASSERT_EQ(dircfg_copyTo(other->lpHSwitch, "COPY", "", 'I', TRUE, window()), 1);
    EXPECT_EQ(nameOf(socketOf(other, 0x07)->lpHPort), "N7");
    EXPECT_TRUE(dircfg_workAreaHasChanged());
}

TEST_F(DirCfg, ACopyToASwitchSendsTheExplicitMatrixAndNamesOnlyWhenAsked)
{
    start(base);
    dircfg_setPortConnectionState(0x05, 0x06, 'P');
    ASSERT_EQ(dircfg_copyTo(hswitch, "SW", "held", 'S', FALSE, window()), 1);
    EXPECT_EQ(fake.log(), (Lines{"HSwitch_createOrUpdateConfigRemote(0x1A,0xE000000,\"SW\",set,names)"}))
        << "a new switch-held configuration gets empty names";
    const kwbtest::FakeHost::RemoteConfig* sent = fake.remoteConfig(kSwitch, "SW");
    ASSERT_NE(sent, nullptr);
    const auto* set = reinterpret_cast<const tagPORTCONFIGSET*>(sent->set.data());
    // What goes to a switch has 'N' for its default, so each pair needs a state of its own. The
    // pair 05 with 07 was 'D' under the default 'A' and is sent as 'A'; 06 with itself is sent as
    // 'P'.
    EXPECT_EQ(portConfigSet_getDefConnectionState(set), uint32_t('N'));
    EXPECT_EQ(stateOf(set, 0x05, 0x07), uint32_t('A'));
    EXPECT_EQ(stateOf(set, 0x05, 0x06), uint32_t('P'));
    EXPECT_EQ(stateOf(set, 0x06, 0x06), uint32_t('P'));
    // The model calls port 05 A, but the names weren't asked for, so the new configuration on the
    // switch doesn't take that name over.
    EXPECT_TRUE(fake.remoteNames[kSwitch][0x05].empty());
    EXPECT_EQ(dircfg_getDefConnectionState(), uint32_t('A'));
}

TEST_F(DirCfg, AnUnchangedUPKOConfigurationIsActivatedAsStoredAndAChangedOneAsAnExplicitMatrix)
{
    // Both activations run in one session with nothing stored between them. The first can name
    // BASE, because the UPKO holds exactly what the session shows. After the change it no longer
    // does, so the matrix itself has to be sent.
    start(base);
    ASSERT_TRUE(dircfg_activate(window()));
    EXPECT_EQ(fake.log(), (Lines{"HSwitchConfig_activateFromUPKO(0x1A,0xE000000,\"BASE\")"}));
    fake.clearLog();
    dircfg_setPortConnectionState(0x05, 0x06, 'P');
    ASSERT_TRUE(dircfg_activate(window()));
    EXPECT_EQ(fake.log(), (Lines{"HSwitch_activateMatrix(0x1A,0xE000000,names)"}));
    // The fake host keeps an activated matrix under the name *Active*, which lets the test look at
    // the set exactly as it was sent.
    const auto* active = reinterpret_cast<const tagPORTCONFIGSET*>(fake.remoteConfig(kSwitch, "*Active*")->set.data());
    EXPECT_EQ(portConfigSet_getDefConnectionState(active), uint32_t('N'));
    // The two strides sample the matrix instead of testing every pair. No multiple of 17 is 05,
    // 06, 07 or FE, so each sampled row belongs to a port the director lacks; even those pairs
    // must be explicit.
    for (int32_t a = 0; a < PORTCONFIG_PORTS; a += 17)
        for (int32_t b = 0; b < PORTCONFIG_PORTS; b += 13)
            ASSERT_NE(stateOf(active, a, b), uint32_t('D')) << a << "," << b;
    EXPECT_EQ(dircfg_getDefConnectionState(), uint32_t('A'));
    EXPECT_EQ(dircfg_getPortConnectionState(0x05, 0x07), uint32_t('D'));
}

TEST_F(DirCfg, ASwapOfTwoNamesWritesInTwoPassesAndOtherRenamesInOne)
{
    start(base);
    // Each port takes the name the other one still has, so whichever were written first would
    // share a name with the other for a while. The first pass therefore blanks both, and the
    // second writes the new names.
    dircfg_setPortName(0x05, "B");
    dircfg_setPortName(0x06, "A");
    ASSERT_EQ(dircfg_endEdit(window()), 1);
    EXPECT_EQ(fake.logOf({"hiUpdate"}),
              (Lines{"hiUpdate(1A.05=\"\",1A.06=\"\")", "hiUpdate(1A.05=\"B\",1A.06=\"A\")"}));
    EXPECT_EQ(nameOf(hport(0x05)), "B");
    EXPECT_EQ(nameOf(hport(0x06)), "A");

    start(base);
    // After the swap 05 is B and 06 is A. Port 05 now takes the unused C, and 07 takes A from 06,
    // which isn't being renamed. No renamed port takes the old name of another renamed one, so one
    // pass is enough.
    dircfg_setPortName(0x05, "C");
    dircfg_setPortName(0x07, "A");
    ASSERT_EQ(dircfg_endEdit(window()), 1);
    EXPECT_EQ(fake.logOf({"hiUpdate"}), (Lines{"hiUpdate(1A.05=\"C\",1A.07=\"A\")"}));
}

TEST_F(DirCfg, PortNumbersLeaveOutTheCupAndPortsNotInstalled)
{
    // FE is the CUP port and 07 now counts as not installed, which leaves two of the director's
    // four ports, listed in ascending order.
    hport(0x07)->eInstalled = 'N';
    start(base);
    OCL list = ocl_new(4);
    EXPECT_EQ(dircfg_getPortNumbers(&list), 2);
    EXPECT_EQ(ocl_at(list, 0), 0x05);
    EXPECT_EQ(ocl_at(list, 1), 0x06);
    ocl_del(list);
}

// The proposed names: the ports' connection texts behind their numbers.
class DefaultNames : public DirCfg {
protected:
    void SetUp() override
    {
        DirCfg::SetUp();
        tagCONTROLLER* c = controller(subsystem(), 1);
        // A controller name of 16 characters makes the connection texts long enough for the cut to
        // matter: after a number such as "05 - " only 19 of the 24 characters are left for the
        // text.
        std::strcpy(c->szName, "LONGCONTROLLERNM");
        for (int32_t p : {0x05, 0x06, 0x07})
            hang(dirLink(dir, p), cuInt(segment(c, 0)));
        start(base);
        ports = ocl_new(4);
        for (int32_t p : {0x05, 0x06, 0x07})
            ports = ocl_add(ports, p);
    }
    void TearDown() override
    {
        // The edit session is still open at this point; the fixture's TearDown below cancels it.
        ocl_del(ports);
        DirCfg::TearDown();
    }
    // Builds the expected name independently of dircfg_setDefaultPortNames: two hex digits, " - "
    // and the connection text, cut to 24 characters. For port 07 that is "07 - " and at most 19
    // characters of its text.
    static std::string proposal(int32_t port)
    {
        char text[RINGSTRING_SIZE];
        dircfg_getPortConnectionText(port, text, sizeof text);
        char number[8];
        std::snprintf(number, sizeof number, "%2.2X - ", static_cast<unsigned>(port));
        return (number + std::string(text)).substr(0, 24);
    }
    void answer(int button, const std::string& expectedText = "")
    {
        // One call scripts one answer, and answers are used in the order they were added. The
        // handler copies the button and the text because it runs after this function has returned.
        // Without an expected text, the question isn't compared.
        user.answerDialog(DI_DLG_YESNOALL, [=](kwbtest::Dialog& d) {
            if (!expectedText.empty()) {
                EXPECT_EQ(d.text(IDC_YESNOALL_TEXT), expectedText);
            }
            d.click(button);
        });
    }
    std::string question(int32_t port, const char* current)
    {
        char text[512];
        // Message 7123 takes the port number twice, once with the current name and once with the
        // proposal, so the arguments have to keep this order.
        std::snprintf(text, sizeof text, RingString(7123), port, current, port, proposal(port).c_str());
        return text;
    }

    OCL ports = nullptr;
};

TEST_F(DefaultNames, AnUnnamedPortTakesTheProposalCutTo24AndANamedOneIsAskedFirst)
{
    char full[RINGSTRING_SIZE];
    // The 5 is the length of "07 - ". If number and text together didn't exceed 24 characters, the
    // size check at the end would say nothing about the cut.
    ASSERT_GT(dircfg_getPortConnectionText(0x07, full, sizeof full) + 5, 24) << "a long connection text";
    // Two answers serve three ports: 07 has no name to lose and takes its proposal without a
    // question.
    answer(IDOK, question(0x05, "A"));
    answer(IDC_YESNOALL_NO, question(0x06, "B"));
    ASSERT_EQ(dircfg_setDefaultPortNames(window(), ports, "other.hlp"), 1);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(dircfg_getPortName(0x05), proposal(0x05));
    EXPECT_STREQ(dircfg_getPortName(0x06), "B");
    EXPECT_EQ(dircfg_getPortName(0x07), proposal(0x07));
    EXPECT_EQ(std::string(dircfg_getPortName(0x07)).size(), 24u);

    answer(IDC_YESNOALL_NO, question(0x06, "B"));
    ASSERT_EQ(dircfg_setDefaultPortNames(window(), ports, ""), 1);
    EXPECT_EQ(user.pending(), 0u) << "names equal to their proposals are not asked";
}

TEST_F(DefaultNames, CancelLeavesEveryNameAlsoThoseAnsweredYes)
{
    // Yes for 05 is followed by Cancel at 06. The earlier Yes must not count until the questions
    // are through, or 05 would keep its proposal and the flag would be set. A cancelled run still
    // returns 1.
    answer(IDOK);
    answer(IDCANCEL);
    ASSERT_EQ(dircfg_setDefaultPortNames(window(), ports, ""), 1);
    EXPECT_STREQ(dircfg_getPortName(0x05), "A");
    EXPECT_STREQ(dircfg_getPortName(0x06), "B");
    EXPECT_STREQ(dircfg_getPortName(0x07), "");
    EXPECT_FALSE(dircfg_workAreaHasChanged());
}

TEST_F(DefaultNames, YesToAllAndNoToAllStopTheQuestions)
{
    // The answer is given at 05 and also covers 06. It doesn't reach 07, which has no name and so
    // was never a matter for a question.
    answer(IDC_YESNOALL_NO_TO_ALL);
    ASSERT_EQ(dircfg_setDefaultPortNames(window(), ports, ""), 1);
    EXPECT_STREQ(dircfg_getPortName(0x06), "B") << "not asked, left";
    EXPECT_EQ(dircfg_getPortName(0x07), proposal(0x07));

    // The first run gave 07 its proposal. With X it has a differing name again, so Yes to all,
    // given at 05, now has to cover both 06 and 07.
    dircfg_setPortName(0x07, "X");
    answer(IDC_YESNOALL_YES_TO_ALL);
    ASSERT_EQ(dircfg_setDefaultPortNames(window(), ports, ""), 1);
    EXPECT_EQ(user.pending(), 0u);
    for (int32_t p : {0x05, 0x06, 0x07})
        EXPECT_EQ(dircfg_getPortName(p), proposal(p));
}

TEST_F(DefaultNames, HelpOpensTopic3051AndMarksTheAnswerOnce)
{
    // Help leaves the dialog open, so it can be clicked again before No. Each click opens the
    // topic, hence two log entries, but the mark is added to the answer just once.
    user.answerDialog(DI_DLG_YESNOALL, [](kwbtest::Dialog& d) {
        d.click(IDC_YESNOALL_HELP);
        d.click(IDC_YESNOALL_HELP);
        d.click(IDC_YESNOALL_NO);
    });
    EXPECT_EQ(runDlgYesNoAll("Question?", window(), "other.hlp"), DIRCFG_NO + DIRCFG_HELP_USED);
    const std::vector<std::string> help = user.log(PlatLogKind::Help);
    ASSERT_EQ(help.size(), 2u);
    // The topic opens in the file that getGszHelpFileName returns, although "other.hlp" was passed
    // to the dialog.
    EXPECT_EQ(help[0], std::string("help \"") + getGszHelpFileName() + "\" command 15 data 3051");

    // Cleared so that the 1 expected after the run can only come from the Help click in the
    // question for port 05.
    setGbHelpCalled(0);
    user.answerDialog(DI_DLG_YESNOALL, [](kwbtest::Dialog& d) {
        d.click(IDC_YESNOALL_HELP);
        d.click(IDOK);
    });
    answer(IDC_YESNOALL_NO);
    ASSERT_EQ(dircfg_setDefaultPortNames(window(), ports, ""), 1);
    EXPECT_EQ(getGbHelpCalled(), 1);
    EXPECT_EQ(dircfg_getPortName(0x05), proposal(0x05)) << "Yes, less the help mark";
    EXPECT_STREQ(dircfg_getPortName(0x06), "B");
}

TEST_F(DefaultNames, AQuestionIsCutAtItsBufferAndNamesEnterOnlyAsArguments)
{
    // Percent signs show whether a name ever becomes part of a format string: there each "%%"
    // would print as one sign and 24 would shrink to 12. Passed as an argument, all 24 appear in
    // the question.
    dircfg_setPortName(0x05, std::string(24, '%').c_str());
    std::string shown;
    user.answerDialog(DI_DLG_YESNOALL, [&](kwbtest::Dialog& d) {
        shown = d.text(IDC_YESNOALL_TEXT);
        d.click(IDC_YESNOALL_NO_TO_ALL);
    });
    ASSERT_EQ(dircfg_setDefaultPortNames(window(), ports, ""), 1);
    EXPECT_NE(shown.find(std::string(24, '%')), std::string::npos);
}

TEST_F(DirCfg, TheShortConnectionTextNamesWhatThePortsCableLeadsTo)
{
    // Three degrees of cabling are set up: 05 has a link, 06 just a port, and 07 is chained to
    // port 20 of switch 1B. They give "...", an empty text, and switch and port in hex. The return
    // value is the text's length.
    dirLink(dir, 0x05);
    dirPort(dir, 0x06);
    tagDIR* next = director(0x1B, {0x20});
    chain(dirPort(dir, 0x07), dirPort(next, 0x20));
    start(base);
    char text[64];
    EXPECT_EQ(dircfg_getPortShortConnectionText(0x05, text, sizeof text), 3);
    EXPECT_STREQ(text, "...");
    EXPECT_EQ(dircfg_getPortShortConnectionText(0x06, text, sizeof text), 0) << "cabled to nothing";
    EXPECT_STREQ(text, "");
    dircfg_getPortShortConnectionText(0x07, text, sizeof text);
    EXPECT_STREQ(text, "1B(20)");
}

TEST_F(DirCfg, APathsShortTextIsTheMachinesAbbreviationAndThePathsNumber)
{
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {proc});
    std::strcpy(m->szAbbrev, "ABC");
    tagHCHPID* c = host.chpid(proc, 0x4A, 0, 3);
    hang(path(c), dirPort(dir, 0x06));
    start(base);
    char text[64];
    dircfg_getPortShortConnectionText(0x06, text, sizeof text);
    // The number is taken from path_szPhysicalNumber and not written out, so the test fixes the
    // form "ABC-" plus number without depending on how a path's number is made.
    EXPECT_EQ(std::string(text), std::string("ABC-") + path_szPhysicalNumber(c->lpPath));
}

TEST_F(DirCfg, ANewConfigurationIsSentWithItsDescriptionCutAndAHostErrorGivesNone)
{
    tagHSWITCHCONFIG* made = nullptr;
    ASSERT_EQ(dircfg_create(hswitch, "NEW", std::string(40, 'd').c_str(), 'P', FALSE, &made, window()), 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::string(made->szDescription), std::string(32, 'd'));
    EXPECT_EQ(portConfigSet_getDefConnectionState(&made->portConfigSet), uint32_t('P'));
    EXPECT_EQ(made->lpHSwitch, hswitch);
    EXPECT_EQ(fake.log().back(), "hiUpdate(new)");

    // From the first call made still points to NEW, so the null checked after this refusal shows
    // that a failed dircfg_create clears the pointer and doesn't just leave it alone.
    fake.script("hiUpdate", 0, kRefused);
    expectHostError();
    EXPECT_EQ(dircfg_create(hswitch, "BAD", "", 'A', FALSE, &made, window()), 0);
    EXPECT_EQ(made, nullptr);
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, static_cast<uint32_t>(kRefused));
}

TEST_F(DirCfg, AnUpdateSendsDescriptionAndDefaultAndAReplyOfAnotherObjectIsAHostError)
{
    ASSERT_EQ(dircfg_update(base, "now", 'P', window()), 1);
    EXPECT_STREQ(base->szDescription, "now");
    EXPECT_EQ(portConfigSet_getDefConnectionState(&base->portConfigSet), uint32_t('P'));
    EXPECT_EQ(base->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0);

    const std::shared_ptr<kwbtest::FakeHost::ModelEffects> real = fake.effects;
    // The wrapped effects let the update succeed but answer with OTHER in place of BASE. No host
    // call fails, so the mismatch alone has to produce RH_RC_BAD_HOST_DATA. The real effects are
    // put back afterwards.
    fake.effects = kwbtest::handingBack(real, config("OTHER"));
    expectHostError();
    EXPECT_EQ(dircfg_update(base, "again", 'A', window()), 0);
    fake.effects = real;
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
}

TEST_F(DirCfg, GeneratingADefaultMatrixNeedsEveryOtherVisualisedConfigurationInTheUPKO)
{
    tagDIR* other = director(0x1B, {0x01});
    tagHSWITCHCONFIG* otherConfig = host.switchConfig(other->lpHSwitch, "THERE", 'I');
    visualiseConfig(other, otherConfig);
    tagHSWITCHCONFIG* made = nullptr;
    ASSERT_EQ(dircfg_create(hswitch, "GEN", "g", 'P', TRUE, &made, window()), 1);
    EXPECT_EQ(fake.log(), (Lines{"HSwitchConfig_setToDefault(0x1A,\"GEN\",0x1B:THERE)"}))
        << "the target switch's own configuration is left out";
    EXPECT_EQ(made, findConfig(hswitch, "GEN", 'I'));

    // A scripted 0 reports success without making the configuration. The function therefore can't
    // rely on the code alone: it has to find LOST in the model, and fails when it isn't there.
    fake.script("HSwitchConfig_setToDefault", 0, 0);
    EXPECT_EQ(dircfg_create(hswitch, "LOST", "g", 'A', TRUE, &made, window()), 0) << "a success that made nothing";
    EXPECT_EQ(made, nullptr);

    fake.clearLog();
    tagDIR* third = director(0x73, {0x01});
    // HELD is on a switch and not in the UPKO, which stops the generation before anything is sent.
    // The warning names switch 73, and the log cleared above stays empty.
    visualiseConfig(third, host.switchConfig(third->lpHSwitch, "HELD", 'S'));
    char text[512];
    std::snprintf(text, sizeof text, RingString(7370), 0x73);
    expectWarning(text);
    EXPECT_EQ(dircfg_create(hswitch, "GEN2", "g", 'A', TRUE, &made, window()), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_TRUE(fake.log().empty());
}

TEST_F(DirCfg, WholeSwitchesAreNamedAfterTheirConnectionsButPortFEAndAnOpenSessionKeepsItsNames)
{
    tagDIR* other = director(0x1B, {0x01});
    socketOf(other, 0x01)->lpHPort->eInstalled = 'Y';
    // FE gets a name so that its blanking can be seen; with an empty name to begin with, the later
    // check would prove nothing.
    std::strcpy(hport(0xFE)->szName, "CUP");
    publish();
    start(base);
    dircfg_setPortName(0x05, "KEPT");
    OCL switches = ocl_new(2);
    switches = ocl_add(switches, reinterpret_cast<intptr_t>(hswitch));
    switches = ocl_add(switches, reinterpret_cast<intptr_t>(other->lpHSwitch));
    char expected[RINGSTRING_SIZE];
    connectionText(socketOf(dir, 0x05), expected, sizeof expected);
    EXPECT_EQ(updateAllPortNames(switches), 4);
    EXPECT_EQ(nameOf(hport(0x05)), expected);
    EXPECT_EQ(nameOf(hport(0xFE)), "");
    EXPECT_STREQ(dircfg_getPortName(0x05), "KEPT");

    // The first run already gave both ports their connection texts. Old names on both switches
    // give the second run something to write for each of them.
    std::strcpy(hport(0x05)->szName, "OLD");
    std::strcpy(socketOf(other, 0x01)->lpHPort->szName, "OLD");
    // The updates go switch by switch in list order. Counting two ahead lets the one for 1A pass
    // and refuses the one for 1B, so the names of 1A stay written.
    fake.script("hiUpdate", fake.calls("hiUpdate") + 2, kRefused);
    try {
        updateAllPortNames(switches);
        ADD_FAILURE() << "no exception";
    } catch (uint32_t code) {
        EXPECT_EQ(code, static_cast<uint32_t>(kRefused));
    }
    EXPECT_EQ(nameOf(hport(0x05)), expected) << "the first switch keeps its names";
    ocl_del(switches);
}

} // namespace
