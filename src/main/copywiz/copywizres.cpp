// The templates of the copy wizards' pages: the summary every copy wizard
// ends with and the pages of the processor copy wizard, its overviews
// explaining the steps of each source.
#include "main/copywiz/copyprocwiz.h"

#include <plat/controls.h>
#include <plat/res.h>

#include "main/dlgtemplate.h"

namespace {

constexpr short PAGE_CX = 320;
constexpr short PAGE_CY = 180;

PlatDialog pageTemplate(int id, const char* caption, std::vector<PlatDialogItem> items)
{
    return PlatDialog{nullptr, static_cast<UINT>(id), caption,          WS_CHILD | DS_SETFONT, 0, 0, PAGE_CX,
                      PAGE_CY, std::move(items),      DLGTEMPLATE_FONT, DLGTEMPLATE_FONT_SIZE};
}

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

PlatDialog overviewTemplate(int id, const char* caption, const char* text)
{
    return pageTemplate(id, caption, {DlgLText(text, COPYPROC_IDC_OVERVIEW_TEXT, 7, 7, 306, 166)});
}

// A page whose controls are still to come: its title and buttons only.
PlatDialog plainTemplate(int id, const char* caption)
{
    return pageTemplate(id, caption, {});
}

} // namespace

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
    const std::pair<int, const char*> plain[] = {
        {COPYPROC_TARGET_TYPE_PAGE, "Copy Processor - Specify Target Type"},
        {COPYPROC_TARGET_PROCESSOR_PAGE, "Copy Processor - Specify Target Processor"},
        {COPYPROC_TARGET_CSS_PAGE, "Copy Processor - Specify Target Channel Subsystem"},
        {COPYPROC_MAP_PARTITIONS_PAGE, "Copy Channel Subsystem - Map Partitions"},
        {COPYPROC_MAP_CHPIDS_PAGE, "Copy Partition - Map CHPIDs"},
        {COPYPROC_SCENARIO_PAGE, "Copy Partition - Repeat or Upgrade?"},
        {COPYPROC_SWITCHES_PAGE, "Copy Processor - Assign Switch Connections"},
        {COPYPROC_CONTROLLERS_PAGE, "Copy Processor - Assign Controller Interfaces"},
        {COPYPROC_TARGET_PARTITION_PAGE, "Copy Partition - Specify Target Partition"},
    };
    for (const auto& [id, caption] : plain)
        plat_registerDialog(module, plainTemplate(id, caption));
}
