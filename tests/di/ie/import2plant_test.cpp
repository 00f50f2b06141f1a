#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/cabinet.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/conintf.h"
#include "di/connector.h"
#include "di/iehash.h"
#include "di/iexlate.h"
#include "di/import.h"
#include "di/import2.h"
#include "di/importconn.h"
#include "di/objname.h"
#include "di/oldpanel.h"
#include "di/panel.h"
#include "import_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class PlantTables : public kwbtest::ImportTablesTest {
protected:
    template <class T> static T* found(int32_t table, const char* key)
    {
        void* object = nullptr;
        return ieHash_findObject(table, key, &object) == 1 ? static_cast<T*>(object) : nullptr;
    }
    static std::string barText(const void* object)
    {
        char text[RINGSTRING_SIZE];
        nameObjectBarText(object, text, sizeof text);
        return text;
    }
    static void apply(int32_t table)
    {
        loaded();
        backedOutFirst([table] { import_applyTable(table); });
        import_applyTable(table);
    }
    static void connect(const ConnectionInterface& lower, const ConnectionInterface& upper)
    {
        std::string error;
        ASSERT_TRUE(connectForImport(lower, upper, 0, error)) << error;
    }
    static constexpr const char* kFormat = CABINET_BUILTIN_FORMATS[1];
};

TEST_F(PlantTables, OldLayoutFieldsMakeThePanelsAndThePanelTableIsIgnored)
{
    add(IETABLE_CABINET, "CAB1", 2, {{"# of Panel Spaces", "3"}, {"Naming format", kFormat}});
    add(IETABLE_PANEL, "CAB1.Z", 3, {{"# of rows", "2"}, {"# of columns", "2"}, {"Naming format", kFormat}});
    loaded();
    backedOutFirst([] {
        import_applyTable(IETABLE_CABINET);
        import_applyTable(IETABLE_CABINET);
    });
    import_setOldCabinetFormat(false);
    import_applyTable(IETABLE_CABINET);
    auto* cabinet = found<tagCABINET>(IETABLE_CABINET, "CAB1");
    ASSERT_NE(cabinet, nullptr) << "filed at once";
    // The second pass finds the cabinet and only updates it.
    import_applyTable(IETABLE_CABINET);
    EXPECT_EQ(found<tagCABINET>(IETABLE_CABINET, "CAB1"), cabinet);
    ASSERT_EQ(cabinet_getPanelCount(cabinet), 3);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(cabinet_getPanelId(cabinet, i), cabinet_getPanelLabelFromFormat(cabinet, 3, i, kFormat));
        EXPECT_STREQ(cabinet_getPanel(cabinet, i)->szFormat, kFormat);
    }
    EXPECT_TRUE(import_getOldCabinetFormat());
    import_applyTable(IETABLE_PANEL);
    EXPECT_EQ(cabinet_getPanelCount(cabinet), 3);
    EXPECT_EQ(messages(), Strings{"Record not processed. This record has been ignored because the CABINET table uses "
                                  "an old data format."});
}

TEST_F(PlantTables, TheOldLayoutPathTakesWhatIsNotGivenFromThePanelModel)
{
    struct Case {
        Fields fields;
        int32_t panels;
        bool oldPath;
        Strings messages;
    };
    const std::vector<Case> cases = {
        {{{"# of Panel Spaces", "1"}, {"# of Groups per Panel", "4"}}, 1, true, {}},
        // The reader fills the space count that the file leaves out.
        {{{"# of Groups per Panel", "4"}}, 0, true, {}},
        {{{"# of Panel Spaces", "2"}, {"Naming format", "%BAD"}},
         2,
         true,
         {"Naming format not processed. '%BAD' is not a valid naming format."}},
        {{{"Description", "none of the old fields"}}, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panels);
        again();
        add(IETABLE_CABINET, "CAB1", 2, c.fields);
        apply(IETABLE_CABINET);
        auto* cabinet = found<tagCABINET>(IETABLE_CABINET, "CAB1");
        ASSERT_NE(cabinet, nullptr);
        ASSERT_EQ(cabinet_getPanelCount(cabinet), c.panels);
        EXPECT_EQ(import_getOldCabinetFormat(), c.oldPath);
        if (c.panels > 0) {
            EXPECT_STREQ(cabinet_getPanel(cabinet, 0)->szFormat, oldPanel_getModelPPNFormat(0));
        }
        if (c.panels == 1) {
            EXPECT_EQ(panel_getColumnCount(cabinet_getPanel(cabinet, 0)), 4);
        }
        EXPECT_EQ(messages(), c.messages);
    }
}

TEST_F(PlantTables, AContainerTypeMakesAGeneralBoxAndTheUpdateTakesTheGivenFields)
{
    add(IETABLE_CABINET, "BOX1", 2,
        {{"Container Type", "1"}, {"General Box Type", "Shelf"}, {"Graphical Position", "Near devices"}});
    add(IETABLE_CABINET, "CAB1", 3, {{"Model", "M1"}, {"Serial number", "S1"}, {"User field 1", "u"}});
    apply(IETABLE_CABINET);
    auto* box = found<tagCABINET>(IETABLE_CABINET, "BOX1");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->lGeneralBox, 0);
    EXPECT_EQ(box->lGraphPos, 2);
    auto* cabinet = found<tagCABINET>(IETABLE_CABINET, "CAB1");
    ASSERT_NE(cabinet, nullptr);
    EXPECT_EQ(cabinet->lGeneralBox, 0);
    EXPECT_STREQ(cabinet->szModel, "M1");
    EXPECT_STREQ(cabinet->szSerial, "S1");
    EXPECT_NE(cabinet->lpUserFields[0], nullptr);
    EXPECT_FALSE(import_getOldCabinetFormat());
}

TEST_F(PlantTables, EachRefusedPanelLeavesTheStoreAsItWas)
{
    tagCABINET* full = cabinet_create("FULL", "", "", "", 1);
    for (int32_t i = 0; i < 100; ++i)
        cabinet_addPanel(full, std::to_string(i).c_str(), 1, 1, kFormat, "", true);
    cabinet_create("CAB1", "", "", "", 1);
    const Fields size = {{"# of rows", "2"}, {"# of columns", "3"}, {"Naming format", kFormat}};
    const auto fileCabinets = [] {
        loaded();
        ieHashTbl_populate(IETABLE_CABINET);
    };
    expectEachRefused(
        {
            {IETABLE_PANEL, "CAB1.ABC", size,
             "Record not processed. The panel id contains too many characters. The maximum length for this id is 2."},
            {IETABLE_PANEL, "FULL.A", size,
             "Record not processed. Cabinet 'FULL' already has the maximum number of panels."},
            {IETABLE_PANEL,
             "CAB1.A",
             {{"# of columns", "3"}, {"Naming format", kFormat}},
             "Record not processed. # of rows must be provided to create a panel."},
            {IETABLE_PANEL,
             "CAB1.A",
             {{"# of rows", "3"}, {"Naming format", kFormat}},
             "Record not processed. # of columns must be provided to create a panel."},
            {IETABLE_PANEL,
             "CAB1.A",
             {{"# of rows", "3"}, {"# of columns", "3"}},
             "Record not processed. Naming format must be provided to create a panel."},
            {IETABLE_PANEL,
             "CAB1.A",
             {{"# of rows", "3"}, {"# of columns", "3"}, {"Naming format", "%BAD"}},
             "Record not processed. '%BAD' is not a valid naming format."},
            {IETABLE_PATCHPORT, "P9", {}, "Record not processed. Patchport 'P9' does not exist."},
            {IETABLE_CONVERTER, "CV1", {}, "Record not processed. Type must be specified for new converters."},
        },
        fileCabinets);
}

TEST_F(PlantTables, APanelIsMadeOnceAndKeepsItsSizeAndFormat)
{
    tagCABINET* cabinet = cabinet_create("CAB1", "", "", "", 1);
    add(IETABLE_PANEL, "CAB1.A", 2,
        {{"# of rows", "2"}, {"# of columns", "3"}, {"Naming format", kFormat}, {"Description", "top"}});
    loaded();
    ieHashTbl_populate(IETABLE_CABINET);
    backedOutFirst([] { import_applyTable(IETABLE_PANEL); });
    ieHashTbl_populate(IETABLE_CABINET);
    import_applyTable(IETABLE_PANEL);
    tagPANEL* panel = found<tagPANEL>(IETABLE_PANEL, "CAB1.A");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->lpCabinet, cabinet);
    EXPECT_STREQ(panel->szDescription, "top");

    nextImport();
    add(IETABLE_PANEL, "CAB1.A", 2,
        {{"# of rows", "5"},
         {"# of columns", "5"},
         {"Naming format", CABINET_BUILTIN_FORMATS[0]},
         {"Description", "moved"},
         {"Sequenced Row First", "0"}});
    loaded();
    ieHashTbl_populate(IETABLE_CABINET);
    import_applyTable(IETABLE_PANEL);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(panel_getRowCount(panel), 2);
    EXPECT_EQ(panel_getColumnCount(panel), 3);
    EXPECT_STREQ(panel->szFormat, kFormat);
    EXPECT_STREQ(panel->szDescription, "moved");
    EXPECT_FALSE(panel_isSequencedRowFirst(panel));
}

TEST_F(PlantTables, APatchportNoLongerInstalledDisconnectsItsWholeColumn)
{
    tagCABINET* cabinet = cabinet_create("CAB1", "", "", "", 1);
    tagPANEL* panel = cabinet_addPanel(cabinet, "A", 2, 2, kFormat, "", true);
    tagCONNECTOR* top = panel_getPatchport(panel, 0, 1);
    tagCONNECTOR* bottom = panel_getPatchport(panel, 1, 1);
    tagCONNECTOR* beside = panel_getPatchport(panel, 0, 0);
    tagPATH* first = path(0x10, INTTYPE_SERIAL);
    tagPATH* second = path(0x11, INTTYPE_SERIAL);
    connect(ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(top), 0), ConnectionInterface(first));
    connect(ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(bottom), 0), ConnectionInterface(second));
    const std::string bottomText = barText(bottom);
    const std::string key = patchport_szLabel(top);
    add(IETABLE_PATCHPORT, key.c_str(), 2, {{"Installed", "0"}, {"Explicit Label", "LBL"}});
    apply(IETABLE_PATCHPORT);
    // The label comes first, so the message already names it.
    EXPECT_EQ(messages(), (Strings{"LBL was disconnected because it is no longer installed.",
                                   bottomText + " was disconnected because it is no longer installed."}));
    for (tagCONNECTOR* each : {top, bottom}) {
        EXPECT_NE(each->wFlags & CONNECTOR_NOT_INSTALLED, 0);
        EXPECT_FALSE(ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(each), 0).isConnected());
    }
    EXPECT_EQ(beside->wFlags & CONNECTOR_NOT_INSTALLED, 0);
    EXPECT_STREQ(patchport_szLabel(top), "LBL");

    nextImport();
    add(IETABLE_PATCHPORT, key.c_str(), 2, {{"Installed", "1"}});
    apply(IETABLE_PATCHPORT);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(bottom->wFlags & CONNECTOR_NOT_INSTALLED, 0);
}

TEST_F(PlantTables, AConnectedConverterOfAnotherTypeLeavesAnAnonymousOneInItsPlace)
{
    tagSEGMENT* seg = segment(controller(subsystem(), 1), 0);
    tagCUINT* parallel = cuInt_addToCA(CA_addToSegment(seg, "CA2"), "P", 0, INTTYPE_PARALLEL);
    connect(ConnectionInterface(parallel), ConnectionInterface(path(0x10, INTTYPE_SERIAL)));
    auto* made = reinterpret_cast<tagCONNECTOR*>(parallel->lpSuper);
    ASSERT_TRUE(made != nullptr && made->cm.hdr.type == TYPE_CONNECTOR);
    const uint16_t oldKind = made->wKind;
    std::strcpy(made->szName, "CV1");
    char otherType[32];
    ConverterTypeText(oldKind == CONNECTOR_SERIAL_TO_PARALLEL ? CONNECTOR_PARALLEL_TO_SERIAL
                                                              : CONNECTOR_SERIAL_TO_PARALLEL,
                      otherType);
    const std::string text = barText(made);
    add(IETABLE_CONVERTER, "CV1", 2, {{"Type", otherType}, {"Serial number", "SN"}});
    add(IETABLE_CONVERTER, "CV2", 3, {{"Type", "serial -> parallel"}});
    apply(IETABLE_CONVERTER);
    EXPECT_EQ(messages(), Strings{text + " was disconnected and replaced with an anonymous converter as a result of "
                                         "updating Type."});
    EXPECT_NE(made->wKind, oldKind);
    EXPECT_STREQ(made->szSerial, "SN");
    EXPECT_FALSE(ConnectorUsedIs(made));
    auto* standIn = reinterpret_cast<tagCONNECTOR*>(parallel->lpSuper);
    ASSERT_TRUE(standIn != nullptr && standIn != made);
    EXPECT_EQ(standIn->wKind, oldKind);
    EXPECT_TRUE(converter_isUnlabelled(standIn));
    auto* fresh = found<tagCONNECTOR>(IETABLE_CONVERTER, "CV2");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->wKind, CONNECTOR_SERIAL_TO_PARALLEL);
    EXPECT_STREQ(fresh->szName, "CV2");
}

TEST_F(PlantTables, ANewCableIsStampedAndTakesLossesOnlyWhenSerial)
{
    add(IETABLE_CABLE, "C1", 2, {{"Type", "MMJ"}, {"Length", "12"}, {"Loss A", "1.5"}});
    add(IETABLE_CABLE, "C2", 3, {{"Type", "GFP"}, {"Loss A", "1.5"}, {"Comment", "riser"}});
    apply(IETABLE_CABLE);
    auto* serial = found<tagCABLE>(IETABLE_CABLE, "C1");
    auto* parallel = found<tagCABLE>(IETABLE_CABLE, "C2");
    ASSERT_TRUE(serial != nullptr && parallel != nullptr);
    EXPECT_STREQ(serial->szName, "C1");
    EXPECT_STREQ(serial->szLength, "12");
    EXPECT_EQ(serial->sCableType, CABLE_MM_JUMPER);
    EXPECT_NE(serial->lTimeStamp, 0);
    EXPECT_FLOAT_EQ(serial->fLossA, 1.5F);
    EXPECT_FLOAT_EQ(parallel->fLossA, 0.0F) << "a parallel cable has no losses";
    EXPECT_STREQ(parallel->szComment, "riser");
    EXPECT_TRUE(messages().empty());
}

TEST_F(PlantTables, AConnectedCableChangedBetweenSerialAndParallelGoesToInventory)
{
    struct Case {
        const char* type;
        bool disconnected;
    };
    for (const Case& c : {Case{"GFP", true}, Case{"SMJ", false}}) {
        SCOPED_TRACE(c.type);
        again();
        tagPATH* first = path(0x10, INTTYPE_SERIAL);
        tagCUINT* end = cuInt(segment(controller(subsystem(), 1), 0));
        connect(ConnectionInterface(end), ConnectionInterface(first));
        tagCMINT* holder = mcf_getConnectAttributeOwner("", 0, reinterpret_cast<tagPHYSOBJ*>(end));
        ASSERT_NE(holder, nullptr);
        tagCABLE* cable = cabled(holder, "C1", CABLE_MM_JUMPER);
        char connection[RINGSTRING_SIZE];
        cable_connection(holder, connection, sizeof connection);
        add(IETABLE_CABLE, "C1", 2, {{"Type", c.type}});
        loaded();
        ieHashTbl_populate(IETABLE_CABLE);
        backedOutFirst([] { import_applyTable(IETABLE_CABLE); });
        import_applyTable(IETABLE_CABLE);
        EXPECT_EQ(holder->lpCable == nullptr, c.disconnected);
        EXPECT_EQ(cable->sCableType, xlateCableType_toCode(c.type));
        EXPECT_EQ(messages(), c.disconnected ? Strings{"CABLE 'C1' connecting " + std::string(connection) +
                                                       " was disconnected and placed in inventory as a result of "
                                                       "updating Type."}
                                             : Strings{});
    }
}

} // namespace
