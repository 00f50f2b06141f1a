// What the string dialogs' files share: a string's interfaces and units in
// order, its device count, and the registration of their templates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "objs/records.h"

std::vector<tagHOSINT*> strsmall_interfaces(const tagHOS* hos);
std::vector<tagUNIT*> strsmall_units(const tagHOS* hos);
int32_t strsmall_deviceCount(const tagHOS* hos);
// The name the diagram gives the string (its label, or its devices' range
// without one).
std::string strsmall_name(const tagHOS* hos);

void strdialog_registerTemplate(HINSTANCE module);
void stredit_registerTemplate(HINSTANCE module);
void strints_registerTemplates(HINSTANCE module);
void unitdlgs_registerTemplates(HINSTANCE module);
void unitsdevs_registerTemplates(HINSTANCE module);
