// Deleting and disconnecting: what each kind allows, the questions asked,
// and that one command is one unit of work that one Undo takes back.
#include "delete_fixture.h"

#include "di/cable.h"
#include "di/pcuquery.h"
#include "objs/msgcat.h"
#include "support/imt_text.h"

namespace {

using maintest::DeleteTest;
using maintest::kQuestion;
using maintest::StatusTexts;

// Puts each object to four predicates: may it be deleted, may it be disconnected, does it lead to
// an editable cable, does it have a fibre link. The objects are built first and share one library,
// so several rows can look at the same chain from different levels.
TEST_F(DeleteTest, EachKindAllowsWhatItsRulesSay)
{
    tagPATH* path = path_saveNew(1, 1);
    tagCUINT* connected = cuInt_saveNew();
    // The interface gets its upper object by a direct call, with no cable end hung, and its row
    // still expects it to be disconnectable.
    cmInt_setSuperObj(connected, path);
    tagPATH* cabledPath = path_saveNew(2, 1);
    // The count is set by hand and no cable is hung. Its row expects an editable cable, while
    // `path`, whose count is not touched here, expects none.
    cabledPath->lConnCount = 1;
    auto fibreLink = [] { return reinterpret_cast<tagTAMBOLINK*>(undo_saveNew(TYPE_TAMBOLINK)); };
    // A controller whose one chain ends in a cabled device interface, and
    // its integrated twin.
    tagCONTROLLER* cabledChain = controllerChain(1, true);
    // The segment, adapter and device interface rows come from the same cabled chain as this one,
    // so the one cable must be found from each level.
    tagSEGMENT* chainSegment = segmentOf(cabledChain);
    auto* chainDA = reinterpret_cast<tagDA*>(vla_get(chainSegment->vlaDAs, 0));
    // Its device interface is cabled to a string, yet the rows expect no editable cable from the
    // controller or from the interface. Compare the unmarked cabled chain, where both do.
    tagCONTROLLER* integrated = integratedController();
    tagHOSINT* cabledHosInt = stringOn(devIntOf(controller()));
    tagDIR* dir = director();
    tagDIRPORT* switchPort = connectedSwitchPort(dir, 1);
    tagDIRPORT* fixedPort = connectedSwitchPort(dir, 2);
    // The flag sits on the socket, not on the port. This port is cabled just as port 1 is, so the
    // flag alone turns its expected answers to false.
    fixedPort->lpDirSoc->wFlags |= 4;
    tagDIRPORT* fibrePort = connectedSwitchPort(dir, 3);
    fibrePort->cm.lpTamboLink = fibreLink();
    tagDIRPORT* fixedFibrePort = connectedSwitchPort(dir, 4);
    fixedFibrePort->cm.lpTamboLink = fibreLink();
    // Both conditions together: the flag wins over the fibre link, so this row expects false four
    // times, where port 3 expects three times true.
    fixedFibrePort->lpDirSoc->wFlags |= 4;
    // Makes a cabled link of the shared switch. Addresses 5 and 6 are passed in because 1 to 4 are
    // taken by the ports above. The gender is set before lpDirPL is read, since the link found
    // there is what gets hung and returned.
    auto switchLink = [&](int32_t address, bool fixed) {
        tagDIRSOC* socket = dirSoc_create(address, dir);
        dirSoc_setGender(socket, TYPE_DIRLINK);
        // Here the switch link is the source of the cable and the CU interface its head; in
        // connectedSwitchPort the switch's port is the head.
        hang(socket->lpDirPL, cuIntOf(controller()));
        if (fixed)
            socket->wFlags |= 4;
        return socket->lpDirPL;
    };
    // Port 0 and link 0 are cabled below, and link 1 is left bare for the row that expects no
    // cable.
    tagSWITCH* crossbar = switch_saveNew(2, 2);
    hang(path_saveNew(3, 1), crossbar->lpPorts[0]);
    hang(crossbar->lpLinks[0], cuIntOf(controller()));
    tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
    hang(path_saveNew(4, 1), patchport);
    // The fibre link is held by the cable end below the patchport.
    tagCONNECTOR* fibrePatchport = connector_saveNew(CONNECTOR_PATCHPORT);
    hang(path_saveNew(5, 1), fibrePatchport);
    tagCUINT* belowPatchport = cuIntOf(controller());
    // The patchport is now the head of one cable and the source of the next, with the path above
    // it and the CU interface below.
    hang(fibrePatchport, belowPatchport);
    belowPatchport->cm.lpTamboLink = fibreLink();
    // Three converters show that a fibre link alone does not decide the answer: serial to parallel
    // counts as fibre with the link and not without it, and parallel to serial does not count even
    // with it.
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    tagCONNECTOR* fibreConverter = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    fibreConverter->cm.lpTamboLink = fibreLink();
    tagCONNECTOR* otherConverter = connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL);
    otherConverter->cm.lpTamboLink = fibreLink();
    tagCUINT* fibreCuInt = connectedCuInt();
    fibreCuInt->cm.lpTamboLink = fibreLink();
    tagCONTROLLER* ctcLinkage = controller_saveNew();
    // Flag and class are set together. This is the one controller row that expects not to be
    // deletable.
    ctcLinkage->wFlags |= CONTROLLER_LINKAGE;
    ctcLinkage->wClass = CONTROLLER_CLASS_SCTC;
    // The last four fields are the expected answers, in the order the loop asks for them. They are
    // independent: a controller with one adapter, cabled, has an editable cable, but one with two
    // adapters, the first cabled, has none, and neither can be disconnected.
    struct Case {
        const char* what;
        tagHEADER* object;
        bool deletable, disconnectable, cable, fibre;
    } cases[] = {
        {"plain controller", &controller_saveNew()->hdr, true, false, false, false},
        {"controller, one cabled chain", &controllerChain(1, true)->hdr, true, false, true, false},
        {"controller, two adapters", &controllerChain(2, true)->hdr, true, false, false, false},
        {"controller, uncabled chain", &controllerChain(1, false)->hdr, true, false, false, false},
        {"cabinet", &cabinet_saveNew()->hdr, true, false, false, false},
        {"unit", &unit_saveNew()->hdr, true, false, false, false},
        {"crossbar switch", &switch_saveNew(2, 1)->hdr, true, false, false, false},
        {"connected CU interface", &connected->cm.hdr, false, true, true, false},
        {"loose CU interface", &cuInt_saveNew()->cm.hdr, false, false, false, false},
        {"loose string interface", &hosInt_saveNew()->cm.hdr, false, false, false, false},
        {"converter 6538", &connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL)->cm.hdr, false, false, false, false},
        {"unconnected path", &path->hdr, false, false, false, false},
        {"connected path", &cabledPath->hdr, false, false, true, false},
        {"segment of the cabled chain", &chainSegment->hdr, false, false, true, false},
        {"device adapter of the cabled chain", &chainDA->hdr, false, false, true, false},
        {"cabled device interface", &devIntOf(cabledChain)->hdr, false, false, true, false},
        {"device interface of an integrated controller", &devIntOf(integrated)->hdr, false, false, false, false},
        {"integrated controller", &integrated->hdr, true, false, false, false},
        {"serial CTC linkage controller", &ctcLinkage->hdr, false, false, false, false},
        {"string", &string(1)->hdr, true, false, false, false},
        {"connected string interface", &cabledHosInt->cm.hdr, false, true, true, false},
        {"machine", &machine_saveNew(MACHINE_STYLE_CORVELL, "M")->hdr, true, false, false, false},
        {"switch", &dir->hdr, true, false, false, false},
        {"connected switch port", &switchPort->cm.hdr, false, true, true, false},
        {"switch port of a socket flagged 4", &fixedPort->cm.hdr, false, false, false, false},
        {"switch port with a fibre link", &fibrePort->cm.hdr, false, true, true, true},
        {"switch port with a fibre link, flagged 4", &fixedFibrePort->cm.hdr, false, false, false, false},
        {"cabled switch link", switchLink(5, false), false, false, true, false},
        {"cabled switch link, flagged 4", switchLink(6, true), false, false, false, false},
        {"connected crossbar port", &crossbar->lpPorts[0]->cm.hdr, false, true, true, false},
        {"cabled crossbar link", &crossbar->lpLinks[0]->hdr, false, false, true, false},
        {"crossbar link without cables", &crossbar->lpLinks[1]->hdr, false, false, false, false},
        {"cabled patchport", &patchport->cm.hdr, false, false, true, false},
        {"patchport with a fibre link", &fibrePatchport->cm.hdr, false, false, true, true},
        {"converter 6537", &converter->cm.hdr, false, false, false, false},
        {"converter 6537 with a fibre link", &fibreConverter->cm.hdr, false, false, false, true},
        {"converter 6538 with a fibre link", &otherConverter->cm.hdr, false, false, false, false},
        {"CU interface with a fibre link", &fibreCuInt->cm.hdr, false, true, true, true},
    };
    for (const Case& c : cases) {
        // The trace names the row in a failure, and as the checks are EXPECTs the remaining rows
        // still run.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(delete_isDeletable(c.object), c.deletable);
        EXPECT_EQ(delete_canDisconnect(c.object), c.disconnectable);
        EXPECT_EQ(delete_hasEditableCable(c.object), c.cable);
        EXPECT_EQ(delete_hasFiberLink(c.object), c.fibre);
    }
}

// With nothing selected the two questions about the whole selection differ: deletable is false,
// while disconnectable holds because no object speaks against it. A caller cannot take the second
// as proof that there is something to disconnect.
TEST_F(DeleteTest, AnEmptySelectionIsNotDeletableAndDeletingItDoesNothing)
{
    EXPECT_FALSE(delete_allSelectedDeletable());
    EXPECT_TRUE(delete_allSelectedDisconnectable());
    dropUnits();
    // Cleared so that the check after the command shows that an empty delete does not mark the
    // library as changed.
    setChanged(0);
    main_setMenuItems();
    const std::string undo = text(IDM_EDIT_UNDO);
    run(IDM_EDIT_DELETE);
    EXPECT_EQ(getChanged(), 0);
    EXPECT_EQ(text(IDM_EDIT_UNDO), undo);
    EXPECT_TRUE(user.log(PlatLogKind::MessageBox).empty());
}

TEST_F(DeleteTest, OneObjectIsAskedByNameAndOnlyYesDeletesIt)
{
    tagCABINET* cabinet = cabinet_saveNew();
    select({&cabinet->hdr});
    // The text is built while the cabinet exists, since the last run deletes it.
    const std::string question = "Delete " + fullText(&cabinet->hdr) + "?";
    dropUnits();
    // No and Cancel must both keep the cabinet. It is selected just once, before the loop, so the
    // later runs also show that a refusal leaves it selected.
    for (int answer : {IDNO, IDCANCEL}) {
        user.answerBox(answer, {question, std::nullopt, std::nullopt, display_});
        run(IDM_EDIT_DELETE);
        EXPECT_EQ(op_countObjs(TYPE_CABINET), 1) << answer;
    }
    user.answerBox(IDYES, {question, std::nullopt, std::nullopt, display_});
    run(IDM_EDIT_DELETE);
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 0);
}

TEST_F(DeleteTest, ThreeObjectsAreOneQuestionOneUnitAndOneUndo)
{
    StatusTexts status;
    select({&cabinet_saveNew()->hdr, &cabinet_saveNew()->hdr, &cabinet_saveNew()->hdr});
    dropUnits();
    // Made after the units were dropped, so this work is still open when the deletion starts. The
    // deletion has to close it as a unit of its own, or the Undo below would take the cable away
    // too.
    tagCABLE* cable = newCable("C1");
    main_setMenuItems();
    calllog_clear();
    {
        // Several objects are asked for by number, in one box. kQuestion makes the second button,
        // No, the default.
        user.answerBox(IDYES, {"Are you sure you want to delete these 3 items?", std::nullopt, kQuestion, display_});
        run(IDM_EDIT_DELETE);
    }
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 0);
    // progress() folds equal neighbouring texts into one, so an item whose text is set twice in a
    // row still counts once.
    EXPECT_EQ(progress("Deleting"),
              (std::vector<std::string>{"Deleting item 1 of 3.", "Deleting item 2 of 3.", "Deleting item 3 of 3."}));
    EXPECT_EQ(text(IDM_EDIT_UNDO), "Undo Delete\tAlt+Backspace");
    int32_t validate = 0;
    int32_t mayValidate = 1;
    // Called directly and not through run(), which would also expect mayValidate to come back as
    // 0.
    command_doMenuItem(IDM_EDIT_UNDO, &validate, &mayValidate);
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 3);
    EXPECT_EQ(cable->hdr.type, TYPE_CABLE) << "the cable's unit was committed before the deletion";
    // One Undo brought all three cabinets back and there is no second step left.
    EXPECT_EQ(text(IDM_EDIT_UNDO), "Can't Undo\tAlt+Backspace");
}

TEST_F(DeleteTest, WithTheOptionOffNothingIsAsked)
{
    // TearDown turns the option on again, so the next test is not affected.
    setGlobalFlag(28, 0);
    select({&cabinet_saveNew()->hdr, &cabinet_saveNew()->hdr});
    dropUnits();
    run(IDM_EDIT_DELETE);
    EXPECT_TRUE(user.log(PlatLogKind::MessageBox).empty());
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 0);
}

TEST_F(DeleteTest, TheContextItemDeletesItsObjectInOneUnitAndClearsTheCurrentDialog)
{
    tagCABINET* cabinet = cabinet_saveNew();
    select({&cabinet->hdr});
    dropUnits();
    main_setMenuItems();
    // A window is set beforehand so that the null found afterwards can only come from the command.
    dlg_setCurrentDialog(display_);
    user.answerBox(IDYES, {"Delete " + fullText(&cabinet->hdr) + "?", std::nullopt, std::nullopt, display_});
    run(IDM_POPUP_CAB_DELETE);
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 0);
    EXPECT_EQ(dlg_getCurrentDialog(), nullptr);
    EXPECT_EQ(text(IDM_EDIT_UNDO), "Undo Delete\tAlt+Backspace");
}

TEST_F(DeleteTest, TheConfirmationDialogShowsAndStoresTheOption)
{
    // Each row holds the stored option, the state the box is put in, whether OK is pressed, and
    // the option afterwards. In the third row the box is unchecked but the dialog cancelled, so 1
    // stays 1.
    struct Case {
        int32_t flag;
        bool check;
        bool ok;
        int32_t after;
    } cases[] = {{1, false, true, 0}, {0, true, true, 1}, {1, false, false, 1}};
    for (const Case& c : cases) {
        setGlobalFlag(28, c.flag);
        user.answerDialog("CONFIRMDELETE", [&](kwbtest::Dialog& dialog) {
            // Runs while the dialog is up and before the box is touched, so it checks what the
            // dialog loaded from the option.
            EXPECT_EQ(dialog.checked(864), c.flag != 0);
            dialog.check(864, c.check);
            if (c.ok)
                dialog.ok();
            else
                dialog.cancel();
        });
        run(IDM_OPTIONS_CONFIRMATION);
        // The fallback given is 1, so the 0 expected in the first row must have been stored.
        EXPECT_EQ(getGlobalFlagWithDefault(28, 1), c.after);
    }
}

TEST_F(DeleteTest, WithTheOptionOffACabinetWithPatchportsInUseIsStillRefused)
{
    // The option governs the question, not the rule: the refusal must still appear and the cabinet
    // stay.
    setGlobalFlag(28, 0);
    tagCABINET* cab = cabinet(true);
    select({&cab->hdr});
    dropUnits();
    user.answerBox(IDOK, {"Cabinet has patchports in use. Remove patchports from Fiber links.", std::nullopt,
                          MB_OK | MB_ICONINFORMATION, display_});
    run(IDM_EDIT_DELETE);
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 1);
    EXPECT_EQ(user.log(PlatLogKind::MessageBox).size(), 1u) << "no confirmation";
}

TEST_F(DeleteTest, TheOnlyUnitOfAStringTakesTheStringAlongAndOneOfTwoGoesAlone)
{
    setGlobalFlag(28, 0);
    // Both strings exist from the start, 2 strings and 3 units, and the counts run on from row to
    // row. Deleting the single unit takes its string too, leaving 1 and 2; deleting one of the
    // pair leaves its string, giving 1 and 1. The order of the rows therefore matters.
    struct Case {
        tagHOS* hos;
        int stringsLeft;
        int unitsLeft;
    } cases[] = {{string(1), 1, 2}, {string(2), 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(vla_size(c.hos->vlaUnits));
        select({reinterpret_cast<tagHEADER*>(vla_get(c.hos->vlaUnits, 0))});
        dropUnits();
        run(IDM_EDIT_DELETE);
        EXPECT_EQ(op_countObjs(TYPE_HOS), c.stringsLeft);
        EXPECT_EQ(op_countObjs(TYPE_UNIT), c.unitsLeft);
        EXPECT_EQ(ocl_size(getOCLSelected()), 0);
    }
}

TEST_F(DeleteTest, TwoControllersAreAskedOnceAndThenForTheIntegratedStrings)
{
    tagCONTROLLER* plain = controller();
    tagCONTROLLER* integrated = integratedController();
    select({&plain->hdr, &integrated->hdr});
    dropUnits();
    const std::string strings = RingString(3453);
    // The question about the strings comes after the general one has been answered with Yes. No to
    // it cancels everything, the plain controller included.
    user.answerBox(IDYES, {"Are you sure you want to delete these 2 items?", std::nullopt, kQuestion, display_})
        .answerBox(IDNO, {strings, std::nullopt, kQuestion, display_});
    run(IDM_EDIT_DELETE);
    EXPECT_EQ(op_countObjs(TYPE_CONTROLLER), 2) << "No deletes neither";
    // Only integratedController() makes a string here, so one is the full count.
    EXPECT_EQ(op_countObjs(TYPE_HOS), 1);

    // Nothing is selected anew, so both controllers must have stayed selected after the No.
    user.answerBox(IDYES, {"Are you sure you want to delete these 2 items?", std::nullopt, std::nullopt})
        .answerBox(IDYES, {strings, std::nullopt, std::nullopt});
    run(IDM_EDIT_DELETE);
    EXPECT_EQ(op_countObjs(TYPE_CONTROLLER), 0);
    EXPECT_EQ(op_countObjs(TYPE_HOS), 0) << "the integrated string goes with its controller";
}

TEST_F(DeleteTest, ARefusalInTheMiddleBacksTheWholeUnitOut)
{
    setGlobalFlag(28, 0);
    // The cabinet in use stands in the middle, so one deletion has already been done when the
    // refusal comes and must be taken back.
    select({&cabinet(false)->hdr, &cabinet(true)->hdr, &cabinet(false)->hdr});
    dropUnits();
    uow_setCantUndo();
    // The note covers the store itself, so the comparison can find differences that the count of
    // cabinets would not show.
    StoreNote* before = comp_noteStore();
    user.answerBox(IDOK,
                   {"Cabinet has patchports in use. Remove patchports from Fiber links.", std::nullopt, std::nullopt});
    run(IDM_EDIT_DELETE);
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 3) << "the first came back";
    EXPECT_EQ(comp_compareWithNote(before), COMP_OK);
    // Nothing of the abandoned unit may stay open, or it would run into the next one.
    EXPECT_TRUE(undo_inProgressIsEmpty());
    EXPECT_EQ(text(IDM_EDIT_UNDO), "Can't Undo\tAlt+Backspace");
}

// A deletion that succeeds but leaves its object selected (here a freed
// record, which has nothing to delete) would be met again and again.
TEST_F(DeleteTest, ADeletionThatLeavesItsObjectSelectedStopsAndBacksOut)
{
    tagHEADER freed{};
    // The cabinet goes first so that there is a finished deletion to back out when the second
    // object stops the loop.
    select({&cabinet(false)->hdr, &freed});
    dropUnits();
    uow_setCantUndo();
    // Called below the menu command, so no question is scripted although the option is on.
    delete_deleteSelected();
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 1) << "the cabinet came back";
    EXPECT_TRUE(undo_inProgressIsEmpty());
    EXPECT_EQ(text(IDM_EDIT_UNDO), "Can't Undo\tAlt+Backspace");
    EXPECT_NE(kwbtest::imtText().find("still selected after its deletion"), std::string::npos);
    // The selection still holds the address of a local variable, which must not outlive this test.
    dropSelection();
}

TEST_F(DeleteTest, NoToTheDisconnectQuestionAsksNothingMore)
{
    tagDIR* dir = director();
    tagDIRPORT* a = connectedSwitchPort(dir, 1);
    tagDIRPORT* b = connectedSwitchPort(dir, 2);
    select({&a->cm.hdr, &b->cm.hdr});
    dropUnits();
    main_setMenuItems();
    const std::string undo = text(IDM_EDIT_UNDO);
    user.answerBox(IDNO, {"Are you sure you want to disconnect these 2 items?", std::nullopt, kQuestion, display_});
    // The Delete command also disconnects: switch ports are not deletable but can be disconnected,
    // so the question speaks of disconnecting.
    run(IDM_EDIT_DELETE);
    EXPECT_EQ(user.log(PlatLogKind::MessageBox).size(), 1u);
    EXPECT_NE(cmInt_logSuper(a), nullptr);
    EXPECT_NE(cmInt_logSuper(b), nullptr);
    EXPECT_EQ(text(IDM_EDIT_UNDO), undo);
}

TEST_F(DeleteTest, ADisconnectIsOneUnitAndTheObjectsStaySelected)
{
    StatusTexts status;
    tagCUINT* a = connectedCuInt();
    tagCUINT* b = connectedCuInt();
    select({&a->cm.hdr, &b->cm.hdr});
    dropUnits();
    user.answerBox(IDYES, {"Are you sure you want to disconnect these 2 items?", std::nullopt, std::nullopt});
    run(IDM_EDIT_DELETE);
    EXPECT_EQ(cmInt_logSuper(a), nullptr);
    EXPECT_EQ(cmInt_logSuper(b), nullptr);
    EXPECT_EQ(progress("Disconnecting"),
              (std::vector<std::string>{"Disconnecting item 1 of 2.", "Disconnecting item 2 of 2."}));
    // Disconnected objects go on existing, so unlike deleted ones they stay in the selection.
    EXPECT_EQ(ocl_size(getOCLSelected()), 2);
    EXPECT_EQ(text(IDM_EDIT_UNDO), "Undo Disconnect\tAlt+Backspace");
    int32_t validate = 0;
    int32_t mayValidate = 1;
    command_doMenuItem(IDM_EDIT_UNDO, &validate, &mayValidate);
    // A single Undo has to restore both connections, which shows that they were one unit.
    EXPECT_NE(cmInt_logSuper(a), nullptr);
    EXPECT_NE(cmInt_logSuper(b), nullptr);
}

TEST_F(DeleteTest, AnUnconnectedStringInterfaceIsDisconnectedAtOnce)
{
    tagHOSINT* loose = hosInt_saveNew();
    select({&loose->cm.hdr});
    dropUnits();
    // Called directly, without the menu's question. The interface has no connection, yet the call
    // still leaves a unit that Undo names.
    delete_disconnectSelected();
    main_setMenuItems();
    EXPECT_EQ(text(IDM_EDIT_UNDO), "Undo Disconnect\tAlt+Backspace");
}

TEST_F(DeleteTest, WithAutomaticValidationADeleteRunsTheChecksInHouseOnly)
{
    setAutoValidate(1);
    // Each validation tells of it once.
    cable_saveNew("", CABLE_MM_TRUNK, "");
    tagCABINET* cabinets[] = {cabinet(false), cabinet(false)};
    dropUnits();
    // The same deletion runs twice with automatic validation on. Only the in-house pass expects
    // the message about the unused trunk cable after the question.
    for (const bool inHouse : {false, true}) {
        SCOPED_TRACE(inHouse);
        setInHouse(inHouse ? 1 : 0);
        tagCABINET* cab = cabinets[inHouse ? 1 : 0];
        select({&cab->hdr});
        // select() sets the current selection only when there is none; this sets it in any case.
        setCurSelection(&cab->hdr);
        dlg_setCurrentDialog(display_);
        user.answerBox(IDYES, {"Delete " + fullText(&cab->hdr) + "?", std::nullopt, std::nullopt, display_});
        if (inHouse)
            user.answerBox(IDOK, {"1 unused anonymous trunk cables were found", std::nullopt, std::nullopt});
        run(IDM_POPUP_CAB_DELETE);
        // Each scripted answer must have been used, so in the in-house pass the validation message
        // did appear.
        EXPECT_EQ(user.pending(), 0u);
        dropSelection();
    }
    // DeleteTest's own TearDown puts back just the confirmation option and the display window, so
    // these two settings are reset here.
    setInHouse(0);
    setAutoValidate(0);
}

TEST_F(DeleteTest, TheContextItemsDeleteOrDisconnectTheirObject)
{
    tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, "M");
    kwbtest::HostModel model;
    // The machine is bound to a processor of the host model, so its row deletes a machine in use
    // by the model.
    HProc_bindToMachine(model.proc("P1"), machine);
    tagCONTROLLER* integrated = integratedController();
    tagCUINT* cuInt = connectedCuInt();
    tagHOSINT* hosInt = stringOn(devIntOf(controller()));
    tagSWITCH* crossbar = switch_saveNew(2, 1);
    hang(path_saveNew(3, 1), crossbar->lpPorts[0]);
    tagCABINET* cab = cabinet(false);
    dropUnits();
    struct Case {
        UINT id;
        tagHEADER* object;
        bool deleting;
        bool integratedStrings;
    } cases[] = {
        {IDM_POPUP_PROC_DELETE, &machine->hdr, true, false},
        {IDM_POPUP_PCU_DELETE, &integrated->hdr, true, true},
        {IDM_POPUP_CAB_DELETE, &cab->hdr, true, false},
        {IDM_POPUP_CUINT_DISCONNECT, &cuInt->cm.hdr, false, false},
        {IDM_POPUP_HOSINT_DISCONNECT, &hosInt->cm.hdr, false, false},
        {IDM_POPUP_PORT_DISCONNECT, &crossbar->lpPorts[0]->cm.hdr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Type and count are taken before the command because a deleted object should not be read
        // afterwards. The count is relative, as the builders leave others of the kind: three
        // controllers exist here, and two must remain.
        const OBJTYPEID type = c.object->type;
        const int32_t before = op_countObjs(type);
        select({c.object});
        setCurSelection(c.object);
        dlg_setCurrentDialog(display_);
        calllog_clear();
        user.answerBox(IDYES, {(c.deleting ? "Delete " : "Disconnect ") + fullText(c.object) + "?", std::nullopt,
                               std::nullopt, display_});
        // Only the integrated controller brings the second question, about its strings.
        if (c.integratedStrings)
            user.answerBox(IDYES, {RingString(3453), std::nullopt, kQuestion, display_});
        run(c.id);
        // A deletion is judged by the count; a disconnected object still exists, so it can be
        // asked for its upper object.
        if (c.deleting)
            EXPECT_EQ(op_countObjs(type), before - 1);
        else
            EXPECT_EQ(cmInt_logSuper(c.object), nullptr);
        main_setMenuItems();
        EXPECT_EQ(text(IDM_EDIT_UNDO), c.deleting ? "Undo Delete\tAlt+Backspace" : "Undo Disconnect\tAlt+Backspace");
        EXPECT_EQ(dlg_getCurrentDialog(), nullptr);
        // Disconnected objects stay selected, so without this the next row would act on two
        // objects and be asked a different question.
        dropSelection();
    }
}

} // namespace
