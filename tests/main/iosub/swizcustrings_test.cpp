// The control-unit to string page on the bundled sample: the even
// assignment of a description-file run of one controller, the control units
// a string reaches, the refusal of one it cannot, and what Next binds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "main/iosub/subsystempages.h"
#include "stringsfixture.h"

namespace maintest {
namespace {

// Checks how strings are attached to control units, from the page's own even assignment to the
// index that Next leaves in the model. toCuStrings passes the device-interface page first, since a
// string reaches only control units of the segments its interfaces are connected to. leftRows
// shows what the page has attached, and boundUnits shows what the model carries after Next. The
// constant is the exact text of the box that a refused connection raises.
constexpr char kNotConnectable[] = "Selected String not connectable with 1001. \n\nConnection request ignored.";

// Both helpers return plain strings, so a failed comparison prints the whole list.
class SubsystemCuStringsTest : public SubsystemStringsFixture {
protected:
    // The control-unit to string page after the strings were distributed.
    void toCuStrings(kwbtest::Dialog& sheet, int strings, const char* typeName, int units)
    {
        // The strings must be a number that the device-interface page distributes by itself,
        // because its Next stays off while string interfaces are unconnected.
        toDiSi(sheet, strings, typeName, units);
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    // The left list: control-unit numbers and "  8000" for an attached
    // string by its start.
    static Strings leftRows(kwbtest::Dialog& sheet)
    {
        Strings out;
        for (const std::string& row : sheet.items(SWCUSTR_IDC_CONTROL_UNITS)) {
            // A row without a tab is a control unit and is kept whole. In "  String
            // 8000-800F\t3390\t8000\t16" the start follows the second tab, which gives "  8000".
            const size_t tab = row.find('\t');
            out.push_back(tab == std::string::npos ? row : "  " + row.substr(row.find('\t', tab + 1) + 1, 4));
        }
        return out;
    }
    // The control-unit index each model string carries.
    Strings boundUnits()
    {
        // The index counts within the string's own segment, and -1 stands for a string without a
        // control unit.
        Strings out;
        for (int32_t s = 0; s < context().subsystem.stringCount(); ++s)
            out.push_back(std::to_string(context().subsystem.stringAt(s).getControlUnitIndex()));
        return out;
    }
};

TEST_F(SubsystemCuStringsTest, TwoControlUnitsTakeTwoStringsEachInTheirOrderAndNextBindsThem)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toCuStrings(sheet, 4, "One segment", 2);
        EXPECT_EQ(sheet.caption(), "Create I/O Subsystem (6) - Connect Control Units and Strings");
        EXPECT_EQ(leftRows(sheet), (Strings{"1000", "  8000", "  8010", "1001", "  8020", "  8030"}));
        EXPECT_EQ(sheet.items(SWCUSTR_IDC_CONTROL_UNITS)[1], "  String 8000-800F\t3390\t8000\t16");
        EXPECT_EQ(sheet.items(SWCUSTR_IDC_STRINGS).front(), "  String 8000-800F\t3390\t8000\t16")
            << "the attached form";
        EXPECT_TRUE(sheet.visible(SWCUSTR_IDC_CONNECT_ALL));
        EXPECT_FALSE(sheet.enabled(SWCUSTR_IDC_CONNECT_ALL));
        EXPECT_TRUE(sheet.enabled(SWCUSTR_IDC_DISCONNECT_ALL));
        EXPECT_TRUE(context().symmetric);
        EXPECT_TRUE(nextEnabled(sheet));
        // Both interfaces reach the one segment: its control units once each.
        sheet.select(SWCUSTR_IDC_STRINGS, 0);
        // The string has two interfaces on the same segment, so a list built per interface would
        // show 1000 and 1001 twice.
        const Strings reachable = sheet.items(SWCUSTR_IDC_REACHABLE);
        ASSERT_EQ(reachable.size(), 2u);
        EXPECT_EQ(reachable[0].substr(0, 5), "1000\t");
        EXPECT_NE(reachable[0].find(" / S0"), std::string::npos);
        EXPECT_EQ(sheet.text(SWCUSTR_IDC_MESSAGE), "connected String selected");
        // Row 3 is control unit 1001, after 1000 and its two strings. The string chosen on the
        // right stays selected, which is why Connect is on.
        sheet.select(SWCUSTR_IDC_CONTROL_UNITS, 3);
        EXPECT_EQ(sheet.text(SWCUSTR_IDC_MESSAGE), "Control Unit selected.");
        EXPECT_TRUE(sheet.enabled(SWCUSTR_IDC_CONNECT));
        // Row 4 is the attached string 8020, which can be disconnected but is no target for
        // Connect.
        sheet.select(SWCUSTR_IDC_CONTROL_UNITS, 4);
        EXPECT_EQ(sheet.text(SWCUSTR_IDC_MESSAGE), "connected String selected.");
        EXPECT_TRUE(sheet.enabled(SWCUSTR_IDC_DISCONNECT));
        EXPECT_FALSE(sheet.enabled(SWCUSTR_IDC_CONNECT));
        verifyNext(sheet);
        user.pump();
        // Strings 8000 and 8010 carry index 0 for 1000, the other two index 1 for 1001.
        EXPECT_EQ(boundUnits(), (Strings{"0", "0", "1", "1"}));
    });
}

TEST_F(SubsystemCuStringsTest, AStringIsRefusedAControlUnitItCannotReachAndConnectsToOneItCan)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toCuStrings(sheet, 2, "Two segments", 2);
        EXPECT_EQ(leftRows(sheet), (Strings{"1000", "  8000", "1001", "  8010"}));
        // Only the strings leave the left list; the control units stay as targets.
        sheet.click(SWCUSTR_IDC_DISCONNECT_ALL);
        EXPECT_EQ(leftRows(sheet), (Strings{"1000", "1001"}));
        EXPECT_TRUE(sheet.enabled(SWCUSTR_IDC_CONNECT_ALL));
        // String 8000 reaches the first segment only.
        sheet.select(SWCUSTR_IDC_STRINGS, 0);
        EXPECT_EQ(sheet.items(SWCUSTR_IDC_REACHABLE).size(), 1u);
        // With the strings gone, row 1 is 1001, which lies in the segment that string 8000 does
        // not reach.
        sheet.select(SWCUSTR_IDC_CONTROL_UNITS, 1);
        // The box comes up during the click, so its answer has to be ready beforehand.
        user.answerBox(IDOK, box(kNotConnectable));
        sheet.click(SWCUSTR_IDC_CONNECT);
        EXPECT_EQ(leftRows(sheet), (Strings{"1000", "1001"})) << "nothing attached";
        EXPECT_EQ(context().strings[0].getControlUnitIndex(), -1);
        // Only the control unit is chosen again, as the refusal leaves the string selected.
        sheet.select(SWCUSTR_IDC_CONTROL_UNITS, 0);
        sheet.click(SWCUSTR_IDC_CONNECT);
        EXPECT_EQ(leftRows(sheet), (Strings{"1000", "  8000", "1001"}));
        // Connect All: the even assignment again.
        sheet.click(SWCUSTR_IDC_CONNECT_ALL);
        // String 8000 was already attached by hand and still appears once.
        EXPECT_EQ(leftRows(sheet), (Strings{"1000", "  8000", "1001", "  8010"}));
    });
}

TEST_F(SubsystemCuStringsTest, TwoControllersGetNoAutomaticAssignment)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        // Two strings and two control units would divide evenly, but with two controllers the page
        // leaves the assignment to the user.
        toCuStrings(sheet, 2, "Two controllers", 2);
        ASSERT_EQ(context().subsystem.controllerCount(), 2);
        EXPECT_EQ(leftRows(sheet), (Strings{"1000", "1001"}));
        EXPECT_FALSE(sheet.visible(SWCUSTR_IDC_CONNECT_ALL));
        EXPECT_FALSE(sheet.visible(SWCUSTR_IDC_DISCONNECT_ALL));
        EXPECT_FALSE(context().symmetric);
        EXPECT_TRUE(nextEnabled(sheet)) << "this page never holds Next";
        // Each string reaches its own controller's control unit.
        sheet.select(SWCUSTR_IDC_STRINGS, 1);
        const Strings reachable = sheet.items(SWCUSTR_IDC_REACHABLE);
        ASSERT_EQ(reachable.size(), 1u);
        EXPECT_EQ(reachable[0].substr(0, 4), "1001");
        sheet.select(SWCUSTR_IDC_CONTROL_UNITS, 1);
        sheet.click(SWCUSTR_IDC_CONNECT);
        EXPECT_EQ(leftRows(sheet), (Strings{"1000", "1001", "  8010"}));
        verifyNext(sheet);
        user.pump();
        // String 8000 was never attached and keeps -1, which does not stop Next. String 8010 has 0
        // although 1001 is the second row, because 1001 is the first control unit of its own
        // segment.
        EXPECT_EQ(boundUnits(), (Strings{"-1", "0"}));
    });
}

} // namespace
} // namespace maintest
