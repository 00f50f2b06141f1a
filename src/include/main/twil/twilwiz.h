// The remote-copy (TWIL) create and edit wizards: their templates, their
// entry points and the Create menu's command that starts the first.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>
#include <plat/res.h>

#include "objs/ocl.h"

class TWILConnection;

// Pages of the create wizard, then of the edit wizard.
constexpr int TWIL_SOURCE_PAGE = 3030;
constexpr int TWIL_TARGET_PAGE = 3034;
constexpr int TWIL_PAIRS_PAGE = 3031;
constexpr int TWIL_LINKS_PAGE = 3033;
constexpr int TWIL_EDIT_PAIRS_PAGE = 3036;
constexpr int TWIL_EDIT_LINKS_PAGE = 3037;

constexpr char TWIL_CREATE_CAPTION[] = "Create TWIL Connection(s)";
constexpr char TWIL_EDIT_CAPTION[] = "Edit TWIL Connection";

// Runs the create wizard; true when it wrote a link. One link written is
// zoomed to, several are selected and the diagram fitted to the window.
// The process-wide connection and logical-CU lists are freed afterwards.
bool twil_createConnections(HWND parent);
// Runs the create wizard; with Finish the links written are appended to
// the list. The list's size afterwards.
int32_t twil_runCreateWizard(HWND parent, OCL* links);
// Runs the edit wizard on the connection's pair of logical CUs; non-zero
// when it ended with Finish.
INT_PTR twil_runEditWizard(HWND parent, const TWILConnection* connection);

// Create > TWIL connection (5203).
int32_t twil_createCommand(UINT id, int32_t* validate, int32_t* mayValidate);

// A page of the wizards: its items in the frame all their pages share.
PlatDialog twil_pageTemplate(int id, const char* caption, std::vector<PlatDialogItem> items);

void twil_registerTemplates(HINSTANCE module);
