// The bundled sample's diagram after a refresh of its live status from the
// HOM server stand-in: a unit whose device the host reports boxed is
// painted in the error colour in the diagram picture, and no longer once
// the status is cleared.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "di/diagstat.h"
#include "di/diview.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/osystem.h"
#include "di/viswarn.h"
#include "graf/bands.h"
#include "graf/diagram.h"
#include "graf/picture.h"
#include "hi/chpidtype.h"
#include "objs/op.h"
#include "objs/set.h"
#include "paint_fixture.h"
#include "sampleplant.h"
#include "structured/elements_fixture.h"
#include "support/imt_text.h"
#include "support/png_read.h"
#include "support/system_images.h"

namespace {

class SampleStatusPicture : public kwbtest::PaintTest {
protected:
    void SetUp() override
    {
        online_ = std::make_unique<kwbtest::StandInReports>();
        PaintTest::SetUp();
        online_->start(main_);
        options_ = getVisWarnOptions(0);
        // With the status bits alone switched on, other warnings cannot colour the unit's box and
        // spoil the pixel counts.
        setVisWarnOptions(VW_STATUS_BITS);
        classes_ = getWControllerClasses();
        diagramView_initializeViewWithDefaults();
        chpidTypeSet_createBuiltIn();
        kwbplant::buildSamplePlant();
        kwbtest::PlacedModel::closeUnit();
        diagramStatus_forgetAutoRefresh();
        diagramStatus_init();
        // The test looks up its focus system by this application name, so APPLP here, in
        // findSarnetAppl and in the status table must stay the same.
        kwbtest::ImageFacts facts;
        facts.system = "SYSP";
        facts.appl = "APPLP";
        facts.processor = "PROCA";
        facts.partition = "PRODA";
        images_ = std::make_unique<kwbtest::SystemImages>(std::vector<kwbtest::ImageFacts>{facts});
    }
    void TearDown() override
    {
        images_.reset();
        diagramStatus_forgetAutoRefresh();
        diagramStatus_init();
        setVisWarnOptions(options_);
        setWControllerClasses(classes_);
        std::remove(path_.c_str());
        PaintTest::TearDown();
        online_.reset();
    }

    // The first unit of a shown string with a device the focus host reaches.
    static tagUNIT* reachedUnit(const OSystem& focus, tagHDEV** device)
    {
        // Units without a string are skipped, as are those where the string or the unit has a
        // right edge of 0, which means no box to look for in the picture. The boxes come from
        // diagram_build, so it has to run before this search.
        for (tagHEADER* record : op_recordsOf(TYPE_UNIT)) {
            auto* unit = reinterpret_cast<tagUNIT*>(record);
            if (unit->lpHos == nullptr || unit->lpHos->place.rc.right == 0 || unit->place.rc.right == 0)
                continue;
            std::vector<tagHDEV*> devices;
            unit_HDevList(unit, devices);
            for (tagHDEV* hdev : devices) {
                // The set holds the device's images by address, so the focus system is found by
                // comparing its getHPP pointer. The set is freed before the result is acted on,
                // which keeps the early return from leaking it.
                OCL images = ocl_new(8);
                HDev_imageAllSet(hdev, &images);
                const bool reached = set_in(images, reinterpret_cast<intptr_t>(focus.getHPP())) != 0;
                ocl_del(images);
                if (reached) {
                    *device = hdev;
                    return unit;
                }
            }
        }
        return nullptr;
    }
    // The pixels of the error colour inside the unit's box (its rows start
    // below the string interfaces) in the diagram picture.
    int32_t errorPixelsIn(const tagUNIT* unit)
    {
        const RECT& u = unit->place.rc;
        const RECT box{u.left, unitRowsTop() + u.top, u.right, unitRowsTop() + u.bottom};
        DiagramPng size;
        EXPECT_TRUE(graf_writeDiagramPng(path_.c_str(), &size));
        png_uint_32 width = 0, height = 0;
        const std::vector<unsigned char> rgba = kwbtest::readRgba(path_, width, height);
        EXPECT_FALSE(rgba.empty());
        const COLORREF error = getVisWarnColorForWarning(VW_STATUS_ERROR);
        // At zoom 1000, 254 units become 960 pixels. The division by 1000 truncates before the
        // scaling: 3 units at zoom 500 give 1, then 3 pixels. The 64-bit product keeps large
        // coordinates from overflowing.
        auto pixelOf = [&](int32_t units) { return int64_t{units} * size.zoom / 1000 * 960 / 254; };
        int32_t found = 0;
        // Two pixels are left out at each side, so the border and the rounding of the edges do not
        // count. The width and height limits keep the index inside the picture.
        for (int64_t y = pixelOf(box.top) + 2; y < pixelOf(box.bottom) - 2 && y < height; ++y)
            for (int64_t x = pixelOf(box.left) + 2; x < pixelOf(box.right) - 2 && x < width; ++x) {
                const size_t at = (size_t(y) * width + size_t(x)) * 4;
                if (RGB(rgba[at], rgba[at + 1], rgba[at + 2]) == error)
                    ++found;
            }
        return found;
    }

    std::unique_ptr<kwbtest::StandInReports> online_;
    std::unique_ptr<kwbtest::SystemImages> images_;
    std::string path_ = kwbtest::processTempPath("status.png");
    uint32_t options_ = 0;
    uint16_t classes_ = 0;
};

TEST_F(SampleStatusPicture, ABoxedDevicesUnitIsPaintedInTheErrorColourUntilTheStatusIsCleared)
{
    diagram_build();
    OSystem* focus = OSystem::findSarnetAppl("APPLP");
    ASSERT_NE(focus, nullptr);
    ASSERT_NE(focus->getHPP(), nullptr);
    tagHDEV* boxed = nullptr;
    tagUNIT* unit = reachedUnit(*focus, &boxed);
    ASSERT_NE(unit, nullptr);
    char line[64];
    // The device number is the upper half of ulDevId: 0x01A00000 is written as 0x01A0. The state
    // 0x80000000 is the value expected in ulSCPState after the refresh.
    std::snprintf(line, sizeof line, "device APPLP 0x%04X 0x80000000 0\n", boxed->ulDevId >> 16);
    const std::string table = kwbtest::processTempPath("status_table.txt");
    kwbtest::PlatformRoot::writeFile(table, line);
    online_->host().server().settings().statusFile = table;
    OSystem::setFocusHost(focus);
    EXPECT_EQ(errorPixelsIn(unit), 0) << "no status before the refresh";

    diagramStatus_refresh(true);
    EXPECT_EQ(boxed->ulSCPState, 0x80000000u);
    // The refresh changes the device's state; the diagram is built again before the unit's warning
    // bits and its picture are looked at. The same holds after the clear.
    diagram_build();
    EXPECT_TRUE(unit->place.wVisWarnings & VW_STATUS_ERROR);
    EXPECT_GT(errorPixelsIn(unit), 0);

    diagramStatus_clear();
    diagram_build();
    EXPECT_FALSE(unit->place.wVisWarnings & VW_STATUS_BITS);
    EXPECT_EQ(errorPixelsIn(unit), 0);
    std::remove(table.c_str());
}

} // namespace
