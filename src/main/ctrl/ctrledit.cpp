// EDIT_CONTROLLER: a controller's label, device type, serial number, flags
// and display class, and the doors to its user data, its grouping, its
// arrangement, the change of its physical description and the save of its
// structure as a new one. Once a door committed, Cancel stores the fields
// too.
#include <cstring>
#include <iterator>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "ctrlsmall.h"
#include "cuprompts.h"
#include "di/ctrlsensed.h"
#include "di/gen.h"
#include "di/hcuupd.h"
#include "di/pcuquery.h"
#include "main/ctrl/ctrledit.h"
#include "main/ctrl/cudialogs.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/pcuphys.h"
#include "main/uow.h"
#include "main/userflds.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"

namespace {

// What the fields take.
constexpr int32_t CTRL_LABEL_SIZE = 16;
constexpr int32_t CTRL_SERIAL_SIZE = 10;
constexpr int32_t CTRL_DEVICE_TYPE_SIZE = 14;
constexpr uint16_t NOT_INSTALLED = 0x1;
constexpr uint16_t INTEGRATED = 0x2;

const VALUETEXT kControllerFields[] = {{PCUHCU_IDC_CTRL_SERIAL, "CUISER"}};

// What OK read.
struct ControllerValues {
    char label[CTRL_LABEL_SIZE + 1] = {};
    char serial[CTRL_SERIAL_SIZE + 1] = {};
    char deviceType[CTRL_DEVICE_TYPE_SIZE + 1] = {};
    bool installed = false;
    bool integrated = false;
    uint16_t displayClass = 0;
};

class EditControllerDialog : public WinDialog {
public:
    explicit EditControllerDialog(tagCONTROLLER* controller)
        : WinDialog(PCUHCU_EDIT_CONTROLLER_HELP, 1), controller_(controller)
    {
    }

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override;
    LRESULT onCancel() override;

private:
    tagSUBSYSTYPE* type() const
    {
        return controller_->lpSubsystem != nullptr ? controller_->lpSubsystem->lpSubsysType : nullptr;
    }
    void showDefaultDeviceType();
    void showType();
    bool checked(int id) const { return IsDlgButtonChecked(hwnd, id) == BST_CHECKED; }
    void check(int id, bool on) { CheckDlgButton(hwnd, id, on ? BST_CHECKED : BST_UNCHECKED); }
    void enable(int id, bool on)
    {
        if (on)
            gen_cmenable(hwnd, id);
        else
            gen_cmdisable(hwnd, id);
    }
    bool runStructureDialog(const char* templateName, DLGPROC procedure);
    void afterDescriptionChange();
    bool readValues(ControllerValues& v);
    bool unchanged(const ControllerValues& v) const;
    void apply();

    tagCONTROLLER* controller_;
};

// The static's own text is the format of the default.
void EditControllerDialog::showDefaultDeviceType()
{
    char format[RINGSTRING_SIZE] = {};
    GetDlgItemText(hwnd, PCUHCU_IDC_CTRL_DEFAULT_TYPE, format, sizeof format);
    std::string text = format;
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, controller_getDefaultDeviceType(controller_));
    SetDlgItemText(hwnd, PCUHCU_IDC_CTRL_DEFAULT_TYPE, text.c_str());
}

void EditControllerDialog::showType()
{
    const tagSUBSYSTYPE* own = type();
    SetDlgItemText(hwnd, PCUHCU_IDC_CTRL_TYPE_NAME, own != nullptr ? own->szName : "");
}

BOOL EditControllerDialog::onInitDialog(HWND)
{
    result = 0;
    SendDlgItemMessage(hwnd, PCUHCU_IDC_CTRL_LABEL, EM_LIMITTEXT, CTRL_LABEL_SIZE, 0);
    SendDlgItemMessage(hwnd, PCUHCU_IDC_CTRL_DEVICE_TYPE, EM_LIMITTEXT, CTRL_DEVICE_TYPE_SIZE, 0);
    SendDlgItemMessage(hwnd, PCUHCU_IDC_CTRL_SERIAL, EM_LIMITTEXT, CTRL_SERIAL_SIZE, 0);
    SetDlgItemText(hwnd, PCUHCU_IDC_CTRL_LABEL, controller_->szName);
    SetDlgItemText(hwnd, PCUHCU_IDC_CTRL_SERIAL, controller_->szSerial);
    SetDlgItemText(hwnd, PCUHCU_IDC_CTRL_DEVICE_TYPE, controller_->szDevType);
    showDefaultDeviceType();
    check(PCUHCU_IDC_CTRL_INSTALLED, (controller_->wFlags & NOT_INSTALLED) == 0);
    check(PCUHCU_IDC_CTRL_INTEGRATED, (controller_->wFlags & INTEGRATED) != 0);
    showType();
    pcuhcu7_fillDisplayClasses(controller_->wClass, hwnd, PCUHCU_IDC_CTRL_CLASS);
    enable(PCUHCU_IDC_CTRL_GROUP, type() != nullptr && type()->lCtrlCount >= 2);
    if (controller_isInternalDirectorCU(controller_)) {
        for (int id :
             {PCUHCU_IDC_CTRL_CHANGE_DESCRIPTION, PCUHCU_IDC_CTRL_ARRANGE, PCUHCU_IDC_CTRL_SAVE_DESCRIPTION,
              PCUHCU_IDC_CTRL_GROUP, PCUHCU_IDC_CTRL_INSTALLED, PCUHCU_IDC_CTRL_INTEGRATED, PCUHCU_IDC_CTRL_CLASS})
            gen_cmdisable(hwnd, id);
    }
    gen_selectEdit(hwnd, PCUHCU_IDC_CTRL_LABEL);
    return FALSE;
}

bool EditControllerDialog::runStructureDialog(const char* templateName, DLGPROC procedure)
{
    const INT_PTR ended =
        DialogBoxParam(main_getModule(), templateName, hwnd, procedure, reinterpret_cast<LPARAM>(controller_));
    return ended != 0 && ended != -1;
}

// The new type's name, the class and device type the change may have given
// the controller, and what the type allows.
void EditControllerDialog::afterDescriptionChange()
{
    const tagSUBSYSTYPE* own = type();
    showType();
    pcuhcu7_fillDisplayClasses(controller_->wClass, hwnd, PCUHCU_IDC_CTRL_CLASS);
    SetDlgItemText(hwnd, PCUHCU_IDC_CTRL_DEVICE_TYPE, controller_->szDevType);
    check(PCUHCU_IDC_CTRL_INTEGRATED,
          own != nullptr && own->lIntegrated != 0 && (controller_->wFlags & INTEGRATED) != 0);
    enable(PCUHCU_IDC_CTRL_GROUP, own != nullptr && own->lComGroup != 0);
}

LRESULT EditControllerDialog::onCommand(int id, HWND, int code)
{
    if (code != BN_CLICKED)
        return 0;
    bool committed = false;
    switch (id) {
    case PCUHCU_IDC_CTRL_INFO:
        committed = userflds_editUserData(hwnd, controller_->lpUserFields, &controller_->hdr) != 0;
        break;
    case PCUHCU_IDC_CTRL_GROUP:
        committed = runStructureDialog(PCUPHYS_GROUP_CONTROLLERS_DIALOG, pcuphys2_groupControllersProc);
        // A grouping may have moved the controller to another subsystem.
        showType();
        break;
    case PCUHCU_IDC_CTRL_ARRANGE:
        committed = runStructureDialog(PCUPHYS_ARRANGE_CONTROLLER_DIALOG, pcuphys_arrangeControllerProc);
        break;
    case PCUHCU_IDC_CTRL_CHANGE_DESCRIPTION: {
        tagSUBSYSTYPE* chosen = nullptr;
        committed = ctrltype_changeDescription(hwnd, controller_, &chosen);
        if (committed)
            afterDescriptionChange();
        break;
    }
    case PCUHCU_IDC_CTRL_SAVE_DESCRIPTION:
        // The new file changes nothing in this configuration.
        ctrlname_specifySubsystem(hwnd, controller_, checked(PCUHCU_IDC_CTRL_INTEGRATED));
        break;
    default:
        return 0;
    }
    if (committed)
        cancelToClose();
    return 1;
}

bool EditControllerDialog::readValues(ControllerValues& v)
{
    cuprompt_readText(hwnd, PCUHCU_IDC_CTRL_LABEL, v.label, CTRL_LABEL_SIZE);
    cuprompt_readText(hwnd, PCUHCU_IDC_CTRL_SERIAL, v.serial, CTRL_SERIAL_SIZE);
    cuprompt_readText(hwnd, PCUHCU_IDC_CTRL_DEVICE_TYPE, v.deviceType, CTRL_DEVICE_TYPE_SIZE);
    v.installed = checked(PCUHCU_IDC_CTRL_INSTALLED);
    v.integrated = checked(PCUHCU_IDC_CTRL_INTEGRATED);
    LPARAM code = 0;
    if (gen_listboxGetCurSelData(hwnd, PCUHCU_IDC_CTRL_CLASS, &code) == 0) {
        gen_messageError(RingString(MSGID_SELECT_CLASS));
        return false;
    }
    v.displayClass = static_cast<uint16_t>(code);
    const char* refusal = nullptr;
    if (v.label[0] == '\0')
        refusal = RingString(MSGID_LABEL_MUST_BE_SPECIFIED);
    else if (!pcuhcu_isLabelFree(controller_, v.label))
        refusal = RingString(MSGID_PHYSICAL_LABEL_ALREADY_IN_USE);
    else if (std::strchr(v.label, '.') != nullptr)
        refusal = PCUHCU_LABEL_WITH_DOT;
    if (refusal == nullptr)
        return true;
    gen_messageError(refusal);
    gen_selectEdit(hwnd, PCUHCU_IDC_CTRL_LABEL);
    return false;
}

bool EditControllerDialog::unchanged(const ControllerValues& v) const
{
    return lstrcmp(v.label, controller_->szName) == 0 && lstrcmp(v.serial, controller_->szSerial) == 0 &&
           lstrcmp(v.deviceType, controller_->szDevType) == 0 &&
           v.installed == ((controller_->wFlags & NOT_INSTALLED) == 0) &&
           v.integrated == ((controller_->wFlags & INTEGRATED) != 0) && v.displayClass == controller_->wClass;
}

void EditControllerDialog::apply()
{
    ControllerValues v;
    if (!readValues(v))
        return;
    if (unchanged(v)) {
        EndDialog(hwnd, result);
        return;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    if (controller_hasSerialChanged(controller_, v.serial) && !controller_updateSerial(controller_, v.serial, hwnd)) {
        gen_focusOnFieldInError(hwnd, kControllerFields, static_cast<int32_t>(std::size(kControllerFields)));
        uow_backout();
        return;
    }
    undo_save(&controller_->hdr);
    lstrcpyn(controller_->szName, v.label, sizeof controller_->szName);
    lstrcpyn(controller_->szDevType, v.deviceType, sizeof controller_->szDevType);
    controller_->wClass = v.displayClass;
    controller_->wFlags = static_cast<uint16_t>(controller_->wFlags & ~(NOT_INSTALLED | INTEGRATED));
    if (!v.installed)
        controller_->wFlags |= NOT_INSTALLED;
    if (v.integrated)
        controller_->wFlags |= INTEGRATED;
    uow_markForBuild();
    if (!uow_end(RingStringFilled(MSGID_CHANGES_TO_CONTROLLER_3407, v.label).c_str()))
        return;
    result = 1;
    EndDialog(hwnd, 1);
}

LRESULT EditControllerDialog::onOK()
{
    apply();
    return 0;
}

LRESULT EditControllerDialog::onCancel()
{
    if (result == 0)
        EndDialog(hwnd, 0);
    else
        apply();
    return 0;
}

PlatDialog editControllerTemplate()
{
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
    return dlgtemplate_standard(
        PCUHCU_EDIT_CONTROLLER_DIALOG, "Edit Controller", 306, 200,
        {
            DlgLText("&Label:", -1, 6, 8, 72, 8),
            DlgEditText(PCUHCU_IDC_CTRL_LABEL, 80, 6, 80, 12, edit),
            DlgLText("Physical Description:", -1, 6, 26, 72, 8),
            DlgLText("", PCUHCU_IDC_CTRL_TYPE_NAME, 80, 26, 160, 8, SS_NOPREFIX),
            DlgLText("Device &Type:", -1, 6, 44, 72, 8),
            DlgEditText(PCUHCU_IDC_CTRL_DEVICE_TYPE, 80, 42, 64, 12, edit),
            DlgLText("(Default: %s)", PCUHCU_IDC_CTRL_DEFAULT_TYPE, 150, 44, 90, 8, SS_NOPREFIX),
            DlgLText("Serial &Number:", -1, 6, 62, 72, 8),
            DlgEditText(PCUHCU_IDC_CTRL_SERIAL, 80, 60, 64, 12, edit),
            DlgAutoCheckBox("Physically &Installed", PCUHCU_IDC_CTRL_INSTALLED, 6, 80, 110, 10, WS_TABSTOP),
            DlgAutoCheckBox("De&vices are Integrated", PCUHCU_IDC_CTRL_INTEGRATED, 120, 80, 110, 10, WS_TABSTOP),
            DlgLText("Display &Class:", -1, 6, 98, 72, 8),
            DlgListBox(PCUHCU_IDC_CTRL_CLASS, 80, 98, 110, 70, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgPushButton("In&fo...", PCUHCU_IDC_CTRL_INFO, 250, 66, 50, 14, WS_TABSTOP),
            DlgPushButton("&Group...", PCUHCU_IDC_CTRL_GROUP, 250, 84, 50, 14, WS_TABSTOP),
            DlgPushButton("&Arrange...", PCUHCU_IDC_CTRL_ARRANGE, 250, 102, 50, 14, WS_TABSTOP),
            DlgPushButton("Change Physical &Desc...", PCUHCU_IDC_CTRL_CHANGE_DESCRIPTION, 6, 178, 100, 14, WS_TABSTOP),
            DlgPushButton("Save Physical &Desc. As...", PCUHCU_IDC_CTRL_SAVE_DESCRIPTION, 112, 178, 100, 14,
                          WS_TABSTOP),
        },
        DlgButtonRow{250, 6, 18, false});
}

} // namespace

void ctrledit_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, editControllerTemplate());
}

int32_t pcuhcu7_editController(HWND owner, tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    EditControllerDialog dialog(controller);
    return dialog.doModal(owner, PCUHCU_EDIT_CONTROLLER_DIALOG) ? 1 : 0;
}
