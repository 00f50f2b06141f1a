// Cabinets and general boxes: their values, their panels and the
// validation of patchport naming formats.
#include "di/cabinet.h"

#include <cstring>

#include <plat/controls.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/newdel.h"
#include "di/panel.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "physrec.h"
#include "ppformat.h"

namespace {

// A cabinet's lGraphPos is an index into this table, so changing the order would change the
// meaning of stored positions.
constexpr const char* kSuggestedPositions[] = {"Near processors", "Central", "Near devices"};

// The limit counts characters without the terminator, and a null text never fits.
bool fits(LPCSTR text, size_t most)
{
    return text != nullptr && std::strlen(text) <= most;
}

// A new ID is checked against every panel's format before anything changes;
// the labels of an unchanged one are not computed again.
bool renameAllowed(const tagCABINET* cabinet, LPCSTR id, CabinetRenameRefusal* refusal)
{
    if (std::strcmp(cabinet->szId, id) == 0)
        return true;
    // The check formats with the new name while the record still holds the old one.
    PPPlace place;
    place.name = id;
    place.worstCase = true;
    for (int32_t i = 0; i < cabinet_getPanelCount(cabinet); ++i) {
        tagPANEL* panel = cabinet_getPanel(cabinet, i);
        // A panel without a format puts no condition on the ID.
        if (panel->szFormat[0] == '\0')
            continue;
        char label[PPFORMAT_MAX_LABEL + 1];
        PPError error;
        // Only success matters here; the label itself is dropped. The first panel that fails ends
        // the check, and the caller may pass null if it does not want the details.
        if (!ppformat_format(panel->szFormat, place, label, &error)) {
            if (refusal != nullptr)
                *refusal = {error.text, error.position, panel};
            return false;
        }
    }
    return true;
}

// The ID of an update: nothing when unchanged; else stored, and every
// panel's labels computed afresh.
void storeId(tagCABINET* cabinet, LPCSTR id)
{
    if (std::strcmp(cabinet->szId, id) == 0)
        return;
    // The ID goes in before the loop, because the panels are passed without it and their labels
    // must come from the new one.
    physrec_copyName(cabinet->szId, id);
    for (int32_t i = 0; i < cabinet_getPanelCount(cabinet); ++i)
        panel_reapplyNamingFormat(cabinet_getPanel(cabinet, i));
}

} // namespace

// The record is made first and then filled by cabinet_update, so a new cabinet passes the same
// checks as an edited one. An ID that another cabinet already has fails an assertion there.
tagCABINET* cabinet_create(LPCSTR id, LPCSTR description, LPCSTR model, LPCSTR serial, int32_t position)
{
    tagCABINET* cabinet = cabinet_saveNew();
    cabinet_update(cabinet, id, description, model, serial, position);
    return cabinet;
}

tagCABINET* generalBox_create(LPCSTR id, LPCSTR description, LPCSTR comments, int32_t position, int32_t flag)
{
    tagCABINET* cabinet = cabinet_saveNew();
    generalBox_update(cabinet, id, description, comments, position, flag);
    return cabinet;
}

// Besides comparing, this asserts the rules for all values: a non-empty ID of up to 16 characters
// that no other cabinet has, non-null texts within their limits, and a position inside the
// suggestion table. generalBox_update relies on these assertions too.
bool cabinet_isUpdateNeeded(const tagCABINET* cabinet, LPCSTR id, LPCSTR description, LPCSTR model, LPCSTR serial,
                            int32_t position)
{
    RECORD_CHECK(cabinet, TYPE_CABINET);
    LOCALASSERT(id != nullptr && id[0] != '\0' && fits(id, 16));
    // Finding the cabinet itself is fine: its ID is merely unchanged.
    const tagCABINET* owner = cabinet_find(id);
    LOCALASSERT(owner == nullptr || owner == cabinet);
    LOCALASSERT(fits(description, 32) && fits(model, 64) && fits(serial, 16));
    LOCALASSERT(0 <= position && position < cabinet_countSuggPos());
    return std::strcmp(cabinet->szId, id) != 0 || std::strcmp(cabinet->szDescription, description) != 0 ||
           std::strcmp(cabinet->szModel, model) != 0 || std::strcmp(cabinet->szSerial, serial) != 0 ||
           cabinet->lGraphPos != position;
}

// Returns 0 when nothing differs, CABINET_RENAME_REFUSED when a panel's format cannot take the new
// ID, and 1 after storing. In the first two cases the record is neither saved nor changed.
int32_t cabinet_update(tagCABINET* cabinet, LPCSTR id, LPCSTR description, LPCSTR model, LPCSTR serial,
                       int32_t position, CabinetRenameRefusal* refusal)
{
    if (!cabinet_isUpdateNeeded(cabinet, id, description, model, serial, position))
        return 0;
    if (!renameAllowed(cabinet, id, refusal))
        return CABINET_RENAME_REFUSED;
    // The save must precede storeId, which is the first step to write to the record.
    physrec_save(cabinet);
    storeId(cabinet, id);
    physrec_copyName(cabinet->szDescription, description);
    physrec_copyName(cabinet->szModel, model);
    physrec_copyName(cabinet->szSerial, serial);
    cabinet->lGraphPos = position;
    // Marks the record as an ordinary cabinet; generalBox_update stores its flag here instead.
    cabinet->lGeneralBox = 0;
    return 1;
}

// Unlike cabinet_update this has no shortcut for unchanged values: unless the rename is refused,
// it stores everything and returns 1.
int32_t generalBox_update(tagCABINET* cabinet, LPCSTR id, LPCSTR description, LPCSTR comments, int32_t position,
                          int32_t flag, CabinetRenameRefusal* refusal)
{
    RECORD_CHECK(cabinet, TYPE_CABINET);
    LOCALASSERT(fits(comments, 254));
    // Called for its assertions only, so the result is dropped. A box has no model or serial
    // number, hence the empty texts.
    cabinet_isUpdateNeeded(cabinet, id, description, "", "", position);
    if (!renameAllowed(cabinet, id, refusal))
        return CABINET_RENAME_REFUSED;
    physrec_save(cabinet);
    storeId(cabinet, id);
    physrec_copyName(cabinet->szDescription, description);
    physrec_copyName(cabinet->szComments, comments);
    cabinet->szModel[0] = '\0';
    cabinet->szSerial[0] = '\0';
    cabinet->lGraphPos = position;
    cabinet->lGeneralBox = flag;
    return 1;
}

// Fills an existing, empty list with every cabinet record and returns their number.
int32_t cabinet_allSet(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr && ocl_size(*list) == 0);
    // ocl_add hands back the list to go on with, so it is stored on each round.
    for (tagHEADER* record : op_recordsOf(TYPE_CABINET))
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(record));
    return ocl_size(*list);
}

// The comparison is exact, including case; null means that no cabinet has the ID.
tagCABINET* cabinet_find(LPCSTR id)
{
    LOCALASSERT(id != nullptr);
    for (tagHEADER* record : op_recordsOf(TYPE_CABINET)) {
        auto* cabinet = reinterpret_cast<tagCABINET*>(record);
        if (std::strcmp(cabinet->szId, id) == 0)
            return cabinet;
    }
    return nullptr;
}

int32_t cabinet_getPanelCount(const tagCABINET* cabinet)
{
    RECORD_CHECK(cabinet, TYPE_CABINET);
    return physrec_count(cabinet->vlaPanels);
}

// An index outside the panel count is an assertion failure, not a null result.
tagPANEL* cabinet_getPanel(const tagCABINET* cabinet, int32_t index)
{
    LOCALASSERT(0 <= index && index < cabinet_getPanelCount(cabinet));
    return reinterpret_cast<tagPANEL*>(vla_get(cabinet->vlaPanels, index));
}

LPCSTR cabinet_getPanelId(const tagCABINET* cabinet, int32_t index)
{
    return cabinet_getPanel(cabinet, index)->szId;
}

tagPANEL* cabinet_findPanel(const tagCABINET* cabinet, LPCSTR id)
{
    LOCALASSERT(id != nullptr);
    for (int32_t i = 0; i < cabinet_getPanelCount(cabinet); ++i) {
        tagPANEL* panel = cabinet_getPanel(cabinet, i);
        if (std::strcmp(panel->szId, id) == 0)
            return panel;
    }
    return nullptr;
}

// The ID must be new within this cabinet, though other cabinets may use it. Rows and columns each
// run from 1 to 99.
tagPANEL* cabinet_addPanel(tagCABINET* cabinet, LPCSTR id, int32_t rows, int32_t columns, LPCSTR format,
                           LPCSTR description, bool rowFirst)
{
    RECORD_CHECK(cabinet, TYPE_CABINET);
    LOCALASSERT(1 <= rows && rows <= 99 && 1 <= columns && columns <= 99);
    LOCALASSERT(fits(format, sizeof(tagPANEL::szFormat) - 1));
    // Refused before anything is made.
    LOCALASSERT(id != nullptr && cabinet_findPanel(cabinet, id) == nullptr);
    auto* panel = physrec_new<tagPANEL>(TYPE_PANEL);
    // The cabinet's panel array is about to change, so the cabinet is saved first.
    physrec_save(cabinet);
    vla_append(cabinet->vlaPanels, reinterpret_cast<intptr_t>(panel));
    panel->lpCabinet = cabinet;
    physrec_copyName(panel->szFormat, format);
    // Comes last, so that the panel already has its cabinet and its format when its size and ID
    // are set.
    panel_update(panel, id, description, rows, columns, rowFirst);
    return panel;
}

int32_t cabinet_getPatchportCount(const tagCABINET* cabinet)
{
    int32_t count = 0;
    for (int32_t i = 0; i < cabinet_getPanelCount(cabinet); ++i)
        count += panel_getPatchportCount(cabinet_getPanel(cabinet, i));
    return count;
}

// Numbers the patchports of all panels as one run, in panel order. With panels of 24 and 12
// patchports, n = 30 passes the first panel, becomes 6 and picks index 6 of the second. An n equal
// to or above cabinet_getPatchportCount is an internal failure.
tagCONNECTOR* cabinet_getPatchport(const tagCABINET* cabinet, int32_t n)
{
    LOCALASSERT(n >= 0);
    for (int32_t i = 0; i < cabinet_getPanelCount(cabinet); ++i) {
        const tagPANEL* panel = cabinet_getPanel(cabinet, i);
        const int32_t count = panel_getPatchportCount(panel);
        if (n < count)
            return panel_getPatchportByIndex(panel, n);
        n -= count;
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

int32_t cabinet_countSuggPos()
{
    return static_cast<int32_t>(std::size(kSuggestedPositions));
}

LPCSTR cabinet_getSuggPosText(int32_t index)
{
    LOCALASSERT(0 <= index && index < cabinet_countSuggPos());
    return kSuggestedPositions[index];
}

// Case is ignored, so "central" gives 1; a text that is not in the table gives -1.
int32_t cabinet_findSuggPos(LPCSTR text)
{
    for (int32_t i = 0; i < cabinet_countSuggPos(); ++i) {
        if (lstrcmpi(kSuggestedPositions[i], text) == 0)
            return i;
    }
    return -1;
}

// Offers the built-in formats first, then those in use on panels of any cabinet.
void cabinet_fillNamingFormatCombo(HWND combo)
{
    for (const char* format : CABINET_BUILTIN_FORMATS)
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(format));
    for (tagHEADER* record : op_recordsOf(TYPE_PANEL)) {
        const char* format = reinterpret_cast<tagPANEL*>(record)->szFormat;
        // The start index -1 makes the search cover the whole list, so a format shared by several
        // panels, or equal to a built-in one, appears once.
        if (format[0] != '\0' &&
            SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(format)) == CB_ERR)
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(format));
    }
}

// Tries the format with the cabinet's name and returns whether a label could be made. With show
// set, the reason for a failure is displayed.
bool cabinet_isPatchportNamingFormatValid(LPCSTR cabinetId, LPCSTR format, int32_t* errorPosition, bool show)
{
    // Cleared up front, so a valid or missing format reports position 0.
    if (errorPosition != nullptr)
        *errorPosition = 0;
    if (format == nullptr || format[0] == '\0') {
        if (show)
            gen_messageInfo(RingString(PPFORMAT_MSG_MISSING));
        return false;
    }
    PPPlace place;
    // A cabinet that has no ID yet is checked with an empty name.
    place.name = cabinetId != nullptr ? cabinetId : "";
    place.worstCase = true;
    char label[PPFORMAT_MAX_LABEL + 1];
    PPError error;
    if (ppformat_format(format, place, label, &error))
        return true;
    if (show)
        gen_messageInfo(error.text.c_str());
    if (errorPosition != nullptr)
        *errorPosition = error.position;
    return false;
}
