// The small dialogs of CONTROLLER: INTERFACE_ATTRIBS (one type for the
// selected interfaces, every one checked before any changes, in one unit
// of work), CHOOSE_DEVINT (which device interface's strings to reorder,
// open for several in turn) and REORDER (the new daisy-chain order of the
// strings on a device interface, whose cables are disconnected where an
// interface's predecessor changed).
#include "ctrlorder.h"

#include <algorithm>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/cmtype.h"
#include "di/gen.h"
#include "di/objname.h"
#include "main/dgmopts.h"
#include "main/dlgtemplate.h"
#include "main/pcuhcu.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/records_phys.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

struct TypeButton {
    int id;
    int32_t type;
};
constexpr TypeButton kTypeButtons[] = {{PCUHCU_IDC_IA_SERIAL, INTTYPE_SERIAL},
                                       {PCUHCU_IDC_IA_PARALLEL, INTTYPE_PARALLEL},
                                       {PCUHCU_IDC_IA_IOC, INTTYPE_IOC},
                                       {PCUHCU_IDC_IA_YNK, INTTYPE_INTERNAL}};

class InterfaceAttribsDialog : public WinDialog {
public:
    explicit InterfaceAttribsDialog(std::vector<tagCUINT*> cuInts)
        : WinDialog(PCUHCU_INTERFACE_ATTRIBS_HELP, 1), cuInts_(std::move(cuInts))
    {
    }

protected:
    BOOL onInitDialog(HWND) override
    {
        for (const TypeButton& b : kTypeButtons) {
            const bool shared = std::all_of(cuInts_.begin(), cuInts_.end(),
                                            [&](const tagCUINT* c) { return c->cm.lInterfaceType == b.type; });
            CheckDlgButton(hwnd, b.id, shared ? BST_CHECKED : BST_UNCHECKED);
        }
        return TRUE;
    }
    LRESULT onOK() override
    {
        const TypeButton* chosen = nullptr;
        for (const TypeButton& b : kTypeButtons)
            if (IsDlgButtonChecked(hwnd, b.id) == BST_CHECKED)
                chosen = &b;
        if (chosen == nullptr) {
            gen_messageError(RingString(MSGID_SELECT_INTERFACE_TYPE_FIRST));
            return 0;
        }
        for (const tagCUINT* cuInt : cuInts_)
            if (cuInt->cm.lInterfaceType != chosen->type && !mayTake(cuInt, chosen->type))
                return 0;
        if (!uow_start(__FILE_NAME__, __LINE__))
            return 0;
        for (tagCUINT* cuInt : cuInts_) {
            int32_t adapted = 0;
            if (chosen->type == INTTYPE_SERIAL)
                adapted = cmInt_changeTypeToSerial(cuInt);
            else if (chosen->type == INTTYPE_PARALLEL)
                adapted = cmInt_changeTypeToParallel(cuInt);
            else if (cuInt->cm.lInterfaceType != chosen->type)
                adapted = cmInt_changeTypeToOther(cuInt, chosen->type);
            if (adapted != 0)
                uow_markForBuild();
        }
        if (uow_end(RingString(MSGID_CHANGES_TO_INTERFACE_TYPES_3392)))
            EndDialog(hwnd, 1);
        return 0;
    }

private:
    bool mayTake(const tagCUINT* cuInt, int32_t type) const
    {
        if (type == INTTYPE_SERIAL)
            return cmInt_canChangeToSerial(cuInt, hwnd);
        if (type == INTTYPE_PARALLEL)
            return cmInt_canChangeToParallel(cuInt, hwnd);
        return cmInt_canChangeToOther(cuInt, hwnd);
    }

    std::vector<tagCUINT*> cuInts_;
};

class ReorderDialog : public WinDialog {
public:
    explicit ReorderDialog(tagDEVINT* devInt) : WinDialog(PCUHCU_REORDER_HELP, 1), devInt_(devInt)
    {
        for (int32_t i = 0; i < vla_size(devInt->vlaHosInts); ++i)
            chain_.push_back(reinterpret_cast<tagHOSINT*>(vla_get(devInt->vlaHosInts, i)));
    }

protected:
    BOOL onInitDialog(HWND) override
    {
        char name[RINGSTRING_SIZE] = {};
        nameObjectBarText(devInt_, name, sizeof name);
        SetWindowText(hwnd, RingStringFilled(MSGID_BUILD_NEW_CONNECTION_ORDER_FOR, name).c_str());
        for (int id : {DGMOPTS_IDC_CURRENT, DGMOPTS_IDC_NEW}) {
            int stop = 10;
            SendDlgItemMessage(hwnd, id, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
        }
        fillCurrent(nullptr);
        gen_cmdisable(hwnd, DGMOPTS_IDC_REMOVE);
        if (chain_.empty())
            gen_cmdisable(hwnd, DGMOPTS_IDC_ADD);
        SetFocus(GetDlgItem(hwnd, DGMOPTS_IDC_CURRENT));
        return FALSE;
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        if ((id == DGMOPTS_IDC_CURRENT || id == DGMOPTS_IDC_NEW) && code == LBN_SELCHANGE)
            selected(id);
        else if (id == DGMOPTS_IDC_CURRENT && code == LBN_DBLCLK)
            add();
        else if (id == DGMOPTS_IDC_NEW && code == LBN_DBLCLK)
            remove();
        else if (id == DGMOPTS_IDC_ADD && code == BN_CLICKED)
            add();
        else if (id == DGMOPTS_IDC_REMOVE && code == BN_CLICKED)
            remove();
        else
            return 0;
        return 1;
    }
    LRESULT onOK() override;

private:
    static std::string text(const tagHOSINT* hosInt)
    {
        char name[RINGSTRING_SIZE] = {};
        nameObjectBarText(hosInt, name, sizeof name);
        return name;
    }
    int selection(int id) const { return static_cast<int>(SendDlgItemMessage(hwnd, id, LB_GETCURSEL, 0, 0)); }
    tagHOSINT* at(int id, int row) const
    {
        return reinterpret_cast<tagHOSINT*>(SendDlgItemMessage(hwnd, id, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    }
    void selected(int id)
    {
        const bool current = id == DGMOPTS_IDC_CURRENT;
        SendDlgItemMessage(hwnd, current ? DGMOPTS_IDC_NEW : DGMOPTS_IDC_CURRENT, LB_SETCURSEL, static_cast<WPARAM>(-1),
                           0);
        gen_cmenable(hwnd, current ? DGMOPTS_IDC_ADD : DGMOPTS_IDC_REMOVE);
        gen_cmdisable(hwnd, current ? DGMOPTS_IDC_REMOVE : DGMOPTS_IDC_ADD);
    }
    // The chain's interfaces not yet moved, in chain order, `chosen` (or
    // else the first) selected.
    void fillCurrent(const tagHOSINT* chosen)
    {
        SendDlgItemMessage(hwnd, DGMOPTS_IDC_CURRENT, LB_RESETCONTENT, 0, 0);
        int select = 0;
        for (tagHOSINT* hosInt : chain_) {
            if (std::find(moved_.begin(), moved_.end(), hosInt) != moved_.end())
                continue;
            const LRESULT row = gen_addListboxItemWithData(hwnd, DGMOPTS_IDC_CURRENT, text(hosInt).c_str(),
                                                           reinterpret_cast<LPARAM>(hosInt));
            if (hosInt == chosen)
                select = static_cast<int>(row);
        }
        SendDlgItemMessage(hwnd, DGMOPTS_IDC_CURRENT, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
    }
    void fillNew(int select)
    {
        SendDlgItemMessage(hwnd, DGMOPTS_IDC_NEW, LB_RESETCONTENT, 0, 0);
        for (tagHOSINT* hosInt : moved_)
            gen_addListboxItemWithData(hwnd, DGMOPTS_IDC_NEW, text(hosInt).c_str(), reinterpret_cast<LPARAM>(hosInt));
        SendDlgItemMessage(hwnd, DGMOPTS_IDC_NEW, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
    }
    void add()
    {
        const int row = selection(DGMOPTS_IDC_CURRENT);
        if (row < 0)
            return;
        moved_.push_back(at(DGMOPTS_IDC_CURRENT, row));
        SendDlgItemMessage(hwnd, DGMOPTS_IDC_CURRENT, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
        fillNew(static_cast<int>(moved_.size()) - 1);
        gen_cmenable(hwnd, DGMOPTS_IDC_REMOVE);
        gen_cmdisable(hwnd, DGMOPTS_IDC_ADD);
    }
    void remove()
    {
        const int row = selection(DGMOPTS_IDC_NEW);
        if (row < 0)
            return;
        tagHOSINT* hosInt = moved_[static_cast<size_t>(row)];
        moved_.erase(moved_.begin() + row);
        fillCurrent(hosInt);
        fillNew(-1);
        gen_cmenable(hwnd, DGMOPTS_IDC_ADD);
        gen_cmdisable(hwnd, DGMOPTS_IDC_REMOVE);
    }

    tagDEVINT* devInt_;
    std::vector<tagHOSINT*> chain_;
    std::vector<tagHOSINT*> moved_;
};

LRESULT ReorderDialog::onOK()
{
    if (chain_.empty()) {
        EndDialog(hwnd, 0);
        return 0;
    }
    if (moved_.size() != chain_.size()) {
        gen_messageError(RingString(MSGID_SOME_OBJECTS_HAVE_NOT_BEEN));
        return 0;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    std::vector<void*> oldOrder(chain_.begin(), chain_.end());
    std::vector<void*> newOrder(moved_.begin(), moved_.end());
    for (size_t i = 0; i < moved_.size(); ++i)
        vla_put(devInt_->vlaHosInts, static_cast<int32_t>(i), reinterpret_cast<intptr_t>(moved_[i]));
    cable_reorder(oldOrder.data(), newOrder.data(), static_cast<int32_t>(newOrder.size()));
    uow_markForBuild();
    if (uow_end(RingString(MSGID_DEVICE_INTERFACE_CONNECTION_ORDERING)))
        EndDialog(hwnd, 1);
    return 0;
}

class ChooseDevIntDialog : public WinDialog {
public:
    explicit ChooseDevIntDialog(std::vector<tagDEVINT*> devInts) : WinDialog(0, 1), devInts_(std::move(devInts)) {}

protected:
    BOOL onInitDialog(HWND) override
    {
        result = 0;
        for (tagDEVINT* devInt : devInts_) {
            char name[RINGSTRING_SIZE] = {};
            shortNameObjectBarText(devInt, name, sizeof name);
            gen_addListboxItemWithData(hwnd, PCUHCU_IDC_CHOOSE_DEVINTS, name, reinterpret_cast<LPARAM>(devInt));
        }
        SendDlgItemMessage(hwnd, PCUHCU_IDC_CHOOSE_DEVINTS, LB_SETCURSEL, 0, 0);
        SetFocus(GetDlgItem(hwnd, PCUHCU_IDC_CHOOSE_DEVINTS));
        return FALSE;
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        if (id != PCUHCU_IDC_CHOOSE_DEVINTS || code != LBN_DBLCLK)
            return 0;
        onOK();
        return 1;
    }
    LRESULT onOK() override
    {
        LPARAM data = 0;
        if (gen_listboxGetCurSelData(hwnd, PCUHCU_IDC_CHOOSE_DEVINTS, &data) == 0 || data == 0) {
            gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
            return 0;
        }
        if (ctrlorder_reorder(hwnd, reinterpret_cast<tagDEVINT*>(data)))
            cancelToClose();
        return 0;
    }

private:
    std::vector<tagDEVINT*> devInts_;
};

PlatDialog interfaceAttribsTemplate()
{
    return dlgtemplate_standard(
        PCUHCU_INTERFACE_ATTRIBS_DIALOG, "Interface Attributes", 200, 80,
        {
            DlgGroupBox("Interface type", 621, 6, 4, 130, 70),
            DlgAutoRadioButton("&Serial", PCUHCU_IDC_IA_SERIAL, 14, 16, 116, 10, WS_TABSTOP | WS_GROUP),
            DlgAutoRadioButton("&Parallel (Bus && Tag)", PCUHCU_IDC_IA_PARALLEL, 14, 30, 116, 10),
            DlgAutoRadioButton("&IOC", PCUHCU_IDC_IA_IOC, 14, 44, 116, 10),
            DlgAutoRadioButton("&YNK", PCUHCU_IDC_IA_YNK, 14, 58, 116, 10),
        },
        DlgButtonRow{144, 6, 18, false});
}

PlatDialog chooseDevIntTemplate()
{
    return dlgtemplate_standard(
        PCUHCU_CHOOSE_DEVINT_DIALOG, "Choose Device Interface", 220, 110,
        {
            DlgLText("This controller has more than one device interface. Choose a device interface to operate on:", -1,
                     6, 6, 150, 24),
            DlgListBox(PCUHCU_IDC_CHOOSE_DEVINTS, 6, 32, 150, 70,
                       LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        },
        DlgButtonRow{164, 6, 18, false});
}

} // namespace

void ctrlorder_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, interfaceAttribsTemplate());
    plat_registerDialog(module, chooseDevIntTemplate());
}

bool ctrlorder_interfaceTypes(HWND owner, const std::vector<tagCUINT*>& cuInts)
{
    InterfaceAttribsDialog dialog(cuInts);
    return dialog.doModal(owner, PCUHCU_INTERFACE_ATTRIBS_DIALOG);
}

bool ctrlorder_reorder(HWND owner, tagDEVINT* devInt)
{
    RECORD_CHECK(devInt, TYPE_DEVINT);
    ReorderDialog dialog(devInt);
    return dialog.doModal(owner, DGMOPTS_ORDER_DIALOG);
}

bool ctrlorder_chooseDeviceInterface(HWND owner, const std::vector<tagDEVINT*>& devInts)
{
    ChooseDevIntDialog dialog(devInts);
    dialog.doModal(owner, PCUHCU_CHOOSE_DEVINT_DIALOG);
    return dialog.getResult() != 0;
}
