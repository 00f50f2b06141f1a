/*
 * Manages which records are selected and keeps the mark bits in the records in step with that set.
 * select_markSelections runs the marker of each selected record's type, and
 * select_unMarkSelections runs the same markers again to take the bits back. Unmarking goes by the
 * current set, so sel_selectObj and sel_unSelectObj unmark before they change it; they do not mark
 * again themselves. The last two functions extend a selection from cabinets to their patchports
 * and from patchports to their cabinets.
 */
#include "graf/select.h"

#include <vector>

#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/distart.h"
#include "di/gen.h"
#include "di/objbar.h"
#include "di/switch.h"
#include "graf/dgmfield.h"
#include "graf/selkind.h"
#include "graf/selmarks.h"
#include "graf/selwalk.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/records.h"

namespace {

// True from select_markSelections until select_unMarkSelections. It keeps marks from being laid
// twice or cleared when there are none.
bool g_marksValid = false;
// Mode of the marking now in force, and false again once the marks are cleared.
bool g_markMode = false;

// Hands out a copy of the pointers, so a loop over it is not disturbed when the selection changes.
// A missing set gives an empty list.
std::vector<tagHEADER*> selectedNow()
{
    std::vector<tagHEADER*> members;
    if (OCL set = getOCLSelected()) {
        members.reserve(static_cast<size_t>(ocl_size(set)));
        for (int32_t i = 0; i < ocl_size(set); ++i)
            members.push_back(reinterpret_cast<tagHEADER*>(ocl_at(set, i)));
    }
    return members;
}

bool isSelected(const tagHEADER* record)
{
    OCL set = getOCLSelected();
    return set != nullptr && ocl_getIndex(set, reinterpret_cast<intptr_t>(record)) >= 0;
}

// The bits are ORed over the selection by markEach, so a controller and a switch together report
// both of their kinds. Types not listed add nothing.
int32_t kindBits(const tagHEADER* record)
{
    switch (record->type) {
    case TYPE_HOS:
    case TYPE_HOSINT:
    case TYPE_UNIT:
    case TYPE_CONTROLLER:
    case TYPE_SEGMENT:
    case TYPE_DEVINT:
    case TYPE_CUINT:
        return SELKIND_CONTROLLER_SIDE;
    case TYPE_SWITCH:
    case TYPE_PORT:
    case TYPE_LINK:
        return SELKIND_CROSSBAR;
    case TYPE_CABINET:
        return SELKIND_CABINET;
    case TYPE_CONNECTOR:
        // A converter counts for the crossbar and cabinet kinds too.
        if (reinterpret_cast<const tagCONNECTOR*>(record)->wKind != CONNECTOR_PATCHPORT)
            return SELKIND_CONNECTOR | SELKIND_CROSSBAR | SELKIND_CABINET;
        return SELKIND_CONNECTOR;
    default:
        return 0;
    }
}

// Clearing passes null for kinds, since only marking reports them.
void markEach(const std::vector<tagHEADER*>& members, bool on, int32_t* kinds)
{
    for (tagHEADER* record : members) {
        if (kinds != nullptr)
            *kinds |= kindBits(record);
        if (SelectMarker marker = select_markerFor(record->type))
            marker(record, on);
    }
}

void clearCrossbarConnections()
{
    OclTemplate<tagSWITCH> switches(16);
    switch_allSet(switches.getOclRef());
    for (int32_t i = 0; i < switches.size(); ++i)
        switch_clearConnectivity(switches.at(i));
}

void addAllToSelection(const std::vector<tagHEADER*>& records)
{
    for (tagHEADER* record : records)
        addOCLSelected(record);
}

} // namespace

// Returns a reference into the record, so callers change the marks in place. A tagDIRASSOC keeps
// them in its own flags; other records must have a place.
uint16_t& select_marks(tagHEADER* record)
{
    LOCALASSERT(record != nullptr);
    if (record->type == TYPE_DIRASSOC)
        return reinterpret_cast<tagDIRASSOC*>(record)->wFlags;
    DIAGPLACE* place = dgm_place(record);
    LOCALASSERT(place != nullptr);
    return place->wMarks;
}

// The record must begin with a tagHEADER. Only the given bits change: clearing 0x4 in 0x5 leaves
// 0x1.
void select_setMarks(void* record, uint16_t bits, bool on)
{
    uint16_t& marks = select_marks(static_cast<tagHEADER*>(record));
    marks = on ? static_cast<uint16_t>(marks | bits) : static_cast<uint16_t>(marks & ~bits);
}

bool select_getMarkMode()
{
    return g_markMode;
}

bool select_marksAreValid()
{
    return g_marksValid;
}

// Changes the current selection and the status text, but not the set of selected records.
void sel_setCurSel(tagHEADER* record, int32_t)
{
    if (record == nullptr) {
        gen_setCurSelectionToNull();
        return;
    }
    setCurSelection(record);
    fullObjectBarText(record, getGszSelectionText(), DI_SELECTION_TEXT_SIZE);
    status_refresh();
    InvalidateRect(graf_getHwndStatus(), nullptr, FALSE);
}

int32_t sel_selectObj(tagHEADER* record, int32_t)
{
    // Asked before the set changes, because the result tells whether the record had been selected
    // already.
    const bool already = record != nullptr && isSelected(record);
    sel_setCurSel(record, 0);
    if (record != nullptr) {
        select_unMarkSelections();
        addOCLSelected(getCurSelection());
    }
    return already ? 1 : 0;
}

int32_t sel_unSelectObj(tagHEADER* record, int32_t)
{
    if (record == nullptr || !isSelected(record))
        return 0;
    // Has to come before the removal. Once the record is out of the set, unmarking would no longer
    // reach it and its marks would stay.
    select_unMarkSelections();
    removeOCLSelected(record);
    if (getCurSelection() == record) {
        // When the current record goes, the last remaining member takes its place.
        OCL set = getOCLSelected();
        if (set != nullptr && ocl_size(set) > 0)
            sel_setCurSel(reinterpret_cast<tagHEADER*>(ocl_last(set)), 0);
        else
            gen_setCurSelectionToNull();
    }
    return 1;
}

int32_t sel_clearSelections(int32_t)
{
    // The set is fetched again in each round and its first member removed, as every removal shifts
    // the rest.
    for (OCL set = getOCLSelected(); set != nullptr && ocl_size(set) > 0; set = getOCLSelected())
        sel_unSelectObj(reinterpret_cast<tagHEADER*>(ocl_at(set, 0)));
    return 0;
}

int32_t select_markSelections(int32_t mode)
{
    // Existing marks stay as they are, along with their mode, and the result is 0 rather than the
    // kinds found earlier.
    if (g_marksValid)
        return 0;
    g_markMode = mode != 0;
    select_markDedicatedConnections(true);
    int32_t kinds = 0;
    markEach(selectedNow(), true, &kinds);
    g_marksValid = true;
    return kinds;
}

void select_unMarkSelections()
{
    if (!g_marksValid)
        return;
    // The set must still hold the records that were marked. Connectivity is then cleared on all
    // switches, not just selected ones.
    markEach(selectedNow(), false, nullptr);
    select_destroyDirAssocs();
    clearCrossbarConnections();
    g_marksValid = false;
    g_markMode = false;
}

int32_t select_handleCabinetAndGBSelection()
{
    bool cabinetSeen = false;
    std::vector<tagHEADER*> inUse;
    for (tagHEADER* record : selectedNow()) {
        if (record->type != TYPE_CABINET)
            continue;
        cabinetSeen = true;
        auto* cabinet = reinterpret_cast<tagCABINET*>(record);
        const int32_t count = cabinet_getPatchportCount(cabinet);
        for (int32_t n = 0; n < count; ++n) {
            tagCONNECTOR* patchport = cabinet_getPatchport(cabinet, n);
            if (patchportInUse(patchport, 1))
                inUse.push_back(&patchport->cm.hdr);
        }
    }
    // A cabinet counts as seen even if none of its patchports is in use, so a result of 1 does not
    // mean that something was added.
    addAllToSelection(inUse);
    return cabinetSeen ? 1 : 0;
}

int32_t select_handlePatchportAndGBPortSelection()
{
    bool connectorSeen = false;
    std::vector<tagHEADER*> cabinets;
    for (tagHEADER* record : selectedNow()) {
        if (record->type != TYPE_CONNECTOR)
            continue;
        connectorSeen = true;
        auto* connector = reinterpret_cast<tagCONNECTOR*>(record);
        // A converter makes the result 1 but brings in no cabinet.
        if (connector->wKind != CONNECTOR_PATCHPORT)
            continue;
        const tagPANEL* panel = connector->lpPanel;
        LOCALASSERT(panel != nullptr && panel->hdr.type == TYPE_PANEL);
        tagCABINET* cabinet = panel->lpCabinet;
        LOCALASSERT(cabinet != nullptr && cabinet->hdr.type == TYPE_CABINET);
        // The cabinet of the last patchport comes first.
        cabinets.insert(cabinets.begin(), &cabinet->hdr);
    }
    addAllToSelection(cabinets);
    return connectorSeen ? 1 : 0;
}
