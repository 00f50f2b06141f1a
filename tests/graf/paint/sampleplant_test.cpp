// The bundled sample's plant built, laid out and painted whole: the first
// realistic installation every painter meets.
#include "sampleplant.h"

#include <gtest/gtest.h>

#include "di/diview.h"
#include "graf/diagram.h"
#include "graf/paint.h"
#include "graf/picture.h"
#include "hi/chpidtype.h"
#include "objs/op.h"
#include "paint_fixture.h"
#include "support/imt_text.h"

namespace {

class SamplePlantTest : public kwbtest::PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        // The view as a file opened without a named view of its own has it.
        classes_ = getWControllerClasses();
        for (int32_t id = VIEWFLAG_FIRST; id <= VIEWFLAG_LAST; ++id)
            flags_[id - VIEWFLAG_FIRST] = getViewFlag(id);
        diagramView_initializeViewWithDefaults();
        chpidTypeSet_createBuiltIn();
        plant_ = kwbplant::buildSamplePlant();
        kwbplant_closeUnit();
        diagram_build();
    }
    void TearDown() override
    {
        setWControllerClasses(classes_);
        for (int32_t id = VIEWFLAG_FIRST; id <= VIEWFLAG_LAST; ++id)
            setViewFlag(id, flags_[id - VIEWFLAG_FIRST]);
        PaintTest::TearDown();
    }
    static void kwbplant_closeUnit() { kwbtest::PlacedModel::closeUnit(); }
    kwbplant::SamplePlant plant_;
    uint16_t classes_ = 0;
    int32_t flags_[VIEWFLAG_LAST - VIEWFLAG_FIRST + 1] = {};
};

TEST_F(SamplePlantTest, EveryDasdControllerAndItsStringsAreLaidOut)
{
    EXPECT_EQ(plant_.chpids, 48);
    EXPECT_EQ(plant_.controlUnits, 16);
    EXPECT_EQ(plant_.devices, 344);
    for (size_t c = 0; c < plant_.controllers.size(); ++c) {
        // The tape controllers are of a class the default view leaves out.
        const bool tape = c == 6 || c == 7;
        EXPECT_EQ(plant_.controllers[c]->place.rc.right != 0, !tape) << plant_.controllers[c]->szName;
    }
    int32_t strings = 0;
    for (tagHEADER* record : op_recordsOf(TYPE_HOS)) {
        const auto* hos = reinterpret_cast<const tagHOS*>(record);
        strings += hos->place.rc.right != 0 ? 1 : 0;
    }
    EXPECT_EQ(strings, 14);
}

TEST_F(SamplePlantTest, TheWholeDiagramIsPaintedAndWrittenWhereTheUnitsTextsAreLegible)
{
    const std::string path = kwbtest::processTempPath("sample.png");
    DiagramPng size;
    ASSERT_TRUE(graf_writeDiagramPng(path.c_str(), &size));
    std::remove(path.c_str());
    EXPECT_EQ(size.zoom, graf_diagramPngZoom());
    EXPECT_GT(size.zoom, 1000);
    EXPECT_EQ(size.width, (getGlDiagramWidth() + 2) * size.zoom / 1000 * 960 / 254);
}

} // namespace
