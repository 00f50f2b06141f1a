// Panels of cabinets and general boxes ("PANEL", "GboxPanel"), named by
// their container and their ID: "CAB01.P1".
#include <cstdlib>
#include <cstring>
#include <string>

#include "di/cabinet.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ietableid.h"
#include "di/panel.h"
#include "di/tambolink.h"
#include "objs/records.h"
#include "workers.h"

namespace {

// Applies one panel mismatch to the cabinet or general box that holds the panel.
// applyPanelMismatch sorts it into add, remove or set, panelPlaceOf finds the container and checks
// the name, and one of three workers makes the change. The outcome is left in the mismatch as well
// as in the return value. Patchports are indexed under keys that depend on the panel, so a change
// to its format, size or sequence takes them out of the index first and files them again
// afterwards.
constexpr const char* kNewPanelFormat = "{ ports numbered within panel }%NAME%%PANEL%%2dPORT/1/P%";
// A panel's size, and the length of its ID.
constexpr int32_t kPanelMaxRowsOrColumns = 99;
constexpr size_t kPanelMaxId = 2;

struct PanelPlace {
    tagCABINET* cabinet = nullptr;
    std::string id;
};

// The panel's container and ID; false when the checks settled the
// mismatch. A panel to be removed went with its container when that is
// gone.
bool panelPlaceOf(s_mismatch* m, PanelPlace* place, bool removing)
{
    const std::string parent = ie_extractParentKey(m->name);
    void* found = nullptr;
    const int32_t count = ieHash_findObject(IETABLE_CABINET, parent, &found);
    // A container that is found but no longer live counts as missing.
    if (count == 0 || !mcf_isLive(found)) {
        if (removing)
            m->resolution = MISMATCH_RESOLUTION_IMPLICIT;
        else
            mcf_fail(m, "object not found: \"%s\"", parent.c_str());
        return false;
    }
    if (count > 1) {
        mcf_fail(m, "object id is not unique: \"%s\"", parent.c_str());
        return false;
    }
    place->cabinet = static_cast<tagCABINET*>(found);
    // Both sides are reduced to true or false: a general box must come with "GboxPanel", a cabinet
    // with any other table name.
    if ((place->cabinet->lGeneralBox != 0) != (std::strcmp(m->table, "GboxPanel") == 0)) {
        mcf_fail(m, "type mismatch: cabinet vs. general box: \"%s\"", m->name);
        return false;
    }
    // The ID is what follows the first dot: "CAB01.P1" gives "P1", while "CAB01.P12" is refused
    // for its three characters.
    const char* joint = std::strchr(m->name, '.');
    // The record holds an ID of one or two characters.
    if (joint == nullptr || joint[1] == '\0' || std::strlen(joint + 1) > kPanelMaxId) {
        mcf_fail(m, "invalid name: \"%s\"", m->name);
        return false;
    }
    place->id = joint + 1;
    return true;
}

// Reaches the patchports through the panel, so it must run while the panel still has its old size,
// format and place in the cabinet.
void forgetPanelPatchports(const tagPANEL* panel)
{
    for (int32_t n = 0; n < panel_getPatchportCount(panel); ++n)
        mcf_forgetPatchport(panel_getPatchportByIndex(panel, n));
}

int32_t addPanel(s_mismatch* m, const PanelPlace& place)
{
    if (cabinet_findPanel(place.cabinet, place.id.c_str()) != nullptr)
        return mcf_fail(m, "object already exists: \"%s\"", m->name);
    // A new panel starts as one row by one column; other sizes are set through setPanelAttribute.
    if (cabinet_addPanel(place.cabinet, place.id.c_str(), 1, 1, kNewPanelFormat, "", false) == nullptr)
        return -1;
    return mcf_succeed(m);
}

int32_t removePanel(s_mismatch* m, const PanelPlace& place)
{
    tagPANEL* panel = cabinet_findPanel(place.cabinet, place.id.c_str());
    if (panel == nullptr)
        return mcf_fail(m, "object not found: \"%s\"", m->name);
    forgetPanelPatchports(panel);
    panel_removeFromCabinet(panel);
    return mcf_succeed(m);
}

// A row or column count the panel can take; 0 for any other text.
int32_t panelCountOf(const char* value)
{
    char* end = nullptr;
    const long count = std::strtol(value, &end, 10);
    // The whole text must be a number from 1 to 99: "12" gives 12, while "12a", "" and "100" give
    // 0.
    return end != value && *end == '\0' && count >= 1 && count <= kPanelMaxRowsOrColumns ? static_cast<int32_t>(count)
                                                                                         : 0;
}

int32_t setPanelAttribute(s_mismatch* m, const PanelPlace& place)
{
    tagPANEL* panel = cabinet_findPanel(place.cabinet, place.id.c_str());
    if (panel == nullptr)
        return mcf_fail(m, "object not found: \"%s\"", m->name);
    const char* value = mcf_localValue(m);
    // An empty format is not applied; the panel keeps the one it has.
    const bool format = mcf_attributeIs(m, "Naming format") && value[0] != '\0';
    char description[sizeof(tagPANEL::szDescription)];
    // panel_update takes all values at once, so those the mismatch does not name are filled from
    // the panel: here the old description, below the rows, columns and sequence.
    mcf_copyText(m, description, mcf_attributeIs(m, "Description") ? value : panel->szDescription);
    int32_t rows = panel_getRowCount(panel);
    int32_t columns = panel_getColumnCount(panel);
    const bool resized = mcf_attributeIs(m, "# of rows") || mcf_attributeIs(m, "# of columns");
    if (resized) {
        // The local side can be a folder the user edited.
        const int32_t count = panelCountOf(value);
        if (count == 0)
            return mcf_failUnknownValue(m);
        (mcf_attributeIs(m, "# of rows") ? rows : columns) = count;
    }
    // Checked before the first change, so a refused format leaves the panel and the index
    // untouched.
    if (format && !cabinet_isPatchportNamingFormatValid(place.cabinet->szId, value, nullptr, false))
        return mcf_failUnknownValue(m);
    bool rowFirst = panel_isSequencedRowFirst(panel);
    if (mcf_attributeIs(m, "Sequenced Row First"))
        rowFirst = std::strcmp(value, "Yes") == 0;
    // A new sequence numbers the patchports afresh as well.
    const bool patchportsChange = format || resized || rowFirst != panel_isSequencedRowFirst(panel);
    if (patchportsChange) {
        // Out of the index under the keys they have now, before the format
        // or the size gives them others.
        forgetPanelPatchports(panel);
        // Patchports that the smaller size drops are disconnected while they can still be reached.
        // Going from 4 rows to 3 disconnects row index 3 across all columns, and the column loop
        // below then has nothing to do. A larger size disconnects none.
        for (int32_t row = rows; row < panel_getRowCount(panel); ++row)
            for (int32_t column = 0; column < panel_getColumnCount(panel); ++column)
                disconnect_patchport(panel_getPatchport(panel, row, column));
        for (int32_t column = columns; column < panel_getColumnCount(panel); ++column)
            for (int32_t row = 0; row < panel_getRowCount(panel); ++row)
                disconnect_patchport(panel_getPatchport(panel, row, column));
    }
    if (format)
        panel_setPatchportNamingFormat(panel, value);
    // A copy, so that the update is not handed a pointer into the very record it changes.
    const std::string id = panel->szId;
    panel_update(panel, id.c_str(), description, rows, columns, rowFirst);
    // The count is read again after the update, so added patchports are filed and dropped ones are
    // not.
    if (patchportsChange)
        for (int32_t n = 0; n < panel_getPatchportCount(panel); ++n)
            mcf_filePatchport(panel_getPatchportByIndex(panel, n));
    return mcf_succeed(m);
}

} // namespace

int32_t applyPanelMismatch(s_mismatch* m)
{
    const bool add = m->kind == MISMATCH_SUBOBJECT && m->verb == MISMATCH_ADD;
    const bool remove = m->kind == MISMATCH_SUBOBJECT && m->verb == MISMATCH_DELETE;
    // An attribute that is added is set in the same way as one that is modified.
    const bool set = m->kind == MISMATCH_ATTRIBUTE && m->verb != MISMATCH_DELETE;
    if (!add && !remove && !set) {
        mcf_traceSkipped("applyPanelMismatch", m);
        return 0;
    }
    PanelPlace place;
    // A removal whose container is gone is settled, not failed, and returns 0; the other refusals
    // return -1.
    if (!panelPlaceOf(m, &place, remove))
        return m->resolution == MISMATCH_RESOLUTION_IMPLICIT ? 0 : -1;
    if (add)
        return addPanel(m, place);
    if (remove)
        return removePanel(m, place);
    return setPanelAttribute(m, place);
}
