/*
 * Checks how hiding or showing a connection spreads from one member of a chain to the others. Each
 * test links paths, connectors, ports or interfaces by hand, calls connection_hide or
 * connection_show on one of them and then reads the state of its neighbours. Interfaces,
 * connectors and ports carry the hidden state in lConnHidden, whereas a path carries it as bit
 * 0x100 of wFlags. The global position and paint flags show what kind of redraw was asked for.
 */
#include "di/connshow.h"

#include <gtest/gtest.h>

#include "chain_fixture.h"
#include "di/dirsoc.h"
#include "di/path.h"
#include "objs/comp.h"
#include "objs/oglobals.h"

namespace {

class HiddenConnections : public kwbtest::ChainTest {
protected:
    // Line data as the layout leaves it.
    static void drawn(LINEBLOCK& line)
    {
        // The coordinates must not be zero, or cleared() would hold even if hiding had left the
        // line alone.
        line.lPointCount = 2;
        line.aPoints[0] = {10, 20};
        line.aPoints[1] = {10, 40};
    }
    static bool cleared(const LINEBLOCK& line)
    {
        // Looks at the whole point array and ignores lPointCount, which hiding leaves at 2.
        for (const POINT& point : line.aPoints)
            if (point.x != 0 || point.y != 0)
                return false;
        return true;
    }
    static tagPATH* machinePath(tagMACHINE* machine, int32_t number)
    {
        tagPATH* p = path_addToMachine(number, INTTYPE_SERIAL, machine);
        p->place.rc = {0, 0, 30, 10};
        // Starting with 0x10 makes the later test for exactly 0x100 meaningful: setting the hidden
        // bit alone would give 0x110.
        p->wFlags = 0x10;
        drawn(p->line);
        return p;
    }
};

TEST_F(HiddenConnections, ACuInterfaceThroughAPatchportToAPath)
{
    tagMACHINE* machine = machine_saveNew(0, "M1");
    tagPATH* p = machinePath(machine, 0x10);
    tagCUINT* c = cuInt();
    tagCONNECTOR* pp = connectorBetween(CONNECTOR_PATCHPORT, nullptr, c);
    addHead(p, pp);
    drawn(c->cm.line);
    drawn(pp->ownLine);
    pp->cm.place.rc = {5, 5, 15, 15};

    connection_hide(c, 0);
    EXPECT_EQ(c->lConnHidden, 1);
    EXPECT_EQ(pp->lConnHidden, 1);
    EXPECT_EQ(p->wFlags, 0x100) << "hidden, and no line drawn";
    EXPECT_TRUE(cleared(c->cm.line));
    EXPECT_TRUE(cleared(pp->ownLine));
    EXPECT_TRUE(cleared(p->line));
    EXPECT_EQ(p->line.lPointCount, 2) << "the count stays";
    EXPECT_EQ(pp->cm.place.rc.right, 0);
    EXPECT_EQ(getPositionDirty(), 1);

    // Both values are set against the expected result, so the ones read afterwards must come from
    // connection_show.
    machine->lVisible = 0;
    setPositionDirty(0);
    connection_show(c, 0);
    EXPECT_EQ(c->lConnHidden, 0);
    EXPECT_EQ(pp->lConnHidden, 0);
    EXPECT_EQ(p->wFlags & 0x100, 0);
    EXPECT_EQ(machine->lVisible, 1);
    EXPECT_EQ(getPositionDirty(), 1);
}

TEST_F(HiddenConnections, HidingADirectorPortOnlyAsksForARepaint)
{
    tagDIRSOC* socket = dirSoc_create(0x21, dir_saveNew());
    auto* port = reinterpret_cast<tagDIRPORT*>(socket->lpDirPL);
    addHead(path(), port);
    port->lConnShown = 1;
    // The flags start as the opposite of what hiding a port should leave: painting allowed and
    // positions not dirty. Showing the port again does mark the positions dirty.
    setPositionDirty(1);
    setOKToPaint(0);
    connection_hide(port, 0);
    EXPECT_EQ(port->lConnHidden, 1);
    EXPECT_EQ(port->lConnShown, 0);
    EXPECT_EQ(getOKToPaint(), 1);
    EXPECT_EQ(getPositionDirty(), 0);
    connection_show(port, 0);
    EXPECT_EQ(port->lConnHidden, 0);
    EXPECT_EQ(port->lConnShown, 1);
    EXPECT_EQ(getPositionDirty(), 1);
}

TEST_F(HiddenConnections, AMachineShowsItsConnectedPathsOnly)
{
    tagMACHINE* machine = machine_saveNew(0, "M1");
    tagPATH* connected = machinePath(machine, 0x10);
    tagPATH* loose = machinePath(machine, 0x11);
    addHead(connected, cuInt());
    // Both paths start hidden. Only the one with a chain attached loses the bit when the machine
    // is shown.
    connected->wFlags = loose->wFlags = 0x100;
    connection_show(machine, 0);
    EXPECT_EQ(connected->wFlags & 0x100, 0);
    EXPECT_EQ(loose->wFlags & 0x100, 0x100);
}

TEST_F(HiddenConnections, TheTwoPathsOfALinkageAreEachHandledOnce)
{
    tagMACHINE* machine = machine_saveNew(0, "M1");
    tagCONTROLLER* linkage = twoSegments(true);
    tagPATH* first = machinePath(machine, 0x10);
    tagPATH* second = machinePath(machine, 0x20);
    addHead(first, cuIntOf(linkage, 0));
    addHead(second, cuIntOf(linkage, 1));
    // Confirms the pairing first, because the calls below name only the first path and the second
    // can change only through the linkage.
    ASSERT_EQ(path_otherLinkagePath(first), second);

    connection_hide(first, 0);
    EXPECT_EQ(first->wFlags, 0x100);
    EXPECT_EQ(second->wFlags, 0x100);
    connection_show(first, 0);
    EXPECT_EQ(first->wFlags & 0x100, 0);
    EXPECT_EQ(second->wFlags & 0x100, 0);
}

TEST_F(HiddenConnections, NothingEntersTheUndoLog)
{
    tagMACHINE* machine = machine_saveNew(0, "M1");
    tagPATH* p = machinePath(machine, 0x10);
    tagCUINT* c = cuInt();
    tagCONNECTOR* pp = connectorBetween(CONNECTOR_PATCHPORT, nullptr, c);
    addHead(p, pp);
    dropUnits();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    connection_hide(machine, 0);
    connection_show(machine, 0);
    connection_hide(c, 0);
    connection_show(pp, 1);
    // Backing the unit out restores nothing of what it changed.
    StoreNote* note = comp_noteStore();
    // The note was taken after all the hiding and showing. If backing out had restored any of it,
    // the store would no longer match the note.
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

} // namespace
