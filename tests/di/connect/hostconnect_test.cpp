/*
 * Checks how a CHPID's dynamic switch follows what the CHPID is cabled to, through
 * updateUPKOOnConnect, and how a spanned CHPID is read back from the host. The fixture cables a
 * path in the model, caches the CHPID's record and then clears the fake host's log, so the log
 * afterwards holds just the calls of the function under test. Results are read from the CHPID
 * record, from that log and from the vector of switch numbers. Message boxes are answered by a
 * ScriptedUser, whose answers must be queued before the call that asks.
 */
#include "di/hostconnect.h"

#include <gtest/gtest.h>

#include "connect_fixture.h"
#include "di/dierror.h"
#include "di/find.h"
#include "di_fixture.h"
#include "hi/hchpid.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "support/fake_host.h"
#include "support/host_effects.h"
#include "support/scripted_user.h"

namespace {

constexpr uint32_t kTambo = 3;
constexpr uint32_t kNotTambo = 17;

class HostUpdates : public kwbtest::ConnectFixture {
protected:
    void SetUp() override
    {
        ConnectFixture::SetUp();
        // The fake is set up to act on the model before the scope takes it, so the tests can read
        // the outcome of a host call from the CHPID record itself.
        kwbtest::linkPortsInModel(fake);
        kwbtest::applyUpdatesInModel(fake);
        lh_initCaches();
        scope_ = std::make_unique<kwbtest::FakeHostScope>(fake);
    }
    void TearDown() override
    {
        // Reverse of SetUp: the caches end while the fake host is still in place, and the model
        // goes last.
        lh_termCaches();
        scope_.reset();
        ConnectFixture::TearDown();
    }
    // A socket of director `number` cabled to a new path of the CHPID.
    tagHCHPID* cabledToDirector(uint32_t type, uint32_t dynamicSwitch, uint32_t number, uint32_t chpid = 0x40)
    {
        // A dynamicSwitch of 0 gives a CHPID without a switch; the tests that pass 0 rely on
        // finding 'N' in eDynamicSwIdPresent until an update succeeds.
        tagPATH* p = chpidPath(chpid, type, dynamicSwitch);
        socket_ = socket(director(number), 0x05);
        // The host side of the socket is built by hand: port 0x05 of a switch with the director's
        // number, linked both ways with the socket. For number 0x21 the fake logs this port as
        // 21.05.
        tagHPORT* hport = record<tagHPORT>(TYPE_HPORT);
        hport->lpHSwitch = record<tagHSWITCH>(TYPE_HSWITCH);
        hport->lpHSwitch->ulSwitchNum = number;
        hport->ulPortNum = 0x05;
        hport->lpDirSoc = socket_;
        socket_->lpHPort = hport;
        connect(ci(socket_), ci(p));
        // Cabling is preparation, so whatever it logged is dropped here; the tests compare the
        // whole log.
        fake.clearLog();
        return cached(path_findHChpid(p));
    }
    tagHCHPID* cabledToControlUnit(uint32_t dynamicSwitch)
    {
        tagPATH* p = chpidPath(0x41, kTambo, dynamicSwitch);
        cu_ = cuIntOfType(INTTYPE_SERIAL);
        connect(ci(cu_), ci(p));
        fake.clearLog();
        return cached(path_findHChpid(p));
    }
    // The CHPID's record as a refresh leaves it, for its working copy.
    static tagHCHPID* cached(tagHCHPID* chpid)
    {
        LHCPI record{};
        // The record starts zeroed, and the processor name is copied in separately before the
        // record is added under LHT_CPI.
        HChpid_toLHCPI(&record, chpid);
        lstrcpy(record.szProcId, chpid->lpChpidProc->szProcId);
        lh_addLHObj(&record, LHT_CPI);
        return chpid;
    }
    std::string changeQuestion(tagHCHPID* chpid, const char* from, const char* to)
    {
        return "Change dynamic switch for CHPID " + name(chpid) + " from " + from + " to " + to + "?";
    }

    // Declared before scope_, which refers to it, so that it is destroyed after it.
    kwbtest::FakeHost fake;
    tagDIRSOC* socket_ = nullptr;
    tagCUINT* cu_ = nullptr;
    // Receives the switch number a CHPID ends up with when the user may be asked. With that
    // argument false the vector is read instead, as earlier decisions.
    std::vector<unsigned long> values;

private:
    std::unique_ptr<kwbtest::FakeHostScope> scope_;
};

TEST_F(HostUpdates, ATamboChpidWithoutASwitchTakesTheDirectorsWithoutAQuestion)
{
    tagHCHPID* chpid = cabledToDirector(kTambo, 0, 0x21);
    kwbtest::ScriptedUser user;
    // No box is scripted because none is expected: with no switch to lose, the CHPID takes 0x21 at
    // once. The log shows the order, first the CHPID update and then the link to the switch port.
    EXPECT_EQ(updateUPKOOnConnect(window(), ci(socket_), true, values), 1);
    EXPECT_EQ(fake.log(), (std::vector<std::string>{"hiUpdate(type 0x12)", "HPort_connectHChpid(21.05,0x40)"}));
    EXPECT_EQ(chpid->eDynamicSwIdPresent, static_cast<uint32_t>('Y'));
    EXPECT_EQ(chpid->ulDynamicSwId, 0x21u);
    EXPECT_EQ(values, std::vector<unsigned long>{0x21});
}

TEST_F(HostUpdates, AnotherSwitchIsChangedOnlyOnYes)
{
    tagHCHPID* chpid = cabledToDirector(kTambo, 0x21, 0x22);
    kwbtest::ScriptedUser user;
    // No is the default button. The answer still counts as success: the call returns 1, keeps 0x21
    // and records 0x21, the value that stays, not the 0x22 that was offered.
    user.answerBox(IDNO, {changeQuestion(chpid, "21", "22"), std::nullopt, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2});
    EXPECT_EQ(updateUPKOOnConnect(window(), ci(socket_), true, values), 1);
    EXPECT_EQ(user.log(PlatLogKind::Beep).size(), 1u);
    EXPECT_EQ(fake.calls("hiUpdate"), 0);
    EXPECT_EQ(chpid->ulDynamicSwId, 0x21u);
    EXPECT_EQ(values, std::vector<unsigned long>{0x21});

    user.answerBox(IDYES, {changeQuestion(chpid, "21", "22"), std::nullopt, std::nullopt});
    // The call appends, so the 0x21 of the first round has to go before the second result is
    // compared.
    values.clear();
    EXPECT_EQ(updateUPKOOnConnect(window(), ci(socket_), true, values), 1);
    EXPECT_EQ(chpid->ulDynamicSwId, 0x22u);
    EXPECT_EQ(values, std::vector<unsigned long>{0x22});
}

// Without the user, the recorded decision at the CHPID's index decides; a
// decision outside the vector was read unbounded and now changes nothing.
TEST_F(HostUpdates, RecordedDecisionsDecideWithoutTheUser)
{
    const struct {
        std::vector<unsigned long> recorded;
        uint32_t expected;
        uint32_t chpid;
    } cases[] = {{{0x22}, 0x22, 0x40}, {{0x21}, 0x21, 0x41}, {{}, 0x21, 0x42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chpid);
        tagHCHPID* chpid = cabledToDirector(kTambo, 0x21, 0x22, c.chpid);
        std::vector<unsigned long> recorded = c.recorded;
        EXPECT_EQ(updateUPKOOnConnect(nullptr, ci(socket_), false, recorded), 1);
        EXPECT_EQ(chpid->ulDynamicSwId, c.expected);
        EXPECT_EQ(recorded, c.recorded) << "nothing appended";
    }
}

TEST_F(HostUpdates, AChpidOfAnotherKindIsNeverChangedButRecorded)
{
    tagHCHPID* chpid = cabledToDirector(kNotTambo, 0x23, 0x21);
    kwbtest::ScriptedUser user;
    // The switch differs from the director's, 0x23 against 0x21, yet the type alone rules out both
    // question and update. The kept 0x23 is still recorded.
    EXPECT_EQ(updateUPKOOnConnect(window(), ci(socket_), true, values), 1);
    EXPECT_EQ(fake.calls("hiUpdate"), 0);
    EXPECT_EQ(chpid->ulDynamicSwId, 0x23u);
    EXPECT_EQ(values, std::vector<unsigned long>{0x23});
}

TEST_F(HostUpdates, AChpidCabledToAControlUnitLosesItsSwitchUnlessCancelled)
{
    tagHCHPID* chpid = cabledToControlUnit(0x21);
    const std::string question = "Remove dynamic switch from CHPID " + name(chpid) + "?";
    kwbtest::ScriptedUser user;
    user.answerBox(IDCANCEL, {question, std::nullopt, MB_OKCANCEL | MB_ICONWARNING});
    // Cancel makes the call return 0, unlike No to a change of switch, which returns 1. The caller
    // can therefore tell a cancelled connect from a declined change.
    EXPECT_EQ(updateUPKOOnConnect(window(), ci(cu_), true, values), 0);
    EXPECT_EQ(fake.calls("hiUpdate"), 0);
    EXPECT_EQ(chpid->eDynamicSwIdPresent, static_cast<uint32_t>('Y'));

    user.answerBox(IDOK, {question, std::nullopt, std::nullopt});
    EXPECT_EQ(updateUPKOOnConnect(window(), ci(cu_), true, values), 1);
    EXPECT_EQ(chpid->eDynamicSwIdPresent, static_cast<uint32_t>('N'));
}

TEST_F(HostUpdates, AFailedHostUpdateFailsAndIsShownOnce)
{
    tagHCHPID* chpid = cabledToDirector(kTambo, 0, 0x21);
    constexpr int32_t kRefused = static_cast<int32_t>(0x8000000Cu);
    // The host refuses the first of the two steps. The port link must then not be tried and the
    // CHPID must still have no switch.
    fake.script("hiUpdate", 0, kRefused);
    diClearHIErrorLog();
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK);
    // The vector is empty here, but a CHPID without a switch needs no decision, so the update is
    // attempted all the same.
    EXPECT_EQ(updateUPKOOnConnect(window(), ci(socket_), false, values), 0);
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    // The log keeps the code unsigned while the host returns it signed, hence the cast.
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, static_cast<uint32_t>(kRefused));
    EXPECT_EQ(fake.calls("HPort_connectHChpid"), 0);
    EXPECT_EQ(chpid->eDynamicSwIdPresent, static_cast<uint32_t>('N'));
}

TEST_F(HostUpdates, ARefusedSwitchPortConnectionFailsAndIsShownOnce)
{
    cabledToDirector(kTambo, 0, 0x21);
    constexpr int32_t kRefused = static_cast<int32_t>(0x80000034u);
    // Here the CHPID update goes through and the second step, the port link, is refused; that
    // alone makes the call return 0.
    fake.script("HPort_connectHChpid", 0, kRefused);
    diClearHIErrorLog();
    EXPECT_EQ(updateUPKOOnConnect(window(), ci(socket_), false, values), 0);
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, static_cast<uint32_t>(kRefused));
}

TEST_F(HostUpdates, InHouseStandaloneYesSkipsTheUpdate)
{
    cabledToDirector(kTambo, 0, 0x21);
    {
        // The mode lasts for this block only. Answering Yes leaves the host alone and still
        // returns 1, so the connect can go on.
        kwbtest::InHouseStandaloneScope inHouse;
        kwbtest::ScriptedUser user;
        user.answerBox(IDYES, {fmt(7350), std::nullopt, MB_YESNO});
        EXPECT_EQ(updateUPKOOnConnect(window(), ci(socket_), true, values), 1);
    }
    EXPECT_TRUE(fake.log().empty());
}

TEST_F(HostUpdates, ASpannedChpidIsReadBackInEveryCssOfItsSpan)
{
    tagHPROC* xmp = host.proc("XMP1", true);
    // Channel subsystems 0 and 2 exist and 1 does not, so a reading that simply counted upward
    // would show an extra call for 0x1 in the log.
    host.cs(xmp, 0);
    host.cs(xmp, 2);
    tagHCHPID* spanned = host.chpid(xmp, 0x50, 0, kTambo, CHPID_ACCESS_SPAN, 0xA0);
    host.chpid(xmp, 0x50, 2, kTambo, CHPID_ACCESS_SPAN, 0xA0);
    host.fillHost(fake);
    EXPECT_EQ(di_editCHPID_HandleSpannedCHPIDs(spanned), 0);
    EXPECT_EQ(fake.log(), (std::vector<std::string>{"rhCPI_get(\"XMP1\",0x0,0x50)", "rhCPI_get(\"XMP1\",0x2,0x50)"}));

    // With the record absent for CSS 0 the host's code is handed back unchanged and CSS 2 is not
    // asked.
    fake.script("rhCPI_get", 0, kwbtest::FakeHost::kAbsent);
    fake.clearLog();
    EXPECT_EQ(di_editCHPID_HandleSpannedCHPIDs(spanned), kwbtest::FakeHost::kAbsent);
    EXPECT_EQ(fake.log().size(), 1u) << "the first failure ends the reading";
    // A CHPID that is not spanned answers 0.
    EXPECT_EQ(di_editCHPID_HandleSpannedCHPIDs(host.chpid(host.proc("ONE"), 0x51, 0, kTambo)), 0);
}

} // namespace
