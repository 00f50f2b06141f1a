// The string dialogs: STRING (a string's identity, its devices and the
// connection of its interfaces), EDIT_STRING (label, installed flag,
// physical description, interfaces and units), the change of a string's
// physical description on CHOOSE_PHYSICAL_DESCRIPTION, and the count and
// order of a string's interfaces.
#pragma once

#include <cstddef>
#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

constexpr char DEVCRE_STRING_DIALOG[] = "STRING";
constexpr char DEVCRE_EDIT_STRING_DIALOG[] = "EDIT_STRING";
constexpr char DEVCRE_HOSINT_COUNT_DIALOG[] = "NUMBER_OF_STRING_INTERFACES";
constexpr char DEVCRE_HOSINT_ORDER_DIALOG[] = "ORDER_STRING_INTERFACES";
constexpr int32_t DEVCRE_STRING_HELP = 5401;
constexpr int32_t DEVCRE_EDIT_STRING_HELP = 5402;
constexpr int32_t DEVCRE_HOSINT_COUNT_HELP = 5417;
constexpr int32_t DEVCRE_HOSINT_ORDER_HELP = 5415;

// STRING.
constexpr int DEVCRE_IDC_STR_NAME = 3010;
constexpr int DEVCRE_IDC_STR_TYPE = 3011;
constexpr int DEVCRE_IDC_STR_DEVICES = 3012;
constexpr int DEVCRE_IDC_STR_EDIT = 3013;
constexpr int DEVCRE_IDC_STR_DEVICE_LIST = 3014;
constexpr int DEVCRE_IDC_STR_INTERFACES = 3015;
constexpr int DEVCRE_IDC_STR_CONNECT = 3016;
constexpr int DEVCRE_IDC_STR_DISCONNECT = 3017;
// EDIT_STRING (and 3012, 3015).
constexpr int DEVCRE_IDC_ES_HEADING = 618;
constexpr int DEVCRE_IDC_ES_LABEL = 621;
constexpr int DEVCRE_IDC_ES_INSTALLED = 3021;
constexpr int DEVCRE_IDC_ES_TYPE = 633;
constexpr int DEVCRE_IDC_ES_INFO = 977;
constexpr int DEVCRE_IDC_ES_UNITS_DEVICES = 3022;
constexpr int DEVCRE_IDC_ES_CHANGE_TYPE = 3023;
constexpr int DEVCRE_IDC_ES_ORDER = 3024;
constexpr int DEVCRE_IDC_ES_COUNT = 3025;
constexpr int DEVCRE_IDC_ES_UNITS = 3020;
constexpr int DEVCRE_IDC_ES_UNIT_EDIT = 611;
constexpr int DEVCRE_IDC_ES_UNIT_CREATE = 627;
constexpr int DEVCRE_IDC_ES_UNIT_DELETE = 605;
// NUMBER_OF_STRING_INTERFACES and ORDER_STRING_INTERFACES (heading 621).
constexpr int DEVCRE_IDC_HI_HEADING = 621;
constexpr int DEVCRE_IDC_HI_COUNT = 3030;
constexpr int DEVCRE_IDC_HI_CURRENT = 602;
constexpr int DEVCRE_IDC_HI_ADD = 600;
constexpr int DEVCRE_IDC_HI_REMOVE = 628;
constexpr int DEVCRE_IDC_HI_NEW = 604;

// hosInt_listboxText's parts.
constexpr uint16_t HOSINT_TEXT_NAME = 4;
constexpr uint16_t HOSINT_TEXT_CONNECTION = 8;

// STRING for the string, the interface (or null) selected, every interface
// when selectAll; the controller (or null) proposed as connection target.
// 1 after OK, or after Cancel once something was committed.
int32_t devcre_showString(HWND owner, tagHOS* hos, tagHOSINT* hosInt, tagCONTROLLER* controller, bool selectAll);
// EDIT_STRING: 1 when something was committed.
int32_t devcre_editString(HWND owner, tagHOS* hos);

// The physical description change of CHOOSE_PHYSICAL_DESCRIPTION for a
// string: every string type in the list control, the string's own
// selected.
void devcre_fillStringTypeList(const tagHOS* hos, HWND window, int control);
// False after showing why the model refuses the type (a warning, then
// 3461).
bool devcre_confirmStringTypeChange(const tagHOS* hos, const tagSTRINGTYPE* type, HWND window);
// The type made the string's in a unit of work of its own; true when it
// ended.
bool devcre_changeStringType(tagHOS* hos, tagSTRINGTYPE* type, HWND window);
// The dialog: true when the string took the type chosen.
bool devcre_runStringTypeChange(HWND owner, tagHOS* hos);

// NUMBER_OF_STRING_INTERFACES and ORDER_STRING_INTERFACES: 1 when the
// string's interfaces changed.
int32_t devcre_changeHosIntCount(HWND owner, tagHOS* hos);
int32_t devcre_orderHosInts(HWND owner, tagHOS* hos);

// A coupling-facility container, the device string inside a director or a
// serial-CTC container, edited only by their own dialogs.
bool devcre_isSpecialString(const tagHOS* hos);

// The interface's list text: with HOSINT_TEXT_NAME its short name, with
// HOSINT_TEXT_CONNECTION " Not connected" or " on <controller>" and the
// numbers of the host control units its device interface reaches, in
// parentheses. Cut to the buffer's size; returns the buffer.
char* hosInt_listboxText(const tagHOSINT* hosInt, char* buffer, size_t size, uint16_t flags);
