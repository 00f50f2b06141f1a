#include "di/import2.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "di/cable.h"
#include "di/find.h"
#include "di/iehash.h"
#include "di/impconn.h"
#include "di/importconn.h"
#include "di/join.h"
#include "di/switch.h"
#include "hi/hobj.h"
#include "import_fixture.h"
#include "objs/pstring.h"

namespace {

using Strings = std::vector<std::string>;

class SwitchTables : public kwbtest::ImportTablesTest {
protected:
    // Director 0A, new when asked, with an internal controller (its
    // string beside it) unless bare.
    tagDIR* switchDir(bool isNew, bool bare = false)
    {
        tagDIR* dir = director(0x0A, {0x1E, 0x1F});
        if (isNew)
            dir->lpHSwitch->wStatus |= HOBJS_ADDED;
        if (!bare) {
            tagDIRSOC* socket = dirSoc_create(0xFE, dir);
            socket->wFlags |= DIRSOC_CUP;
            dirPlug_destroy(socket->lpDirPL);
            socket->lpDirPL = nullptr;
            tagDIRLINK* link = dirLink_createInDirSoc(socket);
            internal = controller(subsystem(), 1);
            std::strcpy(internal->szName, "CUP0A");
            if (!link->vlaSubs)
                link->vlaSubs = vla_saveNew(1);
            vla_append(link->vlaSubs, reinterpret_cast<intptr_t>(cuInt(segment(internal, 0))));
            internalString = string({}, devInt(segment(internal, 0)));
            std::strcpy(internalString->szName, "S0A");
        }
        return dir;
    }
    tagCONTROLLER* internal = nullptr;
    tagHOS* internalString = nullptr;
};

TEST_F(SwitchTables, ANewSwitchTakesItsInternalLabelsWhateverOtherControllersAreCalled)
{
    tagDIR* dir = switchDir(true);
    tagCONTROLLER* other = controller(subsystem(), 1);
    std::strcpy(other->szName, "CTL9");
    add(IETABLE_SWITCH, "0A", 2, {{"Controller Label", "CTL9"}, {"String Label", "STR9"}, {"User field 1", "hall"}});
    loaded();
    backedOutFirst([] { import_applyTable(IETABLE_SWITCH); });
    import_applyTable(IETABLE_SWITCH);
    EXPECT_TRUE(messages().empty());
    EXPECT_STREQ(internal->szName, "CTL9");
    void* found = nullptr;
    EXPECT_EQ(ieHash_findObject(IETABLE_STRING, "STR9", &found), 1);
    EXPECT_EQ(found, internalString) << "later string records reach it under the label";
    EXPECT_STREQ(internalString->szName, "S0A") << "its own label stays";
    EXPECT_STREQ(string_text(reinterpret_cast<tagPSTR*>(dir->lpUserFields[0])), "hall");
}

TEST_F(SwitchTables, AnOldSwitchTakesOnlyUserFieldsAndOneWithoutControllerIsTold)
{
    for (bool isNew : {false, true}) {
        SCOPED_TRACE(isNew);
        TearDown();
        SetUp();
        tagDIR* dir = switchDir(isNew, isNew);
        add(IETABLE_SWITCH, "0A", 2, {{"Controller Label", "CTL9"}, {"String Label", "STR9"}, {"User field 1", "x"}});
        loaded();
        import_applyTable(IETABLE_SWITCH);
        EXPECT_NE(dir->lpUserFields[0], nullptr);
        EXPECT_EQ(ieHash_findObject(IETABLE_STRING, "STR9", nullptr), 0);
        if (isNew) {
            EXPECT_EQ(messages(), (Strings{"Controller Label not processed. Switch '0A' does not support an internal "
                                           "controller.",
                                           "String Label not processed. Switch '0A' does not support an internal "
                                           "controller or string."}));
        } else {
            EXPECT_TRUE(messages().empty());
            EXPECT_STREQ(internal->szName, "CUP0A");
        }
    }
}

TEST_F(SwitchTables, APortNotInstalledIsRefusedAndLaserSetsTheSocketFlag)
{
    tagDIR* dir = switchDir(false, true);
    tagDIRSOC* installed = socketOf(dir, 0x1E);
    tagDIRSOC* absent = socketOf(dir, 0x1F);
    installed->lpHPort->eInstalled = 'Y';
    absent->lpHPort->eInstalled = 'N';
    add(IETABLE_PORT, "0A.1F", 2, {{"Interface type", "laser"}});
    add(IETABLE_PORT, "0A.1E", 3, {{"Interface type", "laser"}});
    loaded();
    backedOutFirst([] { import_applyTable(IETABLE_PORT); });
    import_applyTable(IETABLE_PORT);
    EXPECT_EQ(messages(), Strings{"Record not processed. Port '0A.1F' is not installed."});
    EXPECT_EQ(absent->wFlags & DIRSOC_LASER, 0);
    EXPECT_EQ(installed->wFlags & DIRSOC_LASER, DIRSOC_LASER);

    ieUpdated_reset();
    EXPECT_FALSE(logs(installed, offsetof(tagDIRSOC, lHotX), [] { import_applyTable(IETABLE_PORT); }))
        << "the same kind again makes no undo entry";
}

class CrossbarTables : public kwbtest::ImportTablesTest {
protected:
    // A crossbar of 8 channel and 4 control-unit interfaces as an earlier
    // import made it.
    static tagSWITCH* crossbar(const char* label = "X1")
    {
        tagSWITCH* x = switch_saveNew(8, 4);
        std::strcpy(x->szName, label);
        return x;
    }
    // A later import of the same tables.
    void nextImport()
    {
        ieProgress_end();
        ImportTerm();
        ImportInit();
        ieProgress_start("Processing records", 1000);
    }
};

TEST_F(CrossbarTables, ANewCrossbarIsMadeAndAReductionDisconnectsTheLastInterfacesFirst)
{
    add(IETABLE_XBAR, "X1", 2,
        {{"# of Channel Interfaces", "8"}, {"# of Control Unit Interfaces", "4"}, {"Serial number", "S1"}});
    loaded();
    backedOutFirst([] { import_applyTable(IETABLE_XBAR); });
    import_applyTable(IETABLE_XBAR);
    void* found = nullptr;
    ASSERT_EQ(ieHash_findObject(IETABLE_XBAR, "X1", &found), 1) << "filed at once";
    auto* x = static_cast<tagSWITCH*>(found);
    EXPECT_STREQ(x->szSerial, "S1");
    EXPECT_EQ(x->lPortCount, 8);
    EXPECT_EQ(x->lLinkCount, 4);
    EXPECT_STREQ(x->szName, "X1");
    std::string error;
    std::vector<std::string> partners;
    for (int32_t i : {6, 7}) {
        tagPATH* p = path(0x20 + i, INTTYPE_PARALLEL);
        ASSERT_TRUE(connectForImport(ConnectionInterface(p), ConnectionInterface(x->lpPorts[i]), 0, error)) << error;
        partners.push_back(ConnectionInterface(p).getShortName());
    }
    const std::string port7 = ConnectionInterface(x->lpPorts[7]).getShortName();
    const std::string port6 = ConnectionInterface(x->lpPorts[6]).getShortName();
    nextImport();
    add(IETABLE_XBAR, "X1", 9, {{"# of Channel Interfaces", "6"}, {"Short name", "XB"}});
    loaded();
    backedOutFirst([] { import_applyTable(IETABLE_XBAR); });
    import_applyTable(IETABLE_XBAR);
    DisconnectList::instance().report();
    EXPECT_EQ(x->lPortCount, 6);
    EXPECT_EQ(x->lLinkCount, 4);
    EXPECT_STREQ(x->szShortName, "XB");
    EXPECT_EQ(messages(), (Strings{"Disconnected " + port7 + " from " + partners[1] +
                                       ". Reason: to accommodate reduction in '# of Channel Interfaces'.",
                                   "Disconnected " + port6 + " from " + partners[0] +
                                       ". Reason: to accommodate reduction in '# of Channel Interfaces'."}));
}

TEST_F(CrossbarTables, AControlUnitInterfaceThatGoesIsDisconnectedFirst)
{
    tagSWITCH* x = crossbar();
    tagSEGMENT* seg = segment(controller(subsystem(), 1), 0);
    tagCUINT* below = cuInt_addToCA(CA_addToSegment(seg, "CA2"), "P", 0, INTTYPE_PARALLEL);
    std::string error;
    ASSERT_TRUE(connectForImport(ConnectionInterface(below), ConnectionInterface(x->lpLinks[3]), 0, error)) << error;
    const std::string linkName = ConnectionInterface(x->lpLinks[3]).getShortName();
    const std::string cuName = ConnectionInterface(below).getShortName();
    add(IETABLE_XBAR, "X1", 2, {{"# of Control Unit Interfaces", "3"}});
    loaded();
    backedOutFirst([] { import_applyTable(IETABLE_XBAR); });
    import_applyTable(IETABLE_XBAR);
    DisconnectList::instance().report();
    EXPECT_EQ(x->lLinkCount, 3);
    EXPECT_EQ(below->lpSuper, nullptr);
    EXPECT_EQ(messages(), Strings{"Disconnected " + linkName + " from " + cuName +
                                  ". Reason: to accommodate reduction in '# of Control Unit Interfaces'."});
}

TEST_F(CrossbarTables, AChannelInterfaceThatGoesGivesUpItsCable)
{
    tagSWITCH* x = crossbar();
    tagCABLE* cable = cabled(x->lpPorts[7], "K7", CABLE_MM_TRUNK);
    add(IETABLE_XBAR, "X1", 2, {{"# of Channel Interfaces", "7"}});
    loaded();
    backedOutFirst([] { import_applyTable(IETABLE_XBAR); });
    import_applyTable(IETABLE_XBAR);
    EXPECT_EQ(x->lPortCount, 7);
    EXPECT_EQ(cable->hdr.type, TYPE_CABLE) << "a labelled cable is kept";
    EXPECT_EQ(cable_findCmInt(cable), nullptr);
}

TEST_F(CrossbarTables, RowsSwitchTheControlUnitInterfacesOfANamedConfiguration)
{
    tagSWITCH* x = crossbar();
    switch_changeNumberOfLinks(x, 2);
    add(IETABLE_XBARCFG, "X1.CONF1", 3, {{"Row 1 Channel Int.", "2"}, {"Row 3 Channel Int.", "1"}});
    add(IETABLE_XBARCFG, "X1.CONF2", 4, {{"Row 2 Channel Int.", "9"}});
    add(IETABLE_XBARCFG, "X1.CONF1", 5, {{"Row 2 Channel Int.", "3"}});
    add(IETABLE_XBARCFG, "X9.CONF1", 6);
    add(IETABLE_XBARCFG, "X1", 7);
    loaded();
    backedOutFirst([] { import_applyXbarcfgTable(); });
    import_applyXbarcfgTable();
    ASSERT_EQ(x->lConfigCount, 3) << "after the one a new crossbar has";
    EXPECT_STREQ(x->aszConfigNames[1], "CONF1");
    EXPECT_EQ(x->lpLinks[0]->aulConnMasks[1], 0u) << "refilled: the rows not given are emptied";
    EXPECT_TRUE(swConfig_isConnectionDefined(x, 1, 2, 1));
    EXPECT_EQ(messages(),
              (Strings{"Row 3 Channel Int. not processed. Crossbar control unit interface '3' does not exist on "
                       "crossbar switch 'X1'. This crossbar switch has only 2 control unit interfaces.",
                       "Row 2 Channel Int. not processed. Crossbar channel interface '9' does not exist on crossbar "
                       "switch 'X1'.",
                       "Record not processed. The crossbar switch for 'X9.CONF1' does not exist.",
                       "Record not processed. No crossbar configuration name is specified."}));
}

TEST_F(CrossbarTables, TheFirstRowSetsItsChannelInterface)
{
    tagSWITCH* x = crossbar();
    add(IETABLE_XBARCFG, "X1.CONF1", 3, {{"Row 1 Channel Int.", "1"}});
    loaded();
    import_applyXbarcfgTable();
    EXPECT_TRUE(swConfig_isConnectionDefined(x, 1, 0, 0));
    EXPECT_TRUE(messages().empty());
}

TEST_F(CrossbarTables, ANameLongerThanTheCrossbarKeepsIsFoundAgainAsKept)
{
    tagSWITCH* x = crossbar();
    const std::string name(40, 'N');
    add(IETABLE_XBARCFG, ("X1." + name).c_str(), 3, {{"Row 1 Channel Int.", "1"}});
    add(IETABLE_XBARCFG, ("X1." + name).c_str(), 4, {{"Row 2 Channel Int.", "2"}});
    loaded();
    import_applyXbarcfgTable();
    ASSERT_EQ(x->lConfigCount, 2) << "refilled, not made twice";
    EXPECT_EQ(std::string(x->aszConfigNames[1]), name.substr(0, 31));
    EXPECT_FALSE(swConfig_isConnectionDefined(x, 1, 0, 0));
    EXPECT_TRUE(swConfig_isConnectionDefined(x, 1, 1, 1));
}

TEST_F(CrossbarTables, ASixteenthNameIsRefusedWithNothingChanged)
{
    tagSWITCH* x = crossbar();
    for (int32_t i = 1; i < SWITCH_MAX_CONFIGS; ++i)
        switch_addConfig(x, ("C" + std::to_string(i)).c_str());
    add(IETABLE_XBARCFG, "X1.C16", 3, {{"Row 1 Channel Int.", "1"}});
    loaded();
    expectUnchanged([] { import_applyXbarcfgTable(); });
    EXPECT_EQ(messages(),
              Strings{"Record not processed. 15 named configurations are supported.  They are all in use."});
}

TEST_F(CrossbarTables, TheDefaultConfigurationIsNamedByItsKey)
{
    tagSWITCH* x = crossbar();
    tagSWITCH* y = crossbar("X2");
    switch_addConfig(x, "CONF1");
    switch_addConfig(y, "CONF1");
    add(IETABLE_XBAR, "X1", 2, {{"Default XBARCFG", "X1.CONF1"}});
    add(IETABLE_XBAR, "X2", 3, {{"Default XBARCFG", "CONF1"}});
    loaded();
    backedOutFirst([] { import_applyXbarcfgTable(); });
    import_applyXbarcfgTable();
    EXPECT_EQ(switch_getDefaultConfig(x), 1);
    EXPECT_EQ(switch_getDefaultConfig(y), 0) << "kept";
    EXPECT_EQ(messages(), Strings{"Default XBARCFG not processed. The 'CONF1' XBARCFG does not exist."});
}

} // namespace
