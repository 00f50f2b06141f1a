/*
 * Drives the selection set, the marks made from it and the walks beneath them on small models, and
 * compares list order, return values and the marks words of the records. The first tests select
 * and unselect records and check that the member list, the current selection with its text and the
 * validity of the marks stay in step. The next ones go through select_markSelections and
 * select_unMarkSelections and look at what a marking leaves on records, directors and crossbars.
 * The last group calls the walk functions directly, with a bool that sets marks when true and
 * clears them when false. Selection, marks and associations outlive a single call, so a test that
 * loops over cases has to empty them itself between rounds.
 */
#include "graf/select.h"

#include <gtest/gtest.h>

#include <string>

#include "di/cabinet.h"
#include "di/connector.h"
#include "di/objbar.h"
#include "di/panel.h"
#include "di/switch.h"
#include "graf/selwalk.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"
#include "select_fixture.h"

namespace {

using kwbtest::SelectTest;

// Two CU interfaces and the controller they belong to serve as members, so the set holds more than
// one record type and the container bit can be checked on c.
class Selection : public SelectTest {
protected:
    // The expected text is built by the object bar's own function, so the comparison follows any
    // change of that format instead of holding a literal.
    static std::string textOf(tagHEADER* record)
    {
        char text[DI_SELECTION_TEXT_SIZE];
        fullObjectBarText(record, text, sizeof text);
        return text;
    }
    tagHEADER* a = nullptr;
    tagHEADER* b = nullptr;
    tagHEADER* c = nullptr;
    void SetUp() override
    {
        // The three records come from the model the base class sets up, so they can be fetched
        // only after it.
        SelectTest::SetUp();
        a = h(targetInt(0));
        b = h(targetInt(1));
        c = h(target);
    }
};

TEST_F(Selection, SelectingASelectedRecordKeepsTheSetMakesItCurrentAndTakesTheMarksOff)
{
    EXPECT_EQ(sel_selectObj(a), 0);
    EXPECT_EQ(sel_selectObj(b), 0);
    // The marks have to be on here, or the checks at the end could not tell that selecting again
    // takes them off.
    select_markSelections(0);
    ASSERT_EQ(marks(a) & SELMARK_SELECTED, SELMARK_SELECTED);
    // The result tells a repeated selection from a new one: 1 for a member already in the set, 0
    // for one just added.
    EXPECT_EQ(sel_selectObj(a), 1);
    // The order is still that of the first selection. Making a current again neither moves it to
    // the end nor adds it twice.
    EXPECT_EQ(selected(), (std::vector<tagHEADER*>{a, b}));
    EXPECT_EQ(getCurSelection(), a);
    EXPECT_EQ(getGszSelectionText(), textOf(a));
    EXPECT_FALSE(select_marksAreValid());
    // The record is still a member although its bit is gone; membership and marks are separate
    // states, and a new marking is needed to show the set again.
    EXPECT_EQ(marks(a) & SELMARK_SELECTED, 0);
}

TEST_F(Selection, SelectingNullClearsOnlyTheCurrentSelection)
{
    sel_selectObj(a);
    // With the marks on, the null call can be told from a change of the set, which would take them
    // off.
    select_markSelections(0);
    EXPECT_EQ(sel_selectObj(nullptr), 0);
    EXPECT_EQ(getCurSelection(), nullptr);
    EXPECT_STREQ(getGszSelectionText(), "");
    EXPECT_EQ(selected(), (std::vector<tagHEADER*>{a}));
    EXPECT_TRUE(select_marksAreValid()) << "the marks stay on";
    EXPECT_EQ(marks(a) & SELMARK_SELECTED, SELMARK_SELECTED);
}

TEST_F(Selection, UnselectingTheCurrentOneFallsToTheMemberAddedLast)
{
    sel_selectObj(a);
    sel_selectObj(b);
    sel_selectObj(c);
    // Selecting c made it current, so a has to be made current explicitly; otherwise unselecting a
    // would not reach the fallback.
    sel_setCurSel(a, 0);
    EXPECT_EQ(sel_unSelectObj(a), 1);
    // With a gone the set is b, c, and its last member becomes current, not the neighbour of the
    // removed one.
    EXPECT_EQ(getCurSelection(), c);
    EXPECT_EQ(getGszSelectionText(), textOf(c));
    EXPECT_EQ(sel_unSelectObj(b), 1) << "not the current one";
    EXPECT_EQ(getCurSelection(), c);
    EXPECT_EQ(sel_unSelectObj(b), 0) << "no longer selected";
    // Nothing is left to fall back to, so the current selection becomes null and the text empty.
    EXPECT_EQ(sel_unSelectObj(c), 1);
    EXPECT_EQ(getCurSelection(), nullptr);
    EXPECT_STREQ(getGszSelectionText(), "");
    EXPECT_TRUE(selected().empty());
}

TEST_F(Selection, ClearingTakesEveryMemberAndTheMarksOff)
{
    // The result is 0 for an empty set as well as for the filled one below, so it does not tell
    // whether anything was removed.
    EXPECT_EQ(sel_clearSelections(), 0) << "an empty selection";
    EXPECT_TRUE(selected().empty());
    sel_selectObj(a);
    sel_selectObj(c);
    select_markSelections(0);
    EXPECT_EQ(sel_clearSelections(), 0);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(getCurSelection(), nullptr);
    EXPECT_FALSE(select_marksAreValid());
    EXPECT_EQ(marks(c) & (SELMARK_SELECTED | SELMARK_CONTAINER), 0);
}

TEST_F(SelectTest, TheMarkingReturnsTheKindsOfTheSelectionOnceUntilUnmarked)
{
    tagSWITCH* crossbar = switch_saveNew(2, 2);
    // The expected kinds are bits: the converter's 0xE is 0x8, 0x4 and 0x2 together, so it
    // includes the patchport's 0x8 and the cabinet's 0x4. The director gives 0 although it is
    // marked, so a result of 0 does not prove that the marks were on before the call.
    const struct {
        const char* what;
        std::vector<tagHEADER*> members;
        int32_t kinds;
    } cases[] = {
        {"patchport", {h(connector_saveNew(CONNECTOR_PATCHPORT))}, 0x8},
        {"converter", {h(connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL))}, 0xE},
        {"cabinet", {h(cabinet_create("CAB", "", "", "", 1))}, 0x4},
        {"CU interface and crossbar port", {h(targetInt()), h(crossbar->lpPorts[0])}, 0x3},
        {"director", {h(director(1, {0x10}))}, 0},
    };
    for (const auto& c : cases) {
        // TearDown does not run between the cases, and a member left over from the previous one
        // could change the kinds returned for this one.
        sel_clearSelections();
        for (tagHEADER* member : c.members)
            sel_selectObj(member);
        EXPECT_EQ(select_markSelections(0), c.kinds) << c.what;
        // A caller that needs the kinds has to keep the result of the first call, as a second one
        // does not work them out again.
        EXPECT_EQ(select_markSelections(1), 0) << c.what << ": the marks are on already";
        for (tagHEADER* member : c.members)
            EXPECT_TRUE(marks(member) & SELMARK_SELECTED) << c.what;
        select_unMarkSelections();
        EXPECT_FALSE(select_getMarkMode()) << c.what;
        for (tagHEADER* member : c.members)
            EXPECT_EQ(marks(member), 0) << c.what;
    }
}

TEST_F(SelectTest, ARecordOfAKindWithoutMarkingIsAnInternalFailure)
{
    // The record enters the set without complaint; the failure arises at the marking, so only that
    // call stands inside the macro.
    sel_selectObj(h(host.hswitch(9)));
    EXPECT_INTERNAL_FAILURE(select_markSelections(0));
}

// One installation with every kind of thing the walks follow: a director
// with a dynamic route and a dedicated pair, a crossbar hop, a route the
// director's configuration prohibits, a spanned CHPID and a linkage pair.
class MarkProperty : public SelectTest {};

TEST_F(MarkProperty, MarkThenUnmarkLeavesEveryFlagsWordAsItWas)
{
    include(target);
    // Sockets 0x10 and 0x20 carry the route, 0x30 and 0x31 the dedicated pair, so the two kinds of
    // association do not share a socket.
    tagDIR* dir = director(1, {0x10, 0x20, 0x30, 0x31});
    visualise(dir);
    dedicate(dir, 0x30, 0x31);
    dirPort(dir, 0x30);
    dirPort(dir, 0x31);
    tagHCHPID* viaDir = chpid(3, 7);
    tagDIRPORT* entry = entryOf(viaDir, dir, 0x10);
    tagDIRLINK* exit = linkToTarget(dir, 0x20);
    // The address 0x20 is the socket the target hangs from, so the route enters the director at
    // 0x10 and leaves it at 0x20.
    attach(viaDir, cu, 0x20);

    tagDIR* refusing = director(2, {0x10, 0x20});
    visualise(refusing, "BASE", 'P');
    tagHCHPID* refused = chpid(3, 2);
    entryOf(refused, refusing, 0x10);
    linkToTarget(refusing, 0x20, 1);
    attach(refused, boundCu(segment(target, 1)), 0x20);

    std::vector<tagSWITCH*> crossbars = cascade(1, 2);
    tagHCHPID* parallel = chpid(1);
    hang(parallel->lpPath, crossbars[0]->lpPorts[0]);
    hang(crossbars[0]->lpLinks[0], cuInt_addToCA(first<tagCA>(segment(target, 0)->vlaCAs), "B", 1, 2));
    swConfig_setConnection(crossbars[0], 0, 0, 0);
    attach(parallel, cu);

    auto [first, second] = spannedChpid();
    hang(first->lpPath, cuInt(segment(controller(subsystem()), 0)));
    tagCONTROLLER* linked = linkage(chpid(3)->lpPath, chpid(3)->lpPath);

    // Layout bits beside the marks must survive.
    for (auto& [record, word] : allMarks())
        dgm_place(const_cast<tagHEADER*>(record))->wMarks |= 0x8 | 0x800;
    // Taken after 0x808 went onto the records, so an unmarking that reset whole words instead of
    // removing its own bits would differ from it.
    const auto before = allMarks();

    for (tagHEADER* member : {h(viaDir->lpPath), h(dir), h(refused->lpPath), h(parallel->lpPath), h(first->lpPath),
                              h(target), h(linked), h(crossbars[0]->lpPorts[0]), h(entry), h(exit)})
        sel_selectObj(member);
    select_markSelections(0);
    // Without this check a marking that did nothing would pass the comparison after the unmarking.
    ASSERT_NE(allMarks(), before);
    EXPECT_GT(op_countObjs(TYPE_DIRASSOC), 1) << "the route's hop and the dedicated pair";
    EXPECT_TRUE(marks(crossbars[0]->lpPorts[0]) & SELMARK_CROSSBAR_HOP);
    EXPECT_TRUE(switch_isConnectionSelected(crossbars[0], 0, 0));
    // The second instance's path was not selected; it is reached from the first. The mark consists
    // of several bits, so the masked word is compared with the whole mask rather than tested for
    // non-zero.
    EXPECT_EQ(marks(second->lpPath) & SELMARK_PATH_ON_CONNECTION, SELMARK_PATH_ON_CONNECTION);

    select_unMarkSelections();
    EXPECT_EQ(allMarks(), before);
    EXPECT_EQ(op_countObjs(TYPE_DIRASSOC), 0);
    EXPECT_EQ(dir_findDirSoc(dir, 0x10)->lpAssocSet, nullptr);
    // The selected state of a crossbar connection is asked of the switch and not read from a marks
    // word, so the comparison of the words alone would not cover it.
    EXPECT_FALSE(switch_isConnectionSelected(crossbars[0], 0, 0));
}

TEST_F(SelectTest, AssociationsMadeByTheMarkingGoWithTheUnmarking)
{
    tagDIR* dir = director(1, {0x10, 0x20});
    tagHCHPID* c = chpid(3, 7);
    tagDIRPORT* entry = entryOf(c, dir, 0x10);
    tagDIRLINK* exit = linkToTarget(dir, 0x20);
    attach(c, cu, 0x20);
    sel_selectObj(h(c->lpPath));
    select_markSelections(0);
    ASSERT_EQ(op_countObjs(TYPE_DIRASSOC), 1);
    tagDIRSOC* in = dir_findDirSoc(dir, 0x10);
    tagDIRSOC* out = dir_findDirSoc(dir, 0x20);
    ASSERT_NE(in->lpAssocSet, nullptr);
    // One association hangs in the sets of both sockets, with the entry side first and the exit
    // side second. Removing it therefore has to take it out of both sets.
    auto* assoc = reinterpret_cast<tagDIRASSOC*>(ocl_at(in->lpAssocSet, 0));
    EXPECT_EQ(assoc->lpDirSoc1, in);
    EXPECT_EQ(assoc->lpDirSoc2, out);
    EXPECT_EQ(ocl_at(out->lpAssocSet, 0), reinterpret_cast<intptr_t>(assoc));
    EXPECT_TRUE(assoc->wFlags & DIRASSOC_ON_ROUTE);
    EXPECT_TRUE(marks(entry) & SELMARK_DIRECTOR_PLUG);
    EXPECT_TRUE(marks(exit) & SELMARK_DIRECTOR_PLUG);

    // Unselecting the only member is enough to take marks and associations off; no separate call
    // of select_unMarkSelections is made.
    sel_unSelectObj(h(c->lpPath));
    EXPECT_EQ(op_countObjs(TYPE_DIRASSOC), 0);
    // The set itself is gone, not merely emptied: the pointer is null again, as code that looks at
    // a socket's associations must expect.
    EXPECT_EQ(in->lpAssocSet, nullptr);
    EXPECT_EQ(out->lpAssocSet, nullptr);
    EXPECT_EQ(marks(entry), 0);
    EXPECT_EQ(marks(exit), 0);
}

TEST_F(SelectTest, TheWideningBringsInUsedPatchportsAndTheCabinetsOfPatchports)
{
    tagCABINET* idle = cabinet_create("IDLE", "", "", "", 1);
    cabinet_addPanel(idle, "P1", 2, 2, CABINET_BUILTIN_FORMATS[0], "", true);
    sel_selectObj(h(idle));
    // The result says that the selection held a cabinet, not that the widening added anything.
    EXPECT_EQ(select_handleCabinetAndGBSelection(), 1) << "a cabinet was selected";
    EXPECT_EQ(selected(), (std::vector<tagHEADER*>{h(idle)})) << "no patchport of it is in use";

    tagCABINET* used = cabinet_create("USED", "", "", "", 2);
    tagPANEL* panel = cabinet_addPanel(used, "P1", 1, 3, CABINET_BUILTIN_FORMATS[0], "", true);
    // Of the three patchports only the one at index 1 gets a cable, so the cabinet brings in this
    // one and leaves out those at 0 and 2.
    tagCONNECTOR* inUse = panel_getPatchportByIndex(panel, 1);
    hang(chpid(3)->lpPath, inUse);
    sel_selectObj(h(used));
    EXPECT_EQ(select_handleCabinetAndGBSelection(), 1);
    EXPECT_EQ(selected(), (std::vector<tagHEADER*>{h(idle), h(used), h(inUse)}));
    // Widening adds the patchport without making it current, unlike sel_selectObj.
    EXPECT_EQ(getCurSelection(), h(used)) << "the current selection stays";

    sel_clearSelections();
    EXPECT_EQ(select_handleCabinetAndGBSelection(), 0);
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    sel_selectObj(h(converter));
    EXPECT_EQ(select_handlePatchportAndGBPortSelection(), 1) << "a converter counts but brings nothing";
    EXPECT_EQ(selected(), (std::vector<tagHEADER*>{h(converter)}));
    // This patchport has no cable and still brings its cabinet. Being in use matters only in the
    // other direction, from cabinet to patchport.
    tagHEADER* idlePatchport = h(panel_getPatchportByIndex(cabinet_getPanel(idle, 0), 0));
    sel_selectObj(idlePatchport);
    sel_selectObj(h(inUse));
    EXPECT_EQ(select_handlePatchportAndGBPortSelection(), 1);
    EXPECT_EQ(selected(), (std::vector<tagHEADER*>{h(converter), idlePatchport, h(inUse), h(used), h(idle)}))
        << "the cabinet of the last patchport first";
}

// The walks one by one.
class Walks : public SelectTest {};

TEST_F(Walks, AnEndHangingFromItsOwnDirectorPortGoesOnThroughTheChainedPort)
{
    tagDIR* upperDir = director(1, {0x10});
    tagDIR* lowerDir = director(2, {0x20});
    tagDIRPORT* upper = dirPort(upperDir, 0x10);
    tagDIRPORT* lower = chain(upper, dirPort(lowerDir, 0x20));
    tagHEADER* patchport = upper->lpSuper;
    select_markUpward(h(upper), true, SELMARK_ON_CONNECTION);
    EXPECT_EQ(marks(upper), SELMARK_ON_CONNECTION);
    EXPECT_EQ(marks(patchport), SELMARK_ON_CONNECTION);
    EXPECT_EQ(marks(lower), SELMARK_ON_CONNECTION) << "through the chained port";
    // The same call from the same start with false takes the marks off again, and it too has to
    // follow the chained port to reach the lower director.
    select_markUpward(h(upper), false, SELMARK_ON_CONNECTION);
    EXPECT_EQ(marks(lower), 0);
    EXPECT_EQ(marks(patchport), 0);
}

TEST_F(Walks, APathReachedThroughTwoCablesIsClearedOnceForAll)
{
    tagPATH* path = chpid(3)->lpPath;
    tagCUINT* firstEnd = targetInt(0);
    tagCUINT* secondEnd = targetInt(1);
    hang(path, firstEnd);
    hang(path, secondEnd);
    select_markUpward(h(firstEnd), true, SELMARK_ON_CONNECTION);
    // The second walk meets a path that is marked already. Marks are bits and not counts, so this
    // adds nothing that would need a second clearing.
    select_markUpward(h(secondEnd), true, SELMARK_ON_CONNECTION);
    EXPECT_EQ(marks(path), SELMARK_PATH_ON_CONNECTION);
    EXPECT_EQ(marks(firstEnd), SELMARK_ON_CONNECTION);
    // One clearing from the second end empties the path and the first end too, so it cannot be
    // used to take off one cable's marks while keeping the other's.
    select_markUpward(h(secondEnd), false, SELMARK_ON_CONNECTION);
    EXPECT_EQ(marks(path), 0);
    EXPECT_EQ(marks(firstEnd), 0) << "the end before it on the cable";
}

TEST_F(Walks, ASpannedChpidMarksThePathsOfTheInstancesThatExist)
{
    tagHPROC* multi = host.proc("P2", true);
    for (uint32_t css : {0u, 1u, 2u})
        host.cs(multi, css);
    machine(MACHINE_STYLE_CORVELL, {multi});
    setCurrentView(multi);
    // Spanned into CSSs 0, 1 and 2; CSS 1 has no instance.
    tagHCHPID* inZero = host.chpid(multi, 0x30, 0, 3, 4, 0xE0);
    // The mask 0xE0 has three bits set for three subsystems, but instances are made only for 0 and
    // 2, so the walk has to pass over the gap at 1 and go on.
    tagHCHPID* inTwo = host.chpid(multi, 0x30, 2, 3, 4, 0xE0);
    tagPATH* zero = path(inZero);
    tagPATH* two = path(inTwo, true);
    // If both instances shared one path, the marks expected on the second would prove nothing.
    ASSERT_NE(zero, two);
    hang(zero, targetInt(0));
    hang(two, targetInt(1));
    select_markPathCables(zero, true, SELMARK_ON_CONNECTION);
    EXPECT_EQ(marks(zero), SELMARK_PATH_ON_CONNECTION);
    EXPECT_EQ(marks(two), SELMARK_PATH_ON_CONNECTION);
    EXPECT_EQ(marks(targetInt(0)), SELMARK_ON_CONNECTION);
    EXPECT_EQ(marks(targetInt(1)), SELMARK_ON_CONNECTION) << "the chain below the other instance";
    // The clearing starts from the other instance than the marking did; either one reaches the
    // whole span.
    select_markPathCables(two, false, SELMARK_ON_CONNECTION);
    EXPECT_EQ(marks(zero), 0);
    EXPECT_EQ(marks(targetInt(1)), 0);
}

TEST_F(Walks, ARouteNotPermittedMarksItsChainsButNoHops)
{
    include(target);
    tagDIR* dir = director(1, {0x10, 0x20});
    visualise(dir, "BASE", 'P');
    tagHCHPID* c = chpid(3, 1);
    tagDIRPORT* entry = entryOf(c, dir, 0x10);
    tagDIRLINK* exit = linkToTarget(dir, 0x20);
    OclTemplate<tagHEADER> links(4);
    links.add(h(attach(c, cu, 0x20)));
    EXPECT_TRUE(select_markRoutes(links.getOcl(), nullptr, true));
    const uint16_t refused = SELMARK_ON_CONNECTION | SELMARK_ROUTE_REFUSED;
    EXPECT_EQ(marks(entry), refused);
    EXPECT_EQ(marks(exit), refused);
    EXPECT_EQ(marks(targetInt()), refused);
    // The path gets the connection mark without the refused bit, unlike the plugs and the
    // interface along the same route.
    EXPECT_EQ(marks(c->lpPath), SELMARK_PATH_ON_CONNECTION);
    EXPECT_EQ(op_countObjs(TYPE_DIRASSOC), 0) << "no association";

    // Shown ends decide the route bits: a controller left out of the
    // diagram gives plain connection marks.
    select_markRoutes(links.getOcl(), nullptr, false);
    // The marks go off while the controller is still shown, so the next marking starts from 0 and
    // the last check sees only bits set by it.
    EXPECT_EQ(marks(entry), 0);
    target->place.wMarks &= static_cast<uint16_t>(~0x2000);
    select_markRoutes(links.getOcl(), nullptr, true);
    EXPECT_EQ(marks(entry), SELMARK_ON_CONNECTION);
}

TEST_F(Walks, APermittedCrossbarHopIsMarkedAndSelected)
{
    include(target);
    std::vector<tagSWITCH*> crossbars = cascade(1, 2);
    tagHCHPID* c = chpid(1);
    hang(c->lpPath, crossbars[0]->lpPorts[1]);
    hang(crossbars[0]->lpLinks[0], targetInt());
    // The last two arguments are the port and the link, here port 1 to link 0, the same pair
    // switch_isConnectionSelected is asked for below.
    swConfig_setConnection(crossbars[0], 0, 1, 0);
    OclTemplate<tagHEADER> links(4);
    links.add(h(attach(c, cu)));
    ASSERT_TRUE(select_markRoutes(links.getOcl(), nullptr, true));
    const uint16_t permitted = SELMARK_ON_CONNECTION | SELMARK_ROUTE_PERMITTED;
    EXPECT_EQ(marks(crossbars[0]->lpPorts[1]), permitted | SELMARK_CROSSBAR_HOP);
    EXPECT_EQ(marks(crossbars[0]->lpLinks[0]), permitted | SELMARK_CROSSBAR_HOP);
    // The hop bit stays on the two ends inside the crossbar; the interface below carries the
    // route's bits alone.
    EXPECT_EQ(marks(targetInt()), permitted);
    EXPECT_TRUE(switch_isConnectionSelected(crossbars[0], 1, 0));
    select_markRoutes(links.getOcl(), nullptr, false);
    EXPECT_EQ(marks(crossbars[0]->lpPorts[1]), 0);
    EXPECT_EQ(marks(crossbars[0]->lpLinks[0]), 0);
}

TEST_F(Walks, ADedicatedPairGivesOneAssociationMadeFromItsHigherSocket)
{
    tagDIR* dir = director(1, {5, 9});
    visualise(dir);
    dedicate(dir, 5, 9);
    tagDIRPORT* five = dirPort(dir, 5);
    tagDIRPORT* nine = dirPort(dir, 9);
    select_markDedicatedConnections(true);
    ASSERT_EQ(op_countObjs(TYPE_DIRASSOC), 1);
    tagDIRSOC* socket9 = dir_findDirSoc(dir, 9);
    auto* assoc = reinterpret_cast<tagDIRASSOC*>(ocl_at(socket9->lpAssocSet, 0));
    // The pair is met twice, at socket 5 and at socket 9, and only the higher one makes the
    // association. First and second socket thus follow the numbers here, not entry and exit as on
    // a route.
    EXPECT_EQ(assoc->lpDirSoc1, socket9) << "made while handling socket 9";
    EXPECT_EQ(assoc->lpDirSoc2, dir_findDirSoc(dir, 5));
    EXPECT_EQ(assoc->wFlags, DIRASSOC_STATIC);
    EXPECT_EQ(marks(five), SELMARK_DIRECTOR_PLUG);
    EXPECT_EQ(marks(nine), SELMARK_DIRECTOR_PLUG);
    select_markDedicatedConnections(true);
    EXPECT_EQ(op_countObjs(TYPE_DIRASSOC), 1) << "found again, not made twice";

    // With false the call takes the plug marks off both ends and returns null even though the
    // association exists. Deleting it is left to select_destroyDirAssocs.
    EXPECT_EQ(select_dirAssoc(h(nine), h(five), false), nullptr) << "clearing finds nothing";
    EXPECT_EQ(marks(five), 0);
    EXPECT_EQ(marks(nine), 0);
    EXPECT_EQ(op_countObjs(TYPE_DIRASSOC), 1) << "and creates nothing";

    select_destroyDirAssocs();
    EXPECT_EQ(op_countObjs(TYPE_DIRASSOC), 0);
}

// As a damaged file can leave them: socket arrays of plain values or of
// another director's sockets.
TEST_F(Walks, ADirectorWhoseSocketsAreNoneOfItsOwnIsLeftOut)
{
    tagDIR* values = dir_saveNew();
    values->vlaDirSocs = vla_saveNewLONG(2);
    // A plain number, not the address of a record; following it as a socket would read memory at
    // 0x12345678.
    vla_append(values->vlaDirSocs, 0x12345678);
    tagDIR* dir = director(1, {5, 9});
    visualise(dir);
    dedicate(dir, 5, 9);
    dirPort(dir, 5);
    dirPort(dir, 9);
    tagDIR* borrowing = dir_saveNew();
    borrowing->vlaDirSocs = vla_saveNew(2);
    // This element is a real socket, so a check of its type would accept it; only its owner shows
    // that it belongs to the other director.
    vla_append(borrowing->vlaDirSocs, reinterpret_cast<intptr_t>(dir_findDirSoc(dir, 5)));
    // Nothing is selected, hence the 0, yet the dedicated pair is still associated: that part of
    // the marking does not depend on the selection.
    EXPECT_EQ(select_markSelections(0), 0);
    EXPECT_EQ(op_countObjs(TYPE_DIRASSOC), 1) << "the sound director is marked";
    select_unMarkSelections();
    EXPECT_EQ(op_countObjs(TYPE_DIRASSOC), 0);
}

TEST_F(Walks, PlugsOfTwoDirectorsAreAnInternalFailure)
{
    // Both plugs sit in a socket numbered 0x10, so only their directors tell them apart.
    tagDIRPORT* one = dirPort(director(1, {0x10}), 0x10);
    tagDIRPORT* other = dirPort(director(2, {0x10}), 0x10);
    EXPECT_INTERNAL_FAILURE(select_dirAssoc(h(one), h(other), true));
}

} // namespace
