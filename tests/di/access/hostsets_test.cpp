// The host-object iterators over one model: two controllers of a subsystem
// without communicator cables, a paired and an unpaired string, a CU and
// devices attached to a processor in the current view and to one outside it.
// Then the images of CHPIDs and devices: entries merged per partition, the
// device's explicit candidate list excluding and adding partitions, the
// reconfigurable CHPID of a processor that cannot share channels, and BASIC
// processors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/reach.h"
#include "hi/hilink.h"
#include "objs/set.h"
#include "phys_model.h"
#include "route_fixture.h"

namespace {

using kwbtest::PhysModelTest;

// Runs the host-object iterators over one model in which near and far members differ, so that a
// wrong scope shows as a wrong member. SetUp hangs one CU on each of two controllers of a
// subsystem, attaches the first CU to a processor in the current view and to one outside it, and
// gives it three devices spread over an unpaired and a paired string. The tests compare count,
// members and order with what is expected, and often call twice or start from a filled list to
// tell sets from lists. The second half turns to the images of CHPIDs and devices.
class HostSets : public PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        tagSUBSYSTEM* sub = subsystem("3990", 0);
        own = controller(sub);
        other = controller(sub);
        cuA = host.cu(0x100);
        cuB = host.cu(0x200);
        // One CU on each controller: an iterator confined to its own controller finds cuA alone,
        // one that covers the subsystem finds cuA and cuB.
        HCu_joinToSegment(cuA, segment(own, 0));
        HCu_joinToSegment(cuB, segment(other, 0));

        inView = host.proc("PA");
        outOfView = host.proc("PB");
        machine(MACHINE_STYLE_CORVELL, {inView, outOfView}); // PA is the current view
        // The same CU is attached on both sides of the view, so the iterators limited to the view
        // and the unlimited ones give different results for it.
        host.cuProc(cuA, inView, 0);
        host.cuProc(cuA, outOfView, 0);
        chpidIn = host.chpid(inView, 0x10, 0);
        chpidOut = host.chpid(outOfView, 0x10, 0);
        linkIn = host.cuChpid(cuA, chpidIn);
        host.cuChpid(cuA, chpidOut);

        // Linked as 0x0100, 0x00FF, 0x0101, so link order and number order differ: sorted by
        // number, devs[1] comes before devs[0].
        for (uint32_t number : {0x0100u, 0x00FFu, 0x0101u}) {
            devs.push_back(host.dev(number << 16));
            EXPECT_EQ(HObjs_link(cuA, devs.back()), 0);
        }
        unpaired = string({devs[0]});
        paired = string({devs[1], devs[2]}, devInt(segment(own, 0)));

        partX = host.part(inView, "X", 0, 1);
        partY = host.part(inView, "Y", 0, 2);
        // Both candidate lists name partitions X and Y of PA. Only the attachment differs, which
        // is what decides whether the list counts in the current view.
        listedOutOfView = withCandidates(0x0200, outOfView);
        listedInView = withCandidates(0x0201, inView);
        // Gives listedInView a physical device, which the row for the processor's physical devices
        // expects. listedOutOfView gets no string.
        string({listedInView});
    }

    // A device whose explicit candidate list names X and Y, attached to proc.
    tagHDEV* withCandidates(uint32_t number, tagHPROC* proc)
    {
        tagHDEV* d = host.dev(number << 16);
        host.devProc(d, proc, 0);
        d->vlaHParts = vla_saveNew(2);
        vla_append(d->vlaHParts, reinterpret_cast<intptr_t>(partX));
        vla_append(d->vlaHParts, reinterpret_cast<intptr_t>(partY));
        return d;
    }
    static tagHOSINT* hosIntOf(const tagHOS* hos) { return first<tagHOSINT>(hos->vlaHosInts); }

    tagCONTROLLER *own = nullptr, *other = nullptr;
    tagHCU *cuA = nullptr, *cuB = nullptr;
    tagHPROC *inView = nullptr, *outOfView = nullptr;
    tagHCHPID *chpidIn = nullptr, *chpidOut = nullptr;
    tagHCUCHPID* linkIn = nullptr;
    std::vector<tagHDEV*> devs;
    tagHOS *unpaired = nullptr, *paired = nullptr;
    tagHPART *partX = nullptr, *partY = nullptr;
    tagHDEV *listedOutOfView = nullptr, *listedInView = nullptr;
};

// Turns a list into plain pointers in their stored order, so that objects of different types can
// be compared with one expected vector.
std::vector<const void*> members(OCL list)
{
    std::vector<const void*> out;
    for (int32_t i = 0; i < ocl_size(list); ++i)
        out.push_back(reinterpret_cast<const void*>(ocl_at(list, i)));
    return out;
}

TEST_F(HostSets, EachIteratorCollectsItsMembersInOrder)
{
    // A SET takes an object once however often it is called; a LIST appends without looking at
    // what is there.
    enum Kind { SET, LIST };
    struct Row {
        const char* name;
        // The iterator gets the address of the list, so that it can hand back another one when the
        // list has to grow.
        std::function<int32_t(OCL*)> call;
        std::vector<const void*> expected;
        Kind kind;
    };
    // The expected order matters as well as the members, because the vectors are compared element
    // by element. An empty vector means the iterator must find nothing and give 0.
    const std::vector<Row> rows = {
        {"unpaired string interface", [&](OCL* s) { return hosInt_HCuSet(hosIntOf(unpaired), s); }, {}, SET},
        {"unpaired string", [&](OCL* s) { return hos_HCuComSet(unpaired, s); }, {}, SET},
        {"paired string interface", [&](OCL* s) { return hosInt_HCuSet(hosIntOf(paired), s); }, {cuA}, SET},
        {"own segment without communicator cables",
         [&](OCL* s) { return devInt_HCuComSet(devInt(segment(own, 0)), s); },
         {cuA},
         SET},
        {"the whole subsystem always",
         [&](OCL* s) { return devInt_HCuSet(devInt(segment(own, 0)), s); },
         {cuA, cuB},
         SET},
        {"controller without communicator cables", [&](OCL* s) { return controller_HCuComSet(own, s); }, {cuA}, SET},
        {"CU processors in view", [&](OCL* s) { return HCu_HCPSet(cuA, s); }, {inView}, SET},
        {"all CU processors", [&](OCL* s) { return HCu_HCPAllSet(cuA, s); }, {inView, outOfView}, SET},
        {"segment processors in view", [&](OCL* s) { return segment_HCuHCPSet(segment(own, 0), s); }, {inView}, SET},
        {"CHPID processors in view", [&](OCL* s) { return HCu_HChpidHProcSet(cuA, s); }, {inView}, SET},
        {"all CHPIDs", [&](OCL* s) { return HCu_HChpidAllSet(cuA, s); }, {chpidIn, chpidOut}, SET},
        {"CU-CHPID links in view", [&](OCL* s) { return HCu_HCuChpidSet(cuA, s); }, {linkIn}, SET},
        {"CHPIDs for the processor",
         [&](OCL* s) { return HCu_HChpidSetForHCP(cuA, reinterpret_cast<const tagHCP*>(outOfView), s); },
         {},
         SET},
        {"candidate list, attachment out of view",
         [&](OCL* s) { return HDev_HPartECLSet(listedOutOfView, s); },
         {},
         SET},
        {"candidate list, attachment in view",
         [&](OCL* s) { return HDev_HPartECLSet(listedInView, s); },
         {partX, partY},
         SET},
        {"devices by number", [&](OCL* s) { return HCu_sortedHDevSet(cuA, s); }, {devs[1], devs[0], devs[2]}, LIST},
        {"devices of the segment's CUs",
         [&](OCL* s) { return segment_HCuHDevSet(segment(own, 0), s); },
         {devs[0], devs[1], devs[2]},
         LIST},
        {"physical devices of the processor",
         [&](OCL* s) { return HCP_deviceSet(reinterpret_cast<tagHCP*>(inView), s); },
         {listedInView->lpDevice},
         LIST},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts with an empty list of its own, so no row sees what an earlier one
        // collected.
        OCL list = set_new(4);
        // The value returned is the size of the list after the call, not the number added; the
        // second call below tells the two apart.
        EXPECT_EQ(row.call(&list), static_cast<int32_t>(row.expected.size()));
        EXPECT_EQ(members(list), row.expected);
        // A set is unchanged by a second call; a list gets everything again.
        const int32_t again = row.call(&list);
        if (row.kind == SET) {
            EXPECT_EQ(again, static_cast<int32_t>(row.expected.size()));
            EXPECT_EQ(members(list), row.expected);
        } else if (row.name != std::string("devices by number")) {
            // The three devices of the segment's CUs give 3 at first and 6 after the second call.
            // The row of devices by number is exempt from this check.
            EXPECT_EQ(again, static_cast<int32_t>(2 * row.expected.size()));
        }
        ocl_del(list);
    }
}

TEST_F(HostSets, DeviceVectorsAppendWithoutAMembershipTest)
{
    std::vector<tagHDEV*> vector;
    // Puts a device into the string's unit that has no host device behind it, so the counts below
    // stay at the two bound ones.
    device_createInUnit(first<tagUNIT>(paired->vlaUnits)); // unbound: nothing
    EXPECT_EQ(hos_HDevList(paired, vector), 2);
    // Two were there and the same two are appended again, which makes 4: the count covers the
    // whole vector.
    EXPECT_EQ(hos_HDevList(paired, vector), 4);
    EXPECT_EQ(vector, (std::vector<tagHDEV*>{devs[1], devs[2], devs[1], devs[2]}));
    std::vector<tagHDEV*> ofUnit;
    EXPECT_EQ(unit_HDevList(first<tagUNIT>(unpaired->vlaUnits), ofUnit), 1);
    EXPECT_EQ(ofUnit.front(), devs[0]);
}

TEST_F(HostSets, AProcessorReachingTheCuTwiceAndAttachedIsListedOnce)
{
    tagSEGMENT* seg = segment(own, 0);
    // A second interface on the same adapter gives the CU another way in, used by the second
    // CHPID.
    tagCUINT* second = cuInt_addToCA(first<tagCA>(seg->vlaCAs), "B", 0, 2);
    tagHCHPID* chpid2 = host.chpid(inView, 0x11, 0);
    hang(path(chpidIn), cuInt(seg));
    hang(path(chpid2), second);
    std::vector<tagHCP*> reach;
    // PA is reached over two cabled CHPIDs and is attached to the CU as well, and still makes one
    // entry. PB, attached too, stays out because it is not in the current view.
    EXPECT_EQ(HCu_reachableHCPSet(cuA, reach), 1);
    EXPECT_EQ(reach.front(), reinterpret_cast<tagHCP*>(inView));
    // A managed CHPID reaches nothing; cuB is attached to nothing.
    chpidIn->eManaged = 'Y';
    // Both CHPIDs are managed now, so neither interface has a way left that counts.
    chpid2->eManaged = 'Y';
    std::vector<tagHCP*> none;
    EXPECT_EQ(cuInt_reachableHCPSet(second, none), 0);
    EXPECT_EQ(HCu_reachableHCPSet(cuB, none), 0);
}

TEST_F(HostSets, ASpannedChpidReachesWithItsInstanceInTheOtherCss)
{
    tagHPROC* x = host.proc("PX", true);
    tagHCS* cs0 = host.cs(x, 0);
    tagHCS* cs1 = host.cs(x, 1);
    machine(MACHINE_STYLE_CORVELL, {x});
    tagHCHPID* in0 = host.chpid(x, 0x30, 0, 17, 4, 0xC0);
    // The same CHPID number in the other channel subsystem, with the same type and mode: the
    // second instance of one spanned CHPID. Only the first instance is cabled below, yet both must
    // be found.
    tagHCHPID* in1 = host.chpid(x, 0x30, 1, 17, 4, 0xC0);
    tagCUINT* target = cuInt(segment(other, 0));
    hang(path(in0), target);
    OCL chpids = set_new(4);
    EXPECT_EQ(cuInt_HChpidSet(target, &chpids), 2);
    EXPECT_EQ(members(chpids), (std::vector<const void*>{in0, in1}));
    ocl_del(chpids);
    std::vector<tagHCP*> reach;
    EXPECT_EQ(cuInt_reachableHCPSet(target, reach), 2);
    // For a processor with channel subsystems the entries are the subsystems and not the processor
    // itself, hence two for one CHPID.
    EXPECT_EQ(reach, (std::vector<tagHCP*>{reinterpret_cast<tagHCP*>(cs0), reinterpret_cast<tagHCP*>(cs1)}));
}

TEST_F(HostSets, LogicalControlUnitAndLookupsBySubsystemAndAdapterId)
{
    // cuB shares devs[0] with cuA and has a device of its own.
    EXPECT_EQ(HObjs_link(cuB, devs[0]), 0);
    tagHDEV* own2 = host.dev(0x03000000);
    EXPECT_EQ(HObjs_link(cuB, own2), 0);
    OCL cus = ocl_new(4);
    OCL found = ocl_new(4);
    // The shared devs[0] leads from cuA to cuB, and cuB then brings in own2, which is not linked
    // to cuA. Nothing is entered twice: devs[0] appears once though both CUs have it.
    HCu_getLCUInfo(cuA, &cus, &found);
    EXPECT_EQ(members(cus), (std::vector<const void*>{cuA, cuB}));
    EXPECT_EQ(members(found), (std::vector<const void*>{devs[0], devs[1], devs[2], own2}));
    // Either output may be null when the caller does not want it; this must simply return.
    HCu_getLCUInfo(cuB, nullptr, nullptr);
    ocl_del(cus);
    ocl_del(found);

    cuA->lSSID = 0x40;
    // -1 marks an unset id. cuB carries it, so a plain comparison with -1 would find it.
    cuB->lSSID = -1;
    // The vector starts with one entry and the result counts the whole of it: 1 means nothing was
    // found, 2 means one was.
    std::vector<tagHCU*> bySsid{cuB};
    EXPECT_EQ(HCu_findBySSID(-1, bySsid), 1) << "-1 finds nothing, not the unset ones";
    EXPECT_EQ(HCu_findBySSID(0x40, bySsid), 2);
    EXPECT_EQ(bySsid.back(), cuA);

    cuInt(segment(own, 0))->lSAID = 7;
    // Both controllers' interfaces carry 7, so a search that strayed from cuA's controller would
    // meet the other one too.
    cuInt(segment(other, 0))->lSAID = 7;
    std::vector<tagCUINT*> bySaid{cuInt(segment(other, 0))};
    EXPECT_EQ(cuInt_findBySAID({cuA, cuA}, -1, bySaid), 1) << "-1 finds nothing, not the unset ones";
    // cuA is passed twice, but its controller is searched once: the one entry already there plus
    // its interface makes 2.
    EXPECT_EQ(cuInt_findBySAID({cuA, cuA}, 7, bySaid), 2) << "one controller, once";
    EXPECT_EQ(bySaid.back(), cuInt(segment(own, 0)));
    // No interface carries 8, so the count stays at the 2 already held.
    EXPECT_EQ(cuInt_findBySAID({cuB}, 8, bySaid), 2);
}

// From a CU interface on director 1 with link address 0x20: the first CU's
// interface on that port of director 1 is reached over the dynamic hop,
// permitted and defined; the second's on port 0x20 of director 2, chained
// to director 1, only over a static hop on director 1, permitted but not
// defined; a third, in a controller cabled to nothing, has no route at all.
class LinkLookup : public kwbtest::RouteModel {};

TEST_F(LinkLookup, OnlyTheCusOfTheBestRouteClassAreFound)
{
    // Director 1 needs three ports: 0x10 for the source, 0x20 for the first CU and 0x30 for the
    // chain to director 2. Port 0x20 exists on both directors, so one link address can mean
    // either.
    tagDIR* one = director(1, {0x10, 0x20, 0x30});
    tagDIR* two = director(2, {0x40, 0x20});
    tagCUINT* source = cuInt(segment(controller(subsystem()), 0));
    hang(dirLink(one, 0x10), source);
    linkToTarget(one, 0x20, 0);
    chain(dirPort(one, 0x30), dirPort(two, 0x40));
    tagHCU* second = boundCu(segment(target, 1));
    linkToTarget(two, 0x20, 1);
    tagHCU* loose = boundCu(segment(controller(subsystem()), 0));

    // The vector starts with loose in it, which shows that results are added behind what is there
    // and that loose itself is not found again.
    std::vector<tagHCU*> found{loose};
    // second has only the permitted, undefined route, but no better one competes, so that class is
    // the best here and it is taken.
    EXPECT_EQ(HCu_findByLink({second, loose}, source, 0x20, found), 2) << "a permitted route alone still counts";
    EXPECT_EQ(found.back(), second);
    found.clear();
    // Now cu competes with a permitted and defined route, and the weaker route of second drops
    // out. cu is passed twice and entered once.
    EXPECT_EQ(HCu_findByLink({second, cu, loose, cu}, source, 0x20, found), 1);
    EXPECT_EQ(found, std::vector<tagHCU*>{cu}) << "the permitted but undefined route is passed over";
    // loose has no route, so the count stays at the one entry left from the call before.
    EXPECT_EQ(HCu_findByLink({loose}, source, 0x20, found), 1);
}

} // namespace

namespace {

// The list kinds of a CHPID's partition record. They show up in the image kinds as C and A; a
// record of another kind is passed over.
constexpr uint32_t kCandidate = 1, kAccess = 2;

// One processor with three partitions, and one device behind one CU. The CU has no CHPID at first:
// each test links the CHPIDs it needs and gives them partition records, then reads the device's
// images as one string.
class Images : public PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        proc = host.proc("P1");
        // With mode 2 the processor's partitions are its images. A test below sets mode 1, and
        // there the processor itself is the image.
        proc->ulConfigMode = 2;
        x = host.part(proc, "X", 0, 1);
        y = host.part(proc, "Y", 0, 2);
        z = host.part(proc, "Z", 0, 3);
        cu = host.cu(0x100);
        dev = host.dev(0x01000000);
        EXPECT_EQ(HObjs_link(cu, dev), 0);
    }
    // Links the CHPID to the device's CU, so that its partition records reach the device. The
    // tests pass mode 2 for a reconfigurable CHPID and 3 for a shared one.
    tagHCHPID* linked(uint32_t number, uint32_t mode)
    {
        tagHCHPID* c = host.chpid(proc, number, 0, 17, mode);
        host.cuChpid(cu, c);
        return c;
    }
    // Gives the device an explicit candidate list. The order of the parts is kept, and it matters,
    // since the first one decides whose processor the list is for.
    void listOnDevice(std::vector<tagHPART*> parts)
    {
        dev->vlaHParts = vla_saveNew(2);
        for (tagHPART* p : parts)
            vla_append(dev->vlaHParts, reinterpret_cast<intptr_t>(p));
    }
    // "name:kind" of each image, in order.
    std::string images(bool withKinds)
    {
        OCL list = ocl_new(4);
        OCL kinds = ocl_new(4);
        // The result is 1 even when no image is found, so an empty list is not a failure. The
        // kinds are optional, and leaving them out also changes which images are listed.
        EXPECT_EQ(HDev_imageAllSet(dev, &list, withKinds ? &kinds : nullptr), 1);
        std::string out;
        for (int32_t i = 0; i < ocl_size(list); ++i) {
            // An image is either a partition or a whole processor. Both begin with a header, whose
            // type says which one may be read.
            const auto* header = reinterpret_cast<const tagHEADER*>(ocl_at(list, i));
            out += header->type == TYPE_HPART ? reinterpret_cast<const tagHPART*>(header)->szName
                                              : reinterpret_cast<const tagHPROC*>(header)->szProcId;
            // The kinds run parallel to the images: entry i of one belongs to entry i of the
            // other.
            if (withKinds)
                out += std::string(":") + static_cast<char>(ocl_at(kinds, i));
            out += ' ';
        }
        ocl_del(list);
        ocl_del(kinds);
        return out;
    }
    tagHPROC* proc = nullptr;
    tagHPART *x = nullptr, *y = nullptr, *z = nullptr;
    tagHCU* cu = nullptr;
    tagHDEV* dev = nullptr;
};

TEST_F(Images, APartitionReachedTwiceIsOneEntryWithAccessWinning)
{
    host.chpidPart(linked(0x10, 3), x, kCandidate);
    host.chpidPart(linked(0x11, 3), x, kAccess);
    // X is a candidate over CHPID 0x10 and has access over 0x11. The two records merge into one
    // entry, and A replaces the C entered first.
    EXPECT_EQ(images(true), "X:A ");
    EXPECT_TRUE(HPart_hasAccessToHDev(x, dev));
    EXPECT_FALSE(HPart_hasAccessToHDev(y, dev));
}

TEST_F(Images, TheExplicitCandidateListExcludesAndAdds)
{
    tagHCHPID* shared = linked(0x10, 3);
    host.chpidPart(shared, y, kAccess);
    host.chpidPart(shared, x, kCandidate);
    listOnDevice({z});
    // X and Y are reached over the CHPID but missing from the list, so they turn to "-", whatever
    // their record said. Z is on the list but not reached, hence "+". X comes ahead of Y although
    // Y was recorded first.
    EXPECT_EQ(images(true), "X:- Y:- Z:+ ");
    // Without kinds the caller could not tell excluded and added partitions from real images, so
    // both are left out and nothing remains.
    EXPECT_EQ(images(false), "");
    // Being on the candidate list gives no access by itself: no CHPID leads Z to the device.
    EXPECT_FALSE(HPart_hasAccessToHDev(z, dev));
}

TEST_F(Images, AListWhoseFirstMemberIsOfAnotherProcessorExcludesNobody)
{
    tagHPROC* other = host.proc("P2");
    tagHPART* elsewhere = host.part(other, "W", 0, 1);
    host.chpidPart(linked(0x10, 3), x, kAccess);
    // The first member, W, belongs to P2, so X keeps its access though the list does not name it.
    // The members of the list are still added, Z of the device's own processor among them.
    listOnDevice({elsewhere, z});
    EXPECT_EQ(images(true), "X:A W:+ Z:+ ");
}

TEST_F(Images, AReconfigurableChpidWithoutSharingReachesEveryPartition)
{
    tagHCHPID* reconfig = linked(0x10, 2);
    host.chpidPart(reconfig, y, kAccess);
    // Y has the only record and keeps its A. X and Z have none and come in as candidates, because
    // the CHPID can be moved to them.
    EXPECT_EQ(images(true), "X:C Y:A Z:C ");
    OCL set = set_new(4);
    // The CHPID's own image set agrees: three partitions from a single record.
    EXPECT_EQ(HChpid_imageSet(reconfig, &set), 3);
    ocl_del(set);
    // Once the processor can share channels, the records alone decide.
    proc->ulOXIMKnown = 1;
    // Both fields are set together to make the processor one that can share channels. X and Z then
    // drop out and the recorded Y remains.
    proc->ulOXIM = 1;
    EXPECT_EQ(images(true), "Y:A ");
}

TEST_F(Images, ARecordOfAnUnknownListKindIsSkippedAndABasicProcessorIsAnImage)
{
    host.chpidPart(linked(0x10, 3), x, kAccess);
    // 7 is neither the candidate nor the access kind, so this record gives no image and Y does not
    // appear below.
    host.chpidPart(linked(0x11, 3), y, kAccess)->ulLinkType = 7;
    tagHPROC* basic = host.proc("PB");
    basic->ulConfigMode = 1;
    // Attached directly to the device, without a CHPID between them, the basic processor still
    // comes out as an image with access.
    host.devProc(dev, basic, 0);
    EXPECT_EQ(images(true), "X:A PB:A ");
}

TEST_F(Images, AnUnknownIqdFunctionShowsNothing)
{
    tagHCHPID* iqd = host.chpid(proc, 0x20, 0, 27);
    iqd->ulIQDFunction = 2;
    EXPECT_STREQ(HChpid_getDisplayIQDFunction(iqd), "IEDN Access (IQDX)");
    iqd->ulIQDFunction = 9;
    // An empty text is expected and not null, since the comparison with "" would fail for a null
    // pointer.
    EXPECT_STREQ(HChpid_getDisplayIQDFunction(iqd), "");
}

} // namespace
