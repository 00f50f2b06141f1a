/*
 * Checks the creation and destruction of the physical records and that both can be undone.
 * Creators must set the fields and arrays that cannot start as zero, and log each record for
 * backout. Destroying a record takes its children along and, when it was the last child, in some
 * cases its parent too. The tests build whole trees, keep pointers to chosen records, destroy one
 * part and then ask which records are still live. Backout is checked by comparing the store with a
 * note taken earlier.
 */
#include "di/newdel.h"

#include <gtest/gtest.h>

#include <string>

#include "di/join.h"
#include "di/join2.h"
#include "objs/comp.h"
#include "objs/oglobals.h"
#include "objs/set.h"
#include "objs/util.h"
#include "phys_fixture.h"
#include "plat/driver.h"
#include "plat/msgbox.h"
#include "support/scripted_user.h"

namespace {

// The builders give each test a complete tree, so that a cascade has something to reach at every
// level. They use the same creating functions that are under test, and thus each record and join
// is logged for undo.
class NewDel : public kwbtest::PhysTest {
protected:
    void SetUp() override { PhysTest::SetUp(); }

    // A subsystem tree: controllers, each with a segment holding a channel
    // adapter with a CU interface, a device adapter with a device interface
    // and a physical control unit.
    static tagSUBSYSTEM* subsystemTree(tagSUBSYSTYPE* type, int32_t controllers)
    {
        tagSUBSYSTEM* subsystem = subsystem_saveNew(type);
        for (int32_t c = 0; c < controllers; ++c) {
            // The calls nest from the inside out: the controller is created first, and each result
            // becomes the parent for the next call.
            tagSEGMENT* segment = segment_createInController(controller_createInSubsystem(subsystem, "C", "S"), "0");
            cuInt_addToCA(CA_addToSegment(segment, "A"), "I", -1, 2);
            devInt_addToDA(DA_addToSegment(segment, "D"), "J");
            ctrlunit_createInSegment(segment);
        }
        return subsystem;
    }

    // Each view gets one partition. With 2 domains and 2 views this makes 4 views and 4
    // partitions, plus two paths, one in the numbered list and one in the floating list, so that
    // both lists are filled.
    static tagMACHINE* machineTree(const char* name, int32_t domains, int32_t views)
    {
        tagMACHINE* machine = machine_saveNew(1, name);
        for (int32_t d = 0; d < domains; ++d) {
            tagDOMAIN* domain = domain_createInMachine(machine);
            for (int32_t v = 0; v < views; ++v)
                lpar_joinToView(lpar_saveNew(), view_createInDomain(domain));
        }
        path_addToMachine(3, 2, machine);
        path_addToMachine(-1, 0, machine);
        return machine;
    }

    // With 2 units and 3 devices this makes 6 devices in all, and the string gets a single
    // interface however many units it has.
    static tagHOS* stringTree(int32_t units, int32_t devices)
    {
        tagHOS* hos = hos_saveNew(record<tagSTRINGTYPE>(TYPE_STRINGTYPE));
        for (int32_t u = 0; u < units; ++u) {
            tagUNIT* unit = unit_addToHos(hos, "U");
            for (int32_t d = 0; d < devices; ++d)
                device_createInUnit(unit);
        }
        hosInt_addToHos(hos, "0");
        return hos;
    }
};

// A zeroed record would be wrong in several places. An index or number of 0 is a real value, so
// "none" has to be written as -1, and the child arrays have to exist before the first join.
TEST_F(NewDel, CreatorsSetWhatMustNotStartAtZero)
{
    EXPECT_EQ(cuInt_saveNew()->lSAID, -1);
    tagDOMAIN* domain = domain_saveNew();
    EXPECT_EQ(domain->lCurrentView, -1);
    EXPECT_EQ(vla_size(domain->vlaViews), 0);
    EXPECT_EQ(lpar_saveNew()->lVisible, 1);
    tagVIEW* view = view_saveNew();
    // The channel path map starts as the identity, each number standing for itself, so a lookup
    // gives a sensible result before anything is remapped.
    for (int32_t n = 0; n < 256; ++n)
        ASSERT_EQ(view->alChpidMap[n], n);
    EXPECT_EQ(vla_size(view->vlaLpars), 0);

    tagMACHINE* machine = machine_saveNew(2, "PROC07");
    EXPECT_EQ(machine->wStyle, 2);
    char abbrev[4];
    // The expected text is computed with the same helper and then compared with a literal. The
    // second check matters if the helper itself changes: PROC07 must give 07.
    util_setDefaultAbbrev(abbrev, "PROC07", sizeof abbrev);
    EXPECT_STREQ(machine->szAbbrev, abbrev);
    EXPECT_STREQ(machine->szAbbrev, "07");
    EXPECT_EQ(machine->lVisible, 1);
    // Creating a machine also enters it in the global table, and the count grows with it.
    EXPECT_EQ(getNMachines(), 1);
    EXPECT_EQ(getLPMachine(0), machine);
    // Empty but not null: the arrays are there from the start, with size 0.
    for (tagVLA* array : {machine->vlaDomains, machine->vlaPaths, machine->vlaFloatingPaths}) {
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(vla_size(array), 0);
    }

    tagPATH* numbered = path_saveNew(0x1A, 2);
    EXPECT_EQ(numbered->lNumber, 0x1A);
    EXPECT_EQ(numbered->lInterfaceType, 2);
    EXPECT_EQ(path_saveNew(-1, 1)->lNumber, -1);
    EXPECT_NE(numbered->vlaPathHChpids, nullptr);

    tagSEGMENT* segment = segment_saveNew();
    EXPECT_NE(segment->vlaCAs, nullptr);
    EXPECT_NE(segment->vlaDAs, nullptr);
    EXPECT_NE(segment->vlaCtrlunits, nullptr);
    auto* stringType = record<tagSTRINGTYPE>(TYPE_STRINGTYPE);
    tagHOS* hos = hos_saveNew(stringType);
    EXPECT_EQ(hos->lpStringType, stringType);
    EXPECT_NE(hos->vlaUnits, nullptr);
    EXPECT_NE(hos->vlaHosInts, nullptr);
    for (tagVLA* array : {CA_saveNew()->vlaCuInts, DA_saveNew()->vlaDevInts, devInt_saveNew()->vlaHosInts,
                          dir_saveNew()->vlaDirSocs, unit_saveNew()->vlaDevices, controller_saveNew()->vlaSegments})
        EXPECT_NE(array, nullptr);
    // Creators that take a type record check it, so a string passed as its own type is refused,
    // and so is a null subsystem type.
    EXPECT_THROW(hos_saveNew(reinterpret_cast<tagSTRINGTYPE*>(hos)), kwbtest::FatalEnd);
    EXPECT_THROW(subsystem_saveNew(nullptr), kwbtest::FatalEnd);
}

// Earlier units are dropped and a new one is opened before the note, so the backout covers exactly
// what is built below. A creator that forgot to log its record would leave it in the store, and
// the comparison would show it.
TEST_F(NewDel, EveryCreatorLogsItsRecordSoBackoutRemovesIt)
{
    dropUnits();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    StoreNote* note = comp_noteStore();
    machineTree("PROC01", 1, 2);
    subsystemTree(subsystemType(), 2);
    stringTree(2, 3);
    cuIntCu_create(cuInt_saveNew(), ctrlunit_saveNew());
    dirSoc_create(1, dir_saveNew());
    PCS_saveNew();
    EXPECT_EQ(getNMachines(), 1);
    undo_redoInProgressPrivate();
    // The machine table is not a record in a tree, so its count is checked separately: it has to
    // go back too.
    EXPECT_EQ(getNMachines(), 0);
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

// Fills the table by hand up to one free slot. The next machine takes that last slot, and the one
// after it must be refused with a message, a beep and a null result, without changing the count.
TEST_F(NewDel, TheMachineTableRefusesOneMoreThanTheFileKeeps)
{
    tagMACHINE* filler = machine_saveNew(1, "PROC00");
    // One record stands in for all the others, which avoids creating thousands of machines. Slot 0
    // already holds it, so the loop starts at 1.
    for (int32_t i = 1; i < OBJS_MAX_MACHINES - 1; ++i)
        setLPMachine(filler, i);
    setNMachines(OBJS_MAX_MACHINES - 1);
    tagMACHINE* last = machine_saveNew(1, "PROCZZ");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(getLPMachine(OBJS_MAX_MACHINES - 1), last);
    EXPECT_EQ(getNMachines(), OBJS_MAX_MACHINES);

    kwbtest::ScriptedUser user;
    // The script fixes the text, title and flags of the box as well as the answer to give.
    user.answerBox(IDOK, {"Attempt to create more than 8189 machines.\r\nCannot complete request.",
                          oglobals_getAppName(), MB_OK | MB_ICONERROR});
    EXPECT_EQ(machine_saveNew(1, "PROCXX"), nullptr);
    EXPECT_EQ(getNMachines(), OBJS_MAX_MACHINES);
    bool beeped = false;
    for (const PlatLogEntry& e : plat_userLog())
        beeped = beeped || e.kind == PlatLogKind::Beep;
    EXPECT_TRUE(beeped);
    // Many slots name the same filler record, so the table is emptied before anything could treat
    // them as separate machines.
    setNMachines(0);
}

// Destroying a controller frees everything below it and removes it from the orphan set and from
// its subsystem. A subsystem without controllers has no reason to exist, so it goes with the last
// one.
TEST_F(NewDel, AControllerLeavesItsSubsystemAndTheLastTakesTheSubsystemAlong)
{
    tagSUBSYSTEM* subsystem = subsystemTree(subsystemType(), 2);
    // The pointers are copied out first, because the lists that hold them are changed or freed by
    // the calls below.
    auto controllers = elements<tagCONTROLLER>(subsystem->vlaControllers);
    tagSEGMENT* segment = elements<tagSEGMENT>(controllers[0]->vlaSegments)[0];
    tagCA* ca = elements<tagCA>(segment->vlaCAs)[0];
    tagCUINT* cuInt = elements<tagCUINT>(ca->vlaCuInts)[0];
    controller_destroy(controllers[0]);
    EXPECT_FALSE(isLive(controllers[0]));
    EXPECT_FALSE(isLive(segment));
    EXPECT_FALSE(isLive(ca));
    EXPECT_FALSE(isLive(cuInt));
    EXPECT_FALSE(set_in(getOCLPCuOrphans(), reinterpret_cast<intptr_t>(controllers[0])));
    EXPECT_EQ(elements<tagCONTROLLER>(subsystem->vlaControllers), (std::vector<tagCONTROLLER*>{controllers[1]}));
    controller_destroy(controllers[1]);
    EXPECT_FALSE(isLive(subsystem));
}

// With a type made from "3745" and 1, destroying the middle of three controllers must leave the
// other two in place and in order. The cascade to the subsystem starts only when none is left.
TEST_F(NewDel, OneOfSeveralCommunicatorCableControllersLeavesTheRestInTheSubsystem)
{
    tagSUBSYSTEM* subsystem = subsystemTree(subsystemType("3745", 1), 3);
    auto controllers = elements<tagCONTROLLER>(subsystem->vlaControllers);
    controller_destroy(controllers[1]);
    EXPECT_EQ(elements<tagCONTROLLER>(subsystem->vlaControllers),
              (std::vector<tagCONTROLLER*>{controllers[0], controllers[2]}));
}

// The cascade climbs as well as descends. After the first view goes, its domain still has one and
// stays. The second takes the domain along, and destroying the other domain then takes the machine
// with its paths.
TEST_F(NewDel, TheLastViewTakesItsDomainAndTheLastDomainItsMachine)
{
    tagMACHINE* machine = machineTree("PROC01", 2, 2);
    tagMACHINE* other = machine_saveNew(1, "PROC02");
    auto domains = elements<tagDOMAIN>(machine->vlaDomains);
    auto views = elements<tagVIEW>(domains[0]->vlaViews);
    tagLPAR* lpar = elements<tagLPAR>(views[0]->vlaLpars)[0];
    view_destroy(views[0]);
    EXPECT_FALSE(isLive(lpar));
    EXPECT_TRUE(isLive(domains[0]));
    view_destroy(views[1]);
    EXPECT_FALSE(isLive(domains[0]));
    EXPECT_EQ(elements<tagDOMAIN>(machine->vlaDomains), (std::vector<tagDOMAIN*>{domains[1]}));

    tagPATH* path = elements<tagPATH>(machine->vlaPaths)[0];
    domain_destroy(domains[1]);
    EXPECT_FALSE(isLive(machine));
    EXPECT_FALSE(isLive(path));
    // The gap in the machine table is closed.
    EXPECT_EQ(getNMachines(), 1);
    // PROC02 stood in slot 1 and has moved down to slot 0, so an index into the machine table must
    // not be kept across a destroy.
    EXPECT_EQ(getLPMachine(0), other);
}

// A style change replaces the domains, so for a moment the machine may have none. The CHANGING
// flag stops the last domain from taking the machine along, and from then on the machine goes only
// when it is destroyed directly.
TEST_F(NewDel, AMachineChangingStyleSurvivesWithoutDomains)
{
    tagMACHINE* machine = machineTree("PROC01", 1, 1);
    machine->wStyle |= MACHINE_STYLE_CHANGING;
    domain_destroy(elements<tagDOMAIN>(machine->vlaDomains)[0]);
    EXPECT_TRUE(isLive(machine));
    EXPECT_EQ(vla_size(machine->vlaDomains), 0);
    machine_destroy(machine);
    EXPECT_FALSE(isLive(machine));
    EXPECT_EQ(getNMachines(), 0);
}

// Destroying a record that others still refer to would leave dangling pointers. The destroy
// functions therefore do not cut such ties themselves but fail: the caller must first remove
// channel paths, host bindings or sockets.
TEST_F(NewDel, DestroyingWhatIsStillBoundOrConnectedIsAnInternalFailure)
{
    tagMACHINE* machine = machine_saveNew(1, "PROC01");
    tagPATH* path = path_addToMachine(1, 2, machine);
    auto* chpid = record<tagHCHPID>(TYPE_HCHPID);
    vla_append(path->vlaPathHChpids, reinterpret_cast<intptr_t>(chpid));
    EXPECT_THROW(path_destroy(path), kwbtest::FatalEnd);

    tagCTRLUNIT* cu = ctrlunit_saveNew();
    cu->lpHCu = hostCu("3990");
    EXPECT_THROW(ctrlunit_destroy(cu), kwbtest::FatalEnd);

    tagDIR* dir = dir_saveNew();
    dirSoc_create(1, dir);
    EXPECT_THROW(dir_destroy(dir), kwbtest::FatalEnd);

    tagPATH* connected = path_addToMachine(2, 2, machine_saveNew(1, "PROC02"));
    // The path holds no channel path here, so the count alone is enough to make the call fail.
    connected->lConnCount = 1;
    EXPECT_THROW(machine_disconnectAndDestroy(connected->lpMachine), kwbtest::FatalEnd);

    // The plus sign turns each lambda into a plain function pointer. Without it each lambda would
    // have its own type and the braced list could not be formed. Each function is given a control
    // unit, which is the wrong type for it.
    for (auto destroy : {+[](tagHEADER* r) { CA_destroy(reinterpret_cast<tagCA*>(r)); },
                         +[](tagHEADER* r) { unit_destroy(reinterpret_cast<tagUNIT*>(r)); },
                         +[](tagHEADER* r) { view_destroy(reinterpret_cast<tagVIEW*>(r)); },
                         +[](tagHEADER* r) { dirPlug_destroy(r); }})
        EXPECT_THROW(destroy(reinterpret_cast<tagHEADER*>(cu)), kwbtest::FatalEnd);
    EXPECT_THROW(segment_destroy(nullptr), kwbtest::FatalEnd);
}

// An association is listed in the sets of both its sockets, and destroying it must take it out of
// both. A plug belongs to a single socket and goes with it.
TEST_F(NewDel, SocketsPlugsAndAssociationsGoTogether)
{
    tagDIR* dir = dir_saveNew();
    tagDIRSOC* a = dirSoc_create(1, dir);
    tagDIRSOC* b = dirSoc_create(2, dir);
    auto* port = reinterpret_cast<tagDIRPORT*>(a->lpDirPL);
    auto* assoc = reinterpret_cast<tagDIRASSOC*>(undo_newDirAssoc());
    assoc->lpDirSoc1 = a;
    assoc->lpDirSoc2 = b;
    a->lpAssocSet = set_add(set_new(1), reinterpret_cast<intptr_t>(assoc));
    b->lpAssocSet = set_add(set_new(1), reinterpret_cast<intptr_t>(assoc));
    dirAssoc_destroy(assoc);
    EXPECT_FALSE(isLive(assoc));
    EXPECT_EQ(ocl_size(a->lpAssocSet), 0);
    EXPECT_EQ(ocl_size(b->lpAssocSet), 0);
    // The emptied sets stay allocated, so the test frees them and clears the fields before the
    // sockets are destroyed.
    ocl_del(a->lpAssocSet);
    ocl_del(b->lpAssocSet);
    a->lpAssocSet = b->lpAssocSet = nullptr;

    // The field must become null, since a new link can only be put in once the place is free.
    dirPlug_destroy(b->lpDirPL);
    EXPECT_EQ(b->lpDirPL, nullptr);
    tagDIRLINK* link = dirLink_createInDirSoc(b);
    EXPECT_EQ(b->lpDirPL, reinterpret_cast<tagHEADER*>(link));
    dirSoc_destroy(a);
    dirSoc_destroy(b);
    EXPECT_FALSE(isLive(port));
    EXPECT_FALSE(isLive(link));
    EXPECT_EQ(vla_size(dir->vlaDirSocs), 0);
    // The dir refuses to be destroyed while it has sockets, so it comes last.
    dir_destroy(dir);
    EXPECT_FALSE(isLive(dir));
}

// Takes the tree apart from the bottom. Removing one of two devices leaves the unit, and removing
// one of two units leaves the string. Destroying the string then takes the other unit and the
// interface along.
TEST_F(NewDel, AStringGoesWithItsUnitsDevicesAndInterfaces)
{
    tagHOS* hos = stringTree(2, 2);
    // The orphan set is saved before it is changed. The string is added so that hos_destroy has an
    // entry to take out.
    undo_saveHosOrphans();
    addOCLHosOrphans(reinterpret_cast<tagHEADER*>(hos));
    tagUNIT* unit = elements<tagUNIT>(hos->vlaUnits)[1];
    tagDEVICE* device = elements<tagDEVICE>(unit->vlaDevices)[0];
    tagHOSINT* hosInt = elements<tagHOSINT>(hos->vlaHosInts)[0];
    device_destroy(device);
    EXPECT_EQ(vla_size(unit->vlaDevices), 1);
    unit_destroy(unit);
    EXPECT_EQ(vla_size(hos->vlaUnits), 1);
    hos_destroy(hos);
    EXPECT_FALSE(isLive(hos));
    EXPECT_FALSE(isLive(hosInt));
    EXPECT_FALSE(set_in(getOCLHosOrphans(), reinterpret_cast<intptr_t>(hos)));
}

// Mixes building and destroying in one unit, so that backout must free new records and bring
// destroyed ones back in the right order. The trees made before dropUnits belong to the noted
// state and are not undone.
TEST_F(NewDel, ABackedOutUnitThatBuildsAndDestroysLeavesTheStoreAsNoted)
{
    tagMACHINE* kept = machineTree("PROC01", 2, 2);
    tagSUBSYSTEM* subsystem = subsystemTree(subsystemType(), 2);
    tagHOS* hos = stringTree(2, 2);
    dropUnits();
    StoreNote* note = comp_noteStore();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    subsystemTree(subsystemType(), 3);
    machineTree("PROC02", 1, 3);
    controller_destroy(elements<tagCONTROLLER>(subsystem->vlaControllers)[0]);
    // Only one of the two views goes, so the first domain survives. That matters for the next
    // step: with it still there, destroying the second domain does not take the machine along.
    view_destroy(elements<tagVIEW>(elements<tagDOMAIN>(kept->vlaDomains)[0]->vlaViews)[1]);
    domain_destroy(elements<tagDOMAIN>(kept->vlaDomains)[1]);
    unit_destroy(elements<tagUNIT>(hos->vlaUnits)[0]);
    cuIntCu_create(cuInt_saveNew(), ctrlunit_saveNew());
    subsystem_destroy(subsystem);
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(getNMachines(), 1);
    // The old pointers are used again, though the subsystem was destroyed in between: backout must
    // restore records at their former addresses, as other records refer to them by pointer.
    EXPECT_EQ(vla_size(kept->vlaDomains), 2);
    EXPECT_EQ(vla_size(subsystem->vlaControllers), 2);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

} // namespace
