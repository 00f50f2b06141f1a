// "Include/Exclude Controllers": the controllers of a class whose
// subsystems are always included or always excluded from the diagram,
// whatever their class's box says.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "devclasses.h"
#include "devdlgs.h"
#include "di/gen.h"
#include "di/objbar.h"
#include "di/pcuquery.h"
#include "main/dev/devtypes.h"
#include "main/dlgtemplate.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/records_phys.h"

namespace {

// Compares addresses, not contents. A null x is not found, as mark() stores no null subsystem,
// unless the caller's vector already held one.
template <class T> bool isIn(const std::vector<T*>& set, const T* x)
{
    return std::find(set.begin(), set.end(), x) != set.end();
}

// An empty text stands in for a missing subsystem or type, so the sort can use strcmp and puts
// such controllers first.
const char* unitTypeOf(const tagCONTROLLER* controller)
{
    const tagSUBSYSTEM* subsystem = controller->lpSubsystem;
    return subsystem != nullptr && subsystem->lpSubsysType != nullptr ? subsystem->lpSubsysType->szUnitType : "";
}

// Edits private copies of the two subsystem lists and writes them back on OK alone, so leaving the
// dialog otherwise changes nothing. The caller's vectors are held by reference and must outlive
// the dialog. Changes to the class or the marks go through refill(), which rebuilds the list box
// from the copies.
class ExceptionsDialog : public WinDialog {
public:
    ExceptionsDialog(std::vector<tagSUBSYSTEM*>& included, std::vector<tagSUBSYSTEM*>& excluded, HWND owner)
        : WinDialog(DEVTYPES_EXCEPTIONS_HELP, 0), callerIncluded_(included), callerExcluded_(excluded),
          included_(included), excluded_(excluded), owner_(owner)
    {
    }

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override;

private:
    int chosenClass() const;
    void refill();
    void mark(int id);
    void enableMarks(bool on);

    std::vector<tagSUBSYSTEM*>& callerIncluded_;
    std::vector<tagSUBSYSTEM*>& callerExcluded_;
    std::vector<tagSUBSYSTEM*> included_;
    std::vector<tagSUBSYSTEM*> excluded_;
    // Its check boxes are read in refill() to tell the class default, so it must be the window
    // that holds them.
    HWND owner_;
};

BOOL ExceptionsDialog::onInitDialog(HWND)
{
    for (int i = 0; i < DEVCLASS_CHOSEN; ++i) {
        const LRESULT at = SendDlgItemMessage(hwnd, DEVTYPES_IDC_CLASS, CB_ADDSTRING, 0,
                                              reinterpret_cast<LPARAM>(DEVCLASS_BOXES[i].label));
        // The item carries its index in DEVCLASS_BOXES, so chosenClass() need not rely on the
        // position in the combo box.
        SendDlgItemMessage(hwnd, DEVTYPES_IDC_CLASS, CB_SETITEMDATA, static_cast<WPARAM>(at), i);
    }
    SendDlgItemMessage(hwnd, DEVTYPES_IDC_CLASS, CB_SETCURSEL, 0, 0);
    // Setting the selection from code sends no CBN_SELCHANGE, so the first fill has to be called
    // for.
    refill();
    return TRUE;
}

// An index into DEVCLASS_BOXES, or -1 when nothing is selected; callers must test for it before
// indexing.
int ExceptionsDialog::chosenClass() const
{
    const LRESULT at = SendDlgItemMessage(hwnd, DEVTYPES_IDC_CLASS, CB_GETCURSEL, 0, 0);
    return at == CB_ERR ? -1
                        : static_cast<int>(
                              SendDlgItemMessage(hwnd, DEVTYPES_IDC_CLASS, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}

void ExceptionsDialog::enableMarks(bool on)
{
    for (int id : {DEVTYPES_IDC_USE_DEFAULT, DEVTYPES_IDC_ALWAYS_INCLUDE, DEVTYPES_IDC_ALWAYS_EXCLUDE})
        EnableWindow(GetDlgItem(hwnd, id), on ? TRUE : FALSE);
}

// Shows the chosen class's controllers with their present marks. Emptying the list drops the
// selection, so the mark buttons are turned off until something is selected again.
void ExceptionsDialog::refill()
{
    HWND list = GetDlgItem(hwnd, DEVTYPES_IDC_CONTROLLERS);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    enableMarks(false);
    const int chosen = chosenClass();
    if (chosen < 0)
        return;
    const DevClass& c = DEVCLASS_BOXES[chosen];
    // A class counts as included when its own box or the box for all classes is checked in the
    // owner.
    const bool byDefault = IsDlgButtonChecked(owner_, c.boxId) == BST_CHECKED ||
                           IsDlgButtonChecked(owner_, DEVTYPES_IDC_ALL_CLASSES) == BST_CHECKED;
    SetDlgItemText(hwnd, DEVTYPES_IDC_CLASS_DEFAULT, byDefault ? "INCLUDED" : "EXCLUDED");
    OclTemplate<tagCONTROLLER> all(64);
    pcu_controllerAllSet(all.getOclRef());
    std::vector<tagCONTROLLER*> shown;
    for (tagCONTROLLER* controller : all.toVector())
        if (controller->wClass == c.bit && !controller_isPhysicalSCTC(controller) &&
            !controller_isCFContainer(controller) && !controller_isSCTCContainer(controller))
            shown.push_back(controller);
    // Sorted by unit type; the stable sort keeps controllers of equal type in the order in which
    // the set delivered them.
    std::stable_sort(shown.begin(), shown.end(), [](const tagCONTROLLER* a, const tagCONTROLLER* b) {
        return std::strcmp(unitTypeOf(a), unitTypeOf(b)) < 0;
    });
    for (tagCONTROLLER* controller : shown) {
        char text[RINGSTRING_SIZE] = {};
        fullObjectBarText(controller, text, sizeof text);
        const tagSUBSYSTEM* subsystem = controller->lpSubsystem;
        // The prefixes are equally long: "I " for always included, "E " for always excluded, two
        // blanks for the class default. A controller without a subsystem normally shows blanks,
        // since it cannot be marked.
        const char* markText = isIn(included_, subsystem) ? "I " : isIn(excluded_, subsystem) ? "E " : "  ";
        gen_addListboxItemWithData(hwnd, DEVTYPES_IDC_CONTROLLERS, (std::string(markText) + text).c_str(),
                                   reinterpret_cast<LPARAM>(controller));
    }
}

// Applies the button's choice to the selected rows. Marks belong to subsystems, so marking one
// controller also changes the others that share its subsystem.
void ExceptionsDialog::mark(int id)
{
    if (chosenClass() < 0)
        return;
    HWND list = GetDlgItem(hwnd, DEVTYPES_IDC_CONTROLLERS);
    for (int i = 0, n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)); i < n; ++i) {
        if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0)
            continue;
        auto* controller =
            reinterpret_cast<tagCONTROLLER*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        tagSUBSYSTEM* subsystem = controller->lpSubsystem;
        if (subsystem == nullptr)
            continue;
        // Taking the subsystem out of both lists first keeps it from standing in both or twice in
        // one. Moving it from excluded to included erases it there and adds it here; the default
        // button adds it to neither.
        included_.erase(std::remove(included_.begin(), included_.end(), subsystem), included_.end());
        excluded_.erase(std::remove(excluded_.begin(), excluded_.end(), subsystem), excluded_.end());
        if (id == DEVTYPES_IDC_ALWAYS_INCLUDE)
            included_.push_back(subsystem);
        else if (id == DEVTYPES_IDC_ALWAYS_EXCLUDE)
            excluded_.push_back(subsystem);
    }
    // Comes after the loop because it empties the list box the loop is reading.
    refill();
}

LRESULT ExceptionsDialog::onCommand(int id, HWND, int code)
{
    switch (id) {
    case DEVTYPES_IDC_CLASS:
        if (code == CBN_SELCHANGE)
            refill();
        break;
    case DEVTYPES_IDC_CONTROLLERS:
        if (code == LBN_SELCHANGE)
            enableMarks(SendDlgItemMessage(hwnd, id, LB_GETSELCOUNT, 0, 0) > 0);
        break;
    case DEVTYPES_IDC_USE_DEFAULT:
    case DEVTYPES_IDC_ALWAYS_INCLUDE:
    case DEVTYPES_IDC_ALWAYS_EXCLUDE:
        if (code == BN_CLICKED)
            mark(id);
        break;
    default:
        break;
    }
    return 0;
}

// The callers' members are references, so these assignments overwrite the caller's own vectors.
// They happen before the dialog is ended.
LRESULT ExceptionsDialog::onOK()
{
    callerIncluded_ = included_;
    callerExcluded_ = excluded_;
    EndDialog(hwnd, IDOK);
    return 0;
}

// Positions and sizes are in dialog units, and the order of the controls is also the tab order.
// The list must allow multiple selection, because LB_GETSELCOUNT fails on a single-selection list
// and the mark buttons would stay disabled.
PlatDialog exceptionsTemplate()
{
    constexpr int w = 64, h = 14;
    return PlatDialog{DEVTYPES_EXCEPTIONS_DIALOG,
                      0,
                      "Include/Exclude Controllers",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      340,
                      190,
                      {
                          DlgLText("De&vice Class:", -1, 6, 8, 50, 8),
                          DlgComboBox(DEVTYPES_IDC_CLASS, 58, 6, 100, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                          DlgLText("Class Default is ", -1, 166, 8, 58, 8),
                          DlgLText("", DEVTYPES_IDC_CLASS_DEFAULT, 224, 8, 50, 8),
                          DlgLText("&Controllers:", -1, 6, 24, 60, 8),
                          DlgListBox(DEVTYPES_IDC_CONTROLLERS, 6, 34, 256, 150,
                                     LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL |
                                         WS_BORDER | WS_TABSTOP),
                          DlgPushButton("Use Class &Default", DEVTYPES_IDC_USE_DEFAULT, 270, 80, w, h, WS_TABSTOP),
                          DlgPushButton("Always &Include", DEVTYPES_IDC_ALWAYS_INCLUDE, 270, 98, w, h, WS_TABSTOP),
                          DlgPushButton("Always E&xclude", DEVTYPES_IDC_ALWAYS_EXCLUDE, 270, 116, w, h, WS_TABSTOP),
                          DlgDefPushButton("OK", IDOK, 270, 6, w, h, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, 270, 24, w, h, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, 270, 42, w, h, WS_TABSTOP),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

// Runs the dialog modally, so both references stay valid throughout. The template must have been
// registered beforehand under the same dialog id.
bool devtypes_editExceptions(std::vector<tagSUBSYSTEM*>& included, std::vector<tagSUBSYSTEM*>& excluded, HWND owner)
{
    ExceptionsDialog dialog(included, excluded, owner);
    return dialog.doModal(owner, DEVTYPES_EXCEPTIONS_DIALOG);
}

// Called from dev_registerTemplates, together with the other device dialogs.
void exceptdlg_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, exceptionsTemplate());
}
