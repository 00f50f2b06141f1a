// "Change View Attributes" and "Include/Exclude Controllers" on the bundled
// sample: the machines and their partitions with the marks of the view, the
// class labels that tell of exceptions, the exceptions of a controller's
// whole subsystem, the view flags stored on OK (two of them inverted), and
// View > Filter Diagram... opening it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>

#include "devfltr_fixture.h"
#include "di/bind.h"
#include "di/diview.h"
#include "di/newdel.h"
#include "di/osystem.h"
#include "di/relsets.h"
#include "di/view.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/dev/devtypes.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records_phys.h"
#include "objs/vla.h"
#include "support/system_images.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// The status flags, the view, its exceptions and the cropped mark outlive a single test, so the
// fixture puts them into a known state before each test and resets them afterwards.
class ViewAttributesTest : public DevFilterTest {
protected:
    void SetUp() override
    {
        DevFilterTest::SetUp();
        // An earlier test of the process may leave status data behind.
        statusFlags_ = {OSystem::isSASIDataAvailable(), OSystem::isQEHIssued(), OSystem::isQEHDataAvailable()};
        // With all three flags off the program counts as standalone; a test that needs status data
        // supplies it itself.
        OSystem::setStatusFlags(false, false, false);
        diagramView_initializeViewWithDefaults();
        OclTemplate<tagMACHINE> machines(4);
        OclTemplate<tagLPAR> parts(16);
        for (int32_t i = 0; i < getNMachines(); ++i)
            machines.add(getLPMachine(i));
        // Every machine is made visible, while the partition set is passed empty.
        diagramView_setVisibleImages(machines.getOcl(), parts.getOcl());
    }
    // The fixture's own state is reset first and the base torn down last, the reverse of SetUp.
    void TearDown() override
    {
        OSystem::setStatusFlags(statusFlags_[0], statusFlags_[1], statusFlags_[2]);
        setDiagramIsCropped(0);
        diagramView_initializeViewWithDefaults();
        OclTemplate<tagSUBSYSTEM> none(1);
        // The same empty set serves as both the included and the excluded exceptions, which clears
        // the two together.
        diagramView_setSubsystemExceptions(none.getOcl(), none.getOcl());
        DevFilterTest::TearDown();
    }
    // Kept in the order in which setStatusFlags takes its arguments, so TearDown can hand them
    // back by index.
    std::array<bool, 3> statusFlags_{};

    // Returns the first controller whose name matches exactly. Without a match it records a
    // failure and returns null, which does not stop the test, so callers assert on the result
    // before they use it.
    static tagCONTROLLER* controller(const char* name)
    {
        for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER)) {
            auto* c = reinterpret_cast<tagCONTROLLER*>(record);
            if (std::strcmp(c->szName, name) == 0)
                return c;
        }
        ADD_FAILURE() << "no controller " << name;
        return nullptr;
    }
    // Reads the rows as drawn, since grey is a matter of drawing and not of the item's text. With
    // grey set, only the excluded rows are returned.
    static Strings rows(kwbtest::Dialog& d, bool grey = false)
    {
        Strings texts;
        for (const kwbtest::DrawnRow& r : d.drawnRows(DEVTYPES_IDC_IMAGES))
            if (!grey || r.grey)
                texts.push_back(r.text);
        return texts;
    }
};

TEST_F(ViewAttributesTest, EachMachineComesWithItsPartitionsGreyWhileItIsExcluded)
{
    ASSERT_GE(getNMachines(), 2);
    user.answerDialog(DEVTYPES_VIEW_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Change View Attributes");
        const Strings all = rows(d);
        ASSERT_FALSE(all.empty());
        // The item data of a row is the record it shows, and its header tells machines from
        // partitions.
        const auto first = reinterpret_cast<const tagHEADER*>(d.itemData(DEVTYPES_IDC_IMAGES, 0));
        EXPECT_EQ(first->type, TYPE_MACHINE);
        EXPECT_EQ(rows(d, true), Strings{}) << "every machine included";
        d.select(DEVTYPES_IDC_IMAGES, 0);
        d.click(DEVTYPES_IDC_EXCLUDE);
        const Strings grey = rows(d, true);
        EXPECT_FALSE(grey.empty()) << "the first machine's partitions";
        // Partitions stand directly under their machine, so if n rows turned grey, items 1 to n
        // must all be partitions. Item 0 is the machine itself.
        for (int i = 1; i <= static_cast<int>(grey.size()); ++i)
            EXPECT_EQ(reinterpret_cast<const tagHEADER*>(d.itemData(DEVTYPES_IDC_IMAGES, i))->type, TYPE_LPAR);
        d.doubleClick(DEVTYPES_IDC_IMAGES, 0);
        EXPECT_EQ(rows(d, true), Strings{}) << "a double click includes it again";
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    // Cancel gives 0; the tests that press OK expect 1, whether or not anything was changed.
    EXPECT_EQ(devtypes_changeViewAttributes(), 0);
    EXPECT_EQ(helpTopics(), Strings{"5414"});
}

TEST_F(ViewAttributesTest, TheClassLabelsTellOfExceptions)
{
    tagCONTROLLER* tape = controller("TAPE02");
    ASSERT_NE(tape, nullptr);
    ASSERT_NE(tape->lpSubsystem, nullptr);
    // "Include all" is on, and DASD is the class left ticked once that box is cleared further
    // down.
    setWControllerClasses(CTRLCLASS_ALL | CTRLCLASS_DASD);
    OclTemplate<tagSUBSYSTEM> none(1);
    OclTemplate<tagSUBSYSTEM> excluded(1);
    excluded.add(tape->lpSubsystem);
    // Included exceptions come first and excluded ones second. While all classes are included, an
    // excluded subsystem is the one that deviates, hence the asterisk on "Include all".
    diagramView_setSubsystemExceptions(none.getOcl(), excluded.getOcl());
    user.answerDialog(DEVTYPES_VIEW_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DEVTYPES_IDC_ALL_CLASSES), "Include &all,*");
        EXPECT_TRUE(d.visible(DEVTYPES_IDC_WITH_EXCEPTIONS));
        EXPECT_FALSE(d.enabled(DEVTYPES_IDC_FIRST_CLASS)) << "the classes follow Include all";
        d.click(DEVTYPES_IDC_CLEAR_EXCEPTIONS);
        EXPECT_EQ(d.text(DEVTYPES_IDC_ALL_CLASSES), "Include &all,");
        EXPECT_FALSE(d.visible(DEVTYPES_IDC_WITH_EXCEPTIONS));
        // Now the single classes count. Tape is not ticked, so a tape controller becomes an
        // exception by being included, the reverse of the case above.
        d.check(DEVTYPES_IDC_ALL_CLASSES, false);
        EXPECT_TRUE(d.enabled(DEVTYPES_IDC_FIRST_CLASS));
        // Opens the nested dialog, whose answer is queued below. The click returns only when that
        // dialog has closed, so the next line already sees its result.
        d.click(DEVTYPES_IDC_EXCEPTIONS);
        EXPECT_EQ(d.text(DEVTYPES_IDC_FIRST_CLASS + 1), "Tape*") << "a cleared class with an included controller";
        EXPECT_TRUE(d.visible(DEVTYPES_IDC_WITH_EXCEPTIONS));
        d.cancel();
    });
    user.answerDialog(DEVTYPES_EXCEPTIONS_DIALOG, [&](kwbtest::Dialog& e) {
        EXPECT_EQ(e.caption(), "Include/Exclude Controllers");
        e.select(DEVTYPES_IDC_CLASS, "Tape");
        // The default follows the ticks in the dialog that opened this one: only DASD is ticked
        // there, so Tape is excluded.
        EXPECT_EQ(e.text(DEVTYPES_IDC_CLASS_DEFAULT), "EXCLUDED");
        // No controller is selected yet, so there is nothing the button could act on.
        EXPECT_FALSE(e.enabled(DEVTYPES_IDC_ALWAYS_INCLUDE));
        const Strings listed = e.items(DEVTYPES_IDC_CONTROLLERS);
        ASSERT_FALSE(listed.empty());
        int at = -1;
        // The row is found by its record, because its text starts with a mark that changes.
        for (int i = 0; i < static_cast<int>(listed.size()); ++i)
            if (e.itemData(DEVTYPES_IDC_CONTROLLERS, i) == reinterpret_cast<LPARAM>(tape))
                at = i;
        ASSERT_GE(at, 0);
        // The first two characters are the mark: two blanks for the class default, "I " for always
        // included, "E " for always excluded.
        EXPECT_EQ(listed[static_cast<size_t>(at)].substr(0, 2), "  ") << "cleared with the exceptions";
        e.select(DEVTYPES_IDC_CONTROLLERS, at);
        e.click(DEVTYPES_IDC_ALWAYS_INCLUDE);
        EXPECT_EQ(e.items(DEVTYPES_IDC_CONTROLLERS)[static_cast<size_t>(at)].substr(0, 2), "I ");
        e.ok();
    });
    EXPECT_EQ(devtypes_changeViewAttributes(), 0);
    OclTemplate<tagSUBSYSTEM> in(1);
    OclTemplate<tagSUBSYSTEM> out(1);
    diagramView_getSubsystemExceptions(in.getOclRef(), out.getOclRef());
    // The nested dialog was confirmed, but its result went only to the outer dialog's working
    // copy. Cancelling that one leaves the single excluded subsystem set at the start.
    EXPECT_EQ(out.size(), 1) << "Cancel changes nothing";
    EXPECT_EQ(in.size(), 0);
}

TEST_F(ViewAttributesTest, AnExceptionSubsystemWithoutControllersCountsForNoClass)
{
    tagCONTROLLER* tape = controller("TAPE02");
    ASSERT_NE(tape, nullptr);
    uow_startNull(__FILE_NAME__, __LINE__);
    // A new subsystem of the tape's type that no controller belongs to. An exception is assigned
    // to a class through the subsystem's controllers, so this one can mark no label.
    tagSUBSYSTEM* empty = subsystem_saveNew(tape->lpSubsystem->lpSubsysType);
    OclTemplate<tagSUBSYSTEM> none(1);
    OclTemplate<tagSUBSYSTEM> excluded(1);
    excluded.add(empty);
    diagramView_setSubsystemExceptions(none.getOcl(), excluded.getOcl());
    uow_end("");
    dropUnits();
    setWControllerClasses(CTRLCLASS_DASD | 0x2);
    user.answerDialog(DEVTYPES_VIEW_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DEVTYPES_IDC_FIRST_CLASS + 1), "Tape") << "no controller to count it for";
        // The hint about exceptions follows the same count as the labels, so it stays hidden even
        // though the excluded set is not empty.
        EXPECT_FALSE(d.visible(DEVTYPES_IDC_WITH_EXCEPTIONS));
        d.cancel();
    });
    EXPECT_EQ(devtypes_changeViewAttributes(), 0);
}

TEST_F(ViewAttributesTest, ExcludingOneControllerExcludesEveryControllerOfItsSubsystem)
{
    tagCONTROLLER* tape = controller("TAPE02");
    ASSERT_NE(tape, nullptr);
    // Both lists are passed in and changed in place: OK writes the result to them, Cancel leaves
    // them alone.
    std::vector<tagSUBSYSTEM*> included;
    std::vector<tagSUBSYSTEM*> excluded;
    user.answerDialog(DEVTYPES_EXCEPTIONS_DIALOG, [&](kwbtest::Dialog& e) {
        e.select(DEVTYPES_IDC_CLASS, "Tape");
        int at = -1;
        for (int i = 0, n = static_cast<int>(e.items(DEVTYPES_IDC_CONTROLLERS).size()); i < n; ++i)
            if (e.itemData(DEVTYPES_IDC_CONTROLLERS, i) == reinterpret_cast<LPARAM>(tape))
                at = i;
        ASSERT_GE(at, 0);
        e.select(DEVTYPES_IDC_CONTROLLERS, at);
        e.click(DEVTYPES_IDC_ALWAYS_EXCLUDE);
        const Strings listed = e.items(DEVTYPES_IDC_CONTROLLERS);
        for (int i = 0; i < static_cast<int>(listed.size()); ++i) {
            const auto* c = reinterpret_cast<const tagCONTROLLER*>(e.itemData(DEVTYPES_IDC_CONTROLLERS, i));
            // Exceptions are kept by subsystem, so the siblings of the chosen controller change
            // their mark with it, and controllers of other subsystems keep the default.
            EXPECT_EQ(listed[static_cast<size_t>(i)].substr(0, 2), c->lpSubsystem == tape->lpSubsystem ? "E " : "  ")
                << c->szName;
        }
        e.click(IDC_DIALOG_HELP);
        e.ok();
    });
    EXPECT_TRUE(devtypes_editExceptions(included, excluded, window()));
    // The subsystem is returned once, however many of its controllers were marked.
    EXPECT_EQ(excluded, std::vector<tagSUBSYSTEM*>{tape->lpSubsystem});
    EXPECT_EQ(helpTopics(), Strings{"5416"});
    user.answerDialog(DEVTYPES_EXCEPTIONS_DIALOG, [&](kwbtest::Dialog& e) {
        e.select(DEVTYPES_IDC_CLASS, "Tape");
        e.select(DEVTYPES_IDC_CONTROLLERS, 0);
        e.click(DEVTYPES_IDC_USE_DEFAULT);
        e.cancel();
    });
    // The return value tells OK from Cancel, and the entry from the first round is still in the
    // list.
    EXPECT_FALSE(devtypes_editExceptions(included, excluded, window()));
    EXPECT_EQ(excluded.size(), 1u) << "Cancel discards";
}

TEST_F(ViewAttributesTest, OkStoresTheFlagsTwoOfThemInvertedAndRebuildsOnlyOnAChange)
{
    // A cropped diagram stays so unless the change rebuilds it whole.
    setDiagramIsCropped(1);
    // OK without an edit still returns 1, so the return value does not tell whether anything
    // changed; the cropped mark does.
    user.answerDialog(DEVTYPES_VIEW_DIALOG, [&](kwbtest::Dialog& d) { d.ok(); });
    EXPECT_EQ(devtypes_changeViewAttributes(), 1);
    EXPECT_EQ(getDiagramIsCropped(), 1) << "nothing changed: no rebuild";
    user.answerDialog(DEVTYPES_VIEW_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(DEVTYPES_IDC_PROCESSORS));
        d.check(DEVTYPES_IDC_PROCESSORS, false);
        d.check(DEVTYPES_IDC_ALL_CHPIDS, true);
        d.check(DEVTYPES_IDC_CABINETS, true);
        d.ok();
    });
    EXPECT_EQ(devtypes_changeViewAttributes(), 1);
    // The stored flag says hidden while the box says show, so clearing the box stores 1.
    EXPECT_EQ(getViewFlag(VIEWFLAG_PROCESSORS_HIDDEN), 1) << "Show Processors cleared";
    // Inverted in the same way: the ticked box stores 0. The cabinets flag below is stored as
    // ticked, 1 for 1.
    EXPECT_EQ(getViewFlag(1002), 0) << "Show All CHPIDs ticked";
    EXPECT_EQ(getViewFlag(1003), 1);
    EXPECT_EQ(getDiagramIsCropped(), 0) << "rebuilt whole";
}

TEST_F(ViewAttributesTest, TheActiveClowderCannotBeSeenStandalone)
{
    user.answerDialog(DEVTYPES_VIEW_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.visible(DEVTYPES_IDC_MANAGED)) << "no I/O-cluster partition in an active clowder";
        // The active clowder decides which images are visible, so choosing them by hand is
        // disabled while the box is ticked and comes back when it is cleared.
        d.check(DEVTYPES_IDC_ACTIVE_CLOWDER, true);
        EXPECT_FALSE(d.enabled(DEVTYPES_IDC_INCLUDE));
        EXPECT_FALSE(d.enabled(DEVTYPES_IDC_EXCLUDE));
        d.check(DEVTYPES_IDC_ACTIVE_CLOWDER, false);
        EXPECT_TRUE(d.enabled(DEVTYPES_IDC_INCLUDE));
        d.cancel();
    });
    // Queued before the call, which does not return until both the dialog and this box have been
    // answered.
    user.answerBox(IDOK, box("The effect of the 'Active Clowder' setting cannot be seen when running standalone."));
    EXPECT_EQ(devtypes_changeViewAttributes(), 0);
    EXPECT_EQ(getViewFlag(VIEWFLAG_ACTIVE_CLOWDER), 0);
}

TEST_F(ViewAttributesTest, TheActiveClowderWithStatusDataTakesItsMachinesAndPartitions)
{
    tagHPART* proda = partition("PROCA", "PRODA");
    ASSERT_NE(proda, nullptr);
    // The final check compares against this partition's lpLpar, so a null here would make it
    // meaningless.
    ASSERT_NE(proda->lpLpar, nullptr);
    // One system running in PRODA on PROCA, so exactly one machine and one partition may remain
    // visible.
    kwbtest::ImageFacts image;
    image.system = "SYS1";
    image.processor = "PROCA";
    image.partition = "PRODA";
    kwbtest::SystemImages images({image});
    user.answerDialog(DEVTYPES_VIEW_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.enabled(DEVTYPES_IDC_INCLUDE));
        d.check(DEVTYPES_IDC_ACTIVE_CLOWDER, true);
        EXPECT_FALSE(d.enabled(DEVTYPES_IDC_INCLUDE));
        EXPECT_FALSE(d.enabled(DEVTYPES_IDC_EXCLUDE));
        EXPECT_TRUE(d.enabled(DEVTYPES_IDC_MANAGED));
        d.ok();
    });
    EXPECT_EQ(devtypes_changeViewAttributes(), 1);
    OclTemplate<tagMACHINE> machines(4);
    OclTemplate<tagLPAR> parts(16);
    diagramView_getVisibleImages(machines.getOclRef(), parts.getOclRef());
    // The view holds machines, not processor definitions, so the expected value is the machine
    // behind PRODA's processor.
    EXPECT_EQ(machines.toVector(), std::vector<tagMACHINE*>{HProc_machine(proda->lpHProc)}) << "PROCB's went";
    EXPECT_EQ(parts.toVector(), std::vector<tagLPAR*>{proda->lpLpar});
    EXPECT_EQ(getViewFlag(VIEWFLAG_ACTIVE_CLOWDER), 1);
    // OK stored the flag, so it is cleared here and not carried into the next test.
    setViewFlag(VIEWFLAG_ACTIVE_CLOWDER, 0);
}

TEST_F(ViewAttributesTest, ExcludingReservedPartitionsTakesBothFormsAndIncludingOneClearsTheBox)
{
    tagHPROC* procb = processor("PROCB");
    ASSERT_NE(procb, nullptr);
    std::vector<tagHPART*> reserved;
    build([&](kwbtest::HostModel& m) {
        // A reserved partition is named by an asterisk, either alone or padded with seven blanks
        // to eight characters. An exact comparison with "*" would catch only the first form.
        for (const char* name : {"*", "*       "}) {
            tagHPART* part = m.part(procb, name, 0, 0);
            // The rows and the visible set work with the tagLPAR behind a partition, so each new
            // partition needs one before it can be looked for.
            HPart_bindToNewLpar(part, HProc_view(procb));
            reserved.push_back(part);
        }
    });
    // Every partition visible to start with.
    OclTemplate<tagMACHINE> machines(4);
    OclTemplate<tagLPAR> all(32);
    for (int32_t i = 0; i < getNMachines(); ++i) {
        machines.add(getLPMachine(i));
        // Adds each machine's partitions to the same set, so its size is the total that the count
        // at the end is checked against.
        machine_lparAllSet(getLPMachine(i), all.getOclRef());
    }
    diagramView_setVisibleImages(machines.getOcl(), all.getOcl());
    // Finds a row by its record, since a reserved partition's name does not single it out. A
    // failed search is reported and gives -1.
    auto rowOf = [](kwbtest::Dialog& d, const tagHPART* part) {
        for (int i = 0; i < static_cast<int>(SendMessage(d.item(DEVTYPES_IDC_IMAGES), LB_GETCOUNT, 0, 0)); ++i)
            if (d.itemData(DEVTYPES_IDC_IMAGES, i) == reinterpret_cast<LPARAM>(part->lpLpar))
                return i;
        ADD_FAILURE() << "no row";
        return -1;
    };
    user.answerDialog(DEVTYPES_VIEW_DIALOG, [&](kwbtest::Dialog& d) {
        d.check(DEVTYPES_IDC_NO_RESERVED, true);
        // Including one reserved partition contradicts the ticked box, so the box has to clear
        // itself; ticking it again then excludes both once more.
        d.select(DEVTYPES_IDC_IMAGES, rowOf(d, reserved[0]));
        d.click(DEVTYPES_IDC_INCLUDE);
        EXPECT_FALSE(d.checked(DEVTYPES_IDC_NO_RESERVED)) << "a reserved partition included again";
        d.check(DEVTYPES_IDC_NO_RESERVED, true);
        d.ok();
    });
    EXPECT_EQ(devtypes_changeViewAttributes(), 1);
    OclTemplate<tagMACHINE> shownMachines(4);
    OclTemplate<tagLPAR> shown(32);
    diagramView_getVisibleImages(shownMachines.getOclRef(), shown.getOclRef());
    const std::vector<tagLPAR*> visible = shown.toVector();
    // Exactly the two new partitions have gone. Adding 2 on the left avoids a subtraction that
    // could wrap around in unsigned arithmetic.
    EXPECT_EQ(visible.size() + 2, static_cast<size_t>(all.size()));
    // The count alone would also hold if two other partitions had gone, so each reserved one is
    // looked for by its record.
    for (const tagHPART* part : reserved)
        EXPECT_EQ(std::count(visible.begin(), visible.end(), part->lpLpar), 0) << "'" << part->szName << "'";
}

TEST_F(ViewAttributesTest, FilterDiagramOpensTheDialog)
{
    user.answerDialog(DEVTYPES_VIEW_DIALOG, [&](kwbtest::Dialog& d) { d.cancel(); });
    // Asserted first, because the next use calls through the pointer.
    ASSERT_NE(command_findHandler(IDM_VIEW_FILTER), nullptr);
    int32_t validate = 0;
    int32_t mayValidate = 0;
    // The handler returns 1 although the dialog was cancelled: it reports the command as handled,
    // not the outcome of the dialog.
    EXPECT_EQ(command_findHandler(IDM_VIEW_FILTER)(IDM_VIEW_FILTER, &validate, &mayValidate), 1);
}

} // namespace
} // namespace maintest
