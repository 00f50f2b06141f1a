// The processor summary and CHPID reports on the sample's processors (PROCA
// of one channel subsystem, PROCB of two), with the limiter they share.
#include <cstring>
#include <memory>
#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/machine.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "elements_fixture.h"
#include "graf/pathreportgenerator.h"
#include "graf/procreportgenerator.h"
#include "graf/procreportlimiter.h"
#include "graf/select.h"
#include "hi/hcu.h"
#include "hi/hproc.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "report_tree.h"

namespace kwbtest {
namespace {

// Runs the processor summary and the CHPID connection report and checks the trees they produce.
// Both generators run through the same limiter type, so a change of scope or limits can be tried
// on either. The tests change plant records or options first, run a report, and then search its
// tree by element name and id. Where a test swaps pointers inside the plant, it puts them back
// right after the run and before its checks, since a failed ASSERT leaves the test at once.
std::vector<std::string> processorIds(const ReportNode& root)
{
    std::vector<std::string> ids;
    for (const ReportNode* processor : childrenNamed(root, "processor"))
        ids.push_back(childValue(*processor, "id"));
    return ids;
}

class ProcReportTest : public StructuredReportTest {
protected:
    // The sample is not laid out: nothing is visible. The tests change
    // the plant in a unit of their own.
    // The sample's partition of the host partition's name.
    tagLPAR* partition(size_t machine, const char* name) const
    {
        for (tagLPAR* lpar : partitions(machine))
            if (std::strcmp(lpar->lpHPart->szName, name) == 0)
                return lpar;
        ADD_FAILURE() << "no partition " << name;
        return nullptr;
    }
    // The limiter type is fixed here and only the generator varies, which keeps the two reports
    // comparable.
    template <class Generator> const ReportNode& run() { return runReport<ProcReportLimiter, Generator>(); }
    const ReportNode& summary() { return run<ProcReportGenerator>(); }
    const ReportNode& chpids() { return run<PathReportGenerator>(); }

    // Collects the headers rather than the controllers, because that is the form in which
    // limitTo() takes its objects.
    std::vector<tagHEADER*> allControllers() const
    {
        std::vector<tagHEADER*> all;
        for (tagCONTROLLER* controller : plant_.controllers)
            all.push_back(&controller->hdr);
        return all;
    }
    tagHPROC* proc(size_t machine) const { return machine_firstCurrentHProc(plant_.machines[machine]); }
    std::vector<tagLPAR*> partitions(size_t machine) const
    {
        OclTemplate<tagLPAR> list(8);
        machine_lparSet(plant_.machines[machine], list.getOclRef());
        // The entries are copied into a vector, since the local list is gone when the method
        // returns.
        return list.toVector();
    }
    // The CU interface the sample cables the path to directly.
    tagCUINT* directInterface(int32_t number) const
    {
        // Takes the first interface behind a path of PROCB. The cast holds only if the path leads
        // straight to a CU interface, as the sample's path 0x50 does.
        return reinterpret_cast<tagCUINT*>(logcableSrc_getSubCmInt(path(1, number), 0));
    }
};

TEST_F(ProcReportTest, TheSummaryHasBothProcessorsByIdWithPartitionsAndEveryChannelPath)
{
    const ReportNode& root = summary();
    EXPECT_EQ(root.name, "processor-summary-report");
    EXPECT_EQ(root.attributeValues,
              (std::vector<std::string>{"http://www.w3.org/2001/XMLSchema-instance", "./processor.xsd"}));
    EXPECT_EQ(count(), 2);
    ASSERT_EQ(processorIds(root), (std::vector<std::string>{"PROCA", "PROCB"}));
    const ReportNode& a = *childrenNamed(root, "processor")[0];
    EXPECT_EQ(names(a).back(), "chpids");
    // PROCA has a single channel subsystem, so its partitions and CHPIDs stand directly under the
    // processor and there is no channel-subsystems level.
    EXPECT_EQ(childNamed(a, "channel-subsystems"), nullptr);
    const ReportNode* parts = childNamed(a, "partitions");
    ASSERT_NE(parts, nullptr);
    ASSERT_EQ(childrenNamed(*parts, "partition").size(), 3u);
    const ReportNode& first = *parts->children[0];
    // The usage element is missing because the sample gives this host partition no usage text.
    EXPECT_EQ(names(first), (std::vector<std::string>{"id", "number"}));
    const ReportNode* chpidList = childNamed(a, "chpids");
    ASSERT_NE(chpidList, nullptr);
    EXPECT_EQ(static_cast<int32_t>(chpidList->children.size()), vla_size(plant_.machines[0]->vlaPaths));
    // The switch and host details of parts 1 are there, with the lists.
    EXPECT_NE(childNamed(*chpidList->children[0], "access-list"), nullptr);
    EXPECT_NE(childNamed(*chpidList->children[0], "connected-to"), nullptr);

    const ReportNode& b = *childrenNamed(root, "processor")[1];
    const ReportNode* subsystems = childNamed(b, "channel-subsystems");
    ASSERT_NE(subsystems, nullptr);
    ASSERT_EQ(subsystems->children.size(), 2u);
    size_t paths = 0;
    for (const ReportNode* css : subsystems->children) {
        EXPECT_EQ(names(*css).back(), "chpids");
        EXPECT_EQ(childrenNamed(*childNamed(*css, "partitions"), "partition").size(), 2u);
        paths += childNamed(*css, "chpids")->children.size();
    }
    // The sum may be larger than the number of paths, because a path listed under both subsystems
    // is counted twice.
    EXPECT_GE(paths, static_cast<size_t>(vla_size(plant_.machines[1]->vlaPaths)));
}

TEST_F(ProcReportTest, PartitionNumbersAreHexadecimalUsageIsOptionalAndABoundHostPartitionCountsOnce)
{
    // All three partitions are looked up before any rebinding, since the search goes by the host
    // partition's name.
    tagLPAR* prod = partition(0, "PRODA");
    tagLPAR* test = partition(0, "TESTA");
    tagLPAR* dev = partition(0, "DEVA");
    // The number is written in hexadecimal: 10 becomes "A".
    prod->lpHPart->ulImageNum = 10;
    std::strcpy(prod->lpHPart->szUsage, "CF");
    tagHPART* own = dev->lpHPart;
    // DEVA now shares TESTA's host partition. Three partitions then stand for two host partitions,
    // and the report must list two entries.
    dev->lpHPart = test->lpHPart;
    const ReportNode& parts = *childNamed(*childrenNamed(summary(), "processor")[0], "partitions");
    // The report is already built, so the binding can go back before the first assertion.
    dev->lpHPart = own;
    ASSERT_EQ(parts.children.size(), 2u);
    // The order of the entries is not checked; each is recognised by its id.
    for (const ReportNode* part : parts.children) {
        if (childValue(*part, "id") == "PRODA") {
            EXPECT_EQ(names(*part), (std::vector<std::string>{"id", "number", "usage"}));
            EXPECT_EQ(childValue(*part, "number"), "A");
            EXPECT_EQ(childValue(*part, "usage"), "CF");
        } else {
            EXPECT_EQ(childValue(*part, "id"), "TESTA");
            EXPECT_EQ(names(*part), (std::vector<std::string>{"id", "number"}));
        }
    }
}

TEST_F(ProcReportTest, EmptyListsStillWriteChpidsAndChannelSubsystems)
{
    tagMACHINE* a = plant_.machines[0];
    tagVLA* paths = a->vlaPaths;
    // PROCA gets a fresh list without paths in place of its own, which is kept for putting back.
    a->vlaPaths = vla_saveNew(1);
    OclTemplate<tagHCS> subsystems(4);
    HProc_HCSSet(proc(1), subsystems.getOclRef());
    std::vector<tagPCS*> bound;
    for (tagHCS* hcs : subsystems.toVector()) {
        // The pointers are stored in list order, so that bound[i] belongs to subsystems.at(i) when
        // they are restored.
        bound.push_back(hcs->lpPcs);
        // Cutting this link leaves PROCB without any channel subsystem that the report can reach.
        hcs->lpPcs = nullptr;
    }
    const ReportNode& root = summary();
    a->vlaPaths = paths;
    for (size_t i = 0; i < bound.size(); ++i)
        subsystems.at(static_cast<int32_t>(i))->lpPcs = bound[i];
    const ReportNode* chpidList = childNamed(*childrenNamed(root, "processor")[0], "chpids");
    ASSERT_NE(chpidList, nullptr);
    // The element itself must be present; only its children are missing.
    EXPECT_TRUE(chpidList->children.empty());
    const ReportNode* css = childNamed(*childrenNamed(root, "processor")[1], "channel-subsystems");
    ASSERT_NE(css, nullptr);
    EXPECT_TRUE(css->children.empty());
}

TEST_F(ProcReportTest, TheLimiterReadsOnlyTheProcessorAndControllerLists)
{
    // A case limits one kind of object, with either all controllers or nothing in the list. An
    // empty list under an active limit means that nothing of that kind passes.
    struct Case {
        const char* name;
        ReportLimitKind kind;
        bool listed;
        std::vector<std::string> shown;
    };
    // Limits on switches and cabinets change nothing even with empty lists. An empty list of
    // processors or controllers removes both processors, and listing every controller brings them
    // back.
    const Case cases[] = {
        {"switches limited, none listed", LIMIT_SWITCHES, false, {"PROCA", "PROCB"}},
        {"cabinets limited, none listed", LIMIT_CABINETS, false, {"PROCA", "PROCB"}},
        {"processors limited, none listed", LIMIT_PROCESSORS, false, {}},
        {"controllers limited, none listed", LIMIT_CONTROLLERS, false, {}},
        {"controllers limited, all listed", LIMIT_CONTROLLERS, true, {"PROCA", "PROCB"}},
    };
    for (const Case& c : cases) {
        // Each case starts from new options, otherwise the limit of the case before would still
        // apply. The scope has to be set again for the same reason.
        reportOptions_resetForTest();
        reportOptions_createForTest();
        options().scope = REPORT_SCOPE_ALL;
        limitTo(c.kind, c.listed ? allControllers() : std::vector<tagHEADER*>{});
        const ReportNode& root = summary();
        EXPECT_EQ(processorIds(root), c.shown) << c.name;
        EXPECT_EQ(count(), static_cast<int32_t>(c.shown.size())) << c.name;
        // A report without a single processor still carries its title.
        if (c.shown.empty()) {
            EXPECT_NE(childNamed(root, "title"), nullptr) << c.name;
        }
        // The CHPID report shows the same processors.
        EXPECT_EQ(processorIds(chpids()), c.shown) << c.name;
    }
}

TEST_F(ProcReportTest, AProcessorReachingOnlyCouplingFacilityControlUnitsIsRefusedWhenControllersAreLimited)
{
    // Every controller is listed, so a refusal cannot come from a controller missing in the list.
    limitTo(LIMIT_CONTROLLERS, allControllers());
    OclTemplate<tagPATH> paths(64);
    machine_pathSet(plant_.machines[0], paths.getOclRef());
    for (tagPATH* path : paths.toVector()) {
        OclTemplate<tagHCU> units(8);
        // A path without a channel path record adds no units and is passed over with an empty
        // list.
        if (const tagHCHPID* chpid = path_findHChpid(path))
            HChpid_HCuSet(chpid, units.getOclRef());
        // Marks each control unit reached from PROCA as a coupling facility one. PROCA then has no
        // other unit left that could let it through.
        for (tagHCU* unit : units.toVector())
            unit->eCFFlag = 'Y';
    }
    // PROCB stays in the report although the same limit applies to it.
    EXPECT_EQ(processorIds(summary()), std::vector<std::string>{"PROCB"});
}

TEST_F(ProcReportTest, TheChpidReportWritesChpidsOnlyForOwnersWithPathsInScope)
{
    OclTemplate<tagPCS> subsystems(4);
    machine_PCSSet(plant_.machines[1], subsystems.getOclRef());
    // Entry 1 is used below, so the number of subsystems is asserted first.
    ASSERT_EQ(subsystems.size(), 2);
    options().scope = REPORT_SCOPE_SELECTED;
    // Only the second subsystem of PROCB is selected, and PROCA has nothing in scope, so it drops
    // out altogether.
    sel_selectObj(&subsystems.at(1)->hdr);
    const ReportNode& root = chpids();
    EXPECT_EQ(root.name, "chpid-connection-report");
    ASSERT_EQ(processorIds(root), std::vector<std::string>{"PROCB"});
    const ReportNode& css = *childNamed(*childrenNamed(root, "processor")[0], "channel-subsystems");
    ASSERT_EQ(css.children.size(), 2u);
    // Both subsystems are written, but only the selected one has a chpids element. For the other
    // it is left out and not written empty.
    EXPECT_EQ(childNamed(*css.children[0], "chpids"), nullptr);
    EXPECT_NE(childNamed(*css.children[1], "chpids"), nullptr);
}

TEST_F(ProcReportTest, AChainOfTwoPatchportsStandsInTheLinkBeforeTheControllerInterface)
{
    // Returns the CU interface at the far end of the new chain, which is where the report has to
    // arrive.
    tagCUINT* interface = patchThroughTwoPatchports(path(1, 0x50));
    // The value comes back as the text of system-adapter-id, which shows that the reached
    // interface is this very one.
    interface->lSAID = 5;

    const ReportNode* chpid = nullptr;
    // The search covers both channel subsystems, so it does not matter under which of them CHPID
    // 50 is listed.
    for (const ReportNode* css : childNamed(*childrenNamed(chpids(), "processor")[1], "channel-subsystems")->children)
        for (const ReportNode* each : childNamed(*css, "chpids")->children)
            if (childValue(*each, "id") == "50")
                chpid = each;
    ASSERT_NE(chpid, nullptr);
    EXPECT_EQ(names(*chpid).back(), "controller-interface");
    // Two patchports split the way into three cables, with a connector for each patchport between
    // them.
    EXPECT_EQ(names(*childNamed(*chpid, "link")),
              (std::vector<std::string>{"cable", "connector", "cable", "connector", "cable"}));
    const ReportNode& reached = *childNamed(*chpid, "controller-interface");
    EXPECT_EQ(childValue(reached, "system-adapter-id"), "5");
    EXPECT_EQ(childValue(reached, "interface-type"), "S");
    EXPECT_NE(childNamed(reached, "reached-strings"), nullptr);
}

TEST_F(ProcReportTest, APathToALinkageControllerNamesThePathAtItsOtherEnd)
{
    tagCONTROLLER* controller = cuInt_getController(directInterface(0x50));
    tagPATH* ends[2] = {nullptr, nullptr};
    // The flag alone makes the report treat this controller as a linkage between two paths. It is
    // set only after the controller was found through the normal cabling.
    controller->wFlags |= CONTROLLER_LINKAGE;
    controller_getLinkagePaths(controller, ends);
    // Both ends must exist, because a path can only name a partner if the controller joins two of
    // them.
    ASSERT_NE(ends[0], nullptr);
    ASSERT_NE(ends[1], nullptr);
    std::vector<std::string> partners;
    for (const ReportNode* css : childNamed(*childrenNamed(chpids(), "processor")[1], "channel-subsystems")->children)
        for (const ReportNode* each : childNamed(*css, "chpids")->children)
            for (const ReportNode* partner : childrenNamed(*each, "chpid"))
                partners.push_back(childValue(*each, "id") + ">" + childValue(*partner, "processor") + "." +
                                   childValue(*partner, "css") + "." + childValue(*partner, "id"));
    // The flag is cleared once the tree has been read and before the expectations are checked.
    controller->wFlags &= ~CONTROLLER_LINKAGE;
    EXPECT_FALSE(partners.empty());
    // Both ends lie on PROCB, so each partner must name that processor.
    for (const std::string& partner : partners)
        EXPECT_NE(partner.find(">PROCB."), std::string::npos) << partner;
}

TEST_F(ProcReportTest, AControllerWithoutStringsReachesAnEmptyStringList)
{
    tagCUINT* interface = directInterface(0x50);
    tagCONTROLLER* controller = cuInt_getController(interface);
    // The controller's strings hang on its device interfaces.
    std::vector<tagVLA*> kept;
    // Swapping the DA list of every segment hides all strings of the controller, while the CU
    // interfaces hang on the CA lists and stay reachable.
    for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
        auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        // One entry is kept per segment in index order, which lets the loop below restore each
        // list by the same index.
        kept.push_back(segment->vlaDAs);
        segment->vlaDAs = vla_saveNew(1);
    }
    const ReportNode* reached = nullptr;
    const ReportNode& root = chpids();
    // The original lists return before the checks. The finished tree is not affected and still
    // shows the state during the run.
    for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s)
        reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, s))->vlaDAs = kept[static_cast<size_t>(s)];
    for (const ReportNode* css : childNamed(*childrenNamed(root, "processor")[1], "channel-subsystems")->children)
        for (const ReportNode* each : childNamed(*css, "chpids")->children)
            if (childValue(*each, "id") == "50")
                reached = childNamed(*each, "controller-interface");
    ASSERT_NE(reached, nullptr);
    const ReportNode* strings = childNamed(*reached, "reached-strings");
    ASSERT_NE(strings, nullptr);
    // A controller without strings is still reported as reached, with an empty reached-strings
    // element rather than none.
    EXPECT_TRUE(strings->children.empty());
}

} // namespace
} // namespace kwbtest
