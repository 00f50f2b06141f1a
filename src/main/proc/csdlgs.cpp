// Create Channel Subsystem (1215) and Edit Channel Subsystem (12681): a
// channel subsystem's id, description and the maximum devices of its
// subchannel sets, with the processor's limitations proposing the id and
// offering the sets it has; a new channel subsystem of a multi-CSS
// processor goes to its alternate processors in the same unit.
#include "main/csdlgs.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/gennum.h"
#include "di/hprocupd.h"
#include "di/view.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hproc.h"
#include "hi/procsupport.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t CS_ACCESS_KIND = 1;
constexpr int32_t CS_CREATE_HELP = 5952;
constexpr int32_t CS_EDIT_HELP = 5951;
// One character in a number field: the user can type ids 0 to 9 and no others.
constexpr int CS_ID_CHARS = 1;
constexpr int CS_DESCRIPTION_CHARS = 32;
constexpr int CS_MAXIMUM_CHARS = 5;
// A maximum of this many characters or more is refused.
constexpr size_t CS_MAXIMUM_TOO_LONG = 8;
// Room for 32 characters and the terminating zero.
constexpr int CS_READ_SIZE = 33;
constexpr int CS_SETS = 4;
constexpr char CS_CREATE_UNDO[] = "create Channel Subsystem";
constexpr char CS_EDIT_UNDO[] = "changes to Channel Subsystem %ld";
constexpr char CS_BAD_MAXIMUM[] =
    "The value 'Maximum number of devices in subchannel set %X' is invalid.\r\nRespecify.";
constexpr char CS_ALTERNATES[] =
    "Processor %s has at least one alternate processor assigned. Channel subsystem %d will be created for all "
    "alternate processors as well. Press 'Yes' to continue processing, and press 'No' to cancel the create action.";
constexpr char CS_ALTERNATE_FAILED[] = "Channel subsystem %d can not be created in the alternate processor %s.";
constexpr char CS_ALTERNATE_HAS_IT[] =
    "Channel subsystem %d already exists for the alternate processor %s and can not be created again. Press 'Yes' to "
    "continue processing, and press 'No' to cancel the whole create action.";

// The index is the subchannel set number here and in kMaximumLabels, so the two arrays must keep
// the same order.
constexpr int kMaximumIds[CS_SETS] = {CSDLGS_IDC_MAX0, CSDLGS_IDC_MAX1, CSDLGS_IDC_MAX2, CSDLGS_IDC_MAX3};
constexpr int kMaximumLabels[CS_SETS] = {CSDLGS_IDC_LABEL0, CSDLGS_IDC_LABEL1, CSDLGS_IDC_LABEL2, CSDLGS_IDC_LABEL3};

// Pairs each control with the field name the host reports, so that gen_focusOnFieldInError can put
// the focus on the field that was refused.
const VALUETEXT kCsFields[] = {
    {CSDLGS_IDC_ID, "CSSICSID"},   {CSDLGS_IDC_MAX0, "CSSIMSS0"}, {CSDLGS_IDC_DESCRIPTION, "CSSIDESC"},
    {CSDLGS_IDC_MAX1, "CSSIMSS1"}, {CSDLGS_IDC_MAX2, "CSSIMSS2"}, {CSDLGS_IDC_MAX3, "CSSIMSS3"},
};

// The arguments pass on to a C variadic function, so they must be plain values of exactly the type
// the format names. That is why callers cast to int for %d and to long for %ld, and pass strings
// as character pointers.
template <class... Args> std::string csFilled(const char* format, Args... args)
{
    // wsprintf writes no more than 1,024 characters with the terminator, so this size holds
    // whatever it produces.
    char text[1024] = {};
    wsprintf(text, format, args...);
    return text;
}

struct Limitations {
    // False when the host gave no limitations; the other members must not be relied on then.
    bool known = false;
    uint8_t cssLimit = 0;
    uint8_t extraSets = 0;
    int32_t devices[CS_SETS] = {};
};

Limitations limitationsOf(tagHPROC* proc)
{
    Limitations l;
    int32_t partitions = 0;
    l.known = !rh_failed(hiHProcLimitations(proc, &l.cssLimit, &l.extraSets, &l.devices[0], &l.devices[1],
                                            &l.devices[2], &l.devices[3], &partitions));
    return l;
}

void showSet(HWND dialog, int set, bool shown)
{
    // Field and label change together, so a hidden set leaves no label behind.
    for (int id : {kMaximumIds[set], kMaximumLabels[set]})
        ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE);
}

// The fields' limits, the processor's name in the heading, set 3 hidden and
// sets 1 and 2 as the limitations offer them.
void prepare(HWND dialog, tagHPROC* proc, const Limitations& l)
{
    // The heading's own text is the format: "Channel subsystem on %s" is read from the control,
    // filled and written back. This works once per dialog, because afterwards the %s is gone.
    char heading[RINGSTRING_SIZE] = {};
    GetDlgItemText(dialog, CSDLGS_IDC_HEADING, heading, sizeof heading);
    SetDlgItemText(dialog, CSDLGS_IDC_HEADING, csFilled(heading, proc->szProcId).c_str());
    SendDlgItemMessage(dialog, CSDLGS_IDC_ID, EM_LIMITTEXT, CS_ID_CHARS, 0);
    SendDlgItemMessage(dialog, CSDLGS_IDC_DESCRIPTION, EM_LIMITTEXT, CS_DESCRIPTION_CHARS, 0);
    for (int id : kMaximumIds)
        SendDlgItemMessage(dialog, id, EM_LIMITTEXT, CS_MAXIMUM_CHARS, 0);
    // With one extra set, set 1 is shown and set 2 hidden. When the limitations are not known,
    // both stay visible as the template has them.
    if (l.known) {
        showSet(dialog, 1, l.extraSets >= 1);
        showSet(dialog, 2, l.extraSets >= 2);
    }
    // Hiding does not clear a field, so readMaxima still reads set 3.
    showSet(dialog, 3, false);
}

// The four maxima, each shorter than eight characters; false with the box
// and the field selected otherwise.
bool readMaxima(HWND dialog, int32_t* maxima)
{
    for (int set = 0; set < CS_SETS; ++set) {
        char text[CS_READ_SIZE] = {};
        GetDlgItemText(dialog, kMaximumIds[set], text, sizeof text);
        // EM_LIMITTEXT restricts typing but not text set by the program, so the length is checked
        // again. Seven digits give at most 9999999, which fits an int32_t, so the conversion below
        // cannot overflow.
        if (std::string(text).size() >= CS_MAXIMUM_TOO_LONG) {
            gen_messageInfo(csFilled(CS_BAD_MAXIMUM, set).c_str());
            SetFocus(GetDlgItem(dialog, kMaximumIds[set]));
            SendDlgItemMessage(dialog, kMaximumIds[set], EM_SETSEL, 0, -1);
            return false;
        }
        // An empty field converts to 0 and is accepted as that.
        maxima[set] = static_cast<int32_t>(std::strtoul(text, nullptr, 10));
    }
    return true;
}

bool askedYes(HWND owner, const std::string& text)
{
    // Starting from IDNO makes a box without an answer count as No.
    int pressed = IDNO;
    gen_messageBox(&pressed, owner, text.c_str(), hi_caption(), MB_YESNO | MB_ICONEXCLAMATION);
    return pressed == IDYES;
}

// Opens with an id and maxima proposed from the limitations. OK checks the fields first and then
// runs the whole creation, alternate processors included, inside one unit of work, so a failure or
// a No at any point leaves nothing behind.
class CreateCSDialog : public WinDialog {
public:
    explicit CreateCSDialog(tagHPROC* proc) : WinDialog(CS_CREATE_HELP, CS_ACCESS_KIND), proc_(proc) {}

protected:
    BOOL onInitDialog(HWND focusControl) override
    {
        WinDialog::onInitDialog(focusControl);
        const Limitations l = limitationsOf(proc_);
        prepare(hwnd, proc_, l);
        // Without limitations nothing is proposed and the user fills in the fields.
        if (!l.known)
            return TRUE;
        uint32_t next = 0;
        OclTemplate<tagHCS> csses(8);
        HProc_HCSSet(proc_, csses.getOclRef());
        // Proposes one more than the highest id in use: with ids 0, 1 and 3 the result is 4, and
        // the gap at 2 is not offered.
        for (tagHCS* cs : csses.toVector())
            next = std::max(next, cs->ulCssId + 1);
        // Valid ids are below the limit: with a limit of 4, a next of 4 turns into 0. It is just a
        // proposal the user can overwrite.
        if (next >= l.cssLimit)
            next = 0;
        SetDlgItemInt(hwnd, CSDLGS_IDC_ID, next, FALSE);
        // Set 0 always gets its maximum; sets 1 and 2 get theirs under the same condition that
        // makes prepare show them.
        for (int set = 0; set < 3; ++set)
            if (set == 0 || l.extraSets >= set)
                SetDlgItemInt(hwnd, kMaximumIds[set], static_cast<UINT>(l.devices[set]), FALSE);
        return TRUE;
    }

    LRESULT onOK() override
    {
        ScopedCursor busy;
        int32_t valid = 0;
        int32_t empty = 0;
        const uint32_t id = gen_ulGetDlgItemDecimal(hwnd, CSDLGS_IDC_ID, &valid, &empty);
        if (!valid || empty) {
            gen_invalidEditValue(hwnd, CSDLGS_IDC_ID);
            return 0;
        }
        int32_t maxima[CS_SETS] = {};
        if (!readMaxima(hwnd, maxima))
            return 0;
        const std::string description = gen_GetDlgItemString(hwnd, CSDLGS_IDC_DESCRIPTION).substr(0, 32);
        // The unit starts only after the input checks, so the returns above have nothing to undo.
        if (!uow_start(__FILE_NAME__, __LINE__))
            return 0;
        if (!create(id, description, maxima)) {
            // By now create may have added the subsystem to several processors; this single
            // backout removes them all.
            uow_backout();
            return 0;
        }
        uow_markForBuild();
        // The dialog closes only when the unit has ended well; otherwise it stays open with the
        // user's input.
        if (uow_end(CS_CREATE_UNDO))
            EndDialog(hwnd, 1);
        return 0;
    }

private:
    bool add(tagHPROC* proc, uint32_t id, const std::string& description, const int32_t* maxima)
    {
        // Set 3 is created with 0 whatever its hidden field holds.
        return HCS_addToHProc(proc, id, description.c_str(), maxima[0], maxima[1], maxima[2], 0, hwnd) != nullptr;
    }

    bool create(uint32_t id, const std::string& description, const int32_t* maxima)
    {
        // The chosen processor comes first, and an error there can point to a field. A failure on
        // an alternate is reported by name instead.
        if (!add(proc_, id, description, maxima)) {
            gen_focusOnFieldInError(hwnd, kCsFields, static_cast<int32_t>(std::size(kCsFields)));
            return false;
        }
        if (!HProc_isXMP(proc_))
            return true;
        bool asked = false;
        // The general question is put at the first alternate and not repeated, so a processor
        // without alternates raises none. Answering No returns false, and the caller then backs
        // out the subsystem already added above.
        for (tagHPROC* other : alternates()) {
            if (!asked && !askedYes(hwnd, csFilled(CS_ALTERNATES, proc_->szProcId, static_cast<int>(id))))
                return false;
            asked = true;
            // One that has the id already is passed over or ends the create,
            // as the user says.
            if (hiHCS_find(other->szProcId, id) != nullptr) {
                if (!askedYes(hwnd, csFilled(CS_ALTERNATE_HAS_IT, static_cast<int>(id), other->szProcId)))
                    return false;
                continue;
            }
            // One alternate that fails ends the whole create, including the alternates already
            // done.
            if (!add(other, id, description, maxima)) {
                gen_messageError(csFilled(CS_ALTERNATE_FAILED, static_cast<int>(id), other->szProcId).c_str());
                return false;
            }
        }
        return true;
    }

    // The other processors of the machine, in the order of all processors.
    std::vector<tagHPROC*> alternates() const
    {
        std::vector<tagHPROC*> found;
        OclTemplate<tagHPROC> all(8);
        HProc_allSet(all.getOclRef());
        // Without the null test, two processors that both have no machine would compare equal and
        // count as alternates of each other.
        for (tagHPROC* other : all.toVector())
            if (other != proc_ && HProc_machine(other) != nullptr && HProc_machine(other) == HProc_machine(proc_))
                found.push_back(other);
        return found;
    }

    tagHPROC* proc_;
};

// Shows the stored values and writes them back with one update. The id is display only here: the
// template gives it a static text, and OK does not read it.
class EditCSDialog : public WinDialog {
public:
    explicit EditCSDialog(tagHCS* cs) : WinDialog(CS_EDIT_HELP, CS_ACCESS_KIND), cs_(cs) {}

protected:
    BOOL onInitDialog(HWND focusControl) override
    {
        WinDialog::onInitDialog(focusControl);
        SetDlgItemText(hwnd, CSDLGS_IDC_DESCRIPTION, cs_->szDescription);
        // All four sets are filled, the hidden ones too. OK reads them back and passes them to the
        // update, so a set the user cannot see keeps its value.
        for (int set = 0; set < CS_SETS; ++set)
            SetDlgItemInt(hwnd, kMaximumIds[set], cs_->aulDevLimits[set], FALSE);
        SetDlgItemInt(hwnd, CSDLGS_IDC_ID, cs_->ulCssId, FALSE);
        prepare(hwnd, cs_->lpHProc, limitationsOf(cs_->lpHProc));
        return TRUE;
    }

    LRESULT onOK() override
    {
        ScopedCursor busy;
        const std::string description =
            gen_GetDlgItemString(hwnd, CSDLGS_IDC_DESCRIPTION).substr(0, CS_DESCRIPTION_CHARS);
        int32_t maxima[CS_SETS] = {};
        if (!readMaxima(hwnd, maxima))
            return 0;
        // The comparison uses what the fields would store, after the description is cut to its
        // limit. Retyping the same values therefore counts as no change.
        bool changed = description != cs_->szDescription;
        for (int set = 0; set < CS_SETS; ++set)
            changed = changed || static_cast<uint32_t>(maxima[set]) != cs_->aulDevLimits[set];
        if (!changed) {
            // Ends with 0 and starts no unit, so the caller sees that nothing was changed.
            EndDialog(hwnd, 0);
            return 0;
        }
        if (!uow_start(__FILE_NAME__, __LINE__))
            return 0;
        if (!HCS_update(cs_, description.c_str(), maxima[0], maxima[1], maxima[2], maxima[3], hwnd)) {
            gen_focusOnFieldInError(hwnd, kCsFields, static_cast<int32_t>(std::size(kCsFields)));
            uow_backout();
            return 0;
        }
        uow_markForBuild();
        if (uow_end(csFilled(CS_EDIT_UNDO, static_cast<long>(cs_->ulCssId)).c_str()))
            EndDialog(hwnd, 1);
        return 0;
    }

private:
    tagHCS* cs_;
};

// Builds both dialogs from one layout. The id control has the same number in both but is an edit
// field for create and a static text for edit, so code that writes it works for either.
PlatDialog csTemplate(int id, const char* caption, bool create)
{
    const DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
    const DWORD number = ES_NUMBER | edit;
    std::vector<PlatDialogItem> items{
        DlgLText("Channel subsystem on %s", CSDLGS_IDC_HEADING, 8, 6, 200, 10),
        DlgLText("&ID:", -1, 8, 24, 60, 8),
        create ? DlgEditText(CSDLGS_IDC_ID, 76, 22, 20, 12, number) : DlgLText("", CSDLGS_IDC_ID, 76, 24, 20, 8),
        DlgLText("&Description:", -1, 8, 42, 60, 8),
        DlgEditText(CSDLGS_IDC_DESCRIPTION, 76, 40, 150, 12, edit),
        DlgLText("Maximum number of devices", -1, 8, 62, 200, 8),
    };
    const char* labels[CS_SETS] = {
        "in subchannel set &0:", "in subchannel set &1:", "in subchannel set &2:", "in subchannel set &3:"};
    for (int set = 0; set < CS_SETS; ++set) {
        // A static text's mnemonic moves the focus to the control after it, so each label must
        // directly precede its field. Rows are 16 units apart: set 2 has its label at 110 and its
        // field at 108.
        items.push_back(DlgLText(labels[set], kMaximumLabels[set], 16, 78 + 16 * set, 90, 8));
        items.push_back(DlgEditText(kMaximumIds[set], 110, 76 + 16 * set, 40, 12, number));
    }
    items.push_back(DlgDefPushButton("OK", IDOK, 236, 6, 50, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("Cancel", IDCANCEL, 236, 24, 50, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("&Help", IDC_DIALOG_HELP, 236, 42, 50, 14, WS_TABSTOP));
    return PlatDialog{nullptr, static_cast<UINT>(id), caption,          DLGTEMPLATE_STYLE,    0, 0, 294,
                      136,     std::move(items),      DLGTEMPLATE_FONT, DLGTEMPLATE_FONT_SIZE};
}

} // namespace

bool runCreateCSDialog(HWND window, tagHPROC* proc)
{
    LOCALASSERT(proc != nullptr && proc->hdr.type == TYPE_HPROC);
    CreateCSDialog dialog(proc);
    return dialog.doModal(window, CSDLGS_CREATE_DIALOG);
}

bool cs_runEditCSDialog(HWND window, tagHCP* css)
{
    // The dialog edits the subsystem record behind the HCP, so an HCP without one must not be
    // passed in.
    tagHCS* cs = HCP_getHCS(css);
    LOCALASSERT(cs != nullptr);
    EditCSDialog dialog(cs);
    return dialog.doModal(window, CSDLGS_EDIT_DIALOG);
}

void csdlgs_registerTemplates(HINSTANCE module)
{
    // The ids registered here are the ones the two run functions open, so this has to happen
    // before either is called.
    plat_registerDialog(module, csTemplate(CSDLGS_CREATE_DIALOG, "Create Channel Subsystem", true));
    plat_registerDialog(module, csTemplate(CSDLGS_EDIT_DIALOG, "Edit Channel Subsystem", false));
}
