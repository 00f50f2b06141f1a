// The switch report on the sample's plant: its two directors with the ports
// towards processors and controllers, the port properties, the chains the
// ports walk, and the limiter.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/join.h"
#include "di/machine.h"
#include "di/relsets.h"
#include "elements_fixture.h"
#include "graf/rptdir.h"
#include "graf/switchreportgenerator.h"
#include "graf/switchreportlimiter.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "report_tree.h"

namespace kwbtest {
namespace {

// The tests treat the sockets below this number as holding director ports and the socket of this
// number as holding a link. Its port element is looked up by the hexadecimal text "18".
constexpr int32_t kFirstLinkSocket = 0x18;

// Tests change the plant first and run the report afterwards, because the tree is built from the
// records at the moment of the call. Some put the records back before they look at the tree, so
// what they check has to be settled by then.
class SwitchReportTest : public StructuredReportTest {
protected:
    const ReportNode& report() { return runReport<SwitchReportLimiter, SwitchReportGenerator>(); }
    // The element of the director in a fresh report.
    const ReportNode& switchOf(size_t director)
    {
        const std::vector<const ReportNode*> switches = childrenNamed(report(), "switch");
        // This check does not stop the test, so the access below uses at(), which throws when the
        // report holds too few switches instead of reading past the end.
        EXPECT_EQ(switches.size(), plant_.directors.size());
        return *switches.at(director);
    }
    // The port element of the section whose "id" is the text.
    static const ReportNode* port(const ReportNode& sw, const char* section, const std::string& id)
    {
        // The section itself must exist, as its pointer is used directly. The generator writes the
        // sections even for a director without ports. A null answer therefore means that no port
        // in the section has this id.
        for (const ReportNode* each : childNamed(sw, section)->children)
            if (childValue(*each, "id") == id)
                return each;
        return nullptr;
    }
    tagDIRSOC* socket(size_t director, int32_t number) const
    {
        return dir_findDirSoc(plant_.directors[director], number);
    }
    // lpDirPL leads to a link or to a port, depending on the socket, and the cast checks nothing.
    // Callers have to pick a number whose socket really holds a link.
    tagDIRLINK* link(size_t director, int32_t number) const
    {
        return reinterpret_cast<tagDIRLINK*>(socket(director, number)->lpDirPL);
    }
    // The counterpart of link() for sockets that hold a director port, with the same duty on the
    // caller.
    tagDIRPORT* dirPort(size_t director, int32_t number) const
    {
        return reinterpret_cast<tagDIRPORT*>(socket(director, number)->lpDirPL);
    }
    // Only the kind restricts, by the list.
};

TEST_F(SwitchReportTest, EveryDirectorWithItsPortsTowardsProcessorsAndControllersAndItsSections)
{
    const ReportNode& root = report();
    EXPECT_EQ(root.name, "switch-report");
    // The object count is the number of directors, not of their ports.
    EXPECT_EQ(result_->objectCount, 2);
    const std::vector<const ReportNode*> switches = childrenNamed(root, "switch");
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(childValue(*switches[0], "id"), "61");
    EXPECT_EQ(childValue(*switches[1], "id"), "62");
    for (size_t d = 0; d < 2; ++d) {
        // The sections are looked up by name, so their order within the switch is left open here.
        const std::vector<std::string> sections = names(*switches[d]);
        for (const char* section : {"processor-ports", "controller-ports", "inter-switch-ports"})
            EXPECT_NE(std::find(sections.begin(), sections.end(), section), sections.end()) << section;
        // One port per socket joined to a CHPID, one per link reaching an
        // interface; no chained ports in the sample.
        OclTemplate<tagDIRPORT> ports(64);
        dir_dirPortSet(plant_.directors[d], ports.getOclRef());
        size_t joined = 0;
        // A port with a null lpSuper is joined to nothing and gets no element, so the expected
        // number is counted from the records rather than fixed.
        for (const tagDIRPORT* each : ports.toVector())
            joined += each->lpSuper != nullptr ? 1 : 0;
        EXPECT_EQ(childNamed(*switches[d], "processor-ports")->children.size(), joined);
        EXPECT_EQ(childNamed(*switches[d], "controller-ports")->children.size(), 12u);
        EXPECT_TRUE(childNamed(*switches[d], "inter-switch-ports")->children.empty());
    }
}

TEST_F(SwitchReportTest, APortsPropertiesFromItsSocketAndHostPort)
{
    tagDIRSOC* five = socket(0, 5);
    tagDIRSOC* six = socket(0, 6);
    // The id in the report comes from lPortNum and not from the socket's own number. Socket 6 is
    // therefore found below as "C4", while socket 5, left as it was, is found as "05".
    six->lPortNum = 0xC4;
    // With this bit the port's type reads "LASER". Socket 5 does not get the bit and reads "LED".
    six->wFlags |= 0x08;
    std::snprintf(five->lpHPort->szName, sizeof five->lpHPort->szName, "%s", "");
    std::snprintf(six->lpHPort->szName, sizeof six->lpHPort->szName, "%s", "TO PROCB");
    // 'Y' turns "is-occupied" to "true". The host port of socket 5 is not changed and gives the
    // "false" of the first case.
    six->lpHPort->eOccupied = 'Y';
    const ReportNode& sw = switchOf(0);
    const struct {
        const char* id;
        const char* name;
        const char* type;
        const char* occupied;
    } cases[] = {
        {"05", "", "LED", "false"},
        {"C4", "TO PROCB", "LASER", "true"},
    };
    for (const auto& c : cases) {
        const ReportNode* found = port(sw, "processor-ports", c.id);
        ASSERT_NE(found, nullptr) << c.id;
        // The first three children have fixed places. What follows them depends on what the port
        // is joined to and is left to other tests.
        EXPECT_EQ(names(*found).front(), "id");
        EXPECT_EQ(names(*found).at(1), "name");
        EXPECT_EQ(names(*found).at(2), "type");
        EXPECT_EQ(childValue(*found, "name"), c.name) << "an empty name is written too";
        EXPECT_EQ(childValue(*found, "type"), c.type);
        EXPECT_EQ(found->attributeNames, (std::vector<std::string>{"is-installed", "is-occupied"}));
        EXPECT_EQ(found->attributeValues, (std::vector<std::string>{"true", c.occupied}));
    }
}

TEST_F(SwitchReportTest, AProcessorPortWalksUpToItsChpidWithTheCssOnlyOnAMachineOfSeveral)
{
    // Director 0 carries PROCA's CHPIDs first, then PROCB's of both
    // channel subsystems.
    const ReportNode& sw = switchOf(0);
    std::vector<std::string> seen;
    for (const ReportNode* each : childNamed(sw, "processor-ports")->children) {
        const ReportNode* chpid = childNamed(*each, "chpid");
        ASSERT_NE(chpid, nullptr) << childValue(*each, "id");
        const ReportNode* processor = childNamed(*chpid, "processor");
        ASSERT_NE(processor, nullptr);
        // PROCB is the machine with more than one channel subsystem. Its name decides both the
        // expected attribute of the processor and whether a "css" element may appear.
        const bool several = processor->value == "PROCB";
        EXPECT_EQ(processor->attributeValues, (std::vector<std::string>{several ? "true" : "false"}));
        EXPECT_EQ(childNamed(*chpid, "css") != nullptr, several) << processor->value;
        if (several)
            seen.push_back(childValue(*chpid, "css"));
        EXPECT_NE(childValue(*chpid, "id"), "<none>") << "the CHPID's details";
    }
    // Without this check the loop would also pass if every CHPID of PROCB were reported under the
    // same first subsystem.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "1"), seen.end()) << "PROCB's second channel subsystem";
}

TEST_F(SwitchReportTest, AChainEndingAtAPatchportWithNothingAboveHasItsLinkAndNoChpid)
{
    // The sample patches PROCA's first CHPIDs to director 0.
    tagDIRPORT* patched = nullptr;
    // Takes the first port below the link sockets whose superior is a connector, which is a port
    // that reaches its CHPID through a patchport.
    for (int32_t s = 0; s < kFirstLinkSocket && patched == nullptr; ++s)
        if (dirPort(0, s)->lpSuper != nullptr && dirPort(0, s)->lpSuper->type == TYPE_CONNECTOR)
            patched = dirPort(0, s);
    ASSERT_NE(patched, nullptr);
    auto* patchport = reinterpret_cast<tagCONNECTOR*>(patched->lpSuper);
    tagHEADER* above = patchport->lpUpper;
    // Cutting the pointer above the patchport leaves a chain that starts at the director port and
    // ends halfway, without a CHPID.
    patchport->lpUpper = nullptr;
    char id[8];
    // Port ids are written as two upper-case hexadecimal digits, so port number 5 gives "05" and
    // 196 gives "C4".
    std::snprintf(id, sizeof id, "%02X", patched->lpDirSoc->lPortNum);
    const ReportNode* found = port(switchOf(0), "processor-ports", id);
    // The pointer is put back before the first ASSERT, since a failing ASSERT leaves the test at
    // once and would skip the repair.
    patchport->lpUpper = above;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(childNamed(*found, "chpid"), nullptr);
    const ReportNode* walked = childNamed(*found, "link");
    ASSERT_NE(walked, nullptr);
    // The walk writes the cable from the port to the patchport, the patchport itself and then the
    // cable above it, even though nothing follows at its upper end.
    EXPECT_EQ(names(*walked), (std::vector<std::string>{"cable", "connector", "cable"}));
    EXPECT_EQ(childNamed(*walked, "connector")->attributeValues, (std::vector<std::string>{"patchport"}));
}

TEST_F(SwitchReportTest, ALinkOfTwoInterfacesWritesTheFirstAlsoAsAConnectorInsideItsLink)
{
    tagDIRLINK* first = link(0, kFirstLinkSocket);
    tagCUINT* reached = reinterpret_cast<tagCUINT*>(logcableSrc_getSubCmInt(first, 0));
    // The second interface joins the same adapter as the first and is then hung below the same
    // link, so one director port leads to two interfaces.
    tagCUINT* second = cuInt_addToCA(reached->lpCuIntCA, "C", 5, INTTYPE_SERIAL);
    kwbplant::hangBelow(first, second);
    const ReportNode* found = port(switchOf(0), "controller-ports", "18");
    ASSERT_NE(found, nullptr);
    // The first interface stands before the link and the second after it. The names are compared
    // as a whole, so an additional child would fail the test too.
    EXPECT_EQ(names(*found),
              (std::vector<std::string>{"id", "name", "type", "controller-interface", "link", "controller-interface"}));
    const std::vector<const ReportNode*> interfaces = childrenNamed(*found, "controller-interface");
    EXPECT_EQ(childValue(*interfaces[0], "interface"), "A");
    EXPECT_EQ(childValue(*interfaces[1], "interface"), "C");
    // The first has no system adapter id (-1), the second "05".
    EXPECT_EQ(childNamed(*interfaces[0], "system-adapter-id"), nullptr);
    // The number 5 given to the new interface comes out as two digits.
    EXPECT_EQ(childValue(*interfaces[1], "system-adapter-id"), "05");
    const std::vector<const ReportNode*> connectors = childrenNamed(*childNamed(*found, "link"), "connector");
    // Only the first interface is repeated as a connector within the link. The second is where the
    // walk ends and appears just as the last element of the port.
    ASSERT_EQ(connectors.size(), 1u);
    EXPECT_EQ(connectors[0]->attributeValues, (std::vector<std::string>{"controller"}));
    EXPECT_NE(childNamed(*interfaces[0], "reached-strings"), nullptr) << "the DASD controller has strings";
}

TEST_F(SwitchReportTest, AControllerWithoutStringsReachesNoStringList)
{
    tagCUINT* reached = reinterpret_cast<tagCUINT*>(logcableSrc_getSubCmInt(link(0, kFirstLinkSocket), 0));
    tagCONTROLLER* controller = cuInt_getController(reached);
    // Holds the lists in the order of the segments, so that index s below gives each segment its
    // own list back.
    std::vector<tagVLA*> kept;
    for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
        auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        kept.push_back(segment->vlaDAs);
        // Each segment gets a new, empty list, which leaves the controller with no strings while
        // its interfaces and links stay as they were.
        segment->vlaDAs = vla_saveNew(1);
    }
    const ReportNode* found = port(switchOf(0), "controller-ports", "18");
    // The lists go back before any ASSERT can leave the test.
    for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s)
        reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, s))->vlaDAs = kept[static_cast<size_t>(s)];
    ASSERT_NE(found, nullptr);
    const ReportNode* interface = childNamed(*found, "controller-interface");
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(childNamed(*interface, "reached-strings"), nullptr);
    // The interface still has its details, so what is missing is the string list and not the
    // contents of the element.
    EXPECT_EQ(childValue(*interface, "interface-type"), "S");
}

TEST_F(SwitchReportTest, ADirectorWithoutPortsHasItsDetailsAndEmptySections)
{
    tagDIR* bare = plant_.directors[1];
    std::vector<tagVLA*> sockets{bare->vlaDirSocs};
    // An empty socket list takes away the ports and the links in one step, as both are reached
    // through the sockets.
    bare->vlaDirSocs = vla_saveNew(1);
    const ReportNode& sw = switchOf(1);
    // Restored ahead of the checks, which need only the finished tree.
    bare->vlaDirSocs = sockets[0];
    EXPECT_EQ(childValue(sw, "id"), "62");
    for (const char* section : {"processor-ports", "controller-ports", "inter-switch-ports"}) {
        ASSERT_NE(childNamed(sw, section), nullptr) << section;
        EXPECT_TRUE(childNamed(sw, section)->children.empty()) << section;
    }
}

TEST_F(SwitchReportTest, LimitedBySwitchesTakesTheListedAndByProcessorsTooOnlyThoseReachingOne)
{
    tagHEADER* first = &plant_.directors[0]->hdr;
    limitTo(LIMIT_SWITCHES, {first});
    std::vector<const ReportNode*> switches = childrenNamed(report(), "switch");
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(childValue(*switches[0], "id"), "61");
    // An empty list under a limit means that nothing is taken. It does not lift the limit.
    limitTo(LIMIT_SWITCHES, {});
    EXPECT_TRUE(childrenNamed(report(), "switch").empty());
    EXPECT_EQ(result_->objectCount, 0) << "the root holds the header only";
    EXPECT_EQ(childNamed(report(), "switch"), nullptr);

    // Both directors reach CHPIDs of both processors: a listed processor
    // keeps each listed director.
    limitTo(LIMIT_SWITCHES, {first, &plant_.directors[1]->hdr});
    // The list of processors takes the header of the machine's first current HProc record, not
    // that of the machine itself.
    limitTo(LIMIT_PROCESSORS, {&machine_firstCurrentHProc(plant_.machines[1])->hdr});
    EXPECT_EQ(childrenNamed(report(), "switch").size(), 2u);
    // The two limits work together: both directors are still listed, but with no processor listed
    // there is none they could reach.
    limitTo(LIMIT_PROCESSORS, {});
    EXPECT_TRUE(childrenNamed(report(), "switch").empty());
    // Without Limited every collected director is taken.
    for (int32_t scope : {REPORT_SCOPE_ALL, REPORT_SCOPE_VISIBLE, REPORT_SCOPE_SELECTED}) {
        options().scope = scope;
        // The limiter is built anew for each scope and asked directly, without running a report.
        SwitchReportLimiter limiter(&options());
        for (tagDIR* director : plant_.directors)
            EXPECT_TRUE(limiter.accepts(director)) << scope;
    }
}

} // namespace
} // namespace kwbtest
