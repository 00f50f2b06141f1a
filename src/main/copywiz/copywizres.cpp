// The templates of the copy wizards' pages: the summary every copy wizard
// ends with and the pages of the processor copy wizard, its overviews
// explaining the steps of each source.
#include "main/copywiz/copychpids.h"
#include "main/copywiz/copycncts.h"
#include "main/copywiz/copymaps.h"
#include "main/copywiz/copyprocwiz.h"
#include "main/copywiz/copytargets.h"

#include <array>

#include <plat/controls.h>
#include <plat/res.h>

#include "main/dlgtemplate.h"

namespace {

// The size shared by all pages here, in dialog units. Full-width items start at 7 and are 306
// wide, ending at 313 and leaving the same margin of 7 on the right. A change of width means
// laying out the items again.
constexpr short PAGE_CX = 320;
constexpr short PAGE_CY = 180;

// Puts a page around its items, so that size, style and font are decided in one place. The item
// list is taken by value and moved on; a caller that passes a named list should move it in, as
// targetCSSTemplate does.
PlatDialog pageTemplate(int id, const char* caption, std::vector<PlatDialogItem> items)
{
    // The members are set by position, so this list has to follow their declared order. WS_CHILD
    // lets the dialog sit inside the property sheet, and DS_SETFONT makes the font and size at the
    // end count.
    return PlatDialog{nullptr, static_cast<UINT>(id), caption,          WS_CHILD | DS_SETFONT, 0, 0, PAGE_CX,
                      PAGE_CY, std::move(items),      DLGTEMPLATE_FONT, DLGTEMPLATE_FONT_SIZE};
}

// The ids are the ones CopySummaryPage works with. The text box has horizontal scrolling, so long
// report lines do not wrap and columns stay aligned in the fixed font the page sets. The status
// text here is only a start value: copyInUnit blanks it before the copy and writes the outcome
// afterwards.
PlatDialog summaryTemplate()
{
    return pageTemplate(
        COPYWIZ_SUMMARY_PAGE, "Summary",
        {
            DlgEditText(COPYWIZ_IDC_SUMMARY_TEXT, 7, 7, 306, 128,
                        ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL |
                            WS_BORDER | WS_TABSTOP),
            DlgPushButton("&Save Summary...", COPYWIZ_IDC_SAVE_SUMMARY, 7, 140, 70, 14, WS_TABSTOP),
            DlgLText("Operation is complete.  Click Finish to keep the changes, or Cancel to undo the changes.",
                     COPYWIZ_IDC_STATUS, 7, 160, 306, 16),
        });
}

// A page made of a single text that fills it from 7 to 173 of the 180 units in height. A text
// needing more room is cut off at the bottom, so check the longest overview after adding steps.
PlatDialog overviewTemplate(int id, const char* caption, const char* text)
{
    return pageTemplate(id, caption, {DlgLText(text, COPYPROC_IDC_OVERVIEW_TEXT, 7, 7, 306, 166)});
}

// Only listed entries can be chosen here, so the page can rely on the selection and its item data.
constexpr DWORD DROP_LIST = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// Takes typed text as well as listed entries, so a value may have no selection behind it and has
// to be read as text.
constexpr DWORD PROMPT_COMBO = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
// The text scrolls sideways in the field, so the width drawn here does not limit how much can be
// typed.
constexpr DWORD FIELD = ES_AUTOHSCROLL | WS_TABSTOP;

// Only the first radio button has WS_GROUP, which makes the two one group where choosing one
// clears the other. The processor label has an id of its own because the page disables it together
// with the box. The text about a missing XMP processor starts visible; the page hides it at
// creation and shows it again when the list is empty.
PlatDialog targetTypeTemplate()
{
    return pageTemplate(
        COPYPROC_TARGET_TYPE_PAGE, "Copy Processor - Specify Target Type",
        {
            DlgLText("Specify whether the source is copied into a new SMP processor or into a new channel "
                     "subsystem of an existing XMP processor.",
                     -1, 7, 7, 306, 20),
            DlgAutoRadioButton("Copy into an &SMP processor", COPYTGT_IDC_INTO_SMP, 14, 34, 200, 10,
                               WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("Copy into a &channel subsystem", COPYTGT_IDC_INTO_CSS, 14, 50, 200, 10),
            DlgLText("P&rocessor:", COPYTGT_IDC_PROCESSOR_LABEL, 28, 68, 50, 10),
            DlgComboBox(COPYTGT_IDC_PROCESSOR, 80, 66, 70, 80, DROP_LIST),
            DlgLText("No XMP processor is available to create a new channel subsystem. Use 'Next' to continue "
                     "copying to a new SMP processor.",
                     COPYTGT_IDC_NO_XMP, 7, 96, 306, 20),
        });
}

// A label's access key moves the focus to the next control that can take it, so each label has to
// stand directly before its field, and the letters must differ within the page. Labels with the id
// -1 are fixed; those with an id can be reached by the page's code. Mode and number of channel
// subsystems are read-only, so they have neither an access key nor WS_TABSTOP.
PlatDialog targetProcessorTemplate()
{
    return pageTemplate(COPYPROC_TARGET_PROCESSOR_PAGE, "Copy Processor - Specify Target Processor",
                        {
                            DlgLText("Processor &ID:", -1, 7, 8, 80, 10),
                            DlgEditText(COPYTGT_IDC_ID, 92, 6, 50, 12, FIELD),
                            DlgLText("Short &name:", -1, 170, 8, 50, 10),
                            DlgEditText(COPYTGT_IDC_SHORT_NAME, 224, 6, 20, 12, FIELD),
                            DlgLText("&Description:", -1, 7, 23, 80, 10),
                            DlgEditText(COPYTGT_IDC_DESCRIPTION, 92, 21, 152, 12, FIELD),
                            DlgLText("Serial n&umber:", -1, 7, 38, 80, 10),
                            DlgEditText(COPYTGT_IDC_SERIAL, 92, 36, 60, 12, FIELD),
                            DlgLText("&Type-model:", -1, 7, 53, 80, 10),
                            DlgComboBox(COPYTGT_IDC_TYPE_MODEL, 92, 51, 90, 80, PROMPT_COMBO),
                            DlgLText("Support &level:", COPYTGT_IDC_LEVEL_LABEL, 7, 68, 80, 10),
                            DlgComboBox(COPYTGT_IDC_LEVEL, 92, 66, 152, 80, DROP_LIST),
                            DlgLText("Configuration mode:", -1, 7, 83, 80, 10),
                            DlgEditText(COPYTGT_IDC_MODE, 92, 81, 40, 12, ES_READONLY),
                            DlgLText("Number of Channel Subsystems:", COPYTGT_IDC_CSS_COUNT_LABEL, 7, 98, 110, 10),
                            DlgEditText(COPYTGT_IDC_CSS_COUNT, 120, 96, 14, 12, ES_READONLY),
                            DlgLText("", COPYTGT_IDC_CSS_CREATED, 140, 98, 173, 10),
                            DlgLText("Net&work name:", -1, 7, 113, 80, 10),
                            DlgComboBox(COPYTGT_IDC_NETWORK, 92, 111, 60, 80, PROMPT_COMBO),
                            DlgLText("C&PC name:", -1, 170, 113, 50, 10),
                            DlgComboBox(COPYTGT_IDC_CPC, 224, 111, 60, 80, PROMPT_COMBO),
                            DlgLText("L&ocal system name:", -1, 7, 128, 80, 10),
                            DlgEditText(COPYTGT_IDC_LOCAL_SYSTEM, 92, 126, 60, 12, FIELD),
                        });
}

// The fixed items come first and the four subchannel set rows are appended, which also makes this
// the tab order. The target processor is a text, not a field, and is filled at run time.
PlatDialog targetCSSTemplate()
{
    std::vector<PlatDialogItem> items = {
        DlgLText("Target processor:", -1, 7, 8, 90, 10),
        DlgLText("", COPYTGT_IDC_TARGET_PROCESSOR, 100, 8, 60, 10),
        DlgLText("Channel subsystem &ID:", -1, 7, 24, 90, 10),
        DlgComboBox(COPYTGT_IDC_CSS_ID, 100, 22, 30, 80, DROP_LIST),
        DlgLText("&Description:", -1, 7, 40, 90, 10),
        DlgEditText(COPYTGT_IDC_CSS_DESCRIPTION, 100, 38, 152, 12, FIELD),
        DlgLText("Maximum number of devices", -1, 7, 60, 200, 10),
    };
    // The digits serve as access keys, one for each row of the loop below, so the number of labels
    // and the loop limit belong together.
    const char* labels[] = {
        "in subchannel set &0:", "in subchannel set &1:", "in subchannel set &2:", "in subchannel set &3:"};
    // Both id ranges need four consecutive values, one per set. Set 2, for example, gets its field
    // at y 105 and its label at 107, with ids two above the base values.
    for (int set = 0; set < 4; ++set) {
        const int y = 75 + 15 * set;
        // Labels sit two units below the top of their field, which lines the text up with the text
        // inside the border.
        items.push_back(DlgLText(labels[set], COPYTGT_IDC_SET_LABEL + set, 14, y + 2, 83, 10));
        items.push_back(DlgEditText(COPYTGT_IDC_SET_DEVICES + set, 100, y, 36, 12, FIELD));
    }
    return pageTemplate(COPYPROC_TARGET_CSS_PAGE, "Copy Processor - Specify Target Channel Subsystem",
                        std::move(items));
}

// Processor, channel subsystem and number are chosen from lists, while name and description are
// typed. Usage is an empty text to be filled at run time. The text about missing processors has an
// id so that it can be shown or hidden as needed.
PlatDialog targetPartitionTemplate()
{
    return pageTemplate(COPYPROC_TARGET_PARTITION_PAGE, "Copy Partition - Specify Target Partition",
                        {
                            DlgLText("&Processor:", -1, 7, 8, 80, 10),
                            DlgComboBox(COPYTGT_IDC_PART_PROCESSOR, 92, 6, 70, 80, DROP_LIST),
                            DlgLText("&Channel subsystem:", -1, 7, 24, 80, 10),
                            DlgComboBox(COPYTGT_IDC_PART_CSS, 92, 22, 30, 80, DROP_LIST),
                            DlgLText("Partition &name:", -1, 7, 40, 80, 10),
                            DlgEditText(COPYTGT_IDC_PART_NAME, 92, 38, 50, 12, FIELD),
                            DlgLText("&Description:", -1, 7, 56, 80, 10),
                            DlgEditText(COPYTGT_IDC_PART_DESCRIPTION, 92, 54, 152, 12, FIELD),
                            DlgLText("Partition n&umber:", -1, 7, 72, 80, 10),
                            DlgComboBox(COPYTGT_IDC_PART_NUMBER, 92, 70, 30, 100, DROP_LIST),
                            DlgLText("Usage:", -1, 7, 88, 80, 10),
                            DlgLText("", COPYTGT_IDC_PART_USAGE, 92, 88, 60, 10),
                            DlgLText("No processors available to create a new partition.\nUse 'Cancel' to exit "
                                     "the Copy Partition Wizard.",
                                     COPYTGT_IDC_NO_PROCESSOR, 7, 110, 306, 20),
                        });
}

// Two equal halves, each with a source and a target column. The headers have ids and their second
// lines start empty, so the names can be set at run time and an unused half can be hidden.
PlatDialog mapPartitionsTemplate()
{
    std::vector<PlatDialogItem> items = {
        DlgLText("", COPYMAP_IDC_TEXT, 7, 4, 306, 24),
        DlgLText("Source Partition in", COPYMAP_IDC_SOURCE_HEADER, 7, 30, 76, 8),
        DlgLText("", COPYMAP_IDC_SOURCE_NAME, 7, 39, 76, 8),
        DlgLText("Target Partition in", COPYMAP_IDC_TARGET_HEADER, 85, 30, 70, 8),
        DlgLText("", COPYMAP_IDC_TARGET_NAME, 85, 39, 70, 8),
        DlgLText("Source Partition in", COPYMAP_IDC_SOURCE_HEADER2, 165, 30, 76, 8),
        DlgLText("", COPYMAP_IDC_SOURCE_NAME2, 165, 39, 76, 8),
        DlgLText("Target Partition in", COPYMAP_IDC_TARGET_HEADER2, 243, 30, 70, 8),
        DlgLText("", COPYMAP_IDC_TARGET_NAME2, 243, 39, 70, 8),
    };
    // Rows across the two columns: 0 and 1 on the first line, 2 and 3 on
    // the next.
    for (int row = 0; row < COPYMAP_ROWS; ++row) {
        // Even rows go to the left half and odd rows to the right. Row 3, for example, has x 165
        // and y 63, with its field at 243 under the right target header.
        const int x = row % 2 == 0 ? 7 : 165;
        const int y = 50 + 13 * (row / 2);
        // Label and field of a row share the same offset from their base ids, so each range needs
        // COPYMAP_ROWS consecutive values.
        items.push_back(DlgLText("", COPYMAP_IDC_LABEL + row, x, y + 2, 76, 8));
        items.push_back(DlgEditText(COPYMAP_IDC_EDIT + row, x + 78, y, 50, 12, FIELD));
    }
    // The hint starts at y 156. Eight lines of rows fit above it, as the eighth begins at 141 and
    // ends at 153; more than 16 rows would run into it.
    items.push_back(DlgLText("The source partitions may be copied to the target CSS with the names suggested "
                             "here.\n Assigning other names to the target partitions is not necessary.",
                             COPYMAP_IDC_HINT, 7, 156, 306, 20));
    return pageTemplate(COPYPROC_MAP_PARTITIONS_PAGE, "Copy Channel Subsystem - Map Partitions", std::move(items));
}

// The buttons form one group through WS_GROUP on the first, although explanations stand between
// them. The text for Repeat has an id, so it can be changed at run time, while the one for Upgrade
// is fixed.
PlatDialog scenarioTemplate()
{
    return pageTemplate(
        COPYPROC_SCENARIO_PAGE, "Copy Partition - Repeat or Upgrade?",
        {
            DlgAutoRadioButton("&Repeat", COPYMAP_IDC_REPEAT, 14, 10, 100, 10, WS_GROUP | WS_TABSTOP),
            DlgLText("The source stays as it is: its physical connections stay with the source CHPIDs, and the next "
                     "pages offer switch ports and controller interfaces for the new CHPIDs.",
                     COPYMAP_IDC_SCENARIO_TEXT, 28, 24, 285, 26),
            DlgAutoRadioButton("&Upgrade", COPYMAP_IDC_UPGRADE, 14, 60, 100, 10),
            DlgLText("The copy is an upgrade of the source: the physical connections of the source CHPIDs move to "
                     "the CHPIDs they are mapped to, and the wizard goes on to the summary.",
                     -1, 28, 74, 285, 26),
        });
}

// Header, no-entries text and row start at the positions the copied rows are measured from. The
// source text lies two units lower than the boxes to line up with their contents. The no-entries
// text covers the same area as the row, so only one of them can be shown at a time.
PlatDialog mapChpidsTemplate()
{
    // The row's controls hidden: the page copies them per CHPID and shows
    // the rows that fit.
    return pageTemplate(
        COPYPROC_MAP_CHPIDS_PAGE, "Copy Partition - Map CHPIDs",
        {
            DlgLText("", COPYCHP_IDC_HEADER, 7, 4, 300, 40),
            DlgLText("Source CHPID", -1, 7, 46, 150, 8),
            DlgLText("Target CHPID", -1, 162, 46, 70, 8),
            DlgLText("Span with", -1, 237, 46, 70, 8),
            DlgLText("", COPYCHP_IDC_NO_ENTRIES, 7, 58, 300, 30, 0, WS_VISIBLE),
            DlgLText("", COPYCHP_IDC_SOURCE, 7, 58, 150, 10, 0, WS_VISIBLE),
            DlgComboBox(COPYCHP_IDC_TARGET, 162, 56, 70, 100, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, WS_VISIBLE),
            DlgComboBox(COPYCHP_IDC_SPAN, 237, 56, 70, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, WS_VISIBLE),
        });
}

// A connection page: its instruction, the column headers over both groups
// of rows, the template row (copied per CHPID) and the no-entries text.
PlatDialog connectionTemplate(int id, const char* caption, const char* instruction, int headerId, int noEntriesId,
                              const std::array<int, 3>& rowIds, const std::array<int, 6>& headerIds,
                              const std::array<const char*, 3>& headers, bool secondIsBox,
                              const std::array<short, 3>& columnX, const std::array<short, 3>& columnCX)
{
    // The second group repeats the first 156 units to the right. A column at 112 appears again at
    // 268 and, being 36 wide, ends at 304, inside the page width of 320.
    constexpr short kGroupOffset = 156;
    std::vector<PlatDialogItem> items = {DlgLText(instruction, headerId, 7, 4, 306, 30)};
    // Header ids are ordered by group and then by column: column 2 of the second group is entry 1
    // * 3 + 2 = 5. Callers must list them in this order even if the values do not rise with it.
    for (int group = 0; group < 2; ++group)
        for (size_t c = 0; c < 3; ++c)
            items.push_back(DlgLText(headers[c], headerIds[static_cast<size_t>(group) * 3 + c],
                                     static_cast<short>(columnX[c] + group * kGroupOffset), 38, columnCX[c], 8));
    // Uses the space of the rows and is created hidden like them, so the page shows either this
    // text or the rows.
    items.push_back(DlgLText("", noEntriesId, 7, 50, 306, 40, 0, WS_VISIBLE));
    items.push_back(DlgLText("", rowIds[0], columnX[0], 52, columnCX[0], 10, 0, WS_VISIBLE));
    // The middle column is a box where the user has a choice to make, and a plain text otherwise.
    // The text is placed at 52 instead of 50 to line up with the boxes beside it.
    if (secondIsBox)
        items.push_back(DlgComboBox(rowIds[1], columnX[1], 50, columnCX[1], 80,
                                    CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, WS_VISIBLE));
    else
        items.push_back(DlgLText("", rowIds[1], columnX[1], 52, columnCX[1], 10, 0, WS_VISIBLE));
    // The height of 80 includes the list when it is dropped down; closed, the box takes up a
    // single line.
    items.push_back(DlgComboBox(rowIds[2], columnX[2], 50, columnCX[2], 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                                WS_VISIBLE));
    return pageTemplate(id, caption, std::move(items));
}

// Switch and port are both chosen by the user, hence a box in the middle column. The header ids
// come in two runs of three, one for each group.
PlatDialog switchesTemplate()
{
    return connectionTemplate(
        COPYPROC_SWITCHES_PAGE, "Copy Processor - Assign Switch Connections",
        "The new CHPIDs below replace CHPIDs that are connected to switch ports. Choose a switch and a free port of "
        "it for each of them, or no switch to leave it unconnected.",
        COPYCNC_IDC_SWITCH_HEADER, COPYCNC_IDC_SWITCH_NO_ENTRIES,
        {COPYCNC_IDC_SWITCH_TARGET, COPYCNC_IDC_SWITCH, COPYCNC_IDC_PORT},
        {COPYCNC_IDC_SWITCH_HEADERS, COPYCNC_IDC_SWITCH_HEADERS + 1, COPYCNC_IDC_SWITCH_HEADERS + 2,
         COPYCNC_IDC_SWITCH_HEADERS2, COPYCNC_IDC_SWITCH_HEADERS2 + 1, COPYCNC_IDC_SWITCH_HEADERS2 + 2},
        {"Target CHPID", "Switch", "Port"}, true, {7, 72, 112}, {62, 36, 36});
}

PlatDialog controllersTemplate()
{
    // The controller column holds the segment's name: a text, not a box.
    return connectionTemplate(
        COPYPROC_CONTROLLERS_PAGE, "Copy Processor - Assign Controller Interfaces",
        "The new CHPIDs below replace CHPIDs that are cabled to controllers directly. Choose an interface of the "
        "same controller segment for each of them: a free one, a new one (NEW INT), or none.",
        COPYCNC_IDC_CU_HEADER, COPYCNC_IDC_CU_NO_ENTRIES,
        {COPYCNC_IDC_CU_TARGET, COPYCNC_IDC_CU_CONTROLLER, COPYCNC_IDC_CU_INTERFACE},
        {COPYCNC_IDC_CU_HEADERS, COPYCNC_IDC_CU_HEADERS + 2, COPYCNC_IDC_CU_HEADERS + 4, COPYCNC_IDC_CU_HEADERS + 1,
         COPYCNC_IDC_CU_HEADERS + 3, COPYCNC_IDC_CU_HEADERS + 5},
        {"Target CHPID", "Controller", "Interface"}, false, {7, 56, 98}, {46, 40, 54});
}

} // namespace

// Registers each page under its template id, which is the id addPage and goToPage use. This has to
// happen before a wizard with these pages is opened.
void copyproc_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, summaryTemplate());
    plat_registerDialog(
        module,
        overviewTemplate(
            COPYPROC_XMP_OVERVIEW_PAGE, "Copy XMP Processor - Overview",
            "This wizard copies an XMP processor with its channel subsystems, partitions and CHPIDs into a new XMP "
            "processor of the same type and model.\n\n"
            "1. Specify the new processor.\n"
            "2. Choose whether the physical connections of the source CHPIDs are repeated for the new CHPIDs or "
            "moved to them (Repeat or Upgrade).\n"
            "3. For Repeat, assign switch ports and controller interfaces to the new CHPIDs.\n"
            "4. Read the summary of the copy: Finish keeps it, Cancel undoes it."));
    // Shared by the SMP and channel subsystem overviews, as both sources can become either target.
    // The partition and XMP wizards have different steps and carry their own text, so a change to
    // the common steps has to be made there too.
    constexpr char kProcessorOrCssSteps[] =
        "1. Specify whether the copy becomes a new SMP processor or a channel subsystem of an existing XMP "
        "processor.\n"
        "2. Specify the new processor, or the XMP processor and the channel subsystem.\n"
        "3. For a channel subsystem, map the source partitions to the target partitions.\n"
        "4. Map the source CHPIDs to target CHPIDs.\n"
        "5. Choose whether the physical connections of the source CHPIDs are repeated for the new CHPIDs or moved "
        "to them (Repeat or Upgrade).\n"
        "6. For Repeat, assign switch ports and controller interfaces to the new CHPIDs.\n"
        "7. Read the summary of the copy: Finish keeps it, Cancel undoes it.";
    // The first part is made a std::string because two character arrays cannot be joined with a
    // plus sign.
    plat_registerDialog(module, overviewTemplate(COPYPROC_SMP_OVERVIEW_PAGE, "Copy SMP Processor - Overview",
                                                 (std::string("This wizard copies an SMP processor with its "
                                                              "partitions and CHPIDs.\n\n") +
                                                  kProcessorOrCssSteps)
                                                     .c_str()));
    plat_registerDialog(module, overviewTemplate(COPYPROC_CSS_OVERVIEW_PAGE, "Copy Channel Subsystem - Overview",
                                                 (std::string("This wizard copies a channel subsystem with its "
                                                              "partitions and CHPIDs.\n\n") +
                                                  kProcessorOrCssSteps)
                                                     .c_str()));
    plat_registerDialog(
        module,
        overviewTemplate(COPYPROC_PARTITION_OVERVIEW_PAGE, "Copy Partition - Overview",
                         "This wizard copies a partition, with the CHPIDs that have it in their access or candidate "
                         "lists, into a processor or channel subsystem that has room for it.\n\n"
                         "1. Specify the target processor, channel subsystem and partition.\n"
                         "2. Map the source CHPIDs to target CHPIDs.\n"
                         "3. Choose whether the physical connections of the source CHPIDs are repeated for the new "
                         "CHPIDs or moved to them (Repeat or Upgrade).\n"
                         "4. For Repeat, assign switch ports and controller interfaces to the new CHPIDs.\n"
                         "5. Read the summary of the copy: Finish keeps it, Cancel undoes it."));
    // The elements of a braced list are constant, so the loop takes each page by value and moves
    // that copy into the registration. A new page without an overview text only needs its template
    // function added to this list.
    for (PlatDialog page :
         {targetTypeTemplate(), targetProcessorTemplate(), targetCSSTemplate(), targetPartitionTemplate(),
          mapPartitionsTemplate(), scenarioTemplate(), mapChpidsTemplate(), switchesTemplate(), controllersTemplate()})
        plat_registerDialog(module, std::move(page));
}
