/*
 * Lists program objects as rows whose columns, widths and sort order come from a FilterContext.
 * The window's class name decides the record type, init() loads the context and fills the view,
 * and onDestroy() saves the context again. Each row's item data is the object pointer itself,
 * index_ maps pointers back to row numbers, and cache_ holds the objects that refill() sorts and
 * lists anew. Row numbers go stale when rows change, so setObjects() and refill() both end by
 * rebuilding index_ before anything looks rows up.
 */
#include "main/headerlistview.h"

#include <plat/controls.h>
#include <plat/wm.h>

#include <cstring>

#include "main/choosecols.h"
#include "objs/fatal.h"
#include "objs/profile.h"

namespace {

// Ties a window class to its factory and to the name of its record type, which is looked up when a
// view of that class is initialised.
struct ListViewClass {
    const char* className;
    WinControl::Factory factory;
    const char* recordType;
};

// Classes may share a factory and differ only in the record type, as the two CHPID lists do. The
// third string must be a name that RecordType::find() knows, or recordTypeOfWindow() asserts.
const ListViewClass kWindowClasses[] = {
    {"ProcessorListView", ObjectListView<tagMACHINE*>::create, "Processor"},
    {"PartitionListView", ObjectListView<tagHPART*>::create, "Partition in processor"},
    {"CHPIDListView", ObjectListView<tagPATH*>::create, "CHPID in processor"},
    {"CHPIDFullListView", ObjectListView<tagPATH*>::create, "CHPID"},
    {"DirectorListView", ObjectListView<tagHSWITCH*>::create, "Switch"},
    {"PortListView", ObjectListView<tagHPORT*>::create, "Port in director"},
    {"CrossbarListView", ObjectListView<tagSWITCH*>::create, "Crossbar Switch"},
    {"ControllerListView", ObjectListView<tagCONTROLLER*>::create, "Controller"},
    {"CUListView", ObjectListView<tagHCU*>::create, "Control Unit in ctrllr"},
    {"StringListView", ObjectListView<tagHOS*>::create, "String"},
    {"DeviceListView", ObjectListView<tagHDEV*>::create, "Device"},
    {"ConverterListView", ObjectListView<tagCONNECTOR*>::create, "Converter"},
    {"PatchportListView", ObjectListView<tagCONNECTOR*>::create, "Patchport"},
    {"CabinetListView", ObjectListView<tagCABINET*>::create, "Cabinet"},
    {"CableListView", ObjectListView<tagCABLE*>::create, "Assign Cable"},
    {"PrimingSNListView", ObjectListView<tagHOBJ*>::create, "Priming utility - SN"},
    {"PrimingVOLSERListView", ObjectListView<tagHOBJ*>::create, "Priming utility - VOLSER"},
    {"CFListView", ObjectListView<tagHEADER*>::create, "Coupling Facility Connection"},
    {"TWILListView", ObjectListView<tagHEADER*>::create, "TWIL Connection"},
    {"CSSListView", ObjectListView<tagHCP*>::create, "Channel Subsystem"},
    {"CnfPckgListView", ObjectListView<void*>::create, "Configuration Package"},
    {"CnfPckgCntntListView", ObjectListView<tagHEADER*>::create, "Configuration Package Content"},
    {"CnfPckgObjListView", ObjectListView<tagHEADER*>::create, "Configuration Package Object"},
    {"OpSysListView", ObjectListView<tagHOPSYS*>::create, "Operating System"},
    {"NuboControllerListView", ObjectListView<s_NuboController*>::create, "Autoconfiguration Controller"},
    {"NuboCuListView", ObjectListView<s_NuboCu*>::create, "Autoconfiguration Control Unit"},
    {"NuboDeviceListView", ObjectListView<s_NuboDevice*>::create, "Autoconfiguration Device"},
};

// The caller owns the collection and frees it with ocl_del().
OCL headerCollection(const HeaderListView::Objects& objects)
{
    OCL list = ocl_new(static_cast<int32_t>(objects.size()) + 1);
    for (const void* object : objects)
        list = ocl_add(list, reinterpret_cast<intptr_t>(object));
    return list;
}

} // namespace

// For types that list pool records, a header type of 0 marks a freed record, and
// objlist_cellText() then shows an empty cell instead of reading its fields. The flag is tested
// before the cast because objects of other types need not start with a tagHEADER.
bool listedObjectFreed(const RecordType* type, const void* object)
{
    return type != nullptr && type->listsPoolRecords && object != nullptr &&
           static_cast<const tagHEADER*>(object)->type == 0;
}

void objlist_buildColumns(ListView& view, const FilterContext& context)
{
    view.removeAllColumns();
    const RecordType* type = context.getRecordType();
    for (int32_t c = 0; c < context.getColumnCount(); ++c) {
        const RecordField* field = type->getField(context.getColumn(c));
        view.addColumn(field->getName(), context.getColumnWidth(c), field->isNumeric() ? DT_RIGHT : DT_LEFT);
    }
}

// Widths are matched by position, so this has to run while the view still shows the columns that
// were built from the context, before the context gets others.
void objlist_storeColumnWidths(const ListView& view, FilterContext& context)
{
    LOCALASSERT(view.getColumnCount() == context.getColumnCount());
    for (int column = 0; column < view.getColumnCount(); ++column)
        context.setColumnWidth(column, view.getColumnWidth(column));
}

void objlist_showSortIndicator(ListView& view, const FilterContext& context)
{
    // getSortField(0) asserts that there is a column, so the empty case is dealt with first.
    if (context.getColumnCount() == 0) {
        view.setSortIndicator(-1, true);
        return;
    }
    view.setSortIndicator(context.indexOfColumn(context.getSortField(0)), context.isSortAscending(0));
}

const char* objlist_cellText(const FilterContext& context, const void* object, int column)
{
    const RecordType* type = context.getRecordType();
    if (type == nullptr || column < 0 || column >= context.getColumnCount() || listedObjectFreed(type, object))
        return "";
    return type->getField(context.getColumn(column))->getTextValue(object);
}

bool objlist_sortByColumn(FilterContext& context, const ListView& view, int column)
{
    if (column < 0 || column >= context.getColumnCount())
        return false;
    const int32_t field = context.getColumn(column);
    // Sorting by the field that already leads reverses it, which is what a second click on the
    // marked column should do. When no indicator is shown, as after setObjects(), a click on the
    // leading field keeps its direction and the caller merely sorts the rows again.
    if (view.getSortColumn() >= 0 || context.getSortField(0) != field)
        context.sortByField(field);
    return true;
}

ObjectListColumnChoice objlist_chooseColumns(ChooseColumnsDialog& dialog, HWND parent, const ListView& view,
                                             FilterContext& context)
{
    // Widths changed in the view are saved before the dialog can alter the context's columns.
    objlist_storeColumnWidths(view, context);
    // Remembered before the dialog runs; -1 stands for rows that show no sort indicator.
    const int32_t sortedBy = view.getSortColumn() >= 0 ? context.getSortField(0) : -1;
    ObjectListColumnChoice choice{dialog.run(parent, &context), false};
    const bool applied = dialog.restoreSortOrder();
    // Rows are sorted again if restoreSortOrder() returns true, or if they were sorted before and
    // the same field still leads. A list that showed no indicator is otherwise left in its present
    // order.
    choice.resort = applied || (sortedBy >= 0 && context.getColumnCount() > 0 && context.getSortField(0) == sortedBy);
    return choice;
}

void HeaderListView::registerWindowClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const ListViewClass& c : kWindowClasses)
        registerWindowClass(c.className, c.factory);
}

const RecordType* HeaderListView::recordTypeOfWindow(HWND hwnd)
{
    char name[100] = {};
    GetClassName(hwnd, name, sizeof name);
    for (const ListViewClass& c : kWindowClasses) {
        if (std::strcmp(c.className, name) == 0) {
            const RecordType* type = RecordType::find(c.recordType);
            LOCALASSERT(type != nullptr);
            return type;
        }
    }
    LOCALASSERT(!"list view of an unknown window class");
    return nullptr;
}

HeaderListView::HeaderListView(HWND hwnd) : ListView(hwnd), cache_(new ListCache) {}

HeaderListView::~HeaderListView()
{
    delete cache_;
    index_.clear();
}

LRESULT HeaderListView::onDestroy()
{
    // A view destroyed before init() has no record type and nothing to store.
    if (context_.getRecordType() == nullptr)
        return 1;
    // save() writes only what the context holds, so the view's current widths go there first.
    objlist_storeColumnWidths(*this, context_);
    context_.save(getINISectionName(), getProfileName());
    return 1;
}

// The order matters: the columns are built from the loaded context, and refill() sorts and lists
// what setObjects() put into the cache.
void HeaderListView::init(const char* listName, const Objects& objects, bool multipleSelection)
{
    context_.init(recordTypeOfWindow(hwnd), getINISectionName(), getProfileName(), listName);
    setMultipleSelection(multipleSelection);
    buildColumns();
    setObjects(objects);
    refill();
}

void HeaderListView::buildColumns()
{
    objlist_buildColumns(*this, context_);
}

// Swaps the listed set without sorting. Rows whose object is still wanted stay where they are, new
// objects are added and the other rows are deleted: rows A, B, C with objects C, D, B end as B, C,
// D. This relies on new rows going behind the old ones, since kept is indexed by the old row
// numbers.
void HeaderListView::setObjects(const Objects& objects)
{
    const int rows = getItemCount();
    std::vector<bool> kept(static_cast<size_t>(rows), false);
    ListViewQuietRows quiet(*this);
    InvalidateRect(hwnd, nullptr, TRUE);
    OCL list = headerCollection(objects);
    cache_->load(list);
    ocl_del(list);
    for (const void* object : objects) {
        auto found = index_.find(object);
        if (found != index_.end() && found->second < rows)
            kept[static_cast<size_t>(found->second)] = true;
        else
            addItem(reinterpret_cast<Item>(object), false);
    }
    // Deleting from the bottom up leaves the numbers of the rows still to be checked unchanged.
    for (int row = rows - 1; row >= 0; --row)
        if (!kept[static_cast<size_t>(row)])
            deleteItem(row);
    rebuildIndex();
    // Added rows are not in sort order, so the indicator is taken away until the next refill().
    setSortIndicator(-1, true);
}

void HeaderListView::refill()
{
    ListViewQuietRows quiet(*this);
    // The selected objects stay selected wherever the sort moves them.
    const Objects selected = getSelectedObjects();
    // The selection had to be read before this, because it is gathered from the item data of the
    // rows.
    removeAllItems();
    // Without columns there is no sort field to ask for, and the cache keeps its order.
    if (context_.getColumnCount() > 0)
        cache_->sortBy(context_);
    for (int32_t i = 0; i < cache_->getCount(); ++i)
        addItem(reinterpret_cast<Item>(cache_->getObject(i)), false);
    // selectRowsOf() finds the rows through index_, which must match the new order by then.
    rebuildIndex();
    if (!selected.empty())
        selectRowsOf(selected);
    setSortIndicatorFromContext();
}

void HeaderListView::setSortIndicatorFromContext()
{
    objlist_showSortIndicator(*this, context_);
}

// An object listed more than once is mapped to its last row.
void HeaderListView::rebuildIndex()
{
    index_.clear();
    const int rows = getItemCount();
    for (int row = 0; row < rows; ++row)
        index_[reinterpret_cast<const void*>(getItemData(row))] = row;
}

int HeaderListView::indexOf(const void* object) const
{
    auto found = index_.find(object);
    return found == index_.end() ? -1 : found->second;
}

void HeaderListView::selectObjects(const Objects& objects)
{
    ListViewQuietRows quiet(*this);
    selectRowsOf(objects);
}

// Objects that are not listed are passed over, and the rows found go to selectRows() in one call.
void HeaderListView::selectRowsOf(const Objects& objects)
{
    std::vector<int> rows;
    for (const void* object : objects) {
        const int row = indexOf(object);
        if (row >= 0)
            rows.push_back(row);
    }
    selectRows(rows);
}

HeaderListView::Objects HeaderListView::objectsAt(const std::vector<int>& rows) const
{
    Objects out;
    for (int row : rows)
        out.push_back(reinterpret_cast<const void*>(getItemData(row)));
    return out;
}

HeaderListView::Objects HeaderListView::getSelectedObjects() const
{
    return objectsAt(getSelectedIndexVector());
}

HeaderListView::Objects HeaderListView::takeSelectedObjects(HWND owner) const
{
    return objectsAt(takeSelectedRows(owner));
}

HeaderListView::Objects HeaderListView::getAllListed() const
{
    Objects out;
    for (Item item : ListView::getAllObjects())
        out.push_back(reinterpret_cast<const void*>(item));
    return out;
}

void HeaderListView::requestCellText(Item item, int column)
{
    notifyItem_ = item;
    notifyColumn_ = column;
    setNotifyText(objlist_cellText(context_, reinterpret_cast<const void*>(item), column));
}

void HeaderListView::notifyColumnClick(int column)
{
    // Counted before the refill. The same objects are selected again afterwards, but their row
    // numbers may differ, so the owner is told of a change if there was a selection.
    const int selected = getSelectionCount();
    if (!objlist_sortByColumn(context_, *this, column))
        return;
    refill();
    SetFocus(hwnd);
    if (selected > 0)
        notify(HLVN_SELCHANGE);
}

void HeaderListView::chooseColumns(ChooseColumnsDialog& dialog)
{
    const ObjectListColumnChoice choice = objlist_chooseColumns(dialog, GetParent(hwnd), *this, context_);
    // The two results are handled separately, because resort is worked out whether or not the
    // dialog reported a choice. New columns must exist before the rows are filled in again.
    if (choice.chosen)
        buildColumns();
    if (choice.resort) {
        setSortIndicatorFromContext();
        refill();
    }
}

void HeaderListView::chooseColumns()
{
    ChooseColumnsDialog dialog(CHOOSECOLS_HELP);
    chooseColumns(dialog);
}
