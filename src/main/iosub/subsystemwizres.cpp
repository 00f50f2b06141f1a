// The templates of the I/O subsystem wizard's pages: the overview, the
// controller attributes and type, the control units and their segments,
// the strings with their device interfaces and control units, and the
// Finish page.
#include <string>
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/res.h>

#include "main/dlgtemplate.h"
#include "main/iosub/subsystempages.h"
#include "main/iosub/subsystemwizard.h"

namespace {

constexpr short PAGE_CX = 360;
constexpr short PAGE_CY = 250;
constexpr int LINE = 8;

constexpr DWORD DROP_LIST = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD DROP_COMBO = CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_UPPERCASE | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD FIELD = ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER;
constexpr DWORD UPPER_FIELD = FIELD | ES_UPPERCASE;

PlatDialog pageTemplate(int id, const char* caption, std::vector<PlatDialogItem> items)
{
    return PlatDialog{nullptr, static_cast<UINT>(id), caption,          WS_CHILD | DS_SETFONT, 0, 0, PAGE_CX,
                      PAGE_CY, std::move(items),      DLGTEMPLATE_FONT, DLGTEMPLATE_FONT_SIZE};
}

// The overview's texts, each with the lines it takes on the page.
struct OverviewText {
    const char* text;
    int lines;
};
constexpr OverviewText kOverview[] = {
    {"This utility helps you to create an I/O Subsystem consisting of", 1},
    {"  - controllers (with segments and control units) and", 1},
    {"  - strings (with devices).", 1},
    {"The boundaries and contents of the I/O Subsystem are based on the selected controller or on a selected "
     "controller physical description file.",
     2},
    {"Default connections are provided, if symmetrical connections can be made.", 1},
    {"The utility guides you through the following steps:", 1},
    {"1. Define I/O Subsystem boundaries and type:\nSelect a controller or a controller physical description file. "
     "If applicable, set the number of controllers within I/O",
     3},
    {"Subsystem, a label prefix for controllers, the first CU number, the first device number, the serial number, a "
     "subsystem ID.",
     2},
    {"2. Add control units:\nAttributes for control units consist of type, number, subsystem ID, offset between "
     "subsequent CU numbers, serial number, and description.",
     3},
    {"3. Connect step:\nConnect control units to controllers (and their segments).", 2},
    {"4. Define device strings:\nSelect a string physical description file (based on a selected type). Set the "
     "following attributes: number of devices inside string, starting device number, offset between subsequent "
     "device numbers, label prefix, and description.",
     4},
    {"5. Connect step:\nConnect string interfaces and controller device interfaces. Selectable interfaces are based "
     "on the settings made in steps 1 and 4.",
     3},
    {"6. Connect step:\nConnect strings and control units. Selectable objects are based on the settings made in "
     "steps 3 and 5. ",
     3},
};

PlatDialog overviewTemplate()
{
    std::vector<PlatDialogItem> items;
    int y = 6;
    for (const OverviewText& t : kOverview) {
        items.push_back(DlgLText(t.text, -1, 7, y, PAGE_CX - 14, t.lines * LINE));
        y += t.lines * LINE + 1;
    }
    return pageTemplate(SUBSYSWIZ_OVERVIEW_PAGE, "Overview", std::move(items));
}

PlatDialog attributesTemplate()
{
    return pageTemplate(
        SUBSYSWIZ_ATTRIBUTES_PAGE, "Set Controller Attributes",
        {
            DlgLText("step 1 of 6", SWATTR_IDC_STEP, 7, 4, 80, LINE),
            DlgGroupBox("Type", SWATTR_IDC_TYPE_GROUP, 7, 15, 346, 110),
            DlgLText("Select model from:", SWATTR_IDC_MODEL_LABEL, 14, 28, 72, LINE),
            DlgAutoRadioButton("Physical Description File", SWATTR_IDC_FROM_FILE, 90, 27, 120, 10,
                               WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("Controller", SWATTR_IDC_FROM_CONTROLLER, 220, 27, 100, 10),
            DlgLText("Select subsystem type:", SWATTR_IDC_LIST_LABEL, 14, 42, 150, LINE),
            DlgListBox(SWATTR_IDC_LIST, 14, 52, 200, 68, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgLText("Selected subsystem type:", SWATTR_IDC_CHOSEN_LABEL, 222, 42, 124, LINE),
            DlgLText("(none)", SWATTR_IDC_CHOSEN, 222, 52, 124, 64),
            DlgGroupBox("Attributes", SWATTR_IDC_ATTRIBUTES_GROUP, 7, 130, 346, 96),
            DlgLText("Number of controllers", SWATTR_IDC_COUNT_LABEL, 14, 144, 90, LINE),
            DlgComboBox(SWATTR_IDC_COUNT, 110, 142, 40, 100, DROP_LIST),
            DlgLText("Label Prefix", SWATTR_IDC_PREFIX_LABEL, 14, 160, 90, LINE),
            DlgAutoRadioButton("use default", SWATTR_IDC_PREFIX_DEFAULT, 110, 159, 60, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("specify", SWATTR_IDC_PREFIX_SPECIFY, 174, 159, 44, 10),
            DlgEditText(SWATTR_IDC_PREFIX, 222, 158, 80, 12, FIELD),
            DlgLText("Starting CU number:", SWATTR_IDC_CU_LABEL, 14, 178, 90, LINE),
            DlgEditText(SWATTR_IDC_CU_START, 110, 176, 30, 12, UPPER_FIELD),
            DlgLText("Starting device number:", SWATTR_IDC_DEVICE_LABEL, 160, 178, 86, LINE),
            DlgEditText(SWATTR_IDC_DEVICE_START, 250, 176, 30, 12, UPPER_FIELD),
            DlgLText("for all  CUs:", SWATTR_IDC_ALL_CUS_LABEL, 14, 198, 60, LINE),
            DlgLText("Serial number", SWATTR_IDC_SERIAL_LABEL, 76, 198, 50, LINE),
            DlgEditText(SWATTR_IDC_SERIAL, 130, 196, 60, 12, FIELD),
            DlgLText("SSID", SWATTR_IDC_SSID_LABEL, 212, 198, 20, LINE),
            DlgEditText(SWATTR_IDC_SSID, 236, 196, 30, 12, UPPER_FIELD),
            DlgLText("", SWATTR_IDC_MESSAGE, 7, 232, 346, 10),
        });
}

PlatDialog controlUnitsTemplate()
{
    return pageTemplate(
        SUBSYSWIZ_CONTROL_UNITS_PAGE, "Add Control Units",
        {
            DlgLText("step 2 of 6", -1, 7, 4, 80, LINE),
            DlgGroupBox("Control Unit Attributes", -1, 7, 14, 346, 106),
            DlgLText("Serial number (for all  CUs)", -1, 14, 27, 100, LINE),
            DlgEditText(SWCU_IDC_SERIAL, 118, 25, 60, 12, FIELD),
            DlgLText("Filter", -1, 14, 43, 40, LINE),
            DlgComboBox(SWCU_IDC_FILTER, 56, 41, 104, 120, DROP_LIST),
            DlgLText("Type", -1, 170, 43, 30, LINE),
            DlgComboBox(SWCU_IDC_TYPE, 200, 41, 80, 120, DROP_COMBO),
            DlgLText("Starting number (in hex)", -1, 14, 59, 90, LINE),
            DlgComboBox(SWCU_IDC_START, 106, 57, 44, 120, DROP_COMBO),
            DlgLText("Offset between subsequent CU numbers (in hex):", -1, 14, 75, 188, LINE),
            DlgEditText(SWCU_IDC_OFFSET, 204, 73, 26, 12, UPPER_FIELD),
            DlgLText("SSID", -1, 14, 91, 20, LINE),
            DlgEditText(SWCU_IDC_SSID, 40, 89, 30, 12, UPPER_FIELD),
            DlgLText("Description ", -1, 80, 91, 44, LINE),
            DlgEditText(SWCU_IDC_DESCRIPTION, 126, 89, 150, 12, FIELD),
            DlgPushButton("Add  >>", SWCU_IDC_ADD, 14, 104, 50, 14, WS_TABSTOP),
            DlgEditText(SWCU_IDC_REPEAT, 70, 105, 24, 12, FIELD | ES_NUMBER),
            DlgLText("times ", -1, 98, 107, 30, LINE),
            DlgPushButton("<<  Remove", SWCU_IDC_REMOVE, 140, 104, 54, 14, WS_TABSTOP),
            DlgPushButton("<< Reset >>", SWCU_IDC_RESET, 200, 104, 54, 14, WS_TABSTOP),
            DlgGroupBox("Added Control Units", -1, 7, 122, 240, 108),
            DlgLText("Number    Type          Filter                       SSID", -1, 14, 132, 226, LINE),
            DlgListBox(SWCU_IDC_LIST, 14, 142, 226, 84,
                       LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgGroupBox("Selected Control Unit", -1, 252, 122, 101, 108),
            DlgLText("Number", -1, 258, 135, 40, LINE),
            DlgEditText(SWCU_IDC_NUMBER, 302, 133, 44, 12, UPPER_FIELD),
            DlgLText("Filter", -1, 258, 149, 40, LINE),
            DlgEditText(SWCU_IDC_SEL_FILTER, 302, 147, 44, 12, FIELD | ES_READONLY),
            DlgLText("Type", -1, 258, 163, 40, LINE),
            DlgEditText(SWCU_IDC_SEL_TYPE, 302, 161, 44, 12, FIELD | ES_READONLY),
            DlgLText("SSID", -1, 258, 177, 40, LINE),
            DlgEditText(SWCU_IDC_SEL_SSID, 302, 175, 44, 12, UPPER_FIELD),
            DlgLText("Description", -1, 258, 190, 80, LINE),
            DlgEditText(SWCU_IDC_SEL_DESCRIPTION, 258, 199, 88, 12, FIELD),
            DlgPushButton("Update", SWCU_IDC_UPDATE, 258, 213, 50, 14, WS_TABSTOP),
            DlgLText("<<<message output>>>", SWCU_IDC_MESSAGE, 7, 234, 346, 10),
        });
}

PlatDialog cuSegmentsTemplate()
{
    constexpr DWORD LIST = LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    return pageTemplate(
        SUBSYSWIZ_CU_SEGMENTS_PAGE, "Connect Control Units to Segments",
        {
            DlgLText("step 3 of 6", -1, 7, 4, 80, LINE),
            DlgGroupBox("Controller Segments with connected CU(s)", -1, 7, 14, 150, 212),
            DlgListBox(SWSEG_IDC_SEGMENTS, 14, 26, 136, 194, LIST),
            DlgPushButton("<< Connect", SWSEG_IDC_CONNECT, 164, 60, 70, 14, WS_TABSTOP),
            DlgPushButton("Disconnect  >>", SWSEG_IDC_DISCONNECT, 164, 80, 70, 14, WS_TABSTOP | WS_DISABLED),
            DlgPushButton("<< Connect All", SWSEG_IDC_CONNECT_ALL, 164, 120, 70, 14, WS_TABSTOP),
            DlgPushButton("Disconnect All >>", SWSEG_IDC_DISCONNECT_ALL, 164, 140, 70, 14, WS_TABSTOP),
            DlgGroupBox("Connectable Control Unit(s)", -1, 241, 14, 112, 212),
            DlgLText(" Number  Type           Filter                      SSID", -1, 246, 24, 104, 2 * LINE),
            DlgListBox(SWSEG_IDC_CONNECTABLE, 246, 42, 100, 178, LIST | LBS_EXTENDEDSEL),
            DlgLText("<<<message output>>>", SWSEG_IDC_MESSAGE, 7, 234, 346, 10),
        });
}

PlatDialog stringsTemplate()
{
    constexpr DWORD LIST = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    return pageTemplate(
        SUBSYSWIZ_STRINGS_PAGE, "Add Strings",
        {
            DlgLText("step 4 of 6", -1, 7, 4, 80, LINE),
            DlgGroupBox("String Attributes", -1, 7, 14, 346, 122),
            DlgLText("Filter", -1, 14, 27, 24, LINE),
            DlgComboBox(SWSTR_IDC_FILTER, 40, 25, 96, 120, DROP_LIST),
            DlgLText("Type", -1, 144, 27, 20, LINE),
            DlgComboBox(SWSTR_IDC_TYPE, 166, 25, 70, 120, DROP_COMBO),
            DlgListBox(SWSTR_IDC_STRING_TYPES, 244, 25, 102, 64, LIST),
            DlgLText("Label", -1, 14, 43, 24, LINE),
            DlgEditText(SWSTR_IDC_LABEL, 40, 41, 96, 12, FIELD),
            DlgLText("Starting device number (in hex):", -1, 14, 59, 118, LINE),
            DlgEditText(SWSTR_IDC_START, 134, 57, 26, 12, UPPER_FIELD),
            DlgLText("Number of devices (range)", -1, 14, 75, 118, LINE),
            DlgEditText(SWSTR_IDC_DEVICES, 134, 73, 26, 12, FIELD | ES_NUMBER),
            DlgLText("Offset between starting devices (in hex):", -1, 14, 91, 150, LINE),
            DlgEditText(SWSTR_IDC_OFFSET, 166, 89, 26, 12, UPPER_FIELD),
            DlgLText("Description", -1, 14, 107, 44, LINE),
            DlgEditText(SWSTR_IDC_DESCRIPTION, 60, 105, 176, 12, FIELD),
            DlgPushButton("Add  >>", SWSTR_IDC_ADD, 14, 119, 50, 14, WS_TABSTOP),
            DlgEditText(SWSTR_IDC_REPEAT, 70, 120, 24, 12, FIELD | ES_NUMBER),
            DlgLText("times ", -1, 98, 122, 30, LINE),
            DlgPushButton("<<  Remove", SWSTR_IDC_REMOVE, 140, 119, 54, 14, WS_TABSTOP),
            DlgPushButton("<< Reset >>", SWSTR_IDC_RESET, 200, 119, 54, 14, WS_TABSTOP),
            DlgGroupBox("Defined Strings", -1, 7, 138, 240, 92),
            DlgLText("Device", -1, 147, 146, 40, LINE),
            DlgLText("Label", -1, 14, 154, 40, LINE),
            DlgLText("Type", -1, 119, 154, 26, LINE),
            DlgLText("Number", -1, 147, 154, 26, LINE),
            DlgLText("Range", -1, 174, 154, 26, LINE),
            DlgListBox(SWSTR_IDC_LIST, 14, 163, 226, 64,
                       LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgGroupBox("Selected String", -1, 252, 138, 101, 92),
            DlgLText("Label", -1, 258, 149, 40, LINE),
            DlgEditText(SWSTR_IDC_SEL_LABEL, 300, 147, 46, 12, FIELD | ES_READONLY),
            DlgLText("Type", -1, 258, 162, 40, LINE),
            DlgEditText(SWSTR_IDC_SEL_TYPE, 300, 160, 46, 12, FIELD | ES_READONLY),
            DlgLText("Devices", -1, 258, 175, 40, LINE),
            DlgEditText(SWSTR_IDC_SEL_DEVICES, 300, 173, 46, 12, UPPER_FIELD | ES_NUMBER | ES_READONLY),
            DlgLText("Start", -1, 258, 188, 40, LINE),
            DlgEditText(SWSTR_IDC_SEL_START, 300, 186, 46, 12, FIELD | ES_READONLY),
            DlgLText("Description", -1, 258, 201, 40, LINE),
            DlgEditText(SWSTR_IDC_SEL_DESCRIPTION, 300, 199, 46, 12, FIELD | ES_READONLY),
            DlgPushButton("Update", SWSTR_IDC_UPDATE, 258, 213, 50, 14, WS_TABSTOP),
        });
}

PlatDialog diSiTemplate()
{
    constexpr DWORD LIST = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    return pageTemplate(
        SUBSYSWIZ_DI_SI_PAGE, "Connect Device Interfaces and String Interfaces",
        {
            DlgLText("step 5 of 6", -1, 7, 4, 80, LINE),
            DlgGroupBox("Controller Device Interface(s) with String Interface(s)", -1, 7, 14, 184, 190),
            DlgListBox(SWDISI_IDC_DEVICE_INTERFACES, 14, 26, 170, 172, LIST | WS_HSCROLL),
            DlgGroupBox("Connectable String Interface(s)", -1, 195, 14, 158, 190),
            DlgListBox(SWDISI_IDC_CONNECTABLE, 202, 26, 144, 172, LIST | LBS_EXTENDEDSEL),
            DlgPushButton("<<  Connect", SWDISI_IDC_CONNECT, 37, 208, 64, 14, WS_TABSTOP | WS_DISABLED),
            DlgPushButton("Disconnect >>", SWDISI_IDC_DISCONNECT, 105, 208, 64, 14, WS_TABSTOP | WS_DISABLED),
            DlgPushButton("<<Connect All", SWDISI_IDC_CONNECT_ALL, 205, 208, 64, 14, WS_TABSTOP),
            DlgPushButton("Disconnect All>>", SWDISI_IDC_DISCONNECT_ALL, 273, 208, 64, 14, WS_TABSTOP),
            DlgLText("<<Message output>>>", SWDISI_IDC_MESSAGE, 7, 228, 346, 16),
        });
}

PlatDialog cuStringsTemplate()
{
    constexpr DWORD LIST = LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    return pageTemplate(
        SUBSYSWIZ_CU_STRINGS_PAGE, "Connect Control Units and Strings",
        {
            DlgLText("step 6 of 6", -1, 7, 4, 80, LINE),
            DlgGroupBox("Control Unit(s)", -1, 7, 14, 150, 190),
            DlgListBox(SWCUSTR_IDC_CONTROL_UNITS, 14, 26, 136, 172, LIST | WS_HSCROLL),
            DlgGroupBox("Connectable String(s) with Device(s)", -1, 161, 14, 192, 118),
            DlgLText("Device", -1, 296, 22, 40, LINE),
            DlgLText("Label", -1, 168, 30, 40, LINE),
            DlgLText("Type", -1, 271, 30, 24, LINE),
            DlgLText("Number", -1, 296, 30, 26, LINE),
            DlgLText("Range", -1, 323, 30, 26, LINE),
            DlgListBox(SWCUSTR_IDC_STRINGS, 166, 40, 182, 88, LIST),
            DlgGroupBox("String can be connected to...", -1, 161, 134, 192, 70),
            DlgLText("CU number (Controller / Segment)", -1, 168, 144, 170, LINE),
            DlgListBox(SWCUSTR_IDC_REACHABLE, 166, 154, 182, 46, LBS_NOSEL | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER),
            DlgPushButton("<<  Connect", SWCUSTR_IDC_CONNECT, 37, 208, 64, 14, WS_TABSTOP | WS_DISABLED),
            DlgPushButton("Disconnect >>", SWCUSTR_IDC_DISCONNECT, 105, 208, 64, 14, WS_TABSTOP | WS_DISABLED),
            DlgPushButton("<< Connect All", SWCUSTR_IDC_CONNECT_ALL, 205, 208, 64, 14, WS_TABSTOP),
            DlgPushButton("Disconnect All>>", SWCUSTR_IDC_DISCONNECT_ALL, 273, 208, 64, 14, WS_TABSTOP),
            DlgLText("<<<Message Output>>>", SWCUSTR_IDC_MESSAGE, 7, 228, 346, 16),
        });
}

PlatDialog finishTemplate()
{
    return pageTemplate(
        SUBSYSWIZ_FINISH_PAGE, "Finish",
        {
            DlgGroupBox("I/O Subsystem", -1, 7, 4, 346, 172),
            DlgEditText(SWFIN_IDC_TEXT, 14, 16, 332, 134,
                        ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgPushButton("&Save this list...", SWFIN_IDC_SAVE, 14, 155, 70, 14, WS_TABSTOP),
            DlgLText("", SWFIN_IDC_MESSAGE1, 90, 154, 256, LINE),
            DlgLText("", SWFIN_IDC_MESSAGE2, 90, 164, 256, LINE),
            DlgGroupBox("I/O Subsystem Verification", -1, 7, 182, 346, 40),
            DlgLText("", SWFIN_IDC_STATUS, 14, 196, 332, 2 * LINE),
        });
}

} // namespace

void subsystemwiz_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, overviewTemplate());
    plat_registerDialog(module, attributesTemplate());
    plat_registerDialog(module, controlUnitsTemplate());
    plat_registerDialog(module, cuSegmentsTemplate());
    plat_registerDialog(module, stringsTemplate());
    plat_registerDialog(module, diSiTemplate());
    plat_registerDialog(module, cuStringsTemplate());
    plat_registerDialog(module, finishTemplate());
}
