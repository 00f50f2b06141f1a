// Report element tests: the bundled sample's plant built in fresh pools, the
// generation options at their defaults, a generator on a base limiter over
// them, standalone. Trees are compared as indented text: one line per element with
// its value in quotes (left out when empty) and its attributes in order.
#pragma once

#include <plat/res.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../main/standin_scope.h"
#include "di/distart.h"
#include "graf/reportgenerator.h"
#include "graf/reportnode.h"
#include "graf/reportoptions.h"
#include "graf/select.h"
#include "objs/undo.h"
#include "paint_fixture.h"
#include "sampleplant.h"

namespace kwbtest {

class ReportElementsTest : public PaintTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ReportOptions& options() { return *reportOptions_generationOptions(); }
    // A new generator on a new base limiter, made after the options changed.
    ReportGenerator& remakeGenerator();
    ReportGenerator& generator() { return *generator_; }

    // The text of the tree below the node, or with the node itself.
    static std::string dump(const ReportNode& node, bool withNode = false);
    // What the builder adds to a node "e" of its own.
    template <typename Build> std::string built(Build build)
    {
        ReportNode element("e", "");
        build(element);
        return dump(element);
    }

    // The sample's path of the CHPID number on the machine (0 PROCA, 1 PROCB).
    tagPATH* path(size_t machine, int32_t number) const;
    tagHCHPID* chpid(size_t machine, int32_t number) const;

    kwbplant::SamplePlant plant_;

private:
    int32_t savedMode_ = 0;
    std::unique_ptr<ReportLimiter> limiter_;
    std::unique_ptr<ReportGenerator> generator_;
};

// A whole report on the sample, every object in scope: the tests change the
// plant in a unit of their own, and the selection is cleared after.
class StructuredReportTest : public ReportElementsTest {
protected:
    void SetUp() override
    {
        ReportElementsTest::SetUp();
        options().scope = REPORT_SCOPE_ALL;
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
    void TearDown() override
    {
        sel_clearSelections();
        PlacedModel::closeUnit();
        ReportElementsTest::TearDown();
    }
    template <class Limiter, class Generator> const ReportNode& runReport()
    {
        Limiter limiter(&options());
        Generator generator(&limiter);
        result_.reset(generator.result);
        generator.generate();
        return *result_->root;
    }
    int32_t count() const { return result_->objectCount; }
    // Only the kind restricts, by the list.
    void limitTo(ReportLimitKind kind, std::vector<tagHEADER*> objects)
    {
        options().scope = REPORT_SCOPE_LIMITED;
        options().notLimited[kind] = false;
        options().limitObjects[kind] = std::move(objects);
    }

    std::unique_ptr<GeneratedReport> result_;
};

// Puts two spare patchports of the sample's panel, each with a cable of its
// own, between the path and the CU interface it is cabled to straight; the
// interface.
tagCUINT* patchThroughTwoPatchports(tagPATH* path);
// The same for the cable end of any kind the path is cabled to straight
// (a CU interface or a director port); the end.
tagHEADER* patchEndThroughTwoPatchports(tagPATH* path);

// Online reports: the HOM server stand-in logged on when made (before the
// test's fixture sets up), then online with the data interface started on
// the test's main window, whose boxes show the host's errors; both go after
// the fixture's own end, and the run mode is what it was before.
class StandInReports {
public:
    StandInReports() : scope_(std::make_unique<maintest::StandInScope>()) {}
    ~StandInReports() { di_Term(); }
    StandInReports(const StandInReports&) = delete;
    StandInReports& operator=(const StandInReports&) = delete;

    void start(HWND mainWindow)
    {
        setKWBMode(KWBMODE_NORMAL);
        di_Init(plat_moduleHandle(nullptr), mainWindow);
    }
    StandInHost& host() { return scope_->host(); }

private:
    std::unique_ptr<maintest::StandInScope> scope_;
};

} // namespace kwbtest
