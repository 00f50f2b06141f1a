// The choosers of the control-unit dialog: the physical description of a
// new controller among those of its unit type, and the segment of a new
// control unit among its controller's.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "cusmall.h"
#include "di/gen.h"
#include "di/objname.h"
#include "main/ctrl/cudialogs.h"
#include "main/ctrl/devdialogs.h"
#include "main/dlgtemplate.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/vla.h"

namespace {

// A heading over a list (a drop-down list or a list box) of records, each
// row with its record as item data, of which one is chosen; the first
// starts selected and focused. A double click in a list box is OK, in a
// drop-down list only where the chooser says so.
class RecordChooser : public WinDialog {
public:
    // The control id passed as list also decides the kind of control, through combo(), so it must
    // match the template that doModal is given.
    RecordChooser(int32_t help, int list, std::string heading, std::vector<std::pair<std::string, void*>> rows,
                  int32_t noSelection, bool comboDoubleClick = false)
        : WinDialog(help, 0), list_(list), heading_(std::move(heading)), rows_(std::move(rows)),
          noSelection_(noSelection), comboDoubleClick_(comboDoubleClick)
    {
    }
    // Untyped, because one class serves several record types. The caller casts back to the type it
    // put into the rows, and reads this only after OK.
    void* chosen() const { return chosen_; }

protected:
    // The descriptions control is a drop-down list in its template, and any other id is handled as
    // a list box. A new chooser with another drop-down id would be sent list-box messages unless
    // this test is extended.
    bool combo() const { return list_ == PCUHCU_IDC_DESCRIPTIONS; }
    BOOL onInitDialog(HWND) override
    {
        SetDlgItemText(hwnd, PCUHCU_IDC_HEADING, heading_.c_str());
        for (const auto& [text, record] : rows_) {
            if (combo())
                gen_addComboItemWithData(hwnd, list_, text.c_str(), reinterpret_cast<LPARAM>(record));
            else
                gen_addListboxItemWithData(hwnd, list_, text.c_str(), reinterpret_cast<LPARAM>(record));
        }
        // Row 0 is selected, so the order of rows_ decides the proposal. With no rows nothing gets
        // selected, and OK then answers with the noSelection_ message.
        SendDlgItemMessage(hwnd, list_, combo() ? CB_SETCURSEL : LB_SETCURSEL, 0, 0);
        SetFocus(GetDlgItem(hwnd, list_));
        return FALSE;
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        // The two controls report a double click through different notification codes, so each
        // test is tied to its own kind.
        if (id == list_ && !combo() && code == LBN_DBLCLK)
            return onOK();
        if (id == list_ && combo() && comboDoubleClick_ && code == CBN_DBLCLK)
            return onOK();
        return 0;
    }
    LRESULT onOK() override
    {
        LPARAM data = 0;
        const bool selected = combo() ? gen_comboGetCurSelData(hwnd, list_, &data) != 0
                                      : gen_listboxGetCurSelData(hwnd, list_, &data) != 0;
        // A null record counts as no selection, so a successful OK never leaves chosen_ null.
        if (!selected || data == 0) {
            gen_messageError(RingString(noSelection_));
            return 0;
        }
        chosen_ = reinterpret_cast<void*>(data);
        EndDialog(hwnd, 1);
        return 0;
    }

private:
    int list_;
    std::string heading_;
    std::vector<std::pair<std::string, void*>> rows_;
    int32_t noSelection_;
    bool comboDoubleClick_;
    void* chosen_ = nullptr;
};

// Also used by cuchoose_stringType. The heading starts empty because onInitDialog fills it with
// the text of the particular chooser.
PlatDialog descriptionTemplate()
{
    return dlgtemplate_standard(
        PCUHCU_CHOOSE_DESCRIPTION_DIALOG, "Choose Physical Description", 236, 62,
        {
            DlgLText("", PCUHCU_IDC_HEADING, 6, 6, 224, 8),
            DlgComboBox(PCUHCU_IDC_DESCRIPTIONS, 6, 18, 224, 90, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        },
        DlgButtonRow{32, 42, 64, true});
}

PlatDialog segmentTemplate()
{
    return dlgtemplate_standard(
        PCUHCU_CHOOSE_SEGMENT_DIALOG, "Choose Controller Segment", 236, 112,
        {
            DlgLText("", PCUHCU_IDC_HEADING, 6, 6, 224, 8),
            DlgListBox(PCUHCU_IDC_SEGMENTS, 6, 18, 224, 70, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        },
        DlgButtonRow{32, 92, 64, true});
}

} // namespace

void cuchoose_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, descriptionTemplate());
    plat_registerDialog(module, segmentTemplate());
}

// The rows keep the order of the candidates, so the first candidate is the one proposed. On Cancel
// false is returned and *chosen is left as it was.
bool cuchoose_description(HWND owner, const char* unitType, const std::vector<tagSUBSYSTYPE*>& candidates,
                          tagSUBSYSTYPE** chosen)
{
    std::vector<std::pair<std::string, void*>> rows;
    for (tagSUBSYSTYPE* type : candidates)
        rows.emplace_back(type->szName, type);
    RecordChooser dialog(PCUHCU_CHOOSE_DESCRIPTION_HELP, PCUHCU_IDC_DESCRIPTIONS,
                         RingStringFilled(MSGID_PHYSICAL_DESCRIPTIONS_FOR_UNIT_TYPE, unitType), std::move(rows),
                         MSGID_SELECT_PHYSICAL_DESCRIPTION);
    if (!dialog.doModal(owner, PCUHCU_CHOOSE_DESCRIPTION_DIALOG))
        return false;
    *chosen = static_cast<tagSUBSYSTYPE*>(dialog.chosen());
    return true;
}

bool cuchoose_segment(HWND owner, tagCONTROLLER* controller, tagSEGMENT** chosen)
{
    std::vector<std::pair<std::string, void*>> rows;
    // Name and record are kept as a pair, so the sort below moves them together and a row still
    // leads to its own segment.
    for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
        auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        char name[RINGSTRING_SIZE] = {};
        shortNameObjectBarText(segment, name, sizeof name);
        rows.emplace_back(name, segment);
    }
    // Sorted here because the list box has no sort style. The comparison goes character by
    // character, so a name ending in 10 comes before the same name ending in 2. Segments of equal
    // name keep the controller's order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    char owned[RINGSTRING_SIZE] = {};
    nameObjectBarText(controller, owned, sizeof owned);
    RecordChooser dialog(PCUHCU_CHOOSE_SEGMENT_HELP, PCUHCU_IDC_SEGMENTS, RingStringFilled(MSGID_SEGMENTS_IN, owned),
                         std::move(rows), MSGID_SELECT_SEGMENT);
    if (!dialog.doModal(owner, PCUHCU_CHOOSE_SEGMENT_DIALOG))
        return false;
    *chosen = static_cast<tagSEGMENT*>(dialog.chosen());
    return true;
}

bool cuchoose_stringType(HWND owner, const char* unitType, const std::vector<tagSTRINGTYPE*>& candidates,
                         tagSTRINGTYPE** chosen)
{
    // The caller must settle zero or one candidate itself; this chooser is only for a real choice.
    LOCALASSERT(candidates.size() >= 2);
    std::vector<std::pair<std::string, void*>> rows;
    for (tagSTRINGTYPE* type : candidates)
        rows.emplace_back(type->szName, type);
    // Borrows the description dialog's template and control, with its own help, heading and
    // message. The final true lets a double click in the drop-down list act as OK, which
    // cuchoose_description leaves off.
    RecordChooser dialog(DEVCRE_CHOOSE_STRING_TYPE_HELP, PCUHCU_IDC_DESCRIPTIONS,
                         RingStringFilled(MSGID_PHYSICAL_DESCRIPTIONS_FOR_UNIT_TYPE_3478, unitType), std::move(rows),
                         MSGID_SELECT_PHYSICAL_DESCRIPTION_3460, true);
    if (!dialog.doModal(owner, PCUHCU_CHOOSE_DESCRIPTION_DIALOG))
        return false;
    *chosen = static_cast<tagSTRINGTYPE*>(dialog.chosen());
    return true;
}
