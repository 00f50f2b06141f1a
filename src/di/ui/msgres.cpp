/*
 * Builds the dialog templates of the message list, the single message and the four details
 * windows, and hands them to the platform layer under one module. msgres_register is the entry
 * point; its templates all pass through one helper that sets style and font, so a change there
 * reaches each dialog. Positions and sizes are dialog units, which scale with that font.
 */
#include "msgres.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>

#include "di/msglist.h"

namespace {

// DS_SETFONT states that the template carries a font, so it belongs with the font name and size
// that dialog() fills in.
constexpr DWORD kDialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

PlatDialog dialog(const char* name, const char* caption, short cx, short cy, std::vector<PlatDialogItem> items)
{
    return PlatDialog{name, 0, caption, kDialogStyle, 0, 0, cx, cy, std::move(items), "MS Sans Serif", 8};
}

PlatDialog detailsDialog(const char* name, const char* caption)
{
    // IDC_DETAILS_TEXT is not among the items: the template alone yields a dialog with just the OK
    // button.
    return dialog(name, caption, 207, 188, {DlgDefPushButton("OK", IDOK, 7, 7, 49, 14, WS_TABSTOP)});
}

} // namespace

void msgres_register(HINSTANCE module)
{
    // The list box is owner-drawn with variable height, and LBS_SORT stands without
    // LBS_HASSTRINGS, so the dialog procedure has to answer the measure, draw and compare
    // messages. The three headings start 0, 16 and 57 units from the list's left edge at 16;
    // drawing code that lines up columns depends on these offsets. The Alt letters M, E, D, S and
    // H must stay distinct.
    plat_registerDialog(module, dialog(DI_DLG_MESSAGE_LIST, "Message List", 437, 231,
                                       {
                                           DlgLText("Sev", IDC_MSG_SEV, 16, 7, 14, 8),
                                           DlgLText("&Msg. ID", IDC_MSG_ID, 32, 7, 28, 8),
                                           DlgLText("Message Text", IDC_MSG_TEXT_HEADER, 73, 7, 49, 8),
                                           DlgListBox(IDC_MSG_LIST, 16, 16, 359, 203,
                                                      LBS_OWNERDRAWVARIABLE | LBS_SORT | LBS_NOTIFY | WS_BORDER |
                                                          WS_VSCROLL | WS_TABSTOP),
                                           DlgPushButton("&Explain...", IDC_MSG_EXPLAIN, 386, 20, 40, 15, WS_TABSTOP),
                                           DlgPushButton("&Delete", IDC_MSG_DELETE, 386, 40, 40, 15, WS_TABSTOP),
                                           DlgPushButton("&Save...", IDC_MSG_SAVE, 386, 60, 40, 15, WS_TABSTOP),
                                           DlgDefPushButton("OK", IDOK, 386, 88, 40, 15, WS_TABSTOP),
                                           DlgPushButton("&Help", IDC_MSG_HELP, 386, 112, 40, 15, WS_TABSTOP),
                                       }));
    // IDC_MSG_SEV and IDC_MSG_ID are fixed labels here; the values go into the separate _TEXT
    // controls. SS_NOPREFIX makes an ampersand in a message appear as typed instead of underlining
    // the next letter.
    plat_registerDialog(
        module, dialog(DI_DLG_ONE_MESSAGE, "Message", 344, 119,
                       {
                           DlgLText("Severity:", IDC_MSG_SEV, 6, 7, 34, 8),
                           DlgLText("Text", IDC_MSG_SEV_TEXT, 49, 7, 60, 8),
                           DlgLText("Message ID:", IDC_MSG_ID, 6, 21, 42, 8),
                           DlgLText("Text", IDC_MSG_ID_TEXT, 49, 21, 63, 8),
                           DlgLText("", IDC_MSG_ONE_TEXT, 6, 50, 50, 8, SS_NOPREFIX),
                           DlgPushButton("&Explain...", IDC_MSG_EXPLAIN, 128, 96, 40, 15, WS_GROUP | WS_TABSTOP),
                           DlgDefPushButton("OK", IDOK, 172, 96, 40, 15, WS_TABSTOP),
                       }));
    plat_registerDialog(module, detailsDialog(DI_DLG_MESSAGE_DETAILS, "Message Details"));
    plat_registerDialog(module, detailsDialog(DI_DLG_PARAMETER_DETAILS, "Parameter Details"));
    plat_registerDialog(module, detailsDialog(DI_DLG_PROCSUPPORT_DETAILS, "Processor Support Level Details"));
    plat_registerDialog(module, detailsDialog(DI_DLG_KEYWORD_DETAILS, "Keyword Help"));
}
