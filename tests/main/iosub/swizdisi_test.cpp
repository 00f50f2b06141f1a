// The device-interface to string-interface page on the bundled sample: the
// even distribution of a description-file run, Connect and Disconnect by
// hand, the connections written on Next, and what a Copy and an Edit of a
// controller show and place.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "main/iosub/subsystempages.h"
#include "stringsfixture.h"

namespace maintest {
namespace {

// Follows string interfaces from the right list to the device interfaces on the left, and from
// there into the model when Next is clicked. leftRows and rightRows shorten the rows of the two
// lists through shortInterface, so that a whole list can be compared at once. modelConnections
// reads the result from the subsystem, and so makes sense only after Next. Row numbers given to
// the dialog count headings and connected interfaces alike, so they shift with each Connect and
// Disconnect.
class SubsystemDiSiTest : public SubsystemStringsFixture {
protected:
    // The left list as "D0" for a device interface and "A 8000" for a
    // string interface with its string's start.
    Strings leftRows(kwbtest::Dialog& sheet)
    {
        Strings out;
        // A heading ends in "(D0)", so the two characters from size - 3 are the name without its
        // bracket.
        for (const std::string& row : sheet.items(SWDISI_IDC_DEVICE_INTERFACES))
            out.push_back(row.rfind("Ctr ", 0) == 0 ? row.substr(row.size() - 3, 2) : shortInterface(row));
        return out;
    }
    Strings rightRows(kwbtest::Dialog& sheet)
    {
        Strings out;
        for (const std::string& row : sheet.items(SWDISI_IDC_CONNECTABLE))
            out.push_back(shortInterface(row));
        return out;
    }
    // "   A (String 8000-800F)" as "A 8000".
    static std::string shortInterface(const std::string& row)
    {
        // In "   A (String 8000-800F)" the bracket is at 5, so the start is read from 13 and the
        // letter from 3. A row without that text comes back whole and shows up in the failed
        // comparison. A mark for a new string is dropped.
        const size_t open = row.find("(String ");
        return open == std::string::npos ? row : row.substr(3, 1) + " " + row.substr(open + 8, 4);
    }
    // The device interfaces each model string's interfaces are connected to.
    Strings modelConnections()
    {
        // One entry per string, such as "A:D0 B:D1". An interface without a connection leaves only
        // "A:", and several device interfaces would follow each other without a space.
        Strings out;
        const IOSubsystem& subsystem = context().subsystem;
        for (int32_t s = 0; s < subsystem.stringCount(); ++s) {
            const IOString& string = subsystem.stringAt(s);
            std::string line;
            for (int32_t i = 0; i < string.getInterfaceCount(); ++i) {
                const IOStringInterface& interface = string.interfaceAt(i);
                line += i > 0 ? " " : "";
                line += interface.getName() + ":";
                for (int32_t k = 0; k < interface.deviceInterfaceCount(); ++k)
                    line += interface.deviceInterfaceAt(k).getName();
            }
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(SubsystemDiSiTest, FourStringsOfTwoInterfacesGoFourToADeviceInterfaceInTheirOrder)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        // Four strings of two interfaces make eight rows, four for each of the two device
        // interfaces. Both interfaces of a string go to the same one.
        toDiSi(sheet, 4);
        EXPECT_EQ(sheet.caption(), "Create I/O Subsystem (5) - Connect Device Interfaces and String Interfaces");
        EXPECT_EQ(leftRows(sheet), (Strings{"D0", "A 8000", "B 8000", "A 8010", "B 8010", "D1", "A 8020", "B 8020",
                                            "A 8030", "B 8030"}));
        EXPECT_EQ(sheet.items(SWDISI_IDC_DEVICE_INTERFACES).front().rfind("Ctr 1 (", 0), 0u);
        EXPECT_NE(sheet.items(SWDISI_IDC_DEVICE_INTERFACES).front().find(") - Sgm 1 (S0) - Device Interface (D0)"),
                  std::string::npos);
        EXPECT_TRUE(sheet.items(SWDISI_IDC_CONNECTABLE).empty());
        EXPECT_TRUE(nextEnabled(sheet));
        EXPECT_TRUE(sheet.visible(SWDISI_IDC_CONNECT_ALL));
        EXPECT_FALSE(sheet.enabled(SWDISI_IDC_CONNECT_ALL));
        EXPECT_TRUE(sheet.enabled(SWDISI_IDC_DISCONNECT_ALL));
        EXPECT_TRUE(context().symmetric);
        // Disconnect: to the end of the right list, Next waits.
        sheet.select(SWDISI_IDC_DEVICE_INTERFACES, 2);
        EXPECT_EQ(sheet.text(SWDISI_IDC_MESSAGE), "1 connected String Interfaces selected.");
        EXPECT_TRUE(sheet.enabled(SWDISI_IDC_DISCONNECT));
        sheet.click(SWDISI_IDC_DISCONNECT);
        EXPECT_EQ(rightRows(sheet), Strings{"B 8000"});
        EXPECT_FALSE(nextEnabled(sheet));
        // One free interface is enough to turn Connect All on.
        EXPECT_TRUE(sheet.enabled(SWDISI_IDC_CONNECT_ALL));
        // Disconnect All and Connect All: the even distribution again.
        sheet.click(SWDISI_IDC_DISCONNECT_ALL);
        EXPECT_EQ(leftRows(sheet), (Strings{"D0", "D1"}));
        EXPECT_EQ(rightRows(sheet).front(), "A 8000") << "in their left-list order above the rest";
        // B 8000 was freed earlier, and the rows freed by Disconnect All are put above it, so it
        // stays last.
        EXPECT_EQ(rightRows(sheet).back(), "B 8000");
        sheet.click(SWDISI_IDC_CONNECT_ALL);
        // Connect All does not go by the order of the right list: B 8000 was last there and is
        // back in second place under D0.
        EXPECT_EQ(leftRows(sheet), (Strings{"D0", "A 8000", "B 8000", "A 8010", "B 8010", "D1", "A 8020", "B 8020",
                                            "A 8030", "B 8030"}));
        EXPECT_TRUE(nextEnabled(sheet));
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(modelConnections(), (Strings{"A:D0 B:D0", "A:D0 B:D0", "A:D1 B:D1", "A:D1 B:D1"}));
    });
}

TEST_F(SubsystemDiSiTest, ThreeStringsAreConnectedByHandBeforeNext)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        // Six interfaces could be split three and three, but three strings cannot be shared out
        // whole between two device interfaces, so the page connects nothing itself.
        toDiSi(sheet, 3);
        EXPECT_FALSE(sheet.visible(SWDISI_IDC_CONNECT_ALL));
        EXPECT_FALSE(sheet.visible(SWDISI_IDC_DISCONNECT_ALL));
        EXPECT_EQ(leftRows(sheet), (Strings{"D0", "D1"}));
        EXPECT_EQ(rightRows(sheet), (Strings{"A 8000", "B 8000", "A 8010", "B 8010", "A 8020", "B 8020"}));
        EXPECT_FALSE(nextEnabled(sheet));
        // Two rows under D1, in their order.
        sheet.select(SWDISI_IDC_DEVICE_INTERFACES, 1);
        EXPECT_EQ(sheet.text(SWDISI_IDC_MESSAGE), "1 Device Interface selected.");
        // Rows 1 and 2 are B 8000 and A 8010, so the interfaces of one string end up on different
        // device interfaces.
        selectRows(sheet, SWDISI_IDC_CONNECTABLE, {1, 2});
        EXPECT_EQ(sheet.text(SWDISI_IDC_MESSAGE), "2 connectable String Interfaces selected");
        EXPECT_TRUE(sheet.enabled(SWDISI_IDC_CONNECT));
        sheet.click(SWDISI_IDC_CONNECT);
        EXPECT_EQ(leftRows(sheet), (Strings{"D0", "D1", "B 8000", "A 8010"}));
        EXPECT_FALSE(sheet.enabled(SWDISI_IDC_CONNECT));
        // The rest under D0; a later connect goes before the earlier rows.
        sheet.select(SWDISI_IDC_DEVICE_INTERFACES, 0);
        // The right list has closed up to A 8000, B 8010, A 8020, B 8020, so rows 0 and 1 are now
        // A 8000 and B 8010.
        selectRows(sheet, SWDISI_IDC_CONNECTABLE, {0, 1});
        sheet.click(SWDISI_IDC_CONNECT);
        // D0 is chosen again because Connect needs a heading and a connectable row selected, and
        // it was off after the previous connection.
        sheet.select(SWDISI_IDC_DEVICE_INTERFACES, 0);
        selectRows(sheet, SWDISI_IDC_CONNECTABLE, {0, 1});
        sheet.click(SWDISI_IDC_CONNECT);
        EXPECT_EQ(leftRows(sheet), (Strings{"D0", "A 8020", "B 8020", "A 8000", "B 8010", "D1", "B 8000", "A 8010"}));
        EXPECT_TRUE(rightRows(sheet).empty());
        EXPECT_TRUE(nextEnabled(sheet));
        sheet.click(ID_WIZNEXT);
        // String 8000 has A on D0 and B on D1, 8010 the reverse, and 8020 has both on D0. The
        // order of the rows under a heading plays no part here.
        EXPECT_EQ(modelConnections(), (Strings{"A:D0 B:D1", "A:D1 B:D0", "A:D0 B:D0"}));
    });
}

TEST_F(SubsystemDiSiTest, AnEditOffersItsNewStringsMarkedAndPlacesThemInTheFirstSegmentOnce)
{
    run(SubsystemWizardMode::Edit, controller("DASD01"), [&](kwbtest::Dialog& sheet) {
        editToStrings(sheet);
        sheet.setText(SWSTR_IDC_TYPE, "3390");
        sheet.select(SWSTR_IDC_STRING_TYPES, kTwoInterfaces);
        add(sheet, "7000", "4");
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(sheet.caption(), "Edit I/O Subsystem (5) - Connect Device Interfaces and String Interfaces");
        // The full rows are compared because shortInterface would cut off the " +" that marks a
        // new string.
        EXPECT_EQ(sheet.items(SWDISI_IDC_CONNECTABLE),
                  (Strings{"   A (String 7000-7003 +)", "   B (String 7000-7003 +)"}));
        EXPECT_FALSE(nextEnabled(sheet));
        EXPECT_EQ(sheet.text(SWDISI_IDC_MESSAGE), "Press <Next> to continue.");
        sheet.select(SWDISI_IDC_DEVICE_INTERFACES, 0);
        selectRows(sheet, SWDISI_IDC_CONNECTABLE, {0, 1});
        sheet.click(SWDISI_IDC_CONNECT);
        EXPECT_TRUE(nextEnabled(sheet));
        IOSegment& first = context().subsystem.controllerAt(0).segmentAt(0);
        // Counted after Connect and before Next, so the increase by one below shows that Next
        // places the string, not Connect.
        const int32_t before = first.getStringCount();
        // Counting the new strings as well as the total tells an added string from a loaded one
        // that was replaced.
        const auto news = [&] {
            int n = 0;
            for (int32_t g = 0; g < first.getStringCount(); ++g)
                n += first.stringAt(g).isNew() ? 1 : 0;
            return n;
        };
        sheet.click(ID_WIZNEXT);
        // The two connected interfaces belong to one string, so the segment grows by one and not
        // by two.
        EXPECT_EQ(first.getStringCount(), before + 1);
        EXPECT_EQ(news(), 1);
        // Back and Next twice: still once.
        for (int k = 0; k < 2; ++k) {
            sheet.click(ID_WIZBACK);
            sheet.click(ID_WIZNEXT);
        }
        EXPECT_EQ(first.getStringCount(), before + 1);
        EXPECT_EQ(news(), 1);
    });
}

} // namespace
} // namespace maintest
