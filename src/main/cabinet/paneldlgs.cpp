// ADD_PANELS, ENTER_PANEL_IDS and PANEL_ATTRIBUTES: new panels for a cabinet
// or general box, named row by row in one unit of work, and the attributes
// of one panel. Enter Panel IDs clones its entry rows at run time and keeps
// the texts of the rows scrolled out of view in strings of its own.
#include "main/cabinet/paneldlgs.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "cabmanip.h"
#include "di/cabinet.h"
#include "di/gen.h"
#include "di/panel.h"
#include "main/cabinet/cabdlgs.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t kPaneldlgsWaitCursor = 32514;
constexpr int32_t kPaneldlgsIdSize = 2;
constexpr int32_t kPaneldlgsDescriptionSize = 32;
constexpr int32_t kPaneldlgsFormatSize = 79;
constexpr int32_t kPaneldlgsPanelLimit = 100;

// The id without its leading blanks is empty.
bool paneldlgsBlankId(const std::string& id)
{
    return id.find_first_not_of(" \t") == std::string::npos;
}

std::string paneldlgsControlText(HWND control, int32_t size)
{
    std::string text(static_cast<size_t>(size) + 1, '\0');
    GetWindowText(control, text.data(), size + 1);
    text.resize(text.find('\0'));
    return text;
}

std::string paneldlgsText(HWND dialog, int id, int32_t size)
{
    return paneldlgsControlText(GetDlgItem(dialog, id), size);
}

// The warning of a number out of range, the field selected.
void paneldlgsRefuseNumber(HWND dialog, int id, int32_t messageId, int32_t upper)
{
    std::string text = RingString(messageId);
    if (const size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(upper));
    int pressed = 0;
    gen_messageBox(&pressed, dialog, text.c_str(), main_getCaption(), MB_OK | MB_ICONEXCLAMATION);
    gen_selectField(dialog, id);
}

// A decimal field of 1 to upper; refused (told) otherwise.
bool paneldlgsReadCount(HWND dialog, int id, int32_t messageId, int32_t upper, int32_t& value)
{
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t typed = gen_ulGetDlgItemDecimal(dialog, id, &valid, &empty);
    if (!valid || empty) {
        gen_invalidEditValue(dialog, id);
        return false;
    }
    if (typed < 1 || typed > static_cast<uint32_t>(upper)) {
        paneldlgsRefuseNumber(dialog, id, messageId, upper);
        return false;
    }
    value = static_cast<int32_t>(typed);
    return true;
}

// The format is valid for a cabinet of that name; otherwise the validator
// has told why and the caret stands where it stopped.
bool paneldlgsFormatValid(HWND dialog, int comboId, const char* cabinetName, const std::string& format)
{
    int32_t position = 0;
    if (cabinet_isPatchportNamingFormatValid(cabinetName, format.c_str(), &position, true))
        return true;
    SetFocus(GetDlgItem(dialog, comboId));
    SendDlgItemMessage(dialog, comboId, CB_SETEDITSEL, 0, MAKELPARAM(position, position));
    return false;
}

void paneldlgsFillFormats(HWND dialog, int comboId, const char* format)
{
    SendDlgItemMessage(dialog, comboId, CB_LIMITTEXT, kPaneldlgsFormatSize, 0);
    cabinet_fillNamingFormatCombo(GetDlgItem(dialog, comboId));
    SetDlgItemText(dialog, comboId, format);
}

void paneldlgsError(HWND dialog, int32_t messageId, int selectId)
{
    util_appMessageBox(RingString(messageId), MB_OK | MB_ICONERROR);
    if (selectId != 0)
        gen_selectField(dialog, selectId);
}

std::string paneldlgsTitled(HWND dialog, int id, const char* name)
{
    std::string title = paneldlgsText(dialog, id, 255);
    if (const size_t at = title.find("%s"); at != std::string::npos)
        title.replace(at, 2, name);
    return title;
}

} // namespace

bool EnterPanelIdsDialog::run(HWND parent, tagCABINET* cabinet, int32_t count, int32_t rows, int32_t columns,
                              bool rowFirst, const std::string& format)
{
    cabinet_ = cabinet;
    count_ = count;
    rows_ = rows;
    columns_ = columns;
    rowFirst_ = rowFirst;
    format_ = format;
    return doModal(parent, PANELDLGS_ENTER_IDS_DIALOG);
}

BOOL EnterPanelIdsDialog::onInitDialog(HWND)
{
    SetDlgItemText(hwnd, PANELDLGS_IDC_TITLE, paneldlgsTitled(hwnd, PANELDLGS_IDC_TITLE, cabinet_->szId).c_str());
    const RECT first = getDlgItemRect(PANELDLGS_IDC_ID_TEMPLATE);
    const RECT second = getDlgItemRect(PANELDLGS_IDC_SECOND_ID_TEMPLATE);
    rowPitch_ = second.top - first.top;
    firstRowTop_ = first.top;
    RECT area = getDlgItemRect(PANELDLGS_IDC_ENTRY_FRAME);
    LOCALASSERT(rowPitch_ > 0);
    visibleRows_ = (area.bottom - firstRowTop_) / rowPitch_;
    LOCALASSERT(visibleRows_ > 0);
    // The frame and the bar end at the last whole row.
    const int remainder = (area.bottom - firstRowTop_) - visibleRows_ * rowPitch_;
    for (const int id : {PANELDLGS_IDC_ENTRY_FRAME, PANELDLGS_IDC_SCROLL}) {
        const RECT r = getDlgItemRect(id);
        MoveWindow(GetDlgItem(hwnd, id), r.left, r.top, r.right - r.left, r.bottom - r.top - remainder, TRUE);
    }
    ids_.assign(static_cast<size_t>(count_), std::string());
    descriptions_.assign(static_cast<size_t>(count_), std::string());
    visibleRows_ = std::min(visibleRows_, static_cast<int>(count_));
    firstVisible_ = 0;
    const RECT idRect = getDlgItemRect(PANELDLGS_IDC_ID_TEMPLATE);
    const RECT descriptionRect = getDlgItemRect(PANELDLGS_IDC_DESCRIPTION_TEMPLATE);
    for (int row = 0; row < visibleRows_; ++row) {
        const int y = row * rowPitch_ + firstRowTop_;
        HWND id = gen_createControlFromTemplate(hwnd, PANELDLGS_IDC_ID_TEMPLATE, PANELDLGS_IDC_FIRST_ID + 2 * row,
                                                idRect.left, y + (rowPitch_ - (idRect.bottom - idRect.top)) / 2);
        SendMessage(id, EM_LIMITTEXT, kPaneldlgsIdSize, 0);
        ShowWindow(id, SW_SHOW);
        HWND description = gen_createControlFromTemplate(
            hwnd, PANELDLGS_IDC_DESCRIPTION_TEMPLATE, PANELDLGS_IDC_FIRST_ID + 1 + 2 * row, descriptionRect.left,
            y + (rowPitch_ - (descriptionRect.bottom - descriptionRect.top)) / 2);
        SendMessage(description, EM_LIMITTEXT, kPaneldlgsDescriptionSize, 0);
        ShowWindow(description, SW_SHOW);
    }
    scrollBar_ = GetDlgItem(hwnd, PANELDLGS_IDC_SCROLL);
    if (count_ > visibleRows_) {
        SetScrollRange(scrollBar_, SB_CTL, 0, count_ - visibleRows_, FALSE);
        SetScrollPos(scrollBar_, SB_CTL, 0, TRUE);
        ShowWindow(scrollBar_, SW_SHOW);
    } else {
        ShowWindow(scrollBar_, SW_HIDE);
    }
    for (const int id :
         {PANELDLGS_IDC_ID_TEMPLATE, PANELDLGS_IDC_SECOND_ID_TEMPLATE, PANELDLGS_IDC_DESCRIPTION_TEMPLATE})
        ShowWindow(GetDlgItem(hwnd, id), SW_HIDE);
    SetFocus(idEdit(0));
    return FALSE;
}

void EnterPanelIdsDialog::saveRows()
{
    for (int row = 0; row < visibleRows_; ++row) {
        ids_[static_cast<size_t>(firstVisible_ + row)] = paneldlgsControlText(idEdit(row), kPaneldlgsIdSize);
        descriptions_[static_cast<size_t>(firstVisible_ + row)] =
            paneldlgsControlText(descriptionEdit(row), kPaneldlgsDescriptionSize);
    }
}

void EnterPanelIdsDialog::loadRows()
{
    for (int row = 0; row < visibleRows_; ++row) {
        SetWindowText(idEdit(row), ids_[static_cast<size_t>(firstVisible_ + row)].c_str());
        SetWindowText(descriptionEdit(row), descriptions_[static_cast<size_t>(firstVisible_ + row)].c_str());
    }
}

void EnterPanelIdsDialog::scrollTo(int position)
{
    position = std::clamp(position, 0, static_cast<int>(count_) - visibleRows_);
    SetScrollPos(scrollBar_, SB_CTL, position, TRUE);
    if (position == firstVisible_)
        return;
    saveRows();
    firstVisible_ = position;
    loadRows();
}

void EnterPanelIdsDialog::scrollToRow(int panel)
{
    if (panel < firstVisible_ || panel >= firstVisible_ + visibleRows_)
        scrollTo(std::min(panel, static_cast<int>(count_) - visibleRows_));
    SetFocus(idEdit(panel - firstVisible_));
}

void EnterPanelIdsDialog::onScroll(UINT code, int thumb)
{
    const int page = visibleRows_ - 1;
    int position = firstVisible_;
    switch (code) {
    case SB_LINEUP:
        position -= 1;
        break;
    case SB_LINEDOWN:
        position += 1;
        break;
    case SB_PAGEUP:
        position -= page;
        break;
    case SB_PAGEDOWN:
        position += page;
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = count_ - visibleRows_;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        position = thumb;
        break;
    default:
        return;
    }
    scrollTo(position);
}

LRESULT EnterPanelIdsDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL) {
        onScroll(LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
        return 1;
    }
    return WinDialog::handleMessage(message, wParam, lParam);
}

LRESULT EnterPanelIdsDialog::onOK()
{
    saveRows();
    for (size_t i = 0; i < ids_.size(); ++i) {
        const std::string& id = ids_[i];
        int32_t refusal = 0;
        if (paneldlgsBlankId(id))
            refusal = MSGID_ENTER_PANEL_ID;
        else if (cabinet_findPanel(cabinet_, id.c_str()) != nullptr ||
                 std::find(ids_.begin(), ids_.begin() + static_cast<std::ptrdiff_t>(i), id) !=
                     ids_.begin() + static_cast<std::ptrdiff_t>(i))
            refusal = MSGID_ENTER_UNIQUE_PANEL_ID;
        if (refusal != 0) {
            paneldlgsError(hwnd, refusal, 0);
            scrollToRow(static_cast<int>(i));
            return 0;
        }
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    for (size_t i = 0; i < ids_.size(); ++i)
        cabinet_addPanel(cabinet_, ids_[i].c_str(), rows_, columns_, format_.c_str(), descriptions_[i].c_str(),
                         rowFirst_);
    if (!uow_end(RingString(MSGID_ADD_PANELS)))
        return 0;
    EndDialog(hwnd, 1);
    return 1;
}

bool AddPanelsDialog::run(HWND parent, tagCABINET* cabinet)
{
    cabinet_ = cabinet;
    return doModal(parent, PANELDLGS_ADD_DIALOG);
}

BOOL AddPanelsDialog::onInitDialog(HWND)
{
    SetDlgItemText(hwnd, PANELDLGS_IDC_TITLE, paneldlgsTitled(hwnd, PANELDLGS_IDC_TITLE, cabinet_->szId).c_str());
    SetDlgItemText(hwnd, PANELDLGS_IDC_COUNT, "1");
    const tagPANEL* first = cabinet_getPanelCount(cabinet_) > 0 ? cabinet_getPanel(cabinet_, 0) : nullptr;
    if (first != nullptr) {
        SetDlgItemText(hwnd, PANELDLGS_IDC_ROWS, std::to_string(panel_getRowCount(first)).c_str());
        SetDlgItemText(hwnd, PANELDLGS_IDC_COLUMNS, std::to_string(panel_getColumnCount(first)).c_str());
    }
    paneldlgsFillFormats(hwnd, PANELDLGS_IDC_ADD_FORMAT, first != nullptr ? first->szFormat : "");
    CheckRadioButton(hwnd, PANELDLGS_IDC_ADD_ROW_FIRST, PANELDLGS_IDC_ADD_COLUMN_FIRST,
                     first == nullptr || panel_isSequencedRowFirst(first) ? PANELDLGS_IDC_ADD_ROW_FIRST
                                                                          : PANELDLGS_IDC_ADD_COLUMN_FIRST);
    return TRUE;
}

LRESULT AddPanelsDialog::onOK()
{
    const int32_t room = kPaneldlgsPanelLimit - cabinet_getPanelCount(cabinet_);
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t count = gen_ulGetDlgItemDecimal(hwnd, PANELDLGS_IDC_COUNT, &valid, &empty);
    if (!valid || empty) {
        gen_invalidEditValue(hwnd, PANELDLGS_IDC_COUNT);
        return 0;
    }
    if (count < 1 || count > static_cast<uint32_t>(std::max(room, 0))) {
        MessageBeep(MB_ICONEXCLAMATION);
        paneldlgsRefuseNumber(hwnd, PANELDLGS_IDC_COUNT, MSGID_NUMBER_OF_PANELS_MUST_BE, room);
        return 0;
    }
    int32_t rows = 0;
    int32_t columns = 0;
    if (!paneldlgsReadCount(hwnd, PANELDLGS_IDC_ROWS, MSGID_NUMBER_OF_ROWS_MUST_BE, CABDLGS_MAX_PANEL_SIZE, rows) ||
        !paneldlgsReadCount(hwnd, PANELDLGS_IDC_COLUMNS, MSGID_NUMBER_OF_COLUMNS_MUST_BE, CABDLGS_MAX_PANEL_SIZE,
                            columns))
        return 0;
    const bool rowFirst = IsDlgButtonChecked(hwnd, PANELDLGS_IDC_ADD_ROW_FIRST) == BST_CHECKED;
    const std::string format = paneldlgsText(hwnd, PANELDLGS_IDC_ADD_FORMAT, kPaneldlgsFormatSize);
    if (!paneldlgsFormatValid(hwnd, PANELDLGS_IDC_ADD_FORMAT, cabinet_->szId, format))
        return 0;
    EnterPanelIdsDialog ids;
    if (ids.run(hwnd, cabinet_, static_cast<int32_t>(count), rows, columns, rowFirst, format))
        EndDialog(hwnd, 1);
    return 1;
}

bool PanelAttributesDialog::run(HWND parent, tagPANEL* panel)
{
    RECORD_CHECK(panel, TYPE_PANEL);
    panel_ = panel;
    return doModal(parent, PANELDLGS_ATTRIBUTES_DIALOG);
}

BOOL PanelAttributesDialog::onInitDialog(HWND)
{
    ScopedCursor wait(kPaneldlgsWaitCursor);
    SendDlgItemMessage(hwnd, PANELDLGS_IDC_PANEL_ID, EM_LIMITTEXT, kPaneldlgsIdSize, 0);
    SendDlgItemMessage(hwnd, PANELDLGS_IDC_PANEL_DESCRIPTION, EM_LIMITTEXT, kPaneldlgsDescriptionSize, 0);
    SetDlgItemText(hwnd, PANELDLGS_IDC_PANEL_ID, panel_->szId);
    SetDlgItemText(hwnd, PANELDLGS_IDC_PANEL_DESCRIPTION, panel_->szDescription);
    SetDlgItemText(hwnd, PANELDLGS_IDC_ROWS, std::to_string(panel_getRowCount(panel_)).c_str());
    SetDlgItemText(hwnd, PANELDLGS_IDC_COLUMNS, std::to_string(panel_getColumnCount(panel_)).c_str());
    CheckRadioButton(hwnd, PANELDLGS_IDC_ROW_FIRST, PANELDLGS_IDC_COLUMN_FIRST,
                     panel_isSequencedRowFirst(panel_) ? PANELDLGS_IDC_ROW_FIRST : PANELDLGS_IDC_COLUMN_FIRST);
    paneldlgsFillFormats(hwnd, PANELDLGS_IDC_FORMAT, panel_->szFormat);
    return TRUE;
}

LRESULT PanelAttributesDialog::onOK()
{
    ScopedCursor wait(kPaneldlgsWaitCursor);
    const std::string id = paneldlgsText(hwnd, PANELDLGS_IDC_PANEL_ID, kPaneldlgsIdSize);
    if (!checkPanelId(panel_, id.c_str())) {
        gen_selectField(hwnd, PANELDLGS_IDC_PANEL_ID);
        return 0;
    }
    const std::string description = paneldlgsText(hwnd, PANELDLGS_IDC_PANEL_DESCRIPTION, kPaneldlgsDescriptionSize);
    int32_t rows = 0;
    int32_t columns = 0;
    if (!paneldlgsReadCount(hwnd, PANELDLGS_IDC_ROWS, MSGID_NUMBER_OF_ROWS_MUST_BE, CABDLGS_MAX_PANEL_SIZE, rows) ||
        !paneldlgsReadCount(hwnd, PANELDLGS_IDC_COLUMNS, MSGID_NUMBER_OF_COLUMNS_MUST_BE, CABDLGS_MAX_PANEL_SIZE,
                            columns))
        return 0;
    if (panel_countPatchportsToDisconnect(panel_, rows, columns) >= 1) {
        paneldlgsError(hwnd, MSGID_PANEL_CANNOT_BE_SET_TO, PANELDLGS_IDC_ROWS);
        return 0;
    }
    const bool rowFirst = IsDlgButtonChecked(hwnd, PANELDLGS_IDC_ROW_FIRST) == BST_CHECKED;
    const std::string format = paneldlgsText(hwnd, PANELDLGS_IDC_FORMAT, kPaneldlgsFormatSize);
    if (!paneldlgsFormatValid(hwnd, PANELDLGS_IDC_FORMAT, panel_->lpCabinet->szId, format))
        return 0;
    const bool formatChanged = format != panel_->szFormat;
    const bool updateNeeded = panel_isUpdateNeeded(panel_, id.c_str(), description.c_str(), rows, columns, rowFirst);
    if (!formatChanged && !updateNeeded) {
        EndDialog(hwnd, 0);
        return 1;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    if (formatChanged)
        panel_setPatchportNamingFormat(panel_, format.c_str());
    if (updateNeeded)
        panel_update(panel_, id.c_str(), description.c_str(), rows, columns, rowFirst);
    uow_markForUpdate();
    if (!uow_end(RingStringFilled(MSGID_CHANGES_TO_PANEL, panel_->szId).c_str()))
        return 0;
    EndDialog(hwnd, 1);
    return 1;
}

namespace {

PlatDialog paneldlgsAddTemplate()
{
    return dlgtemplate_standard(
        PANELDLGS_ADD_DIALOG, "Add Panels", 250, 130,
        {
            DlgLText("Add panels to %s", PANELDLGS_IDC_TITLE, 7, 7, 236, 8, SS_NOPREFIX),
            DlgLText("&Number of panels:", -1, 7, 24, 90, 8),
            DlgEditText(PANELDLGS_IDC_COUNT, 100, 22, 30, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("&Rows per panel:", -1, 7, 40, 90, 8),
            DlgEditText(PANELDLGS_IDC_ROWS, 100, 38, 30, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("&Columns per panel:", -1, 7, 56, 90, 8),
            DlgEditText(PANELDLGS_IDC_COLUMNS, 100, 54, 30, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("Patchport Naming &Format:", -1, 7, 72, 100, 8),
            DlgComboBox(PANELDLGS_IDC_ADD_FORMAT, 7, 82, 236, 80,
                        CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
            DlgAutoRadioButton("Ro&w First", PANELDLGS_IDC_ADD_ROW_FIRST, 150, 24, 80, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("Col&umn First", PANELDLGS_IDC_ADD_COLUMN_FIRST, 150, 38, 80, 10),
        },
        DlgButtonRow{25, 108, 60, true});
}

PlatDialog paneldlgsIdsTemplate()
{
    return dlgtemplate_standard(
        PANELDLGS_ENTER_IDS_DIALOG, "Enter Panel IDs", 250, 190,
        {
            DlgLText("Enter IDs and descriptions for panels to be added to %s", PANELDLGS_IDC_TITLE, 7, 7, 236, 8,
                     SS_NOPREFIX),
            DlgLText("ID", -1, 14, 20, 24, 8),
            DlgLText("Description", -1, 46, 20, 150, 8),
            DlgControl("", PANELDLGS_IDC_ENTRY_FRAME, WC_STATIC, SS_ETCHEDFRAME, 7, 30, 222, 134),
            DlgEditText(PANELDLGS_IDC_ID_TEMPLATE, 14, 33, 24, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgEditText(PANELDLGS_IDC_SECOND_ID_TEMPLATE, 14, 49, 24, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgEditText(PANELDLGS_IDC_DESCRIPTION_TEMPLATE, 46, 33, 176, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgControl("", PANELDLGS_IDC_SCROLL, WC_SCROLLBAR, SBS_VERT, 231, 30, 10, 134),
        },
        DlgButtonRow{25, 172, 60, true});
}

PlatDialog paneldlgsAttributesTemplate()
{
    return dlgtemplate_standard(
        PANELDLGS_ATTRIBUTES_DIALOG, "Panel Attributes", 250, 130,
        {
            DlgLText("&ID:", -1, 7, 9, 90, 8),
            DlgEditText(PANELDLGS_IDC_PANEL_ID, 100, 7, 30, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("&Description:", -1, 7, 25, 90, 8),
            DlgEditText(PANELDLGS_IDC_PANEL_DESCRIPTION, 100, 23, 143, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("&Rows per panel:", -1, 7, 41, 90, 8),
            DlgEditText(PANELDLGS_IDC_ROWS, 100, 39, 30, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("&Columns per panel:", -1, 7, 57, 90, 8),
            DlgEditText(PANELDLGS_IDC_COLUMNS, 100, 55, 30, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgAutoRadioButton("Ro&w First", PANELDLGS_IDC_ROW_FIRST, 150, 41, 80, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("Col&umn First", PANELDLGS_IDC_COLUMN_FIRST, 150, 55, 80, 10),
            DlgLText("Patchport Naming &Format", -1, 7, 73, 100, 8),
            DlgComboBox(PANELDLGS_IDC_FORMAT, 7, 83, 236, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
        },
        DlgButtonRow{25, 108, 60, true});
}

} // namespace

bool PanelAttributesDialog::checkPanelId(const tagPANEL* panel, const char* id)
{
    if (paneldlgsBlankId(id)) {
        util_appMessageBox(RingString(MSGID_ENTER_PANEL_ID), MB_OK | MB_ICONERROR);
        return false;
    }
    const tagPANEL* named = cabinet_findPanel(panel->lpCabinet, id);
    if (named != nullptr && named != panel) {
        util_appMessageBox(RingString(MSGID_ENTER_UNIQUE_PANEL_ID), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

bool main_addPanels(HWND parent, tagCABINET* cabinet, int x, int y)
{
    RECORD_CHECK(cabinet, TYPE_CABINET);
    if (cabinet_getPanelCount(cabinet) >= kPaneldlgsPanelLimit) {
        gen_messageInfo(RingString(MSGID_THIS_CABINET_OR_GENEERAL_BOX));
        return false;
    }
    AddPanelsDialog dialog;
    dialog.setCentre(x, y);
    return dialog.run(parent, cabinet);
}

bool main_editPanelAttributes(HWND parent, tagPANEL* panel, int x, int y)
{
    PanelAttributesDialog dialog;
    dialog.setCentre(x, y);
    return dialog.run(parent, panel);
}

void paneldlgs_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, paneldlgsAddTemplate());
    plat_registerDialog(module, paneldlgsIdsTemplate());
    plat_registerDialog(module, paneldlgsAttributesTemplate());
}
