// Printed report tests on the sample's plant: standalone, the report
// options and the built-in CHPID types made new, the plant built in a unit
// of its own and the tests' changes in a unit without undo.
#pragma once

#include "graf/reportoptions.h"
#include "hi/chpidtype.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "report_fixture.h"
#include "sampleplant.h"

namespace kwbtest {

class SampleReportTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        mode_ = getKWBMode();
        setKWBMode(KWBMODE_STANDALONE);
        reportOptions_resetForTest();
        reportOptions_createForTest();
        chpidTypeSet_createBuiltIn();
        plant_ = kwbplant::buildSamplePlant();
        PlacedModel::closeUnit();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
    void TearDown() override
    {
        PlacedModel::closeUnit();
        reportOptions_resetForTest();
        setKWBMode(mode_);
        ReportTest::TearDown();
    }

    kwbplant::SamplePlant plant_;

private:
    int32_t mode_ = 0;
};

} // namespace kwbtest
