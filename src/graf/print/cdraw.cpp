/*
 * Draws the diagram around one selected object as a row of pages, after shrinking it towards one
 * page in height. The cd_draw functions end in drawObjectPages(), which builds the diagram several
 * times while it narrows what is visible and lowers the scale, then draws it column by column.
 * PageState keeps the view flags, scale and selection of the caller and puts them back even when a
 * new page fails. The builds must precede the drawing, because placings and page counts are read
 * from the last one.
 */
#include "graf/cdraw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "di/diview.h"
#include "di/hos.h"
#include "di/objname.h"
#include "di/relsets.h"
#include "graf/crop.h"
#include "graf/dgmfield.h"
#include "graf/diagram.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/paint.h"
#include "graf/pgparams.h"
#include "graf/rptmain.h"
#include "graf/select.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/vla.h"

namespace {

constexpr double START_SCALE = 68.0;
constexpr double LOWEST_SCALE = 0.1;
constexpr double SCALE_STEP = 0.5;
constexpr uint32_t TITLE_BYTES = 1536;
constexpr uint16_t PATH_LPAR_ACCESS = 240;
constexpr int32_t FONT_ZOOM = 1000;

// Null means diagram_build(); cd_setBuildForTest() puts another function here, and passing null
// undoes it.
void (*g_build)() = nullptr;

void build()
{
    if (g_build)
        g_build();
    else
        diagram_build();
}

template <typename Visit> void forEachIn(OCL list, uint32_t type, Visit visit)
{
    for (int32_t i = 0, n = ocl_size(list); i < n; ++i) {
        auto* record = reinterpret_cast<tagHEADER*>(ocl_at(list, i));
        LOCALASSERT(record && record->type == type);
        visit(record);
    }
}

// The partitions of the machine, each checked to be one.
template <typename Visit> void forEachLpar(const tagMACHINE* machine, Visit visit)
{
    OCL lpars = ocl_new(16);
    machine_lparSet(machine, &lpars);
    forEachIn(lpars, TYPE_LPAR, [&](tagHEADER* r) { visit(reinterpret_cast<tagLPAR*>(r)); });
    ocl_del(lpars);
}

// Wipes out the visibility that showOnlyWhatPlacedPathsUse() left for an earlier object, so that
// the first build starts from all machines and partitions.
void showEveryMachine()
{
    for (int32_t m = 0; m < getNMachines(); ++m) {
        tagMACHINE* machine = getLPMachine(m);
        machine->lVisible = 1;
        forEachLpar(machine, [](tagLPAR* lpar) { lpar->lVisible = 1; });
    }
}

// Only the machines and partitions that a placed channel path is used by.
void showOnlyWhatPlacedPathsUse()
{
    for (int32_t m = 0; m < getNMachines(); ++m) {
        tagMACHINE* machine = getLPMachine(m);
        // The flags of the machine and its partitions go down first and only a placed path raises
        // them again, so this needs a build that has just set the places.
        machine->lVisible = 0;
        forEachLpar(machine, [](tagLPAR* lpar) { lpar->lVisible = 0; });
        OCL paths = ocl_new(64);
        machine_pathSet(machine, &paths);
        forEachIn(paths, TYPE_PATH, [&](tagHEADER* r) {
            auto* path = reinterpret_cast<tagPATH*>(r);
            if (!dgm_isPlaced(path->place))
                return;
            machine->lVisible = 1;
            OCL lpars = ocl_new(16);
            path_lparSet(path, &lpars, PATH_LPAR_ACCESS);
            forEachIn(lpars, TYPE_LPAR, [](tagHEADER* l) { reinterpret_cast<tagLPAR*>(l)->lVisible = 1; });
            ocl_del(lpars);
        });
        ocl_del(paths);
    }
}

// Lowers the scale until the diagram is one page high: first the scale at
// which the height without margins fits the usable height, then in steps.
void fitOnePageDown(PageParams& pages)
{
    pages.setMarginsOff(1);
    pages.setScale(100);
    build();
    pages.setMarginsOff(0);
    const int32_t height = std::max(1, getGlDiagramHt() - pages.getTopMargin() - pages.getBottomMargin());
    // The height at 100 % gives the first guess: 250 mm usable against a height of 500 yields a
    // scale of 50. The loop then tries 49.5, 49 and so on, building each time because the page
    // count comes from the build. It ends at LOWEST_SCALE even if a second row of pages remains.
    double scale = std::max(LOWEST_SCALE, double(pages.getUsableHeightMM()) * 100.0 / height);
    pages.setScale(scale);
    build();
    while (getGPagesY() > 1 && scale > LOWEST_SCALE) {
        scale = std::max(LOWEST_SCALE, scale - SCALE_STEP);
        pages.setScale(scale);
        build();
    }
}

// What one call changes, saved at its start and put back at its end on
// every way out.
class PageState {
public:
    // The initializers read the old values before the body overwrites them, so a new setting needs
    // both its save here and its restore in the destructor. VIEWFLAG_PROCESSORS_HIDDEN is saved
    // here but changed only later, by drawObjectPages().
    PageState()
        : allChpids_(getViewFlag(VIEWFLAG_NOT_ALL_CHPIDS)), boxes_(getViewFlag(VIEWFLAG_BOXES)),
          processorsHidden_(getViewFlag(VIEWFLAG_PROCESSORS_HIDDEN)), classes_(getWControllerClasses()),
          scale_(PageParams::getInstance().getScale()), footerHeight_(getGnFooterBlockHt()), current_(getCurSelection())
    {
        setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, 1);
        setViewFlag(VIEWFLAG_BOXES, 0);
        setWControllerClasses(classes_ & ~CTRLCLASS_CTC);
        title_ = static_cast<char*>(op_allocMem(TITLE_BYTES));
        PageParams::getInstance().setScale(START_SCALE);
        setGnFooterBlockHt(0);
        OCL selected = getOCLSelected();
        for (int32_t i = 0, n = selected ? ocl_size(selected) : 0; i < n; ++i)
            selected_.push_back(reinterpret_cast<tagHEADER*>(ocl_at(selected, i)));
    }
    // The regions are still null here if no column was drawn. The saved selection goes back only
    // after that of the drawn object has been cleared, with the current record selected last.
    ~PageState()
    {
        setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, allChpids_);
        setViewFlag(VIEWFLAG_BOXES, boxes_);
        setViewFlag(VIEWFLAG_PROCESSORS_HIDDEN, processorsHidden_);
        setWControllerClasses(classes_);
        op_freeMem(title_);
        PageParams::getInstance().setScale(scale_);
        setGnFooterBlockHt(footerHeight_);
        drawtext_destroyFonts();
        DeleteObject(graphicsRegion_);
        DeleteObject(textRegion_);
        sel_clearSelections();
        for (tagHEADER* record : selected_)
            sel_selectObj(record);
        sel_selectObj(current_);
    }
    PageState(const PageState&) = delete;
    PageState& operator=(const PageState&) = delete;

    int32_t processorsHidden() const { return processorsHidden_; }
    char* title() { return title_; }
    // The two clip regions, made on the first page as the viewport is then.
    void makeRegions(HDC dc)
    {
        if (graphicsRegion_)
            return;
        // Clip regions are in device units, unlike the diagram's coordinates, so they come from
        // the viewport that preparePrinterDC() has just set. That viewport does not depend on the
        // column, so the regions of the first page serve the later ones too.
        POINT origin{0, 0};
        SIZE extent{0, 0};
        GetViewportOrgEx(dc, &origin);
        GetViewportExtEx(dc, &extent);
        graphicsRegion_ = CreateRectRgn(origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy);
        textRegion_ = CreateRectRgn(origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy);
    }
    HRGN graphicsRegion() const { return graphicsRegion_; }
    HRGN textRegion() const { return textRegion_; }

private:
    int32_t allChpids_;
    int32_t boxes_;
    int32_t processorsHidden_;
    uint16_t classes_;
    double scale_;
    int32_t footerHeight_;
    tagHEADER* current_;
    std::vector<tagHEADER*> selected_;
    char* title_ = nullptr;
    HRGN graphicsRegion_ = nullptr;
    HRGN textRegion_ = nullptr;
};

void drawTitle(HDC dc, PageState& state, tagHEADER* object, int32_t column, int32_t columns)
{
    char* title = state.title();
    nameObjectBarText(object, title, TITLE_BYTES);
    // Pages are numbered only when there are several: the second of three gets "(2 of 3)". The
    // append is bounded by what is left of the buffer.
    if (columns > 1) {
        const size_t used = std::strlen(title);
        std::snprintf(title + used, TITLE_BYTES - used, "  (%i of %i)", int(column + 1), int(columns));
    }
    const PageParams& pages = PageParams::getInstance();
    HFONT font = drawtext_createFont(dc, getGnTitleBlockHt() / 2);
    HGDIOBJ oldFont = SelectObject(dc, font);
    const UINT oldAlign = SetTextAlign(dc, TA_CENTER);
    TextOut(dc, pages.pageColumnToX(column, 0) + pages.getPageWidth() / 2, pages.getTopMargin(), title,
            int(std::strlen(title)));
    SetTextAlign(dc, oldAlign);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

// One page across: the report page's footer in device units, then the
// diagram's page column with the selection marked, then the title.
void drawColumn(HDC dc, PageState& state, tagHEADER* object, int32_t column, int32_t columns)
{
    // The previous page left the text region selected, which would clip the footer to the
    // diagram's area.
    SelectClipRgn(dc, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetViewportExtEx(dc, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    rpt_pageFooter(dc, 0);
    const PageParams& pages = PageParams::getInstance();
    pages.preparePrinterDC(dc, 0, column);
    const int32_t left = pages.pageColumnToX(column, 0);
    const int32_t top = pages.pageRowToY(0, 0);
    // This rectangle is in diagram units and serves the quick tests for what lies on the page; the
    // regions selected below do the real clipping.
    paint_setTrivClipRect(left, top, left + pages.getPageWidth(), top + pages.getPageHeight());
    state.makeRegions(dc);
    SelectClipRgn(dc, state.graphicsRegion());
    select_markSelections(0);
    paint_allGraphics(dc);
    SelectClipRgn(dc, state.textRegion());
    paint_allText(dc);
    select_unMarkSelections();
    drawTitle(dc, state, object, column, columns);
}

bool drawObjectPages(HDC dc, tagHEADER* object)
{
    PageState state;
    sel_clearSelections();
    sel_selectObj(object);
    crop(1);
    // The build with all machines and processors shown finds out which paths are placed. Only then
    // can the visibility be narrowed, and the second build lays out what is left.
    showEveryMachine();
    setViewFlag(VIEWFLAG_PROCESSORS_HIDDEN, 0);
    build();
    showOnlyWhatPlacedPathsUse();
    setViewFlag(VIEWFLAG_PROCESSORS_HIDDEN, state.processorsHidden());
    build();
    // Hiding the processors comes before shrinking, so the scale is lowered only when that does
    // not bring the diagram down to one page.
    if (getGPagesY() > 1 && !getViewFlag(VIEWFLAG_PROCESSORS_HIDDEN)) {
        setViewFlag(VIEWFLAG_PROCESSORS_HIDDEN, 1);
        build();
    }
    if (getGPagesY() > 1)
        fitOnePageDown(PageParams::getInstance());
    setGbSkipInteriors(0);
    setGbSkipShadow(0);
    drawtext_initFonts(dc, FONT_ZOOM);
    const int32_t columns = getGPagesX();
    for (int32_t column = 0; column < columns; ++column) {
        // The first column goes on the page the caller has already begun; a new page is asked for
        // only from the second column on.
        if (column > 0 && !rpt_newPage(dc))
            return false;
        drawColumn(dc, state, object, column, columns);
    }
    return true;
}

} // namespace

bool cd_drawPCu(HDC dc, tagCONTROLLER* controller)
{
    return drawObjectPages(dc, &controller->hdr);
}

bool cd_drawSwitch(HDC dc, tagSWITCH* crossbar)
{
    return drawObjectPages(dc, &crossbar->hdr);
}

bool cd_drawDirector(HDC dc, tagDIR* director)
{
    return drawObjectPages(dc, &director->hdr);
}

bool cd_drawHos(HDC dc, tagHOS* hos)
{
    if (!hos_integrated(hos))
        return drawObjectPages(dc, &hos->hdr);
    // An integrated hos is drawn as the controller behind its first vlaHosInts entry, which must
    // exist and lead to a TYPE_DEVINT record.
    const auto* first = reinterpret_cast<const tagHOSINT*>(vla_get(hos->vlaHosInts, 0));
    LOCALASSERT(first && first->lpDevInt && first->lpDevInt->hdr.type == TYPE_DEVINT);
    return drawObjectPages(dc, &devInt_getController(first->lpDevInt)->hdr);
}

void cd_setBuildForTest(void (*build)())
{
    g_build = build;
}
