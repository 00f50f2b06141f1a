// The control-unit to segment page on the bundled sample: the even
// distribution of a description-file run, Connect and Disconnect, the
// connections a controller's run shows, and where an Edit places its new
// control units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/iosub/subsystempages.h"
#include "subsysfixture.h"

namespace maintest {
namespace {

// Drives the control-unit to segment page through the wizard dialog and compares what the lists
// and buttons show with what the model holds. SetUp registers the type that toSegments picks by
// name, and toSegments walks a Create run as far as the page. segmentLines and connectableNumbers
// cut the two lists down to short strings, while modelSegments reads the same facts from the
// subsystem in the context. Create runs fill the model as soon as the buttons are used, whereas an
// Edit writes its new control units only on Next, so the tests check list and model separately.
class SubsystemCuSegmentsTest : public SubsystemWizardFixture {
protected:
    // The base fixture goes first, because the type is added to what it sets up. The name must
    // stay the same as the one toSegments chooses.
    void SetUp() override
    {
        SubsystemWizardFixture::SetUp();
        type("Four segments", "3990", 1, 2, 2, 4);
    }
    // The control-unit to segment page of a description-file run of two
    // controllers of two segments each, with `units` control units from
    // 1000 on.
    void toSegments(kwbtest::Dialog& sheet, int units)
    {
        // The first Next leads to the page where the control units are added, the second to the
        // segment page. Eight units from 1000 give 1000 to 1007.
        answerPrompt({"3990-6"});
        chooseType(sheet, "Four segments");
        sheet.select(SWATTR_IDC_COUNT, "2");
        sheet.click(ID_WIZNEXT);
        user.pump();
        sheet.setText(SWCU_IDC_START, "1000");
        sheet.setText(SWCU_IDC_REPEAT, std::to_string(units));
        sheet.click(SWCU_IDC_ADD);
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    // The segment list as headings "H" and control-unit numbers.
    static Strings segmentLines(kwbtest::Dialog& sheet)
    {
        // A row starting with "Ctr " is a heading. Other rows carry the number after two leading
        // characters, so substr(2, 4) takes it and drops what follows, such as the mark of a new
        // control unit.
        Strings out;
        for (const std::string& line : sheet.items(SWSEG_IDC_SEGMENTS))
            out.push_back(line.rfind("Ctr ", 0) == 0 ? "H" : line.substr(2, 4));
        return out;
    }
    static Strings connectableNumbers(kwbtest::Dialog& sheet)
    {
        Strings out;
        for (const std::string& line : sheet.items(SWSEG_IDC_CONNECTABLE))
            out.push_back(line.substr(2, 4));
        return out;
    }
    // The numbers of the control units each segment of the model holds.
    Strings modelSegments()
    {
        // The result is flat, controller by controller: two controllers of two segments give four
        // entries. A segment without control units still adds an empty string, so positions stay
        // fixed.
        Strings out;
        IOSubsystem& subsystem = context().subsystem;
        for (int32_t c = 0; c < subsystem.controllerCount(); ++c)
            for (int32_t s = 0; s < subsystem.controllerAt(c).segmentCount(); ++s) {
                IOSegment& segment = subsystem.controllerAt(c).segmentAt(s);
                std::string held;
                for (int32_t u = 0; u < segment.getControlUnitCount(); ++u)
                    held += (u > 0 ? " " : "") + segment.controlUnitAt(u).getNumber();
                out.push_back(held);
            }
        return out;
    }
};

TEST_F(SubsystemCuSegmentsTest, EightControlUnitsAreDistributedTwoASegmentInTheirOrder)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        toSegments(sheet, 8);
        EXPECT_EQ(sheet.caption(), "Create I/O Subsystem (3) - Connect Control Units to Segments");
        EXPECT_EQ(segmentLines(sheet),
                  (Strings{"H", "1000", "1001", "H", "1002", "1003", "H", "1004", "1005", "H", "1006", "1007"}));
        EXPECT_EQ(sheet.items(SWSEG_IDC_SEGMENTS).front().substr(0, 7), "Ctr 1 (");
        // The searched text is 12 characters long, so finding it at size - 12 means that the row
        // ends with it. Row 3 is the second heading, after one heading and two control units.
        EXPECT_EQ(sheet.items(SWSEG_IDC_SEGMENTS)[3].find("- Sgm 2 (S1)"),
                  sheet.items(SWSEG_IDC_SEGMENTS)[3].size() - 12);
        EXPECT_EQ(modelSegments(), (Strings{"1000 1001", "1002 1003", "1004 1005", "1006 1007"}));
        EXPECT_TRUE(context().symmetric);
        EXPECT_TRUE(sheet.visible(SWSEG_IDC_CONNECT_ALL));
        // Eight units over four segments divide evenly, so the page has connected them itself and
        // nothing is left for Connect All.
        EXPECT_FALSE(sheet.enabled(SWSEG_IDC_CONNECT_ALL));
        EXPECT_TRUE(sheet.enabled(SWSEG_IDC_DISCONNECT_ALL));
        EXPECT_TRUE(nextEnabled(sheet));
        EXPECT_EQ(sheet.text(SWSEG_IDC_MESSAGE),
                  "<Next> button enabled if all segments have a least 1 associated control unit.");
        sheet.click(SWSEG_IDC_DISCONNECT_ALL);
        EXPECT_EQ(segmentLines(sheet), (Strings{"H", "H", "H", "H"}));
        EXPECT_EQ(connectableNumbers(sheet), (Strings{"1000", "1001", "1002", "1003", "1004", "1005", "1006", "1007"}));
        // In a Create run the model follows the buttons at once, without waiting for Next.
        EXPECT_EQ(modelSegments(), (Strings{"", "", "", ""}));
        EXPECT_FALSE(nextEnabled(sheet));
        EXPECT_FALSE(sheet.enabled(SWSEG_IDC_DISCONNECT_ALL));
        sheet.click(SWSEG_IDC_CONNECT_ALL);
        EXPECT_EQ(modelSegments(), (Strings{"1000 1001", "1002 1003", "1004 1005", "1006 1007"}));
        EXPECT_TRUE(nextEnabled(sheet));
    });
}

TEST_F(SubsystemCuSegmentsTest, SixControlUnitsForFourSegmentsAreConnectedByHand)
{
    run(SubsystemWizardMode::Create, nullptr, [&](kwbtest::Dialog& sheet) {
        // Six units do not divide by four segments, so the page connects nothing and hides both
        // All buttons.
        toSegments(sheet, 6);
        EXPECT_EQ(segmentLines(sheet), (Strings{"H", "H", "H", "H"}));
        EXPECT_FALSE(sheet.visible(SWSEG_IDC_CONNECT_ALL));
        EXPECT_FALSE(sheet.visible(SWSEG_IDC_DISCONNECT_ALL));
        EXPECT_FALSE(nextEnabled(sheet));
        EXPECT_FALSE(sheet.enabled(SWSEG_IDC_CONNECT));
        sheet.select(SWSEG_IDC_CONNECTABLE, 0);
        sheet.ctrlSelect(SWSEG_IDC_CONNECTABLE, 1);
        sheet.ctrlSelect(SWSEG_IDC_CONNECTABLE, 2);
        // Connect needs a selection on both sides: control units on the right and a segment
        // heading on the left.
        EXPECT_FALSE(sheet.enabled(SWSEG_IDC_CONNECT)) << "no heading chosen";
        sheet.select(SWSEG_IDC_SEGMENTS, 0);
        EXPECT_TRUE(sheet.enabled(SWSEG_IDC_CONNECT));
        sheet.click(SWSEG_IDC_CONNECT);
        EXPECT_EQ(segmentLines(sheet), (Strings{"H", "1000", "1001", "1002", "H", "H", "H"}));
        EXPECT_EQ(connectableNumbers(sheet), (Strings{"1003", "1004", "1005"}));
        // The heading argument is a row of the segment list, not a segment number, so it moves
        // down by one for each control unit connected above it.
        const auto connect = [&](int heading, int line) {
            sheet.select(SWSEG_IDC_CONNECTABLE, line);
            sheet.select(SWSEG_IDC_SEGMENTS, heading);
            sheet.click(SWSEG_IDC_CONNECT);
        };
        // With three units under the first heading, the second one is row 4. Placing 1003 there
        // moves the third from row 5 to 6, and placing 1004 moves the fourth from 7 to 8.
        connect(4, 0);
        connect(6, 0);
        EXPECT_FALSE(nextEnabled(sheet)) << "one left to connect";
        connect(8, 0);
        EXPECT_EQ(modelSegments(), (Strings{"1000 1001 1002", "1003", "1004", "1005"}));
        EXPECT_TRUE(nextEnabled(sheet));
        // Row 2 is 1001, a control unit and not a heading, so the choice turns Disconnect on and
        // Connect off.
        sheet.select(SWSEG_IDC_SEGMENTS, 2);
        EXPECT_TRUE(sheet.enabled(SWSEG_IDC_DISCONNECT));
        EXPECT_FALSE(sheet.enabled(SWSEG_IDC_CONNECT));
        sheet.click(SWSEG_IDC_DISCONNECT);
        EXPECT_EQ(connectableNumbers(sheet), Strings{"1001"});
        // The first segment still holds 1000 and 1002, so no segment is empty. Next waits because
        // 1001 is unconnected.
        EXPECT_FALSE(nextEnabled(sheet));
    });
}

TEST_F(SubsystemCuSegmentsTest, ACopyShowsTheControllersConnectionsAndOffersNoButton)
{
    run(SubsystemWizardMode::Copy, controller("DASD01"), [&](kwbtest::Dialog& sheet) {
        sheet.setText(SWATTR_IDC_CU_START, "2000");
        // The answer is set up before the click on Next that needs it.
        user.answerBox(IDOK, {std::nullopt, std::string("Verification"), std::nullopt});
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(sheet.caption(), "Copy I/O Subsystem (3) - Connections Control Units <-> Segments");
        EXPECT_TRUE(sheet.items(SWSEG_IDC_CONNECTABLE).empty());
        EXPECT_GT(sheet.items(SWSEG_IDC_SEGMENTS).size(), 2u);
        // With a connected control unit selected, Disconnect would be on in a Create run. A Copy
        // only shows the connections, so it stays off.
        sheet.select(SWSEG_IDC_SEGMENTS, 1);
        for (int id : {SWSEG_IDC_CONNECT, SWSEG_IDC_DISCONNECT, SWSEG_IDC_CONNECT_ALL, SWSEG_IDC_DISCONNECT_ALL})
            EXPECT_FALSE(sheet.enabled(id)) << id;
        EXPECT_EQ(sheet.text(SWSEG_IDC_MESSAGE), "Press <Next> to continue.");
        EXPECT_TRUE(nextEnabled(sheet));
    });
}

TEST_F(SubsystemCuSegmentsTest, AnEditPlacesItsNewControlUnitsIntoTheFirstSegmentByNumberOnce)
{
    run(SubsystemWizardMode::Edit, controller("DASD01"), [&](kwbtest::Dialog& sheet) {
        answerPrompt({"3990"});
        sheet.click(ID_WIZNEXT);
        user.pump();
        // The reference points into the model, so later reads through it see what Next changes.
        // The ASSERTs below leave only this lambda when they fail, not the whole test.
        IOSegment& first = context().subsystem.controllerAt(0).segmentAt(0);
        ASSERT_EQ(first.getControlUnitCount(), 1);
        const std::string loaded = first.controlUnitAt(0).getNumber();
        ASSERT_EQ(loaded, "1000");
        // The numbers are entered out of order on purpose of the check below: the page lists 0F00
        // before 1050.
        for (const char* number : {"1050", "0F00"}) {
            sheet.setText(SWCU_IDC_START, number);
            sheet.click(SWCU_IDC_ADD);
        }
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(connectableNumbers(sheet), (Strings{"0F00", "1050"}));
        EXPECT_EQ(sheet.items(SWSEG_IDC_CONNECTABLE).front().substr(6, 3), "  +");
        EXPECT_FALSE(nextEnabled(sheet));
        EXPECT_FALSE(sheet.enabled(SWSEG_IDC_CONNECT_ALL));
        // One connected by hand and back: Connect All then offers itself.
        sheet.select(SWSEG_IDC_CONNECTABLE, 0);
        sheet.select(SWSEG_IDC_SEGMENTS, 0);
        sheet.click(SWSEG_IDC_CONNECT);
        EXPECT_EQ(segmentLines(sheet)[1], "0F00");
        sheet.select(SWSEG_IDC_SEGMENTS, 1);
        sheet.click(SWSEG_IDC_DISCONNECT);
        // A disconnected control unit goes to the end of the list, so the order is no longer by
        // number. Connect All still places 0F00 before 1050.
        EXPECT_EQ(connectableNumbers(sheet), (Strings{"1050", "0F00"}));
        sheet.click(SWSEG_IDC_CONNECT_ALL);
        EXPECT_EQ(segmentLines(sheet).size(), sheet.items(SWSEG_IDC_SEGMENTS).size());
        EXPECT_EQ(segmentLines(sheet)[1], "0F00") << "under the first heading";
        EXPECT_EQ(segmentLines(sheet)[2], "1050");
        EXPECT_TRUE(nextEnabled(sheet));
        EXPECT_EQ(first.getControlUnitCount(), 1) << "connecting changes no segment";
        sheet.click(ID_WIZNEXT);
        // Reads the segment anew on each call, so it can be compared before and after going Back.
        const auto held = [&] {
            Strings out;
            for (int32_t u = 0; u < first.getControlUnitCount(); ++u)
                out.push_back(first.controlUnitAt(u).getNumber());
            return out;
        };
        // Next merges by number: 0F00 goes before the loaded 1000, and 1050 after it.
        EXPECT_EQ(held(), (Strings{"0F00", "1000", "1050"}));
        const IOControlUnit& kept = first.controlUnitAt(1);
        ASSERT_GT(kept.getStringCount(), 0);
        // Control unit 1000 moved from index 0 to 1 when 0F00 was put before it. Its strings refer
        // to it by index, so they must move along or they would point at 0F00.
        EXPECT_EQ(kept.stringAt(0).getControlUnitIndex(), 1);
        // Passing the page a second time must not insert the two again, which would leave five
        // control units.
        sheet.click(ID_WIZBACK);
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(held(), (Strings{"0F00", "1000", "1050"})) << "placed once";
    });
}

} // namespace
} // namespace maintest
