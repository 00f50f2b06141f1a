// The object list views: a list view that lists the objects of one record
// type by itself. Its filter context keeps the columns, widths, sort keys and
// filter under the list's name in the profile; its list cache holds and sorts
// the objects; it answers its own cell texts and sorts on a header click.
// The window class a dialog template names decides the object kind and the
// record type. The typed ObjectListView<T*> only converts object vectors.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "main/filtercontext.h"
#include "main/listcache.h"
#include "main/listview.h"
#include "main/recordtype.h"

struct tagHCP;
struct tagPATH;
struct tagMACHINE;
struct tagHPART;
struct tagHSWITCH;
struct tagHPORT;
struct tagSWITCH;
struct tagCONTROLLER;
struct tagHCU;
struct tagHOS;
struct tagHDEV;
struct tagCONNECTOR;
struct tagCABINET;
struct tagCABLE;
struct tagHOBJ;
struct tagHOPSYS;
struct s_NuboController;
struct s_NuboCu;
struct s_NuboDevice;

class ChooseColumnsDialog;

// The record type of a listed object, or null, is no longer a record when
// the type lists pooled records and the object's type code was cleared.
bool listedObjectFreed(const RecordType* type, const void* object);

// What an object list shows of its filter context, for the views that
// answer their own cells and the dialogs that answer a plain view's.
// The context's columns on the view.
void objlist_buildColumns(ListView& view, const FilterContext& context);
// The view's column widths into the context; counts that differ are an
// internal failure.
void objlist_storeColumnWidths(const ListView& view, FilterContext& context);
void objlist_showSortIndicator(ListView& view, const FilterContext& context);
// The object's text in the column: empty for a freed record and for a
// column the context does not have.
const char* objlist_cellText(const FilterContext& context, const void* object, int column);
// A header click: the column's field becomes the first sort key, unless the
// list is unsorted and already by that field. False for a column outside
// the context.
bool objlist_sortByColumn(FilterContext& context, const ListView& view, int column);
// The choose-columns dialog over the context: whether it ended with OK (the
// columns are to be built again) and whether the list is to be sorted again.
struct ObjectListColumnChoice {
    bool chosen;
    bool resort;
};
ObjectListColumnChoice objlist_chooseColumns(ChooseColumnsDialog& dialog, HWND parent, const ListView& view,
                                             FilterContext& context);

class HeaderListView : public ListView {
public:
    using Objects = std::vector<const void*>;

    explicit HeaderListView(HWND hwnd);
    ~HeaderListView() override;

    // Registers the 27 window classes once per process.
    static void registerWindowClasses();
    // The record type that the window's class lists; a class outside the
    // table is an internal failure.
    static const RecordType* recordTypeOfWindow(HWND hwnd);

    LRESULT onDestroy() override;
    void requestCellText(Item item, int column) override;
    void notifyColumnClick(int column) override;

    void init(const char* listName, const Objects& objects, bool multipleSelection);
    void buildColumns();
    void setObjects(const Objects& objects);
    void refill();
    void rebuildIndex();
    int indexOf(const void* object) const;
    void selectObjects(const Objects& objects);
    Objects getSelectedObjects() const;
    // The objects of the rows takeSelectedRows answers.
    Objects takeSelectedObjects(HWND owner) const;
    Objects getAllListed() const;

    void chooseColumns(ChooseColumnsDialog& dialog);
    void chooseColumns();

    // The channel-path list of a processor: the stored columns are rewritten
    // to one column per partition of the processor before the list fills.
    void initChpidList(tagHCP* processor, const char* listName, const Objects& objects, bool multipleSelection);
    void initCssList(tagHCP* processor, const char* listName, const Objects& objects, bool multipleSelection);
    void chooseChpidColumns(tagHCP* processor);
    void chooseCssColumns(tagHCP* processor);

    FilterContext& getFilterContext() { return context_; }
    ListCache& getListCache() { return *cache_; }

private:
    Objects objectsAt(const std::vector<int>& rows) const;
    void setSortIndicatorFromContext();
    void selectRowsOf(const Objects& objects);

    FilterContext context_;
    ListCache* cache_;
    std::map<const void*, int> index_;
};

template <class T> class ObjectListView;

template <class T> class ObjectListView<T*> : public HeaderListView {
public:
    using HeaderListView::HeaderListView;
    using Typed = std::vector<T*>;

    static WinControl* create(HWND hwnd) { return new ObjectListView<T*>(hwnd); }

    void init(const char* listName, const Typed& objects, bool multipleSelection)
    {
        HeaderListView::init(listName, untyped(objects), multipleSelection);
    }
    void setObjects(const Typed& objects) { HeaderListView::setObjects(untyped(objects)); }
    void selectObjects(const Typed& objects) { HeaderListView::selectObjects(untyped(objects)); }
    Typed getSelectedObjects() const { return typed(HeaderListView::getSelectedObjects()); }
    Typed takeSelectedObjects(HWND owner) const { return typed(HeaderListView::takeSelectedObjects(owner)); }
    Typed getAllObjects() const { return typed(HeaderListView::getAllListed()); }

private:
    static Objects untyped(const Typed& objects) { return Objects(objects.begin(), objects.end()); }
    static Typed typed(const Objects& objects)
    {
        Typed out;
        out.reserve(objects.size());
        for (const void* object : objects)
            out.push_back(static_cast<T*>(const_cast<void*>(object)));
        return out;
    }
};

// The partition texts of a processor in ascending text order: image numbers
// when it uses them, else "1" up to its partition count in hexadecimal.
std::vector<std::string> chpidlist_partitionNames(tagHCP* processor);
// The stored columns with the partition-number columns replaced, at the
// place of the first one, by the fields the names name; at most
// FILTER_MAX_FIELDS columns.
std::vector<int32_t> chpidlist_rewriteColumns(const RecordType* type, const std::vector<int32_t>& stored,
                                              const std::vector<std::string>& names);
