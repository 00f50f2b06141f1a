/*
 * Registers the utilities' dialog templates and presses wizard buttons on a page's behalf.
 */
#include "main/utilities/utilres.h"

#include <plat/prsht.h>
#include <plat/wm.h>

#include "main/utilities/chpaggr.h"
#include "main/utilities/fcmigr.h"
#include "main/utilities/getschps.h"

void utilities_registerTemplates(HINSTANCE module)
{
    chpaggr_registerTemplates(module);
    getschps_registerTemplates(module);
    fcmigr_registerTemplates(module);
}

// The press is posted to the parent sheet, so the calling handler finishes first.
void utilities_pressButton(HWND page, int button)
{
    PostMessage(GetParent(page), PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
}
