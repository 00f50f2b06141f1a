// The diagram painting's costs. The legibility probes of text heights 1 to
// 19, as the first paint on the screen runs them before any answer is kept:
// each draws an "E" into a tiny bitmap at rising zooms until it is tall
// enough to read. And the paint driver over the large installation placed
// on a grid (8,192 channel paths, 32 directors of 256 ports, 4,000
// controllers, 64,000 units): a full paint at fit zoom and a paint of a
// window 300 units wide at the maximum zoom, each the whole driver (frame,
// grid, layers, title, footers, one copy to the window); the painters of
// each kind add their cost as they are built. A tenth of the CU interfaces
// are cabled through a patchport, sixteen patchports to a cabinet, with
// cable labels shown: the second argument 0 leaves the connector and
// cabinet painters out, so that the two runs give their share of the paint.
// The processor band holds the large installation's own processors (8
// machines of four channel subsystems, 8,192 CHPIDs, each path cabled and
// its line routed down to the switch band), laid out by the processor-box
// layout in the horizontal or the vertical view; the processor benchmarks
// paint the whole diagram and the 300-unit window over the processor band
// with and without the processor painters, for their share. The controller
// and string benchmarks do the same for the 4,000 controllers and the
// strings of the 64,000 units, the window over both bands.
// The whole diagram written as a picture (graf_writeDiagramPng: its time,
// pixels and file size), and one report page of a director of 256 ports
// (cd_drawDirector on the placed layout, whose builds are left out).
// Then the bundled sample's build, paint, picture and 100 % print (below).
// `--scale=4` runs everything at four times each count (32,768 CHPIDs, 128
// directors, 16,000 controllers, 256,000 units), for the figures at 4N.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "bench_sizes.h"
#include "di/diview.h"
#include "graf/bands.h"
#include "graf/cdraw.h"
#include "graf/dgmfield.h"
#include "graf/dgmsort.h"
#include "graf/diagram.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/layparams.h"
#include "graf/machtbl.h"
#include "graf/mc1.h"
#include "graf/paint.h"
#include "graf/painters.h"
#include "graf/pgparams.h"
#include "graf/picture.h"
#include "graf/print.h"
#include "graf/printer.h"
#include "graf/selmarks.h"
#include "graf/selwalk.h"
#include "graf/visibility.h"
#include "graf/zoom.h"
#include "hi/chpidtype.h"
#include "hi/hifind.h"
#include "hi/hitable.h"
#include "objs/calllog.h"
#include "objs/globalflags.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "plat/dlg.h"
#include "plat/driver.h"
#include "plat/gdi.h"
#include "plat/print.h"
#include "plat/printdlg.h"
#include "plat/root.h"
#include "plat/wm.h"
#include "sampleplant.h"
#include "support/large_install.h"
#include "support/objs_start.h"
#include "support/placed_model.h"
#include "support/platform_root.h"
#include "support/test_window.h"

namespace {

// One millimetre is 96 / 25.4 pixels: 300 units at zoom 2000.
constexpr int kMaxZoom = 2000;
constexpr int kWindowUnits = 300;
constexpr int kZoomedSide = kWindowUnits * kMaxZoom / 1000 * 96 * 10 / 254;

HWND g_fitDisplay = nullptr;
HWND g_zoomedDisplay = nullptr;
int32_t g_width = 0;
int32_t g_height = 0;
int32_t g_scale = 1;
std::string g_picturePath;

std::vector<tagMACHINE*> g_machines;

void noPainter(HDC) {}
void noMachinePainter(tagMACHINE*, HDC) {}

void useProcessors(bool on)
{
    PaintPainters& painters = paint_painters();
    painters.machineGraphics = on ? machine_paintGraphics : noMachinePainter;
    painters.machineText = on ? machine_paintText : noMachinePainter;
}

// The processors side by side as a build lays them out in the view, with
// the heights of the processor band: title row, then the path columns down
// to the band's bottom; every path's line routed down to the switch band.
void layOutProcessors(bool vertical)
{
    setVerticalViewMode(vertical ? TRUE : FALSE);
    layparams_assign(false);
    MachineTable::reset();
    graf_mc1_measureTexts();
    int32_t x = 50;
    constexpr int32_t titleRow = 12;
    for (tagMACHINE* machine : g_machines) {
        x = graf_mc1_place(machine, x) + 20;
        dgmRect(machine->place).top = processorTop;
        dgmRect(machine->place).bottom = processorBottom;
        for (tagPCS* css : MachineTable::get().cssOfMachine(machine)) {
            dgmRect(css->place).top = processorTop + titleRow;
            dgmRect(css->place).bottom = vertical ? processorTop + titleRow : processorBottom;
        }
        std::vector<tagPATH*> paths;
        MachineTable::get().allPaths(machine, paths);
        for (tagPATH* path : paths) {
            DIAGPLACE& place = path->place;
            place.rc.top = processorTop + titleRow;
            place.rc.bottom = processorBottom;
            place.wMarks |= VIS_PATH_LINE;
            const int32_t lx = place.lTextX;
            const POINT route[] = {{lx, processorBottom}, {lx, directorPortLaneTop}, {lx, gnSwitchBandY}};
            path->line.lPointCount = 3;
            std::copy(std::begin(route), std::end(route), path->line.aPoints);
        }
    }
    // As a build ends: the hit test's lists and the painters' reach.
    dgmsort_build();
}

// The large installation's processors take the place of the placed model's.
void buildProcessors()
{
    kwbtest::PlacedModel::clearMachines();
    hitable_destroy();
    hifind_resetLookupTables();
    chpidTypeSet_createBuiltIn();
    static kwbtest::HostModel host;
    g_machines = kwbtest::buildLargeInstallation(host, 4 * g_scale).machines;
}

// The connector and cabinet painters in or out of the layers.
void useConnectorsAndCabinets(bool on)
{
    PaintPainters& painters = paint_painters();
    painters.connectorGraphics = on ? connector_paintAllGraphics : noPainter;
    painters.connectorText = on ? connector_paintAllText : noPainter;
    painters.cabinetGraphics = on ? cabinet_paintAllGraphics : noPainter;
    painters.cabinetText = on ? cabinet_paintAllText : noPainter;
}

void paintOnce(HWND display)
{
    InvalidateRect(display, nullptr, FALSE);
    paint_WM_PAINT();
}

void BM_LegibilityProbes(benchmark::State& state)
{
    int32_t sum = 0;
    for (auto _ : state)
        for (int32_t h = 1; h <= DRAWTEXT_MAX_PROBED_HEIGHT; ++h)
            sum += drawtext_minZoomForHeight(h);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * DRAWTEXT_MAX_PROBED_HEIGHT);
}

BENCHMARK(BM_LegibilityProbes)->Unit(benchmark::kMillisecond);

// The whole diagram in a 1024 x 768 window, page breaks shown.
void BM_FullPaintAtFitZoom(benchmark::State& state)
{
    graf_setHWndDisplay(g_fitDisplay);
    setGlDiagramWidth(g_width);
    setGlDiagramHt(g_height);
    paint_ZoomFitWind();
    setGlobalFlag(27, 1);
    plat_setRaster(state.range(0) != 0);
    useConnectorsAndCabinets(state.range(1) != 0);
    paintOnce(g_fitDisplay);
    for (auto _ : state)
        paintOnce(g_fitDisplay);
    useConnectorsAndCabinets(true);
    plat_setRaster(true);
    setGlobalFlag(27, 0);
    state.counters["zoom"] = getZoomFactor();
}

// With the first argument 0 the platform records the calls without drawing
// their pixels: the driver's own cost.
BENCHMARK(BM_FullPaintAtFitZoom)->ArgsProduct({{1, 0}, {1, 0}})->Unit(benchmark::kMillisecond);

// A window 300 units wide at the maximum zoom, in the middle of the
// controller band, with the heap allocations of one paint.
void BM_WindowAtMaximumZoom(benchmark::State& state)
{
    graf_setHWndDisplay(g_zoomedDisplay);
    setGlDiagramWidth(g_width);
    setGlDiagramHt(g_height);
    paint_setMaxZoomFactor(kMaxZoom);
    graf_setCenter(kMaxZoom, g_width / 2, g_height / 2);
    plat_setRaster(state.range(0) != 0);
    useConnectorsAndCabinets(state.range(1) != 0);
    paintOnce(g_zoomedDisplay);
    const int64_t before = kwbbench::heapAllocations();
    for (auto _ : state)
        paintOnce(g_zoomedDisplay);
    const int64_t allocations = kwbbench::heapAllocations() - before;
    useConnectorsAndCabinets(true);
    plat_setRaster(true);
    state.counters["zoom"] = getZoomFactor();
    state.counters["allocs"] = double(allocations) / double(std::max<int64_t>(state.iterations(), 1));
}

BENCHMARK(BM_WindowAtMaximumZoom)->ArgsProduct({{1, 0}, {1, 0}})->Unit(benchmark::kMillisecond);

// Times the full paint at fit zoom with one kind's painters switched by
// `use`, on or off for the run and on again after it.
void timeFullPaint(benchmark::State& state, void (*use)(bool), bool on)
{
    graf_setHWndDisplay(g_fitDisplay);
    setGlDiagramWidth(g_width);
    setGlDiagramHt(g_height);
    paint_ZoomFitWind();
    use(on);
    paintOnce(g_fitDisplay);
    for (auto _ : state)
        paintOnce(g_fitDisplay);
    use(true);
}

// Likewise the 300-unit window at the maximum zoom centred on x, y.
void timeWindow(benchmark::State& state, void (*use)(bool), bool on, int32_t x, int32_t y)
{
    graf_setHWndDisplay(g_zoomedDisplay);
    setGlDiagramWidth(g_width);
    setGlDiagramHt(g_height);
    paint_setMaxZoomFactor(kMaxZoom);
    graf_setCenter(kMaxZoom, x, y);
    use(on);
    paintOnce(g_zoomedDisplay);
    for (auto _ : state)
        paintOnce(g_zoomedDisplay);
    use(true);
}

// The processor benchmarks' arguments: the view (1 vertical) and whether
// the processor painters run.
void BM_ProcessorsInFullPaint(benchmark::State& state)
{
    layOutProcessors(state.range(0) != 0);
    timeFullPaint(state, useProcessors, state.range(1) != 0);
    setVerticalViewMode(FALSE);
}

BENCHMARK(BM_ProcessorsInFullPaint)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

// The 300-unit window at the maximum zoom over the middle of the processor
// band.
void BM_ProcessorsInWindow(benchmark::State& state)
{
    layOutProcessors(state.range(0) != 0);
    const RECT& middle = g_machines.at(g_machines.size() / 2)->place.rc;
    timeWindow(state, useProcessors, state.range(1) != 0, (middle.left + middle.right) / 2,
               (processorTop + processorBottom) / 2);
    setVerticalViewMode(FALSE);
}

BENCHMARK(BM_ProcessorsInWindow)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

// The directors' painters in or out of the layers. The placed model puts
// the sockets on the rim without listing them at their director: the first
// use lists and shows them, and selects the first director with an
// association from each of its ports to the link beside it.
void useDirectors(bool on)
{
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        for (tagHEADER* record : op_recordsOf(TYPE_DIRSOC)) {
            auto* socket = reinterpret_cast<tagDIRSOC*>(record);
            tagDIR* dir = socket->lpDir;
            if (!dir->vlaDirSocs)
                dir->vlaDirSocs = vla_saveNew(256);
            vla_append(dir->vlaDirSocs, reinterpret_cast<intptr_t>(socket));
            socket->place.wMarks |= VIS_SOCKET_SHOWN;
        }
        auto* first = reinterpret_cast<tagDIR*>(op_recordsOf(TYPE_DIR).front());
        first->place.wMarks |= SELMARK_SELECTED;
        for (int32_t i = 0; i + 1 < vla_size(first->vlaDirSocs); i += 2) {
            auto* port = reinterpret_cast<tagDIRSOC*>(vla_get(first->vlaDirSocs, i));
            auto* link = reinterpret_cast<tagDIRSOC*>(vla_get(first->vlaDirSocs, i + 1));
            select_dirAssoc(port->lpDirPL, link->lpDirPL, true)->wFlags = DIRASSOC_ON_ROUTE;
        }
        kwbtest::PlacedModel::closeUnit();
    }
    PaintPainters& painters = paint_painters();
    painters.dirGraphics = on ? dir_paintAllGraphics : noPainter;
    painters.dirText = on ? dir_paintAllText : noPainter;
}

// The directors' share of the full paint at fit zoom (argument 1: their
// painters run).
void BM_DirectorsInFullPaint(benchmark::State& state)
{
    timeFullPaint(state, useDirectors, state.range(0) != 0);
}

BENCHMARK(BM_DirectorsInFullPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The 300-unit window at the maximum zoom over the selected director in
// the switch band.
void BM_DirectorsInWindow(benchmark::State& state)
{
    const RECT& first = reinterpret_cast<tagDIR*>(op_recordsOf(TYPE_DIR).front())->place.rc;
    timeWindow(state, useDirectors, state.range(0) != 0, (first.left + first.right) / 2, gnSwitchBandY);
}

BENCHMARK(BM_DirectorsInWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The controller and string painters in or out of the layers.
void useControllersAndStrings(bool on)
{
    PaintPainters& painters = paint_painters();
    painters.pcuGraphics = on ? pcu_paintAllGraphics : noPainter;
    painters.pcuText = on ? pcu_paintAllText : noPainter;
    painters.hosGraphics = on ? hos_paintAllGraphics : noPainter;
    painters.hosText = on ? hos_paintAllText : noPainter;
}

// The controller and string benchmarks' argument: whether the controller
// and string painters run, for their share of the paint.
void BM_ControllersAndStringsInFullPaint(benchmark::State& state)
{
    timeFullPaint(state, useControllersAndStrings, state.range(0) != 0);
}

BENCHMARK(BM_ControllersAndStringsInFullPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The 300-unit window at the maximum zoom over the middle of the diagram,
// from the controller band down into the string band.
void BM_ControllersAndStringsInWindow(benchmark::State& state)
{
    timeWindow(state, useControllersAndStrings, state.range(0) != 0, g_width / 2,
               cuInterfaceRowY + kWindowUnits * 3 / 8);
}

BENCHMARK(BM_ControllersAndStringsInWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The whole diagram as the picture file: its size in pixels and bytes.
void BM_DiagramPng(benchmark::State& state)
{
    setGlDiagramWidth(g_width);
    setGlDiagramHt(g_height);
    DiagramPng size{};
    for (auto _ : state)
        if (!graf_writeDiagramPng(g_picturePath.c_str(), &size))
            state.SkipWithError("the picture was not written");
    struct stat file {};
    stat(g_picturePath.c_str(), &file);
    std::remove(g_picturePath.c_str());
    state.counters["zoom"] = size.zoom;
    state.counters["pixels"] = double(size.width) * size.height;
    state.counters["width"] = size.width;
    state.counters["height"] = size.height;
    state.counters["bytes"] = double(file.st_size);
}

BENCHMARK(BM_DiagramPng)->Unit(benchmark::kMillisecond)->Iterations(bench_iterations(3));

void noBuild() {}

// One report page of the first director (256 ports, their associations
// selected), as the report driver asks for it on its printer: the pages'
// builds are left out, so that the placed layout stands and the figure is
// the page's own work.
void BM_DirectorReportPage(benchmark::State& state)
{
    setGlDiagramWidth(g_width);
    setGlDiagramHt(g_height);
    useDirectors(true);
    auto* director = reinterpret_cast<tagDIR*>(op_recordsOf(TYPE_DIR).front());
    static kwbtest::HostModel host;
    if (!director->lpHSwitch) {
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        director->lpHSwitch = host.hswitch(0x10);
        kwbtest::PlacedModel::closeUnit();
    }
    cd_setBuildForTest(noBuild);
    setGbPrinting(1);
    setGbReportDrawing(1);
    setGPagesX(1);
    setGPagesY(1);
    for (auto _ : state) {
        state.PauseTiming();
        HDC printer = CreateDC(nullptr, PLAT_DEFAULT_PRINTER_NAME, nullptr, nullptr);
        PageParams::getInstance().setFromPrinter(printer);
        calllog_clear();
        state.ResumeTiming();
        if (!cd_drawDirector(printer, director))
            state.SkipWithError("the page was not drawn");
        state.PauseTiming();
        DeleteDC(printer);
        state.ResumeTiming();
    }
    setGbReportDrawing(0);
    setGbPrinting(0);
    cd_setBuildForTest(nullptr);
}

BENCHMARK(BM_DirectorReportPage)->Unit(benchmark::kMillisecond);

HWND makeDisplay(HWND main, int width, int height)
{
    return CreateWindow("KWBBENCH:DISPLAY", "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, main, nullptr, nullptr,
                        nullptr);
}

} // namespace

// Printing the diagram: the large installation over a grid of about 24
// pages of the default printer, with and without the empty-page pre-pass
// (which paints each page's graphics once more to find the empty ones) and
// with the spool's page PNGs on and off. Where even the smallest scale of
// the dialog (20 %) gives more pages, the first 24 pages of the grid are
// printed. The print dialog is answered by a user function, as a person
// would: the scale, the pages, the empty-page choice, OK. Reported:
// milliseconds per printed page, the pages printed and the job's spool size.
namespace {

constexpr int32_t kPrintPages = 24;
constexpr int32_t kPageBreaksFlag = 27;

struct PrintGrid {
    int32_t scale = 100;
    int32_t across = 1;
    int32_t down = 1;
};

// The integer scale of the dialog's range that comes nearest to the pages
// wanted, and the grid it gives.
PrintGrid choosePrintGrid()
{
    PageParams& page = PageParams::getInstance();
    page.setScale(100);
    const double units = double(g_width) * g_height;
    const double pageUnits = double(page.getPageWidth()) * page.getPageHeight();
    const double scale = 100.0 * std::sqrt(kPrintPages * pageUnits / units);
    PrintGrid grid;
    grid.scale = std::clamp(static_cast<int32_t>(std::lround(scale)), PRINT_MIN_SCALE, PRINT_MAX_SCALE);
    page.setScale(grid.scale);
    grid.across = (g_width - page.getLeftMargin()) / page.getPageWidth() + 1;
    grid.down = (g_height - page.getTopMargin()) / page.getPageHeight() + 1;
    return grid;
}

uint64_t folderBytes(const std::filesystem::path& folder)
{
    uint64_t bytes = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file(error))
            bytes += entry.file_size(error);
    return bytes;
}

// Arguments: the pre-pass (1: empty pages left out, which runs it) and the
// page PNGs (1: on).
void BM_PrintDiagram(benchmark::State& state)
{
    const bool prePass = state.range(0) != 0;
    plat_setSpoolPng(state.range(1) != 0);
    graf_setHWndDisplay(g_fitDisplay);
    setGlDiagramWidth(g_width);
    setGlDiagramHt(g_height);
    graf_checkPrinter();
    setGlobalFlag(kPageBreaksFlag, 1);
    const PrintGrid grid = choosePrintGrid();
    // The placed diagram stands as it is: no rebuild while hidden
    // connections are shown.
    setShowHide(1);
    setGPagesX(grid.across);
    setGPagesY(grid.down);
    paint_ZoomFitWind();
    const std::string scale = std::to_string(grid.scale);
    const std::string lastPage = std::to_string(std::min(grid.across * grid.down, kPrintPages));
    plat_setUser([&](const PlatWait& wait, INT_PTR& answer) {
        if (wait.kind != PlatWaitKind::Dialog || wait.templateName != PRINT_DLG_TEMPLATE)
            return PlatReply::Unscripted;
        plat_userReplaceText(GetDlgItem(wait.hwnd, PRINT_IDC_SCALE), scale.c_str());
        plat_userClick(GetDlgItem(wait.hwnd, PLAT_PD_PAGES));
        plat_userReplaceText(GetDlgItem(wait.hwnd, PLAT_PD_FROM), "1");
        plat_userReplaceText(GetDlgItem(wait.hwnd, PLAT_PD_TO), lastPage.c_str());
        if (prePass)
            plat_userClick(GetDlgItem(wait.hwnd, PRINT_IDC_NO_EMPTY_PAGES));
        plat_userClick(GetDlgItem(wait.hwnd, IDOK));
        answer = 0;
        return PlatReply::Answered;
    });
    const std::filesystem::path spool = std::filesystem::path(plat_getRoot()) / "spool";
    // A first job outside the timing: the legibility probes and the fonts'
    // first use belong to no page.
    cm_printScale();
    std::filesystem::remove_all(spool);
    int64_t pages = 0;
    uint64_t bytes = 0;
    for (auto _ : state) {
        cm_printScale();
        pages += cm_getPagesPrinted();
        state.PauseTiming();
        bytes = folderBytes(spool);
        std::filesystem::remove_all(spool);
        state.ResumeTiming();
    }
    plat_setUser({});
    setShowHide(0);
    setGlobalFlag(kPageBreaksFlag, 0);
    plat_setSpoolPng(true);
    state.counters["grid"] = benchmark::Counter(double(grid.across * grid.down));
    state.counters["printed"] = benchmark::Counter(double(pages) / double(state.iterations()));
    state.counters["scale"] = benchmark::Counter(grid.scale);
    // Seconds of CPU per printed page.
    state.counters["per_page"] =
        benchmark::Counter(double(pages), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["spool_MB"] = benchmark::Counter(double(bytes) / (1024.0 * 1024.0));
}

BENCHMARK(BM_PrintDiagram)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The bundled sample, as a newcomer's first configuration: its plant built
// and laid out in fresh pools (the view a file without a named view has),
// a full paint at fit zoom, its picture and a print of all its pages at
// 100 %. They run after the large installation's, whose pools they free.
namespace {

bool g_sampleBuilt = false;

void buildSample()
{
    if (undo_inProgressIsEmpty())
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    kwbtest::PlacedModel::clearMachines();
    kwbtest::PlacedModel::closeUnit();
    op_freePools();
    bands_reset();
    hitable_destroy();
    hifind_resetLookupTables();
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    diagramView_initializeViewWithDefaults();
    chpidTypeSet_createBuiltIn();
    kwbplant::buildSamplePlant();
    kwbtest::PlacedModel::closeUnit();
    setChartTitle("Road test");
    diagram_build();
    g_sampleBuilt = true;
}

void useSample()
{
    if (!g_sampleBuilt)
        buildSample();
    setGlobalFlag(kPageBreaksFlag, 0);
    setOKToPaint(1);
    setPositionDirty(0);
}

void BM_SampleBuild(benchmark::State& state)
{
    for (auto _ : state)
        buildSample();
    state.counters["width"] = getGlDiagramWidth();
    state.counters["height"] = getGlDiagramHt();
}

BENCHMARK(BM_SampleBuild)->Unit(benchmark::kMillisecond);

void BM_SamplePaint(benchmark::State& state)
{
    useSample();
    graf_setHWndDisplay(g_fitDisplay);
    paint_ZoomFitWind();
    paintOnce(g_fitDisplay);
    for (auto _ : state)
        paintOnce(g_fitDisplay);
    state.counters["zoom"] = getZoomFactor();
}

BENCHMARK(BM_SamplePaint)->Unit(benchmark::kMillisecond);

void BM_SamplePng(benchmark::State& state)
{
    useSample();
    DiagramPng size{};
    for (auto _ : state)
        if (!graf_writeDiagramPng(g_picturePath.c_str(), &size))
            state.SkipWithError("the picture was not written");
    struct stat file {};
    stat(g_picturePath.c_str(), &file);
    std::remove(g_picturePath.c_str());
    state.counters["zoom"] = size.zoom;
    state.counters["width"] = size.width;
    state.counters["height"] = size.height;
    state.counters["bytes"] = double(file.st_size);
}

BENCHMARK(BM_SamplePng)->Unit(benchmark::kMillisecond)->Iterations(bench_iterations(5));

// All pages at 100 %, the print dialog answered as a person would.
void BM_SamplePrint(benchmark::State& state)
{
    useSample();
    graf_setHWndDisplay(g_fitDisplay);
    graf_checkPrinter();
    plat_setSpoolPng(true);
    plat_setUser([](const PlatWait& wait, INT_PTR& answer) {
        if (wait.kind != PlatWaitKind::Dialog || wait.templateName != PRINT_DLG_TEMPLATE)
            return PlatReply::Unscripted;
        plat_userReplaceText(GetDlgItem(wait.hwnd, PRINT_IDC_SCALE), "100");
        plat_userClick(GetDlgItem(wait.hwnd, PLAT_PD_ALL));
        plat_userClick(GetDlgItem(wait.hwnd, IDOK));
        answer = 0;
        return PlatReply::Answered;
    });
    const std::filesystem::path spool = std::filesystem::path(plat_getRoot()) / "spool";
    int64_t pages = 0;
    uint64_t bytes = 0;
    for (auto _ : state) {
        cm_printScale();
        pages += cm_getPagesPrinted();
        state.PauseTiming();
        bytes = folderBytes(spool);
        std::filesystem::remove_all(spool);
        state.ResumeTiming();
    }
    plat_setUser({});
    state.counters["printed"] = benchmark::Counter(double(pages) / double(state.iterations()));
    state.counters["spool_MB"] = benchmark::Counter(double(bytes) / (1024.0 * 1024.0));
}

BENCHMARK(BM_SamplePrint)->Unit(benchmark::kMillisecond)->Iterations(bench_iterations(3));

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scale=", 8) != 0)
            continue;
        g_scale = std::max(1, std::atoi(argv[i] + 8));
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        --i;
    }
    kwbtest::PlatformRoot root;
    g_picturePath = root.path() + "/diagram.png";
    HWND main = kwbtest::makeTestWindow();
    kwbtest::startObjs(main);
    graf_Init(nullptr, main);
    graf_setHWndDisplay(main);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "KWBBENCH:DISPLAY";
    RegisterClass(&wc);
    g_fitDisplay = makeDisplay(main, 1024, 768);
    g_zoomedDisplay = makeDisplay(main, kZoomedSide, kZoomedSide * 3 / 4);

    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    {
        kwbtest::PlacedModel model(getGPaperWidth(), getGPaperLength());
        const int32_t n = g_scale;
        model.placeLargeInstallation(8 * n, 8192 * n, 32 * n, 256, 4000 * n, 64000 * n);
        model.patchEveryCuInterface(10);
        g_width = model.width();
        g_height = model.height();
    }
    buildProcessors();
    layOutProcessors(false);
    kwbtest::PlacedModel::closeUnit();
    setOKToPaint(1);
    setPositionDirty(0);
    gnCableDescHeight = 8;
    setChartTitle("The large installation");
    setChartFoot1("Footer one");
    setChartFoot2("Footer two");

    // The legibility probe measures at the diagram of one printed page.
    setGlDiagramWidth(getGPaperWidth());
    setGlDiagramHt(getGPaperLength());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
