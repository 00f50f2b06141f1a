/*
 * Checks what a path or CHPID answers from the host definitions behind it: numbers and access per
 * partition, the need for converters, visibility, the switch ports towards a director link, and
 * the control unit interface found below. The tests define processors, join them into a machine
 * and only then ask for the paths of its CHPIDs. Physical objects are hung below those paths where
 * a query follows the cables. Most queries are run over tables of cases that share one set of
 * objects, so the order of later changes to these objects matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "di/diview.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/hostconnect.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "objs/oclcpp.h"
#include "phys_model.h"
#include "type_list.h"

namespace {

// Type codes as passed to host.chpid. In the converter table below CVC accepts and needs
// converters, while CNC, CTC, FC and FCV count as Tambo and accept none.
constexpr uint32_t CHPID_CNC = 3;
constexpr uint32_t CHPID_CTC = 4;
constexpr uint32_t CHPID_CVC = 5;
constexpr uint32_t CHPID_FC = 14;
constexpr uint32_t CHPID_FCV = 15;

class PathHost : public kwbtest::PhysModelTest {
protected:
    void TearDown() override
    {
        // The last visibility case leaves this flag at 1, so it is switched off again before the
        // base class tears down.
        setViewFlag(1002, 0);
        PhysModelTest::TearDown();
    }
    tagHPROC* lparProc(const char* id = "PX")
    {
        tagHPROC* proc = host.proc(id);
        // Mode 2 makes visibility depend on the partitions that use a CHPID. The BASIC processor
        // in the visibility test has mode 1, where a managing cluster decides instead.
        proc->ulConfigMode = 2;
        return proc;
    }
};

TEST_F(PathHost, NumbersAndTheirTexts)
{
    tagHPROC* x = lparProc();
    tagHPROC* y = lparProc("PY");
    machine(MACHINE_STYLE_CORVELL, {x, y});
    tagPATH* p = path(host.chpid(x, 0x0A, 0));
    tagLPAR* ofX = HPart_bindToNewLpar(host.part(x, "A", 0, 1), HProc_view(x));
    tagLPAR* ofY = HPart_bindToNewLpar(host.part(y, "B", 0, 1), HProc_view(y));
    EXPECT_STREQ(path_szPhysicalNumber(p), "0A");
    // Only the path's own number changes. The number for a partition comes from the CHPID of the
    // partition's processor, so it is still 0x0A afterwards.
    p->lNumber = -1;
    EXPECT_STREQ(path_szPhysicalNumber(p), "NA");
    EXPECT_EQ(path_RUSKCHPIDForLpar(p, ofX), 0x0A);
    EXPECT_STREQ(path_szRUSKCHPIDForLpar(p, ofX), "0A");
    // Processor PY has no CHPID on this path, so its partition gets -1 and the text NA.
    EXPECT_EQ(path_RUSKCHPIDForLpar(p, ofY), -1);
    EXPECT_STREQ(path_szRUSKCHPIDForLpar(p, ofY), "NA");
    // No type was given to host.chpid above, and 17 is what it uses then.
    EXPECT_EQ(path_HChpidType(p), 17u);
}

TEST_F(PathHost, PartitionAccessKinds)
{
    tagHPROC* x = lparProc();
    machine(MACHINE_STYLE_CORVELL, {x});
    tagHCHPID* chpid = host.chpid(x, 0x10, 0, 17, 3);
    tagHPART* access = host.part(x, "A", 0, 1);
    tagHPART* candidate = host.part(x, "B", 0, 2);
    tagHPART* unlisted = host.part(x, "C", 0, 3);
    // Kind 2 enters a partition in the access list and kind 1 in the candidate list. Either entry
    // makes it a member of the connect set.
    host.chpidPart(chpid, access, 2);
    host.chpidPart(chpid, candidate, 1);
    tagPATH* p = path(chpid);
    // This LPAR is joined to the view with no host partition behind it. The query has to answer
    // PATYPE_NONE for it, not fail.
    tagLPAR* withoutPart = record<tagLPAR>(TYPE_LPAR);
    lpar_joinToView(withoutPart, HProc_view(x));
    const struct {
        const char* what;
        tagLPAR* lpar;
        int16_t kind;
        bool connectSet;
    } cases[] = {
        {"access list", HPart_bindToNewLpar(access, HProc_view(x)), PATYPE_ACCESS, true},
        {"candidate list of a shared CHPID", HPart_bindToNewLpar(candidate, HProc_view(x)), PATYPE_CANDIDATE, true},
        {"on neither list", HPart_bindToNewLpar(unlisted, HProc_view(x)), PATYPE_NONE, false},
        {"no host partition", withoutPart, PATYPE_NONE, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(path_PATypeToLpar(p, c.lpar), c.kind) << c.what;
        EXPECT_EQ(path_lparIsConnectSetMember(p, c.lpar), c.connectSet) << c.what;
    }
    // This entry has to come after the loop, where the same partition must still be on neither
    // list. Kind 3 then turns its answer from PATYPE_NONE into an internal failure.
    host.chpidPart(chpid, unlisted, 3);
    EXPECT_INTERNAL_FAILURE(path_PATypeToLpar(p, cases[2].lpar)) << "a list kind of neither sort";

    tagHPROC* m1 = host.proc("PM");
    tagMACHINE* mdf = machine(MACHINE_STYLE_MDF, {m1});
    tagPATH* mp = path(host.chpid(m1, 0x20, 0));
    const tagVIEW* view = HProc_view(m1);
    auto* first = reinterpret_cast<tagLPAR*>(vla_get(view->vlaLpars, 0));
    // No list entry was made for this CHPID, yet access is granted: on an MDF machine it is enough
    // that the LPAR belongs to the CHPID's processor.
    EXPECT_EQ(path_PATypeToLpar(mp, first), PATYPE_ACCESS);
    EXPECT_EQ(path_PATypeToLpar(mp, cases[0].lpar), PATYPE_NONE) << "another processor's partition";
    // Style 0 is neither of the two styles used above, and the query fails on it instead of
    // guessing a kind.
    mdf->wStyle = 0;
    EXPECT_INTERNAL_FAILURE(path_PATypeToLpar(mp, first));
}

TEST_F(PathHost, ConvertersAreNeededOnlyWhenEveryChpidNeedsOne)
{
    // Accepting and needing are separate answers: type 1 accepts converters but works without
    // them, and 17 neither accepts nor needs one and is not Tambo either.
    struct Case {
        uint32_t type;
        bool accepts;
        bool needs;
        bool tambo;
    } cases[] = {
        {1, true, false, false},         {CHPID_CNC, false, false, true}, {CHPID_CTC, false, false, true},
        {CHPID_CVC, true, true, false},  {9, true, true, false},          {CHPID_FC, false, false, true},
        {CHPID_FCV, false, false, true}, {17, false, false, false},
    };
    tagHPROC* x = lparProc();
    machine(MACHINE_STYLE_CORVELL, {x});
    // Each case takes the next number and so gets a path of its own. On a common path the answers
    // of several CHPIDs would be combined.
    uint32_t number = 0x10;
    for (const Case& c : cases) {
        tagHCHPID* chpid = host.chpid(x, number++, 0, c.type);
        EXPECT_EQ(HChpid_acceptsConverters(chpid), c.accepts) << c.type;
        EXPECT_EQ(HChpid_requiresConverter(chpid), c.needs) << c.type;
        EXPECT_EQ(HChpid_isTambo(chpid), c.tambo) << c.type;
        EXPECT_EQ(path_requiresConverters(path(chpid)), c.needs) << c.type;
    }

    // The CHPID at 0x31 only serves to reach the machine. The new path has no CHPID itself, so its
    // interface type decides: the parallel one accepts converters, the IOC one does not.
    tagPATH* bare = path_addToMachine(0x30, INTTYPE_PARALLEL, path_machine(path(host.chpid(x, 0x31, 0))));
    EXPECT_FALSE(path_requiresConverters(bare)) << "no CHPIDs in the current view";
    EXPECT_TRUE(path_acceptsConverters(bare));
    EXPECT_FALSE(path_acceptsConverters(path_addToMachine(0x32, INTTYPE_IOC, path_machine(bare))));

    // Each processor of an MDF machine has a current view; they share the
    // path of a CHPID number.
    tagHPROC* a = lparProc("PA");
    tagHPROC* b = lparProc("PB");
    machine(MACHINE_STYLE_MDF, {a, b});
    tagHCHPID* cvc = host.chpid(a, 0x40, 0, CHPID_CVC);
    tagHCHPID* cnc = host.chpid(b, 0x40, 0, CHPID_CNC);
    tagPATH* shared = path(cvc);
    // Both CHPIDs must share one path, or the last check would see the CVC alone, which does need
    // converters.
    ASSERT_EQ(path(cnc), shared);
    OclTemplate<tagHCHPID> chpids(2);
    ASSERT_EQ(path_HChpidSet(shared, chpids.getOclRef()), 2);
    // One CHPID that works without a converter is enough for the answer false.
    EXPECT_FALSE(path_requiresConverters(shared)) << "one CVC and one CNC";
}

TEST_F(PathHost, VisibilityFollowsMachinePartitionsAndTheFlag)
{
    tagHPROC* basic = host.proc("PB");
    basic->ulConfigMode = 1;
    tagMACHINE* basicMachine = machine(MACHINE_STYLE_CORVELL, {basic});
    tagPATH* plain = path(host.chpid(basic, 0x10, 0));
    tagPATH* managed = path(managedChpid(basic, 0x11, "CL1"));
    // The managed CHPID and this LPAR are tied by the cluster name CL1, so hiding the LPAR hides
    // the managed path.
    tagLPAR* cluster = clusterLpar(basic, "CL1");

    tagHPROC* lpar = lparProc();
    machine(MACHINE_STYLE_CORVELL, {lpar});
    tagHCHPID* shared = host.chpid(lpar, 0x20, 0, 17, 3);
    tagHPART* part = host.part(lpar, "A", 0, 1);
    host.chpidPart(shared, part, 2);
    tagPATH* listed = path(shared);
    tagLPAR* partition = HPart_bindToNewLpar(part, HProc_view(lpar));
    // This CHPID has no partition entry. With the flag on, its path stays hidden even while the
    // partition of the same processor is visible.
    tagPATH* unlisted = path(host.chpid(lpar, 0x21, 0));

    // An invisible machine hides the path whatever the rest says. On a visible machine, flag 0
    // shows it without a look at partitions, so the path that no partition uses is shown with flag
    // 0 and hidden with flag 1.
    struct Case {
        const char* what;
        tagPATH* path;
        int32_t machineVisible;
        int32_t flag;
        int32_t partitionVisible; // of the cluster or the partition
        bool shown;
    } cases[] = {
        {"invisible machine", plain, 0, 0, 1, false},
        {"flag off", unlisted, 1, 0, 0, true},
        {"BASIC, not managed", plain, 1, 1, 0, true},
        {"BASIC, managed, cluster visible", managed, 1, 1, 1, true},
        {"BASIC, managed, cluster hidden", managed, 1, 1, 0, false},
        {"LPAR, partition visible", listed, 1, 1, 1, true},
        {"LPAR, partition hidden", listed, 1, 1, 0, false},
        {"LPAR, no partition uses it", unlisted, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        // Every case writes all of these settings, so none depends on the case before it.
        path_machine(c.path)->lVisible = c.machineVisible;
        setViewFlag(1002, c.flag);
        cluster->lVisible = c.partitionVisible;
        partition->lVisible = c.partitionVisible;
        EXPECT_EQ(path_onVisiblePartition(c.path), c.shown) << c.what;
    }
    EXPECT_EQ(basicMachine, path_machine(plain));
}

// Fixture for HChpid_getDLAHPortSet. A test must call build before portsTo, because the directors
// and the CHPID do not exist until then. The output set starts with one entry, held, which shows
// that the call adds to the set and does not clear it.
class DlaPorts : public kwbtest::PhysModelTest {
protected:
    // Three directors 0x11, 0x12, 0x13 in a row: port 2 of each chained to
    // port 1 of the next; the path on port 5 of the first.
    void build(uint32_t chpidType, uint32_t dynamicSwitch, const char* dirType = "9032")
    {
        held = record<tagHPORT>(TYPE_HPORT);
        for (uint32_t n : {0x11u, 0x12u, 0x13u})
            dirs.push_back(director(n, {1, 2, 5, 0x20}, dirType));
        chain(dirPort(dirs[0], 2), dirPort(dirs[1], 1));
        chain(dirPort(dirs[1], 2), dirPort(dirs[2], 1));
        tagHPROC* x = host.proc("PX");
        machine(MACHINE_STYLE_CORVELL, {x});
        chpid = host.chpid(x, 0x10, 0, chpidType, 1, 0, false, dynamicSwitch);
        hang(path(chpid), dirPort(dirs[0], 5));
        // Each director gets its link at the same port number. A result of 0x20 therefore means
        // the port of the target link itself, and 2 means the port chained to the next director.
        for (tagDIR* dir : dirs)
            dirLink(dir, 0x20);
    }
    // The host port numbers that the CHPID uses to reach the link at 0x20
    // of the director.
    std::vector<uint32_t> portsTo(int target, int32_t chainLimit, int32_t depthLimit, int32_t* size = nullptr)
    {
        OclTemplate<tagHEADER> targets(1);
        targets.add(socketOf(dirs[target], 0x20)->lpDirPL);
        OclTemplate<tagHPORT> ports(4);
        ports.add(held);
        // The returned count includes the held entry, so it is one more than the ports found. The
        // loop below skips index 0 for the same reason.
        const int32_t n = HChpid_getDLAHPortSet(chpid, targets.getOcl(), chainLimit, depthLimit, ports.getOclRef());
        if (size != nullptr)
            *size = n;
        std::vector<uint32_t> numbers;
        for (int32_t i = 1; i < ports.size(); ++i)
            numbers.push_back(ports.at(i)->ulPortNum);
        return numbers;
    }

    std::vector<tagDIR*> dirs;
    tagHCHPID* chpid = nullptr;
    // An entry the output set already holds.
    tagHPORT* held = nullptr;
};

TEST_F(DlaPorts, WithoutADynamicSwitchTheSetStaysAsItWas)
{
    // The 0 means that the CHPID names no dynamic switch, so the size of 1 is the held entry
    // alone.
    build(CHPID_CNC, 0);
    int32_t size = 0;
    EXPECT_EQ(portsTo(0, 2, 2, &size), std::vector<uint32_t>{});
    EXPECT_EQ(size, 1);
}

TEST_F(DlaPorts, TheDynamicSwitchGivesThePortsTowardsEachTarget)
{
    build(CHPID_CNC, 0x11);
    // The ports are those of the dynamic switch 0x11, however far away the target is. The chain
    // limit counts directors including the first: 2 covers 0x11 and 0x12, and 0x13 needs 3, with
    // port 2 of 0x11 as the result.
    const struct {
        int target;
        int32_t chainLimit;
        int32_t depthLimit;
        std::vector<uint32_t> ports;
    } cases[] = {
        {0, 2, 2, {0x20}}, // the target on the dynamic switch itself
        {1, 2, 2, {2}},    // through the chained port
        {2, 2, 2, {}},     // the second chained director is beyond the limit
        {2, 3, 2, {2}},
    };
    for (const auto& c : cases) {
        int32_t size = 0;
        EXPECT_EQ(portsTo(c.target, c.chainLimit, c.depthLimit, &size), c.ports)
            << c.target << " A=" << c.chainLimit << " B=" << c.depthLimit;
        EXPECT_EQ(size, static_cast<int32_t>(c.ports.size()) + 1);
    }
}

TEST_F(DlaPorts, ADynamicSwitchDeeperThanTheDepthLimitGivesNothing)
{
    // Now the second director is the dynamic switch, so its own link gives 0x20 and the one on
    // 0x13 gives port 2. A depth limit of 1 covers only 0x11, so the switch is not found.
    build(CHPID_CNC, 0x12);
    EXPECT_EQ(portsTo(1, 2, 2), std::vector<uint32_t>{0x20});
    EXPECT_EQ(portsTo(2, 3, 2), std::vector<uint32_t>{2});
    EXPECT_EQ(portsTo(1, 2, 1), std::vector<uint32_t>{});
}

TEST_F(DlaPorts, ALurkeChpidReachesTheTargetsOfTheWholeFabric)
{
    // The result here is the port of the target link itself. Target 2 gives 0x20 with both limits
    // at 1, where the CNC CHPID above got port 2 and needed a chain limit of 3.
    build(CHPID_FC, 0x11, "6512");
    EXPECT_EQ(portsTo(2, 1, 1), std::vector<uint32_t>{0x20}) << "depth limits do not apply";
    EXPECT_EQ(portsTo(0, 1, 1), std::vector<uint32_t>{0x20});
}

class RepeatableCuInt : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        x = host.proc("PX");
        machine(MACHINE_STYLE_CORVELL, {x});
    }
    // Hangs the given object below the path of a new CHPID. The number moves on with each call, so
    // earlier cables are left alone.
    tagHCHPID* cabled(uint32_t type, void* below)
    {
        tagHCHPID* chpid = host.chpid(x, number++, 0, type);
        hang(path(chpid), below);
        return chpid;
    }

    tagHPROC* x = nullptr;
    uint32_t number = 0x10;
};

TEST_F(RepeatableCuInt, AnOrdinaryCuInterfaceBelowThePath)
{
    // The cabling is the same as for the CNC CHPID that follows, so the CHPID type alone causes
    // the null result.
    for (uint32_t type : {kwbtest::CHPID_CFS, kwbtest::CHPID_CFR, CHPID_CTC, CHPID_CVC, CHPID_FCV}) {
        tagCUINT* cu = cuInt(segment(controller(subsystem()), 0));
        EXPECT_EQ(path_getRepeatableExtCUINT(cabled(type, cu)), nullptr) << type;
    }
    tagCUINT* cu = cuInt(segment(controller(subsystem()), 0));
    EXPECT_EQ(path_getRepeatableExtCUINT(cabled(CHPID_CNC, cu)), cu);

    tagCONTROLLER* linkage = controller(subsystem(), 2);
    // The flag alone makes this a linkage controller, whose interface is not returned even to a
    // CNC CHPID.
    linkage->wFlags |= CONTROLLER_LINKAGE;
    EXPECT_EQ(path_getRepeatableExtCUINT(cabled(CHPID_CNC, cuInt(segment(linkage, 0)))), nullptr);

    tagDIR* dir = director(0x11, {5});
    EXPECT_EQ(path_getRepeatableExtCUINT(cabled(CHPID_CNC, dirPort(dir, 5))), nullptr);
    EXPECT_EQ(path_getRepeatableExtCUINT(host.chpid(x, 0x40, 0, CHPID_CNC)), nullptr) << "no path";
}

TEST_F(RepeatableCuInt, ThroughACrossbarTheLinkIntoASegmentOfTheChpidsControlUnits)
{
    tagSWITCH* crossbar = cascade(1, 3)[0];
    tagCONTROLLER* c = controller(subsystem(), 3);
    for (int32_t link = 0; link < 3; ++link)
        hang(crossbar->lpLinks[link], cuInt(segment(c, link)));
    // In configuration 0, port 0 is connected to links 1 and 2. Link 0 and port 1 get no
    // connection, and lShownConfig selects this configuration.
    swConfig_setConnection(crossbar, 0, 0, 1);
    swConfig_setConnection(crossbar, 0, 0, 2);
    crossbar->lShownConfig = 0;
    tagHCHPID* chpid = cabled(CHPID_CNC, crossbar->lpPorts[0]);
    EXPECT_EQ(path_getRepeatableExtCUINT(chpid), nullptr) << "the CHPID has no control units";

    // Joining the control unit to segment 2 makes link 2 the match, although link 1 is connected
    // too. The control unit 0x200 has no segment and must be passed over without disturbing the
    // result.
    tagHCU* hcu = host.cu(0x100);
    host.cuChpid(hcu, chpid);
    HCu_joinToSegment(hcu, segment(c, 2));
    host.cuChpid(host.cu(0x200), chpid); // no physical control unit
    EXPECT_EQ(path_getRepeatableExtCUINT(chpid), cuInt(segment(c, 2))) << "link 1 leads to another segment";

    // The control unit is the same as before, so only the unconnected port 1 explains the null
    // result.
    tagHCHPID* other = cabled(CHPID_CNC, crossbar->lpPorts[1]);
    host.cuChpid(hcu, other);
    EXPECT_EQ(path_getRepeatableExtCUINT(other), nullptr) << "no link defined through that port";
}

} // namespace
