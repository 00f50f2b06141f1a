// What the four device lists of an OS configuration and an esoteric group
// share: the ranges in an expandable list, the selection that stands for
// whole ranges, the definitions of the configuration that the list dialogs
// load and the add dialogs read, and for the three owner-drawn lists the
// device view with its filter, both kept for the program's run.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/controls.h>
#include <plat/core.h>

#include "di/devrnge.h"
#include "main/dev/devfltr.h"
#include "main/dev/devview.h"
#include "main/explb.h"
#include "main/windialog.h"
#include "objs/ocl.h"
#include "objs/oclcpp.h"
#include "objs/records.h"

// One of each dialog at a time; each has its own ranges.
enum class OsDevKind { listOs = 0, addOs = 1, listEsoteric = 2, addEsoteric = 3 };

// The definitions of a configuration, sorted by device: loaded by a list
// dialog while it is open, read by the add dialog it opens.
class OsDefinitions {
public:
    OsDefinitions() = default;
    ~OsDefinitions();
    OsDefinitions(const OsDefinitions&) = delete;
    OsDefinitions& operator=(const OsDefinitions&) = delete;

    // Loaded and sorted again.
    void load(const tagHOPSYS* opsys);
    OCL get() const { return definitions_; }
    const tagHOPSYS* opsys() const { return opsys_; }
    // The device's own definition, or null.
    const tagHDEVOS* of(const tagHDEV* device) const;

private:
    OCL definitions_ = nullptr;
    const tagHOPSYS* opsys_ = nullptr;
};

// The definitions of the list dialog that is open, or null.
const OsDefinitions*& osdevdlg_openDefinitions();
// The esoteric list holds the generic list of its configuration open.
bool& osdevdlg_genericsOpen();

// The devices as the host operations take them.
class DeviceSet {
public:
    explicit DeviceSet(const std::vector<tagHDEV*>& devices);
    OCL get() { return set_.getOcl(); }

private:
    OclTemplate<tagHDEV> set_;
};

// Yes on the question.
bool osdevdlg_confirmed(HWND dialog, int32_t question);

// The ranges of a dialog in an expandable list of list 622.
class DeviceRangeDialog : public WinDialog {
public:
    DeviceRangeDialog(OsDevKind kind, int32_t helpId) : WinDialog(helpId, 2), kind_(kind) {}

protected:
    HWND list() const;
    // Text mode: the rows carry the texts of the kind's text routine;
    // otherwise the dialog draws them.
    void registerList(bool textMode, const int* tabs, int tabCount);
    // The ranges of the devices built anew and the list filled again.
    void refill(const OclTemplate<tagHDEV>& devices);
    std::vector<tagHDEV*> selected() const;
    // The selected devices, or message 2011 and none.
    std::vector<tagHDEV*> selectedOrTell() const;
    // The number of devices of the row's range when the row is the head of
    // a range of two or more, else 0.
    int32_t rangeCount(const ExplbItem& row) const;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onDestroy() override;

    DeviceRangeList ranges_;

private:
    LRESULT keyAnswer(LRESULT value);

    OsDevKind kind_;
    bool registered_ = false;
    int32_t keyRow_ = -1;
};

// The device view of each owner-drawn dialog, its filter and whether it
// was opened before in this run.
struct OsDevView {
    DeviceFilter filter;
    DeviceView view;
    bool opened;
};
OsDevView& osdevdlg_view(OsDevKind kind);

// The owner-drawn lists: headers and columns of the view's mode, the view
// buttons, Use Filter and Filter....
class DeviceViewDialog : public DeviceRangeDialog {
public:
    DeviceViewDialog(OsDevKind kind, int32_t helpId, tagHOPSYS* opsys);

protected:
    // At WM_INITDIALOG: the filter of a first opening, the view laid out
    // in the initial mode (else the previous opening's), the mode's button
    // ticked, Use Filter and Filter, the list registered; then the
    // dialog's own ranges.
    void startView(int32_t initialMode, bool osColumn, bool parameterFilter, bool osDefinitionFilter);
    // The dialog's candidates built from its filter, then the list filled.
    virtual void rebuild() = 0;
    // The row painted from its device.
    virtual void paintRow(const DRAWITEMSTRUCT& item, const ExplbItem& row, const char* prefix) = 0;
    // A view button, Columns, Use Filter or Filter; false for other ids.
    bool viewCommand(int id);
    // Between devfltr_revalidate and devfltr_free, with the wait cursor.
    template <class Pass> void filtered(Pass pass)
    {
        filterPassStart();
        pass(state_.filter);
        filterPassEnd();
    }
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    OsDevView& state_;
    tagHOPSYS* opsys_;

private:
    // The view rebuilt in the mode, the dialog widened by the change, the
    // list repainted.
    void changeMode(int32_t mode);
    void filterPassStart();
    void filterPassEnd();
};

void osdevadd_registerTemplates(HINSTANCE module);
void osdevesot_registerTemplate(HINSTANCE module);
