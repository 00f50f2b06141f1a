// What the switch dialogs' sources share among themselves: the ports their
// lists and summaries take, the host fields the create and edit dialogs
// know, and their templates' registration.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "objs/records.h"

constexpr char DIRCRED_TYPE_REQUIRED[] =
    "Type must be specified.\r\n\r\nChoose a Type from the list, or type in a Type.";

// What the create and edit dialogs' fields take.
constexpr int32_t DIRCRED_SWITCH_ID_SIZE = 2;
constexpr int32_t DIRCRED_TYPE_MODEL_SIZE = 13;
constexpr int32_t DIRCRED_DESCRIPTION_SIZE = 32;
constexpr int32_t DIRCRED_SERIAL_SIZE = 10;
constexpr int32_t DIRCRED_PORT_SIZE = 2;
constexpr int32_t DIRCRED_UNIT_NUMBER_SIZE = 4;
constexpr int32_t DIRCRED_ADDRESS_SIZE = 2;

// Blanks and tabs at both ends taken off.
std::string dircred_trimmed(const std::string& text);
// The whole text of a dialog's control.
std::string dircred_itemText(HWND dialog, int id);

// An addressed socket with a host port (installed, when asked); the
// internal port is one.
bool dircred_isListedPort(const tagDIRSOC* socket, bool installedOnly);

// Reads again which configurations the switch holds, its failure shown over
// the owner (none: nothing shown); false when it could not be read. Online
// this commits the last change, whose Undo then goes.
bool dircred_rereadSwitchConfigs(tagHSWITCH* hswitch, HWND owner);

void dircreate_registerTemplate(HINSTANCE module);
void diredit_registerTemplate(HINSTANCE module);
void dirports_registerTemplate(HINSTANCE module);
void portattrs_registerTemplate(HINSTANCE module);
void portcfgdlg_registerTemplate(HINSTANCE module);
void savecfgas_registerTemplate(HINSTANCE module);
void dcfglist_registerTemplate(HINSTANCE module);
void portacts_registerTemplate(HINSTANCE module);
void dirdlg_registerTemplate(HINSTANCE module);
void dcfgedit_registerTemplates(HINSTANCE module);
