// The templates of the device dialogs, registered by dev_registerTemplates.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>
#include <plat/res.h>

void fltrdlg_registerTemplate(HINSTANCE module);
void colsdlg_registerTemplate(HINSTANCE module);
void genlists_registerTemplates(HINSTANCE module);
void gendevs_registerTemplate(HINSTANCE module);
void genedit_registerTemplate(HINSTANCE module);
void conslist_registerTemplate(HINSTANCE module);
void consedit_registerTemplates(HINSTANCE module);
void devproc_registerTemplate(HINSTANCE module);
void devprocedit_registerTemplate(HINSTANCE module);
void devlist_registerTemplates(HINSTANCE module);
void devlistecl_registerTemplate(HINSTANCE module);
void devosedit_registerTemplate(HINSTANCE module);
void devoslist_registerTemplate(HINSTANCE module);
void devosesot_registerTemplate(HINSTANCE module);
void viewattrs_registerTemplate(HINSTANCE module);
void exceptdlg_registerTemplate(HINSTANCE module);
void schs_registerTemplates(HINSTANCE module);

// The "OS Config:", "EDT:" and "Generic:" rows of the devices and edit
// dialogs of a generic, and what they show of the generic of the index
// (its name into name, GENERIC_NAME_SIZE characters).
std::vector<PlatDialogItem> genid_items();
void genid_show(HWND dialog, int32_t index, char* name);
