// A processor's I/O-cluster partitions follow its managed CHPIDs: one named
// for a BASIC processor, one per channel subsystem and name for an LPAR
// one, none otherwise; renamed in place, removed when nothing is managed,
// and every step undone by the unit's backout.
#include "di/iocluster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/view.h"
#include "hi/hproc.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "phys_model.h"
#include "support/system_images.h"

namespace {

// Tests build processors and managed CHPIDs in the inherited host model, let
// HProc_reevaluateIOClusters or its all-processors form derive the partitions, and read them back
// as pairs of cluster name and channel subsystem. Mode and CHPIDs have to be set before the
// evaluation, which works from both. Work wrapped in backedOut is undone when the call ends, so a
// loop can build P1 afresh in each pass and a later check sees the state from before. The refresh
// flag is set by hand and reset in TearDown.
class IOClusters : public kwbtest::PhysModelTest {
protected:
    void TearDown() override
    {
        // One test sets this flag to 1; left standing, it would strip the managed state from the
        // CHPIDs of whichever test runs next.
        objs_setDCMNeedsRefreshing(0);
        PhysModelTest::TearDown();
    }
    // P1 in the mode on a machine of its own, with channel subsystems 0
    // and 1 when multiCss.
    tagHPROC* processor(uint32_t mode, bool multiCss = false)
    {
        tagHPROC* p = host.proc("P1", multiCss);
        p->ulConfigMode = mode;
        if (multiCss) {
            host.cs(p, 0);
            host.cs(p, 1);
        }
        // Evaluation passes over a processor without a machine, so the test for that case calls
        // host.proc itself instead of this helper.
        machine(MACHINE_STYLE_CORVELL, {p});
        return p;
    }
    // The cluster name may be empty. The CHPID is returned so that a test can switch eManaged off
    // later.
    tagHCHPID* managed(tagHPROC* p, uint32_t number, const char* cluster, uint32_t cssId = 0)
    {
        tagHCHPID* chpid = managedChpid(p, number, cluster);
        chpid->ulCssId = cssId;
        return chpid;
    }
    // A plain value pair; the defaulted comparison lets a test compare whole vectors, which checks
    // count, order and contents at once.
    struct Cluster {
        std::string name;
        uint32_t cssId;
        bool operator==(const Cluster&) const = default;
    };
    static std::vector<Cluster> clusters(const tagHPROC* p)
    {
        OclTemplate<tagLPAR> list(4);
        HProc_getIOClusterLpars(p, list.getOclRef());
        std::vector<Cluster> found;
        for (const tagLPAR* lpar : list.toVector())
            found.push_back({lpar->szClusterName, lpar->ulCssId});
        return found;
    }
};

TEST_F(IOClusters, ABasicProcessorsOneClusterIsNamedByWhatItsManagedChpidsShare)
{
    struct Case {
        std::vector<const char*> names;
        const char* expected;
    };
    // Equal names give that name and differing ones give IOCLUSTR. An empty name counts as
    // differing in either position, so CLA with an empty one is IOCLUSTR and not CLA.
    const Case cases[] = {
        {{"CLA", "CLB"}, "IOCLUSTR"}, {{"CLA", "CLA"}, "CLA"},    {{"CLA", ""}, "IOCLUSTR"},
        {{"", "CLA"}, "IOCLUSTR"},    {{"CLUSTER8"}, "CLUSTER8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        backedOut([&] {
            tagHPROC* p = processor(1);
            // Counts up so that the CHPIDs of one case stay distinct: 0x40, then 0x41.
            uint32_t number = 0x40;
            for (const char* name : c.names)
                managed(p, number++, name);
            HProc_reevaluateIOClusters(p);
            EXPECT_EQ(clusters(p), (std::vector<Cluster>{{c.expected, 0}}));
            OclTemplate<tagLPAR> list(1);
            HProc_getIOClusterLpars(p, list.getOclRef());
            EXPECT_EQ(list.at(0)->lVisible, 0) << "a cluster starts without the new partition's flag";
            EXPECT_EQ(list.at(0)->lpView, HProc_view(p));
        });
    }
}

TEST_F(IOClusters, TheActiveClowderNamesTheClusterOfTheProcessorItsImageRunsOn)
{
    // The image refers to its processor by text, so P1 here must match the name that processor()
    // gives.
    kwbtest::SystemImages images(
        std::vector<kwbtest::ImageFacts>{{.system = "SYSA", .clowder = "PLEXA", .processor = "P1"}});
    tagHPROC* p = processor(1);
    managed(p, 0x40, "CLA");
    // The two names disagree, which alone would yield IOCLUSTR; PLEXA can therefore come only from
    // the clowder.
    managed(p, 0x41, "CLB");
    HProc_reevaluateIOClusters(p);
    EXPECT_EQ(clusters(p), (std::vector<Cluster>{{"PLEXA", 0}}));
}

TEST_F(IOClusters, AnExistingClusterIsRenamedNotMadeAgain)
{
    tagHPROC* p = processor(1);
    tagLPAR* old = clusterLpar(p, "OLD");
    managed(p, 0x40, "CLA");
    managed(p, 0x41, "CLA");
    // Counted after the old cluster exists. An equal count at the end rules out an extra record,
    // and the pointer comparison rules out a delete followed by a create.
    const int32_t before = static_cast<int32_t>(op_recordsOf(TYPE_LPAR).size());
    backedOut([&] {
        HProc_reevaluateIOClusters(p);
        EXPECT_STREQ(old->szClusterName, "CLA");
    });
    EXPECT_STREQ(old->szClusterName, "OLD") << "the backout gives the old name back";
    // Run again outside the backout, so that the renamed record stays for the identity checks.
    HProc_reevaluateIOClusters(p);
    OclTemplate<tagLPAR> list(2);
    ASSERT_EQ(HProc_getIOClusterLpars(p, list.getOclRef()), 1);
    EXPECT_EQ(list.at(0), old) << "the same record";
    EXPECT_EQ(static_cast<int32_t>(op_recordsOf(TYPE_LPAR).size()), before);
}

TEST_F(IOClusters, AnLparProcessorHasOneClusterPerChannelSubsystemAndName)
{
    tagHPROC* p = processor(2, true);
    managed(p, 0x40, "CLA", 0);
    managed(p, 0x41, "CLA", 1);
    // Shares both subsystem 1 and the name with 0x41, so the four CHPIDs make three clusters: CLA
    // in 0, CLA in 1 and CLB in 0.
    managed(p, 0x42, "CLA", 1);
    managed(p, 0x43, "CLB", 0);
    backedOut([&] {
        HProc_reevaluateIOClusters(p);
        EXPECT_EQ(clusters(p).size(), 3u);
        OclTemplate<tagLPAR> css1(2);
        EXPECT_EQ(HCP_getIOClusterLpars(HProc_getHCP(p, 1), css1.getOclRef()), 1);
        EXPECT_STREQ(css1.at(0)->szClusterName, "CLA");
        EXPECT_EQ(css1.at(0)->ulCssId, 1u);
        EXPECT_NE(HCP_findIOClusterLpar(HProc_getHCP(p, 0), "CLB"), nullptr);
        EXPECT_EQ(HCP_findIOClusterLpar(HProc_getHCP(p, 1), "CLB"), nullptr);
        HProc_reevaluateIOClusters(p);
        EXPECT_EQ(clusters(p).size(), 3u) << "a second evaluation keeps them";
    });
}

TEST_F(IOClusters, AManagedLparChpidWithoutAClusterJoinsNone)
{
    tagHPROC* p = processor(2);
    // For an LPAR processor an empty name is passed over; for a BASIC one it would have forced
    // IOCLUSTR.
    managed(p, 0x40, "");
    managed(p, 0x41, "CLA");
    HProc_reevaluateIOClusters(p);
    EXPECT_EQ(clusters(p), (std::vector<Cluster>{{"CLA", 0}}));
}

TEST_F(IOClusters, ClustersGoWhenNothingIsManagedOrTheModeHasNone)
{
    for (uint32_t mode : {1u, 2u, 3u}) {
        SCOPED_TRACE(mode);
        backedOut([&] {
            tagHPROC* p = processor(mode);
            tagHCHPID* chpid = managed(p, 0x40, "CLA");
            HProc_reevaluateIOClusters(p);
            // Mode 3 has no clusters even while a CHPID is managed; modes 1 and 2 each make one.
            EXPECT_EQ(clusters(p).size(), mode == 3 ? 0u : 1u);
            // The cluster name CLA is left in the CHPID, so it is the flag and not the name that
            // decides.
            chpid->eManaged = 'N';
            HProc_reevaluateIOClusters(p);
            EXPECT_TRUE(clusters(p).empty()) << "the last managed CHPID took its cluster along";
        });
    }
}

TEST_F(IOClusters, DataThatNeedRefreshingLeaveNothingManaged)
{
    tagHPROC* p = processor(1);
    tagHCHPID* chpid = managed(p, 0x40, "CLA");
    tagHCUPROC* attachment = host.cuProc(host.cu(0x100), p, 0);
    attachment->ulMngdChpidCount = 2;
    // Made by hand so that its removal can be seen.
    clusterLpar(p, "CLA");
    objs_setDCMNeedsRefreshing(1);
    backedOut([&] {
        HProc_reevaluateIOClusters(p);
        EXPECT_TRUE(clusters(p).empty());
        EXPECT_EQ(chpid->eManaged, static_cast<uint32_t>('N'));
        EXPECT_STREQ(chpid->szIOCluster, "");
        EXPECT_EQ(attachment->ulMngdChpidCount, 0u);
    });
    // The evaluation changed the CHPID and the attachment themselves, so the backout has to
    // restore these fields as well as the partition.
    EXPECT_EQ(chpid->eManaged, static_cast<uint32_t>('Y'));
    EXPECT_EQ(attachment->ulMngdChpidCount, 2u);
}

TEST_F(IOClusters, AProcessorNotYetOnAMachineHasNone)
{
    tagHPROC* p = host.proc("P1");
    p->ulConfigMode = 1;
    managed(p, 0x40, "CLA");
    HProc_reevaluateAllIOClusters();
    EXPECT_TRUE(clusters(p).empty());
}

TEST_F(IOClusters, AllProcessorsButThoseMarkedDeletedAreEvaluated)
{
    tagHPROC* p = processor(1);
    managed(p, 0x40, "CLA");
    // P2 gets a mode, a machine and a managed CHPID like P1, which leaves the deleted mark as the
    // one thing that keeps it out.
    tagHPROC* gone = host.proc("P2");
    gone->ulConfigMode = 1;
    machine(MACHINE_STYLE_CORVELL, {gone});
    managed(gone, 0x40, "CLB");
    gone->wStatus |= HOBJS_DELETED;
    HProc_reevaluateAllIOClusters();
    EXPECT_EQ(clusters(p), (std::vector<Cluster>{{"CLA", 0}}));
    EXPECT_TRUE(clusters(gone).empty());
}

} // namespace
