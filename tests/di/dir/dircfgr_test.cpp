// Switch-held configurations through the host: the CUP device found on the
// primary image first, each failure one warning or host error on the owner
// window, and the visualised matrices re-read; over the fake host, and
// against the stand-in where the host's own behaviour matters.
#include "di/dircfgr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "di/msglist.h"
#include "di/objname.h"
#include "dircfg_fixture.h"
#include "hi/hihostcalls.h"
#include "hi/rhhrb.h"
#include "objs/calllog.h"
#include "standin_host.h"
#include "support/host_session.h"
#include "support/switch_memory.h"
#include "support/upko_builder.h"

namespace {

// These tests call the dircfgr functions directly, without an edit session. No configuration is
// visualised unless a test does it, and that decides whether a write or an activation is followed
// by a re-read.
class DirCfgr : public kwbtest::DirCfgModel {
protected:
    // "NAME on <the director's short name>" as the summary lists it.
    static std::string formatted(int32_t id, const char* name, const tagDIR* d)
    {
        char shortName[RINGSTRING_SIZE];
        shortNameObjectBarText(d, shortName, sizeof shortName);
        char text[RINGSTRING_SIZE];
        std::snprintf(text, sizeof text, RingString(id), name, shortName);
        return text;
    }
};

// Every operation, on the switch 1A or its configuration "BASE".
struct Operation {
    const char* name;
    // One signature for all six operations lets a single loop run them; each lambda uses the
    // switch or the configuration and ignores the other.
    std::function<BOOL(tagHSWITCH*, tagHSWITCHCONFIG*, HWND)> call;
};

std::vector<Operation> operations()
{
    // Static because the lambdas use the set after this function has returned. It also means that
    // they need no capture.
    static tagPORTCONFIGSET set{};
    return {
        {"refreshSwitchConfigs",
         [](tagHSWITCH* s, tagHSWITCHCONFIG*, HWND w) { return dircfgr_refreshSwitchConfigs(s, w); }},
        {"createOrUpdate",
         [](tagHSWITCH* s, tagHSWITCHCONFIG*, HWND w) { return dircfgr_createOrUpdate(s, "NEW", "", &set, {}, w); }},
        {"delete", [](tagHSWITCH*, tagHSWITCHCONFIG* c, HWND w) { return dircfgr_delete(c, w); }},
        {"refreshPortConfigs",
         [](tagHSWITCH*, tagHSWITCHCONFIG* c, HWND w) { return dircfgr_refreshPortConfigs(c, nullptr, w); }},
        {"activateFromUPKO", [](tagHSWITCH*, tagHSWITCHCONFIG* c, HWND w) { return dircfgr_activateFromUPKO(c, w); }},
        {"activateMatrix",
         [](tagHSWITCH* s, tagHSWITCHCONFIG*, HWND w) { return dircfgr_activateMatrix(s, &set, {}, w); }},
    };
}

TEST_F(DirCfgr, StandaloneEveryOperationFailsWithOneWarningAndWithoutAWindowSilently)
{
    tagHSWITCHCONFIG* base = config("BASE");
    // Standalone mode has to stop each operation before it reaches the host, which the empty log
    // at the end confirms. The fixture's TearDown puts the earlier mode back.
    setKWBMode(KWBMODE_STANDALONE);
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        expectWarning(warning(7375));
        // The scripted box is used up by this call. The next one passes no window and has to fail
        // just the same, but without a warning, as there is nobody to show it to.
        EXPECT_FALSE(op.call(hswitch, base, window()));
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_FALSE(op.call(hswitch, base, nullptr)) << "no box is scripted";
    }
    EXPECT_TRUE(fake.log().empty());
}

TEST_F(DirCfgr, WithoutPrimaryImageProcessorOrCupDeviceTheWarningSaysWhichIsMissing)
{
    tagHSWITCHCONFIG* base = config("BASE");
    // P2 is in the model, but device 0E00 is defined only to P1, while P9 isn't in the model at
    // all. This separates the last two cases: a processor that is missing and one that doesn't see
    // the device.
    host.proc("P2");
    char missingDevice[256];
    std::snprintf(missingDevice, sizeof missingDevice, RingString(7378), kSwitch);
    struct Case {
        const char* name;
        const char* processor;
        bool primary;
        bool qehData;
        std::string text;
    };
    // Each row breaks one condition on the way from the primary image over its processor to the
    // CUP device and leaves those before it met. The first two share a warning, because both leave
    // no primary image to start from.
    const std::vector<Case> cases = {
        {"no entity-host data", "P1", true, false, RingString(7376)},
        {"no primary image", "P1", false, true, RingString(7376)},
        {"no processor", "P9", true, true, RingString(7377)},
        {"not defined to the image", "P2", true, true, missingDevice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kwbtest::SystemImages images({{.system = "SYS1", .processor = c.processor, .appl = "APPL1"}},
                                     c.primary ? "SYS1" : "");
        OSystem::setStatusFlags(false, true, c.qehData);
        expectWarning(c.text);
        EXPECT_FALSE(dircfgr_refreshPortConfigs(base, nullptr, window()));
        EXPECT_EQ(user.pending(), 0u);
    }
    EXPECT_TRUE(fake.log().empty());
}

TEST_F(DirCfgr, TheRegistryIsRebuiltOnceWhenStatusDataCameButTheQueryWasNotIssued)
{
    tagHSWITCHCONFIG* base = config("BASE", 'S');
    holdOnSwitch("BASE", base->portConfigSet);
    // The first two flags are the reverse of the fixture's: status data has come, but the query
    // wasn't issued. This is the state in which the registry must be rebuilt before the CUP device
    // can be looked up.
    OSystem::setStatusFlags(true, false, true);
    kwbtest::HostSession session;
    session.start(2, 7, 0x801);
    const std::vector<kwbtest::ImageFacts> images = {{.system = "SYS1", .processor = "P1", .appl = "APPL1"}};
    // Replies are used in the order they are added, first the activity status and then the entity
    // hosts. Both are built from the same image list, so they agree that SYS1 runs on P1.
    fake.homReplies.push_back({kwbtest::activityStatusRecords(images), 0});
    fake.homReplies.push_back({{kwbtest::ihqRecord("PLEX1", "SYS1", kwbtest::selfReports(images))}, 0});
    ASSERT_TRUE(dircfgr_refreshPortConfigs(base, nullptr, window()));
    // The second refresh finds the registry already built. Only two replies were supplied, and the
    // count after both refreshes is still two.
    ASSERT_TRUE(dircfgr_refreshPortConfigs(base, nullptr, window()));
    EXPECT_EQ(fake.calls("rhCallHOMWithOutput"), 2) << "the activity status and the entity hosts, once";
    EXPECT_TRUE(OSystem::isQEHDataAvailable());
    kwbtest::HostSession::end();
    EXPECT_EQ(fake.log().back(), "HSwitchConfig_refreshPortConfigsRemote(0x1A,0xE000000,\"BASE\")")
        << "the CUP device number in the high 16 bits";
}

TEST_F(DirCfgr, AHostCodeIsShownOnTheOwnerOnlyAndFails)
{
    tagHSWITCHCONFIG* base = config("BASE");
    // Count 0 refuses every call, here both of them. Without an owner window the code just makes
    // the call fail and isn't logged; with one, it is shown and recorded once.
    fake.script("HSwitchConfig_activateFromUPKO", 0, kRefused);
    EXPECT_FALSE(dircfgr_activateFromUPKO(base, nullptr));
    EXPECT_TRUE(diDisplayHIErrorLog().empty());
    expectHostError();
    EXPECT_FALSE(dircfgr_activateFromUPKO(base, window()));
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, static_cast<uint32_t>(kRefused));
}

TEST_F(DirCfgr, WritingReReadsTheMatrixOnlyOfTheVisualisedConfiguration)
{
    tagHSWITCHCONFIG* shown = config("SHOWN", 'S', 'N');
    visualiseConfig(dir, shown);
    tagPORTCONFIGSET set{};
    // This pair is set only in what is written. Seeing 'P' through the director at the end
    // therefore proves that the matrix came back from the switch into SHOWN.
    portConfigSet_setPortConnectionState(&set, 5, 6, 'P');
    fake.clearLog();
    // The director shows SHOWN, so a write to OTHER is a single request. The same write to SHOWN
    // is followed by a read, as the director would otherwise go on showing the old matrix. With an
    // empty name list the logged call ends at "set".
    ASSERT_TRUE(dircfgr_createOrUpdate(hswitch, "OTHER", "d", &set, {}, window()));
    EXPECT_EQ(fake.log(),
              (std::vector<std::string>{"HSwitch_createOrUpdateConfigRemote(0x1A,0xE000000,\"OTHER\",set)"}));
    fake.clearLog();
    ASSERT_TRUE(dircfgr_createOrUpdate(hswitch, "SHOWN", "d", &set, {}, window()));
    EXPECT_EQ(fake.log(),
              (std::vector<std::string>{"HSwitch_createOrUpdateConfigRemote(0x1A,0xE000000,\"SHOWN\",set)",
                                        "HSwitchConfig_refreshPortConfigsRemote(0x1A,0xE000000,\"SHOWN\")"}));
    EXPECT_EQ(portConfigSet_getPortConnectionState(dir->lpVisPortConfigSet, 6, 5), uint32_t('P'));
}

TEST_F(DirCfgr, AnActivationReReadsTheActiveMatrixWhenTheDirectorShowsIt)
{
    tagHSWITCHCONFIG* base = config("BASE");
    tagPORTCONFIGSET set{};
    ASSERT_TRUE(dircfgr_activateMatrix(hswitch, &set, {}, window()));
    EXPECT_EQ(fake.calls("HSwitchConfig_refreshPortConfigsRemote"), 0) << "nothing visualised";
    // The switch's active matrix is modelled as an 'S' configuration named *Active*, so once a
    // director shows it, an activation has to read it again.
    tagHSWITCHCONFIG* active = config("*Active*", 'S', 'N');
    visualiseConfig(dir, active);
    // The block is made in BASE alone. It can reach the active set only by way of the host,
    // through the activation and the re-read after it.
    portConfigSet_setPortBlocked(&base->portConfigSet, 7, true);
    ASSERT_TRUE(dircfgr_activateFromUPKO(base, window()));
    EXPECT_EQ(fake.calls("HSwitchConfig_refreshPortConfigsRemote"), 1);
    EXPECT_TRUE(portConfigSet_isPortBlocked(&active->portConfigSet, 7));
}

TEST_F(DirCfgr, RefreshingWithNothingSwitchHeldVisualisedSendsNothing)
{
    // BASE is visualised but lies in the UPKO, as 'I' is the default location of config. No switch
    // has to be asked, and FALSE says that nothing shown has changed.
    visualiseConfig(dir, config("BASE"));
    EXPECT_FALSE(dircfgr_refreshVisualizedConfigs(window()));
    EXPECT_TRUE(fake.log().empty());
}

TEST_F(DirCfgr, ARefreshedMatrixCountsAsChangedOnlyWhenItsBytesDiffer)
{
    tagHSWITCHCONFIG* shown = config("SHOWN", 'S', 'N');
    visualiseConfig(dir, shown);
    // The switch holds the very bytes the director shows, so the first refresh does read the
    // matrix but reports no change. Only the second, with 05 to 07 set to 'A', counts as one.
    holdOnSwitch("SHOWN", shown->portConfigSet);
    EXPECT_FALSE(dircfgr_refreshVisualizedConfigs(window()));
    tagPORTCONFIGSET changed = shown->portConfigSet;
    portConfigSet_setPortConnectionState(&changed, 5, 7, 'A');
    fake.remoteConfigs.clear();
    holdOnSwitch("SHOWN", changed);
    EXPECT_TRUE(dircfgr_refreshVisualizedConfigs(window()));
    // A changed matrix is not a failure: the director goes on showing the same configuration with
    // new contents.
    EXPECT_EQ(dir->lpVisConfig, shown);
}

TEST_F(DirCfgr, AFailedReReadDropsTheVisualisationAndOneWarningListsEveryFailure)
{
    tagHSWITCHCONFIG* first = config("FIRST", 'S', 'N');
    visualiseConfig(dir, first);
    tagDIR* other = director(0x1B, {0x01});
    tagHSWITCHCONFIG* second = host.switchConfig(other->lpHSwitch, "SECOND", 'S');
    visualiseConfig(other, second);
    // The warning consists of a heading, one entry for each failed configuration in the order of
    // the directors, and a closing text. Both failures share this one box, although they have
    // different causes: FIRST isn't held by the fake switch, and 1B can't be reached.
    const std::string text =
        warning(7372) + formatted(7373, "FIRST", dir) + formatted(7373, "SECOND", other) + warning(7374);
    expectWarning(text);
    // TRUE although no matrix was read, because dropping the two visualisations changes what the
    // directors show.
    EXPECT_TRUE(dircfgr_refreshVisualizedConfigs(window()));
    EXPECT_EQ(user.pending(), 0u);
    for (tagDIR* d : {dir, other}) {
        // Both pointers have to go together. A set left behind would keep a matrix on display for
        // a configuration that the director no longer has.
        EXPECT_EQ(d->lpVisConfig, nullptr);
        EXPECT_EQ(d->lpVisPortConfigSet, nullptr);
    }
    EXPECT_EQ(fake.calls("HSwitchConfig_refreshPortConfigsRemote"), 1) << "1B has no CUP device: nothing sent";
}

// Where the host's own behaviour matters, the online backend against the
// stand-in's UPKO and the memory of switch 1A, reached through the CUP
// device 0E00: what a director shows is read again from what the switch
// then holds.
constexpr const char* kStandInUpko = "USER1.UPKO01.WORK";

class DirCfgrOnHost : public kwbtest::DirCfgModel {
protected:
    void SetUp() override
    {
        DirCfgModel::SetUp();
        standIn_ = std::make_unique<kwbtest::StandInHost>();
        previous_ = rh_installHostCalls(&hi_hostCalls());
        standIn_->openForUpdate(kStandInUpko);
        kwbtest::UpkoBuilder(store(), kStandInUpko).switchUnit(kSwitch);
        // The switch memory has the same number, CUP device and ports as the model's director, so
        // that requests built from the model find their switch.
        kwbtest::switchMemory(store(), kSwitch, kCupDevice, {0x05, 0x06, 0x07, 0xFE});
        standIn_->server().clearLog();
    }
    void TearDown() override
    {
        rh_installHostCalls(previous_);
        standIn_.reset();
        DirCfgModel::TearDown();
    }
    HomStore& store() { return standIn_->server().store(); }
    HomSwitchMemory& memory() { return store().switches().at(kSwitch); }
    // The functions of the requests to the switch, in order.
    std::vector<uint32_t> switchRequests() const
    {
        std::vector<uint32_t> out;
        // Requests for other objects are left out, so a test can state the complete sequence sent
        // to the switch without counting reads of the UPKO.
        for (const HomLoggedRequest& r : standIn_->server().requests())
            if (r.object == HRB_SWITCHCON)
                out.push_back(r.function);
        return out;
    }
    // Gives every pair the same state, ports with themselves included. No pair is left to a
    // default, in keeping with the explicit matrices that switches are sent.
    static tagPORTCONFIGSET explicitSet(uint32_t state)
    {
        tagPORTCONFIGSET set{};
        for (int32_t a = 0; a < PORTCONFIG_PORTS; ++a)
            for (int32_t b = 0; b < PORTCONFIG_PORTS; ++b)
                portConfigSet_setPortConnectionState(&set, a, b, state);
        return set;
    }

    std::unique_ptr<kwbtest::StandInHost> standIn_;

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(DirCfgrOnHost, AWrittenFileIsReadBackIntoTheDirectorThatShowsIt)
{
    kwbtest::addMatrixFile(
        memory(), kSwitch, "SHOWN", "",
        {kwbtest::isciRecord(0x05, ""), kwbtest::isciRecord(0x06, ""), kwbtest::isciRecord(0x07, "")});
    tagHSWITCHCONFIG* shown = config("SHOWN", 'S', 'N');
    visualiseConfig(dir, shown);
    tagPORTCONFIGSET set = explicitSet('A');
    portConfigSet_setPortConnectionState(&set, 5, 6, 'P');
    ASSERT_TRUE(dircfgr_createOrUpdate(hswitch, "SHOWN", "d", &set, {}, window()));
    EXPECT_EQ(switchRequests(), (std::vector<uint32_t>{HRB_GET, HRB_SAVE, HRB_GET}))
        << "the file read, written and read back";
    // The file was there before the write and there is still just one, so it was replaced in place
    // and no second one was added.
    ASSERT_EQ(memory().files.size(), 1u);
    EXPECT_EQ(portConfigSet_getPortConnectionState(dir->lpVisPortConfigSet, 6, 5), uint32_t('P'));
    EXPECT_EQ(portConfigSet_getPortConnectionState(dir->lpVisPortConfigSet, 5, 7), uint32_t('A'));
    // The set that was sent had 'A' for this pair. Reading 'P' shows that the director has what
    // the switch answered and not a copy of what was written.
    EXPECT_EQ(portConfigSet_getPortConnectionState(dir->lpVisPortConfigSet, 0x20, 0x21), uint32_t('P'))
        << "a pair the switch does not describe";
}

// The UPKO's BASE blocks port 07 and prohibits 05 to 06; the model's own
// set of BASE says nothing of it: the switch takes what the UPKO holds.
TEST_F(DirCfgrOnHost, AnActivatedUpkoConfigurationIsWhatTheActiveMatrixShowsAfterward)
{
    HomRecord sci = kwbtest::UpkoBuilder::record("SCI ", 88);
    kwbtest::UpkoBuilder::text(sci, 8, 8, "BASE");
    kwbtest::UpkoBuilder::number(sci, 16, kSwitch);
    // This is the configuration's default. Nothing is said of 05 with 07 in the port records, so
    // the active matrix shows that pair as 'A' at the end.
    sci[20] = 'A';
    standIn_->put(sci);
    for (uint32_t port : {0x05u, 0x07u}) {
        HomRecord pci = kwbtest::UpkoBuilder::record("PCI ", 320);
        kwbtest::UpkoBuilder::number(pci, 8, port);
        kwbtest::UpkoBuilder::number(pci, 12, kSwitch);
        kwbtest::UpkoBuilder::text(pci, 16, 8, "BASE");
        pci[24] = port == 0x07 ? 'Y' : 'N';
        pci[25] = 'N';
        // The states toward the partner ports start at offset 32, one byte for each port number,
        // so 05 to 06 is byte 38. Port 07 gets no pair state, only its block in byte 24.
        if (port == 0x05)
            pci[32 + 0x06] = 'P';
        standIn_->put(pci);
    }
    tagHSWITCHCONFIG* base = config("BASE");
    tagHSWITCHCONFIG* active = config("*Active*", 'S', 'N');
    visualiseConfig(dir, active);
    ASSERT_TRUE(dircfgr_activateFromUPKO(base, window()));
    // There is no HRB_SAVE, as the activation goes by the configuration's name and writes no file.
    // The HRB_GET is the re-read of *Active*, made because the director shows it.
    EXPECT_EQ(switchRequests(), (std::vector<uint32_t>{HRB_ACTIVATE, HRB_GET}));
    EXPECT_TRUE(portConfigSet_isPortBlocked(&active->portConfigSet, 7));
    EXPECT_EQ(portConfigSet_getPortConnectionState(&active->portConfigSet, 5, 6), uint32_t('P'));
    EXPECT_EQ(portConfigSet_getPortConnectionState(&active->portConfigSet, 5, 7), uint32_t('A'));
}

TEST_F(DirCfgrOnHost, ARefreshedMatrixCountsAsChangedOnlyWhenTheSwitchChangedIt)
{
    // The last list of a record holds the ports it is prohibited from reaching. Here 05 and 07
    // name each other, and 06 has no restriction.
    kwbtest::addMatrixFile(
        memory(), kSwitch, "SHOWN", "",
        {kwbtest::isciRecord(0x05, "", {0x07}), kwbtest::isciRecord(0x06, ""), kwbtest::isciRecord(0x07, "", {0x05})});
    tagHSWITCHCONFIG* shown = config("SHOWN", 'S', 'N');
    visualiseConfig(dir, shown);
    // This brings the model's set level with the switch. The set that config made doesn't have the
    // prohibited pair, so without this read the first refresh would already count as a change.
    ASSERT_TRUE(dircfgr_refreshPortConfigs(shown, nullptr, window()));
    EXPECT_FALSE(dircfgr_refreshVisualizedConfigs(window())) << "the switch holds what the director shows";
    // The switch's memory is changed directly, with no call that the model could notice. Only the
    // next refresh can find out that 05 no longer excludes 07.
    memory().files[0].ports[0] = kwbtest::isciRecord(0x05, "");
    EXPECT_TRUE(dircfgr_refreshVisualizedConfigs(window()));
    EXPECT_EQ(dir->lpVisConfig, shown);
    EXPECT_EQ(portConfigSet_getPortConnectionState(&shown->portConfigSet, 5, 7), uint32_t('A'));
}

TEST_F(DirCfgrOnHost, AFileGoneFromTheSwitchIsARefusedReadShownOnTheOwner)
{
    tagHSWITCHCONFIG* gone = config("GONE", 'S', 'N');
    std::string shown;
    // This refusal comes with a message from the host, so it appears in the one-message dialog and
    // not in the plain box that expectHostError scripts for failures without one.
    user.answerDialog(DI_DLG_ONE_MESSAGE, [&](kwbtest::Dialog& d) {
        shown = d.text(IDC_MSG_ONE_TEXT);
        d.ok();
    });
    EXPECT_FALSE(dircfgr_refreshPortConfigs(gone, nullptr, window()));
    EXPECT_NE(shown.find("matrix GONE is not on switch 1A"), std::string::npos) << shown;
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    // The mask compares only the low 16 bits of the logged code, where the host's value 8 stands;
    // the high half isn't part of this check.
    EXPECT_EQ(diDisplayHIErrorLog()[0].code & 0xFFFFu, 8u) << "the host's own refusal";
    EXPECT_EQ(user.pending(), 0u);
}

} // namespace
