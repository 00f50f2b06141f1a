/*
 * Checks the queries that answer from routes: the routes of a list of attachments, whether an
 * attachment has a route and a permitted one, what a CHPID or a CU says about its attachments, and
 * whether a proposed attachment comes in through a given CU interface. The tests cable a small
 * model with the helpers inherited from RouteModel, attach CHPIDs to the control unit cu, ask the
 * query and compare routes as lists of element pointers from start to target. Several tests then
 * change one link address, mask or dedication and ask again, so the answers must follow the
 * current data. Lists passed in stay the caller's to free; route lists come back owned by a
 * temporary or a smart pointer.
 */
#include "di/route.h"

#include <gtest/gtest.h>

#include "di/sctcinfo.h"
#include "di/view.h"
#include "objs/ocl.h"
#include "route_fixture.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::Elements;

class RouteQueries : public kwbtest::RouteModel {
protected:
    // A CU-CHPID list of the entries, in order; the caller frees it.
    static OCL listOf(std::initializer_list<const void*> entries)
    {
        OCL list = ocl_new(4);
        // ocl_add returns the list to go on with, so its result replaces the handle each time. An
        // entry goes in as a bare integer, so the list itself does not tell an attachment from any
        // other record.
        for (const void* entry : entries)
            list = ocl_add(list, reinterpret_cast<intptr_t>(entry));
        return list;
    }
    static std::vector<Elements> routesOfList(std::initializer_list<const void*> entries, const void* through)
    {
        OCL list = listOf(entries);
        // routesOf copies the elements while the temporary that owns the route list still lives,
        // which is until the end of this statement. The OCL list can be freed after that.
        std::vector<Elements> routes = routesOf(HCuChpids_getRoutes(list, through).get());
        ocl_del(list);
        return routes;
    }
    // A CHPID cabled straight to the interface of the target segment.
    tagHCHPID* cabledTo(int s)
    {
        // With s = 0 the CHPID reaches cu; with s = 1 its cable ends at the other segment and an
        // attachment to cu has no route.
        tagHCHPID* c = chpid(3);
        hang(c->lpPath, targetInt(s));
        return c;
    }
};

TEST_F(RouteQueries, AListGivesTheRoutesOfItsEntriesInEntryOrder)
{
    EXPECT_TRUE(routesOfList({}, nullptr).empty());

    tagDIR* dir = director(1, {0x10, 0x20, 0x11});
    // No director here is switch 7, so the link address 0x20 is applied on the director the CHPID
    // enters.
    tagHCHPID* viaDir = chpid(3, 7);
    tagDIRPORT* entry = entryOf(viaDir, dir, 0x10);
    tagDIRLINK* exit = linkToTarget(dir, 0x20);
    tagHCUCHPID* throughDir = attach(viaDir, cu, 0x20);
    tagHCHPID* direct = cabledTo(0);
    tagHCUCHPID* straight = attach(direct, cu);
    tagCUINT* source = targetInt(1);
    // The target's second interface becomes a source: the routes of a CU interface link start at
    // that interface, not at a CHPID path.
    hang(dirLink(dir, 0x11), source);
    tagCUINTCU* link = cuIntCu_create(source, cu->lpCtrlunit);
    link->lDLA = 0x20;
    // The order is that of the list passed below (straight, link, throughDir), not the order in
    // which the records were made, where throughDir came first.
    const std::vector<Elements> all = {
        {direct->lpPath, targetInt()},
        {source, dir_findDirSoc(dir, 0x11)->lpDirPL, exit, targetInt()},
        {viaDir->lpPath, entry, exit, targetInt()},
    };
    EXPECT_EQ(routesOfList({straight, link, throughDir}, nullptr), all);
    EXPECT_EQ(routesOfList({straight, link, throughDir}, dir), (std::vector<Elements>{all[1], all[2]}))
        << "each entry's routes are kept to those through the director";
    EXPECT_EQ(routesOf(HCuChpids_getRoutesForOne(link, nullptr).get()), (std::vector<Elements>{all[1]}));
    // The direct cable passes no director, so the filter leaves an empty list and raises no
    // failure.
    EXPECT_EQ(routesOf(HCuChpid_getRoutes(straight, dir).get()), (std::vector<Elements>{}));
}

TEST_F(RouteQueries, AListOfWrongEntriesIsAnInternalFailure)
{
    tagHCHPID* managed = managedChpid(proc, 0x40, "CL");
    path(managed);
    // A managed CHPID needs its CU as the next entry. Here the list ends before one comes; below,
    // another CHPID stands in its place, and then a CU stands without a CHPID before it.
    OCL trailing = listOf({attach(cabledTo(0), cu), managed});
    OCL pairWithoutCu = listOf({managed, managed});
    OCL loneCu = listOf({cu});
    EXPECT_INTERNAL_FAILURE(HCuChpids_getRoutes(trailing, nullptr));
    EXPECT_INTERNAL_FAILURE(HCuChpids_getRoutes(pairWithoutCu, nullptr));
    EXPECT_INTERNAL_FAILURE(HCuChpids_getRoutes(loneCu, nullptr));
    // The casts put a record of the wrong kind behind the right pointer type, so the queries must
    // look at the record itself to notice.
    EXPECT_INTERNAL_FAILURE(HCuChpid_isPermitted(reinterpret_cast<const tagHCUCHPID*>(cu)));
    EXPECT_INTERNAL_FAILURE(HCu_hasMissingRoutes(reinterpret_cast<const tagHCU*>(managed)));
    EXPECT_INTERNAL_FAILURE(HChpid_hasMissingRoutes(reinterpret_cast<const tagHCHPID*>(cu)));
    for (OCL list : {trailing, pairWithoutCu, loneCu})
        ocl_del(list);
}

TEST_F(RouteQueries, ARoutelessAttachmentIsMissingAndNotPermitted)
{
    tagHCUCHPID* routed = attach(cabledTo(0), cu);
    tagHCHPID* astray = cabledTo(1);
    tagHCUCHPID* lost = attach(astray, cu);
    EXPECT_EQ(HCuChpid_hasARoute(routed), 1);
    EXPECT_EQ(HCuChpid_isPermitted(routed), 1);
    EXPECT_EQ(HCuChpid_hasARoute(lost), 0);
    EXPECT_EQ(HCuChpid_isPermitted(lost), 0);
    EXPECT_EQ(HChpid_hasMissingRoutes(astray), 1);
    EXPECT_EQ(HChpid_hasUnpermittedRoutes(astray), 1) << "a missing route is not permitted";
    // One lost attachment is enough: routed has a permitted route, yet both CU answers are 1
    // because of lost.
    EXPECT_EQ(HCu_hasMissingRoutes(cu), 1);
    EXPECT_EQ(HCu_hasUnpermittedRoutes(cu), 1);
    EXPECT_EQ(HChpid_hasMissingRoutes(routed->lpHChpid), 0);
}

TEST_F(RouteQueries, ARouteTheConfigurationProhibitsIsNotPermitted)
{
    tagDIR* dir = director(1, {0x10, 0x20});
    // With 'P' the hop from 0x10 to 0x20 is prohibited. The route still exists, so it counts as
    // unpermitted but not as missing.
    visualise(dir, "BASE", 'P');
    tagHCHPID* c = chpid(3, 1);
    entryOf(c, dir, 0x10);
    linkToTarget(dir, 0x20);
    tagHCUCHPID* a = attach(c, cu, 0x20);
    ASSERT_EQ(HCuChpid_hasARoute(a), 1);
    EXPECT_EQ(HCuChpid_isPermitted(a), 0);
    EXPECT_EQ(HChpid_hasUnpermittedRoutes(c), 1);
    EXPECT_EQ(HCu_hasUnpermittedRoutes(cu), 1);
    EXPECT_EQ(HChpid_hasMissingRoutes(c), 0);
    // Dedicating the two ports to each other permits the hop. The same attachment now answers 1,
    // so the permission is read anew at each call.
    dedicate(dir, 0x10, 0x20);
    EXPECT_EQ(HCuChpid_isPermitted(a), 1);
    EXPECT_EQ(HCu_hasUnpermittedRoutes(cu), 0);
}

TEST_F(RouteQueries, TheCuQueriesSkipChpidsOutsideTheViewTheChpidQueriesDoNot)
{
    tagHPROC* shown = host.proc("P8");
    tagHPROC* away = host.proc("P9");
    machine(MACHINE_STYLE_CORVELL, {shown, away});
    setCurrentView(shown);
    // This CHPID belongs to P9 while the view shows P8, and its cable ends at the wrong segment.
    // The CU queries would have to answer 1 if they looked at it.
    tagHCHPID* outside = host.chpid(away, 0x20, 0, 3);
    path(outside);
    hang(outside->lpPath, targetInt(1));
    ASSERT_FALSE(HChpid_inCurrentView(outside));
    attach(outside, cu);
    EXPECT_EQ(HCu_hasMissingRoutes(cu), 0);
    EXPECT_EQ(HCu_hasUnpermittedRoutes(cu), 0);
    EXPECT_EQ(HChpid_hasMissingRoutes(outside), 1);
    EXPECT_EQ(HChpid_hasUnpermittedRoutes(outside), 1);
}

// A spanned CHPID 30 of a two-CSS processor: the CSS-0 instance is cabled
// to the wrong segment, the CSS-1 instance into a director whose link
// addresses 20 and 21 select the target segment and the other one.
class SpannedRoutes : public RouteQueries {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the cabling below uses its host, cu and target.
        RouteQueries::SetUp();
        tagHPROC* multi = host.proc("P2", true);
        host.cs(multi, 0);
        host.cs(multi, 1);
        machine(MACHINE_STYLE_CORVELL, {multi});
        setCurrentView(multi);
        // The mask 0xC0 has one bit for each of the two CSSs; 0x80 keeps CSS 0 and leaves the
        // CSS-1 instance out.
        own = host.chpid(multi, 0x30, 0, 3, 4, 0xC0, false, 7);
        instance = host.chpid(multi, 0x30, 1, 3, 4, 0xC0, false, 7);
        path(own);
        path(instance, true);
        // With a shared path, own would see the cabling of the instance and the tests could not
        // tell a borrowed route from its own.
        ASSERT_NE(own->lpPath, instance->lpPath);
        hang(own->lpPath, targetInt(1));
        tagDIR* dir = director(1, {0x11, 0x20, 0x21});
        entryOf(instance, dir, 0x11);
        linkToTarget(dir, 0x20, 0);
        linkToTarget(dir, 0x21, 1);
    }
    // The query's answer; the attachment keeps its CHPID.
    int32_t missing(const tagHCUCHPID* a)
    {
        const int32_t answer = HCu_hasMissingRoutes(cu);
        // The query tries the instance with this attachment's values, so the CHPID is compared
        // after the call to show that nothing of the trial stays behind.
        EXPECT_EQ(a->lpHChpid, own);
        return answer;
    }

    tagHCHPID* own = nullptr;
    tagHCHPID* instance = nullptr;
};

TEST_F(SpannedRoutes, TheInstanceCarriesTheRouteWithTheAttachmentsValues)
{
    tagHCUCHPID* a = attach(own, cu, 0x20);
    ASSERT_EQ(HCuChpid_hasARoute(a), 0);
    EXPECT_EQ(missing(a), 0);
    EXPECT_EQ(HChpid_hasMissingRoutes(own), 1) << "the CHPID query does not borrow instances";
    a->ulDLA = 0x21;
    EXPECT_EQ(missing(a), 1);
    own->bCssMask = 0x80;
    // The address 0x20 gave 0 above, so only the narrower mask can explain the 1 that follows.
    a->ulDLA = 0x20;
    EXPECT_EQ(missing(a), 1) << "an instance outside the mask does not count";
}

TEST_F(SpannedRoutes, AnotherAttachmentToTheInstanceCarriesTheRoute)
{
    // The address 0x21 leads to the other segment even from the instance. Only b, with 0x20, can
    // supply the route.
    tagHCUCHPID* a = attach(own, cu, 0x21);
    tagHCUCHPID* b = attach(instance, cu, 0x20);
    EXPECT_EQ(missing(a), 0);
    b->ulDLA = 0x21;
    EXPECT_EQ(missing(a), 1);
}

TEST_F(SpannedRoutes, AFailingInstanceTestLeavesTheAttachmentAlone)
{
    tagHCUCHPID* a = attach(own, cu, 0x20);
    tagPATH* instancePath = instance->lpPath;
    // A CU interface in place of a path makes the search from the instance fail in the middle of
    // the query.
    instance->lpPath = reinterpret_cast<tagPATH*>(targetInt(0));
    EXPECT_INTERNAL_FAILURE(HCu_hasMissingRoutes(cu));
    EXPECT_EQ(a->lpHChpid, own);
    instance->lpPath = instancePath;
    EXPECT_EQ(missing(a), 0);
}

TEST_F(RouteQueries, ProposedRoutesThroughOneCuInterface)
{
    tagDIR* dir = director(1, {0x10, 0x20, 0x21});
    tagHCHPID* c = chpid(3, 7);
    entryOf(c, dir, 0x10);
    linkToTarget(dir, 0x20, 0);
    tagCUINT* other = targetInt(1);
    tagHCU* second = boundCu(segment(target, 1));
    hang(dirLink(dir, 0x21), other);
    // Nothing is attached here; CU, CHPID and link address are only proposed. The address 0x20
    // selects the link to segment 0, 0x21 the one to segment 1.
    EXPECT_TRUE(HCu_isHChpidDefinedViaCuInt(cu, c, targetInt(0), true, 0x20, false));
    EXPECT_FALSE(HCu_isHChpidDefinedViaCuInt(cu, c, other, true, 0x20, false))
        << "no proposed route of the CU reaches the other segment's interface";
    EXPECT_TRUE(HCu_isHChpidDefinedViaCuInt(second, c, other, true, 0x21, false));
}

// A serial CTC connection whose CTC side has two attachments to its image
// CUs; the CNC side none that belongs to it.
TEST_F(RouteQueries, ASerialCtcConnectionTakesTheFirstAttachmentOfEachSide)
{
    tagDIR* dir = director(1, {0x10, 0x20, 0x21});
    tagHCHPID* ctc = chpid(3, 7);
    tagDIRPORT* entry = entryOf(ctc, dir, 0x10);
    tagDIRLINK* first = linkToTarget(dir, 0x20, 0);
    linkToTarget(dir, 0x21, 1);
    tagHCU* second = boundCu(segment(target, 1));
    tagHCU* stranger = boundCu(segment(target, 0));
    attach(ctc, stranger, 0x20);
    attach(ctc, cu, 0x20);
    attach(ctc, second, 0x21);
    tagHCHPID* cnc = cabledTo(0);
    attach(cnc, cu);

    tagSCTCCPINFO connection;
    connection.lpCTCChpid = ctc;
    connection.lpCNCChpid = cnc;
    connection.nCTCImageCus = 2;
    // The connection names second before cu, yet the route expected below is that of cu: the order
    // of the attachments decides, not that of the image CUs.
    connection.lpCTCImageCuProcs[0] = host.cuProc(second, proc, 0);
    connection.lpCTCImageCuProcs[1] = host.cuProc(cu, proc, 0);
    EXPECT_EQ(routesOf(SCTCCPInfo_getRoutes(&connection).get()),
              (std::vector<Elements>{{ctc->lpPath, entry, first, targetInt()}}))
        << "the CU the connection does not name is passed over, the second image CU's attachment not searched";

    connection.nCNCImageCus = 1;
    connection.lpCNCImageCuProcs[0] = host.cuProc(cu, proc, 0);
    // Naming cu on the CNC side adds its direct route to the one of the CTC side, 1 + 1 = 2.
    EXPECT_EQ(SCTCCPInfo_getRoutes(&connection)->size(), 2);
    connection.nCNCImageCus = 16;
    EXPECT_INTERNAL_FAILURE(SCTCCPInfo_getRoutes(&connection));
}

} // namespace
