// What the controller edit's files share: the display-class texts, the
// change of the physical description and the naming of a description to
// save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "objs/records.h"

// The text of a display class code; "Other" for a code outside the table.
const char* ctrltype_classText(uint16_t code);
// CHOOSE_PHYSICAL_DESCRIPTION for the controller: true when its subsystem
// took the type chosen, which *type then holds.
bool ctrltype_changeDescription(HWND owner, tagCONTROLLER* controller, tagSUBSYSTYPE** type);
// The names and abbreviated ids no new description may take while the
// configuration stays open: those of the loaded types (built on first use)
// and those saved since.
struct KnownSubsystems {
    std::vector<std::string> names;
    std::vector<std::string> abbrevIds;
};
KnownSubsystems& ctrlname_knownSubsystems();

// SPECIFY_SUBSYSTEM: true when a description was saved under a new name.
bool ctrlname_specifySubsystem(HWND owner, tagCONTROLLER* controller, bool integrated);

void ctrledit_registerTemplate(HINSTANCE module);
void ctrlname_registerTemplate(HINSTANCE module);
