// The small dialogs of CONTROLLER: INTERFACE_ATTRIBS (one type for the
// selected interfaces, every one checked before any changes, in one unit
// of work), CHOOSE_DEVINT (which device interface's strings to reorder,
// open for several in turn) and REORDER (the new daisy-chain order of the
// strings on a device interface, whose cables are disconnected where an
// interface's predecessor changed).
#include "ctrlorder.h"

#include <algorithm>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/cmtype.h"
#include "di/gen.h"
#include "di/objname.h"
#include "main/connect/chainorder.h"
#include "main/dlgtemplate.h"
#include "main/pcuhcu.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/records_phys.h"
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
    std::vector<void*> chain;
    for (int32_t i = 0; i < vla_size(devInt->vlaHosInts); ++i)
        chain.push_back(reinterpret_cast<void*>(vla_get(devInt->vlaHosInts, i)));
    const ChainOrder order{MSGID_BUILD_NEW_CONNECTION_ORDER_FOR, MSGID_DEVICE_INTERFACE_CONNECTION_ORDERING, 10,
                           [devInt](const std::vector<void*>& hosInts) {
                               for (size_t i = 0; i < hosInts.size(); ++i)
                                   vla_put(devInt->vlaHosInts, static_cast<int32_t>(i),
                                           reinterpret_cast<intptr_t>(hosInts[i]));
                           }};
    return chainorder_run(owner, devInt, std::move(chain), order) != 0;
}

bool ctrlorder_chooseDeviceInterface(HWND owner, const std::vector<tagDEVINT*>& devInts)
{
    ChooseDevIntDialog dialog(devInts);
    dialog.doModal(owner, PCUHCU_CHOOSE_DEVINT_DIALOG);
    return dialog.getResult() != 0;
}
