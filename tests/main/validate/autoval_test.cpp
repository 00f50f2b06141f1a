// The in-house checks of the whole model: the cable check's findings, and
// the whole validation on models that hold together.
#include "validate_fixture.h"

#include <functional>

#include <plat/msgbox.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "di/tambolink.h"
#include "hi/chpidtype.h"
#include "main/autoval.h"
#include "main/validat.h"
#include "objs/ocl.h"
#include "objs/records_dir.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/vla.h"
#include "sampleplant.h"
#include "support/cable_hang.h"
#include "support/large_install.h"
#include "support/sample_file.h"

namespace {

using ValidateTest = maintest::ValidateTest;

TEST_F(ValidateTest, TwoEndsHoldingOneCableAreReportedWithTheCount)
{
    tagCABLE* cable = cable_saveNew("C7", CABLE_MM_JUMPER, "3");
    for (int i = 0; i < 2; ++i)
        hosInt_saveNew()->cm.lpCable = cable;
    user.answerBox(IDOK);
    EXPECT_FALSE(validat_cables(nullptr));
    const std::vector<std::string> shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    const std::string& box = shown[0];
    EXPECT_NE(box.find("Cable C7 (n=0, t="), std::string::npos) << box;
    EXPECT_NE(box.find(", l=3) is used 2 times"), std::string::npos) << box;
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(ValidateTest, UnusedAnonymousTrunksAreOnlyCountedAndOtherUnusedCablesReported)
{
    tagCABLE* trunk = cable_saveNew("", CABLE_MM_TRUNK, "");
    cable_saveNew("", CABLE_SM_TRUNK, "");
    user.answerBox(IDOK).answerBox(IDOK);
    OCL trunks = ocl_new(4);
    EXPECT_FALSE(validat_cables(&trunks));
    ASSERT_EQ(ocl_size(trunks), 1);
    EXPECT_EQ(reinterpret_cast<tagCABLE*>(ocl_at(trunks, 0)), trunk);
    ocl_del(trunks);
    const std::vector<std::string> shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("should be connected but isn't"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("1 unused anonymous trunk cables were found"), std::string::npos) << shown[1];
}

TEST_F(ValidateTest, ACableHeldOnceOrKeptDisconnectedPasses)
{
    hosInt_saveNew()->cm.lpCable = cable_saveNew("A", CABLE_MM_JUMPER, "1");
    cable_saveNew("K", CABLE_MM_JUMPER, "1")->lTimeStamp = 1234;
    EXPECT_TRUE(validat_cables(nullptr));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ValidateTest, AnEmptyModelValidatesSilentlyAndReturnsOne)
{
    EXPECT_EQ(AutoValidate(), 1);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ValidateTest, AFibreLinkNotOwnedByItsBottomEndOrNotHangingFromItsFirstMemberIsReported)
{
    tagPATH* path = path_saveNew(1, INTTYPE_SERIAL);
    tagDIR* dir = dir_saveNew();
    dir->lpHSwitch = reinterpret_cast<tagHSWITCH*>(undo_saveNew(TYPE_HSWITCH));
    dir->lpHSwitch->ulSwitchNum = 0x21;
    tagDIRSOC* socket = dirSoc_create(0x21, dir);
    auto* port = reinterpret_cast<tagDIRPORT*>(socket->lpDirPL);
    kwbtest::hangCableEnd(path, port);
    tagTAMBOLINK* link = tamboLink_build(&port->cm);
    EXPECT_TRUE(validat_fiberLinks());
    struct Case {
        const char* finding;
        std::function<void()> damage, repair;
    } cases[] = {
        {"The fiber link has the wrong cable end", [&] { port->cm.lpTamboLink = nullptr; },
         [&] { port->cm.lpTamboLink = link; }},
        {"The fiber link has the wrong logical upper end",
         [&] { vla_put(link->vlaMembers, 0, reinterpret_cast<intptr_t>(path_saveNew(2, INTTYPE_SERIAL))); },
         [&] { vla_put(link->vlaMembers, 0, reinterpret_cast<intptr_t>(path)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finding);
        user.answerBox(IDOK);
        c.damage();
        EXPECT_FALSE(validat_fiberLinks());
        c.repair();
        const std::vector<std::string> shown = boxes();
        ASSERT_FALSE(shown.empty());
        EXPECT_NE(shown.back().find(c.finding), std::string::npos) << shown.back();
    }
    EXPECT_TRUE(validat_fiberLinks());
}

TEST_F(ValidateTest, ARecordPointingAtARecordOfTheWrongTypeIsAnInternalFailure)
{
    tagDEVICE* device = device_saveNew();
    device->lpUnit = reinterpret_cast<tagUNIT*>(cable_saveNew("C", CABLE_MM_JUMPER, "1"));
    EXPECT_INTERNAL_FAILURE(AutoValidate());
}

TEST_F(ValidateTest, AnUnconnectedStringMissingFromTheOrphanListIsToldNotFatal)
{
    tagHOS* hos = hos_create(stringtp_createDefault(), "S");
    EXPECT_EQ(AutoValidate(), 1);
    EXPECT_TRUE(boxes().empty()) << "a new string is an orphan";
    removeOCLHosOrphans(&hos->hdr);
    user.answerBox(IDOK);
    EXPECT_EQ(AutoValidate(), 1);
    const std::vector<std::string> shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("The string orphan list does not match"), std::string::npos) << shown[0];
}

} // namespace

namespace {

// Models built as the bundled sample and the large installation are: no
// check ends the program and no cable, fibre-link, host, string or switch
// check reports anything. The sample is joined by the connect engine and
// holds together, as built and as its file reads. The large installation's
// builder hangs cable ends below their sources without the engine's
// bookkeeping, so its orphan lists still name connected controllers and
// switches and its chained patchports carry no side flags: those findings,
// and only those, are told.
class ValidModelTest : public ValidateTest {
protected:
    void SetUp() override
    {
        ValidateTest::SetUp();
        setNMachines(0);
    }
    void expectOnly(const std::vector<std::string>& findings)
    {
        for (size_t i = 0; i < findings.size(); ++i)
            user.answerBox(IDOK);
        EXPECT_EQ(AutoValidate(), 1);
        const std::vector<std::string> shown = boxes();
        ASSERT_EQ(shown.size(), findings.size());
        for (size_t i = 0; i < findings.size(); ++i)
            EXPECT_NE(shown[i].find(findings[i]), std::string::npos) << shown[i];
    }
};

constexpr char kControllerOrphans[] = "The controller orphan list does not match";
constexpr char kSwitchOrphans[] = "The switch orphan list does not match";

TEST_F(ValidModelTest, TheBundledSampleAsBuiltReportsNothing)
{
    chpidTypeSet_createBuiltIn();
    kwbplant::buildSamplePlant();
    expectOnly({});
}

// What the file keeps is what a user's validation meets: the orphan lists,
// the patchport sides and the fibre links as saved.
TEST_F(ValidModelTest, TheBundledSampleAsReadFromItsFileReportsNothing)
{
    ASSERT_TRUE(kwbtest::readSampleFile());
    ASSERT_EQ(getNMachines(), 2);
    ASSERT_GT(op_countObjs(TYPE_TAMBOLINK), 0) << "the serial connections carry their links";
    expectOnly({});
}

TEST_F(ValidModelTest, TheLargeInstallationWithEveryOptionEndsNothing)
{
    chpidTypeSet_createBuiltIn();
    kwbtest::HostModel host;
    kwbtest::LargeInstallationOptions options;
    options.patchports = true;
    options.daisyChains = true;
    options.volsers = true;
    kwbtest::buildLargeInstallation(host, 1, options);
    ASSERT_GT(op_countObjs(TYPE_HDEV), 200) << "past the VOLSER check's limit";
    expectOnly({"A patchport's flags do not match", kControllerOrphans, kSwitchOrphans});
}

} // namespace
