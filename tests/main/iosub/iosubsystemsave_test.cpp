// The whole model written into the configuration: the Create form's
// numbering rules seen as the cabling of each string interface and the
// control unit that receives the string's devices, an Edit's new and
// removed strings, the host's message switches during the string phase,
// and the end of a Create's unit of work.
#include "iosubsave_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hi/rhcallpath.h"
#include "objs/rdwrt.h"
#include "support/sample_file.h"

namespace {

class IOSubsystemSaveTest : public iosubtest::IOSubSaveTest {
protected:
    // A string of the run: its control-unit index and the device
    // interfaces its two interfaces are cabled to in the model.
    struct StringSpec {
        int32_t unit;
        std::vector<int32_t> devInts = {0, 0};
    };
    // The model of a Create: `units` control units on every segment, the
    // segments of controller c numbered from 100 + 10 x (its place in the
    // subsystem), and strings "S0", "S1", ...
    void createModel(IOSubsystem& model, const char* type, int32_t controllers, int32_t units,
                     const std::vector<StringSpec>& strings)
    {
        build(model, type, controllers);
        uint32_t first = 0x100;
        for (int32_t c = 0; c < model.controllerCount(); ++c)
            for (int32_t s = 0; s < model.controllerAt(c).segmentCount(); ++s, first += 0x10)
                addUnits(model.controllerAt(c).segmentAt(s), first, units);
        std::vector<IOString> list;
        for (size_t k = 0; k < strings.size(); ++k)
            list.push_back(newString(("S" + std::to_string(k)).c_str(), 0x1000 + 0x100 * static_cast<uint32_t>(k), 2,
                                     strings[k].unit, strings[k].devInts));
        model.setStrings(list);
    }
    // Where string k's interfaces are cabled and whose devices it gave.
    struct Cabled {
        std::string first;
        std::string second;
        uint32_t unit;
        bool operator==(const Cabled&) const = default;
        friend void PrintTo(const Cabled& c, std::ostream* out)
        {
            *out << "{" << c.first << ", " << c.second << ", " << std::hex << c.unit << std::dec << "}";
        }
    };
    static std::vector<Cabled> cablings(size_t strings)
    {
        std::vector<Cabled> found;
        for (size_t k = 0; k < strings; ++k) {
            const tagHOS* hos = physicalString("S" + std::to_string(k));
            if (hos == nullptr) {
                found.push_back({"none", "none", 0});
                continue;
            }
            found.push_back({cablingOf(hos, 0), cablingOf(hos, 1), unitOf(hos)});
        }
        return found;
    }
};

TEST_F(IOSubsystemSaveTest, TheCreateFormCablesByTheNumberingRules)
{
    const struct {
        const char* name;
        const char* type;
        int32_t controllers;
        int32_t units;
        std::vector<StringSpec> strings;
        std::vector<Cabled> expected;
    } cases[] = {
        {"one segment: by position, the device interfaces and control units chosen",
         "One 6639",
         1,
         2,
         {{1, {2, 3}}, {0, {0, 1}}},
         {{"BOX #1/2", "BOX #1/3", 0x101}, {"BOX #1/0", "BOX #1/1", 0x100}}},
        {"two controllers of one segment: all strings on the first",
         "Twin 6639",
         2,
         1,
         {{0, {0, 1}}, {0, {1, 0}}, {0, {0, 1}}, {0, {1, 1}}},
         {{"BOX #1/0", "BOX #1/1", 0x100},
          {"BOX #1/1", "BOX #1/0", 0x100},
          {"BOX #1/0", "BOX #1/1", 0x100},
          {"BOX #1/1", "BOX #1/1", 0x100}}},
        {"6681, two device interfaces, four units a segment: adapter index modulo T / D",
         "Pair 6681",
         1,
         4,
         {{0}, {1}, {2}, {3}},
         {{"BOX #1/0", "BOX #1/0", 0x100},
          {"BOX #1/1", "BOX #1/1", 0x101},
          {"BOX #1/0", "BOX #1/0", 0x102},
          {"BOX #1/1", "BOX #1/1", 0x103}}},
        {"three device interfaces a segment: by adapter, adapter 0 and the index's unit",
         "Pair 7000",
         1,
         2,
         {{0, {4, 5}}, {1, {4, 5}}},
         {{"BOX #1/0", "BOX #1/0", 0x100}, {"BOX #1/0", "BOX #1/0", 0x101}}},
        {"three strings on two segments: the remainder to the first segment",
         "Pair 7000",
         1,
         2,
         {{0}, {0}, {0}},
         {{"BOX #1/0", "BOX #1/0", 0x100}, {"BOX #1/0", "BOX #1/0", 0x100}, {"BOX #1/0", "BOX #1/0", 0x100}}},
        {"6681 with fewer strings than units: no group to divide by, adapter 0",
         "Pair 6681",
         1,
         3,
         {{0}, {2}},
         {{"BOX #1/0", "BOX #1/0", 0x100}, {"BOX #1/0", "BOX #1/0", 0x102}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IOSubsystem model;
        createModel(model, c.type, c.controllers, c.units, c.strings);
        openUnit();
        setSubCrtWiz(1);
        EXPECT_TRUE(model.save(window(), IOSUBSYSTEM_SAVE_CREATE));
        EXPECT_EQ(stringCount(), static_cast<int32_t>(c.strings.size()));
        EXPECT_EQ(cablings(c.strings.size()), c.expected);
        setSubCrtWiz(0);
        uow_backout();
        ready();
    }
}

TEST_F(IOSubsystemSaveTest, ACreateWhoseControllerGetsNoHostControlUnitSavesNoString)
{
    IOSubsystem model;
    createModel(model, "One 6639", 1, 0, {{0}});
    openUnit();
    EXPECT_FALSE(model.save(window(), IOSUBSYSTEM_SAVE_CREATE));
    EXPECT_EQ(stringCount(), 0);
    EXPECT_FALSE(model.save(window(), 7)) << "no such form";
}

TEST_F(IOSubsystemSaveTest, TheMessageSwitchesShowEverythingDuringTheStringsAndAreRestoredOnEveryExit)
{
    setShowAllMsgs(0);
    setShowOneMsgPromptOnly(0);
    setShowOneRecursiveMsgOnly(0);
    std::vector<int32_t> during;
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "the host fails string 2" : "saved");
        IOSubsystem model;
        createModel(model, "One 6639", 1, 1, {{0}, {0}});
        if (failing) {
            // The control unit and string 1 go through.
            failNext(HRB_ADD, 2);
            user.answerDialog("ONE_MESSAGE", [&during](kwbtest::Dialog& d) {
                during = {getShowAllMsgs(), getShowOneMsgPromptOnly(), rhGetShowOneRecursiveMsgOnly()};
                d.ok();
            });
        }
        openUnit();
        EXPECT_EQ(model.save(window(), IOSUBSYSTEM_SAVE_CREATE), !failing);
        EXPECT_EQ(getShowAllMsgs(), 0);
        EXPECT_EQ(getShowOneMsgPromptOnly(), 0);
        EXPECT_EQ(rhGetShowOneRecursiveMsgOnly(), 0);
        uow_backout();
        ready();
    }
    EXPECT_EQ(during, (std::vector<int32_t>{1, 1, 1}));
    setShowAllMsgs(1);
}

TEST_F(IOSubsystemSaveTest, FinishingACreationEndsTheUnitAsItsUndoAndGoesToTheNewController)
{
    IOSubsystem model;
    createModel(model, "One 6639", 1, 1, {{0}});
    openUnit();
    ASSERT_TRUE(model.save(window(), IOSUBSYSTEM_SAVE_CREATE));
    tagCONTROLLER* made = HCu_findController(model.getSaveCursor().hostControlUnit);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(model.getSaveCursor().controller, made);
    EXPECT_EQ(model.getSaveCursor().string, physicalString("S0"));
    EXPECT_TRUE(model.finishCreation(window()));
    EXPECT_EQ(undoText(), "Undo creation of I/O Subsystem\tAlt+Backspace");
    EXPECT_EQ(getGotoObject(), &made->hdr);
}

// An Edit of a controller "BOX #1" of two segments with control units 100
// and 110, whose strings R0 and R1 a Create made.
class IOSubsystemEditTest : public IOSubsystemSaveTest {
protected:
    void SetUp() override
    {
        IOSubsystemSaveTest::SetUp();
        IOSubsystem made;
        createModel(made, "Pair 7000", 1, 1, {{0}, {0}});
        for (int32_t k = 0; k < 2; ++k)
            made.stringAt(k).setLabel("R" + std::to_string(k));
        openUnit();
        setSubCrtWiz(1);
        ASSERT_TRUE(made.save(window(), IOSUBSYSTEM_SAVE_CREATE));
        setSubCrtWiz(0);
        source = HCu_findController(made.getSaveCursor().hostControlUnit);
        EXPECT_TRUE(uow_end("setup"));
        uow_commitMenuUOW();
        ready();
        IOSubsystemRead read;
        read.controller = source;
        edit.setState(ObjectState::Unchanged);
        edit.loadFromController(read);
        for (int32_t s = 0; s < 2; ++s)
            while (edit.controllerAt(0).segmentAt(s).getStringCount() > 0)
                edit.controllerAt(0).segmentAt(s).removeString(0);
    }
    // A string of the configuration as the model read it, in the state.
    static IOString read(const char* name, ObjectState state)
    {
        tagHOS* hos = physicalString(name);
        IOStringSource source;
        source.physicalString = hos;
        source.typeDevice = hos_firstHDev(hos);
        source.startingNumber = deviceNumbers(hos).front();
        IOString string = ioString_read(source);
        string.setState(state);
        return string;
    }

    tagCONTROLLER* source = nullptr;
    IOSubsystem edit;
};

TEST_F(IOSubsystemEditTest, NewStringsAreCreatedOnceRemovedOnesDeletedOnceAndAnUnattachedOneLeftUncabled)
{
    const IOString r0 = read("R0", ObjectState::Deleted);
    const IOString r1 = read("R1", ObjectState::Deleted);
    const IOString n1 = newString("S0", 0x2000, 2, 0, {3, 3});
    const IOString n2 = newString("S1", 0x2100, 2, -1, {3, 3});
    IOSegment& first = edit.controllerAt(0).segmentAt(0);
    IOSegment& second = edit.controllerAt(0).segmentAt(1);
    first.insertString(r0, 0);
    first.insertString(n1, 1);
    second.insertString(r1, 0);
    second.insertString(n2, 1);
    edit.setStrings({r0, n1, r1, n2});
    edit.setRemovedStrings({r0, r1});
    openUnit();
    EXPECT_TRUE(edit.save(window(), IOSUBSYSTEM_SAVE_EDIT));
    EXPECT_EQ(physicalString("R0"), nullptr);
    EXPECT_EQ(physicalString("R1"), nullptr);
    EXPECT_EQ(requests(HRB_DELETE, HRB_DEV), 2u);
    EXPECT_EQ(requests(HRB_ADD, HRB_DEV), 2u);
    // The first interface only; by position on the first device interface.
    EXPECT_EQ(cablings(2), (std::vector<Cabled>{{"BOX #1/0", "-", 0x100}, {"-", "-", 0}}));
}

TEST_F(IOSubsystemEditTest, AnEditWithoutControlUnitsWritesNoString)
{
    for (int32_t s = 0; s < 2; ++s)
        edit.controllerAt(0).segmentAt(s).clearControlUnits();
    edit.setStrings({newString("S0", 0x2000, 2, 0)});
    openUnit();
    EXPECT_TRUE(edit.save(window(), IOSUBSYSTEM_SAVE_EDIT));
    EXPECT_EQ(physicalString("S0"), nullptr);
}

// A Copy of a controller "BOX #1" whose segment has two device adapters of
// two interfaces, unit 100 and string R0 cabled to the first adapter.
TEST_F(IOSubsystemSaveTest, ACopyWritesANewControllerWithTheStringsMovedByTheOffsets)
{
    IOSubsystem made;
    createModel(made, "Duo 6639", 1, 1, {{0, {0, 1}}});
    made.stringAt(0).setLabel("R0");
    openUnit();
    ASSERT_TRUE(made.save(window(), IOSUBSYSTEM_SAVE_CREATE));
    tagCONTROLLER* source = HCu_findController(made.getSaveCursor().hostControlUnit);
    EXPECT_TRUE(uow_end("setup"));
    uow_commitMenuUOW();
    ready();

    IOSubsystem copy;
    copy.setState(ObjectState::New);
    IOSubsystemRead read;
    read.controller = source;
    read.cuNumberOffset = 0x10;
    read.deviceNumberOffset = 0x1000;
    copy.loadFromController(read);
    const IOSegment& segment = copy.controllerAt(0).segmentAt(0);
    ASSERT_EQ(segment.getStringCount(), 1);
    ASSERT_EQ(segment.heldDeviceAdapters(), 2);
    copy.setStrings({segment.stringAt(0)});
    openUnit();
    ASSERT_TRUE(copy.save(window(), IOSUBSYSTEM_SAVE_COPY));
    const tagHOS* hos = copy.getSaveCursor().string;
    ASSERT_NE(hos, nullptr);
    EXPECT_EQ(stringCount(), 2) << "a string of its own";
    EXPECT_EQ(deviceNumbers(hos), (std::vector<uint32_t>{0x2000, 0x2001}));
    EXPECT_EQ(cablingOf(hos, 0), "BOX #2/0");
    EXPECT_EQ(cablingOf(hos, 1), "BOX #2/0");
    EXPECT_EQ(unitOf(hos), 0x110u);
    // As many device adapters as the source had device interfaces; the
    // model's two labels on the two both sides have.
    const std::vector<tagDA*> das = ioChildren<tagDA>(copy.getSaveCursor().segment->vlaDAs);
    ASSERT_EQ(das.size(), 4u);
    EXPECT_EQ(ioField(das[0]->szName), "DA0");
    EXPECT_EQ(ioField(das[1]->szName), "DA1");
}

} // namespace

namespace {

// The configuration as a saved file's bytes, saved as the file commands
// save it, outside the undo.
std::string savedImage(const std::filesystem::path& path)
{
    uint32_t bytes = 0;
    uow_startNull(__FILE_NAME__, __LINE__);
    EXPECT_TRUE(rdwrt_saveFile(path.string().c_str(), FALSE, nullptr, nullptr, &bytes));
    uow_end("");
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bundled sample online: a new controller of its 3990 type with two
// control units and four strings, written and finished as the wizard's
// Create does, shown in the rebuilt diagram, and undone.
TEST_F(IOSubsystemSaveTest, OnTheBundledSampleANewSubsystemIsWrittenShownAndUndone)
{
    // The sample in place of the types and the session's record, on the
    // session's UPKO.
    uow_startNull(__FILE_NAME__, __LINE__);
    for (int32_t pool = 0; pool < OBJ_POOL_COUNT; ++pool)
        for (tagHEADER* record : op_recordsOf(op_typeOfPoolIndex(pool)))
            op_delete(record);
    ASSERT_TRUE(kwbtest::readSampleFile());
    lstrcpy(objs_getHUPKOPtr()->szUpkoName, kUpko);
    uow_end("");
    setOKToPaint(1);
    ready();

    // The sample's types describe no segments: the description file's
    // join them.
    loadTypes();
    ready();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kwbiosample" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string before = savedImage(folder / "before.kwb");
    IOSubsystem model;
    build(model, "One 6639");
    addUnits(model.controllerAt(0).segmentAt(0), 0xE00, 2);
    std::vector<IOString> list;
    for (int32_t k = 0; k < 4; ++k) {
        IOString s =
            newString(("NEWS" + std::to_string(k)).c_str(), 0xE000 + 0x10 * static_cast<uint32_t>(k), 4, k % 2, {k, k});
        list.push_back(s);
    }
    model.setStrings(list);

    uow_start(__FILE_NAME__, __LINE__);
    setSubCrtWiz(1);
    ASSERT_TRUE(model.save(window(), IOSUBSYSTEM_SAVE_CREATE));
    setSubCrtWiz(0);
    EXPECT_TRUE(model.finishCreation(window()));
    tagCONTROLLER* made = HCu_findController(model.getSaveCursor().hostControlUnit);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ioField(made->szName), "BOX #1");
    EXPECT_EQ(getGotoObject(), &made->hdr);
    const std::vector<std::string>& calls = calllog_entries();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "diagram_build"), calls.end()) << "the diagram rebuilt";
    for (int32_t k = 0; k < 4; ++k) {
        const tagHOS* hos = physicalString("NEWS" + std::to_string(k));
        ASSERT_NE(hos, nullptr) << k;
        EXPECT_EQ(unitOf(hos), 0xE00u + static_cast<uint32_t>(k % 2)) << k;
        EXPECT_EQ(deviceNumbers(hos).size(), 4u) << k;
    }
    EXPECT_EQ(undoText(), "Undo creation of I/O Subsystem\tAlt+Backspace");

    uow_backoutMenuUOW();
    EXPECT_EQ(physicalString("NEWS0"), nullptr);
    EXPECT_TRUE(savedImage(folder / "after.kwb") == before) << "the configuration as it was";
    std::filesystem::remove_all(folder);
}

} // namespace
