/*
 * Lets the user edit a query as rows of four combo boxes: field, operator, value and connector.
 * The template holds one hidden model row; onInitDialog measures it, and addRow makes copies of it
 * with consecutive ids, so a control id tells its row and column. Removed rows are hidden and
 * their controls used again. While the dialog is open the controls hold the state: Previous and
 * Next just refill the rows from the history. OK checks the rows, rebuilds the caller's query from
 * them and adds its text to the history.
 */
#include "main/querydlg.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/gennum.h"
#include "di/gentext.h"
#include "di/genwin.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/ocl.h"

namespace {

constexpr int32_t MSG_YES = 5691;
constexpr int32_t MSG_NO = 5692;
constexpr int32_t MSG_Y = 5694;
constexpr int32_t MSG_N = 5695;
constexpr int32_t MSG_CHOOSE_EQUAL = 5875;
constexpr int32_t MSG_YES_OR_NO = 5876;
constexpr int32_t MSG_INTEGER = 5877;
// Also the distance between the base ids of two rows; rowOf and onCommand divide by it.
constexpr int ROW_COLUMNS = 4;
constexpr size_t CAPTION_SIZE = 256;
constexpr int32_t OBJECTS_ROOM = 1024;

// Offsets from a row's base id. They also count from QUERYDLG_IDC_FIELD in the template, so the
// order here, the template ids and columnX_ must agree.
enum RowColumn { COL_FIELD = 0, COL_OPERATOR, COL_VALUE, COL_CONNECTOR };

LRESULT send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendDlgItemMessage(dialog, id, message, wParam, lParam);
}

int addString(HWND dialog, int id, const char* text, LPARAM data)
{
    const int at = static_cast<int>(send(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    // A sorted box puts the new item at its sorted place, so the data must go to the index that
    // CB_ADDSTRING returned.
    send(dialog, id, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
    return at;
}

// The selected item's text; empty without a selection.
std::string selectedText(HWND dialog, int id)
{
    const LRESULT at = send(dialog, id, CB_GETCURSEL);
    if (at < 0)
        return {};
    const LRESULT length = send(dialog, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(at));
    // CB_GETLBTEXTLEN leaves out the terminating null, so one more character is needed; an error
    // leaves room for the null alone.
    std::string text(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
    send(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

// Selects the item of that text; false when the list has none.
bool selectText(HWND dialog, int id, const char* text)
{
    // The -1 makes the search cover the list from its first item. The whole text must match, but
    // case does not count.
    const LRESULT at = send(dialog, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    if (at < 0)
        return false;
    send(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(at));
    return true;
}

// -1 stands for no selection. The data stored in this dialog are pointers and small numbers from 0
// up, so they do not collide with it.
LPARAM selectedData(HWND dialog, int id)
{
    const LRESULT at = send(dialog, id, CB_GETCURSEL);
    return at < 0 ? -1 : send(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(at));
}

std::string controlText(HWND dialog, int id)
{
    // Has the same limit as CB_LIMITTEXT in addRow, so a value typed in full is not cut here.
    char text[QUERY_MAX_VALUE + 1] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// The control's text formatted with the type's name ("%s Filter").
void formatText(HWND window, const char* name)
{
    // The window's own text is the format, and the result written back no longer holds the "%s".
    // The text is therefore formatted once for each new window.
    char format[CAPTION_SIZE] = {};
    GetWindowText(window, format, sizeof format);
    char text[CAPTION_SIZE * 2] = {};
    std::snprintf(text, sizeof text, format, name);
    SetWindowText(window, text);
}

bool isYesOrNo(const std::string& text)
{
    for (int32_t id : {MSG_Y, MSG_YES, MSG_N, MSG_NO})
        if (lstrcmpi(text.c_str(), RingString(id)) == 0)
            return true;
    return false;
}

PlatDialog queryTemplate()
{
    // The boxes from QUERYDLG_IDC_FIELD to QUERYDLG_IDC_CONNECTOR are the models for the rows.
    // QUERYDLG_IDC_SECOND_ROW serves to measure the row distance, here 34 - 18 = 16 dialog units.
    // The y of More and Less is provisional, as updateButtons moves them below the last row.
    std::vector<PlatDialogItem> items{
        DlgLText("Select %s where", QUERYDLG_IDC_WHERE, 8, 6, 200, 8),
        DlgComboBox(QUERYDLG_IDC_FIELD, 8, 18, 90, 120, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        DlgComboBox(QUERYDLG_IDC_OPERATOR, 102, 18, 30, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgComboBox(QUERYDLG_IDC_VALUE, 136, 18, 110, 120,
                    CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, CBS_SIMPLE),
        DlgComboBox(QUERYDLG_IDC_CONNECTOR, 250, 18, 36, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgComboBox(QUERYDLG_IDC_SECOND_ROW, 8, 34, 90, 120, CBS_DROPDOWNLIST | WS_VSCROLL),
        DlgPushButton("&More", QUERYDLG_IDC_MORE, 8, 146, 40, 14, WS_TABSTOP),
        DlgPushButton("&Less", QUERYDLG_IDC_LESS, 52, 146, 40, 14, WS_TABSTOP),
        DlgDefPushButton("OK", IDOK, 296, 18, 50, 14, WS_TABSTOP),
        DlgPushButton("Cancel", IDCANCEL, 296, 36, 50, 14, WS_TABSTOP),
        DlgPushButton("&Help", IDC_DIALOG_HELP, 296, 54, 50, 14, WS_TABSTOP),
        DlgGroupBox("Recall", -1, 292, 76, 58, 52),
        DlgPushButton("&Previous", QUERYDLG_IDC_PREVIOUS, 296, 88, 50, 14, WS_TABSTOP),
        DlgPushButton("&Next", QUERYDLG_IDC_NEXT, 296, 106, 50, 14, WS_TABSTOP),
    };
    return PlatDialog{QUERYDLG_DIALOG,
                      0,
                      "%s Filter",
                      DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                      0,
                      0,
                      356,
                      168,
                      std::move(items),
                      "MS Sans Serif",
                      8};
}

} // namespace

// Returns the distinct texts of a field, sorted. The limit counts distinct texts and ends the
// reading, so the result holds the first ones met, not the smallest: B, A, C with limit 2 stops
// after A and returns A, B.
std::vector<std::string> querydlg_valueProposals(const RecordType* type, const RecordField* field, size_t limit)
{
    OCL objects = ocl_new(OBJECTS_ROOM);
    type->collectObjects(&objects);
    std::vector<std::string> values;
    std::unordered_set<std::string> seen;
    for (int32_t i = 0; i < ocl_size(objects) && values.size() < limit; ++i) {
        std::string text = field->getTextValue(reinterpret_cast<const void*>(ocl_at(objects, i)));
        // insert takes a copy, which leaves text free to be moved into values.
        if (seen.insert(text).second)
            values.push_back(std::move(text));
    }
    ocl_del(objects);
    std::sort(values.begin(), values.end(),
              [](const std::string& a, const std::string& b) { return lstrcmpA(a.c_str(), b.c_str()) < 0; });
    return values;
}

QueryDefinitionDialog::QueryDefinitionDialog() : WinDialog(QUERYDLG_HELP, 0) {}

// history and query are kept as plain pointers and must outlive the modal loop. The query needs
// its record type set, since the dialog reads names and fields from it; its conditions are
// replaced only in buildQuery, after OK.
bool QueryDefinitionDialog::run(HWND parent, QueryHistory* history, QueryDefinition* query)
{
    history_ = history;
    query_ = query;
    recordType_ = query->getRecordType();
    // The dialog carries its own template; registering again replaces it.
    plat_registerDialog(main_getModule(), queryTemplate());
    return doModal(parent, QUERYDLG_DIALOG);
}

BOOL QueryDefinitionDialog::onInitDialog(HWND focusControl)
{
    // A dialog run again gets new windows: no row of the last run stands.
    rowCount_ = freeCount_ = 0;
    nextId_ = QUERYDLG_FIRST_ROW_ID;
    formatText(hwnd, recordType_->getName());
    formatText(GetDlgItem(hwnd, QUERYDLG_IDC_WHERE), recordType_->getName());
    // Relies on the five template ids being consecutive. The hidden controls are still needed for
    // measuring and as models for new rows.
    for (int id = QUERYDLG_IDC_FIELD; id <= QUERYDLG_IDC_SECOND_ROW; ++id)
        ShowWindow(GetDlgItem(hwnd, id), SW_HIDE);
    const RECT first = getDlgItemRect(QUERYDLG_IDC_FIELD);
    rowHeight_ = getDlgItemRect(QUERYDLG_IDC_SECOND_ROW).top - first.top;
    firstRowY_ = first.top;
    for (int c = 0; c < ROW_COLUMNS; ++c)
        columnX_[c] = getDlgItemRect(QUERYDLG_IDC_FIELD + c).left;
    // Leaves the history cursor on the newest text, so the first Previous recalls the one before
    // it.
    history_->rewind();
    // Must follow the measuring and the rewind: placing rows uses the sizes, and updateButtons
    // asks the history.
    showQuery(*query_);
    return WinDialog::onInitDialog(focusControl);
}

// With a first row at 30 and a height of 24, row 2 lies at 2 * 24 + 30 = 78. An index equal to
// rowCount_ gives the place just below the last row.
int QueryDefinitionDialog::rowY(int index) const
{
    return index * rowHeight_ + firstRowY_;
}

// Appends a row. The connector is the one in front of the new row, so it is selected in the box of
// the row before.
void QueryDefinitionDialog::addRow(QueryConnector connector, const RecordField* field, QueryOperator op,
                                   const char* value)
{
    LOCALASSERT(rowCount_ < QUERY_MAX_CONDITIONS);
    // A new id block is taken only when no removed row is waiting, so no more than
    // QUERY_MAX_CONDITIONS blocks are ever created in one run.
    const bool reused = freeCount_ > 0;
    int base = nextId_;
    if (reused) {
        base = freeIds_[--freeCount_];
    } else {
        nextId_ += ROW_COLUMNS;
    }
    Row& row = rows_[rowCount_];
    row.base = base;
    // A reused value box may still list the proposals of another field; null forces a refill when
    // it is next opened.
    row.proposals = nullptr;
    const int y = rowY(rowCount_);
    // The tab order follows the z-order, so each control is put behind the one before it, starting
    // behind the last row's connector or, for the first row, the label.
    HWND after = rowCount_ == 0 ? GetDlgItem(hwnd, QUERYDLG_IDC_WHERE)
                                : GetDlgItem(hwnd, rows_[rowCount_ - 1].base + COL_CONNECTOR);
    ++rowCount_;
    for (int c = 0; c < ROW_COLUMNS; ++c) {
        HWND control = reused ? GetDlgItem(hwnd, base + c)
                              : gen_createControlFromTemplate(hwnd, QUERYDLG_IDC_FIELD + c, base + c, columnX_[c], y);
        LOCALASSERT(control != nullptr);
        if (reused)
            SetWindowPos(control, nullptr, columnX_[c], y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // The new row is the last one and has nothing to connect to yet.
        ShowWindow(control, c == COL_CONNECTOR ? SW_HIDE : SW_SHOW);
        after = control;
    }
    send(hwnd, base + COL_VALUE, CB_LIMITTEXT, QUERY_MAX_VALUE);
    if (rowCount_ > 1) {
        const int previous = rows_[rowCount_ - 2].base + COL_CONNECTOR;
        ShowWindow(GetDlgItem(hwnd, previous), SW_SHOW);
        selectText(hwnd, previous, QueryCondition::connectorText(connector));
    }
    fillRowLists(row, field);
    // Comes after fillRowLists, which fills the list and may keep the old choice of a reused row.
    // An operator missing from the list, such as "<" for a yes/no field, leaves the choice made
    // there.
    selectText(hwnd, base + COL_OPERATOR, QueryCondition::operatorText(op));
    SetDlgItemText(hwnd, base + COL_VALUE, value);
    updateButtons();
}

// Refills the lists for a field while keeping the operator and connector chosen so far. The field
// comes as an argument because the reset drops the selection it would be read from.
void QueryDefinitionDialog::fillRowLists(const Row& row, const RecordField* field)
{
    const int base = row.base;
    send(hwnd, base + COL_FIELD, CB_RESETCONTENT);
    for (int32_t i = 0; i < recordType_->getFieldCount(); ++i) {
        const RecordField* f = recordType_->getField(i);
        addString(hwnd, base + COL_FIELD, f->getName(), reinterpret_cast<LPARAM>(f));
    }
    selectText(hwnd, base + COL_FIELD, field->getName());

    // Read before the reset, which would lose it.
    const std::string op = selectedText(hwnd, base + COL_OPERATOR);
    send(hwnd, base + COL_OPERATOR, CB_RESETCONTENT);
    // The two for a yes/no field are "=" and "<>", which must therefore stay the first operators
    // of the enum.
    const int32_t operators = field->getKind() == FieldKind::YesNo ? 2 : QUERY_OPERATOR_COUNT;
    for (int32_t i = 0; i < operators; ++i)
        addString(hwnd, base + COL_OPERATOR, QueryCondition::operatorText(static_cast<QueryOperator>(i)), i);
    // After a change from a number field with "<" to a yes/no field, "<" is not found and "=" is
    // selected.
    if (op.empty() || !selectText(hwnd, base + COL_OPERATOR, op.c_str()))
        send(hwnd, base + COL_OPERATOR, CB_SETCURSEL, 0);

    const std::string connector = selectedText(hwnd, base + COL_CONNECTOR);
    send(hwnd, base + COL_CONNECTOR, CB_RESETCONTENT);
    addString(hwnd, base + COL_CONNECTOR, QueryCondition::connectorText(QC_AND), QC_AND);
    addString(hwnd, base + COL_CONNECTOR, QueryCondition::connectorText(QC_OR), QC_OR);
    // A new row has no connector selected; addRow selects one when a further row follows.
    if (!connector.empty())
        selectText(hwnd, base + COL_CONNECTOR, connector.c_str());
}

void QueryDefinitionDialog::addRowLikeLast()
{
    if (rowCount_ == 0) {
        // The "*" is the same start value that parse uses when it could read no condition.
        addRow(QC_AND, recordType_->getField(0), QO_EQUAL, "*");
        return;
    }
    const Row& last = rows_[rowCount_ - 1];
    const auto op = static_cast<QueryOperator>(selectedData(hwnd, last.base + COL_OPERATOR));
    addRow(QC_AND, rowField(last), op < 0 ? QO_EQUAL : op, controlText(hwnd, last.base + COL_VALUE).c_str());
}

void QueryDefinitionDialog::removeLastRow()
{
    LOCALASSERT(rowCount_ > 0);
    const Row& last = rows_[--rowCount_];
    for (int c = 0; c < ROW_COLUMNS; ++c)
        ShowWindow(GetDlgItem(hwnd, last.base + c), SW_HIDE);
    // The controls stay alive under their ids. addRow takes the block freed last first.
    freeIds_[freeCount_++] = last.base;
    if (rowCount_ > 0)
        ShowWindow(GetDlgItem(hwnd, rows_[rowCount_ - 1].base + COL_CONNECTOR), SW_HIDE);
    updateButtons();
}

void QueryDefinitionDialog::showQuery(const QueryDefinition& query)
{
    while (rowCount_ > 0)
        removeLastRow();
    for (int32_t i = 0; i < query.getConditionCount() && i < QUERY_MAX_CONDITIONS; ++i) {
        const QueryCondition* c = query.getCondition(i);
        // A condition stores the connector behind it, while addRow wants the one in front. For a
        // and b or c the calls get "and", "and", "or"; the first is not used.
        const QueryConnector connector = i > 0 ? query.getCondition(i - 1)->getConnector() : QC_AND;
        addRow(connector, c->getField(), c->getOperator(), c->getText());
    }
    // Needed for a query without conditions, where neither loop has updated the buttons.
    updateButtons();
}

void QueryDefinitionDialog::updateButtons()
{
    const int y = rowY(rowCount_);
    for (int id : {QUERYDLG_IDC_MORE, QUERYDLG_IDC_LESS}) {
        const RECT r = getDlgItemRect(id);
        SetWindowPos(GetDlgItem(hwnd, id), nullptr, r.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EnableWindow(GetDlgItem(hwnd, QUERYDLG_IDC_MORE), rowCount_ < QUERY_MAX_CONDITIONS);
    // Less is disabled at one row, so the user cannot remove the last one.
    EnableWindow(GetDlgItem(hwnd, QUERYDLG_IDC_LESS), rowCount_ >= 2);
    EnableWindow(GetDlgItem(hwnd, QUERYDLG_IDC_PREVIOUS), history_->hasPrevious());
    EnableWindow(GetDlgItem(hwnd, QUERYDLG_IDC_NEXT), history_->hasNext());
}

QueryDefinitionDialog::Row* QueryDefinitionDialog::rowOf(int id)
{
    if (id < QUERYDLG_FIRST_ROW_ID)
        return nullptr;
    // Offset 6 from the first row id gives 6 % 4 = 2, so the base is at offset 4. Just the rows in
    // use are searched; ids of removed rows give null.
    const int base = id - (id - QUERYDLG_FIRST_ROW_ID) % ROW_COLUMNS;
    for (int i = 0; i < rowCount_; ++i)
        if (rows_[i].base == base)
            return &rows_[i];
    return nullptr;
}

const RecordField* QueryDefinitionDialog::rowField(const Row& row) const
{
    const LPARAM field = selectedData(hwnd, row.base + COL_FIELD);
    LOCALASSERT(field != -1);
    return reinterpret_cast<const RecordField*>(field);
}

void QueryDefinitionDialog::fillValueProposals(Row& row, const RecordField* field)
{
    const int id = row.base + COL_VALUE;
    // CB_RESETCONTENT also empties the edit field, so the typed text is saved here and put back at
    // the end.
    const std::string typed = controlText(hwnd, id);
    send(hwnd, id, CB_RESETCONTENT);
    switch (field->getKind()) {
    case FieldKind::YesNo:
        addString(hwnd, id, RingString(MSG_YES), 1);
        addString(hwnd, id, RingString(MSG_NO), 0);
        break;
    case FieldKind::Enumeration:
        for (int32_t i = 0; i < field->getEnumCount(); ++i)
            addString(hwnd, id, field->getEnumText(i), i);
        break;
    default: {
        // The proposals come from reading the record type's objects, which can take a while.
        const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        for (const std::string& v : querydlg_valueProposals(recordType_, field, QUERYDLG_MAX_PROPOSALS))
            addString(hwnd, id, v.c_str(), 0);
        SetCursor(previous);
        break;
    }
    }
    // onCommand compares this with the row's field, so the list is built again only after the
    // field has changed.
    row.proposals = field;
    SetDlgItemText(hwnd, id, typed.c_str());
}

void QueryDefinitionDialog::recall(const char* text)
{
    // Holds because updateButtons enables Previous and Next only when the history has a text in
    // that direction.
    LOCALASSERT(text != nullptr);
    QueryDefinition recalled;
    // Must come before parse, which looks up the fields in the record type.
    recalled.setRecordType(recordType_);
    recalled.parse(text);
    showQuery(recalled);
}

LRESULT QueryDefinitionDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case QUERYDLG_IDC_MORE:
        addRowLikeLast();
        return 0;
    case QUERYDLG_IDC_LESS:
        removeLastRow();
        return 0;
    case QUERYDLG_IDC_PREVIOUS:
        recall(history_->previous());
        return 0;
    case QUERYDLG_IDC_NEXT:
        recall(history_->next());
        return 0;
    default:
        break;
    }
    Row* row = rowOf(id);
    if (!row)
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    const int column = (id - QUERYDLG_FIRST_ROW_ID) % ROW_COLUMNS;
    if (column == COL_FIELD && notificationCode == CBN_SELCHANGE) {
        // The typed value is kept; its proposals are renewed when the list is next opened.
        fillRowLists(*row, rowField(*row));
    } else if (column == COL_VALUE && notificationCode == CBN_DROPDOWN) {
        const RecordField* field = rowField(*row);
        if (field != row->proposals)
            fillValueProposals(*row, field);
    }
    return 0;
}

// Stops at the first row with a bad value, shows the message and puts the focus on the control to
// correct. Text and enumeration values pass unchecked.
bool QueryDefinitionDialog::validate()
{
    for (int i = 0; i < rowCount_; ++i) {
        const Row& row = rows_[i];
        const RecordField* field = rowField(row);
        const std::string value = controlText(hwnd, row.base + COL_VALUE);
        const char* message = nullptr;
        int control = row.base + COL_VALUE;
        if (field->getKind() == FieldKind::YesNo) {
            const LPARAM op = selectedData(hwnd, row.base + COL_OPERATOR);
            if (op != QO_EQUAL && op != QO_NOTEQUAL) {
                message = RingString(MSG_CHOOSE_EQUAL);
                control = row.base + COL_OPERATOR;
            } else if (!isYesOrNo(value)) {
                message = RingString(MSG_YES_OR_NO);
            }
        } else if (field->getKind() == FieldKind::Integer) {
            int32_t valid = 0;
            int32_t empty = 0;
            gen_ulGetDlgItemDecimal(hwnd, row.base + COL_VALUE, &valid, &empty);
            // An empty integer passes and is later read as 0 by setValue.
            if (!valid && !empty)
                message = RingString(MSG_INTEGER);
        } else if (field->getKind() == FieldKind::Real) {
            float number = 0;
            // The returned text is the error message, null when the number is valid. The number
            // itself is dropped here; setValue reads it again.
            message = gen_validateFloat(value.c_str(), &number);
        }
        if (message) {
            gen_messageInfo(message);
            SetFocus(GetDlgItem(hwnd, control));
            return false;
        }
    }
    return true;
}

// Runs after validate and replaces the conditions of the caller's query. Each row gives its own
// connector, and the last row gets QC_END whatever its hidden box holds.
void QueryDefinitionDialog::buildQuery()
{
    query_->clear();
    for (int i = 0; i < rowCount_; ++i) {
        const Row& row = rows_[i];
        const LPARAM op = selectedData(hwnd, row.base + COL_OPERATOR);
        LOCALASSERT(op >= 0 && op < QUERY_OPERATOR_COUNT);
        QueryConnector connector = QC_END;
        if (i < rowCount_ - 1) {
            const LPARAM c = selectedData(hwnd, row.base + COL_CONNECTOR);
            LOCALASSERT(c == QC_AND || c == QC_OR);
            connector = static_cast<QueryConnector>(c);
        }
        QueryCondition* condition = query_->addCondition(rowField(row), static_cast<QueryOperator>(op), connector);
        condition->setValue(controlText(hwnd, row.base + COL_VALUE).c_str());
    }
}

LRESULT QueryDefinitionDialog::onOK()
{
    // Returning without EndDialog keeps the dialog open for the correction.
    if (!validate())
        return 0;
    buildQuery();
    history_->remember(query_->toText().c_str());
    EndDialog(hwnd, IDOK);
    return 0;
}
