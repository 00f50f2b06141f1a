// A report of every element builder on the bundled sample, run through the
// runner and laid out by the system's layouter in a death test's child,
// whose machine has never seen the recording classes: the XML file parses
// and holds one CHPID element per channel path.
#include <cstring>
#include <string>

#include "di/hiterat.h"
#include "di/relsets.h"
#include "graf/reports.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "runner_fixture.h"

namespace kwbtest {
namespace {

// Each of the sample's processors with its channel subsystems and every
// channel path in full, each controller with its segments' control units,
// each director, each string with its device groups, and each CU
// interface's cable with its connection.
class SampleReportGenerator : public ReportGenerator {
public:
    using ReportGenerator::ReportGenerator;

    // The sections for controllers, directors, strings and cable ends hang directly under the
    // root, and none of these lambdas touches objectCount. That count has to stay the number of
    // channel paths, because the test compares it with the path records.
    void generate()
    {
        ReportNode* root = createReportRoot("chpid", "chpid-connection-report", "./chpid.xsd");
        addReportHeader(root);
        for (int32_t m = 0; m < getNMachines(); ++m)
            addMachine(getLPMachine(m), root);
        forEach(TYPE_CONTROLLER, [this, root](tagHEADER* record) {
            const auto* controller = record_as<tagCONTROLLER>(record);
            ReportNode* element = root->addChild("controller", "", false);
            addControllerDetails(controller, element, false);
            addUserFields(controller->lpUserFields, element);
            for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s)
                addSegmentControlUnits(reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s)),
                                       element);
        });
        forEach(TYPE_DIR, [this, root](tagHEADER* record) {
            addSwitchDetails(record_as<tagDIR>(record), root->addChild("switch", "", false), false);
        });
        forEach(TYPE_HOS, [this, root](tagHEADER* record) {
            const auto* string = record_as<tagHOS>(record);
            ReportNode* element = root->addChild("string", "", false);
            addStringDetails(string, element, false);
            OclTemplate<tagHDEV> devices(64);
            // A string with no device groups gets no "device-group" child, since the builder runs
            // only when the set is not empty.
            if (hos_HDevSet(string, devices.getOclRef()) > 0)
                addDeviceGroups(devices.getOcl(), element);
        });
        forEach(TYPE_CUINT, [this, root](tagHEADER* record) {
            // One element is written per interface record. The test expects as many
            // "cable-end/cable" elements as there are such records, so each of the sample's
            // interfaces has to yield one cable.
            ReportNode* end = root->addChild("cable-end", "", false);
            addConnectionEnd(record, "interface", end);
            addCable(record, end);
        });
        result->root = root;
    }

private:
    // A lambda that captures cannot become a plain function pointer, so its address travels as the
    // data argument and a lambda without captures casts it back to its real type. The parameter is
    // a copy that lives until this function returns, which covers the whole walk.
    template <typename Each> static void forEach(OBJTYPEID type, Each each)
    {
        op_forAllObjects(
            type,
            [](tagHEADER* record, void* data) -> int32_t {
                (*static_cast<Each*>(data))(record);
                return 1;
            },
            &each);
    }

    void addMachine(const tagMACHINE* machine, ReportNode* root)
    {
        ReportNode* processor = root->addChild(createProcessorNode(machine, false));
        OclTemplate<tagPCS> css(4);
        // The subsystems become children of the processor beside its CHPIDs, not parents of them.
        // The test's paths "processor/css" and "processor/chpid" depend on this flat shape.
        machine_PCSSet(machine, css.getOclRef());
        for (int32_t i = 0; i < css.size(); ++i)
            processor->addChild(createCssNode(css.at(i), false));
        for (int32_t i = 0; i < vla_size(machine->vlaPaths); ++i) {
            const auto* path = reinterpret_cast<const tagPATH*>(vla_get(machine->vlaPaths, i));
            ReportNode* chpid = processor->addChild("chpid", "", false);
            addChpidDetails(path, chpid, CHPID_PART_CONNECTIONS | CHPID_PART_PROCESSOR | CHPID_PART_PARTITIONS);
            // Raised once per "chpid" element, so the number the runner returns can be held
            // against op_countObjs(TYPE_PATH).
            ++result->objectCount;
        }
    }
};

using SampleReport = ReportRunnerChildTest;

TEST_F(SampleReport, EveryBuilderOnTheBundledSampleGivesAnXmlFileWithOneChpidPerChannelPath)
{
    // The child answers with a text: an empty one means success, anything else is the complaint to
    // show. Each return has to be a std::string for the lambda's return type to be deduced, hence
    // the wrapped literals.
    expectInChild([] {
        std::string complaint = loadSampleFile();
        if (!complaint.empty())
            return complaint;
        const int32_t paths = op_countObjs(TYPE_PATH);
        const int32_t reported = runReport<ReportLimiter, SampleReportGenerator>();
        // Equality alone would also hold for a sample that loaded nothing, 0 of 0, so the number
        // of paths is pinned to 52 as well.
        if (reported != paths || paths != 52)
            return "reported " + std::to_string(reported) + " of " + std::to_string(paths) + " paths\n";
        // A true answer means that the layout failed, and then there is no file worth parsing.
        if (layoutReportBatch(REPORT_FOLDER))
            return std::string("the layout failed\n");
        // Python's print separates its values with single blanks and ends with a newline, so the
        // expected text needs both. The device groups are tested only for being present, which
        // prints as "True".
        const std::string counts = pythonOutput("import sys, xml.etree.ElementTree as E\n"
                                                "r = E.parse(sys.argv[1]).getroot()\n"
                                                "print(r.tag, len(r.findall('processor/chpid')),\n"
                                                "      len(r.findall('processor/css')),\n"
                                                "      len(r.findall('controller/control-unit/reached-processors')),\n"
                                                "      len(r.findall('string/device-group')) > 0,\n"
                                                "      len(r.findall('cable-end/cable')),\n"
                                                "      len(r.findall('user-field-names/user-field')))\n",
                                                hostFolder() + "chpid-report.xml");
        // In the order of the script: 52 CHPIDs, 3 channel subsystems, 16 control units with
        // reached processors, device groups present, one cable per interface record and 20 user
        // field names.
        const std::string expected =
            "chpid-connection-report 52 3 16 True " + std::to_string(op_countObjs(TYPE_CUINT)) + " 20\n";
        return counts == expected ? std::string() : "parsed [" + counts + "], expected [" + expected + "]\n";
    });
}

} // namespace
} // namespace kwbtest
