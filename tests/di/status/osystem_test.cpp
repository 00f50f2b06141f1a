// The registry of system images rebuilt from the hosts' replies at the call
// seam: fields, entity entries, the primary system, the focus host, the
// active clowder, the status query and the failures of each reply.
#include "di/osystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/dierror.h"
#include "di_fixture.h"
#include "objs/lebytes.h"
#include "objs/profile.h"
#include "objs/status.h"
#include "phys_model.h"
#include "plat/ini.h"
#include "support/assert_hook.h"
#include "support/host_model.h"
#include "support/host_session.h"
#include "support/scripted_user.h"
#include "support/status_records.h"
#include "support/system_images.h"

namespace {

using kwbtest::EntityEntry;
using kwbtest::ImageFacts;
using Records = std::vector<std::vector<uint8_t>>;

// Rebuilds the registry of system images from replies queued at the call seam and checks what each
// reply contributes. The activity status creates the images; the entity record that may follow
// adds application names, status bits and the primary system. Focus host, display names, active
// clowder and the status query of a single image all build on that registry. Registry, focus host
// and flags are static, so every test has to leave them empty, and a refresh needs its replies
// queued beforehand in the order of the requests.
class Registry : public kwbtest::DiTest {
protected:
    void SetUp() override
    {
        DiTest::SetUp();
        session.start(2, 7, 0x801);
        // No text on the stack is noted as an empty string, because a std::string must not be
        // built from a null pointer.
        host.onCall = [this](const std::string&) { stackTops.push_back(msgstack_top() ? msgstack_top() : ""); };
        p1 = model.proc("P1");
        lp1 = model.part(p1, "LP1", 0, 1);
        lp2 = model.part(p1, "LP2", 0, 2);
    }
    void TearDown() override
    {
        // The focus host is one of the registered images, so it goes first.
        OSystem::setFocusHost(nullptr);
        OSystem::registerImages({});
        OSystem::setStatusFlags(false, false, false);
        kwbtest::HostSession::end();
        // An answer still pending means that an expected message box did not appear, so this check
        // covers every test that queues one.
        EXPECT_EQ(user.pending(), 0u);
        DiTest::TearDown();
    }
    // The processor is always P1, as that is the one the set-up models; clowder, release and the
    // other fields keep their defaults.
    static ImageFacts image(const char* system, const char* partition, const char* appl)
    {
        ImageFacts f;
        f.system = system;
        f.processor = "P1";
        f.partition = partition;
        f.appl = appl;
        return f;
    }
    // The replies of one refresh: the activity status, then one IHQ.
    void answer(const std::vector<ImageFacts>& images, const std::string& primary = "SYS1")
    {
        // The two replies are handed out in this order. A refresh without the entity query takes
        // only the first, so such tests queue that one themselves.
        host.homReplies.push_back({kwbtest::activityStatusRecords(images), 0});
        host.homReplies.push_back({{kwbtest::ihqRecord("PLEX1", primary, kwbtest::selfReports(images))}, 0});
    }
    void refresh(bool queryEntities = true, bool reportErrors = true)
    {
        OSystem::refreshAll(mainWindow(), queryEntities, reportErrors);
        EXPECT_EQ(msgstack_top(), nullptr) << "every status text popped";
    }
    // A null value removes the key, which is how the case of a missing setting is made.
    static void setIdentifyBy(const char* value)
    {
        WritePrivateProfileString(getINISectionName(), "IDENTIFYSKELDAHOSTSBY", value, getProfileName());
    }

    kwbtest::HostSession session;
    kwbtest::HostModel model;
    kwbtest::ScriptedUser user;
    std::vector<std::string> stackTops;
    tagHPROC* p1 = nullptr;
    tagHPART* lp1 = nullptr;
    tagHPART* lp2 = nullptr;
};

TEST_F(Registry, ActivityStatusFieldsModesAndTheServerOfTheThirdImage)
{
    // The third image has no partition and therefore stands for the processor itself.
    std::vector<ImageFacts> images = {image("SYS1", "LP1", "APPL1"), image("SYS2", "LP2", "APPL2"),
                                      image("SYS3", "", "APPL3")};
    images[0].mode = 0;
    images[1].mode = 3;
    images[2].mode = 7;
    images[2].serverHost = "perf.plex1.example";
    images[2].serverAddress = "10.1.2.3";
    images[2].serverPort = 8803;
    answer(images);
    refresh();
    const std::vector<OSystem*> all = OSystem::getAll();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->clowderName, "PLEX1") << "trailing blanks removed";
    EXPECT_EQ(all[0]->systemName, "SYS1");
    EXPECT_EQ(all[0]->partitionId, "LP1");
    EXPECT_EQ(all[2]->partitionId, "");
    EXPECT_EQ(all[0]->osConfig, "OS01");
    EXPECT_EQ(all[0]->edt, "01");
    EXPECT_EQ(all[0]->activeUpkoName, "UPKO1");
    EXPECT_TRUE(all[0]->tokenMatch);
    // Mode 0 has no text.
    EXPECT_EQ(all[0]->getSystemMode(), "");
    EXPECT_EQ(all[1]->getSystemMode(), "Hollo Guest");
    EXPECT_EQ(all[2]->getSystemMode(), "Pre-SP5.1");
    EXPECT_FALSE(all[0]->hasPerformanceServer());
    EXPECT_FALSE(all[1]->hasPerformanceServer());
    ASSERT_TRUE(all[2]->hasPerformanceServer());
    EXPECT_EQ(all[2]->getPerformanceServerHost(), "perf.plex1.example");
    EXPECT_EQ(all[2]->getPerformanceServerAddress(), "10.1.2.3");
    EXPECT_EQ(all[2]->getPerformanceServerPort(), 8803u);
    EXPECT_TRUE(OSystem::isSASIDataAvailable());
    EXPECT_TRUE(OSystem::isQEHIssued());
    EXPECT_TRUE(OSystem::isQEHDataAvailable());
    EXPECT_EQ(stackTops, (std::vector<std::string>(2, "Retrieving clowder information...")));
    ImageFacts modes = image("SYSM", "", "");
    // 4 and 7 share one text, while 0 gives none.
    for (const auto& [mode, text] : std::vector<std::pair<uint32_t, std::string>>{
             {0, ""}, {1, "Basic"}, {2, "LPAR"}, {3, "Hollo Guest"}, {4, "Pre-SP5.1"}, {7, "Pre-SP5.1"}}) {
        modes.mode = mode;
        // Only the activity status is queued, because refresh(false) sends no entity query.
        host.homReplies.push_back({kwbtest::activityStatusRecords({modes}), 0});
        refresh(false);
        EXPECT_EQ(OSystem::getAll().front()->getSystemMode(), text) << mode;
    }
}

TEST_F(Registry, AServerAnnouncedWithoutItsRecordIsNone)
{
    ImageFacts f = image("SYS1", "LP1", "APPL1");
    f.serverHost = "perf";
    // The flag leaves out the server's own record, so the image announces a server whose data does
    // not follow. It then counts as having none.
    host.homReplies.push_back({kwbtest::activityStatusRecords({f}, false), 0});
    refresh(false);
    ASSERT_EQ(OSystem::getAll().size(), 1u);
    EXPECT_FALSE(OSystem::getAll()[0]->hasPerformanceServer());
    EXPECT_EQ(OSystem::getAll()[0]->getPerformanceServerHost(), "");
}

TEST_F(Registry, OnlyAnImagesReportOnItselfNamesItAndOnlyTheHeadersImageIsPrimary)
{
    ImageFacts sys1 = image("SYS1", "LP1", "APPL1");
    ImageFacts sys2 = image("SYS2", "LP2", "APPL2");
    sys1.statusBits = 0x60;
    sys1.release = "V2R1";
    sys1.activationStatus = 2;
    // Not part of the activity status. Its entity entry must not add an image to the registry.
    ImageFacts stranger = image("SYS9", "", "APPL9");
    ImageFacts otherClowder = sys2;
    // The same system name as SYS2 in another clowder: a match on the system name alone would give
    // SYS2 the name APPL2.
    otherClowder.clowder = "PLEX2";
    host.homReplies.push_back({kwbtest::activityStatusRecords({sys1, sys2}), 0});
    // Each entry pairs an image with the application name of the host reporting on it. SYS1
    // reports on itself and on SYS2; only the first of these names an image.
    host.homReplies.push_back(
        {{kwbtest::ihqRecord("PLEX1", "SYS1",
                             {{sys1, "APPL1"}, {sys2, "APPL1"}, {stranger, "APPL9"}, {otherClowder, "APPL2"}})},
         0});
    refresh();
    const std::vector<OSystem*> all = OSystem::getAll();
    EXPECT_EQ(all[0]->applName, "APPL1");
    EXPECT_EQ(all[0]->skeldaRelease, "V2R1");
    EXPECT_EQ(all[0]->status.statusBits, 0x60u);
    EXPECT_EQ(all[0]->status.activationStatus, 2u);
    EXPECT_EQ(all[0]->status.applName, "APPL1");
    EXPECT_TRUE(all[0]->primary);
    EXPECT_EQ(all[1]->applName, "") << "reported by another image, or of another clowder";
    EXPECT_FALSE(all[1]->primary);
    EXPECT_EQ(OSystem::getPrimarySystem(), all[0]);
    EXPECT_EQ(OSystem::findSarnetAppl("APPL9"), nullptr);

    // SYS7 is in the header but not among the images, so the primary system of the refresh before
    // must not remain.
    answer({sys1, sys2}, "SYS7");
    refresh();
    EXPECT_EQ(OSystem::getPrimarySystem(), nullptr) << "the header names no registered image";
}

TEST_F(Registry, WithoutTheEntityQueryNoImageIsASkeldaSystemAndTheFocusHostGoes)
{
    answer({image("SYS1", "LP1", "APPL1")});
    refresh();
    OSystem::setFocusHost(OSystem::getAll()[0]);
    // No entity record this time: the names of the first refresh must not carry over to the
    // rebuilt images.
    host.homReplies.push_back({kwbtest::activityStatusRecords({image("SYS1", "LP1", "APPL1")}), 0});
    refresh(false);
    EXPECT_EQ(OSystem::getAll()[0]->applName, "");
    EXPECT_TRUE(OSystem::getSkeldaSystems().empty());
    EXPECT_TRUE(OSystem::getEligibleFocusHosts().empty());
    // The image is still there, but without an application name it cannot stay the focus host.
    EXPECT_EQ(OSystem::getFocusHost(), nullptr);
    EXPECT_FALSE(OSystem::isQEHIssued());
    // Two requests for the first refresh and one for the second.
    EXPECT_EQ(host.calls("rhCallHOMWithOutput"), 3);
}

TEST_F(Registry, TheFocusHostSurvivesByNameUntilItsImageGoesOrLosesItsProcessor)
{
    const std::vector<ImageFacts> both = {image("SYS1", "LP1", "APPL1"), image("SYS2", "LP2", "APPL2")};
    answer(both);
    refresh();
    OSystem::setFocusHost(OSystem::find(std::string("SYS2")));
    // The order is swapped, so a focus host kept by position would now be SYS1.
    answer({both[1], both[0]});
    refresh();
    ASSERT_NE(OSystem::getFocusHost(), nullptr);
    EXPECT_EQ(OSystem::getFocusHost()->systemName, "SYS2");
    ImageFacts moved = both[1];
    // The model has no LP9, so the image is registered but leads to no partition.
    moved.partition = "LP9";
    answer({both[0], moved});
    refresh();
    EXPECT_EQ(OSystem::getFocusHost(), nullptr) << "no such partition";
    // Set again, to SYS1, because the refresh before has just cleared it. The next replies leave
    // SYS1 out.
    OSystem::setFocusHost(OSystem::getAll()[0]);
    answer({both[1]});
    refresh();
    EXPECT_EQ(OSystem::getFocusHost(), nullptr) << "its image is gone";
    answer({image("SYS1", "LP1", "")});
    refresh();
    // Turns the fatal end into an exception, so that the test can check it and go on. An image
    // without an application name is refused as focus host.
    kwbtest::ThrowingFatalEnd hook;
    EXPECT_INTERNAL_FAILURE(OSystem::setFocusHost(OSystem::getAll()[0]));
}

TEST_F(Registry, ProcessorAndPartitionImagesAreFoundByTheirHost)
{
    // The first image has no partition and belongs to the processor, the second to LP2; nothing
    // runs in LP1.
    answer({image("SYS1", "", "APPL1"), image("SYS2", "LP2", "APPL2")});
    refresh();
    const std::vector<OSystem*> all = OSystem::getAll();
    EXPECT_EQ(all[0]->getHPP(), reinterpret_cast<tagHEADER*>(p1));
    EXPECT_EQ(all[1]->getHPP(), reinterpret_cast<tagHEADER*>(lp2));
    EXPECT_EQ(OSystem::find(reinterpret_cast<tagHEADER*>(p1)), all[0]);
    // A partition without an image gives null, even though its processor has one.
    EXPECT_EQ(OSystem::find(reinterpret_cast<tagHEADER*>(lp1)), nullptr);
    EXPECT_EQ(OSystem::find(reinterpret_cast<tagHEADER*>(lp2)), all[1]);
    EXPECT_EQ(OSystem::find(std::string("SYS2")), all[1]);
    EXPECT_EQ(OSystem::find(std::string("sys2")), nullptr) << "exact";
    kwbtest::ThrowingFatalEnd hook;
    // A control unit is neither processor nor partition, and asking for its image is an internal
    // failure, not a null result.
    EXPECT_INTERNAL_FAILURE(OSystem::find(reinterpret_cast<tagHEADER*>(model.cu(0x100))));
}

TEST_F(Registry, OnAMultiCssProcessorThePartitionIsSearchedCssByCss)
{
    tagHPROC* xmp = model.proc("PX", true);
    model.cs(xmp, 0);
    model.cs(xmp, 1);
    // The partition exists in channel subsystem 1 only, so the search has to go on after finding
    // nothing in 0.
    tagHPART* inCss1 = model.part(xmp, "LPX", 1, 3);
    ImageFacts f = image("SYSX", "LPX", "APPLX");
    f.processor = "PX";
    answer({f});
    refresh();
    EXPECT_EQ(OSystem::getAll()[0]->getHPP(), reinterpret_cast<tagHEADER*>(inCss1));
}

TEST_F(Registry, TheDisplayNameFollowsTheSetting)
{
    answer({image("SYS1", "LP1", "APPL1"), image("SYS2", "LP2", "")});
    refresh();
    const std::vector<OSystem*> all = OSystem::getAll();
    struct Case {
        const char* setting;
        std::string first;
        std::string second;
    };
    // "1" shows the application name and does not fall back when it is empty, as for SYS2. "2"
    // puts the clowder in front of the system name. A missing or unknown setting gives the system
    // name alone.
    for (const Case& c : {Case{"1", "APPL1", ""}, Case{"2", "PLEX1.SYS1", "PLEX1.SYS2"}, Case{"3", "SYS1", "SYS2"},
                          Case{nullptr, "SYS1", "SYS2"}, Case{"7", "SYS1", "SYS2"}}) {
        SCOPED_TRACE(c.setting ? c.setting : "missing");
        // There is no refresh between the cases: the same images change their names as soon as the
        // setting is written.
        setIdentifyBy(c.setting);
        EXPECT_EQ(all[0]->getName(), c.first);
        EXPECT_EQ(all[1]->getName(), c.second);
    }
}

TEST_F(Registry, EligibleFocusHostsComeInTheOrderOfTheirDisplayNames)
{
    // Registered as B, A, C, so the expected order has to come from sorting.
    answer({image("SYSB", "LP1", "APPLB"), image("SYSA", "LP2", "APPLA"), image("SYSC", "LP9", "APPLC")});
    refresh();
    const std::vector<OSystem*> eligible = OSystem::getEligibleFocusHosts();
    ASSERT_EQ(eligible.size(), 2u) << "SYSC has no partition in the configuration";
    EXPECT_EQ(eligible[0]->systemName, "SYSA");
    EXPECT_EQ(eligible[1]->systemName, "SYSB");
}

// A machine of one processor with two bound partitions; the images are
// registered through the records the refresh reads.
class ActiveClowder : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        p1 = host.proc("P1");
        lp1 = host.part(p1, "LP1", 0, 1);
        lp2 = host.part(p1, "LP2", 0, 2);
        m = machine(1, {p1});
        // The activity of an LPAR is asked through lpLpar, so both partitions are bound before a
        // test uses it.
        for (tagHPART* part : {lp1, lp2})
            HPart_bindToNewLpar(part, HProc_view(p1));
    }
    static ImageFacts image(const char* system, const char* partition)
    {
        ImageFacts f;
        f.system = system;
        f.processor = "P1";
        f.partition = partition;
        return f;
    }
    tagHPROC* p1 = nullptr;
    tagHPART* lp1 = nullptr;
    tagHPART* lp2 = nullptr;
    tagMACHINE* m = nullptr;
};

TEST_F(ActiveClowder, AnEmptyRegistryHasNoClowderAndNoMachine)
{
    EXPECT_EQ(OSystem::getActiveClowderName(), "");
    // Without images the clowder name is empty, and that must not match a machine.
    EXPECT_FALSE(machine_isInActiveClowder(m));
}

TEST_F(ActiveClowder, MachinesAndPartitionsAreCollectedOnce)
{
    ImageFacts elsewhere = image("SYS4", "LP2");
    elsewhere.clowder = "PLEX2";
    // LP1 appears twice and SYS3 runs on the processor itself, so three images of PLEX1 lead to
    // one machine and one LPAR. The object registers the images for this test.
    kwbtest::SystemImages images({image("SYS1", "LP1"), image("SYS2", "LP1"), image("SYS3", ""), elsewhere});
    EXPECT_EQ(OSystem::getActiveClowderName(), "PLEX1");
    // The caller creates both collections and deletes them again; the query only fills them.
    OCL machines = ocl_new(4);
    OCL lpars = ocl_new(4);
    OSystem::getActiveClowderInfo(false, &machines, &lpars);
    EXPECT_EQ(ocl_size(machines), 1);
    EXPECT_EQ(ocl_size(lpars), 1) << "LP1 once; LP2 runs an image of another clowder";
    ocl_del(machines);
    ocl_del(lpars);
    EXPECT_TRUE(machine_isInActiveClowder(m));
    EXPECT_TRUE(lpar_isInActiveClowder(lp1->lpLpar));
    EXPECT_FALSE(lpar_isInActiveClowder(lp2->lpLpar));
    // The path starts at a CHPID of P1, where images of the active clowder run.
    EXPECT_TRUE(path_isInActiveClowder(path(host.chpid(p1, 0x10, 0))));
    kwbtest::ThrowingFatalEnd hook;
    // An LPAR passed as a machine is caught as an internal failure and not answered with false.
    EXPECT_INTERNAL_FAILURE(machine_isInActiveClowder(reinterpret_cast<tagMACHINE*>(lp1->lpLpar)));
}

TEST_F(Registry, StatusInfoAsksTheGivenHostsAboutTheImage)
{
    ImageFacts sys1 = image("SYS1", "LP1", "APPL1");
    ImageFacts sys2 = image("SYS2", "LP2", "APPL2");
    // SYS3 has no application name, so the status query about it ends with a message and no
    // records, although other hosts could be asked.
    answer({sys1, sys2, image("SYS3", "", "")});
    refresh();
    std::vector<OSystemStatusInfo> infos;
    OSystem* third = OSystem::getAll()[2];
    user.answerBox(IDOK, {"PLEX1.SYS3 is not a responding Skelda host.", {}, {}});
    EXPECT_FALSE(third->getStatusInfo(mainWindow(), OSystem::getSkeldaSystems(), infos));
    EXPECT_TRUE(infos.empty());

    ImageFacts seenBy1 = sys2;
    seenBy1.statusBits = 0x20;
    ImageFacts seenBy2 = sys2;
    seenBy2.statusBits = 0x50;
    // One record carries both reports on SYS2, with different bits to show which host each came
    // from.
    host.homReplies.push_back({{kwbtest::ihqRecord("PLEX1", "SYS1", {{seenBy1, "APPL1"}, {seenBy2, "APPL2"}})}, 0});
    // The refresh above left its own texts here.
    stackTops.clear();
    OSystem* second = OSystem::getAll()[1];
    ASSERT_TRUE(second->getStatusInfo(mainWindow(), OSystem::getSkeldaSystems(), infos));
    EXPECT_EQ(msgstack_top(), nullptr);
    EXPECT_EQ(stackTops, std::vector<std::string>{"Retrieving system status information..."});
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].statusBits, 0x20u);
    // Both reports go into the result, but only the one that SYS2 gave on itself updates the
    // image: 0x50, not 0x20.
    EXPECT_EQ(second->status.statusBits, 0x50u) << "its own report";
    // The scope: the asked hosts' application names; the object: this one.
    const std::string request(host.homRequests.back().begin(), host.homRequests.back().end());
    // Application names are padded with blanks to eight characters.
    EXPECT_NE(request.find("APPL1   "), std::string::npos);
    EXPECT_EQ(request.find("APPL3"), std::string::npos);
}

TEST(OSystemStatusTexts, SetBitsComeFirstInTheOrderResetSarnetBackout)
{
    struct Case {
        uint32_t bits;
        bool primary;
        std::vector<std::string> texts;
    };
    // Texts of set bits come first, then those of clear bits, each group in the order reset,
    // Sarnet, backout. For 0x40 only reset is set: "Reset OFF" leads, followed by the Sarnet and
    // backout texts for clear bits. On the primary system the Sarnet text speaks of communication
    // instead of a session.
    const Case cases[] = {
        {0x20, false, {"Sarnet session established", "Reset ON", "No backout in progress"}},
        {0x20, true, {"Sarnet communication initialized", "Reset ON", "No backout in progress"}},
        {0x40, false, {"Reset OFF", "Sarnet session not established", "No backout in progress"}},
        {0x10, true, {"Backout in progress", "Reset ON", "Sarnet communication not initialized"}},
    };
    for (const Case& c : cases) {
        OSystemStatusInfo info;
        info.statusBits = c.bits;
        EXPECT_EQ(info.getStatusStrings(c.primary), c.texts) << c.bits;
    }
}

TEST_F(Registry, AFailingActivityStatusLeavesTheRegistryEmpty)
{
    // No records and a negative result: the cast is needed because the code has its top bit set.
    host.homReplies.push_back({{}, static_cast<int32_t>(0x80000020u)});
    user.answerBox(IDOK);
    refresh();
    EXPECT_TRUE(OSystem::getAll().empty());
    EXPECT_FALSE(OSystem::isSASIDataAvailable());
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    // The log keeps the host's code unchanged, compared here as an unsigned value.
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, 0x80000020u);
    EXPECT_EQ(host.calls("rhCallHOMWithOutput"), 1) << "no entity query after it";
}

TEST_F(Registry, AFailingEntityQueryIsShownOnlyWhenAskedAndTheImagesStay)
{
    // Reporting decides only about the box and the log. The images stay, and the entity data
    // counts as unavailable either way.
    for (const bool report : {false, true}) {
        SCOPED_TRACE(report);
        diClearHIErrorLog();
        host.homReplies.push_back({kwbtest::activityStatusRecords({image("SYS1", "LP1", "APPL1")}), 0});
        host.homReplies.push_back({{}, static_cast<int32_t>(0x80000020u)});
        if (report)
            user.answerBox(IDOK);
        refresh(true, report);
        EXPECT_EQ(diDisplayHIErrorLog().size(), report ? 1u : 0u);
        EXPECT_EQ(OSystem::getAll().size(), 1u);
        EXPECT_TRUE(OSystem::isSASIDataAvailable());
        EXPECT_FALSE(OSystem::isQEHDataAvailable());
    }
}

TEST_F(Registry, TwoEntityRecordsAreUnexpectedOutputAndChangeNothing)
{
    const std::vector<ImageFacts> images = {image("SYS1", "LP1", "APPL1")};
    const std::vector<uint8_t> ihq = kwbtest::ihqRecord("PLEX1", "SYS1", kwbtest::selfReports(images));
    host.homReplies.push_back({kwbtest::activityStatusRecords(images), 0});
    // Each copy would be valid on its own; exactly one record is expected, so neither is used.
    host.homReplies.push_back({{ihq, ihq}, 0});
    user.answerBox(IDOK, {"KWB received unexpected output from NLT host.", {}, {}});
    refresh();
    EXPECT_EQ(OSystem::getAll()[0]->applName, "");
    EXPECT_FALSE(OSystem::isQEHDataAvailable());
}

TEST_F(Registry, AnEntryCountThatDoesNotFitItsRecordIsAnUnexpectedNumberOfObjects)
{
    const std::vector<ImageFacts> images = {image("SYS1", "LP1", "APPL1")};
    const std::vector<EntityEntry> entries = kwbtest::selfReports(images);
    struct Case {
        const char* name;
        int64_t count;
        uint32_t length;
        bool named;
    };
    // The record holds one report in 640 bytes. A count of 4 stays within that length and APPL1 is
    // still found; 5 goes beyond it. At 200 bytes not even one entry fits.
    for (const Case& c : {Case{"none", 0, 640, false}, Case{"four", 4, 640, true}, Case{"five", 5, 640, false},
                          Case{"huge", 0x7FFFFFFF, 640, false}, Case{"short record", 1, 200, false}}) {
        SCOPED_TRACE(c.name);
        diClearHIErrorLog();
        std::vector<uint8_t> ihq = kwbtest::ihqRecord("PLEX1", "SYS1", entries, c.count);
        // The length field at offset 4 is kept equal to the real size, which leaves the count as
        // the only mismatch.
        le_put32(ihq.data() + 4, c.length);
        ihq.resize(c.length);
        host.homReplies.push_back({kwbtest::activityStatusRecords(images), 0});
        host.homReplies.push_back({{ihq}, 0});
        // A count of 0 fits as well: no box and no log entry, and the data counts as available
        // although no image gets a name.
        const bool fits = c.count == 0 || c.named;
        if (!fits)
            user.answerBox(IDOK, {"\nLocal error 10012.", {}, {}});
        refresh();
        EXPECT_EQ(OSystem::getAll()[0]->applName, c.named ? "APPL1" : "");
        EXPECT_EQ(OSystem::isQEHDataAvailable(), fits);
        EXPECT_EQ(diDisplayHIErrorLog().size(), fits ? 0u : 1u);
    }
}

} // namespace
