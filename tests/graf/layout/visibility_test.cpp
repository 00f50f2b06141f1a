#include "graf/visibility.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../di/route_fixture.h"
#include "di/cmint.h"
#include "di/conintf.h"
#include "di/connect.h"
#include "di/diview.h"
#include "di/hiterat.h"
#include "di/newdel.h"
#include "di/view.h"
#include "graf/cmarks.h"
#include "graf/dgmfield.h"
#include "graf/diagram.h"
#include "graf/graf.h"
#include "graf/viewpass.h"
#include "hi/hilink.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/cable_hang.h"
#include "support/large_install.h"
#include "support/pools_fixture.h"

namespace {

using kwbtest::RouteModel;

constexpr uint32_t CHPID_CNC = 17;

// No view flag, serial and parallel controllers, an uncropped diagram, and
// no marks or routes kept from another test.
void plainViewSettings()
{
    for (int32_t flag = VIEWFLAG_FIRST; flag <= VIEWFLAG_LAST; ++flag)
        setViewFlag(flag, 0);
    setWControllerClasses(0x200 | 0x100);
    setDiagramIsCropped(0);
    setShowHide(0);
    snake_clearCmInts();
}

class VisibilityTest : public RouteModel {
protected:
    static constexpr uint32_t CHPID_PARALLEL = 1;
    static constexpr uint32_t CHPID_TAMBO = 4;

    void SetUp() override
    {
        RouteModel::SetUp();
        plainViewSettings();
        target->wClass = 1;
    }
    void TearDown() override
    {
        plainViewSettings();
        RouteModel::TearDown();
    }
    // A CHPID cabled straight to the target's first CU interface, its path
    // on the machine (shown unless told otherwise), attached to the host CU.
    tagHCUCHPID* cabledAttachment()
    {
        tagHCHPID* c = chpid(CHPID_CNC);
        hang(c->lpPath, targetInt());
        return attach(c, cu);
    }
    // A managed Tambo CHPID floating through a director to the target, whose
    // host CU counts the managed CHPIDs.
    tagHCHPID* floatingThroughDirector(uint32_t managedCount = 1)
    {
        tagDIR* dir = director(1, {0x10, 0x20});
        tagHCHPID* floating = managedChpid(proc, 0x50, "PLEX");
        floating->ulType = CHPID_TAMBO;
        floating->eDynamicSwIdPresent = 'Y';
        floating->ulDynamicSwId = 1;
        path(floating);
        entryOf(floating, dir, 0x10);
        linkToTarget(dir, 0x20);
        host.cuProc(cu, proc, 0)->ulMngdChpidCount = managedCount;
        return floating;
    }
    static void showMachines(bool shown)
    {
        for (int32_t i = 0; i < getNMachines(); ++i)
            getLPMachine(i)->lVisible = shown ? 1 : 0;
    }
    static uint16_t marks(const void* record) { return dgm_place(static_cast<const tagHEADER*>(record))->wMarks; }
    static bool has(const void* record, uint16_t bit) { return (marks(record) & bit) != 0; }
    // The searches one build runs.
    static int64_t searchesOfBuild(int32_t crop = 0)
    {
        const int64_t before = snk_routeSearchCount();
        snk_computeVisibility(crop);
        return snk_routeSearchCount() - before;
    }
};

TEST_F(VisibilityTest, ARoutedControllerIsIncludedAndItsRouteShown)
{
    showMachines(true);
    tagHCUCHPID* attachment = cabledAttachment();
    snk_computeVisibility(0);
    EXPECT_TRUE(included_isIncluded(target));
    EXPECT_TRUE(has(targetInt(), VIS_ON_ROUTE));
    EXPECT_TRUE(has(attachment->lpHChpid->lpPath, VIS_PATH_LINE));
    EXPECT_TRUE(cm_connected(hdr(targetInt())));
    EXPECT_TRUE(cm_routed(hdr(targetInt())));
}

TEST_F(VisibilityTest, AnExcludedSubsystemIsNeverShownEvenWhenRoutesReachIt)
{
    showMachines(true);
    cabledAttachment();
    target->lpSubsystem->lExclude = 1;
    snk_computeVisibility(0);
    EXPECT_FALSE(included_isIncluded(target));
    EXPECT_FALSE(has(targetInt(), VIS_ON_ROUTE));
}

TEST_F(VisibilityTest, TheFirstAttachedCandidateIncludesTheWholeSubsystem)
{
    showMachines(true);
    tagCONTROLLER* sibling = controller(target->lpSubsystem, 1);
    sibling->wClass = 1;
    cabledAttachment();
    snk_computeVisibility(0);
    EXPECT_TRUE(included_isIncluded(target));
    EXPECT_TRUE(included_isIncluded(sibling));
}

TEST_F(VisibilityTest, AControllerDefinedOnlyOnHiddenPartitionsIsNotShown)
{
    tagHCUCHPID* attachment = cabledAttachment();
    showMachines(false);
    snk_computeVisibility(0);
    EXPECT_FALSE(included_isIncluded(target));
    EXPECT_TRUE(has(target, VIS_CANDIDATE));
    EXPECT_FALSE(has(attachment->lpHChpid->lpPath, VIS_PATH_LINE));
}

TEST_F(VisibilityTest, AnAttachmentWithoutRouteShowsItsPathToTheBand)
{
    showMachines(true);
    tagHCUCHPID* attachment = attach(chpid(CHPID_CNC), cu);
    snk_computeVisibility(0);
    EXPECT_TRUE(has(attachment->lpHChpid->lpPath, VIS_PATH_LINE));
    EXPECT_FALSE(has(targetInt(), VIS_ON_ROUTE));
}

// The pass takes each host CU's attachments from what the marks' walk kept
// of them only while that stands for the store as it is now.
TEST_F(VisibilityTest, ACurrentViewChangedOutsideAUnitIsReadAfresh)
{
    showMachines(true);
    cabledAttachment();
    snk_computeVisibility(0);
    ASSERT_TRUE(included_isIncluded(target));
    tagDOMAIN* domain = HProc_domain(proc);
    const int32_t current = domain->lCurrentView;
    domain->lCurrentView = -1;
    snk_computeVisibility(0);
    EXPECT_FALSE(included_isIncluded(target));
    domain->lCurrentView = current;
    snk_computeVisibility(0);
    EXPECT_TRUE(included_isIncluded(target));
}

// A list in another order than the pool's, and an attachment that a second
// host CU lists as well, as a file may hold them.
TEST_F(VisibilityTest, HostCuListsUnlikeThePoolAreReadFromTheirAttachments)
{
    showMachines(true);
    tagHCUCHPID* first = cabledAttachment();
    tagHCHPID* c = chpid(CHPID_CNC);
    hang(c->lpPath, targetInt(1));
    tagHCUCHPID* second = attach(c, cu);
    vla_put(cu->vlaHCuChpids, 0, reinterpret_cast<intptr_t>(second));
    vla_put(cu->vlaHCuChpids, 1, reinterpret_cast<intptr_t>(first));
    tagCONTROLLER* other = controller(subsystem(), 2);
    other->wClass = 1;
    tagHCU* otherCu = boundCu(segment(other, 0));
    vla_append(otherCu->vlaHCuChpids, reinterpret_cast<intptr_t>(first));
    snake_clearCmInts();
    snk_computeVisibility(0);
    EXPECT_TRUE(included_isIncluded(target));
    EXPECT_TRUE(included_isIncluded(other)) << "the second list was not read";
    for (tagHCUCHPID* attachment : {first, second})
        EXPECT_TRUE(has(attachment->lpHChpid->lpPath, VIS_PATH_LINE));
    EXPECT_TRUE(has(targetInt(0), VIS_ON_ROUTE));
    EXPECT_TRUE(has(targetInt(1), VIS_ON_ROUTE));
}

TEST_F(VisibilityTest, TheClassMaskAdmitsEveryClassButCtcWithTheIncludeAllBit)
{
    struct Case {
        uint16_t mask;
        uint16_t controllerClass;
        bool included;
    };
    const Case cases[] = {
        {0x200, 1, true},   {0x200, 0x80, true}, {0x200, 256, false}, {0x300, 256, true},
        {0x100, 256, true}, {0x001, 1, true},    {0x002, 1, false},   {0x100, 1, false},
    };
    showMachines(true);
    cabledAttachment();
    for (const Case& c : cases) {
        setWControllerClasses(c.mask);
        target->wClass = c.controllerClass;
        snk_computeVisibility(0);
        EXPECT_EQ(included_isIncluded(target), c.included) << "mask " << c.mask << " class " << c.controllerClass;
    }
}

TEST_F(VisibilityTest, WithProcessorsHiddenLowConnectorsAreLeftOutAndTheTopEndLosesItsLine)
{
    showMachines(true);
    setViewFlag(VIEWFLAG_PATCHPORTS, 1);
    setViewFlag(VIEWFLAG_PROCESSORS_HIDDEN, 1);
    tagDIR* dir = director(1, {0xC0, 0xC1});
    tagHCHPID* c = chpid(CHPID_CNC);
    tagDIRPORT* entry = entryOf(c, dir, 0xC0);
    linkToTarget(dir, 0xC1);
    attach(c, cu, 0xC1);
    snk_computeVisibility(0);
    ASSERT_TRUE(has(entry, VIS_ON_ROUTE));
    EXPECT_TRUE(has(entry, VIS_NO_UPPER_LINE)) << "the top-most shown object under the path";

    setViewFlag(VIEWFLAG_PROCESSORS_HIDDEN, 0);
    snk_computeVisibility(0);
    EXPECT_FALSE(has(entry, VIS_NO_UPPER_LINE));
}

TEST_F(VisibilityTest, MarksAreSearchedOncePerChangeAndNeverByACroppedBuild)
{
    showMachines(true);
    cabledAttachment();
    attach(chpid(CHPID_CNC), cu);
    // Two attachments: one search each, the routed pass served by the cache.
    EXPECT_EQ(searchesOfBuild(), 2);
    EXPECT_TRUE(snk_connectivityMarksValid());
    // Unchanged: the marks stand and the routed pass is served by the cache.
    EXPECT_EQ(searchesOfBuild(), 0);
    snake_clearCmInts();
    setDiagramIsCropped(1);
    searchesOfBuild(1);
    EXPECT_FALSE(snk_connectivityMarksValid());
    setDiagramIsCropped(0);
    searchesOfBuild();
    EXPECT_TRUE(snk_connectivityMarksValid());
}

TEST_F(VisibilityTest, ASecondBuildSearchesNoRouteForTheMarks)
{
    showMachines(true);
    cabledAttachment();
    target->lpSubsystem->lExclude = 1; // no routed pass: only the marks search
    EXPECT_EQ(searchesOfBuild(), 1);
    EXPECT_EQ(searchesOfBuild(), 0);
}

// Every search the routed pass makes for an included controller, its
// attachment, its managed pair and its CU-interface link, is kept until the
// model changes.
TEST_F(VisibilityTest, ARebuildWithIncludedControllersSearchesNoRouteUntilTheModelChanges)
{
    showMachines(true);
    floatingThroughDirector();
    cabledAttachment();
    tagCONTROLLER* other = controller(target->lpSubsystem, 1);
    other->wClass = 1;
    boundCu(segment(other, 0));
    auto* linked = reinterpret_cast<tagCTRLUNIT*>(vla_get(segment(other, 0)->vlaCtrlunits, 0));
    ASSERT_NE(cuIntCu_create(targetInt(), linked), nullptr);

    const int64_t first = searchesOfBuild();
    ASSERT_TRUE(included_isIncluded(target));
    ASSERT_TRUE(included_isIncluded(other));
    EXPECT_EQ(first, 3) << "the attachment, the pair and the link, each once";
    EXPECT_EQ(searchesOfBuild(), 0);
    EXPECT_TRUE(has(targetInt(), VIS_ON_ROUTE)) << "the cached routes still mark";
    snake_clearCmInts();
    EXPECT_EQ(searchesOfBuild(), first);
}

TEST_F(VisibilityTest, ACableEndLeadingNowhereIsNeverPhysicallyConnected)
{
    showMachines(true);
    attach(chpid(CHPID_CNC), cu);
    snk_computeVisibility(0);
    EXPECT_FALSE(cm_connected(hdr(targetInt())));
    EXPECT_FALSE(cm_routed(hdr(targetInt())));
}

TEST_F(VisibilityTest, ManagedPairsAreSearchedForTheMarksButOnlyFloatingOnesForTheCu)
{
    showMachines(true);
    // One managed CHPID floats to the CU through its dynamic switch, the
    // other is cabled nowhere.
    tagHCHPID* floating = floatingThroughDirector(2);
    tagHCHPID* stranded = managedChpid(proc, 0x51, "PLEX");
    stranded->ulType = CHPID_TAMBO;
    path(stranded);
    // A defined attachment makes the controller a candidate.
    attach(chpid(CHPID_CNC), cu);

    OCL chpids = ocl_new(4);
    EXPECT_EQ(HProc_getManagedHChpids(proc, &chpids), 2);
    ocl_del(chpids);
    OCL managed = ocl_new(4);
    ASSERT_EQ(HCu_getManagedHChpids(cu, &managed), 1);
    EXPECT_EQ(reinterpret_cast<tagHCHPID*>(ocl_at(managed, 0)), floating);
    ocl_del(managed);

    // The marks: the attachment and both pairs; the routed pass asks for
    // the attachment and only the floating pair, both cached.
    EXPECT_EQ(searchesOfBuild(), 3);
    EXPECT_TRUE(included_isIncluded(target));
    EXPECT_TRUE(cm_routed(hdr(targetInt())));
    EXPECT_TRUE(has(targetInt(), VIS_ON_ROUTE));
    EXPECT_FALSE(has(stranded->lpPath, VIS_PATH_LINE));
}

TEST_F(VisibilityTest, ACuInterfaceLinkWithoutRouteMarksItsSegment)
{
    showMachines(true);
    tagCONTROLLER* other = controller(subsystem(), 1);
    boundCu(segment(other, 0));
    auto* linked = reinterpret_cast<tagCTRLUNIT*>(vla_get(segment(other, 0)->vlaCtrlunits, 0));
    ASSERT_NE(cuIntCu_create(targetInt(), linked), nullptr);
    snk_computeVisibility(0);
    EXPECT_TRUE(has(segment(other, 0), CM_SEGMENT_UNROUTED_LINK));
}

TEST_F(VisibilityTest, UnconnectedDirectorsAndSwitchesShowWithTheirViewFlag)
{
    showMachines(true);
    tagDIR* lonely = director(2, {0xC0});
    tagDIR* cabled = director(3, {0xC0});
    hang(chpid(CHPID_CNC)->lpPath, dirPort(cabled, 0xC0));
    snk_computeVisibility(0);
    EXPECT_FALSE(included_boxShown(hdr(lonely)));
    setViewFlag(VIEWFLAG_UNCONNECTED, 1);
    snk_computeVisibility(0);
    EXPECT_TRUE(included_boxShown(hdr(lonely)));
    EXPECT_FALSE(included_boxShown(hdr(cabled))) << "a physically connected port counts";
}

TEST_F(VisibilityTest, APhysicalOnlyDirectorPortShowsItsLineOnlyToAShownProcessor)
{
    setViewFlag(VIEWFLAG_PHYSICAL_ONLY, 1);
    tagDIR* dir = director(4, {0xC0});
    tagHCHPID* c = chpid(CHPID_CNC);
    tagDIRPORT* port = entryOf(c, dir, 0xC0);
    showMachines(true);
    snk_computeVisibility(0);
    EXPECT_TRUE(has(port, VIS_ON_ROUTE));
    EXPECT_TRUE(has(c->lpPath, VIS_PATH_LINE));
    EXPECT_FALSE(has(port, VIS_NO_UPPER_LINE));

    showMachines(false);
    snk_computeVisibility(0);
    EXPECT_FALSE(has(port, VIS_ON_ROUTE));
    EXPECT_TRUE(has(port, VIS_NO_UPPER_LINE));
    EXPECT_TRUE(has(port->lpDirSoc, VIS_SOCKET_SHOWN));
}

TEST_F(VisibilityTest, ACroppedPhysicalOnlyPortKeepsItsCropMarkUntilRouted)
{
    setViewFlag(VIEWFLAG_PHYSICAL_ONLY, 1);
    showMachines(true);
    tagDIR* dir = director(5, {0xC0, 0xC1});
    tagHCHPID* c = chpid(CHPID_CNC);
    tagDIRPORT* port = entryOf(c, dir, 0xC0);
    snk_computeVisibility(0);
    setDiagramIsCropped(1);
    port->cm.place.wMarks |= 0x1; // selected
    snk_computeVisibility(1);
    EXPECT_EQ(port->lConnShown, 1);
    EXPECT_TRUE(has(port, VIS_ON_ROUTE));
    setShowHide(1);
    port->cm.place.wMarks &= static_cast<uint16_t>(~0x1);
    snk_computeVisibility(1);
    EXPECT_TRUE(has(port, VIS_ON_ROUTE)) << "kept through the crop-shown mark";

    // Routed after a change and an uncropped build: the mark goes.
    linkToTarget(dir, 0xC1);
    attach(c, cu, 0xC1);
    snake_clearCmInts();
    setDiagramIsCropped(0);
    snk_computeVisibility(0);
    EXPECT_EQ(port->lConnShown, 0);
}

TEST_F(VisibilityTest, ASpannedPathShownInOneCssIsShownInEvery)
{
    auto [first, second] = spannedChpid();
    // The host counts the channel subsystems a spanned CHPID spans.
    first->ulSpannedCount = second->ulSpannedCount = 2;
    showMachines(true);
    tagHCU* spannedCu = boundCu(segment(target, 1));
    attach(first, spannedCu);
    snk_computeVisibility(0);
    EXPECT_TRUE(has(first->lpPath, VIS_PATH_LINE));
    EXPECT_TRUE(has(second->lpPath, VIS_PATH_LINE));
}

TEST_F(VisibilityTest, PathShownFollowsTheFlagsTheSelectionAndAnEarlierLine)
{
    tagHCHPID* c = chpid(CHPID_CNC);
    tagPATH* path = c->lpPath;
    tagMACHINE* machine = getLPMachine(0);
    struct Case {
        int32_t onlyShown;
        uint16_t marks;
        bool processorSelected;
        bool earlierLine;
        bool shown;
    };
    const Case cases[] = {
        {0, 0, false, false, true},
        {1, 0, false, false, false},
        {1, VIS_PATH_LINE, false, false, true},
        {1, VIS_PATH_HIDDEN, false, false, false},
        {1, 0, true, false, false},
        {1, 0, true, true, true},
        {1, 0, false, true, false},
    };
    hang(path, targetInt());
    for (const Case& k : cases) {
        setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, k.onlyShown);
        path->place.wMarks = k.marks;
        path->line.lpLineEnd = k.earlierLine ? hdr(targetInt()) : nullptr;
        OCL selection = k.processorSelected ? ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(machine)) : nullptr;
        setOCLSelected(selection);
        EXPECT_EQ(included_pathShown(path), k.shown)
            << "flag " << k.onlyShown << " marks " << k.marks << " selected " << k.processorSelected;
        setOCLSelected(nullptr);
        if (selection)
            ocl_del(selection);
    }
    // While the show-or-hide state is set, a hidden path stays shown.
    setShowHide(1);
    path->place.wMarks = VIS_PATH_HIDDEN;
    EXPECT_TRUE(included_pathShown(path));
    path->line.lpLineEnd = nullptr;
}

// The visibility result kept between builds against the whole pass: on a
// table of small installations after each of a list of changes, a rebuild
// served from what was kept leaves every mark as a whole pass leaves it, and
// walks and searches no route.

// Every mark a visibility pass writes, one line a record in pool order.
std::vector<std::string> keptMarksText()
{
    const OBJTYPEID types[] = {
        TYPE_HOS,    TYPE_HOSINT,  TYPE_CONTROLLER, TYPE_SEGMENT, TYPE_CA,   TYPE_CUINT,     TYPE_DA,
        TYPE_DEVINT, TYPE_MACHINE, TYPE_PCS,        TYPE_LPAR,    TYPE_PATH, TYPE_CONNECTOR, TYPE_DIR,
        TYPE_DIRSOC, TYPE_DIRLINK, TYPE_DIRPORT,    TYPE_SWITCH,  TYPE_PORT, TYPE_LINK,
    };
    std::vector<std::string> lines;
    for (OBJTYPEID type : types) {
        int32_t index = 0;
        for (tagHEADER* record : op_recordsOf(type)) {
            const DIAGPLACE& place = *dgm_place(record);
            std::string line = std::to_string(type) + " #" + std::to_string(index++) + " marks " +
                               std::to_string(place.wMarks) + " right " + std::to_string(place.rc.right) + " cm " +
                               std::to_string(drawFlags2Of(record));
            if (type == TYPE_DIRPORT)
                line += " crop " + std::to_string(reinterpret_cast<tagDIRPORT*>(record)->lConnShown);
            lines.push_back(line);
        }
    }
    return lines;
}

std::string keptFirstDifference(const std::vector<std::string>& kept, const std::vector<std::string>& whole)
{
    for (size_t i = 0; i < kept.size() && i < whole.size(); ++i)
        if (kept[i] != whole[i])
            return "kept: " + kept[i] + ", whole: " + whole[i];
    return kept.size() == whole.size() ? "" : "the record counts differ";
}

// After a change: the build that follows it, then a rebuild that must be
// served from what that build kept and equal another whole pass.
void expectKeptAsWhole(const std::string& step)
{
    SCOPED_TRACE(step);
    snk_computeVisibility(0);
    const int64_t wholePasses = vis_wholePassCount();
    const int64_t searches = snk_routeSearchCount();
    snk_computeVisibility(0);
    EXPECT_EQ(vis_wholePassCount(), wholePasses) << "the rebuild walked the routes again";
    EXPECT_EQ(snk_routeSearchCount(), searches);
    const std::vector<std::string> kept = keptMarksText();
    vis_forgetKept();
    snk_computeVisibility(0);
    EXPECT_EQ(keptFirstDifference(kept, keptMarksText()), "");
    // The same marks from every route that the searches find.
    snk_setFullRouteListsForTest(true);
    snk_computeVisibility(0);
    EXPECT_EQ(keptFirstDifference(kept, keptMarksText()), "") << "against every route";
    snk_setFullRouteListsForTest(false);
}

// A change made inside a unit of work and ended as a unit's end ends it:
// the unit becomes the menu unit and the searches it reaches go. The
// fixture's null unit stands again afterwards.
template <class Change> void changeInUnit(Change change)
{
    kwbtest::PoolsTest::dropUnits();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    change();
    undo_moveInProgressToMenu();
    undo_chainSearchClear();
    snake_clearCmIntsAfterUnit();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

// The menu unit undone as Undo undoes it: what it changes back is read
// before its log goes.
void undoMenuUnit()
{
    UndoChanges undone;
    ASSERT_TRUE(undo_menuChanges(&undone));
    undo_redoMenuPrivate();
    snake_clearCmIntsOf(undone);
}

// A cable end hung below its source and taken off it again as the connect
// engine does it, both records logged first.
void connectLogged(void* source, void* head)
{
    undo_save(static_cast<tagHEADER*>(source));
    undo_save(static_cast<tagHEADER*>(head));
    kwbtest::hangCableEnd(source, head);
}

void disconnectLogged(void* source, void* head)
{
    undo_save(static_cast<tagHEADER*>(source));
    undo_save(static_cast<tagHEADER*>(head));
    logcableSrc_removeSubCmInt(source, head);
    cmInt_setSuperObj(head, nullptr);
}

// After a build, a change ended as a unit that keeps the searches of the
// regions it cannot reach, and the rebuild after it marks as the whole pass.
template <class Change> void expectKeptAfterUnit(const std::string& step, Change change)
{
    snk_computeVisibility(0);
    const int64_t cached = snk_cachedSearchCount();
    changeInUnit(change);
    EXPECT_GT(snk_cachedSearchCount(), cached / 2) << step << ": " << cached << " searches before";
    expectKeptAsWhole(step);
}

enum class KeptShape { Direct, CrossbarCascade, ChainedDirectors, ManagedChpid, SpannedChpid, Linkage };

class KeptVisibilityTest : public VisibilityTest, public testing::WithParamInterface<KeptShape> {
protected:
    void build(KeptShape shape)
    {
        switch (shape) {
        case KeptShape::Direct:
            cabledAttachment();
            break;
        case KeptShape::CrossbarCascade: {
            tagHCHPID* c = chpid(CHPID_PARALLEL);
            const std::vector<tagSWITCH*> switches = cascade(3, 4);
            hang(c->lpPath, switches.front()->lpPorts[0]);
            hang(switches.back()->lpLinks[0], targetInt());
            attach(c, cu);
            break;
        }
        case KeptShape::ChainedDirectors: {
            tagDIR* upper = director(1, {0x10, 0x20});
            tagDIR* lower = director(2, {0x30, 0x40});
            tagHCHPID* c = chpid(CHPID_CNC, 1);
            entryOf(c, upper, 0x10);
            chain(dirPort(upper, 0x20), dirPort(lower, 0x30), 2);
            linkToTarget(lower, 0x40);
            attach(c, cu, 0x40);
            break;
        }
        case KeptShape::ManagedChpid:
            floatingThroughDirector();
            cabledAttachment();
            break;
        case KeptShape::SpannedChpid: {
            const auto [first, second] = spannedChpid();
            hang(first->lpPath, targetInt());
            attach(first, cu);
            attach(second, cu);
            break;
        }
        case KeptShape::Linkage:
            linkage(chpid(CHPID_CNC)->lpPath, chpid(CHPID_CNC)->lpPath);
            cabledAttachment();
            break;
        }
    }
};

// The changes in order, each as a planner makes it: a change of the model
// ends in a unit of work, which clears the marks; a view change does not.
TEST_P(KeptVisibilityTest, EveryRebuildAfterAChangeMarksAsTheWholePass)
{
    showMachines(true);
    build(GetParam());
    expectKeptAsWhole("as built");

    tagHCHPID* added = chpid(CHPID_CNC);
    hang(added->lpPath, targetInt(1));
    tagHCUCHPID* attachment = attach(added, cu);
    snake_clearCmInts();
    expectKeptAsWhole("connected");

    logcableSrc_removeSubCmInt(added->lpPath, targetInt(1));
    cmInt_setSuperObj(targetInt(1), nullptr);
    snake_clearCmInts();
    expectKeptAsWhole("disconnected");

    hiHObj_isolateLogicallyAndDestroy(attachment);
    snake_clearCmInts();
    expectKeptAsWhole("the attachment deleted");

    // Ended as units: a cable of the plant keeps the searches it cannot
    // reach, an attachment reaches every one.
    tagHCUCHPID* second = attach(chpid(CHPID_CNC), cu);
    snk_computeVisibility(0);
    const int64_t cached = snk_cachedSearchCount();
    changeInUnit([&] { connectLogged(second->lpHChpid->lpPath, targetInt(1)); });
    EXPECT_GT(snk_cachedSearchCount(), 0) << "the connect reached every search";
    EXPECT_LT(snk_cachedSearchCount(), cached) << "the connect kept its own search";
    expectKeptAsWhole("connected in a unit");
    snk_computeVisibility(0);
    undoMenuUnit();
    EXPECT_GT(snk_cachedSearchCount(), 0) << "the undo reached every search";
    expectKeptAsWhole("the connect undone");
    EXPECT_EQ(cmInt_superObj(targetInt(1)), nullptr);
    changeInUnit([&] { connectLogged(second->lpHChpid->lpPath, targetInt(1)); });
    snk_computeVisibility(0);
    changeInUnit([&] { disconnectLogged(second->lpHChpid->lpPath, targetInt(1)); });
    EXPECT_GT(snk_cachedSearchCount(), 0) << "the disconnect reached every search";
    expectKeptAsWhole("disconnected in a unit");
    snk_computeVisibility(0);
    changeInUnit([&] { hiHObj_isolateLogicallyAndDestroy(second); });
    EXPECT_EQ(snk_cachedSearchCount(), 0) << "the attachment's change kept a search";
    expectKeptAsWhole("the attachment deleted in a unit");

    target->lpSubsystem->lExclude = 1;
    expectKeptAsWhole("the controller excluded");
    target->lpSubsystem->lExclude = 0;
    target->lpSubsystem->lInclude = 1;
    expectKeptAsWhole("the controller included");
    target->lpSubsystem->lInclude = 0;

    showMachines(false);
    expectKeptAsWhole("the partitions hidden");
    showMachines(true);
    expectKeptAsWhole("the partitions shown");

    for (int32_t flag : {VIEWFLAG_PHYSICAL_ONLY, VIEWFLAG_PATCHPORTS, VIEWFLAG_PROCESSORS_HIDDEN}) {
        setViewFlag(flag, 1);
        expectKeptAsWhole("view flag " + std::to_string(flag) + " on");
    }
    setWControllerClasses(0x1);
    expectKeptAsWhole("DASD only");
}

INSTANTIATE_TEST_SUITE_P(Shapes, KeptVisibilityTest,
                         testing::Values(KeptShape::Direct, KeptShape::CrossbarCascade, KeptShape::ChainedDirectors,
                                         KeptShape::ManagedChpid, KeptShape::SpannedChpid, KeptShape::Linkage));

// Through an open cascade the search finds a route for every choice of
// link at every switch; the cache keeps those that reach an element no
// earlier one did.
TEST_F(KeptVisibilityTest, TheCacheKeepsOnlyTheRoutesThatMarkSomethingNew)
{
    showMachines(true);
    tagHCHPID* c = chpid(CHPID_PARALLEL);
    const std::vector<tagSWITCH*> switches = cascade(3, 4);
    hang(c->lpPath, switches.front()->lpPorts[0]);
    hang(switches.back()->lpLinks[0], targetInt());
    tagHCUCHPID* attachment = attach(c, cu);
    const int32_t found = HCuChpid_getRoutes(attachment, nullptr)->size();
    IRouteList* kept = snk_cachedRoutes(attachment);
    ASSERT_NE(kept, nullptr);
    EXPECT_GT(found, kept->size());
    EXPECT_GT(kept->size(), 0);
    expectKeptAsWhole("through the cascade");
}

// A route that a change breaks and makes again below a director, away
// from the channel path: the director link's cable moves to an interface
// of a segment without the control unit and back. The search of the path
// goes each time, for its region holds the changed link.
TEST_F(KeptVisibilityTest, AChangeBelowADirectorSearchesThePathAgain)
{
    showMachines(true);
    tagDIR* dir = director(1, {0x10, 0x20});
    tagHCHPID* c = chpid(CHPID_CNC, 1);
    entryOf(c, dir, 0x10);
    tagDIRLINK* link = linkToTarget(dir, 0x20);
    attach(c, cu, 0x20);
    const auto move = [&](tagCUINT* from, tagCUINT* to) {
        undo_save(reinterpret_cast<tagHEADER*>(from));
        cmInt_setSuperObj(from, nullptr);
        connectLogged(link, to);
        logcableSrc_removeSubCmInt(link, from);
    };
    snk_computeVisibility(0);
    ASSERT_TRUE(has(link->lpDirSoc, VIS_SOCKET_SHOWN));
    changeInUnit([&] { move(targetInt(0), targetInt(1)); });
    expectKeptAsWhole("the link's cable moved away");
    EXPECT_FALSE(has(link->lpDirSoc, VIS_SOCKET_SHOWN));
    snk_computeVisibility(0);
    changeInUnit([&] { move(targetInt(1), targetInt(0)); });
    expectKeptAsWhole("the link's cable moved back");
    EXPECT_TRUE(has(link->lpDirSoc, VIS_SOCKET_SHOWN));
}

// A connect and a disconnect as the user interface makes them, through the
// connect engine, straight to a channel path and below a director (the
// socket becomes a link): what the engine changes lies in the plant, and
// the searches of the other regions stay.
TEST_F(KeptVisibilityTest, TheConnectEnginesChangesKeepTheSearchesTheyCannotReach)
{
    showMachines(true);
    build(KeptShape::Direct);
    tagHCHPID* straight = chpid(CHPID_CNC);
    attach(straight, cu);
    tagDIR* dir = director(1, {0x10, 0x20});
    tagHCHPID* switched = chpid(CHPID_CNC, 1);
    entryOf(switched, dir, 0x10);
    attach(switched, cu, 0x20);
    const ConnectionInterface uppers[] = {ConnectionInterface(straight->lpPath),
                                          ConnectionInterface(socketOf(dir, 0x20))};
    for (const ConnectionInterface& upper : uppers) {
        SCOPED_TRACE(ciTraceText(upper));
        snk_computeVisibility(0);
        changeInUnit([&] {
            char refusal[RINGSTRING_SIZE] = "";
            EXPECT_TRUE(doConnectPhysically(targetInt(1), upper, -1, false, nullptr, refusal)) << refusal;
        });
        EXPECT_NE(cmInt_superObj(targetInt(1)), nullptr);
        EXPECT_GT(snk_cachedSearchCount(), 0) << "the engine's connect reached every search";
        expectKeptAsWhole("connected by the engine");
        snk_computeVisibility(0);
        changeInUnit([&] { disconnectPhysically(targetInt(1)); });
        EXPECT_EQ(cmInt_superObj(targetInt(1)), nullptr);
        EXPECT_GT(snk_cachedSearchCount(), 0) << "the engine's disconnect reached every search";
        expectKeptAsWhole("disconnected by the engine");
    }
}

// A unit that logged nothing, a change of the plant while the regions are
// unknown, and raw data logged beside the records: every search goes.
TEST_F(KeptVisibilityTest, AChangeThatCannotBeBoundedDropsEverySearch)
{
    showMachines(true);
    build(KeptShape::Direct);
    tagHCHPID* other = chpid(CHPID_CNC);
    attach(other, cu);
    snk_computeVisibility(0);
    ASSERT_GT(snk_cachedSearchCount(), 1);
    kwbtest::PoolsTest::dropUnits();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    kwbtest::hangCableEnd(other->lpPath, targetInt(1));
    undo_moveInProgressToMenu();
    snake_clearCmIntsAfterUnit();
    undo_freeMenu();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    EXPECT_EQ(snk_cachedSearchCount(), 0) << "a null unit";
    expectKeptAsWhole("connected in a null unit");

    snk_computeVisibility(0);
    int32_t word = 0;
    changeInUnit([&] {
        disconnectLogged(other->lpPath, targetInt(1));
        undo_saveData(&word, sizeof word);
    });
    EXPECT_EQ(snk_cachedSearchCount(), 0) << "raw data beside the records";
    expectKeptAsWhole("disconnected with raw data");
}

// A unit that changes only a text of the configuration (the title, a user
// field's name), and its undo, keep every search: no route reads a text.
TEST_F(KeptVisibilityTest, ATextChangedInAUnitKeepsEverySearch)
{
    showMachines(true);
    build(KeptShape::ChainedDirectors);
    struct Text {
        const char* name;
        char* text;
        uint32_t size;
    };
    const Text texts[] = {
        {"the title", const_cast<char*>(getChartTitle()), OBJS_CHART_TEXT_MAX + 1},
        {"a user field's name", getSZUserFieldTitle(2), OBJS_USER_FIELD_TITLE_SIZE},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.name);
        const std::string before = t.text;
        snk_computeVisibility(0);
        const int64_t cached = snk_cachedSearchCount();
        ASSERT_GT(cached, 0);
        const int64_t searches = snk_routeSearchCount();
        changeInUnit([&] {
            undo_saveText(t.text, t.size);
            std::strcpy(t.text, "Road test");
        });
        EXPECT_EQ(snk_cachedSearchCount(), cached) << "the change";
        snk_computeVisibility(0);
        undoMenuUnit();
        EXPECT_EQ(t.text, before);
        EXPECT_EQ(snk_cachedSearchCount(), cached) << "the undo";
        snk_computeVisibility(0);
        EXPECT_EQ(snk_routeSearchCount(), searches);
        expectKeptAsWhole("changed and undone");
    }
}

// What the kept result cannot answer runs whole: a cropped build, the
// show-or-hide state, and a change of the model.
TEST_F(KeptVisibilityTest, CroppedShowHideAndChangedBuildsRunWhole)
{
    showMachines(true);
    build(KeptShape::Direct);
    snk_computeVisibility(0);
    const int64_t first = vis_wholePassCount();
    snk_computeVisibility(1);
    EXPECT_EQ(vis_wholePassCount(), first + 1) << "a crop argument";
    setShowHide(1);
    snk_computeVisibility(0);
    EXPECT_EQ(vis_wholePassCount(), first + 2) << "the show-or-hide state";
    setShowHide(0);
    snk_computeVisibility(0);
    EXPECT_EQ(vis_wholePassCount(), first + 3) << "after a pass that kept nothing";
    snk_computeVisibility(0);
    EXPECT_EQ(vis_wholePassCount(), first + 3);
    snake_clearCmInts();
    snk_computeVisibility(0);
    EXPECT_EQ(vis_wholePassCount(), first + 4) << "a change of the model";
}

// A record of a written kind made or deleted outside a unit's end: the
// kept words may name a slot that another record holds now, so the pass
// runs whole, also when a delete and a make leave the count as it was.
TEST_F(KeptVisibilityTest, ARecordMadeOrDeletedOutsideAUnitRunsWhole)
{
    showMachines(true);
    build(KeptShape::Direct);
    snk_computeVisibility(0);
    const int64_t first = vis_wholePassCount();
    tagHEADER* connector = undo_saveNew(TYPE_CONNECTOR);
    snk_computeVisibility(0);
    EXPECT_EQ(vis_wholePassCount(), first + 1) << "made";
    op_delete(connector);
    undo_saveNew(TYPE_CONNECTOR);
    snk_computeVisibility(0);
    EXPECT_EQ(vis_wholePassCount(), first + 2) << "deleted and made again";
    snk_computeVisibility(0);
    EXPECT_EQ(vis_wholePassCount(), first + 2);
}

// A store made again holds none of the records the kept result names, even
// when it is the same model: the pass runs whole.
TEST_F(KeptVisibilityTest, AStoreMadeAgainRunsWhole)
{
    showMachines(true);
    build(KeptShape::Direct);
    snk_computeVisibility(0);
    const int64_t first = vis_wholePassCount();
    RouteModel::TearDown();
    RouteModel::SetUp();
    target->wClass = 1;
    showMachines(true);
    build(KeptShape::Direct);
    snk_computeVisibility(0);
    EXPECT_EQ(vis_wholePassCount(), first + 1);
}

// The large installation at a quarter: crossbar cascades of depth 1 to 6,
// chained directors in rings, patchports, daisy chains and managed CHPIDs.
class KeptVisibilityLarge : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        plainViewSettings();
    }
    void TearDown() override
    {
        plainViewSettings();
        PhysModelTest::TearDown();
    }
};

TEST_F(KeptVisibilityLarge, EveryRebuildMarksAsTheWholePassOnTheLargeInstallation)
{
    const kwbtest::LargeInstallation big = kwbtest::buildLargeInstallation(host, 1, {true, true, false, true});
    for (tagMACHINE* machine : big.machines)
        machine->lVisible = 1;
    expectKeptAsWhole("as built");

    big.machines.front()->lVisible = 0;
    expectKeptAsWhole("one machine hidden");
    big.machines.front()->lVisible = 1;

    // Ended as units: the deepest cascade's channel path loses its cable;
    // a path into a fabric of chained directors loses its cable and gets it
    // back.
    tagPATH* deep = big.crossbarPaths.back();
    tagHEADER* below = deep->lpSubs[0];
    expectKeptAfterUnit("a cascade disconnected", [&] { disconnectLogged(deep, below); });
    tagPATH* entry = big.directorPaths.front();
    tagHEADER* port = entry->lpSubs[0];
    expectKeptAfterUnit("a director path disconnected", [&] { disconnectLogged(entry, port); });
    expectKeptAfterUnit("a director path connected again", [&] { connectLogged(entry, port); });
}

} // namespace
