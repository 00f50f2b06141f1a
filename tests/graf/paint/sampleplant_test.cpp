// The bundled sample's plant built, laid out and painted whole: the first
// realistic installation every painter meets.
#include "sampleplant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "di/diview.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "graf/bands.h"
#include "graf/connrows.h"
#include "graf/diagram.h"
#include "graf/paint.h"
#include "graf/picture.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "objs/globalflags.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "paint_fixture.h"
#include "support/imt_text.h"
#include "support/ink.h"
#include "support/record_capture.h"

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
        setGlobalFlag(CABLE_DESCRIPTIONS, cableDescriptions_);
        setWControllerClasses(classes_);
        for (int32_t id = VIEWFLAG_FIRST; id <= VIEWFLAG_LAST; ++id)
            setViewFlag(id, flags_[id - VIEWFLAG_FIRST]);
        PaintTest::TearDown();
    }
    static void kwbplant_closeUnit() { kwbtest::PlacedModel::closeUnit(); }
    // The picture as the road writes it, with the cable labels the bundled
    // sample shows, and every drawing call that made it.
    std::vector<PlatDrawRecord> paintLabelledPicture()
    {
        cableDescriptions_ = getGlobalFlag(CABLE_DESCRIPTIONS);
        setGlobalFlag(CABLE_DESCRIPTIONS, 1);
        setViewFlag(VIEWFLAG_PATCHPORTS, 1);
        diagram_build();
        const std::string path = kwbtest::processTempPath("sample.png");
        kwbtest::RecordCapture capture;
        DiagramPng size;
        EXPECT_TRUE(graf_writeDiagramPng(path.c_str(), &size));
        std::remove(path.c_str());
        return capture.finish();
    }
    static constexpr int32_t CABLE_DESCRIPTIONS = 17;
    int32_t cableDescriptions_ = 0;
    kwbplant::SamplePlant plant_;
    uint16_t classes_ = 0;
    int32_t flags_[VIEWFLAG_LAST - VIEWFLAG_FIRST + 1] = {};
};

TEST_F(SamplePlantTest, EveryDasdControllerAndItsStringsAreLaidOut)
{
    EXPECT_EQ(plant_.chpids, 52);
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

// A spanned CHPID has an instance in each subsystem of its mask, as the
// host holds it (the mask read as every reader reads it: subsystem 0 in the
// high bit), each in the access lists of its own subsystem's partitions and
// on a path of its own there.
TEST_F(SamplePlantTest, SpannedChpidsHaveAnInstanceInEachSubsystemOfTheirMask)
{
    std::map<uint32_t, uint8_t> subsystems;
    OCL chpids = ocl_new(64);
    HChpid_allSet(&chpids);
    for (int32_t i = 0; i < ocl_size(chpids); ++i) {
        const auto* chpid = reinterpret_cast<const tagHCHPID*>(ocl_at(chpids, i));
        if (chpid->ulAccessMode != 4)
            continue;
        const auto own = static_cast<uint8_t>(0x80u >> chpid->ulCssId);
        EXPECT_EQ(chpid->bCssMask, 0xC0) << "CHPID " << chpid->ulChpid;
        EXPECT_EQ(subsystems[chpid->ulChpid] & own, 0) << "CHPID " << chpid->ulChpid << " twice in one subsystem";
        subsystems[chpid->ulChpid] |= own;
        ASSERT_NE(chpid->vlaHChpidParts, nullptr);
        EXPECT_EQ(vla_size(chpid->vlaHChpidParts), 2) << "CHPID " << chpid->ulChpid;
        for (int32_t k = 0; k < vla_size(chpid->vlaHChpidParts); ++k) {
            const auto* access = reinterpret_cast<const tagHCHPIDPART*>(vla_get(chpid->vlaHChpidParts, k));
            EXPECT_EQ(access->lpHPart->ulCssId, chpid->ulCssId) << "CHPID " << chpid->ulChpid;
        }
        ASSERT_NE(chpid->lpPath, nullptr);
        EXPECT_EQ(chpid->lpPath->lCssId, static_cast<int32_t>(chpid->ulCssId));
        EXPECT_EQ(chpid->lpPath->lNumber, static_cast<int32_t>(chpid->ulChpid));
    }
    ocl_del(chpids);
    EXPECT_EQ(subsystems.size(), 4u);
    for (const auto& [number, reached] : subsystems)
        EXPECT_EQ(reached, 0xC0) << "CHPID " << number;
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

bool meets(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string describe(const PlatDrawRecord& r)
{
    return "\"" + r.text + "\" at (" + std::to_string(r.rect.left) + ", " + std::to_string(r.rect.top) + ")-(" +
           std::to_string(r.rect.right) + ", " + std::to_string(r.rect.bottom) + ")";
}

// Where the labels of a controller or director stand: the object with the
// rows of cable texts above and below it.
std::vector<RECT> labelledAreas()
{
    constexpr int32_t rows = 60;
    std::vector<RECT> areas;
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER)) {
        const RECT& box = reinterpret_cast<const tagCONTROLLER*>(record)->place.rc;
        if (box.right != 0)
            areas.push_back(RECT{box.left, cuInterfaceRowY - rows, box.right, deviceInterfaceRowY + rows});
    }
    for (tagHEADER* record : op_recordsOf(TYPE_DIR)) {
        const RECT& box = reinterpret_cast<const tagDIR*>(record)->place.rc;
        if (box.right != 0)
            areas.push_back(RECT{box.left, box.top - rows, box.right, box.bottom + rows});
    }
    return areas;
}

TEST_F(SamplePlantTest, NoTwoTextsOfTheControllerAndDirectorBandsOverlap)
{
    const std::vector<PlatDrawRecord> records = paintLabelledPicture();
    const std::vector<RECT> areas = labelledAreas();
    ASSERT_EQ(areas.size(), 9U);
    std::vector<const PlatDrawRecord*> texts;
    for (const PlatDrawRecord& r : records)
        if (r.op == PLAT_DRAW_TEXT && !r.text.empty() &&
            std::any_of(areas.begin(), areas.end(), [&](const RECT& area) { return meets(r.rect, area); }))
            texts.push_back(&r);
    // The controllers' names, the directors' port addresses and the cable
    // labels of both.
    ASSERT_GT(texts.size(), 200U);
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(meets(texts[i]->rect, texts[j]->rect))
                << describe(*texts[i]) << " and " << describe(*texts[j]);
}

// The rows an "E" covers in a font of that face and device cell height, as
// the eye reads anti-aliased ink.
int32_t capitalRows(const PlatFontState& font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 64, 64);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, 64, 64};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HFONT f = CreateFont(font.height, 0, 0, 0, font.weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, font.face.c_str());
    HGDIOBJ oldFont = SelectObject(dc, f);
    TextOut(dc, 4, 4, "E", 1);
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x)
            if (kwbtest::inked(GetPixel(dc, x, y))) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    SelectObject(dc, oldFont);
    DeleteObject(f);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return first < 0 ? 0 : last - first + 1;
}

// The diagram draws a font class only where it is legible: every text of
// the picture, in whatever class, reads with capitals of at least the 7
// rows the diagram's legibility probe asks of a legible font.
TEST_F(SamplePlantTest, EveryTextOfThePictureHasAtLeastTheLegibleFontsPixelHeight)
{
    const std::vector<PlatDrawRecord> records = paintLabelledPicture();
    std::vector<std::pair<std::string, int32_t>> fonts; // face and cell height, each once
    size_t texts = 0;
    for (const PlatDrawRecord& r : records) {
        if (r.op != PLAT_DRAW_TEXT || r.text.find_first_not_of(' ') == std::string::npos)
            continue;
        ++texts;
        const std::pair<std::string, int32_t> font{r.font.face, r.font.height};
        if (std::find(fonts.begin(), fonts.end(), font) != fonts.end())
            continue;
        fonts.push_back(font);
        EXPECT_GE(capitalRows(r.font), 7)
            << describe(r) << " in " << r.font.face << " of " << r.font.height << " pixels";
    }
    EXPECT_GT(texts, 500U) << "the controllers, strings, devices and cable labels";
    PlatFontState small;
    small.face = "Arial";
    small.height = 8;
    EXPECT_LT(capitalRows(small), 7) << "the measure tells a font too small";
}

// A painted line from (x0, y0) to (x1, y1), either way round. A pass may
// draw its lines in units shifted by up to three bits.
bool painted(const std::vector<PlatDrawRecord>& records, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    return std::any_of(records.begin(), records.end(), [&](const PlatDrawRecord& r) {
        if (r.op != PLAT_DRAW_LINE)
            return false;
        const RECT& l = r.rect;
        for (int32_t f = 1; f <= 8; f *= 2)
            if ((l.left == x0 * f && l.top == y0 * f && l.right == x1 * f && l.bottom == y1 * f) ||
                (l.left == x1 * f && l.top == y1 * f && l.right == x0 * f && l.bottom == y0 * f))
                return true;
        return false;
    });
}

TEST_F(SamplePlantTest, EveryStringLineDropsAtItsDeviceInterfaceAndMeetsItsStringAtItsOwnInterface)
{
    const std::vector<PlatDrawRecord> records = paintLabelledPicture();
    int32_t checked = 0;
    for (tagHEADER* record : op_recordsOf(TYPE_HOSINT)) {
        auto* hosInt = reinterpret_cast<tagHOSINT*>(record);
        const uint16_t flags = hosInt->cm.wDrawFlags;
        if (hosInt->cm.place.rc.right == 0 || (flags & (HOSINT_NO_PARTNER | HOSINT_OTHER_NOT_PLACED)))
            continue;
        const RECT& own = hosInt->cm.place.rc;
        const int32_t lane = bands_stringLaneY(hosInt);
        // Below a string of the chain the line leaves that string's
        // interface; the first string's leaves the device interface.
        const tagHOSINT* previous = hosInt_prevHosIntOnCable(hosInt);
        const RECT& from = previous ? previous->cm.place.rc : hosInt->lpDevInt->place.rc;
        const int32_t top = previous ? stringInterfaceRowY : deviceInterfaceRowY;
        const std::string name = std::string(hosInt->lpHos->szName) + " " + hosInt->szName;
        bool found = false;
        for (int32_t drop = from.left; drop <= from.right && !found; ++drop)
            for (int32_t at = own.left; at <= own.right && !found; ++at)
                found = painted(records, drop, top, drop, lane) && painted(records, drop, lane, at, lane) &&
                        painted(records, at, lane, at, stringInterfaceRowY);
        EXPECT_TRUE(found) << name << ": no line from x " << from.left << "-" << from.right << " at y " << top
                           << " through lane y " << lane << " to x " << own.left << "-" << own.right;
        ++checked;
    }
    // Every string of the sample hangs below a device interface.
    EXPECT_GE(checked, 14);
}

} // namespace
