/*
 * Deletes objects of the physical model kind by kind and compares what is left of the model, the
 * host calls logged and the error codes shown. A test builds its objects through the fixture,
 * calls a deleter with the owner window or with null, and then looks the records up again. A
 * failure is scripted with failDeletion right before the call it is meant for, since its count
 * runs from the host deletions made so far. A deleter that returns false can leave the model
 * partly changed, with objects unbound or already gone, until the caller backs the work out.
 */
#include "di/deleters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "delete_fixture.h"
#include "di/relsets.h"
#include "di/resync.h"
#include "di/switch.h"
#include "hi/hifind.h"
#include "objs/oglobals.h"
#include "saved_model.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"

namespace {

using kwbtest::DeleteTest;

// Adds strings with bound devices to the fixture and turns a unit's devices into the list that
// device_deleteSet takes.
class Deleters : public DeleteTest {
protected:
    // A string of one unit whose devices are bound to new host devices.
    tagHOS* stringOf(int devices)
    {
        std::vector<tagHDEV*> hdevs;
        // The device number sits in the upper half of the id: 0x0100 becomes 0x01000000, the next
        // one 0x01010000.
        for (int i = 0; i < devices; ++i)
            hdevs.push_back(host.dev(nextDevId_++ << 16));
        tagHOS* hos = string({});
        tagUNIT* unit = first<tagUNIT>(hos->vlaUnits);
        for (tagHDEV* d : hdevs)
            HDev_bindToDevice(d, device_createInUnit(unit));
        return hos;
    }
    // The caller owns the list and frees it with ocl_del; device_deleteSet does not. What ocl_add
    // returns replaces the list, so the last result is the one to use.
    static OCL devicesOf(const tagUNIT* unit)
    {
        OCL devices = ocl_new(4);
        for (tagDEVICE* d : elements<tagDEVICE>(unit->vlaDevices))
            devices = ocl_add(devices, reinterpret_cast<intptr_t>(d));
        return devices;
    }

private:
    // Runs on across calls within a test so that no two host devices share a number: after
    // stringOf(3) has used 0x0100 to 0x0102, stringOf(2) takes 0x0103 and 0x0104. A new fixture
    // object per test starts it again.
    uint32_t nextDevId_ = 0x0100;
};

TEST_F(Deleters, AControllerTakesItsHostCusAlongAndTheLastOneItsSubsystem)
{
    tagSUBSYSTEM* sub = subsystem();
    tagCONTROLLER* first = controller(sub, 2);
    tagCONTROLLER* second = controller(sub);
    tagHCU* hcu = host.cu(0x100);
    HCu_joinToSegment(hcu, segment(first, 1));

    EXPECT_TRUE(controller_delete(window(), first));
    EXPECT_FALSE(isLive(first));
    EXPECT_EQ(hiHCu_find(0x100), nullptr) << "deleted on the host";
    // One line for a controller of two segments: just the segment holding the host CU gives the
    // host something to do. The first number is the count of objects sent.
    EXPECT_EQ(calllog_entries(), (std::vector<std::string>{"hiDel(1,0x1)"}));
    EXPECT_EQ(elements<tagCONTROLLER>(sub->vlaControllers), std::vector<tagCONTROLLER*>{second});

    EXPECT_TRUE(controller_delete(window(), second));
    EXPECT_FALSE(isLive(sub)) << "the last controller takes its subsystem";
    // A sum of counts is zero just when every one of them is, so this covers all the parts below
    // the controllers at once.
    EXPECT_EQ(count(TYPE_SEGMENT) + count(TYPE_CA) + count(TYPE_CUINT) + count(TYPE_DA) + count(TYPE_DEVINT), 0);
}

// The middle one of three goes, so the test also sees the gap closed: c moves from index 2 to 1
// and the order stays.
TEST_F(Deleters, OneOfSeveralCommunicatorCableControllersLeavesTheOthers)
{
    tagSUBSYSTEM* sub = subsystem("3745", 1);
    tagCONTROLLER* a = controller(sub);
    tagCONTROLLER* b = controller(sub);
    tagCONTROLLER* c = controller(sub);
    EXPECT_TRUE(controller_delete(window(), b));
    ASSERT_EQ(vla_size(sub->vlaControllers), 2);
    EXPECT_EQ(reinterpret_cast<tagCONTROLLER*>(vla_get(sub->vlaControllers, 0)), a);
    EXPECT_EQ(reinterpret_cast<tagCONTROLLER*>(vla_get(sub->vlaControllers, 1)), c);
}

TEST_F(Deleters, ARefusedHostCuDeletionIsShownAfterTheControlUnitWent)
{
    tagCONTROLLER* c = controller(subsystem());
    tagCTRLUNIT* unit = HCu_joinToSegment(host.cu(0x200), segment(c, 0));
    failDeletion(1);
    // False reports the host's refusal and does not mean that nothing happened: the control unit
    // is destroyed, and the host CU stays behind without one. A caller that wants the old state
    // has to back out.
    EXPECT_FALSE(ctrlunit_delete(window(), unit));
    EXPECT_FALSE(isLive(unit));
    ASSERT_NE(hiHCu_find(0x200), nullptr);
    EXPECT_EQ(hiHCu_find(0x200)->lpCtrlunit, nullptr);
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{0x80000022u});
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].window, window());
}

TEST_F(Deleters, ACuInterfaceTakesItsRemoteCopyLinksAlong)
{
    tagCONTROLLER* c = controller(subsystem(), 2);
    tagCTRLUNIT* target = ctrlunit_createInSegment(segment(c, 1));
    tagCUINT* i = cuInt(segment(c, 0));
    tagCUINTCU* link = cuIntCu_create(i, target);
    EXPECT_TRUE(cuInt_delete(window(), i));
    EXPECT_FALSE(isLive(i));
    EXPECT_FALSE(isLive(link));
    // This was the target's one link, and the array pointer itself has to be null, not an array of
    // size 0.
    EXPECT_EQ(target->vlaCuCuIntLinks, nullptr);
    EXPECT_TRUE(calllog_entries().empty()) << "nothing for the host";
}

TEST_F(Deleters, ADeviceSetGoesInOneHostCallAndAFailureLeavesEveryDeviceUnbound)
{
    tagHOS* hos = stringOf(3);
    tagUNIT* unit = first<tagUNIT>(hos->vlaUnits);
    // Copied before the call so that both the members and their order can be compared afterwards.
    const std::vector<tagDEVICE*> devices = elements<tagDEVICE>(unit->vlaDevices);
    OCL set = devicesOf(unit);

    failDeletion(1, 0x80000031u);
    // The devices are unbound whether or not the host agrees, so a refusal leaves three devices
    // and three host devices that no longer know each other.
    EXPECT_FALSE(device_deleteSet(window(), set));
    EXPECT_EQ(elements<tagDEVICE>(unit->vlaDevices), devices) << "no device destroyed";
    for (tagDEVICE* d : devices)
        EXPECT_EQ(d->lpHDev, nullptr);
    EXPECT_EQ(count(TYPE_HDEV), 3) << "the host kept them";
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{0x80000031u});
    ocl_del(set);

    tagHOS* other = stringOf(2);
    tagUNIT* otherUnit = first<tagUNIT>(other->vlaUnits);
    set = devicesOf(otherUnit);
    // The log still holds the refused deletion from above, and the comparison below is with the
    // whole log.
    calllog_clear();
    EXPECT_TRUE(device_deleteSet(window(), set));
    EXPECT_EQ(calllog_entries(), (std::vector<std::string>{"hiDel(2,0x1)"}));
    EXPECT_EQ(vla_size(otherUnit->vlaDevices), 0);
    // The three kept from the refused set are still there: 3 + 2 new - 2 deleted = 3.
    EXPECT_EQ(count(TYPE_HDEV), 3);
    ocl_del(set);
}

TEST_F(Deleters, AStringGoesWithItsUnitsDevicesAndInterfaces)
{
    tagHOS* hos = stringOf(2);
    unit_addToHos(hos, "EMPTY");
    EXPECT_TRUE(hos_delete(window(), hos));
    EXPECT_FALSE(isLive(hos));
    EXPECT_EQ(count(TYPE_UNIT) + count(TYPE_DEVICE) + count(TYPE_HOSINT) + count(TYPE_HDEV), 0);
    EXPECT_EQ(fake.calls("hiDel"), 1) << "the empty unit asks the host nothing";
}

class DeletersInFile : public kwbtest::SavedModelTest {};

// The program binds every device to its host device; a file may hold a
// string whose device has none. Deleting that string, as the user does or
// as opening a file does with a director's former internal string, takes
// the device along without asking the host.
TEST_F(DeletersInFile, AStringWithADeviceWithoutAHostDeviceGoesWhole)
{
    kwbtest::ThrowingFatalEnd fatal;
    tagHOS* hos = string({});
    device_createInUnit(first<tagUNIT>(hos->vlaUnits));
    ASSERT_TRUE(throughAFile("string.kwb"));
    ASSERT_EQ(op_recordsOf(TYPE_HOS).size(), 1u);
    // The model has been read back from the file, so the pointer from before is not used again.
    // The string is found by its type, which is unambiguous because there is exactly one.
    hos = reinterpret_cast<tagHOS*>(op_recordsOf(TYPE_HOS).front());
    ASSERT_EQ(op_recordsOf(TYPE_DEVICE).size(), 1u);
    EXPECT_TRUE(hos_delete(nullptr, hos));
    EXPECT_EQ(op_recordsOf(TYPE_HOS).size() + op_recordsOf(TYPE_UNIT).size() + op_recordsOf(TYPE_DEVICE).size(), 0u);
    // Empty counts would look the same after an ordinary deletion; the trace line shows that the
    // missing host device was noticed.
    EXPECT_NE(kwbtest::imtText().find("a device of unit U without a host device deleted"), std::string::npos);
}

// A reserved partition is deleted under its substitute name: the bytes FF
// FF, '0' and the first digit of its image number in lower-case hex.
TEST_F(Deleters, AReservedPartitionIsRenamedToItsSubstituteBeforeTheHostDeletion)
{
    struct Case {
        const char* name;
        uint32_t imageNum;
        const char* expected;
    };
    // For 0x1A the hex text is "1a" and its first digit gives "01"; 0xB gives "0b". A name that is
    // already a substitute is made anew from the image number, so "07" with image 3 becomes "03",
    // while LP01 is left as it is. The literals are split after \xFF\xFF because a hex escape
    // takes in all hex digits that follow it.
    const Case cases[] = {
        {"*", 5,
         "\xFF\xFF"
         "05"},
        {"*", 0xB,
         "\xFF\xFF"
         "0b"},
        {"*", 0x1A,
         "\xFF\xFF"
         "01"},
        {"\xFF\xFF"
         "07",
         0x3,
         "\xFF\xFF"
         "03"},
        {"LP01", 5, "LP01"},
    };
    tagHPROC* proc = host.proc("P1");
    machine(MACHINE_STYLE_CORVELL, {proc});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        tagHPART* hpart = host.part(proc, c.name, 0, c.imageNum);
        tagLPAR* lpar = HPart_bindToNewLpar(hpart, proc->lpView);
        // The refusal keeps the host partition's record, so its new name can still be read after
        // the call; a deletion that succeeds takes the record away.
        failDeletion(1);
        EXPECT_FALSE(lpar_delete(window(), lpar));
        EXPECT_STREQ(hpart->szName, c.expected);
        EXPECT_TRUE(isLive(lpar)) << "kept, unbound";
        EXPECT_EQ(lpar->lpHPart, nullptr);
        // The refused deletion left the partition in the model, so it is removed by hand before
        // the next case.
        lpar_destroy(lpar);
    }
}

TEST_F(Deleters, APartitionIsDeletedOnTheHostAndAClusterOnlyHere)
{
    tagHPROC* proc = host.proc("P1");
    machine(MACHINE_STYLE_CORVELL, {proc});
    tagLPAR* bound = HPart_bindToNewLpar(host.part(proc, "LP01", 0, 1), proc->lpView);
    // Saved without a host partition: the cluster name is all it has, and its deletion adds no
    // host call to the one for LP01.
    tagLPAR* cluster = lpar_saveNew();
    std::strcpy(cluster->szClusterName, "CLUS1");
    lpar_joinToView(cluster, proc->lpView);
    EXPECT_TRUE(lpar_delete(window(), bound));
    EXPECT_TRUE(lpar_delete(window(), cluster));
    EXPECT_FALSE(isLive(bound));
    EXPECT_FALSE(isLive(cluster));
    EXPECT_EQ(count(TYPE_HPART), 0);
    EXPECT_EQ(fake.calls("hiDel"), 1);
    const std::string trace = traceText();
    EXPECT_NE(trace.find("lpar_delete: P1.LP01"), std::string::npos) << trace;
    // The trace names a partition by its host name and a cluster by its cluster name, both after
    // the processor's.
    EXPECT_NE(trace.find("lpar_delete: P1.CLUS1"), std::string::npos);
}

// CHPID 10 of CSS 0 shares a path with 10 and 11 of CSS 1. Deleting it for CSS 0 destroys the
// shared path, and the two CHPIDs that stay get a floating path each instead of being left without
// one.
TEST_F(Deleters, APathSharedByTwoChannelSubsystemsLeavesTheOtherOnesChpidsOnNewFloatingPaths)
{
    tagHPROC* proc = host.proc("PX", true);
    tagHCS* cs0 = host.cs(proc, 0);
    host.cs(proc, 1);
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {proc});
    tagHCHPID* mine = host.chpid(proc, 0x10, 0);
    tagHCHPID* others[] = {host.chpid(proc, 0x10, 1), host.chpid(proc, 0x11, 1)};
    tagPATH* shared = path(mine);
    for (tagHCHPID* c : others)
        HChpid_bindToPath(c, shared);

    // The CSS is passed as a tagHCP by cast. The last argument 0 shows up in the log as 0x1;
    // path_delete with 1, in the next test, shows up as 0x0.
    EXPECT_TRUE(path_deleteForHCP(window(), shared, reinterpret_cast<tagHCP*>(cs0), 0));
    EXPECT_FALSE(isLive(shared));
    EXPECT_EQ(count(TYPE_HCHPID), 2) << "only the first CSS's CHPID was deleted";
    const auto floating = elements<tagPATH>(m->vlaFloatingPaths);
    // The size has to be exact before the loop: with a third path, 1 - i would wrap around, as i
    // is unsigned, and index outside others.
    ASSERT_EQ(floating.size(), 2u);
    for (size_t i = 0; i < floating.size(); ++i) {
        EXPECT_EQ(elements<tagHCHPID>(floating[i]->vlaPathHChpids), std::vector<tagHCHPID*>{others[1 - i]})
            << "last first";
        EXPECT_EQ(floating[i]->lpMachine, m);
    }
    EXPECT_EQ(calllog_entries(), (std::vector<std::string>{"hiDel(1,0x1)"}));
}

// The CHPIDs go one host call at a time, unlike a device set, so a failure can fall between them.
// Here the first is gone and the second refused: the path stays, empty, and both bindings are
// undone.
TEST_F(Deleters, APathDeletesEachChpidAndStopsAtTheFirstHostFailure)
{
    tagHPROC* proc = host.proc("P1");
    machine(MACHINE_STYLE_CORVELL, {proc});
    tagHCHPID* first = host.chpid(proc, 0x10, 0);
    tagHCHPID* second = host.chpid(proc, 0x11, 0);
    tagPATH* p = path(first);
    HChpid_bindToPath(second, p);
    failDeletion(2);
    EXPECT_FALSE(path_delete(window(), p, 1));
    EXPECT_TRUE(isLive(p));
    EXPECT_TRUE(p->vlaPathHChpids == nullptr || vla_size(p->vlaPathHChpids) == 0);
    EXPECT_EQ(count(TYPE_HCHPID), 1) << "the second is still on the host";
    EXPECT_EQ(second->lpPath, nullptr);
    // The line after the refused deletion comes from fetching the messages for the error that is
    // shown.
    EXPECT_EQ(calllog_entries(),
              (std::vector<std::string>{"hiDel(1,0x0)", "hiDel(1,0x0)", "hiGetMessages(0x80000022)"}))
        << "local only";
}

TEST_F(Deleters, TheOnlyViewOfAMachinesOnlyDomainTakesTheMachineUnlessItsStyleIsChanging)
{
    // The first round must leave no machine behind, or the count of 1 in the second would not
    // hold.
    for (bool changing : {false, true}) {
        SCOPED_TRACE(changing);
        tagHPROC* proc = host.proc(changing ? "P2" : "P1");
        tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {proc});
        path(host.chpid(proc, 0x10, 0));
        HPart_bindToNewLpar(host.part(proc, "LP01", 0, 1), proc->lpView);
        if (changing)
            m->wStyle |= MACHINE_STYLE_CHANGING;
        // Reset so that the 1 expected below can only come from view_delete.
        setSCTCChanged(0);
        EXPECT_TRUE(view_delete(window(), proc->lpView));
        EXPECT_EQ(getSCTCChanged(), 1);
        EXPECT_EQ(isLive(m), changing);
        EXPECT_EQ(getNMachines(), changing ? 1 : 0);
        if (changing) {
            EXPECT_EQ(vla_size(m->vlaDomains), 0);
            // While its style is changing, the machine outlives its last domain, so the test
            // removes it itself.
            machine_destroy(m);
        }
    }
    EXPECT_EQ(count(TYPE_HPROC) + count(TYPE_HCHPID) + count(TYPE_HPART) + count(TYPE_PATH), 0);
}

TEST_F(Deleters, AMachineDeletesThePathsConnectionsThenEveryDomain)
{
    tagHPROC* a = host.proc("PA");
    tagHPROC* b = host.proc("PB");
    tagMACHINE* m = machine(MACHINE_STYLE_MDF, {a, b});
    path(host.chpid(a, 0x10, 0));
    path(host.chpid(b, 0x21, 0));
    EXPECT_TRUE(machine_delete(window(), m));
    EXPECT_EQ(getNMachines(), 0);
    EXPECT_EQ(count(TYPE_DOMAIN) + count(TYPE_VIEW) + count(TYPE_LPAR) + count(TYPE_PATH) + count(TYPE_HPROC), 0);
}

// The four rounds work on the same objects, so each depends on the one before having been backed
// out completely: the last deletes the very machine the first one failed on.
TEST_F(Deleters, AHostFailureReturnsFalseAndBackingOutRestoresEverything)
{
    tagHPROC* a = host.proc("PA");
    tagHPROC* b = host.proc("PB");
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {a, b});
    path(host.chpid(a, 0x10, 0));
    HPart_bindToNewLpar(host.part(a, "LP01", 0, 1), a->lpView);
    // A reserved partition, so that deleting the machine also renames a host partition, which the
    // backing out has to reverse.
    HPart_bindToNewLpar(host.part(b, "*", 0, 2), b->lpView);
    tagCONTROLLER* c = controller(subsystem(), 2);
    HCu_joinToSegment(host.cu(0x300), segment(c, 1));
    tagHOS* hos = stringOf(2);
    backedOut([&] {
        // The first deletion goes through and the second fails, so something already deleted has
        // to come back too.
        failDeletion(2);
        EXPECT_FALSE(machine_delete(window(), m));
        EXPECT_EQ(shownCodes().size(), 1u);
    });
    backedOut([&] {
        failDeletion(1);
        EXPECT_FALSE(controller_delete(window(), c));
    });
    backedOut([&] {
        failDeletion(1);
        EXPECT_FALSE(hos_delete(window(), hos));
    });
    backedOut([&] { EXPECT_TRUE(machine_delete(window(), m)); });
}

TEST_F(Deleters, ADirectorsHostSwitchTakesItsSocketsAndTheDirectorFollows)
{
    tagHSWITCH* sw = host.hswitch(0x21);
    tagDIR* dir = dir_saveNew();
    HSwitch_joinToDir(sw, dir);
    // Binding a port gives the director a socket, three in all; the last of them is then marked
    // with DIRSOC_CUP.
    for (uint32_t number : {5u, 6u, 0xFEu})
        HPort_bindToDir(host.port(sw, number), dir);
    reinterpret_cast<tagDIRSOC*>(vla_getLast(dir->vlaDirSocs))->wFlags |= DIRSOC_CUP;

    failDeletion(1);
    EXPECT_FALSE(dir_delete(window(), dir));
    EXPECT_EQ(vla_size(dir->vlaDirSocs), 3);
    EXPECT_EQ(dir->lpHSwitch, nullptr) << "unbound before the host was asked";
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{0x80000022u});
    // The failed attempt left the two apart. Without joining them again the second dir_delete
    // would have no host switch to delete, and the lookup of 0x21 at the end would still find it.
    HSwitch_joinToDir(sw, dir);

    EXPECT_TRUE(dir_delete(window(), dir));
    EXPECT_EQ(count(TYPE_DIR) + count(TYPE_DIRSOC) + count(TYPE_DIRPORT), 0);
    EXPECT_EQ(hiHSwitch_find(0x21), nullptr);
}

TEST_F(Deleters, ACrossbarSwitchLeavesNeitherPortsNorLinksNorItsOrphanEntry)
{
    tagSWITCH* crossbar = switch_saveNew(4, 2);
    EXPECT_TRUE(switch_delete(window(), crossbar));
    EXPECT_FALSE(isLive(crossbar));
    EXPECT_EQ(count(TYPE_PORT) + count(TYPE_LINK), 0);
    // An entry left on the list would point at a destroyed switch.
    EXPECT_EQ(ocl_size(getOCLSwitchOrphans()), 0);
}

TEST_F(Deleters, APhysicalChannelSubsystemDeletesItsHostOneAndThePathsLeftEmpty)
{
    tagHPROC* proc = host.proc("PX", true);
    tagHCS* cs0 = host.cs(proc, 0);
    tagHCS* cs1 = host.cs(proc, 1);
    machine(MACHINE_STYLE_CORVELL, {proc});
    tagPCS* pcs = HCS_bindToNewPCS(cs1);
    HCS_bindToNewPCS(cs0);
    tagPATH* ofCs1 = path(host.chpid(proc, 0x10, 1));
    tagPATH* ofCs0 = path(host.chpid(proc, 0x10, 0));

    failDeletion(1);
    EXPECT_FALSE(PCS_delete(window(), pcs));
    EXPECT_TRUE(isLive(pcs));
    EXPECT_EQ(pcs->lpHCs, nullptr) << "the caller backs the unbinding out";
    EXPECT_EQ(cs1->lpPcs, nullptr);
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{0x80000022u});
    // After the refusal nothing ties this object to cs1 any more, so it is destroyed and a new one
    // bound for the second attempt.
    PCS_destroy(pcs);
    pcs = HCS_bindToNewPCS(cs1);

    // Without a window the host deletion leaves the emptied path.
    EXPECT_TRUE(PCS_delete(nullptr, pcs));
    EXPECT_FALSE(isLive(pcs));
    // Its one CHPID belonged to CSS 1, so the path was emptied and went; the path of CSS 0 keeps
    // its CHPID and stays.
    EXPECT_FALSE(isLive(ofCs1));
    EXPECT_TRUE(isLive(ofCs0));
    EXPECT_EQ(count(TYPE_HCS), 1);
    EXPECT_EQ(count(TYPE_PCS), 1);
}

TEST_F(Deleters, EachHostObjectDeleterSendsItsObjectAndShowsAFailure)
{
    struct Case {
        const char* what;
        std::function<bool(HWND)> remove;
    };
    tagHOPSYS* os = host.opsys("OS1");
    tagHEDT* edt = host.edt(os, "01");
    tagHESOTERIC* esoteric = host.esoteric(edt, "TAPES");
    tagHSWITCH* sw = host.hswitch(0x21);
    tagDIR* dir = dir_saveNew();
    HSwitch_joinToDir(sw, dir);
    tagHSWITCHCONFIG* config = host.switchConfig(sw, "CFG1");
    // The order is from the inside out: the esoteric belongs to the EDT and the EDT to the OS
    // configuration, so each object still exists when its turn comes.
    const Case cases[] = {
        {"esoteric", [&](HWND w) { return HEsoteric_delete(w, esoteric); }},
        {"EDT", [&](HWND w) { return HEDT_delete(w, edt); }},
        {"switch configuration", [&](HWND w) { return HSwitchConfig_delete(w, config); }},
        {"OS configuration", [&](HWND w) { return HOpsys_delete(w, os); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        diClearHIErrorLog();
        calllog_clear();
        failDeletion(1);
        EXPECT_FALSE(c.remove(window()));
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{0x80000022u});
        // The scripted failure covers one call, so the same object can now be deleted. A null
        // window still asks the host, with the same line in the log.
        EXPECT_TRUE(c.remove(nullptr));
        EXPECT_EQ(calllog_entries(),
                  (std::vector<std::string>{"hiDel(1,0x1)", "hiGetMessages(0x80000022)", "hiDel(1,0x1)"}));
    }
    EXPECT_EQ(count(TYPE_HOPSYS) + count(TYPE_HEDT) + count(TYPE_HESOTERIC) + count(TYPE_HSWITCHCONFIG), 0);
    EXPECT_TRUE(isLive(dir));
}

} // namespace
