// The operating-system configurations dialog: the tree of configurations,
// their EDTs and the EDTs' esoteric groups, with the create, edit, delete
// and copy of each and the doors to their device, generics and console
// lists; and the combo-box fillers the copy wizards share with it. Every
// change is a host change in a unit of work of its own.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// True when anything was changed while the dialog was open.
bool moscfg_showOsConfigurations(HWND parent);
// 2417 "CMIDM_EDITOSCONFIG": the dialog over the main window.
int32_t moscfg_command(UINT id, int32_t* validate, int32_t* mayValidate);

// Every configuration not of type Hollo, in the order of the host model;
// with withEdtsOnly, only those that have EDTs. The entry equal to select
// (when not empty) is selected.
void moscfg_fillOsConfigCombo(HWND dialog, int32_t comboId, const char* select, bool withEdtsOnly);
// The EDT ids of the configuration that the first combo box shows, the one
// equal to select selected; a configuration without EDTs posts WM_APP with
// the text "No EDT defined" as its second parameter.
void moscfg_fillEdtCombo(HWND dialog, int32_t opsysComboId, int32_t edtComboId, const char* select);

// The configuration's type text ("KRQ" 1, "Hollo" 2), empty for another.
const char* moscfg_typeText(uint32_t type);

constexpr uint32_t MOSCFG_TYPE_KRQ = 1;
constexpr uint32_t MOSCFG_TYPE_HOLLO = 2;
// The host feature levels the dialogs ask about.
constexpr int32_t MOSCFG_COPY_LEVEL = 22;
constexpr int32_t MOSCFG_DR_SITE_LEVEL = 31;
constexpr char MOSCFG_NO_EDT_DEFINED[] = "No EDT defined";

constexpr char MOSCFG_DIALOG[] = "OS_CONFIG";
constexpr char MOSCFG_CREATE_OPSYS_DIALOG[] = "CREATE_OSCONFIG";
constexpr char MOSCFG_EDIT_OPSYS_DIALOG[] = "EDIT_OSCONFIG";
constexpr char MOSCFG_CREATE_EDT_DIALOG[] = "CREATE_EDT";
constexpr char MOSCFG_EDIT_EDT_DIALOG[] = "EDIT_EDT";
constexpr char MOSCFG_CREATE_ESOTERIC_DIALOG[] = "CREATE_ESOTERIC";
constexpr char MOSCFG_EDIT_ESOTERIC_DIALOG[] = "EDIT_ESOTERIC";

constexpr uint32_t MOSCFG_HELP = 5500;
constexpr uint32_t MOSCFG_CREATE_OPSYS_HELP = 5514;
constexpr uint32_t MOSCFG_EDIT_OPSYS_HELP = 5515;
constexpr uint32_t MOSCFG_CREATE_EDT_HELP = 5516;
constexpr uint32_t MOSCFG_EDIT_EDT_HELP = 5517;
constexpr uint32_t MOSCFG_CREATE_ESOTERIC_HELP = 5518;
constexpr uint32_t MOSCFG_EDIT_ESOTERIC_HELP = 5519;

// "OS_CONFIG": the tree, the five label and value pairs of the details,
// and the buttons.
constexpr int MOSCFG_IDC_LIST = 622;
constexpr int MOSCFG_IDC_LABEL_FIRST = 3025;
constexpr int MOSCFG_IDC_VALUE_FIRST = 3030;
constexpr int MOSCFG_DETAIL_ROWS = 5;
constexpr int MOSCFG_IDC_DEVICES = 3010;
constexpr int MOSCFG_IDC_GENERICS = 3019;
constexpr int MOSCFG_IDC_CONSOLES = 3003;
constexpr int MOSCFG_IDC_EDIT = 611;
constexpr int MOSCFG_IDC_CREATE_OPSYS = 3007;
constexpr int MOSCFG_IDC_CREATE_EDT = 3005;
constexpr int MOSCFG_IDC_CREATE_ESOTERIC = 3006;
constexpr int MOSCFG_IDC_DELETE = 605;
constexpr int MOSCFG_IDC_COPY = 3096;

// The create and edit dialogs.
constexpr int MOSCFG_IDC_OPSYS = 3024;
constexpr int MOSCFG_IDC_TYPE = 3035;
constexpr int MOSCFG_IDC_DESCRIPTION = 607;
constexpr int MOSCFG_IDC_DR_SITE = 3097;
constexpr int MOSCFG_IDC_EDT = 3014;
constexpr int MOSCFG_IDC_ESOTERIC = 3015;
constexpr int MOSCFG_IDC_TOKEN = 3016;
constexpr int MOSCFG_IDC_VIO = 3056;

constexpr int32_t MOSCFG_NAME_LENGTH = 8;
constexpr int32_t MOSCFG_DESCRIPTION_LENGTH = 32;
constexpr int32_t MOSCFG_EDT_ID_LENGTH = 2;
// "-2147483648".
constexpr int32_t MOSCFG_TOKEN_LENGTH = 11;
