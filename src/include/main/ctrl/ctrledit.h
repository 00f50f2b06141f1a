// The edit of a controller: its label, device type, serial number, flags
// and display class, the change of its physical description (its
// subsystem's type), and its current structure saved under a new subsystem
// name as a controller description file that the next load reads.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "objs/records.h"

constexpr char PCUHCU_EDIT_CONTROLLER_DIALOG[] = "EDIT_CONTROLLER";
constexpr char PCUHCU_SPECIFY_SUBSYSTEM_DIALOG[] = "SPECIFY_SUBSYSTEM";

// EDIT_CONTROLLER.
constexpr int PCUHCU_IDC_CTRL_LABEL = 621;
constexpr int PCUHCU_IDC_CTRL_TYPE_NAME = 633;
constexpr int PCUHCU_IDC_CTRL_DEVICE_TYPE = 630;
constexpr int PCUHCU_IDC_CTRL_DEFAULT_TYPE = 3130;
constexpr int PCUHCU_IDC_CTRL_SERIAL = 629;
constexpr int PCUHCU_IDC_CTRL_INSTALLED = 3120;
constexpr int PCUHCU_IDC_CTRL_INTEGRATED = 3121;
constexpr int PCUHCU_IDC_CTRL_CLASS = 622;
constexpr int PCUHCU_IDC_CTRL_INFO = 977;
constexpr int PCUHCU_IDC_CTRL_CHANGE_DESCRIPTION = 3000;
constexpr int PCUHCU_IDC_CTRL_ARRANGE = 3001;
constexpr int PCUHCU_IDC_CTRL_SAVE_DESCRIPTION = 3188;
constexpr int PCUHCU_IDC_CTRL_GROUP = 889;
// SPECIFY_SUBSYSTEM: the new name and the known names.
constexpr int PCUHCU_IDC_SUBSYSTEM_NAME = 621;
constexpr int PCUHCU_IDC_KNOWN_NAMES = 631;

constexpr int32_t PCUHCU_EDIT_CONTROLLER_HELP = 5353;
constexpr int32_t PCUHCU_SPECIFY_SUBSYSTEM_HELP = 5994;

// EDIT_CONTROLLER on the controller: 1 when it changed (its own fields in a
// unit of work that ended, or through one of the dialogs it opens), else 0.
int32_t pcuhcu7_editController(HWND owner, tagCONTROLLER* controller);

// The display classes (item data = code) in their list order; the one of
// `code` selected, none when no item has it.
void pcuhcu7_fillDisplayClasses(uint16_t code, HWND dialog, int id);
// Every subsystem type by name (item data = the type) in the combo, the
// controller's own selected.
void pcuhcu7_fillSubsystemTypes(const tagCONTROLLER* controller, HWND dialog, int id);
// Whether the subsystem may take the type: a refusal is shown (false), a
// question asked (true on Yes), anything else goes on.
bool pcuhcu7_confirmSubsystemTypeChange(tagSUBSYSTYPE* type, tagSUBSYSTEM* subsystem, HWND window);
// The subsystem takes the type in a unit of work of its own: true when that
// unit ended.
bool pcuhcu7_changeSubsystemType(tagSUBSYSTEM* subsystem, tagSUBSYSTYPE* type, HWND window);

// The known subsystem names in the combo (built from the loaded types on
// first use), the controller's type's name selected; false when it is not
// among them.
bool pcuhcu7_fillKnownSubsystems(const tagCONTROLLER* controller, HWND dialog, int id);
// The known names and abbreviated ids freed; nothing when there are none.
void pcuhcu7_freeKnownSubsystems();

// The file asked for and the controller's subsystem written to it as the
// description of a new subsystem type `subsystemName`, with `integrated` as
// its Integrated attribute; true when the file was written. A refusal or a
// failure is shown; a cancelled file dialog is quiet.
bool pcuhcu7_writeControllerDescription(HWND window, tagCONTROLLER* controller, const char* subsystemName,
                                        bool integrated);
// The description's text as the writer writes it.
std::string pcuhcu7_controllerDescriptionText(const tagCONTROLLER* controller, const char* subsystemName,
                                              const char* abbrevId, bool integrated);
// Why a subsystem name cannot stand in a description file (a double quote,
// a control character, more than 64 characters); empty when it can.
std::string pcuhcu7_subsystemNameFault(const char* name);
