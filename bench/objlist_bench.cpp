// Collecting the objects of a list: every host device of the large
// installation for the device list, and every owner of user fields, at N
// (factor 1, about 16,000 devices) and 4N (factor 4, about 64,000 devices).
// One walk of the pools each, so both should grow about four times.
//
// Filling and sorting the device list: the filtered load with the filter
// off and on, the first sort by three keys (type, then ID, then
// description: many equal types, so the tie-break computes the secondary
// keys), a later sort by another text key (its keys computed anew) and its
// reversal (keys kept), and a numeric sort over a record type of the
// benchmark's own with one integer field, the device number.
//
// The query dialog's value proposals of "Type" (nearly every device the
// same) and "Description" over the devices: one collection and a walk that
// stops at 100 distinct texts.
//
// The list view: sortRows over 10^4 and 4 x 10^4 rows (gap-halving passes,
// about n^1.5 comparisons), the fill of 64,000 rows with redrawing off, and
// one paint of a 30-row window over 64,000 rows, which must ask the parent
// for the visible cells only (the count is reported).
//
// The object list view of devices ("DeviceListView") over every device:
// init with the filter off and with a 3-condition filter (the objects then
// being those the filter passes, as the list dialog loads them), a header
// click that resorts by another column, one paint of a 30-row window (the
// cell texts computed per paint are counted), and the save of the list with
// all 19 device columns to a text file, in MB/s beside one fwrite of the
// same bytes.
//
// The expandable list box in text mode: the registration of 8,000 top-level
// items, expanding an item of 8,000 children, and the refill of a tree of
// 20,000 and 80,000 rows (one item open on one wide level) after one child
// was added in the middle: matching forwards, the refill stays linear.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/ini.h>
#include <plat/wm.h>

#include "installation.h"
#include "main/explb.h"
#include "main/filtercontext.h"
#include "main/headerlistview.h"
#include "main/listcache.h"
#include "main/listsres.h"
#include "main/listview.h"
#include "main/mainlib.h"
#include "main/querydlg.h"
#include "main/recordtype.h"
#include "main/savedlist.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

template <class Collect> void collectEach(benchmark::State& state, Collect collect)
{
    kwbbench::installation(state.range(0));
    int32_t collected = 0;
    for (auto _ : state) {
        OCL list = ocl_new(0);
        collected = collect(&list);
        ocl_del(list);
    }
    state.counters["devices"] = op_countObjs(TYPE_HDEV);
    state.counters["collected"] = collected;
}

void BM_CollectDevices(benchmark::State& state)
{
    const RecordType* devices = RecordType::find("Device");
    collectEach(state, [devices](OCL* list) { return devices->collectObjects(list); });
}

void BM_CollectUserFieldObjects(benchmark::State& state)
{
    collectEach(state, [](OCL* list) { return RecordType::collectUserFieldObjects(list); });
}

constexpr char kBenchSection[] = "KWB";
constexpr char kBenchProfile[] = "objlist_bench.ini";

// Device fields: 0 ID, 1 Type, 3 Description, 9 Group device.
void deviceList(FilterContext& context, const char* columns, const char* query, bool useFilter)
{
    WritePrivateProfileString(kBenchSection, "Device columns", columns, kBenchProfile);
    WritePrivateProfileString(kBenchSection, "Device filter 0", query, kBenchProfile);
    WritePrivateProfileString(kBenchSection, "Use Device filter", useFilter ? "Y" : "N", kBenchProfile);
    context.init(RecordType::find("Device"), kBenchSection, kBenchProfile, nullptr);
}

void BM_LoadFilteredDevices(benchmark::State& state)
{
    kwbbench::installation(state.range(0));
    FilterContext context;
    deviceList(context, "(0,0,a)", R"((1,=,"3390*")and(9,=,"Y")or(2,=,"DA*"))", state.range(1) != 0);
    ListCache cache;
    for (auto _ : state)
        cache.loadFiltered(context, nullptr);
    state.counters["devices"] = op_countObjs(TYPE_HDEV);
    state.counters["listed"] = cache.getCount();
}

// The device list's objects, collected once, and a cache loaded with them
// and sorted by type, ID and description.
struct SortedDevices {
    OCL list = ocl_new(0);
    FilterContext context;
    ListCache cache;

    explicit SortedDevices(int64_t factor)
    {
        kwbbench::installation(factor);
        RecordType::find("Device")->collectObjects(&list);
        deviceList(context, "(1,0,a),(0,1,a),(3,2,a)", "", false);
        cache.load(list);
        cache.sortBy(context);
    }
    ~SortedDevices() { ocl_del(list); }
};

void BM_FirstSortByThreeKeys(benchmark::State& state)
{
    SortedDevices devices(state.range(0));
    for (auto _ : state) {
        devices.cache.load(devices.list);
        devices.cache.sortBy(devices.context);
    }
    state.counters["devices"] = devices.cache.getCount();
}

// Each iteration a new primary (description, then ID): its keys computed anew.
void BM_SortByAnotherTextKey(benchmark::State& state)
{
    SortedDevices devices(state.range(0));
    int32_t next = 3;
    for (auto _ : state) {
        devices.context.sortByField(next);
        devices.cache.sortBy(devices.context);
        next = next == 3 ? 0 : 3;
    }
    state.counters["devices"] = devices.cache.getCount();
}

// The same primary reversed each iteration: the keys are kept.
void BM_SortReversed(benchmark::State& state)
{
    SortedDevices devices(state.range(0));
    devices.context.sortByField(3);
    devices.cache.sortBy(devices.context);
    for (auto _ : state) {
        devices.context.sortByField(3);
        devices.cache.sortBy(devices.context);
    }
    state.counters["devices"] = devices.cache.getCount();
}

RecordField benchDeviceNumber[] = {
    {"Device number",
     40,
     FieldKind::Integer,
     FS_WORD,
     FIELD_BIND(tagHDEV, TYPE_HDEV, ulDevId),
     0,
     {},
     nullptr,
     0,
     nullptr},
};
RecordType benchNumbered{"Bench Device Number", TYPE_HDEV, benchDeviceNumber, 1, 1, 0, false, true};

// Loaded and sorted by the device number, descending, then ascending.
void BM_NumericSort(benchmark::State& state)
{
    SortedDevices devices(state.range(0));
    benchDeviceNumber[0].owner = &benchNumbered;
    FilterContext context;
    context.init(&benchNumbered, kBenchSection, kBenchProfile, nullptr);
    context.sortByField(0);
    ListCache cache;
    for (auto _ : state) {
        cache.load(devices.list);
        cache.sortBy(context);
        context.sortByField(0);
        cache.sortBy(context);
    }
    state.counters["devices"] = cache.getCount();
}

int64_t gCellRequests = 0;

LRESULT CALLBACK cellParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == HLVN_GETTEXT) {
        ++gCellRequests;
        reinterpret_cast<ListView*>(lParam)->setNotifyText("cell text");
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A view of three columns in a window 30 rows high, on a parent that
// answers every cell.
ListView* makeListView(HWND& parent)
{
    ListView::registerClass();
    parent = kwbtest::makeTestWindow("List", cellParentProc);
    const int height = HIWORD(GetMenuCheckMarkDimensions()) * 30;
    HWND w = CreateWindowEx(0, "ListView", "", WS_CHILD | WS_VISIBLE, 0, 0, 600, height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(5)), main_getModule(), nullptr);
    ListView* view = static_cast<ListView*>(WinControl::fromHwnd(w));
    for (const char* title : {"Name", "Type", "Description"})
        view->addColumn(title, 40, 0);
    return view;
}

void fillRows(ListView* view, int64_t rows)
{
    view->setRedraw(false);
    for (int64_t i = 0; i < rows; ++i)
        view->addItem(static_cast<ListView::Item>((i * 7919) % rows + 1), false);
    view->setRedraw(true);
}

int byItem(ListView::Item a, ListView::Item b, void*)
{
    return a > b ? 1 : (a < b ? -1 : 0);
}

void BM_ListViewSortRows(benchmark::State& state)
{
    HWND parent = nullptr;
    ListView* view = makeListView(parent);
    for (auto _ : state) {
        state.PauseTiming();
        view->removeAllItems();
        fillRows(view, state.range(0));
        state.ResumeTiming();
        view->sortRows(byItem, nullptr);
    }
    state.counters["rows"] = view->getItemCount();
    DestroyWindow(parent);
}

void BM_ListViewFill(benchmark::State& state)
{
    HWND parent = nullptr;
    ListView* view = makeListView(parent);
    for (auto _ : state) {
        view->removeAllItems();
        fillRows(view, state.range(0));
    }
    state.counters["rows"] = view->getItemCount();
    DestroyWindow(parent);
}

void BM_ListViewPaint(benchmark::State& state)
{
    HWND parent = nullptr;
    ListView* view = makeListView(parent);
    fillRows(view, state.range(0));
    int64_t perPaint = 0;
    for (auto _ : state) {
        const int64_t before = gCellRequests;
        InvalidateRect(view->getListBox(), nullptr, FALSE);
        UpdateWindow(view->getListBox());
        perPaint = gCellRequests - before;
    }
    state.counters["cell requests per paint"] = static_cast<double>(perPaint);
    DestroyWindow(parent);
}

void BM_ValueProposals(benchmark::State& state, const char* fieldName)
{
    kwbbench::installation(state.range(0));
    const RecordType* devices = RecordType::find("Device");
    const RecordField* field = devices->getField(devices->indexOfField(fieldName));
    size_t proposed = 0;
    for (auto _ : state)
        proposed = querydlg_valueProposals(devices, field, QUERYDLG_MAX_PROPOSALS).size();
    state.counters["devices"] = op_countObjs(TYPE_HDEV);
    state.counters["proposed"] = static_cast<double>(proposed);
}

// The benchmark's tree: the top level, then the children of item 1.
std::vector<ExplbObject> gExplbTop;
std::vector<ExplbObject> gExplbWide;

int32_t explbBenchChildren(ExplbObject object, int32_t level, OCL* list)
{
    const std::vector<ExplbObject>* children = level < 0 ? &gExplbTop : (object == 1 ? &gExplbWide : nullptr);
    if (!children)
        return 0;
    for (ExplbObject child : *children)
        *list = ocl_add(*list, child);
    return static_cast<int32_t>(children->size());
}

void explbBenchText(ExplbObject object, int32_t, LPSTR buffer, int32_t size)
{
    wsprintf(buffer, "%d", static_cast<int>(object % 100000000));
    buffer[size - 1] = '\0';
}

HWND explbBenchList(HWND& parent)
{
    parent = kwbtest::makeTestWindow("Tree");
    return CreateWindowEx(0, "listbox", "",
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_USETABSTOPS, 0, 0, 300,
                          400, parent, nullptr, nullptr, nullptr);
}

std::vector<ExplbObject> explbBenchItems(int64_t count, ExplbObject first)
{
    std::vector<ExplbObject> items;
    for (int64_t i = 0; i < count; ++i)
        items.push_back(first + i);
    return items;
}

void BM_ExplbInit(benchmark::State& state)
{
    HWND parent = nullptr;
    HWND list = explbBenchList(parent);
    gExplbTop = explbBenchItems(state.range(0), 1000);
    gExplbWide.clear();
    for (auto _ : state) {
        explb_init(list, 1, explbBenchChildren, explbBenchText);
        state.PauseTiming();
        state.counters["rows"] = static_cast<double>(SendMessage(list, LB_GETCOUNT, 0, 0));
        explb_free(list);
        state.ResumeTiming();
    }
    DestroyWindow(parent);
}

void BM_ExplbExpand(benchmark::State& state)
{
    HWND parent = nullptr;
    HWND list = explbBenchList(parent);
    gExplbTop = {1};
    gExplbWide = explbBenchItems(state.range(0), 1000);
    explb_init(list, 1, explbBenchChildren, explbBenchText);
    for (auto _ : state) {
        explb_toggle(list, 0);
        state.PauseTiming();
        state.counters["rows"] = static_cast<double>(SendMessage(list, LB_GETCOUNT, 0, 0));
        explb_toggle(list, 0);
        state.ResumeTiming();
    }
    explb_free(list);
    DestroyWindow(parent);
}

void BM_ExplbRefill(benchmark::State& state)
{
    HWND parent = nullptr;
    explb_setMaxItems(static_cast<int32_t>(state.range(0)) + 10);
    HWND list = explbBenchList(parent);
    gExplbTop = {1, 2};
    gExplbWide = explbBenchItems(state.range(0) - 2, 1000);
    explb_init(list, 1, explbBenchChildren, explbBenchText);
    explb_toggle(list, 0);
    const auto middle = static_cast<std::ptrdiff_t>(gExplbWide.size() / 2);
    for (auto _ : state) {
        state.PauseTiming();
        gExplbWide.insert(gExplbWide.begin() + middle, 999);
        state.ResumeTiming();
        explb_refill(list, -1);
        state.PauseTiming();
        state.counters["rows"] = static_cast<double>(SendMessage(list, LB_GETCOUNT, 0, 0));
        gExplbWide.erase(gExplbWide.begin() + middle);
        explb_refill(list, -1);
        state.ResumeTiming();
    }
    explb_free(list);
    explb_setMaxItems(EXPLB_DEFAULT_CAPACITY);
    DestroyWindow(parent);
}

int64_t gDeviceCells = 0;

// The device view, counting the cell texts it computes.
class CountingDeviceView : public ObjectListView<tagHDEV*> {
public:
    using ObjectListView<tagHDEV*>::ObjectListView;
    static WinControl* create(HWND hwnd) { return new CountingDeviceView(hwnd); }
    void requestCellText(Item item, int column) override
    {
        ++gDeviceCells;
        HeaderListView::requestCellText(item, column);
    }
};

// Columns ID, Type, Description sorted by ID; the filter, when asked for:
// type, description and group device.
HeaderListView::Objects listedDevices(bool filtered)
{
    WritePrivateProfileString(getINISectionName(), "Bench devices columns", "(0,0,a),(1,1,a),(3,2,a)",
                              getProfileName());
    WritePrivateProfileString(getINISectionName(), "Bench devices filter 0", R"((1,=,"33*")and(3,<>,"x*")and(9,=,"N"))",
                              getProfileName());
    WritePrivateProfileString(getINISectionName(), "Use Bench devices filter", filtered ? "Y" : "N", getProfileName());
    FilterContext context;
    context.init(RecordType::find("Device"), getINISectionName(), getProfileName(), "Bench devices");
    ListCache cache;
    cache.loadFiltered(context, nullptr);
    HeaderListView::Objects objects;
    for (int32_t i = 0; i < cache.getCount(); ++i)
        objects.push_back(cache.getObject(i));
    return objects;
}

CountingDeviceView* makeDeviceView(HWND& parent)
{
    parent = kwbtest::makeTestWindow("Devices");
    const int height = HIWORD(GetMenuCheckMarkDimensions()) * 30;
    HWND w = CreateWindowEx(0, "DeviceListView", "", WS_CHILD | WS_VISIBLE, 0, 0, 600, height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(6)), main_getModule(), nullptr);
    return static_cast<CountingDeviceView*>(WinControl::fromHwnd(w));
}

// Every device of the installation at the state's factor, unfiltered.
CountingDeviceView* listAllDevices(const benchmark::State& state, HWND& parent)
{
    kwbbench::installation(state.range(0));
    CountingDeviceView* view = makeDeviceView(parent);
    view->HeaderListView::init("Bench devices", listedDevices(false), true);
    return view;
}

void BM_DeviceViewInit(benchmark::State& state)
{
    kwbbench::installation(state.range(0));
    const bool filtered = state.range(1) != 0;
    HWND parent = nullptr;
    CountingDeviceView* view = makeDeviceView(parent);
    for (auto _ : state)
        view->HeaderListView::init("Bench devices", listedDevices(filtered), true);
    state.counters["devices"] = op_countObjs(TYPE_HDEV);
    state.counters["rows"] = view->getItemCount();
    DestroyWindow(parent);
}

void BM_DeviceViewResort(benchmark::State& state)
{
    HWND parent = nullptr;
    CountingDeviceView* view = listAllDevices(state, parent);
    int column = 0;
    for (auto _ : state) {
        column = column == 2 ? 1 : 2;
        view->notifyColumnClick(column);
    }
    state.counters["rows"] = view->getItemCount();
    DestroyWindow(parent);
}

void BM_DeviceViewPaint(benchmark::State& state)
{
    HWND parent = nullptr;
    CountingDeviceView* view = listAllDevices(state, parent);
    int64_t perPaint = 0;
    for (auto _ : state) {
        const int64_t before = gDeviceCells;
        InvalidateRect(view->getListBox(), nullptr, FALSE);
        UpdateWindow(view->getListBox());
        perPaint = gDeviceCells - before;
    }
    state.counters["rows"] = view->getItemCount();
    state.counters["cell texts per paint"] = static_cast<double>(perPaint);
    DestroyWindow(parent);
}

std::string gSavedBytes;
const kwbtest::PlatformRoot* gRoot = nullptr;

void BM_SaveDeviceList(benchmark::State& state)
{
    kwbbench::installation(state.range(0));
    const RecordType* devices = RecordType::find("Device");
    FilterContext context;
    context.init(devices, getINISectionName(), getProfileName(), "Bench saved devices");
    context.setColumns(devices->getFieldCount(), nullptr);
    DeviceListCache cache;
    cache.loadFiltered(context, nullptr);
    const std::string path = gRoot->path() + "/devices.csv";
    int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DeleteFile(path.c_str());
        kwbtest::ScriptedUser user;
        user.answerDialog(TEXTOPTS_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
        user.answerFileDialog(kwbtest::FileAnswer::path(path));
        state.ResumeTiming();
        SavedDeviceFilteredList list(context, cache);
        benchmark::DoNotOptimize(list.saveToTextFile(nullptr));
        state.PauseTiming();
        gSavedBytes = kwbtest::PlatformRoot::readFile(path);
        bytes = static_cast<int64_t>(gSavedBytes.size());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(bytes * state.iterations());
    state.counters["columns"] = context.getColumnCount();
    state.counters["rows"] = cache.getCount();
}

// The same bytes in one fwrite, the disk's own pace.
void BM_FwriteSameBytes(benchmark::State& state)
{
    const std::string path = gRoot->path() + "/fwrite.csv";
    for (auto _ : state) {
        FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(gSavedBytes.data(), 1, gSavedBytes.size(), out);
        std::fclose(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(gSavedBytes.size()) * state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    gRoot = &root;
    kwbtest::startObjs();
    // The save's text file options dialog comes from the lists' templates,
    // which the library registers at its start-up.
    lists_registerTemplates(main_getModule());
    // The counting view takes the device class before the others register.
    WinControl::registerWindowClass("DeviceListView", CountingDeviceView::create);
    HeaderListView::registerWindowClasses();
    for (int64_t rows : {10000, 40000})
        benchmark::RegisterBenchmark("BM_ListViewSortRows", BM_ListViewSortRows)
            ->Arg(rows)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ListViewFill", BM_ListViewFill)->Arg(64000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ListViewPaint", BM_ListViewPaint)->Arg(64000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ExplbInit", BM_ExplbInit)->Arg(8000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ExplbExpand", BM_ExplbExpand)->Arg(8000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ExplbRefill", BM_ExplbRefill)
        ->Arg(20000)
        ->Arg(80000)
        ->Unit(benchmark::kMillisecond);
    for (int64_t factor : {1, 4}) {
        benchmark::RegisterBenchmark("BM_CollectDevices", BM_CollectDevices)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_CollectUserFieldObjects", BM_CollectUserFieldObjects)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_LoadFilteredDevices/filter off", BM_LoadFilteredDevices)
            ->Args({factor, 0})
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_LoadFilteredDevices/filter on", BM_LoadFilteredDevices)
            ->Args({factor, 1})
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_FirstSortByThreeKeys", BM_FirstSortByThreeKeys)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SortByAnotherTextKey", BM_SortByAnotherTextKey)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SortReversed", BM_SortReversed)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_NumericSort", BM_NumericSort)->Arg(factor)->Unit(benchmark::kMillisecond);
        for (int64_t filtered : {0, 1})
            benchmark::RegisterBenchmark(
                filtered ? "BM_DeviceViewInit/3-condition filter" : "BM_DeviceViewInit/no filter", BM_DeviceViewInit)
                ->Args({factor, filtered})
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_DeviceViewResort", BM_DeviceViewResort)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_DeviceViewPaint", BM_DeviceViewPaint)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SaveDeviceList", BM_SaveDeviceList)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_FwriteSameBytes", BM_FwriteSameBytes)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        for (const char* field : {"Type", "Description"})
            benchmark::RegisterBenchmark((std::string("BM_ValueProposals/") + field).c_str(), BM_ValueProposals, field)
                ->Arg(factor)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
