// A controller of the model written into the configuration: a new
// physical controller with one host control unit for each control unit of a
// Create or Copy, and an Edit's control-unit changes by their states.
#include "iosubsave_fixture.h"

#include <cstring>
#include <string>

#include "di/hiterat.h"
#include "di/newdel.h"
#include "objs/pstring.h"
#include "objs/undo.h"

namespace {

// Helpers that read the written configuration back from the physical controller, so that the tests
// check what was stored and not what the model still holds.
class IOControllerSaveTest : public iosubtest::IOSubSaveTest {
protected:
    // The numbers come in the order in which the segment's set yields its control units. The tests
    // compare whole vectors, so that order counts as well as the numbers.
    static std::vector<uint32_t> unitNumbers(const tagSEGMENT* segment)
    {
        OclTemplate<tagHCU> units(8);
        segment_HCuSet(segment, units.getOclRef());
        std::vector<uint32_t> numbers;
        for (const tagHCU* u : units.toVector())
            numbers.push_back(u->ulCuNumber);
        return numbers;
    }
    // Takes a segment of the physical controller by its place, from 0; the model's own segments
    // are reached through segmentAt instead.
    static tagSEGMENT* segmentOf(const tagCONTROLLER* c, int32_t s)
    {
        return reinterpret_cast<tagSEGMENT*>(vla_get(c->vlaSegments, s));
    }
};

TEST_F(IOControllerSaveTest, ANewControllerGetsAHostControlUnitForEachControlUnitInItsFirstSegment)
{
    IOSubsystem model;
    build(model, "One 6639");
    IOController& controller = model.controllerAt(0);
    controller.setSerialNumber("SER9");
    controller.setDeviceType("6639-1");
    controller.setInstalled(false);
    controller.setIntegrated(true);
    // Gives the model the numbers 0x100, 0x101 and 0x102, one new control unit each.
    addUnits(controller.segmentAt(0), 0x100, 3);
    openUnit();
    // Kind 0 creates. The result is the host control unit made last, here 0x102, and null would
    // mean that the save did not go through.
    tagHCU* last = controller.save(0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->ulCuNumber, 0x102u);
    EXPECT_EQ(requests(HRB_ADD, HRB_PCU), 3u);
    // The save hands back a control unit and not the controller, so the new controller is reached
    // through the unit.
    tagCONTROLLER* made = HCu_findController(last);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ioField(made->szName), "BOX #1");
    EXPECT_EQ(ioField(made->szDevType), "6639-1");
    EXPECT_EQ(unitNumbers(segmentOf(made, 0)), (std::vector<uint32_t>{0x100, 0x101, 0x102}));
    // Set before the second and the third control unit.
    EXPECT_EQ(made->wFlags & (IOCONTROLLER_NOT_INSTALLED | IOCONTROLLER_INTEGRATED),
              IOCONTROLLER_NOT_INSTALLED | IOCONTROLLER_INTEGRATED);
}

TEST_F(IOControllerSaveTest, TheSourceControllersUserFieldsAreCopiedEachAsItsFirst255Characters)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    // The source is made in a unit of work of its own, which is ended before the save opens the
    // next one.
    auto* source = reinterpret_cast<tagCONTROLLER*>(undo_saveNew(TYPE_CONTROLLER));
    for (int f = 0; f < 20; ++f) {
        std::string text = "field " + std::to_string(f);
        // A user field points to the header of a pooled text, which is why the check below casts
        // it back to the text's type.
        source->lpUserFields[f] = &string_saveAndAdd(text.data())->hdr;
    }
    // A field that fills its slot to the end, as a file may hold it.
    std::string full(255, 'x');
    tagPSTR* filled = string_saveAndAdd(full.data());
    // The 255 characters end with a zero at index 255. Writing 'y' over it leaves no end within
    // those 256 bytes, so a copy that looked for the end would run on. The copy has to stop after
    // 255 characters and set an end itself, and the 'y' must not show up in it.
    string_text(filled)[255] = 'y';
    source->lpUserFields[7] = &filled->hdr;
    // An empty field stays empty in the new controller; no text is made for it.
    source->lpUserFields[3] = nullptr;
    uow_end("");
    ready();

    IOSubsystem model;
    build(model, "One 6639");
    IOController& controller = model.controllerAt(0);
    controller.setSourceController(source);
    addUnits(controller.segmentAt(0), 0x100, 1);
    openUnit();
    tagCONTROLLER* made = HCu_findController(controller.saveNew());
    ASSERT_NE(made, nullptr);
    for (int f = 0; f < 20; ++f) {
        const auto* field = reinterpret_cast<const tagPSTR*>(made->lpUserFields[f]);
        if (f == 3) {
            EXPECT_EQ(field, nullptr);
            continue;
        }
        ASSERT_NE(field, nullptr) << f;
        // The pointers must differ: if both controllers shared one text, a change to the one's
        // field would show in the other.
        EXPECT_NE(made->lpUserFields[f], source->lpUserFields[f]) << "a saved text of its own";
        EXPECT_EQ(std::string(string_text(field)), f == 7 ? full : "field " + std::to_string(f)) << f;
    }
}

TEST_F(IOControllerSaveTest, AControllerWithoutControlUnitsOrAnUnknownKindWritesNothing)
{
    IOSubsystem model;
    build(model, "Pair 6681");
    openUnit();
    // No segment has a control unit yet, so there is nothing to hang a new controller on.
    EXPECT_EQ(model.controllerAt(0).saveNew(), nullptr);
    addUnits(model.controllerAt(0).segmentAt(1), 0x100, 1);
    // Now a control unit is there, in the second segment, but 2 is neither the 0 that creates nor
    // the 1 that applies an Edit, so the save still gives null.
    EXPECT_EQ(model.controllerAt(0).save(2), nullptr);
    // Both calls gave up before anything was sent to the host.
    EXPECT_EQ(host().server().requests().size(), 0u);
    EXPECT_EQ(stringCount(), 0);
}

TEST_F(IOControllerSaveTest, ARefusedControlUnitStopsTheSaveWithNone)
{
    IOSubsystem model;
    build(model, "One 6639");
    addUnits(model.controllerAt(0).segmentAt(0), 0x100, 3);
    // One add gets through and the next one fails: 0x100 is made and 0x101 is refused.
    failNext(HRB_ADD, 1);
    // Scripted before the save, because the host's message comes up while the save is running.
    answerHostMessage();
    openUnit();
    EXPECT_EQ(model.controllerAt(0).saveNew(), nullptr);
    EXPECT_EQ(requests(HRB_ADD, HRB_PCU), 2u) << "the third is not tried";
}

TEST_F(IOControllerSaveTest, ASegmentTheNewControllerLacksEndsTheSaveWithNone)
{
    // The type makes one segment of the two it describes.
    IOSubsystem model;
    build(model, "Grow 6681");
    // The model has both segments, so the mismatch only shows once the physical controller has
    // been made.
    ASSERT_EQ(model.controllerAt(0).segmentCount(), 2);
    addUnits(model.controllerAt(0).segmentAt(0), 0x100, 1);
    addUnits(model.controllerAt(0).segmentAt(1), 0x110, 1);
    openUnit();
    EXPECT_EQ(model.controllerAt(0).saveNew(), nullptr);
    // The unit of the first segment had already been added when the second segment was found
    // missing, so null does not mean that the host was left untouched.
    EXPECT_EQ(requests(HRB_ADD, HRB_PCU), 1u);
}

// An Edit: a controller of the configuration with units 100, 101 and 102.
class IOControllerEditTest : public IOControllerSaveTest {
protected:
    // Makes the controller through a Create and ends that unit of work, then reads it into a
    // second model. The tests thus start from units bound to real host control units.
    void SetUp() override
    {
        IOControllerSaveTest::SetUp();
        IOSubsystem made;
        build(made, "One 6639");
        addUnits(made.controllerAt(0).segmentAt(0), 0x100, 3);
        openUnit();
        source = HCu_findController(made.controllerAt(0).saveNew());
        ASSERT_NE(source, nullptr);
        uow_end("setup");
        ready();
        IOSubsystemRead read;
        read.controller = source;
        read.serialNumber = "SER";
        // Set before the load. The tests rely on loaded units counting as unchanged: 0x102, which
        // no test touches, causes no request.
        edit.setState(ObjectState::Unchanged);
        edit.loadFromController(read);
    }
    // A reference into the model, so states set through it are the ones the save sees.
    IOSegment& segment() { return edit.controllerAt(0).segmentAt(0); }

    // The physical controller that the edit model was read from; a save changes this one in place.
    tagCONTROLLER* source = nullptr;
    IOSubsystem edit;
};

TEST_F(IOControllerEditTest, EachControlUnitIsUpdatedDeletedOrCreatedByItsState)
{
    segment().controlUnitAt(0).setState(ObjectState::Changed);
    segment().controlUnitAt(0).setDescription("renamed");
    segment().controlUnitAt(0).setSsid("0042");
    segment().controlUnitAt(1).setState(ObjectState::Deleted);
    // An added unit is new, so the four units now cover all cases: 0x100 changed, 0x101 deleted,
    // 0x102 untouched and 0x1A0 to be created.
    addUnits(segment(), 0x1A0, 1);
    openUnit();
    // Kind 1 applies the changes and returns the control unit it created, not the updated one.
    tagHCU* created = edit.controllerAt(0).save(1);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->ulCuNumber, 0x1A0u);
    EXPECT_EQ(requests(HRB_UPDATE, HRB_PCU), 1u);
    EXPECT_EQ(requests(HRB_DELETE, HRB_PCU), 1u);
    EXPECT_EQ(requests(HRB_ADD, HRB_PCU), 1u);
    EXPECT_EQ(unitNumbers(segmentOf(source, 0)), (std::vector<uint32_t>{0x100, 0x102, 0x1A0}));
    const tagHCU* changed = segment().controlUnitAt(0).getHostControlUnit();
    EXPECT_EQ(ioField(changed->szLocation), "renamed");
    // The SSID text is read as hexadecimal: "0042" is stored as 0x42.
    EXPECT_EQ(changed->lSSID, 0x42);
}

TEST_F(IOControllerEditTest, AUnitDeletedTwiceOrBoundToNothingIsPassedOver)
{
    segment().controlUnitAt(0).setState(ObjectState::Deleted);
    // The same unit among the removed ones, and one without host side.
    segment().removeControlUnit(0);
    // Removing a unit moves it to the removed list. Putting a copy back at place 0 makes the same
    // host control unit appear twice as deleted, while 0x101 is at place 1 again.
    IOControlUnit again = segment().removedControlUnitAt(0);
    segment().insertControlUnit(again, 0);
    segment().controlUnitAt(1).setState(ObjectState::Changed);
    segment().controlUnitAt(1).setHostControlUnit(nullptr);
    openUnit();
    // Null is no failure here: nothing was created, so there is no unit to return. The deletion
    // was still carried out, as the next checks show.
    EXPECT_EQ(edit.controllerAt(0).saveChanges(), nullptr);
    EXPECT_EQ(requests(HRB_DELETE, HRB_PCU), 1u);
    EXPECT_EQ(requests(HRB_UPDATE, HRB_PCU), 0u);
    // 0x101 is still there: its model unit was marked changed but had lost its host side, so it
    // was skipped.
    EXPECT_EQ(unitNumbers(segmentOf(source, 0)), (std::vector<uint32_t>{0x101, 0x102}));
}

} // namespace
