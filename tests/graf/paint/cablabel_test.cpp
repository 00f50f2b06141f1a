/*
 * Checks what the cable end painters write and draw, by recording their calls on a memory DC and
 * comparing texts, lines and fonts. A test builds its ends in model_, links them by hand through
 * lpSuper, opens a RecordCapture, calls a painter and reads finish() through textsOf or lines. The
 * painters also depend on global state: class heights, description height, stagger counter, and
 * the printing and selected-cables switches. A test that needs another value sets it before it
 * calls the painter.
 */
#include "graf/cablabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <plat/text.h>

#include "di/cmint.h"
#include "di/dirsoc.h"
#include "graf/drawtext.h"
#include "graf/pagetest.h"
#include "graf/pgparams.h"
#include "objs/vla.h"
#include "paint_fixture.h"

namespace {

using kwbtest::lineText;
using kwbtest::PlacedModel;

// Painters called straight on a memory DC mapped one unit to one pixel,
// with the pens and fonts of a pass and every font class legible.
class CableEndTest : public kwbtest::PaintTest {
protected:
    // No paint pass runs here, so the pens, pass objects and fonts are made by hand on the DC the
    // painters get. Four stagger levels and a counter of 0 fix the rows the labels land on, and a
    // stub unit of 2 makes the stub 2 x 4 + 8 = 16 units long.
    void SetUp() override
    {
        PaintTest::SetUp();
        draw_preparePens(memory_.dc());
        paint_createPassObjects();
        legible({13, 9, 3, 10, 2, 11});
        paint_setTrivClipRect(0, 0, 600, 400);
        cab_setStaggerCounter(0);
        setGnStaggerLevels(4);
        setGnStubUnit(2);
        gnCableDescHeight = 8;
        controller_ = model_.controller(RECT{100, 200, 300, 240});
    }
    // The two switches are globals that outlive the fixture, so one left on would change what
    // later tests see painted.
    void TearDown() override
    {
        drawtext_destroyFonts();
        setGbPaintSelectedCablesOnly(0);
        setGbPrinting(0);
        PaintTest::TearDown();
    }
    // Only the classes given get a height; the fonts are made anew.
    void legible(std::initializer_list<int32_t> classes)
    {
        // Every class goes back to 0 first, so that a class made legible by an earlier call does
        // not stay legible; the font test calls this once per case.
        for (int32_t c = 0; c < DRAWTEXT_CLASSES; ++c)
            drawtext_setClassHeights(c, 0, 0);
        int32_t height = 8;
        for (int32_t c : classes)
            drawtext_setClassHeights(c, height, height);
        drawtext_initFonts(memory_.dc(), 2000);
    }
    tagCUINT* cuInterface(int32_t left, int32_t type = INTTYPE_SERIAL)
    {
        // The box is 20 wide and stands on the controller's top edge: left 100 gives a centre at x
        // 110, top 190 and bottom 200. The tests pass 190 to the destination and line painters and
        // 200 to the label painter for that reason.
        return model_.cuInterface(controller_, RECT{left, 190, left + 20, 200}, type);
    }
    // The texts written on the painters' DC (the legibility probe writes on
    // its own).
    std::vector<PlatDrawRecord> texts(const std::vector<PlatDrawRecord>& records) const
    {
        std::vector<PlatDrawRecord> out;
        for (const PlatDrawRecord& r : records)
            if (r.op == PLAT_DRAW_TEXT && r.dc == memory_.dc())
                out.push_back(r);
        return out;
    }
    std::vector<std::string> textsOf(const std::vector<PlatDrawRecord>& records) const
    {
        std::vector<std::string> out;
        for (const PlatDrawRecord& r : texts(records))
            out.push_back(r.text);
        return out;
    }
    // Lines in diagram units, whatever the pass's shift.
    static std::vector<PlatDrawRecord> lines(const std::vector<PlatDrawRecord>& records)
    {
        // The recorded coordinates carry the pass's shift, so they are divided by 1 <<
        // draw_shift(); with a shift of 4, 1760 would read 110. The loop takes each record by
        // value because its rectangle is overwritten.
        std::vector<PlatDrawRecord> out;
        const int32_t s = 1 << draw_shift();
        for (PlatDrawRecord r : records)
            if (r.op == PLAT_DRAW_LINE) {
                r.rect = RECT{r.rect.left / s, r.rect.top / s, r.rect.right / s, r.rect.bottom / s};
                out.push_back(r);
            }
        return out;
    }
    // Both are constructed before SetUp runs, which already uses them, and gtest builds a new
    // fixture for each test, so no object carries over.
    kwbtest::MemoryDc memory_{600, 400};
    PlacedModel model_{600, 400};
    tagCONTROLLER* controller_ = nullptr;
};

TEST_F(CableEndTest, WithoutCableDescriptionsOnlyTheDestinationIsWritten)
{
    // A CU interface below a director link, a crossbar link and channel
    // paths of a machine with one channel subsystem and one with several.
    tagDIR* dir = model_.director(RECT{100, 100, 200, 140});
    dir->lpHSwitch = reinterpret_cast<tagHSWITCH*>(undo_saveNew(TYPE_HSWITCH));
    // Switch and port numbers are written in hex, the port padded to two digits: 0x1a and 5 become
    // 1A(05).
    dir->lpHSwitch->ulSwitchNum = 0x1a;
    tagDIRSOC* socket = model_.directorLink(dir, 150);
    socket->lPortNum = 5;
    auto* crossbar = model_.crossbar(RECT{300, 100, 360, 140});
    lstrcpy(crossbar->szShortName, "sw");
    auto* link = reinterpret_cast<tagLINK*>(undo_saveNew(TYPE_LINK));
    link->lpSwitch = crossbar;
    lstrcpy(link->szName, "L3");
    tagMACHINE* single = model_.machine(RECT{10, 10, 90, 50});
    lstrcpy(single->szAbbrev, "abc");
    model_.hostProcessor(single, false);
    tagMACHINE* multiple = model_.machine(RECT{400, 10, 490, 50});
    lstrcpy(multiple->szAbbrev, "xyz");
    model_.hostProcessor(multiple, true);
    tagPATH* onSingle = model_.path(RECT{20, 40, 30, 50});
    onSingle->lpMachine = single;
    onSingle->lNumber = 0x41;
    tagPATH* onMultiple = model_.path(RECT{420, 40, 430, 50});
    onMultiple->lpMachine = multiple;
    onMultiple->lNumber = 0x42;
    // The CSS id appears only in the expected text of the machine with several channel subsystems:
    // 0x42 in CSS 2 gives 2.42, while the path on the single one stays at 41.
    onMultiple->lCssId = 2;

    const struct {
        tagHEADER* upper;
        const char* text;
    } cases[] = {
        {socket->lpDirPL, "1A(05)"},
        {&link->hdr, "SW-L3"},
        {&onSingle->hdr, "ABC-41"},
        {&onMultiple->hdr, "XYZ-2.42"},
    };
    gnCableDescHeight = 0;
    for (const auto& c : cases) {
        // The end has a cable and flag 0x20 here just as in the last check below, so the zero
        // description height alone keeps C01 and 12 from being written. The short names are stored
        // in lower case and expected in capitals.
        tagCUINT* end = cuInterface(100);
        PlacedModel::cable(end, "C01", "12");
        end->lpSuper = c.upper;
        end->cm.wCmIntFlags |= 0x20;
        kwbtest::RecordCapture capture;
        cab_paintDestination(memory_.dc(), &end->cm, 190);
        cab_paintCableLabel(memory_.dc(), &end->cm, end->cm.place.rc, 200);
        EXPECT_EQ(textsOf(capture.finish()), std::vector<std::string>{c.text});
    }
    // With descriptions the label labelled at this end follows.
    gnCableDescHeight = 8;
    tagCUINT* end = cuInterface(100);
    PlacedModel::cable(end, "C01", "12");
    end->lpSuper = &onSingle->hdr;
    end->cm.wCmIntFlags |= 0x20;
    kwbtest::RecordCapture capture;
    cab_paintDestination(memory_.dc(), &end->cm, 190);
    EXPECT_EQ(textsOf(capture.finish()), (std::vector<std::string>{"ABC-41", "C01", "12"}));
}

TEST_F(CableEndTest, ADirectorPortIsLabelledWithTheCableOfTheConnectorAboveIt)
{
    tagDIR* dir = model_.director(RECT{100, 100, 200, 140});
    auto* port = reinterpret_cast<tagDIRPORT*>(model_.directorPort(dir, 150)->lpDirPL);
    port->cm.wCmIntFlags |= 0x20;
    tagCONNECTOR* patchport = model_.connector(RECT{146, 80, 154, 88}, CONNECTOR_PATCHPORT);
    // The link is set in both directions, port to patchport and back. The port is given no cable
    // of its own, so the texts can come only from the patchport.
    patchport->lpLower = &port->cm.hdr;
    port->lpSuper = &patchport->cm.hdr;
    PlacedModel::cable(patchport, "TRUNK1", "40");
    EXPECT_EQ(dirPort_getRealCableOwningDirPort(port), &patchport->cm.hdr);
    kwbtest::RecordCapture capture;
    cab_paintDestination(memory_.dc(), &port->cm, 100);
    EXPECT_EQ(textsOf(capture.finish()), (std::vector<std::string>{"TRUNK1", "40"}));
    // A port that holds its serial link holds its cable itself.
    tagTAMBOLINK link{};
    port->cm.lpTamboLink = &link;
    EXPECT_EQ(dirPort_getRealCableOwningDirPort(port), &port->cm.hdr);
    // The link is a local of this test and ends with it, before TearDown and the model's
    // destruction, so the port must not keep pointing at it.
    port->cm.lpTamboLink = nullptr;
}

TEST_F(CableEndTest, NeighbouringLabelsTakeTheStaggerRowsInTurn)
{
    std::vector<int32_t> rows;
    for (int32_t i = 0; i < 5; ++i) {
        // Each end sits 20 units right of the one before, with its centre at 110 + 20 * i, and the
        // counter is left to run on between the calls.
        tagCUINT* end = cuInterface(100 + 20 * i);
        PlacedModel::cable(end, "ID", "9");
        kwbtest::RecordCapture capture;
        cab_paintCableLabel(memory_.dc(), &end->cm, end->cm.place.rc, 200);
        const auto written = texts(capture.finish());
        ASSERT_EQ(written.size(), 2u) << i;
        EXPECT_EQ(written[0].text, "ID");
        EXPECT_EQ((written[0].rect.left + written[0].rect.right) / 2, 110 + 20 * i) << "centred in the box";
        rows.push_back(written[0].rect.top);
    }
    // Rows lie 8 apart from 204 on. With four levels the fifth label wraps to the first row, and
    // the counter then stands at 1, ready for the second.
    EXPECT_EQ(rows, (std::vector<int32_t>{204, 212, 220, 228, 204}));
    EXPECT_EQ(cab_staggerCounter(), 1);
}

TEST_F(CableEndTest, TheLabelFontDecidesTheRows)
{
    // With class 13 gone, class 9 still carries both texts; class 3 alone carries just the first;
    // with no legible class nothing is written and no height is collected.
    const struct {
        std::initializer_list<int32_t> classes;
        std::vector<std::string> written;
    } cases[] = {
        {{13, 9, 3}, {"C7", "30"}},
        {{9, 3}, {"C7", "30"}},
        {{3}, {"C7"}},
        {{}, {}},
    };
    std::vector<int> heights;
    for (const auto& c : cases) {
        legible(c.classes);
        tagCUINT* end = cuInterface(100);
        PlacedModel::cable(end, "C7", "30");
        kwbtest::RecordCapture capture;
        cab_paintCableLabel(memory_.dc(), &end->cm, end->cm.place.rc, 200);
        const auto records = capture.finish();
        EXPECT_EQ(textsOf(records), c.written) << c.classes.size();
        if (!texts(records).empty())
            heights.push_back(texts(records)[0].font.height);
    }
    // Each choice writes in its own class's font.
    legible({13});
    // legible gives each class height 8, so class 13 is raised to 12 and the fonts are made again.
    // heights[0] comes from the first case, where class 13 was legible at 8.
    drawtext_setClassHeights(13, 12, 12);
    drawtext_initFonts(memory_.dc(), 2000);
    tagCUINT* end = cuInterface(100);
    PlacedModel::cable(end, "C7", "30");
    kwbtest::RecordCapture capture;
    cab_paintCableLabel(memory_.dc(), &end->cm, end->cm.place.rc, 200);
    const auto big = texts(capture.finish());
    ASSERT_FALSE(big.empty());
    ASSERT_FALSE(heights.empty());
    EXPECT_GT(big[0].font.height, heights[0]);
}

TEST_F(CableEndTest, TheTerminatorStandsOnlyAtTheLastInterfaceOfAParallelChain)
{
    tagPATH* path = model_.path(RECT{100, 40, 110, 50});
    path->lInterfaceType = INTTYPE_PARALLEL;
    std::vector<tagCUINT*> chain;
    for (int32_t i = 0; i < 3; ++i) {
        tagCUINT* end = cuInterface(100 + 40 * i, INTTYPE_PARALLEL);
        // The index passed here sets the place in the path's chain, which makes the third
        // interface the last one. All three also name the path as their upper object.
        logcableSrc_insertSubCmInt(path, end, i);
        end->lpSuper = &path->hdr;
        chain.push_back(end);
    }
    for (tagCUINT* end : chain) {
        kwbtest::RecordCapture capture;
        cab_paintConnectionLine(memory_.dc(), &end->cm, &path->hdr, 190);
        int32_t bars = 0;
        // A bar is a line whose ends share one y. It is expected half a gnUnit above the
        // interface's top at 190, once for the third end and not at all for the first two.
        for (const PlatDrawRecord& r : lines(capture.finish()))
            if (r.rect.top == r.rect.bottom) {
                ++bars;
                EXPECT_EQ(r.rect.top, 190 - gnUnit / 2);
            }
        EXPECT_EQ(bars, end == chain.back() ? 1 : 0) << end->cm.place.rc.left;
    }
}

TEST_F(CableEndTest, AHiddenConnectionDrawsItsDashedMiddleAndItsStub)
{
    // Routed: down, along the lane dashed, down.
    tagCUINT* routed = cuInterface(100);
    // The route runs from the interface's top centre at 110,190 to the path's bottom centre at
    // 200,100. Of its three legs just the horizontal one at y 150 may use the dashed pen.
    PlacedModel::setLine(routed->cm.line, {{110, 190}, {110, 150}, {200, 150}, {200, 100}});
    routed->cm.wDrawFlags = 0x2000;
    tagPATH* path = model_.path(RECT{195, 90, 205, 100});
    routed->lpSuper = &path->hdr;
    kwbtest::RecordCapture routedCapture;
    cab_paintConnectionLine(memory_.dc(), &routed->cm, &path->hdr, 190);
    std::vector<std::string> dashed;
    for (const PlatDrawRecord& r : lines(routedCapture.finish()))
        if (r.pen.style == PS_DASH)
            dashed.push_back(lineText(r));
    EXPECT_EQ(dashed, std::vector<std::string>{"110,150-200,150"});

    // Without a route: the stub of stub unit x 4 + 8 units.
    tagCUINT* hidden = cuInterface(300);
    // No line is set for this end. Its centre is x 310, and the 16 unit stub goes up from 190 to
    // 174. Other lines may be drawn too, so the stub is searched for rather than compared with the
    // whole list.
    hidden->cm.wDrawFlags = 0x200;
    hidden->lpSuper = &path->hdr;
    kwbtest::RecordCapture hiddenCapture;
    cab_paintConnectionLine(memory_.dc(), &hidden->cm, &path->hdr, 190);
    std::vector<std::string> vertical;
    for (const PlatDrawRecord& r : lines(hiddenCapture.finish()))
        vertical.push_back(lineText(r));
    EXPECT_NE(std::find(vertical.begin(), vertical.end(), "310,190-310,174"), vertical.end())
        << ::testing::PrintToString(vertical);
    // No pen, no stub.
    setGbPaintSelectedCablesOnly(1);
    // The interface is not selected, so with selected cables only it gets no pen; the same call
    // that drew the stub above must now leave it out.
    kwbtest::RecordCapture none;
    cab_paintConnectionLine(memory_.dc(), &hidden->cm, &path->hdr, 190);
    for (const PlatDrawRecord& r : lines(none.finish()))
        EXPECT_NE(lineText(r), "310,190-310,174");
}

TEST_F(CableEndTest, NoConnectionNoLine)
{
    tagCUINT* end = cuInterface(100);
    kwbtest::RecordCapture capture;
    // A null upper object is a valid argument and means that the end is not connected.
    cab_paintConnectionLine(memory_.dc(), &end->cm, nullptr, 190);
    EXPECT_TRUE(lines(capture.finish()).empty());
}

TEST_F(CableEndTest, LabelsMarkTheirPagesWhilePrinting)
{
    setGbPrinting(1);
    setGnPrintPct(100);
    legible({13});
    // An illegible label is not written at all and could mark no page, so the cases below would
    // mean nothing without this.
    ASSERT_TRUE(drawtext_classLegible(13));
    const PageParams& page = PageParams::getInstance();
    const int32_t boundary = page.pageColumnToX(1, 0);
    const int32_t width = page.getPageWidth();
    // Centred on the boundary between the first two page columns, and one
    // wholly on the second.
    tagCUINT* across = model_.cuInterface(controller_, RECT{boundary - 10, 190, boundary + 10, 200}, INTTYPE_SERIAL);
    PlacedModel::cable(across, "ACROSS-THE-PAGES", "12");
    tagCUINT* second = model_.cuInterface(controller_, RECT{boundary + 40, 190, boundary + 60, 200}, INTTYPE_SERIAL);
    PlacedModel::cable(second, "SECOND", "12");
    const struct {
        tagCUINT* end;
        int32_t left, right;
        bool empty;
    } cases[] = {
        {across, boundary - width, boundary, false},
        {across, boundary, boundary + width, false},
        {second, boundary - width, boundary, true},
        {second, boundary, boundary + width, false},
    };
    for (const auto& c : cases) {
        paint_setTrivClipRect(c.left, 0, c.right, 400);
        // The clip rectangle plays the part of one page. The flag starts as empty and the painter
        // clears it when the label touches that page; resetting the counter puts the label in the
        // same row in each case.
        setEmptyPage(1);
        cab_setStaggerCounter(0);
        cab_paintCableLabel(memory_.dc(), &c.end->cm, c.end->cm.place.rc, 200);
        EXPECT_EQ(isEmptyPage() != 0, c.empty) << c.end->cm.lpCable->szName << " " << c.left;
    }
}

TEST(DirectorSocketTest, PortAddressesAreTwoHexDigits)
{
    // The value -1 stands for no address and must not reach the hex formatting; 0 is a real
    // address and is padded to 00.
    EXPECT_STREQ(dirSoc_viewAddressStr(-1), "NA");
    EXPECT_STREQ(dirSoc_viewAddressStr(0), "00");
    EXPECT_STREQ(dirSoc_viewAddressStr(0xfe), "FE");
}

} // namespace
