// The choose-columns dialog of the object lists: which fields of the list's
// record type are shown, in which order, and by which fields and directions
// the list is sorted. OK stores the columns in the filter context; the
// caller then asks for the sort order the user arranged to be applied.
#pragma once

#include <cstdint>

#include <plat/res.h>

#include "main/filtercontext.h"
#include "main/windialog.h"

constexpr char CHOOSECOLS_DIALOG[] = "CHOOSE_COLUMNS";
constexpr int CHOOSECOLS_IDC_ADD = 600;
constexpr int CHOOSECOLS_IDC_EXCLUDE = 602;
constexpr int CHOOSECOLS_IDC_INCLUDE = 604;
constexpr int CHOOSECOLS_IDC_REMOVE = 628;
constexpr int CHOOSECOLS_IDC_MOVE_UP = 3016;
constexpr int CHOOSECOLS_IDC_MOVE_DOWN = 3017;
constexpr int CHOOSECOLS_IDC_SORT_BY = 3030;
constexpr int CHOOSECOLS_IDC_ASCENDING = 3031;
constexpr int CHOOSECOLS_IDC_DESCENDING = 3032;
constexpr int CHOOSECOLS_IDC_SORT_GROUP = 3033;
constexpr int32_t CHOOSECOLS_HELP = 5621;
constexpr int32_t CHOOSECOLS_MAX_SORT = 100;

// At the library's start-up, with the other templates of the lists.
void choosecols_registerTemplate(HINSTANCE module);
// The template, for a list whose own dialog adds to it.
PlatDialog choosecols_template();

class ChooseColumnsDialog : public WinDialog {
public:
    explicit ChooseColumnsDialog(int32_t helpId = CHOOSECOLS_HELP);
    ~ChooseColumnsDialog() override = default;

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;
    LRESULT onCancel() override;
    // Before the dialog is committed: an item of the include list; after:
    // one of the filter context's columns.
    virtual bool isColumnChosen(int32_t field);
    // OK and Cancel both end with true; the cancelled mark tells them apart.
    virtual bool run(HWND parent, FilterContext* context);
    // False when nothing changed or the dialog was cancelled; else the
    // dialog's sort order goes to the filter context.
    virtual bool restoreSortOrder();

protected:
    struct SortEntry {
        char name[64];
        int32_t field;
        bool ascending;
        SortEntry* next;
        SortEntry* previous;
    };

    void buildSortOrder();
    void makePrimarySort(int32_t field);
    SortEntry* primarySort();
    void updateControls();

    FilterContext* context_ = nullptr;
    const RecordType* recordType_ = nullptr;
    bool cancelled_ = false;
    bool changed_ = false;
    bool committed_ = false;

private:
    SortEntry* entryOf(int32_t field);
    SortEntry* addEntry(const char* name, int32_t field);
    void linkLast(SortEntry* entry);
    void moveSelected(int step);

    SortEntry head_{};
    SortEntry entries_[CHOOSECOLS_MAX_SORT]{};
    int32_t entryCount_ = 0;
};

// The chooser of a list whose first `fixed` fields always lead it: they are
// neither offered nor movable, and OK puts them before the chosen ones,
// which may then be none.
class FixedColumnsDialog : public ChooseColumnsDialog {
public:
    FixedColumnsDialog(int32_t helpId, int32_t fixed) : ChooseColumnsDialog(helpId), fixed_(fixed) {}

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;
    bool isColumnChosen(int32_t field) override;

private:
    bool isFixed(int32_t field) const { return field >= 0 && field < fixed_; }

    int32_t fixed_;
};
