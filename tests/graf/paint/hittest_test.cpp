/*
 * Checks how a point of the diagram is traced to an object, how the sorted lists behind that
 * lookup are filled, and how the view zooms to an object. The HitTest fixture places objects by
 * hand, closes the unit of work, builds the sorted lists and creates the fonts, in that order,
 * because a lookup finds nothing while changes are logged and needs the fonts to judge port texts.
 * ZoomToObject adds the links that selecting needs, then compares the window's centre, the zoom
 * factor and the selection with values worked out from the placed rectangles.
 */
#include "graf/hittest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "di/cmint.h"
#include "di/diview.h"
#include "di/pcu.h"
#include "di/stringtp.h"
#include "graf/dgmfield.h"
#include "graf/dgmsort.h"
#include "graf/diagram.h"
#include "graf/dirlayout.h"
#include "graf/makevis.h"
#include "graf/zoom.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "paint_fixture.h"

namespace {

using kwbtest::PlacedModel;

// Object records are handled through their header, so expected and found objects are compared as
// header addresses whatever their type.
template <class T> tagHEADER* h(T* record)
{
    return reinterpret_cast<tagHEADER*>(record);
}

// One object of each band on a diagram built by hand: a processor with a
// channel path, a director with a port, controllers of one and of two
// segments with their interfaces, and a string with an interface and a unit.
class HitTest : public kwbtest::PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        // Ceiling for the zoom tests: a zoom to a small object stops at this factor.
        paint_setMaxZoomFactor(2000);
        machine = model.machine(RECT{50, processorTop, 150, processorBottom});
        model.hostProcessor(machine, false);
        // The path's box takes the lowest 10 units of the processor from x 60 to 70, and its line
        // runs down the lanes at x 65. The tests use both parts.
        path = model.path(RECT{60, processorBottom - 10, 70, processorBottom},
                          {{65, processorBottom}, {65, pathLaneBottom}});
        // Its middle is (240, gnSwitchBandY), the point the zoom tests expect as centre.
        director = model.director(RECT{200, gnSwitchBandY - 20, 280, gnSwitchBandY + 20});
        tagDIRSOC* socket = model.directorPort(director, 220);
        append(&director->vlaDirSocs, socket);
        // The port seen by a lookup is the object hanging from the socket, not the socket record
        // itself.
        port = socket->lpDirPL;
        dir_setPortLabelHeight(director, 5);
        single = controllerOf(200, 1);
        pair = controllerOf(250, 2);
        hos = model.string(RECT{100, stringInterfaceRowY, 180, footerTop - 10});
        hosInt = member<tagHOSINT>(TYPE_HOSINT, RECT{100, stringInterfaceRowY, 120, stringBoxTop()}, &hos->vlaHosInts);
        hosInt->lpHos = hos;
        // The vertical values count from unitRowsTop(), not from the top of the diagram: this unit
        // covers unitRowsTop() + 10 to + 22, which is why the tests look for it at + 15.
        unit = model.unit(RECT{100, 10, 114, 22});
        unit->lpHos = hos;
        append(&hos->vlaUnits, unit);
        patchport = model.connector(RECT{350, 300, 356, 306}, CONNECTOR_PATCHPORT);
        // With the path above it and nothing below, this patchport is the lowest of its chain, the
        // one the sorted list keeps.
        patchport->lpUpper = h(path);
        cabinet = model.cabinet(RECT{10, 300, 40, 320});
        PlacedModel::closeUnit();
        // Comes after all objects are placed, since the lists hold only what had a place when they
        // were built.
        dgmsort_build();
        drawAt(1000);
    }
    void TearDown() override
    {
        // The fonts and the sorted lists outlive the test object, so they are emptied before the
        // base takes down the diagram the lists point into.
        drawtext_destroyFonts();
        dgmSort_init();
        PaintTest::TearDown();
    }

    // Takes the address of the owner's field because the array is made on first use and must be
    // stored back there. Entries are plain integers holding the record's address, so a reader has
    // to cast to the right type.
    static void append(tagVLA** array, void* record)
    {
        if (*array == nullptr)
            *array = vla_saveNew(2);
        vla_append(*array, reinterpret_cast<intptr_t>(record));
    }
    // T must be the record type that the type number stands for, as nothing checks the cast. Only
    // the link from owner to record is made; a link back to the owner is left to the caller.
    // Creating the record logs a change, so closeUnit has to follow before a lookup can find
    // anything.
    template <class T> T* member(OBJTYPEID type, const RECT& box, tagVLA** into)
    {
        auto* record = reinterpret_cast<T*>(undo_saveNew(type));
        PlacedModel::place(record, box);
        append(into, record);
        return record;
    }
    // A controller of 24 units per segment at x, each segment with a CU
    // interface above and one device adapter with a device interface in
    // the row above the controller's bottom.
    tagCONTROLLER* controllerOf(int32_t x, int segments)
    {
        // The width follows the segments: controllerOf(250, 2) spans 250 to 298, with its second
        // segment starting at 274.
        tagCONTROLLER* c = model.controller(RECT{x, controllerTop, x + 24 * segments, deviceInterfaceRowY});
        for (int s = 0; s < segments; ++s) {
            const int32_t left = x + 24 * s;
            model.cuInterface(c, RECT{left, cuInterfaceRowY, left + 24, controllerTop}, 2);
            auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(c->vlaSegments, s));
            PlacedModel::place(segment, RECT{left, controllerTop, left + 24, deviceInterfaceRowY});
            auto* da = member<tagDA>(TYPE_DA, segment->place.rc, &segment->vlaDAs);
            // The upward links are set by hand so that a device interface can be followed through
            // its adapter and segment to its controller.
            da->lpDASegment = segment;
            auto* devInt = member<tagDEVINT>(
                TYPE_DEVINT, RECT{left, controllerBodyBottom(), left + 24, deviceInterfaceRowY}, &da->vlaDevInts);
            devInt->lpDevIntDA = da;
        }
        return c;
    }
    template <class T> static T* firstOf(const tagVLA* array) { return reinterpret_cast<T*>(vla_get(array, 0)); }
    static tagSEGMENT* segmentOf(const tagCONTROLLER* c, int s)
    {
        return reinterpret_cast<tagSEGMENT*>(vla_get(c->vlaSegments, s));
    }
    // Goes down from the segment through its first adapter to that adapter's first interface.
    // controllerOf gives a segment one of each, so the first is the one meant.
    static tagDEVINT* devIntOf(const tagCONTROLLER* c, int s)
    {
        return firstOf<tagDEVINT>(firstOf<tagDA>(segmentOf(c, s)->vlaDAs)->vlaDevInts);
    }
    static tagCUINT* cuIntOf(const tagCONTROLLER* c, int s)
    {
        return firstOf<tagCUINT>(firstOf<tagCA>(segmentOf(c, s)->vlaCAs)->vlaCuInts);
    }
    // Texts are legible as at a paint of the zoom.
    void drawAt(int32_t zoom)
    {
        HDC dc = GetDC(display_);
        drawtext_initFonts(dc, zoom);
        ReleaseDC(display_, dc);
    }

    PlacedModel model{400, 600};
    tagMACHINE* machine = nullptr;
    tagPATH* path = nullptr;
    tagDIR* director = nullptr;
    tagHEADER* port = nullptr;
    tagCONTROLLER* single = nullptr;
    tagCONTROLLER* pair = nullptr;
    tagHOS* hos = nullptr;
    tagHOSINT* hosInt = nullptr;
    tagUNIT* unit = nullptr;
    tagCONNECTOR* patchport = nullptr;
    tagCABINET* cabinet = nullptr;
};

TEST_F(HitTest, EachBandFindsItsObjectAndTheEdgesItIncludes)
{
    // 15 lies between 10 and 22, the unit's rows below unitRowsTop().
    const int32_t unitY = unitRowsTop() + 15;
    // Edges differ by kind. The path from 60 to 70 and the processor still answer at their right
    // edge, while string interfaces, units and device interfaces do not: 119 finds the string
    // interface, 120 nothing. At 274, where the pair's first device interface ends and the second
    // begins, neither is found. A controller of one segment answers for its device-interface row
    // itself; one of two gives the interface there and the segment in the lower body.
    const struct {
        const char* what;
        int32_t x, y;
        tagHEADER* expected;
    } cases[] = {
        {"the processor's header", 100, processorTop + 5, h(machine)},
        {"the path at its right edge, in the sorted list", 70, processorBottom - 5, h(path)},
        {"the processor right of its last path", 71, processorBottom - 5, h(machine)},
        {"the processor at its right edge", 150, processorTop + 5, h(machine)},
        {"within 24 units above the processor band", 100, processorTop - 10, nullptr},
        {"more than 24 units above it", 100, processorTop - 25, nullptr},
        {"the path's line in the lanes", 65, pathLaneBottom - 5, h(path)},
        {"beside the path's line", 80, pathLaneBottom - 5, nullptr},
        {"the controller's body", 210, controllerTop + 5, h(single)},
        {"a single segment's device-interface row", 210, controllerBodyBottom() + 3, h(single)},
        {"a second segment's device interface", 280, controllerBodyBottom() + 3, h(devIntOf(pair, 1))},
        {"a device interface at its right edge", 274, controllerBodyBottom() + 3, nullptr},
        {"a segment of two in the lower body row", 260, controllerBodyBottom() - 2, h(segmentOf(pair, 0))},
        {"the body above a segment of two", 260, controllerTop + 3, h(pair)},
        {"the CU interface", 210, cuInterfaceRowY + 3, h(cuIntOf(single, 0))},
        {"the string interface", 119, stringInterfaceRowY + 3, h(hosInt)},
        {"the string interface at its right edge", 120, stringInterfaceRowY + 3, nullptr},
        {"the string's header", 150, stringBoxTop() + 5, h(hos)},
        {"the unit", 113, unitY, h(unit)},
        {"the unit at its right edge", 114, unitY, nullptr},
        {"the lowest patchport of a chain, below its line's top", 353, 303, h(patchport)},
        {"above where the patchport's line begins", 353, pathLaneBottom - 20, nullptr},
        {"a cabinet", 20, 310, h(cabinet)},
        {"a cabinet's top edge", 20, 300, nullptr},
    };
    for (const auto& c : cases) {
        tagHEADER* found = nullptr;
        // Guarding the call case by case names the point that threw and lets the loop go on. The
        // pointer is reset for each case, so an old result cannot pass for a new one.
        EXPECT_NO_THROW(found = graph_identifyObject(c.x, c.y)) << c.what;
        EXPECT_EQ(found, c.expected) << c.what;
    }
}

TEST_F(HitTest, NothingIsFoundWhileChangesAreLoggedOrPaintingIsForbidden)
{
    // Shows first that the point does hit the processor, so the nulls below come from the changed
    // state and not from a badly chosen point.
    ASSERT_EQ(graph_identifyObject(100, processorTop + 5), h(machine));
    setOKToPaint(0);
    EXPECT_EQ(graph_identifyObject(100, processorTop + 5), nullptr);
    setOKToPaint(1);
    // An open unit alone is not the case tested here; the cabinet placed next puts a change into
    // it.
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    model.cabinet(RECT{0, 0, 1, 1});
    EXPECT_EQ(graph_identifyObject(100, processorTop + 5), nullptr) << "a unit of work with changes";
}

// On the ring near a port: the port where port texts can be read, the
// director where they cannot; a label height beyond the probed ones reads
// as the tallest.
TEST_F(HitTest, TheDirectorRingGivesThePortOnlyWhereItsTextIsLegible)
{
    // The point (220, gnSwitchBandY - 15) lies inside the outer ellipse, whose half axes are 40
    // and 20: (20/40)² + (15/20)² = 0.81, below 1. It is also outside the inner ellipse, where the
    // port would not be considered.
    const int32_t y = gnSwitchBandY - 15;
    // Height 5 can be read at zoom 1000 but not at 4. Height 25 is taller than the probed ones and
    // gives the same two answers. Height 0 can never be read, so the director is found even at
    // zoom 1000.
    const struct {
        int32_t labelHeight;
        int32_t zoom;
        tagHEADER* expected;
    } cases[] = {
        {5, 1000, port}, {5, 4, h(director)}, {25, 1000, port}, {25, 4, h(director)}, {0, 1000, h(director)},
    };
    for (const auto& c : cases) {
        dir_setPortLabelHeight(director, c.labelHeight);
        drawAt(c.zoom);
        EXPECT_EQ(graph_identifyObject(220, y), c.expected)
            << "label height " << c.labelHeight << " at zoom " << c.zoom;
    }
    // Makes the port text legible again, so that the director found at the middle is due to the
    // place and not to an unreadable label.
    dir_setPortLabelHeight(director, 5);
    drawAt(1000);
    EXPECT_EQ(graph_identifyObject(240, gnSwitchBandY), h(director)) << "inside the inner ellipse";
}

TEST_F(HitTest, TheSortedListsHoldThePlacedObjectsByLeftEdge)
{
    // The fixture has closed its unit of work, so the added objects need a new one.
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    // Added after the path at 60 but lying left of it, as do the second director and the other
    // string beside theirs, so the order in the lists has to come from sorting and not from
    // creation.
    tagPATH* left = model.path(RECT{20, processorBottom - 10, 30, processorBottom});
    tagPATH* unplaced = model.path(RECT{0, 0, 0, 0});
    tagDIR* second = model.director(RECT{100, gnSwitchBandY - 20, 150, gnSwitchBandY + 20});
    tagSWITCH* crossbar = model.crossbar(RECT{300, 0, 340, 20});
    tagHOS* other = model.string(RECT{10, stringInterfaceRowY, 90, footerTop - 10});
    tagCONNECTOR* lowest = model.connector(RECT{370, 300, 376, 306}, CONNECTOR_PATCHPORT);
    lowest->lpUpper = h(path);
    tagCONNECTOR* middle = model.connector(RECT{380, 300, 386, 306}, CONNECTOR_PATCHPORT);
    middle->lpUpper = h(path);
    // With a patchport below it, the middle one is not the end of its chain and stays out of the
    // list.
    middle->lpLower = h(lowest);
    PlacedModel::closeUnit();
    (void)unplaced;
    // The lists do not follow the changes by themselves; without this build they would still show
    // the fixture's objects only.
    dgmsort_build();
    EXPECT_EQ(dgmsort_count(TYPE_PATH), 2) << "the unplaced path is left out";
    EXPECT_EQ(dgmsort_count(TYPE_DIR), 2);
    EXPECT_EQ(dgmsort_count(TYPE_SWITCH), 1);
    EXPECT_EQ(dgmsort_count(TYPE_CONTROLLER), 2);
    EXPECT_EQ(dgmsort_count(TYPE_HOS), 2);
    EXPECT_EQ(dgmsort_count(TYPE_CONNECTOR), 2) << "only the lowest patchport of each chain";
    // Both edges count: the path from 20 to 30 is found at 20 and at 30, and 45 falls in the gap
    // before the next one at 60. The processor covers x 100, yet its type gives null, as this
    // lookup does not serve it.
    const struct {
        uint32_t type;
        int32_t x;
        tagHEADER* expected;
    } cases[] = {
        {TYPE_PATH, 20, h(left)},        {TYPE_PATH, 30, h(left)},        {TYPE_PATH, 45, nullptr},
        {TYPE_PATH, 60, h(path)},        {TYPE_DIR, 125, h(second)},      {TYPE_DIR, 280, h(director)},
        {TYPE_DIR, 290, nullptr},        {TYPE_SWITCH, 340, h(crossbar)}, {TYPE_CONTROLLER, 200, h(single)},
        {TYPE_CONTROLLER, 298, h(pair)}, {TYPE_HOS, 90, h(other)},        {TYPE_HOS, 100, h(hos)},
        {TYPE_MACHINE, 100, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dgmsort_find(c.type, c.x), c.expected) << "type " << c.type << " at " << c.x;
    EXPECT_EQ(dgmsort_findConnector(353), h(patchport));
    EXPECT_EQ(dgmsort_findConnector(373), h(lowest));
    EXPECT_EQ(dgmsort_findConnector(383), nullptr) << "a patchport with one below";
    dgmSort_init();
    // After dgmSort_init the lists are empty, and asking them gives null and 0.
    EXPECT_EQ(dgmsort_find(TYPE_PATH, 60), nullptr);
    EXPECT_EQ(dgmsort_count(TYPE_CONNECTOR), 0);
}

// Every build ends with the lists of what it placed.
class SortedBuild : public kwbtest::PaintTest {};

TEST_F(SortedBuild, EveryBuildRebuildsTheSortedLists)
{
    kwbtest::PlacedModel model(400, 600);
    model.path(RECT{60, processorBottom - 10, 70, processorBottom});
    kwbtest::PlacedModel::closeUnit();
    dgmsort_build();
    // Makes sure there is an entry from before the build, so that lists left as they were could be
    // told from rebuilt ones.
    ASSERT_EQ(dgmsort_count(TYPE_PATH), 1);
    diagram_build();
    for (OBJTYPEID type : {TYPE_PATH, TYPE_DIR, TYPE_SWITCH, TYPE_CONTROLLER, TYPE_HOS}) {
        int32_t placed = 0;
        // An object without a place has an empty rectangle, so a right edge above 0 marks those
        // that the build placed and the list has to hold.
        for (tagHEADER* record : op_recordsOf(type))
            placed += dgm_place(record)->rc.right > 0 ? 1 : 0;
        EXPECT_EQ(dgmsort_count(type), placed) << "type " << type;
    }
    dgmSort_init();
}

class ZoomToObject : public HitTest {
protected:
    void SetUp() override
    {
        HitTest::SetUp();
        // Selecting names the director by its host switch, and making a
        // string visible asks its type what it contains.
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        // These records are made in a unit of work of their own, which is closed again before a
        // test zooms.
        director->lpHSwitch = reinterpret_cast<tagHSWITCH*>(undo_saveNew(TYPE_HSWITCH));
        hos->lpStringType = stringtp_saveNew();
        unit->vlaDevices = vla_saveNew(1);
        PlacedModel::closeUnit();
        calllog_clear();
    }
    void TearDown() override
    {
        // The selection points at objects of this diagram, so it is dropped before the fixture
        // takes them down. The list of selected objects is fetched and deleted first and its
        // global cleared after, since the global is the way to reach it.
        setCurSelection(nullptr);
        if (OCL selected = getOCLSelected())
            ocl_delWithNoLogging(selected);
        setOCLSelected(nullptr);
        HitTest::TearDown();
    }
    POINT centre() const { return POINT{graf_getScxPage(), graf_getScyPage()}; }
    // The scroll bars that come with the zoom take half their width off
    // the window's centre: a few units at these zooms.
    static constexpr int32_t kNear = 8;
    // Counts the builds logged since the log was last cleared, so a test has to clear it before
    // the step it wants to measure.
    static int64_t builds()
    {
        const std::vector<std::string>& log = calllog_entries();
        return std::count(log.begin(), log.end(), "diagram_build");
    }
};

TEST_F(ZoomToObject, EachKindCentresOnItsBand)
{
    // From the controllers' interface row to the strings' unit rows.
    const int32_t bandMiddle = (cuInterfaceRowY - 7 + unitRowsTop() + 21) / 2;
    // The centre and the selection can belong to different objects. The pair's second interface
    // centres on 274, the middle of the controller from 250 to 298, not on its own 286, and is
    // still the one selected. The unit's 16 is the middle of its rows 10 to 22.
    const struct {
        const char* what;
        tagHEADER* object;
        POINT expected;
        tagHEADER* selected;
    } cases[] = {
        {"a director", h(director), {240, gnSwitchBandY}, h(director)},
        {"a director port, through its director", port, {240, gnSwitchBandY}, port},
        {"a controller, in the band view", h(single), {212, bandMiddle}, h(single)},
        {"a device interface, through its controller", h(devIntOf(pair, 1)), {274, bandMiddle}, h(devIntOf(pair, 1))},
        {"a string", h(hos), {140, bandMiddle}, h(hos)},
        {"a unit", h(unit), {107, unitRowsTop() + 16}, h(unit)},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that a build is charged to the object that caused it.
        calllog_clear();
        paint_zoomToObj(c.object);
        EXPECT_NEAR(centre().x, c.expected.x, kNear) << c.what;
        EXPECT_NEAR(centre().y, c.expected.y, kNear) << c.what;
        EXPECT_EQ(getCurSelection(), c.selected) << c.what;
        EXPECT_EQ(builds(), 0) << c.what << ": placed, so the view stays";
    }
}

TEST_F(ZoomToObject, AnIntegratedStringZoomsToItsController)
{
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    // The string has no rectangle of its own. The way to a place leads from its interface to the
    // device interface of the pair, and the flag set on the pair marks it as the controller to
    // show instead.
    tagHOS* integrated = model.string(RECT{0, 0, 0, 0});
    auto* inner = member<tagHOSINT>(TYPE_HOSINT, RECT{0, 0, 0, 0}, &integrated->vlaHosInts);
    inner->lpHos = integrated;
    inner->lpDevInt = devIntOf(pair, 0);
    pair->wFlags |= CONTROLLER_INTEGRATED;
    PlacedModel::closeUnit();
    paint_zoomToObj(h(integrated));
    EXPECT_NEAR(centre().x, 274, kNear) << "the controller's middle";
    EXPECT_EQ(getCurSelection(), h(pair)) << "made visible and selected as the controller";
    EXPECT_EQ(ocl_size(getOCLSelected()), 1);
}

// A controller's band view is narrower than the 300 units of other kinds,
// by the band values; the factor stops at the maximum.
TEST_F(ZoomToObject, TheWantedWidthComesFromTheBandsAndTheFactorStopsAtTheMaximum)
{
    // Zooming to the director first gives the factor for a view 300 units wide, the measure for
    // the band view that follows.
    paint_zoomToObj(h(director));
    const int32_t other = getZoomFactor();
    paint_zoomToObj(h(single));
    const int32_t band = getZoomFactor();
    // The width that shows the whole band in the window's height at the window's proportions. The
    // factor grows as the width shrinks: a wanted width of 150 would double the director's factor.
    const int32_t wanted = kClientWidth * ((unitRowsTop() + 21) - (cuInterfaceRowY - 7)) / kClientHeight;
    ASSERT_LT(wanted, 300);
    // The scroll bars the zooms bring change the client a little.
    EXPECT_NEAR(double(band) / other, 300.0 / wanted, 0.1);

    // Moving the interface row down to the unit rows leaves so low a band that the factor worked
    // out from it would pass the maximum, where it has to stop.
    cuInterfaceRowY = unitRowsTop();
    paint_zoomToObj(h(single));
    EXPECT_EQ(getZoomFactor(), paint_getMaxZoomFactor());
}

TEST_F(ZoomToObject, AWindowWithoutHeightKeepsItsZoom)
{
    paint_zoomToObj(h(director));
    const int32_t before = getZoomFactor();
    // The height of the window is the divisor when the band's width is worked out, so with no
    // height there is no factor to set. The controller would otherwise ask for a different zoom
    // than the director did.
    MoveWindow(display_, 0, 0, kClientWidth, 0, FALSE);
    paint_zoomToObj(h(single));
    EXPECT_EQ(getZoomFactor(), before);
}

TEST_F(ZoomToObject, AChangedVisibilityRebuildsTheDiagramFirst)
{
    // A director not sized yet needs the view changed: with nothing
    // connected, the unconnected objects are shown.
    director->lHalfWidth = 0;
    // Turned off first, so that the 1 read below shows that the zoom switched the flag on to make
    // the director visible.
    setViewFlag(VIEWFLAG_UNCONNECTED, 0);
    // The build itself does not run while painting is forbidden.
    setOKToPaint(0);
    // The call to the build is logged even though painting is forbidden, which lets the test count
    // it while the objects keep the places set by hand.
    paint_zoomToObj(h(director));
    setOKToPaint(1);
    EXPECT_EQ(builds(), 1);
    EXPECT_EQ(getViewFlag(VIEWFLAG_UNCONNECTED), 1);
    EXPECT_EQ(getCurSelection(), h(director));
}

} // namespace
