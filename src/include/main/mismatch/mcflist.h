// The physical mismatch resolution list: the compare's mismatch records
// grouped by object (an object row opens into its sub-object, attribute and
// user-field-name rows), with the local and the master variant side by side.
// A click on either variant chooses it for the row, its members and the
// ring of mismatches selected together; records the resolution cannot carry
// out are disabled and hidden until the full list is asked for. OK saves a
// copy of the master configuration file, has the chosen variants applied
// and, by the outcome, keeps the changed master or restores it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <plat/windows.h>

#include "di/mismatch.h"
#include "main/choosecols.h"
#include "main/explistview.h"
#include "main/listcache.h"
#include "main/objlistdlg.h"
#include "objs/ocl.h"

class KComp_List;

constexpr char MCFLIST_DIALOG[] = "MCF_RESOLUTION_DIALOG";
constexpr char MCFCOLS_DIALOG[] = "MCF_RESOLUTION_COLUMNS";
constexpr char MCFLIST_VIEW_CLASS[] = "MCFExpListView";
constexpr int32_t MCFLIST_HELP = 6020;
constexpr int32_t MCFCOLS_HELP = 6021;
constexpr int MCFLIST_IDC_OK = 3020;
constexpr int MCFLIST_IDC_CANCEL = 3021;
constexpr int MCFLIST_IDC_DISABLE = 3022;
constexpr int MCFLIST_IDC_FULL_LIST = 3023;
constexpr int MCFLIST_IDC_LOCAL = 3024;
constexpr int MCFLIST_IDC_MASTER = 3025;
constexpr int MCFLIST_IDC_EXPAND_ALL = 3027;
constexpr int MCFLIST_IDC_COLLAPSE_ALL = 3028;
// The fields of the "MCF" record type that every list shows, first.
constexpr int32_t MCFLIST_FIXED_FIELDS = 4;
constexpr int32_t MCFLIST_FIELD_LOCAL = 2;
constexpr int32_t MCFLIST_FIELD_MASTER = 3;

// The preselections of MCFListDialog::fillList.
enum class McfPreselect { local = 1, master = 2, keep = 3 };

// The compare's mismatch records in list order (not owned), with the
// position of each, so that a record's group is found without a search.
class McfRecords {
public:
    explicit McfRecords(OCL records);
    int32_t size() const { return size_; }
    s_mismatch* at(int32_t position) const;
    // -1 for a record outside the collection.
    int32_t positionOf(const s_mismatch* m) const;

private:
    OCL records_;
    int32_t size_;
    std::unordered_map<const s_mismatch*, int32_t> positions_;
};

// Whether the resolution may carry out the record's verb (its own, or for
// sub-objects, connection rows and other verbs than modify its parent's).
bool IsResolvable(const s_mismatch* m);
// Whether the user may choose for the record: a string-interface or device-
// interface connection only when both sides reach the same target.
bool IsSelectable(const s_mismatch* m);
// The object mismatch the record belongs to (itself for one).
s_mismatch* GroupHead(const McfRecords& records, const s_mismatch* m);
// Disables the record and, for an object mismatch, every record of its
// ring, unless [qavtrace] McfNoAutoDisable is on.
void SetMismatchDisabled(s_mismatch* m);
inline bool mcf_isDisabled(const s_mismatch* m)
{
    return m->displayState == MISMATCH_DSTATE_DISABLE;
}

// One row per group: the object mismatch followed by its members, each
// group ended by a none entry in one collection; the rows sort by their
// object mismatch.
class MCFListCache : public ListCache {
public:
    MCFListCache();
    ~MCFListCache() override;

    void clear();
    void addGroup(s_mismatch* m);
    // A member of the last group; with no group yet an internal failure.
    void addToLastGroup(s_mismatch* m);
    int32_t getMemberCount(int32_t row) const;
    // The row's n-th record (0 the object mismatch).
    s_mismatch* getMember(int32_t row, int32_t n) const;

    // The rows of the open list: the top level (level -1) and a row's
    // members (level 0) for the expandable list box.
    static int32_t enumChildren(ExplbObject object, int32_t level, OCL* children);
    static void setCurrent(MCFListCache* cache) { current_ = cache; }

private:
    struct Group : Entry {
        int32_t start;
        int32_t members;
    };
    const Group& group(int32_t row) const { return *static_cast<const Group*>(getEntry(row)); }

    // Each group's records one after the other, each group ended by a none.
    std::vector<s_mismatch*> records_;
    std::unordered_map<const s_mismatch*, Group*> groups_;
    Group* last_ = nullptr;
    static MCFListCache* current_;
};

// The list's view: the clicked column is kept for the dialog, and each cell
// shows the variant chosen highlighted and a disabled record grey.
class MCFExpandableListView : public ExpandableListView {
public:
    explicit MCFExpandableListView(HWND hwnd);

    static WinControl* create(HWND hwnd);
    static void registerClass();

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int getClickedColumn() const override { return clickedColumn_; }
    void onItemClicked(int column) override { clickedColumn_ = column; }
    void drawCellDecoration(HDC hdc, int row, const RECT& rect, int column) override;

private:
    int clickedColumn_ = LISTVIEW_NO_COLUMN;
    int lastOrigin_ = 0;
};

// The choose-columns dialog of the list: the four leading columns are
// always shown and not offered.
class ChooseMCFColumnsDialog : public FixedColumnsDialog {
public:
    ChooseMCFColumnsDialog() : FixedColumnsDialog(MCFCOLS_HELP, MCFLIST_FIXED_FIELDS) {}

    bool run(HWND parent, FilterContext* context) override;
};

class MCFListDialog : public ObjectListDialog {
public:
    MCFListDialog();

    // Runs "MCF_RESOLUTION_DIALOG" over the records (in list order), the
    // master file that OK changes, the local file (as the resolution moved
    // it) and the compare's list; true when it ended with a non-zero result.
    // The result for the resolution is its outcome (mcf_getResolutionOutcome).
    bool run(HWND parent, const RecordType* type, const char* title, OCL mismatches, LPCSTR masterPath,
             LPCSTR localPath, KComp_List* list);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onCancel() override;
    void handleListViewNotification(int code) override;
    void reloadObjects() override;
    void resort() override;
    void fillList(bool showAll, McfPreselect preselect);

    MCFListCache& getMCFCache() { return static_cast<MCFListCache&>(*cache_); }

private:
    void initMismatchList(bool showAll, McfPreselect preselect);
    void refillView();
    void selectMembers(const s_mismatch* head, int column);
    void onSelection();
    void chooseMCFColumns();
    void resolve();
    void finish(int32_t outcome);
    MCFExpandableListView* view() const;
    // The position of the field among the columns; LISTVIEW_NO_COLUMN when
    // it is not shown.
    int columnOf(int32_t field) const;

    std::optional<McfRecords> records_;
    std::string masterPath_;
    std::string localPath_;
    KComp_List* list_ = nullptr;
};

// The master configuration file's save copy around the apply. Each answers
// 0, or 8 after its box; the copy is made beside the master.
int32_t SaveMCFCopy(const std::string& master, std::string& copy);
int32_t RestoreMCFFromCopy(const std::string& master, const std::string& copy);
int32_t DeleteMCFCopy(const std::string& master, const std::string& copy);
