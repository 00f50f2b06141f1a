/*
 * Checks the look-ups that lead from one record to a related one, between host records such as
 * CHPIDs, control units, devices and switches and physical ones such as paths, directors,
 * controllers and strings. A test builds a small configuration with the fixture's helpers, asks a
 * look-up and compares the pointer it gives with the record just made. Several tests make two
 * records with the same number, so that the rule for which of them wins is checked too. The
 * iterator tests pass a set by address, read the returned size as that of the whole set, and
 * delete the set themselves.
 */
#include "di/find.h"

#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "di/dirsoc.h"
#include "di/hiterat.h"
#include "di/relsets.h"
#include "hi/hobj.h"
#include "objs/set.h"
#include "phys_model.h"
#include "saved_model.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"

namespace {

using kwbtest::PhysModelTest;

class FindTest : public PhysModelTest {};

// The director's control-unit port with an internal link in place of its
// plug.
tagDIRLINK* internalLinkOf(tagDIR* dir)
{
    tagDIRSOC* socket = dirSoc_create(0xFE, dir);
    socket->wFlags |= DIRSOC_CUP;
    // The plug goes and the pointer is cleared before the link is made, so that the socket never
    // points to a destroyed record when dirLink_createInDirSoc works on it.
    dirPlug_destroy(socket->lpDirPL);
    socket->lpDirPL = nullptr;
    return dirLink_createInDirSoc(socket);
}

TEST_F(FindTest, TheoreticalPathTypeFollowsTheChpidType)
{
    tagHPROC* p = host.proc("P1");
    // Pairs of CHPID type and expected path type. Several types fold into one: 1 and 2 give 1, 3
    // and 17 give 2, and 10, 27 and 34 give 5.
    const std::pair<uint32_t, int32_t> cases[] = {{1, 1}, {2, 1}, {3, 2}, {6, 4}, {10, 5}, {27, 5}, {34, 5}, {17, 2}};
    for (auto [type, pathType] : cases) {
        // The type doubles as the CHPID number, which keeps the eight CHPIDs of the one processor
        // distinct.
        tagHCHPID* c = host.chpid(p, type, 0, type);
        EXPECT_EQ(HChpid_theoreticalPathType(c), pathType) << "type " << type;
    }
}

TEST_F(FindTest, PathOfAChpidGoesThroughTheViewsTable)
{
    tagHPROC* p = host.proc("P1", true);
    host.cs(p, 0);
    host.cs(p, 1);
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {p});
    tagHCHPID* c = host.chpid(p, 0x10, 1);
    // The view maps CHPID 0x10 to 0x20. The path is therefore looked for under 0x20, and the
    // reverse look-up below takes 0x20 as well.
    p->lpView->alChpidMap[0x10] = 0x20;
    // Both paths have the number 0x20 and differ only in lCssId. The one of CSS 0 is made first,
    // so a search by number alone would stop at the wrong one.
    tagPATH* other = path_addToMachine(0x20, 2, m); // of CSS 0
    tagPATH* wanted = path_addToMachine(0x20, 2, m);
    wanted->lCssId = 1;
    EXPECT_EQ(HChpid_findPath(c, m), wanted);
    EXPECT_NE(HChpid_findPath(c, m), other);
    EXPECT_EQ(path(c), wanted);
    EXPECT_EQ(machine_findHChpidWithID(m, 1, 0x20), c);
    EXPECT_EQ(machine_findHChpidWithID(m, 1, 0x21), nullptr);
}

TEST_F(FindTest, PathFindsOnlyAChpidInTheCurrentView)
{
    tagHPROC* a = host.proc("PA");
    tagHPROC* b = host.proc("PB");
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {a, b});
    tagHCHPID* ca = host.chpid(a, 5, 0);
    tagHCHPID* cb = host.chpid(b, 5, 0);
    tagPATH* shared = path(cb);
    // CHPID 5 of both processors has to land on one path, or the rest of the test would not show
    // how the view chooses between them.
    ASSERT_EQ(path(ca), shared);
    // PA's view is the current one at first. The variant that names a processor does not depend on
    // that and finds PB's CHPID all the same.
    EXPECT_EQ(path_findHChpid(shared), ca);
    EXPECT_EQ(path_findHChpidForHProc(shared, b), cb);
    setCurrentView(b);
    EXPECT_EQ(path_findHChpid(shared), cb);
    // PA's domain holds PB's view too, so -1 here leaves neither view current: no CHPID is found
    // and path_HChpidSet adds nothing.
    HProc_domain(a)->lCurrentView = -1;
    EXPECT_EQ(path_findHChpid(shared), nullptr);
    OCL chpids = set_new(4);
    EXPECT_EQ(path_HChpidSet(shared, &chpids), 0);
    ocl_del(chpids);
    (void)m;
}

TEST_F(FindTest, HostRecordsByNumber)
{
    tagHCU* first = host.cu(0x100);
    // Two control units may carry the same number; the one made first is the answer.
    tagHCU* second = host.cu(0x100);
    EXPECT_EQ(HCu_find(0x100), first);
    EXPECT_NE(HCu_find(0x100), second);
    EXPECT_EQ(HCu_find(0x200), nullptr);
    std::strcpy(second->szCuSerial, "AB1");
    EXPECT_EQ(HCuPool_findHCuBySerial("AB1"), second);
    // Serials are compared with regard to case.
    EXPECT_EQ(HCuPool_findHCuBySerial("ab1"), nullptr);

    tagHDEV* d1 = host.dev(0x01000000);
    tagHDEV* d2 = host.dev(0x01000001);
    // The number asked for below is matched against the upper sixteen bits: 0x01000000 and
    // 0x01000001 belong to 0x0100, while this device belongs to 0x0101 and stays out.
    host.dev(0x01010000);
    std::strcpy(d1->szSerial, "S1");
    std::strcpy(d2->szSerial, "S2");
    OCL list = ocl_new(4);
    // A null serial does not filter. The result is the length of the list and not the number of
    // matches: the next call matches only d2, yet returns 3 because two entries were there before.
    EXPECT_EQ(HDev_findSet(0x0100, nullptr, &list), 2);
    EXPECT_EQ(HDev_findSet(0x0100, "S2", &list), 3); // appended again
    EXPECT_EQ(ocl_at(list, 2), reinterpret_cast<intptr_t>(d2));
    ocl_del(list);
}

// A held look-up answers as the pool walk: the first switch of a number in
// pool order (a slot freed low in the pool and taken again puts the newest
// switch first), and null for a number without one. The table goes with the
// last hold: a switch made after it is found.
TEST_F(FindTest, HeldSwitchNumbersAnswerAsThePoolWalk)
{
    tagHSWITCH* freed = host.hswitch(0x30);
    host.hswitch(0x21);
    tagHSWITCH* older = host.hswitch(0x30);
    host.hswitch(0x10);
    HObj_destroy(freed);
    tagHSWITCH* newer = host.hswitch(0x30);
    ASSERT_LT(newer, older); // the freed slot, first in the pool
    // 0x30, at index 3, is the doubled number. 0x00, 0x31 and 0xFFFFFFFF have no switch and must
    // give null both ways.
    const uint32_t numbers[] = {0x00, 0x10, 0x21, 0x30, 0x31, 0xFFFFFFFF};
    // Taken before any hold exists, so these answers come from the pool walk and serve as the
    // reference.
    std::vector<tagHSWITCH*> walked;
    for (uint32_t number : numbers)
        walked.push_back(HSwitch_find(number));
    EXPECT_EQ(walked[3], newer);
    {
        const HSwitchNumbersHeld outer;
        {
            const HSwitchNumbersHeld inner;
            for (size_t i = 0; i < std::size(numbers); ++i)
                EXPECT_EQ(HSwitch_find(numbers[i]), walked[i]) << std::hex << numbers[i];
        }
        EXPECT_EQ(HSwitch_find(0x30), newer); // still held after the inner hold
    }
    // 0x31 was answered with null under the hold. A table that outlived the last hold would go on
    // saying so for this switch.
    tagHSWITCH* later = host.hswitch(0x31);
    const HSwitchNumbersHeld again;
    EXPECT_EQ(HSwitch_find(0x31), later);
}

// A held look-up of a port answers as the walk over the switch's ports: the
// first of a number in array order, null for a number without one, each
// switch from its own ports. The tables go with the last hold: a port made
// after it is found.
TEST_F(FindTest, HeldPortNumbersAnswerAsThePortWalk)
{
    tagHSWITCH* sw = host.hswitch(0x21);
    tagHSWITCH* other = host.hswitch(0x22);
    // The ports go in unsorted and 0xC3 goes in twice, so the answers cannot rest on sorted or
    // unique numbers.
    host.port(sw, 0xC4);
    tagHPORT* first = host.port(sw, 0xC3);
    host.port(sw, 0xC3);
    host.port(sw, 0x05);
    tagHPORT* others = host.port(other, 0x07);
    const uint32_t numbers[] = {0x00, 0x05, 0xC3, 0xC4, 0xC5, 0xFFFFFFFF};
    std::vector<tagHPORT*> walked;
    for (uint32_t number : numbers)
        walked.push_back(HPort_find(sw, number));
    EXPECT_EQ(walked[2], first);
    {
        const HSwitchNumbersHeld held;
        for (size_t i = 0; i < std::size(numbers); ++i)
            EXPECT_EQ(HPort_find(sw, numbers[i]), walked[i]) << std::hex << numbers[i];
        // Port 0x07 is only on the second switch and 0x05 only on the first. An answer from the
        // wrong switch's ports would fail both checks.
        EXPECT_EQ(HPort_find(other, 0x07), others);
        EXPECT_EQ(HPort_find(other, 0x05), nullptr);
    }
    // Asked for under the first hold, 0xC5 had no port; the new hold has to take in the one made
    // since.
    tagHPORT* later = host.port(sw, 0xC5);
    const HSwitchNumbersHeld again;
    EXPECT_EQ(HPort_find(sw, 0xC5), later);
}

TEST_F(FindTest, DynamicPortOfALink)
{
    tagHPROC* p = host.proc("P1");
    // The last argument names switch 0x21, which is made only further down, so that the case
    // without a switch can be checked first.
    tagHCHPID* c = host.chpid(p, 5, 0, 17, 1, 0, false, 0x21);
    tagHCU* cu = host.cu(0x100);
    tagHCUCHPID* link = host.cuChpid(cu, c);
    EXPECT_EQ(HCuChpid_find(cu, c), link);
    // Flag and switch are both needed: with 'N' the address 0xC4 counts for nothing, and with 'Y'
    // the answer stays null until switch 0x21 exists.
    link->eDLAFlg = 'N';
    link->ulDLA = 0xC4;
    EXPECT_EQ(HCuChpid_dynamicHPort(link), nullptr); // no link address
    link->eDLAFlg = 'Y';
    EXPECT_EQ(HCuChpid_dynamicHPort(link), nullptr); // no such switch
    tagHSWITCH* sw = host.hswitch(0x21);
    // A port with another number comes first, so that taking just any port of the switch would
    // fail.
    host.port(sw, 0xC3);
    tagHPORT* port = host.port(sw, 0xC4);
    EXPECT_EQ(HCuChpid_dynamicHPort(link), port);
}

TEST_F(FindTest, DirectorWhoseInternalLinkLinksNothing)
{
    tagDIR* dir = dir_saveNew();
    EXPECT_EQ(dir_findInternalDirLink(dir), nullptr);
    tagDIRLINK* link = internalLinkOf(dir);
    EXPECT_EQ(dir_findInternalDirLink(dir), link);
    // The link itself is found, but with nothing on it there is neither a controller nor a string
    // to reach, and both look-ups answer null.
    EXPECT_EQ(dir_findInternalController(dir), nullptr);
    EXPECT_EQ(dir_findInternalHos(dir), nullptr);
}

TEST_F(FindTest, ADirectorsInternalSegmentWithSeveralControlUnitsIsFound)
{
    EXPECT_EQ(diConfigHasMultipleDirCUs(), 0) << "no director";
    tagDIR* dir = dir_saveNew();
    tagDIRLINK* link = internalLinkOf(dir);
    EXPECT_EQ(diConfigHasMultipleDirCUs(), 0) << "an internal link that links nothing";
    tagCONTROLLER* c = controller(subsystem(), 2);
    // A new link may come without a list, so it is made on demand.
    if (!link->vlaSubs)
        link->vlaSubs = vla_saveNew(1);
    vla_append(link->vlaSubs, reinterpret_cast<intptr_t>(cuInt(segment(c, 0))));
    ASSERT_EQ(dir_findInternalController(dir), c);
    // The link leads to segment 0 while the entries go to segment 1 of the same controller, so the
    // check has to look beyond the linked segment. The same pointer is appended both times: it is
    // the second entry, not a second record, that turns the answer from 0 to 1.
    const auto unit = reinterpret_cast<intptr_t>(cuInt(segment(c, 1)));
    vla_append(segment(c, 1)->vlaCtrlunits, unit);
    EXPECT_EQ(diConfigHasMultipleDirCUs(), 0) << "one control unit";
    vla_append(segment(c, 1)->vlaCtrlunits, unit);
    EXPECT_EQ(diConfigHasMultipleDirCUs(), 1);
}

class FindInFileTest : public kwbtest::SavedModelTest {};

// The program links one interface to a director's internal link; a file may
// hold two, and then no controller is the internal one.
TEST_F(FindInFileTest, ADirectorsInternalLinkToTwoInterfacesGivesNoInternalController)
{
    // While this object stands a fatal end arrives as an exception, so one raised during the save
    // or the load fails this test alone.
    kwbtest::ThrowingFatalEnd fatal;
    for (uint32_t interfaces : {1u, 2u}) {
        tagDIR* dir = dir_saveNew();
        // The switch number notes how many interfaces the link gets: 0x21 for one, 0x22 for two.
        // After the reload it is what tells the directors apart.
        HSwitch_joinToDir(host.hswitch(0x20 + interfaces), dir);
        tagDIRLINK* link = internalLinkOf(dir);
        if (!link->vlaSubs)
            link->vlaSubs = vla_saveNew(1);
        // Each interface belongs to a controller of its own, so two of them mean two candidates
        // and not one controller met twice.
        for (uint32_t i = 0; i < interfaces; ++i)
            vla_append(link->vlaSubs, reinterpret_cast<intptr_t>(cuInt(segment(controller(subsystem(), 1), 0))));
    }
    ASSERT_TRUE(throughAFile("directors.kwb"));
    ASSERT_EQ(op_recordsOf(TYPE_DIR).size(), 2u);
    for (tagHEADER* record : op_recordsOf(TYPE_DIR)) {
        auto* dir = reinterpret_cast<tagDIR*>(record);
        const uint32_t interfaces = dir->lpHSwitch->ulSwitchNum - 0x20;
        SCOPED_TRACE(interfaces);
        EXPECT_EQ(dir_findInternalController(dir) != nullptr, interfaces == 1);
        if (interfaces == 2) {
            EXPECT_EQ(dir_findInternalHos(dir), nullptr);
        }
    }
    EXPECT_EQ(diConfigHasMultipleDirCUs(), 0);
    // The message gives the switch number in hexadecimal: 22 is the director with two interfaces.
    EXPECT_NE(kwbtest::imtText().find("switch 22: internal link has 2 interfaces, none used"), std::string::npos);
}

TEST_F(FindTest, ControllerSidesOfHostObjects)
{
    tagHCU* hcu = host.cu(0x100);
    tagHDEV* hdev = host.dev(0x01000000);
    EXPECT_EQ(HCu_findController(hcu), nullptr);
    EXPECT_EQ(HDev_findHos(hdev), nullptr);
    tagCONTROLLER* c = controller(subsystem());
    // This one join serves the look-ups in both directions: from the control unit to its segment
    // and controller, and from the segment's interface back to the control unit.
    HCu_joinToSegment(hcu, segment(c, 0));
    tagHOS* hos = string({hdev}, devInt(segment(c, 0)));
    EXPECT_EQ(HCu_findController(hcu), c);
    EXPECT_EQ(HCu_findSegment(hcu), segment(c, 0));
    EXPECT_EQ(cuInt_findFirstHCu(cuInt(segment(c, 0))), hcu);
    EXPECT_EQ(HDev_findHos(hdev), hos);
}

class IteratorTest : public PhysModelTest {};

TEST_F(IteratorTest, CommunicatorCablesJoinTheControllersOfASubsystem)
{
    // With group 0 the set holds only the control unit of the own segment. With group 1 the one
    // joined to the other controller of the subsystem comes too, so the size is 2.
    for (int32_t comGroup : {0, 1}) {
        tagSUBSYSTEM* sub = subsystem("3990", comGroup);
        tagCONTROLLER* own = controller(sub);
        tagCONTROLLER* other = controller(sub);
        tagHCU* a = host.cu(0x100);
        tagHCU* b = host.cu(0x200);
        HCu_joinToSegment(a, segment(own, 0));
        HCu_joinToSegment(b, segment(other, 0));
        OCL set = set_new(4);
        EXPECT_EQ(devInt_HCuComSet(devInt(segment(own, 0)), &set), comGroup != 0 ? 2 : 1);
        EXPECT_EQ(ocl_at(set, 0), reinterpret_cast<intptr_t>(a));
        // Asking again with the same set adds nothing, so the size stays as it was.
        EXPECT_EQ(devInt_HCuComSet(devInt(segment(own, 0)), &set), comGroup != 0 ? 2 : 1);
        ocl_del(set);
    }
}

TEST_F(IteratorTest, StringsGiveTheirPairedControllersAndBoundDevices)
{
    tagCONTROLLER* c = controller(subsystem(), 2);
    tagHCU* a = host.cu(0x100);
    tagHCU* b = host.cu(0x200);
    HCu_joinToSegment(a, segment(c, 0));
    HCu_joinToSegment(b, segment(c, 1));
    tagHDEV* d1 = host.dev(0x01000000);
    tagHDEV* d2 = host.dev(0x01010000);
    tagHOS* unpaired = string({d1});
    tagHOS* paired = string({d2}, devInt(segment(c, 1)));
    // This device has no host device, so hos_HDevSet has to pass over it and give only d2 for the
    // string.
    device_createInUnit(first<tagUNIT>(paired->vlaUnits)); // unbound

    OCL set = set_new(4);
    EXPECT_EQ(hos_HCuComSet(unpaired, &set), 0);
    EXPECT_EQ(hos_HCuComSet(paired, &set), 1);
    // The string is paired with segment 1 alone, so a does not come although its segment is on the
    // same controller.
    EXPECT_EQ(ocl_at(set, 0), reinterpret_cast<intptr_t>(b));
    ocl_del(set);

    OCL devices = set_new(4);
    EXPECT_EQ(hos_HDevSet(paired, &devices), 1);
    // The size grows to 2 when d1 joins d2, and asking for the first string again leaves it there.
    EXPECT_EQ(hos_HDevSet(unpaired, &devices), 2);
    EXPECT_EQ(hos_HDevSet(paired, &devices), 2);
    ocl_del(devices);

    OCL cus = set_new(4);
    EXPECT_EQ(controller_HCuSet(c, &cus), 2);
    // The control unit of segment 1 is already in the set from the call for the whole controller.
    EXPECT_EQ(cuInt_HCuSet(cuInt(segment(c, 1)), &cus), 2);
    ocl_del(cus);
}

} // namespace

namespace {

TEST_F(FindTest, ChpidsOfAContainerAndTheSwitchPortOfASpannedChpid)
{
    tagHPROC* x = host.proc("PX", true);
    tagHCS* cs0 = host.cs(x, 0);
    tagHCS* cs1 = host.cs(x, 1);
    machine(MACHINE_STYLE_CORVELL, {x});
    // One CHPID 0x30 spanned over two channel subsystems: the mask 0xC0 has one bit each for CSS 0
    // and CSS 1, and there is an instance in each.
    tagHCHPID* in0 = host.chpid(x, 0x30, 0, 17, 4, 0xC0);
    tagHCHPID* in1 = host.chpid(x, 0x30, 1, 17, 4, 0xC0);
    EXPECT_NE(path(in0), path(in1)); // one path per CSS
    EXPECT_EQ(HCP_findHChpidWithID(reinterpret_cast<tagHCP*>(cs1), 0x30), in1);
    EXPECT_EQ(HCP_findHChpidWithID(reinterpret_cast<tagHCP*>(cs0), 0x31), nullptr);
    EXPECT_EQ(path_findHChpidForHCP(in1->lpPath, reinterpret_cast<tagHCP*>(cs1)), in1);

    // Null as long as no instance is connected. Below, only the second instance gets a port, so
    // the search must go on past CSS 0.
    EXPECT_EQ(HProc_findHPortForSpannedChpid(x, 0x30, 0xC0), nullptr);
    tagHPORT* port = host.port(host.hswitch(0x21), 0xC4);
    in1->lpHPort = port; // only the instance in CSS 1 is connected
    EXPECT_EQ(HProc_findHPortForSpannedChpid(x, 0x30, 0xC0), port);
    // An instance spanned with another mask than the one asked for.
    kwbtest::ThrowingFatalEnd fatal;
    EXPECT_THROW(HProc_findHPortForSpannedChpid(x, 0x30, 0x80), kwbtest::FatalEnd);
}

} // namespace

namespace {

TEST_F(IteratorTest, PathsOfAMachineAndOfAPhysicalChannelSubsystem)
{
    tagHPROC* x = host.proc("PX", true);
    host.cs(x, 0);
    tagHCS* cs1 = host.cs(x, 1);
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {x});
    tagPATH* p0 = path(host.chpid(x, 0x10, 0));
    tagPATH* p1 = path(host.chpid(x, 0x11, 1));
    tagPATH* floating = path(host.chpid(x, 0x12, 1), true);
    tagPATH* empty = path_addToMachine(-1, 0, m); // carries no CHPID
    ASSERT_EQ(p0->lNumber, 0x10);
    // A current view: the third CHPID got a numbered path after all.
    EXPECT_EQ(floating->lNumber, 0x12);

    OCL paths = set_new(4);
    // The paths of CHPIDs 0x10, 0x11 and 0x12. The empty path joins them only once a CHPID is
    // bound to it, which makes 4.
    EXPECT_EQ(machine_pathSet(m, &paths), 3);
    EXPECT_FALSE(set_in(paths, reinterpret_cast<intptr_t>(empty)));
    HChpid_bindToPath(host.chpid(x, 0x13, 0), empty);
    EXPECT_EQ(machine_pathSet(m, &paths), 4);
    HProc_domain(x)->lCurrentView = -1;
    // Without a current view one of the four paths is no longer given. That shows only in a fresh
    // set, because the first one already holds all four.
    OCL hidden = set_new(4);
    EXPECT_EQ(machine_pathSet(m, &hidden), 3);
    ocl_del(hidden);
    HProc_domain(x)->lCurrentView = 0;
    ocl_del(paths);

    OCL ofCss1 = set_new(4);
    // CHPIDs 0x11 and 0x12 are in CSS 1, 0x10 and 0x13 in CSS 0, hence two paths.
    EXPECT_EQ(PCS_pathSet(HCS_bindToNewPCS(cs1), &ofCss1), 2);
    EXPECT_EQ(ocl_at(ofCss1, 0), reinterpret_cast<intptr_t>(p1));
    ocl_del(ofCss1);
}

} // namespace
