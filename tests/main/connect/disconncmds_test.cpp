// The disconnect commands on the bundled sample: DASD07's first CU
// interface, cabled straight to PROCB.0.50, broken at its one place without
// asking, or refused while its link is permanent; the link from PROCA.20
// through CAB01P101 to SWCH_61.00, broken where the user chooses in
// Disconnect; a channel path cut in the model only, or only checked.
#include "main/connect/disconncmds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <plat/msgbox.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/panel.h"
#include "hostdlg_fixture.h"
#include "main/connect/tambolink.h"
#include "main/uow.h"
#include "objs/comp.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "support/sample_file.h"
#include "support/sample_interfaces.h"

namespace maintest {
namespace {

constexpr char kAllPermanent[] =
    "The connection between %s and %s cannot be broken because all of its links are marked as permanent. Use the "
    "Connection is Permanent option on the Assign Cable dialog to change the connection type.";

constexpr char kStandalone[] = "\nQAV0212E Operation not allowed in Standalone Mode.";

std::string allPermanent(const ConnectionInterface& a, const ConnectionInterface& b)
{
    std::string text = kAllPermanent;
    text.replace(text.find("%s"), 2, a.getShortName());
    text.replace(text.find("%s"), 2, b.getShortName());
    return text;
}

class DisconnectCommandTest : public HostDialogTest {
protected:
    DisconnectCommandTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        cuInt = kwbtest::sampleCuInterface("DASD07", 0);
        for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR))
            if (std::strcmp(patchport_szLabel(reinterpret_cast<tagCONNECTOR*>(record)), "CAB01P101") == 0)
                patchport = reinterpret_cast<tagCONNECTOR*>(record);
        ASSERT_NE(patchport, nullptr);
        tagTAMBOLINK* link = patchport_getTamboLink(patchport);
        path = reinterpret_cast<tagPATH*>(vla_get(link->vlaMembers, 0));
        port = reinterpret_cast<tagPHYSOBJ*>(vla_getLast(link->vlaMembers));
        uow_end("");
        dropUnits();
        uow_start(__FILE_NAME__, __LINE__);
    }
    void TearDown() override
    {
        uow_backout();
        dropUnits();
        HostDialogTest::TearDown();
    }

    tagCUINT* cuInt = nullptr;
    tagCONNECTOR* patchport = nullptr;
    tagPATH* path = nullptr;
    tagPHYSOBJ* port = nullptr;
};

TEST_F(DisconnectCommandTest, OnePlaceBreaksWithoutAskingAndAPermanentLinkIsRefused)
{
    const ConnectionInterface ci(cuInt);
    const ConnectionInterface logical = ci.getLogicalConnection();
    ASSERT_FALSE(logical.isNull());
    cmInt_setConnectionPermanent(cuInt, true);
    StoreNote* before = comp_noteStore();
    user.answerBox(IDOK, {allPermanent(ci, logical), std::nullopt, MB_OK | MB_ICONWARNING});
    EXPECT_FALSE(main_disconnectPhysObj(window(), &cuInt->cm.hdr));
    EXPECT_NE(comp_compareWithNote(before), COMP_FAIL) << "nothing changed";
    // Its one place is broken at once: standalone, the host refuses the
    // CU-CHPID links' removal first, and the model stays.
    cmInt_setConnectionPermanent(cuInt, false);
    user.answerBox(IDOK, {kStandalone, std::nullopt, std::nullopt});
    EXPECT_FALSE(main_disconnectPhysObj(window(), &cuInt->cm.hdr));
    EXPECT_FALSE(ci.getLogicalConnection().isNull());
    EXPECT_EQ(user.log(PlatLogKind::Dialog).size(), 0u) << "no Disconnect dialog";
    // A model cut leaves nothing to disconnect.
    ASSERT_TRUE(main_disconnectSelectedPath(window(), reinterpret_cast<tagPATH*>(cmInt_superObj(cuInt)), false));
    EXPECT_FALSE(main_disconnectPhysObj(window(), &cuInt->cm.hdr));
    EXPECT_TRUE(main_disconnectInterface(window(), ci));
}

TEST_F(DisconnectCommandTest, SeveralPlacesAreChosenInDisconnect)
{
    const ConnectionInterface ci(port);
    user.answerDialog(DISCONNECTPOS_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_FALSE(main_disconnectPhysObj(window(), &port->hdr));
    EXPECT_FALSE(ci.getLogicalConnection().isNull()) << "cancelled";
    // The complete disconnect at the chosen place, the cable from PROCA.20
    // to the patchport, cuts the model before the host's switch ports, which
    // standalone refuses: the caller backs its unit out.
    user.answerDialog(DISCONNECTPOS_DIALOG, [](kwbtest::Dialog& d) {
        d.select(TAMBOLINK_IDC_COMPOSITION, 1);
        d.ok();
    });
    user.answerBox(IDOK, {kStandalone, std::nullopt, std::nullopt});
    EXPECT_FALSE(main_disconnectPhysObj(window(), &port->hdr));
    EXPECT_EQ(patchport->lpUpper, nullptr);
    EXPECT_EQ(cmInt_superObj(port), &patchport->cm.hdr) << "the patchport stays with the switch port";
}

TEST_F(DisconnectCommandTest, APathIsCutInTheModelOnlyOrOnlyChecked)
{
    StoreNote* before = comp_noteStore();
    EXPECT_TRUE(main_disconnectSelectedPath(window(), path, true)) << "through a patchport, without a dialog";
    EXPECT_NE(comp_compareWithNote(before), COMP_FAIL);
    user.answerDialog(DISCONNECTPOS_DIALOG, [](kwbtest::Dialog& d) {
        d.select(TAMBOLINK_IDC_COMPOSITION, 3);
        d.ok();
    });
    EXPECT_TRUE(main_disconnectSelectedPath(window(), path, false));
    EXPECT_EQ(patchport->lpLower, nullptr) << "cut below the patchport";
    EXPECT_EQ(patchport->lpUpper, &path->hdr);
    // A path cabled straight to its CU interface.
    auto* straight = reinterpret_cast<tagPATH*>(cmInt_superObj(cuInt));
    EXPECT_TRUE(main_disconnectSelectedPath(window(), straight, false));
    EXPECT_EQ(cmInt_superObj(cuInt), nullptr);
    EXPECT_TRUE(main_disconnectSelectedPath(window(), straight, false)) << "no cable ends left";
}

} // namespace
} // namespace maintest
