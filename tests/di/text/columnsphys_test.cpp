/*
 * Checks the columns of cables, cabinets, patchports, converters, controllers, strings and
 * crossbar switches. A test builds real objects, then asks for a value by list title and column
 * title with the object as the row. One list can take several kinds of object: "Cable" accepts a
 * cable or a port, and "User Field" a cabinet, a connector or a string unit. The value therefore
 * depends on the kind of the object as well as on the two titles.
 */
#include <gtest/gtest.h>

#include <string>

#include "columns_fixture.h"
#include "di/cabinet.h"
#include "di/cable.h"
#include "objs/msgcat.h"

namespace {

class PhysColumns : public kwbtest::ColumnsTest {
protected:
    static tagCABLE* cableUsedAs(const char* lastUse, int32_t stamp)
    {
        tagCABLE* cable = cable_saveNew("CAB-1", CABLE_MM_JUMPER, "12");
        // The field is declared as a pointer to an object header but holds a saved string here,
        // hence the cast. With a null argument the cable keeps the state it was created with,
        // which shows as an empty "Last use".
        if (lastUse != nullptr)
            cable->lpLastConnection = reinterpret_cast<tagHEADER*>(string_saveAndAddCut(lastUse));
        cable->lTimeStamp = stamp;
        return cable;
    }
};

TEST_F(PhysColumns, TheTimeOfLastUseNeedsARealUseAndAStamp)
{
    struct Case {
        const char* lastUse;
        int32_t stamp;
        bool timeShown;
    };
    // A time is shown only for a connection text with a nonzero stamp. "Inventory" and "Imported"
    // still appear as the last use, but their stamp is not shown as a time.
    const Case cases[] = {
        {"P1.40 --- C1.INT", 1700000000, true}, {"Inventory", 1700000000, false}, {"Imported", 1700000000, false},
        {"P1.40 --- C1.INT", 0, false},         {nullptr, 1700000000, false},
    };
    for (const Case& c : cases) {
        tagCABLE* cable = cableUsedAs(c.lastUse, c.stamp);
        EXPECT_EQ(text("Cable", "Last use", cable), c.lastUse != nullptr ? c.lastUse : "");
        EXPECT_EQ(text("Cable", "Time of last use", cable).empty(), !c.timeShown) << (c.lastUse ? c.lastUse : "-");
    }
    tagCABLE* cable = cableUsedAs("P1.40 --- C1.INT", 1700000000);
    // Ten characters of date, one blank and eight of time make 19. Only the length is checked, not
    // the digits.
    EXPECT_EQ(text("Assign Cable", "Time of last use", cable).size(), 19u) << "YYYY-MM-DD HH:MM:SS";
}

TEST_F(PhysColumns, ACableEndRowShowsItsCablesLabelButItsOwnConnection)
{
    tagDIR* dir = director(0x1A, {0x04});
    tagDIRPORT* port = dirPort(dir, 0x04);
    tagCABLE* cable = cable_saveNew("TRUNK7", CABLE_SM_JUMPER, "30");
    cable->fLossA = 1.5f;
    // The assignment makes the port a valid row of the cable list. Label, length, type and loss
    // then come from the cable, while "Connects" is worked out for the port itself.
    cable_assign(cable, port);
    EXPECT_EQ(text("Cable", "ID", port), "TRUNK7");
    EXPECT_EQ(text("Cable", "Length", port), "30");
    char expected[RINGSTRING_SIZE];
    // The expected text comes from cable_connection for the same port, so the column is held to
    // that function and not to a fixed wording.
    cable_connection(port, expected, sizeof expected);
    EXPECT_EQ(text("Cable", "Connects", port), expected);
    EXPECT_EQ(number("Cable", "Type", port), CABLE_SM_JUMPER);
    EXPECT_EQ(number("Cable", "Loss A", port), 1.5);
    kwbtest::ThrowingFatalEnd hook;
    // A cable end without a cable is no row of the cable list.
    tagDIRPORT* bare = dirPort(director(0x1B, {0x05}), 0x05);
    EXPECT_INTERNAL_FAILURE(columns_getNonstandardTextValue("Cable", "ID", bare));
}

TEST_F(PhysColumns, CabinetsPanelsAndConnectors)
{
    tagCABINET* cabinet = cabinet_create("CAB1", "", "", "", 1);
    cabinet_addPanel(cabinet, "A", 1, 2, CABINET_BUILTIN_FORMATS[0], "", true);
    tagCONNECTOR* patchport = cabinet_getPatchport(cabinet, 1);
    EXPECT_EQ(text("Patchport", "Cabinet ID", patchport), "CAB1");
    // The panel is named with its cabinet in front, so panel "A" of "CAB1" reads "CAB1.A".
    EXPECT_EQ(text("Patchport", "Panel ID", patchport), "CAB1.A");
    EXPECT_EQ(text("User Field", "Object", cabinet), "CAB1");
    EXPECT_EQ(text("User Field", "Object Type", cabinet), "Cabinet");
    EXPECT_EQ(number("Cabinet", "# of panels", cabinet), 1);
    // A nonzero flag changes the type text of the same cabinet object.
    cabinet->lGeneralBox = 1;
    EXPECT_EQ(text("User Field", "Object Type", cabinet), "General Box");

    // Patchports and converters are both tagCONNECTOR records; the value passed here makes this
    // one show as a converter, under the name in szName.
    tagCONNECTOR* converter = connector_saveNew(6537);
    std::strcpy(converter->szName, "CV1");
    EXPECT_EQ(text("User Field", "Object", converter), "CV1");
    EXPECT_EQ(text("User Field", "Object Type", converter), "Converter");
}

TEST_F(PhysColumns, AControllerWithoutHostControlUnitsStillShowsItsDescription)
{
    tagSUBSYSTEM* sub = subsystem("3990");
    std::strcpy(sub->lpSubsysType->szName, "DASD box");
    tagCONTROLLER* c = controller(sub);
    // No host control unit is attached, so both control unit columns are empty. The description
    // comes from the subsystem type and does not need one.
    EXPECT_EQ(text("Controller", "Control units", c), "");
    EXPECT_EQ(text("Controller", "Control unit type", c), "");
    EXPECT_EQ(text("Controller", "Physical description", c), "DASD box");
    EXPECT_EQ(text("Controller", "Object Type", c), "Controller");
}

TEST_F(PhysColumns, StringsUnitsAndCrossbarSwitches)
{
    tagHDEV* dev = host.dev(0x01000000, "3390");
    std::strcpy(dev->szDevModel, "9");
    tagHOS* hos = string({dev});
    // Unit and model are joined with a dash: "3390" and "9" give "3390-9".
    EXPECT_EQ(text("String", "Device type", hos), "3390-9");
    EXPECT_EQ(text("String", "Object Type", hos), "String");
    EXPECT_EQ(text("User Field", "Object Type", first<tagUNIT>(hos->vlaUnits)), "String Unit");
    tagSWITCH* xbar = switch_saveNew(4, 4);
    std::strcpy(xbar->szName, "XB1");
    // With -1 no configuration is being shown, and the column is empty instead of printing the
    // number.
    xbar->lShownConfig = -1;
    EXPECT_EQ(text("Crossbar Switch", "Visualized configuration", xbar), "");
    EXPECT_EQ(text("Crossbar Switch", "Object", xbar), "XB1");
    EXPECT_EQ(text("Crossbar Switch", "Object Type", xbar), "Crossbar Switch");
}

} // namespace
