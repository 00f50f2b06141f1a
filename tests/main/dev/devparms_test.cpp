// The OS parameter names that the column dialog offers: from the host's
// prompt list online, from the configurations' definitions standalone,
// asked for once per kind while the program runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devfltr_fixture.h"
#include "di/dierror.h"
#include "hi/rhhrb.h"

namespace maintest {
namespace {

class DevParmsOnlineTest : public DevFilterTest {
protected:
    DevParmsOnlineTest() : DevFilterTest(DialogConfig::online) {}
    void SetUp() override
    {
        DevFilterTest::SetUp();
        build([&](kwbtest::HostModel& m) {
            krq = m.opsys("OS1");
            krq->ulType = DEVFLTR_KIND_KRQ;
            hollo = m.opsys("OS2");
            hollo->ulType = DEVFLTR_KIND_HOLLO;
        });
        host().server().clearLog();
    }
    tagHOPSYS* krq = nullptr;
    tagHOPSYS* hollo = nullptr;
};

TEST_F(DevParmsOnlineTest, TheHostsEntriesGiveNamesOfTenCharactersAndAreAskedForOnce)
{
    answerPrompt({"  DYNAMIC   Dynamic reconfiguration", "  OFFLINE   Offline at IPL", "  LONGERNAME12 cut"});
    const std::vector<std::string> entries = devparms_namesOf(window(), krq);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], "DYNAMIC   Dynamic reconfiguration");
    std::vector<std::string> names;
    for (const std::string& e : entries)
        names.push_back(devparms_entryName(e));
    EXPECT_EQ(names, (std::vector<std::string>{"DYNAMIC", "OFFLINE", "LONGERNAME"}));
    EXPECT_EQ(sent(HRB_PROMPT), 1u);
    EXPECT_EQ(devparms_namesOf(window(), krq).size(), 3u);
    EXPECT_EQ(sent(HRB_PROMPT), 1u) << "the kind's names stay for the rest of the run";
}

TEST_F(DevParmsOnlineTest, AHostErrorOrAnEmptyAnswerIsNotAskedAgain)
{
    failNext(HRB_PROMPT);
    answerHostMessage();
    EXPECT_TRUE(devparms_namesOf(window(), krq).empty());
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << "the host error is shown";
    answerPrompt({});
    EXPECT_TRUE(devparms_namesOf(window(), hollo).empty());
    const size_t asked = sent(HRB_PROMPT);
    EXPECT_EQ(asked, 2u);
    EXPECT_TRUE(devparms_namesOf(window(), krq).empty());
    EXPECT_TRUE(devparms_namesOf(window(), hollo).empty());
    EXPECT_EQ(sent(HRB_PROMPT), asked);
}

class DevParmsStandaloneTest : public DevFilterTest {};

TEST_F(DevParmsStandaloneTest, TheDefinitionsOfTheKindGiveTheirNamesOnceThenTheMissingDefaults)
{
    tagHOPSYS* first = nullptr;
    tagHOPSYS* hollo = nullptr;
    const std::vector<tagHDEV*> volumes = sampleDevices("3390");
    ASSERT_GE(volumes.size(), 3u);
    build([&](kwbtest::HostModel& m) {
        first = m.opsys("OS1");
        first->ulType = DEVFLTR_KIND_KRQ;
        tagHOPSYS* second = m.opsys("OS2");
        second->ulType = DEVFLTR_KIND_KRQ;
        hollo = m.opsys("OS3");
        hollo->ulType = DEVFLTR_KIND_HOLLO;
        m.devOS(volumes[0], first, kwbtest::HostModel::attrs("3390", "", {{"SHARED", "Y"}, {"OFFLINE", "N"}}));
        m.devOS(volumes[1], second, kwbtest::HostModel::attrs("3390", "", {{"OFFLINE", "N"}, {"ALTCTRL", "N"}}));
        m.devOS(volumes[2], hollo, kwbtest::HostModel::attrs("3390", "", {{"UNITNAME", "X"}}));
    });
    EXPECT_EQ(devparms_namesOf(window(), first), (std::vector<std::string>{"SHARED", "OFFLINE", "ALTCTRL", "DYNAMIC"}));
    EXPECT_EQ(devparms_namesOf(window(), hollo), (std::vector<std::string>{"UNITNAME", "OFFLINE", "UIRATE"}));
}

} // namespace
} // namespace maintest
