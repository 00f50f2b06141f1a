#include <algorithm>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "main/connect/crossbar.h"
#include "main/dlgtemplate.h"

namespace {

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kCount = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kList =
    LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;

// Create and Edit Crossbar Switch: the texts and the two counts.
std::vector<PlatDialogItem> switchFields()
{
    return {
        DlgLText("&Label:", -1, 7, 9, 84, 8),
        DlgEditText(CROSSBAR_IDC_LABEL, 94, 7, 80, 12, kEdit),
        DlgLText("&Short name for cables:", -1, 7, 27, 84, 8),
        DlgEditText(CROSSBAR_IDC_SHORT_NAME, 94, 25, 24, 12, kEdit),
        DlgLText("S&erial number:", -1, 7, 45, 84, 8),
        DlgEditText(CROSSBAR_IDC_SERIAL, 94, 43, 80, 12, kEdit),
        DlgLText("&Channel interfaces", -1, 7, 63, 84, 8),
        DlgComboBox(CROSSBAR_IDC_PORT_COUNT, 94, 61, 40, 90, kCount),
        DlgLText("Control &unit interfaces", -1, 7, 81, 84, 8),
        DlgComboBox(CROSSBAR_IDC_LINK_COUNT, 94, 79, 40, 90, kCount),
    };
}

PlatDialog editTemplate()
{
    std::vector<PlatDialogItem> items = switchFields();
    items.push_back(DlgPushButton("&Info...", CROSSBAR_IDC_INFO, 188, 61, 50, 14, WS_TABSTOP));
    return dlgtemplate_standard(CROSSBAR_EDIT_DIALOG, "Edit Crossbar Switch", 246, 100, std::move(items),
                                DlgButtonRow{188, 7, 18, false});
}

PlatDialog crossbarTemplate()
{
    return dlgtemplate_standard(
        CROSSBAR_DIALOG, "Crossbar Switch", 330, 250,
        {
            DlgLText("Label:", -1, 7, 7, 70, 8),
            DlgLText("", CROSSBAR_IDC_LABEL, 80, 7, 90, 8, SS_NOPREFIX),
            DlgLText("Short name:", -1, 7, 19, 70, 8),
            DlgLText("", CROSSBAR_IDC_SHORT_NAME, 80, 19, 90, 8, SS_NOPREFIX),
            DlgLText("Serial number:", -1, 7, 31, 70, 8),
            DlgLText("", CROSSBAR_IDC_SERIAL, 80, 31, 90, 8, SS_NOPREFIX),
            DlgLText("Channel interfaces:", -1, 176, 7, 84, 8),
            DlgLText("", CROSSBAR_IDC_PORT_COUNT_TEXT, 262, 7, 20, 8),
            DlgLText("Control unit interfaces:", -1, 176, 19, 84, 8),
            DlgLText("", CROSSBAR_IDC_LINK_COUNT_TEXT, 262, 19, 20, 8),
            DlgLText("Visualized Configuration", -1, 7, 47, 90, 8),
            DlgComboBox(CROSSBAR_IDC_VCONFIG, 100, 45, 110, 90, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgPushButton("&Edit...", CROSSBAR_IDC_EDIT, 216, 44, 50, 14, WS_TABSTOP),
            DlgPushButton("Con&figs...", CROSSBAR_IDC_CONFIGS, 272, 44, 50, 14, WS_TABSTOP),
            DlgGroupBox("Cha&nnel interfaces ", -1, 7, 64, 316, 78),
            DlgListBox(CROSSBAR_IDC_PORTS, 14, 76, 240, 60, kList),
            DlgPushButton("&Connect...", CROSSBAR_IDC_CONNECT, 264, 76, 52, 14, WS_TABSTOP),
            DlgPushButton("&Disconnect", CROSSBAR_IDC_DISCONNECT, 264, 96, 52, 14, WS_TABSTOP),
            DlgPushButton("&Order..", CROSSBAR_IDC_PORT_ORDER, 264, 116, 52, 14, WS_TABSTOP),
            DlgGroupBox("Control &Unit interfaces", -1, 7, 148, 316, 76),
            DlgListBox(CROSSBAR_IDC_LINKS, 14, 160, 240, 58, kList),
            DlgPushButton("&Edit...", CROSSBAR_IDC_LINK_EDIT, 264, 160, 52, 14, WS_TABSTOP),
            DlgPushButton("O&rder...", CROSSBAR_IDC_LINK_ORDER, 264, 180, 52, 14, WS_TABSTOP),
        },
        DlgButtonRow{84, 230, 56, true});
}

PlatDialog linkTemplate()
{
    return dlgtemplate_standard(CROSSBAR_LINK_DIALOG, "Edit Crossbar Control Unit Interface", 270, 150,
                                {
                                    DlgLText("", CROSSBAR_IDC_TITLE, 7, 7, 256, 8, SS_NOPREFIX),
                                    DlgGroupBox("&Connections", -1, 7, 20, 256, 104),
                                    DlgListBox(CROSSBAR_IDC_LINKS, 14, 32, 180, 86, kList),
                                    DlgPushButton("&Edit Object...", CROSSBAR_IDC_EDIT, 200, 32, 56, 14, WS_TABSTOP),
                                    DlgPushButton("&Order...", CROSSBAR_IDC_CHAIN_ORDER, 200, 52, 56, 14, WS_TABSTOP),
                                },
                                DlgButtonRow{54, 130, 56, true});
}

// The header's slots stand over the matrix's grid, 26 units each from its
// left edge; the lines 1051-1057 run down the middle of slots 1 to 7.
constexpr int kMatrixX = 7;
constexpr int kMatrixY = 110;
constexpr int kSlotWidth = 26;

PlatDialog configsTemplate()
{
    std::vector<PlatDialogItem> items{
        DlgLText("", CROSSBAR_IDC_TITLE, 7, 7, 300, 8, SS_NOPREFIX),
        DlgGroupBox("&Named configurations", -1, 7, 20, 200, 50),
        DlgComboBox(CROSSBAR_IDC_CONFIG_LIST, 14, 32, 186, 90, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgPushButton("&Add...", CROSSBAR_IDC_CONFIG_ADD, 14, 50, 50, 14, WS_TABSTOP),
        DlgPushButton("&Delete", CROSSBAR_IDC_CONFIG_DELETE, 70, 50, 50, 14, WS_TABSTOP),
        DlgPushButton("&Rename...", CROSSBAR_IDC_CONFIG_RENAME, 126, 50, 50, 14, WS_TABSTOP),
        DlgGroupBox("Normal/Default configuration", -1, 214, 20, 116, 50),
        DlgLText("", CROSSBAR_IDC_DEFAULT_NAME, 221, 34, 102, 8, SS_NOPREFIX),
        DlgPushButton("&Set", CROSSBAR_IDC_DEFAULT_SET, 221, 50, 50, 14, WS_TABSTOP),
    };
    for (int slot = 0; slot < CROSSBAR_HEADER_SLOTS; ++slot) {
        const int x = kMatrixX + slot * kSlotWidth;
        // Two slots wide, centred over its own; the neighbours' a line apart.
        const int chpidsX = std::max(2, x + kSlotWidth / 2 - kSlotWidth);
        items.push_back(DlgCText("", CROSSBAR_IDC_HEADER_CHPIDS + slot, chpidsX, 76 + (slot % 2) * 10, kSlotWidth * 2,
                                 8, SS_NOPREFIX));
        items.push_back(DlgCText("", CROSSBAR_IDC_HEADER_LABEL + slot, x, 98, kSlotWidth, 8, SS_NOPREFIX));
        if (slot > 0)
            items.push_back(DlgControl("", CROSSBAR_IDC_HEADER_LINE + slot - 1, WC_STATIC, SS_BLACKRECT,
                                       x + kSlotWidth / 2, 106, 1, 4));
    }
    items.push_back(DlgControl("", CROSSBAR_IDC_PORTS, CROSSBAR_MATRIX_CLASS, WS_HSCROLL | WS_VSCROLL | WS_TABSTOP,
                               kMatrixX, kMatrixY, 323, 90));
    return dlgtemplate_standard(CROSSBAR_CONFIGS_DIALOG, "Crossbar Configurations", 337, 226, std::move(items),
                                DlgButtonRow{84, 206, 56, true});
}

// No help of its own.
PlatDialog configNameTemplate()
{
    return PlatDialog{CROSSBAR_CONFIG_NAME_DIALOG,
                      0,
                      "Configuration Name",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      200,
                      48,
                      {
                          DlgLText("&Name", -1, 7, 9, 30, 8),
                          DlgEditText(CROSSBAR_IDC_LABEL, 40, 7, 150, 12, kEdit),
                          DlgDefPushButton("OK", IDOK, 44, 28, 50, 14, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, 106, 28, 50, 14, WS_TABSTOP),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

void crossbar_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, dlgtemplate_standard(CROSSBAR_NEW_DIALOG, "Create Crossbar Switch", 246, 100,
                                                     switchFields(), DlgButtonRow{188, 7, 18, false}));
    plat_registerDialog(module, editTemplate());
    plat_registerDialog(module, crossbarTemplate());
    plat_registerDialog(module, linkTemplate());
    plat_registerDialog(module, configsTemplate());
    plat_registerDialog(module, configNameTemplate());
}
