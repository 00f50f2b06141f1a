// The four pages of the priming wizard: the introduction, the serial
// numbers and the VOLSERs with their check columns, and the summary.
#include <string>
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/res.h>

#include "main/dlgtemplate.h"
#include "main/host/priming.h"

namespace {

// Page size in dialog units, shared by all four pages. The item positions below are worked out
// against it: a left margin of 7 and widths that end at 333, which leaves 7 on the right.
constexpr short PRIMING_PAGE_CX = 340;
constexpr short PRIMING_PAGE_CY = 200;
constexpr char PRIMING_PAGE_CAPTION[] = "Prime the UPKO with \"Sensed\" data";

// The common frame of the four pages. WS_CHILD is needed because a page lives inside the wizard's
// sheet, and DS_SETFONT makes the dialog use the font name and size given at the end.
PlatDialog primingPage(int id, std::vector<PlatDialogItem> items)
{
    return PlatDialog{
        nullptr,         static_cast<UINT>(id), PRIMING_PAGE_CAPTION, WS_CHILD | DS_SETFONT, 0, 0, PRIMING_PAGE_CX,
        PRIMING_PAGE_CY, std::move(items),      DLGTEMPLATE_FONT,     DLGTEMPLATE_FONT_SIZE};
}

PlatDialog primingIntroPage()
{
    const char* texts[] = {
        "This utility helps you prime the UPKO with \"Sensed\" data (serial number and VOLSER) from your KWB "
        "configuration file. ",
        "In order to use this utility, your KWB configuration file must already be populated with \"Sensed\" data. "
        "Use the \"Sense\" command under the Operations menu to retrieve \"Sensed\" data from the host. ",
        "The \"Priming\" process has three steps:",
        "1. Choose the set of UPKO serial numbers (on processors, switches, control units, and devices) that will to "
        "be updated with the sensed serial number value.",
        "2. Choose the set of UPKO VOLSERs that will be updated with the sensed VOLSER value.",
        "3. Examine a summary of the \"Sensed\" data that are to be updated, and click \"Finish\" to perform the "
        "operation.",
        "No updates are performed until the Finish button is clicked in the last step. It is safe to preview the "
        "entire process as a dry run.",
        "Click Next to begin.",
    };
    // One height for each text, matched by position. The loop counts the texts, so a text added
    // above needs a height here at the same index.
    const short heights[] = {18, 26, 10, 26, 18, 18, 18, 10};
    std::vector<PlatDialogItem> items;
    // Each text starts 4 units below the end of the one before: the tops are 6, 28, 58, 72, 102,
    // 124, 146 and 168. The last one ends at 178, within the page height of 200. Changing a height
    // moves everything after it.
    short y = 6;
    for (size_t k = 0; k < std::size(texts); ++k) {
        // Indexes 3 to 5 are the numbered steps and are set in by 5 more units. The width shrinks
        // by the same amount (321 instead of 326), so the right edge stays at 333.
        const short indent = k >= 3 && k <= 5 ? 12 : 7;
        items.push_back(DlgLText(texts[k], -1, indent, y, PRIMING_PAGE_CX - indent - 7, heights[k]));
        y = static_cast<short>(y + heights[k] + 4);
    }
    return primingPage(PRIMING_INTRO_PAGE, std::move(items));
}

// Builds the layout that the serial number and VOLSER pages share, so the two differ just in
// texts, ids, list class and buttons.
PlatDialog primingListPage(int id, const char* differ, const char* mark, int list, const char* listClass,
                           std::vector<std::pair<int, const char*>> buttons)
{
    // From top to bottom the texts take 6 to 24 and 28 to 46, the list 50 to 174, and the buttons
    // 180 to 194 of the 200 units.
    std::vector<PlatDialogItem> items = {
        DlgLText(differ, -1, 7, 6, PRIMING_PAGE_CX - 14, 18),
        DlgLText(mark, -1, 7, 28, PRIMING_PAGE_CX - 14, 18),
        DlgControl("", list, listClass, WS_BORDER | WS_TABSTOP, 7, 50, PRIMING_PAGE_CX - 14, 124),
    };
    // Buttons are 80 wide with a gap of 6, so three of them start at 7, 93 and 179 and end at 259.
    // A fourth would run from 265 to 345, beyond the page width of 340.
    short x = 7;
    for (const auto& [buttonId, text] : buttons) {
        items.push_back(DlgPushButton(text, buttonId, x, 180, 80, 14, WS_TABSTOP));
        x = static_cast<short>(x + 86);
    }
    return primingPage(id, std::move(items));
}

// The text box is read-only but keeps its tab stop, so the report can be scrolled and copied from
// the keyboard. The word Status is just the initial text of the line that PrimingDialog4
// overwrites with its messages.
PlatDialog primingSummaryPage()
{
    return primingPage(
        PRIMING_SUMMARY_PAGE,
        {
            DlgEditText(PRIMING_IDC_SUMMARY, 7, 6, PRIMING_PAGE_CX - 14, 160,
                        ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgPushButton("&Save this list...", PRIMING_IDC_SAVE, 7, 172, 70, 14, WS_TABSTOP),
            DlgLText("Status", PRIMING_IDC_STATUS, 84, 175, PRIMING_PAGE_CX - 91, 10),
        });
}

} // namespace

// Must run before the wizard is started, with the module the dialogs are looked up in. The page
// ids here are the ones prime_runWizard passes to addPage, and the control ids are the ones the
// page classes handle.
void priming_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, primingIntroPage());
    plat_registerDialog(
        module,
        primingListPage(PRIMING_SERIALS_PAGE,
                        "Some of the serial numbers found for the \"Sensed\" data do not match those found in the "
                        "UPKO. Please select the correct serial number for each object below.",
                        "To mark a line for processing, place a check mark in the Use Sensed S/N column, its UPKO "
                        "value will be updated with the sensed serial number value.",
                        PRIMING_IDC_SN_LIST, "PrimingSNListView",
                        {{PRIMING_IDC_USE_SENSED_SN, "Use &Sensed S/N"},
                         {PRIMING_IDC_USE_OLD_SN, "Use &Old S/N"},
                         {PRIMING_IDC_SN_SELECT_ALL, "Select &All"}}));
    plat_registerDialog(
        module,
        primingListPage(PRIMING_VOLSERS_PAGE,
                        "Some of the device VOLSER(s) found for the \"Sensed\" data do not match those found in the "
                        "UPKO. Please select the correct VOLSER for each object below.  ",
                        "To mark a line for processing, place a check mark in the Use Sensed VOLSER column, its "
                        "UPKO value will be updated with the sensed VOLSER value.",
                        PRIMING_IDC_VOLSER_LIST, "PrimingVOLSERListView",
                        {{PRIMING_IDC_USE_SENSED_VOLSER, "Use &Sensed VOLSER"},
                         {PRIMING_IDC_USE_OLD_VOLSER, "Use &Old VOLSER"},
                         {PRIMING_IDC_VOLSER_SELECT_ALL, "Select &All"}}));
    plat_registerDialog(module, primingSummaryPage());
}
