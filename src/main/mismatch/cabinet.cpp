// Cabinets and general boxes: one record, told apart by its general-box
// flag; the table "CABINET" names cabinets, "GeneralBox" general boxes.
#include <cstring>

#include "di/cabinet.h"
#include "di/iehash.h"
#include "di/ietableid.h"
#include "di/newdel.h"
#include "di/tambolink.h"
#include "objs/records.h"
#include "workers.h"

namespace {

constexpr int32_t kContainerCentral = 1;

constexpr McfWord kContainerPositions[] = {{"Near processors", 0}, {"Central", kContainerCentral}, {"Near devices", 2}};

bool containerNamesGeneralBox(const s_mismatch* m)
{
    return std::strcmp(m->table, "GeneralBox") == 0;
}

int32_t addContainer(s_mismatch* m)
{
    if (ieHash_findObject(IETABLE_CABINET, m->name, nullptr) > 0)
        return mcf_fail(m, "object already exists: \"%s\"", m->name);
    // An ID longer than the record holds is cut to it.
    char id[sizeof(tagCABINET::szId)];
    mcf_copyText(m, id, m->name);
    tagCABINET* cabinet = containerNamesGeneralBox(m) ? generalBox_create(id, "", "", kContainerCentral, 1)
                                                      : cabinet_create(id, "", "", "", kContainerCentral);
    if (cabinet == nullptr)
        return mcf_fail(m, "create object failed: \"%s\"", m->name);
    ieHashTbl_addEntry(IETABLE_CABINET, id, cabinet);
    return mcf_succeed(m);
}

int32_t deleteContainer(s_mismatch* m)
{
    auto* cabinet = static_cast<tagCABINET*>(mcf_findByImport(m, IETABLE_CABINET, m->name));
    if (cabinet == nullptr)
        return -1;
    for (int32_t n = 0; n < cabinet_getPatchportCount(cabinet); ++n) {
        tagCONNECTOR* patchport = cabinet_getPatchport(cabinet, n);
        disconnect_patchport(patchport);
        mcf_forgetPatchport(patchport);
    }
    ieHashTbl_removeEntry(IETABLE_CABINET, m->name, cabinet);
    cabinet_destroy(cabinet);
    return mcf_succeed(m);
}

int32_t setContainerAttribute(s_mismatch* m)
{
    auto* cabinet = static_cast<tagCABINET*>(mcf_findOne(m, IETABLE_CABINET, m->name));
    if (cabinet == nullptr)
        return -1;
    if ((cabinet->lGeneralBox != 0) != containerNamesGeneralBox(m))
        return mcf_fail(m, "type mismatch: cabinet vs. general box: \"%s\"", m->name);
    const char* value = mcf_localValue(m);
    if (mcf_attributeIs(m, "Graphical Position")) {
        // The local side can be a folder the user edited.
        int32_t position = 0;
        if (!mcf_codeOf(kContainerPositions, value, &position))
            return mcf_failUnknownValue(m);
        mcf_save(cabinet);
        cabinet->lGraphPos = position;
        return mcf_succeed(m);
    }
    mcf_save(cabinet);
    if (mcf_attributeIs(m, "Description"))
        mcf_copyText(m, cabinet->szDescription, value);
    else if (mcf_attributeIs(m, "Model"))
        mcf_copyText(m, cabinet->szModel, value);
    else if (mcf_attributeIs(m, "Serial number"))
        mcf_copyText(m, cabinet->szSerial, value);
    else if (mcf_attributeIs(m, "Long Description"))
        mcf_copyText(m, cabinet->szComments, value);
    else if (mcf_attributeIs(m, "Container Type"))
        cabinet->lGeneralBox = std::strcmp(value, "Yes") == 0 ? 1 : 0;
    else
        return 0;
    return mcf_succeed(m);
}

} // namespace

int32_t applyCabinetGboxMismatch(s_mismatch* m)
{
    return mcf_applyByKind(m, {MISMATCH_OBJECT, addContainer, deleteContainer, setContainerAttribute}, nullptr);
}
