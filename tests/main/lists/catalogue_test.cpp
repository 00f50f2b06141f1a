// The object-list catalogue over the bundled sample's plant: the kinds and
// titles, the locate actions and their refusals, the edit actions' walks,
// a spanned CHPID's instances, and the Edit and Locate items that open the
// kind-specific list dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "../compare/mismatch_records.h"
#include "di/cmint.h"
#include "di/conintf.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/pcuquery.h"
#include "diagram_fixture.h"
#include "listroom.h"
#include "main/cabinet/cabview.h"
#include "main/chpiddlg.h"
#include "main/cmdids.h"
#include "main/connect/crossbar.h"
#include "main/ctc/cflist.h"
#include "main/ctrl/strdialogs.h"
#include "main/dev/devlistdlg.h"
#include "main/dir/dirdlg.h"
#include "main/machpart.h"
#include "main/macprocprops.h"
#include "main/mismatch/mcflist.h"
#include "main/mismatch/resolution.h"
#include "main/objcatalogue.h"
#include "main/objlistdlg.h"
#include "main/pcuhcu.h"
#include "main/recordtype.h"
#include "main/twil/twillist.h"
#include "main/uow.h"
#include "objs/obuhcp.h"
#include "objs/op.h"
#include "standin_answers.h"
#include "support/assert_hook.h"
#include "support/large_install.h"

namespace {

using maintest::DiagramTest;
using Lines = std::vector<std::string>;

// Adds to the diagram fixture the means to call a kind's locate or edit action directly, with a
// list built by hand and no window. Tests that are about menu items and list dialogs go through
// main_command instead. Either way the outcome is read from the selection, the call log and the
// answers left pending.
class CatalogueTest : public DiagramTest {
protected:
    // A list of the records, freed at the end of the test.
    template <class T> OCL listOf(const std::vector<T*>& records)
    {
        // The list stays owned by lists_; the returned OCL is only lent, so a caller must neither
        // free it nor keep it past the test.
        OclTemplate<tagHEADER>& list = lists_.emplace_back(8);
        // The cast relies on each record type beginning with its tagHEADER. An empty vector adds
        // nothing.
        for (T* record : records)
            list.add(reinterpret_cast<tagHEADER*>(record));
        return list.getOcl();
    }
    // The pointers are copied into a vector, so the result outlives the local list. The control
    // units themselves are not copied: a change through the result, such as setting eCFFlag,
    // changes the model.
    static std::vector<tagHCU*> controlUnitsOf(const tagCONTROLLER* controller)
    {
        OclTemplate<tagHCU> cus(8);
        controller_HCuSet(controller, cus.getOclRef());
        return cus.toVector();
    }
    // The kind's action is called without a check for null, so the kind must have one:
    // "Configuration Package", for example, has no locate action and would crash here.
    static bool locate(const char* kind, OCL objects)
    {
        return ObjectListCatalogue::find(kind).locate(nullptr, objects);
    }
    // The cancel flag is local and dropped, so a caller sees just the return value. A test that
    // needs the flag itself calls editEachObject.
    static bool edit(const char* kind, OCL objects)
    {
        int32_t cancel = 0;
        return ObjectListCatalogue::find(kind).edit(nullptr, objects, &cancel);
    }
    // Counts whole lines that match exactly, over everything logged since the log was last
    // cleared.
    static size_t count(const std::string& line)
    {
        const Lines& log = calllog_entries();
        return static_cast<size_t>(std::count(log.begin(), log.end(), line));
    }
    // Makes a bare record straight from the pool of its type. T must be the structure that belongs
    // to the type given, because the pool is chosen by the type and the clearing by the size of T.
    template <class T> static T* record(OBJTYPEID type)
    {
        tagHEADER* header = op_allocObject(op_getPoolHdr(type));
        // Clearing starts behind the header, so whatever op_allocObject put there survives. All
        // other fields begin as zero or null, which the tests below use: a field they don't set,
        // such as lpPath or ulCssId, counts as 0.
        std::memset(reinterpret_cast<char*>(header) + sizeof(tagHEADER), 0, sizeof(T) - sizeof(tagHEADER));
        header->type = type;
        return record_as<T>(header);
    }

    // A deque leaves its elements in place when one is added at the end, so lists handed out
    // earlier stay valid while a test builds more. A vector could move them.
    std::deque<OclTemplate<tagHEADER>> lists_;
};

TEST_F(CatalogueTest, TheKindsAreRecordTypesWithTheirActionsAndTitles)
{
    // A kind added to or taken from the catalogue has to change this number too.
    ASSERT_EQ(ObjectListCatalogue::size(), 24);
    for (int32_t i = 0; i < ObjectListCatalogue::size(); ++i) {
        const char* kind = ObjectListCatalogue::at(i).kind;
        const RecordType* type = RecordType::find(kind);
        ASSERT_NE(type, nullptr) << kind;
        // The kind is used as the key for both tables, so its spelling must be the same in the
        // catalogue and among the record types.
        EXPECT_STREQ(type->getName(), kind);
    }
    struct Case {
        const char* kind;
        bool edits;
        bool locates;
        const char* editTitle;
        const char* locateTitle;
    };
    // Edit titles are "Edit a " and the kind, unchanged even in "Edit a I2I Connection". Locate
    // titles have wording of their own: "C2C Connection" becomes "CHPID-to-CHPID Connections" and
    // "Switch" becomes "Switches". A title exists even where the action is null, as for editing a
    // System.
    const Case cases[] = {
        {"System", false, true, "Edit a System", "Locate One or More Systems"},
        {"Processor", true, true, "Edit a Processor", "Locate One or More Processors"},
        {"Switch", true, true, "Edit a Switch", "Locate One or More Switches"},
        {"Crossbar Switch", true, true, "Edit a Crossbar Switch", "Locate One or More Crossbar Switches"},
        {"Cabinet", true, true, "Edit a Cabinet", "Locate One or More Cabinets"},
        {"C2C Connection", false, true, "Edit a C2C Connection", "Locate One or More CHPID-to-CHPID Connections"},
        {"I2I Connection", false, true, "Edit a I2I Connection", "Locate One or More Image-to-Image Connections"},
        {"Cable", false, true, "Edit a Cable", "Locate One or More Cables"},
        {"Configuration Package", false, false, "Edit a Configuration Package",
         "Locate One or More Configuration Packages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const CatalogueEntry& entry = ObjectListCatalogue::find(c.kind);
        EXPECT_EQ(entry.edit != nullptr, c.edits);
        EXPECT_EQ(entry.locate != nullptr, c.locates);
        EXPECT_EQ(ObjectListCatalogue::title(c.kind, true), c.editTitle);
        EXPECT_EQ(ObjectListCatalogue::title(c.kind, false), c.locateTitle);
    }
    EXPECT_TRUE(locate("MCF", nullptr)) << "the mismatch list's locate accepts";
    // Names are matched in full: the plural "Processors" is no kind, and neither is "Unit", the
    // last word of "Control Unit". Both end in an internal failure rather than in a null result.
    EXPECT_INTERNAL_FAILURE(ObjectListCatalogue::find("Processors"));
    EXPECT_INTERNAL_FAILURE(ObjectListCatalogue::run(nullptr, "Unit", true));
}

TEST_F(CatalogueTest, NoneIsNothingOneIsZoomedToSeveralAreSelectedAndFitted)
{
    // An empty list counts as success: the result is true although nothing is selected or painted.
    EXPECT_TRUE(locateObjects(nullptr, listOf(std::vector<tagCONTROLLER*>{})));
    EXPECT_EQ(calllog_entries(), Lines{});
    EXPECT_EQ(selectedCount(), 0);

    tagCONTROLLER* one = plant_.controllers[0];
    EXPECT_TRUE(locateObjects(nullptr, listOf(std::vector{one})));
    EXPECT_TRUE(selected(one));
    // A single object is selected without the fit to the window, which is kept for several.
    EXPECT_EQ(count("paint_ZoomFitWind"), 0u);

    // Clearing the log makes its last entry below one that the call with three controllers made.
    calllog_clear();
    // The end is exclusive, so these are controllers 1, 2 and 3, and the sample must have at least
    // four.
    std::vector<tagCONTROLLER*> three(plant_.controllers.begin() + 1, plant_.controllers.begin() + 4);
    EXPECT_TRUE(locateObjects(nullptr, listOf(three)));
    for (tagCONTROLLER* c : three)
        EXPECT_TRUE(selected(c));
    // back() on an empty vector is undefined, so the test has to stop here if nothing was logged.
    ASSERT_FALSE(calllog_entries().empty());
    EXPECT_EQ(calllog_entries().back(), "paint_ZoomFitWind");

    // The CTC rows' paths are located with the CTC controllers shown.
    setWControllerClasses(0);
    // The list is empty, so the changed classes come from the kind's action itself and not from an
    // object it located.
    EXPECT_TRUE(locate("C2C Connection", listOf(std::vector<tagHEADER*>{})));
    EXPECT_EQ(getWControllerClasses(), 0x100);
}

TEST_F(CatalogueTest, HostObjectsAreLocatedThroughWhatStandsForThemOnTheDiagram)
{
    std::vector<tagHPROC*> procs;
    // One host processor is taken for each machine. The list holds the processors, but the
    // selection is checked on the machines, since those are what the diagram shows.
    for (tagMACHINE* m : plant_.machines)
        procs.push_back(machine_firstCurrentHProc(m));
    EXPECT_TRUE(locate("Processor", listOf(procs)));
    for (tagMACHINE* m : plant_.machines)
        EXPECT_TRUE(selected(m));

    tagCONTROLLER* controller = plant_.controllers[0];
    std::vector<tagHCU*> cus = controlUnitsOf(controller);
    ASSERT_FALSE(cus.empty());
    // Drops the machines selected above, so that the next step starts with an empty selection.
    sel_clearSelections();
    EXPECT_TRUE(locate("Control Unit", listOf(cus)));
    EXPECT_TRUE(selected(controller)) << "the control units' controller, once";
    EXPECT_EQ(user.log(PlatLogKind::MessageBox), Lines{});
}

TEST_F(CatalogueTest, ARefusedLocateBeepsAndSaysWhyInAnErrorBox)
{
    tagCONTROLLER* controller = plant_.controllers[0];
    tagHCU* cu = controlUnitsOf(controller).front();
    // One flagged control unit is enough to make the whole controller a Coupling Facility
    // container, which the next line confirms before the refusal is tried.
    cu->eCFFlag = 'Y';
    ASSERT_TRUE(controller_isCFContainer(controller));
    char expected[256];
    std::snprintf(expected, sizeof expected,
                  "Control unit %04X is a Coupling Facility control unit.\r\n\r\nUse the Coupling Facility dialogs to "
                  "work with this control unit.",
                  static_cast<unsigned>(cu->ulCuNumber));
    // Answers are queued before the call that opens the box or dialog, because that call does not
    // return until it has been answered. A pending count of 0 afterwards shows that the box really
    // came up.
    user.answerBox(IDOK, {expected, std::nullopt, MB_OK | MB_ICONERROR});
    EXPECT_FALSE(locate("Control Unit", listOf(std::vector{cu})));
    EXPECT_EQ(beeps(), 1u);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(selectedCount(), 0) << "nothing located";

    // A port whose socket takes part in no connection.
    tagHPORT* unused = nullptr;
    // The loop has no break, so the last unconnected port is the one used. A port without a socket
    // is passed over before ConnectionInterface is asked about it.
    for (tagHEADER* r : op_recordsOf(TYPE_HPORT)) {
        auto* port = record_as<tagHPORT>(r);
        if (port->lpDirSoc != nullptr && !ConnectionInterface(port->lpDirSoc).hasLogicalConnection())
            unused = port;
    }
    ASSERT_NE(unused, nullptr);
    // %2.2X prints at least two hexadecimal digits: port 5 of switch 10 reads "Port 0A.05".
    std::snprintf(expected, sizeof expected,
                  "Port %2.2X.%2.2X is not used in any visible connection, so it may not be located on the diagram",
                  unused->lpHSwitch->ulSwitchNum, unused->ulPortNum);
    user.answerBox(IDOK, {expected, std::nullopt, std::nullopt});
    EXPECT_FALSE(locate("Port", listOf(std::vector{unused})));
    // The count runs on from the first refusal, so 2 means one more beep.
    EXPECT_EQ(beeps(), 2u);
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(CatalogueTest, AControllerIsEditedOnceForAllItsControlUnitsAStringForAllItsDevices)
{
    std::vector<tagHCU*> cus = controlUnitsOf(plant_.controllers[0]);
    // With a single control unit, one opened dialog would prove nothing about the controller being
    // edited just once.
    ASSERT_GE(cus.size(), 2u);
    Lines opened;
    // One answer is queued for the whole list of control units, and the handler notes the label of
    // each dialog it serves. The list of opened dialogs must therefore hold the controller's name
    // exactly once.
    user.answerDialog(PCUHCU_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        opened.push_back(d.text(PCUHCU_IDC_CD_LABEL));
        d.cancel();
    });
    EXPECT_FALSE(edit("Control Unit", listOf(cus))) << "cancelled";
    EXPECT_EQ(opened, Lines{plant_.controllers[0]->szName});

    std::vector<tagHDEV*> devices;
    const tagHOS* string = nullptr;
    for (tagHEADER* r : op_recordsOf(TYPE_HDEV)) {
        auto* hdev = record_as<tagHDEV>(r);
        const tagHOS* hos = HDev_findHos(hdev);
        // The first device with a suitable string fixes the string, and from then on just the
        // devices of that same string are taken. Coupling Facility and SCTC containers are left
        // out, so that the ordinary string dialog is the one to expect.
        if (hos != nullptr && (string == nullptr || hos == string) && !hos_isCFContainer(hos) &&
            !hos_isSCTCContainer(hos)) {
            string = hos;
            devices.push_back(hdev);
        }
    }
    ASSERT_GE(devices.size(), 2u);
    int strings = 0;
    user.answerDialog(DEVCRE_STRING_DIALOG, [&](kwbtest::Dialog& d) {
        ++strings;
        d.cancel();
    });
    EXPECT_FALSE(edit("Device", listOf(devices)));
    EXPECT_EQ(strings, 1);
}

TEST_F(CatalogueTest, EditingEachSkipsDeadObjectsAndStopsAfterTheOneThatCancelled)
{
    tagCONTROLLER* first = plant_.controllers[0];
    tagCONTROLLER* cancelling = plant_.controllers[1];
    // A header with every field zero, its type included, stands for an object that is no longer
    // alive.
    tagHEADER dead{};
    int32_t cancel = 0;
    Lines edited;
    // Two answers are queued for three live controllers: the walk must end before it reaches the
    // third.
    for (int i = 0; i < 2; ++i) {
        user.answerDialog(PCUHCU_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
            edited.push_back(d.text(PCUHCU_IDC_CD_LABEL));
            // The flag is set through the same variable whose address editEachObject is given, so
            // the walk sees it once this dialog has closed. Both dialogs are cancelled, but the
            // first leaves the flag at 0 and the walk goes on: it is the flag that stops it, not a
            // cancelled dialog.
            if (edited.back() == cancelling->szName)
                cancel = 1;
            d.cancel();
        });
    }
    // The dead object lies between two live ones, so reaching the second controller shows that it
    // was skipped and did not end the walk.
    OCL objects = listOf(std::vector<tagHEADER*>{&first->hdr, &dead, &cancelling->hdr, &plant_.controllers[2]->hdr});
    EXPECT_FALSE(editEachObject(nullptr, objects, &cancel));
    EXPECT_EQ(edited, (Lines{first->szName, cancelling->szName}));
}

TEST_F(CatalogueTest, ASpannedChpidsInstancesAreLocatedByDirection)
{
    tagMACHINE* machine = plant_.machines.back();
    tagHPROC* proc = machine_firstCurrentHProc(machine);
    // Spanned over subsystems 0, 2 and 3; the instance in 0 is not cabled.
    const uint8_t mask = 0x80 | 0x20 | 0x10;
    std::vector<tagHCHPID*> instances;
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    for (uint32_t css : {0u, 2u, 3u}) {
        auto* chpid = record<tagHCHPID>(TYPE_HCHPID);
        chpid->ulChpid = 0x7E;
        chpid->ulCssId = css;
        chpid->ulAccessMode = CHPID_ACCESS_SPAN;
        chpid->bCssMask = mask;
        chpid->lpChpidProc = proc;
        // Each instance gets a path number of its own, 0x7E, 0x80 and 0x81, so the selected path
        // tells which instance was located. The CHPID number stays 0x7E in all three, as they are
        // one spanned channel path.
        chpid->lpPath = path_addToMachine(static_cast<int32_t>(0x7E + css), INTTYPE_SERIAL, machine);
        // The connection count alone marks the path as cabled or not; no cable is built.
        chpid->lpPath->lConnCount = css == 0 ? 0 : 1;
        instances.push_back(chpid);
    }
    dropUnits();
    struct Case {
        const char* what;
        // An index into instances, not a subsystem number: index 2 is the instance in subsystem 3.
        size_t from;
        int32_t direction;
        tagHCHPID* located; // none: nothing
    };
    // Direction 1 asks for the first connected instance, 2 for the previous one and 3 for the
    // next. The search does not wrap round: there is nothing before 0 and nothing after 3. The
    // first connected is the one in subsystem 2, because the one in 0 has no connection.
    const Case cases[] = {
        {"next from 0", 0, 3, instances[1]},         {"previous from 0", 0, 2, nullptr},
        {"previous from 3", 2, 2, instances[1]},     {"next from 3", 2, 3, nullptr},
        {"the first connected", 0, 1, instances[1]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a path selected by the case before would still count.
        sel_clearSelections();
        // The result is true even when there is no instance to go to, so only the selection tells
        // the cases apart.
        EXPECT_TRUE(locateSpannedChpid(nullptr, instances[c.from], c.direction));
        if (c.located != nullptr)
            EXPECT_TRUE(selected(c.located->lpPath));
        else
            EXPECT_EQ(selectedCount(), 0);
    }

    // None connected: the first finds nothing; a CHPID that is not spanned
    // does nothing.
    instances[1]->lpPath->lConnCount = 0;
    instances[2]->lpPath->lConnCount = 0;
    sel_clearSelections();
    locateSpannedChpid(nullptr, instances[0], 1);
    EXPECT_EQ(selectedCount(), 0);
    instances[0]->ulAccessMode = CHPID_ACCESS_SHR;
    locateSpannedChpid(nullptr, instances[0], 3);
    EXPECT_EQ(selectedCount(), 0);
}

TEST_F(CatalogueTest, AnInstanceMissingFromTheHostDataIsSkipped)
{
    tagMACHINE* machine = plant_.machines.back();
    auto* chpid = record<tagHCHPID>(TYPE_HCHPID);
    chpid->ulChpid = 0x7D;
    chpid->ulAccessMode = CHPID_ACCESS_SPAN;
    chpid->bCssMask = 0x80 | 0x40 | 0x20; // 0, 1 and 2; nothing in 1
    chpid->lpChpidProc = machine_firstCurrentHProc(machine);
    auto* in2 = record<tagHCHPID>(TYPE_HCHPID);
    *in2 = *chpid;
    // The copy shares the CHPID number, the mask and the processor, so this field alone makes it
    // the instance in subsystem 2. The original keeps 0 from the cleared record.
    in2->ulCssId = 2;
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    // Added after the copy, so just this instance has a path; the original's stays null.
    in2->lpPath = path_addToMachine(0x7D, INTTYPE_SERIAL, machine);
    dropUnits();
    // From 0 the mask names 1 as the next subsystem, but no record exists for it. The search must
    // carry on to 2 instead of stopping at the gap.
    EXPECT_TRUE(locateSpannedChpid(nullptr, chpid, 3));
    EXPECT_TRUE(selected(in2->lpPath)) << "the search goes on past subsystem 1";
}

TEST_F(CatalogueTest, EditTwilConnectionsOpensTheirList)
{
    user.answerDialog(TWILLIST_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "TWIL Connections");
        d.cancel();
    });
    main_command(IDM_EDIT_TWIL_CONNECTIONS);
}

TEST_F(CatalogueTest, TheMismatchListOpensOverTheComparesRecordsAndLeavesItsOutcome)
{
    comparetest::MismatchRecords records;
    s_mismatch* cable = records.add(MISMATCH_OBJECT, MISMATCH_ADD, "CABLE", "C0999");
    cable->pmrStatus = MISMATCH_RES_ADD;
    // The handle to use is the one ocl_add returns, not the one from ocl_new. The test owns this
    // list and frees it at the end, while the mismatch itself belongs to records.
    OCL mismatches = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(cable));
    user.answerDialog(MCFLIST_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Physical Mismatch Resolution");
        d.click(MCFLIST_IDC_DISABLE);
    });
    EXPECT_EQ(runMCFResolutionList(window(), mismatches, "C:\\MASTER.KWB", "C:\\LOCAL.KWB", records.list()), 1);
    // The outcome can still be read after the dialog has closed, which is how a caller learns
    // which button ended it.
    EXPECT_EQ(mcf_getResolutionOutcome(), MCF_OUTCOME_DISABLE);
    ocl_del(mismatches);
}

TEST_F(CatalogueTest, EditProcessorWithOneMachineEditsItWithoutAList)
{
    // The second machine leaves the machine list for this test.
    tagMACHINE* second = plant_.machines.back();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    setNMachines(1);
    dropUnits();
    int opened = 0;
    // The dialog depends on whether the remaining machine has an active MDF, so the name is chosen
    // by the same question and not fixed. No list is answered: if one opened, it would find no
    // answer meant for it.
    user.answerDialog(machine_MDFActive(getLPMachine(0)) ? MACPROC_PROPS_MDF_DIALOG : MACPROC_PROPS_DIALOG,
                      [&](kwbtest::Dialog& d) {
                          ++opened;
                          d.cancel();
                      });
    main_command(IDM_EDIT_PROCESSOR);
    EXPECT_EQ(opened, 1);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    // Puts back both the count and the slot that the shorter machine list gave up.
    setNMachines(2);
    setLPMachine(second, 1);
    dropUnits();
}

TEST_F(CatalogueTest, ALocateListRunsAsTheOpenListAndLocatesTheChosenRow)
{
    // This local string hides the fixture's count() for the rest of the test.
    const std::string count = "Number of objects listed: " + std::to_string(plant_.controllers.size());
    user.answerDialog(OBJLIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Locate One or More Controllers");
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), count);
        d.select(OBJLIST_IDC_LIST, 0);
        d.ok();
    });
    main_command(IDM_LOCATE_CONTROLLER);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(selectedCount(), 1) << "the chosen controller is located";
}

TEST_F(CatalogueTest, AUnitOfWorkThatDeletesAListedObjectDropsItsRowFromTheOpenList)
{
    // A second cabinet, without panels, to be deleted while it is listed.
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    // With the sample's own cabinet this makes the two rows expected below.
    tagCABINET* spare = cabinet_saveNew();
    dropUnits();
    refreshOpenObjectList(); // nothing open: nothing to do
    user.answerDialog(OBJLIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 2");
        // The unit runs inside the dialog's handler, while the list is open. The row must be gone
        // as soon as uow_end returns, without the list being opened again.
        uow_start(__FILE_NAME__, __LINE__);
        cabinet_destroy(spare);
        EXPECT_EQ(uow_end("delete cabinet"), 1);
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 1");
        d.cancel();
    });
    main_command(IDM_LOCATE_CABINET);
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(CatalogueTest, EveryListOfTheMenusOpensOnTheSampleAndClosesAgain)
{
    struct Case {
        UINT id;
        const char* caption;
    };
    const Case cases[] = {
        {IDM_EDIT_PROCESSOR, "Edit a Processor"},
        {IDM_EDIT_PARTITION, "Edit a Partition"},
        {IDM_EDIT_CHPID, "Edit a CHPID"},
        {IDM_EDIT_SWITCH, "Edit a Switch"},
        {IDM_EDIT_PORT, "Edit a Port"},
        {IDM_EDIT_CROSSBAR_SWITCH, "Edit a Crossbar Switch"},
        {IDM_EDIT_CONTROLLER, "Edit a Controller"},
        {IDM_EDIT_CONTROL_UNIT, "Edit a Control Unit"},
        {IDM_EDIT_STRING, "Edit a String"},
        {IDM_EDIT_CONVERTER, "Converters"},
        {IDM_EDIT_PATCHPORT, "Edit a Patchport"},
        {IDM_EDIT_CABINET, "Edit a Cabinet"},
        {IDM_EDIT_GENERAL_BOX_PORT, "Edit a General Box Port"},
        {IDM_EDIT_GENERAL_BOX, "Edit a General Box"},
        {IDM_LOCATE_SYSTEM, "Locate One or More Systems"},
        {IDM_LOCATE_PROCESSOR, "Locate One or More Processors"},
        {IDM_LOCATE_PARTITION, "Locate One or More Partitions"},
        {IDM_LOCATE_CHPID, "Locate One or More CHPIDs"},
        {IDM_LOCATE_SWITCH, "Locate One or More Switches"},
        {IDM_LOCATE_PORT, "Locate One or More Ports"},
        {IDM_LOCATE_CROSSBAR_SWITCH, "Locate One or More Crossbar Switches"},
        {IDM_LOCATE_CONTROLLER, "Locate One or More Controllers"},
        {IDM_LOCATE_CONTROL_UNIT, "Locate One or More Control Units"},
        {IDM_LOCATE_STRING, "Locate One or More Strings"},
        {IDM_LOCATE_CONVERTER, "Locate One or More Converters"},
        {IDM_LOCATE_PATCHPORT, "Locate One or More Patchports"},
        {IDM_LOCATE_CABINET, "Locate One or More Cabinets"},
        {IDM_LOCATE_GENERAL_BOX_PORT, "Locate One or More General Box Ports"},
        {IDM_LOCATE_GENERAL_BOX, "Locate One or More General Boxs"},
        {IDM_LOCATE_USER_FIELDS, "Locate One or More User Fields"},
        {IDM_LOCATE_CF_CONNECTION, "Locate One or More Coupling Facility Connections"},
        {IDM_LOCATE_TWIL_CONNECTION, "Locate One or More TWIL Connections"},
        {IDM_LOCATE_CABLE, "Locate One or More Cables"},
        {IDM_LOCATE_CTC_IMAGE, "Locate One or More Image-to-Image Connections"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Only the edit item for converters opens a dialog of its own; locating them uses the
        // common object list. The name is held in a string because its c_str() is passed on.
        const std::string name = c.id == IDM_EDIT_CONVERTER ? CONVLIST_DIALOG : OBJLIST_DIALOG;
        user.answerDialog(name.c_str(), [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), c.caption);
            d.cancel();
        });
        main_command(c.id);
        // Checked in each round, since an answer left over would be picked up by the next item and
        // hide which one failed to open.
        EXPECT_EQ(user.pending(), 0u);
    }
    refreshOpenObjectList(); // the lists are closed again: nothing is open
}

TEST_F(CatalogueTest, EveryKindOfObjectListFillsItsDialogsHeightOnTheSample)
{
    struct Case {
        UINT id;
        kwbtest::DialogMatch dialog;
    };
    const Case cases[] = {
        {IDM_EDIT_CABINET, OBJLIST_DIALOG},
        {IDM_EDIT_CONVERTER, CONVLIST_DIALOG},
        {IDM_EDIT_DEVICE, DEVLIST_DIALOG},
        {IDM_EDIT_CF_CONNECTIONS, CFLIST_DIALOG},
        {IDM_EDIT_TWIL_CONNECTIONS, TWILLIST_DIALOG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        user.answerDialog(c.dialog, [](kwbtest::Dialog& d) {
            // Measured while the dialog is open, because its window is gone afterwards.
            const maintest::ListRoom room = maintest::listRoom(d.hwnd());
            EXPECT_EQ(room.top, 0);
            // The list must be taller than eight rows, and the gap under it too small for another.
            // With rows of 16 pixels that means a height of at least 129 and a gap of at most 15.
            EXPECT_GT(room.height, 8 * room.rowHeight);
            EXPECT_LT(room.below, room.rowHeight);
            d.cancel();
        });
        main_command(c.id);
        EXPECT_EQ(user.pending(), 0u);
    }
}

TEST_F(CatalogueTest, TheFirstRowOfAListIsLocatedOnTheSample)
{
    for (UINT id : {IDM_LOCATE_PARTITION, IDM_LOCATE_CHPID, IDM_LOCATE_SWITCH, IDM_LOCATE_CROSSBAR_SWITCH,
                    IDM_LOCATE_CONTROLLER, IDM_LOCATE_STRING, IDM_LOCATE_CABINET}) {
        SCOPED_TRACE(id);
        sel_clearSelections();
        user.answerDialog(OBJLIST_DIALOG, [](kwbtest::Dialog& d) {
            d.select(OBJLIST_IDC_LIST, 0);
            d.ok();
        });
        main_command(id);
        EXPECT_EQ(user.pending(), 0u);
        // One row can stand for several objects on the diagram, so more than one may be selected.
        EXPECT_GE(selectedCount(), 1) << "located";
    }
}

// Whatever the list shows, a choice and OK never end the program: every row
// of a locate list at once, the first row of an edit list (which edits one).
TEST_F(CatalogueTest, EveryRowOfTheSampleLocatedAtOnceAndTheFirstEdited)
{
    // Chooses rows and leaves the dialog closed whatever happens. The number of rows is what
    // follows the last space of the count text: "Number of objects listed: 12" gives 12. With all
    // false, min(rows, 1) selects one row, or none if the list is empty.
    const auto choose = [](kwbtest::Dialog& d, bool all) {
        const std::string count = d.text(OBJLIST_IDC_COUNT);
        const int rows = std::stoi(count.substr(count.rfind(' ') + 1));
        for (int row = 0; row < (all ? rows : std::min(rows, 1)); ++row)
            d.select(OBJLIST_IDC_LIST, row);
        // An empty list has nothing to confirm and goes straight to the cancel below.
        if (rows > 0)
            d.ok();
        // OK may leave the list open, for instance when an object cannot be located. It must then
        // be cancelled, or main_command would not return.
        if (IsWindowVisible(d.hwnd()))
            d.cancel();
    };
    for (UINT id :
         {IDM_LOCATE_PROCESSOR, IDM_LOCATE_PARTITION, IDM_LOCATE_CHPID, IDM_LOCATE_SWITCH, IDM_LOCATE_CROSSBAR_SWITCH,
          IDM_LOCATE_CONTROLLER, IDM_LOCATE_STRING, IDM_LOCATE_CABINET, IDM_LOCATE_GENERAL_BOX, IDM_LOCATE_USER_FIELDS,
          IDM_LOCATE_CABLE, IDM_LOCATE_CF_CONNECTION, IDM_LOCATE_TWIL_CONNECTION, IDM_LOCATE_CTC_IMAGE}) {
        SCOPED_TRACE(id);
        user.answerDialog(OBJLIST_DIALOG, [&](kwbtest::Dialog& d) { choose(d, true); });
        main_command(id);
        EXPECT_EQ(user.pending(), 0u);
    }
    // The converters are missing here because their edit item does not open the object list that
    // choose works on.
    for (UINT id : {IDM_EDIT_PROCESSOR, IDM_EDIT_PARTITION, IDM_EDIT_CHPID, IDM_EDIT_SWITCH, IDM_EDIT_PORT,
                    IDM_EDIT_CROSSBAR_SWITCH, IDM_EDIT_CONTROLLER, IDM_EDIT_CONTROL_UNIT, IDM_EDIT_STRING,
                    IDM_EDIT_PATCHPORT, IDM_EDIT_CABINET, IDM_EDIT_GENERAL_BOX_PORT, IDM_EDIT_GENERAL_BOX}) {
        SCOPED_TRACE(id);
        calllog_clear();
        // The list's answer comes first and the answer for the dialog that the chosen row opens is
        // queued after it. The check for pending answers then covers both: a row that opens
        // nothing leaves the second one behind.
        user.answerDialog(OBJLIST_DIALOG, [&](kwbtest::Dialog& d) { choose(d, false); });
        // The partition's and the processor's edits are the real dialogs.
        if (id == IDM_EDIT_PARTITION)
            user.answerDialog(MACHPART_EDIT_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        if (id == IDM_EDIT_PROCESSOR)
            user.answerDialog(MACPROC_PROPS_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        // So are the cabinet view of a cabinet and of a patchport (the
        // sample has no general box), the CHPID dialog of a channel path,
        // the controller dialog of a controller and of a control unit and
        // the string dialog.
        if (id == IDM_EDIT_CROSSBAR_SWITCH)
            user.answerDialog(CROSSBAR_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        if (id == IDM_EDIT_PATCHPORT || id == IDM_EDIT_CABINET)
            user.answerDialog(CABVIEW_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        if (id == IDM_EDIT_CHPID)
            user.answerDialog(CHPIDDLG_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        if (id == IDM_EDIT_CONTROLLER || id == IDM_EDIT_CONTROL_UNIT)
            user.answerDialog(PCUHCU_CONTROLLER_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        if (id == IDM_EDIT_STRING)
            user.answerDialog(DEVCRE_STRING_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        // And the Switch dialog of a switch and of a port.
        if (id == IDM_EDIT_PORT || id == IDM_EDIT_SWITCH)
            user.answerDialog(DIRDLG_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        main_command(id);
        EXPECT_EQ(user.pending(), 0u);
    }
}

// The large installation with every option (patchports, daisy chains,
// VOLSERs, managed CHPIDs) in place of the sample.
class LargeCatalogueTest : public CatalogueTest {
protected:
    void buildPlant() override
    {
        kwbtest::LargeInstallationOptions options;
        options.patchports = true;
        options.daisyChains = true;
        options.volsers = true;
        options.managedChpids = true;
        large_ = kwbtest::buildLargeInstallation(host_, 1, options);
    }
    // The builder works on this host model, so it is a member and lives as long as the
    // installation.
    kwbtest::HostModel host_;
    kwbtest::LargeInstallation large_;
};

TEST_F(LargeCatalogueTest, EveryListOpensOnTheLargeInstallationAndItsRowsAreLocatedAtOnce)
{
    // Stops at once if the installation was not built, as empty lists would open and close without
    // proving anything.
    ASSERT_FALSE(large_.controllers.empty());
    for (int32_t i = 0; i < ObjectListCatalogue::size(); ++i) {
        const char* kind = ObjectListCatalogue::at(i).kind;
        if (std::strcmp(kind, "Device") == 0 || std::strcmp(kind, "MCF") == 0 ||
            std::strcmp(kind, "Configuration Package") == 0)
            continue; // their own dialogs
        SCOPED_TRACE(kind);
        user.answerDialog(OBJLIST_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        // The last argument picks locating rather than editing, as it does for title(). A
        // cancelled list returns false.
        EXPECT_FALSE(ObjectListCatalogue::run(window(), kind, false));
        EXPECT_EQ(user.pending(), 0u);
    }
    // Reads the row count as in the test above, but always selects all rows, and again cancels if
    // OK has left the list open.
    const auto everyRow = [](kwbtest::Dialog& d) {
        const std::string count = d.text(OBJLIST_IDC_COUNT);
        const int rows = std::stoi(count.substr(count.rfind(' ') + 1));
        for (int row = 0; row < rows; ++row)
            d.select(OBJLIST_IDC_LIST, row);
        if (rows > 0)
            d.ok();
        if (IsWindowVisible(d.hwnd()))
            d.cancel();
    };
    // Two kinds only: every repaint of the whole installation costs the
    // headless display about a second.
    for (UINT id : {IDM_LOCATE_PARTITION, IDM_LOCATE_CONTROLLER}) {
        SCOPED_TRACE(id);
        user.answerDialog(OBJLIST_DIALOG, everyRow);
        main_command(id);
        EXPECT_EQ(user.pending(), 0u);
    }
    // Some of its patchports take part in no connection: the first of them
    // is named.
    OclTemplate<tagHEADER> patchports(64);
    // Collects the patchports straight from the record type, in place of the rows a user would
    // choose in the dialog.
    RecordType::find("Patchport")->collectObjects(patchports.getOclRef());
    user.answerBox(IDOK, {std::nullopt, std::nullopt, MB_OK | MB_ICONERROR});
    // One patchport without a connection is enough to refuse the whole list, and a single box
    // answers for all of them.
    EXPECT_FALSE(locate("Patchport", patchports.getOcl()));
    EXPECT_EQ(user.pending(), 0u);
}

} // namespace
