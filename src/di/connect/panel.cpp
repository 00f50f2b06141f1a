// Patch panels: their size and patchports, the order of panels in their
// cabinet, and the labels computed from the naming formats.
#include "di/panel.h"

#include <cstring>

#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/conintf.h"
#include "di/connector.h"
#include "di/newdel.h"
#include "di/tambolink.h"
#include "objs/op.h"
#include "physrec.h"
#include "ppformat.h"

namespace {

bool connected(const tagCONNECTOR* patchport)
{
    return patchport->lpUpper != nullptr || patchport->lpLower != nullptr;
}

// Where the patchport stands in its panel's array.
int32_t indexInPanel(const tagCONNECTOR* patchport)
{
    RECORD_CHECK(patchport, TYPE_CONNECTOR);
    const tagPANEL* panel = patchport->lpPanel;
    RECORD_CHECK(panel, TYPE_PANEL);
    const int32_t at = vla_findObjIndex(panel->vlaConnectors, reinterpret_cast<intptr_t>(patchport));
    LOCALASSERT(at >= 0);
    return at;
}

tagCONNECTOR* element(const tagPANEL* panel, int32_t index)
{
    return reinterpret_cast<tagCONNECTOR*>(vla_get(panel->vlaConnectors, index));
}

// The place of the patchport at (row, column): the panel's position among
// its cabinet's panels and their sizes, for the numbers across the cabinet.
PPPlace placeOf(const tagPANEL* panel, int32_t row, int32_t column)
{
    const tagCABINET* cabinet = panel->lpCabinet;
    RECORD_CHECK(cabinet, TYPE_CABINET);
    PPPlace place;
    place.name = cabinet->szId;
    place.panelId = panel->szId;
    place.row = row;
    place.column = column;
    place.rows = panel_getRowCount(panel);
    place.columns = panel_getColumnCount(panel);
    place.panelCount = cabinet_getPanelCount(cabinet);
    bool before = true;
    for (int32_t k = 0; k < place.panelCount; ++k) {
        const tagPANEL* other = cabinet_getPanel(cabinet, k);
        if (other == panel) {
            place.panelIndex = k;
            before = false;
        }
        const int32_t rows = panel_getRowCount(other);
        place.totalRows += rows;
        if (before)
            place.rowsBefore += rows;
        if (panel_getColumnCount(other) > place.maxColumns)
            place.maxColumns = panel_getColumnCount(other);
    }
    return place;
}

void formatAt(const PPPlace& place, LPCSTR format, char (&label)[PPFORMAT_MAX_LABEL + 1])
{
    // Formats are validated before they are stored.
    LOCALASSERT(ppformat_format(format, place, label, nullptr));
}

// Every label not typed, computed from the panel's format; a patchport is
// logged only when its label changes.
void relabel(tagPANEL* panel)
{
    if (panel->lColumns == 0)
        return;
    PPPlace place = placeOf(panel, 0, 0);
    for (int32_t r = 0; r < place.rows; ++r) {
        for (int32_t c = 0; c < place.columns; ++c) {
            tagCONNECTOR* patchport = element(panel, r * place.columns + c);
            if ((patchport->wFlags & PATCHPORT_LABEL_TYPED) != 0)
                continue;
            place.row = r;
            place.column = c;
            char label[PPFORMAT_MAX_LABEL + 1];
            formatAt(place, panel->szFormat, label);
            if (std::strcmp(label, patchport->szName) != 0) {
                physrec_save(patchport);
                physrec_copyName(patchport->szName, label);
            }
        }
    }
}

void resize(tagPANEL* panel, int32_t rows, int32_t columns)
{
    LOCALASSERT(1 <= rows && rows <= 99 && 1 <= columns && columns <= 99);
    tagVLA* old = panel->vlaConnectors;
    const int32_t oldRows = panel_getRowCount(panel);
    const int32_t oldColumns = panel_getColumnCount(panel);
    physrec_save(panel);
    tagVLA* grid = vla_saveNew(rows * columns);
    panel->lColumns = columns;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            tagCONNECTOR* patchport;
            if (r < oldRows && c < oldColumns) {
                patchport = reinterpret_cast<tagCONNECTOR*>(vla_get(old, r * oldColumns + c));
                vla_put(old, r * oldColumns + c, 0);
            } else {
                patchport = connector_saveNew(CONNECTOR_PATCHPORT);
            }
            vla_append(grid, reinterpret_cast<intptr_t>(patchport));
            physrec_save(patchport);
            patchport->lpPanel = panel;
        }
    }
    panel->vlaConnectors = grid;
    for (int32_t i = 0; i < physrec_count(old); ++i) {
        auto* left = reinterpret_cast<tagCONNECTOR*>(vla_get(old, i));
        if (left == nullptr)
            continue;
        LOCALASSERT(!connected(left));
        connector_destroy(left);
    }
    physrec_freeArray(old);
    cabinet_refreshCabinetWideLabels(panel->lpCabinet);
    panel_reapplyNamingFormat(panel);
}

// Swaps the panel with its neighbour at offset step in the cabinet's list.
void move(tagPANEL* panel, int32_t step)
{
    RECORD_CHECK(panel, TYPE_PANEL);
    tagCABINET* cabinet = panel->lpCabinet;
    const int32_t at = vla_findObjIndex(cabinet->vlaPanels, reinterpret_cast<intptr_t>(panel));
    const int32_t to = at + step;
    LOCALASSERT(at >= 0 && 0 <= to && to < cabinet_getPanelCount(cabinet));
    const intptr_t other = vla_get(cabinet->vlaPanels, to);
    vla_put(cabinet->vlaPanels, to, reinterpret_cast<intptr_t>(panel));
    vla_put(cabinet->vlaPanels, at, other);
    cabinet_refreshCabinetWideLabels(cabinet);
}

} // namespace

bool panel_isUpdateNeeded(const tagPANEL* panel, LPCSTR id, LPCSTR description, int32_t rows, int32_t columns,
                          bool rowFirst)
{
    RECORD_CHECK(panel, TYPE_PANEL);
    LOCALASSERT(id != nullptr && 1 <= std::strlen(id) && std::strlen(id) <= 2);
    const bool idChanges = std::strcmp(panel->szId, id) != 0;
    if (idChanges) {
        const tagPANEL* holder = cabinet_findPanel(panel->lpCabinet, id);
        LOCALASSERT(holder == nullptr || holder == panel);
    }
    LOCALASSERT(description != nullptr && std::strlen(description) <= 32);
    return idChanges || std::strcmp(panel->szDescription, description) != 0 || rows != panel_getRowCount(panel) ||
           columns != panel_getColumnCount(panel) || rowFirst != panel_isSequencedRowFirst(panel);
}

int32_t panel_update(tagPANEL* panel, LPCSTR id, LPCSTR description, int32_t rows, int32_t columns, bool rowFirst)
{
    if (!panel_isUpdateNeeded(panel, id, description, rows, columns, rowFirst))
        return 0;
    physrec_save(panel);
    physrec_copyName(panel->szDescription, description);
    panel->wFlags =
        static_cast<uint16_t>(rowFirst ? panel->wFlags | PANEL_ROW_FIRST : panel->wFlags & ~PANEL_ROW_FIRST);
    if (std::strcmp(panel->szId, id) != 0) {
        physrec_copyName(panel->szId, id);
        panel_reapplyNamingFormat(panel);
    }
    if (rows != panel_getRowCount(panel) || columns != panel_getColumnCount(panel))
        resize(panel, rows, columns);
    return 1;
}

int32_t panel_allSet(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr && ocl_size(*list) == 0);
    for (tagHEADER* record : op_recordsOf(TYPE_PANEL))
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(record));
    return ocl_size(*list);
}

int32_t panel_getColumnCount(const tagPANEL* panel)
{
    RECORD_CHECK(panel, TYPE_PANEL);
    return panel->lColumns;
}

int32_t panel_getRowCount(const tagPANEL* panel)
{
    const int32_t columns = panel_getColumnCount(panel);
    if (columns == 0)
        return 0;
    const int32_t count = physrec_count(panel->vlaConnectors);
    LOCALASSERT(count % columns == 0);
    return count / columns;
}

int32_t panel_getPatchportCount(const tagPANEL* panel)
{
    RECORD_CHECK(panel, TYPE_PANEL);
    return physrec_count(panel->vlaConnectors);
}

tagCONNECTOR* panel_getPatchport(const tagPANEL* panel, int32_t row, int32_t column)
{
    const int32_t columns = panel_getColumnCount(panel);
    LOCALASSERT(0 <= row && 0 <= column && column < columns && row < panel_getRowCount(panel));
    return element(panel, row * columns + column);
}

tagCONNECTOR* panel_getPatchportByIndex(const tagPANEL* panel, int32_t n)
{
    LOCALASSERT(0 <= n && n < panel_getPatchportCount(panel));
    if (panel_isSequencedRowFirst(panel))
        return element(panel, n);
    const int32_t rows = panel_getRowCount(panel);
    return panel_getPatchport(panel, n % rows, n / rows);
}

bool panel_isSequencedRowFirst(const tagPANEL* panel)
{
    RECORD_CHECK(panel, TYPE_PANEL);
    return (panel->wFlags & PANEL_ROW_FIRST) != 0;
}

bool panel_isInstalled(const tagPANEL* panel)
{
    for (int32_t i = 0; i < panel_getPatchportCount(panel); ++i) {
        if ((element(panel, i)->wFlags & CONNECTOR_NOT_INSTALLED) == 0)
            return true;
    }
    return false;
}

int32_t panel_countPatchportsToDisconnect(const tagPANEL* panel, int32_t rows, int32_t columns)
{
    int32_t count = 0;
    const int32_t panelColumns = panel_getColumnCount(panel);
    for (int32_t i = 0; i < panel_getPatchportCount(panel); ++i) {
        if ((i / panelColumns >= rows || i % panelColumns >= columns) && connected(element(panel, i)))
            ++count;
    }
    return count;
}

void panel_moveUp(tagPANEL* panel)
{
    move(panel, -1);
}

void panel_moveDown(tagPANEL* panel)
{
    move(panel, 1);
}

void panel_disconnectPatchports(tagPANEL* panel)
{
    RECORD_CHECK(panel, TYPE_PANEL);
    for (int32_t i = 0; i < panel_getPatchportCount(panel); ++i) {
        tagCONNECTOR* patchport = element(panel, i);
        if (connected(patchport))
            disconnect_patchport(patchport);
    }
}

void panel_removeFromCabinet(tagPANEL* panel)
{
    panel_disconnectPatchports(panel);
    tagCABINET* cabinet = panel->lpCabinet;
    RECORD_CHECK(cabinet, TYPE_CABINET);
    vla_removeObj(cabinet->vlaPanels, reinterpret_cast<intptr_t>(panel));
    physrec_save(panel);
    panel->lpCabinet = nullptr;
    panel_destroy(panel);
    cabinet_refreshCabinetWideLabels(cabinet);
}

void panel_setPatchportNamingFormat(tagPANEL* panel, LPCSTR format)
{
    RECORD_CHECK(panel, TYPE_PANEL);
    RECORD_CHECK(panel->lpCabinet, TYPE_CABINET);
    LOCALASSERT(format != nullptr && std::strlen(format) < sizeof panel->szFormat);
    LOCALASSERT(cabinet_isPatchportNamingFormatValid(panel->lpCabinet->szId, format, nullptr, false));
    physrec_save(panel);
    if (format != panel->szFormat)
        physrec_copyName(panel->szFormat, format);
    const bool wide = std::strstr(format, "/c") != nullptr || std::strstr(format, "/C") != nullptr;
    panel->wFlags =
        static_cast<uint16_t>(wide ? panel->wFlags | PANEL_CABINET_WIDE : panel->wFlags & ~PANEL_CABINET_WIDE);
    relabel(panel);
}

void panel_setPatchportLabel(tagPANEL* panel, int32_t row, int32_t column, LPCSTR label)
{
    LOCALASSERT(label != nullptr && std::strlen(label) <= PPFORMAT_MAX_LABEL);
    tagCONNECTOR* patchport = panel_getPatchport(panel, row, column);
    physrec_save(patchport);
    if (label[0] != '\0') {
        physrec_copyName(patchport->szName, label);
        patchport->wFlags |= PATCHPORT_LABEL_TYPED;
        return;
    }
    patchport->wFlags &= static_cast<uint16_t>(~PATCHPORT_LABEL_TYPED);
    panel_formatPatchportName(panel, panel->szFormat, row, column, patchport->szName);
}

void panel_formatPatchportName(const tagPANEL* panel, LPCSTR format, int32_t row, int32_t column, LPSTR label)
{
    LOCALASSERT(0 <= row && row < panel_getRowCount(panel) && 0 <= column && column < panel_getColumnCount(panel));
    char computed[PPFORMAT_MAX_LABEL + 1];
    formatAt(placeOf(panel, row, column), format, computed);
    std::memcpy(label, computed, std::strlen(computed) + 1);
}

std::optional<std::string> panel_positionName(const tagPANEL* panel, int32_t row, int32_t column)
{
    LOCALASSERT(0 <= row && row < panel_getRowCount(panel) && 0 <= column && column < panel_getColumnCount(panel));
    std::string name;
    if (!ppformat_formatAnyLength(panel->szFormat, placeOf(panel, row, column), &name, nullptr))
        return std::nullopt;
    return name;
}

void cabinet_refreshCabinetWideLabels(tagCABINET* cabinet)
{
    for (int32_t i = 0; i < cabinet_getPanelCount(cabinet); ++i) {
        tagPANEL* panel = cabinet_getPanel(cabinet, i);
        if ((panel->wFlags & PANEL_CABINET_WIDE) != 0)
            panel_reapplyNamingFormat(panel);
    }
}

void panel_reapplyNamingFormat(tagPANEL* panel)
{
    RECORD_CHECK(panel, TYPE_PANEL);
    if (panel->szFormat[0] != '\0')
        panel_setPatchportNamingFormat(panel, panel->szFormat);
}

LPCSTR patchport_szLabel(const tagCONNECTOR* patchport)
{
    RECORD_CHECK(patchport, TYPE_CONNECTOR);
    return patchport->szName;
}

int32_t patchport_getRowInPanel(const tagCONNECTOR* patchport)
{
    return indexInPanel(patchport) / panel_getColumnCount(patchport->lpPanel);
}

int32_t patchport_getColumnInPanel(const tagCONNECTOR* patchport)
{
    return indexInPanel(patchport) % panel_getColumnCount(patchport->lpPanel);
}

tagCONNECTOR* patchport_getNextPatchport(const tagCONNECTOR* patchport)
{
    const int32_t at = indexInPanel(patchport);
    const tagPANEL* panel = patchport->lpPanel;
    const int32_t rows = panel_getRowCount(panel);
    const int32_t columns = panel_getColumnCount(panel);
    int32_t r = at / columns;
    int32_t c = at % columns;
    if (panel_isSequencedRowFirst(panel)) {
        if (++c == columns)
            c = 0, ++r;
    } else if (++r == rows) {
        r = 0, ++c;
    }
    return r < rows && c < columns ? panel_getPatchport(panel, r, c) : nullptr;
}

tagTAMBOLINK* patchport_getTamboLink(const tagCONNECTOR* patchport)
{
    RECORD_CHECK(patchport, TYPE_CONNECTOR);
    auto* object = reinterpret_cast<tagPHYSOBJ*>(const_cast<tagCONNECTOR*>(patchport));
    return ConnectionInterface(object, 0).getTamboLink();
}
