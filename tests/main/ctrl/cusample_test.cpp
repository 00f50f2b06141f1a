// Create > Controller... on the bundled sample, online with the HOM server
// stand-in in-process: the sample's description of "3990" (two segments),
// the label proposed past the sample's own labels, the new controller
// placed on the diagram, and Undo taking it away again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/distart.h"
#include "di/find.h"
#include "di/pdfparse.h"
#include "hostdlg_fixture.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/ctrl/cudialogs.h"
#include "main/uow.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records_phys.h"
#include "objs/undo.h"
#include "plat/res.h"
#include "support/sample_file.h"

namespace maintest {
namespace {

class CuSampleTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        setGotoObject(nullptr);
        di_Init(plat_moduleHandle(nullptr), window());
        // Read into a fresh store as a user opens it, with the description
        // files beside the library, and bound to the UPKO the session has
        // open.
        op_freePools();
        op_allocPools();
        undo_initUOW();
        uow_startNull(__FILE_NAME__, __LINE__);
        const bool read = kwbtest::readSampleFile();
        const bool loaded = read && pdfparse_loadControllerPDFs(window());
        tagHUPKO* upko = op_countObjs(TYPE_HUPKO) == 0 ? objs_getHUPKOPtrWithCreate() : objs_getHUPKOPtr();
        undo_save(&upko->hdr);
        lstrcpy(upko->szUpkoName, kUpko);
        uow_end("");
        ASSERT_TRUE(read && loaded);
        dropUnits();
        host().server().clearLog();
    }
    void TearDown() override
    {
        dropUnits();
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    // As the menu runs it: the command, then the diagram built again.
    static void command(UINT id) { main_command(id); }
};

TEST_F(CuSampleTest, ANewControllerOfTheSampleTakesTheProposedLabelAndUndoRemovesIt)
{
    const int32_t controllers = op_countObjs(TYPE_CONTROLLER);
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER))
        ASSERT_STRNE(reinterpret_cast<tagCONTROLLER*>(record)->szName, "3990 #1");
    user.answerDialog(PCUHCU_CREATE_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        d.type(PCUHCU_IDC_TYPE, "3990");
        EXPECT_EQ(d.items(PCUHCU_IDC_LABEL), std::vector<std::string>{"3990 #1"});
        d.type(PCUHCU_IDC_NUMBER, "2400");
        d.ok();
    });
    // No chooser: the sample file's own description of 3990 has no
    // adapters and makes no controller. The sample's 3990 has two
    // segments: the second's control unit is left for later.
    user.answerDialog(PCUHCU_ADD_CONTROL_UNIT_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    command(IDM_CREATE_CONTROLLER);
    tagHCU* made = HCu_find(0x2400);
    ASSERT_NE(made, nullptr);
    tagCONTROLLER* own = HCu_findController(made);
    ASSERT_NE(own, nullptr);
    EXPECT_STREQ(own->szName, "3990 #1");
    EXPECT_STREQ(own->lpSubsystem->lpSubsysType->szName, "Storage Controller 3990");
    EXPECT_EQ(op_countObjs(TYPE_CONTROLLER), controllers + 1);
    EXPECT_GT(own->place.rc.right, own->place.rc.left) << "placed on the diagram";
    EXPECT_EQ(undoText(), "Undo creation of Control Unit 2400\tAlt+Backspace");
    command(IDM_EDIT_UNDO);
    EXPECT_EQ(HCu_find(0x2400), nullptr);
    EXPECT_EQ(op_countObjs(TYPE_CONTROLLER), controllers);
}

} // namespace
} // namespace maintest
