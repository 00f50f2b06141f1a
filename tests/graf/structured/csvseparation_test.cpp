// The CSV separator dialog under a scripted user: its opening from the
// profile or the remembered choice, what OK writes and hands out, and the
// two refused inputs.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/locale.h>
#include <plat/msgbox.h>

#include "di/distart.h"
#include "graf/graf.h"
#include "graf/reports.h"
#include "objs/profile.h"
#include "paint_fixture.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::Dialog;
using kwbtest::ScriptedUser;

// Drives the CSV separator dialog through a scripted user and compares three results: what the
// dialog shows on opening, the separator it puts into the caller's buffer and the CSVDELIMITER
// value it stores. A script is handed to user_ before csvSeparation is called, because it has to
// act while that call is still running. The remembered choice, the profile value and the locale's
// list separator outlive a single dialog, so the fixture and some of the cases reset what they
// depend on.
constexpr int COMMAS = CSV_IDC_COMMAS;
constexpr int TABS = CSV_IDC_TABS;
constexpr int OTHER = CSV_IDC_OTHER;
constexpr int OTHER_TEXT = CSV_IDC_OTHER_TEXT;

class CsvSeparation : public kwbtest::PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        reports_resetForTest();
        // Fixes the locale's separator, so that the fallback "Other ;" expected below does not
        // depend on the machine's settings.
        plat_setLocaleListSeparator(";");
    }
    void TearDown() override
    {
        reports_resetForTest();
        plat_setLocaleListSeparator(nullptr);
        PaintTest::TearDown();
    }

    static void setDelimiter(const char* value) { util_setPrivateProfileString("CSVDELIMITER", value); }
    // The default tells a missing entry from one stored as an empty string.
    static std::string delimiter() { return util_getPrivateProfileString("CSVDELIMITER", "(missing)"); }
    // The checked button and the Other text, as "Other ;".
    static std::string shown(Dialog& d)
    {
        // One blank joins the two parts, so an empty Other text leaves a trailing blank ("Commas
        // ") and a blank as separator gives two ("Other  "). A "-" means that no button is
        // checked.
        std::string button = d.checked(COMMAS) ? "Commas" : d.checked(TABS) ? "Tabs" : d.checked(OTHER) ? "Other" : "-";
        return button + " " + d.text(OTHER_TEXT);
    }
    // Runs the dialog with the act; its answer, the separator in *chosen.
    int run(std::function<void(Dialog&)> act, std::string* chosen = nullptr)
    {
        user_.answerDialog(CSV_SEPARATION_TEMPLATE, std::move(act));
        // Room for one character and its terminator. The "?" stays in *chosen if the dialog writes
        // no separator.
        char separator[2] = "?";
        int answer = csvSeparation(main_, graf_resourceModule(), separator);
        if (chosen)
            *chosen = separator;
        return answer;
    }

    ScriptedUser user_;
};

TEST_F(CsvSeparation, TheProfileChoosesTheButtonAtTheFirstOpening)
{
    // A missing entry, "?" and the empty string fall back to the locale's ';'. Tab and blank are
    // stored as two characters, a backslash and a letter: "\\t" opens on Tabs, while "\\b" or
    // "\\B" opens on Other with a blank in the field.
    const struct {
        const char* stored; // null: missing
        const char* shown;
    } cases[] = {
        {nullptr, "Other ;"}, {"?", "Other ;"},   {"", "Other ;"},    {",", "Commas "},
        {"\\t", "Tabs "},     {"\\b", "Other  "}, {"\\B", "Other  "}, {"|", "Other |"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        // Makes each case a first opening again, since a remembered choice would take precedence
        // over the profile value set next.
        reports_resetForTest();
        setDelimiter(c.stored);
        // Cancel answers with a nonzero value, OK with 0.
        EXPECT_NE(run([&](Dialog& d) {
                      EXPECT_EQ(d.caption(), "CSV File Options");
                      EXPECT_EQ(shown(d), c.shown);
                      d.cancel();
                  }),
                  0);
    }
}

TEST_F(CsvSeparation, OkWritesTheChoiceAndHandsOutTheSeparator)
{
    // The separator handed out and the stored text differ for tab and blank, which are stored in
    // their escaped form. A null in other leaves the Other text untouched.
    const struct {
        int button;
        const char* other;
        const char* separator;
        const char* stored;
    } cases[] = {
        {COMMAS, nullptr, ",", ","},
        {TABS, nullptr, "\t", "\\t"},
        {OTHER, " ", " ", "\\b"},
        {OTHER, "|", "|", "|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string chosen;
        EXPECT_EQ(run(
                      [&](Dialog& d) {
                          d.click(c.button);
                          if (c.other)
                              d.setText(OTHER_TEXT, c.other);
                          d.ok();
                      },
                      &chosen),
                  0);
        EXPECT_EQ(chosen, c.separator);
        EXPECT_EQ(delimiter(), c.stored);
    }
}

TEST_F(CsvSeparation, TypingIntoTheFieldChoosesOther)
{
    std::string chosen;
    // Opens the dialog on Commas, so that Other can only become checked through the typing; the
    // script clicks no button.
    setDelimiter(",");
    EXPECT_EQ(run(
                  [](Dialog& d) {
                      d.type(OTHER_TEXT, "#");
                      EXPECT_TRUE(d.checked(OTHER));
                      d.ok();
                  },
                  &chosen),
              0);
    EXPECT_EQ(chosen, "#");
}

TEST_F(CsvSeparation, AnEmptyOtherTextAndTheDoubleQuoteAreRefusedAndTheDialogStaysOpen)
{
    // One script covers three presses of OK: the first two are refused and leave the window
    // visible, the third accepts "!" and ends the dialog.
    user_.answerDialog(CSV_SEPARATION_TEMPLATE, [](Dialog& d) {
        d.click(OTHER);
        d.setText(OTHER_TEXT, "");
        d.key(VK_BACK);
        EXPECT_EQ(d.text(OTHER_TEXT), "");
        d.ok();
        EXPECT_TRUE(IsWindowVisible(d.hwnd()));
        d.setText(OTHER_TEXT, "\"");
        d.ok();
        EXPECT_TRUE(IsWindowVisible(d.hwnd()));
        d.setText(OTHER_TEXT, "!");
        d.ok();
    });
    // The answers are given in the order in which the boxes appear, the one for the empty text
    // first, and before the dialog runs.
    user_.answerBox(
        IDOK,
        {.text = "Please enter a separation character.", .caption = std::nullopt, .style = MB_OK | MB_ICONINFORMATION});
    user_.answerBox(IDOK, {.text = "The double quote (\") cannot be used as separation character.\nPlease choose a "
                                   "different separation character.",
                           .caption = std::nullopt,
                           .style = MB_OK | MB_ICONWARNING});
    char separator[2] = {};
    EXPECT_EQ(csvSeparation(main_, graf_resourceModule(), separator), 0);
    EXPECT_STREQ(separator, "!");
    EXPECT_EQ(delimiter(), "!");
    // As many beeps as refused inputs.
    EXPECT_EQ(user_.log(PlatLogKind::Beep).size(), 2u);
}

TEST_F(CsvSeparation, ALaterUseStartsFromTheRememberedChoiceWithoutReadingTheProfile)
{
    run([](Dialog& d) {
        d.click(TABS);
        d.ok();
    });
    // Changes the profile behind the dialog's back. Had the second opening read it, Commas would
    // be checked instead of Tabs.
    setDelimiter(",");
    run([](Dialog& d) {
        // The Other text as it stood at OK.
        EXPECT_EQ(shown(d), "Tabs ;");
        d.cancel();
    });
    // Cancel wrote nothing: the value is still the one set above, not the "\\t" of the remembered
    // choice.
    EXPECT_EQ(delimiter(), ",");
}

TEST_F(CsvSeparation, HelpOpensItsTopicAndIsRecorded)
{
    // The counter is global, so it is cleared before the count and again afterwards for later
    // tests.
    setGbHelpCalled(0);
    run([](Dialog& d) {
        d.click(CSV_IDC_HELP);
        d.cancel();
    });
    ASSERT_EQ(user_.log(PlatLogKind::Help).size(), 1u);
    EXPECT_NE(user_.log(PlatLogKind::Help)[0].find("data 4012"), std::string::npos) << user_.log(PlatLogKind::Help)[0];
    EXPECT_EQ(getGbHelpCalled(), 1);
    setGbHelpCalled(0);
}

} // namespace
