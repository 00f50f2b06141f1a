// The interface-pairs page: rows of a source and a target combo made at run
// time from hidden templates, filled from the connection's links or from
// the proposed pairs, with the interfaces that cannot be used drawn grey,
// and the checks of Next that build the wizard's rows.
#include "main/twil/twilpairs.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/conintf.h"
#include "di/cuint.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/genwin.h"
#include "di/twilconn.h"
#include "main/twil/twilwiz.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"

namespace {

constexpr int32_t TWIL_PAIRS_HELP = 5914;
constexpr int32_t TWIL_EDIT_PAIRS_HELP = 5919;

// Row combos own one unbroken range of ids, from the source of row 0 to the target of the last row
// that can exist. The three hidden templates must keep ids outside that range, or they would be
// drawn and handled as rows.
bool isRowCombo(int controlId)
{
    return controlId >= twilpairs_sourceId(0) && controlId <= twilpairs_targetId(TWILPAIRS_MAX_ROWS - 1);
}

// Counted from the source of row 0, sources sit at even offsets and targets at odd ones: offset 4
// is a source and offset 5 is the target beside it. onCommand and isEligible step between the two
// with plus and minus one, so the id functions must keep this interleaving.
bool isSourceCombo(int controlId)
{
    return isRowCombo(controlId) && (controlId - twilpairs_sourceId(0)) % 2 == 0;
}

// Matches a CU to an interface through the segment they share. When several CUs of the group are
// on that segment the first in the group's order wins, and the result is null when none is.
tagHCU* firstCuInSegment(const LCUInfo& group, const tagCUINT* cuInt)
{
    const tagSEGMENT* segment = cuInt_getSegment(cuInt);
    for (tagHCU* cu : group.getCus())
        if (HCu_findSegment(cu) == segment)
            return cu;
    return nullptr;
}

// The format must take exactly two integers, first and then second. wsprintf is not told the size
// of the buffer, so the finished text with its terminator has to fit in RINGSTRING_SIZE
// characters.
std::string rowText(const char* format, int first, int second)
{
    char text[RINGSTRING_SIZE] = {};
    wsprintf(text, format, first, second);
    return text;
}

} // namespace

BOOL CreateTWILDlg3::onInitDialog(HWND focusControl)
{
    WizDialog::onInitDialog(focusControl);
    for (int id : {TWILPAIRS_IDC_SOURCE_TEMPLATE, TWILPAIRS_IDC_TARGET_TEMPLATE, TWILPAIRS_IDC_NEXT_ROW_TEMPLATE})
        ShowWindow(GetDlgItem(hwnd, id), SW_HIDE);
    const RECT first = getDlgItemRect(TWILPAIRS_IDC_SOURCE_TEMPLATE);
    // The distance between rows is measured from two templates of the dialog, so it follows the
    // font and the scaling of the screen. The third template serves nothing else. Both values must
    // be set before createRows, which places the copies by them.
    rowHeight_ = getDlgItemRect(TWILPAIRS_IDC_NEXT_ROW_TEMPLATE).top - first.top;
    firstRowTop_ = first.top;
    // The combos of all rows exist from here on, but none counts as in use until onSetActive asks
    // for rows.
    rowCount_ = 0;
    createRows();
    return TRUE;
}

// Creates the combos for the largest number of rows at once, so that setRowCount has merely to
// fill, show and hide them. Row 2, for example, is placed at firstRowTop_ plus twice rowHeight_.
void CreateTWILDlg3::createRows()
{
    // Made from hidden templates, so the copies start hidden.
    for (int row = 0; row < TWILPAIRS_MAX_ROWS; ++row) {
        const int y = firstRowTop_ + row * rowHeight_;
        gen_createControlFromTemplate(hwnd, TWILPAIRS_IDC_SOURCE_TEMPLATE, twilpairs_sourceId(row), -1, y);
        gen_createControlFromTemplate(hwnd, TWILPAIRS_IDC_TARGET_TEMPLATE, twilpairs_targetId(row), -1, y);
    }
}

// Reads the interface straight from the item data of the selected entry, where fillRow put the
// pointer. CB_GETCURSEL answers -1 when nothing is selected, and that becomes null, which callers
// must expect.
tagCUINT* CreateTWILDlg3::getSelectedInterface(int controlId) const
{
    const HWND combo = GetDlgItem(hwnd, controlId);
    const auto index = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
    if (index < 0)
        return nullptr;
    return reinterpret_cast<tagCUINT*>(SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

// Looks the source up in the set made by computePaths, so it is cheap enough for drawing but is as
// old as the last computePaths. The cast merely fits the key type of the set; the interface is not
// changed.
bool CreateTWILDlg3::isReachableSource(const tagCUINT* source) const
{
    return data_->reachableSources.count(const_cast<tagCUINT*>(source)) != 0;
}

// With no source selected no target counts as reachable. The question is asked without messages,
// because this runs while items are being drawn.
bool CreateTWILDlg3::isReachablePair(tagCUINT* source, tagCUINT* target)
{
    return source != nullptr && twil_isReachable(source, target, false);
}

// A source is judged on its own: it must reach at least one of the target interfaces. A target is
// judged against the source now selected in its row, whose id is one lower, so the same target can
// be black in one row and grey in the next.
bool CreateTWILDlg3::isEligible(int controlId, tagCUINT* item) const
{
    if (isSourceCombo(controlId))
        return isReachableSource(item);
    return isReachablePair(getSelectedInterface(controlId - 1), item);
}

// Shared by the normal and the grey drawing call, and draws in just one of them. An eligible item
// has isEligible true, so the call with grey true returns and the call with grey false writes the
// name; for an ineligible item it is the other way round.
void CreateTWILDlg3::drawInterface(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData,
                                   bool grey)
{
    // An owner-drawn combo without a selection asks for item -1, which has no interface to name.
    if (!isRowCombo(controlId) || itemId < 0 || itemData == 0)
        return;
    auto* cuInt = reinterpret_cast<tagCUINT*>(itemData);
    if (isEligible(controlId, cuInt) == grey)
        return;
    const std::string name = ConnectionInterface(cuInt).getName();
    TextOut(dc, itemRect.left + 2, itemRect.top, name.c_str(), static_cast<int>(name.size()));
}

void CreateTWILDlg3::drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData)
{
    drawInterface(dc, itemRect, controlId, itemId, itemData, false);
}

void CreateTWILDlg3::drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData)
{
    drawInterface(dc, itemRect, controlId, itemId, itemData, true);
}

LRESULT CreateTWILDlg3::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == TWILPAIRS_IDC_MORE && notificationCode == BN_CLICKED) {
        if (rowCount_ < TWILPAIRS_MAX_ROWS) {
            setRowCount(rowCount_ + 1);
            updateRowButtons();
        }
        return 1;
    }
    // The last row cannot be taken away: with two rows Less leaves one, with one row it does
    // nothing.
    if (id == TWILPAIRS_IDC_LESS && notificationCode == BN_CLICKED) {
        if (rowCount_ >= 2) {
            setRowCount(rowCount_ - 1);
            updateRowButtons();
        }
        return 1;
    }
    // A new source may settle the target. If it reaches exactly one entry of the target combo,
    // that entry is selected; otherwise the old target stays selected, even if it is now grey, and
    // onWizNext refuses it later.
    if (isSourceCombo(id) && notificationCode == CBN_SELCHANGE) {
        const HWND target = GetDlgItem(hwnd, id + 1);
        tagCUINT* source = getSelectedInterface(id);
        if (source != nullptr && isReachableSource(source)) {
            const auto count = static_cast<int>(SendMessage(target, CB_GETCOUNT, 0, 0));
            int reached = -1;
            int found = 0;
            // The search ends at the second hit, since two already mean that the user has to
            // choose. With hits at entries 1 and 4 it stops after 4 with found at 2 and selects
            // nothing; with a single hit at 1 it selects 1.
            for (int i = 0; i < count && found < 2; ++i) {
                auto* item =
                    reinterpret_cast<tagCUINT*>(SendMessage(target, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
                if (twil_isReachable(source, item, false)) {
                    reached = i;
                    ++found;
                }
            }
            if (found == 1)
                SendMessage(target, CB_SETCURSEL, static_cast<WPARAM>(reached), 0);
        }
        // Its grey marks follow the new source.
        InvalidateRect(target, nullptr, TRUE);
        return 1;
    }
    return WizDialog::onCommand(id, controlWindow, notificationCode);
}

// Takes the state of both buttons from rowCount_, so it has to be called after each change of the
// number of rows.
void CreateTWILDlg3::updateRowButtons()
{
    EnableWindow(GetDlgItem(hwnd, TWILPAIRS_IDC_LESS), rowCount_ >= 2 ? TRUE : FALSE);
    EnableWindow(GetDlgItem(hwnd, TWILPAIRS_IDC_MORE), rowCount_ < TWILPAIRS_MAX_ROWS ? TRUE : FALSE);
}

// Growing fills and shows the added rows, shrinking just hides the surplus. From 1 to 3 rows, rows
// 1 and 2 are filled; back to 1, they are hidden with their contents, and a later More fills row 1
// afresh, so a choice made there before is lost. Rows must be filled from the top down, because
// chooseDefaultPair reads the rows above the one it fills.
void CreateTWILDlg3::setRowCount(int n)
{
    LOCALASSERT(n >= 0);
    n = std::min(n, TWILPAIRS_MAX_ROWS);
    for (int row = rowCount_; row < n; ++row) {
        const tagCUINTCU* link = nullptr;
        // A row past the last link gets a proposed pair instead. With two links, row 1 shows the
        // second link, while row 2 finds the size 2 not greater than 2 and passes null.
        if (data_->connection != nullptr && data_->connection->getLinks().size() > static_cast<size_t>(row))
            link = data_->connection->getLinks()[static_cast<size_t>(row)];
        fillRow(row, link);
        ShowWindow(GetDlgItem(hwnd, twilpairs_sourceId(row)), SW_SHOW);
        ShowWindow(GetDlgItem(hwnd, twilpairs_targetId(row)), SW_SHOW);
    }
    for (int row = n; row < rowCount_; ++row) {
        ShowWindow(GetDlgItem(hwnd, twilpairs_sourceId(row)), SW_HIDE);
        ShowWindow(GetDlgItem(hwnd, twilpairs_targetId(row)), SW_HIDE);
    }
    rowCount_ = n;
}

// Empties both combos, loads them with all interfaces of their side and selects the pair of the
// link or, for a null link, the default pair. Ineligible interfaces are listed too and told apart
// by their grey drawing. If the wanted interface is not in the list, the combo is left without a
// selection.
void CreateTWILDlg3::fillRow(int row, const tagCUINTCU* link)
{
    const HWND sourceCombo = GetDlgItem(hwnd, twilpairs_sourceId(row));
    const HWND targetCombo = GetDlgItem(hwnd, twilpairs_targetId(row));
    SendMessage(sourceCombo, CB_RESETCONTENT, 0, 0);
    SendMessage(targetCombo, CB_RESETCONTENT, 0, 0);
    CuIntPair pair;
    if (link != nullptr) {
        pair.source = link->lpCuInt;
        OclTemplate<tagCUINT> targets(4);
        cuIntCu_getTargetCuInts(link, targets.getOclRef());
        // A link may yield several target interfaces; the row shows the first, and none if the set
        // is empty.
        pair.target = targets.size() > 0 ? targets.at(0) : nullptr;
    } else {
        pair = chooseDefaultPair(row);
    }
    const auto addAll = [](HWND combo, const std::vector<tagCUINT*>& interfaces, const tagCUINT* chosen) {
        for (tagCUINT* cuInt : interfaces) {
            // The combos are owner-drawn without CBS_HASSTRINGS, so the pointer passed here is
            // stored as the item data itself, not read as text. getSelectedInterface and the
            // drawing calls rely on that.
            const auto index = static_cast<int>(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cuInt)));
            if (cuInt == chosen)
                SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        }
    };
    addAll(sourceCombo, data_->sourceInterfaces, pair.source);
    addAll(targetCombo, data_->targetInterfaces, pair.target);
}

// Goes through the candidates three times, each time asking for less: both interfaces unused
// above, then one of them unused, then merely a pair not used above. With candidates (A,X), (A,Y),
// (B,Y), row 0 gets (A,X) and row 1 gets (B,Y), both ends being free. For row 2 nothing is free,
// so the third pass gives (A,Y). Row 3 finds no pair left.
CuIntPair CreateTWILDlg3::chooseDefaultPair(int row) const
{
    // Sources and targets share one set, so an interface used as a source above is not free as a
    // target either.
    std::set<const tagCUINT*> taken;
    std::vector<CuIntPair> earlier;
    for (int r = 0; r < row; ++r) {
        CuIntPair pair{getSelectedInterface(twilpairs_sourceId(r)), getSelectedInterface(twilpairs_targetId(r))};
        if (pair.source != nullptr)
            taken.insert(pair.source);
        if (pair.target != nullptr)
            taken.insert(pair.target);
        earlier.push_back(pair);
    }
    const auto isFree = [&](const tagCUINT* cuInt) { return taken.count(cuInt) == 0; };
    const std::vector<CuIntPair>& candidates = data_->candidatePairs;
    for (const CuIntPair& pair : candidates)
        if (isFree(pair.source) && isFree(pair.target))
            return pair;
    for (const CuIntPair& pair : candidates)
        if (isFree(pair.source) || isFree(pair.target))
            return pair;
    for (const CuIntPair& pair : candidates)
        if (std::find(earlier.begin(), earlier.end(), pair) == earlier.end())
            return pair;
    // With the candidates used up, both combos start without a selection and the user has to
    // choose before Next succeeds.
    return CuIntPair{};
}

// Decides whether the rows can stay as the user left them or must be built anew. The groups now
// chosen are compared with those of the last build, kept in snapshot_, by the first CU of each
// side.
LRESULT CreateTWILDlg3::onSetActive(PSHNOTIFY* notification)
{
    if (data_->connection != nullptr)
        SetWindowText(GetParent(hwnd), TWIL_EDIT_CAPTION);
    SetDlgItemText(hwnd, TWILPAIRS_IDC_SOURCE_TEXT, data_->source.getText().c_str());
    SetDlgItemText(hwnd, TWILPAIRS_IDC_TARGET_TEXT, data_->target.getText().c_str());
    // The null test matters on the first visit: an empty group has a null first CU, and two nulls
    // would otherwise compare equal and leave the page without rows.
    const bool samePair = twil_firstCu(snapshot_.source) != nullptr &&
                          twil_firstCu(snapshot_.source) == twil_firstCu(data_->source) &&
                          twil_firstCu(snapshot_.target) == twil_firstCu(data_->target);
    if (samePair) {
        // The target page forgets the connection on every Next; the rows
        // kept are still that connection's.
        data_->connection = snapshot_.connection;
        if (data_->connection != nullptr)
            SetWindowText(GetParent(hwnd), TWIL_EDIT_CAPTION);
    } else {
        if (data_->connection == nullptr) {
            TWILConnectionList* connections = TWILConnectionList::getInstance();
            const int32_t found = connections->find(twil_firstCu(data_->source), twil_firstCu(data_->target));
            if (found >= 0) {
                // Takes a copy of its own, since the connection list is a shared instance that is
                // deleted separately from the wizard's data.
                data_->connection = std::make_shared<const TWILConnection>(*connections->at(found));
                SetWindowText(GetParent(hwnd), TWIL_EDIT_CAPTION);
                gen_messageWarning("The selected source and target subsystems are already connected.  You may edit "
                                   "the existing links.");
            }
        }
        // An existing connection gets a row for each link up to the limit, a new one starts with a
        // single row.
        const int links = data_->connection != nullptr ? static_cast<int>(data_->connection->getLinks().size()) : 1;
        if (links > TWILPAIRS_MAX_ROWS)
            gen_messageWarning(rowText("The selected source and target subsystems are connected with %d links "
                                       "(probably created by the import process).  This dialog can only manipulate "
                                       "%d links.",
                                       links, TWILPAIRS_MAX_ROWS)
                                   .c_str());
        // Taken after the lookup above, so that the snapshot carries the connection found and a
        // later visit with the same groups can restore it.
        snapshot_ = *data_;
        // Going through zero forces all rows to be filled again. A direct call from 2 to 2 rows
        // would add none and leave the interfaces of the former groups in the combos.
        setRowCount(0);
        setRowCount(std::min(links, TWILPAIRS_MAX_ROWS));
        updateRowButtons();
        postSetFocus(twilpairs_sourceId(0));
    }
    return WizDialog::onSetActive(notification);
}

// Refuses Next. The property sheet takes -1 as the message result to mean that the page stays,
// while the returned 1 says that the notification was handled. The focus goes to the combo the
// user has to change.
LRESULT CreateTWILDlg3::stay(int controlId)
{
    SetFocus(GetDlgItem(hwnd, controlId));
    setMessageResult(-1);
    return 1;
}

// Checks the rows from the top and collects them in data_->rows, stopping at the first one
// refused. The rows accepted until then remain in the list, so it is cleared at the start of each
// attempt. Later pages may take it as complete only when the message result is 0.
LRESULT CreateTWILDlg3::onWizNext(PSHNOTIFY*)
{
    data_->rows.clear();
    for (int r = 0; r < rowCount_; ++r) {
        const int sourceId = twilpairs_sourceId(r);
        const int targetId = twilpairs_targetId(r);
        tagCUINT* s = getSelectedInterface(sourceId);
        tagCUINT* t = getSelectedInterface(targetId);
        if (s == nullptr || t == nullptr) {
            gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
            return stay(s == nullptr ? sourceId : targetId);
        }
        // This time the check shows its own message. If the source reaches some other target, the
        // target is the one to change; if it reaches none, the source is.
        if (!twil_isReachable(s, t, true))
            return stay(isReachableSource(s) ? targetId : sourceId);
        // A source with nothing logically above it is treated as wired directly to its partner,
        // and such an interface may not appear in two different pairs. For other sources merely an
        // exact repeat of a pair is refused.
        const bool pointToPoint = cmInt_logSuper(s) == nullptr;
        for (size_t i = 0; i < data_->rows.size(); ++i) {
            const TWILPathContext& before = data_->rows[i];
            const int rowNumber = r + 1;
            const int earlierNumber = static_cast<int>(i) + 1;
            if (before.sourceInterface == s && before.targetInterface == t) {
                gen_messageWarning(rowText("The pair of interfaces selected in row %d is already used in row %d, "
                                           "above.\r\n\r\nPlease select another source and/or target interface.",
                                           rowNumber, earlierNumber)
                                       .c_str());
                return stay(sourceId);
            }
            if (!pointToPoint)
                continue;
            const std::set<const tagCUINT*> distinct{before.sourceInterface, before.targetInterface, s, t};
            // Two rows have four ends, so three distinct ones mean that one interface is shared.
            // (A,X) followed by (A,Y) gives A, X, Y and is refused. (A,X) followed by (B,Y) gives
            // four and passes, and so does the crossed pair (X,A), which gives two.
            if (distinct.size() != 3)
                continue;
            const bool sourceShared = s == before.sourceInterface || s == before.targetInterface;
            const std::string shared = ConnectionInterface(sourceShared ? s : t).getShortName();
            gen_messageWarning((shared + rowText(" from row %d is already connected to another interface in row "
                                                 "%d.\r\n\r\nPlease select another source/target pair.",
                                                 rowNumber, earlierNumber))
                                   .c_str());
            // Sends the user to the end that is shared. In the example of (A,X) and (A,Y) that is
            // the source, A.
            return stay(sourceShared ? sourceId : targetId);
        }
        data_->rows.push_back(
            TWILPathContext{firstCuInSegment(data_->source, s), firstCuInSegment(data_->target, t), s, t});
    }
    setMessageResult(0);
    return 1;
}

// The create and the edit page behave alike; they differ in the help topic handed to the base
// class.
CreateTWILDlg3_asCreate::CreateTWILDlg3_asCreate(TWILWizardData* data) : CreateTWILDlg3(TWIL_PAIRS_HELP, data) {}

CreateTWILDlg3_asEdit::CreateTWILDlg3_asEdit(TWILWizardData* data) : CreateTWILDlg3(TWIL_EDIT_PAIRS_HELP, data) {}

namespace {

PlatDialog pairsPage(int id, const char* caption)
{
    // CBS_HASSTRINGS must stay out of this style, because fillRow adds pointers where a combo with
    // strings would expect text.
    constexpr DWORD combo = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP;
    return twil_pageTemplate(
        id, caption,
        {
            DlgLText("Choose the interfaces that will be used to connect the two subsystems", -1, 7, 7, 392, 10),
            DlgLText("Source interface from", -1, 7, 22, 190, 10),
            DlgLText("", TWILPAIRS_IDC_SOURCE_TEXT, 7, 32, 190, 10),
            DlgLText("Target interface to", -1, 205, 22, 194, 10),
            DlgLText("", TWILPAIRS_IDC_TARGET_TEXT, 205, 32, 194, 10),
            DlgComboBox(TWILPAIRS_IDC_SOURCE_TEMPLATE, 7, 46, 190, 80, combo),
            DlgComboBox(TWILPAIRS_IDC_TARGET_TEMPLATE, 205, 46, 194, 80, combo),
            DlgComboBox(TWILPAIRS_IDC_NEXT_ROW_TEMPLATE, 7, 62, 190, 80, combo),
            DlgPushButton("&More", TWILPAIRS_IDC_MORE, 7, 182, 50, 14, WS_TABSTOP),
            DlgPushButton("&Less", TWILPAIRS_IDC_LESS, 63, 182, 50, 14, WS_TABSTOP),
        });
}

} // namespace

void twilpairs_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, pairsPage(TWIL_PAIRS_PAGE, "Create TWIL Connection"));
    plat_registerDialog(module, pairsPage(TWIL_EDIT_PAIRS_PAGE, TWIL_EDIT_CAPTION));
}
