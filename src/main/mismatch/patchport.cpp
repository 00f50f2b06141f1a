// Patchports of cabinets ("PATCHPRT") and of general boxes ("GboxPort"):
// they come and go with their panels, so only their attributes are set.
#include <cstring>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/ietableid.h"
#include "di/panel.h"
#include "objs/records.h"
#include "workers.h"

namespace {

int32_t setPatchportAttribute(s_mismatch* m)
{
    // Set with its patchport unless an attribute below applies.
    if (m->verb == MISMATCH_ADD)
        m->resolution = MISMATCH_RESOLUTION_IMPLICIT;
    auto* patchport = static_cast<tagCONNECTOR*>(mcf_findOne(m, IETABLE_PATCHPORT, m->name));
    if (patchport == nullptr)
        return -1;
    if (!physObj_isPatchport(patchport))
        return mcf_fail(m, "object is not a patchport: \"%s\"", m->name);
    tagPANEL* panel = patchport->lpPanel;
    const bool generalBox = panel != nullptr && panel->lpCabinet != nullptr && panel->lpCabinet->lGeneralBox != 0;
    if (generalBox != (std::strcmp(m->table, "GboxPort") == 0))
        return mcf_fail(m, "type mismatch: cabinet vs. general box: \"%s\"", m->name);
    const char* value = mcf_localValue(m);
    if (mcf_attributeIs(m, "Explicit Label") && panel != nullptr) {
        // The panel stores a label of at most 16 characters.
        char label[sizeof(tagCONNECTOR::szName)];
        mcf_copyText(m, label, value);
        panel_setPatchportLabel(panel, patchport_getRowInPanel(patchport), patchport_getColumnInPanel(patchport),
                                label);
    } else if (mcf_attributeIs(m, "Installed")) {
        mcf_save(patchport);
        mcf_setFlag(&patchport->wFlags, CONNECTOR_NOT_INSTALLED, std::strcmp(value, "Yes") != 0);
    } else {
        return 0;
    }
    return mcf_succeed(m);
}

} // namespace

int32_t applyPatchportMismatch(s_mismatch* m)
{
    if (m->verb == MISMATCH_DELETE || (m->kind == MISMATCH_SUBOBJECT && m->verb == MISMATCH_ADD)) {
        m->resolution = MISMATCH_RESOLUTION_IMPLICIT;
        return 0;
    }
    if (m->kind == MISMATCH_ATTRIBUTE)
        return setPatchportAttribute(m);
    return 0;
}
