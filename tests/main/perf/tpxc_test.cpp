// The performance data commands on the sample online: when they may run,
// the root page and an object's metrics page opened in the browser (the
// platform's shell record), the credentials question and its dialog, and
// the mappings that the dialogs decide, the KRQ image taken from the
// partition's name (TPX_FAKE_PART_AS_KRQ).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "di/hiterat.h"
#include "di/osystem.h"
#include "di/tpxclient.h"
#include "hi/hifind.h"
#include "hostdlg_fixture.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/logon.h"
#include "main/perf/tpxc.h"
#include "main/perf/tpxcred.h"
#include "main/perf/tpxdlgs.h"
#include "main/perf/tpxmap.h"
#include "objs/fmgmt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/records_phys.h"
#include "support/system_images.h"

namespace {

using Texts = std::vector<std::string>;

constexpr char kServer[] = "http://127.0.0.1:8803";

class Performance : public maintest::HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        ASSERT_TRUE(openSample());
        // The configuration of the session's UPKO.
        fMgmt_setUPKOName(kUpko);
        images_ = std::make_unique<kwbtest::SystemImages>(
            std::vector<kwbtest::ImageFacts>{image("SYS1", "APPL1", "PRODA"), image("SYS2", "APPL2", "TESTA")}, "SYS1");
        util_setPrivateProfileString("TPX_WBR_HOST", "127.0.0.1");
        util_setPrivateProfileInt("TPX_WBR_PORT", 8803);
        util_setPrivateProfileString("TPX_FAKE_PART_AS_KRQ", "Y");
    }
    void TearDown() override
    {
        tpxc_reset();
        TpxUsernamePasswordDlg::setAfterTakeProbe(nullptr);
        for (const char* key : {"TPX_WBR_HOST", "TPX_WBR_PORT", "TPX_FAKE_PART_AS_KRQ"})
            util_setPrivateProfileString(key, "");
        images_.reset();
        fMgmt_setUPKOName("");
        HostDialogTest::TearDown();
    }
    static kwbtest::ImageFacts image(const char* system, const char* appl, const char* partition)
    {
        kwbtest::ImageFacts f;
        f.system = system;
        f.appl = appl;
        f.processor = "PROCA";
        f.partition = partition;
        return f;
    }
    // What the browser was asked to open while `act` ran.
    static std::string opened(const std::function<void()>& act)
    {
        testing::internal::CaptureStderr();
        act();
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string mark = "kwbplat: shell open \"";
        const size_t at = err.find(mark);
        if (at == std::string::npos)
            return "";
        const size_t from = at + mark.size();
        return err.substr(from, err.find('"', from) - from);
    }
    // The identifier an object maps to, its text; empty when none.
    std::string mapped(void* object)
    {
        const std::unique_ptr<TpxMapper> mapper(tpxmap_createMapper(window(), TpxClient::getInstance(), object));
        const std::unique_ptr<TpxResourceIdentifier> id(mapper->getResourceIdentifier());
        return id ? id->getId() : "";
    }
    static tagHPART* partition(const char* name) { return hiHPart_find("PROCA", 0, name, 0); }

    std::unique_ptr<kwbtest::SystemImages> images_;
};

TEST_F(Performance, TheCommandsNeedAHostAConfigurationAndTheSystemStatus)
{
    EXPECT_TRUE(tpxc_isPerformanceDataAvailable());
    OSystem::setStatusFlags(false, false, false);
    EXPECT_FALSE(tpxc_isPerformanceDataAvailable()) << "before the system status arrived";
    OSystem::setStatusFlags(true, true, true);
    setKWBMode(KWBMODE_STANDALONE);
    EXPECT_FALSE(tpxc_isPerformanceDataAvailable()) << "standalone";
    setKWBMode(KWBMODE_NORMAL);
    fMgmt_setUPKOName("");
    EXPECT_FALSE(tpxc_isPerformanceDataAvailable()) << "no configuration open";
}

TEST_F(Performance, BrowseOpensTheRootPageWithoutMappingOrCredentials)
{
    EXPECT_EQ(opened([] { main_command(IDM_UTIL_PERFORMANCE_DATA); }), std::string(kServer) + "/dxr/root.xml");
    EXPECT_EQ(user.log(PlatLogKind::Dialog).size(), 0u);
}

TEST_F(Performance, APartitionsImageCategoryMapsWithoutTheServerAndEachChoiceKeepsItsRow)
{
    Texts partitionRows, imageRows;
    user.answerDialog(PARTPERF_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PARTPERF_IDC_PARTITION), "PRODA");
        EXPECT_TRUE(d.checked(PARTPERF_IDC_BY_PARTITION));
        partitionRows = d.items(PARTPERF_IDC_CATEGORIES);
        d.click(PARTPERF_IDC_BY_IMAGE);
        imageRows = d.items(PARTPERF_IDC_CATEGORIES);
        d.select(PARTPERF_IDC_CATEGORIES, 11);
        d.click(PARTPERF_IDC_BY_PARTITION);
        EXPECT_EQ(d.selection(PARTPERF_IDC_CATEGORIES), 0);
        d.click(PARTPERF_IDC_BY_IMAGE);
        EXPECT_EQ(d.selection(PARTPERF_IDC_CATEGORIES), 11) << "the image's row again";
        d.ok();
    });
    EXPECT_EQ(mapped(partition("PRODA")), "PRODA,*,CSA");
    EXPECT_EQ(partitionRows, Texts{"LPAR"});
    ASSERT_EQ(imageRows.size(), 22u);
    EXPECT_EQ(imageRows[0], "KRQ Image");
    EXPECT_EQ(imageRows[11], "            CSA") << "three levels in";

    user.answerDialog(PARTPERF_DIALOG, [](kwbtest::Dialog& d) {
        d.click(PARTPERF_IDC_BY_IMAGE);
        d.ok();
    });
    EXPECT_EQ(mapped(partition("PRODA")), ",PRODA,KRQ_IMAGE");
    user.answerDialog(PARTPERF_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(mapped(partition("PRODA")), "") << "a cancel, no message";
}

TEST_F(Performance, AControlUnitIsItsLcuOrWithAnSsidAsTheUserChoosesInThePartitionPicked)
{
    tagHCU* cu = hiHCu_find(0x1000);
    ASSERT_NE(cu, nullptr);
    const int32_t ssid = cu->lSSID;
    cu->lSSID = -1;
    Texts candidates;
    user.answerDialog(PARTSEL_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PARTSEL_IDC_KIND), RingString(MSGID_CONTROL_UNIT));
        EXPECT_EQ(d.text(PARTSEL_IDC_NAME), "1000");
        candidates = d.items(PARTSEL_IDC_PARTITIONS);
        d.select(PARTSEL_IDC_PARTITIONS, 1);
        d.ok();
    });
    EXPECT_EQ(mapped(cu), "TESTA,1000,LOGICAL_CONTROL_UNIT") << "no SSID: no question of it";
    EXPECT_EQ(candidates.size(), 2u) << "the partitions with a system image";

    cu->lSSID = 0x1234;
    user.answerDialog(SSIDLCU_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(SSIDLCU_IDC_CU), "1000");
        EXPECT_EQ(d.text(SSIDLCU_IDC_SSID), "1234");
        EXPECT_TRUE(d.checked(SSIDLCU_IDC_BY_LCU));
        d.click(SSIDLCU_IDC_BY_SSID);
        d.ok();
    });
    user.answerDialog(PARTSEL_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    EXPECT_EQ(mapped(cu), "PRODA,1234,SSID");
    user.answerDialog(SSIDLCU_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(mapped(cu), "") << "a cancel";
    cu->lSSID = ssid;
}

TEST_F(Performance, ADeviceIsItsVolumeAndOnePartitionIsNotAskedFor)
{
    images_.reset();
    images_ = std::make_unique<kwbtest::SystemImages>(std::vector<kwbtest::ImageFacts>{image("SYS1", "APPL1", "PRODA")},
                                                      "SYS1");
    tagHDEV* device = hiHDev_find(0x1000u << 16);
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->szVOLSER[0], '\0') << "not sensed";
    EXPECT_EQ(mapped(device), "PRODA,VL1000,VOLUME") << "the plant's volume; one partition, no question";

    char kept[7];
    std::memcpy(kept, device->lpDevice->szVOLSER, sizeof kept);
    device->lpDevice->szVOLSER[0] = '\0';
    user.answerBox(IDOK, box(RingStringFilled(MSGID_KWB_NEEDS_VOLUME_NAME_OF, "1000")));
    EXPECT_EQ(mapped(device), "");
    std::memcpy(device->lpDevice->szVOLSER, kept, sizeof kept);

    // No partition with a system image: the mapper's message.
    images_.reset();
    user.answerBox(IDOK, box(RingStringFilled(MSGID_TPX_ORGANIZES_REQUESTED_PERFORMANCE_DATA, "1000")));
    EXPECT_EQ(mapped(device), "");
}

TEST_F(Performance, AnObjectsMetricsPageCarriesItsEncodedIdentifier)
{
    tagHCHPID* chpid = hiHChpid_find("PROCA", 0, 0x20);
    ASSERT_NE(chpid, nullptr);
    user.answerDialog(PARTSEL_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    EXPECT_EQ(opened([&] { tpxc_showPerformanceData(window(), chpid); }),
              std::string(kServer) + "/dxr/listmetrics.xml?resource=PRODA,20,CHANNEL_PATH");
    // What a name holds reaches the server encoded, never as a second
    // parameter.
    tagHPART* proda = partition("PRODA");
    std::strcpy(proda->szName, "PR&D A");
    images_.reset();
    images_ = std::make_unique<kwbtest::SystemImages>(
        std::vector<kwbtest::ImageFacts>{image("SYS1", "APPL1", "PR&D A")}, "SYS1");
    const std::string url = opened([&] { tpxc_showPerformanceData(window(), chpid); });
    std::strcpy(proda->szName, "PRODA");
    EXPECT_EQ(url, std::string(kServer) + "/dxr/listmetrics.xml?resource=PR%26D+A,20,CHANNEL_PATH");
}

TEST_F(Performance, TheCredentialsQuestionBeepsFromTheSecondOnAndWipesItsPassword)
{
    TpxUsernamePasswordQuery query;
    std::string held = "not seen";
    TpxUsernamePasswordDlg::setAfterTakeProbe([&](const TpxUsernamePasswordDlg& d) { held = d.password(); });
    struct Case {
        const char* typedUser;
        const char* typedPassword;
        const char* user; // null: the dialog stays after OK
        size_t beeps;
    } cases[] = {
        {"zaq", "Zq7!pw", "ZAQ", 0},
        {"waytoolongname", "", "WAYTOOLO", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typedUser);
        plat_clearUserLog();
        size_t beeps = 0;
        user.answerDialog(TPXCRED_DIALOG, [&](kwbtest::Dialog& d) {
            beeps = user.log(PlatLogKind::Beep).size();
            EXPECT_EQ(d.text(TPXCRED_IDC_USER), login_getUserName());
            EXPECT_EQ(maintest::HostDialogTest::focused(d),
                      login_getUserName()[0] != '\0' ? TPXCRED_IDC_PASSWORD : TPXCRED_IDC_USER);
            d.setText(TPXCRED_IDC_USER, "");
            user.answerBox(IDOK, box(RingString(MSGID_ENTER_USER_NAME)));
            d.ok();
            d.type(TPXCRED_IDC_USER, c.typedUser);
            d.type(TPXCRED_IDC_PASSWORD, c.typedPassword);
            EXPECT_EQ(d.text(TPXCRED_IDC_USER), c.user);
            d.ok();
        });
        std::unique_ptr<std::pair<std::string, std::string>> got(query.query());
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->first, c.user);
        EXPECT_EQ(got->second, c.typedPassword);
        EXPECT_EQ(held, "") << "the dialog's copy wiped";
        EXPECT_EQ(beeps, c.beeps);
    }
    user.answerDialog(TPXCRED_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(query.query(), nullptr) << "a cancel";
}

} // namespace
