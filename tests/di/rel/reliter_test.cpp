// The relationship iterators over one small installation: two chained
// directors, a crossbar cascade, a controller cabled direct, strings on a
// subsystem of the common group.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "di/dirchain.h"
#include "di/hiterat.h"
#include "di/iocluster.h"
#include "di/pathquery.h"
#include "di/relsets.h"
#include "phys_model.h"
#include "type_list.h"

namespace {

// The cabling that the tests on this fixture share. Paths p1 and p2 enter director d1 at ports 1
// and 2, and port 3 of d1 is chained to port 1 of d2. Both segments of c1 hang on d1 and c2 hangs
// on d2. c3 is cabled straight to p3, and c4 lies below the two crossbars fed by p4. The expected
// lists in the tests are read off this cabling, so a cable added or moved here changes them.
class Iterators : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        // c1 and c2 share a subsystem with a common group, so the strings of one are reached from
        // the segments of the other as well. c3 and c4 have subsystems of their own without a
        // group and serve as the contrast.
        tagSUBSYSTEM* group = subsystem("3990", 1);
        c1 = controller(group, 2);
        c2 = controller(group);
        c3 = controller(subsystem("3990"));
        c4 = controller(subsystem("3880"), 2);
        // Each string is paired with the first segment of its controller; c4 gets none.
        h1 = string({}, devInt(segment(c1, 0)));
        h2 = string({}, devInt(segment(c2, 0)));
        h3 = string({}, devInt(segment(c3, 0)));
        // The strings were made without host devices, so each gets one device here that is bound
        // to none. The test of hos_countHDevs relies on that.
        for (tagHOS* hos : {h1, h2, h3})
            device_createInUnit(reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 0)));

        // In this cabling the numbers from 0x80 up take links to control units or a crossbar, and
        // the low ones take channel paths and chains.
        d1 = director(0x10, {1, 2, 3, 0x80, 0x81, 0x82});
        d2 = director(0x11, {1, 0x80});
        p1 = path_saveNew(0x20, INTTYPE_SERIAL);
        p2 = path_saveNew(0x21, INTTYPE_SERIAL);
        hang(p1, dirPort(d1, 1));
        hang(p2, dirPort(d1, 2));
        // d2 has no channel path of its own: p1 and p2 reach c2 only through this chain.
        chain(dirPort(d1, 3), dirPort(d2, 1));
        hang(dirLink(d1, 0x80), cuInt(segment(c1, 0)));
        hang(dirLink(d1, 0x81), cuInt(segment(c1, 1)));
        hang(dirLink(d2, 0x80), cuInt(segment(c2, 0)));
        // No director or crossbar in between, for the rows that check a direct cable.
        p3 = path_saveNew(0x22, INTTYPE_SERIAL);
        hang(p3, cuInt(segment(c3, 0)));

        // Two crossbars cascaded below a parallel path; a third below a
        // director link.
        crossbars = cascade(2, 1);
        // Link 0 of the upper crossbar leads down to the lower one, so a second link is needed to
        // hang segment 0 of c4 there directly.
        switch_changeNumberOfLinks(crossbars[0], 2);
        p4 = path_saveNew(0x30, INTTYPE_PARALLEL);
        hang(p4, crossbars[0]->lpPorts[0]);
        hang(crossbars[0]->lpLinks[1], cuInt(segment(c4, 0)));
        hang(crossbars[1]->lpLinks[0], cuInt(segment(c4, 1)));
        // Nothing hangs on this crossbar's own link, so it adds no segment to what p1 and p2 reach
        // through d1.
        below = switch_saveNew(1, 1);
        hang(dirLink(d1, 0x82), below->lpPorts[0]);
    }

    static tagHEADER* plug(const tagDIR* dir, int32_t port) { return socketOf(dir, port)->lpDirPL; }
    // A socket's plug may be a port or a link, and the casts here and in portOf do not check
    // which. Ask linkOf only for numbers from 0x80 up and portOf only for the lower ones.
    static tagDIRLINK* linkOf(const tagDIR* dir, int32_t port)
    {
        return reinterpret_cast<tagDIRLINK*>(plug(dir, port));
    }
    static tagDIRPORT* portOf(const tagDIR* dir, int32_t port)
    {
        return reinterpret_cast<tagDIRPORT*>(plug(dir, port));
    }

    tagCONTROLLER *c1 = nullptr, *c2 = nullptr, *c3 = nullptr, *c4 = nullptr;
    tagHOS *h1 = nullptr, *h2 = nullptr, *h3 = nullptr;
    tagDIR *d1 = nullptr, *d2 = nullptr;
    tagPATH *p1 = nullptr, *p2 = nullptr, *p3 = nullptr, *p4 = nullptr;
    std::vector<tagSWITCH*> crossbars;
    tagSWITCH* below = nullptr;
};

// One iterator call: what it must add to a list that already holds an
// unrelated record and the first element it finds.
struct Family {
    const char* what;
    std::function<int32_t(OCL*)> call;
    // The records the call must find, in list order; empty when it must add nothing.
    std::vector<const void*> expected;
    // Set for iterators that add a record without looking whether the list has it, so that the
    // first expected one ends up in the list twice.
    bool appends = false;
};

// Runs each row on a list prepared with the unrelated record U and the first expected record. For
// expected A and B the list starts as U A. A set iterator must leave U A B and return 3; an
// appending one must leave U A A B and return 4. The return value is thus the length of the whole
// list, not the number of records added.
void expectFamily(const std::vector<Family>& rows, const void* unrelated)
{
    for (const Family& row : rows) {
        kwbtest::TypeList list;
        std::vector<intptr_t> want{reinterpret_cast<intptr_t>(unrelated)};
        *list.handle() = ocl_add(*list.handle(), want[0]);
        // With nothing expected the list holds only the unrelated record, and the call must return
        // 1.
        if (!row.expected.empty()) {
            want.push_back(reinterpret_cast<intptr_t>(row.expected[0]));
            *list.handle() = ocl_add(*list.handle(), want[1]);
        }
        // For a set iterator element 0 is already in place, so the order its call is answerable
        // for is that of the elements from index 1 on.
        for (size_t i = row.appends ? 0 : 1; i < row.expected.size(); ++i)
            want.push_back(reinterpret_cast<intptr_t>(row.expected[i]));
        EXPECT_EQ(row.call(list.handle()), static_cast<int32_t>(want.size())) << row.what;
        EXPECT_EQ(list.values(), want) << row.what;
    }
}

TEST_F(Iterators, ChannelPathsAndDirectors)
{
    tagSEGMENT* s10 = segment(c1, 0);
    tagSEGMENT* s11 = segment(c1, 1);
    tagSEGMENT* s20 = segment(c2, 0);
    // The chained port of d1. With the flag set dirPort_pathSet gives p1 and p2, which arrive at
    // the other ports of d1; with it clear it gives none. dirPort_segmentSet from here, flag
    // clear, gives only the segments on d1 itself.
    tagDIRPORT* port3 = portOf(d1, 3);
    // Where an iterator takes a flag, it decides whether chains are followed. From d1 the
    // interfaces of c1 come without it, and with it the one of c2 on d2 as well. For d2 the flag
    // is what brings p1 and p2, as no path is cabled to it directly.
    expectFamily(
        {
            {"path_dirPortSet", [&](OCL* l) { return path_dirPortSet(p1, l); }, {plug(d1, 1)}},
            {"path_dirSet", [&](OCL* l) { return path_dirSet(p1, l); }, {d1, d2}},
            // Every link of the director and of the director chained to it.
            {"path_segmentSet", [&](OCL* l) { return path_segmentSet(p1, l); }, {s20, s10, s11}},
            {"path_cuIntSet", [&](OCL* l) { return path_cuIntSet(p1, l); }, {cuInt(s20), cuInt(s10), cuInt(s11)}},
            {"path_segmentSet direct", [&](OCL* l) { return path_segmentSet(p3, l); }, {segment(c3, 0)}},
            {"path_segmentSet crossbar",
             [&](OCL* l) { return path_segmentSet(p4, l); },
             {segment(c4, 1), segment(c4, 0)}},
            {"path_hosSet", [&](OCL* l) { return path_hosSet(p1, l); }, {h2, h1}},
            {"dir_cuIntSet", [&](OCL* l) { return dir_cuIntSet(d1, l, false); }, {cuInt(s10), cuInt(s11)}},
            {"dir_cuIntSet chained",
             [&](OCL* l) { return dir_cuIntSet(d1, l, true); },
             {cuInt(s20), cuInt(s10), cuInt(s11)}},
            {"dir_segmentSet", [&](OCL* l) { return dir_segmentSet(d2, l, false); }, {s20}},
            {"dir_pathSet leaves out chained ports", [&](OCL* l) { return dir_pathSet(d1, l, false); }, {p1, p2}},
            {"dir_pathSet chained", [&](OCL* l) { return dir_pathSet(d2, l, true); }, {p1, p2}},
            {"dirLink_pathSet", [&](OCL* l) { return dirLink_pathSet(linkOf(d2, 0x80), l); }, {p1, p2}},
            {"dirPort_pathSet of a chained port", [&](OCL* l) { return dirPort_pathSet(port3, l, true); }, {p1, p2}},
            {"dirPort_pathSet of a chained port, flag clear",
             [&](OCL* l) { return dirPort_pathSet(port3, l, false); },
             {}},
            {"dirPort_pathSet", [&](OCL* l) { return dirPort_pathSet(portOf(d1, 2), l, false); }, {p2}},
            {"dirPort_segmentSet", [&](OCL* l) { return dirPort_segmentSet(port3, l, false); }, {s10, s11}},
            {"dir_dirPLSet appends", [&](OCL* l) { return dir_dirPLSet(d2, l); }, {plug(d2, 1), plug(d2, 0x80)}, true},
            {"dir_dirLinkSet appends", [&](OCL* l) { return dir_dirLinkSet(d2, l); }, {plug(d2, 0x80)}, true},
            {"dir_dirPortSet appends", [&](OCL* l) { return dir_dirPortSet(d2, l); }, {plug(d2, 1)}, true},
            {"dir_chainedDirPortSet appends",
             [&](OCL* l) { return dir_chainedDirPortSet(d1, l); },
             {plug(d2, 1)},
             true},
            {"dir_dirSet", [&](OCL* l) { return dir_dirSet(d1, l); }, {d2}},
            {"segment_dirSet", [&](OCL* l) { return segment_dirSet(s10, l); }, {d1}},
            {"segment_dirLinkSet", [&](OCL* l) { return segment_dirLinkSet(s11, l); }, {plug(d1, 0x81)}},
            {"controller_dirLinkSet",
             [&](OCL* l) { return controller_dirLinkSet(c1, l); },
             {plug(d1, 0x80), plug(d1, 0x81)}},
            {"controller_pathSet", [&](OCL* l) { return controller_pathSet(c1, l); }, {p1, p2}},
            {"segment_pathSet direct", [&](OCL* l) { return segment_pathSet(segment(c3, 0), l); }, {p3}},
            {"hos_pathSet", [&](OCL* l) { return hos_pathSet(h3, l); }, {p3}},
            {"hos_dirSet", [&](OCL* l) { return hos_dirSet(h1, l); }, {d1}},
        },
        c3);
}

TEST_F(Iterators, ControllersSegmentsAndStrings)
{
    tagSEGMENT* s10 = segment(c1, 0);
    // Asked from this record, hosInt_segmentSet gives the segments of both c1 and c2, while
    // hos_segmentSet for the string h1 gives only the segment it is paired with. The two are not
    // interchangeable.
    const tagHOSINT* hosInt = reinterpret_cast<tagHOSINT*>(vla_get(h1->vlaHosInts, 0));
    const tagDEVICE* device1 = first<tagDEVICE>(first<tagUNIT>(h1->vlaUnits)->vlaDevices);
    // This device sits behind c2 on the chained director, so its paths p1 and p2 are found only by
    // going back over the chain to d1.
    const tagDEVICE* device2 = first<tagDEVICE>(first<tagUNIT>(h2->vlaUnits)->vlaDevices);
    // The unrelated record is d1. In the last row it is also the first record expected: obj_allSet
    // appends, so the list ends as d1 d1 d1 d2 and the call returns 4.
    expectFamily(
        {
            {"controller_segmentSet", [&](OCL* l) { return controller_segmentSet(c1, l); }, {s10, segment(c1, 1)}},
            {"controller_devIntSet",
             [&](OCL* l) { return controller_devIntSet(c1, l); },
             {devInt(s10), devInt(segment(c1, 1))}},
            {"segment_cuIntSet", [&](OCL* l) { return segment_cuIntSet(s10, l); }, {cuInt(s10)}},
            // The common group widens the strings of a segment ...
            {"segment_hosSet", [&](OCL* l) { return segment_hosSet(s10, l); }, {h1, h2}},
            {"segment_hosIntSet",
             [&](OCL* l) { return segment_hosIntSet(s10, l); },
             {hosInt, first<tagHOSINT>(h2->vlaHosInts)}},
            {"segment_deviceSet", [&](OCL* l) { return segment_deviceSet(s10, l); }, {device1, device2}},
            {"segment_hosSet without group", [&](OCL* l) { return segment_hosSet(segment(c3, 0), l); }, {h3}},
            // ... but never the segments of a string.
            {"hos_segmentSet", [&](OCL* l) { return hos_segmentSet(h1, l); }, {s10}},
            {"hosInt_segmentSet",
             [&](OCL* l) { return hosInt_segmentSet(hosInt, l); },
             {s10, segment(c1, 1), segment(c2, 0)}},
            {"hos_controllerSet", [&](OCL* l) { return hos_controllerSet(h2, l); }, {c2}},
            {"cuInt_hosSet", [&](OCL* l) { return cuInt_hosSet(cuInt(segment(c3, 0)), l); }, {h3}},
            {"cuInt_devIntSet", [&](OCL* l) { return cuInt_devIntSet(cuInt(s10), l); }, {devInt(s10)}},
            {"devInt_hosSet", [&](OCL* l) { return devInt_hosSet(devInt(s10), l); }, {h1}},
            {"device_segmentSet", [&](OCL* l) { return device_segmentSet(device2, l); }, {segment(c2, 0)}},
            {"device_pathSet", [&](OCL* l) { return device_pathSet(device2, l); }, {p1, p2}},
            {"obj_allSet appends", [&](OCL* l) { return obj_allSet(l, TYPE_DIR); }, {d1, d2}, true},
        },
        d1);
}

TEST_F(Iterators, AStringsDevicesAreAppendedOnlyIntoAnEmptyList)
{
    // A unit that lists one device twice shows which way they are added.
    tagUNIT* unit = first<tagUNIT>(h1->vlaUnits);
    tagDEVICE* device = first<tagDEVICE>(unit->vlaDevices);
    // Both entries are now the same device. The empty list takes both, which gives 2. The list
    // that already holds d1 takes the device once, which gives 2 as well, so there the last value
    // is checked too.
    vla_append(unit->vlaDevices, reinterpret_cast<intptr_t>(device));
    kwbtest::TypeList empty;
    EXPECT_EQ(hos_deviceSet(h1, empty.handle()), 2);
    kwbtest::TypeList holding;
    *holding.handle() = ocl_add(*holding.handle(), reinterpret_cast<intptr_t>(d1));
    EXPECT_EQ(hos_deviceSet(h1, holding.handle()), 2);
    EXPECT_EQ(holding.values().back(), reinterpret_cast<intptr_t>(device));
    EXPECT_EQ(hos_countHDevs(string({hostDevice("S1"), hostDevice("S2")})), 2);
    // The device of h1 has no host device, and the count treats that as an internal failure
    // instead of leaving it out.
    EXPECT_INTERNAL_FAILURE(hos_countHDevs(h1)) << "devices not bound to host devices";
    vla_removeObj(unit->vlaDevices, reinterpret_cast<intptr_t>(device));
}

TEST_F(Iterators, CascadedCrossbars)
{
    // The first is the upper crossbar with p4 on its port, the second the lower one behind link 0
    // of the first. Queries for segments and interfaces go down from the upper one, and queries
    // for paths climb from the lower one to p4.
    const std::vector<tagSWITCH*>& cb = crossbars;
    // The rows for the third crossbar climb from its port to link 0x82 of d1, and through that
    // director on to p1 and p2.
    expectFamily(
        {
            // The upper switch reaches what hangs below the lower one.
            {"switch_cuIntSet",
             [&](OCL* l) { return switch_cuIntSet(cb[0], l); },
             {cuInt(segment(c4, 1)), cuInt(segment(c4, 0))}},
            {"switch_segmentSet",
             [&](OCL* l) { return switch_segmentSet(cb[0], l); },
             {segment(c4, 1), segment(c4, 0)}},
            // One link reaches only what lies below it.
            {"link_segmentSet", [&](OCL* l) { return link_segmentSet(cb[0]->lpLinks[1], l); }, {segment(c4, 0)}},
            {"link_segmentSet down the cascade",
             [&](OCL* l) { return link_segmentSet(cb[0]->lpLinks[0], l); },
             {segment(c4, 1)}},
            {"port_cuIntSet", [&](OCL* l) { return port_cuIntSet(cb[1]->lpPorts[0], l); }, {cuInt(segment(c4, 1))}},
            {"port_pathSet", [&](OCL* l) { return port_pathSet(cb[1]->lpPorts[0], l); }, {p4}},
            {"switch_pathSet", [&](OCL* l) { return switch_pathSet(cb[1], l); }, {p4}},
            {"link_pathSet", [&](OCL* l) { return link_pathSet(cb[1]->lpLinks[0], l); }, {p4}},
            {"switch_dirLinkSet", [&](OCL* l) { return switch_dirLinkSet(below, l); }, {plug(d1, 0x82)}},
            {"switch_dirSet", [&](OCL* l) { return switch_dirSet(below, l); }, {d1}},
            {"port_dirLinkSet", [&](OCL* l) { return port_dirLinkSet(below->lpPorts[0], l); }, {plug(d1, 0x82)}},
            {"switch_pathSet through a director", [&](OCL* l) { return switch_pathSet(below, l); }, {p1, p2}},
            {"path_cuIntSet",
             [&](OCL* l) { return path_cuIntSet(p4, l); },
             {cuInt(segment(c4, 1)), cuInt(segment(c4, 0))}},
        },
        d1);
}

TEST_F(Iterators, CrossbarsInALoopAreWalkedOnce)
{
    tagSWITCH* a = switch_saveNew(1, 1);
    tagSWITCH* b = switch_saveNew(1, 1);
    // The link of each crossbar leads to the port of the other, so a walk up or down comes back to
    // its start and ends only if it notes the switches it has visited. With no path or control
    // unit attached, the right answer is empty in both directions, and one list can serve both
    // calls.
    hang(a->lpLinks[0], b->lpPorts[0]);
    hang(b->lpLinks[0], a->lpPorts[0]);
    kwbtest::TypeList list;
    EXPECT_EQ(switch_cuIntSet(a, list.handle()), 0);
    EXPECT_EQ(switch_pathSet(b, list.handle()), 0);
    EXPECT_FALSE(switch_hasPaths(a));
}

TEST_F(Iterators, AWrongSourceOrListIsAnInternalFailure)
{
    kwbtest::TypeList list;
    // A director passed off as a path: the iterator checks the type of the record it is given and
    // does not rely on the pointer's type.
    EXPECT_INTERNAL_FAILURE(path_dirSet(reinterpret_cast<tagPATH*>(d1), list.handle()));
    EXPECT_INTERNAL_FAILURE(dir_cuIntSet(d1, nullptr, false));
    // The mask is checked as well: 0x0F is refused, while the tests further down pass 0xF0.
    EXPECT_INTERNAL_FAILURE(path_lparSet(p1, list.handle(), 0x0F));
    *list.handle() = ocl_add(*list.handle(), 1);
    // These two take only an empty list, unlike obj_allSet, which appends to whatever is there.
    // One element of any value is enough for the failure.
    EXPECT_INTERNAL_FAILURE(subsystem_allSet(list.handle()));
    EXPECT_INTERNAL_FAILURE(path_allSet(list.handle()));
    kwbtest::TypeList paths;
    // The four paths come in the order in which SetUp made them.
    EXPECT_EQ(path_allSet(paths.handle()), 4);
    EXPECT_EQ(paths.records<tagPATH>(), (std::vector<tagPATH*>{p1, p2, p3, p4})) << "pool order";
}

class MachineIterators : public kwbtest::PhysModelTest {};

TEST_F(MachineIterators, PathsOfTheCurrentViewAndAll)
{
    tagHPROC* x = host.proc("PX");
    tagHPROC* y = host.proc("PY");
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {x, y});
    tagPATH* numbered = path(host.chpid(x, 0x10, 0));
    // The view of PY is not current, so this CHPID gets a path without a number, which shows as a
    // negative lNumber. The same call for a CHPID in a current view gives a numbered path.
    tagPATH* hidden = path(host.chpid(y, 0x11, 0), true);
    ASSERT_LT(hidden->lNumber, 0) << "the view of PY is not current";
    kwbtest::TypeList some;
    // Only the path of the current view comes here. machine_pathAllSet below gives the path of PY
    // too, after the numbered one.
    EXPECT_EQ(machine_pathSet(m, some.handle()), 1);
    EXPECT_EQ(some.records<tagPATH>(), std::vector<tagPATH*>{numbered});
    kwbtest::TypeList all;
    EXPECT_EQ(machine_pathAllSet(m, all.handle()), 2);
    EXPECT_EQ(all.records<tagPATH>(), (std::vector<tagPATH*>{numbered, hidden}));
    EXPECT_INTERNAL_FAILURE(machine_HChpidAllSetForMDF(m, all.handle())) << "an MDF-only iterator";
}

TEST_F(MachineIterators, PartitionsOfAPathAndPathsOfAPartition)
{
    tagHPROC* x = host.proc("PX");
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {x});
    tagHPART* a = host.part(x, "A", 0, 1);
    tagHPART* b = host.part(x, "B", 0, 2);
    tagHCHPID* shared = host.chpid(x, 0x10, 0, 17, 3);
    host.chpidPart(shared, a, 2); // access list
    host.chpidPart(shared, b, 1); // candidate list
    tagPATH* p = path(shared);
    // The lists above name host partitions while the queries answer with LPARs, so each partition
    // is bound to an LPAR first.
    tagLPAR* la = HPart_bindToNewLpar(a, HProc_view(x));
    tagLPAR* lb = HPart_bindToNewLpar(b, HProc_view(x));
    kwbtest::TypeList access;
    // The mask chooses the lists through which a partition may hold the CHPID: access alone gives
    // A, and access with the candidates of shared CHPIDs gives A and B.
    EXPECT_EQ(path_lparSet(p, access.handle(), HCHPIDPART_ACCESS), 1);
    EXPECT_EQ(access.records<tagLPAR>(), std::vector<tagLPAR*>{la});
    kwbtest::TypeList both;
    EXPECT_EQ(path_lparSet(p, both.handle(), HCHPIDPART_ACCESS | HCHPIDPART_CANDIDATE_SHARED), 2);
    kwbtest::TypeList reconfig;
    EXPECT_EQ(path_lparSet(p, reconfig.handle(), HCHPIDPART_ACCESS | HCHPIDPART_CANDIDATE_RECONFIG), 1)
        << "a shared CHPID's candidates are not those of a reconfigurable one";
    kwbtest::TypeList paths;
    // The same relation from the partition's side. B is only a candidate, so the wide mask 0xF0
    // finds the path and the access bit alone does not.
    EXPECT_EQ(lpar_pathSet(lb, paths.handle(), 0xF0), 1);
    EXPECT_EQ(paths.records<tagPATH>(), std::vector<tagPATH*>{p});
    kwbtest::TypeList none;
    EXPECT_EQ(lpar_pathSet(lb, none.handle(), HCHPIDPART_ACCESS), 0);
    kwbtest::TypeList lpars;
    // Counted before the cluster LPARs below are made, so only those of A and B are there.
    EXPECT_EQ(machine_lparSet(m, lpars.handle()), 2);

    // A managed CHPID belongs to its I/O cluster.
    tagHCHPID* managed = managedChpid(x, 0x20, "CLUSTER1");
    tagPATH* mp = path(managed);
    tagLPAR* cluster = clusterLpar(x, "CLUSTER1");
    // A second cluster that must stay out of the answer: only the LPAR of the cluster named for
    // the managed CHPID may come.
    clusterLpar(x, "CLUSTER2");
    kwbtest::TypeList clusters;
    EXPECT_EQ(path_lparSet(mp, clusters.handle(), 0xF0), 1);
    EXPECT_EQ(clusters.records<tagLPAR>(), std::vector<tagLPAR*>{cluster});
    kwbtest::TypeList managedPaths;
    // For its cluster a managed path counts as access, so the narrow mask that found nothing for B
    // is enough here.
    EXPECT_EQ(lpar_pathSet(cluster, managedPaths.handle(), HCHPIDPART_ACCESS), 1);
    EXPECT_EQ(managedPaths.records<tagPATH>(), std::vector<tagPATH*>{mp});
}

TEST_F(MachineIterators, AnMdfPathBelongsToTheFirstPartitionOfEachCurrentView)
{
    tagHPROC* x = host.proc("PX");
    tagMACHINE* m = machine(MACHINE_STYLE_MDF, {x});
    tagPATH* p = path(host.chpid(x, 0x10, 0));
    const tagVIEW* view = HProc_view(x);
    // The test makes no partition itself, yet the view must have an LPAR: the checks below read
    // the first entry of this list.
    ASSERT_GT(vla_size(view->vlaLpars), 0);
    kwbtest::TypeList lpars;
    EXPECT_EQ(path_lparSet(p, lpars.handle(), HCHPIDPART_ACCESS), 1);
    EXPECT_EQ(lpars.values().front(), vla_get(view->vlaLpars, 0));
    kwbtest::TypeList chpids;
    // The iterator that fails on a machine of another style has to work on this one.
    EXPECT_EQ(machine_HChpidAllSetForMDF(m, chpids.handle()), 1);
    kwbtest::TypeList paths;
    // The way back, from the first LPAR of the view to the path.
    EXPECT_EQ(lpar_pathSet(reinterpret_cast<tagLPAR*>(vla_get(view->vlaLpars, 0)), paths.handle(), 0x10), 1);
}

TEST_F(MachineIterators, SpannedPathsAreAppendedForEveryChannelSubsystemOfTheMask)
{
    tagHPROC* x = host.proc("PX", true);
    host.cs(x, 0);
    host.cs(x, 1);
    tagHCS* cs2 = host.cs(x, 2);
    machine(MACHINE_STYLE_CORVELL, {x});
    // The mask 0xC0 stands for CSS 0 and CSS 1, and the CHPID has an instance and a path in each.
    tagPATH* p0 = path(host.chpid(x, 0x40, 0, 17, 4, 0xC0));
    tagPATH* p1 = path(host.chpid(x, 0x40, 1, 17, 4, 0xC0));
    tagPATH* plain = path(host.chpid(x, 0x41, 2));
    kwbtest::TypeList list;
    *list.handle() = ocl_add(*list.handle(), reinterpret_cast<intptr_t>(p0));
    *list.handle() = ocl_add(*list.handle(), reinterpret_cast<intptr_t>(plain));
    // The segment may be null here, as the paths to widen are taken from the list itself. p0 is
    // spanned, so the paths of its number in CSS 0 and CSS 1 are appended, p0 itself among them.
    // The plain path in CSS 2 adds nothing: 2 entries and 2 more make 4.
    EXPECT_EQ(segment_addSpannedPathSet(nullptr, list.handle()), 4);
    EXPECT_EQ(list.records<tagPATH>(), (std::vector<tagPATH*>{p0, plain, p0, p1})) << "appended, duplicates too";
    kwbtest::TypeList ofCss2;
    // Of the three paths only the plain one is in CSS 2.
    EXPECT_EQ(PCS_pathSet(HCS_bindToNewPCS(cs2), ofCss2.handle()), 1);
    kwbtest::TypeList pcs;
    // Three channel subsystems were defined, but only CSS 2 was bound to a PCS, just above.
    EXPECT_EQ(machine_PCSSet(HProc_machine(x), pcs.handle()), 1);
}

} // namespace

namespace {

class ChainedDirectors : public kwbtest::PhysModelTest {
protected:
    // D1 - D2 - D3 of the type, each neighbour pair chained through the
    // ports 1 and 2 (D1's 1 and 2 to D2's 3 and 4, D2's 1 and 2 to D3's 3 and 4).
    std::vector<tagDIR*> row(const char* type, uint32_t first)
    {
        std::vector<tagDIR*> dirs;
        for (uint32_t i = 0; i < 3; ++i)
            dirs.push_back(director(first + i, {1, 2, 3, 4}, type));
        for (int i = 0; i < 2; ++i)
            for (int32_t p : {1, 2})
                chain(dirPort(dirs[i], p), dirPort(dirs[i + 1], p + 2));
        return dirs;
    }
    // The related directors in the order in which dir_dirSet added them, so that a test can
    // compare whole vectors.
    static std::vector<tagDIR*> related(const tagDIR* dir)
    {
        kwbtest::TypeList list;
        dir_dirSet(dir, list.handle());
        return list.records<tagDIR>();
    }
};

TEST_F(ChainedDirectors, AFabricOfLurkeDirectorsHoldsThemAllOtherwiseTheNeighbours)
{
    std::vector<tagDIR*> plain = row("9032", 0x10);
    std::vector<tagDIR*> lurke = row("6512", 0x20);
    // Directors of this type give only their direct neighbours and not themselves, so the first of
    // the row does not see the third.
    EXPECT_EQ(related(plain[0]), std::vector<tagDIR*>{plain[1]});
    // Ports 1 and 2 of the middle director lead to the third and ports 3 and 4 to the first, hence
    // this order. Two chains lead to each neighbour, yet each comes once.
    EXPECT_EQ(related(plain[1]), (std::vector<tagDIR*>{plain[2], plain[0]})) << "in the order of its ports";
    // A fabric is a set: its order is the cache's.
    auto sorted = [](std::vector<tagDIR*> dirs) {
        // The vector is a copy, so sorting it leaves the row in its own order for the indexes used
        // below.
        std::sort(dirs.begin(), dirs.end());
        return dirs;
    };
    EXPECT_EQ(sorted(related(lurke[0])), sorted(lurke)) << "the whole fabric, itself included";
    EXPECT_EQ(sorted(related(lurke[2])), sorted(lurke));

    std::vector<tagDIRPORT*> ports;
    // Both chains from the middle director to the first count, and its ends of them are the ports
    // 3 and 4.
    EXPECT_EQ(dir_getDirPortsToDir(plain[1], plain[0], &ports), 2);
    EXPECT_EQ(ports, (std::vector<tagDIRPORT*>{dirPort(plain[1], 3), dirPort(plain[1], 4)}));
    // The first and the third director are not neighbours, so no port is found. The result is the
    // size of the vector, which still holds the two from the call before.
    EXPECT_EQ(dir_getDirPortsToDir(plain[0], plain[2], &ports), 2) << "nothing more appended";

    // A chain between the two kinds counts for neither.
    tagDIR* open = director(0x30, {1}, "9032");
    tagDIR* fibre = director(0x31, {1}, "FCS");
    chain(dirPort(open, 1), dirPort(fibre, 1));
    // The chain above was made after look-ups had already run, so the cached port pairs are
    // dropped first. Otherwise an empty answer might only mean that the new chain had not been
    // seen.
    dir_clearPortPortCache();
    std::vector<tagDIR*> dirs;
    EXPECT_EQ(dir_getChainedDirs(open, &dirs), 0);
    EXPECT_EQ(dir_getChainedDirs(fibre, &dirs), 0);
    // Even alone, this director answers as a fabric that includes itself, whereas those of type
    // 9032 above leave themselves out.
    EXPECT_EQ(related(fibre), std::vector<tagDIR*>{fibre});
}

} // namespace
