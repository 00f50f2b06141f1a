// The template registrations of the folder's dialogs, for statusres.cpp.
#pragma once

#include <plat/core.h>

void focushost_registerTemplate(HINSTANCE module);
void skeldacmd_registerTemplate(HINSTANCE module);
void opsprefs_registerTemplate(HINSTANCE module);
void sysstatus_registerTemplate(HINSTANCE module);
