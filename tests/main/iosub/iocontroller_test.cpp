// Controllers of the model: their labels, their attributes read from a
// physical controller, and their segments read one after the other.
#include "iosub_fixture.h"

#include <string>

#include "main/iosub/iocontroller.h"

namespace {

using iosubtest::IOSubTest;

TEST(IOControllerNames, TheBaseNameIsThePartBeforeTheNumberMark)
{
    // "A B#3" keeps its blank: only blanks at the end of the part go.
    const std::pair<const char*, const char*> cases[] = {{"DASD #12", "DASD"},     {"DASD", "DASD"}, {"A B#3", "A B"},
                                                         {"MY CTRL#1", "MY CTRL"}, {"#4", ""},       {"X  #", "X"}};
    // A name without a mark comes back whole, and the part may be empty: "#4" gives "". In "X  #"
    // both blanks before the mark go.
    for (auto [name, base] : cases)
        EXPECT_EQ(IOController::baseName(name), base) << name;
}

TEST_F(IOSubTest, ALabelIsTheNextNameNoControllerHas)
{
    controller("DASD #1", {});
    controller("DASD #3", {});
    controller("dasd #2", {});
    // The second argument is how many free names to pass over. DASD #1 and DASD #3 are taken, so
    // the free numbers are 2, 4, 5 and so on, and the arguments 0, 1 and 2 pick them in turn. The
    // lower-case "dasd #2" does not take DASD #2, as the comparison minds the case.
    EXPECT_EQ(IOController::chooseLabel("DASD", 0), "DASD #2");
    EXPECT_EQ(IOController::chooseLabel("DASD", 1), "DASD #4");
    EXPECT_EQ(IOController::chooseLabel("DASD", 2), "DASD #5");
    EXPECT_EQ(IOController::chooseLabel("TAPE", 0), "TAPE #1");
    // A long base is shortened so that the name fits the controller's 16
    // characters.
    const std::string label = IOController::chooseLabel("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0);
    // Thirteen letters of the base and the three characters of " #1" make the 16.
    EXPECT_EQ(label, "ABCDEFGHIJKLM #1");
    controller(label.c_str(), {});
    // The taken name is found by the shortened base. Looking for the full 26 letters would miss
    // the controller just added and give #1 a second time.
    EXPECT_EQ(IOController::chooseLabel("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0), "ABCDEFGHIJKLM #2");
}

TEST_F(IOSubTest, TheFlagsWordGivesInstalledAndIntegrated)
{
    // Bit 0 stands for not installed and bit 1 for integrated. So a word of 0 is an installed
    // controller, and 3 is one that is integrated but not installed.
    const struct {
        uint16_t flags;
        bool installed;
        bool integrated;
    } cases[] = {{0, true, false}, {1, false, false}, {2, true, true}, {3, false, true}};
    for (const auto& c : cases) {
        tagCONTROLLER* physical = controller("DASD #1", {{1}});
        physical->wFlags = c.flags;
        std::strcpy(physical->szDevType, "3990-3");
        IOControllerRead read;
        read.controller = physical;
        read.serialNumber = "SER";
        read.state = ObjectState::New;
        const IOController model(read);
        EXPECT_EQ(model.isInstalled(), c.installed) << c.flags;
        EXPECT_EQ(model.isIntegrated(), c.integrated) << c.flags;
        EXPECT_TRUE(model.isNew());
        EXPECT_EQ(model.getDeviceType(), "3990-3");
        // The control-unit type is the device type up to its dash.
        EXPECT_EQ(model.getControlUnitType(), "3990");
        EXPECT_EQ(model.getSerialNumber(), "SER");
        EXPECT_EQ(model.getSourceController(), physical);
        // A fresh name from the controller's own, in an Edit run too.
        EXPECT_EQ(model.getLabel(), "DASD #2");
    }
}

TEST_F(IOSubTest, SegmentsAreReadOneAfterTheOtherAndAStringBelongsToTheFirst)
{
    // The inner lists are groups of interfaces: one group of four in the first segment, two groups
    // of three in the second, hence the counts 4 and 6 below.
    tagCONTROLLER* physical = controller("C", {{4}, {3, 3}});
    tagSEGMENT* first = segmentOf(physical, 0);
    tagSEGMENT* second = segmentOf(physical, 1);
    tagHCU* cu0 = controlUnit(first, 0x100);
    tagHCU* cu1 = controlUnit(second, 0x200);
    tagHOS* shared = string("SHARED", cu0, {run(0x100, 2)});
    // Cabled to both segments, so both come across it when they are read.
    cable(shared, {devIntOf(first, 0, 0), devIntOf(second, 0, 0)});
    tagHOS* own = string("OWN", cu1, {run(0x200, 2)});
    cable(own, {devIntOf(second, 1, 2)});
    IOControllerRead read;
    read.controller = physical;
    const IOController model(read);

    ASSERT_EQ(model.segmentCount(), 2);
    EXPECT_EQ(model.segmentAt(0).getDeviceInterfaceCount(), 4);
    EXPECT_EQ(model.segmentAt(1).getDeviceInterfaceCount(), 6);
    // The second segment's numbers start after the first's interfaces.
    EXPECT_EQ(model.segmentAt(0).deviceInterfaceAt(3).getNumber(), 0);
    // Within a segment the number goes up by group, not by interface: in the second segment
    // interface 0 has 4, and interface 3, the first of the second group, has 5. In the first
    // segment interface 3 still has 0.
    EXPECT_EQ(model.segmentAt(1).deviceInterfaceAt(0).getNumber(), 4);
    EXPECT_EQ(model.segmentAt(1).deviceInterfaceAt(3).getNumber(), 5);
    ASSERT_EQ(model.segmentAt(0).getStringCount(), 1);
    EXPECT_EQ(model.segmentAt(0).stringAt(0).getLabel(), "SHARED");
    EXPECT_EQ(model.segmentAt(0).stringAt(0).getSegmentIndex(), 0);
    ASSERT_EQ(model.segmentAt(1).getStringCount(), 1);
    EXPECT_EQ(model.segmentAt(1).stringAt(0).getLabel(), "OWN");
    EXPECT_EQ(model.segmentAt(1).stringAt(0).getSegmentIndex(), 1);
    // One entry for each physical string, in the order the segments met them; the second cable of
    // SHARED adds none.
    ASSERT_EQ(model.loadedStringCount(), 2);
    EXPECT_EQ(model.loadedStringAt(0), shared);
    EXPECT_EQ(model.loadedStringAt(1), own);
}

} // namespace
