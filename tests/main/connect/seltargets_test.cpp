// The target selection dialogs on the bundled sample, standalone: the
// containers listed by the source's kind, the heading, the buttons by the
// selected row, the refusals before any change, the regular connect with
// each cable kind, Cancel in Assign Cable, a target the source is already
// connected to; and on the connection dialogs' small model the spanned
// CHPID's paths offered only through the lowest channel subsystem.
#include "main/connect/selectintf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "connect/target_rows.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/conntype.h"
#include "di/ifcontainer.h"
#include "di/panel.h"
#include "hostdlg_fixture.h"
#include "main/connect/cabledlg.h"
#include "main/uow.h"
#include "objs/comp.h"
#include "objs/op.h"
#include "support/assert_hook.h"
#include "support/connection_fixture.h"
#include "support/sample_file.h"
#include "support/sample_interfaces.h"

namespace maintest {
namespace {

// These constants hold the wording the tests expect in the warning boxes. Each is handed to
// answerBox together with MB_OK and MB_ICONWARNING, so a change to a message in the dialog has to
// be repeated here.
constexpr char kTrunkRefused[] = "Anonymous trunks may only be used with serial connections.";
constexpr char kPermanentRefused[] = "Only serial connections may be marked as permanent.";
constexpr char kNoChpids[] =
    "No CHPIDs are accessible via this connection.\r\n\r\n Please use \"Physical only...\" to connect.";

// Each test starts from the sample file with a free CU interface, the path it was cabled to and a
// free director socket. Tests queue their answers on user first and then call run, because the
// dialog is modal and the queued handler is what drives and ends it.
class SelectTargetsTest : public HostDialogTest {
protected:
    SelectTargetsTest() : HostDialogTest(DialogConfig::standalone) {}
    // The sample is read and changed inside one unit of work. It is closed and dropped before the
    // test body, so that the undo text and the back-out in the tests concern the connect under
    // test and not this preparation.
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        // DASD07's first interface and the path it was cabled to are free.
        free_ = kwbtest::sampleCuInterface("DASD07", 0);
        // The partner has to be read while the cable is still there; after the disconnect the
        // interface has no logical connection to ask for.
        freedPath_ = ConnectionInterface(free_).getLogicalConnection();
        disconnectPhysically(ConnectionInterface(free_));
        uow_end("");
        dropUnits();
        // The free socket is the target for the connects that have to succeed, and the other
        // eligible target for a source that is already connected.
        socket_ = freeSocketOf("SWCH_61");
    }
    void TearDown() override
    {
        dropUnits();
        HostDialogTest::TearDown();
    }
    // Returns what the dialog's run returns, which the tests expect to be 1 after a new connection
    // and 0 when none was made. The cancelled argument tells the two zero cases apart: Cancel sets
    // it to true, while choosing the present connection again leaves it false. It may be null when
    // a test does not need it.
    int run(tagHEADER* source, bool* cancelled)
    {
        SelectRegularTargetDialog dialog;
        return dialog.run(window(), reinterpret_cast<tagPHYSOBJ*>(source), cancelled);
    }
    // The loop leaves with the first switch record, so the failure below it is reached only when
    // there is none. The index goes straight into lpPorts without a range check; the caller has to
    // pass a port that exists.
    static tagHEADER* crossbarPort(int index)
    {
        for (tagHEADER* r : op_recordsOf(TYPE_SWITCH))
            return &reinterpret_cast<tagSWITCH*>(r)->lpPorts[index]->cm.hdr;
        ADD_FAILURE() << "the sample has no crossbar";
        return nullptr;
    }
    // The cast is unchecked, so the interface passed in must belong to a director socket. The
    // result is the port behind that socket, used as a source in its own right.
    static tagHEADER* directorPort(const ConnectionInterface& socket)
    {
        return reinterpret_cast<tagDIRSOC*>(socket.getObject())->lpDirPL;
    }

    // Interface 0 of DASD07, disconnected in SetUp, is the source in most of the tests. Other
    // tests use interfaces 1 and 2 of the same unit, which SetUp leaves cabled.
    tagCUINT* free_ = nullptr;
    ConnectionInterface freedPath_;
    ConnectionInterface socket_;
};

// The expected list is computed from the same container factories the dialog can draw on, so the
// test does not depend on the names in the sample. What it fixes is the set of kinds for each
// source, their order, and that a container without interfaces is left out.
TEST_F(SelectTargetsTest, TheSourcesKindDecidesWhichContainersAreListedUnderItsHeading)
{
    struct Case {
        const char* what;
        tagHEADER* source;
        std::set<OBJTYPEID> shown;
    };
    // The CU interface is the widest case with all four kinds. A crossbar port loses the CU
    // interfaces, and a director port loses the links as well, which leaves paths and director
    // sockets.
    const Case cases[] = {
        {"a CU interface", &free_->cm.hdr, {TYPE_PATH, TYPE_DIRSOC, TYPE_LINK, TYPE_CUINT}},
        {"a director port", directorPort(socket_), {TYPE_PATH, TYPE_DIRSOC}},
        {"a crossbar port", crossbarPort(0), {TYPE_PATH, TYPE_DIRSOC, TYPE_LINK}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ConnectionInterface source(reinterpret_cast<tagPHYSOBJ*>(c.source));
        user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Select Connection Target(s)");
            EXPECT_EQ(d.text(SELTARGETS_IDC_HEADING), "Select the target to be connected to " + source.getShortName());
            EXPECT_FALSE(d.visible(SELTARGETS_IDC_CONNECT_ALL)) << "one source";
            EXPECT_TRUE(d.checked(SELTARGETS_IDC_ANONYMOUS_CABLE));
            EXPECT_FALSE(d.checked(SELTARGETS_IDC_PERMANENT));
            ASSERT_NE(SelectInterfaceDialog::current(), nullptr);
            EXPECT_EQ(SelectInterfaceDialog::current()->getShownTypes(), c.shown);
            // Every container of the shown kinds that holds an interface,
            // in the table's order, collapsed.
            std::vector<std::string> expected;
            // Walking the table rather than the case's set gives the order of the kinds. A
            // std::set iterates in the order of its values, which need not be the order of the
            // rows.
            for (OBJTYPEID type : ConnectableObjTypeTable::getConnectableObjTypes()) {
                if (c.shown.count(type) == 0)
                    continue;
                std::vector<InterfaceContainer*> containers;
                ConnectableObjTypeTable::getContainerFactory(type).getContainers(containers);
                for (InterfaceContainer* container : containers) {
                    std::vector<ConnectionInterface*> interfaces;
                    container->getInterfaces(interfaces);
                    if (!interfaces.empty())
                        expected.push_back("+\t" + container->getName());
                }
            }
            // A present connection's container is open: its rows aside.
            std::vector<std::string> shown;
            // A container row is drawn as a mark, a tab and the name, while an interface row
            // begins with two tabs and is skipped. Cutting the first character removes the mark,
            // so an open container and a collapsed one compare alike: "+\tX" becomes "\tX".
            for (const kwbtest::DrawnRow& row : d.drawnRows(SELECTINTF_IDC_LIST)) {
                if (row.text.rfind("\t\t", 0) != 0)
                    shown.push_back(row.text.substr(1));
            }
            for (std::string& text : expected)
                text = text.substr(1);
            EXPECT_EQ(shown, expected);
            d.cancel();
        });
        // The flag starts with the opposite of the expected value, so the check after the run
        // proves that the dialog wrote it. The other tests set it up the same way.
        bool cancelled = false;
        EXPECT_EQ(run(c.source, &cancelled), 0);
        EXPECT_TRUE(cancelled);
    }
}

// Two runs are needed because the state differs with the source. A free source opens without a
// selection and with its buttons off; a connected one opens on the row of its present connection
// with the cable controls locked.
TEST_F(SelectTargetsTest, TheButtonsFollowTheSelectedRowAndThePresentConnectionLocksTheCableKind)
{
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.selection(SELECTINTF_IDC_LIST), -1) << "no present connection";
        EXPECT_FALSE(d.enabled(SELECTINTF_IDC_CHOOSE));
        EXPECT_FALSE(d.enabled(SELECTINTF_IDC_STANDARD));
        const int path = interfaceRow(d, freedPath_);
        d.select(SELECTINTF_IDC_LIST, path);
        EXPECT_TRUE(d.enabled(SELECTINTF_IDC_CHOOSE));
        EXPECT_TRUE(d.enabled(SELECTINTF_IDC_STANDARD)) << "a CU interface to a path";
        EXPECT_TRUE(d.enabled(SELTARGETS_IDC_ANONYMOUS_TRUNK));
        // The row text is given without its open or collapsed mark, hence the leading tab. A
        // container only groups targets and cannot be connected itself, so both connect buttons go
        // off again although a path was selected just before.
        d.select(SELECTINTF_IDC_LIST,
                 rowOf(d, "\t" + std::string(ConnectableObjTypeTable::getContainerFactory(TYPE_PATH)
                                                 .findContainer(freedPath_)
                                                 ->getName())));
        EXPECT_FALSE(d.enabled(SELECTINTF_IDC_CHOOSE)) << "a container row";
        EXPECT_FALSE(d.enabled(SELECTINTF_IDC_STANDARD));
        d.cancel();
    });
    run(&free_->cm.hdr, nullptr);
    // A connected source opens on its present connection, whose cable
    // stays as it is; another free target is eligible too.
    tagCUINT* connected = kwbtest::sampleCuInterface("DASD07", 1);
    // The present partner is read from the store rather than written out, and its span name is
    // what the interface row has to show after the two tabs.
    const ConnectionInterface present = ConnectionInterface(connected).getLogicalConnection();
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
        const int row = d.selection(SELECTINTF_IDC_LIST);
        ASSERT_GE(row, 0);
        EXPECT_EQ(d.drawnRows(SELECTINTF_IDC_LIST).at(static_cast<size_t>(row)).text, "\t\t" + present.getSpanName());
        // While the present connection is selected no cable is going to be made, so all four cable
        // controls are off. Choose stays on, because choosing that row is a valid way to leave the
        // dialog.
        for (int id : {SELTARGETS_IDC_ANONYMOUS_CABLE, SELTARGETS_IDC_ANONYMOUS_TRUNK, SELTARGETS_IDC_LABELED_CABLE,
                       SELTARGETS_IDC_PERMANENT})
            EXPECT_FALSE(d.enabled(id)) << id;
        EXPECT_TRUE(d.enabled(SELECTINTF_IDC_CHOOSE));
        const int other = interfaceRow(d, socket_);
        // Moving to a different target releases the controls again, as a new cable would then be
        // made. The lock therefore belongs to the selected row and not to the source.
        d.select(SELECTINTF_IDC_LIST, other);
        EXPECT_TRUE(d.enabled(SELTARGETS_IDC_PERMANENT)) << "another target";
        EXPECT_TRUE(d.enabled(SELECTINTF_IDC_CHOOSE)) << "eligible: the connect disconnects the source first";
        EXPECT_FALSE(d.drawnRows(SELECTINTF_IDC_LIST).at(static_cast<size_t>(other)).grey);
        d.cancel();
    });
    run(&connected->cm.hdr, nullptr);
}

// The order matters here: the dialog has to test the cable kind against the pair before it
// disconnects or connects anything. Both cases use a parallel interface and a crossbar link, for
// which neither a trunk nor a permanent connection is allowed.
TEST_F(SelectTargetsTest, RefusalsComeBeforeAnyChange)
{
    // TAPE02's parallel interface, freed, to the crossbar link of TAPE01's.
    tagCUINT* tape = kwbtest::sampleCuInterface("TAPE02", 0);
    const ConnectionInterface link =
        ConnectionInterface(kwbtest::sampleCuInterface("TAPE01", 0)).getLogicalConnection();
    ASSERT_EQ(link.getObjectType(), TYPE_LINK);
    uow_startNull(__FILE_NAME__, __LINE__);
    // The tape interface is freed in its own unit of work before the store is noted, so this
    // change is not counted when the store is compared after the refusal.
    disconnectPhysically(ConnectionInterface(tape));
    uow_end("");
    dropUnits();
    struct Case {
        const char* what;
        tagCUINT* source;
        ConnectionInterface target;
        int check;
        int click;
        const char* text;
    };
    const Case cases[] = {
        {"a trunk of a parallel pair", tape, link, SELTARGETS_IDC_ANONYMOUS_TRUNK, SELECTINTF_IDC_CHOOSE,
         kTrunkRefused},
        {"a permanent parallel pair", tape, link, SELTARGETS_IDC_PERMANENT, SELECTINTF_IDC_CHOOSE, kPermanentRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new note is taken for each case. The comparison with it yields COMP_FAIL when the
        // store differs, so any other result means that the refused connect left no trace.
        StoreNote* before = comp_noteStore();
        user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
            d.select(SELECTINTF_IDC_LIST, interfaceRow(d, c.target));
            if (c.check != 0)
                d.click(c.check);
            d.click(c.click);
            if (c.check != 0) {
                // After the warning the focus is back on the control that caused the refusal, so
                // the user can correct it at once. The dialog is still open, and the handler has
                // to cancel it.
                EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.check);
            }
            d.cancel();
        });
        // The box appears inside the click on Choose, while the dialog's handler is still running.
        // Its answer must therefore be queued before run is called, like the handler itself.
        user.answerBox(IDOK, {c.text, std::nullopt, MB_OK | MB_ICONWARNING});
        bool cancelled = false;
        EXPECT_EQ(run(&c.source->cm.hdr, &cancelled), 0);
        EXPECT_TRUE(cancelled);
        EXPECT_NE(comp_compareWithNote(before), COMP_FAIL) << "nothing changed";
    }
}

TEST_F(SelectTargetsTest, PhysicalOnlyConnectsWithTheCableKindChecked)
{
    const ConnectionInterface source(free_);
    struct Case {
        const char* what;
        int button;
    };
    // Both kinds run on the same source and socket. That works only because the end of the loop
    // backs the connect out; otherwise the second round would start from a connected source.
    for (const Case& c : {Case{"anonymous cable", SELTARGETS_IDC_ANONYMOUS_CABLE},
                          Case{"anonymous trunk", SELTARGETS_IDC_ANONYMOUS_TRUNK}}) {
        SCOPED_TRACE(c.what);
        user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
            d.select(SELECTINTF_IDC_LIST, interfaceRow(d, socket_));
            d.click(c.button);
            d.click(SELECTINTF_IDC_CHOOSE);
        });
        bool cancelled = true;
        // The remaining checks read the new connection, so the test stops here if none was made.
        // The handler has no cancel, because a successful Choose ends the dialog.
        ASSERT_EQ(run(&free_->cm.hdr, &cancelled), 1);
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(source.getLogicalConnection(), socket_);
        EXPECT_EQ(undoText(), "Undo connect " + source.getShortName() + "\tAlt+Backspace");
        const tagCABLE* cable = source.getConnectionCable();
        // An anonymous cable is represented by the absence of a cable record. A trunk needs a
        // record to carry its type even though it has no name and no length, so code that looks at
        // the cable pointer has to cope with null on a connected interface.
        if (c.button == SELTARGETS_IDC_ANONYMOUS_CABLE) {
            EXPECT_EQ(cable, nullptr);
        } else {
            ASSERT_NE(cable, nullptr);
            EXPECT_STREQ(cable->szName, "");
            EXPECT_EQ(cable->sCableType, CABLE_MM_TRUNK);
            EXPECT_STREQ(cable->szLength, "");
        }
        // Taking back the one unit named in the undo text has to free the source completely, which
        // shows that the connect and its cable are undone together.
        uow_backoutMenuUOW();
        EXPECT_FALSE(source.isConnected());
    }
}

// A double click normally stands for a button, and this covers the fallback to Choose when
// Standard is off. The handler ends with the double click, and the result of 1 shows that it
// connected and closed the dialog.
TEST_F(SelectTargetsTest, ADoubleClickWithStandardDisabledConnectsPhysicallyOnly)
{
    // Another of DASD07's interfaces, freed: a controller-to-controller
    // target, for which Standard stays disabled.
    tagCUINT* other = kwbtest::sampleCuInterface("DASD07", 2);
    uow_startNull(__FILE_NAME__, __LINE__);
    disconnectPhysically(ConnectionInterface(other));
    uow_end("");
    dropUnits();
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
        const int row = interfaceRow(d, ConnectionInterface(other));
        d.select(SELECTINTF_IDC_LIST, row);
        EXPECT_TRUE(d.enabled(SELECTINTF_IDC_CHOOSE));
        EXPECT_FALSE(d.enabled(SELECTINTF_IDC_STANDARD)) << "a CU interface target";
        d.doubleClick(SELECTINTF_IDC_LIST, row);
    });
    EXPECT_EQ(run(&free_->cm.hdr, nullptr), 1);
    EXPECT_EQ(ConnectionInterface(free_).getLogicalConnection(), ConnectionInterface(other));
}

// The cable can only be assigned to an existing connection, so the connect is made first and must
// be taken back when Assign Cable is cancelled. The user then returns to the selection instead of
// losing it.
TEST_F(SelectTargetsTest, CancelInAssignCableBacksTheConnectOutAndKeepsTheDialogOpen)
{
    StoreNote* before = comp_noteStore();
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(SELECTINTF_IDC_LIST, interfaceRow(d, socket_));
        d.click(SELTARGETS_IDC_LABELED_CABLE);
        // This click does not return until Assign Cable has been answered, so the lines after it
        // already see the state after its Cancel.
        d.click(SELECTINTF_IDC_CHOOSE);
        EXPECT_FALSE(ConnectionInterface(free_).isConnected()) << "backed out";
        EXPECT_TRUE(IsWindow(d.hwnd()));
        d.cancel();
    });
    // Queued second but used while the first handler is still inside its click on Choose; the two
    // answers are told apart by their dialog id.
    user.answerDialog(CABLEEDIT_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    bool cancelled = false;
    EXPECT_EQ(run(&free_->cm.hdr, &cancelled), 0);
    EXPECT_TRUE(cancelled);
    EXPECT_NE(comp_compareWithNote(before), COMP_FAIL);
}

// Nothing has to be selected, since the dialog opens on the present connection. The result is 0
// because no connection was made, yet cancelled is false because the user did choose. The same
// cable record must still be attached, not an equal new one.
TEST_F(SelectTargetsTest, ThePresentConnectionChosenAgainChangesNothingAndEndsTheDialog)
{
    tagCUINT* connected = kwbtest::sampleCuInterface("DASD07", 1);
    const tagCABLE* cable = connected->cm.lpCable;
    StoreNote* before = comp_noteStore();
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) { d.click(SELECTINTF_IDC_CHOOSE); });
    bool cancelled = true;
    EXPECT_EQ(run(&connected->cm.hdr, &cancelled), 0);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(connected->cm.lpCable, cable);
    EXPECT_NE(comp_compareWithNote(before), COMP_FAIL);
}

// The dialog in progress is found through a single current pointer, so a nested run has to be
// turned away before it touches that pointer or the list. The first dialog must stay usable, and
// current must be null again once it has ended.
TEST_F(SelectTargetsTest, ASecondSelectionDialogWhileOneIsOpenIsAnInternalFailure)
{
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
        SelectInterfaceDialog* first = SelectInterfaceDialog::current();
        ASSERT_NE(first, nullptr);
        const size_t rows = d.items(SELECTINTF_IDC_LIST).size();
        SelectRegularTargetDialog second;
        EXPECT_INTERNAL_FAILURE(second.run(d.hwnd(), reinterpret_cast<tagPHYSOBJ*>(free_), nullptr));
        EXPECT_EQ(SelectInterfaceDialog::current(), first) << "the first's state stays";
        EXPECT_EQ(d.drawnRows(SELECTINTF_IDC_LIST).size(), rows);
        d.cancel();
    });
    run(&free_->cm.hdr, nullptr);
    EXPECT_EQ(SelectInterfaceDialog::current(), nullptr);
}

// A range of patchport sides as the patchport target dialog gives it.
class RangeTargets : public SelectConnectionTargetsDialog {
public:
    // The members set here belong to the base class and have to be in place before doModal, which
    // builds the heading, the list and the connect-all box from them.
    RangeTargets(std::vector<ConnectionInterface> range, bool contiguous) : SelectConnectionTargetsDialog(0)
    {
        sources = std::move(range);
        allowConnectAll = contiguous;
        shownTypes = {TYPE_PATH};
    }
    // Every row counts as eligible, so what the list lacks is due to acceptsInterface alone.
    bool isEligible(const ConnectionInterface& /*ci*/, HWND /*window*/) override { return true; }
    // Only the paths of one processor.
    bool acceptsInterface(const ConnectionInterface& ci) override { return ci.getShortName().rfind("PROCB", 0) == 0; }
    // Choosing does nothing, so the test's dialog ends only through Cancel.
    void onChoose() override {}
};

// Whether the range is contiguous is told to the dialog by a flag and not worked out from the
// sides, so the same two patchports serve both cases.
TEST_F(SelectTargetsTest, ARangeOfPatchportSidesIsNamedByTheFirstSideAndConnectsWholeOnlyWhenContiguous)
{
    std::vector<ConnectionInterface> sides;
    for (tagHEADER* r : op_recordsOf(TYPE_CONNECTOR)) {
        auto* c = reinterpret_cast<tagCONNECTOR*>(r);
        // Side 1 of the first two patchports is taken; it is the side the heading calls the back.
        if (physObj_isPatchport(c) && sides.size() < 2)
            sides.emplace_back(reinterpret_cast<tagPHYSOBJ*>(c), 1);
    }
    ASSERT_EQ(sides.size(), 2u);
    for (bool contiguous : {true, false}) {
        SCOPED_TRACE(contiguous ? "contiguous" : "not contiguous");
        user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(SELTARGETS_IDC_HEADING),
                      "Select the target to be connected to back of " + sides[0].getShortName());
            EXPECT_TRUE(d.visible(SELTARGETS_IDC_CONNECT_ALL));
            EXPECT_EQ(d.text(SELTARGETS_IDC_CONNECT_ALL), "Connect &all 2 interfaces");
            const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(SELECTINTF_IDC_LIST);
            ASSERT_FALSE(rows.empty());
            for (const kwbtest::DrawnRow& row : rows)
                EXPECT_EQ(row.text.find("PROCA"), std::string::npos) << "a processor with no path accepted";
            d.click(SELTARGETS_IDC_CONNECT_ALL);
            // When the range is not contiguous the click is answered by a warning and the box goes
            // back to unchecked. When it is, the check stays until Cancel clears it.
            EXPECT_EQ(d.checked(SELTARGETS_IDC_CONNECT_ALL), contiguous);
            d.cancel();
        });
        // The answer is queued only for the case that is to raise the box, since the contiguous
        // range connects without a warning.
        if (!contiguous) {
            user.answerBox(IDOK, {"The complete range of interfaces chosen in the previous dialog cannot be connected "
                                  "at once because they are not contiguous.",
                                  std::nullopt, MB_OK | MB_ICONWARNING});
        }
        RangeTargets dialog(sides, contiguous);
        EXPECT_FALSE(dialog.doModal(window(), SELTARGETS_DIALOG));
        EXPECT_TRUE(dialog.wasCancelled());
        EXPECT_FALSE(dialog.connectsAll()) << "cleared by Cancel";
    }
}

// The small model: C1's first interface as source, P1's spanned CHPID 40
// on a path of each of its instances.
class SpannedTargetsTest : public HostDialogTest {
protected:
    SpannedTargetsTest() : HostDialogTest(DialogConfig::standalone) {}
    // The lookup tables are reset before the model is built and again in TearDown, so that no
    // entry outlives the store it was made from. The paths of the spanned instances are added
    // after build, as they need the model's CHPIDs.
    void SetUp() override
    {
        HostDialogTest::SetUp();
        hifind_resetLookupTables();
        uow_startNull(__FILE_NAME__, __LINE__);
        model.build();
        model.pathPerSpannedInstance();
        uow_end("");
        dropUnits();
    }
    void TearDown() override
    {
        dropUnits();
        hifind_resetLookupTables();
        HostDialogTest::TearDown();
    }
    tagCUINT* firstInterface() const { return model.firstCuInterface(); }
    kwbtest::ConnectionFixture model;
};

// All instances are listed, but only the one in channel subsystem 0 may be chosen. An instance
// with ulCssId 1 has to be drawn grey and leave Choose off, even though its row can still be
// selected.
TEST_F(SpannedTargetsTest, OnlyTheLowestChannelSubsystemsInstanceOfASpannedChpidIsEligible)
{
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
        // Interface rows exist only in open containers, so everything is expanded before the rows
        // are looked up.
        expandAll(d);
        for (tagHCHPID* instance : model.spanned) {
            SCOPED_TRACE("CSS " + std::to_string(instance->ulCssId));
            const ConnectionInterface path(instance->lpPath);
            const int row = interfaceRow(d, path);
            ASSERT_GE(row, 0);
            EXPECT_EQ(d.drawnRows(SELECTINTF_IDC_LIST).at(static_cast<size_t>(row)).grey, instance->ulCssId != 0);
            d.select(SELECTINTF_IDC_LIST, row);
            EXPECT_EQ(d.enabled(SELECTINTF_IDC_CHOOSE), instance->ulCssId == 0);
        }
        d.cancel();
    });
    SelectRegularTargetDialog dialog;
    dialog.run(window(), reinterpret_cast<tagPHYSOBJ*>(firstInterface()), nullptr);
}

TEST_F(SpannedTargetsTest, StandardThroughASocketThatNoProcessorReachesIsRefused)
{
    tagDIRSOC* installed = kwbtest::ConnectionFixture::socket(model.dir1A, 0x10);
    // The socket is marked as installed before expectStoreUnchanged begins, so this change is not
    // mistaken for one made by the dialog.
    installed->lpHPort->eInstalled = 'Y';
    const ConnectionInterface socket(installed);
    expectStoreUnchanged([&] {
        user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
            d.select(SELECTINTF_IDC_LIST, interfaceRow(d, socket));
            ASSERT_TRUE(d.enabled(SELECTINTF_IDC_STANDARD));
            // Standard is enabled for this target and refuses only after the click, once no CHPID
            // is found behind the socket. The dialog stays open, so the handler still has to
            // cancel it.
            d.click(SELECTINTF_IDC_STANDARD);
            d.cancel();
        });
        user.answerBox(IDOK, {kNoChpids, std::nullopt, MB_OK | MB_ICONWARNING});
        SelectRegularTargetDialog dialog;
        EXPECT_EQ(dialog.run(window(), reinterpret_cast<tagPHYSOBJ*>(firstInterface()), nullptr), 0);
    });
}

} // namespace
} // namespace maintest
