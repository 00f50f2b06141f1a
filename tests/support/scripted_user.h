// The scripted user for tests: a script of answers to what the program waits
// for (message boxes, dialogs, popup menus, an idle message loop), consumed
// in order, over the driver of the platform layer (plat/driver.h).
//
// Anything the program waits for that the script does not expect next fails
// the test at once: a GoogleTest failure and a ScriptFailure exception that
// unwinds out of the modal loop. The clock is virtual (starting at 0) while
// the user is installed. On destruction the desk is cleared and a step that
// was scripted but never needed fails the test.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "plat/driver.h"
#include "plat/windows.h"

namespace kwbtest {

struct ScriptFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A message box as expected: every field that is given must match.
struct BoxMatch {
    std::optional<std::string> text;
    std::optional<std::string> caption;
    std::optional<UINT> style;
    // Last, with an initializer, so that matches without it stay complete.
    std::optional<HWND> owner = std::nullopt;
};

// A dialog as expected: by template name, template number or caption.
struct DialogMatch {
    DialogMatch(const char* templateName) : name(templateName) {}
    DialogMatch(int templateId) : id(static_cast<UINT>(templateId)) {}
    static DialogMatch withCaption(std::string caption);

    std::string name;
    UINT id = 0;
    std::string caption;
};

// The user's answer to an open or save dialog.
struct FileAnswer {
    static FileAnswer path(std::string path) { return FileAnswer{IDOK, std::move(path), 0}; }
    static FileAnswer cancel() { return FileAnswer{IDCANCEL, "", 0}; }
    // The Help button: the dialog waits for the next answer.
    static FileAnswer help() { return FileAnswer{IDHELP, "", 0}; }
    // The dialog fails with this extended error code.
    static FileAnswer failure(DWORD code) { return FileAnswer{IDABORT, "", code}; }

    INT_PTR button;
    std::string chosen; // several names of a multiple choice separated by "\n"
    DWORD error;
};

// A row of an owner-drawn list as its owner draws it: its text (the tabbed
// text it was drawn with, else its texts joined) and whether it was drawn
// in the dialog's grey pass, in the grey-text colour.
struct DrawnRow {
    std::string text;
    bool grey = false;
    // Every text drawn, cut at its tabs, the runs that are not empty joined
    // by blanks: the row as one reads it whatever its columns.
    std::string runs;
};

// A dialog as the user sees it: its controls by id.
class Dialog {
public:
    explicit Dialog(HWND hwnd) : hwnd_(hwnd) {}
    HWND hwnd() const { return hwnd_; }
    // The control; a missing one fails the test.
    HWND item(int id) const;
    std::string caption() const;

    std::string text(int id) const;
    bool checked(int id) const;
    bool enabled(int id) const;
    bool visible(int id) const;
    std::vector<std::string> items(int id) const;
    LPARAM itemData(int id, int index) const;
    int selection(int id) const;
    // Every row of the owner-drawn list or combo, each drawn unselected
    // through the dialog on a recording DC of its own.
    std::vector<DrawnRow> drawnRows(int id) const;

    // Selects the field's text and types over it.
    void setText(int id, const std::string& text);
    void type(int id, const std::string& text);
    void click(int id);
    // Clicks a check box until it shows `on`.
    void check(int id, bool on = true);
    void select(int id, int index);
    // A Ctrl+click on a row of a list: it turns the row's selection over and
    // keeps the others.
    void ctrlSelect(int id, int index);
    void select(int id, const std::string& itemText);
    void doubleClick(int id, int index);
    void key(UINT vk, UINT modifiers = 0);
    void ok() { click(IDOK); }
    void cancel() { click(IDCANCEL); }
    void close();

private:
    HWND hwnd_;
};

class ScriptedUser {
public:
    ScriptedUser();
    ~ScriptedUser();
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    // The script.
    // Button 0: the box could not be shown.
    ScriptedUser& answerBox(int button, BoxMatch match = {});
    ScriptedUser& answerDialog(DialogMatch match, std::function<void(Dialog&)> act);
    // The next wait is a file dialog; `inspect` may check its request first.
    ScriptedUser& answerFileDialog(FileAnswer answer, std::function<void(const PlatWait&)> inspect = {});
    // The next wait is a folder chooser: a folder typed (FileAnswer::path)
    // or Cancel; `inspect` may check the request (its selection) first.
    ScriptedUser& answerFolderDialog(FileAnswer answer, std::function<void(const PlatWait&)> inspect = {});
    ScriptedUser& choosePopup(UINT command);
    ScriptedUser& choosePopupItem(const std::string& itemText);
    // The next wait is a popup menu; `choose` reads it and gives the command
    // (0: none).
    ScriptedUser& answerPopup(std::function<UINT(const PlatWait&)> choose);
    ScriptedUser& whenIdle(std::function<void()> act);
    // Acts right after the n-th page of a print job has started (n from 1),
    // e.g. Cancel in a modeless abort dialog.
    ScriptedUser& onPageStart(int n, std::function<void()> act);
    size_t pending() const { return steps_.size(); }
    // While `seen` is set, a message box that is not the next step is
    // answered OK (a question No) and noted there as "caption: text": for fault tests, whose
    // boxes depend on where the fault falls. Null ends it.
    void answerStrayBoxes(std::vector<std::string>* seen) { strayBoxes_ = seen; }
    // Replaces the reaction to a failure (a GoogleTest failure and a throw).
    void onFailure(std::function<void(const std::string&)> handler);

    // Acting outside dialogs.
    void command(HWND window, UINT id) { plat_userMenuCommand(window, id); }
    void key(HWND target, UINT vk, UINT modifiers = 0) { plat_userKey(target, vk, modifiers); }
    void click(HWND control) { plat_userClick(control); }
    void mouse(HWND hwnd, UINT message, int x, int y, UINT keys = 0) { plat_userMouse(hwnd, message, x, y, keys); }
    void scroll(HWND hwnd, int bar, UINT code, int pos = 0) { plat_userScroll(hwnd, bar, code, pos); }
    void close(HWND window) { plat_userClose(window); }
    void advanceClock(uint64_t ms) { plat_userAdvanceClock(ms); }
    void pump() { plat_userPump(); }

    // Reading back.
    static std::string text(HWND hwnd);
    static std::vector<std::string> items(HWND listOrCombo);
    static std::string statusText(HWND statusBar, int part);
    static UINT menuState(HWND window, UINT id);
    // The rows of the window's menu bar.
    static std::vector<PlatMenuRow> menuSnapshot(HWND window);
    const std::vector<PlatLogEntry>& log() const { return plat_userLog(); }
    std::vector<std::string> log(PlatLogKind kind) const;

private:
    struct Step {
        PlatWaitKind kind;
        std::string what;
        std::function<bool(const PlatWait&)> matches;
        std::function<INT_PTR(const PlatWait&)> act;
    };
    PlatReply answer(const PlatWait& wait, INT_PTR& answer);
    ScriptedUser& add(Step step);

    std::deque<Step> steps_;
    std::map<int, std::function<void()>> pageActs_;
    std::function<void(const std::string&)> onFailure_;
    std::vector<std::string>* strayBoxes_ = nullptr;
};

} // namespace kwbtest
