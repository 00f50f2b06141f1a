// The object list dialog: every object of one record type as a table whose
// columns, sort keys and filter are the record type's filter context, fed
// to a plain list view (control 3000) through the cell-text protocol. The
// user picks rows to edit or locate them, copies a processor or partition,
// deletes objects or fills switch port names, and saves the list to a text
// file. The converter list adds its own Delete and Create.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/res.h>
#include <plat/windows.h>

#include "main/filtercontext.h"
#include "main/listcache.h"
#include "main/recordtype.h"
#include "main/windialog.h"
#include "objs/ocl.h"
#include "objs/oclcpp.h"

class ListView;

constexpr char OBJLIST_DIALOG[] = "OBJECT_LIST";
// Without an edit or locate action: Close instead of OK and Cancel.
constexpr int OBJLIST_PLAIN_DIALOG = 903;
constexpr char CONVLIST_DIALOG[] = "CONVERTER_LIST";
constexpr int32_t OBJLIST_HELP = 5620;
constexpr int32_t CONVLIST_HELP = 5625;

constexpr int OBJLIST_IDC_LIST = 3000;
constexpr int OBJLIST_IDC_COLUMNS = 3001;
constexpr int OBJLIST_IDC_USE_FILTER = 3003;
constexpr int OBJLIST_IDC_FILTER = 3004;
constexpr int OBJLIST_IDC_REFRESH = 3005;
constexpr int OBJLIST_IDC_SAVE_AS = 3006;
constexpr int OBJLIST_IDC_COPY = 1001;
constexpr int OBJLIST_IDC_DELETE = 1002;
constexpr int OBJLIST_IDC_PORT_NAMES = 1003;
constexpr int OBJLIST_IDC_COUNT = 65535;
constexpr int CONVLIST_IDC_CREATE = 3002;
constexpr int CONVLIST_IDC_DELETE = 605;

// The parts of the object list templates: the list view at the top left
// and the given items (buttons at y down the right edge, `shown` false for
// one that starts hidden; the use-filter check box; the count text) in the
// frame the dialog grows from. Registered templates are replaced when
// registered again.
PlatDialogItem objlist_button(const char* text, int id, int y, bool shown = true);
PlatDialogItem objlist_useFilter(int y);
PlatDialogItem objlist_count(int y);
// A list's own three buttons (at 4, 22 and 40) followed by Cancel, Help,
// Columns, the filter's controls, Refresh, Save As and the count.
std::vector<PlatDialogItem> objlist_withCommonItems(std::vector<PlatDialogItem> own);
PlatDialog objlist_template(const char* name, UINT id, std::vector<PlatDialogItem> items);

// An edit of the selected objects: the dialog window, the objects and a
// cancel flag that the caller clears and an edit may set to stop the walk;
// true when anything changed.
using ObjectListEdit = bool (*)(HWND dialog, OCL selected, int32_t* cancel);
// A locate: true when the objects were located (the list closes), false
// after telling the user why not (the list stays open).
using ObjectListLocate = bool (*)(HWND dialog, OCL selected);

class ObjectListDialog : public WinDialog {
public:
    // The dialog owns the cache and deletes it.
    ObjectListDialog(int32_t helpId, ListCache* cache);
    ~ObjectListDialog() override;

    // Stores what the dialog lists and runs it: "OBJECT_LIST" with an
    // action, template 903 without; both actions is an internal failure.
    // True when the dialog ended with a non-zero result.
    bool setUp(HWND parent, const RecordType* type, const char* title, ObjectListEdit edit, ObjectListLocate locate);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onDestroy() override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

    virtual void handleListViewNotification(int code);
    // The columns of the filter context; their number.
    virtual int buildColumns();
    // Every object of the record type again (through the filter while it is
    // in use), sorted; Refresh is the user's way back to this.
    virtual void reloadObjects();
    // The listed objects sorted again; the count stays.
    virtual void resort();
    virtual void showCount();
    // Drops the rows of freed objects and of `drop`, appends `added` (each
    // may be null) and keeps the order of the rows that stay.
    virtual void updateObjects(OCL added, OCL drop);
    // True when a file was written.
    virtual bool saveList();

    // The buttons that follow the selection.
    void onSelChange();
    // Grows the dialog and its list as far as the main window and the screen
    // allow, to show at most `wantedRows` whole rows.
    void fitToScreen(int wantedRows);

    const RecordType* getRecordType() const { return recordType_; }
    const char* getTitle() const { return title_.c_str(); }
    ListView* getListView() const { return listView_; }
    FilterContext& getFilterContext() { return context_; }
    ListCache& getListCache() { return *cache_; }

protected:
    // What a subclass's set-up stores before it runs its own template.
    void store(const RecordType* type, const char* title, ObjectListEdit edit, ObjectListLocate locate);
    // The selected rows' objects, in row order.
    void selectedObjects(OclTemplate<void>& objects) const;
    // The rows anew from the cache loaded through the filter context with
    // the objects, or with every object of the record type when none are
    // given; Refresh is disabled.
    void reloadWith(OCL objects);

    FilterContext context_;
    ListCache* cache_;
    ListView* listView_ = nullptr;
    const RecordType* recordType_ = nullptr;
    std::string title_;
    ObjectListEdit edit_ = nullptr;
    ObjectListLocate locate_ = nullptr;

private:
    void appendCacheRows();
    void chooseColumns();
    void defineFilter();
    LRESULT copyObject();
    void deleteObjects();
    void fillPortNames();
};

// The converters: every connector that is not a patchport, edited with the
// catalogue's edit; Delete refuses converters in use, Create appends.
class ConverterListDialog : public ObjectListDialog {
public:
    ConverterListDialog();

    // Runs "CONVERTER_LIST" titled "Converters"; an edit action is required.
    bool setUp(HWND parent, const RecordType* type, ObjectListEdit edit);

    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    void reloadObjects() override;

private:
    void deleteConverters();
    void createConverter();
};
