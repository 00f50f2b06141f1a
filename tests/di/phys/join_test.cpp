/*
 * Checks how records of the physical model are joined to their parents and taken out again. A join
 * has two sides, a pointer in the child and an entry in a list or field of the parent, so the
 * tests look at both after a change. Small trees are built from parent to child through the
 * creating functions, then single links are cut or moved. List order matters as much as
 * membership: paths and sockets are sorted by number, string interfaces by neighbour. Misuse, such
 * as a record of the wrong type or a link that is already set, must end in kwbtest::FatalEnd.
 */
#include "di/join.h"

#include <gtest/gtest.h>

#include <string>

#include "di/find.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/set.h"
#include "phys_fixture.h"

namespace {

using Joins = kwbtest::PhysTest;

// Keeps the list's own order and does not sort, so one comparison checks both which paths are in
// the list and where they stand.
std::vector<int32_t> pathNumbers(const tagVLA* paths)
{
    std::vector<int32_t> numbers;
    for (tagPATH* p : kwbtest::PhysTest::elements<tagPATH>(paths))
        numbers.push_back(p->lNumber);
    return numbers;
}

// Paths are added as 5, 2, 5, 7 and must end up as 2, 5, 5, 7: the 2 goes in front, and the second
// 5 goes behind the first. A path numbered -1 goes to vlaFloatingPaths instead, where the order is
// simply that of arrival.
TEST_F(Joins, NumberedPathsJoinInOrderAfterEqualOnesAndFloatingOnesAppend)
{
    tagMACHINE* machine = machine_saveNew(1, "PROC07");
    tagPATH* firstFive = path_addToMachine(5, 2, machine);
    path_addToMachine(2, 2, machine);
    tagPATH* secondFive = path_addToMachine(5, 2, machine);
    path_addToMachine(7, 2, machine);
    tagPATH* floatA = path_addToMachine(-1, 0, machine);
    tagPATH* floatB = path_addToMachine(-1, 0, machine);
    EXPECT_EQ(pathNumbers(machine->vlaPaths), (std::vector<int32_t>{2, 5, 5, 7}));
    // The numbers cannot tell the two fives apart, so the records themselves are compared to show
    // that the later one stands second.
    EXPECT_EQ(elements<tagPATH>(machine->vlaPaths)[1], firstFive);
    EXPECT_EQ(elements<tagPATH>(machine->vlaPaths)[2], secondFive);
    EXPECT_EQ(elements<tagPATH>(machine->vlaFloatingPaths), (std::vector<tagPATH*>{floatA, floatB}));
    EXPECT_EQ(floatA->lpMachine, machine);

    // Each unjoin must work on the list that holds the path, remove that record and not merely one
    // with an equal number, and clear the path's pointer to its machine.
    path_unjoinFromMachine(firstFive);
    path_unjoinFromMachine(floatB);
    EXPECT_EQ(pathNumbers(machine->vlaPaths), (std::vector<int32_t>{2, 5, 7}));
    EXPECT_EQ(elements<tagPATH>(machine->vlaFloatingPaths), (std::vector<tagPATH*>{floatA}));
    EXPECT_EQ(firstFive->lpMachine, nullptr);
}

// A renumbered path moves to the list and place its new number selects, so
// the machine finds it by that number and its unjoin finds it where it is.
TEST_F(Joins, ARenumberedPathMovesToTheListOfItsNumber)
{
    tagMACHINE* machine = machine_saveNew(1, "PROC07");
    path_addToMachine(2, 2, machine);
    tagPATH* floating = path_addToMachine(-1, 0, machine);
    tagPATH* seven = path_addToMachine(7, 2, machine);
    // Going from -1 to 5 takes the path out of the floating list and sorts it between 2 and 7. The
    // lookup below then returns this same record, not a copy.
    path_setNumber(floating, 5);
    EXPECT_EQ(pathNumbers(machine->vlaPaths), (std::vector<int32_t>{2, 5, 7}));
    EXPECT_TRUE(elements<tagPATH>(machine->vlaFloatingPaths).empty());
    EXPECT_EQ(machine_findPath(machine, 0, 5), floating);
    // The opposite move: with number -1 the path leaves the sorted list and is found, and later
    // unjoined, among the floating ones.
    path_setNumber(seven, -1);
    EXPECT_EQ(pathNumbers(machine->vlaPaths), (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(elements<tagPATH>(machine->vlaFloatingPaths), (std::vector<tagPATH*>{seven}));
    path_unjoinFromMachine(seven);
    EXPECT_TRUE(elements<tagPATH>(machine->vlaFloatingPaths).empty());

    // A file saved before renumbering moved paths holds a number changed
    // behind the lists' back: the unjoin still takes the path out of the
    // list that holds it, never leaving a freed path in the machine.
    floating->lNumber = -1;
    path_unjoinFromMachine(floating);
    EXPECT_EQ(pathNumbers(machine->vlaPaths), (std::vector<int32_t>{2}));
    EXPECT_EQ(floating->lpMachine, nullptr);
}

// Unlike paths, sockets without a number share the one list with the numbered ones. Ports created
// as 5, -1, 3, 5 must read 3, 5, 5, -1, with the later 5 behind the earlier one.
TEST_F(Joins, SocketsStayInPortOrderWithUnnumberedOnesLast)
{
    tagDIR* dir = dir_saveNew();
    tagDIRSOC* five = dirSoc_create(5, dir);
    dirSoc_create(-1, dir);
    dirSoc_create(3, dir);
    tagDIRSOC* laterFive = dirSoc_create(5, dir);
    std::vector<int32_t> order;
    for (tagDIRSOC* s : elements<tagDIRSOC>(dir->vlaDirSocs))
        order.push_back(s->lPortNum);
    EXPECT_EQ(order, (std::vector<int32_t>{3, 5, 5, -1}));
    EXPECT_EQ(elements<tagDIRSOC>(dir->vlaDirSocs)[1], five);
    EXPECT_EQ(elements<tagDIRSOC>(dir->vlaDirSocs)[2], laterFive);

    // Creating a socket does more than join it to the dir: it also sets a flag and makes a plug
    // that points back to the socket. The field lpDirPL is cast because it can hold a port or a
    // link, and the header type tells which one it is.
    EXPECT_EQ(five->wFlags, 1);
    EXPECT_EQ(five->lpDir, dir);
    auto* plug = reinterpret_cast<tagDIRPORT*>(five->lpDirPL);
    ASSERT_NE(plug, nullptr);
    EXPECT_EQ(plug->cm.hdr.type, TYPE_DIRPORT);
    EXPECT_EQ(plug->cm.lInterfaceType, 2);
    EXPECT_EQ(plug->lpDirSoc, five);
}

// The order that keeps sockets sorted. Since -1 means no number, it compares greater than 0
// although it is the smaller integer, while 0 counts as a real port. Two sockets without a number
// are equal.
TEST_F(Joins, PortNumberComparisonPutsNoNumberLast)
{
    EXPECT_EQ(dirSoc_comparePortNumbers(-1, -1), 0);
    EXPECT_EQ(dirSoc_comparePortNumbers(-1, 0), 1);
    EXPECT_EQ(dirSoc_comparePortNumbers(0, -1), -1);
    EXPECT_EQ(dirSoc_comparePortNumbers(7, 3), 1);
    EXPECT_EQ(dirSoc_comparePortNumbers(3, 3), 0);
    EXPECT_EQ(dirSoc_comparePortNumbers(2, 3), -1);
}

// The third argument names the interface to stand behind. Joining b after a gives a, b, and
// joining c after a gives a, c, b, so the newcomer goes directly behind its neighbour and not to
// the end.
TEST_F(Joins, AStringInterfaceJoinsAfterItsNeighbourOrAtTheEnd)
{
    tagDEVINT* devInt = devInt_saveNew();
    tagHOSINT* a = hosInt_saveNew();
    tagHOSINT* b = hosInt_saveNew();
    tagHOSINT* c = hosInt_saveNew();
    tagHOSINT* stranger = hosInt_saveNew();
    hosInt_joinToDevInt(a, devInt, nullptr);
    hosInt_joinToDevInt(b, devInt, a);
    hosInt_joinToDevInt(c, devInt, a);
    EXPECT_EQ(elements<tagHOSINT>(devInt->vlaHosInts), (std::vector<tagHOSINT*>{a, c, b}));
    tagHOSINT* d = hosInt_saveNew();
    // The stranger was never joined to this device interface. An unknown neighbour is no failure:
    // d is appended and still gets its parent pointer.
    hosInt_joinToDevInt(d, devInt, stranger);
    EXPECT_EQ(elements<tagHOSINT>(devInt->vlaHosInts), (std::vector<tagHOSINT*>{a, c, b, d}));
    EXPECT_EQ(d->lpDevInt, devInt);
    hosInt_removeFromDevInt(c);
    EXPECT_EQ(elements<tagHOSINT>(devInt->vlaHosInts), (std::vector<tagHOSINT*>{a, b, d}));
    EXPECT_EQ(c->lpDevInt, nullptr);
}

// Builds one chain of records from the top down, since each creating function needs its parent to
// exist, and gives each label the same 26 letters. Only A to P may be kept.
TEST_F(Joins, LabelsAndNamesAreCutAtSixteenCharacters)
{
    const char* longText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string cut(longText, 16);
    tagSUBSYSTEM* subsystem = subsystem_saveNew(subsystemType());
    tagCONTROLLER* controller = controller_createInSubsystem(subsystem, longText, longText);
    tagSEGMENT* segment = segment_createInController(controller, longText);
    tagCA* ca = CA_addToSegment(segment, longText);
    tagCUINT* cuInt = cuInt_addToCA(ca, longText, 7, 5);
    tagDA* da = DA_addToSegment(segment, longText);
    tagDEVINT* devInt = devInt_addToDA(da, longText);
    tagHOS* hos = hos_saveNew(record<tagSTRINGTYPE>(TYPE_STRINGTYPE));
    tagHOSINT* hosInt = hosInt_addToHos(hos, longText);
    tagUNIT* unit = unit_addToHos(hos, longText);
    // The fields are compared as C strings, so this also shows that a terminator follows the
    // sixteenth character. Without one the comparison would run on into the bytes behind it.
    for (const char* name : {controller->szName, controller->szSerial, segment->szName, ca->szName, cuInt->szName,
                             da->szName, devInt->szName, hosInt->szName, unit->szName})
        EXPECT_EQ(name, cut);
    // The two numbers passed to cuInt_addToCA land in different places: 7 in the interface's own
    // field and 5 in its common part.
    EXPECT_EQ(cuInt->lSAID, 7);
    EXPECT_EQ(cuInt->cm.lInterfaceType, 5);
    // Each child is joined to its parent.
    EXPECT_EQ(segment->lpController, controller);
    EXPECT_EQ(ca->lpCASegment, segment);
    EXPECT_EQ(cuInt->lpCuIntCA, ca);
    EXPECT_EQ(da->lpDASegment, segment);
    EXPECT_EQ(devInt->lpDevIntDA, da);
    EXPECT_EQ(hosInt->lpHos, hos);
    EXPECT_EQ(unit->lpHos, hos);
    EXPECT_EQ(elements<tagHOSINT>(hos->vlaHosInts), (std::vector<tagHOSINT*>{hosInt}));
    EXPECT_EQ(elements<tagUNIT>(hos->vlaUnits), (std::vector<tagUNIT*>{unit}));
}

// The class and device type belong to the subsystem's type record and are copied into the
// controller when it is created, so the class is set to 16 before that. The new controller also
// enters the global orphan set, which controller_destroy has to take it out of again.
TEST_F(Joins, ANewControllerTakesClassAndDeviceTypeAndIsAnOrphan)
{
    tagSUBSYSTYPE* type = subsystemType();
    type->wClass = 16;
    tagSUBSYSTEM* subsystem = subsystem_saveNew(type);
    tagCONTROLLER* controller = controller_createInSubsystem(subsystem, "CTRL", "1234");
    EXPECT_EQ(controller->wClass, 16);
    EXPECT_STREQ(controller->szDevType, type->szDevType);
    EXPECT_EQ(controller->lpSubsystem, subsystem);
    EXPECT_EQ(elements<tagCONTROLLER>(subsystem->vlaControllers), (std::vector<tagCONTROLLER*>{controller}));
    EXPECT_TRUE(set_in(getOCLPCuOrphans(), reinterpret_cast<intptr_t>(controller)));
}

// Each record here is fresh and has no parent. Removing it must return quietly, because code that
// tears records down may meet some that were never joined. A fatal end in any of these calls would
// escape as an exception and fail the test.
TEST_F(Joins, RemovingAChildWithoutParentDoesNothing)
{
    tagCA* ca = CA_saveNew();
    tagCUINT* cuInt = cuInt_saveNew();
    tagDEVICE* device = device_saveNew();
    tagDOMAIN* domain = domain_saveNew();
    tagUNIT* unit = unit_saveNew();
    tagSEGMENT* segment = segment_saveNew();
    CA_removeFromSegment(ca);
    cuInt_removeFromCA(cuInt);
    device_removeFromUnit(device);
    domain_removeFromMachine(domain);
    unit_unjoinFromHos(unit);
    segment_unjoinFromController(segment);
    hosInt_removeFromHos(hosInt_saveNew());
    dirSoc_removeFromDir(record<tagDIRSOC>(TYPE_DIRSOC));
    EXPECT_EQ(ca->lpCASegment, nullptr);
    EXPECT_EQ(device->lpUnit, nullptr);
}

// The joining and creating functions check the record they are given and do not trust the
// pointer's C++ type. A channel adapter cast to a segment or a unit is refused, and so is a null
// segment, in contrast to the quiet removal of a child without parent.
TEST_F(Joins, AWrongRecordIsAnInternalFailure)
{
    tagCA* ca = CA_saveNew();
    EXPECT_THROW(CA_joinToSegment(ca, reinterpret_cast<tagSEGMENT*>(ca)), kwbtest::FatalEnd);
    EXPECT_THROW(CA_joinToSegment(ca, nullptr), kwbtest::FatalEnd);
    EXPECT_THROW(device_createInUnit(reinterpret_cast<tagUNIT*>(ca)), kwbtest::FatalEnd);
}

// A unit with an empty serial takes it from the first joining device that has a usable one. In the
// first row the device without a host device and the one with blanks are passed over, "55012 " is
// stored without its trailing blank, and 66000 comes too late.
TEST_F(Joins, ADeviceJoiningItsUnitGivesTheUnitADefaultSerial)
{
    struct Case {
        const char* unitSerial;
        std::vector<const char*> deviceSerials; // null: no host device; "SCTC": a serial CTC device
        const char* expected;
    };
    // Only an empty string counts as missing: three blanks in the unit are kept even when 55012
    // joins.
    const Case cases[] = {
        {"", {nullptr, "  ", "55012 ", "66000"}, "55012"},
        {"X123", {"55012"}, "X123"},
        {"   ", {"SCTC", "55012"}, "   "},
        {"", {nullptr}, ""},
    };
    for (const Case& c : cases) {
        tagUNIT* unit = unit_saveNew();
        std::strcpy(unit->szSerial, c.unitSerial);
        for (const char* serial : c.deviceSerials) {
            tagDEVICE* device = device_saveNew();
            if (serial != nullptr && std::string(serial) == "SCTC")
                device->lpHDev = hostDevice("77777", "SCTC");
            else if (serial != nullptr)
                device->lpHDev = hostDevice(serial);
            // The host device has to be attached before this call, because the join is the moment
            // when the serial is read.
            device_joinToUnit(device, unit);
        }
        EXPECT_STREQ(unit->szSerial, c.expected) << c.unitSerial;
    }
}

// lCurrentView is an index into vlaViews, not a pointer, so removing a view can leave it pointing
// at the wrong one. With three views and index 2, removing view 0 shifts the current view to place
// 1, and the index has to follow.
TEST_F(Joins, RemovingTheCurrentViewMakesTheFirstCurrent)
{
    struct Case {
        int32_t views;
        int32_t current;
        int32_t removed;
        int32_t expected; // the index afterwards
    };
    const Case cases[] = {
        {3, 2, 2, 0},   // the current view goes: the first becomes current
        {3, 2, 0, 1},   // one before it: the same view stays current
        {3, 0, 2, 0},   // one after it
        {3, -1, 1, -1}, // none current stays none
        {1, 0, 0, -1},  // the last view: no index into an empty list
    };
    for (const Case& c : cases) {
        tagDOMAIN* domain = domain_saveNew();
        std::vector<tagVIEW*> views;
        for (int32_t i = 0; i < c.views; ++i)
            views.push_back(view_createInDomain(domain));
        domain->lCurrentView = c.current;
        // Set only when there is a current view and it is not the one being removed. It is taken
        // before the removal, while the old index still matches the list.
        tagVIEW* keptCurrent = c.current >= 0 && c.current != c.removed ? views[c.current] : nullptr;
        view_unjoinFromDomain(views[c.removed]);
        EXPECT_EQ(domain->lCurrentView, c.expected) << c.views << " " << c.current << " " << c.removed;
        EXPECT_EQ(views[c.removed]->lpDomain, nullptr);
        EXPECT_EQ(vla_size(domain->vlaViews), c.views - 1);
        if (keptCurrent != nullptr) {
            // Comparing the record proves that the adjusted index still means the same view, which
            // the number alone would not show.
            EXPECT_EQ(elements<tagVIEW>(domain->vlaViews)[domain->lCurrentView], keptCurrent);
        }
    }
}

// The machine's style decides whether a new view brings a partition. With style 2 it gets one,
// already pointing back to the view; with style 1 it starts with none. The domain must belong to
// its machine first, as the style is reached through it.
TEST_F(Joins, AViewOfAOnePartitionMachineComesWithItsPartition)
{
    tagMACHINE* mdf = machine_saveNew(2, "PROC01");
    tagVIEW* view = view_createInDomain(domain_createInMachine(mdf));
    ASSERT_EQ(vla_size(view->vlaLpars), 1);
    EXPECT_EQ(elements<tagLPAR>(view->vlaLpars)[0]->lpView, view);
    tagMACHINE* corvell = machine_saveNew(1, "PROC02");
    EXPECT_EQ(vla_size(view_createInDomain(domain_createInMachine(corvell))->vlaLpars), 0);
}

// A link joins one interface to one control unit and is listed on both sides. These lists do not
// exist until the first link needs them, so code that reads them must expect null, unlike the
// child arrays that the creators of segments or machines set up.
TEST_F(Joins, CuInterfaceLinksCreateTheirListsOnDemandAndDropThemWhenEmpty)
{
    tagCUINT* cuInt = cuInt_saveNew();
    tagCTRLUNIT* cu = ctrlunit_saveNew();
    tagCTRLUNIT* source = ctrlunit_saveNew();
    tagCUINTCU* link = cuIntCu_create(cuInt, cu);
    // The three numbers start at -1, since zero would look like a real value.
    EXPECT_EQ(link->lDLA, -1);
    EXPECT_EQ(link->lCUADD, -1);
    EXPECT_EQ(link->lDEVN, -1);
    EXPECT_EQ(link->lpCuInt, cuInt);
    EXPECT_EQ(link->lpCtrlunit, cu);
    EXPECT_EQ(elements<tagCUINTCU>(cuInt->vlaCuIntCuLinks), (std::vector<tagCUINTCU*>{link}));
    EXPECT_EQ(elements<tagCUINTCU>(cu->vlaCuCuIntLinks), (std::vector<tagCUINTCU*>{link}));

    // The only link of a control unit: its list goes, and comes back new.
    tagVLA* oldList = cu->vlaCuCuIntLinks;
    EXPECT_EQ(cuIntCu_unjoinFromCu(link), link);
    EXPECT_EQ(cu->vlaCuCuIntLinks, nullptr);
    EXPECT_EQ(link->lpCtrlunit, nullptr);
    // The list record itself is freed, not just emptied, so a pointer to it must not be kept
    // across an unjoin.
    EXPECT_FALSE(isLive(oldList));
    cuIntCu_joinToCu(link, cu);
    ASSERT_NE(cu->vlaCuCuIntLinks, nullptr);
    EXPECT_EQ(vla_size(cu->vlaCuCuIntLinks), 1);

    // A field already set is an internal failure.
    EXPECT_THROW(cuIntCu_joinToCu(link, source), kwbtest::FatalEnd);

    // A control unit that acts as the source is held in a list of its own, so one link can be
    // joined to two control units at a time.
    cuIntCu_joinToSourceCu(link, source);
    EXPECT_EQ(elements<tagCUINTCU>(source->vlaCuCuIntLinksSrc), (std::vector<tagCUINTCU*>{link}));
    // Deleting the link unjoins it from all three owners first. It was the only entry in each of
    // their lists, so all three lists go too.
    cuIntCu_delete(link);
    EXPECT_FALSE(isLive(link));
    EXPECT_EQ(cuInt->vlaCuIntCuLinks, nullptr);
    EXPECT_EQ(cu->vlaCuCuIntLinks, nullptr);
    EXPECT_EQ(source->vlaCuCuIntLinksSrc, nullptr);
}

// Each binding between a host record and a physical one is a pair of pointers. Joining from the
// host side must set both, and unbinding from either side must clear both, or one record would
// keep pointing at another that may be destroyed.
TEST_F(Joins, HostBindingsPointBothWaysAndUnbindClearsBoth)
{
    auto* hswitch = record<tagHSWITCH>(TYPE_HSWITCH);
    tagDIR* dir = dir_saveNew();
    EXPECT_EQ(HSwitch_joinToDir(hswitch, dir), hswitch);
    EXPECT_EQ(dir->lpHSwitch, hswitch);
    EXPECT_EQ(hswitch->lpDir, dir);
    HSwitch_unjoinFromDir(hswitch);
    EXPECT_EQ(dir->lpHSwitch, nullptr);
    EXPECT_EQ(hswitch->lpDir, nullptr);
    HSwitch_unjoinFromDir(hswitch); // unbound: nothing

    auto* proc = record<tagHPROC>(TYPE_HPROC);
    tagVIEW* view = view_saveNew();
    HProc_joinToView(proc, view);
    EXPECT_EQ(view->lpHProc, proc);
    // Here the unbinding starts from the view, and the pointer in the host processor must go as
    // well.
    view_unbindHProc(view);
    EXPECT_EQ(proc->lpView, nullptr);

    auto* port = record<tagHPORT>(TYPE_HPORT);
    tagDIRSOC* socket = dirSoc_create(4, dir);
    HPort_joinToDirSoc(port, socket);
    EXPECT_EQ(socket->lpHPort, port);
    EXPECT_EQ(port->lpDirSoc, socket);
}

} // namespace
