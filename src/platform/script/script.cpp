// The scripted run of a whole program: a script read from a file answers
// what the program waits for, in order, and every event goes to the
// transcript (plat/driver.h gives the lines).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ctl.h"
#include "display_backend.h"
#include "plat/clock.h"
#include "plat/colordlg.h"
#include "plat/controls.h"
#include "plat/dlg.h"
#include "plat/driver.h"
#include "plat/prsht.h"
#include "plat/screen.h"
#include "plat/text.h"
#include "transcript.h"

using namespace plat;

namespace {

// A script larger than this is no script.
constexpr std::streamoff kMaxScriptBytes = 1 << 20;

// A new verb needs a row in kVerbs, a case in parseArgs and one in actInDialog or actAtLoop.
// Without a case in expects it counts as a step that answers the message loop.
enum class Verb {
    Dialog,
    Folder,
    Box,
    Popup,
    Menu,
    Key,
    Close,
    Clock,
    Snapshot,
    Set,
    Check,
    Select,
    Click,
    Expect,
    File,
    Color,
    Screen,
    MenuOpen,
    MenuClose,
    Mouse,
    Scroll
};

// Whether a word was quoted decides its meaning: `expect 5 on` checks a box's state, `expect 5
// "on"` its text.
struct Token {
    std::string text;
    bool quoted;
};

// One line of the script. Parsing checks the form of the arguments, so that carrying out a step
// need not; a top-level step holds the indented lines below it in `actions`.
struct Step {
    int line = 0;
    std::string written; // the line as written, without indentation and comment
    Verb verb{};
    std::vector<Token> args;
    UINT vk = 0;
    UINT modifiers = 0;
    std::vector<Step> actions; // of a dialog
    COLORREF color = 0;
    POINT points[2] = {}; // of a mouse step
    UINT mouseKeys = 0;   // MK_CONTROL, MK_SHIFT
};

// The state of the one run, shared by the functions here. `steps` must not change once the run has
// begun, as `face` and the references in answer point into it.
struct Run {
    std::vector<Step> steps;
    // The step that the next wait must match; answer moves it on before carrying that step out.
    size_t next = 0;
    int current = 0; // the line being carried out
    bool transcriptToStderr = true;
    std::string screenFolder = "."; // where the screen's pictures go
    // A box or file dialog shown on the screen to be pictured: its step and
    // the button that closes the face.
    const Step* face = nullptr;
    int faceButton = 0;
};

Run& run()
{
    static Run r;
    return r;
}

// Thrown without a line number by the functions that read a line; parse catches it and adds the
// number.
struct ParseError {
    std::string reason;
};

// std::_Exit runs no destructors and may leave buffers unwritten, hence the fflush of all streams
// first. The line goes to standard error as well unless the transcript is already there, and the
// flag is read before transcript_close.
[[noreturn]] void endRun(const std::string& line)
{
    transcript_line(line);
    bool toStderr = run().transcriptToStderr;
    transcript_close();
    if (!toStderr)
        std::fprintf(stderr, "kwbplat: %s\n", line.c_str());
    std::fflush(nullptr);
    std::_Exit(3);
}

// Names the line in `current`; while that is still 0 no step has begun, and only "script:" is
// shown.
[[noreturn]] void failLine(const std::string& reason)
{
    endRun(run().current ? "script line " + std::to_string(run().current) + ": " + reason : "script: " + reason);
}

// Words and quoted texts; "#" outside a text ends the line.
std::vector<Token> tokenize(const std::string& line)
{
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A "#" opens a comment only where a word could start, and not straight after the bare
        // word `dialog`: in `dialog #12 # note` the first names a template and the second ends the
        // line.
        if (c == '#' && (out.empty() || out.back().quoted || out.back().text != "dialog"))
            break;
        if (c != '"') {
            // A bare word runs to the next blank, so quotes and "#" inside it are ordinary
            // characters.
            size_t end = line.find_first_of(" \t\r", i);
            end = end == std::string::npos ? line.size() : end;
            out.push_back(Token{line.substr(i, end - i), false});
            i = end;
            continue;
        }
        std::string text;
        // Starts after the opening quote and has no condition of its own: the closing quote breaks
        // out, the end of the line throws. An escaped quote never reaches the test for the closing
        // one, because its backslash is met first and the pair is taken together.
        for (++i;; ++i) {
            if (i >= line.size())
                throw ParseError{"the text has no closing quote"};
            if (line[i] == '"')
                break;
            if (line[i] != '\\') {
                text += line[i];
                continue;
            }
            if (++i >= line.size())
                throw ParseError{"the text has no closing quote"};
            switch (line[i]) {
            case '"':
            case '\\':
                text += line[i];
                break;
            case 't':
                text += '\t';
                break;
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            default:
                throw ParseError{std::string("unknown escape \\") + line[i]};
            }
        }
        ++i;
        out.push_back(Token{text, true});
    }
    return out;
}

struct KeyName {
    const char* name;
    UINT vk;
};
const KeyName kKeys[] = {
    {"Backspace", VK_BACK}, {"Tab", VK_TAB},    {"Enter", VK_RETURN},  {"Esc", VK_ESCAPE}, {"Escape", VK_ESCAPE},
    {"Space", VK_SPACE},    {"PgUp", VK_PRIOR}, {"PgDn", VK_NEXT},     {"End", VK_END},    {"Home", VK_HOME},
    {"Left", VK_LEFT},      {"Up", VK_UP},      {"Right", VK_RIGHT},   {"Down", VK_DOWN},  {"Ins", VK_INSERT},
    {"Insert", VK_INSERT},  {"Del", VK_DELETE}, {"Delete", VK_DELETE},
};

// "Ctrl+Shift+D", "Alt+Backspace", "F9".
void parseKeys(const std::string& keys, Step& step)
{
    std::string rest = keys;
    // Takes off one modifier at a time. A "+" at the very end is no separator, so something is
    // left as the key: "Ctrl++" becomes Ctrl with the key "+", which is then refused as unknown.
    for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
        std::string mod = rest.substr(0, plus);
        if (lstrcmpi(mod.c_str(), "Ctrl") == 0)
            step.modifiers |= FCONTROL;
        else if (lstrcmpi(mod.c_str(), "Shift") == 0)
            step.modifiers |= FSHIFT;
        else if (lstrcmpi(mod.c_str(), "Alt") == 0)
            step.modifiers |= FALT;
        else
            throw ParseError{"unknown modifier \"" + mod + "\""};
        rest = rest.substr(plus + 1);
    }
    // The virtual-key codes of letters and digits equal their upper-case ASCII codes, so "d" gives
    // the code of "D".
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
        step.vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(rest[0])));
        return;
    }
    // A single "F" was taken as a letter above. Comparing the number written back with the text
    // refuses "F01" and "F1x"; "F9" gives VK_F1 + 8.
    if ((rest[0] == 'F' || rest[0] == 'f') && rest.size() <= 3) {
        int n = std::atoi(rest.c_str() + 1);
        if (n >= 1 && n <= 12 && std::to_string(n) == rest.substr(1)) {
            step.vk = static_cast<UINT>(VK_F1 + n - 1);
            return;
        }
    }
    for (const KeyName& k : kKeys)
        if (lstrcmpi(k.name, rest.c_str()) == 0) {
            step.vk = k.vk;
            return;
        }
    throw ParseError{"unknown key \"" + rest + "\""};
}

// At most 9 characters, sign included, so that `number` stays inside an int: the largest is
// 999999999. A sign alone is refused, and so is a quoted number.
bool isNumber(const Token& t, bool allowNegative = false)
{
    if (t.quoted || t.text.empty() || t.text.size() > 9)
        return false;
    size_t from = allowNegative && t.text[0] == '-' ? 1 : 0;
    if (from == t.text.size())
        return false;
    for (size_t i = from; i < t.text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(t.text[i])))
            return false;
    return true;
}

int number(const Token& t)
{
    return std::atoi(t.text.c_str());
}

// "255,255,0".
bool colorOf(const std::string& text, COLORREF& color)
{
    int parts[3];
    size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        // The third part runs to the end of the text, so a fourth number makes it "3,4", which
        // isNumber refuses. `color` is set only when all three parts are good.
        size_t comma = i < 2 ? text.find(',', from) : text.size();
        if (comma == std::string::npos)
            return false;
        Token part{text.substr(from, comma - from), false};
        if (!isNumber(part) || part.text.size() > 3 || number(part) > 255)
            return false;
        parts[i] = number(part);
        from = comma + 1;
    }
    color = RGB(parts[0], parts[1], parts[2]);
    return true;
}

// "120,-40": a point of the display window's client area, or beyond it.
bool pointOf(const std::string& text, POINT& point)
{
    size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    Token x{text.substr(0, comma), false};
    Token y{text.substr(comma + 1), false};
    if (!isNumber(x, true) || !isNumber(y, true) || x.text.size() > 6 || y.text.size() > 6)
        return false;
    point = POINT{number(x), number(y)};
    return true;
}

// mouse left|right|double X,Y or mouse drag X,Y X2,Y2, then ctrl or shift.
bool parseMouse(Step& s)
{
    const std::vector<Token>& a = s.args;
    if (a.size() < 2 || a[0].quoted)
        return false;
    const std::string& how = a[0].text;
    // The number of points the word needs; 0 marks a word that is no mouse action.
    const size_t points = how == "drag" ? 2 : (how == "left" || how == "right" || how == "double") ? 1 : 0;
    if (points == 0 || a.size() < 1 + points)
        return false;
    for (size_t i = 0; i < points; ++i)
        if (a[1 + i].quoted || !pointOf(a[1 + i].text, s.points[i]))
            return false;
    for (size_t i = 1 + points; i < a.size(); ++i) {
        if (!a[i].quoted && a[i].text == "ctrl")
            s.mouseKeys |= MK_CONTROL;
        else if (!a[i].quoted && a[i].text == "shift")
            s.mouseKeys |= MK_SHIFT;
        else
            return false;
    }
    return true;
}

// `inDialog` marks the verbs that act only under a dialog line. False does not mean the contrary:
// parse lets key, clock, screen, snapshot and mouse stand in both places.
struct VerbInfo {
    const char* name;
    Verb verb;
    bool inDialog;
};
const VerbInfo kVerbs[] = {
    {"dialog", Verb::Dialog, false},
    {"box", Verb::Box, false},
    {"popup", Verb::Popup, false},
    {"menu", Verb::Menu, false},
    {"close", Verb::Close, false},
    {"snapshot", Verb::Snapshot, false},
    {"key", Verb::Key, false},
    {"clock", Verb::Clock, false},
    {"set", Verb::Set, true},
    {"check", Verb::Check, true},
    {"select", Verb::Select, true},
    {"click", Verb::Click, true},
    {"expect", Verb::Expect, true},
    {"file", Verb::File, false},
    {"folder", Verb::Folder, false},
    {"color", Verb::Color, true},
    {"screen", Verb::Screen, false},
    {"menu-open", Verb::MenuOpen, false},
    {"menu-close", Verb::MenuClose, false},
    {"mouse", Verb::Mouse, false},
    {"scroll", Verb::Scroll, false},
};

// A picture's name becomes a file name: nothing that could leave the folder.
bool isPictureName(const Token& t)
{
    if (t.quoted || t.text.empty() || t.text.size() > 64)
        return false;
    return std::all_of(t.text.begin(), t.text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
}

// Checks the arguments of a step.
void parseArgs(Step& s)
{
    const std::vector<Token>& a = s.args;
    // The conditions test the count of words first, so that the && stops before a[0] or a[1] is
    // read from a shorter list.
    auto need = [&](bool ok, const char* form) {
        if (!ok)
            throw ParseError{std::string("expected ") + form};
    };
    switch (s.verb) {
    case Verb::Dialog:
        // `dialog #` alone fails here, since an empty number is none; a name without "#" is taken
        // as it stands.
        need(a.size() == 1 && !a[0].quoted && (a[0].text[0] != '#' || isNumber(Token{a[0].text.substr(1), false})),
             "dialog NAME or dialog #ID");
        break;
    case Verb::Box:
        need((a.size() == 1 || (a.size() == 2 && a[1].quoted)) && !a[0].quoted && plat_buttonId(a[0].text.c_str()),
             "box BUTTON \"text\" with OK, CANCEL, YES, NO, RETRY, ABORT or IGNORE");
        break;
    case Verb::File:
        need(!a.empty() && !a[0].quoted &&
                 ((a.size() == 1 && a[0].text == "cancel") ||
                  (a.size() == 2 && (a[0].text == "open" || a[0].text == "save") && a[1].quoted)),
             "file open \"path\", file save \"path\" or file cancel");
        break;
    case Verb::Folder:
        // Quoted, even "cancel" is a path; bare, only that word is accepted.
        need(a.size() == 1 && (a[0].quoted ? !a[0].text.empty() : a[0].text == "cancel"),
             "folder \"path\" or folder cancel");
        break;
    case Verb::Popup:
    case Verb::Menu:
    case Verb::Click:
        // Control IDs may be negative, menu commands here may not.
        need(a.size() == 1 && isNumber(a[0], s.verb == Verb::Click), "a number");
        break;
    case Verb::Clock:
        need(a.size() == 1 && (isNumber(a[0]) || (!a[0].quoted && a[0].text == "real")), "clock MS or clock real");
        break;
    case Verb::Close:
        need(a.empty(), "close alone");
        break;
    case Verb::MenuClose:
        need(a.empty(), "menu-close alone");
        break;
    case Verb::Screen:
        need(a.size() == 1 && isPictureName(a[0]), "screen NAME of letters, digits, - and _");
        break;
    case Verb::MenuOpen:
        need(a.size() == 1 && (a[0].quoted || isNumber(a[0])), "menu-open \"title\" or a position");
        break;
    case Verb::Snapshot:
        // Both forms pass here wherever the step stands; actInDialog and actAtLoop refuse the one
        // that does not belong to them.
        need(a.size() == 1 && !a[0].quoted &&
                 (a[0].text == "menu" || a[0].text == "status" || a[0].text == "title" || isNumber(a[0], true)),
             "snapshot menu, status, title or, in a dialog, a control's ID");
        break;
    case Verb::Key:
        need(a.size() == 1 && !a[0].quoted, "key KEYS");
        parseKeys(a[0].text, s);
        break;
    case Verb::Expect:
        // The row form is known by the bare word `row` in second place; `expect 5 "row"` compares
        // a text and goes on to the check it shares with set.
        if (a.size() >= 2 && !a[1].quoted && a[1].text == "row") {
            need(a.size() == 4 && isNumber(a[0], true) && isNumber(a[2]) && a[3].quoted, "expect ID row N \"text\"");
            break;
        }
        [[fallthrough]];
    case Verb::Set:
        need(a.size() == 2 && isNumber(a[0], true) && (a[1].quoted || a[1].text == "on" || a[1].text == "off"),
             "ID \"text\" or ID on|off");
        break;
    case Verb::Check:
        need(a.size() == 2 && isNumber(a[0], true) && (a[1].text == "on" || a[1].text == "off") && !a[1].quoted,
             "check ID on|off");
        break;
    case Verb::Select:
        // A third word: "ctrl" adds or takes the row as Ctrl+click does,
        // "double" double-clicks it.
        need((a.size() == 2 || (a.size() == 3 && !a[2].quoted && (a[2].text == "ctrl" || a[2].text == "double"))) &&
                 isNumber(a[0], true) && (a[1].quoted || isNumber(a[1])),
             "select ID \"item\" or N, then ctrl or double");
        break;
    case Verb::Color:
        need(a.size() == 1 && !a[0].quoted && colorOf(a[0].text, s.color), "color R,G,B with parts 0 to 255");
        break;
    case Verb::Mouse:
        need(parseMouse(s), "mouse left|right|double X,Y or mouse drag X,Y X2,Y2, then ctrl or shift");
        break;
    case Verb::Scroll:
        need(a.size() == 1 && !a[0].quoted &&
                 (a[0].text == "up" || a[0].text == "down" || a[0].text == "left" || a[0].text == "right"),
             "scroll up, down, left or right");
        break;
    }
}

// The waits that the platform can show on the screen as a dialog of their
// own, to be pictured before they are answered.
bool showsFace(Verb v)
{
    return v == Verb::Box || v == Verb::File || v == Verb::Folder;
}

// Reads the whole script into steps or throws at the first line that does not fit, so a run begins
// only with a script that parsed to its end.
std::vector<Step> parse(std::istream& in)
{
    std::vector<Step> steps;
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        try {
            std::vector<Token> tokens = tokenize(text);
            if (tokens.empty())
                continue;
            const VerbInfo* info = nullptr;
            for (const VerbInfo& v : kVerbs)
                if (!tokens[0].quoted && tokens[0].text == v.name)
                    info = &v;
            if (!info)
                throw ParseError{"unknown step \"" + tokens[0].text + "\""};
            bool indented = text[0] == ' ' || text[0] == '\t';
            // An indented line joins the last top-level step. Its own step is put in that one's
            // `actions`, so steps.back() stays the dialog for the lines that follow.
            bool underDialog = indented && !steps.empty() && steps.back().verb == Verb::Dialog;
            // A box or a file dialog takes only its picture, on its face.
            bool underFace = indented && !steps.empty() && showsFace(steps.back().verb);
            if (underFace) {
                if (info->verb != Verb::Screen)
                    throw ParseError{std::string("\"") + info->name +
                                     "\" does not act on a box, file dialog or folder chooser"};
            } else if (indented && !underDialog) {
                throw ParseError{"an indented line belongs under a dialog, box, file or folder line"};
            }
            // Under a dialog, another dialog is refused, as are the verbs not meant for one,
            // except the five that act in both places. Elsewhere a dialog-only verb is refused; a
            // screen line under a box passes this test.
            if (underDialog ? info->verb == Verb::Dialog || (!info->inDialog && info->verb != Verb::Key &&
                                                             info->verb != Verb::Clock && info->verb != Verb::Screen &&
                                                             info->verb != Verb::Snapshot && info->verb != Verb::Mouse)
                            : info->inDialog)
                throw ParseError{std::string("\"") + info->name + "\" " +
                                 (underDialog ? "does not act in a dialog" : "acts only in a dialog")};
            Step s;
            s.line = n;
            // The line has a token, so both searches find a character. The file is read in binary,
            // so a "\r" before the line end is trimmed here.
            size_t from = text.find_first_not_of(" \t");
            size_t to = text.find_last_not_of(" \t\r");
            s.written = text.substr(from, to - from + 1);
            s.verb = info->verb;
            s.args.assign(tokens.begin() + 1, tokens.end());
            parseArgs(s);
            if (underDialog || underFace)
                steps.back().actions.push_back(std::move(s));
            else
                steps.push_back(std::move(s));
        } catch (const ParseError& e) {
            throw ParseError{"script line " + std::to_string(n) + ": " + e.reason};
        }
    }
    return steps;
}

// Tells only whether the step fits the wait and changes nothing; answer ends the run when it does
// not.
bool expects(const Step& s, const PlatWait& w)
{
    switch (s.verb) {
    case Verb::Dialog: {
        if (w.kind != PlatWaitKind::Dialog)
            return false;
        const std::string& name = s.args[0].text;
        // "#12" fits a template known by number 12 and without a name; any other text is compared
        // with the name, ignoring case.
        if (name[0] == '#')
            return w.templateName.empty() && w.templateId == static_cast<UINT>(std::atoi(name.c_str() + 1));
        return lstrcmpi(name.c_str(), w.templateName.c_str()) == 0;
    }
    case Verb::Box:
        return w.kind == PlatWaitKind::MessageBox && (s.args.size() == 1 || s.args[1].text == w.text);
    case Verb::Popup:
        return w.kind == PlatWaitKind::PopupMenu;
    case Verb::File:
        // `cancel` fits opening and saving alike; `open` and `save` must agree with the dialog's
        // own `save`.
        return w.kind == PlatWaitKind::FileDialog &&
               (s.args[0].text == "cancel" || (s.args[0].text == "save") == w.save);
    case Verb::Folder:
        return w.kind == PlatWaitKind::FolderDialog;
    default:
        return w.kind == PlatWaitKind::MessageLoop;
    }
}

bool hasClassName(HWND hwnd, const char* name)
{
    char buf[64];
    GetClassName(hwnd, buf, sizeof buf);
    return lstrcmpi(buf, name) == 0;
}

// "clock real" hands the run to the real clock, for peers that answer in
// real time: on the virtual one a wait for them would run out at once.
void advanceClock(const Step& s)
{
    if (s.args[0].text == "real")
        plat_useRealClock();
    else
        plat_userAdvanceClock(static_cast<uint64_t>(number(s.args[0])));
}

HWND control(HWND dialog, const Token& id)
{
    HWND h = plat_dialogItem(dialog, number(id));
    if (!h)
        failLine("the dialog has no control " + id.text);
    return h;
}

// The step as the transcript shows it: what is typed into a password field
// is masked, and not even its length shown.
std::string shownStep(HWND dialog, const Step& a)
{
    if (a.verb != Verb::Set || !a.args[1].quoted)
        return a.written;
    HWND field = plat_dialogItem(dialog, number(a.args[0]));
    if (field == nullptr || !hasClassName(field, "Edit") || (GetWindowLong(field, GWL_STYLE) & ES_PASSWORD) == 0)
        return a.written;
    return "set " + a.args[0].text + " \"********\"";
}

int itemIndex(HWND list, const Token& item)
{
    if (!item.quoted)
        return number(item);
    // A text must match an item exactly, and the first of equal items is taken; a later duplicate
    // can be reached by its number.
    std::vector<std::string> items = plat_listItems(list);
    auto it = std::find(items.begin(), items.end(), item.text);
    if (it == items.end())
        failLine("control has no item " + plat_quote(item.text));
    return static_cast<int>(it - items.begin());
}

// The focus when it is in `within` (or anywhere, for a null window), else `within`.
HWND keyTarget(HWND within)
{
    HWND f = GetFocus();
    if (f && (!within || f == within || IsChild(within, f)))
        return f;
    // With no focus and no window given, the active window takes the key, which is null when none
    // is active.
    return within ? within : GetActiveWindow();
}

// The screen as a picture NAME.png beside the transcript (or in
// KWB_SCREEN_PNG_DIR), named in the transcript.
void takeScreen(const std::string& name)
{
    std::string file = name + ".png";
    if (!plat_writeScreenPng((run().screenFolder + "/" + file).c_str()))
        failLine("the picture " + file + " cannot be written in " + run().screenFolder);
    plat_transcriptNote(("screen: " + file).c_str());
}

// A control as the user sees it: its text, and a list's rows (a combo
// box's while its list is dropped), the selected one marked.
void snapshotControl(HWND c, const std::string& id)
{
    // The rows come from one of two places: for a combo box from its list while dropped, else from
    // what plat_listOf gives if that is a list box. Otherwise `rows` is null and the line with the
    // text is all.
    HWND rows = plat_listOf(c);
    std::string state;
    if (hasClassName(c, WC_COMBOBOX)) {
        rows = plat::combo_droppedList(c);
        state = rows ? " dropped" : " closed";
    } else if (!hasClassName(rows, WC_LISTBOX)) {
        rows = nullptr;
    }
    transcript_line("  control " + id + " " + plat_quote(plat_windowText(c)) + state);
    if (!rows)
        return;
    // A list drawn by its owner without strings keeps only their data: its
    // rows are counted, not read.
    const LONG style = GetWindowLong(rows, GWL_STYLE);
    if (hasClassName(rows, WC_LISTBOX) && (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) &&
        !(style & LBS_HASSTRINGS)) {
        transcript_line("  rows " + std::to_string(SendMessage(rows, LB_GETCOUNT, 0, 0)) + " drawn by their owner");
        return;
    }
    // Both messages give -1 when nothing is selected, which equals no index, so no row is marked.
    const LRESULT selected = SendMessage(rows, hasClassName(rows, WC_COMBOBOX) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    const std::vector<std::string> items = plat_listItems(rows);
    for (size_t i = 0; i < items.size(); ++i)
        transcript_line("  row " + std::to_string(i) + " " + plat_quote(items[i]) +
                        (static_cast<LRESULT>(i) == selected ? " selected" : ""));
}

// What of the dialog pictured the user cannot read whole, on standard
// error (the gallery checks it): one line each.
void reportCuts(HWND dialog, const std::string& picture)
{
    // These lines go to standard error alone, so the transcript is the same whether or not a text
    // is cut.
    for (const PlatCutText& c : plat_cutTexts(dialog))
        std::fprintf(stderr, "kwbplat: script line %d: screen %s: %s %d %s %s\n", run().current, picture.c_str(),
                     c.control == dialog ? "dialog" : "control", c.id, plat_quote(c.text).c_str(), c.why.c_str());
}

// expect ID row N "text": row N (from 0) of a list, combo box or list view.
void expectRow(HWND list, const Step& a)
{
    // A list drawn by its owner without strings keeps only their data.
    const LONG style = GetWindowLong(plat_listOf(list), GWL_STYLE);
    if (hasClassName(plat_listOf(list), WC_LISTBOX) && (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) &&
        !(style & LBS_HASSTRINGS))
        failLine("control " + a.args[0].text + " keeps no texts in its rows: its owner draws them");
    const std::vector<std::string> rows = plat_listItems(list);
    // parseArgs took no sign here, so the cast cannot turn a negative number into a huge row.
    const size_t row = static_cast<size_t>(number(a.args[2]));
    const std::string what = "control " + a.args[0].text + " row " + a.args[2].text;
    if (row >= rows.size())
        failLine(what + " is not there: the control has " + std::to_string(rows.size()) + " rows");
    if (rows[row] != a.args[3].text)
        failLine(what + " shows " + plat_quote(rows[row]) + ", not " + plat_quote(a.args[3].text));
}

// Declared here for actInDialog, which stands before the definition; a null dialog means the
// frame's display window.
void useMouse(const Step& s, HWND dialog = nullptr);

// Carries out one indented line, for a dialog of the program under answer as for a face under
// actOnFace. Checks that fail end the run through failLine, so no action follows a failed one.
void actInDialog(HWND dialog, const Step& a)
{
    switch (a.verb) {
    case Verb::Set:
        plat_userReplaceText(control(dialog, a.args[0]), a.args[1].text.c_str());
        break;
    case Verb::Check:
        plat_userCheck(control(dialog, a.args[0]), a.args[1].text == "on");
        break;
    case Verb::Select: {
        HWND list = control(dialog, a.args[0]);
        const std::string how = a.args.size() == 3 ? a.args[2].text : "";
        if (how == "double")
            plat_userDoubleClickItem(list, itemIndex(list, a.args[1]));
        else
            plat_userSelectItem(list, itemIndex(list, a.args[1]), how == "ctrl" ? MK_CONTROL : 0);
        break;
    }
    case Verb::Click:
        plat_userClick(control(dialog, a.args[0]));
        break;
    case Verb::Key:
        plat_userKey(keyTarget(dialog), a.vk, a.modifiers);
        break;
    case Verb::Clock:
        advanceClock(a);
        break;
    case Verb::Color:
        plat_userChooseColor(dialog, a.color);
        break;
    case Verb::Snapshot:
        if (!isNumber(a.args[0], true))
            failLine("snapshot " + a.args[0].text + " acts on the frame, not in a dialog");
        snapshotControl(control(dialog, a.args[0]), a.args[0].text);
        break;
    case Verb::Mouse:
        useMouse(a, dialog);
        break;
    case Verb::Screen:
        // Only what the user sees: the dialog open and in front.
        if (!IsWindowVisible(dialog) || GetActiveWindow() != dialog)
            failLine("the dialog is not open and active");
        takeScreen(a.args[0].text);
        reportCuts(dialog, a.args[0].text);
        break;
    // Three forms: four words compare a row, a bare on or off the check state, a quoted text the
    // window's text.
    case Verb::Expect: {
        if (a.args.size() == 4) {
            expectRow(control(dialog, a.args[0]), a);
            break;
        }
        if (!a.args[1].quoted) {
            // Only BST_CHECKED is on; a box in its third state counts as off.
            const bool on = SendMessage(control(dialog, a.args[0]), BM_GETCHECK, 0, 0) == BST_CHECKED;
            if (on != (a.args[1].text == "on"))
                failLine("control " + a.args[0].text + " is " + (on ? "on" : "off") + ", not " + a.args[1].text);
            break;
        }
        std::string shown = plat_windowText(control(dialog, a.args[0]));
        if (shown != a.args[1].text)
            failLine("control " + a.args[0].text + " shows " + plat_quote(shown) + ", not " +
                     plat_quote(a.args[1].text));
        break;
    }
    default:
        break;
    }
}

HWND frameWindow()
{
    // Walks the top-level windows from the front and takes the first with a menu, so with two such
    // windows the front one is meant.
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
        if (GetMenu(w))
            return w;
    failLine("no window has a menu bar");
}

void snapshot(const std::string& what)
{
    HWND frame = frameWindow();
    if (what == "title") {
        transcript_line("  title " + plat_quote(plat_windowText(frame)));
        return;
    }
    if (what == "menu") {
        for (const PlatMenuRow& row : plat_menuSnapshot(GetMenu(frame)))
            transcript_line("  menu " + plat_describeMenuRow(row));
        return;
    }
    // `what` is `status` here: parseArgs lets no other word through, and actAtLoop has refused a
    // number.
    for (HWND c = GetWindow(frame, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!hasClassName(c, STATUSCLASSNAME))
            continue;
        auto parts = SendMessage(c, SB_GETPARTS, 0, 0);
        // A bar that reports no parts still gives one line, for part 0.
        for (int i = 0; i < std::max<int>(static_cast<int>(parts), 1); ++i)
            transcript_line("  status " + std::to_string(i) + " " + plat_quote(plat_statusText(c, i)));
        return;
    }
    failLine("the window has no status bar");
}

// The diagram's window: the frame's largest visible child.
HWND largestChild()
{
    HWND frame = frameWindow();
    HWND largest = nullptr;
    // Below any area, so a visible child of size 0 is still better than none. Of equal children
    // the first in window order wins, as only a larger one replaces it.
    int64_t largestArea = -1;
    for (HWND c = GetWindow(frame, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        if (!IsWindowVisible(c) || !GetWindowRect(c, &r))
            continue;
        const int64_t area = int64_t{r.right - r.left} * (r.bottom - r.top);
        if (area > largestArea) {
            largest = c;
            largestArea = area;
        }
    }
    if (!largest)
        failLine("the window has no child for the mouse");
    return largest;
}

// In a dialog: the smallest visible control under the dialog's client point
// (a control inside a group box rather than the box), else the dialog.
HWND controlAt(HWND dialog, POINT at)
{
    HWND found = dialog;
    int64_t foundArea = -1;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        if (!IsWindowVisible(c) || !GetWindowRect(c, &r))
            continue;
        // GetWindowRect gives screen coordinates; a RECT is laid out as two POINTs, so one call
        // maps both corners into the dialog's client area.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        if (at.x < r.left || at.x >= r.right || at.y < r.top || at.y >= r.bottom)
            continue;
        const int64_t area = static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top);
        // For a button inside a group box both hold the point, and the button's smaller area wins.
        // Right and bottom sides are outside, and equal areas keep the control found first.
        if (foundArea < 0 || area < foundArea) {
            found = c;
            foundArea = area;
        }
    }
    return found;
}

// At client points of the display window, or in a dialog at the dialog's
// client points on the control there (points in its own client area).
void useMouse(const Step& s, HWND dialog)
{
    // The target is chosen by the first point alone; a drag keeps its second point in that
    // control's coordinates even when it lies outside.
    HWND target = dialog ? controlAt(dialog, s.points[0]) : largestChild();
    const std::string& how = s.args[0].text;
    POINT p = s.points[0];
    POINT q = s.points[1];
    if (dialog) {
        MapWindowPoints(dialog, target, &p, 1);
        MapWindowPoints(dialog, target, &q, 1);
    }
    auto click = [&](UINT down, UINT up) {
        plat_userMouse(target, down, p.x, p.y, s.mouseKeys);
        plat_userMouse(target, up, p.x, p.y, s.mouseKeys);
    };
    if (how == "right") {
        click(WM_RBUTTONDOWN, WM_RBUTTONUP);
    } else if (how == "drag") {
        // Each message is delivered before the next is made, so that the
        // capture the press may take decides where the others go.
        plat_userMouse(target, WM_LBUTTONDOWN, p.x, p.y, s.mouseKeys);
        plat_userPump();
        // MK_LBUTTON tells the receiver that the button is held during the move.
        plat_userMouse(target, WM_MOUSEMOVE, q.x, q.y, s.mouseKeys | MK_LBUTTON);
        plat_userPump();
        plat_userMouse(target, WM_LBUTTONUP, q.x, q.y, s.mouseKeys);
    } else {
        click(WM_LBUTTONDOWN, WM_LBUTTONUP);
        // The second press at the same point is the double click.
        if (how == "double")
            click(WM_LBUTTONDOWN, WM_LBUTTONUP);
    }
}

void actAtLoop(const Step& s)
{
    // Only menu and close use this window, and they fail without one.
    HWND active = GetActiveWindow();
    switch (s.verb) {
    case Verb::Menu:
        if (!active)
            failLine("no window is active");
        plat_userMenuCommand(active, static_cast<UINT>(number(s.args[0])));
        break;
    case Verb::Key:
        plat_userKey(keyTarget(nullptr), s.vk, s.modifiers);
        break;
    case Verb::Close:
        if (!active)
            failLine("no window is active");
        plat_userClose(active);
        break;
    case Verb::Clock:
        advanceClock(s);
        break;
    case Verb::Snapshot:
        if (isNumber(s.args[0], true))
            failLine("snapshot " + s.args[0].text + " acts on a control in a dialog");
        snapshot(s.args[0].text);
        break;
    case Verb::Screen:
        takeScreen(s.args[0].text);
        break;
    case Verb::MenuOpen: {
        HWND frame = frameWindow();
        const Token& t = s.args[0];
        // A position is never negative after parseArgs, so a value below 0 means that the title
        // was not found.
        int position = t.quoted ? plat_menuTitlePosition(frame, t.text.c_str()) : number(t);
        if (position < 0)
            failLine("the menu bar has no title " + plat_quote(t.text));
        plat_userOpenMenu(frame, position);
        break;
    }
    case Verb::MenuClose:
        plat_userCloseMenu();
        break;
    case Verb::Mouse:
        useMouse(s);
        break;
    case Verb::Scroll: {
        // A page, as a click on the display window's scroll bar beside its
        // thumb scrolls.
        const std::string& way = s.args[0].text;
        const bool across = way == "left" || way == "right";
        // SB_PAGEUP and SB_PAGEDOWN have the same values as SB_PAGELEFT and SB_PAGERIGHT, so one
        // pair serves both bars.
        plat_userScroll(largestChild(), across ? SB_HORZ : SB_VERT,
                        way == "up" || way == "left" ? SB_PAGEUP : SB_PAGEDOWN);
        break;
    }
    default:
        break;
    }
}

// The actions under a box or file step on the face the platform shows for
// it; then the face is closed with its button.
void actOnFace(HWND face)
{
    // Runs inside showFace: the face is a dialog whose wait comes back to answer, which calls
    // this. The script allows only screen lines here, so nothing in them presses a button before
    // the click at the end.
    Run& r = run();
    for (const Step& a : r.face->actions) {
        r.current = a.line;
        transcript_line(a.written);
        actInDialog(face, a);
    }
    // Back to the step's own line, so that a missing button is reported there and not at the last
    // picture.
    r.current = r.face->line;
    HWND button = plat_dialogItem(face, r.faceButton);
    if (!button)
        failLine("the " + std::string(r.face->verb == Verb::Box ? "box" : "file dialog") + " has no button " +
                 std::to_string(r.faceButton));
    plat_userClick(button);
}

// A box or file dialog with pictures to take is shown on the screen first,
// as the display shows it, and closed with `button`.
void showFace(const Step& step, const PlatWait& wait, int button)
{
    // Without pictures no face is made, and answer gives the result directly.
    if (step.actions.empty())
        return;
    Run& r = run();
    // Must be set before the dialog runs, since answer tells a face from a scripted dialog by this
    // pointer, and cleared after it, or the next dialog of the program would be taken for a face.
    r.face = &step;
    r.faceButton = button;
    const INT_PTR shown = wait.kind == PlatWaitKind::MessageBox     ? msgbox_runDialog(wait)
                          : wait.kind == PlatWaitKind::FolderDialog ? folderdlg_runDialog(wait)
                                                                    : filedlg_runDialog(wait);
    r.face = nullptr;
    r.current = step.line;
    // 0 stands for a dialog that could not be shown; what else it returns is not used, as answer
    // sets the result itself.
    if (shown == 0)
        failLine("the " +
                 std::string(step.verb == Verb::Box    ? "box"
                             : step.verb == Verb::File ? "file dialog"
                                                       : "folder chooser") +
                 " cannot be shown");
}

// What ends the run when the wait is not the next step's: the wait, and
// on standard error also the step that was expected.
[[noreturn]] void unscripted(const PlatWait& wait)
{
    Run& r = run();
    const std::string line = "unscripted: " + plat_describeWait(wait);
    // The second message is left out when the transcript is standard error, and when no step is
    // left to name.
    if (r.next < r.steps.size() && !r.transcriptToStderr) {
        const Step& expected = r.steps[r.next];
        std::fprintf(stderr, "kwbplat: script line %d: %s expected, and the program shows %s\n", expected.line,
                     expected.written.c_str(), plat_describeWait(wait).c_str());
    }
    endRun(line);
}

// The scripted user that plat_startScriptedRun installs and user_wait calls. A wait takes exactly
// one top-level step, in order, except a face's, which takes none.
PlatReply answer(const PlatWait& wait, INT_PTR& result)
{
    Run& r = run();
    if (r.face && wait.kind == PlatWaitKind::Dialog) {
        actOnFace(wait.hwnd);
        return PlatReply::Answered;
    }
    // unscripted does not return, so the index below is in range.
    if (r.next >= r.steps.size() || !expects(r.steps[r.next], wait))
        unscripted(wait);
    // Moved on first: an action may bring up a further wait before it returns. If a click in a
    // dialog opens a message box, the nested call then finds the `box` line that follows the
    // dialog's, not the dialog step again.
    const Step& step = r.steps[r.next++];
    r.current = step.line;
    switch (step.verb) {
    case Verb::Box:
        result = plat_buttonId(step.args[0].text.c_str());
        showFace(step, wait, static_cast<int>(result));
        break;
    case Verb::Popup:
        for (const PlatMenuRow& row : plat_menuSnapshot(wait.menu))
            transcript_line("  menu " + plat_describeMenuRow(row));
        result = number(step.args[0]);
        break;
    case Verb::File:
        // The face is closed with Cancel even for `open` or `save`: it is there for the picture,
        // and the path comes from the script.
        showFace(step, wait, IDCANCEL);
        result = step.args[0].text == "cancel" ? IDCANCEL : IDOK;
        // The caller's path is written only on IDOK; on cancel it keeps its old content.
        if (result == IDOK)
            *wait.filePath = step.args[1].text;
        break;
    case Verb::Folder:
        showFace(step, wait, IDCANCEL);
        result = step.args[0].quoted ? IDOK : IDCANCEL;
        if (result == IDOK)
            *wait.filePath = step.args[0].text;
        break;
    case Verb::Dialog:
        // `current` follows each action so that a failure names its own line. The line is written
        // to the transcript before it acts, so it is there even when the action ends the run.
        // `result` is not set for a dialog.
        for (const Step& a : step.actions) {
            r.current = a.line;
            transcript_line(shownStep(wait.hwnd, a));
            actInDialog(wait.hwnd, a);
        }
        break;
    default:
        transcript_line(step.written);
        actAtLoop(step);
        break;
    }
    return PlatReply::Answered;
}

} // namespace

// Everything that is tested for failure comes first: the script is parsed before the transcript is
// opened, so a faulty script leaves an old transcript as it was, and the clock, user and hook are
// installed only when true is returned.
bool plat_startScriptedRun(const char* scriptPath, const char* transcriptPath)
{
    std::ifstream in(scriptPath ? scriptPath : "", std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kwbplat: the script \"%s\" cannot be read\n", scriptPath ? scriptPath : "");
        return false;
    }
    // The size is taken by seeking to the end, and the position is put back for parse. A negative
    // size means that it could not be found.
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0);
    if (size < 0 || size > kMaxScriptBytes) {
        std::fprintf(stderr, "kwbplat: the script \"%s\" is too large\n", scriptPath);
        return false;
    }
    try {
        run().steps = parse(in);
    } catch (const ParseError& e) {
        std::fprintf(stderr, "kwbplat: %s\n", e.reason.c_str());
        return false;
    }
    std::FILE* out = stderr;
    if (transcriptPath && *transcriptPath) {
        out = std::fopen(transcriptPath, "w");
        if (!out) {
            std::fprintf(stderr, "kwbplat: the transcript \"%s\" cannot be written\n", transcriptPath);
            return false;
        }
    }
    run().transcriptToStderr = out == stderr;
    // The variable wins over the transcript's folder; with neither, pictures go to the current
    // directory.
    const char* screens = std::getenv("KWB_SCREEN_PNG_DIR");
    if (screens && *screens) {
        run().screenFolder = screens;
    } else if (out != stderr) {
        std::string t = transcriptPath;
        // "out/run.txt" gives "out", "run.txt" gives "." and "/run.txt" gives "/", where cutting
        // at the slash would leave nothing.
        size_t slash = t.find_last_of('/');
        run().screenFolder = slash == std::string::npos ? "." : slash == 0 ? "/" : t.substr(0, slash);
    }
    plat_useVirtualClock(0);
    plat_setUser(answer);
    // failLine never returns, so plat_fail does not either while this hook is set, save when it is
    // called during unwinding.
    plat_setFailureHook([](const std::string& reason) { failLine(reason); });
    transcript_open(out);
    return true;
}
