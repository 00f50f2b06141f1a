// Sensing as one Undo step "Sensing", and the clearing of sensed data.
#include <plat/msgbox.h>

#include "di/gen.h"
#include "di/sense.h"
#include "main/mainlib.h"
#include "main/status/skelda.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"

namespace {

constexpr char SENSE_ALL_QUESTION[] =
    "Retrieving sensed data for all objects in the configuration file may take considerable time.\r\n\r\n"
    "Press Yes to continue with this operation, or \r\nPress No to abort the operation.";

} // namespace

int skelda_senseAll(HWND owner)
{
    if (MessageBox(owner, SENSE_ALL_QUESTION, main_getCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    return skelda_senseObjects(owner, true, false, false);
}

int skelda_senseVisible(HWND owner)
{
    return skelda_senseObjects(owner, false, true, false);
}

int skelda_senseSelected(HWND owner)
{
    return skelda_senseObjects(owner, false, false, true);
}

int skelda_senseObjects(HWND owner, bool all, bool visible, bool selected)
{
    if (!skelda_ensureEntityHostData(owner))
        return 0;
    const std::string sensing = RingString(MSGID_SENSING);
    // The change Undo still offers is closed first, so that Undo then
    // offers the sensing alone.
    uow_start(__FILE_NAME__, __LINE__);
    if (!uow_end(sensing.c_str()))
        return 0;
    setOKToPaint(0);
    uow_backoutMenuUOW();
    setOKToPaint(1);
    // An undoable unit, though sensing writes in place: a null one would
    // leave Undo at "Can't Undo" instead of offering the sensing.
    uow_start(__FILE_NAME__, __LINE__);
    int result = 0;
    if (all)
        result = sense_allObjects(owner);
    else if (visible)
        result = sense_visibleObjects(owner);
    else if (selected)
        result = sense_selectedObjects(owner);
    setTextDirty(1);
    uow_end(sensing.c_str());
    return result;
}

bool skelda_clearSensingData(HWND owner)
{
    if (gen_confirmDelete(owner, RingString(MSGID_PREVIOUS_SKELDA_SENSING_DATA)) == 1) {
        sense_clear();
        setTextDirty(1);
    }
    return true;
}
