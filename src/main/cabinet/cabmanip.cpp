// The name check and the position list of the cabinet and general box
// dialogs.
#include "cabmanip.h"

#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "di/cabinet.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/gentext.h"
#include "main/cabinet/cabdlgs.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"

namespace {

// The message is given first, then the text of the refused control is selected for correction.
void refuse(HWND dialog, const std::string& text, int id)
{
    gen_messageError(text.c_str());
    gen_selectEdit(dialog, id);
}

// Every panel's labels still fit under the new name; a panel without a
// format has no labels computed from it.
bool panelsFitName(const tagCABINET* cabinet, const std::string& name)
{
    // A cabinet without panels passes with any name, since the loop then has nothing to test.
    for (int32_t i = 0; i < cabinet_getPanelCount(cabinet); ++i) {
        const char* format = cabinet_getPanel(cabinet, i)->szFormat;
        if (format[0] != '\0' && !cabinet_isPatchportNamingFormatValid(name.c_str(), format, nullptr, false))
            return false;
    }
    return true;
}

} // namespace

// Entry i of the list is suggested position i, so the control must not sort;
// cabmanip_generalBoxFields accordingly gives its combo box no CBS_SORT.
void ManipulateCabinetDialog::fillPositionList(int id, int32_t selection) const
{
    SendDlgItemMessage(hwnd, id, CB_RESETCONTENT, 0, 0);
    for (int32_t i = 0; i < cabinet_countSuggPos(); ++i)
        SendDlgItemMessage(hwnd, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cabinet_getSuggPosText(i)));
    // An index outside the list leaves nothing selected, a state that selectedPosition later turns
    // into index 0.
    SendDlgItemMessage(hwnd, id, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
}

int32_t ManipulateCabinetDialog::selectedPosition(int id) const
{
    const LRESULT selected = SendDlgItemMessage(hwnd, id, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected, so the lower bound
    // catches that case.
    if (selected >= 0 && selected < cabinet_countSuggPos())
        return static_cast<int32_t>(selected);
    SendDlgItemMessage(hwnd, id, CB_SETCURSEL, 0, 0);
    return 0;
}

bool ManipulateCabinetDialog::checkName(const tagCABINET* edited, bool generalBox, int id, std::string& name) const
{
    // Trimming comes before the tests, so a name of blanks counts as empty and " A1 " is looked up
    // as "A1".
    name = cabmanip_trimmed(name);
    if (name.empty()) {
        refuse(hwnd, RingString(generalBox ? MSGID_GENERAL_BOX_MUST_HAVE_NAME : MSGID_CABINET_MUST_HAVE_ID), id);
        return false;
    }
    const tagCABINET* owner = cabinet_find(name.c_str());
    // Finding the edited record itself means that its name is unchanged; with edited null, as for
    // a new record, any owner is a refusal.
    if (owner != nullptr && owner != edited) {
        refuse(hwnd, RingString(generalBox ? MSGID_GENERAL_BOX_NAME_MUST_BE : MSGID_CABINET_ID_MUST_BE_UNIQUE), id);
        return false;
    }
    // An unchanged name was checked against the formats when it was given.
    if (edited != nullptr && owner == nullptr && !panelsFitName(edited, name)) {
        // Reached for an existing record whose new name is free but does not suit the format of
        // one of its panels.
        cabmanip_refuseRename(hwnd, generalBox, id);
        return false;
    }
    return true;
}

bool ManipulateCabinetDialog::checkCabinetId(const tagCABINET* edited, std::string& name) const
{
    return checkName(edited, false, CABDLGS_IDC_CABINET_ID, name);
}

std::string ManipulateCabinetDialog::fieldText(int id, int32_t size) const
{
    // The extra character is for the terminator, which GetDlgItemText counts too: size 16 needs a
    // buffer of 17.
    std::vector<char> text(static_cast<size_t>(size) + 1, '\0');
    GetDlgItemText(hwnd, id, text.data(), size + 1);
    return text.data();
}

void ManipulateCabinetDialog::limitText(int id, int32_t size) const
{
    // EM_LIMITTEXT restricts what the user enters, not text set by the program, so fieldText keeps
    // its own bound.
    SendDlgItemMessage(hwnd, id, EM_LIMITTEXT, static_cast<WPARAM>(size), 0);
}

std::vector<PlatDialogItem> cabmanip_generalBoxFields(int nameId, int descriptionId, int commentsId, int positionId)
{
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
    // Each label stands directly before its control, because a label's mnemonic moves the focus to
    // the next control that can take it.
    return {
        DlgLText("&Name:", -1, 7, 9, 70, 8),
        DlgEditText(nameId, 80, 7, 80, 12, edit),
        DlgLText("&Description:", -1, 7, 27, 70, 8),
        DlgEditText(descriptionId, 80, 25, 168, 12, edit),
        DlgLText("Co&mments:", -1, 7, 45, 70, 8),
        DlgEditText(commentsId, 80, 43, 212, 36, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP),
        DlgLText("&Graphical position:", -1, 7, 87, 70, 8),
        DlgComboBox(positionId, 80, 85, 100, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
    };
}

std::string cabmanip_trimmed(const std::string& text)
{
    // gen_trimBlanks changes a C string in place, hence the writable copy with its own terminator.
    std::vector<char> trimmed(text.begin(), text.end());
    trimmed.push_back('\0');
    gen_trimBlanks(trimmed.data());
    return trimmed.data();
}

void cabmanip_refuseRename(HWND dialog, bool generalBox, int id)
{
    // The cabinet's message has a mark to fill with the kind of port, while the general box's is
    // used as it is.
    refuse(dialog,
           generalBox ? std::string(RingString(MSGID_GENERAL_BOX_NAME_AND_OR))
                      : RingStringFilled(MSGID_THIS_CABINET_ID_CAUSES_NAMES, "patchport"),
           id);
}
