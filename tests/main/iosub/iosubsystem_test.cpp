// The model's root and the wizard context's shared operations: building
// from a subsystem type, reading a controller, the Edit run's topology
// check with its five refusals, the lowest numbers, the run's string list
// and the number-in-use box, on small models and on the bundled sample.
#include "iosub_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "di/hiterat.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/subsystp.h"
#include "hi/hdev.h"
#include "main/iosub/iosubsystem.h"
#include "main/iosub/subsystemwizardcontext.h"
#include "main/mainlib.h"
#include "objs/oclcpp.h"
#include "support/sample_file.h"

namespace {

using iosubtest::IOSubTest;

// A type of `entries` defined segment entries (each of one channel adapter
// and one device adapter) for at most `controllers` controllers.
tagSUBSYSTYPE* typeOf(int32_t entries, int32_t controllers, const char* name = "T")
{
    // Types have to be made before an IOSubsystem first asks for them, because it collects the
    // list once and keeps it until reset().
    tagSUBSYSTYPE* type = subsystp_saveNew();
    std::strcpy(type->szName, name);
    std::strcpy(type->szDevType, "3990-3");
    type->lCtrlCount = controllers;
    for (int32_t i = 0; i < entries; ++i) {
        // Labels follow the index, S0, S1 and so on, so a test can tell from a segment's name
        // which entry it was built from.
        std::snprintf(type->aSegs[i].szLabel, sizeof type->aSegs[i].szLabel, "S%d", i);
        type->aSegs[i].lCACount = 1;
        type->aSegs[i].lDACount = 1;
    }
    return type;
}

// Finds the type by its record and not by a fixed index, so the tests do not depend on the order
// in which types are collected. A type that is not in the list gives -1.
int32_t indexOf(IOSubsystem& subsystem, const tagSUBSYSTYPE* type)
{
    for (int32_t i = 0; i < subsystem.subsystemTypes(); ++i)
        if (subsystem.selectSubsystemType(i) == type)
            return i;
    return -1;
}

TEST_F(IOSubTest, SegmentsAreSharedOutAmongTheTypesControllers)
{
    tagSUBSYSTYPE* sixteen = typeOf(16, 2, "SIXTEEN");
    tagSUBSYSTYPE* none = typeOf(0, 2, "NONE");
    // A name alone defines an entry; the first empty one ends them.
    tagSUBSYSTYPE* gap = typeOf(3, 1, "GAP");
    // Entry 0 stays defined, entry 1 is blank and entry 2 is defined again. Counting stops at the
    // blank one, so the type yields one segment and not two.
    std::memset(&gap->aSegs[1], 0, sizeof gap->aSegs[1]);

    IOSubsystem subsystem;
    subsystem.setLabelPrefix("DASD");
    // The count is set before buildFromType, which shares the entries out by it: 16 entries over 2
    // controllers make 8 segments each.
    subsystem.setControllerCount(2);
    subsystem.buildFromType(indexOf(subsystem, sixteen));
    EXPECT_EQ(subsystem.segmentCount(), 16);
    EXPECT_EQ(subsystem.segmentsPerController(), 8);
    EXPECT_EQ(subsystem.getDefaultDeviceType(), "3990-3");
    ASSERT_EQ(subsystem.controllerCount(), 2);
    EXPECT_EQ(subsystem.controllerAt(0).getLabel(), "DASD #1");
    EXPECT_EQ(subsystem.controllerAt(1).getLabel(), "DASD #2");
    EXPECT_EQ(subsystem.controllerAt(1).segmentCount(), 8);
    // The second controller goes on where the first one ended: entries 0 to 7 went to controller
    // 0, so its own first segment is entry 8.
    EXPECT_EQ(subsystem.controllerAt(1).segmentAt(0).getName(), "S8");
    // The control unit type is the device type without its model suffix: "3990-3" becomes "3990".
    EXPECT_EQ(subsystem.controllerAt(1).getControlUnitType(), "3990");
    EXPECT_EQ(subsystem.controllerAt(1).getTypeName(), "SIXTEEN");
    EXPECT_TRUE(subsystem.controllerAt(1).isInstalled());

    // Building again on the same subsystem replaces the 16 segments. A type without entries leaves
    // the controllers in place with no segments.
    subsystem.buildFromType(indexOf(subsystem, none));
    EXPECT_EQ(subsystem.segmentCount(), 0);
    EXPECT_EQ(subsystem.controllerAt(0).segmentCount(), 0);
    subsystem.setControllerCount(1);
    subsystem.buildFromType(indexOf(subsystem, gap));
    EXPECT_EQ(subsystem.segmentCount(), 1);
    subsystem.setControllerCount(12);
    // A count above eight is cut to eight, here from 12.
    EXPECT_EQ(subsystem.controllerCount(), 8);
}

TEST_F(IOSubTest, ResetForgetsTheTypesAndCollectsThemAgain)
{
    typeOf(1, 1, "FIRST");
    IOSubsystem subsystem;
    // This first call collects the types. SECOND is made afterwards and stays unseen, so the count
    // is still 1 until reset() drops the list.
    EXPECT_EQ(subsystem.subsystemTypes(), 1);
    typeOf(1, 1, "SECOND");
    EXPECT_EQ(subsystem.subsystemTypes(), 1);
    // Controllers, strings and a class name are filled in so that reset() has something to clear.
    subsystem.setDisplayClassName("DASD");
    subsystem.setControllerCount(1);
    subsystem.buildFromType(0);
    subsystem.setStrings({IOString("3390-3", "S", 4, false, "0100", "", nullptr)});
    EXPECT_EQ(subsystem.stringCount(), 1);
    subsystem.reset();
    EXPECT_EQ(subsystem.controllerCount(), 0);
    EXPECT_EQ(subsystem.stringCount(), 0);
    EXPECT_EQ(subsystem.getDisplayClassName(), "<none>");
    EXPECT_EQ(subsystem.getDefaultDeviceType(), "<none>");
    EXPECT_EQ(subsystem.getDisplayClassIndex(), -1);
    EXPECT_EQ(subsystem.getSubsystemType(), nullptr);
    EXPECT_EQ(subsystem.subsystemTypes(), 2);
}

class TopologyTest : public IOSubTest {
protected:
    // A controller of one segment of one device adapter of two interfaces
    // with a control unit, its string cabled to the first.
    tagCONTROLLER* controllerWithString(std::initializer_list<std::vector<Dev>> units, tagHCU** cu = nullptr)
    {
        // One segment with one adapter of two device interfaces. The string takes the first and
        // the second stays free.
        tagCONTROLLER* c = controller("C", {{2}});
        tagHCU* unit = controlUnit(segmentOf(c, 0), 0x100);
        if (cu != nullptr)
            *cu = unit;
        cable(string("S", unit, units), {devIntOf(segmentOf(c, 0), 0, 0)});
        return c;
    }
    // The check on the controller with the box it shows answered.
    bool check(tagCONTROLLER* c, const char* expected)
    {
        // The answer is queued before the check runs, as the box opens inside it. The text and the
        // style must match, while the caption is left open.
        if (expected != nullptr)
            user.answerBox(IDOK, {expected, std::nullopt, MB_OK | MB_ICONERROR});
        SubsystemWizardContext context;
        context.sourceController = c;
        const bool passed = context.checkControllerTopology();
        // An answer still pending means that the expected box never came up, so this catches a
        // check that fails without its message.
        EXPECT_EQ(user.pending(), 0u);
        return passed;
    }
};

TEST_F(TopologyTest, EachRuleIsRefusedWithItsOwnMessage)
{
    // No control unit.
    tagCONTROLLER* noUnit = controller("C", {{1}});
    // The devices get no control unit either, as the string is built with null.
    cable(string("S", nullptr, {run(0x100, 1)}), {devIntOf(segmentOf(noUnit, 0), 0, 0)});
    EXPECT_FALSE(check(noUnit, TOPOLOGY_NO_CONTROL_UNIT));

    // A string without devices.
    tagCONTROLLER* empty = controller("C", {{1}});
    // The control unit is there so that the rule before this one is kept and the empty string is
    // the only thing to refuse.
    controlUnit(segmentOf(empty, 0), 0x100);
    cable(string("S", nullptr, {{}}), {devIntOf(segmentOf(empty, 0), 0, 0)});
    EXPECT_FALSE(check(empty, TOPOLOGY_EMPTY_STRING));

    // A device on two control units.
    tagHCU* cu = nullptr;
    tagCONTROLLER* twoUnits = controllerWithString({run(0x100, 2)}, &cu);
    tagHCU* second = controlUnit(segmentOf(twoUnits, 0), 0x101);
    OclTemplate<tagHDEV> devices(4);
    HCu_HDevSet(cu, devices.getOclRef());
    // The second device now belongs to both control units and the first to one only, so a single
    // shared device is enough for the refusal.
    HObjs_link(second, devices.at(1));
    EXPECT_FALSE(check(twoUnits, TOPOLOGY_DEVICE_ON_TWO_CUS));

    // Devices of two types, in either order.
    for (auto [a, b] : {std::pair{"3390", "3380"}, {"3380", "3390"}}) {
        // Both orders are tried, so the odd type is found whether it comes first or second.
        tagCONTROLLER* mixed = controllerWithString({{{0x100, a}, {0x101, b}}});
        EXPECT_FALSE(check(mixed, TOPOLOGY_MIXED_DEVICE_TYPES)) << a << " " << b;
    }

    // A string whose devices lie on two control units.
    tagCONTROLLER* split = controller("C", {{1}});
    tagHCU* left = controlUnit(segmentOf(split, 0), 0x100);
    tagHOS* hos = string("S", left, {run(0x100, 1)});
    tagHCU* right = controlUnit(segmentOf(split, 0), 0x200);
    tagUNIT* unit = unit_addToHos(hos, "U9");
    tagHDEV* device = host.dev(0x101 << 16);
    // Each device is on exactly one control unit, which keeps the rule about shared devices. Only
    // the string as a whole spans 0x100 and 0x200.
    HObjs_link(right, device);
    HDev_bindToDevice(device, device_createInUnit(unit));
    cable(hos, {devIntOf(segmentOf(split, 0), 0, 0)});
    EXPECT_FALSE(check(split, TOPOLOGY_STRING_ON_TWO_CUS));
}

TEST_F(TopologyTest, AControllerThatKeepsTheRulesPasses)
{
    tagCONTROLLER* noStrings = controller("C", {{1}});
    controlUnit(segmentOf(noStrings, 0), 0x100);
    EXPECT_TRUE(check(noStrings, nullptr));
    // This controller has no control unit either, yet it passes: without segments there is nothing
    // to refuse.
    EXPECT_TRUE(check(controller("C", {}), nullptr));
    // A device on no control unit breaks no rule.
    tagCONTROLLER* c = controllerWithString({run(0x100, 2)});
    // Takes the string back from the controller through its first device interface, since
    // controllerWithString returns the controller alone.
    tagHOS* hos = reinterpret_cast<tagHOSINT*>(vla_get(devIntOf(segmentOf(c, 0), 0, 0)->vlaHosInts, 0))->lpHos;
    // The device is bound into the string but never linked to a control unit, so the string still
    // lies on one control unit only.
    tagHDEV* loose = host.dev(0x110 << 16);
    HDev_bindToDevice(loose, device_createInUnit(unit_addToHos(hos, "U9")));
    EXPECT_TRUE(check(c, nullptr));
    EXPECT_TRUE(user.log(PlatLogKind::MessageBox).empty());
}

TEST_F(IOSubTest, TheNumberInUseBoxNamesTheNumberInFourUpperCaseDigits)
{
    // The first box is checked with its caption and style, the second by its text alone. There
    // 0xAB has to be padded to 00AB.
    user.answerBox(IDOK, {"Specified control unit number already used (1000).\r\n\r\n", main_getCaption(), MB_OK});
    subsystemWizard_showCuNumberInUse(0x1000, window());
    user.answerBox(IDOK, {"Specified control unit number already used (00AB).\r\n\r\n", std::nullopt, std::nullopt});
    subsystemWizard_showCuNumberInUse(0xAB, window());
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(IOSubTest, TheLowestNumbersAreZeroWithoutControlUnitsOrStrings)
{
    SubsystemWizardContext context;
    context.sourceController = controller("C", {{1}});
    EXPECT_EQ(context.computeLowestCuNumber(), 0);
    EXPECT_EQ(context.computeLowestDeviceNumber(), 0);

    tagCONTROLLER* c = controller("C", {{2}, {1}});
    // The higher number is made first and sits in the second segment, so neither the order of
    // making nor the segment order gives the answer by chance.
    controlUnit(segmentOf(c, 1), 0x300);
    tagHCU* cu = controlUnit(segmentOf(c, 0), 0x280);
    cable(string("S", cu, {run(0x2A0, 2)}), {devIntOf(segmentOf(c, 0), 0, 1)});
    // The lowest device number, 0x290, is on the string of the second segment, so the search must
    // not stop at the first string, which starts at 0x2A0.
    cable(string("T", cu, {run(0x290, 2)}), {devIntOf(segmentOf(c, 1), 0, 0)});
    context.sourceController = c;
    EXPECT_EQ(context.computeLowestCuNumber(), 0x280);
    EXPECT_EQ(context.computeLowestDeviceNumber(), 0x290);
    // The result is also kept in the context, not just returned.
    EXPECT_EQ(context.lowestDeviceNumber, 0x290);
}

TEST_F(IOSubTest, TheRunsStringsAreRebuiltAscendingFromTheFirstController)
{
    tagCONTROLLER* c = controller("C", {{1}, {1}});
    tagHCU* first = controlUnit(segmentOf(c, 0), 0x100);
    tagHCU* second = controlUnit(segmentOf(c, 1), 0x200);
    // The first segment holds the string with the highest numbers. Ascending by device number
    // gives 0x120, 0x150, 0x180, which differs from both the segment order and the order of the
    // labels.
    cable(string("HIGH", first, {run(0x180, 2)}), {devIntOf(segmentOf(c, 0), 0, 0)});
    cable(string("LOW", second, {run(0x120, 2)}), {devIntOf(segmentOf(c, 1), 0, 0)});
    cable(string("MID", second, {run(0x150, 2)}), {devIntOf(segmentOf(c, 1), 0, 0)});

    SubsystemWizardContext context;
    // Before a controller is loaded there is nothing to list, and the call must cope with that and
    // leave the list empty.
    context.rebuildStringList();
    EXPECT_TRUE(context.strings.empty());
    IOSubsystemRead read;
    read.controller = c;
    context.subsystem.loadFromController(read);
    for (SubsystemWizardMode mode : {SubsystemWizardMode::Edit, SubsystemWizardMode::Copy}) {
        context.mode = mode;
        context.deviceNumberOffset = mode == SubsystemWizardMode::Copy ? 0x1000 : 0;
        // A leftover removed string is planted in each round, to show that the rebuild empties
        // that list too.
        context.removedStrings = {IOString()};
        context.rebuildStringList();
        ASSERT_EQ(context.strings.size(), 3u);
        EXPECT_EQ(context.strings[0].getLabel(), "LOW");
        EXPECT_EQ(context.strings[1].getLabel(), "MID");
        EXPECT_EQ(context.strings[2].getLabel(), "HIGH");
        // The model is loaded once and listed twice. In Edit the strings stay as they were read,
        // while in Copy, where the device numbers are offset by 0x1000, they come out as changed.
        EXPECT_EQ(context.strings[0].getState(),
                  mode == SubsystemWizardMode::Copy ? ObjectState::Changed : ObjectState::Unchanged);
        EXPECT_TRUE(context.removedStrings.empty());
    }
}

// The sample's DASD controllers keep the wizard's rules and read whole: a
// control unit and a string in each segment, as the configuration holds
// them; the tape controllers behind the crossbar switch, one segment of
// one control unit and one string each, read too.
TEST_F(IOSubTest, TheBundledSamplesControllersReadWhole)
{
    ASSERT_TRUE(kwbtest::readSampleFile());
    OclTemplate<tagCONTROLLER> controllers(16);
    controller_allSet(controllers.getOclRef());
    int32_t read = 0;
    for (tagCONTROLLER* physical : controllers.toVector()) {
        const std::string name = ioField(physical->szName);
        // rfind with position 0 matches at the start only, so it tests for the prefix TAPE.
        if (name != "DASD01" && name != "DASD07" && name.rfind("TAPE", 0) != 0)
            continue;
        ++read;
        SubsystemWizardContext context;
        context.mode = SubsystemWizardMode::Edit;
        context.sourceController = physical;
        ASSERT_TRUE(context.checkControllerTopology()) << name;
        IOSubsystemRead record;
        record.controller = physical;
        // The state is set before the load, because the controller that is read takes it over;
        // isChanged() below depends on it.
        context.subsystem.setState(ObjectState::Changed);
        context.subsystem.loadFromController(record);
        const IOController& model = context.subsystem.controllerAt(0);

        OclTemplate<tagHCU> units(8);
        OclTemplate<tagHOS> strings(8);
        // The expected counts come from the physical records by a separate path, so a unit or
        // string that the model drops shows up as a difference.
        controller_HCuSet(physical, units.getOclRef());
        controller_hosSet(physical, strings.getOclRef());
        int32_t unitsRead = 0;
        int32_t stringsRead = 0;
        for (int32_t s = 0; s < model.segmentCount(); ++s) {
            IOSegment segment = model.segmentAt(s);
            unitsRead += segment.getControlUnitCount();
            stringsRead += segment.getStringCount();
            for (int32_t u = 0; u < segment.getControlUnitCount(); ++u)
                EXPECT_EQ(segment.controlUnitAt(u).getStringCount(), 1) << name;
        }
        EXPECT_EQ(model.segmentCount(), name.rfind("TAPE", 0) == 0 ? 1 : 2) << name;
        EXPECT_EQ(unitsRead, units.size()) << name;
        EXPECT_EQ(stringsRead, strings.size()) << name;
        EXPECT_EQ(model.loadedStringCount(), strings.size()) << name;
        EXPECT_TRUE(model.isChanged());
        context.mode = SubsystemWizardMode::Edit;
        context.rebuildStringList();
        EXPECT_EQ(static_cast<int32_t>(context.strings.size()), strings.size()) << name;
    }
    // Guards against a filter that matches nothing, in which case the loop would pass without
    // having checked a single controller.
    EXPECT_EQ(read, 4);
}

} // namespace
