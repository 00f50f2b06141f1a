// Create > Controller... on the bundled sample, online with the HOM server
// stand-in in-process: the sample's description of "3990" (two segments),
// the label proposed past the sample's own labels, the new controller
// placed on the diagram, and Undo taking it away again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "di/distart.h"
#include "di/find.h"
#include "di/hcuchpidlist.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/objname.h"
#include "di/pdfparse.h"
#include "di/relsets.h"
#include "di/subsystp.h"
#include "graf/select.h"
#include "hi/hcu.h"
#include "hi/hcuproc.h"
#include "hi/lhrec.h"
#include "hi/rhcui.h"
#include "hi/rhtrans.h"
#include "hostdlg_fixture.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/ctrl/ctrledit.h"
#include "main/ctrl/cudialogs.h"
#include "main/ctrl/cuprocdefs.h"
#include "main/ctrl/devcre4.h"
#include "main/ctrl/devdialogs.h"
#include "main/ctrl/strdialogs.h"
#include "main/ctrl/unitdialogs.h"
#include "main/listbox.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "objs/records_phys.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "plat/controls.h"
#include "plat/res.h"
#include "rh_builder_fixture.h"
#include "support/sample_additions.h"
#include "support/sample_file.h"

namespace maintest {
namespace {

// The bundled sample is opened before each test, with no undo units and an empty host log, so that
// undo texts and logged requests come from the test's own commands. The commands open dialogs,
// whose answers have to be queued before the command runs.
class CuSampleTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as the window and the host used below come from it.
        HostDialogTest::SetUp();
        setGotoObject(nullptr);
        di_Init(plat_moduleHandle(nullptr), window());
        // A failed assert in SetUp keeps the test body from running, so the tests can rely on the
        // sample being there.
        ASSERT_TRUE(openSample());
        // The units are dropped after the open, so that a test's Undo cannot meet one that the
        // open left behind.
        dropUnits();
        host().server().clearLog();
    }
    void TearDown() override
    {
        // SetUp's steps in reverse: the units go first, then di_Init gives up the window, and the
        // base class is torn down last.
        dropUnits();
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    // As the menu runs it: the command, then the diagram built again.
    static void command(UINT id) { main_command(id); }
    // Create > String... with the string descriptions the program's open
    // reads: NEWDASD, eight 3390 from 0A00; null when none was made.
    tagHOS* createNewDasd()
    {
        // The descriptions are loaded in a null unit of their own, closed before the command
        // starts. Dropping the units afterwards leaves the creation of the string as the one thing
        // to undo.
        uow_startNull(__FILE_NAME__, __LINE__);
        EXPECT_TRUE(pdfparse_loadStringPDFs(window()));
        uow_end("");
        dropUnits();
        kwbtest::answerNewDasd(user);
        command(IDM_CREATE_STRING);
        // The command hands back no object, so the new string is looked up by its label among the
        // records. The cast relies on a record beginning with its header.
        for (tagHEADER* record : op_recordsOf(TYPE_HOS))
            if (std::string(reinterpret_cast<tagHOS*>(record)->szName) == "NEWDASD")
                return reinterpret_cast<tagHOS*>(record);
        return nullptr;
    }
};

TEST_F(CuSampleTest, ANewControllerOfTheSampleTakesTheProposedLabelAndUndoRemovesIt)
{
    const int32_t controllers = op_countObjs(TYPE_CONTROLLER);
    // The label 3990 #1 can be expected below only if no controller of the sample has it yet, so
    // this is checked first.
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER))
        ASSERT_STRNE(reinterpret_cast<tagCONTROLLER*>(record)->szName, "3990 #1");
    user.answerDialog(PCUHCU_CREATE_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        d.type(PCUHCU_IDC_TYPE, "3990");
        // Typing the type fills the label list with its proposal. The test does not type a label,
        // so the one found on the new controller is the proposed one.
        EXPECT_EQ(d.items(PCUHCU_IDC_LABEL), std::vector<std::string>{"3990 #1"});
        d.type(PCUHCU_IDC_NUMBER, "2400");
        d.ok();
    });
    // No chooser: the sample file's own description of 3990 has no
    // adapters and makes no controller. The sample's 3990 has two
    // segments: the second's control unit is left for later.
    user.answerDialog(PCUHCU_ADD_CONTROL_UNIT_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    command(IDM_CREATE_CONTROLLER);
    // The number typed in the dialog is hexadecimal, hence 0x2400. The asserts stop the test
    // before a null pointer is followed.
    tagHCU* made = HCu_find(0x2400);
    ASSERT_NE(made, nullptr);
    tagCONTROLLER* own = HCu_findController(made);
    ASSERT_NE(own, nullptr);
    EXPECT_STREQ(own->szName, "3990 #1");
    EXPECT_STREQ(own->lpSubsystem->lpSubsysType->szName, "Storage Controller 3990");
    EXPECT_EQ(op_countObjs(TYPE_CONTROLLER), controllers + 1);
    EXPECT_GT(own->place.rc.right, own->place.rc.left) << "placed on the diagram";
    EXPECT_EQ(undoText(), "Undo creation of Control Unit 2400\tAlt+Backspace");
    // One Undo takes away the control unit and its controller together: the number is no longer
    // found and the count is back at its first value.
    command(IDM_EDIT_UNDO);
    EXPECT_EQ(HCu_find(0x2400), nullptr);
    EXPECT_EQ(op_countObjs(TYPE_CONTROLLER), controllers);
}

TEST_F(CuSampleTest, ANewStringOfTheSampleIsDrawnAndUndoRemovesIt)
{
    const int32_t strings = op_countObjs(TYPE_HOS);
    tagHOS* made = createNewDasd();
    // The count is checked as well as the name, so that a command making more than one string
    // would be noticed.
    ASSERT_EQ(op_countObjs(TYPE_HOS), strings + 1);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->szName, "NEWDASD");
    // The sample file's own string types of 3390 hold no units: the
    // library's description, without a chooser.
    EXPECT_STREQ(made->lpStringType->szName, "DASD String 3390");
    // Eight devices from 0A00 end at 0A00 + 7 = 0A07.
    EXPECT_STREQ(hos_szAddressRange(made), "0A00-0A07");
    EXPECT_GT(made->place.rc.right, made->place.rc.left) << "placed on the diagram";
    EXPECT_EQ(undoText(), "Undo creation of String NEWDASD\tAlt+Backspace");
    command(IDM_EDIT_UNDO);
    EXPECT_EQ(op_countObjs(TYPE_HOS), strings);
    // The lookup takes the device number in the upper 16 bits, so 0A00 becomes 0x0A000000. Finding
    // nothing shows that Undo removed the string's devices too, not just the string.
    EXPECT_EQ(hiHDev_find(0x0A00u << 16), nullptr);
}

TEST_F(CuSampleTest, TheDirectControllersUnitListsItsDefinitionsAndOpensItsEditors)
{
    tagHCU* cu = HCu_find(0x2000);
    ASSERT_NE(cu, nullptr);
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        // The list keeps its view between openings, so the test sets the view itself and does not
        // rely on the last one used.
        d.click(PCUPROC_IDC_VIEW_CHPIDS);
        EXPECT_EQ(d.text(PCUPROC_IDC_CU_TEXT), "2000 2105");
        // A CUADD of 0 is a value and is shown, unlike a CUADD of none, whose column stays blank.
        // The CHPIDs carry no star because they have a route.
        EXPECT_EQ(d.items(PCUPROC_IDC_LIST), (std::vector<std::string>{"PROCB.0\t0\t50\t51", "PROCB.1\t0\t54\t55"}));
        EXPECT_FALSE(d.visible(PCUPROC_IDC_NO_ROUTE)) << "every CHPID is cabled to the controller";
        d.click(PCUPROC_IDC_VIEW_UNITADDS);
        EXPECT_EQ(d.items(PCUPROC_IDC_LIST), (std::vector<std::string>{"PROCB.0\t0", "PROCB.1\t0"}))
            << "the sample gives its definitions no ranges";
        d.click(PCUPROC_IDC_VIEW_CHPIDS);
        // Both rows are selected when the list opens. Taking out row 1 leaves PROCB.0, so the
        // click on Edit opens the editor for that definition.
        SendMessage(d.item(PCUPROC_IDC_LIST), LB_SETSEL, FALSE, 1);
        d.click(PCUPROC_IDC_EDIT);
        d.cancel();
    });
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUPROC_IDC_CU_NUMBER), "2000");
        EXPECT_EQ(d.text(PCUPROC_IDC_PROCESSOR), "PROCB.0");
        EXPECT_EQ(d.text(PCUPROC_IDC_CUADD), "0");
        EXPECT_EQ(d.text(PCUPROC_IDC_MORE_RANGES), "(0 additional ranges)");
        // The definition has no ranges, so the 00 and 32 that the ranges dialog shows in its first
        // row can come just from what is typed here. The dialog opens on the editor's fields, not
        // on the stored definition.
        d.setText(PCUPROC_IDC_UNIT_ADDRESS, "00");
        d.setText(PCUPROC_IDC_UNITS, "32");
        d.click(PCUPROC_IDC_UNITADDS);
        d.cancel();
    });
    user.answerDialog(PCUHCU_UNITADD_RANGES_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUPROC_IDC_RANGE_ADDRESS), "00");
        EXPECT_EQ(d.text(PCUPROC_IDC_RANGE_UNITS), "32");
        d.cancel();
    });
    // The three dialogs are closed with Cancel, so the values typed into the editor must not reach
    // the store and the result is 0.
    expectStoreUnchanged([&] { EXPECT_EQ(pcuhcu_showCuProcessorDefinitions(window(), cu, 0, true, nullptr), 0); });
}

TEST_F(CuSampleTest, ThePendingEditorOpensOnTheDirectControllersUnits)
{
    tagHCU* first = HCu_find(0x2000);
    tagHCU* second = HCu_find(0x2100);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The host holds the definitions as the sample does.
    for (const tagHCU* cu : {first, second})
        for (int32_t i = 0; i < vla_size(cu->vlaHCuProcs); ++i) {
            const auto* d = reinterpret_cast<const tagHCUPROC*>(vla_get(cu->vlaHCuProcs, i));
            // The structure starts zeroed, so protocol, concurrency and range count are 0 in the
            // host's record. That fits the sample's definitions, which have no ranges.
            LHCAI cai{};
            cai.ulCuNumber = static_cast<int32_t>(cu->ulCuNumber);
            lstrcpy(cai.szProcId, d->lpHProc->szProcId);
            cai.ulCuAddr = static_cast<int32_t>(d->ulCuAddr);
            cai.ulCssId = static_cast<int32_t>(d->ulCssId);
            cai.bCuAddrGiven = HCUPROC_GIVEN_NO;
            HomRecord r = kwbtest::builderRecord("CAI ", RH_CAI_SIZE);
            // The local structure is converted into the host's record layout. The buffer has to be
            // a full CAI record, which is why it is built with RH_CAI_SIZE first.
            lh2rh_CAI(&cai, r.data());
            host().put(r);
        }
    tagHCP* css0 = HCuProc_getHCP(reinterpret_cast<tagHCUPROC*>(vla_get(first->vlaHCuProcs, 0)));
    HCuChpidList list(first);
    user.answerDialog(PCUHCU_EDIT_MULTIPLE_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUPROC_IDC_TYPE_MODEL), "2105");
        EXPECT_EQ(d.text(PCUPROC_IDC_CUADD), "0") << "the definition's own";
        // The numbers of the units passed in are paired with proposals that count up from 00: 2000
        // gets 00 and 2100 gets 01. The CUADD field does not start from these but from the
        // definition.
        EXPECT_EQ(d.text(PCUPROC_IDC_PROPOSALS), "(2000,00) (2100,01) ");
        d.cancel();
    });
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUPROC_IDC_CU_NUMBER), "2000");
        d.cancel();
    });
    expectStoreUnchanged([&] {
        // The caller picks the dialog together with its help id: the multiple one for two control
        // units, the plain editor for one. Both are cancelled, so both calls return 0 and leave
        // the store alone.
        EXPECT_EQ(pcuhcu_editPendingCuProcAttrs(window(), list, {first, second}, {css0}, 0,
                                                PCUHCU_EDIT_MULTIPLE_DEFINITION_DIALOG,
                                                PCUHCU_EDIT_MULTIPLE_DEFINITION_HELP),
                  0);
        EXPECT_EQ(pcuhcu_editPendingCuProcAttrs(window(), list, {first}, {css0}, 0, PCUHCU_EDIT_DEFINITION_DIALOG,
                                                PCUHCU_EDIT_DEFINITION_HELP),
                  0);
    });
}

TEST_F(CuSampleTest, EditOfDASD07ShowsItsFieldsAndItsDescriptionSavesForTheReader)
{
    tagCONTROLLER* dasd07 = nullptr;
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER))
        if (std::string(reinterpret_cast<tagCONTROLLER*>(record)->szName) == "DASD07")
            dasd07 = reinterpret_cast<tagCONTROLLER*>(record);
    ASSERT_NE(dasd07, nullptr);
    // The edit command works on the selected object, so older selections are cleared before the
    // controller is selected.
    sel_clearSelections();
    sel_selectObj(&dasd07->hdr);
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUHCU_IDC_CTRL_LABEL), "DASD07");
        EXPECT_EQ(d.text(PCUHCU_IDC_CTRL_SERIAL), "75-12345");
        d.cancel();
    });
    expectStoreUnchanged([&] { command(IDM_POPUP_PCU_EDIT); });

    // Saved into a scratch description folder, the file is read back as a
    // type of its own.
    namespace fs = std::filesystem;
    // mkdtemp replaces the six X in place and therefore needs a writable buffer, which
    // pattern.data() gives it.
    std::string pattern = (fs::temp_directory_path() / "kwbctrlsaveXXXXXX").string();
    const fs::path scratch = mkdtemp(pattern.data());
    // The description is saved into CPDFA, while the reader further down is given the scratch
    // folder that holds it.
    fs::create_directories(scratch / "CPDFA");
    util_setPrivateProfileString("PDFSAVEDIR", (scratch / "CPDFA").string().c_str());
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        // The save is complete when this click returns, so the Cancel after it closes the editor
        // but leaves the written file in place.
        d.click(PCUHCU_IDC_CTRL_SAVE_DESCRIPTION);
        d.cancel();
    });
    user.answerDialog(PCUHCU_SPECIFY_SUBSYSTEM_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(PCUHCU_IDC_SUBSYSTEM_NAME, "Sample DASD07");
        // OK in this dialog opens the file dialog, so its answer is queued first. The second
        // function checks the name proposed there, My2105, before the path above is used.
        user.answerFileDialog(kwbtest::FileAnswer::path((scratch / "CPDFA" / "My2105.txt").string()),
                              [](const PlatWait& w) { EXPECT_EQ(w.initialFile, "My2105"); });
        d.ok();
    });
    command(IDM_POPUP_PCU_EDIT);
    sel_clearSelections();
    pcuhcu7_freeKnownSubsystems();
    // The controller's present type is kept for comparison with the one read from the file. That
    // one is found by Sample DASD07, the name typed when it was saved.
    const tagSUBSYSTYPE* own = dasd07->lpSubsystem->lpSubsysType;
    uow_startNull(__FILE_NAME__, __LINE__);
    EXPECT_TRUE(pdfparse_loadControllerPDFsFrom(window(), (scratch.string() + "/").c_str()));
    uow_end("");
    const tagSUBSYSTYPE* read = subsystp_find("Sample DASD07");
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->szUnitType, own->szUnitType);
    // The description has to give as many controllers as the saved subsystem holds.
    EXPECT_EQ(read->lCtrlCount, vla_size(dasd07->lpSubsystem->vlaControllers));
    fs::remove_all(scratch);
}

TEST_F(CuSampleTest, TheEditOfASegmentOrADeviceInterfaceEditsItsController)
{
    tagCONTROLLER* dasd07 = nullptr;
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER))
        if (std::string(reinterpret_cast<tagCONTROLLER*>(record)->szName) == "DASD07")
            dasd07 = reinterpret_cast<tagCONTROLLER*>(record);
    ASSERT_NE(dasd07, nullptr);
    auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(dasd07->vlaSegments, 0));
    // The sizes are asserted before the first element is taken, here and for the device interfaces
    // below.
    ASSERT_GT(vla_size(segment->vlaDAs), 0);
    const auto* da = reinterpret_cast<const tagDA*>(vla_get(segment->vlaDAs, 0));
    ASSERT_GT(vla_size(da->vlaDevInts), 0);
    auto* devInt = reinterpret_cast<tagDEVINT*>(vla_get(da->vlaDevInts, 0));
    // A segment and a device interface have edit commands of their own, yet both must lead up to
    // the editor of the controller that holds them, DASD07.
    const struct {
        UINT command;
        tagHEADER* selected;
    } cases[] = {{IDM_POPUP_SEG_EDIT, &segment->hdr}, {IDM_POPUP_DEVINT_EDIT, &devInt->hdr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        sel_clearSelections();
        sel_selectObj(c.selected);
        user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(PCUHCU_IDC_CTRL_LABEL), "DASD07");
            d.cancel();
        });
        expectStoreUnchanged([&] { command(c.command); });
    }
    sel_clearSelections();
}

// The string interface's Connect... on the sample: its controller opened
// and its device interface selected; a new string connected Standard to
// DASD07's first device interface, its devices defined to the control unit
// there.
TEST_F(CuSampleTest, ConnectOfAStringInterfaceOpensOnItsTargetAndConnectsANewString)
{
    tagHOS* dasd01 = nullptr;
    tagCONTROLLER* dasd07 = nullptr;
    for (tagHEADER* record : op_recordsOf(TYPE_HOS))
        if (std::string(reinterpret_cast<tagHOS*>(record)->szName) == "DASD01-0")
            dasd01 = reinterpret_cast<tagHOS*>(record);
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER))
        if (std::string(reinterpret_cast<tagCONTROLLER*>(record)->szName) == "DASD07")
            dasd07 = reinterpret_cast<tagCONTROLLER*>(record);
    ASSERT_NE(dasd01, nullptr);
    ASSERT_NE(dasd07, nullptr);
    auto* hosInt = reinterpret_cast<tagHOSINT*>(vla_get(dasd01->vlaHosInts, 0));
    // The expected rows are built with the program's own function. The test thus fixes the object,
    // its level and whether it is expanded, but not the wording of the row.
    auto rowOf = [](const void* object, int32_t level, bool expandable, bool expanded) {
        char text[RINGSTRING_SIZE] = {};
        listbox_buildListBoxString(text, sizeof text, object, level, expandable, expanded);
        return std::string(text);
    };
    const tagCONTROLLER* owner = devInt_getController(hosInt->lpDevInt);
    sel_clearSelections();
    sel_selectObj(&hosInt->cm.hdr);
    user.answerDialog(DEVCRE4_SELECT_DEVICE_INTERFACE_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<std::string> rows = d.items(DEVCRE4_IDC_TARGETS);
        // Without a selection the list gives -1, which becomes a huge size_t and fails the first
        // assert. The second one keeps at - 1 inside the list for the look at the row above.
        const auto at = static_cast<size_t>(d.selection(DEVCRE4_IDC_TARGETS));
        ASSERT_LT(at, rows.size());
        ASSERT_GT(at, 0u);
        EXPECT_EQ(rows[at], rowOf(hosInt->lpDevInt, 1, false, false));
        // The owning controller stands expanded at level 0, directly above its device interface at
        // level 1.
        EXPECT_EQ(rows[at - 1], rowOf(owner, 0, true, true));
        d.cancel();
    });
    expectStoreUnchanged([&] { command(IDM_POPUP_HOSINT_CONNECT); });

    tagHOS* made = createNewDasd();
    ASSERT_NE(made, nullptr);
    auto* newInt = reinterpret_cast<tagHOSINT*>(vla_get(made->vlaHosInts, 0));
    OclTemplate<tagDEVINT> devInts(8);
    controller_devIntSet(dasd07, devInts.getOclRef());
    tagDEVINT* target = devInts.at(0);
    OclTemplate<tagHCU> reached(4);
    devInt_HCuComSet(target, reached.getOclRef());
    // Element 0 is used for the host's record below and for the check of the string's device at
    // the end, so there has to be exactly one control unit.
    ASSERT_EQ(reached.size(), 1);
    // The sample's control unit there on the host, as a refresh leaves it.
    LHCUI cui{};
    HCu_toLHCUI(&cui, reached.at(0));
    HomRecord record = kwbtest::builderRecord("CUI ", RH_CUI_SIZE);
    lh2rh_CUI(&cui, record.data());
    host().put(record);
    sel_clearSelections();
    sel_selectObj(&newInt->cm.hdr);
    user.answerDialog(DEVCRE4_SELECT_DEVICE_INTERFACE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.selection(DEVCRE4_IDC_TARGETS), -1) << "not connected, no controller given";
        const std::vector<std::string> rows = d.items(DEVCRE4_IDC_TARGETS);
        // The interface has no target yet, so the list opens with DASD07 collapsed. The row is
        // looked up as expandable but not expanded; with any other state the text built here would
        // not stand for it.
        const auto row = std::find(rows.begin(), rows.end(), rowOf(dasd07, 0, true, false));
        ASSERT_NE(row, rows.end());
        // The double click expands DASD07. Until then its device interfaces have no rows, and the
        // selection on the next line would find nothing.
        d.doubleClick(DEVCRE4_IDC_TARGETS, static_cast<int>(row - rows.begin()));
        d.select(DEVCRE4_IDC_TARGETS, rowOf(target, 1, false, false));
        // Standard makes the connection and closes the dialog, so no OK follows.
        d.click(DEVCRE4_IDC_STANDARD);
    });
    command(IDM_POPUP_HOSINT_CONNECT);
    sel_clearSelections();
    EXPECT_EQ(newInt->lpDevInt, target);
    const tagHDEV* first = hos_firstHDev(made);
    ASSERT_NE(first, nullptr);
    // An index of 0 or more means that the string's first device now lists the control unit
    // reached through the chosen interface.
    EXPECT_GE(vla_findObjIndex(first->vlaHCus, reinterpret_cast<intptr_t>(reached.at(0))), 0);
    EXPECT_EQ(undoText(), "Undo connect of " + std::string(nameObjectBarTextPtr(newInt)) + "\tAlt+Backspace");
}

// String... of the sample's DASD01-0 from its context menu, and of its
// interface: H0 on DASD01 with the device count; its edit and its
// interface count opened from there and cancelled; Edit... of the string.
TEST_F(CuSampleTest, TheStringDialogsOpenOnASampleString)
{
    tagHOS* dasd01 = nullptr;
    for (tagHEADER* record : op_recordsOf(TYPE_HOS))
        if (std::string(reinterpret_cast<tagHOS*>(record)->szName) == "DASD01-0")
            dasd01 = reinterpret_cast<tagHOS*>(record);
    ASSERT_NE(dasd01, nullptr);
    auto* hosInt = reinterpret_cast<tagHOSINT*>(vla_get(dasd01->vlaHosInts, 0));
    const std::string devices = std::to_string(hos_countHDevs(dasd01));
    // The string and its interface open the same dialog with the same contents; they differ in the
    // row selected at the start.
    for (tagHEADER* selected : {&dasd01->hdr, &hosInt->cm.hdr}) {
        sel_clearSelections();
        sel_selectObj(selected);
        user.answerDialog(DEVCRE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(DEVCRE_IDC_STR_NAME), "DASD01-0");
            EXPECT_EQ(d.text(DEVCRE_IDC_STR_DEVICES), devices);
            const std::vector<std::string> rows = d.items(DEVCRE_IDC_STR_INTERFACES);
            ASSERT_EQ(rows.size(), 1u);
            // Searching backwards from position 0 can match just at the start, so the row has to
            // begin with H0 and a blank.
            EXPECT_EQ(rows[0].rfind("H0 ", 0), 0u) << rows[0];
            EXPECT_NE(rows[0].find("DASD01"), std::string::npos) << rows[0];
            // Opened from the string, the list has no row selected; opened from the interface, it
            // has that interface's row selected.
            EXPECT_EQ(SendDlgItemMessage(d.hwnd(), DEVCRE_IDC_STR_INTERFACES, LB_GETSELCOUNT, 0, 0),
                      selected == &dasd01->hdr ? 0 : 1);
            // Three dialogs nest here: the string, its edit and the interface count. Each inner
            // answer is queued in the handler of the dialog that opens it, before the click, and
            // the innermost closes first.
            user.answerDialog(DEVCRE_EDIT_STRING_DIALOG, [&](kwbtest::Dialog& e) {
                EXPECT_EQ(e.text(DEVCRE_IDC_ES_LABEL), "DASD01-0");
                user.answerDialog(DEVCRE_HOSINT_COUNT_DIALOG, [&](kwbtest::Dialog& c) {
                    EXPECT_EQ(c.text(DEVCRE_IDC_HI_COUNT), "1");
                    c.cancel();
                });
                e.click(DEVCRE_IDC_ES_COUNT);
                e.cancel();
            });
            d.click(DEVCRE_IDC_STR_EDIT);
            d.cancel();
        });
        expectStoreUnchanged([&] { command(IDM_POPUP_HOS); });
    }
    sel_clearSelections();
    sel_selectObj(&dasd01->hdr);
    // The edit dialog is now opened from the menu command itself, without the string dialog around
    // it, and shows the same device count.
    user.answerDialog(DEVCRE_EDIT_STRING_DIALOG, [&](kwbtest::Dialog& e) {
        EXPECT_EQ(e.text(DEVCRE_IDC_STR_DEVICES), devices);
        e.cancel();
    });
    expectStoreUnchanged([&] { command(IDM_POPUP_HOS_EDIT); });
}

// A DASD unit's Edit... on the sample with its serial number; the units'
// devices of its string listing its volumes in number order.
TEST_F(CuSampleTest, TheUnitDialogsOpenOnASampleUnit)
{
    tagHOS* dasd01 = nullptr;
    for (tagHEADER* record : op_recordsOf(TYPE_HOS))
        if (std::string(reinterpret_cast<tagHOS*>(record)->szName) == "DASD01-0")
            dasd01 = reinterpret_cast<tagHOS*>(record);
    ASSERT_NE(dasd01, nullptr);
    auto* unit = reinterpret_cast<tagUNIT*>(vla_get(dasd01->vlaUnits, 0));
    sel_clearSelections();
    sel_selectObj(&unit->hdr);
    user.answerDialog(DEVCRE_EDIT_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        // The fields are compared with the unit's record, so the test does not depend on the
        // sample's actual serial number or label.
        EXPECT_EQ(d.text(DEVCRE_IDC_UNIT_SERIAL), unit->szSerial);
        EXPECT_EQ(d.text(DEVCRE_IDC_UNIT_LABEL), unit->szName);
        d.cancel();
    });
    expectStoreUnchanged([&] { command(IDM_POPUP_UNIT_EDIT); });
    user.answerDialog(DEVCRE_UNITS_DEVICES_DIALOG, [&](kwbtest::Dialog& d) {
        const auto rows = d.drawnRows(DEVCRE_IDC_UD_LIST);
        // Rows 1 and 2 are read next, so the list needs at least three.
        ASSERT_GT(rows.size(), 2u);
        // The first five characters are a tab and the four digits of the device number. Finding
        // 1000 directly before 1001 shows the number order.
        EXPECT_EQ(rows[1].text.substr(0, 5), "\t1000");
        EXPECT_EQ(rows[2].text.substr(0, 5), "\t1001");
        // Row 1 is device 1000, so the assign dialog opened below has to show that number.
        d.select(DEVCRE_IDC_UD_LIST, 1);
        user.answerDialog(DEVCRE_ASSIGN_TO_UNIT_DIALOG, [&](kwbtest::Dialog& a) {
            EXPECT_EQ(a.text(DEVCRE_IDC_AU_NUMBER), "1000");
            a.cancel();
        });
        d.click(DEVCRE_IDC_UD_ASSIGN);
        d.cancel();
    });
    // This dialog is opened by a direct call instead of a menu command, which lets the test check
    // its result: 0 after Cancel.
    expectStoreUnchanged([&] { EXPECT_EQ(devcre_showUnitsDevices(window(), dasd01), 0); });
}

} // namespace
} // namespace maintest
