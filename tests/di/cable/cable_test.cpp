/*
 * Exercises cables from laying to removal: which ones survive disconnecting, how they are shown as
 * text, how they are found and listed, and how changes are backed out. Most cases build a small
 * chain of path, connectors and control unit interfaces, lay cables on its ends and then look at
 * the end's lpCable and at the cable's time stamp. The stamp separates the two states: an attached
 * cable has zero, while a kept one has the time it was taken off and can be found by its label
 * again.
 */
#include "di/cable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain_fixture.h"
#include "di/bind.h"
#include "di/dirsoc.h"
#include "di/join2.h"
#include "di/stringtp.h"
#include "objs/comp.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "objs/set.h"
#include "plat/clock.h"
#include "support/virtual_clock.h"

namespace {

class Cables : public kwbtest::ChainTest {
protected:
    // The import time is global, so a value left behind would stamp the cables of later cases.
    void TearDown() override
    {
        objs_setImportTime(0);
        ChainTest::TearDown();
    }

    static std::string lastConnection(const tagCABLE* cable)
    {
        return cable->lpLastConnection != nullptr
                   ? string_text(reinterpret_cast<const tagPSTR*>(cable->lpLastConnection))
                   : "(none)";
    }

    // A plain vector keeps the order of the set, so the listing cases compare the sequence as well
    // as the content.
    static std::vector<intptr_t> members(OCL set)
    {
        std::vector<intptr_t> result;
        for (int32_t i = 0; i < ocl_size(set); ++i)
            result.push_back(ocl_at(set, i));
        return result;
    }
};

TEST_F(Cables, DisconnectingKeepsALabelledCableWithItsConnectionAndTime)
{
    kwbtest::VirtualClock clock;
    // The clock is set in milliseconds while the cable's stamp is in seconds: 1'700'000'000'000
    // becomes 1'700'000'000.
    plat_setVirtualWallClock(1'700'000'000'000);
    tagPATH* p = path();
    tagCUINT* end = cuInt();
    addHead(p, end);
    tagCABLE* c1 = cabled(end, "C1", CABLE_MM_JUMPER);

    cable_disconnect(end);
    EXPECT_EQ(end->cm.lpCable, nullptr);
    ASSERT_TRUE(isLive(c1));
    EXPECT_EQ(c1->lTimeStamp, 1'700'000'000);
    EXPECT_EQ(lastConnection(c1), name(p) + " --- " + name(end));
    EXPECT_EQ(cable_findCableLIFO("C1"), c1);

    // Laid again, it is an attached cable with neither text nor time.
    tagCUINT* again = cuInt();
    cable_assign(c1, again);
    EXPECT_EQ(again->cm.lpCable, c1);
    EXPECT_EQ(c1->lTimeStamp, 0);
    EXPECT_EQ(c1->lpLastConnection, nullptr);
    EXPECT_EQ(cable_findCableLIFO("C1"), nullptr) << "attached cables are not found";
}

TEST_F(Cables, DisconnectingDeletesAnUnlabelledCable)
{
    tagCUINT* end = cuInt();
    tagCABLE* anonymous = cabled(end, "", CABLE_MM_JUMPER);
    cable_disconnect(end);
    EXPECT_FALSE(isLive(anonymous));
    EXPECT_EQ(end->cm.lpCable, nullptr);
    // A second disconnect on a bare end must do nothing, so callers need not check for a cable
    // first.
    cable_disconnect(end);
    EXPECT_EQ(end->cm.lpCable, nullptr) << "nothing to take off";
}

TEST_F(Cables, DuringAnImportALabelledTrunkKeepsTheImportTimeAndNoText)
{
    // While an import time is set, it is used as the stamp instead of the clock, here 4711.
    objs_setImportTime(4711);
    tagCUINT* trunkEnd = cuInt();
    tagCABLE* t7 = cabled(trunkEnd, "T7", CABLE_SM_TRUNK);
    cable_disconnect(trunkEnd);
    ASSERT_TRUE(isLive(t7));
    EXPECT_EQ(t7->lTimeStamp, 4711);
    EXPECT_EQ(t7->lpLastConnection, nullptr);

    // The import makes no exception for unlabelled cables: without a label this trunk is deleted
    // like a jumper.
    tagCUINT* anonymousEnd = cuInt();
    tagCABLE* anonymous = cabled(anonymousEnd, "", CABLE_SM_TRUNK);
    cable_disconnect(anonymousEnd);
    EXPECT_FALSE(isLive(anonymous));
}

TEST_F(Cables, ACableNeedsAType)
{
    EXPECT_INTERNAL_FAILURE(cable_saveNew("C0", 0, ""));
    EXPECT_INTERNAL_FAILURE(cableType_isSerial(4));
    EXPECT_TRUE(cableType_isSerial(CABLE_SM_TRUNK));
    EXPECT_FALSE(cableType_isSerial(CABLE_BI_DI));
}

TEST_F(Cables, LabelAndLengthAreCutToTheirFields)
{
    // The label has 19 characters and keeps 16, the length has 7 and keeps 5. Both are cut
    // silently.
    tagCABLE* cable = cable_saveNew("ABCDEFGHIJKLMNOPQRS", CABLE_MM_JUMPER, "1234567");
    EXPECT_STREQ(cable->szName, "ABCDEFGHIJKLMNOP");
    EXPECT_STREQ(cable->szLength, "12345");
}

TEST_F(Cables, TheCableTextShowsLabelAndLength)
{
    struct Case {
        const char* label;
        int16_t type;
        const char* length;
        const char* expected;
    } cases[] = {
        {"C1", CABLE_MM_JUMPER, "12", "C1(12)"},
        {"C1", CABLE_MM_JUMPER, "", "C1(?)"},
        {"C1", 0, "12", "?(?)"},
    };
    for (const Case& c : cases) {
        tagCUINT* end = cuInt();
        // A cable cannot be created with type 0, so the third case is made as a jumper and its
        // type is overwritten afterwards. With no type, neither label nor length is shown,
        // although both are set.
        tagCABLE* cable = cabled(end, c.label, c.type == 0 ? CABLE_MM_JUMPER : c.type, c.length);
        cable->sCableType = c.type;
        char text[32];
        // The result is the length of the text without its terminator, for example 6 for "C1(12)".
        EXPECT_EQ(cable_text(end, text, sizeof text), static_cast<int32_t>(std::strlen(c.expected)));
        EXPECT_STREQ(text, c.expected);
    }
    char text[32];
    cable_text(cuInt(), text, sizeof text);
    EXPECT_STREQ(text, "?(?)") << "no cable";
    // A buffer of 3 leaves room for two characters and the terminator.
    cable_text(cuInt(), text, 3);
    EXPECT_STREQ(text, "?(") << "cut to the buffer";
}

TEST_F(Cables, TheListTextJoinsTheChosenParts)
{
    tagCABLE* c1 = cable_saveNew("C1", CABLE_MM_JUMPER, "");
    char text[64];
    // The result again leaves out the terminator: 2 for the label, 3 for the unknown length, 9 for
    // the type and 2 tabs make 16.
    EXPECT_EQ(cable_listText(c1, text, sizeof text, 0x7), 16);
    EXPECT_STREQ(text, "C1\t???\tMM Jumper");
    // Adding 0x20 to the same choice of parts turns the tabs into blanks.
    cable_listText(c1, text, sizeof text, 0x27);
    EXPECT_STREQ(text, "C1 ??? MM Jumper");
    // With no part chosen the buffer is still written, as an empty string, so old text does not
    // remain in it.
    EXPECT_EQ(cable_listText(c1, text, sizeof text, 0), 0);
    EXPECT_STREQ(text, "");
    // Without a cable the label and length become question marks and the type stays empty, but its
    // tab remains, so the columns keep their places.
    cable_listText(nullptr, text, sizeof text, 0x7);
    EXPECT_STREQ(text, "????\t???\t");
    std::strcpy(c1->szComment, "spare");
    cable_listText(c1, text, sizeof text, 0x41);
    EXPECT_STREQ(text, "C1\tspare");
}

TEST_F(Cables, TheShownTextAddsTheConnectionIndentedBelowTheFirst)
{
    tagPATH* p = path(0x10, INTTYPE_PARALLEL);
    tagCUINT* first = cuInt(INTTYPE_PARALLEL);
    tagCUINT* second = cuInt(INTTYPE_PARALLEL);
    addHead(p, first);
    addHead(p, second);
    cabled(second, "C2", CABLE_GRAY_FULL);
    char text[256];
    // The second interface hangs below the first on the parallel chain, so its connection starts
    // at the first interface and not at the path.
    cable_show(second, text, sizeof text, 0x19);
    EXPECT_EQ(std::string(text), "C2\t\t" + name(first) + " --- " + name(second));
}

TEST_F(Cables, AnAnonymousTrunkIsAnUnlabelledMultimodeTrunk)
{
    tagCUINT* end = cuInt();
    tagCABLE* trunk = cable_addAnonymousTrunk(end);
    EXPECT_EQ(end->cm.lpCable, trunk);
    EXPECT_TRUE(cable_isAnonymousTrunk(trunk));
    // Both conditions are needed, so each is broken in turn: an unlabelled single-mode trunk, then
    // a multimode trunk with a label.
    EXPECT_FALSE(cable_isAnonymousTrunk(cable_saveNew("", CABLE_SM_TRUNK, "")));
    EXPECT_FALSE(cable_isAnonymousTrunk(cable_saveNew("T1", CABLE_MM_TRUNK, "")));
    EXPECT_INTERNAL_FAILURE(cable_addAnonymousTrunk(end)) << "it has a cable already";
}

TEST_F(Cables, FindersSkipTheWrongCables)
{
    tagCUINT* holder = cuInt();
    tagCABLE* attached = cabled(holder, "C1", CABLE_MM_JUMPER);
    EXPECT_EQ(cable_findCableLIFO("C1"), nullptr);
    // This finder returns the cable interface holding the cable, not the cable itself, which is
    // why the address of cm is expected.
    EXPECT_EQ(cable_findCableUsed("C1", nullptr), &holder->cm);
    EXPECT_EQ(cable_findCableUsed("C1", holder), nullptr) << "the excepted end";
    EXPECT_EQ(cable_findCableUsed("c1", nullptr), nullptr) << "case counts";
    EXPECT_EQ(cable_findCmInt(attached), &holder->cm);
    tagCABLE* kept = cable_saveNew("C1", CABLE_MM_JUMPER, "");
    // The stamp makes the second C1 a kept cable. From here the label exists twice, and the search
    // must return this one and not the attached one.
    kept->lTimeStamp = 5;
    EXPECT_EQ(cable_findCableLIFO("C1"), kept);
}

TEST_F(Cables, KeptCablesAreListedNewestFirst)
{
    tagCABLE* old = cable_saveNew("OLD", CABLE_MM_JUMPER, "");
    tagCABLE* newest = cable_saveNew("NEW", CABLE_SM_TRUNK, "");
    tagCABLE* parallel = cable_saveNew("PAR", CABLE_GRAY_FULL, "");
    // This cable gets no stamp, so it is not listed as kept: 3 of the 4 cables come back.
    cable_saveNew("USED", CABLE_MM_JUMPER, "");
    old->lTimeStamp = 100;
    newest->lTimeStamp = 300;
    parallel->lTimeStamp = 200;
    OCL set = set_new(0);
    // The stamps 300, 200 and 100 decide the order, which differs from the order of creation.
    EXPECT_EQ(cable_getFilteredSet(0xF4, &set), 3);
    EXPECT_EQ(members(set),
              (std::vector<intptr_t>{reinterpret_cast<intptr_t>(newest), reinterpret_cast<intptr_t>(parallel),
                                     reinterpret_cast<intptr_t>(old)}));
    ocl_del(set);
    set = set_new(0);
    EXPECT_EQ(cable_getFilteredSet(CABLE_SET_KEPT | CABLE_SET_TRUNKS, &set), 1) << "trunks only";
    ocl_del(set);
}

TEST_F(Cables, DefinedCableEndsAreListedOnceThoughReachedTwice)
{
    tagMACHINE* machine = machine_saveNew(1, "M");
    tagPATH* p = path_addToMachine(0x10, INTTYPE_SERIAL, machine);
    tagCUINT* end = cuInt();
    // The chain runs from the path through the patchport to the end, with a cable on each of the
    // two: TOP above, BOTTOM below.
    tagCONNECTOR* patchport = connectorBetween(CONNECTOR_PATCHPORT, nullptr, end);
    addHead(p, patchport);
    cabled(patchport, "TOP", CABLE_MM_TRUNK);
    cabled(end, "BOTTOM", CABLE_MM_JUMPER);
    // This end is on a path but has no cable, so it is absent from the first list and is the only
    // entry of the second.
    tagCUINT* undefined = cuInt();
    addHead(path_addToMachine(0x11, INTTYPE_SERIAL, machine), undefined);
    // The patchport is reached from the path and from its panel.
    auto* cabinet = record<tagCABINET>(TYPE_CABINET);
    cabinet->vlaPanels = vla_saveNew(0);
    auto* panel = record<tagPANEL>(TYPE_PANEL);
    panel->vlaConnectors = vla_saveNew(0);
    vla_append(cabinet->vlaPanels, reinterpret_cast<intptr_t>(panel));
    vla_append(panel->vlaConnectors, reinterpret_cast<intptr_t>(patchport));

    OCL set = set_new(0);
    // A count of 2 shows that the patchport was entered once. The upper end comes first, as the
    // chain is followed down from the path.
    EXPECT_EQ(cable_getFilteredSet(0xF1, &set), 2);
    EXPECT_EQ(members(set),
              (std::vector<intptr_t>{reinterpret_cast<intptr_t>(patchport), reinterpret_cast<intptr_t>(end)}));
    ocl_del(set);
    set = set_new(0);
    EXPECT_EQ(cable_getFilteredSet(0xF2, &set), 1);
    EXPECT_EQ(ocl_at(set, 0), reinterpret_cast<intptr_t>(undefined));
    ocl_del(set);
    set = set_new(0);
    // TOP is a trunk and drops out, which leaves the end with BOTTOM.
    EXPECT_EQ(cable_getFilteredSet(CABLE_SET_DEFINED | CABLE_SET_JUMPERS, &set), 1) << "jumpers only";
    ocl_del(set);
}

TEST_F(Cables, StringInterfacesAreListedByTheLowestDeviceOfTheirStrings)
{
    std::vector<tagHOSINT*> hosInts;
    // The string with the higher device is made first, so a list in order of creation would fail
    // the check below.
    for (uint32_t number : {0x0200u, 0x0100u}) {
        tagHOS* hos = hos_saveNew(stringtp_saveNew());
        tagHOSINT* hosInt = hosInt_addToHos(hos, "H");
        hosInt_joinToDevInt(hosInt, devInt_saveNew(), nullptr);
        tagHDEV* hdev = hostDevice("");
        // The device number belongs in the upper half of the id: 0x0200 becomes 0x02000000.
        hdev->ulDevId = number << 16;
        HDev_bindToDevice(hdev, device_createInUnit(unit_addToHos(hos, "U")));
        cabled(hosInt, "S", CABLE_GRAY_FULL);
        hosInts.push_back(hosInt);
    }
    OCL set = set_new(0);
    EXPECT_EQ(cable_getFilteredSet(0xF1, &set), 2);
    EXPECT_EQ(members(set),
              (std::vector<intptr_t>{reinterpret_cast<intptr_t>(hosInts[1]), reinterpret_cast<intptr_t>(hosInts[0])}));
    ocl_del(set);
}

TEST_F(Cables, ACableBetweenChainedDirectorsComesFromThePortAbove)
{
    tagDIR* dir = dir_saveNew();
    auto* upper = reinterpret_cast<tagDIRPORT*>(dirSoc_create(1, dir)->lpDirPL);
    auto* lower = reinterpret_cast<tagDIRPORT*>(dirSoc_create(2, dir)->lpDirPL);
    tagCONNECTOR* patchport = connectorBetween(CONNECTOR_PATCHPORT, upper, lower);
    // The upper port must point down to the patchport, so that the way from one director port to
    // the other passes through it.
    upper->lpSuper = hdr(patchport);
    EXPECT_EQ(cable_cameFrom(lower), hdr(patchport));
    EXPECT_EQ(cable_cameFrom(patchport), hdr(upper));
    tagCUINT* plain = cuInt();
    tagPATH* p = path();
    addHead(p, plain);
    // With no connector in between, the end's cable comes straight from the path.
    EXPECT_EQ(cable_cameFrom(plain), hdr(p));
}

TEST_F(Cables, BackingOutRestoresCablesTheirTextsAndTheEnds)
{
    struct Model {
        tagCUINT* kept;
        tagCUINT* anonymous;
        tagCUINT* relaid;
        tagCABLE* old;
        tagDIRSOC* socket;
        tagCUINT* below;
    };
    // Each case gets a model of its own, so a change made by one cannot affect the next.
    auto build = [] {
        Model m{};
        tagPATH* p = path();
        m.kept = cuInt();
        m.anonymous = cuInt();
        addHead(p, m.kept);
        addHead(p, m.anonymous);
        cabled(m.kept, "C1", CABLE_MM_JUMPER);
        cabled(m.anonymous, "", CABLE_MM_JUMPER);
        m.relaid = cuInt();
        m.old = cable_saveNew("OLD", CABLE_SM_TRUNK, "");
        m.old->lTimeStamp = 9;
        m.socket = dirSoc_create(0x21, dir_saveNew());
        // The gender is set before lpDirPL is used, because the last case treats that object as a
        // tagDIRLINK and takes the interface below off it.
        dirSoc_setGender(m.socket, TYPE_DIRLINK);
        m.below = cuInt();
        addHead(m.socket->lpDirPL, m.below);
        return m;
    };
    struct Case {
        const char* what;
        void (*change)(Model&);
    } cases[] = {
        {"kept", [](Model& m) { cable_disconnect(m.kept); }},
        {"deleted", [](Model& m) { cable_disconnect(m.anonymous); }},
        // The caller logs the cable end it lays a cable on.
        {"laid again",
         [](Model& m) {
             undo_save(hdr(m.relaid));
             cable_assign(m.old, m.relaid);
         }},
        {"trunk", [](Model& m) { cable_addAnonymousTrunk(m.below); }},
        {"gender", [](Model& m) { dirLink_delSub(reinterpret_cast<tagDIRLINK*>(m.socket->lpDirPL), m.below); }},
    };
    for (const Case& c : cases) {
        Model m = build();
        dropUnits();
        // The note is taken when the model is complete and before the unit of work starts.
        // Whatever differs after the undo therefore comes from the change alone.
        StoreNote* note = comp_noteStore();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        c.change(m);
        undo_redoInProgressPrivate();
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK) << c.what;
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
}

TEST_F(Cables, ReorderingDisconnectsTheEndsWhosePredecessorChanged)
{
    tagCUINT* a = cuInt();
    tagCUINT* b = cuInt();
    tagCUINT* c = cuInt();
    for (tagCUINT* end : {a, b, c})
        cabled(end, "L", CABLE_GRAY_FULL);
    // In an unchanged order each end keeps its predecessor, so no cable is taken off. The result
    // is the number of ends passed, not of those disconnected.
    void* same[] = {a, b, c};
    EXPECT_EQ(cable_reorder(same, same, 3), 3);
    EXPECT_NE(a->cm.lpCable, nullptr);
    EXPECT_NE(b->cm.lpCable, nullptr);
    EXPECT_NE(c->cm.lpCable, nullptr);
    // Going from a, b, c to a, c, b leaves a first. The predecessor of c changes from b to a and
    // that of b from a to c, so both lose their cables.
    void* swapped[] = {a, c, b};
    cable_reorder(same, swapped, 3);
    EXPECT_NE(a->cm.lpCable, nullptr);
    EXPECT_EQ(b->cm.lpCable, nullptr);
    EXPECT_EQ(c->cm.lpCable, nullptr);
}

} // namespace
