// The text-file options of the table export and import: the refusals that
// keep the dialog open, the choices set into the table library and shown
// again at the next use, and what differs between import and export.
#include <string>

#include "iedlg_fixture.h"

namespace {

using TextFileOptionsTest = maintest::TableDialogTest;

TEST_F(TextFileOptionsTest, ARefusedChoiceKeepsTheDialogOpenAndChangesNothing)
{
    const struct {
        const char* what;
        int delimiterButton;
        const char* otherDelimiter;
        int separatorButton;
        const char* otherSeparator;
        const char* message;
    } cases[] = {
        {"other delimiter equal to dots", IEMAIN_IDC_OTHER, ".", IEMAIN_IDC_DOTS, "",
         "The delimiter and key separator must not match.  Please choose a different delimiter or key separator."},
        {"a parenthesis as separator", IEMAIN_IDC_COMMAS, "", IEMAIN_IDC_OTHER_SEPARATOR_BUTTON, "(",
         "The key separator may not be '(' or ')'"},
        {"a closing parenthesis", IEMAIN_IDC_COMMAS, "", IEMAIN_IDC_OTHER_SEPARATOR_BUTTON, ")",
         "The key separator may not be '(' or ')'"},
        {"an empty other delimiter", IEMAIN_IDC_OTHER, "", IEMAIN_IDC_DOTS, "", "Please enter a delimiter"},
        {"an empty other separator", IEMAIN_IDC_TABS, "", IEMAIN_IDC_OTHER_SEPARATOR_BUTTON, "",
         "Please enter a key separator"},
        {"a quote as delimiter", IEMAIN_IDC_OTHER, "\"", IEMAIN_IDC_DOTS, "",
         "Quotes, apostrophes and blanks cannot separate fields or keys.  Please choose a different delimiter or "
         "key separator."},
        {"a blank as separator", IEMAIN_IDC_COMMAS, "", IEMAIN_IDC_OTHER_SEPARATOR_BUTTON, " ",
         "Quotes, apostrophes and blanks cannot separate fields or keys.  Please choose a different delimiter or "
         "key separator."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.answerDialog(IEMAIN_OPTIONS_DIALOG, [&](kwbtest::Dialog& d) {
            d.click(c.delimiterButton);
            d.setText(IEMAIN_IDC_OTHER_DELIMITER, c.otherDelimiter);
            if (c.delimiterButton != IEMAIN_IDC_OTHER)
                d.click(c.delimiterButton);
            d.click(c.separatorButton);
            d.setText(IEMAIN_IDC_OTHER_SEPARATOR, c.otherSeparator);
            d.ok();
            EXPECT_TRUE(IsWindow(d.hwnd())) << "the dialog stays";
            d.cancel();
        });
        expectBox(c.message);
        EXPECT_FALSE(iemain_textFileOptions(window(), 0));
        EXPECT_EQ(ieGetDelimiter(), ',');
        EXPECT_EQ(ieGetConcatenator(), '.');
        EXPECT_EQ(user.pending(), 0u);
    }
}

TEST_F(TextFileOptionsTest, TheChoicesAreSetAndShownAgainForTheRestOfTheRun)
{
    user.answerDialog(IEMAIN_OPTIONS_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(IEMAIN_IDC_OTHER)) << "the run starts with ',' as the other delimiter";
        EXPECT_EQ(d.text(IEMAIN_IDC_OTHER_DELIMITER), ",");
        EXPECT_TRUE(d.checked(IEMAIN_IDC_DOTS));
        EXPECT_TRUE(d.checked(IEMAIN_IDC_FIELD_NAMES));
        EXPECT_TRUE(d.enabled(IEMAIN_IDC_FIELD_NAMES));
        EXPECT_EQ(d.text(IEMAIN_IDC_COMMAS), "&Commas (file type *.csv)");
        d.setText(IEMAIN_IDC_OTHER_DELIMITER, ";");
        d.setText(IEMAIN_IDC_OTHER_SEPARATOR, "#");
        EXPECT_TRUE(d.checked(IEMAIN_IDC_OTHER_SEPARATOR_BUTTON)) << "typing chooses Other";
        d.check(IEMAIN_IDC_FIELD_NAMES, false);
        d.ok();
    });
    ASSERT_TRUE(iemain_textFileOptions(window(), 0));
    EXPECT_EQ(ieGetDelimiter(), ';');
    EXPECT_EQ(ieGetConcatenator(), '#');
    EXPECT_FALSE(ieGetFieldNames());
    EXPECT_FALSE(ieGetUseFileTypeCSV());

    // The import shows the same choices; commas then give the ".csv" type
    // only to an export.
    user.answerDialog(IEMAIN_OPTIONS_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(IEMAIN_IDC_OTHER_DELIMITER), ";");
        EXPECT_EQ(d.text(IEMAIN_IDC_OTHER_SEPARATOR), "#");
        EXPECT_TRUE(d.checked(IEMAIN_IDC_OTHER_SEPARATOR_BUTTON));
        EXPECT_FALSE(d.enabled(IEMAIN_IDC_FIELD_NAMES));
        EXPECT_EQ(d.text(IEMAIN_IDC_COMMAS), "&Commas ");
        d.click(IEMAIN_IDC_COMMAS);
        d.click(IEMAIN_IDC_SLASHES);
        EXPECT_EQ(d.text(IEMAIN_IDC_OTHER_SEPARATOR), "") << "a fixed separator empties the other";
        d.ok();
    });
    ASSERT_TRUE(iemain_textFileOptions(window(), 1));
    EXPECT_EQ(ieGetDelimiter(), ',');
    EXPECT_EQ(ieGetConcatenator(), '/');
    EXPECT_FALSE(ieGetUseFileTypeCSV());

    user.answerDialog(IEMAIN_OPTIONS_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(IEMAIN_IDC_COMMAS));
        EXPECT_TRUE(d.checked(IEMAIN_IDC_SLASHES));
        d.ok();
    });
    ASSERT_TRUE(iemain_textFileOptions(window(), 0));
    EXPECT_TRUE(ieGetUseFileTypeCSV());
    EXPECT_TRUE(ieGetFieldNames());
}

TEST_F(TextFileOptionsTest, DelimiterAndSeparatorChangePlaces)
{
    user.answerDialog(IEMAIN_OPTIONS_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(IEMAIN_IDC_OTHER_DELIMITER, ".");
        d.setText(IEMAIN_IDC_OTHER_SEPARATOR, ",");
        d.ok();
    });
    ASSERT_TRUE(iemain_textFileOptions(window(), 0));
    EXPECT_EQ(ieGetDelimiter(), '.');
    EXPECT_EQ(ieGetConcatenator(), ',');
    EXPECT_EQ(user.pending(), 0u);
}

} // namespace
