// The performance data commands on the sample online: when they may run,
// the root page and an object's metrics page opened in the browser (the
// platform's shell record), the credentials question and its dialog, and
// the mappings that the dialogs decide, the KRQ image taken from the
// partition's name (TPX_FAKE_PART_AS_KRQ).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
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
#include "perf/perfd_process.h"
#include "support/imt_text.h"
#include "support/system_images.h"

namespace {

using Texts = std::vector<std::string>;

// Matches the host and port that SetUp writes to the profile. Tests that call serve() run on
// another port and take it from server_->port().
constexpr char kServer[] = "http://127.0.0.1:8803";

// Puts the sample online with two system images on PROCA, for partitions PRODA and TESTA, and
// points the profile at the performance server. A server runs only in tests that call serve(). The
// helpers turn a mapping or an opened page into a string, so a test can compare it directly.
class Performance : public maintest::HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // A fatal failure here keeps the test body from running, as the tests use objects of the
        // sample.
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
        // The performance client is reset first, while the settings, images and server that the
        // test used are still in place.
        tpxc_reset();
        // The probe may hold references to local variables of the test that set it. It must be
        // gone before another credentials dialog could call it.
        TpxUsernamePasswordDlg::setAfterTakeProbe(nullptr);
        for (const char* key : {"TPX_WBR_HOST", "TPX_WBR_PORT", "TPX_FAKE_PART_AS_KRQ"})
            util_setPrivateProfileString(key, "");
        images_.reset();
        server_.reset();
        fMgmt_setUPKOName("");
        HostDialogTest::TearDown();
    }
    // The performance server stand-in on the reply table, the settings
    // pointing at it.
    void serve(const std::string& table)
    {
        // The new server is started before the assignment destroys the old one. The port is read
        // only afterwards, so the profile names the new server.
        server_ = std::make_unique<perftest::PerfdProcess>(table, 3);
        util_setPrivateProfileInt("TPX_WBR_PORT", server_->port());
    }
    // The table's reply of the resource's contained or details lines.
    static std::string reply(const char* kind, const std::string& resource, const Texts& lines)
    {
        // For "contained" and ",CPC1,CPC" the heading is
        // "[/dxr/config/contained.txt?resource=,CPC1,CPC]". With no lines given only the heading
        // remains, which stands for a reply without entries.
        std::string text = "[/dxr/config/" + std::string(kind) + ".txt?resource=" + resource + "]\n";
        // A line that begins with "status " is passed on as it is, and the others get "line " in
        // front. So "status 404" stays, while "DXR0404E Broken" becomes "line DXR0404E Broken".
        for (const std::string& line : lines)
            text += line.rfind("status ", 0) == 0 ? line + "\n" : "line " + line + "\n";
        return text;
    }
    // The boxes shown since the log was cleared.
    Texts boxes() const
    {
        // The log goes on growing until plat_clearUserLog, so a test that counts boxes has to
        // clear it just before the action.
        Texts shown;
        for (const std::string& line : user.log(PlatLogKind::MessageBox))
            shown.push_back(line);
        return shown;
    }
    static kwbtest::ImageFacts image(const char* system, const char* appl, const char* partition)
    {
        kwbtest::ImageFacts f;
        f.system = system;
        f.appl = appl;
        // The processor is the same for every image, so the partition name alone tells which
        // partition has one.
        f.processor = "PROCA";
        f.partition = partition;
        return f;
    }
    // What the browser was asked to open while `act` ran.
    static std::string opened(const std::function<void()>& act)
    {
        // The platform reports an opened page on stderr, so the action runs with stderr captured.
        // Whatever else it writes there does not reach the test output.
        testing::internal::CaptureStderr();
        act();
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string mark = "kwbplat: shell open \"";
        const size_t at = err.find(mark);
        // No mark means that no page was opened, which the tests see as an empty string.
        if (at == std::string::npos)
            return "";
        // The address runs from behind the opening quote to the next quote. If several pages were
        // opened, only the first is returned.
        const size_t from = at + mark.size();
        return err.substr(from, err.find('"', from) - from);
    }
    // The identifier an object maps to, its text; empty when none.
    std::string mapped(void* object)
    {
        // The mapper and the identifier are owned here. The identifier is declared second and so
        // destroyed first, and its text is copied into the result before either goes.
        const std::unique_ptr<TpxMapper> mapper(tpxmap_createMapper(window(), TpxClient::getInstance(), object));
        const std::unique_ptr<TpxResourceIdentifier> id(mapper->getResourceIdentifier());
        // The mapper gives null when a dialog is cancelled or the object cannot be mapped, and
        // both become an empty string here.
        return id ? id->getId() : "";
    }
    static tagHPART* partition(const char* name) { return hiHPart_find("PROCA", 0, name, 0); }

    std::unique_ptr<kwbtest::SystemImages> images_;
    std::unique_ptr<perftest::PerfdProcess> server_;
};

TEST_F(Performance, TheCommandsNeedAHostAConfigurationAndTheSystemStatus)
{
    // First all conditions hold. Then one at a time is taken away, and the status and the mode are
    // put back before the next, so each refusal has a single cause.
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
    // No dialog at all was shown, so neither a mapping choice nor the credentials were asked for.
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
        // Row 11 is chosen in the image list before switching away and back. Each of the two
        // choices has to remember its own row.
        d.select(PARTPERF_IDC_CATEGORIES, 11);
        d.click(PARTPERF_IDC_BY_PARTITION);
        EXPECT_EQ(d.selection(PARTPERF_IDC_CATEGORIES), 0);
        d.click(PARTPERF_IDC_BY_IMAGE);
        EXPECT_EQ(d.selection(PARTPERF_IDC_CATEGORIES), 11) << "the image's row again";
        d.ok();
    });
    // The chosen row reads "CSA" behind twelve spaces, four for each of three levels. The
    // identifier holds the name without the indent.
    EXPECT_EQ(mapped(partition("PRODA")), "PRODA,*,CSA");
    EXPECT_EQ(partitionRows, Texts{"LPAR"});
    ASSERT_EQ(imageRows.size(), 22u);
    EXPECT_EQ(imageRows[0], "KRQ Image");
    EXPECT_EQ(imageRows[11], "            CSA") << "three levels in";

    // No row is picked this time, so the image list stands at its first row, "KRQ Image". The
    // partition's name serves as the image name because of the setting made in SetUp, which is why
    // no server is needed.
    user.answerDialog(PARTPERF_DIALOG, [](kwbtest::Dialog& d) {
        d.click(PARTPERF_IDC_BY_IMAGE);
        d.ok();
    });
    EXPECT_EQ(mapped(partition("PRODA")), ",PRODA,KRQ_IMAGE");
    // No message box is answered here: a cancel is the user's own decision and ends the mapping
    // quietly.
    user.answerDialog(PARTPERF_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(mapped(partition("PRODA")), "") << "a cancel, no message";
}

TEST_F(Performance, AControlUnitIsItsLcuOrWithAnSsidAsTheUserChoosesInThePartitionPicked)
{
    tagHCU* cu = hiHCu_find(0x1000);
    ASSERT_NE(cu, nullptr);
    // The control unit belongs to the loaded sample, so its SSID is kept here and put back at the
    // end.
    const int32_t ssid = cu->lSSID;
    // A value of -1 marks a control unit without an SSID, so the choice between SSID and LCU must
    // not be offered.
    cu->lSSID = -1;
    Texts candidates;
    user.answerDialog(PARTSEL_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PARTSEL_IDC_KIND), RingString(MSGID_CONTROL_UNIT));
        EXPECT_EQ(d.text(PARTSEL_IDC_NAME), "1000");
        candidates = d.items(PARTSEL_IDC_PARTITIONS);
        // The second row is TESTA, and that name becomes the first part of the identifier below.
        d.select(PARTSEL_IDC_PARTITIONS, 1);
        d.ok();
    });
    EXPECT_EQ(mapped(cu), "TESTA,1000,LOGICAL_CONTROL_UNIT") << "no SSID: no question of it";
    EXPECT_EQ(candidates.size(), 2u) << "the partitions with a system image";

    // The SSID is shown in hexadecimal, so 0x1234 reads "1234" in the dialog and in the
    // identifier.
    cu->lSSID = 0x1234;
    user.answerDialog(SSIDLCU_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(SSIDLCU_IDC_CU), "1000");
        EXPECT_EQ(d.text(SSIDLCU_IDC_SSID), "1234");
        EXPECT_TRUE(d.checked(SSIDLCU_IDC_BY_LCU));
        d.click(SSIDLCU_IDC_BY_SSID);
        d.ok();
    });
    // Both answers are queued before the mapping starts. The SSID question comes first and the
    // partition question second.
    user.answerDialog(PARTSEL_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    EXPECT_EQ(mapped(cu), "PRODA,1234,SSID");
    // Only one answer is queued, since a cancel of the first question must end the mapping before
    // the partition is asked for.
    user.answerDialog(SSIDLCU_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(mapped(cu), "") << "a cancel";
    cu->lSSID = ssid;
}

TEST_F(Performance, ADeviceIsItsVolumeAndOnePartitionIsNotAskedFor)
{
    // The old images are released before the new ones are built. The assignment alone would build
    // the new set while the old one still existed.
    images_.reset();
    images_ = std::make_unique<kwbtest::SystemImages>(std::vector<kwbtest::ImageFacts>{image("SYS1", "APPL1", "PRODA")},
                                                      "SYS1");
    // The device number goes in the upper 16 bits, so device 1000 is looked up as 0x10000000.
    tagHDEV* device = hiHDev_find(0x1000u << 16);
    ASSERT_NE(device, nullptr);
    // The sensed volume must be empty, or the test would not show that the mapping falls back to
    // the volume held in lpDevice.
    ASSERT_EQ(device->szVOLSER[0], '\0') << "not sensed";
    EXPECT_EQ(mapped(device), "PRODA,VL1000,VOLUME") << "the plant's volume; one partition, no question";

    // Seven bytes hold the six characters of a volume serial and the closing null.
    char kept[7];
    std::memcpy(kept, device->lpDevice->szVOLSER, sizeof kept);
    // Now neither place names a volume, so the mapping has to stop with the message instead of
    // sending an empty name.
    device->lpDevice->szVOLSER[0] = '\0';
    user.answerBox(IDOK, box(RingStringFilled(MSGID_KWB_NEEDS_VOLUME_NAME_OF, "1000")));
    EXPECT_EQ(mapped(device), "");
    // The volume is restored before the next step, so that the missing system image is the only
    // reason left for a refusal.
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
    // Two partitions have an image, so the question comes up. OK without a choice takes the first,
    // PRODA.
    user.answerDialog(PARTSEL_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    EXPECT_EQ(opened([&] { tpxc_showPerformanceData(window(), chpid); }),
              std::string(kServer) + "/dxr/listmetrics.xml?resource=PRODA,20,CHANNEL_PATH");
    // What a name holds reaches the server encoded, never as a second
    // parameter.
    tagHPART* proda = partition("PRODA");
    std::strcpy(proda->szName, "PR&D A");
    // The images are rebuilt under the new name, so the renamed partition still has a system
    // image. It is now the only one, so no partition question follows.
    images_.reset();
    images_ = std::make_unique<kwbtest::SystemImages>(
        std::vector<kwbtest::ImageFacts>{image("SYS1", "APPL1", "PR&D A")}, "SYS1");
    const std::string url = opened([&] { tpxc_showPerformanceData(window(), chpid); });
    // The name is put back before the check, so the sample is whole again whatever the outcome.
    std::strcpy(proda->szName, "PRODA");
    // In "PR&D A" the ampersand becomes %26 and the space becomes a plus sign. The commas that
    // part the three fields stay as they are.
    EXPECT_EQ(url, std::string(kServer) + "/dxr/listmetrics.xml?resource=PR%26D+A,20,CHANNEL_PATH");
}

TEST_F(Performance, TheCredentialsQuestionBeepsFromTheSecondOnAndWipesItsPassword)
{
    // One query object serves both rows. Whether it beeps depends on its having asked before: no
    // beep in the first row, one in the second.
    TpxUsernamePasswordQuery query;
    // The starting text is not empty, so the later check for an empty password fails if the probe
    // never ran.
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
            // Beeps are read as the first step of the handler, before the refused empty name below
            // can add one of its own.
            beeps = user.log(PlatLogKind::Beep).size();
            EXPECT_EQ(d.text(TPXCRED_IDC_USER), login_getUserName());
            // When a user name is already filled in, the focus goes straight to the password.
            // Otherwise it starts at the name.
            EXPECT_EQ(maintest::HostDialogTest::focused(d),
                      login_getUserName()[0] != '\0' ? TPXCRED_IDC_PASSWORD : TPXCRED_IDC_USER);
            d.setText(TPXCRED_IDC_USER, "");
            // An empty user name is refused with a box and the dialog stays open, which lets the
            // handler go on typing after this OK.
            user.answerBox(IDOK, box(RingString(MSGID_ENTER_USER_NAME)));
            d.ok();
            d.type(TPXCRED_IDC_USER, c.typedUser);
            d.type(TPXCRED_IDC_PASSWORD, c.typedPassword);
            // The edit itself shows the name in capitals and cut to eight characters:
            // "waytoolongname" reads "WAYTOOLO" before OK is pressed.
            EXPECT_EQ(d.text(TPXCRED_IDC_USER), c.user);
            d.ok();
        });
        // The caller owns the pair that query() returns. Null stands for a cancel, while an empty
        // password is a valid answer.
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

// Against the performance server stand-in: PROCA (partitions PRODA, TESTA
// and more) is the first CPC of the active clowder whose LPARs are all among
// its partitions; a CPC without LPARs matches any processor; a server error
// on one CPC is only traced; no CPC gives 7813 once.
TEST_F(Performance, AProcessorIsTheFirstCpcWhoseLparsAreAllItsPartitions)
{
    const std::string clowder = ",PLEX1,CLOWDER";
    // CPC1 is listed ahead of CPC2, so CPC2 can be the result only when CPC1 has been ruled out.
    const std::string cpcs = reply("contained", clowder, {",CPC1,CPC,2", ",CPC2,CPC,2"});
    const std::string cpc1Foreign = reply("contained", ",CPC1,CPC", {"CPC1,PRODA,LPAR,0", "CPC1,P3,LPAR,0"});
    const std::string cpc2Ours = reply("contained", ",CPC2,CPC", {"CPC2,PRODA,LPAR,0", "CPC2,TESTA,LPAR,0"});
    // In the first row P3 is no partition of PROCA, so CPC1 is out and CPC2 fits. In the second
    // CPC1 has no LPAR that could speak against it, so it wins although CPC2 would fit as well.
    const struct {
        const char* name;
        std::string table;
        const char* mapped;
    } cases[] = {
        {"a CPC with P3 skipped", cpcs + cpc1Foreign + cpc2Ours, ",CPC2,CPC"},
        {"a CPC without LPARs", cpcs + reply("contained", ",CPC1,CPC", {}) + cpc2Ours, ",CPC1,CPC"},
        {"a server error on the first",
         cpcs + reply("contained", ",CPC1,CPC", {"status 404", "DXR0404E Broken"}) + cpc2Ours, ",CPC2,CPC"},
        {"none fits", cpcs + cpc1Foreign + reply("contained", ",CPC2,CPC", {"CPC2,P4,LPAR,0"}), ""},
    };
    tagHPROC* proca = hiHProc_find("PROCA");
    ASSERT_NE(proca, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The client is reset before each new server, so no row is answered from the state of the
        // row before.
        tpxc_reset();
        serve(c.table);
        plat_clearUserLog();
        // The box is expected only when no CPC fits. The count below then proves one warning for
        // the whole search, not one for each CPC.
        if (c.mapped[0] == '\0')
            user.answerBox(IDOK, box(RingStringFilled(MSGID_IT_IS_NOT_POSSIBLE_TO, "PROCA")));
        EXPECT_EQ(mapped(proca), c.mapped);
        EXPECT_EQ(boxes().size(), c.mapped[0] == '\0' ? 1u : 0u) << "exactly one warning";
    }
    EXPECT_NE(kwbtest::imtText().find("DXR0404E Broken"), std::string::npos) << "the error reply traced";
}

// A partition's KRQ image is the one of its image's clowder whose detail
// "Name of logical partition" names it; an error reply for one image is
// only traced; none gives 7814 naming the partition.
TEST_F(Performance, APartitionsKrqImageIsFoundByItsDetail)
{
    // The shortcut through the partition's name is switched off, so the image has to be found on
    // the server.
    util_setPrivateProfileString("TPX_FAKE_PART_AS_KRQ", "");
    // SYSX comes first and never names PRODA, so the search must get past it to reach SYS1.
    const std::string images = reply("contained", ",PLEX1,CLOWDER", {",SYSX,KRQ_IMAGE,0", ",SYS1,KRQ_IMAGE,0"});
    const std::string sys1 = reply("details", ",SYS1,KRQ_IMAGE", {"Name of logical partition,PRODA"});
    const struct {
        const char* name;
        std::string sysx;
        const char* found;
    } cases[] = {
        {"the second image", reply("details", ",SYSX,KRQ_IMAGE", {"Name of logical partition,TESTA"}), "SYS1"},
        {"an error reply first", reply("details", ",SYSX,KRQ_IMAGE", {"status 404", "DXR0404E Gone"}), "SYS1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tpxc_reset();
        serve(images + c.sysx + sys1);
        TpxPartitionMapper mapper(window(), TpxClient::getInstance(), partition("PRODA"));
        EXPECT_EQ(mapper.getKrqImageName(), c.found);
    }
    tpxc_reset();
    serve(images + reply("details", ",SYSX,KRQ_IMAGE", {"Name of logical partition,TESTA"}) +
          reply("details", ",SYS1,KRQ_IMAGE", {"Name of logical partition,DEVA"}));
    plat_clearUserLog();
    // Text, caption and style are all left open, so any box is accepted here. Its text is compared
    // by hand below.
    user.answerBox(IDOK, {std::nullopt, std::nullopt, std::nullopt});
    TpxPartitionMapper mapper(window(), TpxClient::getInstance(), partition("PRODA"));
    EXPECT_EQ(mapper.getKrqImageName(), "");
    // This must hold before the first box is read, as the list could otherwise be empty.
    ASSERT_EQ(boxes().size(), 1u);
    // The partition as its bar names it.
    const std::string told = RingStringFilled(MSGID_KWB_IS_NOT_ABLE_TO_7814, "PROCA.PRODA");
    // Only the message up to and including the partition is compared. "PROCA.PRODA" is 11
    // characters long, so the cut falls right behind the name.
    EXPECT_NE(boxes()[0].find(told.substr(0, told.find("PROCA.PRODA") + 11)), std::string::npos) << boxes()[0];
}

// A server that does not answer: the processor's performance item warns
// once with 7812 and opens nothing.
TEST_F(Performance, AnUnreachableServerWarnsOnceAndOpensNothing)
{
    // The server is started to get a port into the profile and then stopped at once. The address
    // is well formed, but the server behind it is gone.
    serve("");
    server_.reset();
    plat_clearUserLog();
    user.answerBox(IDOK, box(RingString(MSGID_CONNECTION_TO_TPX_DISTRIBUTED_DATA)));
    tagHPROC* proca = hiHProc_find("PROCA");
    EXPECT_EQ(opened([&] { tpxc_showPerformanceData(window(), proca); }), "");
    EXPECT_EQ(boxes().size(), 1u);
}

// A server that asks for credentials: the first question of the client is
// silent, "zaq" goes as "ZAQ" with the password typed, the metrics page of
// the mapped CPC opens, and the password is in no file, trace or log.
TEST_F(Performance, TheCredentialsGoToTheServerAndNowhereElse)
{
    constexpr char kPassword[] = "Zq7!pw";
    // The password's SHA-512 crypt(3) hash.
    constexpr char kHash[] =
        "$6$kwbtpx02$4/Qay0RgS0OH1FbyZFwLnyTksbE1t3YMhZ4cB3QqmDs5c.OBOsrkRXj3PeGDOBHVk1FNqnh4dEobYkWeExgnZ0";
    // Basic "ZAQ:Zq7!pw".
    constexpr char kEncoded[] = "WkFROlpxNyFwdw==";
    // The table gives the server the user and a hash of the password, so the password itself is
    // not in the table. Only one CPC is listed, and its two LPARs are both partitions of PROCA.
    serve(std::string("user ZAQ\nhash ") + kHash + "\n" + reply("contained", ",PLEX1,CLOWDER", {",CPC2,CPC,2"}) +
          reply("contained", ",CPC2,CPC", {"CPC2,PRODA,LPAR,0", "CPC2,TESTA,LPAR,0"}));
    plat_clearUserLog();
    // The starting value can't pass the check for 0, so the test fails if the dialog never opens.
    size_t beeps = 99;
    user.answerDialog(TPXCRED_DIALOG, [&](kwbtest::Dialog& d) {
        beeps = user.log(PlatLogKind::Beep).size();
        d.setText(TPXCRED_IDC_USER, "zaq");
        d.type(TPXCRED_IDC_PASSWORD, kPassword);
        d.ok();
    });
    tagHPROC* proca = hiHProc_find("PROCA");
    const std::string url = opened([&] { tpxc_showPerformanceData(window(), proca); });
    EXPECT_EQ(beeps, 0u) << "the client's first question";
    // rfind with position 0 tests whether the address starts with the given text. The port is that
    // of the running server, not the one in kServer.
    EXPECT_EQ(
        url.rfind(std::string("http://127.0.0.1:") + std::to_string(server_->port()) + "/dxr/listmetrics.xml?", 0), 0u)
        << url;
    EXPECT_NE(url.find("CPC2"), std::string::npos) << url;
    EXPECT_EQ(url.find(kPassword), std::string::npos);
    const std::string log = server_->log();
    // The credentials did reach the server, as the header was there. The log notes its presence
    // but must not hold its value.
    EXPECT_NE(log.find("header Authorization: present"), std::string::npos) << log;
    // Both the typed password and its Base64 form in the header are searched for, since the
    // encoded one can be turned back without any key.
    for (const char* secret : {kPassword, kEncoded}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
        EXPECT_EQ(kwbtest::imtText().find(secret), std::string::npos) << secret;
        // Walks all folders below the test's root, so a password written to a profile or another
        // file there would be found.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root())) {
            if (!entry.is_regular_file())
                continue;
            EXPECT_EQ(readFile(entry.path().string()).find(secret), std::string::npos)
                << secret << " in " << entry.path();
        }
    }
}

} // namespace
