// The profile-options tab's rows: made once from the template's row
// controls, filled each time the tab is shown, and the tab's answers to the
// sheet (leaving writes the changed keywords; Cancel asks the sheet).
#include "main/nubo/nubopolicytab.h"

#include <algorithm>
#include <optional>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/genwin.h"
#include "main/nubo/nubopolicy.h"
#include "main/scrollrows.h"

namespace {

constexpr int32_t NUBO_HELP_PROFILE_OPTIONS = 6068;

// Where a row's controls stand, in client pixels.
constexpr int NUBO_FIRST_ROW_Y = 90;
constexpr int NUBO_ROW_STEP = 30;
constexpr int NUBO_KEYWORD_X = 35;
constexpr int NUBO_HELP_X = 225;
constexpr int NUBO_VALUE_X = 270;
constexpr int NUBO_NO_X = 320;
constexpr int NUBO_DESCRIPTION_X = 450;
constexpr int NUBO_EXPLANATION_X = 700;
// The texts of a row stand lower by what the fields' frames take above
// their text, so that the row reads as one line.
constexpr int NUBO_TEXT_DROP = 4;

// True for the kinds whose value stands in a combo box. buildRows, showValue and onCommand all go
// by this one test, because the control made, the messages sent to it and the notification
// expected from it have to agree.
bool nuboListedValue(char kind)
{
    return kind == 'E' || kind == 'N';
}

} // namespace

NuboPolicyTabPolicy::NuboPolicyTabPolicy(NuboPolicySheet* owner) : WizDialog(NUBO_HELP_PROFILE_OPTIONS), sheet(owner) {}

NuboPolicyTabPolicy::~NuboPolicyTabPolicy() = default;

BOOL NuboPolicyTabPolicy::onInitDialog(HWND)
{
    // Loading comes first because buildRows makes one row per entry of policies and stores the
    // control ids in those entries. The result can be ignored: a failed load leaves the list
    // empty, and the tab then has no rows.
    loadPolicies();
    buildRows();
    return TRUE;
}

void NuboPolicyTabPolicy::buildRows()
{
    // Ids are handed out without gaps, in the order the controls are made. A Yes/No row takes six
    // (keyword, help, Yes, No, description, explanation), any other row five. placeRows walks a
    // row from its first id to its last, so a new control has to be made between those two.
    int id = NUBO_POLICY_FIRST_ROW_ID;
    int y = NUBO_FIRST_ROW_Y;
    // Works on id and y by reference: each call uses up one id, and raising y at the end of the
    // loop moves all controls of the next row. A null text leaves the control for showRows to
    // fill.
    const auto make = [&](int templateId, int x, const char* text) {
        const int made = id++;
        const bool plain = templateId == NUBO_POLICY_IDC_KEYWORD || templateId == NUBO_POLICY_IDC_EXPLANATION;
        gen_createControlFromTemplate(hwnd, templateId, made, x, plain ? y + NUBO_TEXT_DROP : y);
        if (text != nullptr)
            SetDlgItemText(hwnd, made, text);
        return made;
    };
    for (s_NuboProfile& keyword : policies) {
        keyword.keywordId = make(NUBO_POLICY_IDC_KEYWORD, NUBO_KEYWORD_X, nullptr);
        keyword.helpId = make(NUBO_POLICY_IDC_HELP, NUBO_HELP_X, "?");
        if (nuboListedValue(keyword.kind)) {
            keyword.valueId = make(NUBO_POLICY_IDC_COMBO, NUBO_VALUE_X, nullptr);
        } else if (keyword.kind == 'Y') {
            keyword.valueId = make(NUBO_POLICY_IDC_RADIO, NUBO_VALUE_X, "&Yes");
            keyword.noId = make(NUBO_POLICY_IDC_RADIO, NUBO_NO_X, "&No");
        } else {
            keyword.valueId = make(NUBO_POLICY_IDC_EDIT, NUBO_VALUE_X, nullptr);
        }
        keyword.descriptionId = make(NUBO_POLICY_IDC_DESCRIPTION, NUBO_DESCRIPTION_X, nullptr);
        keyword.explanationId = make(NUBO_POLICY_IDC_EXPLANATION, NUBO_EXPLANATION_X, nullptr);
        y += NUBO_ROW_STEP;
    }
    // The template's controls only serve as patterns for the copies. A pattern whose id lies
    // outside this span would not be hidden here.
    for (int t = NUBO_POLICY_IDC_KEYWORD; t <= NUBO_POLICY_IDC_RADIO; ++t)
        ShowWindow(GetDlgItem(hwnd, t), SW_HIDE);
    firstRowId = NUBO_POLICY_FIRST_ROW_ID;
    // The end is exclusive, being the next id that would be given out. Without rows both bounds
    // are equal, and onCommand passes every id on to the base class.
    endRowId = id;
    const int rows = static_cast<int>(policies.size());
    const HWND bar = GetDlgItem(hwnd, NUBO_POLICY_IDC_SCROLL);
    // The highest position is the first row shown when the list is scrolled to its end: 12 rows
    // with 9 visible give 0 to 3. If all rows fit, the range is 0 to 0 and the bar is hidden.
    SetScrollRange(bar, SB_CTL, 0, std::max(0, rows - visibleRows()), FALSE);
    SetScrollPos(bar, SB_CTL, 0, TRUE);
    ShowWindow(bar, rows > visibleRows() ? SW_SHOW : SW_HIDE);
    placeRows();
}

// Counts only whole rows below the headings: a client area 360 pixels high gives (360 - 90) / 30 =
// 9. At least 1 is returned, so the list cannot be scrolled past its last row even in a very low
// window.
int NuboPolicyTabPolicy::visibleRows() const
{
    RECT client{};
    GetClientRect(hwnd, &client);
    return std::max(1, static_cast<int>(client.bottom - NUBO_FIRST_ROW_Y) / NUBO_ROW_STEP);
}

void NuboPolicyTabPolicy::scrollRowsTo(int first)
{
    // With 12 rows and 9 visible, a request for 5 becomes 3 and one for -1 becomes 0. The inner
    // maximum keeps the upper bound from falling below the lower one, which std::clamp requires.
    first = std::clamp(first, 0, std::max(0, static_cast<int>(policies.size()) - visibleRows()));
    if (first == firstShown)
        return;
    firstShown = first;
    SetScrollPos(GetDlgItem(hwnd, NUBO_POLICY_IDC_SCROLL), SB_CTL, first, TRUE);
    placeRows();
}

// The rows from the first shown on stand in the places of the first rows,
// one step apart; those before it and those past the tab's foot are hidden.
// A row's controls have consecutive ids, from its keyword to its
// explanation.
void NuboPolicyTabPolicy::placeRows()
{
    const int shown = visibleRows();
    for (size_t i = 0; i < policies.size(); ++i) {
        const s_NuboProfile& keyword = policies[i];
        const int place = static_cast<int>(i) - firstShown;
        RECT help{};
        // The help button is the row's measure because it stands exactly on the row's line, while
        // the keyword text was made NUBO_TEXT_DROP lower. Moving every control by the button's
        // distance keeps those drops.
        GetWindowRect(GetDlgItem(hwnd, keyword.helpId), &help);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&help), 2);
        // With firstShown 3, row 5 has place 2 and belongs at 90 + 2 * 30 = 150. If its button is
        // still at 240, every control of the row moves by -90. Measuring the present position
        // makes repeated calls harmless: the second one finds a distance of 0.
        const int move = NUBO_FIRST_ROW_Y + place * NUBO_ROW_STEP - help.top;
        for (int id = keyword.keywordId; id <= keyword.explanationId; ++id) {
            const HWND control = GetDlgItem(hwnd, id);
            RECT r{};
            GetWindowRect(control, &r);
            MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
            if (move != 0)
                SetWindowPos(control, nullptr, r.left, r.top + move, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            ShowWindow(control, place >= 0 && place < shown ? SW_SHOW : SW_HIDE);
        }
    }
}

LRESULT NuboPolicyTabPolicy::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // For a scroll bar control lParam is the bar's handle. Scrolling that comes from anything else
    // is left to the base class.
    if (message == WM_VSCROLL && reinterpret_cast<HWND>(lParam) == GetDlgItem(hwnd, NUBO_POLICY_IDC_SCROLL)) {
        const int last = std::max(0, static_cast<int>(policies.size()) - visibleRows());
        if (const std::optional<int> to = scrollrows_firstRow(LOWORD(wParam), static_cast<short>(HIWORD(wParam)),
                                                              firstShown, visibleRows(), last))
            scrollRowsTo(*to);
        return 0;
    }
    return WizDialog::handleMessage(message, wParam, lParam);
}

// Finds the keyword a control belongs to and which part of its row it is. The No button of a
// Yes/No row matches no part, so its id gives null, and onCommand then answers without doing
// anything.
s_NuboProfile* NuboPolicyTabPolicy::findRowControl(int id, RowPart* part)
{
    *part = RowPart::none;
    for (s_NuboProfile& keyword : policies) {
        if (id == keyword.descriptionId)
            *part = RowPart::description;
        else if (id == keyword.helpId)
            *part = RowPart::help;
        else if (id == keyword.keywordId)
            *part = RowPart::keyword;
        else if (id == keyword.explanationId)
            *part = RowPart::explanation;
        else if (id == keyword.valueId)
            *part = RowPart::value;
        if (*part != RowPart::none)
            return &keyword;
    }
    return nullptr;
}

void NuboPolicyTabPolicy::showValue(s_NuboProfile& keyword)
{
    // The names are fetched afresh on each showing of the tab. An 'N' keyword without a group list
    // keeps the allowed values it was loaded with.
    if (keyword.kind == 'N' && nuboProfile_groupList(keyword) != NuboGroupList::none)
        loadGroupNames(keyword);
    if (nuboListedValue(keyword.kind)) {
        const HWND combo = GetDlgItem(hwnd, keyword.valueId);
        // The tab can be shown many times, and without the reset each showing would add the values
        // once more.
        SendMessage(combo, CB_RESETCONTENT, 0, 0);
        for (const std::string& value : keyword.allowedValues)
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value.c_str()));
        // The start index -1 searches the whole list. If the value is not in it, the search
        // returns CB_ERR, which is -1 too, and CB_SETCURSEL then clears both selection and field.
        // That is why the text is set afterwards: a value outside the list still appears.
        SendMessage(combo, CB_SETCURSEL,
                    SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                reinterpret_cast<LPARAM>(keyword.currentValue.c_str())),
                    0);
        SetWindowText(combo, keyword.currentValue.c_str());
    } else if (keyword.kind == 'Y') {
        // Case is ignored, so "YES" checks the Yes button too. An empty current value falls back
        // on the default, and if that is not yes either, No is checked.
        const bool yes = lstrcmpi(keyword.currentValue.c_str(), "Yes") == 0 ||
                         (keyword.currentValue.empty() && lstrcmpi(keyword.defaultValue.c_str(), "Yes") == 0);
        CheckDlgButton(hwnd, keyword.valueId, yes ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(hwnd, keyword.noId, yes ? BST_UNCHECKED : BST_CHECKED);
    } else {
        // The same limit that readRow uses when it reads the field, so nothing typed is cut off
        // later.
        SendDlgItemMessage(hwnd, keyword.valueId, EM_LIMITTEXT, NUBO_PROFILE_VALUE_MAX, 0);
        SetDlgItemText(hwnd, keyword.valueId, keyword.currentValue.c_str());
    }
}

void NuboPolicyTabPolicy::showRows()
{
    // Fills from the current texts, not the edited ones. Nothing typed is lost by this, because
    // onKillActive does not let the user leave the tab before the changes are written.
    for (s_NuboProfile& keyword : policies) {
        SetDlgItemText(hwnd, keyword.keywordId, keyword.keyword.c_str());
        showValue(keyword);
        SendDlgItemMessage(hwnd, keyword.descriptionId, EM_LIMITTEXT, NUBO_PROFILE_DESCRIPTION_MAX, 0);
        SetDlgItemText(hwnd, keyword.descriptionId, keyword.currentDescription.c_str());
        SetDlgItemText(hwnd, keyword.explanationId, keyword.explanation.c_str());
    }
}

LRESULT NuboPolicyTabPolicy::onCommand(int id, HWND controlWindow, int notificationCode)
{
    // Only the controls made by buildRows are handled here; the template's own controls have ids
    // outside this range.
    if (id < firstRowId || id >= endRowId)
        return WizDialog::onCommand(id, controlWindow, notificationCode);
    RowPart part = RowPart::none;
    s_NuboProfile* keyword = findRowControl(id, &part);
    if (keyword == nullptr)
        return 1;
    if (part == RowPart::help && notificationCode == BN_CLICKED) {
        diDisplayHelpDialog(hwnd, keyword->messageId.c_str(), 1);
    } else if (part == RowPart::value && keyword->kind != 'Y') {
        // A value emptied takes the default again as the focus moves on.
        const int focusLost = nuboListedValue(keyword->kind) ? CBN_KILLFOCUS : EN_KILLFOCUS;
        if (notificationCode == focusLost && keyword->hasDefault == 'Y' &&
            controlText(id, NUBO_PROFILE_VALUE_MAX).empty())
            SetDlgItemText(hwnd, id, keyword->defaultValue.c_str());
    }
    return 1;
}

LRESULT NuboPolicyTabPolicy::onSetActive(PSHNOTIFY*)
{
    showRows();
    setMessageResult(0);
    return 1;
}

LRESULT NuboPolicyTabPolicy::onKillActive(PSHNOTIFY*)
{
    s_NuboProfile* failed = nullptr;
    if (writeChanges(&failed) != 0) {
        if (failed != nullptr) {
            // The failing row in view, for its value to take the focus.
            const int row = static_cast<int>(failed - policies.data());
            // failed points into policies, so its distance from the start is the row number.
            // scrollRowsTo may stop short of that row and still show it: row 11 of 12 with 9
            // visible gives first row 3, and the row stands in the last place.
            if (row < firstShown || row >= firstShown + visibleRows())
                scrollRowsTo(row);
            postSetFocus(failed->valueId);
        }
        // TRUE keeps the property sheet on this tab, so the refused value can be corrected; FALSE
        // below lets the user leave.
        setMessageResult(TRUE);
        return 1;
    }
    setMessageResult(FALSE);
    return 1;
}

LRESULT NuboPolicyTabPolicy::onQueryCancel(PSHNOTIFY*)
{
    // The sheet takes TRUE as a refusal to close, so the answer is turned round: agreeing to
    // discard gives FALSE and lets Cancel go ahead.
    setMessageResult(sheet->queryDiscard(hwnd) ? FALSE : TRUE);
    return 1;
}
