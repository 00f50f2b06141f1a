// Converters, named by their labels; the names of unlabelled ones are made
// up by the export ("S->P #1") and are no labels.
#include <cstring>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/iehash.h"
#include "di/ietableid.h"
#include "objs/records.h"
#include "workers.h"

namespace {

bool converterNameBegins(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

int32_t createConverterOf(s_mismatch* m)
{
    // One converter of the name does not stop another.
    if (ieHash_findObject(IETABLE_CONVERTER, m->name, nullptr) > 1)
        return mcf_fail(m, "object already exists: \"%s\"", m->name);
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL);
    if (converter == nullptr)
        return mcf_fail(m, "create object failed: \"%s\"", m->name);
    if (!converterNameBegins(m->name, "S->P #") && !converterNameBegins(m->name, "P->S #"))
        mcf_copyText(m, converter->szName, m->name);
    ieHashTbl_addEntry(IETABLE_CONVERTER, m->name, converter);
    return mcf_succeed(m);
}

int32_t deleteConverter(s_mismatch* m)
{
    auto* converter = static_cast<tagCONNECTOR*>(mcf_findOne(m, IETABLE_CONVERTER, m->name));
    if (converter == nullptr)
        return -1;
    // The connections' family takes it out of its connections.
    if (converter->lpUpper != nullptr || converter->lpLower != nullptr) {
        m->resolution = MISMATCH_RESOLUTION_IMPLICIT;
        return 0;
    }
    ieHashTbl_removeEntry(IETABLE_CONVERTER, m->name, converter);
    connector_destroy(converter);
    return mcf_succeed(m);
}

int32_t setConverterAttribute(s_mismatch* m)
{
    auto* converter = static_cast<tagCONNECTOR*>(mcf_findOne(m, IETABLE_CONVERTER, m->name));
    if (converter == nullptr)
        return -1;
    const char* value = mcf_localValue(m);
    if (mcf_attributeIs(m, "Position")) {
        // It follows from the connections.
        m->resolution = MISMATCH_RESOLUTION_IMPLICIT;
        return -1;
    }
    if (mcf_attributeIs(m, "Serial number")) {
        mcf_save(converter);
        mcf_copyText(m, converter->szSerial, value);
    } else if (mcf_attributeIs(m, "Type")) {
        const bool toSerial = std::strcmp(value, "Parallel -> Serial") == 0;
        if (toSerial || std::strcmp(value, "Serial -> Parallel") == 0) {
            mcf_save(converter);
            converter->wKind = toSerial ? CONNECTOR_PARALLEL_TO_SERIAL : CONNECTOR_SERIAL_TO_PARALLEL;
            // Its own interface follows its kind, as a new converter's does.
            cmInt_setType(&converter->cm, toSerial ? INTTYPE_PARALLEL : INTTYPE_SERIAL);
        }
    } else {
        return 0;
    }
    return mcf_succeed(m);
}

} // namespace

int32_t applyConverterMismatch(s_mismatch* m)
{
    return mcf_applyByKind(m, {MISMATCH_OBJECT, createConverterOf, deleteConverter, setConverterAttribute},
                           "applyConverterMismatch");
}
