#include "plat/windows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

constexpr int kField = 301;
constexpr UINT kPage1 = 1101, kPage2 = 1102, kPage3 = 1103;

HINSTANCE propSheetModule()
{
    static HINSTANCE module = [] {
        HINSTANCE m = plat_moduleHandle("propsheettest");
        for (UINT id : {kPage1, kPage2, kPage3})
            plat_registerDialog(m, PlatDialog{nullptr,
                                              id,
                                              ("Page " + std::to_string(id - 1100)).c_str(),
                                              WS_CHILD | WS_CAPTION,
                                              0,
                                              0,
                                              180,
                                              90,
                                              {DlgEditText(kField, 5, 5, 100, 12, WS_TABSTOP)}});
        return m;
    }();
    return module;
}

// What each page heard, in order, and what it answers.
struct Pages {
    std::vector<std::string> events;               // "1 setactive", ...
    std::map<std::pair<int, UINT>, LRESULT> reply; // (page, code) -> DWLP_MSGRESULT
    std::map<int, DWORD> buttons;                  // page -> PSM_SETWIZBUTTONS flags posted on activation
    std::vector<int> created;
};

Pages* pages = nullptr;

const char* codeName(UINT code)
{
    static const std::map<UINT, const char*> names = {{PSN_SETACTIVE, "setactive"},
                                                      {PSN_KILLACTIVE, "killactive"},
                                                      {PSN_APPLY, "apply"},
                                                      {PSN_RESET, "reset"},
                                                      {PSN_HELP, "help"},
                                                      {PSN_WIZBACK, "wizback"},
                                                      {PSN_WIZNEXT, "wiznext"},
                                                      {PSN_WIZFINISH, "wizfinish"},
                                                      {PSN_QUERYCANCEL, "querycancel"}};
    auto it = names.find(code);
    return it == names.end() ? "other" : it->second;
}

INT_PTR CALLBACK pageProc(HWND page, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* record = reinterpret_cast<PROPSHEETPAGE*>(lParam);
        SetWindowLongPtr(page, DWLP_USER, record->lParam);
        pages->created.push_back(static_cast<int>(record->lParam));
        return TRUE;
    }
    if (message != WM_NOTIFY)
        return FALSE;
    auto n = static_cast<int>(GetWindowLongPtr(page, DWLP_USER));
    UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
    pages->events.push_back(std::to_string(n) + " " + codeName(code));
    if (code == PSN_SETACTIVE && pages->buttons.count(n))
        PostMessage(GetParent(page), PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(pages->buttons[n]));
    auto it = pages->reply.find({n, code});
    SetWindowLongPtr(page, DWLP_MSGRESULT, it == pages->reply.end() ? 0 : it->second);
    return TRUE;
}

class Sheets : public kwbtest::PlatformRootTest {
protected:
    kwbtest::ScriptedUser user;
    HWND owner = kwbtest::makeTestWindow();
    Pages heard;
    std::vector<PROPSHEETPAGE> records;
    PROPSHEETHEADER header{};

    Sheets()
    {
        pages = &heard;
        for (UINT id : {kPage1, kPage2, kPage3}) {
            PROPSHEETPAGE p{};
            p.dwSize = sizeof p;
            p.hInstance = propSheetModule();
            p.pszTemplate = MAKEINTRESOURCE(id);
            p.pfnDlgProc = pageProc;
            p.lParam = static_cast<LPARAM>(id - 1100);
            records.push_back(p);
        }
        header.dwSize = sizeof header;
        header.dwFlags = PSH_PROPSHEETPAGE | PSH_WIZARD | PSH_NOAPPLYNOW;
        header.hwndParent = owner;
        header.pszCaption = "Copy Wizard";
    }
    ~Sheets() override { pages = nullptr; }

    INT_PTR run()
    {
        header.nPages = static_cast<UINT>(records.size());
        header.ppsp = records.data();
        return PropertySheetA(&header);
    }
    void on(UINT page, std::function<void(kwbtest::Dialog&)> act) { user.answerDialog(static_cast<int>(page), act); }
};

TEST_F(Sheets, NextBackFinishSendTheNotificationsInOrder)
{
    on(kPage1, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Copy Wizard");
        d.click(ID_WIZNEXT);
    });
    on(kPage2, [](kwbtest::Dialog& d) { d.click(ID_WIZBACK); });
    on(kPage1, [](kwbtest::Dialog& d) { d.click(ID_WIZNEXT); });
    on(kPage2, [](kwbtest::Dialog& d) { d.click(ID_WIZNEXT); });
    on(kPage3, [](kwbtest::Dialog& d) { d.click(ID_WIZFINISH); });
    heard.buttons = {{1, PSWIZB_NEXT}, {2, PSWIZB_BACK | PSWIZB_NEXT}, {3, PSWIZB_BACK | PSWIZB_FINISH}};
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(heard.events,
              (std::vector<std::string>{"1 setactive", "1 killactive", "1 wiznext", "2 setactive", "2 killactive",
                                        "2 wizback", "1 setactive", "1 killactive", "1 wiznext", "2 setactive",
                                        "2 killactive", "2 wiznext", "3 setactive", "3 wizfinish"}));
    EXPECT_EQ(heard.created, (std::vector<int>{1, 2, 3}));
}

TEST_F(Sheets, CancelAsksThePageAndReturnsZero)
{
    heard.reply[{1, PSN_QUERYCANCEL}] = 1;
    on(kPage1, [](kwbtest::Dialog& d) { d.cancel(); });
    on(kPage1, [this](kwbtest::Dialog& d) {
        heard.reply.clear();
        d.cancel();
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"1 setactive", "1 querycancel", "1 querycancel", "1 reset"}));
}

TEST_F(Sheets, RepliesKeepThePageJumpOrKeepTheSheet)
{
    struct Case {
        const char* what;
        UINT code;
        LRESULT reply;
        UINT pageAfter;
    };
    const Case cases[] = {
        {"next refused", PSN_WIZNEXT, -1, kPage1},
        {"next to page 3", PSN_WIZNEXT, kPage3, kPage3},
        {"kill refused", PSN_KILLACTIVE, 1, kPage1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard = Pages{};
        heard.reply[{1, c.code}] = c.reply;
        on(kPage1, [](kwbtest::Dialog& d) { d.click(ID_WIZNEXT); });
        on(c.pageAfter, [](kwbtest::Dialog& d) { d.cancel(); });
        EXPECT_EQ(run(), 0);
    }
    heard = Pages{};
    heard.reply[{1, PSN_WIZFINISH}] = 1;
    heard.buttons = {{1, PSWIZB_NEXT | PSWIZB_FINISH}};
    header.dwFlags |= PSH_WIZARDHASFINISH;
    on(kPage1, [](kwbtest::Dialog& d) { d.click(ID_WIZFINISH); });
    on(kPage1, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(run(), 0);
}

TEST_F(Sheets, PostedButtonsShowBackNextAndFinish)
{
    heard.buttons = {{1, PSWIZB_NEXT}, {2, PSWIZB_BACK | PSWIZB_NEXT}};
    on(kPage1, [](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.enabled(ID_WIZBACK));
        EXPECT_TRUE(d.enabled(ID_WIZNEXT));
        EXPECT_FALSE(d.visible(ID_WIZFINISH));
        d.click(ID_WIZNEXT);
    });
    on(kPage2, [](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.enabled(ID_WIZBACK));
        EXPECT_TRUE(d.enabled(ID_WIZNEXT));
        EXPECT_FALSE(d.visible(ID_WIZFINISH));
        d.cancel();
    });
    EXPECT_EQ(run(), 0);

    // Finish on every page: greyed until the last.
    header.dwFlags |= PSH_WIZARDHASFINISH;
    heard.buttons = {{1, PSWIZB_NEXT | PSWIZB_DISABLEDFINISH}};
    on(kPage1, [](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.visible(ID_WIZFINISH));
        EXPECT_FALSE(d.enabled(ID_WIZFINISH));
        EXPECT_TRUE(d.visible(ID_WIZNEXT));
        d.cancel();
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(Sheets, HelpShowsOnlyOnPagesWithHelp)
{
    records[1].dwFlags |= PSP_HASHELP;
    on(kPage1, [](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.visible(IDHELP));
        d.click(ID_WIZNEXT);
    });
    on(kPage2, [](kwbtest::Dialog& d) {
        d.click(IDHELP);
        d.cancel();
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"1 setactive", "1 killactive", "1 wiznext", "2 setactive",
                                                      "2 help", "2 querycancel", "1 reset", "2 reset"}));
}

TEST_F(Sheets, StartPageByTitle)
{
    for (PROPSHEETPAGE& p : records)
        p.dwFlags |= PSP_USETITLE;
    records[0].pszTitle = "Systems";
    records[1].pszTitle = "Summary";
    records[2].pszTitle = "Details";
    header.dwFlags |= PSH_USEPSTARTPAGE;
    for (auto [title, page] : {std::pair<const char*, UINT>{"Summary", kPage2}, {"Nowhere", kPage1}}) {
        SCOPED_TRACE(title);
        header.pStartPage = title;
        on(page, [](kwbtest::Dialog& d) { d.cancel(); });
        EXPECT_EQ(run(), 0);
    }
}

TEST_F(Sheets, PagesAreCreatedOnFirstActivationOnly)
{
    header.dwFlags |= PSH_WIZARDHASFINISH;
    heard.buttons = {{1, PSWIZB_NEXT | PSWIZB_FINISH}};
    on(kPage1, [](kwbtest::Dialog& d) {
        d.setText(kField, "CHPID 40");
        EXPECT_EQ(d.text(kField), "CHPID 40");
        d.click(ID_WIZFINISH);
    });
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(heard.created, std::vector<int>{1});
}

TEST_F(Sheets, SetCurSelAndPressButtonFromThePage)
{
    on(kPage1, [](kwbtest::Dialog& d) {
        HWND sheet = d.hwnd();
        EXPECT_EQ(SendMessage(sheet, PSM_SETCURSEL, 2, 0), TRUE);
    });
    on(kPage3, [](kwbtest::Dialog& d) { SendMessage(d.hwnd(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0); });
    EXPECT_EQ(run(), 0);
}

TEST_F(Sheets, TabbedSheetAppliesEveryCreatedPageOnOK)
{
    header.dwFlags = PSH_PROPSHEETPAGE;
    on(kPage1, [](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.visible(ID_APPLY_NOW));
        EXPECT_EQ(SendMessage(d.hwnd(), PSM_SETCURSEL, 1, 0), TRUE);
    });
    on(kPage2, [](kwbtest::Dialog& d) { d.ok(); });
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"1 setactive", "1 killactive", "2 setactive", "2 killactive",
                                                      "1 apply", "2 apply"}));
}

TEST_F(Sheets, ATabbedSheetGoesToThePageOfTheTabClickedUnlessThePageStays)
{
    constexpr int kTab1 = 0x7E00;
    header.dwFlags = PSH_PROPSHEETPAGE;
    heard.reply[{2, PSN_KILLACTIVE}] = TRUE;
    on(kPage1, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(kTab1 + 2), "Page 3");
        EXPECT_TRUE(d.checked(kTab1));
        d.click(kTab1 + 1);
        EXPECT_TRUE(d.checked(kTab1 + 1));
        EXPECT_FALSE(d.checked(kTab1));
        // Page 2 will not be left.
        d.click(kTab1 + 2);
        EXPECT_TRUE(d.checked(kTab1 + 1));
        EXPECT_FALSE(d.checked(kTab1 + 2));
        d.cancel();
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"1 setactive", "1 killactive", "2 setactive", "2 killactive",
                                                      "2 querycancel", "1 reset", "2 reset"}));
}

TEST_F(Sheets, AnUnscriptedSheetFailsWithItsCaptionAndPageAndUnwinds)
{
    std::string reason;
    user.onFailure([&](const std::string& why) {
        reason = why;
        throw kwbtest::ScriptFailure(why);
    });
    on(kPage1, [](kwbtest::Dialog& d) { d.click(ID_WIZNEXT); });
    EXPECT_THROW(run(), kwbtest::ScriptFailure);
    EXPECT_EQ(reason, "dialog #1102 (caption \"Copy Wizard\") with nothing scripted");
    EXPECT_TRUE(IsWindowEnabled(owner));
    // The sheet is gone: a new run starts afresh.
    on(kPage1, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(run(), 0);
}

TEST_F(Sheets, BadHeadersAndMissingPagesGiveMinusOne)
{
    EXPECT_EQ(PropertySheetA(nullptr), -1);
    header.nPages = 0;
    EXPECT_EQ(PropertySheetA(&header), -1);
    records[0].pszTemplate = MAKEINTRESOURCE(999);
    EXPECT_EQ(run(), -1);
}

} // namespace
