// Property sheets and wizards: the sheet is a modal dialog of the layer's
// own whose pages are child dialogs, made on first activation.
#include "plat/prsht.h"

#include <algorithm>
#include <map>
#include <vector>

#include "dlgstate.h"
#include "plat/controls.h"
#include "plat/driver.h"
#include "plat/res.h"
#include "plat/text.h"
#include "resources.h"
#include "transcript.h"

using namespace plat;

namespace {

constexpr const char* kSheetTemplate = "PLAT_PROPSHEET";
constexpr int kMargin = 7;
constexpr int kButtonCX = 75;
constexpr int kButtonCY = 23;
constexpr int kButtonGap = 6;
// A tabbed sheet's tabs: a row of radio buttons above the pages, one per
// page with its title, the current page's checked.
constexpr int kFirstTabId = 0x7E00;
constexpr int kTabCY = 20;
constexpr int kTabPadding = 24;

// The state of one running sheet, held on the stack of PropertySheetA. records and pages run in
// parallel by page index, and neither may be resized during the run: each page is created with a
// pointer to its element of records.
struct Sheet {
    const PROPSHEETHEADER* header;
    std::vector<PROPSHEETPAGE> records; // the copies the pages are given
    std::vector<HWND> pages;            // null until first activated
    // Stays -1 until show runs for the first time, which is how show and activate recognise the
    // start page.
    int current = -1;
    HWND hwnd = nullptr;
    // In client coordinates of the sheet; layOut fills it in before a page is created.
    RECT pageArea{};

    bool wizard() const { return header->dwFlags & PSH_WIZARD; }
    bool alwaysFinish() const { return header->dwFlags & PSH_WIZARDHASFINISH; }
};

// Maps a sheet's window to its Sheet without owning it, so an entry must go before the Sheet does.
std::map<HWND, Sheet*>& sheets()
{
    static std::map<HWND, Sheet*> m;
    return m;
}

Sheet* sheetOf(HWND hwnd)
{
    auto it = sheets().find(hwnd);
    return it == sheets().end() ? nullptr : it->second;
}

// Registers the sheet's empty template on the first call only, through the static's initializer.
// Its size of 200 by 100 is a placeholder that layOut replaces.
HINSTANCE sheetModule()
{
    static HINSTANCE module = [] {
        HINSTANCE m = plat_moduleHandle("kwbplat");
        plat_registerDialog(
            m,
            PlatDialog{kSheetTemplate, 0, "", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 100, {}});
        return m;
    }();
    return module;
}

const DialogTemplate* pageTemplate(const PROPSHEETPAGE& p)
{
    return res_findDialog(p.hInstance, p.pszTemplate);
}

// A title given in the page record wins over the caption of the page's template; a page with
// neither has an empty title.
std::string pageTitle(const PROPSHEETPAGE& p)
{
    if ((p.dwFlags & PSP_USETITLE) && p.pszTitle)
        return p.pszTitle;
    const DialogTemplate* t = pageTemplate(p);
    return t ? t->caption : "";
}

// Sends a page a WM_NOTIFY and returns its reply. The index must be in range. A page not yet
// created, or already destroyed, gives 0, which callers read as consent.
LRESULT notify(Sheet& s, int index, UINT code)
{
    HWND page = s.pages[static_cast<size_t>(index)];
    if (!IsWindow(page))
        return 0;
    PSHNOTIFY n{NMHDR{s.hwnd, 0, code}, 0};
    return SendMessage(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

// An id with no button on this sheet is passed over, so callers need not know which buttons layOut
// made.
void showButton(HWND sheet, int id, bool shown, bool enabled)
{
    HWND b = GetDlgItem(sheet, id);
    if (!b)
        return;
    ShowWindow(b, shown ? SW_SHOWNA : SW_HIDE);
    EnableWindow(b, enabled);
}

// Back is shown throughout and only enabled or disabled. On a wizard without PSH_WIZARDHASFINISH,
// PSWIZB_BACK | PSWIZB_FINISH hides Next and shows Finish enabled; PSWIZB_DISABLEDFINISH also
// swaps the two but leaves Finish disabled.
void setWizardButtons(Sheet& s, DWORD flags)
{
    bool finish = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    showButton(s.hwnd, ID_WIZBACK, true, flags & PSWIZB_BACK);
    // Without PSH_WIZARDHASFINISH the Finish button takes Next's place.
    showButton(s.hwnd, ID_WIZNEXT, s.alwaysFinish() || !finish, flags & PSWIZB_NEXT);
    showButton(s.hwnd, ID_WIZFINISH, s.alwaysFinish() || finish, flags & PSWIZB_FINISH);
}

// Names the page's template for the transcript: its name, or "#" and the number, such as "#102",
// for a template known by number.
std::string templateLabel(const PROPSHEETPAGE& p)
{
    const DialogTemplate* t = pageTemplate(p);
    if (!t)
        return res_describe(p.pszTemplate);
    return t->name.empty() ? "#" + std::to_string(t->id) : t->name;
}

// The tabs are BS_RADIOBUTTON, which does not check itself when clicked, so every tab is set from
// s.current here.
void checkCurrentTab(const Sheet& s)
{
    if (s.wizard())
        return;
    for (size_t i = 0; i < s.records.size(); ++i)
        SendDlgItemMessage(s.hwnd, kFirstTabId + static_cast<int>(i), BM_SETCHECK,
                           static_cast<int>(i) == s.current ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The tabs of a tabbed sheet from x, y on; the row's height.
int makeTabs(Sheet& s, int x, int y)
{
    if (s.wizard())
        return 0;
    const HDC dc = GetDC(s.hwnd);
    for (size_t i = 0; i < s.records.size(); ++i) {
        const std::string title = pageTitle(s.records[i]);
        SIZE size{};
        GetTextExtentPoint32(dc, title.c_str(), static_cast<int>(title.size()), &size);
        // Each tab is as wide as its title measures plus the padding, so tabs differ in width and
        // x moves on by the actual one.
        const int cx = static_cast<int>(size.cx) + kTabPadding;
        CreateWindowEx(0, WC_BUTTON, title.c_str(), WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON, x, y, cx, kTabCY, s.hwnd,
                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstTabId + static_cast<int>(i))), sheetModule(),
                       nullptr);
        x += cx + kButtonGap;
    }
    ReleaseDC(s.hwnd, dc);
    // The height includes the margin below the row, 20 + 7 = 27, so layOut can add it to the page
    // area's top as it is.
    return kTabCY + kMargin;
}

// Shows the created page `index` as the current one.
void show(Sheet& s, int index)
{
    auto i = static_cast<size_t>(index);
    PROPSHEETPAGE& record = s.records[i];
    // Taken before s.current changes; the start page hides no other page and writes no transcript
    // line.
    bool first = s.current < 0;
    if (!first && s.current != index)
        ShowWindow(s.pages[static_cast<size_t>(s.current)], SW_HIDE);
    s.current = index;
    checkCurrentTab(s);
    // A wizard's caption is the title of the page it shows, where the page
    // has one of its own.
    if (s.wizard() && (record.dwFlags & PSP_USETITLE) && record.pszTitle)
        SetWindowText(s.hwnd, record.pszTitle);
    ShowWindow(s.pages[i], SW_SHOWNA);
    if (DialogState* d = dlg_state(s.hwnd)) {
        // The waits of the sheet name the current page.
        const DialogTemplate* t = pageTemplate(record);
        // Overwrites the template name and id in the sheet's own dialog state, so they have to be
        // set again on every page change.
        d->templateName = t ? t->name : "";
        d->templateId = t ? t->id : 0;
    }
    bool help = record.dwFlags & PSP_HASHELP;
    showButton(s.hwnd, IDHELP, help, help);
    if (!first)
        transcript_line("page " + templateLabel(record));
}

// Makes page `index` the current one, creating it first when needed; false
// when it cannot be created.
bool activate(Sheet& s, int index)
{
    auto i = static_cast<size_t>(index);
    PROPSHEETPAGE& record = s.records[i];
    // A page is created once and then only hidden and shown, so it keeps its controls' contents
    // when the user leaves and returns.
    if (!s.pages[i]) {
        HWND page = CreateDialogParam(record.hInstance, record.pszTemplate, s.hwnd, record.pfnDlgProc,
                                      reinterpret_cast<LPARAM>(&record));
        // Nothing has changed yet at this point, so after a failure the page before is still shown
        // and current.
        if (!page)
            return false;
        s.pages[i] = page;
        MoveWindow(page, s.pageArea.left, s.pageArea.top, s.pageArea.right - s.pageArea.left,
                   s.pageArea.bottom - s.pageArea.top, FALSE);
    }
    // Kept because show overwrites s.current. The page is already current when it gets
    // PSN_SETACTIVE, so plat_dialogItem finds its controls from within that handler.
    const int previous = s.current;
    show(s, index);
    // A page that refuses its activation (-1) leaves the one before current.
    if (notify(s, index, PSN_SETACTIVE) == -1 && previous >= 0 && previous != index) {
        show(s, previous);
        return true;
    }
    // The focus moves into the page on a change of page, but not for the start page, where
    // previous is -1.
    if (HWND f = GetNextDlgTabItem(s.pages[i], nullptr, FALSE); f && previous >= 0)
        SetFocus(f);
    return true;
}

// Turns a page's reply to PSN_WIZBACK or PSN_WIZNEXT into a page index, or -1 to stay. Reply 0
// takes the neighbour: from page 2 of a three-page wizard, step 1 gives 3, which is out of range,
// so -1. A reply of 102 picks the page whose template has number 102; templates with a name are
// never matched, and a negative reply stays.
int pageOfReply(const Sheet& s, LRESULT reply, int from, int step)
{
    if (reply == 0) {
        int next = from + step;
        return next >= 0 && next < static_cast<int>(s.pages.size()) ? next : -1;
    }
    if (reply <= 0 || reply > 0xFFFF)
        return -1;
    for (size_t i = 0; i < s.records.size(); ++i) {
        const DialogTemplate* t = pageTemplate(s.records[i]);
        if (t && t->name.empty() && t->id == static_cast<UINT>(reply))
            return static_cast<int>(i);
    }
    return -1;
}

// Leaves the current page for `index`, when the page lets go.
bool changeTo(Sheet& s, int index)
{
    // The index can come straight from the wParam of PSM_SETCURSEL, so any value has to be
    // expected.
    if (index < 0 || index >= static_cast<int>(s.pages.size()))
        return false;
    if (index == s.current)
        return true;
    // Any nonzero reply to PSN_KILLACTIVE means that the page refuses to be left.
    if (notify(s, s.current, PSN_KILLACTIVE))
        return false;
    return activate(s, index);
}

// The page must first agree to lose activation, and only then is it asked where Back or Next
// leads. If the target cannot be created, the current page stays.
void move(Sheet& s, UINT code, int step)
{
    if (notify(s, s.current, PSN_KILLACTIVE))
        return;
    int target = pageOfReply(s, notify(s, s.current, code), s.current, step);
    if (target >= 0 && target != s.current)
        activate(s, target);
}

// Every created page applies its changes; false when one refuses.
bool apply(Sheet& s)
{
    // The current page gets its chance to refuse before any page is told to apply.
    if (notify(s, s.current, PSN_KILLACTIVE))
        return false;
    // Goes in page order and stops at the first refusal; the pages before that one have already
    // applied their changes. Pages never visited have no window and are skipped.
    for (size_t i = 0; i < s.pages.size(); ++i)
        if (s.pages[i] && notify(s, static_cast<int>(i), PSN_APPLY) != PSNRET_NOERROR)
            return false;
    return true;
}

// Carries out a button by its id, whether it came from a click or from PSM_PRESSBUTTON. The value
// passed to EndDialog becomes the result of PropertySheetA: 1 for OK and Finish, 0 for Cancel. An
// id that is no button of the sheet does nothing.
void press(Sheet& s, int id)
{
    switch (id) {
    case ID_WIZBACK:
        move(s, PSN_WIZBACK, -1);
        break;
    case ID_WIZNEXT:
        move(s, PSN_WIZNEXT, 1);
        break;
    case ID_WIZFINISH:
        // A nonzero reply keeps the wizard open. Only the current page is asked.
        if (!notify(s, s.current, PSN_WIZFINISH))
            EndDialog(s.hwnd, 1);
        break;
    case IDOK:
        if (apply(s))
            EndDialog(s.hwnd, 1);
        break;
    case ID_APPLY_NOW:
        apply(s);
        break;
    case IDCANCEL:
        // The current page may veto the cancel; after that every created page is told to reset,
        // and none can stop it.
        if (notify(s, s.current, PSN_QUERYCANCEL))
            break;
        for (size_t i = 0; i < s.pages.size(); ++i)
            if (s.pages[i])
                notify(s, static_cast<int>(i), PSN_RESET);
        EndDialog(s.hwnd, 0);
        break;
    case IDHELP:
        notify(s, s.current, PSN_HELP);
        break;
    default:
        break;
    }
}

// The order of ids must match the numbering of the PSBTN_ constants, from PSBTN_BACK = 0 to
// PSBTN_HELP = 6. Larger values give 0, which press ignores.
int buttonOf(WPARAM psbtn)
{
    static const int ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
    return psbtn < std::size(ids) ? ids[psbtn] : 0;
}

// With PSH_USEPSTARTPAGE the first page whose title equals pStartPage is taken, otherwise the
// index nStartPage. An index out of range, a null title or one that is not found gives page 0.
int startPage(const Sheet& s)
{
    const PROPSHEETHEADER& h = *s.header;
    if (!(h.dwFlags & PSH_USEPSTARTPAGE))
        return h.nStartPage < s.records.size() ? static_cast<int>(h.nStartPage) : 0;
    for (size_t i = 0; h.pStartPage && i < s.records.size(); ++i)
        if (pageTitle(s.records[i]) == h.pStartPage)
            return static_cast<int>(i);
    return 0;
}

// The page area holds the largest page; the buttons sit in a row below it.
void layOut(Sheet& s)
{
    int cx = 0, cy = 0;
    for (const PROPSHEETPAGE& p : s.records)
        if (const DialogTemplate* t = pageTemplate(p)) {
            // Template sizes are in dialog units, while the rest of the layout is in pixels.
            cx = std::max(cx, dlg_toPixelsX(t->cx));
            cy = std::max(cy, dlg_toPixelsY(t->cy));
        }
    std::vector<std::pair<int, const char*>> buttons;
    if (s.wizard())
        buttons = {{ID_WIZBACK, "< &Back"},
                   {ID_WIZNEXT, "&Next >"},
                   {ID_WIZFINISH, "Finish"},
                   {IDCANCEL, "Cancel"},
                   {IDHELP, "&Help"}};
    else {
        buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        if (!(s.header->dwFlags & PSH_NOAPPLYNOW))
            buttons.push_back({ID_APPLY_NOW, "&Apply"});
        buttons.push_back({IDHELP, "&Help"});
    }
    // Every button brings a gap except the last: four buttons take 4 * 81 - 6 = 318 pixels, a
    // wizard's five take 399.
    int rowCX = static_cast<int>(buttons.size()) * (kButtonCX + kButtonGap) - kButtonGap;
    int width = std::max(cx, rowCX) + 2 * kMargin;
    const int tabs = makeTabs(s, kMargin, kMargin);
    // Three margins: above the tabs or page, between page and buttons, and below the buttons. A
    // wizard page 200 high gives 0 + 200 + 21 + 23 = 244, with the buttons at y = 214, 7 below the
    // page's end at 207.
    int height = tabs + cy + 3 * kMargin + kButtonCY;
    s.pageArea = RECT{kMargin, kMargin + tabs, kMargin + cx, kMargin + tabs + cy};
    RECT frame{0, 0, width, height};
    // Width and height so far are those of the client area; the frame and caption are added here
    // for MoveWindow.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLong(s.hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLong(s.hwnd, GWL_EXSTYLE)));
    RECT now;
    GetWindowRect(s.hwnd, &now);
    MoveWindow(s.hwnd, now.left, now.top, frame.right - frame.left, frame.bottom - frame.top, FALSE);
    // The button row is aligned to the right margin.
    int x = width - kMargin - rowCX;
    HINSTANCE module = sheetModule();
    for (const auto& [id, text] : buttons) {
        DWORD style =
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | (id == (s.wizard() ? ID_WIZNEXT : IDOK) ? BS_DEFPUSHBUTTON : 0);
        CreateWindowEx(0, WC_BUTTON, text, style, x, height - kMargin - kButtonCY, kButtonCX, kButtonCY, s.hwnd,
                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), module, nullptr);
        x += kButtonCX + kButtonGap;
    }
    // Needs the buttons to exist, as showButton looks them up by id. It also runs before the start
    // page is activated, so a page's own PSM_SETWIZBUTTONS during PSN_SETACTIVE has the last word.
    if (s.wizard())
        setWizardButtons(s, s.alwaysFinish() ? PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_DISABLEDFINISH
                                             : PSWIZB_BACK | PSWIZB_NEXT);
}

INT_PTR CALLBACK sheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* s = reinterpret_cast<Sheet*>(lParam);
        s->hwnd = hwnd;
        // Registered before the layout and the first activation, because a page may send the sheet
        // messages while it is being activated, and those find the Sheet through this map.
        sheets()[hwnd] = s;
        SetWindowText(hwnd, s->header->pszCaption ? s->header->pszCaption : "");
        // Has to come before activate, which places the page in the pageArea computed here.
        layOut(*s);
        if (!activate(*s, startPage(*s)))
            EndDialog(hwnd, -1);
        return FALSE;
    }
    // Messages before WM_INITDIALOG and after WM_DESTROY find no entry and are left to the default
    // handling.
    Sheet* s = sheetOf(hwnd);
    if (!s)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        // Only a click sent by the sheet's own child with that id goes on; every other WM_COMMAND
        // is swallowed.
        if (HIWORD(wParam) != BN_CLICKED || reinterpret_cast<HWND>(lParam) != GetDlgItem(hwnd, LOWORD(wParam)))
            return TRUE;
        // Tab ids count up from kFirstTabId, so 0x7E02 is page 2. Ordinary buttons have lower ids,
        // give a negative number and go on to press.
        if (const int tab = LOWORD(wParam) - kFirstTabId; tab >= 0 && tab < static_cast<int>(s->pages.size())) {
            // A page that refuses to be left keeps its tab checked.
            changeTo(*s, tab);
            checkCurrentTab(*s);
            return TRUE;
        }
        press(*s, LOWORD(wParam));
        return TRUE;
    case PSM_SETWIZBUTTONS:
        setWizardButtons(*s, static_cast<DWORD>(lParam));
        return TRUE;
    case PSM_PRESSBUTTON:
        press(*s, buttonOf(wParam));
        return TRUE;
    case PSM_SETCURSEL:
        // A dialog procedure's return value only says whether it handled the message, so the
        // answer for the sender goes through DWLP_MSGRESULT.
        SetWindowLongPtr(hwnd, DWLP_MSGRESULT, changeTo(*s, static_cast<int>(wParam)));
        return TRUE;
    case WM_DESTROY:
        sheets().erase(hwnd);
        return FALSE;
    default:
        return FALSE;
    }
}

// Forgets the sheet when its run ends in any way.
struct SheetEntry {
    Sheet& sheet;
    // Erasing a second time after WM_DESTROY does no harm, nor does a null hwnd when the dialog
    // was never created.
    ~SheetEntry() { sheets().erase(sheet.hwnd); }
};

} // namespace

// Runs the sheet modally and returns 1, 0 or -1 as ended by press or sheetProc. Only headers that
// pass their pages as an array of records (PSH_PROPSHEETPAGE) are accepted.
INT_PTR PropertySheetA(LPCPROPSHEETHEADER header)
{
    if (!header || !(header->dwFlags & PSH_PROPSHEETPAGE) || !header->ppsp || header->nPages == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    Sheet s{header, std::vector<PROPSHEETPAGE>(header->ppsp, header->ppsp + header->nPages),
            std::vector<HWND>(header->nPages, nullptr)};
    // Declared after s so that it is destroyed first, while s.hwnd can still be read.
    SheetEntry entry{s};
    return DialogBoxParam(sheetModule(), kSheetTemplate, header->hwndParent, sheetProc, reinterpret_cast<LPARAM>(&s));
}

// Looks on the dialog itself first, then on a sheet's current page, so a sheet's own button wins
// over a page control with the same id. Controls on the other pages are not found.
HWND plat_dialogItem(HWND dialog, int id)
{
    if (HWND h = GetDlgItem(dialog, id))
        return h;
    Sheet* s = sheetOf(dialog);
    return s && s->current >= 0 ? GetDlgItem(s->pages[static_cast<size_t>(s->current)], id) : nullptr;
}
