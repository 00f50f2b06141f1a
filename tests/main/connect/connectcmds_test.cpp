// The connect commands, standalone: the place on a daisy-chained parallel
// cable ("POSITIONINT", on the sample's tape interfaces hung below one
// crossbar link), the connect of one interface through the target dialog
// and of several through the multiple-target dialog's stand-in, and the
// affected control units ("AFFECTED_CNTLUNITS") on the connection dialogs'
// small model, whose controller C1 has two control units in a segment.
#include "main/connect/connectcmds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "cudlg_fixture.h"
#include "di/bind.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/objbar.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/stringtp.h"
#include "hostdlg_fixture.h"
#include "main/connect/conncontext.h"
#include "main/connect/procconn.h"
#include "main/connect/selectintf.h"
#include "main/connect/selmult.h"
#include "main/headerlistview.h"
#include "main/listview.h"
#include "main/uow.h"
#include "objs/comp.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "support/assert_hook.h"
#include "support/connection_fixture.h"
#include "support/cup_switch.h"
#include "support/host_model.h"
#include "support/imt_text.h"
#include "support/sample_file.h"
#include "support/sample_interfaces.h"

namespace maintest {
namespace {

// Builds the text the tests expect for an object in the position dialog. The caption and the list
// rows are compared with it, so these flags have to match the ones the dialog formats with, or
// every text check on rows and caption fails.
std::string positionText(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    objectBarText(object, text, sizeof text, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES | OBJBAR_DESCRIPTION);
    return text;
}

// Gives the tests a cable with two lower ends, first at place 0 and second at place 1. The cable
// is built in one unit of work that is ended and dropped. The test itself then runs in a second
// unit, which TearDown backs out.
class ConnectCommandTest : public HostDialogTest {
protected:
    ConnectCommandTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        first = kwbtest::sampleCuInterface("TAPE01", 0);
        second = kwbtest::sampleCuInterface("TAPE02", 0);
        // The link is read from the first interface and kept, because the second one is attached
        // to this same link below and chain() later reads its ends from it.
        link = ConnectionInterface(first).getLogicalConnection();
        // TAPE02's first interface daisy-chained after TAPE01's.
        disconnectPhysically(ConnectionInterface(second));
        connectPhysically(ConnectionInterface(second), link);
        // The building unit has to be closed before the test's own unit starts. Otherwise the
        // backout in TearDown would cover the setup as well as what the test changed.
        uow_end("");
        dropUnits();
        uow_start(__FILE_NAME__, __LINE__);
    }
    void TearDown() override
    {
        // Takes back what the test did in the unit opened at the end of SetUp, such as a changed
        // order on the cable, before the units are dropped and the base fixture is torn down.
        uow_backout();
        dropUnits();
        HostDialogTest::TearDown();
    }
    // The chain below the link, in order.
    std::vector<const tagHEADER*> chain() const
    {
        std::vector<const tagHEADER*> ends;
        const tagPHYSOBJ* source = link.getConnectionObject();
        // The index i is the place on the cable, so the order of the returned vector is what a
        // move changes. The entries are headers, which is why the tests compare them with the
        // address of cm.hdr.
        for (int32_t i = 0; i < logcableSrc_getnSubCmInts(source); ++i)
            ends.push_back(cmInt_logSub(logcableSrc_getSubCmInt(source, i)));
        return ends;
    }
    // Starts at a value no test expects. A call that leaves the output unwritten shows up as 99
    // instead of passing for -1 (no move) or 0 (first place).
    int32_t position = 99;
    // Starts as true so that a first call which ends without a cancel has to clear it.
    bool cancelled = true;
    tagCUINT* first = nullptr;
    tagCUINT* second = nullptr;
    ConnectionInterface link;
};

// Row 0 is the owner of the cable without a tab, and the lower ends follow with one. The source at
// place 1 is therefore row 2, which is preselected. Both OK without a move and Cancel return
// false, so a caller has to look at the cancelled flag to tell them apart.
TEST_F(ConnectCommandTest, ThePositionDialogListsTheChainWithTheSourceAfterItsPredecessor)
{
    ASSERT_EQ(chain(), (std::vector<const tagHEADER*>{&first->cm.hdr, &second->cm.hdr}));
    user.answerDialog(CABLEPOS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Position " + positionText(second) + " on the cable");
        EXPECT_EQ(d.items(CABLEPOS_IDC_LIST),
                  (std::vector<std::string>{positionText(link.getObject()), "\t" + positionText(first),
                                            "\t" + positionText(second)}));
        EXPECT_EQ(d.itemData(CABLEPOS_IDC_LIST, 1), reinterpret_cast<LPARAM>(first));
        EXPECT_EQ(d.selection(CABLEPOS_IDC_LIST), 2);
        d.ok();
    });
    EXPECT_FALSE(main_chooseCablePosition(window(), ConnectionInterface(second), &position, &cancelled))
        << "OK without a move";
    // -1 stands for "no new place". It can't be mistaken for a result, since places count from 0.
    EXPECT_EQ(position, -1);
    EXPECT_FALSE(cancelled);
    user.answerDialog(CABLEPOS_DIALOG, [&](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_FALSE(main_chooseCablePosition(window(), ConnectionInterface(second), &position, &cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(chain(), (std::vector<const tagHEADER*>{&first->cm.hdr, &second->cm.hdr})) << "nothing moved";
}

// The owner's row is not a place itself. Choosing row 0 puts the source directly below it, in row
// 1, and selects that row. The result is the row less the owner's line, so row 1 gives position 0.
TEST_F(ConnectCommandTest, TheOwnersRowSelectsTheFirstPlaceAndOkMovesTheSourceThere)
{
    user.answerDialog(CABLEPOS_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(CABLEPOS_IDC_LIST, 0);
        EXPECT_EQ(d.selection(CABLEPOS_IDC_LIST), 1);
        EXPECT_EQ(d.items(CABLEPOS_IDC_LIST).at(1), "\t" + positionText(second)) << "the source's line moved";
        // The pointer behind the row has to move together with its text, or the list would show
        // one interface and hold another.
        EXPECT_EQ(d.itemData(CABLEPOS_IDC_LIST, 1), reinterpret_cast<LPARAM>(second));
        d.ok();
    });
    EXPECT_TRUE(main_chooseCablePosition(window(), ConnectionInterface(second), &position, &cancelled));
    EXPECT_EQ(position, 0);
    EXPECT_FALSE(cancelled);
    // No further call comes between the dialog and this check, so main_chooseCablePosition has
    // already reordered the cable itself by the time it returns true.
    EXPECT_EQ(chain(), (std::vector<const tagHEADER*>{&second->cm.hdr, &first->cm.hdr}));
}

TEST_F(ConnectCommandTest, ASecondPositionDialogWhileOneIsOpenIsAnInternalFailure)
{
    user.answerDialog(CABLEPOS_DIALOG, [&](kwbtest::Dialog& d) {
        int32_t again = 0;
        bool againCancelled = false;
        // The second call is made from inside the first dialog's answer, while that dialog is
        // still open. It must fail without touching the first list, which keeps its three rows:
        // the owner and two ends.
        EXPECT_INTERNAL_FAILURE(
            main_chooseCablePosition(d.hwnd(), ConnectionInterface(second), &again, &againCancelled));
        EXPECT_EQ(d.items(CABLEPOS_IDC_LIST).size(), 3u) << "the first's rows stay";
        d.cancel();
    });
    EXPECT_FALSE(main_chooseCablePosition(window(), ConnectionInterface(second), &position, &cancelled));
    EXPECT_TRUE(cancelled);
}

// No dialog answer is queued here. The call has to return by itself with the same outputs as OK
// without a move: -1 and not cancelled.
TEST_F(ConnectCommandTest, NoDialogForASerialInterfaceOrACableOfOneLowerEnd)
{
    for (tagCUINT* alone : {kwbtest::sampleCuInterface("TAPE01", 1), kwbtest::sampleCuInterface("DASD07", 0)}) {
        EXPECT_FALSE(main_chooseCablePosition(window(), ConnectionInterface(alone), &position, &cancelled));
        EXPECT_EQ(position, -1);
        EXPECT_FALSE(cancelled);
    }
}

TEST_F(ConnectCommandTest, AConnectIsTracedAndItsCancelReported)
{
    tagCUINT* source = kwbtest::sampleCuInterface("DASD07", 0);
    char full[RINGSTRING_SIZE] = {};
    // The expected trace text is taken before the command runs, from the same interface that is
    // passed to it.
    fullObjectBarText(source, full, sizeof full);
    user.answerDialog(SELTARGETS_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    int32_t flag = 0;
    EXPECT_FALSE(main_connectCmInt(window(), &source->cm.hdr, &flag));
    // The flag is how a cancel gets back to the caller. It starts at 0, so the 1 must have been
    // written by the command.
    EXPECT_EQ(flag, 1);
    EXPECT_NE(kwbtest::imtText().find(std::string("main_connectCmInt: ") + full), std::string::npos);
}

TEST_F(ConnectCommandTest, AMultipleConnectWarnsOnceOfConnectedElementsAndStillOpensTheDialog)
{
    struct Case {
        int32_t kind;
        std::vector<tagHEADER*> elements;
        const char* what;
    };
    tagCUINT* freeOne = kwbtest::sampleCuInterface("DASD07", 0);
    // Makes the first case a mixed selection: this interface is free, and the warning must come
    // from the other two of DASD07.
    disconnectPhysically(ConnectionInterface(freeOne));
    std::vector<tagHEADER*> hostPorts;
    for (tagHEADER* r : op_recordsOf(TYPE_DIRSOC)) {
        auto* socket = reinterpret_cast<tagDIRSOC*>(r);
        // Collects the first two host ports whose socket leads to a director port and is logically
        // connected. Both pointers are tested for null before they are followed, and the type is
        // checked before the port counts as a switch port.
        if (hostPorts.size() < 2 && socket->lpHPort != nullptr && socket->lpDirPL != nullptr &&
            socket->lpDirPL->type == TYPE_DIRPORT && dirSoc_isLogicallyConnected(socket))
            hostPorts.push_back(&socket->lpHPort->hdr);
    }
    ASSERT_EQ(hostPorts.size(), 2u);
    // The table copies hostPorts, so the ports have to be collected before it is built.
    const Case cases[] = {
        {CONNECT_MULTIPLE_CU_INTERFACES,
         {&freeOne->cm.hdr, &kwbtest::sampleCuInterface("DASD07", 1)->cm.hdr,
          &kwbtest::sampleCuInterface("DASD07", 2)->cm.hdr},
         "controller interfaces"},
        {CONNECT_MULTIPLE_SWITCH_PORTS, hostPorts, "switch ports"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OclTemplate<tagHEADER> list(4);
        for (tagHEADER* element : c.elements)
            list.add(element);
        // Held as a string because the message is put together with +, which can't join a literal
        // and a plain character pointer.
        const std::string what = c.what;
        user.answerBox(IDOK, {"At least one of the selected " + what +
                                  " is already connected. Disconnect them first if you want to connect them to "
                                  "other target interfaces. You can not work with those already connected " +
                                  what + " in the following dialog.",
                              std::nullopt, MB_OK | MB_ICONWARNING});
        user.answerDialog(SELMULT_DIALOG, [&](kwbtest::Dialog& d) {
            // The connected elements are warned about but not dropped: the dialog's source list is
            // as long as the selection that was passed in.
            EXPECT_EQ(d.items(SELMULT_IDC_SOURCES).size(), c.elements.size());
            d.cancel();
        });
        int32_t flag = 0;
        EXPECT_EQ(main_connectMultiple(window(), list.getOcl(), static_cast<int32_t>(c.elements.size()), &flag, c.kind),
                  0);
        EXPECT_EQ(flag, 1) << "cancelled";
    }
}

// A director's internal controller: its CU interface goes to its fixed
// partner without the target dialog, straight to the host definitions of
// its one control unit (no affected-CU dialog).
class InternalConnectTest : public CuDialogTest {
protected:
    void SetUp() override
    {
        CuDialogTest::SetUp();
        // The switch is built inside its own unit, with the 9032 type loaded before the switch
        // that uses it. The unit is ended before the controller is looked up by its control unit
        // 0x100.
        uow_startNull(__FILE_NAME__, __LINE__);
        stringtp_createDefault();
        kwbtest::loadSwitchTypes({{"9032", "", 0xFE}});
        kwbtest::cupSwitch(model, 0x05, 0x100, {});
        uow_end("");
        tagCONTROLLER* internal = HCu_findController(HCu_find(0x100));
        ASSERT_NE(internal, nullptr);
        ASSERT_TRUE(controller_isInternalDirectorCU(internal));
        OclTemplate<tagCUINT> cuInts(4);
        controller_cuIntSet(internal, cuInts.getOclRef());
        ASSERT_GT(cuInts.size(), 0);
        cuInt = cuInts.at(0);
        ready();
    }
    kwbtest::HostModel model;
    tagCUINT* cuInt = nullptr;
};

TEST_F(InternalConnectTest, TheInternalInterfaceGoesStraightToItsControlUnitsDefinitions)
{
    // Its one control unit's connections, which no CHPID reaches yet.
    user.answerBox(IDOK, box("There are no CHPIDs that can physically reach control unit 0100 via 9032 #1.A."));
    int32_t flag = 0;
    // The user answers the box with OK, yet the command returns false and sets the flag to 1. The
    // flag thus also reports a connect that ended without definitions, not just a pressed Cancel.
    EXPECT_FALSE(main_connectCmInt(window(), &cuInt->cm.hdr, &flag));
    EXPECT_EQ(flag, 1) << "no definitions made";
    char full[RINGSTRING_SIZE] = {};
    fullObjectBarText(cuInt, full, sizeof full);
    EXPECT_NE(kwbtest::imtText().find(std::string("main_connectCmInt: ") + full), std::string::npos);
}

// C1's first interface reaches the two control units of its segment: 1000
// and a second one linked and defined as 1000 is.
class AffectedCusTest : public HostDialogTest {
protected:
    AffectedCusTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        hifind_resetLookupTables();
        uow_startNull(__FILE_NAME__, __LINE__);
        model.build();
        tagHCU* second = model.host.cu(0x1004);
        second->ulDefaultCuAddr = 255;
        // Binds the second unit to a new control unit in the segment of the first. This is what
        // makes both reachable from one interface, as reached() must find two.
        HCu_bindToCtrlUnit(second, ctrlunit_createInSegment(HCu_findSegment(model.cus.front())));
        for (auto [chpid, address] : {std::pair{model.spanned.front(), 0x10u}, std::pair{model.p2Chpid, 0x11u}}) {
            tagHCUCHPID* link = model.host.cuChpid(second, chpid);
            link->eDLAFlg = 'Y';
            link->ulDLA = address;
            link->eDLA2ByteFlg = 'N';
            // The record is looked up by the CHPID's own processor and ulCssId, so the address is
            // set where that CHPID's connection is defined.
            model.host.cuProc(second, chpid->lpChpidProc, chpid->ulCssId)->ulCuAddr = 4;
        }
        // A path on the same machine that is given no CHPID here, used as a target for the error
        // case.
        bare = path_addToMachine(0x60, INTTYPE_SERIAL, HChpid_machine(model.p2Chpid));
        uow_end("");
        dropUnits();
        setMultiCus(1);
        context.setSource(reinterpret_cast<tagPHYSOBJ*>(focusInterface()), 0);
        // The context is begun after its source is set and after the building unit has been ended
        // and dropped. TearDown backs it out if it is still active.
        context.begin();
    }
    void TearDown() override
    {
        if (context.isActive())
            context.backout();
        // The option outlives a single test and one case switches it off, so the value from SetUp
        // is put back.
        setMultiCus(1);
        dropUnits();
        hifind_resetLookupTables();
        HostDialogTest::TearDown();
    }
    tagCUINT* focusInterface() const { return model.firstCuInterface(); }
    std::vector<tagHCU*> reached() const
    {
        OclTemplate<tagHCU> set(4);
        cuInt_HCuSet(focusInterface(), set.getOclRef());
        return set.toVector();
    }
    // Gets from the window handle to the list object behind it, so that a test can read and set
    // the selection as control units rather than as row numbers.
    static ObjectListView<tagHCU*>& listOf(kwbtest::Dialog& d)
    {
        auto* list = dynamic_cast<ObjectListView<tagHCU*>*>(WinControl::fromHwnd(d.item(AFFECTEDCUS_IDC_LIST)));
        EXPECT_NE(list, nullptr);
        return *list;
    }
    kwbtest::ConnectionFixture model;
    tagPATH* bare = nullptr;
    ConnectionContext context;
};

// More than one row is preselected when the option is on and the default CUADDs differ: 1 and 2
// select both rows, 3 and 3 just the first. 255 gets no special treatment, so 255 and 255 are
// equal and again give one row.
TEST_F(AffectedCusTest, TheDialogNamesTheFocusAndPreselectsAGroupOfDistinctCuaddsWhereTheOptionAsks)
{
    const std::vector<tagHCU*> cus = reached();
    ASSERT_EQ(cus.size(), 2u);
    context.setTarget(reinterpret_cast<tagPHYSOBJ*>(model.p2Chpid->lpPath), 0);
    struct Case {
        const char* what;
        int32_t option;
        uint32_t cuaddA;
        uint32_t cuaddB;
        size_t selected;
    };
    const Case cases[] = {
        {"option off: the first row", 0, 1, 2, 1},
        {"distinct default CUADDs", 1, 1, 2, 2},
        {"the same default CUADD", 1, 3, 3, 1},
        {"255 counts as a value", 1, 255, 255, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setMultiCus(c.option);
        // Both values are overwritten in every pass, so no case depends on what the one before it
        // left in the records.
        cus[0]->ulDefaultCuAddr = c.cuaddA;
        cus[1]->ulDefaultCuAddr = c.cuaddB;
        user.answerDialog(AFFECTEDCUS_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Affected Control Units");
            char name[RINGSTRING_SIZE] = {};
            nameObjectBarText(focusInterface(), name, sizeof name);
            EXPECT_EQ(d.text(AFFECTEDCUS_IDC_FOCUS), std::string("Controller interface under focus: ") + name);
            nameObjectBarText(HCu_findSegment(cus[0]), name, sizeof name);
            EXPECT_EQ(d.text(AFFECTEDCUS_IDC_SEGMENT),
                      std::string("The following Control Units are contained in ") + name);
            EXPECT_TRUE(d.visible(AFFECTEDCUS_IDC_CHPID));
            ObjectListView<tagHCU*>& list = listOf(d);
            const std::vector<tagHCU*> selected = list.getSelectedObjects();
            ASSERT_EQ(selected.size(), c.selected);
            EXPECT_EQ(selected.front(), list.getAllObjects().front());
            EXPECT_TRUE(d.enabled(AFFECTEDCUS_IDC_CONNECT));
            list.selectRows({});
            // The selection is cleared from code, so the test sends the list's change notification
            // itself to make the dialog work out the state of its Connect button again.
            SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(AFFECTEDCUS_IDC_LIST, HLVN_SELCHANGE),
                        reinterpret_cast<LPARAM>(d.item(AFFECTEDCUS_IDC_LIST)));
            EXPECT_FALSE(d.enabled(AFFECTEDCUS_IDC_CONNECT)) << "nothing selected";
            d.cancel();
        });
        // A cancel returns false and leaves the context usable: the target set once before the
        // loop serves all four cases.
        EXPECT_FALSE(main_confirmAffectedCUs(window(), context));
    }
}

// Only the error box has an answer queued. The dialog has to close itself once the box is
// confirmed, and the call then reports false as for a cancel by the user.
TEST_F(AffectedCusTest, APathWithoutHostChpidCancelsTheDialogAfterItsError)
{
    context.setTarget(reinterpret_cast<tagPHYSOBJ*>(bare), 0);
    user.answerBox(IDOK, {"The selected path has no corresponding CHPID definition in the UPKO. This path can not be "
                          "used for a \"Standard\" connection.",
                          std::nullopt, MB_OK | MB_ICONERROR});
    EXPECT_FALSE(main_confirmAffectedCUs(window(), context));
}

// The source here is a path and the context is never begun. With no answers queued, the call must
// return false without opening a dialog or a box.
TEST_F(AffectedCusTest, OnlyACuInterfaceSourceHasControlUnitsToConfirm)
{
    ConnectionContext other;
    other.setSource(reinterpret_cast<tagPHYSOBJ*>(model.p2Chpid->lpPath), 0);
    EXPECT_FALSE(main_confirmAffectedCUs(window(), other));
}

} // namespace
} // namespace maintest
