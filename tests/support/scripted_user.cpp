/*
 * Stands in for the user: the platform's waits, such as message boxes, dialogs, menus and idle
 * loops, are answered from a queue of scripted steps. The constructor installs the hooks, and
 * answer() compares each wait with the front step only, so steps must be added in the order the
 * program will need them. A dialog step hands its act a Dialog, which works the controls by id.
 * Acts for page starts are kept apart from the queue, by page number. The destructor removes the
 * hooks and reports what was left over.
 */
#include "support/scripted_user.h"

#include <gtest/gtest.h>

#include "plat/msgbox.h"
#include "plat/prsht.h"
#include "plat/tabbedtext.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace kwbtest {

namespace {

std::string className(HWND hwnd)
{
    char buf[64];
    GetClassName(hwnd, buf, sizeof buf);
    return buf;
}

bool isCombo(HWND hwnd)
{
    return className(hwnd) == WC_COMBOBOX;
}

// Names the criterion that decides the match, in the same order of precedence as answerDialog:
// name, then id, then caption.
std::string describe(const DialogMatch& m)
{
    if (!m.name.empty())
        return "dialog " + m.name;
    if (m.id)
        return "dialog #" + std::to_string(m.id);
    return "dialog with caption \"" + m.caption + "\"";
}

bool sameName(const std::string& a, const std::string& b)
{
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::toupper(x) == std::toupper(y); });
}

// The command of the first enabled item with this text (with its '&'), at
// any depth; 0 when there is none.
UINT commandOf(HMENU menu, const std::string& text)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // A submenu is searched in its place, before the items after it, and its own title is
        // never compared with the text.
        if (HMENU sub = GetSubMenu(menu, i)) {
            if (UINT c = commandOf(sub, text))
                return c;
            continue;
        }
        char buf[256];
        GetMenuString(menu, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
        if (text == buf)
            return GetMenuItemID(menu, i);
    }
    return 0;
}

} // namespace

DialogMatch DialogMatch::withCaption(std::string caption)
{
    // Id 0 counts as no id in describe and answerDialog, which then go on to the caption.
    DialogMatch m(0);
    m.caption = std::move(caption);
    return m;
}

// The methods that take a control id look it up here, so a wrong id is reported by its number.
HWND Dialog::item(int id) const
{
    HWND h = plat_dialogItem(hwnd_, id);
    if (!h)
        plat_fail("the dialog has no control " + std::to_string(id));
    return h;
}

std::string Dialog::caption() const
{
    return ScriptedUser::text(hwnd_);
}

std::string Dialog::text(int id) const
{
    return ScriptedUser::text(item(id));
}

bool Dialog::checked(int id) const
{
    return SendMessage(item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool Dialog::enabled(int id) const
{
    return IsWindowEnabled(item(id));
}

bool Dialog::visible(int id) const
{
    return IsWindowVisible(item(id));
}

std::vector<std::string> Dialog::items(int id) const
{
    return ScriptedUser::items(item(id));
}

LPARAM Dialog::itemData(int id, int index) const
{
    HWND h = item(id);
    // Combo boxes and list boxes have separate messages for the same question, so the window class
    // decides which one is sent.
    return SendMessage(h, isCombo(h) ? CB_GETITEMDATA : LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
}

// Has the dialog paint each row of an owner-drawn list by sending it WM_DRAWITEM, then reads back
// what its handler drew. The item state passed is 0, so rows are painted as neither selected nor
// focused.
std::vector<DrawnRow> Dialog::drawnRows(int id) const
{
    const HWND list = item(id);
    // A combo's rows are those of its drop-down list.
    const bool combo = isCombo(list);
    RECT client{};
    GetClientRect(list, &client);
    const auto height = static_cast<LONG>(SendMessage(list, combo ? CB_GETITEMHEIGHT : LB_GETITEMHEIGHT, 0, 0));
    const auto count = static_cast<int>(SendMessage(list, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    std::vector<DrawnRow> rows;
    for (int i = 0; i < count; ++i) {
        // A context of its own for each row keeps one row's records out of the next. That is also
        // why every row is drawn at the top, from 0 to height.
        const HDC dc = CreateCompatibleDC(nullptr);
        DRAWITEMSTRUCT drawn{combo ? static_cast<UINT>(ODT_COMBOBOX) : static_cast<UINT>(ODT_LISTBOX),
                             static_cast<UINT>(id),
                             static_cast<UINT>(i),
                             ODA_DRAWENTIRE,
                             0,
                             list,
                             dc,
                             RECT{0, 0, client.right, height},
                             static_cast<ULONG_PTR>(SendMessage(list, combo ? CB_GETITEMDATA : LB_GETITEMDATA,
                                                                static_cast<WPARAM>(i), 0))};
        SendMessage(hwnd_, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&drawn));
        DrawnRow row;
        // Tabbed texts, when there are any, make up row.text alone; the plain text records below
        // are added only when there are none.
        for (const std::string& text : plat_dcTabbedTexts(dc))
            row.text += text;
        for (const PlatDrawRecord& r : plat_dcRecords(dc)) {
            if (r.op != PLAT_DRAW_TEXT)
                continue;
            // One grey piece of text is enough to mark the whole row grey, whether it was drawn as
            // disabled text or in the system's grey colour.
            row.grey = row.grey || r.gray || r.color == GetSysColor(COLOR_GRAYTEXT);
            if (plat_dcTabbedTexts(dc).empty())
                row.text += r.text;
            // Runs keep the pieces apart: the texts "A", "" and "B" give runs "A B", while
            // row.text without tabbed texts is "AB".
            if (!r.text.empty())
                row.runs += (row.runs.empty() ? "" : " ") + r.text;
        }
        DeleteDC(dc);
        rows.push_back(row);
    }
    return rows;
}

// Gives -1 when nothing is selected, the value of both LB_ERR and CB_ERR.
int Dialog::selection(int id) const
{
    HWND h = item(id);
    return static_cast<int>(SendMessage(h, isCombo(h) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

void Dialog::setText(int id, const std::string& text)
{
    plat_userReplaceText(item(id), text.c_str());
}

void Dialog::type(int id, const std::string& text)
{
    plat_userType(item(id), text.c_str());
}

void Dialog::click(int id)
{
    plat_userClick(item(id));
}

void Dialog::check(int id, bool on)
{
    plat_userCheck(item(id), on);
}

void Dialog::select(int id, int index)
{
    plat_userSelectItem(item(id), index);
}

void Dialog::ctrlSelect(int id, int index)
{
    plat_userSelectItem(item(id), index, MK_CONTROL);
}

// The text must match exactly, case included. Of equal items the first is taken: "B" in A, B, B
// selects index 1.
void Dialog::select(int id, const std::string& itemText)
{
    std::vector<std::string> all = items(id);
    auto it = std::find(all.begin(), all.end(), itemText);
    if (it == all.end()) {
        plat_fail("control " + std::to_string(id) + " has no item \"" + itemText + "\"");
        // Needed if plat_fail comes back: the end iterator would otherwise become an index one
        // past the last item.
        return;
    }
    select(id, static_cast<int>(it - all.begin()));
}

void Dialog::doubleClick(int id, int index)
{
    plat_userDoubleClickItem(item(id), index);
}

void Dialog::key(UINT vk, UINT modifiers)
{
    HWND focus = GetFocus();
    // The key goes to the focused control if that lies inside this dialog, and to the dialog
    // window itself when there is no focus or it is elsewhere.
    plat_userKey(focus && IsChild(hwnd_, focus) ? focus : hwnd_, vk, modifiers);
}

void Dialog::close()
{
    plat_userClose(hwnd_);
}

// The hooks capture this, so they may not outlive the object; the destructor replaces them with
// empty ones.
ScriptedUser::ScriptedUser()
{
    plat_useVirtualClock(0);
    plat_setPageStartHook([this](int page) {
        auto act = pageActs_.find(page);
        if (act == pageActs_.end())
            return;
        // Moved out and erased before it runs, so an act happens once and may itself register
        // another act for the same page.
        std::function<void()> f = std::move(act->second);
        pageActs_.erase(act);
        f();
    });
    plat_setUser([this](const PlatWait& wait, INT_PTR& result) { return answer(wait, result); });
    plat_setFailureHook([this](const std::string& reason) {
        // A handler set with onFailure replaces the default entirely: no test failure is recorded
        // and nothing is thrown unless the handler does so.
        if (onFailure_) {
            onFailure_(reason);
            return;
        }
        ADD_FAILURE() << reason;
        throw ScriptFailure(reason);
    });
}

ScriptedUser::~ScriptedUser()
{
    plat_resetWindows();
    plat_setUser({});
    plat_setFailureHook({});
    plat_setPageStartHook({});
    plat_useRealClock();
    // Leftover steps are not reported while an exception unwinds the test, since a test cut short
    // naturally leaves some. Only the front step is named.
    if (!steps_.empty() && std::uncaught_exceptions() == 0)
        ADD_FAILURE() << "scripted but never needed: " << steps_.front().what;
    if (!pageActs_.empty() && std::uncaught_exceptions() == 0)
        ADD_FAILURE() << "scripted but never needed: an act at page " << pageActs_.begin()->first;
}

void ScriptedUser::onFailure(std::function<void(const std::string&)> handler)
{
    onFailure_ = std::move(handler);
}

PlatReply ScriptedUser::answer(const PlatWait& wait, INT_PTR& result)
{
    // While strayBoxes_ is set, a message box that the front step does not expect is noted there
    // and answered without using up a step. A box the front step does match takes the normal way
    // below.
    if (strayBoxes_ != nullptr && wait.kind == PlatWaitKind::MessageBox &&
        (steps_.empty() || steps_.front().kind != wait.kind || !steps_.front().matches(wait))) {
        strayBoxes_->push_back(wait.caption + ": " + wait.text);
        // A question is answered No: what the fault broke is not done again.
        const UINT type = wait.style & MB_TYPEMASK;
        // The mask drops the icon and default button bits: MB_YESNO with MB_ICONQUESTION is 0x24,
        // and masked it is 4, MB_YESNO again. Boxes of other types, those with OK and Cancel
        // included, get IDOK.
        result = type == MB_YESNO || type == MB_YESNOCANCEL ? IDNO : IDOK;
        return PlatReply::Answered;
    }
    if (steps_.empty())
        return PlatReply::Unscripted;
    // Later steps are not searched for a match, so a wait that comes out of order is a failure,
    // and the step stays in the queue.
    if (steps_.front().kind != wait.kind || !steps_.front().matches(wait)) {
        plat_fail("expected " + steps_.front().what + ", but " + plat_describeWait(wait) + " came");
        return PlatReply::Failed;
    }
    // Taken off before it acts: what it sets off may need the next step.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    result = step.act(wait);
    return PlatReply::Answered;
}

ScriptedUser& ScriptedUser::add(Step step)
{
    steps_.push_back(std::move(step));
    return *this;
}

// Criteria left unset in match accept anything. A given style is compared whole, icon bits
// included, and a given text must be equal, not merely contained.
ScriptedUser& ScriptedUser::answerBox(int button, BoxMatch match)
{
    std::string what = "message box";
    if (match.text)
        what += " \"" + *match.text + "\"";
    return add(Step{PlatWaitKind::MessageBox, what,
                    [match](const PlatWait& w) {
                        return (!match.text || *match.text == w.text) &&
                               (!match.caption || *match.caption == w.caption) &&
                               (!match.style || *match.style == w.style) && (!match.owner || *match.owner == w.hwnd);
                    },
                    [button](const PlatWait&) { return static_cast<INT_PTR>(button); }});
}

ScriptedUser& ScriptedUser::answerDialog(DialogMatch match, std::function<void(Dialog&)> act)
{
    return add(Step{PlatWaitKind::Dialog, describe(match),
                    [match](const PlatWait& w) {
                        if (!match.name.empty())
                            return sameName(match.name, w.templateName);
                        // A number matches only a dialog whose template has no name, so a named
                        // template is never taken by its id.
                        if (match.id)
                            return w.templateName.empty() && match.id == w.templateId;
                        return match.caption == w.caption;
                    },
                    [act](const PlatWait& w) {
                        Dialog d(w.hwnd);
                        act(d);
                        return INT_PTR{0};
                    }});
}

ScriptedUser& ScriptedUser::answerFileDialog(FileAnswer answer, std::function<void(const PlatWait&)> inspect)
{
    return add(Step{PlatWaitKind::FileDialog, "file dialog", [](const PlatWait&) { return true; },
                    [answer, inspect](const PlatWait& w) {
                        // Runs before the answer is written, so inspect sees the path as the
                        // program passed it in.
                        if (inspect)
                            inspect(w);
                        *w.filePath = answer.chosen;
                        *w.fileFailure = answer.error;
                        return answer.button;
                    }});
}

ScriptedUser& ScriptedUser::answerFolderDialog(FileAnswer answer, std::function<void(const PlatWait&)> inspect)
{
    // Unlike the file dialog, this step writes no failure code; answer.error is not used.
    return add(Step{PlatWaitKind::FolderDialog, "folder chooser", [](const PlatWait&) { return true; },
                    [answer, inspect](const PlatWait& w) {
                        if (inspect)
                            inspect(w);
                        *w.filePath = answer.chosen;
                        return answer.button;
                    }});
}

// Returns the command without looking whether the menu holds it; choosePopupItem does check, by
// the item's text.
ScriptedUser& ScriptedUser::choosePopup(UINT command)
{
    return add(Step{PlatWaitKind::PopupMenu, "popup menu (command " + std::to_string(command) + ")",
                    [](const PlatWait&) { return true; },
                    [command](const PlatWait&) { return static_cast<INT_PTR>(command); }});
}

ScriptedUser& ScriptedUser::choosePopupItem(const std::string& itemText)
{
    // A menu without the item does not match, which answer() reports as an unexpected wait. The
    // menu is searched again when the step acts, to get the command.
    return add(Step{PlatWaitKind::PopupMenu, "popup menu with \"" + itemText + "\"",
                    [itemText](const PlatWait& w) { return commandOf(w.menu, itemText) != 0; },
                    [itemText](const PlatWait& w) { return static_cast<INT_PTR>(commandOf(w.menu, itemText)); }});
}

ScriptedUser& ScriptedUser::answerPopup(std::function<UINT(const PlatWait&)> choose)
{
    return add(Step{PlatWaitKind::PopupMenu, "popup menu", [](const PlatWait&) { return true; },
                    [choose](const PlatWait& w) { return static_cast<INT_PTR>(choose(w)); }});
}

// A second act for the same page replaces the first. These acts do not wait for their turn among
// the steps.
ScriptedUser& ScriptedUser::onPageStart(int n, std::function<void()> act)
{
    pageActs_[n] = std::move(act);
    return *this;
}

// This is a queued step like the others: it acts only once the steps before it are used up, and a
// different wait arriving in its place is a failure.
ScriptedUser& ScriptedUser::whenIdle(std::function<void()> act)
{
    return add(Step{PlatWaitKind::MessageLoop, "an idle message loop", [](const PlatWait&) { return true; },
                    [act](const PlatWait&) {
                        act();
                        return INT_PTR{0};
                    }});
}

std::string ScriptedUser::text(HWND hwnd)
{
    return plat_windowText(hwnd);
}

std::vector<std::string> ScriptedUser::items(HWND listOrCombo)
{
    return plat_listItems(listOrCombo);
}

std::string ScriptedUser::statusText(HWND statusBar, int part)
{
    return plat_statusText(statusBar, part);
}

UINT ScriptedUser::menuState(HWND window, UINT id)
{
    return GetMenuState(GetMenu(window), id, MF_BYCOMMAND);
}

std::vector<PlatMenuRow> ScriptedUser::menuSnapshot(HWND window)
{
    return plat_menuSnapshot(GetMenu(window));
}

// Picks the entries of one kind and keeps their order in the log.
std::vector<std::string> ScriptedUser::log(PlatLogKind kind) const
{
    std::vector<std::string> out;
    for (const PlatLogEntry& e : plat_userLog())
        if (e.kind == kind)
            out.push_back(e.text);
    return out;
}

} // namespace kwbtest
