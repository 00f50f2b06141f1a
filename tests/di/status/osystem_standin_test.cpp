// The registry rebuilt by the same refresh against the fake host of the
// call seam and against the HOM server stand-in with its status table: the
// two hosts must give the same registry.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "di/osystem.h"
#include "di_fixture.h"
#include "hi/hihostcalls.h"
#include "objs/lebytes.h"
#include "objs/status.h"
#include "standin_host.h"
#include "support/host_model.h"
#include "support/host_session.h"
#include "support/scripted_user.h"
#include "support/status_records.h"

namespace {

using kwbtest::ImageFacts;

enum class Backend { Seam, StandIn };

// A clowder of three images, the third with a performance server.
std::vector<ImageFacts> clowder()
{
    std::vector<ImageFacts> images(3);
    const char* systems[] = {"SYS1", "SYS2", "SYS3"};
    // The third image has no partition: it runs on its processor directly.
    const char* partitions[] = {"LP1", "LP2", ""};
    const char* appls[] = {"APPL1", "APPL2", "APPL3"};
    const uint32_t modes[] = {1, 3, 4};
    const uint32_t bits[] = {0x20, 0x40, 0x10};
    for (size_t i = 0; i < images.size(); ++i) {
        images[i].system = systems[i];
        images[i].processor = "P1";
        images[i].partition = partitions[i];
        images[i].appl = appls[i];
        images[i].mode = modes[i];
        images[i].statusBits = bits[i];
    }
    // Replaces the P1 that the loop gave to every image.
    images[2].processor = "P2";
    images[2].serverHost = "perf.plex1.example";
    images[2].serverAddress = "10.1.2.3";
    images[2].serverPort = 8803;
    return images;
}

// The stand-in's table lines for the same images.
std::string tableOf(const std::vector<ImageFacts>& images, const std::string& primary)
{
    std::string lines;
    for (const ImageFacts& f : images) {
        // Enough for "0x", eight hexadecimal digits and the terminating null.
        char bits[16];
        std::snprintf(bits, sizeof bits, "0x%X", f.statusBits);
        // The fields are separated by blanks, so an empty one is written as "-" to keep the later
        // ones in place. The first image becomes "image SYS1 PLEX1 APPL1 P1 LP1 1 Y R3 0x20";
        // without an application name it would have "-" and N.
        lines += "image " + f.system + " " + f.clowder + " " + (f.appl.empty() ? "-" : f.appl) + " " + f.processor +
                 " " + (f.partition.empty() ? "-" : f.partition) + " " + std::to_string(f.mode) + " " +
                 (f.appl.empty() ? "N" : "Y") + " " + f.release + " " + bits;
        // The server data continues the same line and is left out when there is no server.
        if (!f.serverHost.empty())
            lines += " server " + f.serverHost + " " + f.serverAddress + " " + std::to_string(f.serverPort);
        lines += "\n";
    }
    return lines + "primary " + primary + "\n";
}

class RegistryContract : public kwbtest::DiTest, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override
    {
        if (GetParam() == Backend::StandIn)
            standIn = std::make_unique<kwbtest::StandInHost>();
        DiTest::SetUp();
        if (standIn) {
            // The refresh goes through the real call layer to the stand-in.
            rh_installHostCalls(&hi_hostCalls());
        } else {
            session.start(2, 7, 0x801);
        }
        host.onCall = [this](const std::string&) { stackTops.push_back(msgstack_top() ? msgstack_top() : ""); };
        // The processors and partitions that the images of clowder() name.
        model.part(model.proc("P1"), "LP1", 0, 1);
        model.part(model.proc("P1"), "LP2", 0, 2);
        model.proc("P2");
    }
    void TearDown() override
    {
        // The focus host is one of the registered images, so it is released before they are.
        OSystem::setFocusHost(nullptr);
        OSystem::registerImages({});
        OSystem::setStatusFlags(false, false, false);
        // The stand-in's session ends while the base library still runs.
        standIn.reset();
        kwbtest::HostSession::end();
        rh_installHostCalls(&host);
        DiTest::TearDown();
    }
    void serve(const std::vector<ImageFacts>& images, const std::string& primary)
    {
        if (standIn) {
            const std::string file = tempDir() + "/kwbhom_status.txt";
            writeFile(file, tableOf(images, primary));
            standIn->server().settings().statusFile = file;
            return;
        }
        // The seam hands out its replies in order, so the activity status is queued ahead of the
        // entity record.
        host.homReplies.push_back({kwbtest::activityStatusRecords(images), 0});
        host.homReplies.push_back({{kwbtest::ihqRecord("PLEX1", primary, kwbtest::selfReports(images))}, 0});
    }

    kwbtest::HostSession session;
    kwbtest::HostModel model;
    // The next activity-status (42) or entity (60) request fails; the
    // replies served before it end there.
    void fail(uint32_t function, const std::vector<ImageFacts>& before)
    {
        if (standIn) {
            standIn->can(function, {}, HOM_FAILED);
            return;
        }
        // Drops what serve() queued. For function 60 a good activity status goes back in before
        // the failure; for 42 the failure stands alone, because no entity query follows it.
        host.homReplies.clear();
        if (function == 60)
            host.homReplies.push_back({kwbtest::activityStatusRecords(before), 0});
        // The code has its top bit set and does not fit a positive int32_t, hence the cast.
        host.homReplies.push_back({{}, static_cast<int32_t>(0x80000020u)});
    }

    std::unique_ptr<kwbtest::StandInHost> standIn;
    kwbtest::ScriptedUser user;
    std::vector<std::string> stackTops;
};

TEST_P(RegistryContract, AClowderOfThreeImagesTheThirdWithAServer)
{
    serve(clowder(), "SYS1");
    // The two flags ask for the entity query and for errors to be reported.
    OSystem::refreshAll(mainWindow(), true, true);
    EXPECT_EQ(msgstack_top(), nullptr) << "every status text popped";
    EXPECT_TRUE(OSystem::isSASIDataAvailable());
    EXPECT_TRUE(OSystem::isQEHDataAvailable());

    const std::vector<OSystem*> all = OSystem::getAll();
    ASSERT_EQ(all.size(), 3u);
    const char* modes[] = {"Basic", "Hollo Guest", "Pre-SP5.1"};
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i]->clowderName, "PLEX1") << "trailing blanks removed";
        EXPECT_EQ(all[i]->systemName, clowder()[i].system);
        EXPECT_EQ(all[i]->partitionId, clowder()[i].partition);
        EXPECT_EQ(all[i]->applName, clowder()[i].appl);
        EXPECT_EQ(all[i]->skeldaRelease, "R3");
        EXPECT_EQ(all[i]->status.statusBits, clowder()[i].statusBits);
        EXPECT_EQ(all[i]->getSystemMode(), modes[i]);
        // Only the third image was given server data.
        EXPECT_EQ(all[i]->hasPerformanceServer(), i == 2);
        EXPECT_EQ(all[i]->primary, i == 0);
    }
    EXPECT_EQ(all[2]->getPerformanceServerHost(), "perf.plex1.example");
    EXPECT_EQ(all[2]->getPerformanceServerAddress(), "10.1.2.3");
    EXPECT_EQ(all[2]->getPerformanceServerPort(), 8803u);
    EXPECT_EQ(OSystem::getPrimarySystem(), all[0]);
    EXPECT_EQ(OSystem::getSkeldaSystems().size(), 3u);
    if (standIn) {
        // The activity status with the servers asked for, then the entities.
        std::vector<std::pair<uint32_t, uint32_t>> asked;
        for (const HomLoggedRequest& request : standIn->server().requests())
            asked.emplace_back(request.function, request.object);
        // Exactly two requests, the activity status before the entities.
        EXPECT_EQ(asked, (std::vector<std::pair<uint32_t, uint32_t>>{{42, 25}, {60, 26}}));
    } else {
        // The text is up during both requests, hence two equal entries.
        EXPECT_EQ(stackTops, (std::vector<std::string>(2, "Retrieving clowder information...")));
    }
}

TEST_P(RegistryContract, WithoutEntitiesNoImageHasAnApplicationName)
{
    serve(clowder(), "SYS1");
    // The entity query is switched off, so the entity data that serve() provides is not used.
    OSystem::refreshAll(mainWindow(), false, true);
    EXPECT_EQ(msgstack_top(), nullptr);
    ASSERT_EQ(OSystem::getAll().size(), 3u);
    for (const OSystem* image : OSystem::getAll())
        EXPECT_EQ(image->applName, "");
    EXPECT_TRUE(OSystem::getSkeldaSystems().empty());
    EXPECT_TRUE(OSystem::getEligibleFocusHosts().empty());
    // The primary system is named by the entity reply alone.
    EXPECT_EQ(OSystem::getPrimarySystem(), nullptr);
}

TEST_P(RegistryContract, AFailingActivityStatusLeavesTheRegistryEmpty)
{
    serve(clowder(), "SYS1");
    // Has to come after serve(), whose queued replies it replaces.
    fail(42, {});
    // The answer is queued before the refresh, which shows the box while it runs; nothing pending
    // at the end proves that the box appeared.
    user.answerBox(IDOK);
    OSystem::refreshAll(mainWindow(), true, true);
    EXPECT_EQ(msgstack_top(), nullptr);
    EXPECT_TRUE(OSystem::getAll().empty());
    EXPECT_FALSE(OSystem::isSASIDataAvailable());
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(user.pending(), 0u);
}

TEST_P(RegistryContract, AFailingEntityQueryIsShownOnlyWhenAskedAndTheImagesStay)
{
    // The unreported failure runs first: its log must stay empty and no box may appear, while the
    // registry ends up the same in both passes.
    for (const bool report : {false, true}) {
        SCOPED_TRACE(report);
        // The log outlasts a refresh, so an entry from an earlier pass would spoil the count.
        diClearHIErrorLog();
        serve(clowder(), "SYS1");
        fail(60, clowder());
        if (report)
            user.answerBox(IDOK);
        OSystem::refreshAll(mainWindow(), true, report);
        EXPECT_EQ(msgstack_top(), nullptr);
        EXPECT_EQ(diDisplayHIErrorLog().size(), report ? 1u : 0u);
        EXPECT_EQ(OSystem::getAll().size(), 3u);
        EXPECT_TRUE(OSystem::isSASIDataAvailable());
        EXPECT_FALSE(OSystem::isQEHDataAvailable());
        EXPECT_EQ(user.pending(), 0u);
    }
}

TEST_P(RegistryContract, AnEntryCountThatDoesNotFitItsRecordChangesNothing)
{
    const std::vector<ImageFacts> images = {clowder()[0]};
    struct Case {
        const char* name;
        int64_t count;
        uint32_t length;
    };
    // The record has 640 bytes and holds one report. A count of 4 still fits that length and is
    // accepted, 5 is refused, and 200 bytes are too short even for a count of 1.
    for (const Case& c : {Case{"none", 0, 640}, Case{"four", 4, 640}, Case{"five", 5, 640},
                          Case{"huge", 0x7FFFFFFF, 640}, Case{"short record", 1, 200}}) {
        SCOPED_TRACE(c.name);
        const bool fits = c.count == 0 || c.count == 4;
        // The stand-in's own record conversion refuses a count that does
        // not fit, and its refusal ends the session: only the seam can
        // replay such a record.
        if (standIn && !fits)
            continue;
        diClearHIErrorLog();
        std::vector<uint8_t> ihq = kwbtest::ihqRecord("PLEX1", "SYS1", kwbtest::selfReports(images), c.count);
        // The length field at offset 4 must agree with the resized vector, so that the entry count
        // is the only thing that does not fit.
        le_put32(ihq.data() + 4, c.length);
        ihq.resize(c.length);
        if (standIn) {
            serve(images, "SYS1");
            // Replaces the entity answer alone; the activity status still comes from the table.
            standIn->can(60, {ihq});
        } else {
            host.homReplies.clear();
            host.homReplies.push_back({kwbtest::activityStatusRecords(images), 0});
            host.homReplies.push_back({{ihq}, 0});
        }
        if (!fits)
            user.answerBox(IDOK, {"\nLocal error 10012.", {}, {}});
        OSystem::refreshAll(mainWindow(), true, true);
        EXPECT_EQ(msgstack_top(), nullptr);
        ASSERT_EQ(OSystem::getAll().size(), 1u);
        // A count of 0 is a valid reply that names nobody: the data counts as available, but the
        // name stays empty.
        EXPECT_EQ(OSystem::getAll()[0]->applName, c.count == 4 ? "APPL1" : "");
        EXPECT_EQ(OSystem::isQEHDataAvailable(), fits);
        EXPECT_EQ(diDisplayHIErrorLog().size(), fits ? 0u : 1u);
        EXPECT_EQ(user.pending(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, RegistryContract, ::testing::Values(Backend::Seam, Backend::StandIn),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             // Gives the two runs readable names in place of an index.
                             return info.param == Backend::Seam ? std::string("Seam") : std::string("StandIn");
                         });

} // namespace
