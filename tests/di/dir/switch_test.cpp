/*
 * Checks crossbar switches with their ports, links and named configurations, and the records that
 * depend on them: matrix sets, cable lists, cabinets and the paths above a port. switch_saveNew
 * builds a complete switch; the swConfig functions then work on a configuration given by index,
 * while the switch and port functions for defined and permitted connections answer for the one in
 * lShownConfig. Deleting a configuration renumbers those above it, so the shown index, the
 * default, the link masks and the saved matrix sets have to move together. Arguments that are out
 * of range are expected to raise an internal failure.
 */
#include "di/switch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain_fixture.h"
#include "di/cabinet.h"
#include "di/matrixset.h"
#include "di/newdel.h"
#include "di/panel.h"
#include "di/phystext.h"
#include "di/relsets.h"
#include "di_fixture.h"
#include "objs/comp.h"
#include "objs/set.h"
#include "plat/controls.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

class Crossbars : public kwbtest::ChainOn<kwbtest::DiTest> {
protected:
    // Also called for records that were just destroyed: it relies on the pool slot staying
    // readable and on its type being 0 once the record is gone.
    static bool isLive(const void* record) { return static_cast<const tagHEADER*>(record)->type != 0; }
    static std::vector<std::string> portNames(const tagSWITCH* sw)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < sw->lPortCount; ++i)
            names.push_back(sw->lpPorts[i]->szName);
        return names;
    }
    static std::vector<std::string> linkNames(const tagSWITCH* sw)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < sw->lLinkCount; ++i)
            names.push_back(sw->lpLinks[i]->szName);
        return names;
    }
    // New switches stand on this list, and destroying one has to take it off again.
    static bool onOrphanList(const tagSWITCH* sw)
    {
        return set_in(getOCLSwitchOrphans(), reinterpret_cast<intptr_t>(sw)) != 0;
    }
    // What switch_delete leaves to the destroyer: no ports, no links.
    static void destroy(tagSWITCH* sw)
    {
        // Works from the last port to the first, so the array has no gap at any time. The count is
        // lowered and the slot cleared before port_destroy runs, so the switch no longer refers to
        // a port that is being destroyed.
        while (sw->lPortCount > 0) {
            tagPORT* port = sw->lpPorts[--sw->lPortCount];
            sw->lpPorts[sw->lPortCount] = nullptr;
            port_destroy(port);
        }
        while (sw->lLinkCount > 0) {
            tagLINK* link = sw->lpLinks[--sw->lLinkCount];
            sw->lpLinks[sw->lLinkCount] = nullptr;
            link_destroy(link);
        }
        // Fails on a switch that still has a port or a link, so this has to come last.
        switch_destroy(sw);
    }
    // Checks on the way that the returned length is that of the text without its terminator.
    static std::string sysChpids(const tagPORT* port)
    {
        char text[128];
        const int32_t length = port_sysCHPIDs(port, text, sizeof text);
        EXPECT_EQ(length, static_cast<int32_t>(std::string(text).size()));
        return text;
    }
    // Keeps the order of the list, so the comparisons cover order as well as contents.
    static std::vector<intptr_t> members(OCL list)
    {
        std::vector<intptr_t> result;
        for (int32_t i = 0; i < ocl_size(list); ++i)
            result.push_back(ocl_at(list, i));
        return result;
    }
    static intptr_t value(const void* record) { return reinterpret_cast<intptr_t>(record); }
};

TEST_F(Crossbars, ANewSwitchHasNumberedPortsNamedLinksAndTheNormalConfiguration)
{
    // Ports come first, then links: three ports and two links.
    tagSWITCH* sw = switch_saveNew(3, 2);
    EXPECT_EQ(portNames(sw), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(linkNames(sw), (std::vector<std::string>{"A1", "B2"}));
    EXPECT_EQ(switch_getConfigCount(sw), 1);
    EXPECT_STREQ(swConfig_getName(sw, 0), "Normal");
    EXPECT_EQ(switch_getDefaultConfig(sw), 0);
    EXPECT_EQ(switch_getVisualizedConfig(sw), 0);
    for (int32_t p = 0; p < 3; ++p)
        for (int32_t l = 0; l < 2; ++l)
            EXPECT_FALSE(swConfig_isConnectionDefined(sw, 0, p, l));
    EXPECT_TRUE(onOrphanList(sw));
    EXPECT_EQ(sw->lpPorts[2]->cm.lInterfaceType, INTTYPE_PARALLEL);
    EXPECT_EQ(sw->lpPorts[2]->lpSwitch, sw);
    EXPECT_EQ(sw->lpLinks[1]->lpSwitch, sw);
    // Indexes count from 0 while names count from 1: the port named "3" has index 2.
    EXPECT_EQ(port_getIndex(sw->lpPorts[2]), 2);
    EXPECT_EQ(link_getIndex(sw->lpLinks[1]), 1);

    destroy(sw);
    EXPECT_FALSE(isLive(sw));
    EXPECT_FALSE(onOrphanList(sw));
}

TEST_F(Crossbars, SizingAddsAndRemovesAtTheEndAndRenamesInOrder)
{
    tagSWITCH* sw = switch_saveNew(4, 26);
    // A link's name is a letter followed by its number, and the 26th link uses up the alphabet.
    EXPECT_EQ(linkNames(sw)[25], "Z26");
    tagLINK* first = sw->lpLinks[0];
    swConfig_setConnection(sw, 0, 3, 0);
    switch_changeNumberOfLinks(sw, 28);
    // Past Z a number takes the letter's place: link 27 is 10 followed by 27, link 28 is 11
    // followed by 28.
    EXPECT_EQ(linkNames(sw)[26], "1027");
    EXPECT_EQ(linkNames(sw)[27], "1128");
    EXPECT_EQ(sw->lpLinks[0], first);
    EXPECT_TRUE(swConfig_isConnectionDefined(sw, 0, 3, 0)) << "existing links keep their connections";
    // Kept so that both effects can be seen: the link record is destroyed and its slot in the
    // switch is set to null.
    tagLINK* dropped = sw->lpLinks[27];
    switch_changeNumberOfLinks(sw, 27);
    EXPECT_FALSE(isLive(dropped));
    EXPECT_EQ(sw->lpLinks[27], nullptr);

    // This port is switched to link 0 and still goes when the number of ports shrinks from 4 to 2:
    // a defined connection does not hold a port back, whereas a cable does, as shown next.
    tagPORT* last = sw->lpPorts[3];
    switch_changeNumberOfPorts(sw, 2);
    EXPECT_FALSE(isLive(last));
    EXPECT_EQ(portNames(sw), (std::vector<std::string>{"1", "2"}));
    cabled(sw->lpPorts[1], "P", CABLE_GRAY_FULL);
    EXPECT_INTERNAL_FAILURE(switch_changeNumberOfPorts(sw, 1)) << "a cabled port cannot go";
    // Growing to 33 would remove no port, so it is the number itself that is refused.
    EXPECT_INTERNAL_FAILURE(switch_changeNumberOfPorts(sw, 33));
    EXPECT_INTERNAL_FAILURE(switch_changeNumberOfLinks(sw, 0));
}

TEST_F(Crossbars, ALinkIsSwitchedToOnePortPerConfiguration)
{
    tagSWITCH* sw = switch_saveNew(8, 2);
    switch_addConfig(sw, "Night");
    swConfig_setConnection(sw, 0, 2, 0);
    // Replaces the connection made just before: in configuration 0, link 0 leaves port 2 for port
    // 5. Configuration 1 has its own mask and keeps port 2.
    swConfig_setConnection(sw, 0, 5, 0);
    swConfig_setConnection(sw, 1, 2, 0);
    for (int32_t p = 0; p < 8; ++p)
        EXPECT_EQ(swConfig_isConnectionDefined(sw, 0, p, 0), p == 5) << p;
    EXPECT_TRUE(swConfig_isConnectionDefined(sw, 1, 2, 0));
    swConfig_clrConnection(sw, 1, 2, 0);
    EXPECT_FALSE(swConfig_isConnectionDefined(sw, 1, 2, 0));
    // The arguments are configuration, port and link. With two configurations, eight ports and two
    // links, the values 2, 8 and 2 in these three calls are each the first one past the end.
    EXPECT_INTERNAL_FAILURE(swConfig_setConnection(sw, 2, 0, 0));
    EXPECT_INTERNAL_FAILURE(swConfig_setConnection(sw, 0, 8, 0));
    EXPECT_INTERNAL_FAILURE(swConfig_isConnectionDefined(sw, 0, 0, 2));
}

TEST_F(Crossbars, DeletingAConfigurationRenumbersTheOnesAbove)
{
    const struct {
        // A shown index above the deleted one drops by one, the deleted one itself becomes -1, one
        // below it stays, and -1 remains -1.
        int32_t shown, deleted, shownAfter;
    } cases[] = {
        {2, 1, 1},
        {1, 1, -1},
        {0, 1, 0},
        {-1, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        tagSWITCH* sw = switch_saveNew(3, 1);
        switch_addConfig(sw, "One");
        switch_addConfig(sw, "Two");
        // Marks configuration 2 so that it can be followed. Whether 0 or 1 is deleted, "Two" ends
        // up at index 1, with its connection and its role as the default.
        swConfig_setConnection(sw, 2, 1, 0);
        sw->lShownConfig = c.shown;
        switch_setDefaultConfig(sw, 2);
        switch_deleteConfig(sw, c.deleted);
        EXPECT_EQ(switch_getVisualizedConfig(sw), c.shownAfter);
        EXPECT_EQ(switch_getConfigCount(sw), 2);
        EXPECT_STREQ(swConfig_getName(sw, 1), "Two");
        EXPECT_EQ(switch_getDefaultConfig(sw), 1);
        EXPECT_TRUE(swConfig_isConnectionDefined(sw, 1, 1, 0)) << "the masks moved down";
        // The slot at the top, from which "Two" has moved down, must not keep a copy of the old
        // mask or name.
        EXPECT_EQ(sw->lpLinks[0]->aulConnMasks[2], 0u);
        EXPECT_STREQ(sw->aszConfigNames[2], "");
    }
    tagSWITCH* sw = switch_saveNew(1, 1);
    switch_setDefaultConfig(sw, 0);
    // Even the last configuration may be deleted, which leaves no default. The second call then
    // fails, because index 0 no longer exists.
    switch_deleteConfig(sw, 0);
    EXPECT_EQ(switch_getDefaultConfig(sw), -1);
    EXPECT_INTERNAL_FAILURE(switch_deleteConfig(sw, 0));
}

TEST_F(Crossbars, WithNoneShownEverythingIsPermittedAndNothingDefined)
{
    tagSWITCH* sw = switch_saveNew(2, 3);
    swConfig_setConnection(sw, 0, 1, 0);
    swConfig_setConnection(sw, 0, 1, 2);
    OCL links = ocl_new(4);
    // A new switch shows configuration 0, so this call reads the two connections just defined
    // there, in link order.
    EXPECT_EQ(port_definedLinkSet(sw->lpPorts[1], &links), 2);
    EXPECT_EQ(members(links), (std::vector<intptr_t>{value(sw->lpLinks[0]), value(sw->lpLinks[2])}));
    EXPECT_TRUE(switch_isConnectionDefined(sw, 1, 0));
    // While a configuration is shown, a connection it does not define is not permitted either.
    EXPECT_FALSE(switch_isConnectionPermitted(sw, 0, 0));
    EXPECT_INTERNAL_FAILURE(port_definedLinkSet(sw->lpPorts[1], &links)) << "not empty";
    ocl_del(links);

    // Without a shown configuration nothing restricts the links: all six pairs are permitted,
    // though none is defined.
    sw->lShownConfig = -1;
    links = ocl_new(4);
    EXPECT_EQ(port_definedLinkSet(sw->lpPorts[1], &links), 0);
    ocl_del(links);
    for (int32_t p = 0; p < 2; ++p) {
        for (int32_t l = 0; l < 3; ++l) {
            EXPECT_TRUE(switch_isConnectionPermitted(sw, p, l));
            EXPECT_FALSE(switch_isConnectionDefined(sw, p, l));
        }
    }
}

TEST_F(Crossbars, TheConfigurationComboListsTheNamesSortedThenNone)
{
    tagSWITCH* sw = switch_saveNew(1, 1);
    switch_addConfig(sw, "Weekend");
    switch_addConfig(sw, "Backup");
    HWND owner = kwbtest::makeTestWindow("Owner");
    // The box is made without CBS_SORT, so the order found in it is the work of
    // switch_fillVConfigCombo.
    HWND combo =
        CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 80, 20, owner, nullptr, nullptr, nullptr);
    const auto dataAt = [&](int32_t item) { return SendMessage(combo, CB_GETITEMDATA, item, 0); };
    const auto selected = [&] { return static_cast<int32_t>(SendMessage(combo, CB_GETCURSEL, 0, 0)); };

    sw->lShownConfig = -1;
    switch_fillVConfigCombo(sw, combo);
    EXPECT_EQ(kwbtest::ScriptedUser::items(combo), (std::vector<std::string>{"Backup", "Normal", "Weekend", "<none>"}));
    EXPECT_EQ(dataAt(0), 2);
    EXPECT_EQ(dataAt(1), 0);
    EXPECT_EQ(dataAt(3), -1);
    EXPECT_EQ(selected(), 3);

    sw->lShownConfig = 1;
    switch_fillVConfigCombo(sw, combo);
    EXPECT_EQ(kwbtest::ScriptedUser::items(combo).size(), 4u) << "emptied first";
    // Shown index 1 is "Weekend", which stands at position 2.
    EXPECT_EQ(selected(), 2);
    // The result tells whether the shown configuration changed; the selection still matches it, so
    // it is false.
    EXPECT_FALSE(switch_setVConfigFromCombo(sw, combo));
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    EXPECT_TRUE(switch_setVConfigFromCombo(sw, combo));
    EXPECT_EQ(switch_getVisualizedConfig(sw), 2);
    SendMessage(combo, CB_SETCURSEL, 3, 0);
    EXPECT_TRUE(switch_setVConfigFromCombo(sw, combo));
    EXPECT_EQ(switch_getVisualizedConfig(sw), -1);
    // Windows destroys the combo box along with its parent.
    DestroyWindow(owner);
}

TEST_F(Crossbars, FifteenConfigurationsAtMost)
{
    tagSWITCH* sw = switch_saveNew(1, 1);
    // Starts at 1 because "Normal" already has index 0. switch_addConfig returns the new index and
    // does not mind equal names.
    for (int32_t c = 1; c < SWITCH_MAX_CONFIGS; ++c)
        EXPECT_EQ(switch_addConfig(sw, "C"), c);
    EXPECT_INTERNAL_FAILURE(switch_addConfig(sw, "Sixteenth"));
    // Index 14 is the last of the fifteen; the name is cut after 31 characters.
    swConfig_setName(sw, 14, "A name longer than thirty-one characters");
    EXPECT_STREQ(swConfig_getName(sw, 14), "A name longer than thirty-one c");
}

TEST_F(Crossbars, DeletingAConfigurationLowersTheMatrixSetsSavedIndex)
{
    tagSWITCH* sw = switch_saveNew(1, 1);
    switch_addConfig(sw, "One");
    switch_addConfig(sw, "Two");
    sw->lShownConfig = 2;
    tagMATRIXSET* set = matrixSet_saveNew("Day");
    matrixSet_save(set);
    // Lowers the shown index and the index saved in the set alike, from 2 to 1. If only one of
    // them moved, the set would no longer be current.
    switch_deleteConfig(sw, 1);
    ASSERT_EQ(vla_size(set->vlaConfigIndexes), 1);
    EXPECT_EQ(vla_get(set->vlaConfigIndexes, 0), 1);
    EXPECT_TRUE(matrixSet_isCurrent(set));
}

TEST_F(Crossbars, SelectedConnectionsAreDiagramState)
{
    tagSWITCH* sw = switch_saveNew(2, 20);
    switch_setConnectionSelected(sw, 1, 17);
    EXPECT_TRUE(switch_isConnectionSelected(sw, 1, 17));
    // The neighbours must stay clear: the same link at the other port, and the next lower link at
    // the same port.
    EXPECT_FALSE(switch_isConnectionSelected(sw, 0, 17));
    EXPECT_FALSE(switch_isConnectionSelected(sw, 1, 16));
    // Bits count from the high end of the word: the first is 0x80000000 and the second 0x40000000.
    EXPECT_EQ(sw->aulSelectMasks[1], 0x40000000u) << "bit 17: the second word's second bit";
    switch_clearConnectivity(sw);
    EXPECT_FALSE(switch_isConnectionSelected(sw, 1, 17));
    EXPECT_INTERNAL_FAILURE(switch_setConnectionSelected(sw, 2, 0));
}

TEST_F(Crossbars, APortNamesWhatItIsCabledTo)
{
    tagSWITCH* sw = switch_saveNew(3, 1);
    EXPECT_EQ(sysChpids(sw->lpPorts[0]), "No Connection");
    tagPATH* direct = path(0x20, INTTYPE_PARALLEL);
    addHead(direct, sw->lpPorts[0]);
    EXPECT_EQ(sysChpids(sw->lpPorts[0]), name(direct));
    tagPATH* serial = path(0x21);
    // The patchport starts with nothing above it and the switch port below; addHead then hangs it
    // under the path. The text therefore names the path first and the patchport it passes through
    // second.
    tagCONNECTOR* patchport = connectorBetween(CONNECTOR_PATCHPORT, nullptr, sw->lpPorts[1]);
    addHead(serial, patchport);
    EXPECT_EQ(sysChpids(sw->lpPorts[1]), name(serial) + " via " + name(patchport));
    // A patchport that hangs nowhere leads to no source.
    connectorBetween(CONNECTOR_PATCHPORT, nullptr, sw->lpPorts[2]);
    EXPECT_EQ(sysChpids(sw->lpPorts[2]), "No Connection");
}

TEST_F(Crossbars, APortReachesThePathsAboveItAndThroughAnotherSwitch)
{
    tagSWITCH* upper = switch_saveNew(2, 1);
    tagSWITCH* lower = switch_saveNew(1, 1);
    tagPATH* a = path(0x10, INTTYPE_PARALLEL);
    tagPATH* b = path(0x11, INTTYPE_PARALLEL);
    addHead(a, upper->lpPorts[0]);
    addHead(b, upper->lpPorts[1]);
    // Makes the cascade: a link of the upper switch feeds the port of the lower one, so both paths
    // lie above that port.
    addHead(upper->lpLinks[0], lower->lpPorts[0]);
    EXPECT_FALSE(switch_hasPaths(switch_saveNew(1, 1)));
    EXPECT_TRUE(switch_hasPaths(upper));

    // The walk goes up the cascade whatever the shown configuration
    // switches: any port may be switched to the link.
    swConfig_setConnection(upper, 0, 1, 0);
    OCL paths = ocl_new(2);
    EXPECT_EQ(port_pathSet(lower->lpPorts[0], &paths), 2);
    EXPECT_EQ(ocl_at(paths, 0), value(a));
    EXPECT_EQ(ocl_at(paths, 1), value(b));
    ocl_del(paths);
    EXPECT_TRUE(switch_hasPaths(lower));

    // Switches chained in a ring (a damaged model) end the walk.
    tagSWITCH* ring = switch_saveNew(1, 1);
    tagSWITCH* back = switch_saveNew(1, 1);
    // Going up from either switch leads to the other and back again, with no path on the way, so
    // the answer has to be false.
    addHead(ring->lpLinks[0], back->lpPorts[0]);
    addHead(back->lpLinks[0], ring->lpPorts[0]);
    EXPECT_FALSE(switch_hasPaths(ring));
}

TEST_F(Crossbars, CableListsStartAtCrossbarLinksAndAtPatchportsOfCabinets)
{
    tagSWITCH* sw = switch_saveNew(1, 2);
    tagCUINT* below = cuInt(INTTYPE_PARALLEL);
    addHead(sw->lpLinks[1], below);
    cabled(below, "L1", CABLE_GRAY_FULL);
    // A run of two patchports that hangs from no source: its lower one is
    // reached from its cabinet only.
    tagCABINET* cabinet = cabinet_create("K", "", "", "", 0);
    tagPANEL* panel = cabinet_addPanel(cabinet, "A", 1, 2, CABINET_BUILTIN_FORMATS[0], "", true);
    tagCONNECTOR* upperPort = panel_getPatchport(panel, 0, 0);
    tagCONNECTOR* lowerPort = panel_getPatchport(panel, 0, 1);
    // The run is joined by hand, so both directions must be set: the upper port's lpLower and the
    // lower port's lpUpper.
    upperPort->lpLower = hdr(lowerPort);
    lowerPort->lpUpper = hdr(upperPort);
    cabled(lowerPort, "J1", CABLE_MM_JUMPER);
    cabled(upperPort, "", CABLE_MM_JUMPER);

    OCL set = set_new(0);
    EXPECT_EQ(cable_getFilteredSet(0xF1, &set), 2);
    // The upper patchport has a cable too but is not in the result; the run is represented by its
    // lower end.
    EXPECT_EQ(members(set), (std::vector<intptr_t>{value(below), value(lowerPort)}));
    ocl_del(set);
    set = set_new(0);
    EXPECT_EQ(cable_getFilteredSet(CABLE_SET_DEFINED | CABLE_SET_JUMPERS, &set), 1);
    ocl_del(set);
}

// Panel and switch changes, a matrix-set save among them, in one unit that
// is backed out.
TEST_F(Crossbars, ABackedOutUnitOfPanelAndSwitchChangesLeavesTheStoreAsNoted)
{
    tagSWITCH* sw = switch_saveNew(4, 4);
    switch_addConfig(sw, "Night");
    tagCABINET* cabinet = cabinet_create("K", "", "", "", 0);
    tagPANEL* panel = cabinet_addPanel(cabinet, "A", 2, 2, "%NAME%%PANEL%%PORT/C%", "", true);
    tagMATRIXSET* set = matrixSet_saveNew("Day");
    matrixSet_save(set);
    dropUnits();
    // Noted after the setup and before the unit starts, so the note describes exactly the state
    // that backing out has to bring back.
    StoreNote* note = comp_noteStore();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    swConfig_setConnection(sw, 1, 3, 2);
    switch_changeNumberOfLinks(sw, 6);
    // Removes, among others, port 3, which was switched to a link two steps earlier. Backing out
    // has to bring back the port as well as the earlier connections.
    switch_changeNumberOfPorts(sw, 2);
    swConfig_setName(sw, 0, "Day");
    switch_addConfig(sw, "Weekend");
    sw->lShownConfig = 2;
    matrixSet_save(set);
    // Changes the set a second time within the unit: the save stored index 2, and this lowers it
    // to 1. Backing out must go past both to the state first noted.
    switch_deleteConfig(sw, 1);
    // Records made inside the unit, like this switch and the panel added below, must be gone
    // afterwards.
    switch_saveNew(2, 2);
    panel_update(panel, "B", "", 3, 1, false);
    cabinet_addPanel(cabinet, "C", 1, 1, CABINET_BUILTIN_FORMATS[1], "", true);
    cabinet_update(cabinet, "K2", "", "", "", 1);
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

TEST_F(Crossbars, TheDestroyerWantsTheSwitchEmpty)
{
    tagSWITCH* sw = switch_saveNew(1, 1);
    EXPECT_INTERNAL_FAILURE(switch_destroy(sw));
    // The pointer leads to a switch, not a port, and is refused although the cast lets it compile.
    EXPECT_INTERNAL_FAILURE(port_getIndex(reinterpret_cast<tagPORT*>(sw)));
    tagPORT* stray = port_saveNew();
    // The stray port names sw as its switch, but the port array of sw does not list it. The
    // pointer back is not enough for an index.
    stray->lpSwitch = sw;
    EXPECT_INTERNAL_FAILURE(port_getIndex(stray));
}

} // namespace
